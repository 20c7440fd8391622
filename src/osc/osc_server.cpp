#include "osc/osc_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "core/logging.h"
#include "osc/osc_query.h"

namespace tvx {
namespace {

double monotonic_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool is_loopback_host(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr addr{};
  return ::inet_pton(AF_INET, host.c_str(), &addr) == 1 && (ntohl(addr.s_addr) >> 24) == 127;
}

OscServer::OscServer() : OscServer(Options{}) {}

OscServer::OscServer(Options options) : options_(std::move(options)) {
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

OscServer::~OscServer() { stop(); }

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
  dispatcher_ = OscDispatcher();
  for (const OscCommandEntry& entry : commandes_osc()) {
    if (auto it = plain.find(entry.address); it != plain.end()) {
      dispatcher_.map(entry.address, [this, sig = it->second](const std::string& address, const auto&) {
        log_rx("[OscServer] RX " + address);
        emit(this->*sig)();
      });
    } else if (auto jt = numbered.find(entry.address); jt != numbered.end()) {
      dispatcher_.map(entry.address, [this, sig = jt->second](const std::string& address, const auto& args) {
        const std::string number = args.empty() ? std::string() : numero_osc(args.front());
        log_rx("[OscServer] RX " + address + " " + number);
        if (!number.empty()) emit(this->*sig)(QString::fromStdString(number));
      });
    } else {
      throw std::runtime_error("'" + entry.address + "'");
    }
  }
  dispatcher_.set_default_handler([this](const std::string& address, const std::vector<OscValue>& args) {
    log_rx("[OscServer] RX inconnu: " + address + " " + osc_tuple_text(args));
  });
}

void OscServer::start(const std::string& host, int port, bool tcp) {
  const std::tuple<std::string, int, bool> wanted{host, port, tcp};
  if (is_running() && current_ == wanted) return;
  stop();
  current_ = wanted;
  try {
    build_dispatcher();
    const std::optional<sockaddr_in> addr = ipv4_address(host, port);
    if (!addr) throw std::runtime_error("adresse invalide");
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error(std::strerror(errno));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) != 0) {
      const int err = errno;
      ::close(fd);
      throw std::runtime_error(std::strerror(err));
    }
    udp_fd_ = fd;
    if (options_.after_bind) options_.after_bind();
    udp_loop_.start("OscServer", fd,
                    [this, buf = std::vector<std::uint8_t>(65536)]() mutable { receive_datagram(buf); });
  } catch (const std::exception& e) {
    // Nothing of a failed start stays open.
    close_udp();
    spdlog::info("[OscServer] Impossible de démarrer ({}:{}): {}", host, port, e.what());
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
    spdlog::info("[OscServer] OSC Query HTTP non démarré: {}", query_error_);
  }
  if (tcp) start_tcp(host, port);
  // Announced only when the server is reachable from the network.
  if (!is_loopback_host(host)) {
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
    spdlog::info("[OscServer] WARNING : OSC TCP indisponible sur {}:{} ({}) ; l'UDP continue de fonctionner.", host,
                 port, tcp_error_);
  }
}

// "OscServer" thread: one datagram, handled here (no thread per datagram), so a burst
// keeps its order.
void OscServer::receive_datagram(std::vector<std::uint8_t>& buf) {
  const ssize_t n = ::recv(udp_fd_, buf.data(), buf.size(), 0);
  if (n <= 0) return;
  try {
    dispatcher_.call_handlers_for_packet(std::span<const std::uint8_t>(buf.data(), static_cast<std::size_t>(n)));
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
    const std::string address = host == "0.0.0.0" ? lan_ip() : host;
    in_addr check{};
    if (::inet_pton(AF_INET, address.c_str(), &check) != 1) throw std::runtime_error("adresse IPv4 invalide " + address);
    zc_ = options_.make_responder();
    if (!zc_) throw std::runtime_error("aucun répondeur mDNS");
    const std::string hostname = machine_host_name();
    const std::string instance = ("Torvaline-" + hostname).substr(0, 63);
    std::vector<std::pair<std::string, int>> adverts;
    if (http_port) adverts.emplace_back("_oscjson._tcp.local.", *http_port);
    if (udp_port) adverts.emplace_back("_osc._udp.local.", *udp_port);
    if (tcp_port) adverts.emplace_back("_osc._tcp.local.", *tcp_port);
    for (const auto& [type, port] : adverts) {
      MdnsService service{type, instance + "." + type, address, port, hostname + ".local."};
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
