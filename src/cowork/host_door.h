// The host's door: every TCP connection is accepted here, from its first byte, and
// kept in a bounded table until it has gone through TLS and the WebSocket upgrade and
// said its hello; only then is it a collaborator's to wait on.
//
// Nothing a peer does before its hello can stop the door, nor the collaborators
// already in: the door accepts a few connections per turn of the event loop and
// leaves the rest in the kernel's (bounded) queue, so admitted peers' records are read
// between; new connections are limited by rate in all and per address; every
// connection that has proven nothing counts toward the bounds (in total and per
// address), whatever step it is at; each must finish TLS and the upgrade within a few
// seconds. No TLS work is done for a socket before its first TLS record has arrived
// whole, and handshakes are started from a budget, a few per turn, taken from each
// address in turn (its newest first). When the table is full, a place is taken from
// the address that holds the most (the newcomer's own, when its share is full): its
// oldest socket that has sent no whole first record for a while, else its oldest
// standing still at its step. A burst of sockets that have sent nothing (a descriptor
// each, no more) is held past the bounds for that while, up to a bound of its own;
// past their first record, sockets stay within their address's share always. The
// choice costs the same whatever the table holds: no scan, no system call per entry.
// A collaborator, which sends its first record at once and goes from step to step
// within a round trip, is not the one that makes way.
//
// Threads: lives on the host's network thread; its callbacks run there.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cowork/host_server.h"

class QElapsedTimer;
class QSocketNotifier;
class QSslSocket;
class QTimer;
class QWebSocket;
class QWebSocketServer;

namespace tvx {

class CoworkHostDoor final : public QObject {
 public:
  // A connection through the upgrade: `ws` and `tls` (the socket under it) are the
  // receiver's from now on; `ticket` names it here until spoke() or forget().
  struct Arrival {
    std::uint64_t ticket = 0;
    QWebSocket* ws = nullptr;
    QSslSocket* tls = nullptr;
    std::string address;
  };
  // `arrived` takes each upgraded connection; `evicted` is told that one it took must
  // go now (it made way for a newcomer), and the door counts it no more. `counted`,
  // when given, follows unproven() for other threads.
  CoworkHostDoor(QSslConfiguration tls, CoworkDoorLimits limits, std::function<void(Arrival)> arrived,
                 std::function<void(std::uint64_t ticket)> evicted, std::atomic<int>* counted = nullptr,
                 QObject* parent = nullptr);
  ~CoworkHostDoor() override;
  CoworkHostDoor(const CoworkHostDoor&) = delete;
  CoworkHostDoor& operator=(const CoworkHostDoor&) = delete;

  bool listen(const QHostAddress& address, quint16 port);
  QString error_string() const;
  quint16 port() const;
  qintptr socket_descriptor() const;
  // Stops listening and ends every connection not yet handed over.
  void close();

  // The connection said its hello (or ended): no longer counted.
  void spoke(std::uint64_t ticket) { drop(ticket, false); }
  void forget(std::uint64_t ticket) { drop(ticket, false); }

  // Connections that have not said their hello, in all and from one address.
  std::size_t unproven() const { return entries_.size(); }
  std::size_t unproven_from(const std::string& address) const;
  // Accepted connections cut at once since the door opened, for being past a rate.
  std::uint64_t cut_for_rate() const { return cut_for_rate_total_; }

 private:
  // Silent: no whole first record yet; Queued: its first record whole, its TLS
  // handshake waiting for the budget; Tls: in the TLS handshake; Upgrading: in the
  // WebSocket upgrade; Open: handed over, its hello awaited.
  enum class Stage { Silent, Queued, Tls, Upgrading, Open };
  // What has arrived of a silent socket's first TLS record.
  enum class FirstRecord { Nothing, Part, Whole, NotTls, Ended };
  using Tickets = std::list<std::uint64_t>;
  struct Entry {
    std::uint64_t ticket = 0;
    std::string address;
    std::int64_t accepted_ms = 0;
    std::int64_t stage_ms = 0;  // when it reached its stage
    Stage stage = Stage::Silent;
    int fd = -1;                          // Silent and Queued: the descriptor, nothing read yet
    QSocketNotifier* notifier = nullptr;  // Silent
    QPointer<QSslSocket> tls;             // from Tls on
    quint16 peer_port = 0;
    Tickets::iterator listed;  // its place in its address's list for its stage
  };
  // What one address holds.
  struct Place {
    std::size_t count = 0;
    Tickets silent;   // oldest first
    Tickets queued;   // waiting for a handshake, oldest first (the newest are served first)
    Tickets started;  // from the handshake on, the longest at its step first
    bool in_turns = false;  // among the addresses whose handshakes wait
  };
  // New connections one address (or all) may open: `burst` at once, `per_s` a second.
  struct Bucket {
    double tokens = 0;
    std::int64_t refilled_ms = -1;
  };

  void on_acceptable();
  // Ends every other accepted descriptor, with a reset; false when it could not be placed.
  bool on_descriptor(int fd);
  static FirstRecord first_record(int fd);
  void on_readable(std::uint64_t ticket);
  void start_tls(Entry& entry);
  // Starts the handshakes the budget allows, one per address in turn.
  void pump_tls();
  void on_encrypted(std::uint64_t ticket);
  void on_upgraded();
  // Takes one token from `bucket`; false when it has none.
  bool take(Bucket& bucket, double per_s, double burst, std::int64_t now);
  // The connection of `place` to end for a place: its oldest that has sent nothing,
  // or waited for its handshake, for a while, else its oldest standing still at its
  // step; `forced`, failing those, its oldest that has cost no TLS yet, else its oldest.
  // Zero: none.
  std::uint64_t victim(const Place& place, std::int64_t now, bool forced) const;
  // Room for a newcomer from `address`; false when it is to be cut (past its rate and
  // the table full with others').
  bool make_room(const std::string& address, bool within_rate);
  // Back to the limits once those that came in a burst have had their grace.
  void trim();
  static Tickets& list_of(Place& place, Stage stage);
  void move_to(Entry& entry, Stage stage);
  void recount(const std::string& address, std::size_t before, std::size_t after);
  // Ends it; `cut` also ends what it holds (the socket, or the arrival's connection).
  void drop(std::uint64_t ticket, bool cut);
  void tick();
  void publish_count();
  std::int64_t now_ms() const;

  QSslConfiguration tls_;
  CoworkDoorLimits limits_;
  std::function<void(Arrival)> arrived_;
  std::function<void(std::uint64_t)> evicted_;
  std::atomic<int>* counted_;
  int listen_fd_ = -1;
  QSocketNotifier* accept_notifier_ = nullptr;
  QString listen_error_;
  QWebSocketServer* upgrader_ = nullptr;
  QTimer* timer_ = nullptr;
  QTimer* accept_timer_ = nullptr;  // accepting again after a pause
  QTimer* tls_timer_ = nullptr;     // the next handshakes, after this turn
  QTimer* trim_timer_ = nullptr;
  std::unique_ptr<QElapsedTimer> clock_;
  std::uint64_t next_ticket_ = 1;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::unordered_map<std::string, Place> places_;
  std::set<std::pair<std::size_t, std::string>> by_count_;  // addresses by what they hold
  std::unordered_map<std::string, Bucket> rates_;          // of the addresses seen lately
  Bucket all_rate_;
  Bucket tls_rate_;
  std::list<std::string> tls_turns_;  // addresses with handshakes waiting, in turn
  // Ended by the door since the last line about them.
  std::size_t timed_out_ = 0;
  std::size_t made_way_ = 0;
  std::size_t cut_for_rate_ = 0;
  std::uint64_t cut_for_rate_total_ = 0;
  std::int64_t reported_ms_ = 0;
  std::int64_t rates_swept_ms_ = 0;
};

}  // namespace tvx
