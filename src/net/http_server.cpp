#include "net/http_server.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <spdlog/spdlog.h>

#include "net/connection_table.h"
#include "net/http_connection.h"

namespace tvx::net {

// What the connection threads use, held by each of them.
struct HttpServer::Shared {
  Shared(HttpServerOptions o, std::shared_ptr<const HttpService> s)
      : options(o), service(std::move(s)),
        table(o.limits.max_connections, o.limits.max_waiting, o.limits.grace, o.bare_lf, judge(o, service)) {}
  ~Shared() {
    if (stop_fd >= 0) ::close(stop_fd);
  }
  const HttpServerOptions options;
  const std::shared_ptr<const HttpService> service;
  ConnectionTable table;
  int stop_fd = -1;  // readable once stop() is called

 private:
  // The service's word on a whole head, for the table; a head it cannot read is no
  // real client's.
  static ConnectionTable::Judge judge(const HttpServerOptions& o, const std::shared_ptr<const HttpService>& s) {
    if (!s->judges_heads()) return {};
    return [service = s.get(), bare_lf = o.bare_lf, max_headers = o.limits.max_headers](std::string_view head) {
      HttpRequest request;
      return parse_head(head, bare_lf, max_headers, request) == 0 && service->vouched(request);
    };
  }
};

namespace {

// The peer's address without its port, for the service's log.
std::string peer_host(const sockaddr_storage& addr) {
  std::string text = peer_text(addr);
  const std::size_t colon = text.rfind(':');
  return colon == std::string::npos ? text : text.substr(0, colon);
}

}  // namespace

HttpServer::HttpServer(const std::string& host, int port, HttpServerOptions options,
                       std::shared_ptr<const HttpService> service)
    : shared_(std::make_shared<Shared>(options, std::move(service))),
      workers_(options.log_prefix, 0, options.connection_threads) {
  shared_->stop_fd = ::eventfd(0, EFD_CLOEXEC);
  if (shared_->stop_fd < 0) throw std::runtime_error(std::strerror(errno));
  // Non-blocking, so the accept thread empties the backlog at each wake-up and stops there.
  listen_fd_ = open_listen_socket(host, port, LISTEN_BACKLOG, true);
  ::fcntl(listen_fd_, F_SETFL, ::fcntl(listen_fd_, F_GETFL) | O_NONBLOCK);
  port_ = bound_port(listen_fd_);
}

HttpServer::~HttpServer() { stop(); }

void HttpServer::start() {
  loop_.start(shared_->options.accept_thread, listen_fd_, [this] {
    accept_waiting(listen_fd_, ACCEPT_BATCH, [this](int fd, const sockaddr_storage& addr) { accept_one(fd, addr); });
  });
}

// The accept thread: a full table makes room by closing the connection that matters
// least; when none may go, the newcomer is told to come back once its head is read.
void HttpServer::accept_one(int fd, const sockaddr_storage& addr) {
  const auto admitted_at = HttpConnection::Clock::now();
  const std::string peer = peer_host(addr);
  bool refusing = false;
  const bool admitted = shared_->table.admit(fd) || (refusing = shared_->table.admit_refused(fd));
  if (admitted) {
    bool started = false;
    try {
      started = workers_.start(shared_->options.connection_job, [shared = shared_, fd, peer, admitted_at,
                                                                 refusing](std::stop_token) {
        try {
          HttpConnection(shared->options, *shared->service, shared->table, shared->stop_fd, fd, peer, admitted_at,
                         refusing)
              .serve();
        } catch (const std::exception& e) {
          spdlog::error("{}connexion de {} en échec : {}", shared->options.log_prefix, peer, e.what());
        } catch (...) {
          spdlog::error("{}connexion de {} en échec", shared->options.log_prefix, peer);
        }
        shared->table.release(fd);
      });
    } catch (const std::system_error&) {
    }
    if (started) return;
  }
  std::optional<HttpResponse> busy;
  try {
    busy = shared_->service->refusal(peer, 503);
  } catch (...) {
    busy.reset();
  }
  if (busy) {
    const std::string bytes = response_bytes(shared_->options.version, *busy, shared_->options.keep_alive ? "close" : "");
    [[maybe_unused]] const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  if (admitted) {
    shared_->table.release(fd);
  } else {
    ::close(fd);
  }
}

void HttpServer::stop() {
  loop_.stop();
  if (shared_->stop_fd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(shared_->stop_fd, &one, sizeof one);
  }
  // Woken, each connection ends at once; one in the service is left to end on its own.
  workers_.stop_and_join(2.0);
  if (listen_fd_ >= 0) ::close(listen_fd_);
  listen_fd_ = -1;
}

int HttpServer::connections() const { return shared_->table.size(); }

}  // namespace tvx::net
