// The incoming OSC control point: the eight "/tvx/" commands over UDP (and TCP as an
// option) become callbacks on the GUI thread; OSC Query answers on the next port, and
// the services are announced over mDNS when the server listens beyond loopback.
//
// Threads: construction, start, stop, the properties and the callbacks belong to the
// GUI thread. The network threads ("tvx-osc-udp", "tvx-osc-tcp", "tvx-osc-conn",
// "tvx-osc-query", "tvx-osc-q-conn") only log (throttled) and emit the signals, which
// Qt queues to the GUI thread.
#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "osc/osc_codec.h"
#include "osc/osc_tcp_server.h"
#include "net/serving_socket.h"
#include "platform/mdns.h"

namespace tvx {

class OscQueryServer;

class OscServer : public QObject {
  Q_OBJECT

 public:
  static constexpr double RX_LOG_MIN_INTERVAL_S = 0.2;

  struct Options {
    MdnsResponderFactory make_responder;  // empty: the Avahi daemon
    TcpListenerOptions tcp;
    std::chrono::milliseconds query_read_timeout{2000};
    std::function<void()> after_bind;  // runs once UDP is bound, before serving (tests fail it)
  };

  OscServer();
  explicit OscServer(Options options);
  ~OscServer() override;

  // Callbacks, read when a signal is delivered on the GUI thread; empty ones do nothing.
  std::function<void()> on_go, on_stop, on_pause, on_resume, on_next, on_prev;
  std::function<void(const std::string&)> on_cue_go, on_cue_stop;

  // Starts (or restarts) on the interface named; the same triple again changes nothing.
  // Never throws: a failure is logged and leaves nothing open.
  void start(const std::string& host = "127.0.0.1", int port = 53026, bool tcp = false);
  void stop();

  bool is_running() const { return udp_fd_ >= 0; }
  bool tcp_listening() const { return static_cast<bool>(tcp_); }
  const std::string& tcp_error() const { return tcp_error_; }
  const std::string& query_error() const { return query_error_; }
  // Why the last start failed; empty once running or stopped.
  const std::string& start_error() const { return start_error_; }
  std::optional<int> query_port() const;
  // The records announced now (a copy).
  std::vector<MdnsService> announced() const { return zc_infos_; }

 signals:
  void sig_go();
  void sig_stop();
  void sig_pause();
  void sig_resume();
  void sig_next();
  void sig_prev();
  void sig_cue_go(QString number);
  void sig_cue_stop(QString number);

 private:
  void build_dispatcher();
  void receive_datagram(std::vector<std::uint8_t>& buf);
  void start_tcp(const std::string& host, int port);
  void start_advertise(const std::string& host, std::optional<int> http_port, std::optional<int> udp_port,
                       std::optional<int> tcp_port);
  void stop_advertise();
  void log_rx(const std::string& msg);
  void close_udp();

  // The way from the network threads back to this object: a thread that outlives its
  // wait in stop() finds no owner and does nothing.
  struct Gate {
    std::shared_mutex mutex;
    OscServer* owner = nullptr;
  };

  Options options_;
  std::shared_ptr<Gate> gate_;
  std::shared_ptr<const OscDispatcher> dispatcher_;
  int udp_fd_ = -1;
  SocketLoop udp_loop_;
  std::unique_ptr<OscQueryServer> http_;
  std::unique_ptr<OscTcpListener> tcp_;
  std::string tcp_error_;
  std::string query_error_;
  std::string start_error_;
  std::unique_ptr<MdnsResponder> zc_;
  std::vector<MdnsService> zc_infos_;
  std::mutex rx_log_lock_;
  double rx_last_log_t_ = 0.0;
  long rx_suppressed_ = 0;
  std::optional<std::tuple<std::string, int, bool>> current_;
};

// Whether a host text names the loopback interface only.
bool is_loopback_host(const std::string& host);

// The interface an announcement goes out on for a server listening on `address`
// (digits): 0 (every interface) for a wildcard address or one no interface holds,
// else the index of the interface that holds it.
unsigned announce_interface(const std::string& address, const std::vector<InterfaceAddress>& interfaces);

}  // namespace tvx
