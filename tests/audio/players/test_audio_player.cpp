// Audio cues played by the audio engine on the offline back-end: a cached cue joins
// its output's mix on the GO's own thread, set-up and its statuses, the end of a run
// reported once, runs that replace each other, live mix changes paired by device,
// rate and levels, the stop fade, pause and seeks (ramped without clicks, as hard
// stops are), a file at another rate than its output's, outputs missing or lost (the
// cue ends in error), and a back-end held busy in an open while GO and every command
// return.
#include <atomic>
#include <functional>
#include <numbers>
#include <thread>

#include <gtest/gtest.h>

#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

using namespace testing;
using OfflineStream = OfflineAudioBackend::Stream;

DecodedAudioPtr counting(std::size_t frames, int channels = 1) {
  return make_audio(frames, channels, 48000, [](std::size_t i, int) { return static_cast<float>(i + 1) / 10000.0f; });
}

// Counts the finish reports of runs.
struct Finishes {
  std::atomic<int> count{0};
  FinishCallback callback() {
    return [this](const CuePtr&) { ++count; };
  }
};

TEST(AudioPlayer, CachedCueOnAnOpenOutputJoinsItsMixOnTheGoThreadAndEndsOnce) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  fx.add_file("a.wav", counting(3000));
  fx.warm_up();
  fx.engine->preload("a.wav");
  fx.engine->cache().wait_idle();
  auto cue = audio_cue("a.wav", {{"1", 0.0}, {"2", -6.0}});
  cue->volume = -6.0;
  Finishes finishes;
  fx.engine->play(cue, cue->snapshot(), finishes.callback());
  // No job, no wait: the voice was handed over before play returned.
  EXPECT_TRUE(fx.engine->player_ready(cue->id));
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  auto device = device_stream(*fx.backend, std::nullopt);
  std::vector<float> all, block;
  for (int i = 0; i < 14; ++i) {
    ASSERT_TRUE(device->pump(block));
    all.insert(all.end(), block.begin(), block.end());
  }
  ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));

  const double master = std::pow(10.0, -6.0 / 20.0);
  const auto left = channel_of(all, 2, 0), right = channel_of(all, 2, 1);
  for (std::size_t i : {0u, 1234u, 2999u}) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(left[i], (i + 1) / 10000.0 * master, 1e-6);
    EXPECT_NEAR(right[i], (i + 1) / 10000.0 * master * master, 1e-6);
  }
  EXPECT_TRUE(std::all_of(left.begin() + 3000, left.end(), [](float v) { return v == 0.0f; }));
  EXPECT_TRUE(wait_until([&] { return cue->status.load() == CueStatus::IDLE; }));
  EXPECT_EQ(cue->_play_progress.load(), 0.0);
  EXPECT_DOUBLE_EQ(cue->_file_duration.load(), 3000.0 / 48000.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(finishes.count.load(), 1);
  EXPECT_TRUE(device->pump(block));  // the output plays on, in silence
  EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float v) { return v == 0.0f; }));
}

TEST(AudioPlayer, SetUpFailuresEndTheRunOnceWithTheirStatus) {
  struct Case {
    const char* path;
    double start;
    int device;  // of the only output
    CueStatus status;
    const char* log;
  };
  for (const Case& c : {Case{"", 0.0, -1, CueStatus::BROKEN, nullptr},
                        Case{"missing.wav", 0.0, -1, CueStatus::ERROR, "[AudioEngine] Setup error: fichier illisible"},
                        Case{"short.wav", 0.01, -1, CueStatus::BROKEN, nullptr},
                        // No such device: the output never opens.
                        Case{"short.wav", 0.0, 5, CueStatus::ERROR,
                             "Sortie « Sortie Audio » [périphérique 5, 2 canaux] perdue ou indisponible : la cue "}}) {
    SCOPED_TRACE(std::string(c.path) + " on device " + std::to_string(c.device));
    OfflineEngine fx(make_settings({{c.device, 2}}, {{1, 0, 1}, {2, 0, 2}}));
    fx.add_file("short.wav", counting(480));
    DevicePump pump(fx.backend);
    LogCapture log;
    auto cue = audio_cue(c.path);
    cue->start_time = c.start;
    Finishes finishes;
    fx.engine->play(cue, cue->snapshot(), finishes.callback());
    ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));
    EXPECT_EQ(cue->status.load(), c.status);
    if (c.log) {
      EXPECT_NE(log.text().find(c.log), std::string::npos) << log.text();
    }
  }

  // A finish report that throws is caught and logged on its own, and made once.
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  LogCapture log;
  auto cue = audio_cue("missing.wav");
  std::atomic<int> calls{0};
  fx.engine->play(cue, cue->snapshot(), [&](const CuePtr&) {
    ++calls;
    throw std::runtime_error("rapport en panne");
  });
  auto player = fx.engine->player(cue->id);
  ASSERT_TRUE(wait_until([&] { return player->finished(); }));
  // The report follows the end: waited for, then a while for a second one.
  EXPECT_TRUE(wait_until([&] { return log.text().find("[AudioEngine] on_finish: rapport en panne") != std::string::npos; }))
      << log.text();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
}

TEST(AudioPlayer, OnlyTheCuesCurrentRunWritesItsFields) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  fx.add_file("loop.wav", counting(4800));
  DevicePump pump(fx.backend);
  auto cue = audio_cue("loop.wav");
  cue->loop = true;
  Finishes first, second;
  fx.engine->play(cue, cue->snapshot(), first.callback());
  fx.streams(cue->id);
  ASSERT_TRUE(wait_until([&] { return cue->status.load() == CueStatus::PLAYING; }));
  fx.engine->play(cue, cue->snapshot(), second.callback());
  ASSERT_TRUE(wait_until([&] { return first.count.load() == 1; }));
  ASSERT_TRUE(wait_until([&] { return fx.engine->player_ready(cue->id); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(250));  // the old run's last writes
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(second.count.load(), 0);
  fx.engine->stop(cue->id, 0.0);
  ASSERT_TRUE(wait_until([&] { return second.count.load() == 1; }));
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
  EXPECT_EQ(first.count.load(), 1);
}

TEST(AudioPlayer, MixChangesReachEachStreamOfItsOwnDevice) {
  auto backend = std::make_shared<OfflineAudioBackend>();
  backend->set_devices({{0, "A", "x", 2, 48000.0}, {1, "B", "x", 2, 48000.0}, {2, "C", "x", 2, 48000.0}}, 0);
  OfflineEngine fx(make_settings({{0, 2}, {1, 2}, {2, 2}}, {{1, 0, 1}, {2, 1, 1}, {3, 2, 1}}), backend);
  fx.add_file("dc.wav", make_audio(96000, 1, 48000, [](std::size_t, int) { return 0.5f; }));
  auto cue = audio_cue("dc.wav", {{"1", 0.0}, {"2", -6.0}});
  fx.engine->play(cue, cue->snapshot(), {});
  auto streams = fx.streams(cue->id, 2);
  ASSERT_EQ(streams.size(), 2u);
  ASSERT_EQ(streams[0]->device(), 0);
  ASSERT_EQ(streams[1]->device(), 1);

  // Fader 1 gone: device 0 is no longer reached. Paired by position, device 1's gains
  // would land on device 0's stream.
  LogCapture log;
  fx.engine->update_faders(cue->id, 0.0, {{"2", -6.0}, {"3", 0.0}});
  fx.engine->update_faders(cue->id, 0.0, {{"2", -6.0}, {"3", -3.0}});
  EXPECT_EQ(streams[0]->live().routing().count, 0u);
  const StreamRouting b = streams[1]->live().routing();
  ASSERT_EQ(b.count, 1u);
  EXPECT_EQ(b.entries[0].phy, 1);
  EXPECT_EQ(b.entries[0].patch_key, 2);
  EXPECT_NEAR(b.entries[0].gain, std::pow(10.0, -6.0 / 20.0), 1e-6);
  // Device 2 is newly reached: no stream of this run serves it, said once.
  const std::string text = log.text();
  EXPECT_EQ(text.find("Sortie 2 atteinte"), text.rfind("Sortie 2 atteinte"));
  EXPECT_NE(text.find("Sortie 2 atteinte"), std::string::npos);

  // What device 0 plays from the next block on is silence (after the gain's ramp).
  auto dev0 = device_stream(*backend, 0);
  std::vector<float> block;
  for (int i = 0; i < 4; ++i) dev0->pump(block);
  EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float v) { return v == 0.0f; }));
  fx.engine->stop(cue->id, 0.0);
}

TEST(AudioPlayer, LevelsKeepTheRateAndRecordedMixesApplyWhenStreamsStart) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  DevicePump pump(fx.backend);
  std::atomic<bool> release{false};
  AudioServices services = *fx.engine->services();
  services.reader = [&](const std::string&, const std::atomic<bool>*, int) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return make_audio(96000, 1, 48000, [](std::size_t, int) { return 0.5f; });
  };
  auto cue = audio_cue("slow.wav");
  cue->playback_rate = 1.25;
  auto player = std::make_shared<AudioPlayer>(cue, cue->snapshot(), std::make_shared<const AudioServices>(services));
  player->start();
  // While the file decodes: levels are recorded and applied once the streams exist.
  player->update_mix(-12.0, {{"1", 0.0}}, std::nullopt, 1.0);
  EXPECT_FALSE(player->streams_ready());
  EXPECT_EQ(cue->status.load(), CueStatus::LOADING);
  release = true;
  ASSERT_TRUE(wait_until([&] { return player->streams_ready(); }));
  auto stream = player->streams().at(0);
  EXPECT_NEAR(stream->live().master(), std::pow(10.0, -12.0 / 20.0), 1e-6);
  EXPECT_EQ(stream->live().routing().count, 1u);
  EXPECT_EQ(stream->live().rate(), 1.0);

  // A rate, then levels through the engine contract: the rate stays.
  player->update_rate(1.5);
  player->update_mix(-6.0, {{"1", 0.0}, {"2", 0.0}}, std::nullopt, player->levels().rate);
  EXPECT_EQ(player->levels().rate, 1.5);
  EXPECT_EQ(stream->live().rate(), 1.5);
  EXPECT_EQ(player->levels().master_db, -6.0);
  // Without a rate a mix change goes back to the cue's own speed.
  player->update_mix(-6.0, {{"1", 0.0}});
  EXPECT_EQ(stream->live().rate(), 1.25);
  player->stop(0.0);
  EXPECT_TRUE(player->join_for(3.0));
}

TEST(AudioPlayer, StopWithFadeFallsSixtyDecibelsOnTheAudioThreadThenEnds) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  fx.add_file("dc.wav", make_audio(4800, 1, 48000, [](std::size_t, int) { return 0.5f; }));
  fx.warm_up();
  auto cue = audio_cue("dc.wav");
  cue->loop = true;
  Finishes finishes;
  fx.engine->play(cue, cue->snapshot(), finishes.callback());
  fx.streams(cue->id);
  auto device = device_stream(*fx.backend, std::nullopt);
  std::vector<float> block, left;
  device->pump(block);
  fx.engine->stop(cue->id, 0.3);
  EXPECT_FALSE(fx.engine->player_ready(cue->id));  // out of the map at once
  for (int i = 0; i < 80; ++i) {
    device->pump(block);
    const auto l = channel_of(block, 2, 0);
    left.insert(left.end(), l.begin(), l.end());
  }
  ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));
  const std::size_t fade = static_cast<std::size_t>(0.3 * 48000);
  auto db = [&](std::size_t i) { return 20.0 * std::log10(left[i] / 0.5); };
  EXPECT_TRUE(std::is_sorted(left.begin(), left.begin() + fade, std::greater<float>()));
  EXPECT_NEAR(db(fade / 2), -30.0, 0.1);  // a straight line in dB
  EXPECT_NEAR(db(fade - 1), -60.0, 0.1);
  EXPECT_TRUE(std::all_of(left.begin() + fade, left.end(), [](float v) { return v == 0.0f; }));
}

TEST(AudioPlayer, PauseHoldsThePositionAndSeeksLandOrEnd) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  fx.add_file("c.wav", counting(3000));
  fx.warm_up();
  auto cue = audio_cue("c.wav");
  Finishes finishes;
  fx.engine->play(cue, cue->snapshot(), finishes.callback());
  fx.streams(cue->id);
  auto device = device_stream(*fx.backend, std::nullopt);
  std::vector<float> played, block;
  auto pump = [&] {
    device->pump(block);
    played.insert(played.end(), block.begin(), block.end());
  };
  for (int i = 0; i < 3; ++i) pump();
  fx.engine->pause(cue->id);
  for (int i = 0; i < 5; ++i) pump();
  fx.engine->resume(cue->id);
  pump();
  fx.engine->seek(cue->id, 0.01);  // frame 480
  pump();
  pump();
  // Frame by frame the file's frame heard there and the gain of the ramps: a pause
  // ramps out and holds where its ramp ended, a resume ramps in from there, a seek
  // ramps the old position out and the new one in. No frame is lost or repeated.
  const std::size_t ramp = Declick(48000).length();
  struct Stretch {
    std::size_t frames;
    std::size_t first;  // of the file (0: silence)
    int ramp;           // -1 out, 0 none, 1 in
  };
  const Stretch stretches[] = {
      {768, 1, 0},                                         // three blocks
      {ramp, 769, -1},         {5 * 256 - ramp, 0, 0},     // paused for five
      {ramp, 769 + ramp, 1},   {256 - ramp, 769 + 2 * ramp, 0},  // resumed for one
      {ramp, 1025 + ramp, -1}, {ramp, 481, 1},             // the seek to frame 480
      {512 - 2 * ramp, 481 + ramp, 0}};
  const auto left = channel_of(played, 2, 0);
  std::size_t k = 0;
  float last_gain = 0.0f;
  for (const Stretch& s : stretches) {
    for (std::size_t j = 0; j < s.frames; ++j, ++k) {
      ASSERT_LT(k, left.size());
      if (s.first == 0) {
        ASSERT_EQ(left[k], 0.0f) << k;
        continue;
      }
      const float expected = (s.first + j) / 10000.0f;
      if (s.ramp == 0) {
        ASSERT_NEAR(left[k], expected, 1e-7) << k;
        continue;
      }
      const float gain = left[k] / expected;
      ASSERT_GE(gain, -1e-6f) << k;
      ASSERT_LE(gain, 1.0f + 1e-6f) << k;
      if (j > 0) {
        ASSERT_TRUE(s.ramp > 0 ? gain > last_gain : gain < last_gain) << k;
      }
      last_gain = gain;
    }
  }
  EXPECT_EQ(k, left.size());
  // Past the end: the cue ends instead of waiting.
  fx.engine->seek(cue->id, 10.0);
  for (int i = 0; i < 50 && device->pump(block) && finishes.count.load() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
}

// Pause, resume, seek and every hard stop (of the cue, of every cue, a cue replaced by
// a new play of itself) ramp the sound out and back in: on a full-scale sine no
// sample-to-sample jump goes past twice the sine's own largest step. A stopped run's
// sound ends within the ramp, and the run ends.
TEST(AudioPlayer, PauseResumeSeekAndHardStopsDoNotClick) {
  constexpr double FREQ = 440.0;
  const double own_step = 2.0 * std::sin(std::numbers::pi * FREQ / 48000.0);
  const std::size_t ramp = Declick(48000).length();
  using Act = std::function<void(OfflineEngine&, const CuePtr&, const std::function<void()>& pump)>;
  struct Case {
    const char* name;
    Act act;
    bool stops;
  };
  const Case cases[] = {
      {"pause", [](OfflineEngine& fx, const CuePtr& cue, auto&) { fx.engine->pause(cue->id); }, false},
      {"resume",
       [](OfflineEngine& fx, const CuePtr& cue, auto& pump) {
         fx.engine->pause(cue->id);
         for (int i = 0; i < 3; ++i) pump();
         fx.engine->resume(cue->id);
       },
       false},
      // A quarter period on: the old code jumped from wherever it stood to a crest.
      {"seek", [](OfflineEngine& fx, const CuePtr& cue, auto&) { fx.engine->seek(cue->id, 0.5 + 0.25 / FREQ); },
       false},
      {"seek while paused",
       [](OfflineEngine& fx, const CuePtr& cue, auto& pump) {
         fx.engine->pause(cue->id);
         pump();
         fx.engine->seek(cue->id, 0.5 + 0.25 / FREQ);
         pump();
         fx.engine->resume(cue->id);
       },
       false},
      {"hard stop", [](OfflineEngine& fx, const CuePtr& cue, auto&) { fx.engine->stop(cue->id, 0.0); }, true},
      {"stop all", [](OfflineEngine& fx, const CuePtr&, auto&) { fx.engine->stop_all(0.0); }, true},
      {"replayed",
       [](OfflineEngine& fx, const CuePtr& cue, auto&) { fx.engine->play(cue, cue->snapshot(), nullptr); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfflineEngine fx(make_settings({{-1, 1}}, {{1, 0, 1}}));
    fx.add_file("sine.wav", make_audio(96000, 1, 48000, [&](std::size_t i, int) {
                  return static_cast<float>(std::sin(2.0 * std::numbers::pi * FREQ * static_cast<double>(i) / 48000.0));
                }));
    fx.warm_up();
    auto cue = audio_cue("sine.wav", {{"1", 0.0}});
    Finishes finishes;
    fx.engine->play(cue, cue->snapshot(), finishes.callback());
    fx.streams(cue->id);
    auto device = device_stream(*fx.backend, std::nullopt, 1);
    std::vector<float> all, block;
    auto pump = [&] {
      device->pump(block);
      all.insert(all.end(), block.begin(), block.end());
    };
    for (int i = 0; i < 4; ++i) pump();
    const std::size_t acted_at = all.size();
    c.act(fx, cue, pump);
    for (int i = 0; i < 8; ++i) pump();
    EXPECT_LE(largest_step(all), 2.0 * own_step);
    EXPECT_GT(largest_step(all), 0.9 * own_step);  // the sine was heard
    if (c.stops) {
      ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));
      const auto heard_after = std::find_if(all.rbegin(), all.rend(), [](float v) { return v != 0.0f; });
      EXPECT_LE(static_cast<std::size_t>(all.rend() - heard_after), acted_at + ramp);
    }
  }
}

// A file decoded at another rate than its output's keeps its pitch: frame k of the
// output lies at k × (file rate / output rate) of the file.
TEST(AudioPlayer, AFileAtAnotherRateKeepsItsPitch) {
  OfflineEngine fx(make_settings({{-1, 1}}, {{1, 0, 1}}));
  fx.add_file("half.wav", make_audio(2400, 1, 24000, [](std::size_t i, int) { return static_cast<float>(i) / 4096.0f; }));
  fx.warm_up();
  auto cue = audio_cue("half.wav", {{"1", 0.0}});
  Finishes finishes;
  fx.engine->play(cue, cue->snapshot(), finishes.callback());
  fx.streams(cue->id);
  auto device = device_stream(*fx.backend, std::nullopt, 1);
  std::vector<float> all, block;
  for (int i = 0; i < 20; ++i) {
    device->pump(block);
    all.insert(all.end(), block.begin(), block.end());
  }
  ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));
  for (std::size_t k : {1u, 2u, 777u, 4000u}) EXPECT_NEAR(all[k], k * 0.5 / 4096.0, 1e-6) << k;
  const auto heard = std::count_if(all.begin(), all.end(), [](float v) { return v != 0.0f; });
  EXPECT_NEAR(static_cast<double>(heard), 4800.0, 3.0);  // 0.1 s at the output's rate
}

TEST(AudioPlayer, ACueWhoseOutputIsLostEndsInErrorAndTheOutputComesBack) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  fx.add_file("long.wav", counting(480000));
  fx.warm_up();
  auto cue = audio_cue("long.wav");
  cue->number = "7";
  cue->name = "Ouverture";
  Finishes finishes;
  LogCapture log;
  fx.engine->play(cue, cue->snapshot(), finishes.callback());
  fx.streams(cue->id);
  auto device = device_stream(*fx.backend, std::nullopt);
  std::vector<float> block;
  for (int i = 0; i < 8; ++i) device->pump(block);
  EXPECT_GT(cue->_play_progress.load(), 0.0);
  fx.backend->advance(5.0);  // the device stops calling for longer than a stall
  ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  // The warning names the output, its device and the cue by its number and name.
  EXPECT_NE(log.text().find("Sortie « Sortie Audio » [Sortie hors ligne, hors ligne, 2 canaux] perdue ou "
                            "indisponible : la cue 7 Ouverture s'arrête en erreur"),
            std::string::npos)
      << log.text();
  // The output is opened again at once; once its device runs again, the next GO plays.
  ASSERT_TRUE(wait_until([&] { return fx.backend->open_streams().size() == 1 && fx.backend->open_streams()[0] != device; }));
  fx.backend->open_streams()[0]->pump(block);
  ASSERT_TRUE(wait_until([&] { return fx.engine->devices().is_open(OutputKey{std::nullopt, 2}); }));
  Finishes again;
  fx.engine->play(cue, cue->snapshot(), again.callback());
  fx.streams(cue->id);
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  fx.engine->stop(cue->id, 0.0);
}

// GO and every command return while the device thread is held inside an open that
// does not come back; the cue plays once the open is through.
TEST(AudioPlayer, GoAndCommandsReturnWhileTheBackEndIsHeldBusy) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  fx.add_file("a.wav", counting(4800));
  std::mutex held;
  std::unique_lock hold(held);
  std::atomic<bool> inside{false};
  fx.backend->set_open_hook([&](const OutputStreamConfig&) {
    inside = true;
    std::lock_guard wait(held);
  });
  fx.engine->open_persistent_streams();
  ASSERT_TRUE(wait_until([&] { return inside.load(); }));
  auto cue = audio_cue("a.wav");
  Finishes finishes;
  fx.engine->preload("a.wav");
  fx.engine->warm_up_for_cue(cue->snapshot());
  fx.engine->play(cue, cue->snapshot(), finishes.callback());
  fx.engine->update_faders(cue->id, -3.0, {{"1", 0.0}});
  fx.engine->pause(cue->id);
  fx.engine->resume(cue->id);
  fx.engine->seek(cue->id, 0.0);
  EXPECT_EQ(cue->status.load(), CueStatus::LOADING);
  hold.unlock();
  fx.streams(cue->id);
  DevicePump pump(fx.backend);
  ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
}

// Once a run has ended on its own and its owner lets it go, nothing keeps its voices
// or its decoded audio alive.
TEST(AudioPlayer, AnEndedRunFreesItsStreamsAndItsDecodedAudio) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  std::weak_ptr<const DecodedAudio> decoded;
  AudioServices services = *fx.engine->services();
  services.reader = [&](const std::string&, const std::atomic<bool>*, int) {
    DecodedAudioPtr audio = counting(3000);
    decoded = audio;
    return audio;
  };
  auto cue = audio_cue("a.wav");
  Finishes finishes;
  AudioPlayer::Options options;
  options.on_finish = finishes.callback();
  auto player = std::make_shared<AudioPlayer>(cue, cue->snapshot(), std::make_shared<const AudioServices>(services),
                                              std::move(options));
  player->start();
  ASSERT_TRUE(wait_until([&] { return player->streams_ready(); }));
  std::weak_ptr<CueStream> watch = player->streams().at(0);
  std::weak_ptr<AudioPlayer> watch_player = player;
  auto device = device_stream(*fx.backend, std::nullopt);
  std::vector<float> block;
  for (int i = 0; i < 14; ++i) device->pump(block);
  ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));
  ASSERT_TRUE(player->join_for(2.0));
  player.reset();
  device->pump(block);  // the mix lets go of the ended voice
  EXPECT_TRUE(wait_until([&] { return watch.expired() && watch_player.expired() && decoded.expired(); }));
}

}  // namespace
}  // namespace tvx
