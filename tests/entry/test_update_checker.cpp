/*
 * Checks two layers of the update check: how version strings are parsed and ordered, and how
 * UpdateChecker behaves against an HTTP server on the loopback address. The version cases form a
 * table whose pairs are compared in both directions. The network cases mostly go through check(),
 * which starts a peer, runs one checker to its end while pumping Qt events on the test's thread,
 * and hands back what was announced. The stop test builds its own peer, because it must hold the
 * answer back until the checker has been stopped.
 */
#include "entry/update_checker.h"

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "core/version.h"
#include "support/http_peer.h"

namespace tvx::entry {

// Keys printed as nested tuples, as the comparison reads them.
void PrintTo(const VersionKey& key, std::ostream* out) {
  *out << "((";
  for (std::size_t i = 0; i < key.numbers.size(); ++i) *out << (i ? ", " : "") << key.numbers[i].digits;
  *out << "), (" << key.release << ", (";
  for (const auto& id : key.identifiers) *out << "(" << id.kind << ", " << id.value.digits << ", \"" << id.text << "\") ";
  *out << ")))";
}

namespace {

using namespace std::chrono_literals;

// Leaves release and identifiers at their defaults, the state expected of a version without a
// pre-release part; pre() starts from this key and overrides both.
VersionKey release(std::vector<std::string> numbers) {
  VersionKey key;
  for (auto& n : numbers) key.numbers.push_back(Natural{n});
  return key;
}

PreReleaseIdentifier num(std::string digits) { return {0, Natural{std::move(digits)}, {}}; }
// Textual identifiers have kind 1 and a fixed value of "0", numeric ones kind 0 and no text. The
// order of the kinds agrees with the row where 2.1.0-alpha is newer than 2.1.0-1.
PreReleaseIdentifier text(std::string t) { return {1, Natural{"0"}, std::move(t)}; }

VersionKey pre(std::vector<std::string> numbers, std::vector<PreReleaseIdentifier> ids) {
  VersionKey key = release(std::move(numbers));
  key.release = -1;
  key.identifiers = std::move(ids);
  return key;
}

enum class Order { Newer, Same, Older };

TEST(VersionComparison, KeysAndOrderOfVersions) {
  struct Case {
    std::string a;
    std::string b;
    Order order;  // of a against b
    // Empty where a row checks the order only; where set, it also pins down how a is parsed.
    std::optional<VersionKey> key_of_a;
  };
  const std::vector<Case> cases = {
      {"2.1.0", "2.1.0-beta.1", Order::Newer, release({"2", "1", "0"})},
      {"2.1.0-beta.1", "2.1.0", Order::Older, pre({"2", "1", "0"}, {text("beta"), num("1")})},
      {"2.1", "2.1.0", Order::Same, release({"2", "1", "0"})},
      {"2", "2.0.0", Order::Same, release({"2", "0", "0"})},
      {"2.1.0.0", "2.1.0", Order::Newer, release({"2", "1", "0", "0"})},
      {"1.10.0", "1.9.0", Order::Newer, std::nullopt},
      {"2.1.0-beta.10", "2.1.0-beta.9", Order::Newer, std::nullopt},
      {"2.1.0-rc.1", "2.1.0-beta.5", Order::Newer, std::nullopt},
      {"2.1.0-alpha.1", "2.1.0-alpha", Order::Newer, std::nullopt},
      {"2.1.0-alpha", "2.1.0-1", Order::Newer, std::nullopt},
      {"2.1.0-alpha", "2.1.0-Beta", Order::Newer, std::nullopt},
      {"2.1.0-", "2.1.0", Order::Same, release({"2", "1", "0"})},
      {"2.1.0-beta-2", "2.1.0-beta", Order::Newer, pre({"2", "1", "0"}, {text("beta-2")})},
      {"2.1.0-rc..1", "2.1.0-rc.1", Order::Newer, pre({"2", "1", "0"}, {text("rc"), text(""), num("1")})},
      {"v2.1.0", "1.1.0", Order::Older, release({"0", "1", "0"})},
      {"2.1.5+build7", "2.1.0", Order::Same, release({"2", "1", "0"})},
      {"", "0.0.0", Order::Same, release({"0", "0", "0"})},
      // Numbers of any length compare by value; leading zeros change nothing.
      {"123456789012345678901234567890.0", "123456789012345678901234567889.9.9", Order::Newer, std::nullopt},
      {"01.002.0", "1.2.0", Order::Same, release({"1", "2", "0"})},
      {"1.0.0-99999999999999999999", "1.0.0-99999999999999999998", Order::Newer, std::nullopt},
      {"1.0.0-010", "1.0.0-9", Order::Newer, pre({"1", "0", "0"}, {num("10")})},
  };
  // Asking both ways round is what tells Same from Older: Newer gives true then false, Older false
  // then true, Same false twice.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " against " + c.b);
    EXPECT_EQ(_is_newer(c.a, c.b), c.order == Order::Newer);
    EXPECT_EQ(_is_newer(c.b, c.a), c.order == Order::Older);
    if (c.key_of_a) {
      // On a mismatch GoogleTest finds PrintTo by argument-dependent lookup, so that function has
      // to stay outside the unnamed namespace.
      EXPECT_EQ(_version_tuple(c.a), *c.key_of_a);
    }
  }
}

// Processes this thread's Qt events until the condition holds, or gives false once the bound has
// passed. The condition is tested first, so one that already holds returns without any event being
// processed.
bool pump_until(const std::function<bool()>& condition, std::chrono::seconds bound = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

struct Announcement {
  QString version;
  QString url;
  bool operator==(const Announcement&) const = default;
};

// Both arguments are pasted in as raw JSON, so a caller writes the quotes of a string itself; this
// lets a row send the version as the number 2 or the files as [1].
std::string manifest(const std::string& version, const std::string& files) {
  return "{\"name\": \"Torvaline\", \"version\": " + version + ", \"files\": " + files + "}";
}

std::string ok(const std::string& body) { return test::http_answer(200, "OK", body, "Content-Type: application/json\r\n"); }

// Runs one check against a loopback server answering `answer` (given the server's port)
// and returns what was announced.
std::optional<Announcement> check(const std::function<std::string(const test::HttpRequest&, int port)>& answer,
                                  std::vector<test::HttpRequest>* requests = nullptr,
                                  std::chrono::milliseconds inactivity = 5000ms) {
  int port = 0;
  // The lambda takes port by reference because the number is known only once the peer exists. It
  // is assigned before the checker starts, so the answer to its request sees the real port and not
  // 0.
  test::HttpPeer peer([&](const test::HttpRequest& r) { return answer(r, port); });
  port = peer.port();
  UpdateChecker checker(QUrl(QString("http://127.0.0.1:%1/latest.json").arg(port)));
  checker.set_timeouts(inactivity, 20s);
  std::vector<Announcement> seen;
  QObject::connect(&checker, &UpdateChecker::update_available,
                   [&](const QString& v, const QString& u) { seen.push_back({v, u}); });
  checker.start();
  // Must hold before any event is processed; otherwise the wait below would end at once without
  // having waited for a check.
  EXPECT_TRUE(checker.isRunning());
  EXPECT_TRUE(pump_until([&] { return !checker.isRunning(); }));
  // One more pass delivers what may still be queued for this thread before seen is read.
  QCoreApplication::processEvents();
  if (requests) *requests = peer.requests();
  EXPECT_LE(seen.size(), 1u);
  return seen.empty() ? std::nullopt : std::optional<Announcement>(seen.front());
}

TEST(UpdateChecker, AnnouncesOnlyANewerVersionWithADownloadForThisPlatform) {
  const std::string key = "\"" + _platform_key() + "\"";
  const std::string dl = "{" + key + ": {\"url\": \"https://dl.example/t-2.0.0.tar.xz\"}, \"windows_setup\": {\"url\": \"w\"}}";
  // 71,680 characters, expected to be more than the checker accepts. The row inserts them as a
  // member just after the opening brace, so the body stays valid JSON with a newer version and
  // only its size can rule it out.
  const std::string padding(70 * 1024, 'x');
  struct Case {
    std::string name;
    std::string answer;
    std::optional<Announcement> expected;
  };
  // The rows depend on VERSION being 1.1.0: they treat 1.1.0 as equal, 1.0.9 as older and 2.0.0 as
  // newer, and have to move along when it changes.
  const std::vector<Case> cases = {
      {"newer, trimmed", ok(manifest("\"  2.0.0 \\n\"", dl)), Announcement{"2.0.0", "https://dl.example/t-2.0.0.tar.xz"}},
      {"equal", ok(manifest("\"1.1.0\"", dl)), std::nullopt},
      {"older", ok(manifest("\"1.0.9\"", dl)), std::nullopt},
      {"pre-release of this version", ok(manifest("\"1.1.0-rc.1\"", dl)), std::nullopt},
      {"bare text entry", ok(manifest("\"2.0.0\"", "{" + key + ": \"https://dl.example/bare\"}")),
       Announcement{"2.0.0", "https://dl.example/bare"}},
      {"number entry", ok(manifest("\"2.0.0\"", "{" + key + ": 7}")), Announcement{"2.0.0", "7"}},
      {"null entry", ok(manifest("\"2.0.0\"", "{" + key + ": null}")), std::nullopt},
      {"entry without url", ok(manifest("\"2.0.0\"", "{" + key + ": {\"name\": \"x\"}}")), std::nullopt},
      {"empty url", ok(manifest("\"2.0.0\"", "{" + key + ": {\"url\": \"\"}}")), std::nullopt},
      {"other platform only", ok(manifest("\"2.0.0\"", "{\"windows_setup\": {\"url\": \"w\"}}")), std::nullopt},
      {"no files", ok("{\"version\": \"2.0.0\"}"), std::nullopt},
      {"files not an object", ok(manifest("\"2.0.0\"", "[1]")), std::nullopt},
      {"not JSON", ok("<html>2.0.0</html>"), std::nullopt},
      {"JSON array", ok("[\"2.0.0\"]"), std::nullopt},
      {"version as a number", ok(manifest("2", dl)), std::nullopt},
      {"HTTP error", test::http_answer(404, "Not Found", manifest("\"2.0.0\"", dl)), std::nullopt},
      {"oversized body", ok(manifest("\"2.0.0\"", dl).insert(1, "\"pad\": \"" + padding + "\", ")), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<test::HttpRequest> requests;
    const auto found = check([&](const test::HttpRequest&, int) { return c.answer; }, &requests);
    EXPECT_EQ(found.has_value(), c.expected.has_value());
    if (found && c.expected) {
      EXPECT_EQ(found->version, c.expected->version);
      EXPECT_EQ(found->url, c.expected->url);
    }
    // Stops the test before requests[0] could be read from an empty list, and shows that a failed
    // answer brings no second request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/latest.json");
    EXPECT_EQ(requests[0].header("User-Agent"), "Torvaline/" + std::string(VERSION));
  }
}

TEST(UpdateChecker, DoesNotFollowARedirectToPlainHttp) {
  std::vector<test::HttpRequest> requests;
  const auto found = check(
      [](const test::HttpRequest& r, int port) {
        // The redirect's target would offer a newer version, so following it would show both as an
        // announcement and as a second request.
        if (r.target != "/latest.json") return ok(manifest("\"2.0.0\"", "{\"" + _platform_key() + "\": \"u\"}"));
        return test::http_answer(302, "Found", "",
                                 "Location: http://127.0.0.1:" + std::to_string(port) + "/moved.json\r\n");
      },
      &requests);
  EXPECT_FALSE(found);
  EXPECT_EQ(requests.size(), 1u);
}

TEST(UpdateChecker, StalledServerEndsTheCheckSilently) {
  // With 200 ms of allowed inactivity the check has to end well within the 20 s that check() waits
  // for it.
  const auto found = check([](const test::HttpRequest&, int) { return std::string("STALL"); }, nullptr, 200ms);
  EXPECT_FALSE(found);
}

TEST(UpdateChecker, StopDuringARequestEmitsNothing) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // Held in an optional so that the peer can be destroyed at a chosen point, before the test ends.
  std::optional<test::HttpPeer> peer;
  peer.emplace([&](const test::HttpRequest&) {
    released.wait();
    return ok(manifest("\"2.0.0\"", "{\"" + _platform_key() + "\": \"https://dl.example/x\"}"));
  });
  UpdateChecker checker(QUrl(QString("http://127.0.0.1:%1/latest.json").arg(peer->port())));
  int emitted = 0;
  QObject::connect(&checker, &UpdateChecker::update_available, [&] { ++emitted; });
  checker.start();
  // The result is kept and checked last: returning here would destroy the peer while its handler
  // still waits for the promise.
  const bool asked = pump_until([&] { return peer->requests().size() == 1; });
  checker.stop();
  EXPECT_FALSE(checker.isRunning());
  // The answer is let go only after stop() has returned, so it reaches a checker that is no longer
  // running.
  release.set_value();
  peer.reset();  // the answer has been written when its thread has ended
  QCoreApplication::processEvents();
  checker.start();  // a checker sends one request at most
  EXPECT_FALSE(checker.isRunning());
  QCoreApplication::processEvents();
  EXPECT_TRUE(asked);
  EXPECT_EQ(emitted, 0);
}

}  // namespace
}  // namespace tvx::entry
