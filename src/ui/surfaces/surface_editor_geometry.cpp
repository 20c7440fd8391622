// Placeholder: the geometry tab.
#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/surfaces/surface_editor.h"

namespace tvx::ui {

void SurfaceEditor::_build_geometry_tab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  _geo_sw = new DragSpinBox;
  _geo_sw->setRange(1, 7680);
  _geo_sw->setValue(1920);
  _geo_sh = new DragSpinBox;
  _geo_sh->setRange(1, 4320);
  _geo_sh->setValue(1080);
  _geo_multiscreen = new QCheckBox;
  _geo_extra_outputs_widget = new QWidget;
  _geo_extra_outputs_box = new QWidget(_geo_extra_outputs_widget);
  _geo_extra_outputs_layout = new QVBoxLayout(_geo_extra_outputs_box);
  _geo_bg_black = new QCheckBox;
  _forme_grp = new QGroupBox(QStringLiteral("Masque"));
  _forme_grp_layout = new QVBoxLayout(_forme_grp);
  for (QWidget* w : {static_cast<QWidget*>(_geo_sw), static_cast<QWidget*>(_geo_sh),
                     static_cast<QWidget*>(_geo_multiscreen), _geo_extra_outputs_widget,
                     static_cast<QWidget*>(_geo_bg_black), static_cast<QWidget*>(_forme_grp)}) {
    layout->addWidget(w);
  }
  _tabs->addTab(page, QStringLiteral("Géométrie / Masque"));
}

void SurfaceEditor::_on_multiscreen_toggled(bool) {}
void SurfaceEditor::_refresh_extra_outputs_list() {}
void SurfaceEditor::_calc_multiscreen_dimensions() {}
void SurfaceEditor::_apply_output_resolution() {}

}  // namespace tvx::ui
