// A client's edits while its link to the host stalls (a failing Wi-Fi: nothing passes,
// nothing is closed), between a real host and a real client session in one process,
// through a relay of the test's own on the loopback. An edit shown on the client is
// either applied by the host, once, or named to the operator: never silently undone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "session/show_commands.h"
#include "session/show_edits.h"
#include "session/show_records.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/log_capture.h"
#include "support/cowork_services.h"
#include "support/cowork_settings.h"
#include "support/net_peers.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/stalling_relay.h"
#include "ui/cowork/cowork_controller.h"

namespace tvx {
namespace {

CuePtr named_cue(const std::string& id, const std::string& name) {
  CuePtr cue = create_cue(CueType::WAIT);
  cue->id = id;
  cue->name = name;
  return cue;
}

std::optional<std::string> name_in(const ShowSession& session, const std::string& id) {
  const CuePtr cue = session.cuelist() ? session.cuelist()->get_by_id(id) : nullptr;
  if (!cue) return std::nullopt;
  return cue->name;
}

class CoworkClientLink : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = Settings::get();
    testing::reset_cowork_settings(s);
    host = std::make_unique<ShowSession>(SessionServices(show_prompts, s));
    for (const auto& [id, name] : {std::pair{"intro", "Intro"}, {"noir", "Noir"}, {"fin", "Fin"}}) {
      host->cuelist()->add_cue(named_cue(id, name));
    }
    ui::CoworkControllerServices host_services = testing::quiet_cowork_services(prompt);
    // The host drops a silent client within a few seconds too, as in the longer stalls.
    if (!program_keep_alive) {
      host_services.server_timings.ping_interval_ms = 1'000;
      host_services.server_timings.pong_timeout_ms = 3'000;
    }
    host_controller = std::make_unique<ui::CoworkController>(*host, host_window, std::move(host_services));
    const int port = test::free_port();
    ASSERT_TRUE(host_controller->start_cowork_host(port, QStringLiteral("Salle"), QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(wait([this] { return host_controller->server()->running(); }));
    relay = std::make_unique<test::StallingRelay>(static_cast<quint16>(port));

    client_session = std::make_unique<ShowSession>(SessionServices(show_prompts, s));
    status_hook = client_session->on_status([this](const QString& text, int) {
      statuses.push_back({clock.elapsed() / 1000.0, text});
    });
    ui::CoworkControllerServices client_services = testing::quiet_cowork_services(nullptr);
    // The program waits 3 s between attempts; the figures below count from the snapshot.
    client_services.client_timings.retry_s = 0.5;
    client_services.client_timings.retry_step_ms = 50;
    // The stalls below are shortened as the host's time limit is: the client's is
    // shortened with them, so that the longer two still outlast its detection.
    if (!program_keep_alive) {
      client_services.client_timings.ping_interval_ms = 1'000;
      client_services.client_timings.pong_timeout_ms = 3'000;
    }
    client = std::make_unique<ui::CoworkController>(*client_session, client_window, std::move(client_services));
    for (int i = 0; i < 20; ++i) prompt->immediate.push_back(QStringLiteral("edit"));
    clock.start();
    client->start_cowork_client(QStringLiteral("127.0.0.1"), relay->port(), host_controller->session_code());
    ASSERT_TRUE(wait([this] { return name_in(*client_session, "fin").has_value(); })) << "the client never joined";
    QObject::connect(client->client(), &CoworkClient::snapshot_received, &context,
                     [this] { snapshots.push_back(clock.elapsed() / 1000.0); });
    QObject::connect(client->client(), &CoworkClient::connected, &context, [this] { ++connections; });
  }
  void TearDown() override {
    client.reset();
    client_session.reset();
    relay.reset();
    host_controller.reset();
    host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  bool wait(const std::function<bool()>& done, int ms = 30'000) { return QTest::qWaitFor(done, ms); }
  double now() const { return clock.elapsed() / 1000.0; }
  // The first status from `since` on that starts with `prefix`.
  std::optional<std::pair<double, QString>> status_from(double since, const QString& prefix) const {
    for (const auto& entry : statuses) {
      if (entry.first >= since && entry.second.startsWith(prefix)) return entry;
    }
    return std::nullopt;
  }
  int statuses_with(const QString& part) const {
    return static_cast<int>(std::count_if(statuses.begin(), statuses.end(),
                                          [&](const auto& e) { return e.second.contains(part); }));
  }

  // The keep-alive's own 5 s and 10 s on both sides: a short stall is not seen by it.
  bool program_keep_alive = false;
  test::ScriptedShowPrompts show_prompts;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> prompt = std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::unique_ptr<ShowSession> host;
  testing::BareCoworkWindow host_window;
  std::unique_ptr<ui::CoworkController> host_controller;
  std::unique_ptr<test::StallingRelay> relay;
  std::unique_ptr<ShowSession> client_session;
  testing::BareCoworkWindow client_window;
  std::unique_ptr<ui::CoworkController> client;
  Subscription status_hook;
  QElapsedTimer clock;
  std::vector<std::pair<double, QString>> statuses;
  std::vector<double> snapshots;
  int connections = 0;
  QObject context;
};

TEST_F(CoworkClientLink, AnEditTheHostNeverEchoedIsSentAgainOrNamed) {
  struct Row {
    const char* what;
    double stall_s;  // the 4, 20 and 30 s, shortened: the longer two still exceed detection
    std::function<bool(ShowSession&)> edit;
    std::function<bool(const ShowSession&)> done;  // on either side
  };
  const Row rows[] = {
      {"a rename in a stall shorter than its detection", 2.0,
       [](ShowSession& s) { return s.edits().change_cue("intro", [](Cue& c) { c.name = "Intro bis"; }); },
       [](const ShowSession& s) { return name_in(s, "intro") == "Intro bis"; }},
      {"an add in a stall the client detects", 7.0,
       [](ShowSession& s) { return s.edits().add_cue(named_cue("ajout", "Ajoutée")); },
       [](const ShowSession& s) { return name_in(s, "ajout") == "Ajoutée"; }},
      {"a delete in a longer stall, past the host's own time limit too", 9.0,
       [](ShowSession& s) { return s.edits().remove_cues({"noir"}); },
       [](const ShowSession& s) { return !name_in(s, "noir").has_value(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::size_t snapshots_before = snapshots.size();
    const double stalled_at = now();
    relay->stall();
    QTest::qWait(1'000);
    const double edited_at = now();
    ASSERT_TRUE(row.edit(*client_session)) << "the link was still up: the edit went out";
    wait([&] { return now() - stalled_at >= row.stall_s; }, 60'000);
    const auto detected = status_from(stalled_at, QStringLiteral("Coworking : déconnecté"));
    const double resumed_at = now();
    relay->resume();
    ASSERT_TRUE(wait([&] { return row.done(*host); })) << "the host never had the edit";
    const double host_had_it = now();
    ASSERT_TRUE(wait([&] { return row.done(*client_session); }));
    // Left a while: nothing comes to undo it.
    QTest::qWait(500);
    EXPECT_TRUE(row.done(*client_session)) << "undone on the client";
    EXPECT_TRUE(row.done(*host));
    if (row.stall_s > 5.0) {
      ASSERT_TRUE(detected.has_value()) << "the stall was never detected";
      EXPECT_TRUE(detected->second.contains(QStringLiteral("1 modification(s) en attente de l'hôte")))
          << detected->second.toStdString();
      ASSERT_GT(snapshots.size(), snapshots_before);
      std::printf("[ chiffres ] %s : panne vue %.2f s après son début (%.2f s après la modification), "
                  "modification appliquée par l'hôte %.3f s après l'instantané de la reconnexion, "
                  "%.2f s après la fin de la panne\n",
                  row.what, detected->first - stalled_at, detected->first - edited_at,
                  host_had_it - snapshots.back(), host_had_it - resumed_at);
    } else {
      std::printf("[ chiffres ] %s : appliquée %.3f s après la reprise, liaison %s\n", row.what,
                  host_had_it - resumed_at, detected ? "refaite" : "gardée");
    }
  }
  EXPECT_EQ(statuses_with(QStringLiteral("Modification refusée par l'hôte")), 0);
  EXPECT_EQ(statuses_with(QStringLiteral("Non transmis à l'hôte")), 0);
  // Each edit applied once: the add made one cue, and the list is what the edits left.
  ASSERT_TRUE(host->cuelist());
  EXPECT_EQ(host->cuelist()->cues.size(), 3u);

  {
    SCOPED_TRACE("the host refuses an edit sent again: its cue went meanwhile; a command is not sent late");
    const double stalled_at = now();
    relay->stall();
    QTest::qWait(500);
    ASSERT_TRUE(client_session->edits().change_cue("fin", [](Cue& c) { c.name = "Fin modifiée"; }));
    EXPECT_EQ(name_in(*client_session, "fin"), "Fin modifiée") << "shown at once";
    ASSERT_TRUE(client_session->commands().transport("stop_all"));
    ASSERT_TRUE(host->edits().remove_cues({"fin"}));
    ASSERT_TRUE(wait([&] { return status_from(stalled_at, QStringLiteral("Coworking : déconnecté")).has_value(); }))
        << "the stall was never detected";
    relay->resume();
    ASSERT_TRUE(wait([&] {
      return status_from(stalled_at, QStringLiteral("Modification refusée par l'hôte")).has_value();
    })) << "the refusal was never named";
    EXPECT_EQ(status_from(stalled_at, QStringLiteral("Modification refusée par l'hôte"))->second,
              QStringLiteral("Modification refusée par l'hôte (invalide) : modification de « Fin modifiée »"));
    // The client shows the host's show: the cue is gone there too.
    ASSERT_TRUE(wait([&] { return !name_in(*client_session, "fin").has_value(); }));
    const auto late = status_from(stalled_at, QStringLiteral("Non transmis à l'hôte"));
    ASSERT_TRUE(late.has_value()) << "the command left behind was never named";
    EXPECT_EQ(late->second, QStringLiteral("Non transmis à l'hôte, à refaire si besoin : opération stop_all"));
    const auto& published = host->records().log();
    EXPECT_TRUE(std::none_of(published.begin(), published.end(),
                             [](const Json& op) { return op.value("type", "") == "stop_all"; }))
        << "a command from before the cut acted late";
  }
}

// A transport command pressed on the collaborator while its link stalls for less than
// the keep-alive takes to see it: it reaches the host when the link comes back.
class CoworkLateCommands : public CoworkClientLink {
 protected:
  CoworkLateCommands() { program_keep_alive = true; }

  struct Command {
    const char* type;
    const char* cue_id;
    bool starts;  // a GO: not played when late; the others stop, and run late all the same
  };
  static constexpr Command COMMANDS[] = {
      {"go", "", true}, {"stop_cue", "intro", false}, {"pause_all", "", false}, {"stop_all", "", false}};

  void press_all() {
    for (const Command& command : COMMANDS) {
      ASSERT_TRUE(client_session->commands().transport(command.type, command.cue_id)) << command.type;
    }
  }
  long published(const std::string& type) const {
    const auto& log = host->records().log();
    return std::count_if(log.begin(), log.end(), [&](const Json& op) { return op.value("type", "") == type; });
  }
  bool all_answered() const { return client->client() && client->client()->pending_edits().empty(); }
};

TEST_F(CoworkLateCommands, AGoThatReachesTheHostLateIsNotPlayedAndAStopStillRunsBothNamed) {
  LogCapture log;
  {
    SCOPED_TRACE("with the link up: each runs at once, nothing is said");
    press_all();
    ASSERT_TRUE(wait([&] { return all_answered(); })) << "the host never answered";
    for (const Command& command : COMMANDS) EXPECT_EQ(published(command.type), 1) << command.type;
    EXPECT_EQ(statuses_with(QStringLiteral("retard")), 0);
    EXPECT_EQ(statuses_with(QStringLiteral("pas encore confirmée")), 0);
    EXPECT_EQ(occurrences(log.text(), "de retard"), 0u);
  }

  // The stall is the 6 s, under the client's 10 s wait for its pong: the link is
  // kept, and every command reaches the host the moment the stall ends.
  const double stall_s = 6.0;
  const double pressed_at_s[] = {0.2, 1.1, 4.0};
  const double stalled_at = now();
  relay->stall();
  for (const double at : pressed_at_s) {
    wait([&] { return now() - stalled_at >= at; }, 10'000);
    press_all();
  }
  wait([&] { return now() - stalled_at >= stall_s; }, 10'000);
  relay->resume();
  ASSERT_TRUE(wait([&] { return all_answered(); })) << "the host never answered the commands of the stall";
  ASSERT_FALSE(status_from(stalled_at, QStringLiteral("Coworking : déconnecté")).has_value())
      << "the link was cut: the commands were not judged as late arrivals";

  const auto rows = static_cast<long>(std::size(pressed_at_s));
  // The answers are in; what the window says of them follows, queued.
  wait([&] { return statuses_with(QStringLiteral("de retard")) >= rows * static_cast<long>(std::size(COMMANDS)); },
       10'000);
  const std::string host_log = log.text();
  for (const Command& command : COMMANDS) {
    SCOPED_TRACE(command.type);
    const std::string type = command.type;
    const QString label = QStringLiteral("opération ") + QString::fromLatin1(command.type);
    if (command.starts) {
      EXPECT_EQ(published(type), 1) << "a late GO was played";
      EXPECT_EQ(occurrences(host_log, " : " + type + " reçu avec "), static_cast<std::size_t>(rows));
      EXPECT_EQ(occurrences(host_log, "de retard, non joué"), static_cast<std::size_t>(rows));
      EXPECT_EQ(statuses_with(QStringLiteral("Non joué : ") + label + QStringLiteral(" reçue par l'hôte avec ")), rows);
    } else {
      EXPECT_EQ(published(type), 1 + rows) << "a late stop was not run";
      EXPECT_EQ(occurrences(host_log, " : " + type + " reçu avec "), static_cast<std::size_t>(rows));
      EXPECT_EQ(statuses_with(QStringLiteral("Exécuté avec retard : ") + label + QStringLiteral(" reçue par l'hôte")),
                rows);
    }
  }
  for (const auto& [at, text] : statuses) {
    if (at >= stalled_at && text.contains(QStringLiteral("de retard"))) {
      std::printf("[ chiffres ] %.2f s après le début de la panne : %s\n", at - stalled_at, text.toUtf8().constData());
    }
  }
}

// The toolbar's Pause All sends the toggle: late, the host runs it when it pauses what
// plays, and refuses it when it would resume, as a late GO.
TEST_F(CoworkLateCommands, ALatePauseAllStillPausesAndALateResumeIsNotPlayedBothNamed) {
  LogCapture log;
  auto& intro = dynamic_cast<WaitCue&>(*host->cuelist()->get_by_id("intro"));
  intro.wait_duration = 600.0;
  ASSERT_TRUE(host->commands().transport("go_cue", "intro"));
  ASSERT_TRUE(wait([&] { return intro.status.load() == CueStatus::PLAYING; })) << "the cue never played";

  // Pressed 1.1 s into a stall the keep-alive does not see: heard late, at its end.
  const auto toggle_in_a_stall = [&] {
    const double stalled_at = now();
    relay->stall();
    wait([&] { return now() - stalled_at >= 1.1; }, 10'000);
    client_session->commands().toggle_pause_all();
    wait([&] { return now() - stalled_at >= 3.0; }, 10'000);
    relay->resume();
    EXPECT_TRUE(wait([&] { return all_answered(); })) << "the host never answered the toggle";
    EXPECT_FALSE(status_from(stalled_at, QStringLiteral("Coworking : déconnecté")).has_value()) << "the link was cut";
    return stalled_at;
  };
  const QString heard_late = QStringLiteral("opération toggle_pause_all reçue par l'hôte avec ");
  {
    SCOPED_TRACE("a cue plays: the late toggle pauses it");
    const double stalled_at = toggle_in_a_stall();
    ASSERT_TRUE(wait([&] { return status_from(stalled_at, QStringLiteral("Exécuté avec retard : ") + heard_late).has_value(); }))
        << "the collaborator was not told";
    EXPECT_EQ(intro.status.load(), CueStatus::PAUSED) << "a late Pause All was dropped";
    EXPECT_EQ(published("pause_all"), 1);
    EXPECT_EQ(occurrences(log.text(), "toggle_pause_all reçu avec "), 1u);
    EXPECT_EQ(occurrences(log.text(), "de retard, exécuté (il met en pause)"), 1u);
  }
  {
    SCOPED_TRACE("everything paused: the late toggle would resume, and is not played");
    const double stalled_at = toggle_in_a_stall();
    ASSERT_TRUE(wait([&] { return status_from(stalled_at, QStringLiteral("Non joué : ") + heard_late).has_value(); }))
        << "the collaborator was not told";
    EXPECT_EQ(intro.status.load(), CueStatus::PAUSED) << "a late resume played";
    EXPECT_EQ(published("toggle_pause_all") + published("resume_all"), 0);
    EXPECT_EQ(occurrences(log.text(), "toggle_pause_all reçu avec "), 2u);
    EXPECT_EQ(occurrences(log.text(), "de retard, non joué (il reprendrait)"), 1u);
  }
  {
    SCOPED_TRACE("with the link up, the toggle resumes at once, and nothing is said");
    client_session->commands().toggle_pause_all();
    ASSERT_TRUE(wait([&] { return all_answered(); }));
    EXPECT_TRUE(wait([&] { return intro.status.load() == CueStatus::PLAYING; })) << "a prompt toggle was refused";
    EXPECT_EQ(published("toggle_pause_all"), 1);
    // Named on the host before it is answered.
    EXPECT_EQ(occurrences(log.text(), "toggle_pause_all reçu avec "), 2u) << "the prompt toggle was judged late";
    EXPECT_EQ(statuses_with(QStringLiteral("de retard")), 2);
  }
}

TEST_F(CoworkLateCommands, AnUnconfirmedCommandIsToldWhileTheLinkIsHeld) {
  const int connections_before = connections;
  const double stalled_at = now();
  relay->stall();
  QTest::qWait(300);
  const double pressed_at = now();
  ASSERT_TRUE(client_session->commands().transport("go"));
  const QString unconfirmed = QStringLiteral("Coworking : opération go pas encore confirmée par l'hôte");
  // Held past the notice, under the keep-alive's own 10 s: the link must not be torn down.
  ASSERT_TRUE(wait([&] { return status_from(pressed_at, unconfirmed).has_value(); }, 8'000))
      << "the operator was never told the GO is not confirmed";
  const auto told = status_from(pressed_at, unconfirmed);
  EXPECT_FALSE(status_from(stalled_at, QStringLiteral("Coworking : déconnecté")).has_value());
  EXPECT_EQ(connections, connections_before) << "the link was torn down";
  EXPECT_EQ(client->client()->pending_edits().size(), 1u) << "the command is still the host's to judge";
  std::printf("[ chiffres ] GO non confirmé signalé %.2f s après la touche, liaison gardée\n", told->first - pressed_at);
  relay->resume();
  ASSERT_TRUE(wait([&] { return all_answered(); }));
  EXPECT_EQ(statuses_with(unconfirmed), 1) << "told once";
}

}  // namespace
}  // namespace tvx
