#include "platform/desktop_folders.h"

#include <atomic>
#include <string>

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace tvx::platform {
namespace fs = std::filesystem;

namespace {

fs::path to_path(const QString& text) { return fs::path(QFile::encodeName(text).toStdString()); }
QString to_text(const fs::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.string())); }

// True when the file manager took the call (or may still be showing it).
bool call_file_manager(const QDBusConnection& bus, const QString& uri, int timeout_ms) {
  if (!bus.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(FreedesktopFolders::SERVICE, FreedesktopFolders::PATH,
                                                     FreedesktopFolders::INTERFACE, QStringLiteral("ShowItems"));
  call << QStringList{uri} << QString();
  const QDBusMessage reply = bus.call(call, QDBus::Block, timeout_ms);
  if (reply.type() != QDBusMessage::ErrorMessage) return true;
  // A file manager slow to answer may still show the file: no second window then.
  const QDBusError::ErrorType error = QDBusError(reply).type();
  return error == QDBusError::NoReply || error == QDBusError::Timeout || error == QDBusError::TimedOut;
}

}  // namespace

FreedesktopFolders::FreedesktopFolders() : FreedesktopFolders(Options{}) {}

FreedesktopFolders::FreedesktopFolders(Options options) : options_(std::move(options)) {
  if (!options_.run) options_.run = run_bounded;
}

fs::path FreedesktopFolders::desktop_folder() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  return to_path(desktop.isEmpty() ? QDir::homePath() : desktop);
}

void FreedesktopFolders::reveal(const fs::path& file) {
  const QString uri = QUrl::fromLocalFile(to_text(file)).toString(QUrl::FullyEncoded);
  bool shown = false;
  if (options_.bus_address.isEmpty()) {
    shown = call_file_manager(QDBusConnection::sessionBus(), uri, options_.call_timeout_ms);
  } else {
    // A connection of its own per call: any thread may reveal.
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("tvx-reveal-%1").arg(serial.fetch_add(1));
    {
      const QDBusConnection bus = QDBusConnection::connectToBus(options_.bus_address, name);
      shown = call_file_manager(bus, uri, options_.call_timeout_ms);
    }
    QDBusConnection::disconnectFromBus(name);
  }
  if (shown) return;
  // An argument list, never a shell: the folder opens, without the file selected.
  options_.run(QStringLiteral("xdg-open"), {to_text(file.parent_path())});
}

std::shared_ptr<DesktopFolders> desktop_folders() { return std::make_shared<FreedesktopFolders>(); }

}  // namespace tvx::platform
