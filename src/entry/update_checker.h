// Once per run: asks the download server whether a newer version has been published.
// Every failure is silent; the worst the check can do is announce nothing.
#pragma once

#include <chrono>
#ifndef Q_MOC_RUN  // moc cannot read the standard library's concepts
#include <compare>
#endif
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include "entry/assets.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace tvx::entry {

// A whole number of any length, kept as its decimal digits without leading zeros.
struct Natural {
  std::string digits;
  std::strong_ordering operator<=>(const Natural& other) const;
  bool operator==(const Natural& other) const = default;
};

// One pre-release identifier: (0, value, "") when numeric, (1, 0, text) otherwise.
struct PreReleaseIdentifier {
  int kind = 0;
  Natural value;
  std::string text;
  auto operator<=>(const PreReleaseIdentifier& other) const = default;
};

// The comparison key of a version: its numbers (at least three), then 0 for a release
// or -1 for a pre-release with its identifiers.
struct VersionKey {
  std::vector<Natural> numbers;
  int release = 0;
  std::vector<PreReleaseIdentifier> identifiers;
  auto operator<=>(const VersionKey& other) const = default;
};

VersionKey _version_tuple(std::string_view v);

// True exactly when remote's key is greater than local's; any failure gives false.
bool _is_newer(std::string_view remote, std::string_view local);

// The manifest's "files" key of this system and processor ("linux_x86_64").
std::string _platform_key();

class UpdateChecker : public QObject {
  Q_OBJECT

 public:
  explicit UpdateChecker(QUrl manifest = QUrl(latest_json_url()), QObject* parent = nullptr);
  ~UpdateChecker() override;

  // Bounds of the request: without data for `inactivity`, or unfinished after `overall`,
  // it ends silently. Before start().
  void set_timeouts(std::chrono::milliseconds inactivity, std::chrono::milliseconds overall);

  // Sends the one request of this object; later calls do nothing. GUI thread.
  void start();
  bool isRunning() const { return reply_ != nullptr; }
  // Aborts a request under way; nothing is emitted afterwards. GUI thread (at quit).
  void stop();

 signals:
  void update_available(const QString& version, const QString& url);

 private:
  void on_ready_read();
  void on_finished();
  void end_request();

  QUrl manifest_;
  std::chrono::milliseconds inactivity_{5000};
  QNetworkAccessManager* network_ = nullptr;
  QNetworkReply* reply_ = nullptr;
  QTimer deadline_;
  QByteArray body_;
  bool started_ = false;
};

}  // namespace tvx::entry
