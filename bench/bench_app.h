// The GUI thread of a benchmark: the main thread, with one application object for the
// whole process (offscreen unless told otherwise), made by whichever benchmark needs
// it first. A QApplication, so that engine and widget benchmarks can share a run.
#pragma once

#include <cstdlib>

#include <QApplication>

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

}  // namespace tvx
