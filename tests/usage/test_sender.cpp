// The usage signal's delivery: the real sender against a loopback HTTPS peer (a test
// CA and a certificate for "localhost"), the passes with an injected wait and sender,
// and the owned thread that a build without the release option never starts.
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "support/http_peer.h"
#include "support/test_files.h"
#include "usage/loop.h"
#include "usage/payload.h"
#include "usage/service.h"
#include "usage/state_file.h"
#include "usage_fixture.h"

namespace tvx::usage {
namespace {

using tvx::testing::read_file;
using tvx::testing::TempFolder;
using testing::fixed_clock;

const PlatformFacts THIS_MACHINE{"x86_64", "direct"};

// A pass's context on a state file of its own, the settings given.
struct PassWorld {
  // The context's functions capture this and it holds the address of pending, so a PassWorld must
  // stay where it was made. Its mutex already rules out copying and moving.
  explicit PassWorld(const std::string& prefix) : folder(prefix) {
    context.lire_reglages = [this] {
      // The lock guards the pointer alone. The reader gets a shared_ptr, so a later set() replaces
      // the settings for the next pass while the ones handed out stay as they were.
      std::lock_guard lock(mutex);
      return settings;
    };
    context.pending = &pending;
    context.chemin = folder / "usage.json";
    context.clock = fixed_clock(2031, 3, 14);
    context.facts = [] { return THIS_MACHINE; };
    context.defauts = [] { return built_in_defaults(); };
  }
  void set(const SettingsValues& values) {
    std::lock_guard lock(mutex);
    settings = std::make_shared<const SettingsValues>(values);
  }
  // Read from the file at each call, so the checks see what a pass wrote and not a value in
  // memory. Before the first write it still gives a usable state, which expected_body relies on.
  UsageState state() const { return charger_etat(context.chemin, LocalDate{2031, 3, 14}); }

  TempFolder folder;
  PendingFamilies pending;
  std::mutex mutex;
  std::shared_ptr<const SettingsValues> settings = consenting();
  PassContext context;

  static std::shared_ptr<const SettingsValues> consenting() {
    SettingsValues values = *built_in_defaults();
    values.usage_stats_consent = "oui";
    return std::make_shared<const SettingsValues>(values);
  }
};

// The body the pass posts for the day, as the core builds it.
std::string expected_body(const PassWorld& world) {
  // Has to be called before the pass: once a 204 is recorded, the month and the year count as
  // confirmed, and the body built here would lack the census and the sizes.
  UsageState etat = world.state();
  tourner_mois(etat, "2031-03");
  return signal_body(construire_signal(etat, LocalDate{2031, 3, 14}, *built_in_defaults(), *built_in_defaults(),
                                       THIS_MACHINE));
}

struct PeerRow {
  const char* name;
  std::string answer;        // the peer's raw answer ("STALL": none)
  bool rogue = false;        // the peer shows a certificate of no trusted CA
  const char* host = "localhost";
  bool accepted = false;
  bool body_reached = true;  // the peer read the request's body
  const char* error;         // the class of the failure, "" when accepted
};

TEST(UsageSender, OnlyA204FromTheVerifiedPeerConfirms) {
  const test::TestCerts& certs = test::test_certs();
  const std::vector<PeerRow> rows = {
      {"204", test::http_answer(204, "No Content", ""), false, "localhost", true, true, ""},
      {"200", test::http_answer(200, "OK", "{}"), false, "localhost", false, true, "corps"},
      {"no answer", "STALL", false, "localhost", false, true, "délai"},
      {"another CA", test::http_answer(204, "No Content", ""), true, "localhost", false, false, "tls"},
      {"wrong host name", test::http_answer(204, "No Content", ""), false, "127.0.0.1", false, false, "tls"},
      {"307 redirect", test::http_answer(307, "Temporary Redirect", "", "Location: https://localhost:1/api/usage\r\n"),
       false, "localhost", false, true, "statut"},
      {"10 MB answer", test::http_answer(200, "OK", std::string(10 * 1024 * 1024, 'x')), false, "localhost", false, true,
       "corps"},
  };
  for (const PeerRow& row : rows) {
    SCOPED_TRACE(row.name);
    SSL_CTX* tls = row.rogue ? test::server_context(certs.rogue_cert, certs.rogue_key)
                             : test::server_context(certs.server_cert, certs.server_key);
    {
      // The inner block ends the peer before SSL_CTX_free, after it, releases the context the peer
      // was given.
      test::HttpPeer peer([&](const test::HttpRequest&) { return row.answer; }, tls);
      PassWorld world("tvx-usage-send");
      const std::string body = expected_body(world);
      const SenderConfig config{endpoint_url("https://" + std::string(row.host) + ":" + std::to_string(peer.port())),
                                certs.ca};
      std::vector<SendResult> results;
      // The pass's outcome does not tell a 204 from a refusal, so this wrapper notes the real
      // sender's result before handing it on to the pass.
      const Sender envoi = [&](const std::string& sent, std::stop_token stop) {
        results.push_back(envoyer(sent, config, std::move(stop)));
        return results.back();
      };
      const PassOutcome outcome = _un_tour(world.context, envoi);
      ASSERT_EQ(results.size(), 1u);
      // "sent" means that a signal was handed to the sender, so the refused rows have it too.
      // Acceptance shows in the result and in the state.
      EXPECT_EQ(outcome.kind, PassOutcome::Kind::sent);
      EXPECT_EQ(results[0].accepted, row.accepted);
      EXPECT_EQ(results[0].error, row.error);

      const std::vector<test::HttpRequest> requests = peer.requests();
      if (row.body_reached) {
        ASSERT_EQ(requests.size(), 1u) << "one request, no redirect followed";
        const test::HttpRequest& request = requests[0];
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, "/api/usage");
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.header("User-Agent"), "Torvaline");
        EXPECT_EQ(request.count("Cookie"), 0);
        EXPECT_EQ(request.body, body);
      } else {
        EXPECT_TRUE(requests.empty()) << "nothing reaches a peer that failed verification";
      }
      // Only the accepted row records the day; every other leaves the state unconfirmed.
      EXPECT_EQ(world.state().jour_confirme, row.accepted ? "2031-03-14" : "");
      // The month is marked along with the day because this is the first signal of March. After a
      // refusal both marks stay empty, so the signal is still due.
      EXPECT_EQ(world.state().mois_confirme, row.accepted ? "2031-03" : "");
      // The file is there after a refusal too: the pass writes the state whether or not the signal
      // is accepted.
      EXPECT_TRUE(std::filesystem::exists(world.context.chemin));
    }
    SSL_CTX_free(tls);
  }
}

TEST(UsageSender, AStopAbortsAnExchangeInProgress) {
  const test::TestCerts& certs = test::test_certs();
  SSL_CTX* tls = test::server_context(certs.server_cert, certs.server_key);
  {
    std::atomic<bool> reached{false};
    std::stop_source stop;
    // The peer asks for the stop itself once the request has arrived, then gives no answer, so the
    // stop falls in the middle of the exchange without a timed pause in the test. Declared after
    // reached and stop, the peer is destroyed before them.
    test::HttpPeer peer(
        [&](const test::HttpRequest&) {
          reached = true;
          stop.request_stop();
          return std::string("STALL");
        },
        tls);
    const SenderConfig config{endpoint_url("https://localhost:" + std::to_string(peer.port())), certs.ca};
    const SendResult result = envoyer("{}", config, stop.get_token());
    EXPECT_TRUE(reached);
    EXPECT_FALSE(result.accepted);
    // "interrompu" and not "délai", the class an unanswered request gets in the table above: the
    // stop ended the exchange, not the time limit.
    EXPECT_EQ(result.error, "interrompu");
  }
  SSL_CTX_free(tls);
}

TEST(UsageSender, EndpointAddressesAreHttpsOnly) {
  EXPECT_EQ(endpoint_url("https://stats.example.org"), "https://stats.example.org/api/usage");
  EXPECT_EQ(endpoint_url("https://stats.example.org//"), "https://stats.example.org/api/usage");
  for (const char* refused : {"", "http://stats.example.org", "https://", "ftp://x"}) {
    EXPECT_EQ(endpoint_url(refused), "") << refused;
  }
  // The sender checks the address on its own, so one that did not pass through endpoint_url is
  // turned down as well.
  EXPECT_EQ(envoyer("{}", SenderConfig{"http://localhost:1/api/usage", ""}).error, "adresse");
}

// The waits _boucle asked for, and whether each sender call happened between them.
struct ScriptedLoop {
  std::vector<std::string> events;
  int waits_left;
  explicit ScriptedLoop(int waits) : waits_left(waits) {}
  Wait wait() {
    return [this](double seconds) {
      events.push_back("wait " + std::to_string(static_cast<int>(seconds)));
      // True means stop. With waits_left at 3 the count goes 2, 1, 0 and then -1, so the fourth
      // wait ends the loop: n gives n passes between n + 1 waits, and 0 gives no pass.
      return --waits_left < 0;
    };
  }
  Sender sender(bool accept) {
    return [this, accept](const std::string&, std::stop_token) {
      events.push_back("send");
      SendResult result;
      result.accepted = accept;
      result.status = accept ? 204 : 500;
      return result;
    };
  }
};

TEST(UsageLoop, PassesWaitTheirDelaysAndSendOnlyWhenDue) {
  // First pass after 180 s, then 600 s after each; a refused signal goes again, an
  // accepted one not before the next day.
  {
    PassWorld world("tvx-usage-loop");
    ScriptedLoop script(3);
    _boucle(world.context, script.sender(false), script.wait());
    EXPECT_EQ(script.events, (std::vector<std::string>{"wait 180", "send", "wait 600", "send", "wait 600", "send",
                                                        "wait 600"}));
    EXPECT_EQ(world.state().jour_confirme, "");
  }
  {
    PassWorld world("tvx-usage-loop");
    ScriptedLoop script(3);
    _boucle(world.context, script.sender(true), script.wait());
    // The second and third passes run but send nothing, because the recorded day equals the
    // clock's, 2031-03-14.
    EXPECT_EQ(script.events,
              (std::vector<std::string>{"wait 180", "send", "wait 600", "wait 600", "wait 600"}));
    EXPECT_EQ(world.state().jour_confirme, "2031-03-14");
  }
  {
    // A stop during the first wait: no pass at all, no file.
    PassWorld world("tvx-usage-loop");
    ScriptedLoop script(0);
    _boucle(world.context, script.sender(true), script.wait());
    EXPECT_EQ(script.events, (std::vector<std::string>{"wait 180"}));
    EXPECT_FALSE(std::filesystem::exists(world.context.chemin));
  }
}

TEST(UsageLoop, UnaskedSendsNothingAndSwitchedOffOrRefusedPurgesAtOnce) {
  PassWorld world("tvx-usage-loop");
  // A state with families of the month and a pending report, and a note in memory.
  UsageState etat = _etat_vide("2031-02");
  etat.familles_mois = "2031-03";
  etat.suivi_depuis = "2031-01";
  etat.familles = {Family::audio};
  etat.releve_mois = "2031-02";
  etat.releve = {Family::video};
  // The day before the clock's, so a signal is due on 14 March. What holds it back below is then
  // the consent or the switch, not the date.
  etat.jour_confirme = "2031-03-13";
  enregistrer_etat(etat, world.context.chemin);
  noter_famille("osc", world.pending, world.context.clock);

  // Not asked yet: nothing sent, nothing written, the families wait in memory.
  const std::string before = read_file(world.context.chemin);
  SettingsValues not_asked = *PassWorld::consenting();
  // An empty consent is a third answer beside "oui" and "non": it sends nothing, like "non", but
  // keeps the notes and the state that "non" purges.
  not_asked.usage_stats_consent = "";
  world.set(not_asked);
  ScriptedLoop waiting(1);
  _boucle(world.context, waiting.sender(true), waiting.wait());
  EXPECT_EQ(waiting.events, (std::vector<std::string>{"wait 180", "wait 600"}));
  EXPECT_EQ(read_file(world.context.chemin), before);
  EXPECT_EQ(world.pending.pairs().size(), 1u);

  // Switched off, or consent refused: nothing sent, everything noted purged at once.
  SettingsValues off = *PassWorld::consenting();
  // Consent stays "oui" here, and the second set of values changes the consent alone, so either
  // condition is shown to stop the signal without the other.
  off.usage_stats_enabled = false;
  SettingsValues refused = *PassWorld::consenting();
  refused.usage_stats_consent = "non";
  for (const SettingsValues& values : {off, refused}) {
    // The state and the note are put back for each round, because the round before has purged
    // both. Otherwise the second would be checked on a state already empty.
    enregistrer_etat(etat, world.context.chemin);
    noter_famille("osc", world.pending, world.context.clock);
    world.set(values);
    ScriptedLoop script(2);
    _boucle(world.context, script.sender(true), script.wait());
    EXPECT_EQ(script.events, (std::vector<std::string>{"wait 180", "wait 600", "wait 600"}));
    EXPECT_TRUE(world.pending.pairs().empty());
    const UsageState after = world.state();
    EXPECT_TRUE(after.familles.empty());
    EXPECT_TRUE(after.releve.empty());
    EXPECT_EQ(after.releve_mois, "");
    EXPECT_EQ(after.jour_confirme, "2031-03-13") << "the marks stay";
  }

  // Switched on again with consent: the next pass sends.
  world.set(*PassWorld::consenting());
  ScriptedLoop again(0);
  EXPECT_EQ(_un_tour(world.context, again.sender(true)).kind, PassOutcome::Kind::sent);
  EXPECT_EQ(again.events, (std::vector<std::string>{"send"}));
}

TEST(UsageLoop, AFailingSettingsReaderDoesNothingAndTheLoopGoesOn) {
  PassWorld world("tvx-usage-loop");
  // A note is left pending to show how far the pass gets: the settings are read before the flush,
  // so a reader that throws leaves the note in memory and makes no file.
  noter_famille("osc", world.pending, world.context.clock);
  world.context.lire_reglages = []() -> std::shared_ptr<const SettingsValues> { throw std::runtime_error("x"); };
  ScriptedLoop script(2);
  _boucle(world.context, script.sender(true), script.wait());
  EXPECT_EQ(script.events, (std::vector<std::string>{"wait 180", "wait 600", "wait 600"}));
  EXPECT_EQ(world.pending.pairs().size(), 1u) << "not even the flush ran";
  EXPECT_FALSE(std::filesystem::exists(world.context.chemin));
}

TEST(UsageService, ADevelopmentBuildOrNoEndpointStartsNoThread) {
  PassWorld world("tvx-usage-service");
  // In a release build, or one with the test hook, demarrer may return a running service, so null
  // is expected here just where neither holds.
  if (!has_test_hook() && !EST_COMPILE) {
    EXPECT_EQ(demarrer(world.context), nullptr);
  }
  ::unsetenv("TVX_USAGE_TEST_ENDPOINT");
  if (build_endpoint().empty()) {
    EXPECT_EQ(demarrer(world.context), nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists(world.context.chemin));
}

TEST(UsageService, StopEndsAWaitingThreadAtOnceAndIsIdempotent) {
  PassWorld world("tvx-usage-service");
  // The thread runs from construction and begins with the loop's long first wait, 180 s in the
  // tests above, so stop() can return promptly just by breaking into that wait.
  UsageService service(world.context, SenderConfig{"https://localhost:1/api/usage", ""});
  EXPECT_TRUE(service.running());
  EXPECT_TRUE(service.stop());
  EXPECT_FALSE(service.running());
  EXPECT_TRUE(service.stop());
  EXPECT_FALSE(std::filesystem::exists(world.context.chemin)) << "stopped during the first wait";
}

}  // namespace
}  // namespace tvx::usage
