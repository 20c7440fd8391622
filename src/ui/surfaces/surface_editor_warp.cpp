// Placeholder: the warp tab.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/surfaces/surface_editor.h"
#include "ui/surfaces/warp_editor_widget.h"

namespace tvx::ui {

void SurfaceEditor::_build_warp_tab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  _warp_mode = new QComboBox;
  _warp_mode->addItem(QStringLiteral("Linéaire"), QStringLiteral("linear"));
  _warp_mode->addItem(QStringLiteral("Bézier"), QStringLiteral("bezier"));
  _warp_cols = new DragSpinBox;
  _warp_cols->setRange(0, MAX_WARP_CELLS);
  _warp_rows = new DragSpinBox;
  _warp_rows->setRange(0, MAX_WARP_CELLS);
  _warp_enabled = new QCheckBox;
  _warp_editor = new WarpEditorWidget;
  _warp_coord_x = new DragDoubleSpinBox;
  _warp_coord_y = new DragDoubleSpinBox;
  for (QPushButton*& b : _warp_pave) b = new QPushButton;
  _warp_x10 = new QPushButton;
  _warp_raz_point = new QPushButton;
  _forme_force_barre = new QSlider(Qt::Horizontal);
  _forme_force = new DragDoubleSpinBox;
  for (QWidget* w : {static_cast<QWidget*>(_warp_mode), static_cast<QWidget*>(_warp_cols),
                     static_cast<QWidget*>(_warp_rows), static_cast<QWidget*>(_warp_enabled),
                     static_cast<QWidget*>(_warp_editor), static_cast<QWidget*>(_warp_coord_x),
                     static_cast<QWidget*>(_warp_coord_y), static_cast<QWidget*>(_warp_x10),
                     static_cast<QWidget*>(_warp_raz_point), static_cast<QWidget*>(_forme_force_barre),
                     static_cast<QWidget*>(_forme_force)}) {
    layout->addWidget(w);
  }
  for (QPushButton* b : _warp_pave) layout->addWidget(b);
  _construire_forme();
  _tabs->addTab(page, QStringLiteral("Warp"));
}

void SurfaceEditor::_on_warp_mode_changed() {}
void SurfaceEditor::_apply_warp_grid() {}
void SurfaceEditor::_reset_warp_points() {}
void SurfaceEditor::_on_warp_enabled_changed(bool) {}
void SurfaceEditor::_on_warp_point_clicked() {}
void SurfaceEditor::_on_warp_point_selected(int, double, double) {}
void SurfaceEditor::_deplacer_pave(int, int) {}
void SurfaceEditor::_activer_pave() {}
void SurfaceEditor::_set_warp_coord_row_visible(bool) {}
void SurfaceEditor::_on_warp_coord_edited(double) {}

}  // namespace tvx::ui
