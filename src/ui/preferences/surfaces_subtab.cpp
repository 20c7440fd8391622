#include "ui/preferences/surfaces_subtab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "core/models/json_values.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/preferences/preferences_page.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences/list_column.h"
#include "ui/preferences/peer_change_notes.h"
#include "ui/surfaces/surface_editor.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {
namespace {

QString joined(const std::vector<std::string>& ids) {
  QStringList out;
  for (const std::string& id : ids) out << qs(id);
  return out.join(QLatin1Char(','));
}

// The editor's fields that wait for a save and those that reach the record at once
// (the warp switch and mode), with the record's value of each as the field shows it.
struct EditorField {
  const char* key;
  QWidget* field;
  QVariant stored;
  QString what;
  bool live;
};

std::vector<EditorField> editor_fields(const SurfaceEditor& e, const VideoSurface& s) {
  const QString warp = QStringLiteral("Warp");
  return {{"name", e._name_edit, qs(s.name), i18n::tr("Nom:"), false},
          {"output", e._output_combo, qs(s.output_id), i18n::tr("Sortie vidéo:"), false},
          {"surf_w", e._geo_sw, s.surf_w, i18n::tr("Largeur :"), false},
          {"surf_h", e._geo_sh, s.surf_h, i18n::tr("Hauteur :"), false},
          {"multiscreen", e._geo_multiscreen, s.multiscreen,
           i18n::tr("Surface multiscreen (s'étend sur plusieurs sorties)"), false},
          {"bg_black", e._geo_bg_black, s.bg_black, i18n::tr("Noir en dehors de la zone projetée (masque le bureau)"),
           false},
          {"warp_enabled", e._warp_enabled, s.warp_enabled, field_path({warp, i18n::tr("Activer")}), true},
          {"warp_mode", e._warp_mode, qs(s.warp_mode), field_path({warp, i18n::tr("Mode:")}), true}};
}

QString field_key(const VideoSurface& s, const char* field) {
  return QStringLiteral("surface/") + qs(s.id) + QLatin1Char('/') + QLatin1String(field);
}

}  // namespace

SurfacesSubtab::SurfacesSubtab(PreferencesContext& context, std::shared_ptr<const Screens> screens)
    : settings_(context.settings),
      prompts_(context.prompts),
      screens_(std::move(screens)),
      receiver_(std::make_unique<QObject>()) {}

SurfacesSubtab::~SurfacesSubtab() = default;

QWidget* SurfacesSubtab::_build_surfaces_subtab() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(4, 4, 4, 4);

  const ListColumn column = add_list_column(row, receiver_.get(),
                                            {{QStringLiteral("+"), "Ajouter", [this] { _add_surface(); }},
                                             {QStringLiteral("-"), "Supprimer", [this] { _del_surface(); }},
                                             {QStringLiteral("\u2398"), "Dupliquer", [this] { _dup_surface(); }}});
  _surface_list = column.list;
  _surf_add_btn = column.buttons[0];
  _surf_del_btn = column.buttons[1];
  _surf_dup_btn = column.buttons[2];

  _surface_editor = new SurfaceEditor(SurfaceEditorServices{settings_, prompts_, screens_, {}});
  _surface_editor->setEnabled(false);
  row->addWidget(SettingsDialog::_scrollable(_surface_editor), 1);

  QObject::connect(_surface_list, &QListWidget::currentRowChanged, receiver_.get(),
                   [this](int r) { _on_surface_selected(r); });
  return page;
}

void SurfacesSubtab::_reload_surface_list() {
  // First, so that no selection change below writes the editor into any record.
  _surface_editor->_surface = nullptr;
  _surface_list->blockSignals(true);
  _surface_list->clear();
  for (const auto& surface : settings_.video_surfaces) _surface_list->addItem(record_name(surface->name));
  if (_surface_list->count() > 0) _surface_list->setCurrentRow(0);
  _surface_list->blockSignals(false);
  _on_surface_selected(_surface_list->count() > 0 ? 0 : -1);
}

void SurfacesSubtab::_on_surface_selected(int row) {
  const auto& surfaces = settings_.video_surfaces;
  // Only the very record still listed: a deleted or replaced one is never written.
  const auto previous = std::find(surfaces.begin(), surfaces.end(), _surface_editor->_surface);
  if (_surface_editor->_surface && previous != surfaces.end()) {
    _surface_editor->save_surface();
    const int index = static_cast<int>(previous - surfaces.begin());
    if (QListWidgetItem* item = _surface_list->item(index)) item->setText(record_name((*previous)->name));
  }
  if (row >= 0 && row < static_cast<int>(surfaces.size())) {
    _surface_editor->setEnabled(true);
    _surface_editor->load_surface(surfaces[static_cast<std::size_t>(row)]);
    take_editor();
  } else {
    _surface_editor->setEnabled(false);
  }
}

void SurfacesSubtab::take_editor() {
  const std::shared_ptr<VideoSurface> shown = _surface_editor->_surface;
  if (!shown) return;
  for (const EditorField& f : editor_fields(*_surface_editor, *shown)) {
    taken_.take(field_key(*shown, f.key), field_value(f.field));
  }
  taken_.take(field_key(*shown, "extra"), joined(_surface_editor->_extra_outputs_to_save()));
}

void SurfacesSubtab::follow_settings(PeerChangeNotes* notes) {
  const auto& surfaces = settings_.video_surfaces;
  const std::shared_ptr<VideoSurface> shown = _surface_editor->_surface;
  const auto kept = std::find(surfaces.begin(), surfaces.end(), shown);
  if (!shown || kept == surfaces.end()) {
    // Gone, or none shown: the list again, its first surface shown.
    _reload_surface_list();
    return;
  }
  // The rows, the shown surface's kept current; records keep their identity.
  _surface_list->blockSignals(true);
  _surface_list->clear();
  for (const auto& surface : surfaces) _surface_list->addItem(qs(surface->name));
  _surface_list->setCurrentRow(static_cast<int>(kept - surfaces.begin()));
  _surface_list->blockSignals(false);

  SurfaceEditor& e = *_surface_editor;
  VideoSurface& s = *shown;
  // The output choice lists the outputs as they are now, keeping the shown choice.
  e.refresh_outputs();
  const QString where = i18n::tr("Surface") + QStringLiteral(" « ") + qs(s.name) + QStringLiteral(" »");
  for (const EditorField& f : editor_fields(e, s)) {
    const bool followed =
        follow_field(taken_, field_key(s, f.key), f.field, f.stored, notes, field_path({where, f.what}));
    if (followed || !f.live) continue;
    // The operator's value of a field that acts at once stays the record's too.
    if (f.field == e._warp_enabled) s.warp_enabled = e._warp_enabled->isChecked();
    if (f.field == e._warp_mode) s.warp_mode = e._warp_mode->currentData().toString().toStdString();
  }
  {
    std::vector<std::string> stored_extra;
    for (const std::string& id : s.extra_output_ids) {
      if (id != s.output_id) stored_extra.push_back(id);
    }
    const QString key = field_key(s, "extra");
    const QVariant extra = joined(e._extra_outputs_to_save());
    if (taken_.merge(key, extra, joined(stored_extra)) == TakenValues::Merge::Follow) {
      e._geo_extra_outputs_widget->setVisible(e._geo_multiscreen->isChecked());
      e._refresh_extra_outputs_list();
    }
  }
  // The grid, its points and the mask reach the record at once: shown as it holds them.
  e._warp_cols->blockSignals(true);
  e._warp_rows->blockSignals(true);
  e._warp_cols->setValue(s.warp_cols);
  e._warp_rows->setValue(s.warp_rows);
  e._warp_cols->blockSignals(false);
  e._warp_rows->blockSignals(false);
  e._charger_forme(s);
  e._warp_editor->set_surface(shown);
}

void SurfacesSubtab::_commit_current_surface() {
  const auto& surfaces = settings_.video_surfaces;
  const int row = _surface_list->currentRow();
  if (row < 0 || row >= static_cast<int>(surfaces.size())) return;
  // By identity: a collaborator's change left unshown while the operator typed may
  // have put another record at this row.
  const auto shown = std::find(surfaces.begin(), surfaces.end(), _surface_editor->_surface);
  if (!_surface_editor->_surface || shown == surfaces.end()) return;
  _surface_editor->save_surface();
  const QString text = _surface_editor->_name_edit->text();
  VideoSurface& surface = **shown;
  surface.name = text.isEmpty() ? std::string("Surface") : stored_record_name(text, surface.name);
  const int index = static_cast<int>(shown - surfaces.begin());
  if (QListWidgetItem* item = _surface_list->item(index)) item->setText(record_name(surface.name));
  take_editor();
}

void SurfacesSubtab::_add_surface() {
  _commit_current_surface();
  auto surface = std::make_shared<VideoSurface>();
  // Not made unique: after a deletion the same name can come again.
  surface->name = "Surface " + std::to_string(settings_.video_surfaces.size() + 1);
  settings_.video_surfaces.push_back(surface);
  _surface_list->addItem(qs(surface->name));
  _surface_list->setCurrentRow(_surface_list->count() - 1);
}

void SurfacesSubtab::_del_surface() {
  const int row = _surface_list->currentRow();
  if (row < 0) return;
  auto& surfaces = settings_.video_surfaces;
  if (row < static_cast<int>(surfaces.size())) surfaces.erase(surfaces.begin() + row);
  // The list reports rows while one is taken out, some counted before the removal:
  // the surface shown afterwards is chosen here, once the rows match the settings.
  _surface_list->blockSignals(true);
  delete _surface_list->takeItem(row);
  const int next = std::min(row, _surface_list->count() - 1);
  _surface_list->setCurrentRow(next);
  _surface_list->blockSignals(false);
  _on_surface_selected(next);
}

void SurfacesSubtab::_dup_surface() {
  _commit_current_surface();
  auto& surfaces = settings_.video_surfaces;
  const int row = _surface_list->currentRow();
  if (row < 0 || row >= static_cast<int>(surfaces.size())) return;
  const VideoSurface& source = *surfaces[static_cast<std::size_t>(row)];
  // Through the stored form: the copy owns every list it holds.
  auto copy = std::make_shared<VideoSurface>(VideoSurface::from_dict(source.to_dict()));
  copy->id = new_uuid4();
  copy->name = copy_name(record_name(source.name)).toStdString();
  surfaces.insert(surfaces.begin() + row + 1, copy);
  _surface_list->insertItem(row + 1, qs(copy->name));
  _surface_list->setCurrentRow(row + 1);
}

void SurfacesSubtab::test_patterns_stopped() {
  _surface_editor->_mire_btn->blockSignals(true);
  _surface_editor->_mire_btn->setChecked(false);
  _surface_editor->_mire_btn->setText(i18n::tr("Lancer la mire"));
  _surface_editor->_mire_btn->blockSignals(false);
  _surface_editor->_test_window = nullptr;
}

}  // namespace tvx::ui
