#include "ui/preferences/surfaces_subtab.h"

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
#include "ui/surfaces/surface_editor.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {
namespace {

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
  } else {
    _surface_editor->setEnabled(false);
  }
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
