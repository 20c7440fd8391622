// The start-up sequence and the owner of the program's top-level objects: the start
// window, the one slot for the main window and the update check. Quitting happens only
// from the start window.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "core/subscription.h"
#include "ui/shell/project_window.h"
#include "usage/service.h"

class QWidget;

namespace tvx::ui {
class WelcomeDialog;
}

namespace tvx::entry {

class UpdateChecker;

// Services started once the first window is up, each absent (empty) until its own
// subsystem exists: the usage signal (which hands back its owned thread, or null when
// this build starts none) and the black background of the output screens.
struct BackgroundServices {
  std::function<std::unique_ptr<usage::UsageService>()> usage_signal;
  std::function<void()> black_background;
};

// The usage signal's notes, made for as long as the handles live: the cue families of
// every show opened or saved, and each collaboration session started.
struct UsageNotes {
  Subscription shows;
  Subscription sessions;
};
[[nodiscard]] UsageNotes connect_usage_notes();

// The services the program starts: the usage signal on the published settings and the
// process's state file, and the black background of the output screens.
BackgroundServices program_services();

// GUI thread only.
class Startup final : public QObject {
 public:
  Startup(ui::WelcomeDialog& shell, ui::ProjectWindowFactory make_window, QObject* parent = nullptr);
  ~Startup() override;

  // What the operator sees first: a show file named as the first argument, else a new
  // project when `cowork` names a collaboration role, else the start window.
  void open_first_window(const QStringList& arguments, const QString& cowork);
  // Starts the update check (once); its announcement reaches the start window.
  void start_update_check(std::unique_ptr<UpdateChecker> checker);
  // Starts each present service; a failure is logged and the start goes on. The usage
  // signal's thread, when one started, comes back to be kept (keep_usage_signal).
  [[nodiscard]] static std::unique_ptr<usage::UsageService> start_services(const BackgroundServices& services);
  // Keeps the usage signal's thread until the background threads stop.
  void keep_usage_signal(std::unique_ptr<usage::UsageService> service);
  usage::UsageService* usage_signal() const { return _usage_signal.get(); }

  // The start window's quit request: ends the event loop with 0, unless the operator
  // cancels the saving of an open show.
  void quit();

  void _open_project(const QString& action, const QString& path);
  void _on_window_closed(QWidget* window);
  void _on_update_available(const QString& version, const QString& url);
  void _stop_background_threads();

  // The main window held in the slot, or null.
  ui::ProjectWindow* window() const;

 private:
  ui::WelcomeDialog& shell_;
  ui::ProjectWindowFactory make_window_;
  // The slot: guarded, never owning (the window deletes itself when closed). The raw
  // pointer is what a destroyed signal is compared with, the guard being null by then.
  QPointer<QWidget> _window;
  QWidget* held_ = nullptr;
  ui::ProjectWindow* held_window_ = nullptr;
  // The open show of the held window: released once that window is gone.
  std::unique_ptr<ui::OpenShow> held_show_;
  // Shows whose window is gone, released on the next turn of the event loop: a window
  // tells it is destroyed while its own destruction is still under way.
  std::vector<std::unique_ptr<ui::OpenShow>> retired_shows_;
  std::unique_ptr<UpdateChecker> _checker;
  std::unique_ptr<usage::UsageService> _usage_signal;
};

// The first show file named on the command line: the first argument after the program's
// path when it names an existing regular file.
QString command_line_file(const QStringList& arguments);
// The collaboration role at start: the variable's value trimmed and lower-cased.
QString cowork_mode(const QString& value);

// The whole program: preparation, start-up, the event loop and a clean end. Returns the
// process's exit status.
int run(int argc, char** argv);

}  // namespace tvx::entry
