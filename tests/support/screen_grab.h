// What a real X server shows: a window mapped and exposed, and an area of the screens
// grabbed once two reads a little apart agree (a compositor-free server still paints
// a new window over a few event rounds).
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace tvx::testing {

inline bool exposed(const QWidget* w) { return w && w->windowHandle() && w->windowHandle()->isExposed(); }

inline QImage settled(const QRect& area) {
  const auto grab = [&] {
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
  };
  QImage last = grab();
  for (int i = 0; i < 50; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 40);
    QImage now = grab();
    if (now == last) return now;
    last = std::move(now);
  }
  return last;
}

}  // namespace tvx::testing
