// The host of a shared session with real parts in one process: the real controller and
// session server on the loopback, real clients joining over wss, the open show with the
// audio engine on the JACK server (recorded at its playback ports), and recording
// engines for pictures and texts, which cannot show here.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "cowork/client_link.h"
#include "cowork/known_hosts.h"
#include "cowork/routing_state.h"
#include "jack/jack_link.h"
#include "osc/osc_server.h"
#include "platform/secret_store_linux.h"
#include "session/show_session.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_peer.h"
#include "support/cowork_services.h"
#include "support/jack_recorder.h"
#include "support/cowork_settings.h"
#include "support/net_peers.h"
#include "support/playback_fixture.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "video/player/screens.h"
#include "video/render/software_output_window.h"

namespace tvx::cowork_session_tests {
namespace {

using namespace tvx::ui;

// Each test starts from a fixture that opens audio streams on JACK, builds a show session around
// that engine and two recording ones, then starts a cowork host on a free loopback port. The test
// admits peers at a named level, sends operations through their links and polls with a deadline
// until cues, status lines, settings or windows show the effect. Settings and the console state
// are shared by the whole process, so set-up resets the former and tear-down the latter. A refusal
// is awaited through its status line where a check that nothing changed depends on the operation
// having been handled.
constexpr double RATE = 48000.0;
constexpr double AMPLITUDE = 0.5;

// A window that runs past the end gives 0.0 instead of a partial measure, so a recording cut short
// fails the caller's level check. `n` must be above zero, as it divides the sum.
double rms(const std::vector<float> &v, std::size_t from, std::size_t n) {
  if (from + n > v.size()) return 0.0;
  double sum = 0.0;
  for (std::size_t i = from; i < from + n; ++i) sum += static_cast<double>(v[i]) * v[i];
  return std::sqrt(sum / static_cast<double>(n));
}

// The window as the controller sees it; it keeps the routing handed to the preferences.
class HostWindow final : public tvx::testing::BareCoworkWindow {
 public:
  void cowork_routing_applied(const Json &op) override { routing_ops.push_back(op); }

  // In order of arrival. A refused operation must leave no entry here, which the routing test
  // checks by expecting exactly one.
  std::vector<Json> routing_ops;
};

// A text engine that records what reaches it.
class RecordingText final : public testing::FakeMedia<MediaEngine> {
 public:
  using FakeMedia::FakeMedia;
  // Noted under the cue's id, so a test can count the refreshes of one cue with `count("refresh",
  // id)`.
  void refresh(const CuePtr &cue) override { note("refresh", cue->id); }
};

// No announcement of the host's OSC server on the network.
class SilentResponder final : public MdnsResponder {
 public:
  void register_service(const MdnsService &) override {}
  void unregister_service(const MdnsService &) noexcept override {}
  void close() noexcept override {}
};

using Peer = testing::CoworkPeer;

// Members are declared in the order they depend on each other: the clock before the engines built
// on it, the session and window before the controller that refers to them.
class JackCoworkSession : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings &s = Settings::get();
    testing::reset_cowork_settings(s);

    SystemAudioBackend::Options backend_options;
    // The process id keeps the JACK client name distinct when several test processes share one
    // server.
    backend_options.jack_client_name = "tvx-cowork-host-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(backend_options);
    // An unavailable backend gives an empty list, for which `none_of` is true, so that case is
    // skipped like a machine with devices but no JACK.
    const auto devices = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
    if (std::none_of(devices.begin(), devices.end(),
                     [](const AudioDeviceInfo &d) { return d.host_api.find("JACK") != std::string::npos; })) {
      GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
    }
    audio_settings = tvx::testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
    AudioEngine::Options options;
    // The lambda holds its own pointer to the settings: the engine sees changes made to that
    // object, but would not see another one assigned to `audio_settings`.
    options.settings = [a = audio_settings] { return std::shared_ptr<const SettingsValues>(a); };
    audio = std::make_shared<AudioEngine>(backend, options);
    audio->open_persistent_streams();
    // The fatal assertion ends set-up here and keeps the test body from running, so no test plays
    // into a stream that is not open.
    ASSERT_TRUE(tvx::testing::wait_until([&] { return audio->devices().is_open(OutputKey{std::nullopt, 2}); }, 10.0));

    SessionServices services(show_prompts, s);
    // The session gets the very engines the fixture holds, so a test can start playback on them
    // directly and read what the session made them do.
    services.make_engines = [this] {
      EngineSet set;
      set.audio = audio;
      set.video = video;
      set.text = text;
      return set;
    };
    services.make_osc_server = [this] {
      OscServer::Options osc;
      osc.make_responder = [] { return std::make_unique<SilentResponder>(); };
      // Counts the binds, which is how the burst test tells one restart of the server from two.
      osc.after_bind = [this] { ++osc_binds; };
      return std::make_unique<OscServer>(std::move(osc));
    };
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    // Hooked before hosting starts, so the list also holds the lines of the set-up. Searches in it
    // must allow for older lines.
    status_hook = session->on_status([this](const QString &text, int) { statuses.push_back(text); });

    // The prompt is shared with the fixture, so a test can still queue answers after the services
    // have been moved into the controller.
    CoworkControllerServices cs = testing::quiet_cowork_services(prompt);
    cs.test_patterns.screens = screens;
    controller = std::make_unique<ui::CoworkController>(*session, window, std::move(cs));
    // Kept in the fixture because `admitted` joins at the same port.
    port = test::free_port();
    ASSERT_TRUE(controller->start_cowork_host(port, QStringLiteral("Salle"), QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(wait([this] { return controller->server()->running(); }));
  }
  // Runs after a skipped set-up too, when most pointers are still null. The order matters: the
  // controller refers to the session and the window, so it goes first, and the session is released
  // before the audio engine shuts down.
  void TearDown() override {
    stop_all_mires();
    controller.reset();
    session.reset();
    // No event loop runs after the test, so objects dropped with `deleteLater` would linger.
    // Asking for this event type by name destroys them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (audio) audio->shutdown();
    // The console test leaves a gain on channel 3, which the next test in this process would
    // otherwise find.
    console_state().reset_for_tests();
  }

  // Runs the Qt event loop between two checks. A plain sleep would hold up the sockets and timers
  // of this thread, and the awaited change with them. Returns false if `done` is still false after
  // `ms` milliseconds.
  bool wait(const std::function<bool()> &done, int ms = 15'000) { return QTest::qWaitFor(done, ms); }
  // A collaborator admitted at `level`.
  std::unique_ptr<Peer> admitted(const QString &machine, const QString &level) {
    auto peer = std::make_unique<Peer>(machine);
    // Queued before the join, so the answer is there when the host asks for it.
    prompt->immediate.push_back(level);
    peer->join(port, controller->session_code());
    // A fatal assertion cannot be used in a function that returns a value, so the peer is handed
    // back even if the admission failed.
    EXPECT_TRUE(wait([&] { return peer->level == level; })) << machine.toStdString();
    return peer;
  }
  std::filesystem::path tone(const std::string &name, double seconds) {
    return tvx::testing::make_float_wav(
        media, name, static_cast<std::size_t>(RATE * seconds), 1, static_cast<int>(RATE), [](std::size_t i, int) {
          // One cycle takes 48 samples. At a server rate of 48000, the 4800-frame windows measured
          // later hold 100 whole cycles, so their RMS does not depend on the phase. At full level
          // it is 0.5 / sqrt(2), about 0.354.
          return static_cast<float>(AMPLITUDE * std::sin(2.0 * M_PI * 1000.0 * static_cast<double>(i) / RATE));
        });
  }
  std::shared_ptr<AudioCue> add_audio(const std::filesystem::path &file) {
    auto cue = std::make_shared<AudioCue>();
    cue->file_path = file.string();
    // Both faders stay at 0.0, so the cue's volume is the only level a test changes.
    cue->faders = {{"1", 0.0}, {"2", 0.0}};
    audio->preload(cue->file_path);
    // The cache is idle before the cue joins the list, so loading the file does not delay a later
    // start.
    audio->cache().wait_idle();
    session->cuelist()->add_cue(cue);
    return cue;
  }
  // Sends the whole record, not only the changed field: whatever the cue holds at the time of the
  // call goes with it. The result is a copy, so the cue can be changed back afterwards.
  static Json update_of(const Cue &cue) {
    return Json{{"type", "update_cue"}, {"cue_id", cue.id}, {"data", cue.to_dict()}};
  }
  // Looks through all lines since set-up, not only the latest. To tell a new line from an older
  // one with the same text, compare counts as the seek and mire tests do.
  bool status_shown(const QString &part) const {
    return std::any_of(statuses.begin(), statuses.end(), [&](const QString &s) { return s.contains(part); });
  }

  test::ScriptedShowPrompts show_prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  tvx::testing::TempFolder media{"tvx-cowork-host"};
  tvx::testing::TestClock clock;
  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<SettingsValues> audio_settings;
  std::shared_ptr<AudioEngine> audio;
  std::shared_ptr<tvx::testing::FakeVideo> video = std::make_shared<tvx::testing::FakeVideo>(clock);
  std::shared_ptr<RecordingText> text = std::make_shared<RecordingText>(clock);
  // Atomic, so the count holds whichever thread the server binds on.
  std::atomic<int> osc_binds{0};
  std::unique_ptr<ShowSession> session;
  Subscription status_hook;
  std::vector<QString> statuses;
  HostWindow window;
  // Two screens side by side, 1600 x 600 together: the rectangle the mire test expects its window
  // to cover.
  std::shared_ptr<FixedScreens> screens =
      std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, 800, 600), QRect(800, 0, 800, 600)});
  std::shared_ptr<test::ScriptedAuthorisationPrompt> prompt = std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::unique_ptr<ui::CoworkController> controller;
  int port = 0;
};

// One cue of each kind runs on the host while a peer edits it. The sound is measured at the JACK
// ports; the picture and text edits are read from the calls their engines noted.
TEST_F(JackCoworkSession, EditClientChangesWhatTheHostPlays) {
  const auto sound = add_audio(tone("tone.wav", 8.0));
  auto stream = std::make_shared<StreamCue>();
  // Given only to the recording engine, so nothing has to answer at this address.
  stream->file_path = "rtsp://127.0.0.1/flux";
  session->cuelist()->add_cue(stream);
  auto caption = std::make_shared<TextCue>();
  caption->text = "Acte I";
  session->cuelist()->add_cue(caption);
  auto peer = admitted(QStringLiteral("edit"), QStringLiteral("edit"));

  tvx::testing::JackRecorder recorder(2, 8.0);
  ASSERT_TRUE(recorder.ok());
  int connected = 0;
  ASSERT_TRUE(tvx::testing::wait_until(
      [&] {
        // Adds up what each attempt connects, since the ports may not all be there the first time.
        // Both channels must be linked before the recording starts.
        connected += recorder.connect_from(jack::Link::instance().client_name());
        return connected >= 2;
      },
      10.0));
  recorder.start();
  audio->play(sound, sound->snapshot(), [](const CuePtr &) {}, {});
  // The engine was called directly, without a "go" through the session, so the test sets the
  // status itself.
  sound->status.store(CueStatus::PLAYING);
  video->play(stream, stream->snapshot(), {}, {});
  text->play(caption, caption->snapshot(), {}, {});
  ASSERT_TRUE(wait([&] { return audio->player_ready(sound->id); }));
  // Returns the target frame, not the count reached when the wait ends. With 30000 frames recorded
  // and `more` at 12000, it waits for 42000 and returns 42000, even if the recorder is already
  // further on.
  const auto frames_after = [&](std::size_t more) {
    const std::size_t until = recorder.frames() + more;
    EXPECT_TRUE(wait([&] { return recorder.frames() >= until; }));
    return until;
  };
  const std::size_t before = frames_after(12000);

  // The client's replica holds its own copies: the record it sends carries the edit.
  sound->volume = -12.0;
  const Json louder_no_more = update_of(*sound);
  // Put back before sending. Host and peer share the process, and the wait below would otherwise
  // succeed without the operation ever arriving.
  sound->volume = 0.0;
  peer->link->send_op(louder_no_more);
  ASSERT_TRUE(wait([&] { return sound->volume == -12.0; }));
  // The measured window is the last 4800 of these 24000 frames, so it begins 19200 frames after
  // the new volume was seen, clear of the change itself.
  const std::size_t after = frames_after(24000);

  stream->playback_rate = 1.5;
  const Json faster = update_of(*stream);
  stream->playback_rate = 1.0;
  peer->link->send_op(faster);
  caption->text = "Acte II";
  const Json retitled = update_of(*caption);
  caption->text = "Acte I";
  peer->link->send_op(retitled);
  ASSERT_TRUE(wait([&] { return video->count("rate", stream->id) > 0 && text->count("refresh", caption->id) > 0; }));
  // A record the checks refuse changes nothing and is reported.
  Json stray = update_of(*sound);
  // The record is valid but for its id, and carries a volume of 0.0. Applied to the sound by
  // mistake, it would undo the -12.0 checked below.
  stray["cue_id"] = "nulle-part";
  stray["data"]["volume"] = 0.0;
  peer->link->send_op(stray);
  // Waiting for the refusal proves the record was handled. Without it, the volume check could pass
  // merely because nothing had arrived yet.
  ASSERT_TRUE(
      wait([&] { return status_shown(QStringLiteral("Coworking : action 'update_cue' refusée pour Régie edit")); }));
  EXPECT_EQ(sound->volume, -12.0);
  recorder.stop();

  const auto left = recorder.channel(0);
  // This window ends at `before`, a frame already recorded when the edit was sent, so it holds the
  // old level only.
  const double unity = rms(left, before - 4800, 4800);
  const double moved = rms(left, after - 4800, 4800);
  // Guards the division below: silence or a recording cut short gives an RMS of 0.
  ASSERT_GT(unity, 0.1);
  // Comparing two windows of one recording cancels the absolute level. -12 dB is a ratio of about
  // 0.251; the tolerance accepts roughly 0.237 to 0.266.
  EXPECT_NEAR(20.0 * std::log10(moved / unity), -12.0, 0.5);
  EXPECT_DOUBLE_EQ(video->calls("rate", stream->id).back().a, 1.5);
  EXPECT_EQ(caption->text, "Acte II");
  audio->stop(sound->id, 0.0);
}

// The rows run in order on one playing cue, so each starts from the position the previous one
// left.
TEST_F(JackCoworkSession, ControlClientSeeksAreCheckedAsOneTable) {
  const auto played = add_audio(tone("long.wav", 20.0));
  const auto idle = add_audio(tone("idle.wav", 2.0));
  session->probe_media_durations();
  // The duration must be known first: positions are computed from it, and it is where the seek
  // beyond the end is expected to land.
  ASSERT_TRUE(wait([&] { return played->_file_duration.load() > 0.0; }));
  auto peer = admitted(QStringLiteral("control"), QStringLiteral("control"));
  // Starts `played`, the first cue of the list, and leaves `idle` for the row that seeks in a cue
  // not playing.
  peer->link->send_op(Json{{"type", "go"}});
  ASSERT_TRUE(wait([&] { return played->status.load() == CueStatus::PLAYING && audio->player_ready(played->id); }));
  const double duration = played->_file_duration.load();
  // The progress is a fraction of the file: 0.5 of 20 s is 10 s.
  const auto position = [&] { return played->_play_progress.load() * duration; };

  struct Row {
    const char *label;
    Json cmd;
    std::optional<double> lands;  // none: refused, the position goes on from where it was
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // "far beyond" has to stay last, because it ends the cue and later rows would have nothing
  // playing. Out-of-range numbers are clamped, -5 to 0.0 and 1e308 to the duration, while a value
  // of the wrong type is refused.
  const std::vector<Row> rows{
      {"a plain seek", Json{{"kind", "audio"}, {"cue_id", played->id}, {"t", 10.0}}, 10.0},
      {"t as text", Json{{"kind", "audio"}, {"cue_id", played->id}, {"t", "2"}}, std::nullopt},
      {"before the start", Json{{"kind", "audio"}, {"cue_id", played->id}, {"t", -5}}, 0.0},
      {"NaN", Json{{"kind", "audio"}, {"cue_id", played->id}, {"t", nan}}, std::nullopt},
      {"a cue not playing", Json{{"kind", "audio"}, {"cue_id", idle->id}, {"t", 1.0}}, std::nullopt},
      {"another kind", Json{{"kind", "video"}, {"cue_id", played->id}, {"t", 12.0}}, std::nullopt},
      {"an unknown cue", Json{{"kind", "audio"}, {"cue_id", "nulle-part"}, {"t", 12.0}}, std::nullopt},
      {"far beyond", Json{{"kind", "audio"}, {"cue_id", played->id}, {"t", 1e308}}, duration},
  };
  for (const Row &row : rows) {
    // Refusals of earlier rows stay in the list, so a row needs one more than before it was sent.
    const std::size_t refusals = std::count_if(statuses.begin(), statuses.end(),
                                               [](const QString &s) { return s.contains(QStringLiteral("refusée")); });
    const double from = position();
    peer->link->send_seek_cmd(row.cmd);
    if (!row.lands) {
      ASSERT_TRUE(wait([&] {
        return static_cast<std::size_t>(std::count_if(statuses.begin(), statuses.end(), [](const QString &s) {
                 return s.contains(QStringLiteral("refusée"));
               })) > refusals;
      })) << row.label;
      // The cue plays on during the wait, hence a band and not a fixed value. From 10.4 s it runs
      // from 10.3 to 13.4 s, so an accepted "2" would fall below it. From near 0, an accepted 12.0
      // would land above it.
      EXPECT_GE(position(), from - 0.1) << row.label;
      EXPECT_LT(position(), from + 3.0) << row.label;
      EXPECT_EQ(idle->status.load(), CueStatus::IDLE) << row.label;
      continue;
    }
    if (*row.lands >= duration) {
      // Clamped to the end: the cue ends there.
      EXPECT_TRUE(wait([&] { return played->status.load() != CueStatus::PLAYING; })) << row.label;
      continue;
    }
    // The margin covers what is played between the landing and the check.
    EXPECT_TRUE(wait([&] { return std::abs(position() - *row.lands) < 1.5; })) << row.label << " at " << position();
  }
}

// Two peers send the same kind of operation, but only the one admitted at "edit" may change the
// surface, the window's list and the settings file.
TEST_F(JackCoworkSession, RoutingFromEditReachesTheFileAndComesBack) {
  Settings &s = Settings::get();
  if (s.video_surfaces.empty()) s.video_surfaces.push_back(std::make_shared<VideoSurface>());
  // Points to the live record. The name check below therefore also relies on the host changing it
  // in place.
  const std::shared_ptr<VideoSurface> surface = s.video_surfaces.front();
  auto editor = admitted(QStringLiteral("edit"), QStringLiteral("edit"));
  auto operator_only = admitted(QStringLiteral("control"), QStringLiteral("control"));
  ASSERT_TRUE(wait([&] { return controller->authorisation().peers().size() == 2; }));

  Json form = surface_form(*surface);
  form["name"] = "Tulle";
  const Json op{{"type", "update_surface"}, {"id", surface->id}, {"surface", form}};
  // Accepts a routing without surfaces and answers false, so the wait goes on to the next one.
  const auto named_tulle = [](const Json &routing) {
    if (!routing.is_object() || !routing.contains("video_surfaces")) return false;
    const Json &surfaces = routing.at("video_surfaces");
    return std::any_of(surfaces.begin(), surfaces.end(), [](const Json &v) { return v.value("name", "") == "Tulle"; });
  };
  operator_only->link->send_routing_op(
      Json{{"type", "update_surface"}, {"id", surface->id}, {"surface", Json{{"name", "Non"}}}});
  editor->link->send_routing_op(op);
  // A routing the second admission published may come first: the one that carries the change.
  ASSERT_TRUE(wait([&] { return !editor->routings.empty() && named_tulle(editor->routings.back()); }))
      << "the change never came back to the editor";
  EXPECT_EQ(surface->name, "Tulle");
  EXPECT_TRUE(status_shown(QStringLiteral("Coworking : routing mis à jour (update_surface)")));
  EXPECT_TRUE(status_shown(QStringLiteral("refusée")));
  // One entry and not two: the refused operation never reached the window.
  ASSERT_EQ(window.routing_ops.size(), 1u);
  EXPECT_EQ(window.routing_ops.front(), op);
  // Written once the burst is over.
  const auto file = s.paths().settings_path;
  // Opens the file again on each call, since it is written while the test polls. A file not there
  // yet reads as empty text and the wait goes on.
  const auto file_has = [&](const std::string &part) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find(part) != std::string::npos;
  };
  EXPECT_TRUE(wait([&] { return file_has("\"Tulle\""); }));
}

// Walks one surface through refusal, start, replacement and stop, then resizes it while its
// pattern is showing.
TEST_F(JackCoworkSession, StartMireCoversTheWholeMultiscreenRectangle) {
  Settings &s = Settings::get();
  auto left = std::make_shared<VideoOutput>();
  left->screen_index = 0;
  auto right = std::make_shared<VideoOutput>();
  right->screen_index = 1;
  s.video_outputs = {left, right};
  auto surface = std::make_shared<VideoSurface>();
  surface->name = "Cyclo";
  surface->output_id = left->id;
  surface->extra_output_ids = {right->id};
  surface->multiscreen = true;
  surface->surf_w = 1600;
  surface->surf_h = 600;
  s.video_surfaces = {surface};
  auto peer = admitted(QStringLiteral("edit"), QStringLiteral("edit"));

  struct Row {
    const char *label;
    Json cmd;
    const char *status;  // the status line's part
    bool running;
  };
  // The order counts: the refusals come while no window is open, the second start needs the first
  // one's window to replace, and the stop comes last.
  const std::vector<Row> rows{
      {"an unknown pattern", Json{{"type", "start_mire"}, {"surface_id", surface->id}, {"pattern", "plaid"}},
       "refusée", false},
      {"an unknown surface", Json{{"type", "start_mire"}, {"surface_id", "ailleurs"}}, "refusée", false},
      {"started", Json{{"type", "start_mire"}, {"surface_id", surface->id}}, "mire lancée sur 'Cyclo'", true},
      {"started again", Json{{"type", "start_mire"}, {"surface_id", surface->id}, {"pattern", "rainbow"}},
       "mire lancée sur 'Cyclo'", true},
      {"stopped", Json{{"type", "stop_mire"}, {"surface_id", surface->id}}, "mire arrêtée sur 'Cyclo'", false},
  };
  QPointer<QWidget> first;
  bool first_seen = false;
  for (const Row &row : rows) {
    const std::size_t seen = statuses.size();
    peer->link->send_surface_cmd(row.cmd);
    // Needs a new line as well as the right text: both starts expect the same words, so the first
    // one's line would satisfy the second row at once.
    ASSERT_TRUE(wait([&] { return statuses.size() > seen && statuses.back().contains(QString::fromUtf8(row.status)); }))
        << row.label;
    QWidget *shown = _active_surface_mires().get(surface->id);
    EXPECT_EQ(shown != nullptr, row.running) << row.label;
    if (!shown) continue;
    // Starting the surface twice must leave one window, not two.
    EXPECT_EQ(_active_surface_mires().ids().size(), 1u) << row.label;
    EXPECT_EQ(shown->geometry(), QRect(0, 0, 1600, 600)) << row.label;
    // The first window is gone once the second replaced it: the QPointer alone cannot
    // tell the second row from the first.
    if (!first_seen) {
      first_seen = true;
      first = shown;
    } else if (row.running) {
      EXPECT_NE(first.data(), shown) << "the second replaces the first";
      EXPECT_EQ(motif_de_mire(shown), "rainbow");
      // A new size from a collaborator: the running pattern is drawn again at once.
      auto* window = qobject_cast<VideoOutputWindow*>(shown);
      ASSERT_NE(window, nullptr);
      const QSize drawn = window->current_image().size();
      // The operation changes the live record in place; the window's own is never changed.
      const std::shared_ptr<const VideoSurface> held = window->_surface;
      const VideoSurface held_before = *held;
      EXPECT_NE(held.get(), surface.get()) << "the window draws the live record";
      Json form = surface_form(*surface);
      form["surf_w"] = 800;
      form["surf_h"] = 300;
      peer->link->send_routing_op(Json{{"type", "update_surface"}, {"id", surface->id}, {"surface", form}});
      EXPECT_TRUE(wait([&] { return window->current_image().size() != drawn; })) << "still " << drawn.width();
      EXPECT_TRUE(*held == held_before) << "the record the window held was changed";
      // The window now points to another record with the new width, while `held` still shows the
      // old one.
      EXPECT_EQ(window->_surface->surf_w, 800);
    }
  }
}

// Three operations sent without waiting must give two binds: one for the first, one for the last.
// The port in between gets none of its own.
TEST_F(JackCoworkSession, OscServerBurstRestartsAtOnceAndOnceAtItsEnd) {
  auto peer = admitted(QStringLiteral("edit"), QStringLiteral("edit"));
  const int last_port = test::free_port();
  for (int port_sent : {test::free_port(), test::free_port(), last_port}) {
    peer->link->send_routing_op(
        Json{{"type", "update_osc_server"}, {"enabled", true}, {"port", port_sent}, {"interface", "127.0.0.1"}});
  }
  // The first operation restarts the server at once, the last of the burst once more.
  ASSERT_TRUE(wait([&] { return osc_binds.load() >= 2; }));
  QTest::qWait(1500);  // a third restart would have come by now
  EXPECT_EQ(osc_binds.load(), 2);
  EXPECT_TRUE(session->osc_server().is_running());
  EXPECT_EQ(Settings::get().osc_server_port, last_port);
  // The settings outlive this test, so the server is switched off in them before the session looks
  // at them again.
  Settings::get().osc_server_enabled = false;
  session->start_osc_server_if_needed();
}

TEST_F(JackCoworkSession, ConsoleAndPublisherSendOnlyChanges) {
  auto peer = admitted(QStringLiteral("control"), QStringLiteral("control"));
  // The console opens once a tick has gone by with none open, on an idle host: its
  // first state comes all the same, and so does a newcomer's runtime.
  ASSERT_TRUE(wait([&] { return !peer->runtimes.empty(); }));
  peer->link->send_console_window_state(true);
  ASSERT_TRUE(wait([&] { return !peer->consoles.empty(); }));
  auto late = admitted(QStringLiteral("late"), QStringLiteral("control"));
  ASSERT_TRUE(wait([&] { return !late->runtimes.empty(); }));
  // Idle and unchanged: nothing more comes.
  QTest::qWait(1000);
  // Counted after a quiet second, so that what the late peer's arrival caused is already in. The
  // next second must add nothing.
  const std::size_t runtimes = peer->runtimes.size();
  const std::size_t consoles = peer->consoles.size();
  QTest::qWait(1000);
  EXPECT_EQ(peer->runtimes.size(), runtimes);
  EXPECT_EQ(peer->consoles.size(), consoles);

  peer->link->send_console_cmd(Json{{"kind", "channel"}, {"channel", 3}, {"gain", 0.25}});
  // 0.25 is exact in binary, as a float and as a double, so comparing with == is sound here and on
  // the echoed state.
  ASSERT_TRUE(wait([&] { return console_state().channel_gain(3) == 0.25f; }));
  ASSERT_TRUE(wait([&] { return peer->consoles.size() > consoles; }));
  // The channel was sent as the number 3 and comes back as the key "3", since JSON object keys are
  // strings.
  EXPECT_EQ(peer->consoles.back().at("channels").at("3"), 0.25);
  EXPECT_EQ(peer->runtimes.size(), runtimes) << "the playback did not change";
}

}  // namespace
}  // namespace tvx::cowork_session_tests
