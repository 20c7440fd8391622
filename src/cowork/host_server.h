// The host side of a shared session: listens for collaborators over wss, admits only
// a hello that proves the session code or a token, asks the operator for each new
// machine's level, sends each admitted collaborator the whole show, publishes the
// host's operations and mirrors to them, and filters everything they send by level.
//
// Threads: CoworkServer lives on the GUI thread; its network worker lives on its own
// thread ("tvx-cowork-host") and posts every signal below to the facade, which emits
// it on the GUI thread (connect with a receiver object). No method waits for the
// network thread. publish_asset may be called from any thread, every other method on
// the GUI thread.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "core/models/json_values.h"
#include "core/owned_thread.h"
#include "cowork/handshake_gate.h"
#include "cowork/result_slot.h"
#include "cowork/vocabulary.h"
#include "op_types/op_types.h"  // tvx::Json as a Qt meta-type

namespace tvx {

class CoworkHostWorker;
struct CoworkWorkerLink;

// The bounds on connections that have not said their hello, counted from their first
// byte (CoworkHostDoor), and on the rates they come at.
struct CoworkDoorLimits {
  std::size_t unproven_max = 128;
  std::size_t unproven_per_address_max = 32;
  // A burst of sockets that have sent nothing may pass the two above, up to this many
  // in all, for the moment it takes them to show what they are (a socket that has sent
  // nothing holds a descriptor and no more); past their first record, never.
  std::size_t burst_max = 512;
  // From the connection accepted to the end of the WebSocket upgrade.
  int handshake_timeout_ms = 3'000;
  int listen_backlog = 1024;
  // Accepted per turn of the event loop; the rest wait in the kernel's queue.
  int accept_batch = 16;
  // New connections in all: past this, the rest wait in the kernel's queue.
  double accept_per_s = 4'000;
  double accept_burst = 512;
  // New connections of one address: past this, one only takes a place of its own
  // address's, never another's (a collaborator opens one every few seconds).
  double address_per_s = 16;
  double address_burst = 32;
  // TLS handshakes started, in all (each costs the network thread a key exchange and a
  // signature); taken from each address in turn.
  double tls_per_s = 256;
  double tls_burst = 64;
  int tls_per_turn = 4;
};

// The network side's bounds and clock; tests shorten them.
struct CoworkServerTimings {
  CoworkDoorLimits door;
  // From the end of the upgrade to the hello.
  int hello_timeout_ms = 3'000;
  int authorisation_timeout_ms = 120'000;
  int snapshot_timeout_ms = 5'000;
  int ping_interval_ms = 5'000;
  int pong_timeout_ms = 10'000;
  double resync_interval_s = 1.0;
  qint64 message_max_bytes = 1 << 20;
  // What may wait to be sent to one connection beyond the last snapshot it was sent.
  qint64 send_queue_max_bytes = qint64{16} << 20;
  int send_drain_timeout_ms = 30'000;
  // Monotonic seconds, read on the network thread.
  std::function<double()> clock;
};

struct CoworkServerConfig {
  // Empty: the LAN address (loopback when there is none); "0.0.0.0" only as an
  // explicit choice.
  QString address;
  quint16 port = COWORK_PORT;
  std::string certificate_pem;
  std::string private_key_pem;  // secret: never logged
  std::string host_version;     // the application's version text
  // Owned by the worker from start() on; judged on the network thread.
  std::shared_ptr<HandshakeGate> gate;
  CoworkServerTimings timings;
};

// What the GUI-side publishers read without asking the network thread.
struct CoworkHostCounters {
  std::atomic<int> admitted{0};
  std::atomic<int> consoles_open{0};
  // Connections accepted that have not said their hello yet.
  std::atomic<int> unproven{0};
};

class CoworkServer : public QObject {
  Q_OBJECT

 public:
  explicit CoworkServer(CoworkServerConfig config, QObject* parent = nullptr);
  ~CoworkServer() override;

  // Starts the network thread; nothing when one is recorded (a failed run included,
  // until stop()).
  void start();
  // Asks the network thread to close the listening socket, cancel every pending
  // answer and close the connections (1001; one with a large backlog still to send is
  // cut), and returns at once: the thread ends on its own (`stopped` then). Work posted
  // before and not yet run is dropped; running() is false from now on.
  void stop();
  // stop(), the operator ending the session: the admitted collaborators are told, and
  // stop trying to come back (a stop alone looks to them like a cut).
  void end_session();
  bool running() const;

  void publish_op(const tvx::Json& op, qint64 revision);
  void publish_runtime(const tvx::Json& state);
  void publish_routing(const tvx::Json& state);
  // Any thread (the asset workers').
  void publish_asset(const tvx::Json& asset);
  void publish_console(const tvx::Json& state);
  // Tells the collaborator on `connection` (routing_op_received's) that its routing
  // operation `op` was refused, and why (`reason`, the host's text): its window puts
  // the host's values back. Nothing when that connection is gone.
  void refuse_routing_op(quint64 connection, const tvx::Json& op, const std::string& reason);
  // Tells the collaborator on `connection` (remote_op's) what became of its numbered
  // edit (edit_answer). Nothing when that connection is gone: the edit comes again.
  void answer_edit(quint64 connection, const tvx::Json& answer);
  // `pairing_key`: the grant key of a pairing's token (client_connected's): every
  // connection of that pairing, and only those, whatever name they declared.
  void set_client_level(const QString& pairing_key, const QString& level);
  // The pairing's token is revoked at once (its next hello needs the code again) and
  // each of its connections, admitted or awaiting the operator, is closed (1008).
  void revoke_pairing(const QString& pairing_key);
  // `code` as make_session_code gives it (a secret, never logged): only the hellos
  // judged from now on need it; tokens and admitted connections are left as they are.
  void set_session_code(std::string code);

  const CoworkHostCounters& counters() const { return *counters_; }
  // Whether a network thread was started and not yet stopped.
  bool thread_running() const;

 Q_SIGNALS:
  void started(const QString& address, int port);
  void stopped();
  void error(const QString& message);
  // `connection` is unique within a run. `grant_key` (cowork_grant_key) names the
  // token the connection holds: the one its hello showed, or the one just issued after
  // a code proof, in which case `paired_now` is true (the operator granted `level`).
  void client_connected(const QString& name, const QString& machine, const QString& level, quint64 connection,
                        const QString& grant_key, bool paired_now);
  void client_disconnected(const QString& name, const QString& machine, quint64 connection);
  void snapshot_requested(tvx::CoworkResultSlotPtr slot);
  // The requests an admitted collaborator sent, filtered by its level; `name` is the
  // name its hello gave (peer text). `edit`: the record's number (read_edit_number),
  // null when it carries none; its answer goes to `connection` (answer_edit). With
  // "late_ms" (LATE_MEMBER), a transport command heard that late: a stop that runs
  // all the same, or a pause toggle, to run only when it pauses.
  void remote_op(const tvx::Json& op, const QString& name, quint64 connection, const tvx::Json& edit);
  void asset_requested(const tvx::Json& request);
  // `grant_key`: the key of the token the hello showed; empty for a hello that proved
  // the session code (no token yet), which the operator is always asked about.
  // `address`: where the connection comes from; `installation`: the client
  // installation's identifier its hello declared (empty when none). One question is
  // asked per token, or per installation and address for code proofs.
  void authorize_requested(const QString& name, const QString& machine, tvx::CoworkResultSlotPtr slot,
                           const QString& grant_key, const QString& address, const QString& installation);
  void op_denied(const QString& name, const QString& detail);
  // `pairing_key` as set_client_level was given it.
  void client_level_changed(const QString& pairing_key, const QString& level);
  // `connection` as client_connected's, for refuse_routing_op.
  void routing_op_received(const tvx::Json& op, const QString& name, quint64 connection);
  // Kept for the main window's wiring: no message of the protocol asks for it.
  void routing_requested(tvx::CoworkResultSlotPtr slot);
  void surface_cmd_received(const tvx::Json& cmd, const QString& name);
  void console_cmd_received(const tvx::Json& cmd, const QString& name);
  void seek_cmd_received(const tvx::Json& cmd, const QString& name);

 private:
  // Any thread: posts `task` to the worker when one runs.
  void post(std::function<void(CoworkHostWorker&)> task);
  void broadcast(std::string text, bool consoles_only);

  CoworkServerConfig config_;
  std::shared_ptr<CoworkHostCounters> counters_;
  OwnedThread thread_;  // "tvx-cowork-host"
  bool thread_recorded_ = false;  // started and not yet stopped
  // The running worker, read by publish_asset from other threads.
  std::shared_ptr<CoworkWorkerLink> link_;
};

}  // namespace tvx
