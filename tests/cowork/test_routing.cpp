// The host's routing state and the routing operations a collaborator sends, on real
// settings saved in the test's data folder with the system's secret store.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "cowork/inventory.h"
#include "cowork/routing_ops.h"
#include "cowork/routing_state.h"
#include "platform/secret_store_linux.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

// Runs the host's routing operations against a real Settings object saved in a folder of its own,
// then looks at the outcome from several sides. An operation goes in through apply(), which
// changes the settings in memory and their file. The tests then read the result through
// collect_routing_state(), the records themselves, the raw bytes of the file, or a second Settings
// object made by fresh(). Each test saves once after preparing its settings, so there is a file to
// compare with or to write over. The screen provider is shared by the whole process, so the
// fixture installs it for a test and takes it away afterwards.
class CoworkRouting : public ::testing::Test {
 protected:
  // The member initialisers have already run here: the folder's path and the secret store exist,
  // and settings_ is still null until fresh() fills it. The folder name holds a new UUID, so
  // load() finds no settings file from an earlier test. The tests then count on the records that
  // load() leaves, such as a first surface and a second OSC patch.
  CoworkRouting() {
    fs::create_directories(folder_);
    settings_ = fresh();
    settings_->load();
    // Two screens on the host, as the program's provider reads them from Qt.
    set_screen_provider([] {
      // These indexes decide which outputs are accepted: screen_index 0 or 1 passes, while the 7
      // in the refusal test names a screen the host does not have.
      return Json::parse(R"([{"index": 0, "name": "HDMI-1", "w": 1920, "h": 1080},
                             {"index": 1, "name": "DP-1", "w": 1280, "h": 720}])");
    });
  }
  // The provider outlives the fixture unless it is reset here. remove_all takes an error_code
  // because the overload without one throws, and an exception leaving a destructor ends the
  // program.
  ~CoworkRouting() override {
    set_screen_provider(nullptr);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Another settings object on the same data folder and key, as the next start reads it.
  std::unique_ptr<Settings> fresh() const {
    // The store is shared, not made anew, so the second object can turn back the secrets that the
    // first one protected. The caller must still call load(): until then the object holds nothing
    // from the file.
    return std::make_unique<Settings>(SettingsPaths::for_data_dir(folder_), secrets_);
  }
  std::string file_bytes() const { return testing::read_file(settings_->paths().settings_path); }

  // A record as a peer sends it: a message text, parsed.
  RoutingResult apply(const std::string& text) { return apply_routing_op(*settings_, Json::parse(text)); }
  // Takes an operation already built as JSON. A std::string goes to the overload above and is
  // parsed as message text, so a test can send malformed shapes such as an array there.
  RoutingResult apply(const Json& op) { return apply_routing_op(*settings_, op); }

  // Under the test program's own data folder (TVX_DATA_DIR).
  fs::path folder_ = default_settings_paths().app_data / ("routing-" + new_uuid4());
  // Must stay declared after folder_, which its initialiser reads: members are initialised in the
  // order of declaration.
  std::shared_ptr<SecretStore> secrets_ = platform::make_secret_store(folder_, {.use_keyring = false});
  // Declared last, so it is destroyed first, while the store it was given is still held by the
  // fixture.
  std::unique_ptr<Settings> settings_;
};

// Returns a copy, so a test can edit the record without touching the collected state. An id that
// is not in the list gives JSON null, and a record without an "id" key throws from at().
Json find_id(const Json& list, const std::string& id) {
  for (const Json& record : list) {
    if (record.at("id") == id) return record;
  }
  return nullptr;
}

// The operations build on one another and run in order on one Settings object. The result is
// checked in three places: the collected state, the surface object held since before the edits,
// and a second Settings object that reads the file.
TEST_F(CoworkRouting, EveryOperationTypeReachesTheRealSettingsFile) {
  Settings& s = *settings_;
  ASSERT_EQ(s.save(), std::nullopt);
  const std::string lr = s.audio_outputs.at(0)->id;
  const std::string main_surface = s.video_surfaces.at(0)->id;
  // A second owner of the same object. If update_surface put a new object in the list instead of
  // changing this one, this pointer would keep the old pos_x and the check further down would
  // fail.
  const std::shared_ptr<VideoSurface> held = s.video_surfaces.at(0);  // as an open output window holds it
  // Set after the save above, so the file does not have it yet. It gets there through the saves
  // the operations make, which the reread at the end confirms.
  s.video_surfaces[0]->masque_image = "iVBORw0KGgoAAAANSUhEUg";

  const Json before = collect_routing_state(s);
  // The whole record is sent back, as a peer would after editing it. It carries the
  // masque_image_set flag but not the picture, so the update has to accept the flag and leave the
  // mask alone.
  Json edited = find_id(before.at("video_surfaces"), main_surface);
  edited["pos_x"] = -120;
  edited["surf_w"] = 1280;
  edited["warp_enabled"] = true;
  edited["warp_cols"] = 2;
  edited["warp_rows"] = 1;
  // A grid has one more point than cells in each direction: 2 columns and 1 row need (2 + 1) * (1
  // + 1) = 6 points, the number listed here.
  edited["warp_points"] = Json::parse("[[0, 0], [5.5, -2], [0, 0], [0, 0], [-3, 4], [0, 0]]");
  edited["warp_courbure"] = "cylindrique";

  // The order matters. Output out-b must exist before surf-b names it, and aud-b drops from 8 to 6
  // channels before the patch uses its channel 6, the highest left. The update of out-b also
  // carries an inner id, "ignored", which must not rename the record. Removing aud-b comes after
  // the patch, to show what happens to an entry that points to it.
  const std::vector<Json> ops{
      Json::parse(R"({"type": "add_output", "output": {"id": "out-b", "name": "Lointain", "screen_index": 1}})"),
      Json::parse(R"({"type": "update_output", "id": "out-b",
                      "output": {"id": "ignored", "name": "Lointain jardin", "screen_index": 0}})"),
      Json::parse(R"({"type": "add_output", "output": {"id": "out-c", "name": "Retour", "screen_index": 0}})"),
      Json::parse(R"({"type": "remove_output", "id": "out-c"})"),
      Json::parse(R"({"type": "add_surface", "surface": {"id": "surf-b", "name": "Tulle", "output_id": "out-b",
                      "surf_w": 800, "surf_h": 600}})"),
      Json::parse(R"({"type": "remove_surface", "id": "surf-b"})"),
      Json{{"type", "update_surface"}, {"id", main_surface}, {"surface", edited}},
      Json::parse(R"({"type": "add_audio_output", "output": {"id": "aud-b", "name": "Façade", "device_index": -1,
                      "num_channels": 8, "channel_names": {"1": "L", "2": "R"}}})"),
      Json::parse(R"({"type": "update_audio_output", "id": "aud-b",
                      "output": {"name": "Façade", "device_index": -1, "num_channels": 6}})"),
      Json::parse(R"({"type": "set_audio_patch",
                      "patch": {"1": [{"output_id": ")" + lr + R"(", "ch": 1}], "2": [{"output_id": ")" + lr +
                  R"(", "ch": 2}], "3": [{"output_id": "aud-b", "ch": 6}, {"output_id": ")" + lr + R"(", "ch": 1}]},
                      "patch_names": {"1": "Voix", "3": "Sub"}})"),
      Json::parse(R"({"type": "remove_audio_output", "id": "aud-b"})"),
      Json{{"type", "update_osc_patch"}, {"id", s.osc_patches.at(1)->id},
           {"patch", {{"name", "Console"}, {"protocol", "TCP"}, {"interface", "127.0.0.1"},
                      {"destination", "192.168.1.50"}, {"port", 8000}, {"passcode", "1234"}}}},
      Json::parse(R"({"type": "update_osc_server", "enabled": true, "port": 9000, "interface": "0.0.0.0"})"),
      Json{{"type", "update_pjlink_target"}, {"id", s.pjlink_targets.at(0)->id},
           {"target", {{"name", "VP salle"}, {"interface", ""}, {"destination", "192.168.1.60"}, {"port", 4352},
                       {"password", "projo"}}}},
      Json{{"type", "update_mqtt_broker"}, {"id", s.mqtt_brokers.at(0)->id},
           {"broker", {{"name", "Régie"}, {"host", "127.0.0.1"}, {"port", 1884}, {"tls", true},
                       {"username", "regie"}, {"password", "mqtt-pass"}}}},
  };
  std::set<std::string> types;
  for (const Json& op : ops) {
    // Written out and parsed again, so the operation has the value types of a received message: a
    // number built in C++ can be stored as another JSON number type than a parsed one.
    const RoutingResult result = apply(Json::parse(op.dump()));
    EXPECT_TRUE(result.applied) << op.at("type") << ": " << result.reason;
    // The outcome of the write is reported apart from applied, so it is checked on its own.
    EXPECT_EQ(result.save_error, std::nullopt);
    types.insert(op.at("type").get<std::string>());
  }
  // Counts distinct types, since add_output appears twice: 15 operations give 14 types. A type
  // added to ROUTING_OPS without an operation in the list above makes this fail.
  EXPECT_EQ(types.size(), ROUTING_OPS.size());

  const Json state = collect_routing_state(s);
  // Stops the test on a mismatch, because the loop below indexes ROUTING_STATE_KEYS once per item
  // and would run past its end if the state had more keys.
  ASSERT_EQ(state.size(), ROUTING_STATE_KEYS.size());
  std::size_t at = 0;
  // The order of the keys is part of the check, not just their presence.
  for (const auto& item : state.items()) EXPECT_EQ(item.key(), ROUTING_STATE_KEYS[at++]);
  EXPECT_EQ(state.at("screens").size(), 2u);

  const Json& outputs = state.at("video_outputs");
  // The output that was there from the start plus out-b; out-c was added and removed again.
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[1], Json::parse(R"({"id": "out-b", "name": "Lointain jardin", "screen_index": 0})"));

  ASSERT_EQ(state.at("video_surfaces").size(), 1u);
  Json surface = state.at("video_surfaces")[0];
  EXPECT_EQ(surface.at("pos_x"), -120);
  // JSON numbers compare by value, so the -2 that was sent matches -2.0 whichever form the host
  // stores.
  EXPECT_EQ(surface.at("warp_points")[1], Json::parse("[5.5, -2.0]"));
  EXPECT_EQ(surface.at("warp_courbure"), "cylindrique");
  EXPECT_EQ(surface.at("masque_image_set"), true);
  // Changed in place, its mask kept: the window holding it sees the new values.
  EXPECT_EQ(held->pos_x, -120);
  // The update carried no picture, so this shows that a missing mask means "keep it".
  EXPECT_EQ(held->masque_image, "iVBORw0KGgoAAAANSUhEUg");

  ASSERT_EQ(state.at("audio_outputs").size(), 1u);
  // Key 3 was sent with two entries, channel 6 of aud-b and channel 1 of the first output.
  // Removing aud-b took its entry out and left the other in place.
  EXPECT_EQ(state.at("audio_patch").at("3"), Json::parse(R"([{"output_id": ")" + lr + R"(", "ch": 1}])"));
  EXPECT_EQ(state.at("audio_patch").at("1").size(), 1u);
  EXPECT_EQ(state.at("patch_names").at("3"), "Sub");
  EXPECT_EQ(state.at("patch_names").at("2"), "");

  EXPECT_EQ(state.at("osc_patches")[1].at("destination"), "192.168.1.50");
  EXPECT_EQ(state.at("osc_patches")[1].at("passcode_set"), true);
  EXPECT_EQ(state.at("osc_server_enabled"), true);
  EXPECT_EQ(state.at("osc_server_port"), 9000);
  EXPECT_EQ(state.at("osc_server_interface"), "0.0.0.0");
  EXPECT_EQ(state.at("pjlink_targets")[0].at("destination"), "192.168.1.60");
  EXPECT_EQ(state.at("mqtt_brokers")[0].at("port"), 1884);
  EXPECT_EQ(state.at("mqtt_brokers")[0].at("tls"), true);

  // The next start reads the same routing, secrets turned back by the store.
  auto reread = fresh();
  reread->load();
  // The state shows secrets and the mask only as flags, so equality here says nothing of their
  // contents. The checks below compare the values themselves.
  EXPECT_EQ(collect_routing_state(*reread), state);
  EXPECT_EQ(reread->video_surfaces.at(0)->masque_image, "iVBORw0KGgoAAAANSUhEUg");
  EXPECT_EQ(reread->osc_patches.at(1)->passcode, "1234");
  EXPECT_EQ(reread->pjlink_targets.at(0)->password, "projo");
  EXPECT_EQ(reread->mqtt_brokers.at(0)->password, "mqtt-pass");
}

// Each case must be refused for its own reason and leave both the memory and the file as they
// were. The settings are saved first, so the bytes compared are those of a complete file.
TEST_F(CoworkRouting, RefusedOperationsLeaveTheSettingsFileUnchanged) {
  Settings& s = *settings_;
  // Gives the last case something to overwrite: it sends another password together with a bad
  // port.
  s.pjlink_targets.at(0)->password = "stored-secret";
  ASSERT_EQ(s.save(), std::nullopt);
  // The ids of the host's records stand in the texts as $LR, $OUT, $SURF, $OSC, $PJ, $MQTT.
  const std::vector<std::pair<std::string, std::string>> ids{
      {"$LR", s.audio_outputs.at(0)->id},   {"$OUT", s.video_outputs.at(0)->id},
      {"$SURF", s.video_surfaces.at(0)->id}, {"$OSC", s.osc_patches.at(0)->id},
      {"$PJ", s.pjlink_targets.at(0)->id},   {"$MQTT", s.mqtt_brokers.at(0)->id}};
  // Puts the host's real ids in place of the marks, since they are known only at run time. No mark
  // is the beginning of another, so the order of replacement does not matter.
  auto message = [&](std::string text) {
    for (const auto& [mark, id] : ids) {
      // The search starts again from the beginning after each replacement, so the loop ends only
      // because an id does not contain its own mark.
      for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.replace(at, mark.size(), id);
    }
    return text;
  };
  // The number of points is given apart from the grid, so a case can break one rule at a time.
  // With 17 x 17 cells, 18 * 18 = 324 points do match, and only the size of the grid is wrong.
  // With 2 x 2 cells, 9 points are needed and 4 are sent.
  auto grid = [](int cols, int rows, std::size_t points) {
    std::string list;
    for (std::size_t i = 0; i < points; ++i) list += (i ? ", [0, 0]" : "[0, 0]");
    return R"({"type": "update_surface", "id": "$SURF", "surface": {"warp_cols": )" + std::to_string(cols) +
           R"(, "warp_rows": )" + std::to_string(rows) + R"(, "warp_points": [)" + list + "]}}";
  };
  // Ten MiB of text in one field. The reason must name the limit of 256 and, like the others, stay
  // under 200 characters, so it cannot repeat the name.
  const std::string huge_name = R"({"type": "add_output", "output": {"screen_index": 0, "name": ")" +
                                std::string(10 * 1024 * 1024, 'x') + R"("}})";

  // The label is printed when a check fails. The text is the raw message, with marks where ids go,
  // so it can also hold something that is not an object.
  struct Case {
    std::string label;
    std::string text;
    std::string reason;  // a part of the reason
  };
  // Most cases break a single rule. Two put a valid change before a bad port, enabled in one and
  // password in the other, and would expose an operation that writes fields as it checks them. The
  // bounds show in the expected reasons: channel 3 of $LR is refused with "1..2", and 65 channels
  // with "1..64".
  const std::vector<Case> cases{
      {"not an object", "[1]", "n'est pas un objet"},
      {"no type", R"({"id": "x"})", "pas de type"},
      {"type not a text", R"({"type": 3})", "pas de type"},
      {"unknown type", R"({"type": "update_visca_target", "id": "x"})", "inconnu"},
      {"unknown field", R"({"type": "remove_output", "id": "$OUT", "also": 1})", "champ inconnu"},
      {"enabled as text", R"({"type": "update_osc_server", "enabled": "false"})", "booléen"},
      {"port 0", R"({"type": "update_osc_server", "port": 0})", "1..65535"},
      {"port 70000", R"({"type": "update_osc_server", "port": 70000})", "1..65535"},
      {"port as text", R"({"type": "update_osc_server", "port": "8000"})", "entier"},
      {"port 2.5", R"({"type": "update_osc_server", "port": 2.5})", "entier"},
      // Nothing is half-applied: the flag before the bad port stays as it was.
      {"enabled then a bad port", R"({"type": "update_osc_server", "enabled": true, "port": "x"})", "entier"},
      {"server interface unknown", R"({"type": "update_osc_server", "interface": "192.0.2.77"})", "machine"},
      {"patch key 11", R"({"type": "set_audio_patch", "patch": {"11": []}})", "1..10"},
      {"patch key 01", R"({"type": "set_audio_patch", "patch": {"01": []}})", "1..10"},
      {"channel above the output's", R"({"type": "set_audio_patch", "patch": {"1": [{"output_id": "$LR", "ch": 3}]}})",
       "1..2"},
      {"channel 0", R"({"type": "set_audio_patch", "patch": {"1": [{"output_id": "$LR", "ch": 0}]}})", "1..2"},
      {"unknown output", R"({"type": "set_audio_patch", "patch": {"1": [{"output_id": "nope", "ch": 1}]}})",
       "inconnue"},
      {"entry twice",
       R"({"type": "set_audio_patch", "patch": {"1": [{"output_id": "$LR", "ch": 1}, {"output_id": "$LR", "ch": 1}]}})",
       "deux fois"},
      {"entry not an object", R"({"type": "set_audio_patch", "patch": {"1": ["$LR"]}})", "objet"},
      {"patch name not text", R"({"type": "set_audio_patch", "patch_names": {"1": 5}})", "texte"},
      {"osc patch interface unknown",
       R"({"type": "update_osc_patch", "id": "$OSC", "patch": {"interface": "192.0.2.77"}})", "machine"},
      {"osc patch protocol", R"({"type": "update_osc_patch", "id": "$OSC", "patch": {"protocol": "SCTP"}})",
       "protocole"},
      {"pjlink port 70000", R"({"type": "update_pjlink_target", "id": "$PJ", "target": {"port": 70000}})",
       "1..65535"},
      {"mqtt broker an array", R"({"type": "update_mqtt_broker", "id": "$MQTT", "broker": []})", "objet"},
      {"warp 17x17", grid(17, 17, 18 * 18), "warp_cols"},
      {"points do not match", grid(2, 2, 4), "9 points"},
      {"point not a pair",
       R"({"type": "update_surface", "id": "$SURF", "surface": {"warp_points": [[0, 0], [0, 0], [0, 0], [0]]}})",
       "paire"},
      {"point out of reach",
       R"({"type": "update_surface", "id": "$SURF", "surface": {"warp_points": [[0, 0], [0, 0], [0, 0], [1e9, 0]]}})",
       "warp_points"},
      {"size 0", R"({"type": "update_surface", "id": "$SURF", "surface": {"surf_w": 0}})", "surf_w"},
      {"size 50000", R"({"type": "update_surface", "id": "$SURF", "surface": {"surf_h": 50000}})", "surf_h"},
      {"position 30000", R"({"type": "update_surface", "id": "$SURF", "surface": {"pos_x": 30000}})", "pos_x"},
      {"unknown choice", R"({"type": "update_surface", "id": "$SURF", "surface": {"warp_courbure": "torique"}})",
       "warp_courbure"},
      {"older key", R"({"type": "update_surface", "id": "$SURF", "surface": {"boule": true}})", "champ inconnu"},
      {"boolean as text", R"({"type": "update_surface", "id": "$SURF", "surface": {"warp_enabled": "true"}})",
       "booléen"},
      {"surface not an object", R"({"type": "update_surface", "id": "$SURF", "surface": "x"})", "objet"},
      {"unknown screen", R"({"type": "add_output", "output": {"screen_index": 7}})", "machine"},
      {"screen as text", R"({"type": "add_output", "output": {"screen_index": "1"}})", "entier"},
      {"name not text", R"({"type": "add_output", "output": {"name": 5, "screen_index": 0}})", "texte"},
      {"duplicate id", R"({"type": "add_output", "output": {"id": "$OUT", "screen_index": 0}})", "existe"},
      {"empty id", R"({"type": "add_output", "output": {"id": "", "screen_index": 0}})", "identifiant"},
      {"unknown audio device", R"({"type": "add_audio_output", "output": {"device_index": 4242}})", "machine"},
      {"65 channels", R"({"type": "add_audio_output", "output": {"num_channels": 65}})", "1..64"},
      {"channel name 0", R"({"type": "add_audio_output", "output": {"channel_names": {"0": "x"}}})", "canal"},
      {"update of an unknown id", R"({"type": "update_output", "id": "nope", "output": {}})", "identifiant"},
      {"removal of nothing", R"({"type": "remove_audio_output", "id": "nope"})", "identifiant"},
      {"id not text", R"({"type": "remove_output", "id": 1})", "texte"},
      {"10 MB name", huge_name, "256"},
      {"secret with a bad port",
       R"({"type": "update_pjlink_target", "id": "$PJ", "target": {"password": "leak", "port": 0}})", "1..65535"},
  };

  // Taken once, before the loop, so every case is compared with the same starting point and a
  // change that slips through shows under the label of the case that made it.
  const std::string bytes = file_bytes();
  const Json state = collect_routing_state(s);
  for (const Case& c : cases) {
    const RoutingResult result = apply(message(c.text));
    EXPECT_FALSE(result.applied) << c.label;
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.label << ": " << result.reason;
    EXPECT_LT(result.reason.size(), 200u) << c.label;
    // Memory and file are compared separately: a change left in memory without a save would not
    // show in the bytes.
    EXPECT_EQ(collect_routing_state(s), state) << c.label;
    EXPECT_EQ(file_bytes(), bytes) << c.label;
  }
  // The state only says that a password is set, which stays true if it is swapped for another, so
  // the value itself is compared.
  EXPECT_EQ(s.pjlink_targets.at(0)->password, "stored-secret");
}

// Follows secrets along the ways out of the host: the collected state, the reasons for refusal,
// the log and the settings file. It also pins down how an update treats a secret that is absent,
// of the wrong type, replaced, or part of a refused operation.
TEST_F(CoworkRouting, SecretsNeverLeaveTheHostNorReachTheLog) {
  LogCapture log;
  // The diagnostic mode logs every failure it meets: still no secret.
  Settings& process = Settings::get();
  // Settings::get() is shared by the whole process and is not the object under test, so its mode
  // is kept here and put back near the end. Both changes are followed by publish().
  const bool diagnostic = process.debug_mode;
  process.debug_mode = true;
  process.publish();

  Settings& s = *settings_;
  s.debug_mode = true;
  // The texts are distinctive, so finding one anywhere in a dump or in the log can only be a leak.
  // The order is PJLink, OSC, ONVIF, MQTT, and the indexes below rely on it.
  const std::vector<std::string> secrets{"pj-secret-4711", "osc-secret-0815", "onvif-secret-31", "mqtt-secret-99"};
  s.pjlink_targets.at(0)->password = secrets[0];
  s.osc_patches.at(0)->passcode = secrets[1];
  s.onvif_targets.at(0)->password = secrets[2];
  s.mqtt_brokers.at(0)->password = secrets[3];
  // A mask picture as large as a 4096 x 4096 PNG may be: it stays home too.
  const std::string mask = "iVBORw0KGgo" + std::string(3 * 1024 * 1024, 'A');
  s.video_surfaces.at(0)->masque_image = mask;
  ASSERT_EQ(s.save(), std::nullopt);

  const Json state = collect_routing_state(s);
  const std::string text = state.dump();
  // Searches the serialised text and not chosen keys, so a secret under an unexpected name is
  // found too.
  for (const std::string& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  // The mask alone is over 3 MiB, so a state under 64 KiB cannot contain it.
  EXPECT_LT(text.size(), 64u * 1024u) << "a routing message stays far below the 1 MiB limit";
  const Json& pjlink = state.at("pjlink_targets");
  // The key is left out altogether and a flag stands in its place. The second target, given no
  // password, shows the flag as false.
  EXPECT_FALSE(pjlink[0].contains("password"));
  EXPECT_EQ(pjlink[0].at("password_set"), true);
  EXPECT_EQ(pjlink[1].at("password_set"), false);
  // Works because the JSON object type keeps its keys in insertion order, so front() and back()
  // are the first and last keys written.
  EXPECT_EQ(pjlink[0].get_ref<const Json::object_t&>().front().first, "id");
  EXPECT_EQ(pjlink[0].get_ref<const Json::object_t&>().back().first, "password_set");  // last, as the flags go
  const Json& osc = state.at("osc_patches")[0];
  EXPECT_FALSE(osc.contains("passcode"));
  EXPECT_EQ(osc.at("passcode_set"), true);
  EXPECT_EQ(osc.at("interface"), "127.0.0.1");
  EXPECT_EQ(osc.at("port"), 53025);
  EXPECT_EQ(state.at("onvif_targets")[0].at("password_set"), true);
  EXPECT_EQ(state.at("onvif_targets")[0].at("username"), "");
  EXPECT_EQ(state.at("mqtt_brokers")[0].at("password_set"), true);
  // These records have no secret to hide, so no flag should appear on them.
  for (const auto& item : state.at("visca_targets")[0].items()) EXPECT_FALSE(item.key().ends_with("_set"));
  const Json& surface = state.at("video_surfaces")[0];
  EXPECT_FALSE(surface.contains("masque_image"));
  EXPECT_EQ(surface.at("masque_image_set"), true);

  // Sent back as the state gave them, edited: the host keeps its secrets and its mask.
  Json target = pjlink[0];
  target["name"] = "VP cour";
  // The target comes from the state, so it has password_set but no password. The flag is accepted,
  // and the missing key leaves the stored password as it is.
  EXPECT_TRUE(apply(Json{{"type", "update_pjlink_target"}, {"id", target["id"]}, {"target", target}}).applied);
  EXPECT_EQ(s.pjlink_targets[0]->name, "VP cour");
  EXPECT_EQ(s.pjlink_targets[0]->password, secrets[0]);
  target["password"] = "";
  EXPECT_TRUE(apply(Json{{"type", "update_pjlink_target"}, {"id", target["id"]}, {"target", target}}).applied);
  EXPECT_EQ(s.pjlink_targets[0]->password, secrets[0]) << "an empty secret never clears one";
  // A number is refused, not turned into text, and the stored password stays.
  target["password"] = 4711;
  EXPECT_FALSE(apply(Json{{"type", "update_pjlink_target"}, {"id", target["id"]}, {"target", target}}).applied);
  EXPECT_EQ(s.pjlink_targets[0]->password, secrets[0]);
  Json patch = osc;
  patch["destination"] = "192.168.1.9";
  EXPECT_TRUE(apply(Json{{"type", "update_osc_patch"}, {"id", patch["id"]}, {"patch", patch}}).applied);
  EXPECT_EQ(s.osc_patches[0]->passcode, secrets[1]);
  Json broker = state.at("mqtt_brokers")[0];
  broker["host"] = "127.0.0.1";
  EXPECT_TRUE(apply(Json{{"type", "update_mqtt_broker"}, {"id", broker["id"]}, {"broker", broker}}).applied);
  EXPECT_EQ(s.mqtt_brokers[0]->password, secrets[3]);
  Json edited = surface;
  edited["name"] = "Cyclo";
  EXPECT_TRUE(apply(Json{{"type", "update_surface"}, {"id", edited["id"]}, {"surface", edited}}).applied);
  EXPECT_EQ(s.video_surfaces[0]->masque_image, mask);

  // A new text replaces a secret; a refused operation carrying one logs nothing of it.
  const std::string replaced = "pj-new-secret-5150";
  // Takes the place of the number left in the record by the refused attempt above.
  target["password"] = replaced;
  EXPECT_TRUE(apply(Json{{"type", "update_pjlink_target"}, {"id", target["id"]}, {"target", target}}).applied);
  EXPECT_EQ(s.pjlink_targets[0]->password, replaced);
  const std::string refused_secret = "refused-secret-8086";
  target["password"] = refused_secret;
  // The password is valid by itself; the port is what makes the host refuse. The secret has then
  // reached the host without being stored, and neither the reason nor the log may repeat it.
  target["port"] = 0;
  const RoutingResult refusal =
      apply(Json{{"type", "update_pjlink_target"}, {"id", target["id"]}, {"target", target}});
  EXPECT_FALSE(refusal.applied);
  EXPECT_EQ(refusal.reason.find(refused_secret), std::string::npos);
  EXPECT_EQ(s.pjlink_targets[0]->password, replaced);

  // Nothing of them in the file either: the store protected every one.
  auto reread = fresh();
  reread->load();
  // The right value comes back through the store, while the search further down finds no such text
  // in the file. Together they show it was saved in protected form, not dropped.
  EXPECT_EQ(reread->pjlink_targets[0]->password, replaced);
  const std::string file = file_bytes();
  // Put back only after the last operation that should be logged in diagnostic mode. The text
  // captured so far is not affected.
  process.debug_mode = diagnostic;
  process.publish();

  std::vector<std::string> all = secrets;
  all.push_back(replaced);
  all.push_back(refused_secret);
  const std::string logged = log.text();
  // Without this, the searches below would also pass on an empty log.
  EXPECT_NE(logged.find("[cowork]"), std::string::npos) << "the refusal was logged";
  for (const std::string& secret : all) {
    EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    EXPECT_EQ(file.find(secret), std::string::npos) << secret;
    // The state is collected again because the first check came before the updates, when the
    // replaced and refused passwords had not been sent yet.
    EXPECT_EQ(collect_routing_state(s).dump().find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace tvx
