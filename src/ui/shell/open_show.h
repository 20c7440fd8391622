// A show open in a main window: the session, the adapter through which it asks the
// operator over that window, and the window. The session is made before the window and
// released after it, since the window and its panels subscribe to it until they are
// gone. The program's window factory and the tests make their windows this way.
//
// GUI thread only.
#pragma once

#include <QPointer>

#include <memory>

#include "session/show_session.h"

namespace tvx {
class Settings;
}

namespace tvx::ui {

class MainWindow;
struct MainWindowServices;
class Prompts;
class WindowPrompts;

class OpenShow final {
 private:
  std::unique_ptr<WindowPrompts> prompts_;  // before the services that refer to it

 public:
  OpenShow(Prompts& prompts, Settings& settings);
  // The window first, when it is still open, then the session.
  ~OpenShow();
  OpenShow(const OpenShow&) = delete;
  OpenShow& operator=(const OpenShow&) = delete;

  // What the session is made with; filled before open().
  SessionServices session_services;

  // Makes the session, then the window over it (hidden; it deletes itself when closed).
  // Once.
  MainWindow* open(MainWindowServices services);

  // Valid once open() ran.
  ShowSession& session() const { return *session_; }
  // The show's questions; the window asks them over itself while it is open.
  WindowPrompts& prompts() const { return *prompts_; }
  // The window, until it is gone.
  MainWindow* window() const;

 private:
  std::unique_ptr<ShowSession> session_;
  QPointer<MainWindow> window_;
};

}  // namespace tvx::ui
