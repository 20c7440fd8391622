#include "ui/surfaces/surface_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/shown_names.h"
#include "ui/toolkit/themed.h"

namespace tvx::ui {
namespace {

}  // namespace

SurfaceEditor::SurfaceEditor(SurfaceEditorServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* header = new QFormLayout;
  header->setLabelAlignment(Qt::AlignRight);
  _name_edit = new QLineEdit;
  _name_edit->setPlaceholderText(QStringLiteral("Surface"));
  header->addRow(i18n::tr("Nom:"), _name_edit);
  _output_combo = new QComboBox;
  header->addRow(i18n::tr("Sortie vidéo:"), _output_combo);
  auto* pattern_row = new QHBoxLayout;
  _mire_combo = new QComboBox;
  fill_pattern_combo(_mire_combo, services_.settings.mire_pattern);
  _mire_btn = new QPushButton(i18n::tr("Lancer la mire"));
  _mire_btn->setCheckable(true);
  _mire_btn->setMaximumWidth(140);
  connect(_mire_btn, &QPushButton::toggled, this, [this](bool checked) { _on_mire_toggled(checked); });
  pattern_row->addWidget(_mire_combo, 1);
  pattern_row->addWidget(_mire_btn);
  header->addRow(i18n::tr("Mire:"), pattern_row);
  layout->addLayout(header);

  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  follow_theme_sheet(line, [] { return QStringLiteral("color: ") + qs(std::string(c("bg_border2"))) + ';'; });
  layout->addWidget(line);

  _tabs = new QTabWidget;
  layout->addWidget(_tabs);
  // The mask panel goes into the geometry page's group while the warp page is built.
  _build_geometry_tab();
  _build_warp_tab();
}

SurfaceEditor::~SurfaceEditor() = default;

void SurfaceEditor::refresh_outputs() {
  const QString kept = _output_combo->count() > 0 ? _output_combo->currentData().toString() : QString();
  _output_combo->clear();
  _output_combo->addItem(i18n::tr("(aucune)"), QString());
  for (const auto& out : services_.settings.video_outputs) _output_combo->addItem(record_name(out->name), qs(out->id));
  const int index = kept.isEmpty() ? -1 : _output_combo->findData(kept);
  if (index >= 0) _output_combo->setCurrentIndex(index);
}

void SurfaceEditor::load_surface(std::shared_ptr<VideoSurface> surface) {
  // A mask picture still being read belonged to the surface shown until now.
  _mask_reading_pending = false;
  _surface = std::move(surface);
  if (!_surface) return;
  VideoSurface& s = *_surface;
  refresh_outputs();
  _name_edit->setText(record_name(s.name));

  _test_window = _active_surface_mires().get(s.id);
  _mire_btn->blockSignals(true);
  _mire_btn->setChecked(_test_window != nullptr);
  _mire_btn->setText(_test_window ? i18n::tr("Arrêter la mire") : i18n::tr("Lancer la mire"));
  _mire_btn->blockSignals(false);
  if (_test_window) choisir_motif(_mire_combo, motif_de_mire(_test_window));

  const int output = _output_combo->findData(qs(s.output_id));
  _output_combo->setCurrentIndex(output >= 0 ? output : 0);
  _geo_sw->setValue(s.surf_w);
  _geo_sh->setValue(s.surf_h);
  // A shown surface keeps its stored size, whatever the screens are now.
  _geo_multiscreen->blockSignals(true);
  _geo_multiscreen->setChecked(s.multiscreen);
  _geo_multiscreen->blockSignals(false);
  _geo_extra_outputs_widget->setVisible(s.multiscreen);
  _refresh_extra_outputs_list();
  _geo_bg_black->setChecked(s.bg_black);

  // The handlers of the warp controls write back the same values, and refresh a pattern.
  _warp_enabled->setChecked(s.warp_enabled);
  const int mode = _warp_mode->findData(qs(s.warp_mode));
  if (mode >= 0) _warp_mode->setCurrentIndex(mode);
  // Never resampled with the previous surface's grid size.
  _warp_cols->blockSignals(true);
  _warp_rows->blockSignals(true);
  _warp_cols->setValue(s.warp_cols);
  _warp_rows->setValue(s.warp_rows);
  _warp_cols->blockSignals(false);
  _warp_rows->blockSignals(false);

  _charger_forme(s);
  _warp_editor->set_surface(_surface);
}

std::shared_ptr<VideoSurface> SurfaceEditor::save_surface() {
  if (!_surface) return nullptr;
  VideoSurface& s = *_surface;
  const QString name = _name_edit->text();
  s.name = name.isEmpty() ? std::string("Surface") : stored_record_name(name, s.name);
  s.output_id = _output_combo->count() > 0 ? _output_combo->currentData().toString().toStdString() : std::string();
  s.surf_w = _geo_sw->value();
  s.surf_h = _geo_sh->value();
  s.multiscreen = _geo_multiscreen->isChecked();
  s.extra_output_ids = _extra_outputs_to_save();
  s.bg_black = _geo_bg_black->isChecked();
  s.warp_enabled = _warp_enabled->isChecked();
  s.warp_mode = _warp_mode->currentData().toString().toStdString();
  // The grid size is never written apart from its points: each field edit has already
  // resampled the record, and a size the fields cannot show (more than they offer)
  // would leave the points out of step and flatten them at the next completion.

  // Published, and a running pattern shows the saved size.
  _on_warp_changed();
  return _surface;
}

}  // namespace tvx::ui
