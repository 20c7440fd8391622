// The host's door: every TCP connection is accepted here, from its first byte, and
// kept in a bounded table until it has gone through TLS and the WebSocket upgrade and
// said its hello; only then is it a collaborator's to wait on.
//
// Nothing a peer does before its hello can stop the door: the listening socket never
// stops accepting (Qt's queue of pending connections is never used), the connections
// that have proven nothing are bounded in total and per address, and each must finish
// TLS and the upgrade within a few seconds. No TLS work is done for a socket before
// its first TLS record has arrived whole. When the table is full, a place is taken
// from the address that holds the most (the newcomer's own, when its share is full):
// a socket that has sent no whole first record for a while, else one that has stood
// still at its step with nothing unread. A burst faster than that is held, up to a
// bound of its own, until its sockets show what they are; past that bound, its own
// latest make way. A collaborator, which sends its first record at once and goes from
// step to step within a round trip, is not the one that makes way.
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
#include <map>
#include <memory>
#include <string>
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

 private:
  class Listener;
  // Silent: no whole first record yet; Tls: in the TLS handshake; Upgrading: in the
  // WebSocket upgrade; Open: handed over, its hello awaited.
  enum class Stage { Silent, Tls, Upgrading, Open };
  // What has arrived of a silent socket's first TLS record.
  enum class FirstRecord { Nothing, Part, Whole, NotTls, Ended };
  struct Entry {
    std::uint64_t ticket = 0;
    std::string address;
    std::int64_t accepted_ms = 0;
    std::int64_t stage_ms = 0;  // when it reached its stage
    Stage stage = Stage::Silent;
    int fd = -1;                    // Silent: the descriptor, nothing read yet
    QSocketNotifier* notifier = nullptr;  // Silent
    QPointer<QSslSocket> tls;       // from Tls on
    quint16 peer_port = 0;
  };

  void on_descriptor(qintptr fd);
  static FirstRecord first_record(int fd);
  void on_readable(std::uint64_t ticket);
  void on_encrypted(std::uint64_t ticket);
  void on_upgraded();
  // Whether the table is full for a newcomer (past them without one): up to the
  // limits, or, `burst`, up to the burst's bound.
  bool over(bool burst, const std::string* newcomer) const;
  // The addresses a place is taken from, in the order they are asked.
  std::vector<std::string> makers_of_way(bool burst, const std::string* newcomer) const;
  // Whether it has sent something that is not read yet.
  static bool has_unread(const Entry& entry);
  // The connection of `from` to end for a place: one that has sent no whole first
  // record for a while (the oldest), else one standing still at its step with nothing
  // unread; `forced`, failing those, the newest that has sent nothing yet, else the
  // oldest with nothing unread, else the oldest. Zero: none.
  std::uint64_t victim(const std::string& from, bool forced) const;
  bool make_way(bool burst, const std::string* newcomer);
  void make_room(const std::string& newcomer);
  // Back to the limits once those that came in a burst have shown what they are.
  void trim();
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
  Listener* listener_ = nullptr;
  QWebSocketServer* upgrader_ = nullptr;
  QTimer* timer_ = nullptr;
  QTimer* trim_timer_ = nullptr;
  std::unique_ptr<QElapsedTimer> clock_;
  std::uint64_t next_ticket_ = 1;
  std::map<std::uint64_t, Entry> entries_;  // oldest first
  std::map<std::string, std::size_t> by_address_;
  // Ended by the door since the last line about them.
  std::size_t timed_out_ = 0;
  std::size_t made_way_ = 0;
  std::int64_t reported_ms_ = 0;
};

}  // namespace tvx
