// The drawing and pointing surface of the waveform: the peaks of a media file on a
// time axis, the start and end trim markers with the trimmed regions shaded, a time
// grid, the marker times and the play cursor. The mouse drags the markers, pans the
// visible window and asks for seeks; the wheel zooms. In envelope mode the volume
// envelope is edited here by mouse and keyboard (EnvelopeEditor).
//
// The view holds no cue: its owner pushes the peaks, markers, cursor and envelope in
// and listens to the signals. GUI thread only.
#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QString>
#include <QWidget>

#include "core/models/enveloppe_volume.h"
#include "ui/waveform/envelope_editor.h"

namespace tvx::ui {

// The normalised peaks of a whole media (0..1), shared read-only.
using PeaksArray = std::shared_ptr<const std::vector<float>>;

class WaveformView : public QWidget {
  Q_OBJECT

 public:
  explicit WaveformView(QWidget* parent = nullptr);
  ~WaveformView() override;

  // Puts a peaks result in and opens the window on the whole media; emits view_changed.
  void load_peaks(PeaksArray peaks, double duration);
  // Stored as given (no clamping); emits nothing. A negative end is the media's end.
  void set_markers(double start, double end);
  // A negative time hides the cursor; emits nothing.
  void set_cursor(double t);
  // Rescales the window around the time at center_frac of the width; emits view_changed.
  void zoom_by(double factor, double center_frac = 0.5);
  // Moves the window to begin at `start`, keeping its span; emits nothing.
  void set_view_start(double start);
  // The whole media visible; emits view_changed. Nothing without a media.
  void fit();

  // The envelope, handed out as a copy.
  EnvPoints envelope() const { return env_.envelope(); }
  // Shows an envelope (normalised) without emitting envelope_changed.
  void set_envelope(const EnvPoints& points) { env_.set_envelope(points); }
  void set_envelope_mode(bool actif) { env_.set_envelope_mode(actif); }
  // The one road of every envelope edit: replaces the list, announces, emits a copy.
  void _env_changer(const EnvPoints& points, int sel) { env_._env_changer(points, sel); }

  double duration() const { return _duration; }
  double start() const { return _start; }
  double end() const { return _end; }
  double view_start() const { return _view_start; }
  double view_end() const { return _view_end; }
  double cursor_time() const { return _cursor; }
  bool muet() const { return _muet; }
  const PeaksArray& peaks() const { return _peaks; }
  const EnvelopeEditor& envelope_editor() const { return env_; }

  int _t_to_x(double t) const;
  double _x_to_t(double x) const;
  // The effective end: the duration when the end marker is negative.
  double _end_time() const;
  // "start", "end" or empty: which marker column x is within reach of.
  QString _near_marker(int x) const;

 signals:
  void start_changed(double t);
  void end_changed(double t);
  void seek_requested(double t);
  void view_changed(double view_start, double view_end);
  void envelope_changed(const tvx::EnvPoints& points);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class EnvelopeEditor;

  void paint_base(QPainter& p, int w, int h, int mid, int sx, int ex);

  PeaksArray _peaks;
  bool _muet = false;
  double _duration = 0.0;
  double _start = 0.0;
  double _end = -1.0;
  double _view_start = 0.0;
  double _view_end = 1.0;
  QString _drag;  // "", "start", "end" or "pan"
  int _drag_x = 0;
  double _drag_vs = 0.0;
  double _drag_ve = 0.0;
  int _press_x = 0;
  bool _moved = false;
  double _cursor = -1.0;
  EnvelopeEditor env_;

  // Background, trimmed regions and the bars of the visible peaks, kept while the same
  // window is drawn at the same size and trims.
  struct BaseLayerKey {
    const void* peaks = nullptr;
    int i0 = 0, i1 = 0, w = 0, h = 0, sx = 0, ex = 0;
    QRgb background = 0, colour = 0;
    friend bool operator==(const BaseLayerKey&, const BaseLayerKey&) = default;
  };
  QImage base_layer_;
  BaseLayerKey base_key_;
};

}  // namespace tvx::ui
