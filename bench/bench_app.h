// The GUI thread of a benchmark that drives the playback engine: the main thread,
// with an application object made once.
#pragma once

#include <QCoreApplication>

namespace tvx {

inline void ensure_app() {
  static int argc = 1;
  static char name[] = "tvx_bench";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) static QCoreApplication app(argc, argv);
}

}  // namespace tvx
