// The assistant server as an AI client on the machine meets it: the real server
// on a loopback port (0: the system's choice), the real bus, tool bodies on the
// GUI thread (this main thread, its event loop running), and a client on a
// thread of its own speaking HTTP/1.1 with keep-alive, as the official client's
// fetch does.
// - BM_McpPing/new_connection: "ping" round trips, one connection for all or a
// new one
//   each (target: p99 <= 2 ms);
// - BM_McpToolCall/busy: a tool call through the GUI hand-over with the GUI
// idle, or
//   busy 50 ms out of every 100 ms with calls at random moments (targets: p99
//   <= 5 ms idle, <= 60 ms busy);
// - BM_McpStart: start until a client's connection is accepted (target: <= 50
// ms);
// - BM_McpStopWithWaitingCall: stop while a tool call waits on a GUI thread
// that has
//   not come back to its events (target: <= 100 ms).
// - BM_McpOfficialClientInAFlood/form/loops: the official client's connect and
//   calls while local loops without the token flood the port, in each form
//   (targets: every step <= 2 s, p99 of a call <= 100 ms, no failure).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "assistant/mcp_server.h"
#include "assistant/tools/show_tools.h"
#include "bench_app.h"
#include "core/models/cue_control.h"
#include "core/models/json_values.h"
#include "core/settings.h"
#include "cowork_bench.h"
#include "session/show_session.h"
#include "session/show_file.h"
#include "support/connection_flood.h"
#include "support/spawned_process.h"

namespace tvx {
namespace {

using bench::Clock;
using bench::ms_since;
using bench::percentile;
using bench::QuietLog;
using bench::run_until;

const std::string TOKEN(64, 'b');

// One keep-alive HTTP connection to the server.
class Client {
 public:
  explicit Client(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
    const int one = 1;
    if (fd_ >= 0) ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~Client() {
    if (fd_ >= 0) ::close(fd_);
  }
  Client(const Client &) = delete;
  Client &operator=(const Client &) = delete;
  bool connected() const { return fd_ >= 0; }

  // The body of the answer to a POST of `body`, or nothing when the exchange
  // failed.
  std::optional<std::string> post(const std::string &body) {
    const std::string request = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + TOKEN +
                                "\r\nContent-Type: application/json\r\nAccept: application/json, "
                                "text/event-stream"
                                "\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    for (std::size_t sent = 0; sent < request.size();) {
      const ssize_t n = ::send(fd_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return std::nullopt;
      sent += static_cast<std::size_t>(n);
    }
    std::size_t head_end;
    while ((head_end = buf_.find("\r\n\r\n")) == std::string::npos) {
      if (!read_more()) return std::nullopt;
    }
    const std::size_t at = buf_.find("Content-Length: ");
    if (at == std::string::npos || at > head_end) return std::nullopt;
    const std::size_t length = std::stoul(buf_.substr(at + 16));
    while (buf_.size() < head_end + 4 + length) {
      if (!read_more()) return std::nullopt;
    }
    std::string answer = buf_.substr(head_end + 4, length);
    buf_.erase(0, head_end + 4 + length);
    return answer;
  }

 private:
  bool read_more() {
    char chunk[8192];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buf_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  int fd_ = -1;
  std::string buf_;
};

// A started server on a show of 500 cues, with the tool "cue_count": reads the
// show on the GUI thread.
struct Served {
  bench::Show show{500};
  McpServer server;
  int port = 0;

  Served() {
    assistant::Tool tool;
    tool.name = "cue_count";
    tool.description = "The number of cues of the list shown.";
    tool.input_schema = Json::parse(R"({"type":"object","properties":{},"additionalProperties":false})");
    tool.run = [this](const Json &) { return Json{{"count", show.bus.cuelist() ? show.bus.cuelist()->cues.size() : 0}}; };
    server.tools().add(std::move(tool));
    server.start("127.0.0.1", 0, TOKEN);
    port = server.port();
  }
};

std::string ping_body(int id) { return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"ping"})"; }
std::string call_body(int id) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) +
         R"(,"method":"tools/call","params":{"name":"cue_count","arguments":{}}})";
}

// A tool call's answer that carries the count, not an error.
bool counted(const std::string &answer) {
  const Json reply = Json::parse(answer, nullptr, false);
  if (!reply.is_object() || !reply.contains("result")) return false;
  const Json &result = reply["result"];
  return !result.value("isError", false) && result["content"][0].value("text", "").find("count") != std::string::npos;
}

void report(benchmark::State &state, const std::vector<double> &ms, int failures) {
  state.counters["p50_ms"] = percentile(ms, 0.50);
  state.counters["p99_ms"] = percentile(ms, 0.99);
  state.counters["max_ms"] = percentile(ms, 1.0);
  state.counters["samples"] = static_cast<double>(ms.size());
  state.counters["failures"] = failures;
}

// Round trips timed on the client's thread while this GUI thread runs its event
// loop.
template <typename Exchange>
void measure(benchmark::State &state, int count, Exchange exchange, std::chrono::milliseconds max_gap = {}) {
  std::vector<double> ms;
  std::atomic<int> failures{0};
  std::atomic<bool> done{false};
  std::thread client([&] {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> gap(0, static_cast<int>(max_gap.count()));
    for (int i = 0; i < count; ++i) {
      if (max_gap.count() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
      const auto from = Clock::now();
      if (exchange(i)) {
        ms.push_back(ms_since(from));
      } else {
        ++failures;
      }
    }
    done = true;
  });
  run_until([&] { return done.load(); }, 600.0);
  client.join();
  report(state, ms, failures);
}

void BM_McpPing(benchmark::State &state) {
  ensure_app();
  QuietLog quiet;
  const bool new_connection = state.range(0) != 0;
  for (auto _ : state) {
    Served served;
    std::optional<Client> shared;
    if (!new_connection) shared.emplace(served.port);
    measure(state, 2000, [&](int i) {
      std::optional<Client> own;
      Client &client = new_connection ? own.emplace(served.port) : *shared;
      const auto answer = client.post(ping_body(i));
      return answer && answer->find(R"("result":{})") != std::string::npos;
    });
  }
}
BENCHMARK(BM_McpPing)->ArgName("new_connection")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_McpToolCall(benchmark::State &state) {
  ensure_app();
  QuietLog quiet;
  const bool busy = state.range(0) != 0;
  for (auto _ : state) {
    Served served;
    // The GUI thread busy 50 ms out of every 100 ms, as under a heavy redraw.
    QTimer load;
    load.setTimerType(Qt::PreciseTimer);
    QObject::connect(&load, &QTimer::timeout, [] {
      QElapsedTimer spin;
      spin.start();
      while (spin.elapsed() < 50) {
      }
    });
    if (busy) load.start(100);
    Client client(served.port);
    measure(
        state, busy ? 300 : 2000,
        [&](int i) {
          const auto answer = client.post(call_body(i));
          return answer && counted(*answer);
        },
        std::chrono::milliseconds(busy ? 20 : 0));
  }
}
BENCHMARK(BM_McpToolCall)->ArgName("busy")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_McpStart(benchmark::State &state) {
  ensure_app();
  QuietLog quiet;
  for (auto _ : state) {
    McpServer server;
    std::vector<double> ms;
    int failures = 0;
    for (int i = 0; i < 100; ++i) {
      const auto from = Clock::now();
      server.start("127.0.0.1", 0, TOKEN);
      Client client(server.port());
      const bool up = server.is_running() && client.connected() && client.post(ping_body(i));
      if (up) {
        ms.push_back(ms_since(from));
      } else {
        ++failures;
      }
      server.stop();
    }
    report(state, ms, failures);
  }
}
BENCHMARK(BM_McpStart)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_McpStopWithWaitingCall(benchmark::State &state) {
  ensure_app();
  QuietLog quiet;
  for (auto _ : state) {
    std::vector<double> ms;
    int failures = 0;
    for (int i = 0; i < 30; ++i) {
      Served served;
      std::optional<std::string> answer;
      std::thread caller([&] {
        Client client(served.port);
        answer = client.post(call_body(i));
      });
      // This GUI thread does not come back to its events: the call stays
      // posted.
      const auto until = Clock::now() + std::chrono::seconds(10);
      while (served.server.waiting_calls() == 0 && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
      const auto from = Clock::now();
      served.server.stop();
      const double took = ms_since(from);
      caller.join();
      const bool told = answer && answer->find("Serveur MCP arrêté") != std::string::npos;
      if (told && !served.server.is_running()) {
        ms.push_back(took);
      } else {
        ++failures;
      }
      // The call posted under the stopped start is dropped by the event loop.
      QCoreApplication::processEvents();
    }
    report(state, ms, failures);
  }
}
BENCHMARK(BM_McpStopWithWaitingCall)->Iterations(1)->Unit(benchmark::kMillisecond);

// The official client (Node.js, the tests' peers) runs 5 "cue_count" calls, 5 times,
// while `loops` loops flood the port in one form; each run's connect and calls are
// timed by the client itself.
void BM_McpOfficialClientInAFlood(benchmark::State &state) {
  ensure_app();
  QuietLog quiet;
  const std::string peers = TVX_BENCH_ASSISTANT_PEERS;
  const auto form = static_cast<test::FloodForm>(state.range(0));
  const int loops = static_cast<int>(state.range(1));
  for (auto _ : state) {
    if (::access((peers + "/node_modules/@modelcontextprotocol/sdk/package.json").c_str(), F_OK) != 0) {
      state.SkipWithError("the assistant's peers are not installed (npm ci in build/assistant-peers)");
      break;
    }
    Served served;
    const std::string host = "Host: 127.0.0.1:" + std::to_string(served.port) + "\r\n";
    test::ConnectionFlood flood(
        served.port, form, loops,
        "POST /mcp HTTP/1.1\r\n" + host + "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}",
        "POST /mcp HTTP/1.1\r\n" + host + "X-Pad: aaaaaaaa");
    const bool whole = form != test::FloodForm::Silent && form != test::FloodForm::Dripped;
    run_until([&] { return flood.connects() >= (whole ? 20L : 1L) * loops; }, 30.0);
    std::string calls = "[";
    for (int i = 0; i < 5; ++i) calls += std::string(i ? "," : "") + R"({"name":"cue_count"})";
    calls += "]";
    ::setenv("MCP_URL", ("http://127.0.0.1:" + std::to_string(served.port) + "/mcp").c_str(), 1);
    ::setenv("MCP_TOKEN", TOKEN.c_str(), 1);
    ::setenv("MCP_CALLS", calls.c_str(), 1);
    std::vector<double> connect_ms, call_ms;
    int failures = 0;
    for (int run = 0; run < 5; ++run) {
      testing::SpawnedProcess client("/usr/bin/env", {"node", peers + "/tool_calls.mjs"});
      run_until([&] { return !client.running(); }, 60.0);
      const Json out = Json::parse(client.output(), nullptr, false);
      if (client.running() || client.exit_code() != 0 || !out.is_object() || !out.contains("call_ms") ||
          out["call_ms"].size() != 5u) {
        ++failures;
        continue;
      }
      connect_ms.push_back(out["connect_ms"].get<double>());
      for (const Json &ms : out["call_ms"]) call_ms.push_back(ms.get<double>());
    }
    ::unsetenv("MCP_TOKEN");
    ::unsetenv("MCP_CALLS");
    flood.stop();
    state.counters["connect_p50_ms"] = percentile(connect_ms, 0.50);
    state.counters["connect_max_ms"] = percentile(connect_ms, 1.0);
    state.counters["call_p50_ms"] = percentile(call_ms, 0.50);
    state.counters["call_p99_ms"] = percentile(call_ms, 0.99);
    state.counters["call_max_ms"] = percentile(call_ms, 1.0);
    state.counters["failures"] = failures;
    state.counters["flood_connects"] = static_cast<double>(flood.connects());
  }
}
BENCHMARK(BM_McpOfficialClientInAFlood)
    ->ArgNames({"form", "loops"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {16, 64}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A tool's body timed on the GUI thread: each stretch it holds the thread (a body may
// go on over several turns of its loop) into `stretches`, and the stretches of each
// call added up into `calls` when given.
struct TimedBodies {
  std::vector<double> &stretches;
  std::vector<double> *calls = nullptr;
  double so_far = 0;

  assistant::ToolAnswer timed(const std::function<assistant::ToolAnswer()> &part) {
    const auto from = Clock::now();
    assistant::ToolAnswer out = part();
    stretches.push_back(ms_since(from));
    so_far += stretches.back();
    if (out.again) {
      out.again = [this, rest = std::move(out.again)] { return timed(rest); };
    } else {
      if (calls) calls->push_back(so_far);
      so_far = 0;
    }
    return out;
  }
  void wrap(assistant::ToolRegistry &tools, const char *name) {
    assistant::Tool tool = *tools.find(name);
    tool.run = [this, body = tool.run](const Json &args) { return timed([&body, &args] { return body(args); }); };
    tools.add(std::move(tool));
  }
};

// 5,000 cues of every kind on the shown list, 500 of them in 50 groups of ten (the
// second list holds 5,000 more).
Project grouped_show() {
  Project made = bench::make_show(10000);
  CueVector &cues = made.cuelist().cues;
  CueVector top;
  for (std::size_t i = 0; i < cues.size(); ++i) {
    if (i < 500) {
      if (i % 10 == 0) {
        auto group = std::make_shared<GroupCue>();
        group->name = "Tableau " + std::to_string(i / 10 + 1);
        top.push_back(group);
      }
      std::static_pointer_cast<GroupCue>(top.back())->children.push_back(cues[i]);
    } else {
      top.push_back(cues[i]);
    }
  }
  cues = std::move(top);
  return made;
}

void BM_McpShowTools(benchmark::State &state) {
  ensure_app();
  QuietLog quiet;
  for (auto _ : state) {
    Settings &settings = Settings::get();
    settings.autosave_enabled = false;
    settings.osc_server_enabled = false;
    settings.mcp_server_enabled = true;
    settings.mcp_server_interface = "127.0.0.1";
    settings.mcp_server_port = 0;
    settings.mcp_server_token = TOKEN;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grand.tvx"));
    grouped_show().save(path.toStdString());
    bench::SilentShowPrompts prompts;
    SessionServices services(prompts, settings);
    McpServer *server = nullptr;
    // The bodies' own time on the GUI thread, measured around each.
    std::vector<double> gui_ms;
    TimedBodies timing{gui_ms};
    services.make_assistant_server = [&](ShowSession &session) {
      auto made = std::make_unique<McpServer>();
      assistant::register_show_tools(made->tools(), session);
      for (const char *name : {"list_cues", "update_cue"}) timing.wrap(made->tools(), name);
      server = made.get();
      return made;
    };
    ShowSession session(std::move(services));
    session.file().load_project(path);
    session.start_mcp_server_if_needed();
    const std::size_t shown = cue_tree_size(session.cuelist()->cues);
    Client client(server->port());
    measure(state, 200, [&](int i) {
      const auto answer = client.post(R"({"jsonrpc":"2.0","id":)" + std::to_string(i) +
                                      R"(,"method":"tools/call","params":{"name":"list_cues","arguments":{}}})");
      return answer && answer->find(R"("isError":false)") != std::string::npos;
    });
    state.counters["list_p99_ms"] = state.counters["p99_ms"];
    state.counters["list_max_ms"] = state.counters["max_ms"];
    state.counters["list_gui_p99_ms"] = percentile(gui_ms, 0.99);
    gui_ms.clear();
    const std::string id = session.cuelist()->cues[100]->id;
    const auto update = [&](int i) {
      const std::string fields =
          R"({"name":"Cue )" + std::to_string(i) + R"(","pre_wait":)" + std::to_string(i % 7) + "}";
      const auto answer =
          client.post(R"({"jsonrpc":"2.0","id":)" + std::to_string(i) +
                      R"(,"method":"tools/call","params":{"name":"update_cue","arguments":{"cue_id":")" + id +
                      R"(","fields":)" + fields + "}}}");
      return answer && answer->find(R"("isError":false)") != std::string::npos;
    };
    // Back to back, and at random moments up to 100 ms apart (still far quicker than a
    // model's turns): each call is an undo step whose oldest one is freed meanwhile.
    measure(state, 1000, update);
    state.counters["update_p99_ms"] = state.counters["p99_ms"];
    state.counters["update_max_ms"] = state.counters["max_ms"];
    state.counters["update_gui_p99_ms"] = percentile(gui_ms, 0.99);
    gui_ms.clear();
    measure(state, 300, update, std::chrono::milliseconds(100));
    state.counters["update_paced_p99_ms"] = state.counters["p99_ms"];
    state.counters["update_paced_max_ms"] = state.counters["max_ms"];
    state.counters["update_paced_gui_p99_ms"] = percentile(gui_ms, 0.99);
    state.counters["cues"] = static_cast<double>(shown);
    // What an undo step costs on this show: one record of the whole shown list.
    std::vector<double> whole;
    for (int i = 0; i < 20; ++i) {
      const auto from = Clock::now();
      const Json record = session.cuelist()->to_dict();
      whole.push_back(ms_since(from));
    }
    state.counters["list_record_p50_ms"] = percentile(whole, 0.5);
    session.shutdown();
    settings.mcp_server_enabled = false;
  }
}
BENCHMARK(BM_McpShowTools)->Iterations(1)->Unit(benchmark::kMillisecond);

// `count` cues on the shown list, 500 of them in 50 groups of ten (the groups counted).
Project large_shown_list(int count) {
  Project made = bench::make_show(2 * (count - 50));
  Project shown;
  CueVector &all = shown.cuelist().cues;
  for (const auto &[id, list] : made.cuelists) {
    for (CuePtr &cue : list->cues) {
      if (static_cast<int>(all.size()) + 50 < count) all.push_back(std::move(cue));
    }
  }
  CueVector top;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i < 500) {
      if (i % 10 == 0) {
        auto group = std::make_shared<GroupCue>();
        group->name = "Tableau " + std::to_string(i / 10 + 1);
        top.push_back(group);
      }
      std::static_pointer_cast<GroupCue>(top.back())->children.push_back(all[i]);
    } else {
      top.push_back(all[i]);
    }
  }
  all = std::move(top);
  return shown;
}

// The GUI thread's share of list_cues, get_cue and update_cue on a show of 10,000 or
// 50,000 cues (target: p99 <= 5 ms each): the bodies' own time, measured around them,
// with the show opened from a file and the client on a thread of its own; end to end
// beside it.
void BM_McpShowToolsAt(benchmark::State &state) {
  ensure_app();
  QuietLog quiet;
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Settings &settings = Settings::get();
    settings.autosave_enabled = false;
    settings.osc_server_enabled = false;
    settings.mcp_server_enabled = true;
    settings.mcp_server_interface = "127.0.0.1";
    settings.mcp_server_port = 0;
    settings.mcp_server_token = TOKEN;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grand.tvx"));
    large_shown_list(count).save(path.toStdString());
    bench::SilentShowPrompts prompts;
    SessionServices services(prompts, settings);
    McpServer *server = nullptr;
    // Each stretch the GUI thread spent in a body (a body may take several turns of its
    // loop), and each call's stretches added up.
    std::vector<double> gui_ms;
    std::vector<double> call_ms;
    TimedBodies timing{gui_ms, &call_ms};
    services.make_assistant_server = [&](ShowSession &session) {
      auto made = std::make_unique<McpServer>();
      assistant::register_show_tools(made->tools(), session);
      for (const char *name : {"list_cues", "get_cue", "update_cue"}) timing.wrap(made->tools(), name);
      server = made.get();
      return made;
    };
    ShowSession session(std::move(services));
    session.file().load_project(path);
    run_until([] { return false; }, 0.5);  // the opening's tail: the history settles
    session.start_mcp_server_if_needed();
    const CueVector &cues = session.cuelist()->cues;
    state.counters["cues"] = static_cast<double>(cue_tree_size(cues));
    Client client(server->port());
    const auto call = [&](int i, const std::string &tool, const std::string &arguments) {
      const auto answer = client.post(R"({"jsonrpc":"2.0","id":)" + std::to_string(i) +
                                      R"(,"method":"tools/call","params":{"name":")" + tool +
                                      R"(","arguments":)" + arguments + "}}");
      return answer && answer->find(R"("isError":false)") != std::string::npos;
    };
    const auto counters = [&](const char *tool) {
      const std::string t = tool;
      state.counters[t + "_gui_p50_ms"] = percentile(gui_ms, 0.50);
      state.counters[t + "_gui_p99_ms"] = percentile(gui_ms, 0.99);
      state.counters[t + "_gui_max_ms"] = percentile(gui_ms, 1.0);
      state.counters[t + "_gui_per_call_p99_ms"] = percentile(call_ms, 0.99);
      state.counters[t + "_turns_per_call"] = static_cast<double>(gui_ms.size()) / static_cast<double>(call_ms.size());
      state.counters[t + "_p99_ms"] = state.counters["p99_ms"];
      state.counters[t + "_failures"] = state.counters["failures"];
      gui_ms.clear();
      call_ms.clear();
    };
    measure(state, 100, [&](int i) { return call(i, "list_cues", "{}"); });
    counters("list_cues");
    // Leaves anywhere in the list, and a group of ten now and then.
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < cues.size(); i += cues.size() / 97 + 1) ids.push_back(cues[i]->id);
    measure(state, 500, [&](int i) {
      return call(i, "get_cue", R"({"cue_id":")" + ids[static_cast<std::size_t>(i) % ids.size()] + R"("})");
    });
    counters("get_cue");
    const std::string id = cues[cues.size() / 2]->id;
    measure(state, 300, [&](int i) {
      const std::string fields =
          R"({"name":"Cue )" + std::to_string(i) + R"(","pre_wait":)" + std::to_string(i % 7) + "}";
      return call(i, "update_cue", R"({"cue_id":")" + id + R"(","fields":)" + fields + "}");
    });
    counters("update_cue");
    // The list once more, after the edits: the history's records as they now stand.
    measure(state, 50, [&](int i) { return call(i, "list_cues", "{}"); });
    counters("list_cues_after_edits");
    session.shutdown();
    settings.mcp_server_enabled = false;
  }
}
BENCHMARK(BM_McpShowToolsAt)
    ->ArgName("cues")
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
