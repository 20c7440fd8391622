#include "assistant/mcp_server.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include <QMetaObject>

#include <spdlog/spdlog.h>

#include "assistant/http_endpoint.h"
#include "assistant/mcp_protocol.h"

namespace tvx {

namespace {

constexpr const char* STOPPED_TEXT = "Serveur MCP arrêté";
constexpr const char* NO_TOKEN_TEXT = "Aucun jeton configuré - serveur MCP non démarré par sécurité.";
constexpr const char* NETWORK_TEXT =
    "⚠ joignable depuis le réseau, sans chiffrement : le jeton et les requêtes circulent en clair";

}  // namespace

namespace assistant {

// One tool call waiting for the GUI thread: settled once, by the GUI thread's answer
// or by a stop, whichever comes first.
struct PendingCall {
  std::mutex mutex;
  std::condition_variable cond;
  std::optional<ToolOutcome> outcome;

  bool settle(ToolOutcome o) {
    {
      std::lock_guard lock(mutex);
      if (outcome) return false;
      outcome = std::move(o);
    }
    cond.notify_all();
    return true;
  }
  bool settled() {
    std::lock_guard lock(mutex);
    return outcome.has_value();
  }
  // Once: the outcome moves to its one waiter (a show's whole list is no small copy).
  ToolOutcome wait() {
    std::unique_lock lock(mutex);
    cond.wait(lock, [this] { return outcome.has_value(); });
    return std::move(*outcome);
  }
};

// The road of the tool calls of one start, from the connections' threads to the GUI
// thread and back. Held by the connections and by every call posted, so it outlives
// the server if need be.
struct HandOver : std::enable_shared_from_this<HandOver> {
  HandOver(QObject* gui_, std::uint64_t generation_, std::shared_ptr<std::atomic<std::uint64_t>> live_)
      : gui(gui_), generation(generation_), live(std::move(live_)) {}

  QObject* const gui;
  const std::uint64_t generation;
  const std::shared_ptr<std::atomic<std::uint64_t>> live;

  std::mutex mutex;
  bool stopped = false;
  std::vector<std::shared_ptr<PendingCall>> pending;

  // A connection's thread: posts the call to the GUI thread and waits for its answer.
  ToolOutcome call(const Tool& tool, const Json& arguments) {
    auto p = std::make_shared<PendingCall>();
    {
      // Posted under the lock: once stopped, nothing more is posted.
      std::lock_guard lock(mutex);
      if (stopped) return ToolOutcome::failure(STOPPED_TEXT);
      pending.push_back(p);
      QMetaObject::invokeMethod(
          gui,
          [self = shared_from_this(), p, run = tool.run, arguments] {
            if (!self->may_run(*p)) return;
            if (!run) {
              p->settle(ToolOutcome::failure(STOPPED_TEXT));
              return;
            }
            self->run_on_gui(p, [&run, &arguments] { return run(arguments); });
          },
          Qt::QueuedConnection);
    }
    ToolOutcome outcome = p->wait();
    {
      std::lock_guard lock(mutex);
      pending.erase(std::remove(pending.begin(), pending.end(), p), pending.end());
    }
    // The rest of a large answer, here rather than on the GUI thread.
    if (!outcome.failed && outcome.build) {
      try {
        outcome.value = outcome.build();
      } catch (const std::exception& e) {
        outcome = ToolOutcome::failure(e.what());
      } catch (...) {
        outcome = ToolOutcome::failure("erreur inconnue");
      }
      outcome.build = nullptr;
    }
    return outcome;
  }

  // GUI thread: whether a call's body may (still) run: its start is not over, nor was
  // the call settled.
  bool may_run(PendingCall& p) {
    if (live->load() != generation || p.settled()) return false;
    std::lock_guard lock(mutex);
    return !stopped;
  }

  // GUI thread: runs (a part of) the body; a body that is not over goes on at a later
  // turn of the loop.
  void run_on_gui(const std::shared_ptr<PendingCall>& p, const std::function<ToolAnswer()>& part) {
    ToolOutcome outcome;
    try {
      ToolAnswer answer = part();
      if (answer.again) {
        QMetaObject::invokeMethod(
            gui,
            [self = shared_from_this(), p, again = std::move(answer.again)] {
              if (self->may_run(*p)) self->run_on_gui(p, again);
            },
            Qt::QueuedConnection);
        return;
      }
      outcome.value = std::move(answer.value);
      outcome.notes = std::move(answer.notes);
      outcome.build = std::move(answer.build);
    } catch (const std::exception& e) {
      outcome = ToolOutcome::failure(e.what());
    } catch (...) {
      outcome = ToolOutcome::failure("erreur inconnue");
    }
    p->settle(std::move(outcome));
  }

  // Any thread: no call runs any more; those waiting are failed with `text`.
  void fail_all(const std::string& text) {
    std::vector<std::shared_ptr<PendingCall>> waiting;
    {
      std::lock_guard lock(mutex);
      stopped = true;
      waiting.swap(pending);
    }
    for (const auto& p : waiting) p->settle(ToolOutcome::failure(text));
  }
};

}  // namespace assistant

McpServer::McpServer(QObject* gui, std::optional<std::chrono::milliseconds> head_timeout)
    : head_timeout_(head_timeout),
      tools_(std::make_shared<assistant::ToolRegistry>()),
      generation_(std::make_shared<std::atomic<std::uint64_t>>(0)) {
  if (!gui) {
    own_gui_ = std::make_unique<QObject>();
    gui = own_gui_.get();
  }
  gui_ = gui;
}

McpServer::~McpServer() { stop(); }

bool McpServer::is_running() const { return endpoint_ != nullptr; }

int McpServer::port() const { return endpoint_ ? endpoint_->port() : 0; }

std::size_t McpServer::waiting_calls() const {
  if (!handover_) return 0;
  std::lock_guard lock(handover_->mutex);
  return handover_->pending.size();
}

void McpServer::start(const std::string& host, int port, const std::string& token) {
  if (is_running() && current_ && current_->host == host && current_->port == port && current_->token == token) {
    return;
  }
  stop();
  current_ = Current{host, port, token};
  const auto fail = [this](const std::string& text) {
    spdlog::warn("[McpServer] {}", text);
    if (on_error) on_error(text);
  };
  // A short token is as guessable as none.
  if (token.size() < MIN_TOKEN_LENGTH) {
    fail(NO_TOKEN_TEXT);
    return;
  }
  generation_->fetch_add(1);
  auto handover = std::make_shared<assistant::HandOver>(gui_, generation_->load(), generation_);
  auto protocol = std::make_shared<const assistant::McpProtocol>(
      std::make_shared<const assistant::ToolRegistry>(*tools_),
      [handover](const assistant::Tool& tool, const Json& arguments) { return handover->call(tool, arguments); });
  auto handler = [protocol](const assistant::HttpRequest& req) {
    const assistant::RpcAnswer answer = protocol->handle(req.body, req.value("mcp-protocol-version"));
    assistant::HttpResponse response;
    response.status = answer.status;
    if (answer.body) {
      response.content_type = "application/json";
      response.body = answer.body->dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return response;
  };
  std::unique_ptr<assistant::HttpEndpoint> endpoint;
  try {
    // The port is bound here: a port in use ends the start with the system's text.
    assistant::EndpointLimits limits;
    if (head_timeout_) limits.head = *head_timeout_;
    endpoint = std::make_unique<assistant::HttpEndpoint>(host, port, token, PATH, std::move(handler), limits);
  } catch (const std::exception& e) {
    fail(e.what());
    return;
  }
  try {
    endpoint->start();
  } catch (const std::exception& e) {
    fail(std::string("Démarrage impossible : ") + e.what());
    return;
  }
  endpoint_ = std::move(endpoint);
  handover_ = std::move(handover);
  const int bound = endpoint_->port();
  spdlog::info("[McpServer] en écoute sur {}:{}", host, bound);
  if (on_started) on_started(host, bound);
  if (!endpoint_->loopback()) {
    spdlog::warn("[McpServer] {}:{} {}", host, bound, NETWORK_TEXT);
    if (on_error) on_error(NETWORK_TEXT);
  }
}

void McpServer::stop() {
  generation_->fetch_add(1);
  // The waiting calls first: their threads answer and end instead of waiting on the GUI.
  if (handover_) handover_->fail_all(STOPPED_TEXT);
  if (endpoint_) {
    endpoint_->stop();
    spdlog::info("[McpServer] arrêté");
  }
  endpoint_.reset();
  handover_.reset();
}

void McpServer::set_token(const std::string& token) {
  if (current_) current_->token = token;
  if (!endpoint_) return;
  if (token.size() < MIN_TOKEN_LENGTH) {
    stop();
    spdlog::warn("[McpServer] {}", NO_TOKEN_TEXT);
    if (on_error) on_error(NO_TOKEN_TEXT);
    return;
  }
  endpoint_->set_token(token);
}

}  // namespace tvx
