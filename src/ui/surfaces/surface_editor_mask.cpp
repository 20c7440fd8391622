// What the mask shape controls do: filled from the surface without writing, and each
// edit written through to the live record at once, then shown on the canvas and on a
// running test pattern. Sizes are stored as fractions; the pixel fields are a view.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

#include "ui/surfaces/surface_editor.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "ui/toolkit/qt_text.h"
#include "video/mapping/shapes.h"

namespace tvx::ui {
namespace {

// Nearest whole number, a half to the even neighbour, held to the field's range.
int held_round(const QSpinBox& field, double value) {
  double v = std::nearbyint(value);
  if (!(v >= field.minimum())) v = field.minimum();  // NaN included
  if (v > field.maximum()) v = field.maximum();
  // The value is already inside the field's range here; casting a double that does not fit an int
  // would be undefined.
  return static_cast<int>(v);
}

// A key the list does not offer shows the first entry. Only the display falls back: the caller's
// snapshot is taken afterwards, so the stored key survives until the operator picks another.
void select_data(QComboBox& combo, const std::string& data) {
  const int index = combo.findData(qs(data));
  combo.setCurrentIndex(index >= 0 ? index : 0);
}

}  // namespace

// Values are read back from the controls, with their rounding and limits applied. An untouched
// control therefore returns exactly the same number next time, and plain comparison is enough to
// find what was edited.
SurfaceEditor::ShownShape SurfaceEditor::_shown_shape() const {
  return ShownShape{
      .forme = _forme_choix->currentData().toString(),
      .cotes = _forme_cotes->value(),
      .axe = _forme_axe->currentData().toString(),
      .largeur = _forme_largeur->value(),
      .hauteur = _forme_hauteur->value(),
      .proportions = _forme_proportions->isChecked(),
      .rotation = _forme_rotation->value(),
      .force = _forme_force->value(),
  };
}

// Loading must not look like an edit. The size fields must already hold this surface's size, since
// the pixel views are computed from them.
void SurfaceEditor::_charger_forme(const VideoSurface& surface) {
  const std::vector<QWidget*> widgets = _forme_widgets();
  // The controls are filled one by one; a handler running halfway would write the previous
  // surface's remaining values into the new record.
  for (QWidget* w : widgets) w->blockSignals(true);
  select_data(*_forme_choix, surface.forme);
  _forme_cotes->setValue(surface.forme_cotes);
  select_data(*_forme_axe, surface.forme_axe);
  _forme_largeur->setValue(surface.forme_largeur * 100.0);
  _forme_hauteur->setValue(surface.forme_hauteur * 100.0);
  _forme_proportions->setChecked(surface.forme_proportions);
  _forme_rotation->setValue(surface.forme_rotation);
  // Held to 0..1 and rounded to a whole percent so that the slider and the field agree: 0.347
  // shows as 35 in both.
  const double force = std::nearbyint(std::max(0.0, std::min(1.0, surface.forme_force)) * 100.0);
  _forme_force->setValue(force);
  _forme_force_barre->setValue(static_cast<int>(force));
  for (QWidget* w : widgets) w->blockSignals(false);
  // Comes after the percent fields are set, because the pixel width and height are derived from
  // them.
  _sync_forme_px(&surface);
  {
    const QSignalBlocker block(_masque_source);
    select_data(*_masque_source, surface.masque_source);
  }
  _maj_masque_image();
  _activer_champs_forme();
  // Taken last, once every control has its final value; an earlier snapshot would make the loading
  // itself pass for an edit.
  _shape_read = _shown_shape();
}

// The common end of every shape edit. The offsets are absent from the comparison because they have
// no control in the snapshot: callers write them into the record first, then rely on this to
// refresh even when no compared value moved.
void SurfaceEditor::_on_forme_change() {
  if (!_surface) return;
  VideoSurface& s = *_surface;
  // Only what moved since the last read or write: the controls cannot show every
  // stored value (above 200 %, an unknown key), and an edit elsewhere must keep it.
  const ShownShape shown = _shown_shape();
  if (shown.forme != _shape_read.forme) s.forme = shown.forme.toStdString();
  if (shown.cotes != _shape_read.cotes) s.forme_cotes = shown.cotes;
  if (shown.axe != _shape_read.axe) s.forme_axe = shown.axe.toStdString();
  if (shown.largeur != _shape_read.largeur) s.forme_largeur = shown.largeur / 100.0;
  if (shown.hauteur != _shape_read.hauteur) s.forme_hauteur = shown.hauteur / 100.0;
  if (shown.proportions != _shape_read.proportions) s.forme_proportions = shown.proportions;
  if (shown.rotation != _shape_read.rotation) s.forme_rotation = shown.rotation;
  if (shown.force != _shape_read.force) s.forme_force = shown.force / 100.0;
  // The new baseline for the next edit; without it, a value changed once would be written again by
  // every later edit.
  _shape_read = shown;
  _sync_forme_px();
  _warp_editor->update();
  _on_warp_changed();
}

// Only reads the shape list and sets visibility, so it can run during loading. The side count
// shows for "polygone" alone and the axis for "cylindre" alone.
void SurfaceEditor::_activer_champs_forme() {
  const QString forme = _forme_choix->currentData().toString();
  const bool actif = forme != QLatin1String("aucune");
  for (QWidget* w : _forme_champs) {
    w->setVisible(actif);
    w->setEnabled(actif);
  }
  for (QGroupBox* g : _forme_cadres) g->setVisible(actif);
  const bool cotes = actif && forme == QLatin1String("polygone");
  _forme_cotes_lbl->setVisible(cotes);
  _forme_cotes->setVisible(cotes);
  const bool axe = actif && forme == QLatin1String("cylindre");
  _forme_axe_lbl->setVisible(axe);
  _forme_axe->setVisible(axe);
}

// A box still at its starting size is fitted to the new shape, while one already resized or moved
// is left as it is. Sizes go into silenced fields first, so that the final call writes shape and
// size together.
void SurfaceEditor::_on_forme_choisie(int) {
  const QString forme = _forme_choix->currentData().toString();
  if (_surface && forme != QLatin1String("aucune")) {
    const VideoSurface& s = *_surface;
    // The record still holds the box from before this choice.
    const bool untouched = std::abs(s.forme_largeur - 0.5625) < 1e-9 && std::abs(s.forme_hauteur - 1.0) < 1e-9 &&
                           s.forme_dx == 0.0 && s.forme_dy == 0.0;
    if (untouched) {
      if (forme == QLatin1String("rectangle")) {
        _poser_taille(100.0, 100.0, false);
      } else {
        _poser_reguliere(false);
      }
    }
  }
  _activer_champs_forme();
  _on_forme_change();
}

// Finds the largest box with the shape's regular proportions that fits the surface, k being its
// width over its height in pixels. With k = 1 on 1920×1080, the height is min(100, 177.8) = 100 %
// and the width 56.25 %, both 1080 px. On 1080×1920 the height becomes 56.25 % and the width 100
// %.
void SurfaceEditor::_poser_reguliere(bool recentrer) {
  const auto [sw, sh] = _taille_surface();
  const double k =
      proportions_regulieres(_forme_choix->currentData().toString().toStdString(), _forme_cotes->value());
  const double hauteur = std::min(100.0, 100.0 * sw / (sh * k));
  const double largeur = 100.0 * sh * k / sw * hauteur / 100.0;
  _poser_taille(largeur, hauteur, recentrer);
}

// Sets both percent fields without running their handlers: with linked proportions, setting one
// would rescale the other. The size is therefore not in the record yet, and the caller must finish
// with _on_forme_change. The offsets, when asked for, are cleared in the record directly.
void SurfaceEditor::_poser_taille(double largeur, double hauteur, bool recentrer) {
  {
    const QSignalBlocker block_h(_forme_hauteur);
    const QSignalBlocker block_w(_forme_largeur);
    _forme_hauteur->setValue(hauteur);
    _forme_largeur->setValue(largeur);
  }
  if (recentrer && _surface) {
    _surface->forme_dx = 0.0;
    _surface->forme_dy = 0.0;
  }
}

void SurfaceEditor::_forme_regularisee() {
  _poser_reguliere(true);
  _on_forme_change();
}

void SurfaceEditor::_forme_plein_ecran() {
  _poser_taille(100.0, 100.0, true);
  _on_forme_change();
}

void SurfaceEditor::_forme_au_centre() {
  if (_surface) {
    _surface->forme_dx = 0.0;
    _surface->forme_dy = 0.0;
  }
  _on_forme_change();
}

// With linked proportions the other side follows by the same factor: from 50 × 80 %, typing a
// width of 25 gives a height of 80 × 25 / 50 = 40 %. A stored side of zero has no ratio to keep,
// so the other side stays.
void SurfaceEditor::_on_forme_taille(std::string_view quoi, double valeur) {
  if (_surface && _forme_proportions->isChecked()) {
    // The size before this change: the record is written only at the end.
    const double l0 = _surface->forme_largeur * 100.0;
    const double h0 = _surface->forme_hauteur * 100.0;
    if (quoi == "largeur" && l0 > 0.0) {
      // Silenced so that the height's handler does not answer by rescaling the width in turn.
      const QSignalBlocker block(_forme_hauteur);
      _forme_hauteur->setValue(h0 * valeur / l0);
    } else if (quoi == "hauteur" && h0 > 0.0) {
      const QSignalBlocker block(_forme_largeur);
      _forme_largeur->setValue(l0 * valeur / h0);
    }
  }
  _on_forme_change();
}

// Reads the fields and not the record, so a size not saved yet already counts in the pixel
// conversions.
std::pair<int, int> SurfaceEditor::_taille_surface() const {
  return {std::max(1, _geo_sw->value()), std::max(1, _geo_sh->value())};
}

void SurfaceEditor::_sync_forme_px(const VideoSurface* surface) {
  const VideoSurface* s = surface ? surface : _surface.get();
  // The pixel fields stay null until the size and position frames are built, so an early call does
  // nothing.
  if (!s || !_forme_px[0].second) return;
  const auto [sw, sh] = _taille_surface();
  // Percent for the size, fractions for the offsets: on a width of 1920, 56.25 % shows 1080 px and
  // an offset of 0.1 shows 192 px.
  const double values[4] = {_forme_largeur->value() * sw / 100.0, _forme_hauteur->value() * sh / 100.0,
                            s->forme_dx * sw, s->forme_dy * sh};
  for (std::size_t i = 0; i < _forme_px.size(); ++i) {
    DragSpinBox* field = _forme_px[i].second;
    // A rounded pixel value must not return through _on_forme_px, where it would replace the exact
    // fraction it was made from.
    const QSignalBlocker block(field);
    field->setValue(held_round(*field, values[i]));
  }
}

// Turns a pixel edit back into a share of the surface: on a width of 1920, 480 px sets 25 % and an
// offset of 96 px stores 0.05.
void SurfaceEditor::_on_forme_px(std::string_view cle, int valeur) {
  if (!_surface) return;
  const auto [sw, sh] = _taille_surface();
  // Width and height go through the percent fields, whose handlers follow and write.
  if (cle == "largeur") {
    _forme_largeur->setValue(valeur * 100.0 / sw);
  } else if (cle == "hauteur") {
    _forme_hauteur->setValue(valeur * 100.0 / sh);
  } else if (cle == "dx") {
    _surface->forme_dx = static_cast<double>(valeur) / sw;
    _on_forme_change();
  } else if (cle == "dy") {
    _surface->forme_dy = static_cast<double>(valeur) / sh;
    _on_forme_change();
  }
}

// Adds to the stored fraction rather than to the rounded pixel field, so repeated steps do not
// gather rounding errors. With ×10 on, one step right on a width of 1920 adds 10 / 1920.
void SurfaceEditor::_forme_deplacer(int dx, int dy) {
  if (!_surface) return;
  const auto [sw, sh] = _taille_surface();
  const int step = _forme_x10->isChecked() ? 10 : 1;
  _surface->forme_dx += static_cast<double>(dx * step) / sw;
  _surface->forme_dy += static_cast<double>(dy * step) / sh;
  _on_forme_change();
}

void SurfaceEditor::_forme_tourner(int sens) {
  const int step = _forme_x10->isChecked() ? 10 : 1;
  // Wraps the angle into -180 up to, but not including, 180. Shifting by 180 first makes it a
  // plain modulo: 175 + 10 gives 365, then 5, then -175.
  double v = std::fmod(_forme_rotation->value() + sens * step + 180.0, 360.0);
  // fmod keeps the sign of its first operand: -175 - 10 gives -5 here, then 355, and finally 175.
  if (v < 0.0) v += 360.0;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which belongs at 0.
  if (v >= 360.0) v -= 360.0;
  // Live: the field's own handler writes the record.
  _forme_rotation->setValue(v - 180.0);
}

void SurfaceEditor::_on_forme_force(double value) {
  {
    // The slider holds whole numbers only. If its move came back as an edit, it could replace the
    // field's decimals with the rounded value.
    const QSignalBlocker block(_forme_force_barre);
    _forme_force_barre->setValue(static_cast<int>(std::nearbyint(value)));
  }
  _on_forme_change();
}

}  // namespace tvx::ui
