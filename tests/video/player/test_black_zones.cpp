/*
 * Checks zones_a_noircir against a table of surfaces, output maps, screen lists and excluded
 * screens. In each row the output ids of a surface lead through the map to screen indexes, and the
 * screens of one surface join into a single zone. The rows use the same three side-by-side
 * screens, apart from the one that has none. Small helpers build the records and keys, and print
 * the zones when a row fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "video/player/black_zones.h"

namespace tvx {
namespace {

// Three 1920 x 1080 screens side by side.
const std::vector<QRect> THREE_SCREENS{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080),
                                       QRect(3840, 0, 1920, 1080)};

// Makes a new record at each call, so two calls with "o1" give two distinct surfaces on one
// screen. The extra ids are stored even when multiscreen is false, which lets a row prove that
// they are then ignored.
std::shared_ptr<VideoSurface> surface(std::string output_id, bool bg_black = true, bool multiscreen = false,
                                      std::vector<std::string> extra = {}) {
  auto s = std::make_shared<VideoSurface>();
  s->output_id = std::move(output_id);
  s->bg_black = bg_black;
  s->multiscreen = multiscreen;
  s->extra_output_ids = std::move(extra);
  return s;
}

// The rows pass the indexes in ascending order, also where the surface names its outputs as o2
// then o1.
Cle ecrans(std::vector<int> indexes) { return Cle{std::move(indexes)}; }

// A spread zone has " etalee" inside the parentheses, as in "(1920,0 3840x1080 etalee); ". No
// zones give an empty string.
std::string describe(const Zones& zones) {
  std::string out;
  for (const auto& [key, zone] : zones) {
    const QRect& r = zone.rect;
    out += key.text() + " (" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height()) + (zone.etalee ? " etalee" : "") + "); ";
  }
  return out;
}

TEST(BlackZones, ZonesOfTheSurfacesOutputsAndScreens) {
  // Outputs "o0".."o2" on screens 0..2, "o5" stored as 5, "om" stored as -1.
  const OutputScreens outputs{{"o0", 0}, {"o1", 1}, {"o2", 2}, {"o5", 5}, {"om", -1}};
  // united() gives the bounding rectangle: s1 with s2 is (1920,0) 3840x1080.
  const QRect s0 = THREE_SCREENS[0], s1 = THREE_SCREENS[1], s2 = THREE_SCREENS[2];
  struct Case {
    std::string name;
    RecordList<VideoSurface> surfaces;
    OutputScreens outputs;
    std::vector<QRect> screens;
    std::set<int> excluded;
    Zones want;
  };
  // Out-of-range indexes go to the nearest screen: of three, 5 becomes 2 and -1 becomes 0. That is
  // why o2 with o5 is a plain zone on screen 2, not a spread one.
  const std::vector<Case> cases{
      {"no screens", {surface("o0")}, outputs, {}, {}, {}},
      {"option off", {surface("o1", false)}, outputs, THREE_SCREENS, {}, {}},
      {"unknown output does not fall back to screen 0", {surface("gone")}, outputs, THREE_SCREENS, {}, {}},
      {"empty output map", {surface("o1")}, {}, THREE_SCREENS, {}, {}},
      {"one surface", {surface("o1")}, outputs, THREE_SCREENS, {}, {{Cle::ecran(1), {s1, false}}}},
      {"index 5 of three screens is screen 2", {surface("o5")}, outputs, THREE_SCREENS, {},
       {{Cle::ecran(2), {s2, false}}}},
      {"index -1 is screen 0", {surface("om")}, outputs, THREE_SCREENS, {}, {{Cle::ecran(0), {s0, false}}}},
      {"union sorted whatever the order of the outputs", {surface("o2", true, true, {"o1"})}, outputs,
       THREE_SCREENS, {}, {{ecrans({1, 2}), {s1.united(s2), true}}}},
      {"extra output unknown: single screen", {surface("o2", true, true, {"gone"})}, outputs, THREE_SCREENS, {},
       {{Cle::ecran(2), {s2, false}}}},
      {"extra outputs ignored when not multiscreen", {surface("o0", true, false, {"o1", "o2"})}, outputs,
       THREE_SCREENS, {}, {{Cle::ecran(0), {s0, false}}}},
      {"outputs all on one screen: not spread", {surface("o2", true, true, {"o5"})}, outputs, THREE_SCREENS, {},
       {{Cle::ecran(2), {s2, false}}}},
      {"a surface touching the interface's screen is dropped whole", {surface("o1", true, true, {"o2"})}, outputs,
       THREE_SCREENS, {2}, {}},
      {"excluded screen spares only its surfaces", {surface("o0"), surface("o1")}, outputs, THREE_SCREENS, {0},
       {{Cle::ecran(1), {s1, false}}}},
      {"two surfaces on one screen give one zone", {surface("o1"), surface("o1")}, outputs, THREE_SCREENS, {},
       {{Cle::ecran(1), {s1, false}}}},
      {"overlapping single and union zones", {surface("o1"), surface("o1", true, true, {"o2"})}, outputs,
       THREE_SCREENS, {}, {{Cle::ecran(1), {s1, false}}, {ecrans({1, 2}), {s1.united(s2), true}}}},
      {"order of first appearance", {surface("o2"), surface("o0", true, true, {"o1"}), surface("o2")}, outputs,
       THREE_SCREENS, {}, {{Cle::ecran(2), {s2, false}}, {ecrans({0, 1}), {s0.united(s1), true}}}},
      {"bounding rectangle includes the gap", {surface("o0", true, true, {"o2"})}, outputs, THREE_SCREENS, {},
       {{ecrans({0, 2}), {QRect(0, 0, 5760, 1080), true}}}},
      {"null record skipped", {nullptr, surface("o0")}, outputs, THREE_SCREENS, {}, {{Cle::ecran(0), {s0, false}}}},
      {"every surface skipped", {surface("o0", false), surface("gone")}, outputs, THREE_SCREENS, {}, {}},
  };
  for (const Case& c : cases) {
    // Names the row in any failure, since all rows share the same assertion.
    SCOPED_TRACE(c.name);
    const Zones got = zones_a_noircir(c.surfaces, c.outputs, c.screens, c.excluded);
    EXPECT_EQ(got, c.want) << describe(got);
  }
}

}  // namespace
}  // namespace tvx
