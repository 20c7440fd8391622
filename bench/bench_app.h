// The GUI thread of a benchmark: the main thread, with one application object for the
// whole process (offscreen unless told otherwise), made by whichever benchmark needs
// it first. A QApplication, so that engine and widget benchmarks can share a run.
#pragma once

#include <cstdlib>

#include <QApplication>

namespace tvx {

inline void ensure_app() {
  if (QCoreApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "tvx_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

}  // namespace tvx
