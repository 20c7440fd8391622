// HTTP requests against a loopback server (plain and TLS with a test CA): what goes
// on the wire, the report texts, redirections, stalls, the retry, the refusals of
// unsafe headers and schemes, the log's addresses, and the preset table.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/models/cue_devices.h"
#include "devices/http_engine.h"
#include "devices/http_presets.h"
#include "devices/onvif_engine.h"
#include "support/device_fire.h"
#include "support/http_peer.h"
#include "support/log_capture.h"
#include "support/scripted_peer.h"

namespace tvx {
namespace {

using test::http_answer;
using test::HttpPeer;
using test::HttpRequest;

std::string base(const HttpPeer& peer) { return "http://127.0.0.1:" + std::to_string(peer.port()); }
std::string port_of(const HttpPeer& peer) { return std::to_string(peer.port()); }

TEST(HttpSend, WhatGoesOnTheWire) {
  HttpPeer peer([](const HttpRequest&) { return http_answer(200, "OK", "fine"); });
  const std::string url = base(peer) + "/x";
  struct Case {
    std::string method;
    HttpHeaderList headers;
    std::string body;
    std::string sent_method, sent_body, content_type;
    int content_type_count;
  };
  const Case cases[] = {
      {"POST", {}, "", "POST", "", "", 0},                                  // no body, no type
      {"POST", {{"content-type", "text/csv"}}, "a,b", "POST", "a,b", "text/csv", 1},
      {"PUT", {}, "plain", "PUT", "plain", "application/json", 1},
      {"DELETE", {}, "ignored", "DELETE", "", "", 0},
      {"GET", {}, "ignored", "GET", "", "", 0},
      {"post", {}, "{}", "POST", "{}", "application/json", 1},
      {"", {}, "", "GET", "", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(send_http(c.method, url, c.headers, c.body), "200 fine") << c.method;
    const HttpRequest r = peer.requests().back();
    EXPECT_EQ(r.method, c.sent_method);
    EXPECT_EQ(r.body, c.sent_body) << c.method;
    EXPECT_EQ(r.count("Content-Type"), c.content_type_count) << c.method;
    EXPECT_EQ(r.header("Content-Type"), c.content_type) << c.method;
  }
  // Headers in order; an empty name skipped; a name given twice sent once, with the later value.
  send_http("POST", url, {{"Authorization", "Bearer T"}, {"", "x"}, {"X-A", "1"}, {"x-a", "2"},
                          {"Content-Type", "application/json"}}, "{}");
  const HttpRequest r = peer.requests().back();
  EXPECT_EQ(r.count("X-A"), 1);
  EXPECT_EQ(r.header("X-A"), "2");
  std::vector<std::string> names;
  for (const auto& h : r.headers) names.push_back(HttpRequest::lower(h.first));
  const auto auth = std::find(names.begin(), names.end(), "authorization");
  const auto type = std::find(names.begin(), names.end(), "content-type");
  EXPECT_LT(auth, type);  // Authorization goes before Content-Type, as given
}

TEST(HttpSend, Reports) {
  std::string long_body(511, 'a');
  long_body += "\xC3\xA9";  // é straddles byte 512
  long_body += std::string(2000 - long_body.size(), 'b');
  HttpPeer peer([&](const HttpRequest& r) {
    if (r.target == "/long") return http_answer(200, "OK", long_body);
    if (r.target == "/lines") return http_answer(200, "OK", "done\r\n\n");
    if (r.target == "/empty") return http_answer(204, "No Content", "");
    if (r.target == "/missing") return http_answer(404, "Not Found", "nothing here");
    if (r.target == "/noreason") return std::string("HTTP/1.1 500 \r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    if (r.target == "/moved") return http_answer(302, "Found", "", "Location: /lines\r\n");
    if (r.target == "/tofile") return http_answer(302, "Found", "", "Location: file:///etc/hostname\r\n");
    if (r.target == "/stall") return std::string("STALL");
    return http_answer(200, "OK", "");
  });
  EXPECT_EQ(send_http("GET", base(peer) + "/long"), "200 " + std::string(511, 'a'));
  EXPECT_EQ(send_http("GET", base(peer) + "/lines"), "200 done");
  EXPECT_EQ(send_http("GET", base(peer) + "/empty"), "204");
  EXPECT_EQ(send_http("GET", base(peer) + "/missing"), "ERREUR HTTP 404: Not Found");
  EXPECT_EQ(send_http("GET", base(peer) + "/noreason"), "ERREUR HTTP 500: ");
  EXPECT_EQ(send_http("GET", base(peer) + "/moved"), "200 done");         // GET follows
  EXPECT_EQ(send_http("POST", base(peer) + "/moved", {}, "x"), "ERREUR HTTP 302: Found");  // POST reports it
  EXPECT_EQ(send_http("GET", ""), "ERREUR: URL manquante");
  const std::string stalled = send_http("GET", base(peer) + "/stall", {}, {}, 1.0);
  EXPECT_TRUE(stalled.starts_with("ERREUR: ")) << stalled;
  const std::string refused = send_http("GET", "http://127.0.0.1:" + std::to_string(test::free_port()) + "/");
  EXPECT_TRUE(refused.starts_with("ERREUR: ")) << refused;
  // Only http and https, for the request and for its redirections.
  for (const std::string& url : {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/x"),
                                 base(peer) + "/tofile"}) {
    const std::string report = send_http("GET", url);
    EXPECT_TRUE(report.starts_with("ERREUR: ")) << url << " -> " << report;
  }
}

// A server that sends its status at once, then its body two bytes a second: the
// time-out bounds the whole exchange (HTTP and ONVIF alike), each attempt of a cue
// with a retry too, where it used to bound each wait for data only.
TEST(HttpSend, TheTimeOutBoundsTheWholeExchange) {
  const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
  test::ScriptedPeer server(
      test::read_http_head, [&](long i) { return i == 0 ? head : i <= 20 ? std::string("ab") : std::string(); }, 1.0);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
  const std::string reports[] = {
      send_http("GET", url, {}, {}, 1.0),
      send_onvif("127.0.0.1", server.port(), "/onvif/device_service", "<b/>", "", "", 1.0),
  };
  for (const std::string& report : reports) EXPECT_TRUE(report.starts_with("ERREUR: ")) << report;

  HttpEngine engine;
  auto cue = std::make_shared<HttpCue>();
  cue->url = url;
  cue->timeout = 1.0;
  cue->retry_enabled = true;
  cue->retry_delay = 0.2;
  test::fire_and_wait(engine, cue, 10.0);  // two trickled bodies used to hold it 40 s
  EXPECT_TRUE(cue->report().last_response.starts_with("ERREUR: ")) << cue->report().last_response;
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_EQ(server.connections(), 4);
}

// Custom headers and the address's user information go to the first host only: a
// redirection to another host gets neither, one within the first host keeps both.
TEST(HttpSend, SecretsStayWithTheFirstHost) {
  HttpPeer other([](const HttpRequest&) { return http_answer(200, "OK", "landed"); });
  HttpPeer first([&](const HttpRequest& r) {
    if (r.target == "/away") {
      return http_answer(302, "Found", "", "Location: http://localhost:" + port_of(other) + "/landing\r\n");
    }
    if (r.target == "/within") return http_answer(307, "Temporary Redirect", "", "Location: /end\r\n");
    return http_answer(200, "OK", "end");
  });
  const HttpHeaderList headers{{"X-Api-Key", "k-123"}, {"Cookie", "session=s3"}};
  const std::string start = "http://user:pw@127.0.0.1:" + port_of(first);
  EXPECT_EQ(send_http("GET", start + "/within", headers), "200 end");
  EXPECT_EQ(send_http("GET", start + "/away", headers), "200 landed");
  const std::vector<HttpRequest> at_first = first.requests();
  ASSERT_EQ(at_first.size(), 3u);
  for (const HttpRequest& r : at_first) {
    EXPECT_EQ(r.header("X-Api-Key"), "k-123") << r.target;
    EXPECT_EQ(r.header("Cookie"), "session=s3") << r.target;
    EXPECT_EQ(r.header("Authorization"), "Basic dXNlcjpwdw==") << r.target;
  }
  const std::vector<HttpRequest> at_other = other.requests();
  ASSERT_EQ(at_other.size(), 1u);
  EXPECT_EQ(at_other[0].target, "/landing");
  for (const char* name : {"X-Api-Key", "Cookie", "Authorization"}) EXPECT_EQ(at_other[0].count(name), 0) << name;
  // Ten redirections at most, as before.
  HttpPeer loop([](const HttpRequest&) { return http_answer(302, "Found", "", "Location: /again\r\n"); });
  const std::string looped = send_http("GET", base(loop) + "/");
  EXPECT_TRUE(looped.starts_with("ERREUR: ")) << looped;
  EXPECT_EQ(loop.requests().size(), 11u);
}

TEST(HttpSend, HeadersWithLineBreaksOrNulAreRefusedUnsent) {
  HttpPeer peer([](const HttpRequest&) { return http_answer(200, "OK", ""); });
  const HttpHeaderList bad[] = {
      {{"X-A", "1\r\nX-Injected: 1"}},
      {{"X-A", "1\nb"}},
      {{"X-A\r\nX-B", "1"}},
      {{"X-A", std::string("a\0b", 3)}},
  };
  for (const auto& headers : bad) {
    const std::string report = send_http("GET", base(peer) + "/", headers);
    EXPECT_TRUE(report.starts_with("ERREUR")) << report;
  }
  EXPECT_TRUE(peer.requests().empty());
}

TEST(HttpTls, VerifiesTheCertificateAndTheHostName) {
  const auto& certs = test::test_certs();
  const std::filesystem::path keylog = certs.dir / "keys.log";
  ::setenv("SSLKEYLOGFILE", keylog.c_str(), 1);
  SSL_CTX* good = test::server_context(certs.server_cert, certs.server_key);
  SSL_CTX* rogue = test::server_context(certs.rogue_cert, certs.rogue_key);
  {
    HttpPeer trusted([](const HttpRequest&) { return http_answer(200, "OK", "secure"); }, good);
    HttpPeer untrusted([](const HttpRequest&) { return http_answer(200, "OK", "nope"); }, rogue);
    EXPECT_EQ(send_http("GET", "https://localhost:" + std::to_string(trusted.port()) + "/"), "200 secure");
    const std::string wrong_name = send_http("GET", "https://127.0.0.1:" + std::to_string(trusted.port()) + "/");
    EXPECT_TRUE(wrong_name.starts_with("ERREUR: ")) << wrong_name;
    const std::string wrong_ca = send_http("GET", "https://localhost:" + std::to_string(untrusted.port()) + "/");
    EXPECT_TRUE(wrong_ca.starts_with("ERREUR: ")) << wrong_ca;
    EXPECT_TRUE(untrusted.requests().empty());
  }
  ::unsetenv("SSLKEYLOGFILE");
  // Key logging stays off whatever the environment says.
  EXPECT_FALSE(std::filesystem::exists(keylog) && std::filesystem::file_size(keylog) > 0);
  SSL_CTX_free(good);
  SSL_CTX_free(rogue);
}

TEST(HttpEngineTest, LogsAddressesWithoutSecretsAndWritesTheReport) {
  LogCapture log;
  HttpPeer peer([](const HttpRequest&) { return http_answer(200, "OK", "ok"); });
  HttpEngine engine;
  auto cue = std::make_shared<HttpCue>();
  cue->url = "http://user:hunter2@127.0.0.1:" + std::to_string(peer.port()) + "/api/x?token=s3cret#frag";
  test::fire_and_wait(engine, cue);
  EXPECT_EQ(cue->report().last_response, "200 ok");
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
  const std::string text = log.text();
  EXPECT_NE(text.find("[HTTP] GET http://127.0.0.1:" + std::to_string(peer.port()) + "/api/x -> 200 ok"),
            std::string::npos) << text;
  EXPECT_EQ(text.find("hunter2"), std::string::npos);
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
  EXPECT_EQ(url_for_log("https://a:b@h/p?q"), "https://h/p");
}

// Every form of address from which libcurl takes user information (one slash, none,
// backslashes, no scheme...) is logged without it, and so is one libcurl refuses.
TEST(HttpEngineTest, NoFormOfAddressLogsItsPassword) {
  LogCapture log;
  HttpPeer peer([](const HttpRequest&) { return http_answer(200, "OK", "ok"); });
  HttpEngine engine;
  const std::string at = "user:hunter2@127.0.0.1:" + port_of(peer);
  const std::pair<std::string, bool> forms[] = {
      {"http://" + at + "/a", true},     {"http:/" + at + "/a", true},   {"http:" + at + "/a", true},
      {"http:\\\\" + at + "/a", true}, {"HTTP://" + at + "/a", true},  {"http:///" + at + "/a", true},
      {at + "/a", true},                 {"http://user:hunter2;o@127.0.0.1:" + port_of(peer) + "/a", true},
      {"http://user:p@hunter2@127.0.0.1/a", false}, {"http://user:hunter2@[::1/a", false},
  };
  std::size_t sent = 0;
  for (const auto& [url, reaches] : forms) {
    auto cue = std::make_shared<HttpCue>();
    cue->url = url;
    test::fire_and_wait(engine, cue);
    sent += reaches;
    EXPECT_EQ(peer.requests().size(), sent) << url;
    EXPECT_EQ(cue->report().last_response.starts_with("200"), reaches) << url;
  }
  const std::string text = log.text();
  EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
  EXPECT_NE(text.find("[HTTP] GET http://127.0.0.1:" + port_of(peer) + "/a -> 200 ok"), std::string::npos) << text;
}

// What a server sends reaches the log with its control characters escaped (the
// cue's report keeps it as sent); a failed exchange is logged as a warning.
TEST(HttpEngineTest, RepliesAreEscapedInTheLogAndFailuresWarn) {
  const std::string forged = "x\n2026-01-01 [INFO] [HTTP] forged\x1b[2J";
  HttpPeer peer([&](const HttpRequest& r) {
    if (r.target == "/ok") return http_answer(200, "OK", forged);
    return std::string("HTTP/1.1 500 Oops\x1b[2J\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  });
  HttpEngine engine;
  auto cue = std::make_shared<HttpCue>();
  LogCapture log;
  cue->url = base(peer) + "/ok";
  test::fire_and_wait(engine, cue);
  EXPECT_EQ(cue->report().last_response, "200 " + forged);
  cue->url = base(peer) + "/bad";
  test::fire_and_wait(engine, cue);
  const std::string text = log.text();
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  EXPECT_EQ(text.find("\n2026"), std::string::npos) << text;
  EXPECT_NE(text.find("/ok -> 200 x\\x0a2026-01-01 [INFO] [HTTP] forged\\x1b[2J"), std::string::npos) << text;
  EXPECT_NE(text.find("[WARNING] [HTTP] GET " + base(peer) + "/bad -> ERREUR HTTP 500: Oops\\x1b[2J"),
            std::string::npos) << text;
}

TEST(HttpEngineTest, OneRetryAfterAFailure) {
  LogCapture log;
  std::atomic<int> calls{0};
  HttpPeer peer([&](const HttpRequest&) {
    return ++calls == 1 ? http_answer(503, "Service Unavailable", "") : http_answer(200, "OK", "second");
  });
  HttpEngine engine;
  auto cue = std::make_shared<HttpCue>();
  cue->url = base(peer) + "/";
  cue->retry_enabled = true;
  cue->retry_delay = 0.2;
  std::atomic<int> done_calls{0};
  engine.send(cue, cue->snapshot(), [&](const CuePtr&) { ++done_calls; });
  engine.join_all();
  EXPECT_EQ(done_calls.load(), 1);
  EXPECT_EQ(cue->report().last_response, "200 second");
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
  const std::string text = log.text();
  EXPECT_NE(text.find("-> ERREUR HTTP 503: Service Unavailable"), std::string::npos);
  EXPECT_NE(text.find("[HTTP] échec, nouvelle tentative dans 0.2s : GET"), std::string::npos);
  EXPECT_NE(text.find("[HTTP] (retry) GET"), std::string::npos);

  // Retry off: one attempt, status error.
  cue->retry_enabled = false;
  calls = 0;
  test::fire_and_wait(engine, cue);
  EXPECT_EQ(cue->report().last_response, "ERREUR HTTP 503: Service Unavailable");
  EXPECT_EQ(cue->report().last_response_ok, std::optional<bool>(false));
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
}

TEST(HttpPresets, TableCountsAndFields) {
  const auto& table = HTTP_TEMPLATES();
  std::size_t actions = 0;
  for (const auto& service : table) {
    std::set<std::string_view> keys;
    for (const auto& a : service.actions) {
      EXPECT_TRUE(keys.insert(a.key).second) << service.key << "." << a.key;
      EXPECT_TRUE(a.url.starts_with("http://") || a.url.starts_with("https://")) << a.url;
      EXPECT_TRUE(a.method == "GET" || a.method == "POST" || a.method == "PUT") << a.method;
      EXPECT_FALSE(a.label.empty());
    }
    actions += service.actions.size();
  }
  EXPECT_EQ(table.size(), 12u);
  EXPECT_EQ(actions, 43u);
  EXPECT_EQ(table.front().key, "vmix");
  EXPECT_EQ(table.back().key, "avolites");
  // A filled cue sends what the preset holds: companion "press" goes without body or type.
  HttpPeer peer([](const HttpRequest&) { return http_answer(200, "OK", ""); });
  const auto& press = table[2].actions[0];
  ASSERT_EQ(press.key, "press");
  send_http(std::string(press.method), base(peer) + "/api/location/1/0/0/press", {}, std::string(press.body));
  EXPECT_EQ(peer.requests().back().count("Content-Type"), 0);
  EXPECT_EQ(peer.requests().back().method, "POST");
}

}  // namespace
}  // namespace tvx
