/*
 * Exercises how settings are held in memory, written to a JSON file and read back, with real files
 * in a throwaway folder. Most tests take one path: write a chosen JSON text, load it into a new
 * object, check the fields, then save and look at the file or load it again with a second object.
 * Both objects use the same paths and secret store, so what one saves the other can read. The rest
 * covers the record types alone, the value cleaners, published copies, cancelling through a
 * snapshot, portable export and import, and debug logging.
 */
#include "core/settings.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/test_files.h"

#include "core/models/json_reader.h"
#include "core/user_file.h"
#include "platform/secret_store_linux.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

// Gives each test its own folder, named with a new uuid so that runs side by side do not meet.
// Every object a test makes through the helpers has the same paths and secret store, so a second
// object stands for the next start of the program.
class SettingsTest : public ::testing::Test {
 protected:
  // The order matters: the paths are built on the folder, and the secret store on the data path
  // within it. This method itself creates only the root folder, so a test that writes straight
  // into the data folder creates that one first.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tvx-settings-" + new_uuid4());
    fs::create_directories(folder_);
    paths_ = SettingsPaths::for_data_dir(folder_ / "data");
    // Kept inside the test's folder, so that a load finds a legacy file only when the test has
    // written one there.
    paths_.legacy_settings_path = folder_ / "program" / "torvaline_settings.json";
    // Without the keyring the result does not depend on the desktop session the tests run in. The
    // store belongs to this data folder: a value protected by a store made on another folder is
    // not readable here.
    secrets_ = platform::make_secret_store(paths_.app_data, {.use_keyring = false});
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Nothing is read at this point: the object holds its built-in defaults until load() is called,
  // which lets tests tell the defaults of a new object from those of a loaded file.
  std::unique_ptr<Settings> fresh() const { return std::make_unique<Settings>(paths_, secrets_); }
  // Replaces the settings file with the given data, so a second call in the same test starts from
  // a new file while any copy set aside stays. Going through the file means the values meet the
  // same text parsing as at a normal start.
  std::unique_ptr<Settings> loaded_from(const Json& data) const {
    fs::create_directories(paths_.app_data);
    write_file(paths_.settings_path, data.dump());
    auto settings = fresh();
    settings->load();
    return settings;
  }
  // Reads the disk, not an object, and throws if the file is missing or is not JSON. Tests
  // therefore call it after a save they have checked.
  Json file_json() const { return Json::parse(read_file(paths_.settings_path)); }
  // Lists the copies kept of files that could not be read, known by their name prefix as the
  // ending varies. The data folder must exist, or the iterator throws. The order of a directory
  // listing is not fixed, so callers check that there is one entry before using the first.
  std::vector<fs::path> set_aside() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(paths_.app_data)) {
      if (entry.path().filename().string().starts_with("torvaline_settings.json.bad-")) files.push_back(entry.path());
    }
    return files;
  }

  fs::path folder_;
  SettingsPaths paths_;
  std::shared_ptr<SecretStore> secrets_;
};

// ---------------------------------------------------------------- defaults and records

TEST_F(SettingsTest, NewObjectDefaults) {
  // These are the values with no load at all. They differ from those of a file that lacks the
  // keys: here OSC slots 2 to 6 are blank, while an empty JSON object gives them the names and
  // interface of a default record.
  auto s = fresh();
  ASSERT_EQ(s->osc_patches.size(), 6u);
  EXPECT_EQ(s->osc_patches[0]->name, "Patch OSC 1");
  EXPECT_EQ(s->osc_patches[0]->interface, "127.0.0.1");
  for (std::size_t i = 1; i < 6; ++i) {
    EXPECT_EQ(s->osc_patches[i]->name, "");
    EXPECT_EQ(s->osc_patches[i]->interface, "none");
    EXPECT_EQ(s->osc_patches[i]->destination, "");
  }
  for (const auto* list : {&s->pjlink_targets}) EXPECT_EQ(list->size(), 10u);
  EXPECT_EQ(s->mqtt_brokers.size(), 10u);
  EXPECT_EQ(s->pjlink_targets[9]->name, "VP10");
  for (const auto& console : s->midi_tcp_patches) EXPECT_EQ(console->name, "");

  ASSERT_EQ(s->audio_outputs.size(), 1u);
  EXPECT_EQ(s->audio_outputs[0]->name, "Sortie LR");
  const std::string lr = s->audio_outputs[0]->id;
  // Channels are counted from 1, and each destination is an output id with a channel of that
  // output. The id is made anew for each object, so it is taken from the output rather than
  // written here.
  EXPECT_EQ(s->patch_channel(1), (std::vector<PatchDestination>{{lr, 1}}));
  EXPECT_EQ(s->patch_channel(2), (std::vector<PatchDestination>{{lr, 2}}));
  for (int ch = 3; ch <= 10; ++ch) EXPECT_TRUE(s->patch_channel(ch).empty());
  ASSERT_EQ(s->video_surfaces.size(), 1u);
  EXPECT_EQ(s->video_surfaces[0]->name, "Surface principale");
  EXPECT_EQ(s->video_surfaces[0]->output_id, s->video_outputs[0]->id);
  EXPECT_EQ(s->video_outputs[0]->screen_index, 1);
  EXPECT_EQ(map_to_json(s->shortcuts),
            Json({{"go", "Space"}, {"stop_all", "Escape"}, {"next_cue", "Down"}, {"prev_cue", "Up"}, {"pause", "P"},
                  {"set_head", "H"}}));

  // A change in one object must not reach the defaults that the next one starts from. Were the
  // default table shared, the new object would answer F1.
  s->shortcuts.set("go", "F1");
  EXPECT_EQ(*fresh()->shortcuts.find("go"), "Space");
}

// Compares the written forms before and after a read, so the records need no equality of their
// own. The slot number given to from_dict matches the one given to the constructor, since it
// decides defaults such as the name VP3.
TEST(SettingsRecords, RoundTripOfEveryRecordType) {
  auto round_trip = [](auto record, auto read) { EXPECT_EQ(read(record.to_dict()).to_dict(), record.to_dict()); };
  OscPatch osc(4);
  osc.protocol = "TCP";
  osc.bank = "eos";
  osc.port = 8000;
  osc.passcode = "1234";
  round_trip(osc, [](const Json& d) { return OscPatch::from_dict(d, 4); });
  MidiTcpPatch midi(2);
  midi.destination = "10.0.0.2";
  round_trip(midi, [](const Json& d) { return MidiTcpPatch::from_dict(d, 2); });
  PJLinkTarget pj(3);
  pj.password = "secret";
  pj.interface = "10.0.0.1";
  round_trip(pj, [](const Json& d) { return PJLinkTarget::from_dict(d, 3); });
  ViscaTarget visca(1);
  visca.camera_address = 5;
  round_trip(visca, [](const Json& d) { return ViscaTarget::from_dict(d, 1); });
  OnvifTarget onvif(1);
  onvif.username = "admin";
  onvif.password = "pw";
  round_trip(onvif, [](const Json& d) { return OnvifTarget::from_dict(d, 1); });
  MqttBroker mqtt(7);
  mqtt.tls = true;
  mqtt.port = 8883;
  round_trip(mqtt, [](const Json& d) { return MqttBroker::from_dict(d, 7); });
  AudioOutput out;
  out.channel_names = {{1, "Face"}, {12, "Retour"}};
  out.num_channels = 16;
  round_trip(out, [](const Json& d) { return AudioOutput::from_dict(d); });
  VideoOutput screen;
  screen.screen_index = 2;
  round_trip(screen, [](const Json& d) { return VideoOutput::from_dict(d); });
  VideoInputDef camera;
  camera.source_type = "ndi";
  camera.av_offset_ms = -40;
  round_trip(camera, [](const Json& d) { return VideoInputDef::from_dict(d); });
  AudioInputDef mic;
  mic.channels = 8;
  round_trip(mic, [](const Json& d) { return AudioInputDef::from_dict(d); });
}

// Record readers are stricter than the settings loader: several faults throw ReadError here, and
// the loader turns them into the loss of one field. The rules also differ by record type, so a
// change to a shared conversion shows up in these cases.
TEST(SettingsRecords, ReadingRules) {
  PJLinkTarget pj = PJLinkTarget::from_dict(Json::object(), 3);
  EXPECT_EQ(pj.name, "VP3");
  EXPECT_EQ(pj.port, 4352);
  EXPECT_EQ(pj.id.size(), 36u);
  // Only a missing id is replaced by a new one of 36 characters. An empty id that is present stays
  // empty.
  EXPECT_EQ(PJLinkTarget::from_dict({{"id", ""}}, 1).id, "");

  // Numbers stored as text are accepted with spaces around them, and a boolean counts as a number,
  // so true gives port 1. Text that holds no number throws for this record type.
  EXPECT_EQ(OscPatch::from_dict({{"port", " 9000 "}}, 1).port, 9000);
  EXPECT_EQ(OscPatch::from_dict({{"port", true}}, 1).port, 1);
  EXPECT_THROW(OscPatch::from_dict({{"port", "abc"}}, 1), ReadError);
  EXPECT_THROW(OscPatch::from_dict(Json::array(), 1), ReadError);
  // A broker's port is read leniently: null and unreadable text both give 1883, where the OSC port
  // above throws.
  EXPECT_EQ(MqttBroker::from_dict({{"port", nullptr}}, 1).port, 1883);
  EXPECT_EQ(MqttBroker::from_dict({{"port", "x"}}, 1).port, 1883);
  // A text is judged by being non-empty, not by its meaning, so even "non" turns TLS on.
  EXPECT_TRUE(MqttBroker::from_dict({{"tls", "non"}}, 1).tls);
  // The count is held between 1 and 32: 0 becomes 1 and 64 becomes 32. Text is converted, and a
  // fraction is cut rather than rounded, so 3.9 gives 3.
  for (const auto& [stored, channels] : std::vector<std::pair<Json, int>>{{0, 1}, {64, 32}, {"8", 8}, {3.9, 3}}) {
    EXPECT_EQ(AudioInputDef::from_dict({{"channels", stored}}).channels, channels) << stored.dump();
  }

  // An empty name and a missing one are shown alike, as "Ch" and the channel number. A null table
  // or a key that is not a number makes the whole record unreadable at this level.
  AudioOutput out = AudioOutput::from_dict({{"channel_names", {{"1", "Face"}, {"2", ""}}}});
  EXPECT_EQ(out.get_channel_label(1), "Face");
  EXPECT_EQ(out.get_channel_label(2), "Ch 2");
  EXPECT_EQ(out.get_channel_label(3), "Ch 3");
  EXPECT_THROW(AudioOutput::from_dict({{"channel_names", nullptr}}), ReadError);
  EXPECT_THROW(AudioOutput::from_dict({{"channel_names", {{"un", "x"}}}}), ReadError);
}

TEST(SettingsCleaning, ConsoleFieldsAndPorts) {
  // Numbers outside 0 to 1 are brought to the nearest end: 1.5 gives 1.0 and -0.2 gives 0.0.
  EXPECT_EQ(map_to_json(_gains_console({{"master", 1.5}, {"1", -0.2}, {"2", 0.5}})),
            Json({{"master", 1.0}, {"1", 0.0}, {"2", 0.5}}));
  // Values of another kind are dropped, not converted, and keys must match exactly: channel 11, a
  // capital in "Master" and the leading zero of "01" all lose their entry.
  EXPECT_TRUE(_gains_console({{"master", true}, {"3", "0.5"}, {"11", 0.4}, {"Master", 0.4}, {"01", 0.3}}).empty());
  // An integer gain becomes a floating number, so it is written as 1.0. Comparing the text shows
  // this, where comparing JSON values would treat 1 and 1.0 as equal.
  EXPECT_EQ(map_to_json(_gains_console({{"5", 1}})).dump(), R"({"5":1.0})");
  for (const Json& bad : {Json::array(), Json("x"), Json(nullptr), Json::object()}) {
    EXPECT_TRUE(_gains_console(bad).empty());
    EXPECT_TRUE(_assignations_console(bad).empty());
  }
  // Here keys run from 0 to 10 and values must be integers from 0 to 127. So 128, -1, the float
  // 12.0 and true are dropped. Unlike in the gains, a leading zero is accepted, and "07" keeps its
  // spelling.
  EXPECT_EQ(map_to_json(_assignations_console({{"0", 7}, {"10", 127}, {"11", 5}, {"-1", 3}, {"3", 128}, {"4", 12.0},
                                               {"5", true}, {"07", 20}, {"x", 1}, {"", 2}, {"2", -1}})),
            Json({{"0", 7}, {"10", 127}, {"07", 20}}));

  using Ports = std::array<std::string, 4>;
  EXPECT_EQ(_quatre_ports("A"), (Ports{"A", "", "", ""}));
  // An element that is not text leaves an empty place instead of closing the gap, so "b" keeps its
  // third position. The fifth element is past the four ports and is dropped.
  EXPECT_EQ(_quatre_ports({"a", 5, "b", "c", "d"}), (Ports{"a", "", "b", "c"}));
  for (const Json& nothing : {Json(nullptr), Json(3), Json::object()}) EXPECT_EQ(_quatre_ports(nothing), Ports{});
}

// ---------------------------------------------------------------- the file

TEST_F(SettingsTest, MissingFileKeepsDefaultsAndMakesAToken) {
  // With no file the defaults of a new object stay, blank OSC slots included. Only the token is
  // added, as 64 lowercase hexadecimal digits.
  auto s = fresh();
  s->load();
  EXPECT_EQ(s->osc_patches[1]->interface, "none");
  EXPECT_EQ(s->audio_outputs.size(), 1u);
  EXPECT_EQ(s->mcp_server_token.size(), 64u);
  EXPECT_EQ(s->mcp_server_token.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Loading writes nothing; the next save stores the token, protected.
  EXPECT_FALSE(fs::exists(paths_.settings_path));
  // save() returns an optional error, so an empty result is success. This is why the tests assert
  // false on it.
  ASSERT_FALSE(s->save());
  EXPECT_TRUE(set_aside().empty());
  const Json stored = file_json();
  EXPECT_TRUE(is_protected(stored["mcp_server_token"].get<std::string>()));
  auto again = fresh();
  again->load();
  EXPECT_EQ(again->mcp_server_token, s->mcp_server_token);
}

TEST_F(SettingsTest, EmptyObjectFileLoadsTableDefaults) {
  // A file that exists but lacks the device lists is not the same as no file: the outputs and
  // surfaces come out empty, and with them the channel patch. The fixed-size tables are still
  // filled to their full count.
  auto s = loaded_from(Json::object());
  EXPECT_TRUE(s->audio_outputs.empty());
  EXPECT_TRUE(s->video_outputs.empty());
  EXPECT_TRUE(s->video_surfaces.empty());
  for (int ch = 1; ch <= 10; ++ch) EXPECT_TRUE(s->patch_channel(ch).empty());
  ASSERT_EQ(s->osc_patches.size(), 6u);
  EXPECT_EQ(s->osc_patches[5]->name, "Patch OSC 6");  // record defaults, not blank slots
  EXPECT_EQ(s->osc_patches[5]->interface, "127.0.0.1");
  for (const auto& console : s->midi_tcp_patches) EXPECT_EQ(console->name, "");
  EXPECT_TRUE(s->gpu_rendering);
  EXPECT_TRUE(set_aside().empty());
}

TEST_F(SettingsTest, ReadingRulesOfTheFile) {
  // One file holds a case of each reading rule, and the checks below take them in turn. The device
  // lists are deliberately too short or too long for their tables.
  auto s = loaded_from({
      {"gpu_rendering", false},
      {"autosave_delay_s", "20"},
      {"audio_patch", {{"1", {"A"}}, {"3", {{{"output_id", "B"}, {"ch", 2}}}}, {"12", {{{"output_id", "C"}}}}}},
      {"osc_patches", {{{"name", "Console"}}, Json::object(), Json::object()}},
      {"pjlink_targets", Json(std::vector<Json>(12, Json::object()))},
      {"midi_default_port", "X"},
      {"midi_input_ports", "Y"},
      {"shortcuts", {{"go", "F1"}, {"x", 5}}},
      {"midi_shortcuts", {{"go", {{"type", "cc"}, {"channel", 1}, {"number", 7}}}, {"stop_all", "z"}}},
      {"recent_projects", {"a.tvx", "b.tvx"}},
  });
  EXPECT_TRUE(s->gpu_rendering);  // no marker: GPU rendering switched on
  EXPECT_EQ(s->autosave_delay_s, 20.0);
  // A destination may be stored as a bare output id, which gives channel 1 here, or as an object
  // naming its channel, as for "B" with channel 2.
  EXPECT_EQ(s->patch_channel(1), (std::vector<PatchDestination>{{"A", 1}}));
  EXPECT_EQ(s->patch_channel(3), (std::vector<PatchDestination>{{"B", 2}}));
  EXPECT_TRUE(s->patch_channel(2).empty());
  EXPECT_EQ(s->osc_patches[0]->name, "Console");
  // Three records were stored for six slots. The missing ones are filled with the record defaults
  // of their position, so the fourth is named "Patch OSC 4". A list that is too long is cut, as
  // the twelve projectors become ten.
  EXPECT_EQ(s->osc_patches[3]->name, "Patch OSC 4");
  EXPECT_EQ(s->pjlink_targets.size(), 10u);
  // A single text under midi_default_port becomes the first of the four output ports. The input
  // ports accept a single text in the same way.
  EXPECT_EQ(s->midi_output_ports, (std::array<std::string, 4>{"X", "", "", ""}));
  EXPECT_EQ(s->midi_input_ports, (std::array<std::string, 4>{"Y", "", "", ""}));
  EXPECT_EQ(*s->shortcuts.find("go"), "F1");
  // The stored table is laid over the defaults: an action that the file does not name keeps its
  // key. An entry whose value is not text is left out, as is the MIDI entry that is not an object.
  EXPECT_EQ(*s->shortcuts.find("pause"), "P");
  EXPECT_FALSE(s->shortcuts.contains("x"));
  EXPECT_EQ(s->midi_shortcuts.size(), 1u);
  EXPECT_EQ(s->recent_projects.size(), 2u);

  // With the marker present, the stored false is taken as the user's choice and kept. The
  // unreadable delay falls back to 15 seconds.
  auto marked = loaded_from({{"gpu_rendering", false}, {Settings::MARQUEUR_GPU_DEFAUT, true}, {"autosave_delay_s", "abc"}});
  EXPECT_FALSE(marked->gpu_rendering);
  EXPECT_EQ(marked->autosave_delay_s, 15.0);

  // The decoded-audio budget: whole MiB within what a machine holds; unreadable, 500.
  const std::pair<Json, int> budgets[] = {{2048, 2048}, {1536.7, 1536}, {10, 64}, {1e12, 65536}, {"abc", 500}};
  for (const auto& [value, mb] : budgets) {
    // Values outside the range go to the nearest end: 10 gives 64 and 1e12 gives 65536. The bound
    // has to be applied before the conversion to int, which cannot hold 1e12.
    EXPECT_EQ(loaded_from({{"audio_cache_mb", value}})->audio_cache_mb, mb) << value;
  }
  EXPECT_EQ(fresh()->audio_cache_mb, 500);
}

// One value of the wrong kind costs its own field, with a warning naming the key;
// the fields after it, device slots and passwords included, are still read.
TEST_F(SettingsTest, OneBadValueFallsBackToItsDefaultAlone) {
  // The order of the cases matters: the third and fourth are taken again by index after the loop,
  // and the file left by the last one is what the save check starts from.
  const auto cases = std::vector<std::pair<const char*, Json>>{
      {"osc_server_port", "abc"},
      {"prefs_dialog_size", {1, 2, 3}},
      {"audio_outputs", {{{"name", "Face"}, {"channel_names", {{"0", "x"}, {"1", "Gauche"}, {"2048", "y"}}}},
                         {{"name", "Retour"}, {"channel_names", nullptr}, {"num_channels", 4}},
                         "pas une sortie"}},
      {"video_surfaces", {{{"name", "Mur"}, {"surf_w", "large"}, {"warp_cols", 4}}}},
      {"pjlink_targets", {"pas un emplacement", {{"name", "Salle"}, {"port", "abc"}}}},
  };
  for (const auto& [key, value] : cases) {
    LogCapture log;
    Json stored = {{"theme", "day"}, {key, value}, {"debug_mode", true},
                   {"mqtt_brokers", {{{"name", "Broker"}, {"password", "secret"}}}}};
    auto s = loaded_from(stored);
    EXPECT_EQ(s->theme, "day") << key;
    EXPECT_TRUE(s->debug_mode) << key;  // read after the fault
    EXPECT_EQ(s->mqtt_brokers[0]->name, "Broker") << key;
    EXPECT_EQ(s->mqtt_brokers[0]->password, "secret") << key;
    EXPECT_TRUE(set_aside().empty()) << key;
    EXPECT_NE(log.text().find("[WARNING]"), std::string::npos) << key;
  }
  auto saved = fresh();
  saved->load();
  ASSERT_FALSE(saved->save());
  auto s = fresh();
  s->load();  // the last case, as saved back
  ASSERT_EQ(s->pjlink_targets.size(), 10u);
  // In a table of slots the position counts, so an unreadable element leaves a default slot and
  // "Salle" stays second. In the list of audio outputs below, such an element is dropped and the
  // list closes up.
  EXPECT_EQ(s->pjlink_targets[0]->name, "VP1");  // an empty slot in its place
  EXPECT_EQ(s->pjlink_targets[1]->name, "Salle");
  EXPECT_EQ(s->pjlink_targets[1]->port, 4352);
  EXPECT_EQ(loaded_from({{"osc_server_port", "abc"}, {"osc_default_port", 9000}})->osc_default_port, 9000);

  auto outputs = loaded_from({{"audio_outputs", std::get<1>(cases[2])}});
  ASSERT_EQ(outputs->audio_outputs.size(), 2u);  // the element that is no record is left out
  // Channel names are checked one by one: the keys 0 and 2048 are out of range and go, while
  // channel 1 keeps its name.
  EXPECT_EQ(outputs->audio_outputs[0]->channel_names, (std::map<int, std::string>{{1, "Gauche"}}));
  // A null name table throws when the record is read alone. Through the loader it costs the names
  // only, and the channel count next to it is kept.
  EXPECT_EQ(outputs->audio_outputs[1]->num_channels, 4);
  auto surfaces = loaded_from({{"video_surfaces", std::get<1>(cases[3])}});
  ASSERT_EQ(surfaces->video_surfaces.size(), 1u);
  // The unreadable width takes its default of 1920, and the other fields of the same surface are
  // still read.
  EXPECT_EQ(surfaces->video_surfaces[0]->surf_w, 1920);
  EXPECT_EQ(surfaces->video_surfaces[0]->warp_cols, 4);
}

// A value of the wrong kind under a secret's name, the field's or a key's within it, is
// told by its kind alone in the warning, whatever its type: the log and the diagnostic
// archive never hold it.
TEST_F(SettingsTest, AValueUnderASecretsNameIsToldByItsKindAlone) {
  // Must stay the same digits as the numbers in the table below. Otherwise the last check of the
  // loop would search the log for a text that could not be there, and would pass whatever was
  // logged.
  constexpr auto digits = "314159265358979";
  // Each row gives a key, a value of the wrong kind and the words expected in the warning. In the
  // last two rows the fault lies under an inner key: "pin" is quoted, but "mot de passe" is told
  // only by its length of 12 characters.
  const struct {
    const char* key;
    Json value;
    const char* told;
  } cases[] = {
      {"mcp_server_token", 314159265358979, "un nombre n'est pas un texte"},
      {"mcp_server_token", Json::array({314159265358979}), "une liste n'est pas un texte"},
      {"mcp_server_token", Json{{"v", 314159265358979}}, "un objet n'est pas un texte"},
      {"mcp_server_token", true, "un booléen n'est pas un texte"},
      {"cowork_perms", Json{{"mot de passe", 314159265358979}}, "une clé de 12 caractères : un nombre n'est pas un texte"},
      {"cowork_perms", Json{{"pin", 314159265358979}}, "\"pin\" : un nombre n'est pas un texte"},
  };
  for (const auto& c : cases) {
    // A new capture for each row, made before the load, so that a warning from an earlier row
    // cannot satisfy the search.
    LogCapture log;
    (void)loaded_from({{c.key, c.value}});
    const std::string text = log.text();
    EXPECT_NE(text.find(std::string("[Settings] Valeur illisible pour la clé \"") + c.key + "\" (" + c.told + ")"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find(digits), std::string::npos) << text;
  }
}

// A file that is not JSON at all is still set aside, never overwritten, with a warning.
// Letting the assistant drive playback takes a stored yes: a file without the key
// (one from before it existed) leaves it off.
TEST_F(SettingsTest, AssistantPlaybackConsentIsOffUnlessStored) {
  // Enabling the server and its automatic start does not imply the consent, which has its own key.
  EXPECT_FALSE(loaded_from({{"mcp_server_enabled", true}, {"mcp_server_autostart", true}})->mcp_allow_transport);
  auto s = loaded_from({{"mcp_allow_transport", true}});
  EXPECT_TRUE(s->mcp_allow_transport);
  s->mcp_allow_transport = false;
  ASSERT_FALSE(s->save());
  // A refusal is written out as false rather than left out, and a later yes survives a save and a
  // load.
  EXPECT_EQ(file_json()["mcp_allow_transport"], false);
  s->mcp_allow_transport = true;
  ASSERT_FALSE(s->save());
  auto again = fresh();
  again->load();
  EXPECT_TRUE(again->mcp_allow_transport);
}

TEST_F(SettingsTest, UnreadableFileIsSetAsideAndNeverOverwritten) {
  fs::create_directories(paths_.app_data);
  write_file(paths_.settings_path, "{ not json");
  LogCapture log;
  auto broken = fresh();
  broken->load();
  EXPECT_EQ(broken->theme, "dark");
  const auto aside = set_aside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(read_file(aside[0]), "{ not json");
  EXPECT_NE(log.text().find("[WARNING] [Settings] Erreur chargement"), std::string::npos);
}

// Loading never writes the file, whatever it holds. Values it could not read (the
// token among them) are only replaced by the next save, which first sets the file
// aside as an unreadable one; a file read whole is saved over without a copy.
TEST_F(SettingsTest, LoadingNeverWritesAndASaveKeepsAFileItCouldNotRead) {
  const std::string original =
      R"({"mcp_server_token": 5, "theme": [1], "osc_server_port": "abc", "autosave_enabled": {"x": 1}, )"
      R"("recent_projects": 7, "shortcuts": "go", "language": false})";
  fs::create_directories(paths_.app_data);
  write_file(paths_.settings_path, original);
  // The time is kept as well as the content, because a rewrite with the very same bytes would pass
  // a comparison of the text alone.
  const auto written = fs::last_write_time(paths_.settings_path);
  LogCapture log;
  auto s = fresh();
  s->load();
  EXPECT_EQ(read_file(paths_.settings_path), original);
  EXPECT_EQ(fs::last_write_time(paths_.settings_path), written);
  EXPECT_TRUE(set_aside().empty());
  // The stored token was a number, so loading made a new one that lives in memory only. It must be
  // the same one after the save and the next load, or clients given the first token would be
  // turned away.
  const std::string token = s->mcp_server_token;
  ASSERT_EQ(token.size(), 64u);

  ASSERT_FALSE(s->save());
  const auto aside = set_aside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(read_file(aside[0]), original);
  EXPECT_TRUE(is_protected(file_json()["mcp_server_token"].get<std::string>()));
  auto again = fresh();
  again->load();
  EXPECT_EQ(again->mcp_server_token, token);
  ASSERT_FALSE(again->save());  // read whole: saved over, no second copy
  EXPECT_EQ(set_aside().size(), 1u);

  // A readable file without a token is not set aside either.
  fs::remove(aside[0]);
  // A token is made for this file too, but a missing key is not an unreadable one, so the save
  // replaces the file without keeping a copy.
  write_file(paths_.settings_path, R"({"theme": "day"})");
  auto old = fresh();
  old->load();
  EXPECT_EQ(read_file(paths_.settings_path), R"({"theme": "day"})");
  ASSERT_FALSE(old->save());
  EXPECT_TRUE(set_aside().empty());
  EXPECT_EQ(file_json()["theme"], "day");
}

// A settings file past its cap, or holding more values than the reader turns into a
// tree, is set aside as an unreadable one, with the reason in the log.
TEST_F(SettingsTest, FilesPastTheReadersLimitsAreSetAside) {
  // The text is valid JSON and fails by its count alone. The array holds MAX_JSON_VALUES zeros,
  // the first written here and the rest by the loop, so the theme and the containers take the
  // total past the limit.
  std::string values = R"({"theme": "day", "x": [0)";
  for (std::size_t i = 1; i < MAX_JSON_VALUES; ++i) values += ",0";
  values += "]}";
  const std::vector<std::pair<std::string, std::string>> cases{{"size", ""}, {"values", values}};
  for (const auto& [what, text] : cases) {
    fs::create_directories(paths_.app_data);
    write_file(paths_.settings_path, text);
    // The empty text marks the size case: the file is stretched to one byte past the cap, without
    // building that many bytes in memory first.
    if (text.empty()) fs::resize_file(paths_.settings_path, MAX_SETTINGS_FILE_BYTES + 1);
    LogCapture log;
    auto s = fresh();
    s->load();
    EXPECT_EQ(s->theme, "dark") << what;
    EXPECT_FALSE(fs::exists(paths_.settings_path)) << what;
    ASSERT_EQ(set_aside().size(), 1u) << what;
    EXPECT_NE(log.text().find(what == "size" ? "fichier trop grand" : "valeurs"), std::string::npos) << log.text();
    // Clears the copy just counted, so that the next case again expects exactly one.
    fs::remove(set_aside()[0]);
  }
}

// Lists are read up to a bound, so that a huge file cannot take the machine's memory
// (each surface grows to a full grid) nor be written back many times larger.
TEST_F(SettingsTest, ListsAreReadUpToTheirBound) {
  Json surfaces = Json::array();
  for (std::size_t i = 0; i < MAX_SETTINGS_RECORDS + 500; ++i) {
    surfaces.push_back({{"name", "S" + std::to_string(i)}, {"warp_cols", 16}, {"warp_rows", 16}});
  }
  auto s = loaded_from({{"video_surfaces", surfaces}, {"debug_mode", true}});
  EXPECT_EQ(s->video_surfaces.size(), MAX_SETTINGS_RECORDS);
  // The first records are the ones kept: names start at S0, so the last one kept carries the bound
  // minus one. The setting stored after the list is still read.
  EXPECT_EQ(s->video_surfaces.back()->name, "S" + std::to_string(MAX_SETTINGS_RECORDS - 1));
  EXPECT_TRUE(s->debug_mode);
  ASSERT_FALSE(s->save());
  EXPECT_EQ(file_json()["video_surfaces"].size(), MAX_SETTINGS_RECORDS);
}

// A pipe or a device named like the settings file is never read (nor waited on).
TEST_F(SettingsTest, OnlyARegularFileIsRead) {
  fs::create_directories(paths_.app_data);
  // A plain open for reading on a pipe with no writer waits for one. If the kind of file were not
  // checked first, this test would hang rather than fail.
  ASSERT_EQ(::mkfifo(paths_.settings_path.c_str(), 0600), 0);
  auto s = fresh();
  s->load();
  EXPECT_EQ(s->theme, "dark");
  fs::remove(paths_.settings_path);
  write_file(folder_ / "export.json", "x");
  fs::remove(folder_ / "export.json");
  ASSERT_EQ(::mkfifo((folder_ / "export.json").c_str(), 0600), 0);
  // The same kind of file gets two answers: loading falls back to the defaults, while an import
  // asked for by the user throws.
  EXPECT_THROW(s->import_portable(folder_ / "export.json"), SettingsError);
}

TEST_F(SettingsTest, RecentProjectsWithANulAreLeftOut) {
  // The length is given because a string built from the literal alone would stop at the NUL. Five
  // characters, the NUL and the "c" make 7.
  auto s = loaded_from({{"recent_projects", {"a.tvx", std::string("b.tvx\0c", 7), "d.tvx"}}});
  EXPECT_EQ(s->recent_projects, (std::vector<std::string>{"a.tvx", "d.tvx"}));
}

// The secrets carry characters that the stored forms (base64, hexadecimal ids) never
// hold: the file is searched for them without a chance match.
TEST_F(SettingsTest, SecretsAreStoredProtected) {
  auto s = loaded_from({{"pjlink_targets", {{{"id", "vp1"}, {"password", "clair"}}}},
                        {"osc_patches", {{{"passcode", "code-1234"}}}}});
  // A password found unprotected in the file is still read as it stands. The save that follows
  // stores it in protected form.
  EXPECT_EQ(s->pjlink_targets[0]->password, "clair");
  ASSERT_FALSE(s->save());
  const std::string text = read_file(paths_.settings_path);
  EXPECT_EQ(text.find("clair"), std::string::npos);
  EXPECT_EQ(text.find("code-1234"), std::string::npos);
  auto again = fresh();
  again->load();
  EXPECT_EQ(again->pjlink_targets[0]->password, "clair");
  EXPECT_EQ(again->osc_patches[0]->passcode, "code-1234");

  // A secret this machine cannot read stays empty in memory and is written back as it came.
  auto elsewhere = platform::make_secret_store(folder_ / "other", {.use_keyring = false});
  // A store made on another folder stands for another machine: its protected text has the right
  // form, but this test's store cannot read it.
  const std::string foreign = elsewhere->protect("d'ailleurs");
  auto s2 = loaded_from({{"pjlink_targets", {{{"id", "vp1"}, {"password", foreign}}}}});
  EXPECT_EQ(s2->pjlink_targets[0]->password, "");
  ASSERT_FALSE(s2->save());
  // The exact stored text must come back, not a protected form of the empty password. Otherwise
  // one save here would destroy a secret that the other machine could still read.
  EXPECT_EQ(file_json()["pjlink_targets"][0]["password"], foreign);
  // Likewise on a record stored without an id, which gets one when it is read.
  auto s3 = loaded_from({{"osc_patches", {{{"passcode", foreign}}}}});
  EXPECT_EQ(s3->osc_patches[0]->passcode, "");
  ASSERT_FALSE(s3->save());
  EXPECT_EQ(file_json()["osc_patches"][0]["passcode"], foreign);
}

TEST_F(SettingsTest, SaveWritesEveryKeyInOrderAsAscii) {
  auto s = fresh();
  s->patch_names[0] = "Façade";
  // Two more than the file keeps. The save writes ten and leaves the twelve in memory untouched.
  for (int i = 0; i < 12; ++i) s->recent_projects.push_back("show" + std::to_string(i) + ".tvx");
  ASSERT_FALSE(s->save());
  const std::string text = read_file(paths_.settings_path);
  EXPECT_EQ(text.find_first_of("\x80\xc3"), std::string::npos);
  EXPECT_NE(text.find("Fa\\u00e7ade"), std::string::npos);
  EXPECT_NE(text.back(), '\n');
  const Json data = Json::parse(text);
  std::vector<std::string> keys;
  // Json keeps the keys in the order of the text, so their positions can be checked. Adding or
  // removing a stored setting changes the count below and the golden file.
  for (const auto& item : data.items()) keys.push_back(item.key());
  ASSERT_EQ(keys.size(), 60u);
  EXPECT_EQ(keys[2], "gpu_rendering");
  EXPECT_EQ(keys[3], Settings::MARQUEUR_GPU_DEFAUT);
  EXPECT_EQ(data[Settings::MARQUEUR_GPU_DEFAUT], true);
  EXPECT_EQ(keys.back(), "usage_stats_consent");
  EXPECT_EQ(data["recent_projects"].size(), 10u);
  EXPECT_EQ(s->recent_projects.size(), 12u);

  // Golden: key order, layout and escapes of a settings file with fixed ids.
  auto golden = fresh();
  // One counter runs through all the lists, so the ids depend on the order of the calls to fix
  // below. Swapping two of them changes the golden text.
  int n = 0;
  auto fix = [&n](auto& list) {
    for (auto& record : list) record->id = "id-" + std::to_string(++n);
  };
  fix(golden->audio_outputs);
  fix(golden->video_outputs);
  fix(golden->video_surfaces);
  // The surface and the patch refer to outputs by id and still hold the random ones that fix has
  // just replaced. Without these two lines the text would differ at each run.
  golden->video_surfaces[0]->output_id = golden->video_outputs[0]->id;
  golden->audio_patch[0][0].output_id = golden->audio_patch[1][0].output_id = golden->audio_outputs[0]->id;
  fix(golden->osc_patches);
  fix(golden->pjlink_targets);
  fix(golden->visca_targets);
  fix(golden->onvif_targets);
  fix(golden->mqtt_brokers);
  fix(golden->midi_tcp_patches);
  golden->patch_names[0] = "Façade";
  ASSERT_FALSE(golden->save());
  const fs::path expected = fs::path(TVX_TEST_DATA) / "settings_golden.json";
  // With the variable set, the stored file is rewritten just before the comparison, which then
  // passes. The difference has to be read in the data file itself.
  if (std::getenv("TVX_UPDATE_GOLDEN")) write_file(expected, read_file(paths_.settings_path));
  EXPECT_EQ(read_file(paths_.settings_path), read_file(expected));
}

TEST_F(SettingsTest, SaveReportsFailure) {
  fs::create_directories(paths_.app_data);
  // A folder in the file's place makes the write fail whatever the rights of the user running the
  // tests, where a read-only folder would not stop root.
  fs::create_directories(paths_.settings_path);  // a folder where the file should be
  auto s = fresh();
  LogCapture log;
  EXPECT_TRUE(s->save().has_value());
  EXPECT_NE(log.text().find("[WARNING] [Settings] Erreur sauvegarde"), std::string::npos);
}

TEST_F(SettingsTest, LegacyFileIsCopiedOnce) {
  fs::create_directories(paths_.legacy_settings_path.parent_path());
  write_file(paths_.legacy_settings_path, R"({"theme": "grey"})");
  auto s = fresh();
  s->load();
  EXPECT_EQ(s->theme, "grey");
  EXPECT_TRUE(fs::exists(paths_.legacy_settings_path));

  // The old file is changed after the copy was made, so a load that still looked there would show
  // "day".
  write_file(paths_.legacy_settings_path, R"({"theme": "day"})");
  auto again = fresh();
  again->load();
  EXPECT_EQ(again->theme, "grey");  // the data folder's file wins from then on
}

// ---------------------------------------------------------------- threads

TEST_F(SettingsTest, PublishedCopyIsDetached) {
  auto s = fresh();
  // Holds on to the copy published before the changes. The last check shows that a later
  // publication makes a new copy and leaves alone the one a reader already has.
  auto before = s->published();
  s->theme = "day";
  s->video_surfaces[0]->name = "Cyclo";
  EXPECT_EQ(s->published()->theme, "dark");  // not yet published
  // Saving also publishes: the new values are visible to readers without a separate call to
  // publish().
  ASSERT_FALSE(s->save());
  auto after = s->published();
  EXPECT_EQ(after->theme, "day");
  EXPECT_EQ(after->video_surfaces[0]->name, "Cyclo");
  EXPECT_NE(after->video_surfaces[0], s->video_surfaces[0]);  // never the live record
  EXPECT_EQ(before->video_surfaces[0]->name, "Surface principale");
}

// ---------------------------------------------------------------- cancel

TEST_F(SettingsTest, RestoreKeepsIdentityAndLeavesCancelFreeFields) {
  auto s = fresh();
  s->video_surfaces.push_back(std::make_shared<VideoSurface>());
  // The pointers are kept to check identity later: after a cancel, the list must hold these same
  // objects and not equal copies, since other code may be pointing at them.
  const auto first = s->video_surfaces[0];
  const auto second = s->video_surfaces[1];
  auto snap = s->instantane();
  EXPECT_TRUE(snap->is_snapshot());
  // Saving a snapshot reports success but writes nothing, so code that works on a copy cannot
  // replace the user's file.
  EXPECT_FALSE(snap->save());
  EXPECT_FALSE(fs::exists(paths_.settings_path));

  s->theme = "day";
  first->name = "changé";
  // The second surface is removed and an unknown one added, so the count stays at two. Only the
  // pointer checks can show that the cancel dropped the newcomer and brought the old one back.
  s->video_surfaces.erase(s->video_surfaces.begin() + 1);
  s->video_surfaces.push_back(std::make_shared<VideoSurface>());
  s->recent_projects = {"new.tvx"};
  s->mixer_gains.set("master", 0.5);
  s->cowork_perms.set("peer", "edit");
  s->mixer_midi_assignments.set("0", 7);
  s->prefs_dialog_size = {800, 600};
  s->mcp_server_token = std::string(64, 'a');
  // A routing change applied to both sides after the snapshot: same id on each.
  auto shared_live = std::make_shared<AudioOutput>();
  shared_live->name = "live";
  s->audio_outputs.push_back(shared_live);
  // Copying the record copies its id, by which the live and the snapshot versions are known as the
  // same output. The differing names show which side wins.
  auto shared_snap = std::make_shared<AudioOutput>(*shared_live);
  shared_snap->name = "validé";
  snap->audio_outputs.push_back(shared_snap);

  s->restaurer(*snap);
  EXPECT_EQ(s->theme, "dark");
  ASSERT_EQ(s->video_surfaces.size(), 2u);
  EXPECT_EQ(s->video_surfaces[0], first);
  EXPECT_EQ(first->name, "Surface principale");
  EXPECT_EQ(s->video_surfaces[1], second);  // the removed record is back, the very same
  EXPECT_EQ(s->recent_projects, std::vector<std::string>{"new.tvx"});
  EXPECT_EQ(*s->mixer_gains.find("master"), 0.5);
  EXPECT_TRUE(s->cowork_perms.contains("peer"));
  EXPECT_EQ(*s->mixer_midi_assignments.find("0"), 7);
  EXPECT_EQ(s->prefs_dialog_size, (std::array<int, 2>{800, 600}));
  EXPECT_EQ(s->mcp_server_token, std::string(64, 'a'));
  // Fixes both the list and the order of the settings that a cancel leaves alone. Adding a field
  // to it means that Cancel no longer undoes changes to that field.
  std::vector<std::string_view> kept;
  for (const SettingsField& field : Settings::HORS_ANNULATION) kept.push_back(field.key);
  EXPECT_EQ(kept, (std::vector<std::string_view>{"mixer_gains", "mixer_midi_assignments", "prefs_dialog_size",
                                                 "recent_projects", "mcp_server_token", "cowork_perms",
                                                 "cowork_tokens", "cowork_installation", "usage_stats_consent"}));
  ASSERT_EQ(s->audio_outputs.size(), 2u);
  EXPECT_EQ(s->audio_outputs[1], shared_live);  // reset in place and kept
  EXPECT_EQ(shared_live->name, "validé");

  // Changes the live record after a restore, then restores again from the same snapshot. This
  // would fail if the first restore had handed the snapshot's own records to the live settings, as
  // the edit would then have changed both.
  first->name = "encore";
  s->restaurer(*snap);
  EXPECT_EQ(first->name, "Surface principale");
  EXPECT_EQ(s->video_surfaces[0], first);
}

// ---------------------------------------------------------------- portable export

TEST_F(SettingsTest, ExportAndImportRoundTrip) {
  auto source = fresh();
  source->theme = "grey";
  source->patch_names[2] = "Écran";
  source->pjlink_targets[0]->destination = "10.0.0.5";
  source->pjlink_targets[0]->password = "pj-secret";
  source->osc_patches[0]->passcode = "osc-secret";
  source->shortcuts.set("go", "F5");
  source->mcp_allow_transport = true;
  const fs::path file = folder_ / "export.json";
  source->export_portable(file);

  const std::string text = read_file(file);
  EXPECT_NE(text.find("Écran"), std::string::npos);  // not escaped
  EXPECT_EQ(text.find("pj-secret"), std::string::npos);
  EXPECT_EQ(text.find("osc-secret"), std::string::npos);
  EXPECT_EQ(text.find("mcp_server_token"), std::string::npos);
  const Json data = Json::parse(text);
  // The export is smaller than the settings file, with 37 entries, the format marker included,
  // against 60. The marker comes first, and an import refuses a file without it.
  EXPECT_EQ(data.size(), 37u);
  EXPECT_EQ(data.begin().key(), "_torvaline_settings_export");
  EXPECT_EQ(data.begin().value(), 1);

  // Importing back on the same machine keeps its secrets (same record ids).
  auto target = fresh();
  // The list holds shared pointers, so the target starts with the source's own records, ids and
  // passwords included. The OSC list is left as it was, so its ids differ from those in the file,
  // which gives the contrasting case below.
  target->pjlink_targets = source->pjlink_targets;  // same ids as the source, as on the source machine
  const auto surfaces = target->video_surfaces;
  target->import_portable(file);
  EXPECT_EQ(target->theme, "grey");
  EXPECT_EQ(target->patch_names[2], "Écran");
  EXPECT_EQ(target->pjlink_targets[0]->destination, "10.0.0.5");
  EXPECT_EQ(target->pjlink_targets[0]->password, "pj-secret");
  EXPECT_EQ(target->osc_patches[0]->id, source->osc_patches[0]->id);
  EXPECT_EQ(target->osc_patches[0]->passcode, "");  // another machine's device: no secret
  EXPECT_EQ(*target->shortcuts.find("go"), "F5");
  EXPECT_TRUE(target->mcp_allow_transport);
  // Compares pointers: the import leaves the surfaces of this machine as they were, the same
  // objects in the same order.
  EXPECT_EQ(target->video_surfaces, surfaces);
  EXPECT_TRUE(fs::exists(paths_.settings_path));  // saved

  // A text that is not UTF-8 (a system's device name) fails as the operator's error, no file left.
  source->midi_default_port = "Ports\xE9";
  // The single byte E9 is not valid UTF-8, which the JSON writer refuses. That failure must arrive
  // as a SettingsError, and before anything is left on disk.
  EXPECT_THROW(source->export_portable(folder_ / "bad-export.json"), SettingsError);
  EXPECT_FALSE(fs::exists(folder_ / "bad-export.json"));
}

TEST_F(SettingsTest, ImportRulesAndRefusals) {
  const fs::path file = folder_ / "import.json";
  // The theme is set away from its default first, so a file that does not name it can be seen to
  // leave it alone.
  auto import = [&](const Json& data) {
    write_file(file, data.dump());
    auto s = fresh();
    s->theme = "day";
    s->import_portable(file);
    return s;
  };
  // Returns the message of the refusal after checking that the object kept its values. An import
  // that goes through gives "accepted", which matches none of the expected messages.
  auto refused = [&](const std::string& text) -> std::string {
    write_file(file, text);
    auto s = fresh();
    s->theme = "day";
    try {
      s->import_portable(file);
    } catch (const SettingsError& e) {
      EXPECT_EQ(s->theme, "day") << text;
      EXPECT_EQ(s->osc_patches[0]->name, "Patch OSC 1");
      return e.what();
    }
    return "accepted";
  };
  const std::string unknown = "Fichier non reconnu (pas un export de réglages Torvaline).";
  EXPECT_EQ(refused(R"({"theme": "grey"})"), unknown);
  EXPECT_EQ(refused(R"({"_torvaline_settings_export": null})"), unknown);
  EXPECT_EQ(refused("[1, 2]"), unknown);
  // A higher format number is refused before any field is read, and the message names both
  // formats. A lower one, such as 0 further down, is accepted.
  EXPECT_EQ(refused(R"({"_torvaline_settings_export": 2})"),
            "Ce fichier vient d'une version plus récente de Torvaline (format 2, cette version ne connaît que le "
            "format 1). Mets à jour l'application avant de l'importer.");
  EXPECT_TRUE(refused("{ broken").starts_with("Fichier illisible : "));
  EXPECT_TRUE(refused(R"({"_torvaline_settings_export": "1"})").starts_with("Format d'export illisible"));
  // A fault anywhere changes nothing, not even the fields before it.
  EXPECT_TRUE(refused(R"({"_torvaline_settings_export": 1, "theme": "grey", "osc_patches": [{"name": "x"}, {"port": "abc"}]})")
                  .starts_with("Export de réglages illisible"));
  // A setting of the wrong kind or range keeps its value and is named; the rest comes in.
  write_file(file, R"({"_torvaline_settings_export": 1, "theme": "grey", "osc_server_port": "huit",
                       "mcp_server_port": 70000, "osc_server_interface": "0.0.0.0"})");
  auto kept = fresh();
  const PortableCheck check = kept->check_portable(file);
  EXPECT_EQ(kept->theme, "dark");  // the check changes nothing
  // Only the settings that open the program to the outside are listed here, so that the user can
  // be asked first. The proposed value is JSON text, hence the quotes inside the string.
  ASSERT_EQ(check.exposure.size(), 1u);
  EXPECT_EQ(check.exposure[0].key, "osc_server_interface");
  EXPECT_EQ(check.exposure[0].proposed, "\"0.0.0.0\"");
  // The second argument keeps the current exposure settings and imports the rest. The rejected
  // list holds the two faults, a text for a port and 70000, which is past the highest port of
  // 65535. The interface that was held back is not a fault and is not in it.
  EXPECT_EQ(kept->import_portable(file, true).rejected, (std::vector<std::string>{"osc_server_port", "mcp_server_port"}));
  EXPECT_EQ(kept->theme, "grey");
  EXPECT_EQ(kept->osc_server_port, 53026);
  EXPECT_EQ(kept->mcp_server_port, 53020);
  EXPECT_EQ(kept->osc_server_interface, "127.0.0.1");  // exposure kept as asked

  // A file that would let the assistant drive playback says so, and can be refused alone.
  write_file(file, R"({"_torvaline_settings_export": 1, "theme": "grey", "mcp_allow_transport": true})");
  auto consent = fresh();
  const PortableCheck asked = consent->check_portable(file);
  ASSERT_EQ(asked.exposure.size(), 1u);
  EXPECT_EQ(asked.exposure[0].key, "mcp_allow_transport");
  EXPECT_EQ(asked.exposure[0].proposed, "true");
  consent->import_portable(file, true);
  EXPECT_EQ(consent->theme, "grey");
  EXPECT_FALSE(consent->mcp_allow_transport);

  EXPECT_EQ(import({{"_torvaline_settings_export", 0}})->theme, "day");
  // The import cleans values as a load does, so a gain of 2 becomes 1.0. The surfaces entry is of
  // the wrong kind, yet it does not make the import fail.
  auto cleaned = import({{"_torvaline_settings_export", 1}, {"mixer_gains", {{"master", 2}}}, {"video_surfaces", 3}});
  EXPECT_EQ(*cleaned->mixer_gains.find("master"), 1.0);
  // Tables are brought to their fixed size on import as well: an empty OSC list gives six default
  // slots, twelve projectors become ten, and one camera leaves the others at their defaults. A
  // shortcuts value that is not a table leaves the keys unchanged.
  auto slots = import({{"_torvaline_settings_export", 1},
                       {"osc_patches", Json::array()},
                       {"pjlink_targets", Json(std::vector<Json>(12, {{"destination", "p"}}))},
                       {"visca_targets", {{{"destination", "v"}}}},
                       {"shortcuts", "F5"}});
  EXPECT_EQ(slots->osc_patches.size(), 6u);
  EXPECT_EQ(slots->osc_patches[5]->name, "Patch OSC 6");
  EXPECT_EQ(slots->pjlink_targets.size(), 10u);
  EXPECT_EQ(slots->visca_targets[0]->destination, "v");
  EXPECT_EQ(slots->visca_targets[1]->destination, "");
  EXPECT_EQ(*slots->shortcuts.find("go"), "Space");
}

// ---------------------------------------------------------------- diagnostics

TEST(SettingsDiagnostics, DebugLogOnlyInDiagnosticMode) {
  auto& settings = Settings::get();  // made and loaded before the capture starts
  LogCapture log;
  // The log call is made inside the catch block because the text expected below includes the type
  // and message of the exception being handled.
  auto log_failure = [] {
    try {
      throw std::runtime_error("délai dépassé");
    } catch (...) {
      debug_log("[cowork] envoi");
    }
  };
  settings.debug_mode = false;
  // A changed field reaches the published copy only through a publish or a save, so each change of
  // the flag is followed by one.
  settings.publish();
  log_failure();
  EXPECT_EQ(log.text(), "");
  settings.debug_mode = true;
  settings.publish();
  log_failure();
  // The object is shared by the whole process, so the mode is put back for the tests that run
  // after this one.
  settings.debug_mode = false;
  settings.publish();
  const std::string text = log.text();
  EXPECT_NE(text.find("[ERROR] [cowork] envoi\nstd::runtime_error: délai dépassé"), std::string::npos) << text;
}

TEST(SettingsPaths, DataAndLogFolders) {
  EXPECT_EQ(default_settings_paths().settings_path.filename(), "torvaline_settings.json");
  // The variable must be set in the environment of the test run, as a path cannot be built from
  // the null pointer that getenv gives otherwise.
  EXPECT_EQ(default_settings_paths().app_data, fs::path(std::getenv("TVX_DATA_DIR")));
  EXPECT_EQ(get_log_dir().filename(), "logs");
  EXPECT_EQ(get_log_dir().parent_path().filename(), "Torvaline");
  EXPECT_NE(get_log_dir().parent_path(), default_settings_paths().app_data);
}

}  // namespace
}  // namespace tvx
