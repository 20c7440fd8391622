/*
 * Passes each event on to Qt and hands an exception that escapes to _excepthook, returning false
 * in its place.
 */
#include "entry/application.h"

#include <exception>

#include "entry/run_log.h"

namespace tvx::entry {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    _excepthook(std::current_exception());
    return false;
  }
}

}  // namespace tvx::entry
