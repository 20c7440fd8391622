// The render chain of in-memory players and the resamplers, without threads or
// devices: trim and fades, routing onto device channels and console gains, loops and
// their joins, seeks (also past the end and after it), rates (also near the end and
// live ones that are not positive), the envelope and the effect.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "audio/console/console.h"
#include "audio/players/mix.h"
#include "audio/decoding/resampler.h"
#include "support/audio_player_fixture.h"

namespace tvx {
namespace {

using testing::make_audio;

// A renderer over generated sound, with its stream's live fields and effect.
struct Chain {
  Chain(DecodedAudioPtr audio, RoutingConfig config, double start = 0.0, double end = -1.0, double fade_in = 0.0,
        double fade_out = 0.0, bool loop = false, int loop_count = 0, SourceEnveloppe::Source env = {},
        audio_effects::EffectSettings fx = {})
      : live(config, 1.0, 1.0),
        effects(audio->sample_rate()),
        effect(fx),
        renderer(*select_span(audio, start, end, fade_in, fade_out), std::max(1, config.total_ch), loop, loop_count,
                 run, live, effects, &effect, std::move(env)) {
    if (fx.active()) effects.ensure(live.routing());
  }
  // Renders until `frames` output frames are made or the material ends.
  std::vector<float> render(std::size_t frames, std::size_t block = 1024) {
    std::vector<float> out;
    std::vector<float> buf(block * static_cast<std::size_t>(renderer.n_out()));
    while (out.size() < frames * static_cast<std::size_t>(renderer.n_out())) {
      const std::size_t n = renderer.render_into(buf.data(), block);
      out.insert(out.end(), buf.begin(), buf.begin() + static_cast<long>(n * static_cast<std::size_t>(renderer.n_out())));
      if (n < block) break;
    }
    return out;
  }

  RunFlags run;
  StreamLive live;
  EffectStates effects;
  audio_effects::EffectControl effect;
  MemoryRenderer renderer;
};

RoutingConfig stereo(std::optional<int> device = std::nullopt) {
  RoutingConfig config;
  config.device = device;
  config.total_ch = 2;
  config.ch_vol = {{1, 1.0}, {2, 1.0}};
  config.patch_map = {{1, 1}, {2, 2}};
  return config;
}

// A mono ramp whose value tells the frame: frame i holds (i + 1) / 1000.
DecodedAudioPtr counting(std::size_t frames, int rate = 48000) {
  return make_audio(frames, 1, rate, [](std::size_t i, int) { return static_cast<float>(i + 1) / 1000.0f; });
}

TEST(AudioResampler, BlockAndAccumulatorFollowTheirLimits) {
  const std::vector<float> three{0.0f, 1.0f, 2.0f};
  std::vector<float> out(8);
  EXPECT_EQ(_resample_block(three.data(), 3, 1, 0.0, 4, 1.0, out.data()), 2u);  // positions 0 and 1
  EXPECT_EQ(_resample_block(three.data(), 3, 1, 0.5, 2, 1.0, out.data()), 2u);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], 1.5f);

  const std::vector<float> five{0, 1, 2, 3, 4};
  AccumulatorStep step = _resample_from_accumulator(five.data(), 5, 1, 10, 1.5, 0.0, out.data());
  EXPECT_EQ(step.frames, 3u);  // 0, 1.5, 3.0: the next read starts at 4.5
  EXPECT_EQ(step.consumed, 4u);
  EXPECT_DOUBLE_EQ(step.phase, 0.5);
  step = _resample_from_accumulator(five.data(), 1, 1, 10, 1.5, 0.0, out.data());
  EXPECT_EQ(step.frames, 0u);
  EXPECT_EQ(step.consumed, 0u);
}

TEST(AudioResampler, AccumulatorCarriesItsPhaseAcrossCalls) {
  // A ramp read at 0.7 in calls of 5 frames matches one long read exactly.
  std::vector<float> ramp(400);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i);
  std::vector<float> joined, piece(5);
  std::size_t front = 0;
  double phase = 0.0;
  while (joined.size() < 300) {
    const AccumulatorStep step =
        _resample_from_accumulator(ramp.data() + front, ramp.size() - front, 1, 5, 0.7, phase, piece.data());
    ASSERT_GT(step.frames, 0u);
    joined.insert(joined.end(), piece.begin(), piece.begin() + static_cast<long>(step.frames));
    front += step.consumed;
    phase = step.phase;
  }
  for (std::size_t k = 0; k < joined.size(); ++k) ASSERT_NEAR(joined[k], 0.7 * static_cast<double>(k), 1e-3) << k;
}

TEST(AudioRender, TrimAndFadesShapeTheSpanWithoutCopyingIt) {
  struct Case {
    double start, end;
    std::optional<std::size_t> frames;  // nullopt: nothing selected
  };
  const auto audio = counting(48000);
  for (const Case& c : {Case{0.0, -1.0, 48000}, Case{0.0, 0.0, 48000}, Case{0.25, 5.0, 36000}, Case{0.25, 0.5, 12000},
                        Case{0.5, 0.5, std::nullopt}, Case{1.0, -1.0, std::nullopt}, Case{0.6, 0.4, std::nullopt}}) {
    const auto span = select_span(audio, c.start, c.end, 0.0, 0.0);
    ASSERT_EQ(span.has_value(), c.frames.has_value()) << c.start << " " << c.end;
    if (span) {
      EXPECT_EQ(span->frames, *c.frames);
      EXPECT_EQ(span->audio.get(), audio.get());  // the cache's samples, shared
    }
  }

  // 0.5 s of fade-in at 48000 Hz: exactly 24000 frames from 0.0 to 1.0.
  const auto dc = make_audio(48000, 1, 48000, [](std::size_t, int) { return 0.5f; });
  Chain in(dc, stereo(), 0.0, -1.0, 0.5);
  const auto left = testing::channel_of(in.render(48000), 2, 0);
  ASSERT_EQ(left.size(), 48000u);
  EXPECT_EQ(left[0], 0.0f);
  EXPECT_LT(left[23998], 0.5f);
  EXPECT_FLOAT_EQ(left[23999], 0.5f);
  EXPECT_NEAR(left[12000], 0.25f, 1e-4);

  // A fade-out longer than the span, looping: every pass falls from 1.0 to 0.0.
  Chain out(dc, stereo(), 0.0, 0.01, 0.0, 2.0, true, 2);
  const auto looped = testing::channel_of(out.render(2000), 2, 0);
  ASSERT_EQ(looped.size(), 960u);
  for (std::size_t pass : {0u, 480u}) {
    EXPECT_FLOAT_EQ(looped[pass], 0.5f);
    EXPECT_EQ(looped[pass + 479], 0.0f);
  }
}

TEST(AudioRender, RoutesSourceChannelsAndConsoleGains) {
  const auto audio = make_audio(1024, 2, 48000, [](std::size_t, int c) { return c == 0 ? 0.2f : 0.4f; });
  RoutingConfig config;
  config.total_ch = 4;
  config.ch_vol = {{1, 1.0}, {2, 0.5}, {3, 1.0}, {4, 1.0}, {6, 1.0}};  // 6 folds onto channel 4
  config.patch_map = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  console_state().set_channel_gain(3, 0.5);
  console_state().set_global_master(0.5);
  Chain chain(audio, config);
  chain.live.set_master(0.5);
  const auto out = chain.render(1024);
  console_state().reset_for_tests();
  ASSERT_EQ(out.size(), 4096u);
  EXPECT_FLOAT_EQ(out[0], 0.2f * 0.25f);               // source 1
  EXPECT_FLOAT_EQ(out[1], 0.4f * 0.5f * 0.25f);        // source 2 at its fader
  EXPECT_FLOAT_EQ(out[2], 0.4f * 0.25f * 0.5f);        // beyond the source: its last channel, console channel 3
  EXPECT_FLOAT_EQ(out[3], 0.4f * 0.25f * 2.0f);        // 4 and 6 add up
}

TEST(AudioRender, LoopsJoinSeamlesslyAndCountTheirPasses) {
  Chain chain(counting(1000), stereo(), 0.0, -1.0, 0.0, 0.0, true, 3);
  const auto left = testing::channel_of(chain.render(10000, 256), 2, 0);
  ASSERT_EQ(left.size(), 3000u);  // three passes, then the end
  for (std::size_t k = 0; k < left.size(); ++k) ASSERT_FLOAT_EQ(left[k], static_cast<float>(k % 1000 + 1) / 1000.0f) << k;
  EXPECT_TRUE(chain.renderer.eof());
  EXPECT_EQ(chain.run.loops.load(), 2);  // not raised at the final end
}

TEST(AudioRender, SeeksLandInTheSpanAndEndOrReviveIt) {
  // Trimmed to start at 0.1 s: a seek to 0.15 s plays span frame 2400.
  Chain chain(counting(48000), stereo(), 0.1);
  std::vector<float> buf(2 * 256);
  chain.renderer.request_seek(0.15);
  ASSERT_EQ(chain.renderer.render_into(buf.data(), 256), 256u);
  EXPECT_TRUE(chain.renderer.took_seek());
  EXPECT_FLOAT_EQ(buf[0], static_cast<float>(4800 + 2400 + 1) / 1000.0f);
  chain.renderer.request_seek(0.05);  // before the span: its start
  chain.renderer.render_into(buf.data(), 256);
  EXPECT_FLOAT_EQ(buf[0], static_cast<float>(4800 + 1) / 1000.0f);

  // Past the end: the pass ends at once instead of asking again without end.
  chain.renderer.request_seek(99.0);
  EXPECT_EQ(chain.renderer.render_into(buf.data(), 256), 0u);
  EXPECT_TRUE(chain.renderer.eof());
  // After the end a seek clears it and playback resumes.
  chain.renderer.request_seek(0.1);
  EXPECT_EQ(chain.renderer.render_into(buf.data(), 256), 256u);
  EXPECT_FALSE(chain.renderer.eof());
  EXPECT_FLOAT_EQ(buf[0], static_cast<float>(4800 + 1) / 1000.0f);
}

TEST(AudioRender, RatesInterpolateWithoutJumpsAndEndNearTheLastFrame) {
  // 0.75 across blocks of 100: every output frame sits at k × 0.75.
  Chain slow(counting(2000), stereo());
  slow.live.set_rate(0.75);
  const auto left = testing::channel_of(slow.render(1200, 100), 2, 0);
  ASSERT_EQ(left.size(), 1200u);
  for (std::size_t k = 0; k < left.size(); ++k) ASSERT_NEAR(left[k], (0.75 * k + 1) / 1000.0, 1e-5) << k;

  // At 1.5 the read position stops between the last two frames: the material ends.
  for (double rate : {1.5, 1.999, 3.0}) {
    Chain fast(counting(1001), stereo());
    fast.live.set_rate(rate);
    fast.render(100000, 64);
    EXPECT_TRUE(fast.renderer.eof()) << rate;
  }

  // A live rate that is not positive plays at 1.0, as at construction.
  for (double rate : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
    Chain chain(counting(500), stereo());
    chain.live.set_rate(rate);
    EXPECT_EQ(chain.live.rate(), 1.0);
    EXPECT_EQ(testing::channel_of(chain.render(10000), 2, 0).size(), 500u);
  }
}

TEST(AudioRender, EnvelopeFollowsFileTimeAndMasterChangesRamp) {
  auto cue = std::make_shared<AudioCue>();
  cue->volume_env.set({{0.0, -90.0}, {0.1, 0.0}});
  SourceEnveloppe::Source env = [cue] { return cue->volume_env.get(); };
  const auto dc = make_audio(48000, 1, 48000, [](std::size_t, int) { return 0.5f; });
  // Trimmed at 0.05 s: the envelope is read in file time, so the first frame sits halfway up.
  Chain chain(dc, stereo(), 0.05, -1.0, 0.0, 0.0, false, 0, env);
  auto left = testing::channel_of(chain.render(1024), 2, 0);
  EXPECT_NEAR(left[0], 0.5 * std::pow(10.0, -45.0 / 20.0), 1e-4);
  // At rate 2 the envelope moves through the file with the sound.
  Chain fast(dc, stereo(), 0.0, -1.0, 0.0, 0.0, false, 0, env);
  fast.live.set_rate(2.0);
  left = testing::channel_of(fast.render(2400), 2, 0);
  EXPECT_NEAR(left[1200], 0.5 * std::pow(10.0, -45.0 / 20.0), 1e-3);
  // An edit is heard at the next block.
  cue->volume_env.set({{0.0, -6.0}});
  left = testing::channel_of(fast.render(1024), 2, 0);
  EXPECT_NEAR(left[0], 0.5 * std::pow(10.0, -6.0 / 20.0), 1e-4);

  // A master change moves across the next block, not in one step.
  Chain ramp(dc, stereo());
  ramp.render(1024);
  ramp.live.set_master(0.0);
  left = testing::channel_of(ramp.render(1024), 2, 0);
  EXPECT_GT(left[0], 0.49f);
  EXPECT_EQ(left[1023], 0.0f);
  EXPECT_EQ(testing::channel_of(ramp.render(1024), 2, 0)[0], 0.0f);
}

TEST(AudioRender, EffectShapesTheSoundAndHearsLiveChanges) {
  const auto noise = make_audio(48000, 1, 48000, [](std::size_t i, int) { return std::sin(0.37 * i) * 0.3f; });
  const auto delay = audio_effects::EffectSettings::from_cue(true, "delay",
                                                             std::vector<std::pair<std::string, double>>{{"time", 5.0}, {"mix", 50.0}});
  Chain dry(noise, stereo());
  Chain wet(noise, stereo(), 0.0, -1.0, 0.0, 0.0, false, 0, {}, delay);
  Chain changed(noise, stereo(), 0.0, -1.0, 0.0, 0.0, false, 0, {}, delay);
  const auto d = dry.render(1024), w = wet.render(1024), c = changed.render(1024);
  EXPECT_NE(d, w);
  EXPECT_EQ(w, c);
  // A live parameter change is heard from the next block on.
  changed.effect.publish(audio_effects::EffectSettings::from_cue(
      true, "delay", std::vector<std::pair<std::string, double>>{{"time", 5.0}, {"mix", 90.0}}));
  EXPECT_NE(wet.render(1024), changed.render(1024));
}

// The mixer copies its routing only when it changes: a change after the first block is
// still heard, and a column's peak is the largest level wherever it falls in the block.
TEST(AudioMix, RoutingChangesAndPeaksReachEveryFrame) {
  ConsoleState console;
  RoutingConfig config;
  config.total_ch = 2;
  config.ch_vol = {{1, 1.0}};
  config.patch_map = {{1, 1}, {2, 2}};
  StreamLive live(config, 1.0, 1.0);
  BlockMixer mixer(2, 64);
  constexpr std::size_t FRAMES = 37;  // not a whole number of vector lanes
  std::vector<float> src(FRAMES, 0.25f);
  for (const std::size_t loud : {std::size_t{0}, std::size_t{13}, FRAMES - 1}) {
    std::vector<float> in = src;
    in[loud] = -0.75f;
    std::vector<float> out(FRAMES * 2, 0.0f);
    mixer.begin(live, nullptr, console);
    mixer.mix(in.data(), 1, FRAMES, nullptr, out.data(), nullptr, console);
    EXPECT_EQ(console.take_peaks()[1], 0.75f) << loud;
    EXPECT_EQ(out[loud * 2], -0.75f);
    EXPECT_EQ(out[FRAMES / 2 * 2 + 1], 0.0f);
  }
  config.ch_vol = {{2, 0.5}};
  live.set_routing(config);
  std::vector<float> out(FRAMES * 2, 0.0f);
  mixer.begin(live, nullptr, console);
  mixer.mix(src.data(), 1, FRAMES, nullptr, out.data(), nullptr, console);
  for (std::size_t k = 0; k < FRAMES; ++k) {
    ASSERT_EQ(out[k * 2], 0.0f) << k;
    ASSERT_EQ(out[k * 2 + 1], 0.125f) << k;
  }
  EXPECT_EQ(console.take_peaks()[2], 0.125f);
}

}  // namespace
}  // namespace tvx
