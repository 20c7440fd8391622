// Pairings end to end: our real host server on loopback with its TLS, our real client
// link on machines of their own (their own settings, tokens and installation), and a
// collaborator written apart from our code (Python's websockets) that computes the
// proofs itself, for the wrong codes and the claims our client never makes.
#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_fixture.h"
#include "cowork/pairing.h"
#include "cowork/pairing_gate.h"
#include "support/log_capture.h"

namespace tvx::testing {
namespace {

constexpr const char* WRONG_CODE = "K7QM2XHT9WCF";

Json hello(const std::string& name, const std::string& machine) {
  return Json{{"v", 1}, {"app_version", "1.4.0"}, {"name", name}, {"machine", machine}};
}

// One collaborator that proves `code` (with its own installation, when given) and
// waits for the host's answers.
std::vector<Json> pair_once(const HostUnderTest& host, const std::string& code, const std::string& installation = {},
                            double timeout_s = 5) {
  Json h = hello("Collègue", "m-colleague");
  if (!installation.empty()) h["installation"] = installation;
  Peer peer(Json{{"url", host.url()},
                 {"code", code},
                 {"steps", Json::array({Json{{"hello", h}, {"pair", Json::object()}},
                                        Json{{"recv", 2}, {"timeout", timeout_s}}})}});
  EXPECT_TRUE(peer.wait(timeout_s + 15));
  return peer.events();
}

const std::vector<std::string> DENIED_PAIRING{"open", "recv:denied:pairing", "closed:1000"};

double steady_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Others behind one address mistype the code: that address is locked out of pairing by
// code, never a machine that shows its token, which joins and keeps it. A pairing by
// code from there is told once, tries again and pairs when the lock lifts. Only a token
// the host no longer knows is forgotten.
TEST(Pairing, OthersFailuresNeverCostAValidToken) {
  LogCapture log;
  PairingLimits limits;
  limits.address_lockout_s = 6.0;
  TestGate gates(limits);
  HostUnderTest host(gates.gate);
  host.start();
  CoworkClientTimings timings = quick_timings();
  timings.throttled_retry_s = 0.5;

  ClientMachine laptop;
  {
    ClientUnderTest first(host.port, &laptop.known, CODE, timings);
    first.client->start();
    ASSERT_TRUE(first.wait_for("snapshot:0")) << ::testing::PrintToString(first.events);
    first.client->stop();
  }
  const CoworkTokens kept = laptop.known.tokens();
  ASSERT_EQ(kept.size(), 1u);

  // A colleague behind the same address mistypes the code five times: locked out.
  for (int i = 0; i < static_cast<int>(FAILED_PROOFS_MAX); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outline(pair_once(host, WRONG_CODE)), DENIED_PAIRING);
  }
  const double locked_at = steady_s();
  const std::vector<Json> throttled = pair_once(host, CODE);
  EXPECT_EQ(outline(throttled), (std::vector<std::string>{"open", "recv:denied:throttled", "closed:1000"}));
  if (const Json* denied = first_message(throttled, "denied")) {
    EXPECT_EQ(denied->size(), 2u) << denied->dump();
  }

  // The paired machine comes back meanwhile: admitted on its token, which it keeps.
  {
    ClientUnderTest back(host.port, &laptop.known, std::string{}, timings);
    back.client->start();
    ASSERT_TRUE(back.wait_for("snapshot:0")) << ::testing::PrintToString(back.events);
    EXPECT_TRUE(back.with_prefix("denied").empty());
    back.client->stop();
  }
  EXPECT_EQ(laptop.known.tokens(), kept) << "another's wrong codes cost a valid token";

  // A new machine pairing by code from that address meanwhile: told once, and it pairs
  // by itself once the lock lifts.
  {
    ClientMachine newcomer;
    ClientUnderTest joining(host.port, &newcomer.known, CODE, timings);
    joining.client->start();
    ASSERT_TRUE(joining.wait_for("denied:throttled:")) << ::testing::PrintToString(joining.events);
    EXPECT_LT(steady_s() - locked_at, limits.address_lockout_s) << "too slow to meet the lock";
    ASSERT_TRUE(joining.wait_for("snapshot:0", 1, 30)) << ::testing::PrintToString(joining.events);
    EXPECT_EQ(joining.with_prefix("denied"), std::vector<std::string>{"denied:throttled:"});
    EXPECT_TRUE(joining.with_prefix("untrusted").empty());
    EXPECT_EQ(newcomer.known.tokens().size(), 1u);
    joining.client->stop();
  }

  // Refused once by the operator: the token stays. Revoked: the host no longer knows
  // it, and the machine forgets it.
  host.grant = std::nullopt;
  {
    ClientUnderTest refused(host.port, &laptop.known, std::string{}, timings);
    refused.client->start();
    ASSERT_TRUE(refused.wait_for("denied:auth:")) << ::testing::PrintToString(refused.events);
    refused.client->stop();
  }
  EXPECT_EQ(laptop.known.tokens(), kept);
  host.grant = "edit";
  host.server->revoke_pairing(QString::fromStdString(cowork_grant_key(kept.begin()->second)));
  {
    ClientUnderTest revoked(host.port, &laptop.known, std::string{}, timings);
    revoked.client->start();
    ASSERT_TRUE(revoked.wait_for("denied:pairing:")) << ::testing::PrintToString(revoked.events);
    EXPECT_TRUE(pump_until([&] { return laptop.known.tokens().empty(); })) << "a revoked token was kept";
    revoked.client->stop();
  }
  host.server->stop();

  const std::string written = log.text();
  EXPECT_NE(written.find("bloquée après des codes faux"), std::string::npos) << "the lock-out was not logged as such";
  EXPECT_EQ(written.find(kept.begin()->second), std::string::npos) << "a token reached the log";
}

// Two installations that declare one name are two pairings: each its own token, a level
// change or a revocation for one only. One that declares the name of a machine whose
// question is open gets a question of its own, with its address; the same installation
// trying again shares its question. The previous version's pairings are kept.
TEST(Pairing, TokensBelongToAPairingNotToAName) {
  LogCapture log;
  TestGate gates;
  HostUnderTest host(gates.gate);
  host.start();

  ClientMachine first_machine, second_machine;
  std::vector<std::unique_ptr<ClientUnderTest>> twins;
  for (ClientMachine* machine : {&first_machine, &second_machine}) {
    twins.push_back(std::make_unique<ClientUnderTest>(host.port, &machine->known, CODE));
    twins.back()->client->start();
    ASSERT_TRUE(twins.back()->wait_for("snapshot:0")) << ::testing::PrintToString(twins.back()->events);
  }
  const std::string& first_installation = first_machine.settings->cowork_installation;
  const std::string& second_installation = second_machine.settings->cowork_installation;
  ASSERT_EQ(first_installation.size(), 32u);
  EXPECT_NE(first_installation, second_installation);
  EXPECT_EQ(host.asked_from,
            (std::vector<std::string>{"127.0.0.1|" + first_installation, "127.0.0.1|" + second_installation}));
  ASSERT_EQ(host.joined.size(), 2u);
  EXPECT_EQ(host.joined[0].machine, host.joined[1].machine);
  const std::string first_key = host.joined[0].grant_key;
  const std::string second_key = host.joined[1].grant_key;
  EXPECT_NE(first_key, second_key);
  EXPECT_EQ(first_key, cowork_grant_key(first_machine.known.tokens().begin()->second));
  EXPECT_EQ(second_key, cowork_grant_key(second_machine.known.tokens().begin()->second));
  const std::vector<PairedMachine> pairings = gates.tokens->list();
  ASSERT_EQ(pairings.size(), 2u);
  for (const PairedMachine& p : pairings) {
    EXPECT_EQ(p.machine, "m-client");
    EXPECT_EQ(p.name, "Régie lumière");
    EXPECT_EQ(p.address, "127.0.0.1");
    EXPECT_TRUE(p.last_contact.has_value());
    EXPECT_EQ(p.installation, p.key == first_key ? first_installation : second_installation);
  }

  // A level change reaches one pairing only.
  host.server->set_client_level(QString::fromStdString(first_key), QStringLiteral("view"));
  ASSERT_TRUE(twins[0]->wait_for("level:view"));
  EXPECT_EQ(host.level_changes, std::vector<std::string>{first_key + "|view"});
  host.server->publish_runtime(Json{{"n", 1}});
  ASSERT_TRUE(twins[1]->wait_for("runtime"));
  EXPECT_EQ(twins[1]->count("level:view"), 0) << "the other pairing of the name changed level";

  // A revocation too: the first is out and forgets its token, the second stays.
  host.server->revoke_pairing(QString::fromStdString(first_key));
  ASSERT_TRUE(twins[0]->wait_for("denied:pairing:")) << ::testing::PrintToString(twins[0]->events);
  EXPECT_TRUE(pump_until([&] { return first_machine.known.tokens().empty(); }));
  host.server->publish_runtime(Json{{"n", 2}});
  ASSERT_TRUE(twins[1]->wait_for("runtime", 2));
  EXPECT_TRUE(twins[1]->with_prefix("disconnected").empty()) << ::testing::PrintToString(twins[1]->events);
  EXPECT_EQ(second_machine.known.tokens().size(), 1u);
  ASSERT_EQ(gates.tokens->list().size(), 1u);
  EXPECT_EQ(gates.tokens->list()[0].key, second_key);
  twins.clear();

  // A question open for one machine; someone with the code declares its name and
  // machine: a question of its own, with its address, and nothing of the first answer.
  host.answer_authorisation = false;
  ClientMachine third_machine;
  ClientUnderTest waiting(host.port, &third_machine.known, CODE);
  waiting.client->start();
  ASSERT_TRUE(pump_until([&] { return host.pending.size() == 1; }));
  Json claim = hello("Régie lumière", "m-client");
  Peer claimer(Json{{"url", host.url()},
                    {"code", CODE},
                    {"steps", Json::array({Json{{"hello", claim}, {"pair", Json::object()}},
                                           Json{{"recv", 2}, {"timeout", 15}}})}});
  ASSERT_TRUE(pump_until([&] { return host.pending.size() == 2; })) << "the claim took the open question";
  EXPECT_EQ(host.asked_from.back(), "127.0.0.1|");
  // One installation trying twice from one address: the same question.
  Json retry = claim;
  retry["installation"] = std::string(32, 'e');
  const auto same_installation = [&] {
    return Json{{"url", host.url()},
                {"code", CODE},
                {"steps", Json::array({Json{{"hello", retry}, {"pair", Json::object()}},
                                       Json{{"recv", 2}, {"timeout", 15}}})}};
  };
  Peer once(same_installation());
  ASSERT_TRUE(pump_until([&] { return host.pending.size() == 3; }));
  Peer twice(same_installation());
  ASSERT_TRUE(pump_until([&] { return gates.gate->waiting() == 4; }));
  pump_for(0.3);
  EXPECT_EQ(host.pending.size(), 3u) << "one installation's second attempt asked again";

  ASSERT_TRUE(host.pending[0]->complete(Json("edit")));
  ASSERT_TRUE(waiting.wait_for("snapshot:0")) << ::testing::PrintToString(waiting.events);
  EXPECT_EQ(waiting.client->level(), "edit");
  ASSERT_TRUE(host.pending[1]->complete(Json(nullptr)));
  ASSERT_TRUE(claimer.wait());
  EXPECT_EQ(outline(claimer.events()), (std::vector<std::string>{"open", "recv:denied", "closed:1000"}))
      << claimer.errors();
  ASSERT_TRUE(host.pending[2]->complete(Json("view")));
  ASSERT_TRUE(once.wait());
  ASSERT_TRUE(twice.wait());
  for (Peer* peer : {&once, &twice}) {
    EXPECT_EQ(outline(peer->events()), (std::vector<std::string>{"open", "recv:paired", "recv:snapshot"}))
        << peer->errors();
  }
  waiting.client->stop();
  host.server->stop();

  // The previous version's file, one entry per machine: each a pairing, its token still
  // admitted, then written anew with what it declared, and read back so.
  QTemporaryDir older;
  const std::string token(64, 'd');
  const std::string hash = cowork_grant_key(token).substr(4);
  std::ofstream(older.filePath(QString::fromStdString(std::string(HostTokens::FILE_NAME))).toStdString())
      << R"({"format": 1, "tokens": [{"machine": "laptop", "sha256": ")" + hash + R"("}]})";
  const auto fingerprint = certificate_fingerprint(read_text(test::test_certs().server_cert));
  const auto gate_over = [&] {
    return std::make_shared<PairingHandshakeGate>(SHOWN_CODE, *fingerprint,
                                                  std::make_shared<HostTokens>(older.path().toStdString()), &steady_s);
  };
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    HostUnderTest migrated(gate_over());
    migrated.start();
    Json shown = hello("Portable", "m-renamed");
    shown["token"] = token;
    shown["installation"] = std::string(32, 'f');
    Peer peer(Json{{"url", migrated.url()}, {"steps", Json::array({Json{{"hello", shown}}, Json{{"recv", 1}}})}});
    ASSERT_TRUE(peer.wait());
    EXPECT_EQ(outline(peer.events()), (std::vector<std::string>{"open", "recv:snapshot"})) << peer.errors();
    EXPECT_EQ(migrated.asked, std::vector<std::string>{"laptop"});
    EXPECT_EQ(migrated.asked_keys, std::vector<std::string>{"tok:" + hash});
    migrated.server->stop();
    const HostTokens reread(older.path().toStdString());
    const std::vector<PairedMachine> kept = reread.list();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].key, "tok:" + hash);
    EXPECT_EQ(kept[0].machine, "laptop");
    EXPECT_EQ(kept[0].name, "Portable");
    EXPECT_EQ(kept[0].installation, std::string(32, 'f'));
    EXPECT_TRUE(kept[0].last_contact.has_value());
    EXPECT_FALSE(kept[0].paired_at.has_value()) << "an older pairing's date was made up";
  }
  EXPECT_EQ(log.text().find(token), std::string::npos) << "a token reached the log";
}

}  // namespace
}  // namespace tvx::testing
