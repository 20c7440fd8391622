/*
 * Checks the volume envelope, a list of points with a time in seconds and a level in dB, from the
 * reading of raw items to the gains filled in for an audio block. Random, very fine and very long
 * blocks are compared with a slow reference that works out each sample on its own. VolumeEnvField
 * publishes normalised snapshots through shared pointers, and SourceEnveloppe keeps the one it
 * last took. The order of the set and gains calls therefore decides when an old snapshot is freed,
 * which the tests follow with weak pointers and use counts.
 */
#include "core/models/enveloppe_volume.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <stdexcept>
#include <vector>

#include "core/models/json_values.h"
#include "support/alloc_counter.h"

namespace tvx {

// gtest finds this overload by argument-dependent lookup, so a failed comparison of two lists
// shows points such as [0.51, -20] instead of raw bytes.
void PrintTo(const EnvPoint& p, std::ostream* os) { *os << fmt::format("[{}, {}]", p.t, p.db); }

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// ---- Straightforward reference of the block gains ---------------------------

double reference_level(const EnvPoints& p, double t) {
  // The list must not be empty and must be sorted with distinct times. These two returns hold the
  // level flat outside the points and also bound the scan below: past them t is before the last
  // time, so p[j + 1] stays inside the list.
  if (t <= p.front().t) return p.front().db;
  if (t >= p.back().t) return p.back().db;
  std::size_t j = 0;
  while (p[j + 1].t <= t) ++j;
  return p[j].db + (t - p[j].t) * (p[j + 1].db - p[j].db) / (p[j + 1].t - p[j].t);
}

// Each time is computed from k, not by adding dt repeatedly, so no rounding error builds up along
// the block.
std::vector<float> gains_reference(const EnvPoints& p, double t0, long n, double dt) {
  std::vector<float> out;
  for (long k = 0; k < n; ++k) {
    const double l = reference_level(p, t0 + static_cast<double>(k) * dt);
    // Levels up to 1e-6 dB above silence give exactly 0; without this case -90 dB would give about
    // 3.2e-5.
    out.push_back(static_cast<float>(l <= DB_SILENCE + 1e-6 ? 0.0 : std::pow(10.0, l / 20.0)));
  }
  return out;
}

// Distance in float ulps between two finite, non-negative floats.
std::int64_t ulps(float a, float b) {
  // The bits of non-negative finite floats, read as integers, sort like the floats themselves, and
  // neighbouring floats differ by 1. A negative input, even -0.0f, would break this.
  std::int32_t ia = 0, ib = 0;
  std::memcpy(&ia, &a, sizeof a);
  std::memcpy(&ib, &b, sizeof b);
  return std::abs(static_cast<std::int64_t>(ia) - ib);
}

// ---- Normalisation ----------------------------------------------------------

TEST(EnveloppeNormaliser, MixedItemsOfARecord) {
  // 0.5004 rounds to 0.5 and, being later in the list, replaces the first item. The result then
  // gives way to 0.51, only 0.01 s after it. [-1, 99] is clamped to [0, 12] and [2, -200] to [2,
  // -90]; the text "nan" does read as a number but is dropped as non-finite.
  const Json items = Json::parse(R"([[0.5, -3.14159], [0.51, -20], ["pas un nombre", 1],
                                     [-1, 99], [0.5004, -4], ["nan", 0], [2, -200]])");
  EXPECT_EQ(normaliser(items), (EnvPoints{{0.0, 12.0}, {0.51, -20.0}, {2.0, -90.0}}));
}

TEST(EnveloppeNormaliser, ValuesThatAreNotAListGiveNothing) {
  // A text that holds a JSON list is not parsed a second time, and an object is not taken for a
  // list even with "0" as its key.
  for (const char* texte : {"null", "[]", "5", "\"[[0, 0]]\"", "{\"0\": [0, 0]}"}) {
    EXPECT_TRUE(normaliser(Json::parse(texte)).empty()) << texte;
  }
}

TEST(EnveloppeNormaliser, ItemsAreReadOrSkipped) {
  struct Case {
    const char* item;
    EnvPoints expected;
  };
  // Each item is wrapped in a list of its own, so an empty result means that this very item was
  // skipped. Booleans are refused although C++ would convert them to 1 and 0.
  const Case cases[] = {
      {R"([1, -3, "x", 4])", {{1.0, -3.0}}},  // extra elements ignored
      {R"(["1.5", " -3 "])", {{1.5, -3.0}}},  // texts holding numbers
      {R"([1])", {}},
      {R"([true, -3])", {}},
      {R"([1, false])", {}},
      {R"([1, null])", {}},
      {R"([[1], -3])", {}},
      {R"(["inf", 0])", {}},
      {R"([0, "-Infinity"])", {}},
      {R"("12")", {}},
      {R"({"t": 1, "db": 2})", {}},
  };
  for (const auto& c : cases) {
    Json list = Json::array();
    list.push_back(Json::parse(c.item));
    EXPECT_EQ(normaliser(list), c.expected) << c.item;
  }
  // JSON has no notation for NaN, so this item has to be built in memory.
  EXPECT_TRUE(normaliser(Json::array({Json::array({kNan, 0.0})})).empty());
}

TEST(EnveloppeNormaliser, TypedPoints) {
  struct Case {
    const char* nom;
    EnvPoints input;
    EnvPoints expected;
  };
  // Duplicates are settled on rounded times: 1.0001 and 0.9996 both become 1.0, and the later item
  // wins although its raw time is smaller. In the chain, a point is measured against the last one
  // kept, which it replaces; measured against the first point, 0.02 would have survived.
  const Case cases[] = {
      {"sorted by time", {{2, -1}, {0, -2}, {1, -3}}, {{0, -2}, {1, -3}, {2, -1}}},
      {"same millisecond: later item wins", {{1.0001, -1}, {2, 0}, {0.9996, -7}},
       {{1.0, -7}, {2, 0}}},
      {"0.02 s apart both survive", {{0.01, -1}, {0.03, -2}}, {{0.01, -1}, {0.03, -2}}},
      {"0.01 s apart: the later survives", {{0.5, -1}, {0.51, -2}}, {{0.51, -2}}},
      {"a chain collapses to its last point", {{0.0, -1}, {0.01, -2}, {0.02, -3}, {0.03, -4}},
       {{0.03, -4}}},
      {"clamps", {{-1, 20}, {1, -200}}, {{0, 12}, {1, -90}}},
      {"non-finite points dropped", {{kNan, 0}, {1, kInf}, {-kInf, 0}, {2, -1}}, {{2, -1}}},
      // Ties go to the even digit; 1.0005 is stored just below the halfway point.
      {"ties of rounding", {{1.0625, -6.125}, {1.0005, -3.14159}, {3.0015, -0.125}},
       {{1.0, -3.14}, {1.062, -6.12}, {3.002, -0.12}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normaliser(c.input), c.expected) << c.nom;
    // A normalised list must pass through unchanged, since lists go through this function again
    // when they are read back from a record.
    EXPECT_EQ(normaliser(c.expected), c.expected) << c.nom << " (idempotent)";
  }
}

TEST(EnveloppeNormaliser, LaterDuplicateWinsAmongMany) {
  EnvPoints pts;
  // The times cycle through 3, 2 and 1, giving 33 points for each. The last ones are i = 96, 97
  // and 98, hence -48.0, -48.5 and -49.0; points with equal times must keep their list order for
  // these to win.
  for (int i = 0; i < 99; ++i) pts.push_back({3.0 - i % 3, -0.5 * i});
  EXPECT_EQ(normaliser(pts), (EnvPoints{{1.0, -49.0}, {2.0, -48.5}, {3.0, -48.0}}));
}

TEST(EnveloppeNormaliser, RecordRoundTrip) {
  const EnvPoints pts{{0.0, 0.0}, {1.5, -6.25}};
  const Json j = envelope_to_json(pts);
  // The ".0" shows that whole values are stored as floating-point numbers; integers would be
  // written without it.
  EXPECT_EQ(j.dump(), "[[0.0,0.0],[1.5,-6.25]]");
  EXPECT_EQ(normaliser(j), pts);
}

// ---- Level and block gains --------------------------------------------------

TEST(EnveloppeLevel, InterpolatesInDecibelsAndStaysFlatOutside) {
  const EnvPoints pts{{1.0, -6.0}, {3.0, -12.0}};
  // Halfway in decibels is -9. Interpolating the linear gains instead would give about 0.376, or
  // -8.5 dB.
  EXPECT_DOUBLE_EQ(db_a(pts, 2.0), -9.0);
  EXPECT_DOUBLE_EQ(db_a(pts, 0.0), -6.0);
  EXPECT_DOUBLE_EQ(db_a(pts, 10.0), -12.0);
  EXPECT_DOUBLE_EQ(db_a(pts, 3.0), -12.0);
  EXPECT_DOUBLE_EQ(db_a({{4.0, -7.5}}, 0.0), -7.5);
  EXPECT_DOUBLE_EQ(db_a({{4.0, -7.5}}, 9.0), -7.5);
  // With no points the level is 0 dB, a neutral value, whereas gains_bloc returns no gains at all
  // for an empty list.
  EXPECT_EQ(db_a({}, 1.0), 0.0);
}

TEST(EnveloppeGainsBloc, RampFromSilence) {
  // The ramp climbs 45 dB per second, so the samples at 1.0, 1.5 and 2.0 s are at -45, -22.5 and 0
  // dB.
  const EnvPoints pts{{0.0, -90.0}, {2.0, 0.0}};
  auto g = gains_bloc(pts, 1.0, 3, 0.5);
  ASSERT_TRUE(g);
  ASSERT_EQ(g->size(), 3u);
  EXPECT_NEAR((*g)[0], 0.0056234, 1e-7);
  EXPECT_NEAR((*g)[1], 0.0749894, 1e-7);
  EXPECT_EQ((*g)[2], 1.0f);

  g = gains_bloc(pts, 0.0, 2, 1e-3);
  ASSERT_TRUE(g);
  EXPECT_EQ((*g)[0], 0.0f);      // the silence point itself
  // One millisecond up the ramp the level is -89.955 dB, a gain of about 3.18e-5.
  EXPECT_GT((*g)[1], 3.0e-5f);  // just after it: no longer silence
}

TEST(EnveloppeGainsBloc, NoEnvelopeOrNoSamples) {
  EXPECT_FALSE(gains_bloc({}, 0.0, 16, 0.001));
  // The only point is dropped for its NaN time, so a list that holds something can still count as
  // no envelope.
  EXPECT_FALSE(gains_bloc({{kNan, 0.0}}, 0.0, 16, 0.001));
  EXPECT_FALSE(gains_bloc({{0.0, 0.0}}, 0.0, 0, 0.001));
  EXPECT_FALSE(gains_bloc({{0.0, 0.0}}, 0.0, -1, 0.001));
}

TEST(EnveloppeGainsBloc, SilenceOnlyAtMinusNinety) {
  auto g = gains_bloc({{0.0, -89.99}}, 0.0, 1, 0.001);
  ASSERT_TRUE(g);
  EXPECT_GT((*g)[0], 0.0f);
  // The block starts a second before the first point, whose silence extends backwards as an exact
  // zero.
  g = gains_bloc({{0.0, -90.0}, {1.0, 12.0}}, -1.0, 1, 0.001);
  ASSERT_TRUE(g);
  EXPECT_EQ((*g)[0], 0.0f);
  g = gains_bloc({{0.0, 12.0}}, 0.0, 1, 0.001);
  EXPECT_NEAR((*g)[0], 3.98107, 1e-5);
}

// The fast computation (ramps, flat fills, re-anchoring) against the per-sample
// formula, over envelopes with steep and flat segments, silence and blocks that
// start before the first point or end after the last.
TEST(EnveloppeGainsBloc, AgreesWithPerSampleComputation) {
  // The seed is fixed so that a failing trial comes back on the next run of the same build.
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  struct Step {
    double dt;
    long n;
    bool on_grid;  // t0 on a millisecond, so that samples fall on the points
  };
  // The steps include a dt of 0, which reads one instant over and over, and a negative dt, which
  // walks backwards through the segments.
  const Step pas[] = {
      {1.0 / 48000, 1024, false}, {1.0 / 44100 * 1.37, 4096, false}, {0.003, 777, false},
      {0.001, 3000, true},
      {0.05, 500, false},  // longer than the closest points: segments skipped
      {0.0, 64, false},    {-0.01, 300, false}, {1e-7, 256, false},
  };
  long samples = 0;
  for (int trial = 0; trial < 300; ++trial) {
    EnvPoints raw;
    const int m = 1 + static_cast<int>(u(rng) * 40);
    double t = u(rng) * 2.0;
    for (int i = 0; i < m; ++i) {
      const double r = u(rng);
      // About one point in five is silent and one in ten repeats the previous level, which makes a
      // flat segment. The others are spread from -90 to 12 dB.
      const double db = r < 0.2 ? DB_SILENCE : r < 0.3 ? (raw.empty() ? 0.0 : raw.back().db)
                                                       : -90.0 + u(rng) * 102.0;
      raw.push_back({t, db});
      t += 0.02 + u(rng) * (u(rng) < 0.5 ? 0.05 : 1.5);
    }
    // The reference uses its list as it stands, so it must get the normalised points.
    const EnvPoints pts = normaliser(raw);
    for (const auto& p : pas) {
      // Blocks start between 0.5 s before time zero and 0.5 s after the last point.
      double t0 = -0.5 + u(rng) * (pts.back().t + 1.0);
      if (p.on_grid) t0 = std::round(t0 * 1000.0) / 1000.0;
      const auto fast = gains_bloc(pts, t0, p.n, p.dt);
      ASSERT_TRUE(fast);
      const auto expected = gains_reference(pts, t0, p.n, p.dt);
      for (long k = 0; k < p.n; ++k) {
        const float a = expected[static_cast<std::size_t>(k)];
        const float b = (*fast)[static_cast<std::size_t>(k)];
        // Zeros are compared apart because the ulp test alone would let 0 match the smallest
        // denormal, which is one ulp away.
        ASSERT_EQ(a == 0.0f, b == 0.0f) << "essai " << trial << " dt " << p.dt << " k " << k;
        ASSERT_LE(ulps(a, b), 1) << "essai " << trial << " dt " << p.dt << " k " << k << ": "
                                 << a << " vs " << b;
      }
      samples += p.n;
    }
  }
  // The steps add up to 10017 samples per trial, about three million in all; the bound catches a
  // loop that compares too little.
  EXPECT_GT(samples, 1000000);
}

TEST(EnveloppeGainsBloc, SilenceWithinAMicrodecibelOfAPoint) {
  // Nanosecond samples around a dip to silence at 1.0 s: those within 1e-6 dB of
  // -90 (about 11 ns on each side) are exactly 0, the others are not.
  const EnvPoints pts{{0.0, 0.0}, {1.0, -90.0}, {2.0, 0.0}};
  // The samples run from 64 ns before the dip to 63 ns after it. At 90 dB per second, 1e-6 dB
  // lasts 11.1 ns, so about 23 samples, k = 53 to 75, should be zero.
  const long n = 128;
  const auto fast = gains_bloc(pts, 1.0 - 64e-9, n, 1e-9);
  const auto expected = gains_reference(pts, 1.0 - 64e-9, n, 1e-9);
  long zeros = 0;
  for (long k = 0; k < n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    ASSERT_EQ(expected[i] == 0.0f, (*fast)[i] == 0.0f) << k;
    ASSERT_LE(ulps(expected[i], (*fast)[i]), 1) << k;
    zeros += expected[i] == 0.0f;
  }
  // These bounds make sure that the block holds both zeros and non-zeros, so the comparison above
  // tests both sides of the limit.
  EXPECT_GT(zeros, 10);
  EXPECT_LT(zeros, 40);
}

TEST(EnveloppeGainsBloc, LongRampStaysWithinOneUlp) {
  // A single ramp over ten minutes read at a late time: the repeated products
  // must not drift from the exact gains.
  const EnvPoints pts{{0.0, -80.0}, {600.0, 12.0}};
  // Each block lasts one second. The last one leaves the ramp after 480 samples and goes on at a
  // flat 12 dB.
  for (double t0 : {0.0, 123.456789, 599.99}) {
    const long n = 48000;
    const auto fast = gains_bloc(pts, t0, n, 1.0 / 48000);
    const auto expected = gains_reference(pts, t0, n, 1.0 / 48000);
    for (long k = 0; k < n; ++k) {
      ASSERT_LE(ulps(expected[static_cast<std::size_t>(k)], (*fast)[static_cast<std::size_t>(k)]),
                1)
          << "t0 " << t0 << " k " << k;
    }
  }
}

// ---- Editing operations -----------------------------------------------------

TEST(EnveloppeInserer, AddsOrGrabs) {
  struct Case {
    const char* nom;
    EnvPoints input;
    double t, db;
    EnvPoints expected;
    int index;
  };
  const EnvPoints two{{0.0, 0.0}, {4.0, -12.0}};
  // In the grab case 1.019 is nearer to 1.025, but 1.0 is also less than 0.02 s away and comes
  // first, so its index is returned and the points keep their levels. Index 0 also comes back when
  // nothing was added, even for an empty list, so it does not prove that a point exists there.
  const Case cases[] = {
      {"new point", two, 2.00049, -3.333, {{0.0, 0.0}, {2.0, -3.33}, {4.0, -12.0}}, 1},
      {"negative time", {{1.0, -6.0}}, -3.0, -1.0, {{0.0, -1.0}, {1.0, -6.0}}, 0},
      {"after the last", two, 9.0, 20.0, {{0.0, 0.0}, {4.0, -12.0}, {9.0, 12.0}}, 2},
      {"grab: the first in time order, not the nearest", {{1.0, -1.0}, {1.025, -2.0}}, 1.019,
       5.0, {{1.0, -1.0}, {1.025, -2.0}}, 0},
      {"0.02 s away is not grabbed", two, 3.98, -1.0,
       {{0.0, 0.0}, {3.98, -1.0}, {4.0, -12.0}}, 1},
      {"non-finite level adds nothing", two, 2.0, kNan, two, 0},
      {"infinite time adds nothing", two, kInf, -1.0, two, 0},
      {"empty list, non-finite level", {}, 1.0, kInf, {}, 0},
  };
  for (const auto& c : cases) {
    const auto [pts, index] = inserer(c.input, c.t, c.db);
    EXPECT_EQ(pts, c.expected) << c.nom;
    EXPECT_EQ(index, c.index) << c.nom;
  }
}

TEST(EnveloppeDeplacer, ClampsBetweenNeighbours) {
  struct Case {
    const char* nom;
    EnvPoints input;
    int index;
    double t, db;
    // Without a value, the last point has no upper limit in time.
    std::optional<double> t_max;
    EnvPoints expected;
  };
  const EnvPoints three{{0.0, 0.0}, {1.0, -6.0}, {2.0, 0.0}};
  // A point stays 0.02 s away from its neighbours: between 0.0 and 2.0 it can move from 0.02 to
  // 1.98. When the limits conflict the lower one wins, so a t_max of 3.0 still leaves the last
  // point at 5.02, just after its neighbour at 5.0.
  const Case cases[] = {
      {"past the next neighbour", three, 1, 5.0, -3.0, 10.0,
       {{0.0, 0.0}, {1.98, -3.0}, {2.0, 0.0}}},
      {"before the previous one", three, 1, 0.0, -3.0, std::nullopt,
       {{0.0, 0.0}, {0.02, -3.0}, {2.0, 0.0}}},
      {"last point up to t_max", three, 2, 12.5, 0.0, 10.0,
       {{0.0, 0.0}, {1.0, -6.0}, {10.0, 0.0}}},
      {"last point without t_max", three, 2, 1e6, 0.0, std::nullopt,
       {{0.0, 0.0}, {1.0, -6.0}, {1e6, 0.0}}},
      {"first point to a negative time", three, 0, -4.0, 20.0, std::nullopt,
       {{0.0, 12.0}, {1.0, -6.0}, {2.0, 0.0}}},
      {"t_max below the lower bound", {{0.0, 0.0}, {5.0, -6.0}, {10.0, 0.0}}, 2, 7.0, 0.0, 3.0,
       {{0.0, 0.0}, {5.0, -6.0}, {5.02, 0.0}}},
      // The decimals are fixed after the clamp: up to half a millisecond past t_max.
      {"t_max fixed to the millisecond", three, 2, 20.0, 0.0, 12.34567,
       {{0.0, 0.0}, {1.0, -6.0}, {12.346, 0.0}}},
      {"index -1", three, -1, 0.5, 0.0, std::nullopt, three},
      {"index past the end", three, 3, 0.5, 0.0, std::nullopt, three},
  };
  for (const auto& c : cases) {
    const auto [pts, index] = deplacer(c.input, c.index, c.t, c.db, c.t_max);
    EXPECT_EQ(pts, c.expected) << c.nom;
    // The index comes back as it was given, even when it is outside the list and nothing moves.
    EXPECT_EQ(index, c.index) << c.nom;
  }
}

TEST(EnveloppeSupprimer, RemovesOnlyInsideTheList) {
  const EnvPoints raw{{2.0, -1.0}, {0.0, 0.0}, {1.0, -6.0}};
  // The index counts in the normalised list: 1 is the point at 1.0 s, not the second raw item at
  // 0.0 s.
  EXPECT_EQ(supprimer(raw, 1), (EnvPoints{{0.0, 0.0}, {2.0, -1.0}}));
  for (int index : {-1, 3}) EXPECT_EQ(supprimer(raw, index), normaliser(raw)) << index;
}

TEST(EnveloppeScale, FractionAndDecibels) {
  struct Case {
    double input, output;
  };
  // From 12 dB at the top, each unit of height is worth 75 dB down to -60 dB at 0.96: 0.24 gives
  // 12 - 18 = -6. From 0.96 on, everything is silence.
  const Case to_db[] = {{0.24, -6.0}, {0.5, -25.5}, {0.0, 12.0}, {-1.0, 12.0},
                         {0.96, -90.0}, {0.98, -90.0}, {1.5, -90.0}, {0.9599, -59.9925}};
  for (const auto& c : to_db) EXPECT_NEAR(db_depuis_fraction(c.input), c.output, 1e-9) << c.input;
  // Silence is drawn at 0.98, inside its band, while -70 stays on the edge at 0.96. Levels below
  // -60 dB therefore do not survive a round trip through the scale.
  const Case to_fraction[] = {{-6.0, 0.24}, {-24.0, 0.48}, {20.0, 0.0}, {12.0, 0.0},
                               {-60.0, 0.96}, {-70.0, 0.96}, {-90.0, 0.98}, {-200.0, 0.98}};
  for (const auto& c : to_fraction) {
    EXPECT_NEAR(fraction_depuis_db(c.input), c.output, 1e-12) << c.input;
  }
  // A level of the band drawn on its edge reads back as silence.
  EXPECT_EQ(db_depuis_fraction(fraction_depuis_db(-60.0)), DB_SILENCE);
}

// ---- Field and reader ---------------------------------------------------------

TEST(VolumeEnvField, StartsEmptyAndPublishesNormalisedSnapshots) {
  VolumeEnvField field;
  // A field that was never set still gives an empty list rather than a null pointer.
  ASSERT_NE(field.get(), nullptr);
  EXPECT_TRUE(field.empty());
  field.set({{1.0004, 20.0}, {0.0, -3.0}});
  EXPECT_EQ(*field.get(), (EnvPoints{{0.0, -3.0}, {1.0, 12.0}}));
  EXPECT_EQ(field.points_unsafe_gui(), *field.get());
  EXPECT_FALSE(field.empty());
}

TEST(VolumeEnvField, KeepsAReplacedSnapshotWhileAReaderHoldsIt) {
  VolumeEnvField field;
  field.set({{0.0, -6.0}});
  EnvelopePtr reader = field.get();
  // A weak pointer watches the snapshot without adding to its use count.
  std::weak_ptr<const EnvPoints> old = reader;

  field.set({{0.0, -12.0}});
  ASSERT_FALSE(old.expired());
  EXPECT_EQ(old.use_count(), 2);  // the reader and the field
  reader.reset();                   // the reader's release is never the last one
  EXPECT_FALSE(old.expired());

  field.set({{0.0, -18.0}});  // the next change drops what nobody holds
  EXPECT_TRUE(old.expired());
}

TEST(SourceEnveloppe, DropsItsOldSnapshotWithoutFreeingIt) {
  VolumeEnvField field;
  field.set({{0.0, -6.0}});
  // The lambda refers to the field, which must outlive the reader; here it is declared first and
  // so destroyed last.
  SourceEnveloppe source([&field] { return field.get(); });
  float out[8];
  ASSERT_TRUE(source.gains(0.0, 8, 0.001, out));
  std::weak_ptr<const EnvPoints> old = field.get();

  field.set({{0.0, -12.0}});
  ASSERT_TRUE(source.gains(0.0, 8, 0.001, out));  // the reader lets go of the old one
  EXPECT_FALSE(old.expired());
  // By now the field alone holds the first snapshot, so this call frees it on the thread that
  // makes the change.
  field.set({{0.0, -18.0}});
  EXPECT_TRUE(old.expired());
}

// A source whose answer each test sets, counting its calls.
struct FakeSource {
  EnvelopePtr points;
  bool fails = false;
  int calls = 0;
  SourceEnveloppe::Source source() {
    // The lambda keeps a pointer to this object, which must stay in place while a reader uses it.
    // A call that fails is counted too.
    return [this] {
      ++calls;
      if (fails) throw std::runtime_error("source");
      return points;
    };
  }
};

// Gives a constant, normalised snapshot, like those that VolumeEnvField publishes.
EnvelopePtr instantane(EnvPoints pts) {
  return std::make_shared<const EnvPoints>(normaliser(pts));
}

TEST(SourceEnveloppe, ComputesTheBlockOfItsSnapshot) {
  FakeSource s;
  s.points = instantane({{0.0, -90.0}, {0.1, -20.0}, {0.2, 6.0}, {0.3, 6.0}});
  SourceEnveloppe reader(s.source());
  std::vector<float> out(2048);
  // A block lasts about 43 ms. The four starts cover the lead-in before the first point, the
  // inside of each ramp and the passage beyond the last point.
  for (double t0 : {-0.01, 0.05, 0.15, 0.29}) {
    ASSERT_TRUE(reader.gains(t0, 2048, 1.0 / 48000, out.data()));
    EXPECT_EQ(out, *gains_bloc(*s.points, t0, 2048, 1.0 / 48000)) << t0;
  }
}

TEST(SourceEnveloppe, CacheFollowsTheSource) {
  FakeSource s;
  const EnvelopePtr a = instantane({{0.0, -6.0}});
  const EnvelopePtr b = instantane({{0.0, -20.0}});
  SourceEnveloppe reader(s.source());
  float out[4];
  // No gain can equal this value, since the highest level, 12 dB, gives about 3.98.
  const float sentinel = 42.0f;
  auto fill_sentinel = [&] { std::fill(std::begin(out), std::end(out), sentinel); };
  const float gain_a = static_cast<float>(std::pow(10.0, -6.0 / 20.0));
  const float gain_b = static_cast<float>(std::pow(10.0, -20.0 / 20.0));

  // n <= 0: the source is not even called.
  s.points = a;
  EXPECT_FALSE(reader.gains(0.0, 0, 0.001, out));
  EXPECT_EQ(s.calls, 0);

  ASSERT_TRUE(reader.gains(0.0, 4, 0.001, out));
  EXPECT_EQ(out[3], gain_a);
  EXPECT_EQ(a.use_count(), 3);  // this test, the source and the reader
  ASSERT_TRUE(reader.gains(0.0, 4, 0.001, out));
  // Finding the same snapshot again must not leave the reader with a second reference to it.
  EXPECT_EQ(a.use_count(), 3);
  EXPECT_EQ(s.calls, 2);  // once per block

  // A changed snapshot is heard in the very next block.
  s.points = b;
  ASSERT_TRUE(reader.gains(0.0, 4, 0.001, out));
  EXPECT_EQ(out[0], gain_b);
  EXPECT_EQ(a.use_count(), 1);

  // A failing source: no gains, buffer untouched, cache kept.
  s.fails = true;
  fill_sentinel();
  EXPECT_FALSE(reader.gains(0.0, 4, 0.001, out));
  EXPECT_EQ(out[0], sentinel);
  // The test, the source and the reader still hold it: the exception neither escaped from gains
  // nor emptied the cache.
  EXPECT_EQ(b.use_count(), 3);
  s.fails = false;

  // Null or empty: no gains and the cache is cleared.
  for (EnvelopePtr no_points : {EnvelopePtr{}, std::make_shared<const EnvPoints>()}) {
    s.points = b;
    // This block puts b back in the cache; without it, the count of 1 below would prove nothing.
    ASSERT_TRUE(reader.gains(0.0, 4, 0.001, out));
    s.points = no_points;
    fill_sentinel();
    EXPECT_FALSE(reader.gains(0.0, 4, 0.001, out));
    EXPECT_EQ(out[0], sentinel);
    EXPECT_EQ(b.use_count(), 1);  // the reader let go of it
  }
}

TEST(SourceEnveloppe, EmptyFunctionIsAFailingSource) {
  SourceEnveloppe reader{SourceEnveloppe::Source{}};
  float out[1] = {7.0f};
  // A source with nothing to call ends like one that throws: no gains and an untouched buffer.
  EXPECT_FALSE(reader.gains(0.0, 1, 0.001, out));
  EXPECT_EQ(out[0], 7.0f);
}

TEST(SourceEnveloppe, AllocatesNothingOnTheAudioThread) {
  VolumeEnvField field;
  EnvPoints pts;
  // The points are 0.12 s apart up to 599.88 s, so the blocks read at 599.99 and 700.0 lie past
  // the last one.
  for (int i = 0; i < 5000; ++i) pts.push_back({i * 0.12, i % 7 == 0 ? DB_SILENCE : -(i % 40)});
  field.set(pts);
  SourceEnveloppe reader([&field] { return field.get(); });
  std::vector<float> out(1024);

  auto allocations_at = [&](double t0) {
    testing::AllocationCount counted;
    const bool ok = reader.gains(t0, 1024, 1.0 / 48000, out.data());
    // Counting stops before the check below, so that memory used by gtest itself is not included.
    counted.stop();
    EXPECT_TRUE(ok);
    return counted.allocations();
  };
  allocations_at(0.0);  // first block: the reader takes the snapshot
  for (double t0 : {1.0, 100.0, 599.99, 700.0}) EXPECT_EQ(allocations_at(t0), 0) << t0;
  pts[10].db = 3.0;
  field.set(pts);
  // This block switches to the new snapshot, and even that must not allocate. The set call itself
  // lies outside the counted span.
  EXPECT_EQ(allocations_at(1.0), 0) << "after a change";
  EXPECT_EQ(allocations_at(1.1), 0);
}

}  // namespace
}  // namespace tvx
