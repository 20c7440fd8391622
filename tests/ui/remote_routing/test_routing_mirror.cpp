// Which parts of the window one routing state reloads, and how a damaged state is read.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/models/json_reader.h"
#include "ui/remote_routing/routing_mirror.h"

namespace tvx::ui {
namespace {

// Each list and mapping a case below empties holds an entry here, so replacing it with an empty
// one is a real difference. The server's port equals the default, yet an empty state still changes
// the server part, since the switch and the interface differ from theirs.
constexpr const char* BASE = R"({
  "screens": [{"index": 0, "name": "", "w": 1920, "h": 1080}],
  "video_outputs": [{"id": "o1", "name": "Face", "screen_index": 0}],
  "video_surfaces": [{"id": "s1", "name": "Cyclo", "output_id": "o1", "surf_w": 1920}],
  "audio_devices": [{"index": 3, "name": "Carte", "max_output_channels": 8}],
  "audio_outputs": [{"id": "a1", "name": "Façade", "num_channels": 2}],
  "audio_patch": {"1": [{"output_id": "a1", "ch": 1}]},
  "patch_names": {"1": "Voix"},
  "osc_interfaces": ["192.168.1.10"],
  "osc_patches": [{"id": "p1", "name": "Console"}],
  "osc_server_enabled": true,
  "osc_server_port": 53026,
  "osc_server_interface": "0.0.0.0",
  "pjlink_targets": [{"id": "j1", "name": "Vidéoproj"}],
  "visca_targets": [], "onvif_targets": [], "mqtt_brokers": []
})";

// A refused state fails the test through EXPECT, because ASSERT needs a void function and this one
// returns a value. The default mirror then stands in, so the caller goes on without reading an
// empty optional.
RoutingMirror mirror_of(const Json& state) {
  const std::optional<RoutingMirror> mirror = read_routing_state(state);
  EXPECT_TRUE(mirror.has_value());
  return mirror.value_or(RoutingMirror{});
}

// Expected flags are compared as a whole, so a part reloaded needlessly fails a case just as a
// part forgotten does. Some keys reach several parts: new screens also reload the surfaces, and
// new interfaces reload the patches, the server and PJLink.
TEST(RoutingMirror, EachKeyChangedAloneReloadsOnlyItsParts) {
  struct Case {
    const char* key;
    Json value;
    RoutingChanges expected;
  };
  const RoutingChanges none;
  // Builds a case's expectation within the table: the lambda given sets its flags on a fresh
  // record, and the others stay as in `none`.
  const auto with = [](auto set) {
    RoutingChanges c;
    set(c);
    return c;
  };
  const std::vector<Case> cases = {
      {"screens", Json::array(), with([](RoutingChanges& c) { c.outputs = c.surfaces = true; })},
      {"video_outputs", Json::array(), with([](RoutingChanges& c) { c.outputs = c.surfaces = true; })},
      {"video_surfaces", Json::array(), with([](RoutingChanges& c) { c.surfaces = true; })},
      {"audio_devices", Json::array(), with([](RoutingChanges& c) { c.audio_outputs = true; })},
      {"audio_outputs", Json::array(), with([](RoutingChanges& c) { c.audio_outputs = true; })},
      {"audio_patch", Json::object(), with([](RoutingChanges& c) { c.audio_patch = true; })},
      {"patch_names", Json{{"1", "Chœur"}}, with([](RoutingChanges& c) { c.audio_patch = true; })},
      {"osc_interfaces", Json::array(),
       with([](RoutingChanges& c) { c.osc_patches = c.osc_server = c.pjlink = true; })},
      {"osc_patches", Json::array(), with([](RoutingChanges& c) { c.osc_patches = true; })},
      {"osc_server_enabled", false, with([](RoutingChanges& c) { c.osc_server = true; })},
      {"osc_server_port", 9000, with([](RoutingChanges& c) { c.osc_server = true; })},
      {"osc_server_interface", "127.0.0.1", with([](RoutingChanges& c) { c.osc_server = true; })},
      {"pjlink_targets", Json::array(), with([](RoutingChanges& c) { c.pjlink = true; })},
      // Kinds of device the window does not show.
      {"visca_targets", Json::array({Json{{"id", "v"}}}), none},
      {"mqtt_brokers", Json::array({Json{{"id", "m"}}}), none},
      // The same values written otherwise: 1.0 for 1, keys in another order.
      {"osc_server_port", 53026.0, none},
      {"video_outputs", parse_json(R"([{"screen_index": 0.0, "name": "Face", "id": "o1"}])"), none},
  };
  const Json base = parse_json(BASE);
  const RoutingMirror before = mirror_of(base);
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one case's change never adds to the next one's. Each key
    // already stands in the base state, so the assignment replaces a value.
    Json changed = base;
    changed[c.key] = c.value;
    EXPECT_EQ(routing_changes(before, mirror_of(changed)), c.expected) << c.key << " = " << c.value.dump();
  }
  // Two separate readings of one state must compare equal, or each echo of the host would reload
  // something.
  EXPECT_FALSE(routing_changes(before, mirror_of(base)).any());
  // An empty state (a session ended, a new host) changes every part this one had.
  EXPECT_EQ(routing_changes(before, mirror_of(Json::object())), RoutingChanges::all());
}

// Damage costs only the part or the entry it is in, and the record is still accepted. Of the four
// surfaces below, the one without id, the one whose id is a number and the bare 4 are dropped,
// which leaves s2.
TEST(RoutingMirror, DamagedPartsAreReadAsTheirDefaults) {
  struct Case {
    const char* what;
    const char* state;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*check)(const RoutingMirror&);
  };
  const std::vector<Case> cases = {
      {"a list given as text", R"({"video_outputs": "Face"})",
       [](const RoutingMirror& m) { EXPECT_EQ(m._outputs, Json::array()); }},
      {"a mapping given as list", R"({"audio_patch": [1, 2]})",
       [](const RoutingMirror& m) { EXPECT_EQ(m._audio_patch, Json::object()); }},
      {"a surface without id, another with", R"({"video_surfaces": [{"name": "Sans id"}, {"id": 7}, {"id": "s2"}, 4]})",
       [](const RoutingMirror& m) { EXPECT_EQ(m._surfaces, parse_json(R"([{"id": "s2"}])")); }},
      {"addresses that are no text", R"({"osc_interfaces": [10, "10.0.0.2", null]})",
       [](const RoutingMirror& m) { EXPECT_EQ(m._osc_interfaces, parse_json(R"(["10.0.0.2"])")); }},
      {"a port as text, out of range", R"({"osc_server_port": "9000"})",
       [](const RoutingMirror& m) { EXPECT_EQ(m._osc_server_port, DEFAULT_OSC_SERVER_PORT); }},
      {"a port out of range", R"({"osc_server_port": 70000})",
       [](const RoutingMirror& m) { EXPECT_EQ(m._osc_server_port, DEFAULT_OSC_SERVER_PORT); }},
      {"a switch as number", R"({"osc_server_enabled": 1})",
       [](const RoutingMirror& m) { EXPECT_FALSE(m._osc_server_enabled); }},
      {"no interface at all", R"({})",
       [](const RoutingMirror& m) { EXPECT_EQ(m._osc_server_interface, "127.0.0.1"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(mirror_of(parse_json(c.state)));
  }
  // Only a JSON object counts as a state. An empty object gives a mirror of defaults, while an
  // empty list, a text, null or a number gives no mirror at all, so a caller can tell "nothing
  // there" from "not a state".
  for (const Json& not_a_record : {Json::array(), Json("routing"), Json(), Json(3)}) {
    EXPECT_FALSE(read_routing_state(not_a_record).has_value()) << not_a_record.dump();
  }
  // The link's reader refuses a number beyond a double: such a state never arrives.
  EXPECT_THROW(parse_json(R"({"screens": [{"index": 0, "w": 1e400, "h": 1080}]})"), JsonSyntaxError);
  // Built in memory, since JSON text has no way to write infinity. Converting it to an int is
  // undefined in C++, so the range has to be judged while the value is still a double.
  const Json infinite = Json{{"osc_server_port", std::numeric_limits<double>::infinity()}};
  EXPECT_EQ(mirror_of(infinite)._osc_server_port, DEFAULT_OSC_SERVER_PORT);
}

}  // namespace
}  // namespace tvx::ui
