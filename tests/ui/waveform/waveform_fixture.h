// Events sent straight to a waveform view, as the operator's pointer and keys make
// them, and a view of a known size over a media of a known length.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "core/models/enveloppe_volume.h"
#include "ui/waveform/waveform_view.h"

namespace tvx {
inline void PrintTo(const EnvPoint& point, std::ostream* os) { *os << "[" << point.t << ", " << point.db << "]"; }
}  // namespace tvx

namespace tvx::testing {

inline void send_mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                    ? Qt::MouseButtons(Qt::NoButton)
                                    : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)),
                    type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}
inline void press(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  send_mouse(w, QEvent::MouseButtonPress, pos, button);
}
inline void move_to(QWidget* w, QPoint pos) { send_mouse(w, QEvent::MouseMove, pos); }
inline void release(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  send_mouse(w, QEvent::MouseButtonRelease, pos, button);
}
inline void wheel(QWidget* w, double x, int dy) {
  QWheelEvent event(QPointF(x, 10.0), w->mapToGlobal(QPointF(x, 10.0)), QPoint(), QPoint(0, dy), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &event);
}
// True when the view took the key; false when it went on to the parent.
inline bool key(QWidget* w, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, code, modifiers);
  QApplication::sendEvent(w, &event);
  return event.isAccepted();
}

// A 400 x 120 view; with a duration, peaks of `level` over it (none when level < 0).
inline std::unique_ptr<ui::WaveformView> make_view(double duration, float level = -1.0f, int width = 400) {
  auto view = std::make_unique<ui::WaveformView>();
  view->resize(width, 120);
  ui::PeaksArray peaks;
  if (level >= 0.0f) peaks = std::make_shared<const std::vector<float>>(100, level);
  if (duration > 0.0 || peaks) view->load_peaks(peaks, duration);
  return view;
}

}  // namespace tvx::testing
