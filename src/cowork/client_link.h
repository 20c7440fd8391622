// The client end of a shared session: joins a host over wss, proves the session code
// the first time and the token that host then issued afterwards, checks that the host
// proves the code in turn, turns every host message into a signal, keeps the host's
// operations in unbroken revision order (asking once for a fresh snapshot after a
// gap), carries the client's own requests to the host, and reconnects by itself after
// a loss, until the host refuses it or stop() is called.
//
// Threads: CoworkClient lives on the GUI thread; its network worker lives on its own
// thread ("tvx-cowork-client") and emits every signal below from there, so receivers
// on the GUI thread get them queued (connect with a receiver object, never a bare
// lambda). The send operations may be called from any thread; start and stop on the
// GUI thread.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "core/models/json_values.h"
#include "core/owned_thread.h"
#include "cowork/client_snapshot.h"
#include "cowork/known_hosts.h"
#include "cowork/vocabulary.h"
#include "op_types/op_types.h"  // tvx::Json as a Qt meta-type

namespace tvx {

class CoworkClientWorker;
struct CoworkClientHandle;

// The link's bounds and waits; tests shorten them.
struct CoworkClientTimings {
  int open_timeout_ms = 5'000;  // TCP, TLS and the WebSocket opening together
  // A link that stalls without a reset (a failing Wi-Fi) is known within the pong's
  // wait of an edit: an edit sends a ping of its own at once, and a ping unanswered
  // this long ends the connection. Any bytes from the host answer it, and the time
  // this thread was held (a long message read, a loaded machine) does not count
  // against the host: a false stall costs a reconnection and a fresh snapshot.
  int ping_interval_ms = 5'000;
  int pong_timeout_ms = 10'000;
  double retry_s = 3.0;  // between the end of a connection and the next attempt
  int retry_step_ms = 100;
  double resync_interval_s = 1.0;  // at most one "resync" this often
  // Host messages: a snapshot carries the whole show, the shown list twice. Until the
  // host has proven itself (the code's proof, or the pinned certificate of a host
  // met before), what the host accepts from us is all it may send.
  qint64 message_max_bytes = qint64{256} << 20;
  qint64 unproven_message_max_bytes = qint64{1} << 20;
  // After a "throttled" refusal (others guessed the code from our address): the wait
  // before the next attempt.
  double throttled_retry_s = 10.0;
  // Our own messages stay within what the host accepts.
  qint64 send_max_bytes = qint64{1} << 20;
};

struct CoworkClientConfig {
  QString host;  // a host name or an IPv4 address
  quint16 port = COWORK_PORT;
  QString name;     // empty: this machine's host name
  QString machine;  // empty: this machine's host name
  // This installation's identifier (make_installation_id), sent with each hello so
  // that the host tells apart machines that share a name. Empty: the known hosts'
  // (made once and kept there), else one made for this object.
  std::string installation;
  std::string app_version;  // empty: the application's version text
  // Secret, never logged: the code the operator typed, for a host this machine holds
  // no token for. Empty: only known hosts are joined.
  std::string session_code;
  CoworkClientTimings timings;
};

class CoworkClient : public QObject {
  Q_OBJECT

 public:
  static constexpr double RETRY_S = 3.0;

  // `known_hosts` (kept by the caller, may be null) gives the tokens and this
  // installation's identifier at start(), and keeps the token a first pairing brings;
  // without it the token serves this object only.
  explicit CoworkClient(CoworkClientConfig config, KnownHosts* known_hosts = nullptr, QObject* parent = nullptr);
  ~CoworkClient() override;

  // Starts the network thread; nothing when one is recorded (until stop()).
  void start();
  // Ends the wait, the attempt or the connection under way at once; returns once the
  // network thread has ended. Harmless when not started.
  void stop();
  bool thread_running() const { return thread_recorded_; }

  // The level the host last granted, as the signals told this thread (GUI thread).
  const QString& level() const { return level_; }
  // Any thread: the records sent and not answered by the host yet, oldest first.
  std::vector<tvx::Json> pending_edits() const;

  // The edits the host has not answered yet, at most: a new one past it is refused.
  static constexpr std::size_t PENDING_EDITS_MAX = 256;

  // Any thread. Serialised here; dropped while the link is down or the host not
  // proven yet, and when larger than the host accepts (logged).
  //
  // A record is numbered and kept as pending until the host answers it (after its
  // echo): one the link could not deliver is sent again, in order, on the next
  // connection once its snapshot is in (the host answers a record it saw as it did
  // then), except transport commands and playhead moves, which would act late: the
  // commands are told as not sent instead, the playhead follows the host's. A
  // transport command carries the time it was made: the host does not start what
  // reaches it late (command_late), and one unconfirmed a moment later is told
  // (command_unconfirmed). False, and nothing sent: not started or stopped, too
  // large, or PENDING_EDITS_MAX are waiting.
  bool send_op(const tvx::Json& op);
  void send_routing_op(const tvx::Json& op);
  void send_surface_cmd(const tvx::Json& cmd);
  void send_console_cmd(const tvx::Json& cmd);
  void send_seek_cmd(const tvx::Json& cmd);
  void send_console_window_state(bool open_);
  void send_asset_request(const std::string& kind, const std::string& path);

 Q_SIGNALS:
  void connected();
  void disconnected(const QString& reason);
  void error(const QString& reason);  // the link stopped: why, in the system's words
  void snapshot_received(tvx::CoworkSnapshotPtr snapshot);
  void op_received(const tvx::Json& op, qint64 revision);
  void runtime_received(const tvx::Json& state);
  void asset_received(const tvx::Json& asset);
  void level_changed(const QString& level);
  void denied(const QString& reason, const QString& host_version);
  // The host ended the session: the link stopped trying.
  void session_ended();
  void routing_received(const tvx::Json& state);
  // The host refused a routing operation of ours: its type (empty when unknown) and
  // the host's reason (peer text, bounded, not escaped).
  void routing_refused(const QString& op_type, const QString& reason);
  void console_received(const tvx::Json& state);
  // A record of ours the host refused (when first sent or sent again after a
  // reconnection), with the host's reason (peer text, not escaped). A fresh snapshot
  // is asked for: the replica shows the host's show again.
  void edit_refused(const tvx::Json& op, const QString& reason);
  // A record of ours that never reached the host and is not sent again: a transport
  // command from before a reconnection, or any waiting record when the host refuses
  // this client for good.
  void edit_not_sent(const tvx::Json& op);
  // A transport command of ours the host has not confirmed COMMAND_CONFIRM_MS after it
  // was made (a stalled link, long before the keep-alive tells): once per command; the
  // link goes on.
  void command_unconfirmed(const tvx::Json& op);
  // A transport command of ours the host heard `late_s` seconds after it was made:
  // played (a stop or a pause, run all the same) or not (it would have started
  // something late).
  void command_late(const tvx::Json& op, double late_s, bool played);

  // The certificate the host showed, by its short form (for the operator to compare
  // with the host's screen), and whether this machine holds a token for it.
  void host_identified(const QString& short_fingerprint, bool known);
  // A first pairing succeeded: the host proved the code and its token is kept.
  void paired(const QString& short_fingerprint);
  // The link gave up on a host it cannot trust, without retrying: reason "unknown"
  // (a certificate never met, and no code to pair with) or "proof" (the host did not
  // prove the session code).
  void host_untrusted(const QString& short_fingerprint, const QString& reason);

 private:
  friend class CoworkClientWorker;
  // GUI thread, posted by the worker once a host proved the code: keeps its token.
  void keep_token(const std::string& fingerprint_hex, const std::string& token, const QString& short_fingerprint);
  // GUI thread, posted by the worker when the host refused the token it kept.
  void forget_token(const std::string& fingerprint_hex);
  bool post_send(tvx::Json message, const tvx::Json* edit = nullptr);

  CoworkClientConfig config_;
  // Names this object's numbered records for the host; empty when no randomness was
  // to be had (records then go unnumbered, as single messages).
  std::string edit_link_;
  KnownHosts* known_hosts_;
  QString level_{QString::fromUtf8(PERM_VIEW.data(), static_cast<int>(PERM_VIEW.size()))};
  OwnedThread thread_;  // "tvx-cowork-cli"
  bool thread_recorded_ = false;  // started and not yet joined by stop()
  // Made once, so that senders on any thread read a pointer that never changes.
  const std::shared_ptr<CoworkClientHandle> handle_;
};

}  // namespace tvx
