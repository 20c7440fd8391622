// The playback mirror end to end on real components: the playback engine with the
// audio engine on the JACK server plays a group of a wait cue and a looping audio cue
// from a show file; the host's record crosses as a message text and is applied to a
// second copy of the same show, the client's replica.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/project.h"
#include "cowork/runtime_state.h"
#include "playback/playback_engine.h"
#include "support/audio_player_fixture.h"
#include "support/event_pump.h"
#include "support/test_files.h"

namespace tvx {
namespace {

std::string runtime_message(const Json& state) {
  Json message = Json::object();
  message["type"] = "runtime";
  message["state"] = state;
  return message.dump();
}

class JackCoworkMirror : public ::testing::Test {
 protected:
  void SetUp() override {
    SystemAudioBackend::Options system;
    system.jack_client_name = "tvx-cowork-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(system);
    const auto devices = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
    if (std::none_of(devices.begin(), devices.end(),
                     [](const AudioDeviceInfo& d) { return d.host_api.find("JACK") != std::string::npos; })) {
      GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
    }
    settings = testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
    AudioEngine::Options options;
    options.settings = [s = settings] { return std::shared_ptr<const SettingsValues>(s); };
    audio = std::make_shared<AudioEngine>(backend, options);
    audio->open_persistent_streams();
    ASSERT_TRUE(testing::wait_until([&] { return audio->devices().is_open(OutputKey{std::nullopt, 2}); }));
  }
  void TearDown() override {
    playback.reset();
    if (audio) audio->shutdown();
    console_state().reset_for_tests();
  }

  testing::TempFolder dir{"tvx-cowork"};
  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<SettingsValues> settings;
  std::shared_ptr<AudioEngine> audio;
  std::unique_ptr<PlaybackEngine> playback;
};

TEST_F(JackCoworkMirror, RuntimeStateOfAPlayingGroupReachesTheReplica) {
  const auto tone = dir.path() / "tone.wav";
  const std::string sox = "sox -n -r 48000 -c 2 \"" + tone.string() + "\" synth 0.6 sine 440 vol 0.2";
  ASSERT_EQ(std::system(sox.c_str()), 0) << sox;

  // Top level: the group G (wait W, looping audio A), a disarmed wait N, a wait E.
  const auto show = dir.path() / "show.json";
  {
    Project project;
    auto group = std::make_shared<GroupCue>();
    group->id = "G";
    group->mode = GroupMode::SIMULTANEOUS;
    auto wait = std::make_shared<WaitCue>();
    wait->id = "W";
    wait->wait_duration = 20.0;
    auto sound = testing::audio_cue(tone.string());
    sound->id = "A";
    sound->loop = true;
    sound->loop_count = 0;  // until stopped
    group->children = {wait, sound};
    auto skipped = std::make_shared<WaitCue>();
    skipped->id = "N";
    skipped->armed = false;
    auto last = std::make_shared<WaitCue>();
    last->id = "E";
    for (const CuePtr& cue : CueVector{group, skipped, last}) project.cuelist().add_cue(cue);
    project.save(show);
  }
  Project host_show = Project::load(show);
  Project client_show = Project::load(show);
  const CueListPtr host = *host_show.cuelists.find(Project::MAIN_ID);
  CueList& replica = client_show.cuelist();
  const auto host_audio = std::dynamic_pointer_cast<AudioCue>(host->get_by_id("A"));
  const auto replica_audio = std::dynamic_pointer_cast<AudioCue>(replica.get_by_id("A"));
  ASSERT_TRUE(host_audio && replica_audio);
  audio->preload(host_audio->file_path);
  audio->cache().wait_idle();
  EngineSet engines;
  engines.audio = audio;
  playback = std::make_unique<PlaybackEngine>(host, engines);

  playback->go();
  ASSERT_TRUE(testing::pump_until([&] {
    return host->get_by_id("W")->status.load() == CueStatus::PLAYING && host_audio->_loops_done.load() >= 1 &&
           host_audio->_play_progress.load() > 0.0;
  }));
  const Json state = collect_runtime_state(*host);
  ASSERT_TRUE(apply_runtime_message(replica, runtime_message(state)));

  // The host's record: the three running cues only, rounded, "lp" only where a loop passed.
  const Json& cues = state["cues"];
  ASSERT_EQ(cues.size(), 3u) << state.dump();
  EXPECT_EQ(state["playhead"], 2);  // the GO stepped over the disarmed wait
  for (const char* id : {"G", "W", "A"}) {
    const Json& entry = cues[id];
    EXPECT_EQ(entry["st"], "playing") << id;
    EXPECT_EQ(entry["pr"].get<double>(), round_half_even(entry["pr"].get<double>(), 4)) << id;
    EXPECT_EQ(entry["el"].get<double>(), round_half_even(entry["el"].get<double>(), 2)) << id;
    EXPECT_EQ(entry["pos"], -1.0) << id;  // none of them has a media position
    EXPECT_EQ(entry.contains("lp"), std::string_view(id) == "A") << id;
  }
  EXPECT_EQ(cues["A"]["fd"], 0.6);
  EXPECT_EQ(cues["W"]["fd"], 0.0);
  EXPECT_GE(cues["A"]["lp"].get<int>(), 1);

  // The replica shows the record's values, not the host's unrounded ones.
  EXPECT_EQ(replica._playhead_index, 2);
  for (const char* id : {"G", "W", "A", "N", "E"}) {
    const CuePtr cue = replica.get_by_id(id);
    EXPECT_EQ(cue->status.load(), host->get_by_id(id)->status.load()) << id;
    if (!cues.contains(id)) continue;
    EXPECT_EQ(cue->_play_progress.load(), cues[id]["pr"].get<double>()) << id;
    EXPECT_EQ(cue->_elapsed.load(), cues[id]["el"].get<double>()) << id;
  }
  EXPECT_EQ(replica_audio->_file_duration.load(), 0.6);
  EXPECT_EQ(replica_audio->_loops_done.load(), cues["A"]["lp"].get<int>());

  // Anti-jitter with an unchanged status: a small step back is absorbed, a larger one
  // taken; a change of status takes every value as sent.
  struct Row {
    const char* status;
    double progress, elapsed;
    int loops;  // sent; the replica shows 3 loops before each row
    double shown_progress, shown_elapsed;
    int shown_loops;
  };
  const std::vector<Row> rows{
      {"playing", 0.5 - 0.019, 12.0 - 0.9, 3, 0.5, 12.0, 3},
      {"playing", 0.5 - 0.021, 12.0 - 1.1, 3, 0.479, 10.9, 3},
      {"playing", 0.6, 12.5, 3, 0.6, 12.5, 3},
      {"playing", 0.1, 12.0, 2, 0.5, 12.0, 3},  // the host one loop behind: the replica's pass stays
      {"playing", 0.1, 12.0, 1, 0.1, 12.0, 1},
      {"paused", 0.2, 3.0, 0, 0.2, 3.0, 0},
  };
  for (const Row& row : rows) {
    replica_audio->status = CueStatus::PLAYING;
    replica_audio->_play_progress = 0.5;
    replica_audio->_elapsed = 12.0;
    replica_audio->_loops_done = 3;
    Json sent = state;
    Json& entry = sent["cues"]["A"];
    entry["st"] = row.status;
    entry["pr"] = row.progress;
    entry["el"] = row.elapsed;
    entry.erase("lp");
    if (row.loops > 0) entry["lp"] = row.loops;
    ASSERT_TRUE(apply_runtime_message(replica, runtime_message(sent))) << row.status;
    EXPECT_DOUBLE_EQ(replica_audio->_play_progress.load(), row.shown_progress) << row.progress;
    EXPECT_DOUBLE_EQ(replica_audio->_elapsed.load(), row.shown_elapsed) << row.elapsed;
    EXPECT_EQ(replica_audio->_loops_done.load(), row.shown_loops) << row.loops;
  }

  // A cue absent from the record goes idle; what it showed of its time and file stays.
  Json without_audio = state;
  without_audio["cues"].erase("A");
  ASSERT_TRUE(apply_runtime_message(replica, runtime_message(without_audio)));
  EXPECT_EQ(replica_audio->status.load(), CueStatus::IDLE);
  EXPECT_EQ(replica_audio->_play_progress.load(), 0.0);
  EXPECT_EQ(replica_audio->_loops_done.load(), 0);
  EXPECT_EQ(replica_audio->_elapsed.load(), 3.0);
  EXPECT_EQ(replica_audio->_file_duration.load(), 0.6);
  EXPECT_EQ(replica.get_by_id("W")->status.load(), CueStatus::PLAYING);

  // The playhead is written as sent, clamped to the list, without stepping off the
  // disarmed wait as the setter would.
  for (const auto& [sent, shown] : std::vector<std::pair<int, int>>{{1, 1}, {99, 3}, {-3, 0}, {3, 3}}) {
    Json moved = state;
    moved["playhead"] = sent;
    ASSERT_TRUE(apply_runtime_message(replica, runtime_message(moved)));
    EXPECT_EQ(replica._playhead_index, shown) << sent;
  }

  // Once the host stops, its record is empty and the replica's cues are idle again.
  playback->stop_all(0.0);
  ASSERT_TRUE(testing::pump_until([&] { return host->get_by_id("G")->status.load() == CueStatus::IDLE &&
                                               host->get_by_id("W")->status.load() == CueStatus::IDLE &&
                                               host_audio->status.load() == CueStatus::IDLE; }));
  const Json stopped = collect_runtime_state(*host);
  EXPECT_TRUE(stopped["cues"].empty()) << stopped.dump();
  ASSERT_TRUE(apply_runtime_message(replica, runtime_message(stopped)));
  for (const char* id : {"G", "W", "A"}) EXPECT_EQ(replica.get_by_id(id)->status.load(), CueStatus::IDLE) << id;
}

}  // namespace
}  // namespace tvx
