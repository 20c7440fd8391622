// Audio effects: catalogue, settings, channel state, the five processors against
// their reference values, block-split continuity, the dispatch's pass-through and
// fault handling, the live settings channel and the real-time rules (no allocation,
// no subnormal numbers left in the memories).
#include "audio/effects/audio_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/models/cue_fields.h"
#include "support/alloc_counter.h"


namespace tvx::audio_effects {
namespace {

using Params = std::vector<std::pair<std::string, double>>;
using Signal = std::vector<float>;

// Builds settings as a cue with its effect switched on would. Parameters left out of the list take
// the type's defaults, so a test names just the values it cares about.
EffectSettings fx(std::string_view type, const Params& params = {}) {
  return EffectSettings::from_cue(true, type, params);
}

// The generator is seeded on each call, so the same length, seed and amplitude give the same
// samples again. Tests rely on this when they compare two runs on "the same" noise.
Signal noise(std::size_t n, unsigned seed, float amplitude = 0.5f) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> u(-amplitude, amplitude);
  Signal s(n);
  for (auto& v : s) v = u(gen);
  return s;
}

// The index is not checked, so at must be below n.
Signal impulse(std::size_t n, std::size_t at = 0) {
  Signal s(n, 0.0f);
  s[at] = 1.0f;
  return s;
}

// Processes a copy of `input` through apply_effect, cut into blocks of the given
// sizes (repeated; the last block takes what is left).
Signal process(ChannelState& state, Signal input, const EffectSettings& settings,
               std::vector<std::size_t> blocks = {1024}) {
  // The signal was taken by value, so the caller's copy stays intact and can serve as the
  // reference for a comparison. The block list must hold at least one size above zero: an empty
  // list makes the modulo below divide by zero, and a list of zeros never advances pos.
  std::size_t pos = 0;
  for (std::size_t b = 0; pos < input.size(); ++b) {
    // With 2500 samples and the default list, the blocks are 1024, 1024 and 452.
    const std::size_t n = std::min(blocks[b % blocks.size()], input.size() - pos);
    // Each block must be reported as processed, so a test that uses this helper also fails when an
    // effect passes the block through or resets the channel. EXPECT is needed here because ASSERT
    // macros can only be used in functions returning void.
    EXPECT_EQ(apply_effect(state, std::span<float>(input).subspan(pos, n), settings), EffectOutcome::processed);
    pos += n;
  }
  return input;
}

// Starts from a new channel state, so the result depends on the input, the settings and the block
// sizes alone. Use process() instead where a test needs the memory left by earlier blocks.
Signal process_fresh(int samplerate, const Signal& input, const EffectSettings& settings,
                     std::vector<std::size_t> blocks = {1024}) {
  ChannelState state(samplerate);
  return process(state, input, settings, std::move(blocks));
}

// Comparing bytes is stricter than comparing floats: 0.0 and -0.0 differ here, and a NaN equals a
// NaN with the same bits. The sizes are compared first, so memcmp never reads past the shorter
// signal.
bool bits_equal(const Signal& a, const Signal& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Compares the memories of all five effects plus the sample rate. The values are compared with ==,
// so a state holding a NaN does not even equal its own copy. A memory added to ChannelState must
// be added here too, or the "untouched" and "reset" tests will not notice it.
bool same_memory(const ChannelState& a, const ChannelState& b) {
  for (std::size_t k = 0; k < a.reverb_combs.size(); ++k) {
    const auto &x = a.reverb_combs[k], &y = b.reverb_combs[k];
    if (x.buf != y.buf || x.idx != y.idx || x.filterstore != y.filterstore) return false;
  }
  for (std::size_t k = 0; k < a.reverb_allpasses.size(); ++k) {
    const auto &x = a.reverb_allpasses[k], &y = b.reverb_allpasses[k];
    if (x.buf != y.buf || x.idx != y.idx) return false;
  }
  return a.samplerate() == b.samplerate() && a.eq_bass_z == b.eq_bass_z && a.eq_treble_z == b.eq_treble_z &&
         a.eq16_z == b.eq16_z && a.comp_env == b.comp_env && a.delay_buf == b.delay_buf &&
         a.delay_idx == b.delay_idx;
}

// A state whose every memory holds something, so that "untouched" means something.
ChannelState used_state(int samplerate) {
  // 3000 samples are more than the longest reverb comb at 48000 Hz (1760), so the reverb lines go
  // round at least once at that rate.
  ChannelState state(samplerate);
  const Signal input = noise(3000, 99);
  for (auto type : EFFECT_ORDER) {
    Params loud;
    // A gain of 0 dB makes the equalisers skip their filters and leave the filter memory at zero,
    // so zero defaults are replaced by 6. Bass 0 becomes 6, for example, while the compressor's
    // threshold of -18 stays.
    for (const auto& [key, value] : default_params(type)) loud.emplace_back(key, value == 0.0 ? 6.0 : value);
    process(state, input, fx(type, loud));
  }
  return state;
}

// ---- Catalogue ------------------------------------------------------------------------

TEST(AudioEffectDefs, TableRowsAndMenu) {
  const std::vector<std::pair<std::string_view, std::string_view>> types{
      {"none", "Aucun"},
      {"eq", "Égaliseur (Graves/Aigus)"},
      {"eq16", "Égaliseur 16 bandes"},
      {"compressor", "Compresseur / Limiteur"},
      {"reverb", "Reverb"},
      {"delay", "Délai"}};
  // ASSERT stops the test here, because the loop below indexes both tables with the same i.
  ASSERT_EQ(EFFECT_DEFS.size(), types.size());
  for (std::size_t i = 0; i < types.size(); ++i) {
    EXPECT_EQ(EFFECT_DEFS[i].type, types[i].first);
    EXPECT_EQ(EFFECT_DEFS[i].label, types[i].second);
    // The pointers are compared, not the contents: the lookup must return the table's own row, not
    // a copy.
    EXPECT_EQ(find_effect(types[i].first), &EFFECT_DEFS[i]);
    // Ties the row order to the enum order: row i must have the enum value i. Inserting a row or
    // an enumerator in just one of the two places fails here.
    EXPECT_EQ(kind_of(types[i].first), static_cast<EffectKind>(i));
    for (const auto& row : EFFECT_DEFS[i].params) {
      EXPECT_TRUE(row.label.ends_with(" :")) << row.key;
      EXPECT_TRUE(row.unit.starts_with(" ")) << row.key;
      EXPECT_LE(row.minimum, row.default_value) << row.key;
      EXPECT_LE(row.default_value, row.maximum) << row.key;
    }
  }
  EXPECT_TRUE(EFFECT_DEFS[0].params.empty());
  // The processing order leaves out "none", which is why loops over EFFECT_ORDER can expect every
  // type to do something.
  EXPECT_EQ(std::vector<std::string_view>(EFFECT_ORDER.begin(), EFFECT_ORDER.end()),
            (std::vector<std::string_view>{"eq", "eq16", "compressor", "reverb", "delay"}));
  // Lookup is case-sensitive, and a miss gives a null pointer. An empty name is unknown, which is
  // a different kind from "none".
  EXPECT_EQ(find_effect("Reverb"), nullptr);
  EXPECT_EQ(kind_of(""), EffectKind::unknown);

  // Sixteen band rows made from the band table: whole-number labels ("1000 Hz :").
  const auto& bands = find_effect("eq16")->params;
  ASSERT_EQ(bands.size(), EQ16_BANDS.size());
  for (std::size_t i = 0; i < bands.size(); ++i) {
    EXPECT_EQ(bands[i].key, "band" + std::to_string(i));
    EXPECT_EQ(bands[i].label, std::to_string(EQ16_BANDS[i]) + " Hz :");
    EXPECT_EQ(bands[i].minimum, -12.0);
    EXPECT_EQ(bands[i].maximum, 12.0);
    EXPECT_EQ(bands[i].unit, " dB");
    EXPECT_EQ(bands[i].decimals, 1);
  }
  const auto& delay = find_effect("delay")->params;
  EXPECT_EQ(delay[0].maximum, DELAY_MAX_MS);
  EXPECT_EQ(delay[1].maximum, 95.0);
  EXPECT_EQ(find_effect("reverb")->params[0].decimals, 0);
}

// Parameters are compared as ordered pairs, so the order of the rows counts as well as their
// values.
TEST(AudioEffectDefs, DefaultParamsPerType) {
  Params eq16;
  for (int i = 0; i < 16; ++i) eq16.emplace_back("band" + std::to_string(i), 0.0);
  const std::map<std::string, Params> expected{
      {"eq", {{"bass", 0.0}, {"treble", 0.0}}},
      {"eq16", eq16},
      {"compressor", {{"threshold", -18.0}, {"ratio", 4.0}, {"makeup", 0.0}}},
      {"reverb", {{"size", 50.0}, {"damping", 50.0}, {"mix", 25.0}}},
      {"delay", {{"time", 350.0}, {"feedback", 35.0}, {"mix", 30.0}}},
      {"none", {}},
      {"", {}},
      {"Delay", {}},
      {"eq17", {}}};
  // A type that is not in the table, such as "Delay" or "eq17", yields an empty list rather than
  // an error.
  for (const auto& [type, params] : expected) EXPECT_EQ(default_params(type), params) << type;

  // The list returned is the caller's own: changing its time to 1 must not alter the 350 that the
  // next caller gets.
  auto mine = default_params("delay");
  mine[0].second = 1.0;
  EXPECT_EQ(default_params("delay")[0].second, 350.0);
}

// ---- Settings ----------------------------------------------------------------------------

TEST(AudioEffectSettings, FromTheCueFields) {
  EXPECT_EQ(EffectSettings().kind(), EffectKind::none);
  // The switch wins over the type: with it off, even a valid type gives kind none.
  EXPECT_EQ(EffectSettings::of(false, "reverb").kind(), EffectKind::none);  // switch off
  EXPECT_FALSE(EffectSettings::of(false, "reverb").active());
  // A misspelt type keeps its own kind, unknown, so it can be told apart from "no effect", yet it
  // is just as inactive.
  EXPECT_EQ(EffectSettings::of(true, "reverbe").kind(), EffectKind::unknown);
  EXPECT_FALSE(EffectSettings::of(true, "reverbe").active());

  // The pairs are given out of table order on purpose. value(i) follows the rows of the table, so
  // 0 is time, 1 is feedback and 2 is mix, whatever the order in the cue.
  const auto delay = fx("delay", {{"mix", 80.0}, {"size", 10.0}, {"time", 20.0}});
  EXPECT_TRUE(delay.active());
  EXPECT_EQ(delay.value(0), 20.0);
  EXPECT_EQ(delay.value(1), 35.0);  // absent: the default
  EXPECT_EQ(delay.value(2), 80.0);  // "size" belongs to another type: ignored

  // "band16" names no row, since the bands run from 0 to 15. Its 9.0 is dropped, and reading index
  // 16 gives 0.
  const auto eq16 = fx("eq16", {{"band0", 3.0}, {"band15", -3.0}, {"band16", 9.0}});
  EXPECT_EQ(eq16.value(0), 3.0);
  EXPECT_EQ(eq16.value(15), -3.0);
  EXPECT_EQ(eq16.value(16), 0.0);

  // A value that is no number cannot be processed: the effect is then left out.
  const auto bad = fx("compressor", {{"ratio", std::numeric_limits<double>::quiet_NaN()}});
  EXPECT_FALSE(bad.valid());
  EXPECT_FALSE(bad.active());
  EXPECT_FALSE(fx("eq", {{"bass", std::numeric_limits<double>::infinity()}}).active());

  // Straight from the cue's fields.
  AudioEffectFields cue;
  cue.afx_enabled = true;
  cue.afx_type = "delay";
  cue.afx_params.set("time", 20.0);
  EXPECT_EQ(EffectSettings::from_cue(cue.afx_enabled, cue.afx_type, cue.afx_params).value(0), 20.0);

  // Every change is a new generation, so channels know to recompute.
  auto s = fx("eq");
  const auto before = s.generation();
  s.set("bass", 1.0);
  EXPECT_NE(s.generation(), before);
  // Generations identify one settings object, not its contents: two objects built from equal
  // parameters still get different numbers.
  EXPECT_NE(fx("eq").generation(), fx("eq").generation());
}

// ---- Channel state ---------------------------------------------------------------------------

TEST(AudioEffectChannelState, BufferLengthsFollowTheRate) {
  struct Case {
    int rate;
    std::array<std::size_t, 4> combs;
    std::array<std::size_t, 2> allpasses;
    std::size_t delay;
  };
  // The reverb lengths are set for 44100 Hz and scaled by rate / 44100, rounded down: 1557 x 48000
  // / 44100 = 1694.7 gives 1694. The delay line holds two seconds. At 1 Hz the scaled reverb
  // lengths would be 0, so they are raised to 1, which keeps every buffer non-empty.
  const Case cases[] = {{44100, {1557, 1617, 1491, 1422}, {225, 556}, 88200},
                        {48000, {1694, 1760, 1622, 1547}, {244, 605}, 96000},
                        {96000, {3389, 3520, 3245, 3095}, {489, 1210}, 192000},
                        {1, {1, 1, 1, 1}, {1, 1}, 2}};
  for (const auto& c : cases) {
    const ChannelState state(c.rate);
    EXPECT_EQ(state.samplerate(), c.rate);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(state.reverb_combs[k].buf.size(), c.combs[k]) << c.rate;
    for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(state.reverb_allpasses[k].buf.size(), c.allpasses[k]) << c.rate;
    EXPECT_EQ(state.delay_buf.size(), c.delay) << c.rate;
  }
  // A rate of zero or less is refused at construction, so no state with a meaningless rate can
  // exist.
  EXPECT_THROW(ChannelState(0), std::invalid_argument);
  EXPECT_THROW(ChannelState(-48000), std::invalid_argument);
}

TEST(AudioEffectChannelState, ResetClearsEveryMemory) {
  ChannelState state = used_state(48000);
  // Checks first that the state really differs from a new one. Without this the test would also
  // pass if used_state() left everything at zero.
  ASSERT_FALSE(same_memory(state, ChannelState(48000)));
  state.reset();
  EXPECT_TRUE(same_memory(state, ChannelState(48000)));
}

TEST(AudioEffectChannelState, OnePerPatchKey) {
  // Key 3 appears twice and must give one state, hence a size of 3 for four keys.
  const int keys[] = {3, 1, 3, 12};
  ChannelStates states(44100, keys);
  EXPECT_EQ(states.size(), 3u);
  ASSERT_NE(states.find(1), nullptr);
  EXPECT_NE(states.find(1), states.find(3));
  EXPECT_EQ(states.find(12)->samplerate(), 44100);
  // A key that was not in the list gives null; the lookup does not create a state.
  EXPECT_EQ(states.find(2), nullptr);
}

// ---- Dispatch ------------------------------------------------------------------------------------

TEST(AudioEffectDispatch, NoEffectLeavesBlockAndStateAlone) {
  // Most cases ask for a mix of 100, so if the delay ran by mistake the block would visibly
  // change.
  const std::vector<std::pair<const char*, EffectSettings>> cases{
      {"none", fx("none", {{"mix", 100.0}})},
      {"switch off", EffectSettings::from_cue(false, "delay", Params{{"mix", 100.0}})},
      {"empty type", fx("")},
      {"misspelt type", fx("Delay", {{"mix", 100.0}})},
      {"bad parameter", fx("delay", {{"mix", 100.0}, {"time", std::numeric_limits<double>::quiet_NaN()}})},
      {"default settings", EffectSettings()}};
  const Signal input = noise(1024, 5);
  for (const auto& [what, settings] : cases) {
    ChannelState state = used_state(48000);
    const ChannelState before = state;
    Signal block = input;
    // The return value matters as much as the samples: unchanged tells the caller that no effect
    // ran, as opposed to one that ran and happened to alter nothing.
    EXPECT_EQ(apply_effect(state, block, settings), EffectOutcome::unchanged) << what;
    EXPECT_TRUE(bits_equal(block, input)) << what;
    EXPECT_TRUE(same_memory(state, before)) << what;
  }
  // An empty block, whatever the effect.
  for (auto type : EFFECT_ORDER) {
    // One parameter list serves all five types because keys foreign to a type are ignored. The two
    // gains keep eq and eq16 from being flat, so it is the empty block, not a flat setting, that
    // is tested.
    ChannelState state = used_state(48000);
    const ChannelState before = state;
    EXPECT_EQ(apply_effect(state, std::span<float>(), fx(type, {{"bass", 6.0}, {"band3", 6.0}})),
              EffectOutcome::unchanged);
    EXPECT_TRUE(same_memory(state, before)) << type;
  }
}

// The output of a signal must not depend on how the render chain cuts it into blocks.
TEST(AudioEffectDispatch, AnySplitIntoBlocksGivesTheSameSamples) {
  Params all_bands;
  // Odd bands get +7.5 dB and even bands -4 dB, so no band is flat and all sixteen filter memories
  // have to carry over between blocks.
  for (int i = 0; i < 16; ++i) all_bands.emplace_back("band" + std::to_string(i), i % 2 ? 7.5 : -4.0);
  const std::vector<std::pair<const char*, EffectSettings>> effects{
      {"eq", fx("eq", {{"bass", 9.0}, {"treble", -5.0}})},
      {"eq16", fx("eq16", all_bands)},
      {"compressor", fx("compressor", {{"threshold", -30.0}, {"ratio", 8.0}, {"makeup", 6.0}})},
      {"reverb", fx("reverb", {{"size", 90.0}, {"damping", 30.0}, {"mix", 60.0}})},
      {"delay", fx("delay", {{"time", 7.0}, {"feedback", 90.0}, {"mix", 50.0}})}};
  // Long enough for the delay line (96000 samples at 48000 Hz) to wrap; loud and
  // quiet passages so that the compressor both attacks and releases.
  Signal input = noise(110000, 11);
  // Scaling by 0.01 lowers samples 40000 to 69999 by 40 dB. Their peak falls from 0.5 to 0.005,
  // about -46 dB, which is under the compressor's -30 dB threshold.
  for (std::size_t i = 40000; i < 70000; ++i) input[i] *= 0.01f;

  std::mt19937 gen(3);
  for (const auto& [name, settings] : effects) {
    // The reference is the whole signal handled as a single block, where no state has to be
    // carried from one call to the next.
    const Signal whole = process_fresh(48000, input, settings, {input.size()});
    for (int trial = 0; trial < 3; ++trial) {
      std::vector<std::size_t> blocks;
      // The first trial uses tiny blocks of 1 to 4 samples. The others go up to 3000, which is
      // more than the 7 ms delay (about 336 samples), so echoes fall both inside a block and
      // across its edges.
      std::uniform_int_distribution<std::size_t> size(1, trial == 0 ? 4 : 3000);
      for (int i = 0; i < 200; ++i) blocks.push_back(size(gen));
      // Equality is to the bit, so per-block smoothing, or state rounded when it is stored between
      // calls, would fail here even if it were inaudible.
      EXPECT_TRUE(bits_equal(process_fresh(48000, input, settings, blocks), whole)) << name << " trial " << trial;
    }
  }
}

// Each effect reads and writes only its own memory: switching away and back resumes.
TEST(AudioEffectDispatch, SwitchingEffectsKeepsEachMemory) {
  const auto delay = fx("delay", {{"mix", 100.0}, {"feedback", 0.0}});  // 350 ms: 16800 samples
  ChannelState state(48000);
  // Only the first 4000 samples of the 16800-sample delay pass here, so the impulse is still
  // waiting in the line when the effect is switched.
  Signal out = process(state, impulse(4000), delay);
  process(state, noise(6000, 8), fx("eq", {{"bass", 6.0}, {"treble", 3.0}}));
  process(state, noise(2000, 9), fx("compressor"));
  // The delay's clock stands still while other effects run. The echo due at sample 16800 therefore
  // appears at index 12800 of this block; had the 8000 samples in between counted, it would come
  // out at index 4800.
  out = process(state, Signal(16000, 0.0f), delay);  // samples 4000 to 19999 of the delay's own clock
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The line kept the impulse; the other effects' input was never written into it.
    EXPECT_FLOAT_EQ(out[i], i == 16800 - 4000 ? 1.0f : 0.0f) << i;
  }
}

TEST(AudioEffectDispatch, NonFiniteOutputResetsTheChannelToSilence) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    EffectSettings settings;
    float bad_sample;
  };
  // Two cases start from finite samples and overflow inside the effect. A makeup of 12 dB
  // multiplies by about 3.98, so 1e38 becomes 3.98e38, above the largest float of about 3.4e38.
  const Case cases[] = {{"delay fed a NaN", fx("delay"), nan},
                        {"reverb fed a NaN", fx("reverb"), nan},
                        {"eq overflowing", fx("eq", {{"bass", 12.0}}), 3e38f},
                        {"eq16 fed an infinity", fx("eq16", {{"band4", 3.0}}), std::numeric_limits<float>::infinity()},
                        {"compressor overflowing", fx("compressor", {{"ratio", 1.0}, {"makeup", 12.0}}), 1e38f}};
  for (const auto& c : cases) {
    ChannelState state = used_state(48000);
    Signal block = noise(512, 4);
    // Samples 0 to 99 and 400 to 511 stay ordinary noise, yet the check below wants the whole
    // block silent, not just the part that went bad.
    std::fill(block.begin() + 100, block.begin() + 400, c.bad_sample);
    EXPECT_EQ(apply_effect(state, block, c.settings), EffectOutcome::reset) << c.what;
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float v) { return v == 0.0f; })) << c.what;
    // The state was filled by all five effects beforehand, so this shows that a fault clears the
    // memories of every effect and not only those of the one that failed.
    EXPECT_TRUE(same_memory(state, ChannelState(48000))) << c.what;
    // The next block plays as from a new channel.
    const Signal next = noise(512, 6);
    // Without the reset, a NaN left in a feedback path would come back in every later block.
    // process() also checks that this block is reported as processed again.
    EXPECT_TRUE(bits_equal(process(state, next, c.settings), process_fresh(48000, next, c.settings))) << c.what;
  }
}

// ---- Live settings and fault report -------------------------------------------------------------

TEST(AudioEffectControl, PublishedSettingsReachTheNextRead) {
  // The constructor's settings are already readable; no publish is needed before the first read.
  EffectControl control(fx("eq", {{"bass", 3.0}}));
  EffectSettings current;
  ASSERT_TRUE(control.read(current));
  EXPECT_EQ(current.kind(), EffectKind::eq);
  EXPECT_EQ(current.value(0), 3.0);

  const auto next = fx("delay", {{"time", 12.0}});
  control.publish(next);
  ASSERT_TRUE(control.read(current));
  EXPECT_EQ(current.kind(), EffectKind::delay);
  // The generation travels with the copy, so a reader can tell that the settings changed by
  // comparing numbers.
  EXPECT_EQ(current.generation(), next.generation());
  EXPECT_EQ(control.settings().value(0), 12.0);
}

// Render threads copy settings while the GUI thread replaces them: every copy must
// be one published value, never a mixture of two.
TEST(AudioEffectControl, ReadsAreNeverTorn) {
  // Every band has the same value within one set, so a copy that mixes the two sets holds both 1
  // and 2.
  Params ones, twos;
  for (int i = 0; i < 16; ++i) {
    ones.emplace_back("band" + std::to_string(i), 1.0);
    twos.emplace_back("band" + std::to_string(i), 2.0);
  }
  const EffectSettings a = fx("eq16", ones), b = fx("eq16", twos);
  EffectControl control(a);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 200000; ++i) control.publish(i % 2 ? a : b);
    done = true;
  });
  long reads = 0, torn = 0;
  EffectSettings current;
  // Runs until the writer has finished and at least 1000 reads have succeeded. The second
  // condition covers a writer that ends before this loop gets going.
  while (!done || reads < 1000) {
    // A read may fail while a publish is under way. Such a try is not counted, and the loop simply
    // tries again.
    if (!control.read(current)) continue;
    ++reads;
    // The first band decides which set the copy should be, and the byte comparison then checks all
    // the rest, the generation included. A copy starting with 1 but carrying a 2 or b's generation
    // counts as torn.
    const EffectSettings& expected = current.value(0) == 1.0 ? a : b;
    if (std::memcmp(&current, &expected, sizeof current) != 0) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0);
}

// Two things are followed: resets() counts every reset, while take_reset_report() answers true a
// single time in the life of the control.
TEST(AudioEffectControl, ResetIsReportedOncePerCue) {
  EffectControl control(fx("reverb"));
  EXPECT_FALSE(control.take_reset_report());
  ChannelState state(48000);
  Signal block(256, std::numeric_limits<float>::quiet_NaN());
  EffectSettings current;
  control.read(current);
  // The first pass resets the channel and overwrites the block with zeros. The second pass gets
  // those zeros, so it is processed normally and adds nothing to the count.
  for (int i = 0; i < 2; ++i) {
    if (apply_effect(state, block, current) == EffectOutcome::reset) control.report_reset();
  }
  EXPECT_EQ(control.resets(), 1u);  // the silenced block was finite the second time
  block.assign(256, std::numeric_limits<float>::infinity());
  if (apply_effect(state, block, current) == EffectOutcome::reset) control.report_reset();
  EXPECT_EQ(control.resets(), 2u);
  EXPECT_TRUE(control.take_reset_report());
  EXPECT_FALSE(control.take_reset_report());
  // A further reset after the report was taken is not announced again, which keeps a cue that
  // fails over and over from filling the log.
  control.report_reset();
  EXPECT_FALSE(control.take_reset_report());
  const std::string line = control.reset_log_line("cue-42");
  EXPECT_TRUE(line.starts_with("[AudioEngine] ")) << line;
  EXPECT_NE(line.find("cue-42"), std::string::npos) << line;
  EXPECT_NE(line.find("\"reverb\""), std::string::npos) << line;
}

// ---- Real-time rules -------------------------------------------------------------------------------

TEST(AudioEffectRealTime, BlocksAllocateNothing) {
  // Everything that allocates, such as the vectors, the channel state and the noise, is built
  // before counting starts.
  std::vector<EffectSettings> settings;
  for (auto type : EFFECT_ORDER) {
    Params params;
    // Zero defaults become 4 so that the filters really run; at 0 dB they would be skipped and
    // their code would not be measured.
    for (const auto& [key, value] : default_params(type)) params.emplace_back(key, value == 0.0 ? 4.0 : value);
    settings.push_back(fx(type, params));
  }
  EffectControl control(settings[0]);
  ChannelState state(48000);
  Signal block = noise(1024, 2);
  EffectSettings current;

  testing::AllocationCount counted;
  for (const auto& s : settings) {
    control.publish(s);
    for (int i = 0; i < 8; ++i) {
      control.read(current);
      apply_effect(state, block, current);
    }
    // One NaN is enough to force the reset path, which must not allocate either.
    block[7] = std::numeric_limits<float>::quiet_NaN();
    if (apply_effect(state, block, current) == EffectOutcome::reset) control.report_reset();
  }
  // Counting stops before the checks, because a failing check builds messages and would add
  // allocations of its own.
  counted.stop();
  EXPECT_EQ(counted.allocations(), 0);
  // One reset per effect, five in all. The count is kept across publish(), since the same control
  // served every effect.
  EXPECT_EQ(control.resets(), settings.size());
}

// Decaying tails must not leave subnormal numbers in the memories: on x86 every
// operation on them costs about a hundred normal ones, for as long as they last.
TEST(AudioEffectRealTime, TailsDecayToZeroNotToSubnormals) {
#if !(defined(__SSE__) || defined(__x86_64__))
  // Ends the test at run time only; the code below is still compiled on every platform.
  GTEST_SKIP() << "flushing subnormals is only done on x86";
#endif
  Params bands;
  for (int i = 0; i < 8; ++i) bands.emplace_back("band" + std::to_string(i), 12.0);  // slow low bands
  // All three decay far below the float range within the test. With 1 ms and a feedback of 0.95,
  // the delay loses a factor of 0.95 every 48 samples and passes 1.2e-38, the smallest normal
  // float, after about 1700 rounds or 1.7 s.
  const std::vector<EffectSettings> effects{fx("eq16", bands), fx("reverb", {{"size", 0.0}, {"damping", 0.0}}),
                                            fx("delay", {{"time", 1.0}, {"feedback", 95.0}})};
  auto subnormal = [](double v) { return std::fpclassify(v) == FP_SUBNORMAL; };
  // Floats need their own check: a subnormal float widened to double is a normal double, so the
  // version above would miss it.
  auto subnormal_f = [](float v) { return std::fpclassify(v) == FP_SUBNORMAL; };
  for (const auto& settings : effects) {
    ChannelState state(48000);
    process(state, impulse(1024), settings);
    long found = 0;
    Signal silence(1024, 0.0f);
    for (int block = 0; block < 2000; ++block) {  // 43 s of silence
      // process() works on a copy, so the silence stays silent for every round and only the tail
      // is left in the memories.
      process(state, silence, settings);
      for (const auto& z : state.eq16_z) found += std::count_if(z.begin(), z.end(), subnormal);
      for (const auto& comb : state.reverb_combs) found += subnormal(comb.filterstore);
      // The small filter memories are checked after every block, the long buffers only after every
      // 50th, 40 scans in all, to keep the test short.
      if (block % 50 == 0) {
        for (const auto& comb : state.reverb_combs) found += std::count_if(comb.buf.begin(), comb.buf.end(), subnormal_f);
        found += std::count_if(state.delay_buf.begin(), state.delay_buf.end(), subnormal_f);
      }
    }
    EXPECT_EQ(found, 0) << static_cast<int>(settings.kind());
  }
}

// ---- Equalisers --------------------------------------------------------------------------------------

TEST(AudioEffectEq, ReferenceCoefficients) {
  // The five coefficients are the three on the input followed by the two on the output, with the
  // leading output coefficient taken as 1. For the high shelf at half the rate this gives
  // (0.567828 + 0.657620 + 0.238231) / (1 + 1.385992 + 0.534432) = 0.501, which is -6 dB.
  struct Case {
    const char* what;
    Coeffs got;
    Coeffs expected;
  };
  const Case cases[] = {
      {"low shelf 150 Hz +6 dB", _shelf_coeffs(48000, 150, 6, false),
       {1.004831, -1.976503, 0.972210, -1.976637, 0.976907}},
      {"high shelf 4000 Hz -6 dB", _shelf_coeffs(48000, 4000, -6, true),
       {0.567828, -0.657620, 0.238231, -1.385992, 0.534432}},
      {"peak 1000 Hz +12 dB Q 2", _peaking_coeffs(48000, 1000, 12, 2.0),
       {1.047969, -1.950982, 0.919848, -1.950982, 0.967817}}};
  for (const auto& c : cases) {
    // The expected values are rounded to six decimals and so may be off by 5e-7; the tolerance is
    // just above that.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(c.got[i], c.expected[i], 5.1e-7) << c.what << " [" << i << "]";
  }
  // At 0 dB each filter is the identity exactly.
  for (const Coeffs& c : {_shelf_coeffs(44100, 150, 0, false), _shelf_coeffs(96000, 4000, 0, true),
                          _peaking_coeffs(48000, 63, 0, EQ16_Q)}) {
    // With a leading 1 and equal input and output coefficients, the two halves of the filter
    // cancel and the output is the input.
    EXPECT_EQ(c[0], 1.0);
    EXPECT_EQ(c[1], c[3]);
    EXPECT_EQ(c[2], c[4]);
  }
}

// What the filters do to a signal, once settled: the shelves' gains at 0 Hz and at
// half the rate, and a band's gain at its centre.
TEST(AudioEffectEq, ReferenceGains) {
  struct Case {
    const char* what;
    EffectSettings settings;
    double frequency;  // of the test sine; 0: DC, 24000: alternating samples
    double gain_db;
  };
  const Case cases[] = {{"bass +6 at DC", fx("eq", {{"bass", 6.0}}), 0.0, 6.0},
                        {"treble -6 at half the rate", fx("eq", {{"treble", -6.0}}), 24000.0, -6.0},
                        {"band 1000 Hz +12 at 1000 Hz", fx("eq16", {{"band8", 12.0}}), 1000.0, 12.0},
                        {"band 63 Hz -9 at 63 Hz", fx("eq16", {{"band2", -9.0}}), 63.0, -9.0}};
  for (const auto& c : cases) {
    // Two seconds of signal: the first lets the filter settle and the second is measured. At 24000
    // Hz the cosine is simply +0.1, -0.1, +0.1 and so on.
    Signal input(96000);
    for (std::size_t i = 0; i < input.size(); ++i) {
      input[i] = static_cast<float>(0.1 * std::cos(2 * std::numbers::pi * c.frequency * i / 48000.0));
    }
    const Signal out = process_fresh(48000, input, c.settings);
    float peak = 0.0f;
    for (std::size_t i = 48000; i < out.size(); ++i) peak = std::max(peak, std::abs(out[i]));
    // The gain is the output peak relative to the input's 0.1. A bass gain of +6 dB should give a
    // peak of about 0.1995; the tolerance of 0.02 dB is roughly 0.2 percent.
    EXPECT_NEAR(20 * std::log10(peak / 0.1), c.gain_db, 0.02) << c.what;
  }
}

TEST(AudioEffectEq, FlatSettingsPassAndSkippedFiltersKeepTheirMemory) {
  const Signal input = noise(2048, 21);
  // The last one is flat as well: "band16" does not exist, so its 6 dB is ignored.
  for (const auto& flat : {fx("eq"), fx("eq16"), fx("eq16", {{"band16", 6.0}})}) {
    ChannelState state = used_state(48000);
    const ChannelState before = state;
    // A flat equaliser counts as processed, unlike an inactive effect, but it must return the very
    // same bits and leave the filter memories as they were.
    EXPECT_TRUE(bits_equal(process(state, input, flat), input));
    EXPECT_TRUE(same_memory(state, before));
  }

  // Bass only: the treble memory is untouched; a shelf switched off and on again
  // resumes from the memory it had, with the coefficients of the new gain.
  ChannelState state(48000);
  process(state, input, fx("eq", {{"bass", 6.0}}));
  EXPECT_EQ(state.eq_treble_z, BiquadState{});
  const BiquadState kept = state.eq_bass_z;
  // Bass is absent here and so 0 dB: both shelves are skipped, and the bass memory must survive
  // the block.
  process(state, input, fx("eq", {{"treble", 0.0}}));
  EXPECT_EQ(state.eq_bass_z, kept);
  BiquadState z = kept;
  Signal expected = input;
  // Rebuilds the expected block by hand: the kept memory run through the coefficients of the new
  // -3 dB gain. Clearing the memory, or reusing the +6 dB coefficients, would give other samples.
  _biquad_process(expected, _shelf_coeffs(48000, BASS_FREQ, -3.0, false), z);
  EXPECT_TRUE(bits_equal(process(state, input, fx("eq", {{"bass", -3.0}})), expected));
}

// Bands and shelves whose frequency comes too close to half the rate are left out:
// past it their filters grow without bound (a 22.05 kHz file with eq16 must play).
TEST(AudioEffectEq, FiltersNearHalfTheRateAreSkipped) {
  struct Case {
    int rate;
    std::string key;
    bool skipped;
  };
  // Two limits are at work. A band is skipped from 0.45 x the rate upwards: at 14000 Hz the limit
  // is 6300, at 14001 it is 6300.45 and the 6300 Hz band runs. A shelf is skipped from half the
  // rate upwards: at 8000 Hz the limit is 4000, at 8001 it is 4000.5 and the treble runs.
  const Case cases[] = {{22050, "band15", true},   // 16000 Hz, past half the rate
                        {22050, "band13", true},   // 10000 Hz = 0.4535 x the rate
                        {22050, "band12", false},  // 6300 Hz
                        {14000, "band12", true},   // 6300 Hz = 0.45 x the rate exactly
                        {14001, "band12", false},
                        {32000, "band15", true},
                        {48000, "band15", false},
                        {8000, "treble", true},  // 4000 Hz = half the rate
                        {8001, "treble", false},
                        {6000, "treble", true},
                        {300, "bass", true},
                        {301, "bass", false}};
  for (const auto& c : cases) {
    const bool shelf = c.key == "bass" || c.key == "treble";
    const Signal input = noise(static_cast<std::size_t>(c.rate), 31);
    ChannelState state(c.rate);
    const Signal out = process(state, input, fx(shelf ? "eq" : "eq16", {{c.key, 12.0}}));
    // A skipped filter must leave the samples bit-identical and its memory at zero; one that runs
    // must change both.
    EXPECT_EQ(bits_equal(out, input), c.skipped) << c.rate << " " << c.key;
    const bool memory_clear = same_memory(state, ChannelState(c.rate));
    EXPECT_EQ(memory_clear, c.skipped) << c.rate << " " << c.key;
  }

  // Every band at +12 or -12 dB on five seconds of noise at 22050 Hz stays bounded
  // (and finite: process() expects no block to have been reset).
  for (double gain : {12.0, -12.0}) {
    Params bands;
    for (int i = 0; i < 16; ++i) bands.emplace_back("band" + std::to_string(i), gain);
    const Signal out = process_fresh(22050, noise(5 * 22050, 41, 0.25f), fx("eq16", bands));
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    // The bound is deliberately loose against an input peak of 0.25: it tells a strong boost from
    // a filter that grows without limit.
    EXPECT_LT(peak, 10.0f) << gain;
  }
}

// ---- Compressor-limiter ----------------------------------------------------------------------------------

TEST(AudioEffectCompressor, SettledOutputOfAConstantSignal) {
  struct Case {
    const char* what;
    Params params;
    float level;
    double expected;
  };
  // The gain reduction is the excess over the threshold times (1 - 1 / ratio). Full scale is 18 dB
  // over -18, so a ratio of 4 takes off 18 x 0.75 = 13.5 dB, a factor of 0.2113. Makeup is then
  // added, whether or not the signal was reduced.
  const Case cases[] = {{"defaults, full scale", {}, 1.0f, 0.211349},           // 18 dB over, -13.5 dB
                        {"ratio 20, full scale", {{"ratio", 20.0}}, 1.0f, 0.139637},  // -17.1 dB
                        {"ratio 1 does nothing", {{"ratio", 1.0}}, 1.0f, 1.0},
                        {"ratio below 1 acts as 1", {{"ratio", 0.5}}, 1.0f, 1.0},
                        {"-24 dB stays under the threshold", {}, 0.0630957f, 0.0630957},
                        {"makeup +12 dB", {{"threshold", 0.0}, {"makeup", 12.0}}, 0.5f, 0.5 * 3.981072},
                        {"silence", {{"makeup", 12.0}}, 0.0f, 0.0}};
  for (const auto& c : cases) {
    ChannelState state(48000);
    // One second is many times the 5 ms attack, so the last sample shows the settled gain.
    const Signal out = process(state, Signal(48000, c.level), fx("compressor", c.params));
    EXPECT_NEAR(out.back(), c.expected, 2e-6) << c.what;
  }
}

TEST(AudioEffectCompressor, EnvelopeAttackAndRelease) {
  ChannelState state(48000);
  const auto settings = fx("compressor");
  // Each coefficient is exp(-1 / (time x rate)), with 5 ms for the attack and 80 ms for the
  // release. At 48000 Hz these are exp(-1/240) = 0.995842 and exp(-1/3840) = 0.999740.
  EXPECT_NEAR(compressor_tuning(settings, 48000).attack_coef, 0.995842, 1e-6);
  EXPECT_NEAR(compressor_tuning(settings, 48000).release_coef, 0.999740, 1e-6);
  EXPECT_NEAR(compressor_tuning(settings, 44100).attack_coef, 0.995475, 1e-6);
  EXPECT_NEAR(compressor_tuning(settings, 44100).release_coef, 0.999717, 1e-6);

  // 240 samples are one attack time constant, so the envelope covers 1 - 1/e, about 63 percent, of
  // the way from 0 to 1.
  process(state, Signal(240, 1.0f), settings);  // 5 ms
  EXPECT_NEAR(state.comp_env, 1.0 - std::exp(-1.0), 1e-4);
  // A full second at level 1 brings the envelope to practically 1, so the release below starts
  // from a known value and should fall to 1/e, about 0.368.
  process(state, Signal(48000, 1.0f), settings);
  process(state, Signal(3840, 0.0f), settings);  // 80 ms
  EXPECT_NEAR(state.comp_env, std::exp(-1.0), 1e-4);
}

// ---- Reverb -----------------------------------------------------------------------------------------------

// The impulse response's first arrivals: one per comb through both allpasses, then
// the first allpass's echo, each scaled by (1 - feedback) / 4 = 0.04 at the default size.
TEST(AudioEffectReverb, ImpulseResponseScaledToUnityAtDc) {
  // A mix of 100 removes the dry impulse at sample 0. The length of 1700 ends the signal before
  // the next allpass echo, due at 1491 + 225 = 1716.
  const Signal out = process_fresh(44100, impulse(1700), fx("reverb", {{"mix", 100.0}}));
  const double scale = (1.0 - 0.84) / 4.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double unscaled = 0.0;
    if (i == 1422 || i == 1491 || i == 1557 || i == 1617) unscaled = 1.0;
    // The earliest comb arrival, 1422, repeated by the first allpass 225 samples later, with its
    // sign reversed.
    if (i == 1647) unscaled = -1.0;
    EXPECT_FLOAT_EQ(out[i], static_cast<float>(unscaled * scale)) << i;
  }
}

TEST(AudioEffectReverb, GainAtDcIsAtMostUnity) {
  for (double size : {0.0, 50.0, 100.0}) {
    for (double damping : {0.0, 50.0, 100.0}) {
      // Forty seconds are needed for the largest size, whose feedback of 0.98 loses only 2 percent
      // per round of the combs.
      const Signal out = process_fresh(44100, Signal(44100 * 40, 0.5f),
                                       fx("reverb", {{"size", size}, {"damping", damping}, {"mix", 100.0}}));
      // Settled: unity while the combs feed back, their (1 - feedback) when fully damped.
      const double expected = damping == 100.0 ? 0.5 * (1.0 - (0.7 + size / 100.0 * 0.28)) : 0.5;
      // Fully damped, the combs feed nothing back, so only the scaling remains: at size 50 that is
      // 0.5 x (1 - 0.84) = 0.08.
      EXPECT_NEAR(out.back(), expected, 5e-4) << size << " " << damping;
      // The maximum over the whole run is checked too, so the build-up may not overshoot the input
      // on its way to the settled level.
      EXPECT_LE(*std::max_element(out.begin(), out.end()), 0.5f + 5e-4f) << size << " " << damping;
    }
  }
}

TEST(AudioEffectReverb, DryAtMixZeroWhileTheTailBuilds) {
  const Signal input = noise(5000, 51);
  ChannelState state(48000);
  // The block is returned bit for bit, but the reverb still runs on it; the next check finds
  // non-zero samples in the first comb.
  EXPECT_TRUE(bits_equal(process(state, input, fx("reverb", {{"mix", 0.0}})), input));
  EXPECT_NE(std::count(state.reverb_combs[0].buf.begin(), state.reverb_combs[0].buf.end(), 0.0f),
            static_cast<long>(state.reverb_combs[0].buf.size()));
  // Raising the mix plays the tail of what came before.
  const Signal tail = process(state, Signal(1000, 0.0f), fx("reverb", {{"mix", 100.0}}));
  EXPECT_TRUE(std::any_of(tail.begin(), tail.end(), [](float v) { return v != 0.0f; }));
}

// ---- Delay ------------------------------------------------------------------------------------------------

TEST(AudioEffectDelay, ImpulseEchoesDecayByTheFeedback) {
  // The dry part is 1 - mix = 0.7. Echo number k comes at 16800 x k with a level of 0.3 x 0.35^(k
  // - 1): 0.3, 0.105, then 0.03675. The signal is just long enough to hold the third, at 50400.
  const Signal out = process_fresh(48000, impulse(50500), fx("delay"));
  for (std::size_t i = 0; i < out.size(); ++i) {
    double expected = 0.0;
    if (i == 0) expected = 0.7;
    if (i == 16800) expected = 0.3;
    if (i == 33600) expected = 0.3 * 0.35;
    if (i == 50400) expected = 0.3 * 0.35 * 0.35;
    EXPECT_NEAR(out[i], expected, 1e-7) << i;
  }
}

TEST(AudioEffectDelay, TimeFeedbackAndMixAreClamped) {
  struct Case {
    int rate;
    Params params;
    std::size_t delay_samples;
    double feedback;
    double mix;
  };
  // Time is held to at least 1 ms, 48 samples at 48000 Hz, and to at most one sample less than the
  // line, 95999 of 96000. Feedback is held to 0 to 0.95, so echoes always die away, and mix to 0
  // to 1.
  const Case cases[] = {{48000, {}, 16800, 0.35, 0.3},
                        {44100, {}, 15434, 0.35, 0.3},  // 0.35 x 44100 is just under 15435
                        {48000, {{"time", 0.0}}, 48, 0.35, 0.3},
                        {48000, {{"time", -20.0}}, 48, 0.35, 0.3},
                        {48000, {{"time", 0.5}}, 48, 0.35, 0.3},
                        {48000, {{"time", 5000.0}}, 95999, 0.35, 0.3},
                        {48000, {{"feedback", 100.0}}, 16800, 0.95, 0.3},
                        {48000, {{"feedback", -1.0}}, 16800, 0.0, 0.3},
                        {48000, {{"mix", 150.0}}, 16800, 0.35, 1.0},
                        {48000, {{"mix", -5.0}}, 16800, 0.35, 0.0}};
  for (const auto& c : cases) {
    const DelayTuning t = delay_tuning(fx("delay", c.params), c.rate);
    EXPECT_EQ(t.delay_samples, c.delay_samples) << c.rate;
    EXPECT_DOUBLE_EQ(t.feedback, c.feedback);
    EXPECT_DOUBLE_EQ(t.mix, c.mix);
  }
}

TEST(AudioEffectDelay, ShortDelayEchoesWithinTheBlockAndTheLineWraps) {
  // 1 ms at 48000 Hz: the echoes of an impulse fall inside its own block.
  ChannelState state(48000);
  const Signal out = process(state, impulse(1024), fx("delay", {{"time", 1.0}}));
  // The echoes at 48 and 96 depend on samples written earlier in the same block, so the line must
  // be written and read sample by sample, not a whole block at a time.
  EXPECT_NEAR(out[48], 0.3, 1e-7);
  EXPECT_NEAR(out[96], 0.3 * 0.35, 1e-7);

  // An impulse written just before the end of the line echoes after the wrap.
  ChannelState wrapping(48000);
  const Signal far = process(wrapping, impulse(110000, 90000), fx("delay"), {4096});
  // The echo falls on sample 106800, past the 96000 samples of the line, so the position has
  // started again from 0 before the impulse of sample 90000 is read back.
  EXPECT_NEAR(far[90000 + 16800], 0.3, 1e-7);
  // The position moves one step per sample, so after 110000 samples it stands at 14000.
  EXPECT_EQ(wrapping.delay_idx, 110000u - 96000u);
}

// Parameter values outside the controls' ranges act as the nearest value inside.
TEST(AudioEffectDispatch, OutOfRangeParametersActAsTheirClamp) {
  // Each row pairs a value outside the range, or an absent one, with the value it should act as.
  // The two rows of defaults also show that leaving a parameter out equals writing its default.
  const std::vector<std::tuple<const char*, EffectSettings, EffectSettings>> cases{
      {"reverb size 150", fx("reverb", {{"size", 150.0}}), fx("reverb", {{"size", 100.0}})},
      {"reverb mix -5", fx("reverb", {{"mix", -5.0}}), fx("reverb", {{"mix", 0.0}})},
      {"reverb damping 250", fx("reverb", {{"damping", 250.0}}), fx("reverb", {{"damping", 100.0}})},
      {"reverb defaults", fx("reverb"), fx("reverb", {{"size", 50.0}, {"damping", 50.0}, {"mix", 25.0}})},
      {"compressor ratio 0.5", fx("compressor", {{"ratio", 0.5}}), fx("compressor", {{"ratio", 1.0}})},
      {"delay time 0", fx("delay", {{"time", 0.0}}), fx("delay", {{"time", 1.0}})},
      {"delay feedback 300", fx("delay", {{"feedback", 300.0}}), fx("delay", {{"feedback", 95.0}})},
      {"delay defaults", fx("delay"), fx("delay", {{"time", 350.0}, {"feedback", 35.0}, {"mix", 30.0}})}};
  const Signal input = noise(20000, 61);
  for (const auto& [what, a, b] : cases) {
    // Both sides start from a new channel, and equality is to the bit, so the clamp must yield
    // exactly the boundary value and not merely one close to it.
    EXPECT_TRUE(bits_equal(process_fresh(48000, input, a), process_fresh(48000, input, b))) << what;
  }
}

}  // namespace
}  // namespace tvx::audio_effects
