// The assistant server from outside: curl on loopback against the real endpoint, the
// tool calls handed to a GUI thread, and its start and stop.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QObject>
#include <QThread>

#include <dirent.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "mcp_fixture.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

using test::CurlReply;
using test::post;
using test::shell_quote;
using test::TOKEN;

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Runs its function when the scope is left, also when an ASSERT returns from the test halfway,
// where cleanup written at the end would be passed over. Declare it after whatever the function
// uses, so that those objects are still alive when it runs; `run` must hold a callable, since
// calling an empty one throws out of a destructor.
struct AtEnd {
  std::function<void()> run;
  ~AtEnd() { run(); }
};

// The threads of this process named `name`.
int threads_named(const std::string& name) {
  // Linux lists each thread as a directory here, with its name in `comm`. The whole name is
  // compared, so "tvx-mcp" does not count the threads called "tvx-mcp-conn". Names there are cut
  // to 15 characters, and both of these fit.
  int n = 0;
  DIR* dir = ::opendir("/proc/self/task");
  // -1 rather than 0, so that a caller expecting no threads fails when the list could not be read.
  if (!dir) return -1;
  while (dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    // A thread may end between the listing and this open; the line then stays empty and is not
    // counted.
    std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
    std::string line;
    std::getline(comm, line);
    n += line == name;
  }
  ::closedir(dir);
  return n;
}

// The rows also fix the order of the checks. A foreign Origin gets 403 even without a token, so it
// is looked at before the bearer; a missing token gets 401 even on an unknown path, so the bearer
// is looked at before the path. 404 and 405 are seen only with the right token.
TEST(McpServer, OnlyTheExactBearerFromALocalOriginGetsIn) {
  // Made before the server and destroyed after it, so the lines of its start and stop are captured
  // too.
  LogCapture log;
  test::ServedShow show;
  const int port = show.start();
  ASSERT_NE(port, 0);
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  const std::string url = shell_quote(base + "/mcp");
  // An initialize request is answered without running a tool, so the run count must still be 0 at
  // the end, even after the accepted rows.
  const std::string json = " -H 'Content-Type: application/json' --data-binary " + shell_quote(test::INITIALIZE);
  // Takes the whole header value, so that a row can change the scheme, the spacing or the end of
  // the token.
  auto auth = [](const std::string& value) { return " -H " + shell_quote("Authorization: " + value); };
  const std::string right = auth("Bearer " + TOKEN);
  // Two MiB of JSON text, announced with Expect: 100-continue.
  const std::string big_path = ::testing::TempDir() + "/mcp-big-body.json";
  {
    // 2,097,152 spaces. The content plays no part: the request is to be refused from its length.
    std::ofstream big(big_path, std::ios::binary);
    big << std::string(2u << 20, ' ');
  }
  struct Row {
    const char* what;
    std::string args;
    int status;
    const char* body_part;  // in the body; "" for none checked
  };
  // Rows with `json` are POSTs because `--data-binary` makes curl send one; the row without a
  // token on "/" carries no body and goes out as a GET. An Origin is local only with the server's
  // own port, hence the row with `port + 1`.
  const std::vector<Row> rows = {
      {"no authorization", json + " " + url, 401, "Unauthorized"},
      {"scheme in lower case", auth("bearer " + TOKEN) + json + " " + url, 401, "Unauthorized"},
      {"two spaces", auth("Bearer  " + TOKEN) + json + " " + url, 401, "Unauthorized"},
      {"trailing space", auth("Bearer " + TOKEN + " ") + json + " " + url, 401, "Unauthorized"},
      {"token cut short", auth("Bearer " + TOKEN.substr(0, 63)) + json + " " + url, 401, "Unauthorized"},
      {"another token", auth("Bearer " + std::string(64, 'a')) + json + " " + url, 401, "Unauthorized"},
      {"token in the query", json + " " + shell_quote(base + "/mcp?token=" + TOKEN), 401, "Unauthorized"},
      {"no token on another path", " " + shell_quote(base + "/"), 401, "Unauthorized"},
      {"right token, another path", right + json + " " + shell_quote(base + "/other"), 404, ""},
      {"right token, foreign Origin", right + " -H 'Origin: http://evil.example'" + json + " " + url, 403, ""},
      {"no token, foreign Origin", " -H 'Origin: http://evil.example'" + json + " " + url, 403, ""},
      {"right token, Origin of another port",
       right + " -H " + shell_quote("Origin: http://127.0.0.1:" + std::to_string(port + 1)) + json + " " + url, 403, ""},
      {"right token, rebinding Host", right + " -H " + shell_quote("Host: evil.example:" + std::to_string(port)) +
                                          json + " " + url,
       403, ""},
      {"right token, Origin of 127.0.0.1",
       right + " -H " + shell_quote("Origin: http://127.0.0.1:" + std::to_string(port)) + json + " " + url, 200,
       "\"Torvaline\""},
      {"right token, header name in lower case", " -H " + shell_quote("authorization: Bearer " + TOKEN) + json + " " + url,
       200, "\"Torvaline\""},
      {"right token", right + json + " " + url, 200, "\"Torvaline\""},
      {"right token, GET", right + " -X GET " + url, 405, ""},
      {"right token, DELETE", right + " -X DELETE " + url, 405, ""},
  };
  for (const Row& row : rows) {
    const CurlReply reply = test::curl(row.args);
    EXPECT_EQ(reply.status, row.status) << row.what;
    if (*row.body_part) {
      EXPECT_NE(reply.body.find(row.body_part), std::string::npos) << row.what << ": " << reply.body;
    }
    // The same bare text whether the header was missing, misspelt or held another token, so the
    // answer does not tell which.
    if (row.status == 401) {
      EXPECT_EQ(reply.body, "Unauthorized") << row.what;
    }
  }
  // Refused from its announced length: not one byte of the body left curl.
  const CurlReply big = test::curl(right + " -H 'Content-Type: application/json' -H 'Expect: 100-continue'" +
                                   " --data-binary @" + shell_quote(big_path) + " " + url);
  EXPECT_EQ(big.status, 413);
  // This count means something because the fixture gives curl a 30 s wait for "100 Continue"; with
  // its short default wait, curl could begin sending the body before the refusal came.
  EXPECT_EQ(big.uploaded, 0);
  // Still serving after all of this.
  EXPECT_EQ(post(port, R"({"jsonrpc":"2.0","id":9,"method":"ping"})").status, 200);
  EXPECT_EQ(show.runs.load(), 0);
  // Stopped before the log is read, so that lines written while stopping are searched for the
  // token as well.
  show.server.stop();
  const std::string text = log.text();
  EXPECT_EQ(text.find(TOKEN), std::string::npos);
  // Many refusals from one address within a minute: one line.
  EXPECT_EQ(count_of(text, "requête refusée de 127.0.0.1"), 1u) << text;
}

// The table separates two kinds of refusal. A body that is no valid JSON-RPC request gets HTTP
// 400, as does an unsupported protocol version in the header; a valid request whose method, params
// or tool is wrong gets HTTP 200 with the error inside.
TEST(McpServer, BadJsonRpcBodiesGetTheirErrorAndRunNothing) {
  LogCapture log;
  test::ServedShow show;
  const int port = show.start();
  ASSERT_NE(port, 0);
  struct Row {
    const char* what;
    std::string body;
    int status;
    int code;
    // The id the answer must carry: the request's own when it can be used, null when the body does
    // not parse, is no object, or has an id of a type that is not allowed.
    Json id;
    std::string extra = {};
  };
  // Two rows fail in the parser although their syntax is right: 1e400 is beyond the range of a
  // double, and the 10,000 nested brackets are balanced but too deep. Both get -32700 and a null
  // id. The array row holds a valid call with id 1, yet the answer's id is null: the batch is
  // refused as a whole and its content is not used.
  const std::vector<Row> rows = {
      {"not JSON", "{\"jsonrpc\":\"2.0\",", 400, -32700, nullptr},
      {"a JSON array", "[" + test::call_body(1) + "]", 400, -32600, nullptr},
      {"a JSON text", "\"tools/call\"", 400, -32600, nullptr},
      {"no jsonrpc", R"({"id":2,"method":"tools/call","params":{"name":"probe"}})", 400, -32600, 2},
      {"jsonrpc 1.0", R"({"jsonrpc":"1.0","id":3,"method":"ping"})", 400, -32600, 3},
      {"an unknown method", R"({"jsonrpc":"2.0","id":4,"method":"cues/explode"})", 200, -32601, 4},
      {"a method that is no text", R"({"jsonrpc":"2.0","id":5,"method":7})", 400, -32600, 5},
      {"params as an array", R"({"jsonrpc":"2.0","id":6,"method":"tools/call","params":["probe"]})", 200, -32602, 6},
      {"arguments as a text", test::call_body(7, "\"n=1\""), 200, -32602, 7},
      {"an argument of the wrong type", test::call_body(8, R"({"n":"one"})"), 200, -32602, 8},
      {"an argument not offered", test::call_body(9, R"({"m":1})"), 200, -32602, 9},
      {"an unknown tool", R"({"jsonrpc":"2.0","id":10,"method":"tools/call","params":{"name":"nope"}})", 200, -32602,
       10},
      {"a tool name that is no text", R"({"jsonrpc":"2.0","id":11,"method":"tools/call","params":{"name":1}})", 200,
       -32602, 11},
      {"an id that is an object", R"({"jsonrpc":"2.0","id":{"a":1},"method":"tools/call","params":{"name":"probe"}})",
       400, -32600, nullptr},
      {"an id that is true", R"({"jsonrpc":"2.0","id":true,"method":"ping"})", 400, -32600, nullptr},
      {"an id of 1e400", R"({"jsonrpc":"2.0","id":1e400,"method":"ping"})", 400, -32700, nullptr},
      {"nested too deep", std::string(10000, '[') + std::string(10000, ']'), 400, -32700, nullptr},
      {"initialize without a version", R"({"jsonrpc":"2.0","id":12,"method":"initialize","params":{}})", 200, -32602,
       12},
      {"an unsupported protocol version", test::call_body(13), 400, -32600, 13,
       " -H 'MCP-Protocol-Version: 2024-11-05'"},
  };
  for (const Row& row : rows) {
    const CurlReply reply = post(port, row.body, row.extra);
    EXPECT_EQ(reply.status, row.status) << row.what;
    Json answer = test::body_json(reply);
    // `body_json` gives null for text that does not parse, so this stops the test with the raw
    // body before the fields are read.
    ASSERT_TRUE(answer.is_object()) << row.what << ": " << reply.body;
    EXPECT_EQ(answer.value("jsonrpc", ""), "2.0") << row.what;
    EXPECT_EQ(answer["id"], row.id) << row.what;
    ASSERT_TRUE(answer.contains("error")) << row.what << ": " << reply.body;
    // A missing code reads as 0, which no row expects.
    EXPECT_EQ(answer["error"].value("code", 0), row.code) << row.what;
    EXPECT_TRUE(answer["error"]["message"].is_string()) << row.what;
    EXPECT_FALSE(answer.contains("result")) << row.what;
  }
  EXPECT_EQ(show.runs.load(), 0);
  // The same probe, asked properly, runs on the GUI thread: the table above was refused.
  const CurlReply good = post(port, test::call_body(20, R"({"n":3})"), " -H 'MCP-Protocol-Version: 2025-06-18'");
  EXPECT_EQ(good.status, 200);
  Json result = test::body_json(good)["result"];
  EXPECT_EQ(result["isError"], false);
  EXPECT_EQ(result["structuredContent"], Json::parse(R"({"echo":{"n":3}})"));
  // Shows that the counter does move when the probe runs, which gives the 0 above its weight.
  EXPECT_EQ(show.runs.load(), 1);
  EXPECT_EQ(log.text().find(TOKEN), std::string::npos);
}

// A version the server knows is given back unchanged. Any other one asked for here, older or still
// to come, is answered with 2025-11-25, and the client has to decide whether it can go on with
// that.
TEST(McpServer, SpeaksTheProtocolVersionsItOffers) {
  LogCapture log;
  test::ServedShow show;
  const int port = show.start();
  ASSERT_NE(port, 0);
  const std::vector<std::pair<std::string, std::string>> versions = {
      {"2025-03-26", "2025-03-26"}, {"2025-06-18", "2025-06-18"}, {"2025-11-25", "2025-11-25"},
      {"2024-11-05", "2025-11-25"}, {"2099-01-01", "2025-11-25"},
  };
  for (const auto& [asked, given] : versions) {
    const std::string body = R"({"jsonrpc":"2.0","id":"init","method":"initialize","params":{"protocolVersion":")" +
                             asked + R"(","capabilities":{},"clientInfo":{"name":"t","version":"1"}}})";
    Json answer = test::body_json(post(port, body));
    // The id was sent as a text and must come back as one; the other tests use numbers.
    EXPECT_EQ(answer["id"], "init");
    EXPECT_EQ(answer["result"]["protocolVersion"], given) << asked;
    EXPECT_EQ(answer["result"]["serverInfo"]["name"], "Torvaline");
    EXPECT_TRUE(answer["result"]["capabilities"].contains("tools"));
  }
  // Notifications get an empty 202.
  const CurlReply initialized = post(port, R"({"jsonrpc":"2.0","method":"notifications/initialized"})");
  // Without an id there is nothing to answer, so even a result object would be wrong here.
  EXPECT_EQ(initialized.status, 202);
  EXPECT_EQ(initialized.body, "");
  Json listed = test::body_json(post(port, R"({"jsonrpc":"2.0","id":2,"method":"tools/list"})"));
  ASSERT_EQ(listed["result"]["tools"].size(), 1u);
  EXPECT_EQ(listed["result"]["tools"][0]["name"], "probe");
  EXPECT_EQ(listed["result"]["tools"][0]["inputSchema"]["type"], "object");
  // Structured results from 2025-06-18 on; the text holds the JSON in every version.
  for (const char* version : {"2025-03-26", "2025-06-18"}) {
    // Each `post` is a curl run of its own with no initialize before it, so the version header of
    // this one request decides the form of the result.
    Json r = test::body_json(post(port, test::call_body(3, R"({"n":1})"),
                                        std::string(" -H 'MCP-Protocol-Version: ") + version + "'"))["result"];
    // The text is parsed before it is compared, so spacing and key order do not matter.
    EXPECT_EQ(Json::parse(r["content"][0]["text"].get<std::string>()), Json::parse(R"({"echo":{"n":1}})"));
    // True for 2025-06-18 and false for 2025-03-26: the older version must not have the field at
    // all.
    EXPECT_EQ(r.contains("structuredContent"), std::string(version) != "2025-03-26") << version;
  }
  // A failing body is a tool error with its text.
  Json failed = test::body_json(post(port, test::call_body(4, R"({"n":-1})")))["result"];
  // -1 is an integer and passes the input schema, so the probe runs and throws. That comes back as
  // a result marked as an error, not as a JSON-RPC error like the arguments refused by the schema.
  EXPECT_EQ(failed["isError"], true);
  EXPECT_EQ(failed["content"][0]["text"], "n négatif");
  EXPECT_EQ(log.text().find(TOKEN), std::string::npos);
}

// Here the GUI thread is a separate QThread that the test blocks on purpose. A call is left
// waiting on it, the server is stopped from another thread, and stop must return, and the client
// get its answer, while the GUI thread is still held.
TEST(McpServer, StopNeverWaitsOnABusyGuiThread) {
  LogCapture log;
  QThread gui_thread;
  gui_thread.start();
  QObject gui;
  // Calls posted to `gui` now run in that thread's event loop, so the test thread need not serve
  // events.
  gui.moveToThread(&gui_thread);
  test::ServedShow show(&gui);
  const int port = show.start();
  ASSERT_NE(port, 0);
  // The GUI thread is busy until the test lets it go.
  std::promise<void> release;
  // Shared, so that the lambda posted to the GUI thread keeps its own copy to wait on.
  std::shared_future<void> released = release.get_future().share();
  bool let_go = false;
  // Called once by the test and again at its end; the flag is needed because setting a promise
  // twice throws.
  const auto free_gui = [&] {
    if (!let_go) release.set_value();
    let_go = true;
  };
  // However the test ends, the GUI thread is let go and ended before its objects go.
  const AtEnd end_gui{[&] {
    // The order matters: the event loop cannot act on `quit` while the lambda blocks it, and
    // `wait` would then never return. The thread must have ended before `gui` and the QThread are
    // destroyed.
    free_gui();
    gui_thread.quit();
    gui_thread.wait();
  }};
  // Posted before the request is sent, so it is ahead of the tool call in the GUI thread's queue.
  QMetaObject::invokeMethod(&gui, [released] { released.wait(); }, Qt::QueuedConnection);
  // curl runs without pumping: the thread that serves the calls is not this one.
  auto reply = std::async(std::launch::async, [port] {
    return test::curl("-X POST -H " + shell_quote("Authorization: Bearer " + TOKEN) + " --data-binary " +
                      shell_quote(test::call_body(1)) + " http://127.0.0.1:" + std::to_string(port) + "/mcp",
                      false);
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Stop is tried only once the call is really waiting; earlier, it could return quickly without
  // having had anything to wait for.
  while (show.server.waiting_calls() == 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(show.server.waiting_calls(), 1u);
  // On a thread of its own, so that the test can give up on it after a time.
  auto stopping = std::async(std::launch::async, [&show] { show.server.stop(); });
  // Bounded only so that a stop that waits on the GUI thread fails instead of hanging.
  const bool stopped = stopping.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  // Let go before the assertion, not after it. The future of `std::async` waits in its destructor,
  // and `stopping` is destroyed before `end_gui`; if stop did wait on the GUI thread, leaving the
  // test with that thread still held would hang for good.
  free_gui();
  ASSERT_TRUE(stopped) << "stop waited for the busy GUI thread";
  // Rethrows here what stop may have thrown on its thread.
  stopping.get();
  EXPECT_FALSE(show.server.is_running());
  const CurlReply answer = reply.get();
  Json result = test::body_json(answer)["result"];
  // The waiting client gets a proper tool error, not a connection cut without an answer.
  EXPECT_EQ(result["isError"], true) << answer.body;
  EXPECT_EQ(result["content"][0]["text"], "Serveur MCP arrêté");
  EXPECT_EQ(threads_named("tvx-mcp"), 0);
  EXPECT_EQ(threads_named("tvx-mcp-conn"), 0);
  // The GUI thread, free again, drops the call posted under the stopped start.
  QMetaObject::invokeMethod(&gui, [] {}, Qt::BlockingQueuedConnection);
  // The empty blocking call just before works as a barrier: events for one receiver are delivered
  // in the order they were posted, so the dropped call has been dealt with by now and the count
  // can no longer change.
  EXPECT_EQ(show.runs.load(), 0);
  EXPECT_EQ(log.text().find(TOKEN), std::string::npos);
}

// Follows one server through a repeated start, a move to another port and a change of token,
// without an explicit stop until the end.
TEST(McpServer, StartTwiceOrOnAnotherPortAndSetToken) {
  LogCapture log;
  test::ServedShow show;
  const int port = show.start();
  ASSERT_NE(port, 0);
  ASSERT_EQ(show.started.size(), 1u);
  EXPECT_EQ(show.started[0], std::make_pair(std::string("127.0.0.1"), port));
  // The same start again: nothing happens, nothing is told.
  show.server.start("127.0.0.1", port, TOKEN);
  EXPECT_TRUE(show.server.is_running());
  EXPECT_EQ(show.started.size(), 1u);
  EXPECT_TRUE(show.errors.empty());
  EXPECT_EQ(post(port, R"({"jsonrpc":"2.0","id":1,"method":"ping"})").status, 200);
  // Another port: only the new one answers.
  int other = 0;
  // A free port can be taken by another process before the bind, and the search can give back the
  // current port, so up to 20 candidates are tried. A start that fails leaves the server stopped,
  // and the next round starts it again.
  for (int i = 0; i < 20 && !other; ++i) {
    const int candidate = test::free_port(SOCK_STREAM);
    if (candidate == port) continue;
    show.server.start("127.0.0.1", candidate, TOKEN);
    if (show.server.is_running()) other = candidate;
  }
  ASSERT_NE(other, 0);
  EXPECT_EQ(show.started.back(), std::make_pair(std::string("127.0.0.1"), other));
  EXPECT_EQ(post(other, R"({"jsonrpc":"2.0","id":2,"method":"ping"})").status, 200);
  EXPECT_EQ(post(port, R"({"jsonrpc":"2.0","id":3,"method":"ping"})").status, 0);  // refused: nothing listens
  // A new token takes over at once; the old one is refused from then on.
  const std::string next(64, 'e');
  // Changed on the running server, with no new start. `post` keeps sending the first token, which
  // makes the next request the one to refuse.
  show.server.set_token(next);
  EXPECT_EQ(post(other, R"({"jsonrpc":"2.0","id":4,"method":"ping"})").status, 401);
  // Written out by hand because `post` has the first token built in.
  const CurlReply with_next =
      test::curl("-X POST -H " + shell_quote("Authorization: Bearer " + next) +
                 R"( --data-binary '{"jsonrpc":"2.0","id":5,"method":"ping"}' http://127.0.0.1:)" +
                 std::to_string(other) + "/mcp");
  EXPECT_EQ(with_next.status, 200);
  show.server.stop();
  EXPECT_FALSE(show.server.is_running());
  // A stopped server reports port 0, not the last one it used.
  EXPECT_EQ(show.server.port(), 0);
  const std::string text = log.text();
  EXPECT_EQ(text.find(TOKEN), std::string::npos);
  EXPECT_EQ(text.find(next), std::string::npos);
}

// In each row a running server is started again with something it must refuse. The outcome must be
// the same each time: stopped, no start reported, and exactly one error.
TEST(McpServer, RefusedStartsTellOnlyTheirError) {
  // A test socket that listens on a free port.
  const int taken_fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and the system picks a free one at the bind; `getsockname` then tells
  // which.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(taken_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(taken_fd, 1), 0);
  socklen_t len = sizeof addr;
  ::getsockname(taken_fd, reinterpret_cast<sockaddr*>(&addr), &len);
  const int taken = ntohs(addr.sin_port);
  const std::string no_token = "Aucun jeton configuré - serveur MCP non démarré par sécurité.";
  struct Row {
    const char* what;
    std::string token;
    int port;
    std::string error;
  };
  // The rows about the token use free ports, so the token is the one reason to refuse. 31
  // characters get the same text as none at all.
  const std::vector<Row> rows = {
      {"empty token", "", test::free_port(SOCK_STREAM), no_token},
      {"31 characters", TOKEN.substr(0, 31), test::free_port(SOCK_STREAM), no_token},
      // The system's text, in the user's language.
      {"port already bound", TOKEN, taken, std::strerror(EADDRINUSE)},
  };
  for (const Row& row : rows) {
    LogCapture log;
    test::ServedShow show;
    // Running before: the refused start leaves it stopped.
    ASSERT_NE(show.start(), 0);
    // The first, successful start was recorded too; cleared, the list shows whether the refused
    // one reported a start.
    show.started.clear();
    show.server.start("127.0.0.1", row.port, row.token);
    EXPECT_FALSE(show.server.is_running()) << row.what;
    EXPECT_TRUE(show.started.empty()) << row.what;
    // Checked with ASSERT because the next line reads the first element.
    ASSERT_EQ(show.errors.size(), 1u) << row.what;
    EXPECT_EQ(show.errors[0], row.error) << row.what;
    // An empty text is found in any string, so the search would fail on the row without a token.
    if (!row.token.empty()) {
      EXPECT_EQ(log.text().find(row.token), std::string::npos) << row.what;
    }
  }
  ::close(taken_fd);
}

// One call over a raw socket, the GUI thread pumped meanwhile: what came back until the
// server closed the connection, or until `cap_s` passed (only a hang reaches it).
std::string call_over_socket(int port, const std::string& body, int cap_s) {
  // `Connection: close` makes the server end the connection after its answer; that is how the read
  // loop knows the reply is complete.
  const std::string request = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                              "\r\nAuthorization: Bearer " + TOKEN +
                              "\r\nContent-Type: application/json\r\nMCP-Protocol-Version: 2025-06-18"
                              "\r\nConnection: close\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
  // Sent and read on another thread, since this one has to run the tool call the request leads to.
  auto reply = std::async(std::launch::async, [port, request, cap_s] {
    std::string text;
    const int fd = test::connect_loopback(port);
    if (fd < 0) return text;
    // Limits each `recv`, not the whole exchange: when nothing comes for that long, `recv` fails
    // and the text so far is returned.
    const timeval cap{cap_s, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &cap, sizeof cap);
    // The request has to go out in one `send`; otherwise nothing is read and the empty reply
    // counts as a failure.
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      char buf[4096];
      ssize_t n;
      while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
  });
  // Twice the limit of a read, so that in a hang the socket gives up first and `get` does not have
  // to wait long.
  testing::pump_until([&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 2.0 * cap_s);
  return reply.get();
}

// Connections from this machine that send part of a head and then wait: however many
// they are, a real call is answered while they are all still held, time after time,
// each time with a fresh batch of them in the table.
TEST(McpServer, SlowHeadsNeverLockOutARealClient) {
  // The slow heads outlast any call's wait: a client locked out behind them is never
  // answered within it, whatever the machine's load; a served one is answered at once.
  constexpr int CAP_S = 30;
  // Heads may take 120 s and a call waits 30 s at most, so the server's own timeout cannot clear
  // the slow connections in time to rescue a call.
  test::ServedShow show(nullptr, std::chrono::seconds(4 * CAP_S));
  const int port = show.start();
  ASSERT_NE(port, 0);
  // Broken off inside a header name, so the head stays incomplete for as long as the connection is
  // held.
  const std::string partial = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nAuthoriz";
  // From 8 to 200 new slow connections before each call. Earlier ones are kept, so in the last
  // round the fourth call comes after up to 800 of them.
  for (const int slow : {8, 50, 200}) {
    std::vector<int> held;
    int answered = 0;
    constexpr int CALLS = 4;
    for (int call = 0; call < CALLS; ++call) {
      for (int i = 0; i < slow; ++i) {
        const int fd = test::connect_loopback(port);
        // A connection that fails is passed over; the test is about the real call being answered,
        // not about how many slow ones got in.
        if (fd < 0) continue;
        ::send(fd, partial.data(), partial.size(), MSG_NOSIGNAL);
        held.push_back(fd);
      }
      const std::string reply = call_over_socket(port, test::call_body(call, "{\"n\":" + std::to_string(call) + "}"), CAP_S);
      const std::size_t body_at = reply.find("\r\n\r\n");
      // The reply object is made up just to reuse `body_json`, so its 200 proves nothing; the real
      // status line is checked next. Without a blank line in the reply the answer is null and
      // counts as not served.
      const Json answer = body_at == std::string::npos ? Json() : test::body_json({200, 0, reply.substr(body_at + 4), 0});
      // The probe gives back the number of this call, so the answer is known to belong to it.
      const bool served = reply.rfind("HTTP/1.1 200 ", 0) == 0 && answer.is_object() &&
                          answer["result"]["structuredContent"] == Json{{"echo", {{"n", call}}}};
      EXPECT_TRUE(served) << slow << " slow connections, call " << call << ": " << reply.substr(0, 120);
      if (!served) break;  // the next calls would wait as long
      ++answered;
    }
    EXPECT_EQ(answered, CALLS) << slow << " slow connections";
    // Closed before the next size is tried, so each one begins with its own connections.
    for (const int fd : held) ::close(fd);
  }
}

// The server does start on all interfaces, but it tells a warning through the same callback as its
// errors, so one start and one error are both expected.
TEST(McpServer, WarnsWhenReachableFromTheNetwork) {
  LogCapture log;
  test::ServedShow show;
  const int port = test::free_port(SOCK_STREAM);
  // Called directly because the fixture's own `start` binds to 127.0.0.1.
  show.server.start("0.0.0.0", port, TOKEN);
  ASSERT_TRUE(show.server.is_running());
  ASSERT_EQ(show.started.size(), 1u);
  ASSERT_EQ(show.errors.size(), 1u);
  EXPECT_NE(show.errors[0].find("sans chiffrement"), std::string::npos);
  EXPECT_NE(log.text().find("sans chiffrement"), std::string::npos);
  // Beyond loopback the Host is any name of the machine; the token still rules.
  EXPECT_EQ(post(port, R"({"jsonrpc":"2.0","id":1,"method":"ping"})", " -H 'Host: studio.local'").status, 200);
  // The wider Host rule does not loosen the bearer check: without a token, the answer is still
  // 401.
  EXPECT_EQ(test::curl(" -X POST --data-binary '{}' http://127.0.0.1:" + std::to_string(port) + "/mcp").status, 401);
  show.server.stop();
  EXPECT_EQ(log.text().find(TOKEN), std::string::npos);
}

}  // namespace
}  // namespace tvx
