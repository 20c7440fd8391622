// The main window's help commands: the shortcut help, the OSC command list, the help
// window and the about box (built by the help area's factory over the window, run
// modally, the latest of each kept until the next), the log folder and the online
// support page, both opened through the desktop (Qt's desktop services).
//
// GUI thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "ui/panels/panel_interfaces.h"

class QUrl;

namespace tvx::ui {

class MainWindow;
class Prompts;

class HelpCommands {
 public:
  // Hands a folder or a page to the desktop's programs; false when none took it.
  using UrlOpener = std::function<bool(const QUrl&)>;

  // `window` owns this object and outlives it, as `prompts` does. An empty opener: Qt's
  // desktop services.
  HelpCommands(MainWindow& window, Prompts& prompts,
               std::function<std::unique_ptr<HelpWindowInterface>(HelpWindowKind, ShowSession&,
                                                                  const HelpWindowLinks&)> factory,
               SupportContact support, std::filesystem::path assets, UrlOpener open_url = {});
  ~HelpCommands();

  // Whether the help area is part of the program.
  bool has_windows() const { return static_cast<bool>(factory_); }
  // Whether this build has an online support page.
  bool has_support_page() const { return !support_page().empty(); }

  void _show_shortcuts_help() { show(HelpWindowKind::Shortcuts); }
  void _show_osc_help() { show(HelpWindowKind::OscCommands); }
  void _show_help_dialog() { show(HelpWindowKind::Help); }
  void _show_about() { show(HelpWindowKind::About); }
  // The log folder (get_log_dir), made first when missing. Where the system cannot show
  // it (nothing to open a folder with, a folder that cannot be made), a message says so
  // and gives the folder's path to copy.
  void _show_logs();
  // The support page; nothing in a build without one.
  void _open_support();

  // The page's address: the build's base, then "/support"; empty without a base.
  std::string support_page() const;
  // The window of that kind built last; null before the first or without the area.
  HelpWindowInterface* latest(HelpWindowKind kind) const { return windows_[index(kind)].get(); }
  // What the windows borrow from the main window.
  HelpWindowLinks links();

 private:
  static std::size_t index(HelpWindowKind kind) { return static_cast<std::size_t>(kind); }
  // Builds a window of that kind and runs it; one of a kind at a time.
  void show(HelpWindowKind kind);

  MainWindow& window_;
  Prompts& prompts_;
  std::function<std::unique_ptr<HelpWindowInterface>(HelpWindowKind, ShowSession&, const HelpWindowLinks&)> factory_;
  SupportContact support_;
  std::filesystem::path assets_;
  UrlOpener open_url_;
  // _raccourcis_dialog, _osc_dialog, _help_dialog, _about_dialog.
  std::array<std::unique_ptr<HelpWindowInterface>, 4> windows_;
  std::array<bool, 4> running_{};
};

}  // namespace tvx::ui
