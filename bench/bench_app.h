// The GUI thread of a benchmark: the main thread, with one application object for the
// whole process (offscreen unless told otherwise), made by whichever benchmark needs
// it first. A QApplication, so that engine and widget benchmarks can share a run.
#pragma once

#include <cstdlib>

#include <QApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

namespace tvx {

// Made on the heap and deleted by close_app() before main returns: a static one would
// be destroyed after Qt's own process-wide objects, and crash the exit.
inline QApplication*& bench_app() {
  static QApplication* app = nullptr;
  return app;
}

inline void ensure_app() {
  if (QCoreApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "tvx_bench";
  static char* argv[] = {name, nullptr};
  bench_app() = new QApplication(argc, argv);
}

// End of main: the application object goes, with whatever widgets it still owns.
inline void close_app() {
  delete bench_app();
  bench_app() = nullptr;
}

// A left-button press, move or release at `pos` in `w`, delivered at once.
inline void send_mouse(QWidget& w, QEvent::Type type, QPointF pos, Qt::MouseButtons held) {
  QMouseEvent event(type, pos, w.mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(&w, &event);
}

}  // namespace tvx
