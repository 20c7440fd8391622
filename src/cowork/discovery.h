// Finding sessions on the local network: a host announces its session over mDNS /
// DNS-SD under ZC_SERVICE_TYPE, and a joining machine lists the sessions it hears.
// Announcing is a convenience: when the daemon does not answer, one line is logged
// and the session is hosted and joined by address all the same. An announcement is
// a hint from the network, never trusted for joining: the session code, the pinned
// fingerprint and the token decide.
//
// Threads: both classes belong to the GUI thread. The browser's resolutions run on the
// mDNS facility's thread and are posted back, so its signals come on the GUI thread.
#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "cowork/vocabulary.h"
#include "platform/mdns.h"

namespace tvx {

// A session name as announced and as listed: at most 63 characters (and 63 bytes, a
// DNS label's limit).
inline constexpr int kSessionNameMax = 63;
// How many sessions a browser lists at once.
inline constexpr std::size_t kBrowsedSessionsMax = 256;

// `name` cut to kSessionNameMax whole characters that fit a DNS label.
QString session_name_cut(const QString& name);

class CoworkAdvertiser {
 public:
  // `name` empty: this machine's host name. `listen_address`: where the session server
  // listens ("0.0.0.0" for every card): the announcement goes out on that card only,
  // and never for the loopback.
  explicit CoworkAdvertiser(const QString& name, int port = COWORK_PORT,
                            const QString& listen_address = QStringLiteral("0.0.0.0"));
  ~CoworkAdvertiser();
  CoworkAdvertiser(const CoworkAdvertiser&) = delete;
  CoworkAdvertiser& operator=(const CoworkAdvertiser&) = delete;

  // Hands the record to the daemon and returns without waiting for its probes on the
  // network; a failure is logged (at once: the advertiser stays inactive; later: by
  // the responder). Never throws.
  void start();
  // Withdraws the record; harmless when inactive. Never throws.
  void stop() noexcept;

  bool announced() const { return zc_ != nullptr; }
  const QString& name() const { return name_; }

 private:
  QString name_;
  int port_;
  std::string listen_address_;
  std::unique_ptr<MdnsResponder> zc_;
  std::optional<MdnsService> info_;
};

class CoworkBrowser : public QObject {
  Q_OBJECT
 public:
  explicit CoworkBrowser(QObject* parent = nullptr);
  ~CoworkBrowser() override;

  // Starts browsing and returns at once; sessions come through the signals. When the
  // daemon does not answer, one line is logged and nothing runs. Never throws.
  void start();
  // Ends the browse and every resolution under way and returns once none can report:
  // no signal comes after it. Safe at any time, twice, or without start.
  void stop() noexcept;

  bool browsing() const { return browser_ != nullptr; }
  std::size_t session_count() const { return sessions_.size(); }

  // GUI thread: takes one resolved instance as the facility's thread posts it. Public
  // for the benchmark, which times this step alone.
  void take_found(const MdnsFound& found);
  void take_lost(const std::string& instance);

 signals:
  // A session appeared or its record changed, keyed by its full name.
  void service_found(const QString& name, const QString& address, int port);
  void service_lost(const QString& name);

 private:
  struct Session {
    QString address;
    int port = 0;
  };
  std::unique_ptr<MdnsBrowser> browser_;
  // Raised by every start and stop: a result posted by an earlier browse is dropped.
  quint64 generation_ = 0;
  std::map<QString, Session> sessions_;
  bool warned_full_ = false;
};

}  // namespace tvx
