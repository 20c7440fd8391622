// The volume envelope on the waveform view: its points and selection, where they sit
// on screen, how they are drawn and announced to screen readers, and their editing by
// mouse and keyboard. Every rounding, bound and spacing is the envelope model's; the
// editor hands it the current list and takes back the new one.
//
// A collaborator of one WaveformView, which routes its events here in envelope mode.
// GUI thread only.
#pragma once

#include <array>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include "core/models/enveloppe_volume.h"
#include "ui/waveform/waveform_geometry.h"

class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace tvx::ui {

class WaveformView;

inline constexpr double PAS_DB = 0.5;
inline constexpr double PAS_DB_GROS = 3.0;
inline constexpr double PAS_TEMPS = 0.1;
inline constexpr double PAS_TEMPS_FIN = 0.01;

class EnvelopeEditor {
 public:
  explicit EnvelopeEditor(WaveformView& view) : view_(view) {}

  // A copy: changing it changes nothing here.
  EnvPoints envelope() const { return _env; }
  const EnvPoints& points() const { return _env; }
  int selection() const { return _env_sel; }
  bool mode() const { return _env_mode; }
  bool dragging() const { return _env_drag; }

  // Normalises and shows `points`; emits nothing. A selection beyond the list is cleared.
  void set_envelope(const EnvPoints& points);
  // Switches editing on or off; the selection and the drag end either way.
  void set_envelope_mode(bool actif);

  // The pixel of point i (a valid index).
  QPoint _env_xy(int i) const;
  // The point within reach of (x, y), or -1.
  int _env_point_a(int x, int y) const;
  // The level text: "silence" at or below -90 dB, else "+0.0 dB".
  static QString _texte_db(double db);
  // The view's accessible name and description from the mode and the selected point.
  void _annoncer_point();

  // Time and level under a pixel, unrounded.
  std::pair<double, double> _env_valeurs_souris(int x, int y) const;
  void _env_changer(const EnvPoints& points, int sel);
  void _env_poser_ou_choisir(const EnvPoints& points, int indice);
  void _env_ajouter_au_curseur();

  // Drawn with the view's painter between the waveform and the markers.
  void _paint_envelope(QPainter& p, int w, int h) const;

  // Event routing from the view while the mode is on.
  void _env_souris_appuyee(QMouseEvent* event);
  void mouse_moved(QPoint pos);
  void mouse_released() { _env_drag = false; }
  // True when the key was taken; false sends it on to the parent.
  bool key_pressed(QKeyEvent* event);

 private:
  bool valid_selection() const { return _env_sel >= 0 && _env_sel < static_cast<int>(_env.size()); }
  // Moves the selected point to (t, db), bounded by its neighbours and the media.
  void move_selected(double t, double db);

  // The picture of a point marker (selected or not), made again when the theme or the
  // screen's pixel ratio changes.
  struct MarkerImage {
    QImage image;
    QColor outline;
    qreal ratio = 0.0;
  };
  static constexpr int MARKER_HALF = RAYON_POINT + 4;  // the selected circle and its pen, with a margin
  const QImage& marker_image(bool selected, const QColor& outline, qreal ratio) const;

  WaveformView& view_;
  mutable std::array<MarkerImage, 2> markers_;
  EnvPoints _env;
  bool _env_mode = false;
  int _env_sel = -1;
  bool _env_drag = false;
};

}  // namespace tvx::ui
