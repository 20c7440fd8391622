// A session bus of a test's own: dbus-daemon listening in a folder of the test's (so
// that parallel runs never meet), killed by its pid with the object.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QString>

#include "support/spawned_process.h"
#include "support/test_files.h"

namespace tvx::testing {

class SessionBusDaemon {
 public:
  // Its sockets and configuration in `folder`; `services` its folder of service files
  // when given (none started on demand otherwise).
  explicit SessionBusDaemon(const std::filesystem::path& folder, const std::filesystem::path& services = {}) {
    const std::filesystem::path config = folder / "bus.conf";
    write_file(config,
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:dir=" + folder.string() + "</listen>" +
               (services.empty() ? std::string() : "<servicedir>" + services.string() + "</servicedir>") +
               "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    daemon_ = std::make_unique<SpawnedProcess>(
        "/usr/bin/dbus-daemon", std::vector<std::string>{"--config-file=" + config.string(), "--nofork", "--print-address=1"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (address_.isEmpty() && daemon_->running() && std::chrono::steady_clock::now() < deadline) {
      const std::string out = daemon_->output();
      if (out.find('\n') != std::string::npos) address_ = QString::fromStdString(out.substr(0, out.find('\n')));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  SessionBusDaemon(const SessionBusDaemon&) = delete;
  SessionBusDaemon& operator=(const SessionBusDaemon&) = delete;

  // Empty when the daemon did not start within 10 s.
  const QString& address() const { return address_; }

 private:
  std::unique_ptr<SpawnedProcess> daemon_;
  QString address_;
};

}  // namespace tvx::testing
