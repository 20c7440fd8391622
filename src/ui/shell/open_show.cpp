/*
 * Builds a session and the window over it, and takes them down in reverse order.
 */
#include "ui/shell/open_show.h"

#include <utility>

#include "ui/shell/main_window.h"
#include "ui/shell/window_prompts.h"

namespace tvx::ui {

OpenShow::OpenShow(Prompts& prompts, Settings& settings)
    : prompts_(std::make_unique<WindowPrompts>(prompts, nullptr)), session_services(*prompts_, settings) {}

OpenShow::~OpenShow() {
  if (window_) delete window_.data();
  session_.reset();
}

MainWindow* OpenShow::open(MainWindowServices services) {
  // A second call makes nothing and leaves `services` unused; it returns the window, or null once
  // that is gone.
  if (session_) return window_.data();
  session_ = std::make_unique<ShowSession>(session_services);
  window_ = new MainWindow(*session_, std::move(services));
  return window_.data();
}

MainWindow* OpenShow::window() const { return window_.data(); }

}  // namespace tvx::ui
