// A session bus of the test's own (dbus-daemon started by the test, stopped by its
// pid), and a stand-in file manager on it that records the calls it receives.
#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>
#include <QStringList>

#include "support/spawned_process.h"
#include "support/test_files.h"

namespace tvx::testing {

class PrivateBus {
 public:
  PrivateBus() : folder_("tvx-diag-bus") {
    const std::filesystem::path config = folder_ / "bus.conf";
    write_file(config,
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:dir=" + folder_.path().string() + "</listen>"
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

  // Empty when the daemon did not start.
  const QString& address() const { return address_; }

 private:
  TempFolder folder_;
  std::unique_ptr<SpawnedProcess> daemon_;  // killed by its pid with the object
  QString address_;
};

struct ReceivedCall {
  QString interface;
  QString member;
  QList<QVariant> arguments;
};

// Answers every call at the file manager's path and keeps it. GUI thread.
class FileManagerListener final : public QDBusVirtualObject {
 public:
  FileManagerListener(const QString& address, const char* service, const char* path)
      : bus_(QDBusConnection::connectToBus(address, QStringLiteral("tvx-file-manager"))) {
    registered_ = bus_.isConnected() && bus_.registerService(QString::fromLatin1(service)) &&
                  bus_.registerVirtualObject(QString::fromLatin1(path), this);
  }
  ~FileManagerListener() override {
    bus_.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(QStringLiteral("tvx-file-manager"));
  }

  bool registered() const { return registered_; }
  std::vector<ReceivedCall> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    {
      std::lock_guard lock(mutex_);
      calls_.push_back({message.interface(), message.member(), message.arguments()});
    }
    connection.send(message.createReply());
    return true;
  }

 private:
  QDBusConnection bus_;
  bool registered_ = false;
  mutable std::mutex mutex_;
  std::vector<ReceivedCall> calls_;
};

}  // namespace tvx::testing
