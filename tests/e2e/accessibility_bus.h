// The texts a program shows, read as a screen reader reads them: a session bus of the
// test's own (dbus-daemon, killed by its pid with the object), on which the desktop's
// accessibility bus launcher starts when the program asks for it; the program's
// accessible objects are then walked over that bus (AT-SPI).
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>
#include <QStringList>

#include "support/session_bus.h"
#include "support/test_files.h"

namespace tvx::testing {

// One accessible object: its role ("push button", "label", "table cell"...), its name,
// and where it lives on the bus.
struct AccessibleText {
  QString role;
  QString name;
  QString service;
  QString path;
};

class AccessibilityBus {
 public:
  static bool available() {
    return std::filesystem::exists("/usr/bin/dbus-daemon") && std::filesystem::exists("/usr/libexec/at-spi-bus-launcher");
  }

  // The launcher is the bus's one service (a keyring asked for by the program finds
  // none, as on a bare machine); its sockets stay in the test's folder, so that
  // parallel runs never meet.
  AccessibilityBus() : folder_("tvx-a11y-bus") {
    std::filesystem::create_directories(folder_ / "run");
    std::filesystem::permissions(folder_ / "run", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(folder_ / "services");
    write_file(folder_ / "services" / "org.a11y.Bus.service",
               "[D-BUS Service]\nName=org.a11y.Bus\nExec=/usr/libexec/at-spi-bus-launcher\n");
    bus_ = std::make_unique<SessionBusDaemon>(folder_.path(), folder_ / "services");
    address_ = bus_->address();
    if (address_.isEmpty()) return;
    session_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, SESSION));
    // The launcher (and the registry it starts) keep their socket under the test's
    // folder, not the user's.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage update = QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "UpdateActivationEnvironment");
    update << QVariant::fromValue(QMap<QString, QString>{
        {"XDG_RUNTIME_DIR", QString::fromStdString((folder_ / "run").string())},
        {"HOME", QString::fromStdString(folder_.path().string())}});
    activation_set_ = session_->call(update).type() == QDBusMessage::ReplyMessage;
  }
  ~AccessibilityBus() {
    if (a11y_) QDBusConnection::disconnectFromBus(A11Y);
    if (session_) QDBusConnection::disconnectFromBus(SESSION);
  }
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  // The session bus's address for the program's environment; empty when it did not
  // start or its services would not start in the test's folder.
  const QString& address() const { return activation_set_ ? address_ : EMPTY; }

  // Runs the first action of `object` (a button's press), as a screen reader's user does.
  bool press(const AccessibleText& object) {
    if (!connect_a11y()) return false;
    return call(object.service, object.path, "org.a11y.atspi.Action", "DoAction", {0}).type() ==
           QDBusMessage::ReplyMessage;
  }

  // The accessible objects of the top-level window named `window` of the application
  // named `application`, depth first; empty while the program has not shown it.
  std::vector<AccessibleText> texts(const QString& application, const QString& window) {
    std::vector<AccessibleText> found;
    if (!connect_a11y()) return found;
    const QStringList names = a11y_->interface()->registeredServiceNames().value();
    for (const QString& service : names) {
      if (!service.startsWith(':') || name_of(service, ROOT) != application) continue;
      for (const auto& [owner, path] : children(service, ROOT)) {
        if (name_of(owner, path) == window) walk(owner, path, found, 0);
      }
    }
    return found;
  }

 private:
  static inline const QString EMPTY;
  static constexpr const char* SESSION = "tvx-a11y-session";
  static constexpr const char* A11Y = "tvx-a11y";
  static constexpr const char* ROOT = "/org/a11y/atspi/accessible/root";
  static constexpr const char* ACCESSIBLE = "org.a11y.atspi.Accessible";
  // Far more than a dialog holds: a bound against a tree that would never end.
  static constexpr std::size_t MAX_OBJECTS = 5000;

  bool connect_a11y() {
    if (a11y_) return a11y_->isConnected();
    if (!session_ || !session_->isConnected()) return false;
    const QDBusMessage reply = session_->call(
        QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    a11y_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(reply.arguments().first().toString(), A11Y));
    return a11y_->isConnected();
  }

  QDBusMessage call(const QString& service, const QString& path, const char* interface, const char* method,
                    const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, QString::fromLatin1(interface),
                                                          QString::fromLatin1(method));
    message.setArguments(arguments);
    return a11y_->call(message, QDBus::Block, 2000);
  }

  QString name_of(const QString& service, const QString& path) {
    const QDBusMessage reply =
        call(service, path, "org.freedesktop.DBus.Properties", "Get", {QString::fromLatin1(ACCESSIBLE), "Name"});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
  }

  std::vector<std::pair<QString, QString>> children(const QString& service, const QString& path) {
    std::vector<std::pair<QString, QString>> found;
    const QDBusMessage reply = call(service, path, ACCESSIBLE, "GetChildren");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return found;
    const auto list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
      QString owner;
      QDBusObjectPath child;
      list.beginStructure();
      list >> owner >> child;
      list.endStructure();
      found.emplace_back(owner, child.path());
    }
    list.endArray();
    return found;
  }

  void walk(const QString& service, const QString& path, std::vector<AccessibleText>& found, int depth) {
    if (found.size() >= MAX_OBJECTS || depth > 40) return;
    const QDBusMessage role = call(service, path, ACCESSIBLE, "GetRoleName");
    found.push_back({role.arguments().isEmpty() ? QString() : role.arguments().first().toString(), name_of(service, path),
                     service, path});
    for (const auto& [owner, child] : children(service, path)) walk(owner, child, found, depth + 1);
  }

  TempFolder folder_;
  std::unique_ptr<SessionBusDaemon> bus_;
  QString address_;
  bool activation_set_ = false;
  std::unique_ptr<QDBusConnection> session_;
  std::unique_ptr<QDBusConnection> a11y_;
};

}  // namespace tvx::testing
