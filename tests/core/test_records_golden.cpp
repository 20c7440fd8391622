// The written form of every record kind against stored text, new and with every value
// changed: key order and number forms are part of the file formats, so a change
// in how any record is written or read shows here as a one-line difference.
//
// TVX_UPDATE_GOLDEN=1 rewrites the stored text (then review its diff).
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_devices.h"
#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "core/models/cuelist.h"
#include "core/models/record.h"
#include "core/settings_records.h"
#include "core/settings_surface.h"
#include "core/warp_io.h"
#include "support/test_files.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

// Values that a generic change would not keep valid, or that are empty by default.
const std::map<std::string, Json>& special_values() {
  static const std::map<std::string, Json> values{
      {"id", "edited-id"},
      {"sphere_format", "equirect"},
      {"mode", "simultaneous"},
      {"msg_type", "SysEx"},
      {"target_master", -12.5},
      {"faders", {{"3", -6.5}, {"1", 2.0}}},
      {"target_faders", {{"10", -3.0}}},
      {"afx_params", {{"bass", 3.0}, {"treble", -0.25}}},
      {"fx_params", {{"amount", 40.0}}},
      {"output_channels", {3, 4}},
      {"midi_params", {{"channel", 3}, {"scene", "A"}}},
      {"bank_params", {{"level", "0.5"}}},
      {"headers", Json::array({Json::array({"Content-Type", "text/plain"}), Json::array({"X-Show", "1"})})},
      {"args",
       {{{"arg_type", "int"}, {"value", 7}},
        {{"arg_type", "string"}, {"value", "go"}},
        {{"arg_type", "float"}, {"value", 0.1}},
        {{"arg_type", "bool"}, {"value", true}}}},
      {"children", Json::array({{{"id", "child-id"}, {"cue_type", "Wait"}, {"wait_duration", 3.5}}})},
      {"cues", Json::array({{{"id", "cue-id"}, {"cue_type", "Wait"}, {"name", "Pause"}}})},
      {"fader_links", {true, false, true, false, true}},
      {"volume_env", Json::array({Json::array({0.5, -6.0}), Json::array({2.0, 0.0})})},
      // Surfaces
      {"warp_cols", 2},
      {"warp_rows", 1},
      {"warp_points", {{0.1, -0.2}, {1.0, 2.0}, {3.5, 4.5}, {-1.0, 0.0}, {12.0, 13.0}, {1e-05, -7680.0}}},
      {"warp_courbure", "cylindrique"},
      {"warp_force", -0.6},
      {"forme", "triangle"},
      {"forme_axe", "horizontal"},
      {"forme_force", 0.6},
      {"masque_source", "image"},
      {"extra_output_ids", {"out-2", "out-3"}},
      {"channel_names", {{"1", "Face"}, {"12", "Retour"}}},
  };
  return values;
}

// Every value changed to another valid one of its kind, so that a key read into the
// wrong field, not read, or written in another form shows in the text.
Json changed(const std::string& key, const Json& value) {
  if (key == "cue_type") return value;
  if (auto it = special_values().find(key); it != special_values().end()) return it->second;
  switch (value.type()) {
    case Json::value_t::boolean: return !value.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return value.get<int>() + 3;
    case Json::value_t::number_float: return value.get<double>() + 0.1;
    case Json::value_t::string: return value.get<std::string>() + "é";
    case Json::value_t::array: {
      Json list = Json::array();
      for (const Json& item : value) list.push_back(changed("", item));
      return list;
    }
    case Json::value_t::object: {
      Json object = value;
      for (auto& [k, v] : object.items()) v = changed(k, v);
      return object;
    }
    default: return value;
  }
}

Json with_fixed_id(Json record) {
  if (record.contains("id")) record["id"] = "new-id";
  return record;
}

// The new record's form, and the form of the record read back with every value changed.
template <class Read>
void add_kind(std::vector<std::pair<std::string, Json>>& out, const std::string& label, const Json& fresh,
              Read read) {
  out.emplace_back(label + "/new", with_fixed_id(fresh));
  Json edited = changed("", fresh);
  if (fresh.contains("file_path") && fresh.contains("playback_rate")) edited["volume_env"] = changed("volume_env", {});
  const Json written = read(edited);
  // Nothing is lost between the two forms: the written record reads back to itself.
  EXPECT_EQ(read(written), written) << label;
  out.emplace_back(label + "/edited", written);
}

std::vector<std::pair<std::string, Json>> every_record() {
  std::vector<std::pair<std::string, Json>> out;
  for (const auto& [kind, factory] : CUE_TYPE_MAP) {
    add_kind(out, "cue/" + std::string(to_value(kind)), factory()->to_dict(),
             [](const Json& d) { return Cue::from_dict(d)->to_dict(); });
  }
  add_kind(out, "cue/Separator", Cue(CueType::SEPARATOR).to_dict(),
           [](const Json& d) { return Cue::from_dict(d)->to_dict(); });
  add_kind(out, "cuelist", CueList().to_dict(), [](const Json& d) { return CueList::from_dict(d).to_dict(); });

  add_kind(out, "OscPatch", OscPatch(3).to_dict(), [](const Json& d) { return OscPatch::from_dict(d, 3).to_dict(); });
  add_kind(out, "MidiTcpPatch", MidiTcpPatch(3).to_dict(),
           [](const Json& d) { return MidiTcpPatch::from_dict(d, 3).to_dict(); });
  add_kind(out, "PJLinkTarget", PJLinkTarget(3).to_dict(),
           [](const Json& d) { return PJLinkTarget::from_dict(d, 3).to_dict(); });
  add_kind(out, "ViscaTarget", ViscaTarget(3).to_dict(),
           [](const Json& d) { return ViscaTarget::from_dict(d, 3).to_dict(); });
  add_kind(out, "OnvifTarget", OnvifTarget(3).to_dict(),
           [](const Json& d) { return OnvifTarget::from_dict(d, 3).to_dict(); });
  add_kind(out, "MqttBroker", MqttBroker(3).to_dict(),
           [](const Json& d) { return MqttBroker::from_dict(d, 3).to_dict(); });
  add_kind(out, "AudioOutput", AudioOutput().to_dict(),
           [](const Json& d) { return AudioOutput::from_dict(d).to_dict(); });
  add_kind(out, "VideoOutput", VideoOutput().to_dict(),
           [](const Json& d) { return VideoOutput::from_dict(d).to_dict(); });
  add_kind(out, "VideoInputDef", VideoInputDef().to_dict(),
           [](const Json& d) { return VideoInputDef::from_dict(d).to_dict(); });
  add_kind(out, "AudioInputDef", AudioInputDef().to_dict(),
           [](const Json& d) { return AudioInputDef::from_dict(d).to_dict(); });
  add_kind(out, "VideoSurface", VideoSurface().to_dict(),
           [](const Json& d) { return VideoSurface::from_dict(d).to_dict(); });
  return out;
}

// One line per record: its label, a tab, its compact ASCII form.
std::string golden_text(const std::vector<std::pair<std::string, Json>>& records) {
  std::string text;
  for (const auto& [label, record] : records) text += label + "\t" + record.dump(-1, ' ', true) + "\n";
  return text;
}

std::map<std::string, std::string> lines_by_label(const std::string& text) {
  std::map<std::string, std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) lines[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return lines;
}

void expect_golden(const std::string& actual, const std::string& file_name) {
  const fs::path expected_path = fs::path(TVX_TEST_DATA) / file_name;
  if (std::getenv("TVX_UPDATE_GOLDEN")) testing::write_file(expected_path, actual);
  const std::string expected = testing::read_file(expected_path);
  ASSERT_FALSE(expected.empty()) << expected_path;
  const auto want = lines_by_label(expected);
  const auto got = lines_by_label(actual);
  for (const auto& [label, line] : want) {
    auto it = got.find(label);
    if (it == got.end()) {
      ADD_FAILURE() << label << " is no longer written";
    } else {
      EXPECT_EQ(it->second, line) << label;
    }
  }
  EXPECT_EQ(actual, expected);  // order of the records and nothing added
}

TEST(RecordsGolden, EveryKindNewAndEditedIsWrittenAsStored) {
  const auto records = every_record();
  ASSERT_EQ(records.size(), 2u * (23 + 1 + 11));
  expect_golden(golden_text(records), "records_golden.txt");
}

// The defaults of the field lists are those of new objects: a record holding only
// its kind reads as a new object, and takes an edited cue back to one in place.
TEST(RecordsGolden, MissingKeysGiveTheValuesOfANewObject) {
  for (const auto& [kind, factory] : CUE_TYPE_MAP) {
    SCOPED_TRACE(std::string(to_value(kind)));
    const Json fresh = with_fixed_id(factory()->to_dict());
    const Json bare{{"id", "new-id"}, {"cue_type", to_value(kind)}};
    EXPECT_EQ(Cue::from_dict(bare)->to_dict(), fresh);

    CuePtr edited = Cue::from_dict(changed("", fresh));
    edited->update_from_dict(bare);
    Json expected = fresh;
    expected["id"] = "edited-id";  // an update keeps the cue's id
    EXPECT_EQ(edited->to_dict(), expected);
  }

  const Json bare{{"id", "new-id"}};
  EXPECT_EQ(OscPatch::from_dict(bare, 3).to_dict(), with_fixed_id(OscPatch(3).to_dict()));
  EXPECT_EQ(MidiTcpPatch::from_dict(bare, 3).to_dict(), with_fixed_id(MidiTcpPatch(3).to_dict()));
  EXPECT_EQ(PJLinkTarget::from_dict(bare, 3).to_dict(), with_fixed_id(PJLinkTarget(3).to_dict()));
  EXPECT_EQ(ViscaTarget::from_dict(bare, 3).to_dict(), with_fixed_id(ViscaTarget(3).to_dict()));
  EXPECT_EQ(OnvifTarget::from_dict(bare, 3).to_dict(), with_fixed_id(OnvifTarget(3).to_dict()));
  EXPECT_EQ(MqttBroker::from_dict(bare, 3).to_dict(), with_fixed_id(MqttBroker(3).to_dict()));
  EXPECT_EQ(AudioOutput::from_dict(bare).to_dict(), with_fixed_id(AudioOutput().to_dict()));
  EXPECT_EQ(VideoOutput::from_dict(bare).to_dict(), with_fixed_id(VideoOutput().to_dict()));
  EXPECT_EQ(VideoInputDef::from_dict(bare).to_dict(), with_fixed_id(VideoInputDef().to_dict()));
  EXPECT_EQ(AudioInputDef::from_dict(bare).to_dict(), with_fixed_id(AudioInputDef().to_dict()));
  EXPECT_EQ(CueList::from_dict(Json::object()).to_dict(), CueList().to_dict());
}

// The warp file is written by hand, not through a record: its text is stored too.
TEST(RecordsGolden, WarpFileText) {
  testing::TempFolder folder("tvx-golden-warp");
  VideoSurface surface = VideoSurface::from_dict(changed("", VideoSurface().to_dict()));
  const fs::path path = folder / "grille.tvxw";
  ASSERT_EQ(warp_io::exporter(surface, path, "Grille \"été\""), 6);
  expect_golden("warp\t" + Json(testing::read_file(path)).dump(-1, ' ', true) + "\n", "warp_golden.txt");
}

}  // namespace
}  // namespace tvx
