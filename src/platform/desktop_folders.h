// The user's desktop folder, and a file shown in the desktop's file manager: the
// file manager's own D-Bus call (org.freedesktop.FileManager1.ShowItems on the session
// bus), else the folder opened with xdg-open.
//
// Threads: any thread; reveal() waits a bounded time for the file manager.
#pragma once

#include <filesystem>
#include <memory>

#include <QString>

#include "platform/desktop_integration.h"

namespace tvx::platform {

class DesktopFolders {
 public:
  virtual ~DesktopFolders() = default;
  // The desktop as the desktop's settings name it; the home folder when they name none.
  virtual std::filesystem::path desktop_folder() = 0;
  // Shows `file` selected in the file manager; a file manager that does not answer is
  // passed over in silence.
  virtual void reveal(const std::filesystem::path& file) = 0;
};

class FreedesktopFolders final : public DesktopFolders {
 public:
  struct Options {
    // The bus to call on; empty: the session bus.
    QString bus_address;
    // Runs the fallback command; empty: run_bounded.
    ProcessRunner run;
    int call_timeout_ms = 5000;
  };

  FreedesktopFolders();
  explicit FreedesktopFolders(Options options);

  std::filesystem::path desktop_folder() override;
  void reveal(const std::filesystem::path& file) override;

  static constexpr const char* SERVICE = "org.freedesktop.FileManager1";
  static constexpr const char* PATH = "/org/freedesktop/FileManager1";
  static constexpr const char* INTERFACE = "org.freedesktop.FileManager1";

 private:
  Options options_;
};

// The program's provider.
std::shared_ptr<DesktopFolders> desktop_folders();

}  // namespace tvx::platform
