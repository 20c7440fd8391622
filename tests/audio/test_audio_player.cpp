// Audio cues played by the audio engine on the offline back-end: set-up and its
// statuses, the end of a run reported once, runs that replace each other, live mix
// changes paired by device, rate and levels, fades on stop, pause, seeks during the
// drain, a lost warm-stream link and a failing pre-mix worker.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "support/audio_player_fixture.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

using namespace testing;
using OfflineStream = OfflineAudioBackend::Stream;

// Frame i holds (i + 1) / 10000, so a sample tells which source frame it came from and no frame
// reads as silence: frame 0 is 0.0001, frame 2999 is 0.3. Past 10000 frames the values exceed full
// scale; the tests with such long material check no levels.
DecodedAudioPtr counting(std::size_t frames, int channels = 1) {
  return make_audio(frames, channels, 48000, [](std::size_t i, int) { return static_cast<float>(i + 1) / 10000.0f; });
}

// A stream may open some time after play returns, so this polls until one matches device, width
// and rate. A device of nullopt matches streams opened without a device number. If several match,
// the last listed is kept; if the wait gives up, the result is null.
std::shared_ptr<OfflineStream> device_stream(OfflineAudioBackend& backend, std::optional<int> device, int channels = 2,
                                             int rate = 48000) {
  std::shared_ptr<OfflineStream> found;
  wait_until([&] {
    for (auto& s : backend.open_streams()) {
      if (s->config().device == device && s->config().channels == channels && s->config().sample_rate == rate) found = s;
    }
    return found != nullptr;
  });
  return found;
}

// Counts the finish reports of runs.
struct Finishes {
  std::atomic<int> count{0};
  FinishCallback callback() {
    return [this](const CuePtr&) { ++count; };
  }
};

TEST(AudioPlayer, CachedCueSoundsOnItsWarmStreamAndReportsItsEndOnce) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  fx.add_file("a.wav", counting(3000));
  fx.warm_up();
  fx.engine->preload("a.wav");
  // The file is decoded before play is called, which is why the run has no reason to pass through
  // LOADING.
  fx.engine->cache().wait_idle();
  auto cue = audio_cue("a.wav", {{"1", 0.0}, {"2", -6.0}});
  cue->volume = -6.0;
  std::atomic<bool> saw_loading{false};
  // Polls from its own thread because play could set and leave LOADING before this one looked.
  // Once true, the flag stays true.
  std::jthread watcher([&](std::stop_token stop) {
    while (!stop.stop_requested()) saw_loading = saw_loading || cue->status.load() == CueStatus::LOADING;
  });
  Finishes finishes;
  fx.engine->play(cue, cue->snapshot(), finishes.callback());
  auto player = fx.streams(cue->id).at(0);
  ASSERT_TRUE(wait_until([&] { return player->on_warm_stream(); }));
  auto device = device_stream(*fx.backend, std::nullopt);
  std::vector<float> all, block;
  // 3000 frames take 12 blocks of 256 (11.7 rounded up); the cap of 40 keeps a run that never
  // finishes from looping forever.
  for (int i = 0; i < 40 && !player->finished() && pump_ready(*device, *player, block); ++i) {
    all.insert(all.end(), block.begin(), block.end());
  }
  ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));
  watcher.request_stop();

  EXPECT_TRUE(player->on_warm_stream());
  EXPECT_FALSE(saw_loading);
  const double master = std::pow(10.0, -6.0 / 20.0);
  const auto left = channel_of(all, 2, 0), right = channel_of(all, 2, 1);
  ASSERT_GE(left.size(), 3000u);
  for (std::size_t i : {0u, 1234u, 2999u}) {
    SCOPED_TRACE(i);
    // The -6 dB volume applies to both channels and fader 2 adds its own -6 dB on the right. Frame
    // 2999 is 0.3 in the file, so about 0.1504 on the left and 0.0754 on the right.
    EXPECT_NEAR(left[i], (i + 1) / 10000.0 * master, 1e-6);
    EXPECT_NEAR(right[i], (i + 1) / 10000.0 * master * master, 1e-6);
  }
  EXPECT_TRUE(std::all_of(left.begin() + 3000, left.end(), [](float v) { return v == 0.0f; }));
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
  EXPECT_EQ(cue->_play_progress.load(), 0.0);
  EXPECT_DOUBLE_EQ(cue->_file_duration.load(), 3000.0 / 48000.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(finishes.count.load(), 1);
  EXPECT_TRUE(device->pump(block));  // the warm stream plays on, in silence
  EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float v) { return v == 0.0f; }));
}

TEST(AudioPlayer, SetUpFailuresEndTheRunOnceWithTheirStatus) {
  struct Case {
    const char* path;
    double start;
    CueStatus status;
    const char* log;
  };
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  fx.add_file("short.wav", counting(480));
  // An empty path is BROKEN, an unreadable file is ERROR with a logged cause. The last case starts
  // at 0.01 s, frame 480 of a 480-frame file, so nothing is left to play and it is BROKEN too.
  for (const Case& c : {Case{"", 0.0, CueStatus::BROKEN, nullptr},
                        Case{"missing.wav", 0.0, CueStatus::ERROR, "[AudioEngine] Setup error: fichier illisible"},
                        Case{"short.wav", 0.01, CueStatus::BROKEN, nullptr}}) {
    LogCapture log;
    auto cue = audio_cue(c.path);
    cue->start_time = c.start;
    Finishes finishes;
    fx.engine->play(cue, cue->snapshot(), finishes.callback());
    ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; })) << c.path;
    EXPECT_EQ(cue->status.load(), c.status) << c.path;
    if (c.log) {
      EXPECT_NE(log.text().find(c.log), std::string::npos) << log.text();
    }
  }

  // A finish report that throws is caught and logged on its own, and made once.
  LogCapture log;
  auto cue = audio_cue("missing.wav");
  std::atomic<int> calls{0};
  fx.engine->play(cue, cue->snapshot(), [&](const CuePtr&) {
    ++calls;
    throw std::runtime_error("rapport en panne");
  });
  auto player = fx.engine->player(cue->id);
  // The counter rises before the throw, so the wait is on the player: it must reach its end
  // although the report failed.
  ASSERT_TRUE(wait_until([&] { return player->finished(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(calls.load(), 1);
  EXPECT_NE(log.text().find("[AudioEngine] on_finish: rapport en panne"), std::string::npos);
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
}

TEST(AudioPlayer, OnlyTheCuesCurrentRunWritesItsFields) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  fx.add_file("loop.wav", counting(4800));
  auto cue = audio_cue("loop.wav");
  // A looping cue has no end of its own, so a finish count that rises comes from the replacement
  // or from the stop.
  cue->loop = true;
  Finishes first, second;
  fx.engine->play(cue, cue->snapshot(), first.callback());
  fx.streams(cue->id);
  ASSERT_TRUE(wait_until([&] { return cue->status.load() == CueStatus::PLAYING; }));
  fx.engine->play(cue, cue->snapshot(), second.callback());
  ASSERT_TRUE(wait_until([&] { return first.count.load() == 1; }));
  ASSERT_TRUE(wait_until([&] { return fx.engine->player_ready(cue->id); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(250));  // the old run's last writes
  // The replaced run has reported its end, yet it must not write IDLE over the status of the run
  // that took its place.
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
  // Faders 1, 2 and 3 lead to devices 0, 1 and 2. Mixing on 1 and 2 opens two streams, and none
  // for device 2.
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
  // This second call names fader 3 again at another level, to show that the message on device 2 is
  // not repeated.
  fx.engine->update_faders(cue->id, 0.0, {{"2", -6.0}, {"3", -3.0}});
  // The stream stays in place with no routing, so it plays silence instead of ending.
  EXPECT_EQ(streams[0]->live().routing().count, 0u);
  const StreamRouting b = streams[1]->live().routing();
  ASSERT_EQ(b.count, 1u);
  EXPECT_EQ(b.entries[0].phy, 1);
  EXPECT_EQ(b.entries[0].patch_key, 2);
  EXPECT_NEAR(b.entries[0].gain, std::pow(10.0, -6.0 / 20.0), 1e-6);
  // Device 2 is newly reached: no stream of this run serves it, said once.
  const std::string text = log.text();
  // First and last match coincide when the text occurs once, but also when it is absent, so the
  // next check is needed as well.
  EXPECT_EQ(text.find("Sortie 2 atteinte"), text.rfind("Sortie 2 atteinte"));
  EXPECT_NE(text.find("Sortie 2 atteinte"), std::string::npos);

  // What device 0 plays from the next rendered block on is silence.
  auto dev0 = device_stream(*backend, 0);
  std::vector<float> block;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Blocks rendered with the earlier gains may still be queued. Forty blocks, 10240 frames, push
  // them through, and block keeps just the last one for the check.
  for (int i = 0; i < 40; ++i) pump_ready(*dev0, *streams[0], block);
  EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float v) { return v == 0.0f; }));
  fx.engine->stop(cue->id, 0.0);
}

TEST(AudioPlayer, LevelsKeepTheRateAndRecordedMixesApplyWhenStreamsStart) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  std::atomic<bool> release{false};
  AudioServices services = *fx.engine->services();
  // Stands in for decoding and waits for release, so the test decides how long the file stays
  // undecoded. It ignores the path, so slow.wav need not exist.
  services.reader = [&](const std::string&, const std::atomic<bool>*, int) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return make_audio(96000, 1, 48000, [](std::size_t, int) { return 0.5f; });
  };
  auto cue = audio_cue("slow.wav");
  // Differs from the rate of 1.0 passed below, so the checks can tell which one a stream uses.
  cue->playback_rate = 1.25;
  auto player = std::make_shared<AudioPlayer>(cue, cue->snapshot(), std::make_shared<const AudioServices>(services));
  player->start();
  // While the file decodes: levels are recorded and applied once the streams exist.
  player->update_mix(-12.0, {{"1", 0.0}}, std::nullopt, 1.0);
  EXPECT_FALSE(player->streams_ready());
  release = true;
  ASSERT_TRUE(wait_until([&] { return player->streams_ready(); }));
  auto stream = player->streams().at(0);
  EXPECT_NEAR(stream->live().master(), std::pow(10.0, -12.0 / 20.0), 1e-6);
  EXPECT_EQ(stream->live().routing().count, 1u);
  EXPECT_EQ(stream->live().rate(), 1.0);

  // A rate, then levels through the engine contract: the rate stays.
  player->update_rate(1.5);
  // update_mix applies the rate it is given, so the caller hands back the current one, 1.5, to
  // change levels alone.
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

TEST(AudioPlayer, StopWithFadeFallsSixtyDecibelsThenEnds) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  fx.add_file("dc.wav", make_audio(4800, 1, 48000, [](std::size_t, int) { return 0.5f; }));
  auto cue = audio_cue("dc.wav");
  // The file lasts 0.1 s; looping keeps it sounding, so the end comes from the stop and its 0.3 s
  // fade.
  cue->loop = true;
  cue->volume = -6.0;
  Finishes finishes;
  fx.engine->play(cue, cue->snapshot(), finishes.callback());
  auto stream = fx.streams(cue->id).at(0);
  const float start = stream->live().master();
  const auto begin = std::chrono::steady_clock::now();
  fx.engine->stop(cue->id, 0.3);
  EXPECT_FALSE(fx.engine->player_ready(cue->id));  // out of the map at once
  std::vector<float> masters;
  while (finishes.count.load() == 0 && std::chrono::steady_clock::now() - begin < std::chrono::seconds(3)) {
    masters.push_back(stream->live().master());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  ASSERT_EQ(finishes.count.load(), 1);
  EXPECT_GE(took, 0.3);
  EXPECT_LT(took, 1.5);
  // Sorted when read backwards means the gain never rose between samples during the fade.
  EXPECT_TRUE(std::is_sorted(masters.rbegin(), masters.rend()));
  // The fall is relative to the starting gain: 60 dB is a factor of 0.001, so about 0.501 ends at
  // 0.000501.
  EXPECT_NEAR(stream->live().master(), start * 0.001f, 1e-6);
}

TEST(AudioPlayer, PauseHoldsThePositionAndSeeksLandOrEnd) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  fx.add_file("c.wav", counting(3000));
  fx.warm_up();
  auto cue = audio_cue("c.wav");
  Finishes finishes;
  fx.engine->play(cue, cue->snapshot(), finishes.callback());
  auto player = fx.streams(cue->id).at(0);
  ASSERT_TRUE(wait_until([&] { return player->on_warm_stream(); }));
  auto device = device_stream(*fx.backend, std::nullopt);
  std::vector<float> played, block;
  for (int i = 0; i < 3; ++i) {
    pump_ready(*device, *player, block);
    played.insert(played.end(), block.begin(), block.end());
  }
  fx.engine->pause(cue->id);
  // The paused blocks are checked but not added to played, so the frames on either side of the
  // pause must join up there.
  for (int i = 0; i < 5; ++i) {
    device->pump(block);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float v) { return v == 0.0f; }));
  }
  fx.engine->resume(cue->id);
  // All 3000 frames are rendered already (the material is in the ring): a seek during
  // the drain brings playback back to the requested time.
  ASSERT_TRUE(wait_until([&] { return player->eof(); }));
  // This fourth block is taken before the seek and runs on from frame 768, where the pause began.
  pump_ready(*device, *player, block);
  played.insert(played.end(), block.begin(), block.end());
  fx.engine->seek(cue->id, 0.01);  // frame 480
  for (int i = 0; i < 3; ++i) {
    pump_ready(*device, *player, block);
    played.insert(played.end(), block.begin(), block.end());
  }
  const auto left = channel_of(played, 2, 0);
  ASSERT_EQ(left.size(), 7u * 256u);
  for (std::size_t k = 0; k < 4 * 256; ++k) ASSERT_NEAR(left[k], (k + 1) / 10000.0, 1e-7) << k;  // no frame lost
  // The seek to 0.01 s lands on frame 480, whose value is 481 / 10000; it opens the first block
  // after the seek, with nothing left over from the old position.
  EXPECT_NEAR(left[4 * 256], 481 / 10000.0, 1e-7);
  // Past the end: the cue ends instead of waiting.
  fx.engine->seek(cue->id, 10.0);
  for (int i = 0; i < 50 && device->pump(block) && finishes.count.load() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));
}

TEST(AudioPlayer, LostWarmLinkEndsItsStreamAndLeavesTheFinalFields) {
  OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  // Ten seconds of audio: the 8 blocks pumped below are 2048 frames, so the run cannot have ended
  // by playing out.
  fx.add_file("long.wav", counting(480000));
  fx.warm_up();
  auto cue = audio_cue("long.wav");
  Finishes finishes;
  LogCapture log;
  fx.engine->play(cue, cue->snapshot(), finishes.callback());
  auto player = fx.streams(cue->id).at(0);
  ASSERT_TRUE(wait_until([&] { return player->on_warm_stream(); }));
  auto device = device_stream(*fx.backend, std::nullopt);
  std::vector<float> block;
  for (int i = 0; i < 8; ++i) pump_ready(*device, *player, block);
  ASSERT_TRUE(player->on_warm_stream());
  // A progress above zero comes first, or the final check for 0.0 would pass without any reset.
  ASSERT_TRUE(wait_until([&] { return cue->_play_progress.load() > 0.0; }));
  device->set_active(false);  // the device stops running the stream
  ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));
  EXPECT_NE(log.text().find("[AudioEngine] Liaison avec la sortie None interrompue pendant la lecture"),
            std::string::npos);
  EXPECT_TRUE(player->wait_finished(1.0));  // its run and its worker are over
  // Leaves time for a late progress or status write from the run, which would replace the final
  // values.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
  EXPECT_EQ(cue->_play_progress.load(), 0.0);
}

// Once a run has ended on its own and its owner lets it go, nothing keeps its streams
// or its decoded audio alive: neither the warm stream that carried it nor the device
// stream it opened for itself.
TEST(AudioPlayer, AnEndedRunFreesItsStreamsAndItsDecodedAudio) {
  for (const bool warm : {true, false}) {
    SCOPED_TRACE(warm ? "on a warm stream" : "on a stream of its own");
    OfflineEngine fx(make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
    if (warm) fx.warm_up();
    // Weak, so that watching the audio does not keep it alive. The reader sets it while the run
    // decodes.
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
    auto stream = std::dynamic_pointer_cast<StreamPlayer>(player->streams().at(0));
    ASSERT_TRUE(stream);
    // With warm streams the sign of a start is the link; otherwise it is the one device stream the
    // player opened for itself.
    ASSERT_TRUE(wait_until([&] { return stream->on_warm_stream() || (!warm && fx.backend->open_streams().size() == 1); }));
    EXPECT_EQ(stream->on_warm_stream(), warm);
    auto device = device_stream(*fx.backend, std::nullopt);
    std::vector<float> block;
    for (int i = 0; i < 40 && !stream->finished() && pump_ready(*device, *stream, block); ++i) {
    }
    ASSERT_TRUE(wait_until([&] { return finishes.count.load() == 1; }));
    // The run's thread may hold references of its own, so it has to be over before the expiry
    // checks.
    ASSERT_TRUE(player->join_for(2.0));
    const std::weak_ptr<StreamPlayer> watch = stream;
    stream.reset();
    player.reset();
    // The test's own references are gone while the engine, the device stream and the cue still
    // exist, so a reference kept by one of them would show here.
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(decoded.expired());
  }
}

TEST(AudioPlayer, FailingWorkerLogsAndEndsTheRun) {
  auto backend = std::make_shared<OfflineAudioBackend>();
  LogCapture log;
  auto run = std::make_shared<RunFlags>();
  std::atomic<int> done{0};
  std::atomic<int> renders{0};
  StreamPlayer::Params params;
  params.span = *select_span(counting(480000), 0.0, -1.0, 0.0, 0.0);
  params.config.total_ch = 2;
  params.config.ch_vol = {{1, 1.0}};
  params.run = run;
  params.on_done = [&] { ++done; };
  params.backend = backend;
  // Called before a render: three go through and the fourth throws, inside the worker.
  params.before_render = [&] {
    if (++renders > 3) throw std::runtime_error("rendu impossible");
  };
  auto player = std::make_shared<StreamPlayer>(params);
  player->start();
  ASSERT_TRUE(wait_until([&] { return done.load() == 1; }));
  // One failing worker stops the whole run through the shared flags, and still reports itself
  // done.
  EXPECT_TRUE(run->stop.load());
  EXPECT_NE(log.text().find("[AudioEngine] Stream (None): pré-mixage en échec : rendu impossible"), std::string::npos);
  EXPECT_TRUE(player->wait_finished(1.0));
}

}  // namespace
}  // namespace tvx
