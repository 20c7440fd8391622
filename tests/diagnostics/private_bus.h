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

#include "support/session_bus.h"
#include "support/test_files.h"

namespace tvx::testing {

class PrivateBus {
 public:
  PrivateBus() : folder_("tvx-diag-bus"), bus_(folder_.path()) {}

  // Empty when the daemon did not start.
  const QString& address() const { return bus_.address(); }

 private:
  TempFolder folder_;
  SessionBusDaemon bus_;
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
