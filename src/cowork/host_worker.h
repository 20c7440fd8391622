// The network side of the host: the secure WebSocket server, each connection's
// handshake and filter, the result slots it waits on and the sends to the admitted
// connections. Internal to the host server.
//
// Threads: lives on the host's network thread and touches nothing else; the facade
// reaches it only through posted calls, and it reports through the facade's signals.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cowork/asset_limits.h"
#include "cowork/command_age.h"
#include "cowork/host_door.h"
#include "cowork/host_server.h"
#include "cowork/pairing.h"
#include "cowork/peer_log.h"

class QTimer;
class QSslSocket;
class QWebSocket;
class QElapsedTimer;

namespace tvx {

// The facade's handle on a worker: cleared by the worker's destructor, so a post
// from any thread never reaches a deleted worker.
struct CoworkWorkerLink {
  std::mutex mutex;
  CoworkHostWorker* worker = nullptr;
  // Where the worker's reports go: cleared when the facade goes, or starts another run,
  // so a thread still ending never reaches it.
  CoworkServer* facade = nullptr;
  // stop() was called: the thread must not start serving, and work posted before is
  // dropped (read by the queued calls without the lock).
  std::atomic<bool> stopping{false};
  // The operator ends the session: the admitted connections are told before they close.
  std::atomic<bool> session_ending{false};
};

class CoworkHostWorker final : public QObject {
 public:
  CoworkHostWorker(CoworkServerConfig config, std::shared_ptr<CoworkHostCounters> counters,
                   std::shared_ptr<CoworkWorkerLink> link);
  ~CoworkHostWorker() override;

  // Network thread, as the thread starts: listens, or reports the failure and ends.
  void run();
  // Network thread: closes everything and ends the thread.
  void shutdown();

  // Network thread, posted by the facade. `masked`, when given, goes to the
  // connections below "edit" instead of `text`.
  void broadcast(const std::shared_ptr<const QString>& text, bool consoles_only,
                 const std::shared_ptr<const QString>& masked = nullptr);
  // Network thread, posted by the facade: the bus's operation of that revision. A
  // connection waiting for a snapshot gets it after the snapshot, if the snapshot does
  // not hold it already (it may be made after the operation was published).
  void broadcast_op(qint64 revision, const std::shared_ptr<const QString>& text,
                    const std::shared_ptr<const QString>& masked);
  // Network thread, posted by the facade: `text` to the admitted connection `id`, when
  // it is still open.
  void send_to(std::uint64_t id, const std::shared_ptr<const QString>& text);
  // `key`: a pairing's (cowork_grant_key of its token).
  void change_level(const std::string& key, const std::string& level);
  // Closes (1008) every connection of that pairing, admitted or waiting.
  void close_pairing(const std::string& key);

 private:
  enum class Phase { Hello, Authorising, Admitted };
  struct Connection {
    std::uint64_t id = 0;
    std::uint64_t ticket = 0;  // the door's, until the hello
    QWebSocket* ws = nullptr;
    // The TLS socket under ws (its child).
    QPointer<QSslSocket> tls;
    std::string address;
    Phase phase = Phase::Hello;
    bool counted = false;  // in the gate's counts of those waiting for the operator
    bool closing = false;
    std::string name = "?";
    std::string installation;  // as its hello declared it
    std::string kind, version;
    std::string auth_key;  // the answer it waits for: its token's, or its claimed machine's
    bool code_proof = false;
    std::string grant_key;  // cowork_grant_key of its token, once known
    bool paired_now = false;
    std::string host_proof;
    CoworkPeerRecord record;
    QTimer* hello_timer = nullptr;
    bool snapshot_pending = false;  // among those the window's next snapshot goes to
    // Operations published while its snapshot is awaited, in order.
    std::vector<std::tuple<qint64, std::shared_ptr<const QString>, std::shared_ptr<const QString>>> held_ops;
    qint64 snapshot_bytes = 0;      // of the last one sent
    bool resync_wanted = false;
    double last_snapshot_s = -1e300;
    QTimer* resync_timer = nullptr;
    bool awaiting_pong = false;
    std::int64_t ping_sent_ms = 0;
    std::int64_t heard_ms = 0;  // when bytes last came from the peer
    std::int64_t last_drain_ms = 0;
    bool clock_probes = false;  // its hello said it answers them
    ClockOffset clock;  // the peer's clock against ours, from the probes
    std::int64_t probe_ms = -1;  // when the probe awaiting its answer went, -1: none
    int late_lines = 0;  // late commands named in the log this period
    std::map<std::string, std::uint64_t> refusals;  // shown to the operator, with how many came
    std::uint64_t refusals_unshown = 0;             // since the log last counted them
  };
  // The snapshot the window is asked for, and the connections it goes to.
  struct SnapshotRequest {
    CoworkResultSlotPtr slot;
    QTimer* timer = nullptr;
    std::vector<std::uint64_t> waiting;
  };
  struct ServedSnapshot {
    std::shared_ptr<const Json> document;
    std::optional<std::string> plain, masked;
    bool credentials = false;
  };
  struct Authorisation {
    CoworkResultSlotPtr slot;
    QTimer* timer = nullptr;
    std::vector<std::uint64_t> waiting;
  };

  void on_arrival(CoworkHostDoor::Arrival arrival);
  // The door needs the place of a connection that has not said its hello.
  void on_evicted(std::uint64_t ticket);
  void on_text(std::uint64_t id, const QString& text);
  // The message read with the peer reader's bounds; nothing (logged) when it is no
  // JSON or nested too deep.
  std::optional<Json> read_message(const Connection& c, const QString& text);
  void on_hello(Connection& c, const std::optional<Json>& message);
  void on_admitted_message(Connection& c, const Json& message);
  // A transport "op" of `c`: false when it came too late to run (answered and logged
  // here); else true, `edit` then carrying "late_ms" when it ran late all the same, or
  // when it is a late pause toggle, for the window to judge (an object then).
  bool judge_age(Connection& c, const Json& message, const Json& op, Json& edit);
  void send_probe(Connection& c);
  void begin_authorisation(Connection& c);
  void finish_authorisation(const std::string& key, const CoworkResultSlotPtr& slot, std::optional<Json> value);
  void admit(Connection& c, const std::string& level);
  // Closes the other admitted connections of the token `newest` holds.
  void replace_older(const Connection& newest);
  void request_snapshot(Connection& c);
  void finish_snapshot(const CoworkResultSlotPtr& slot, std::shared_ptr<const Json> document, Json routing);
  // The snapshot message's members for `document`, masked or not, made once for each
  // document the window hands over; null when the document lacks what it needs.
  const std::string* served_members(const std::shared_ptr<const Json>& document, bool masked);
  void pump_resync(Connection& c);
  void send(Connection& c, const QString& text);
  void send_json(Connection& c, const Json& message);
  qint64 queued_bytes(const Connection& c) const;
  void refuse(Connection& c, const Json& denied);
  void close(Connection& c, int code, bool abort);
  void cleanup(std::uint64_t id);
  // A record of `c` refused for its level: the operator sees each detail once (up to a
  // bound), the log counts the rest.
  void refused(Connection& c, const std::string& detail);
  void log_refusals(Connection& c);
  // How the log names `c`: its name, escaped.
  static std::string peer_label(const Connection& c);
  // Whom the counted lines about `c` are about: its name and address, or only its
  // address before its hello is judged.
  static std::string tally_peer(const Connection& c);
  // Writes the counts of the lines left out and starts a new period.
  void flush_tally();
  void tick_ping();
  void tick_watch();
  // Emits the facade's `signal` on the facade's thread, when the facade is still there
  // (a thread still ending after stop() never reaches it): the values are taken now.
  template <class... Params, class... Args>
  void tell(void (CoworkServer::*signal)(Params...), Args&&... args) {
    std::lock_guard lock(link_->mutex);
    if (CoworkServer* facade = link_->facade) {
      QMetaObject::invokeMethod(
          facade,
          [facade, signal, ... values = std::decay_t<Params>(std::forward<Args>(args))] { (facade->*signal)(values...); },
          Qt::QueuedConnection);
    }
  }
  static PairingClaim claim_of(const Connection& c);
  Connection* find(std::uint64_t id);
  double now_s() const;
  std::int64_t now_ms() const;

  CoworkServerConfig config_;
  std::shared_ptr<CoworkHostCounters> counters_;
  std::shared_ptr<CoworkWorkerLink> link_;
  CoworkHostDoor* door_ = nullptr;
  QTimer* ping_timer_ = nullptr;
  QTimer* watch_timer_ = nullptr;
  std::unique_ptr<QElapsedTimer> elapsed_;
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, Connection> connections_;
  std::map<std::string, std::set<std::uint64_t>> pairings_;  // admitted connections of each token
  std::map<std::string, Authorisation> authorising_;
  std::optional<SnapshotRequest> snapshot_request_;
  ServedSnapshot served_;
  LogTally tally_;
  bool shut_ = false;
};

}  // namespace tvx
