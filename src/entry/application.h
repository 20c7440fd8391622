// The program's application object.
#pragma once

#include <QApplication>

namespace tvx::entry {

// An error that escapes a slot or an event handler is logged as an error nothing
// caught, and the event counts as not handled; it never crosses the event loop.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  // GUI thread (and any thread posting through sendEvent to its own objects).
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tvx::entry
