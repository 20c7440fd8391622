#include "osc/osc_server.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "core/logging.h"
#include "core/models/json_values.h"
#include "net/log_throttle.h"
#include "osc/osc_query.h"
#include "platform/network_interfaces.h"

namespace tvx {
namespace {

// The address a wildcard server is announced with: the machine's address on the local
// network, else (a show network without a gateway) the first address of its cards;
// empty when no card is up beyond the loopback, which peers could not reach.
std::string wildcard_announce_address() {
  if (std::optional<std::string> lan = platform::lan_ip()) return *lan;
  const std::vector<std::string> local = platform::local_ipv4_addresses();
  return local.empty() ? std::string() : local.front();
}

double monotonic_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool is_loopback_host(const std::string& host) {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  in_addr addr{};
  return ::inet_pton(AF_INET, host.c_str(), &addr) == 1 && (ntohl(addr.s_addr) >> 24) == 127;
}

unsigned announce_interface(const std::string& address, const std::vector<InterfaceAddress>& interfaces) {
  // A scope ("fe80::1%eth0") names the link, not the address.
  const auto bare = [](std::string_view a) { return a.substr(0, a.find('%')); };
  if (address == "0.0.0.0" || address == "::") return 0;
  for (const InterfaceAddress& i : interfaces) {
    if (bare(i.address) == bare(address)) return i.index;
  }
  return 0;
}

OscServer::OscServer() : OscServer(Options{}) {}

OscServer::OscServer(Options options) : options_(std::move(options)), gate_(std::make_shared<Gate>()) {
  gate_->owner = this;
  if (!options_.make_responder) options_.make_responder = [] { return make_avahi_responder(); };
  // Each delivery reads its callback field then, so the owner may replace it at any time.
  auto call = [](const std::function<void()>& f) {
    if (f) f();
  };
  connect(this, &OscServer::sig_go, this, [this, call] { call(on_go); }, Qt::QueuedConnection);
  connect(this, &OscServer::sig_stop, this, [this, call] { call(on_stop); }, Qt::QueuedConnection);
  connect(this, &OscServer::sig_pause, this, [this, call] { call(on_pause); }, Qt::QueuedConnection);
  connect(this, &OscServer::sig_resume, this, [this, call] { call(on_resume); }, Qt::QueuedConnection);
  connect(this, &OscServer::sig_next, this, [this, call] { call(on_next); }, Qt::QueuedConnection);
  connect(this, &OscServer::sig_prev, this, [this, call] { call(on_prev); }, Qt::QueuedConnection);
  connect(
      this, &OscServer::sig_cue_go, this,
      [this](const QString& n) {
        if (on_cue_go) on_cue_go(n.toStdString());
      },
      Qt::QueuedConnection);
  connect(
      this, &OscServer::sig_cue_stop, this,
      [this](const QString& n) {
        if (on_cue_stop) on_cue_stop(n.toStdString());
      },
      Qt::QueuedConnection);
  build_dispatcher();
}

OscServer::~OscServer() {
  stop();
  // Waits for a handler under way on a thread left running, then none reaches us.
  std::unique_lock lock(gate_->mutex);
  gate_->owner = nullptr;
}

std::optional<int> OscServer::query_port() const {
  if (!is_running() || !current_) return std::nullopt;
  return std::get<1>(*current_) + 1;
}

// The table comes from the namespace: a command announced without a handler stops
// the build (and so the start) rather than being announced and ignored.
void OscServer::build_dispatcher() {
  using Signal = void (OscServer::*)();
  const std::map<std::string, Signal> plain{{"/tvx/go", &OscServer::sig_go},       {"/tvx/stop", &OscServer::sig_stop},
                                            {"/tvx/pause", &OscServer::sig_pause}, {"/tvx/resume", &OscServer::sig_resume},
                                            {"/tvx/next", &OscServer::sig_next},   {"/tvx/prev", &OscServer::sig_prev}};
  using CueSignal = void (OscServer::*)(QString);
  const std::map<std::string, CueSignal> numbered{{"/tvx/cue/go", &OscServer::sig_cue_go},
                                                  {"/tvx/cue/stop", &OscServer::sig_cue_stop}};
  auto dispatcher = std::make_shared<OscDispatcher>();
  for (const OscCommandEntry& entry : commandes_osc()) {
    if (auto it = plain.find(entry.address); it != plain.end()) {
      dispatcher->map(entry.address, [gate = gate_, sig = it->second](const std::string& address, const auto&) {
        std::shared_lock lock(gate->mutex);
        if (!gate->owner) return;
        gate->owner->log_rx("[OscServer] RX " + log_safe(address));
        emit(gate->owner->*sig)();
      });
    } else if (auto jt = numbered.find(entry.address); jt != numbered.end()) {
      dispatcher->map(entry.address, [gate = gate_, sig = jt->second](const std::string& address, const auto& args) {
        const std::string number = args.empty() ? std::string() : numero_osc(args.front());
        std::shared_lock lock(gate->mutex);
        if (!gate->owner) return;
        gate->owner->log_rx("[OscServer] RX " + log_safe(address) + " " + log_safe(number));
        if (!number.empty()) emit(gate->owner->*sig)(QString::fromStdString(number));
      });
    } else {
      throw std::runtime_error("'" + entry.address + "'");
    }
  }
  dispatcher->set_default_handler([gate = gate_](const std::string& address, const std::vector<OscValue>& args) {
    // Judged on the whole address, before the line cuts it.
    const bool secret = may_hold_secret(address);
    std::shared_lock lock(gate->mutex);
    if (!gate->owner) return;
    gate->owner->log_rx("[OscServer] RX inconnu: " + log_safe(address) + " " + log_safe(osc_tuple_text(args, secret)));
  });
  dispatcher_ = std::move(dispatcher);
}

void OscServer::start(const std::string& host, int port, bool tcp) {
  const std::tuple<std::string, int, bool> wanted{host, port, tcp};
  if (is_running() && current_ == wanted) return;
  stop();
  current_ = wanted;
  std::string bound;  // the address listened on, as digits
  try {
    build_dispatcher();
    const ListenAddress addr = listen_address(host, port);
    bound = addr.numeric_host();
    const int fd = ::socket(addr.family(), SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error(std::strerror(errno));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr.addr), addr.len) != 0) {
      const int err = errno;
      ::close(fd);
      throw std::runtime_error(std::strerror(err));
    }
    udp_fd_ = fd;
    if (options_.after_bind) options_.after_bind();
    udp_loop_.start("tvx-osc-udp", fd,
                    [this, buf = std::vector<std::uint8_t>(65536)]() mutable { receive_datagram(buf); });
  } catch (const std::exception& e) {
    // Nothing of a failed start stays open.
    close_udp();
    start_error_ = e.what();
    spdlog::warn("[OscServer] Impossible de démarrer ({}:{}): {}", host, port, e.what());
    return;
  }
  spdlog::info("[OscServer] OSC UDP sur {}:{}", host, port);
  try {
    http_ = std::make_unique<OscQueryServer>(host, port + 1, port, options_.query_read_timeout);
    http_->start();
    spdlog::info("[OscServer] OSC Query HTTP sur {}:{}", host, port + 1);
  } catch (const std::exception& e) {
    http_.reset();
    query_error_ = e.what();
    spdlog::warn("[OscServer] OSC Query HTTP non démarré: {}", query_error_);
  }
  if (tcp) start_tcp(host, port);
  // Announced only when the server is reachable from the network (a host name may
  // lead to loopback too).
  if (!is_loopback_host(host) && !is_loopback_host(bound)) {
    start_advertise(host, http_ ? std::optional<int>(port + 1) : std::nullopt, port,
                    tcp_ ? std::optional<int>(port) : std::nullopt);
  }
}

void OscServer::start_tcp(const std::string& host, int port) {
  try {
    tcp_ = std::make_unique<OscTcpListener>(host, port, dispatcher_, options_.tcp);
    tcp_->start();
    spdlog::info("[OscServer] OSC TCP sur {}:{} (OSC 1.0 taille+paquet et OSC 1.1 SLIP, détection par connexion)",
                 host, port);
  } catch (const std::exception& e) {
    tcp_.reset();
    tcp_error_ = e.what();
    spdlog::warn("[OscServer] WARNING : OSC TCP indisponible sur {}:{} ({}) ; l'UDP continue de fonctionner.", host,
                 port, tcp_error_);
  }
}

// "tvx-osc-udp" thread: one datagram, handled here (no thread per datagram), so a burst
// keeps its order.
void OscServer::receive_datagram(std::vector<std::uint8_t>& buf) {
  const ssize_t n = ::recv(udp_fd_, buf.data(), buf.size(), 0);
  if (n <= 0) return;
  try {
    dispatcher_->call_handlers_for_packet(std::span<const std::uint8_t>(buf.data(), static_cast<std::size_t>(n)));
  } catch (...) {
    // A datagram that is not OSC is dropped unseen.
  }
}

void OscServer::close_udp() {
  udp_loop_.stop();
  if (udp_fd_ >= 0) ::close(udp_fd_);
  udp_fd_ = -1;
}

void OscServer::stop() {
  if (tcp_) {
    tcp_->fermer_tout();
    tcp_.reset();
  }
  tcp_error_.clear();
  query_error_.clear();
  start_error_.clear();
  close_udp();
  if (http_) {
    http_->stop();
    http_.reset();
  }
  stop_advertise();
}

void OscServer::start_advertise(const std::string& host, std::optional<int> http_port, std::optional<int> udp_port,
                                std::optional<int> tcp_port) {
  try {
    // The record carries the address the server listens on, and goes out on the
    // interface that holds it (every interface for a wildcard address).
    const bool wildcard = host == "0.0.0.0" || host == "::" || host == "[::]";
    const std::string address = wildcard ? wildcard_announce_address() : listen_address(host, 0).numeric_host();
    if (address.empty()) {
      throw std::runtime_error(wildcard ? "aucune adresse sur le réseau local" : "adresse invalide " + host);
    }
    const unsigned interface_index = wildcard ? 0 : announce_interface(address, machine_interfaces());
    zc_ = options_.make_responder();
    if (!zc_) throw std::runtime_error("aucun répondeur mDNS");
    const std::string hostname = machine_host_name();
    const std::string instance = ("Torvaline-" + hostname).substr(0, 63);
    std::vector<std::pair<std::string, int>> adverts;
    if (http_port) adverts.emplace_back("_oscjson._tcp.local.", *http_port);
    if (udp_port) adverts.emplace_back("_osc._udp.local.", *udp_port);
    if (tcp_port) adverts.emplace_back("_osc._tcp.local.", *tcp_port);
    for (const auto& [type, port] : adverts) {
      MdnsService service{type, instance + "." + type, address, port, hostname + ".local.", interface_index, {}};
      zc_->register_service(service);
      zc_infos_.push_back(service);
      spdlog::info("[OscServer] {} annoncé en mDNS ({}:{})", type, address, port);
    }
  } catch (const std::exception& e) {
    spdlog::info("[OscServer] annonce mDNS indisponible : {}", e.what());
    stop_advertise();
  }
}

void OscServer::stop_advertise() {
  if (zc_) {
    for (const MdnsService& s : zc_infos_) zc_->unregister_service(s);
    zc_->close();
  }
  zc_.reset();
  zc_infos_.clear();
}

// Any network thread: one line per 0.2 s at most; what it holds back is counted.
void OscServer::log_rx(const std::string& msg) {
  const double now = monotonic_s();
  long suppressed = 0;
  {
    std::lock_guard lock(rx_log_lock_);
    if (now - rx_last_log_t_ < RX_LOG_MIN_INTERVAL_S) {
      ++rx_suppressed_;
      return;
    }
    suppressed = rx_suppressed_;
    rx_suppressed_ = 0;
    rx_last_log_t_ = now;
  }
  if (suppressed > 0) {
    spdlog::info("{}  (+{} message(s) omis, flux dense)", msg, suppressed);
  } else {
    spdlog::info("{}", msg);
  }
}

}  // namespace tvx
