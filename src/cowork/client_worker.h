// The network side of the client: one secure WebSocket at a time to the host, the
// certificate pinning and the pairing proofs, the revision rule, the keep-alive, the
// open time limit and the retry wait. Internal to the client link.
//
// Threads: lives on the client's network thread and touches nothing else; the facade
// reaches it only through posted calls, and it reports through the facade's signals.
#pragma once

#include <QAbstractSocket>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "cowork/client_link.h"
#include "cowork/host_identity.h"
#include "cowork/revision_tracker.h"

class QElapsedTimer;
class QSocketNotifier;
class QSslError;
class QTimer;
class QWebSocket;

namespace tvx {

// What the facade hands the worker: the texts to send and the stop, under a plain
// mutex, with an eventfd that wakes the worker's loop. Qt's own posting between
// threads goes through locks the thread checker cannot see; this hand-over it can.
//
// Threads: any thread fills it (the GUI thread, senders on other threads); the
// network thread drains it.
struct CoworkClientHandle {
  CoworkClientHandle();
  ~CoworkClientHandle();
  CoworkClientHandle(const CoworkClientHandle&) = delete;
  CoworkClientHandle& operator=(const CoworkClientHandle&) = delete;

  // Any thread, without the lock held: the worker drains what was handed over.
  void wake();

  std::mutex mutex;
  CoworkClientWorker* worker = nullptr;  // serving; cleared by the worker's destructor
  bool stopping = false;                 // stop() was called: the thread ends, or never starts
  std::deque<QString> outbox;
  // Records sent and not answered yet, oldest first: the worker forgets each one the
  // host answers, and sends the others again on the next connection.
  struct PendingEdit {
    std::int64_t seq = 0;
    Json op;
    QString text;
    // A transport command's stamp (collaborator_clock_ms), -1 for a document record;
    // and whether its operator was told it waits for the host's confirmation.
    std::int64_t made_ms = -1;
    bool unconfirmed_told = false;
  };
  std::deque<PendingEdit> pending;
  std::int64_t last_seq = 0;
  bool edit_posted = false;  // since the worker last drained
  const int wake_fd;
};

class CoworkClientWorker final : public QObject {
 public:
  CoworkClientWorker(CoworkClient* facade, CoworkClientConfig config, CoworkTokens tokens,
                     std::shared_ptr<CoworkClientHandle> handle);
  ~CoworkClientWorker() override;

  // Network thread, as the thread starts: the first attempt.
  void run();
  // Network thread: closes the connection, ends every wait and the thread.
  void shutdown();
  // Network thread, on a wake-up: what the facade handed over.
  void drain();
  // Network thread: sent only on a connection to a proven host.
  void send(const QString& text);

 private:
  enum class Phase {
    Opening,  // TCP, TLS and the WebSocket opening
    Pairing,  // the hello proved the code: the host must prove it in turn
    Joined,   // the host is proven: messages flow both ways
    Waiting,  // between two connections
    Halted,   // refused, or a host that cannot be trusted: no more attempts
  };

  void open();
  void on_ssl_errors(const QList<QSslError>& errors);
  void on_connected();
  void on_ended(std::uint64_t attempt);
  void on_text(const QString& text);
  void on_message(const Json& message, const std::string& type);
  void on_paired(const Json& message);
  void on_snapshot(const Json& message);
  void on_op(const Json& message);
  void on_denied(const Json& message);
  void on_edit_answer(const Json& message, bool done);
  // On the first snapshot of a connection: the records still waiting, again.
  void resend_pending();
  // The link gave up for good: what waits will never be sent.
  void drop_pending();
  void on_pong_timeout();
  // The transport commands the host has not confirmed in time are told, once each.
  void check_confirmations();
  void on_clock_probe(const Json& message);
  void heard();
  void request_resync();
  void send_resync();
  // The host proved itself: its messages are read up to the full limit.
  void host_proven();
  // The host cannot be trusted: the link closes at once and never tries again.
  void halt_untrusted(const char* reason);
  void fail(const QString& why);
  void schedule_retry();
  void tick_ping();
  std::optional<Fingerprint> peer_fingerprint() const;
  void learn_fingerprint(const Fingerprint& fingerprint);
  double now_s() const;
  std::string where() const;

  CoworkClient* facade_;
  CoworkClientConfig config_;
  CoworkTokens tokens_;  // host fingerprint to token: the known hosts and those paired this run
  std::shared_ptr<CoworkClientHandle> handle_;
  std::unique_ptr<QElapsedTimer> elapsed_;

  QWebSocket* ws_ = nullptr;
  std::uint64_t attempt_ = 0;  // numbers the sockets, so a late report of an old one is ignored
  Phase phase_ = Phase::Waiting;
  QString failure_;     // why the connection under way failed, empty while none did
  bool shut_ = false;
  bool unknown_host_ = false;  // the attempt met a certificate it may not accept
  std::optional<Fingerprint> fingerprint_;  // of the host of this connection
  std::string fingerprint_hex_;
  QString fingerprint_short_;
  std::string nonce_;  // of this connection's pairing proof
  RevisionTracker revisions_;
  std::string level_{PERM_VIEW};
  double last_resync_s_ = -1e300;
  bool throttled_ = false;              // refused as "throttled" since the last admission
  bool retry_after_throttle_ = false;  // the next wait is the longer one

  QTimer* open_timer_ = nullptr;
  QTimer* ping_timer_ = nullptr;
  QTimer* pong_timer_ = nullptr;
  QTimer* retry_timer_ = nullptr;
  QTimer* resync_timer_ = nullptr;
  QTimer* confirm_timer_ = nullptr;
  int retry_steps_left_ = 0;
  bool resent_ = false;       // this connection sent the waiting records again
  double ping_sent_s_ = 0.0;  // of the ping awaiting its pong
  double busy_s_ = 0.0;       // this thread held elsewhere since that ping or the last bytes heard
  double heard_s_ = 0.0;      // when bytes last came from the host
  double pong_due_s_ = 0.0;   // when the pong timer should fire
  QPointer<QAbstractSocket> socket_;  // the web socket's own, under it
};

}  // namespace tvx
