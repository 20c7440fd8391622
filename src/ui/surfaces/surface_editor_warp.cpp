// The warp tab: mode, grid size, warp on or off and zoom above the canvas; below it the
// selected point's offsets, the arrow pad and the shape-mapping force; then the warp
// file buttons. Every edit goes into the shown record at once.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>

#include "i18n/i18n.h"
#include "ui/surfaces/arrow_pad.h"
#include "ui/surfaces/surface_editor.h"
#include "ui/surfaces/warp_editor_widget.h"

namespace tvx::ui {
namespace {

// Builds the warp page and turns its controls into edits of the shown record, most of which end in
// _on_warp_changed to refresh the test pattern. The canvas _warp_editor is the hub: it reports
// clicks, selections and changes by signal, and the arrows, coordinate fields and zoom buttons
// call back into it. Two pieces of state guard the traffic: _warp_coord_updating marks values
// written by code rather than typed, and _grid_edit remembers the grid as it was when a change of
// columns or rows began. Handlers that write to the record return early when no surface is shown.
const QString ZOOM_STYLE = QStringLiteral(
    "QPushButton { background: #5a5a5a; color: #ffffff; border: 1px solid #7a7a7a; border-radius: 6px; "
    "font-size: 13px; font-weight: bold; padding: 3px 6px; } QPushButton:hover { background: #6e6e6e; } "
    "QPushButton:pressed { background: #4a4a4a; }");

// Calls back when the watched widget gets a mouse release: the end of a drag on a field.
class ReleaseWatcher final : public QObject {
 public:
  // The watched widget becomes the parent, so the filter is destroyed with it and the caller need
  // not keep the pointer.
  ReleaseWatcher(QObject* watched, std::function<void()> on_release)
      : QObject(watched), on_release_(std::move(on_release)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A filter runs before the widget sees the event, so the callback comes first. The base class
    // returns false, which lets the release go on to the widget as usual.
    if (event->type() == QEvent::MouseButtonRelease) on_release_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> on_release_;
};

// Qt shows the special text in place of the number only at the minimum, so the range has to start
// at 0 for "0 (4 coins)" to appear.
DragSpinBox* grid_field() {
  auto* field = new DragSpinBox;
  field->setRange(0, MAX_WARP_CELLS);
  field->setSpecialValueText(QStringLiteral("0 (4 coins)"));
  field->setValue(0);
  field->setMinimumWidth(64);
  return field;
}

// Holds one decimal and clamps to ±2000, so what it shows can differ from the value it was given:
// 12.34 becomes 12.3.
DragDoubleSpinBox* coord_field() {
  auto* field = new DragDoubleSpinBox;
  field->setRange(-2000.0, 2000.0);
  field->setDecimals(1);
  field->setSuffix(QStringLiteral(" px"));
  field->setMinimumWidth(90);
  return field;
}

// Takes the untranslated tooltip and translates it here, so callers must not pass it through tr
// themselves.
QPushButton* zoom_button(const QString& text, std::string_view tooltip) {
  auto* button = new QPushButton(text);
  button->setToolTip(i18n::tr(tooltip));
  button->setStyleSheet(ZOOM_STYLE);
  return button;
}

}  // namespace

// The order matters: the canvas, arrow pad and force controls must exist before _construire_forme
// and _activer_pave use them, and the coordinate fields are connected last, after their first
// reset.
void SurfaceEditor::_build_warp_tab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(i18n::tr("Mode:")));
  _warp_mode = new QComboBox;
  _warp_mode->addItem(i18n::tr("Linéaire"), QStringLiteral("linear"));
  _warp_mode->addItem(i18n::tr("Bézier"), QStringLiteral("bezier"));
  bar->addWidget(_warp_mode);
  bar->addWidget(new QLabel(i18n::tr("Cols:")));
  _warp_cols = grid_field();
  bar->addWidget(_warp_cols);
  bar->addWidget(new QLabel(i18n::tr("Lignes:")));
  _warp_rows = grid_field();
  bar->addWidget(_warp_rows);
  auto* reset = new QPushButton(i18n::tr("Reset points"));
  bar->addWidget(reset);
  _warp_enabled = new QCheckBox(i18n::tr("Activer"));
  bar->addWidget(_warp_enabled);
  bar->addStretch();
  QPushButton* zoom_out = zoom_button(QStringLiteral("\u2212"), "Zoom arrière (molette aussi)");
  zoom_out->setFixedWidth(28);
  QPushButton* zoom_in = zoom_button(QStringLiteral("+"), "Zoom avant (molette aussi)");
  zoom_in->setFixedWidth(28);
  QPushButton* zoom_reset = zoom_button(QStringLiteral("100%"), "Réinitialiser le zoom");
  bar->addWidget(zoom_out);
  bar->addWidget(zoom_in);
  bar->addWidget(zoom_reset);

  connect(_warp_mode, &QComboBox::currentIndexChanged, this, [this](int) { _on_warp_mode_changed(); });
  for (DragSpinBox* field : {_warp_cols, _warp_rows}) {
    // Fires at each step of a drag or key press, so one gesture calls _apply_warp_grid many times.
    connect(field, &QSpinBox::valueChanged, this, [this](int) { _apply_warp_grid(); });
    // Covers keyboard edits: Qt emits this on Enter or when the field loses focus.
    connect(field, &QAbstractSpinBox::editingFinished, this, [this] { _end_grid_edit(); });
    new ReleaseWatcher(field, [this] { _end_grid_edit(); });
  }
  connect(reset, &QPushButton::clicked, this, [this] { _reset_warp_points(); });
  connect(_warp_enabled, &QCheckBox::toggled, this, [this](bool checked) { _on_warp_enabled_changed(checked); });

  _warp_editor = new WarpEditorWidget;
  connect(_warp_editor, &WarpEditorWidget::warp_changed, this, [this] { _on_warp_changed(); });
  connect(_warp_editor, &WarpEditorWidget::point_clicked, this, [this] { _on_warp_point_clicked(); });
  connect(_warp_editor, &WarpEditorWidget::point_selected, this,
          [this](int idx, double dx, double dy) { _on_warp_point_selected(idx, dx, dy); });
  // These go straight to the canvas: zoom is a matter of view and does not touch the record.
  connect(zoom_out, &QPushButton::clicked, _warp_editor, &WarpEditorWidget::zoom_out);
  connect(zoom_in, &QPushButton::clicked, _warp_editor, &WarpEditorWidget::zoom_in);
  connect(zoom_reset, &QPushButton::clicked, _warp_editor, &WarpEditorWidget::zoom_reset);

  auto* band = new QHBoxLayout;
  auto* point_grp = new QGroupBox(i18n::tr("Point sélectionné"));
  auto* point_layout = new QVBoxLayout(point_grp);
  auto* coords = new QHBoxLayout;
  _warp_coord_x = coord_field();
  _warp_coord_y = coord_field();
  coords->addWidget(new QLabel(QStringLiteral("X:")));
  coords->addWidget(_warp_coord_x);
  coords->addWidget(new QLabel(QStringLiteral("Y:")));
  coords->addWidget(_warp_coord_y);
  coords->addStretch();
  point_layout->addLayout(coords);

  ArrowPad pad = build_arrow_pad(this, i18n::tr("Déplacer de 10 pixels au lieu d'un"),
                                 [this](int dx, int dy) { _deplacer_pave(dx, dy); });
  _warp_pave = pad.arrows;
  _warp_x10 = pad.x10;
  point_layout->addLayout(pad.row);

  _warp_raz_point = new QPushButton(i18n::tr("Remettre ce point à zéro"));
  connect(_warp_raz_point, &QPushButton::clicked, _warp_editor, [this] { _warp_editor->remettre_point_a_zero(); });
  point_layout->addWidget(_warp_raz_point);
  band->addWidget(point_grp);

  auto* force_grp = new QGroupBox(i18n::tr("Aide au plaquage"));
  auto* force_layout = new QVBoxLayout(force_grp);
  auto* force_row = new QHBoxLayout;
  const QString force_tip = i18n::tr(
      "Fait entrer l'image dans le masque. 0 % : l'image reste normale. 100 % : elle remplit exactement la "
      "forme du masque. Sans effet sur une vidéo sphérique, déjà projetée dans la boule.");
  _forme_force_barre = new QSlider(Qt::Horizontal);
  _forme_force_barre->setRange(0, 100);
  _forme_force_barre->setTickPosition(QSlider::TicksBelow);
  _forme_force_barre->setTickInterval(25);
  _forme_force_barre->setToolTip(force_tip);
  _forme_force = new DragDoubleSpinBox;
  _forme_force->setRange(0.0, 100.0);
  _forme_force->setDecimals(0);
  _forme_force->setSuffix(QStringLiteral(" %"));
  _forme_force->setToolTip(force_tip);
  // The slider never reaches the record itself: it sets the spin box, whose valueChanged calls
  // _on_forme_force. Moving the slider to 40 thus gives one update with 40.0, and setting an equal
  // value emits nothing.
  connect(_forme_force_barre, &QSlider::valueChanged, this,
          [this](int value) { _forme_force->setValue(static_cast<double>(value)); });
  connect(_forme_force, &QDoubleSpinBox::valueChanged, this, [this](double value) { _on_forme_force(value); });
  force_row->addWidget(_forme_force_barre, 1);
  force_row->addWidget(_forme_force);
  force_layout->addLayout(force_row);
  force_layout->addStretch();
  band->addWidget(force_grp, 1);

  auto* files = new QHBoxLayout;
  files->addStretch();
  auto* export_btn = new QPushButton(i18n::tr("Exporter la déformation…"));
  export_btn->setToolTip(
      i18n::tr("Enregistrer cette grille de warp dans un fichier, pour la reposer sur un autre poste"));
  connect(export_btn, &QPushButton::clicked, this, [this] { _export_warp(); });
  auto* import_btn = new QPushButton(i18n::tr("Importer une déformation…"));
  import_btn->setToolTip(i18n::tr("Remplacer cette grille de warp par celle d'un fichier"));
  connect(import_btn, &QPushButton::clicked, this, [this] { _import_warp(); });
  files->addWidget(export_btn);
  files->addWidget(import_btn);

  layout->addLayout(bar);
  layout->addWidget(_warp_editor, 1);
  _warp_help = make_warp_help_label();
  layout->addWidget(_warp_help);
  layout->addLayout(band);
  layout->addLayout(files);

  // Gathers the two force controls above with the shape panel's own.
  _construire_forme();

  _warp_coord_updating = false;
  // Starts with no point selected: coordinates at zero and disabled, then the arrows set to match
  // the canvas.
  _set_warp_coord_row_visible(false);
  _activer_pave();
  connect(_warp_coord_x, &QDoubleSpinBox::valueChanged, this, [this](double v) { _on_warp_coord_edited(0, v); });
  connect(_warp_coord_y, &QDoubleSpinBox::valueChanged, this, [this](double v) { _on_warp_coord_edited(1, v); });

  _tabs->addTab(page, QStringLiteral("Warp"));
}

// Stores the item's key, not its translated label, then repaints the canvas before refreshing the
// pattern.
void SurfaceEditor::_on_warp_mode_changed() {
  if (!_surface) return;
  _surface->warp_mode = _warp_mode->currentData().toString().toStdString();
  _warp_editor->update();
  _on_warp_changed();
}

// Every step of one edit is resampled from the grid the edit began with, not from the previous
// step. Going from 4 columns to 2 and on to 6 computes 4 to 2, then 4 to 6, so what was lost at 2
// does not affect the result at 6.
void SurfaceEditor::_apply_warp_grid() {
  if (!_surface) return;
  VideoSurface& s = *_surface;
  const int cols = _warp_cols->value();
  const int rows = _warp_rows->value();
  // The fields already agree with the record, as when code sets them to its values, so no edit
  // begins and no refresh is sent.
  if (cols == s.warp_cols && rows == s.warp_rows) return;

  // Anything else that changed the grid since this edit's last step (the canvas, an
  // import, another surface shown) begins a new edit from the grid as it now stands.
  const bool same_edit = _grid_edit && _grid_edit->surface.lock() == _surface &&
                         _grid_edit->made_cols == s.warp_cols && _grid_edit->made_rows == s.warp_rows &&
                         _grid_edit->made_points == s.warp_points;
  if (!same_edit) {
    // Called before the copy below, so that the remembered points include whatever it changes.
    s.ensure_warp_points();
    // The last three values are placeholders; they are filled in below once this step's grid is
    // known.
    _grid_edit = GridEdit{_surface, s.warp_cols, s.warp_rows, s.warp_points, 0, 0, {}};
  }
  // Puts the starting grid back before resampling. With a start of 4 columns and the last step at
  // 5, a move to 6 restores the 4-column points and resamples those; a move back to 4 restores
  // them and skips the resampling.
  s.warp_cols = _grid_edit->cols;
  s.warp_rows = _grid_edit->rows;
  s.warp_points = _grid_edit->points;
  // Back at the size the edit began with, the first points return exactly.
  if (cols != s.warp_cols || rows != s.warp_rows) s.resample_warp(cols, rows);
  // Remembers what this step produced. The next call compares it with the record to tell whether
  // anything else has changed the grid in between.
  _grid_edit->made_cols = s.warp_cols;
  _grid_edit->made_rows = s.warp_rows;
  _grid_edit->made_points = s.warp_points;

  _warp_editor->set_surface(_surface);
  _on_warp_changed();
}

// Forgets the starting points, so the next change begins from the grid as it stands, and returning
// to the old size no longer brings the old points back. May run twice for one gesture, since
// resetting an empty optional does nothing.
void SurfaceEditor::_end_grid_edit() { _grid_edit.reset(); }

void SurfaceEditor::_reset_warp_points() {
  if (!_surface) return;
  // Dropped before the reset, so that a later change of columns or rows cannot restore the points
  // from before it.
  _end_grid_edit();
  _surface->reset_warp();
  _warp_editor->set_surface(_surface);
  _on_warp_changed();
}

void SurfaceEditor::_on_warp_enabled_changed(bool checked) {
  if (!_surface) return;
  _surface->warp_enabled = checked;
  _on_warp_changed();
}

// Working on a point turns the warp on. The record is written through the box's toggled signal,
// which Qt emits only on a change, so clicks with the warp already on do nothing more here.
void SurfaceEditor::_on_warp_point_clicked() { _warp_enabled->setChecked(true); }

void SurfaceEditor::_on_warp_point_selected(int idx, double dx, double dy) {
  _activer_pave();
  // A negative index means there is no single point whose offsets could be shown.
  if (idx < 0) {
    _set_warp_coord_row_visible(false);
    return;
  }
  _set_warp_coord_row_visible(true);
  // Without the flag, setValue would send the rounded number back to the canvas: selecting a point
  // at 12.34 would move it to 12.3.
  _warp_coord_updating = true;
  _warp_coord_x->setValue(dx);
  _warp_coord_y->setValue(dy);
  _warp_coord_updating = false;
}

void SurfaceEditor::_deplacer_pave(int dx, int dy) {
  // The arrow gives only a direction, so dx = -1 becomes -10 with the times-ten button checked.
  const int step = _warp_x10->isChecked() ? 10 : 1;
  (void)_warp_editor->deplacer_selection(dx * step, dy * step);
}

// Two different tests: the arrows work on whatever a_selection() reports, while zeroing a point
// needs an index of 0 or more, the same condition that enables the coordinate fields. Must be
// called whenever the selection changes.
void SurfaceEditor::_activer_pave() {
  const bool any = _warp_editor->a_selection();
  for (QPushButton* arrow : _warp_pave) arrow->setEnabled(any);
  _warp_x10->setEnabled(any);
  _warp_raz_point->setEnabled(_warp_editor->selected_idx() >= 0);
}

void SurfaceEditor::_set_warp_coord_row_visible(bool visible) {
  // Disabled, never hidden: the band keeps its height and the canvas its size.
  _warp_coord_x->setEnabled(visible);
  _warp_coord_y->setEnabled(visible);
  // When enabling, the values are left for the caller to fill in, as _on_warp_point_selected does
  // next.
  if (visible) return;
  // Clearing the fields is not an edit; unguarded, the zeros would be sent to the canvas as a
  // point's new offsets. The flag ends up false, so a caller must raise its own only after this
  // call.
  _warp_coord_updating = true;
  _warp_coord_x->setValue(0.0);
  _warp_coord_y->setValue(0.0);
  _warp_coord_updating = false;
}

// Axis 0 is X and 1 is Y, as connected in _build_warp_tab. Only changes made by the operator get
// past the flag.
void SurfaceEditor::_on_warp_coord_edited(std::size_t axis, double value) {
  if (_warp_coord_updating) return;
  _warp_editor->set_point_coord(axis, value);
}

}  // namespace tvx::ui
