// What the start-up asks of the program's main window: a window that draws one show,
// loads a show file into it, and releases its engines and ports once.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QString>

#include "ui/shell/open_show.h"

class QWidget;

namespace tvx::ui {

// GUI thread only.
class ProjectWindow {
 public:
  virtual ~ProjectWindow() = default;

  // The top-level widget; it deletes itself when closed (its destroyed signal fires).
  virtual QWidget* window_widget() = 0;
  // Opens a show file into the window; when the show it holds has unsaved changes,
  // asks first whether to save them (a cancel keeps that show). Reports a failure to
  // the operator itself and keeps the show it had. Never throws.
  virtual void _load_project(const QString& path) = 0;
  // Releases engines, servers, ports and secondary windows; runs once, whether closing
  // or quitting reaches it first.
  virtual void _shutdown_cleanup() = 0;
  // Before a quit: asks to save a show changed since it was saved; false when the
  // operator cancels (the program then goes on).
  virtual bool confirm_close() = 0;
};

// A window just made, and the open show it draws when it does not own one: kept until
// the window is gone.
struct MadeWindow {
  // Implicit: a window that keeps its show itself.
  MadeWindow(ProjectWindow* made) : window(made) {}
  MadeWindow(ProjectWindow* made, std::unique_ptr<OpenShow> drawn) : window(made), show(std::move(drawn)) {}

  ProjectWindow* window = nullptr;
  std::unique_ptr<OpenShow> show;
};

// Builds a main window around a new, empty show, not shown yet.
using ProjectWindowFactory = std::function<MadeWindow()>;

}  // namespace tvx::ui
