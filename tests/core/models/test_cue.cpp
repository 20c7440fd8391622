/*
 * Checks how cues are built, written to JSON, read back, updated in place, snapshotted and timed.
 * The central path makes a default cue, takes its record with to_dict, alters the values through
 * changed, reads the result with Cue::from_dict and compares the two records. The key tables at
 * the top fix the order of the written keys as well as their names. Tests that create cues with
 * machine defaults read the global Settings, so the fixture saves and restores its video surfaces
 * around each test. Further tests work from tables of cases whose expected values were computed by
 * hand.
 */
#include "core/models/cue.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_devices.h"
#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "core/models/record.h"
#include "core/settings.h"

namespace tvx {
namespace {

// Order counts: the lists are compared element by element, so moving a key here without moving it
// in the writer fails the round trip. A separator writes these twelve keys and nothing more.
const std::vector<std::string> COMMON_KEYS{"id",      "cue_type", "number",   "name",
                                           "notes",   "color",    "flagged",  "armed",
                                           "pre_wait", "post_wait", "auto_follow", "auto_continue"};

// The block of picture keys shared by the video, stream, image and video input records. It must
// stay contiguous there: a video input, for instance, writes its volume and faders after the whole
// run.
const std::vector<std::string> PLACEMENT_RUN{"opacity", "scale_x", "scale_y", "lock_aspect", "pos_x",
                                             "pos_y",   "rot_x",   "rot_y",   "rot_z",       "sphere_format",
                                             "sphere_fov", "sphere_lacet", "sphere_tangage", "sphere_roulis",
                                             "sphere_miroir", "fx_enabled", "fx_type", "fx_params"};

// Takes the first list by value, so it can be extended and returned while the caller's constant
// stays unchanged.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The keys each kind writes after the common ones, in order.
std::map<CueType, std::vector<std::string>> own_keys() {
  // Video and stream share one list, because a stream's record differs from a video's in the kind
  // alone.
  const std::vector<std::string> video = concat(
      {"file_path", "volume", "faders", "fader_links", "loop", "loop_count", "fullscreen", "surface_id",
       "start_time", "end_time"},
      concat(PLACEMENT_RUN, {"afx_enabled", "afx_type", "afx_params", "playback_rate"}));
  // A kind left out of this map would escape the round trip, which is why that test first checks
  // the number of entries. The separator is listed with no keys of its own so that it is exercised
  // too.
  return {
      {CueType::AUDIO,
       {"file_path", "volume", "fade_in", "fade_out", "loop", "loop_count", "start_time", "end_time",
        "output_patch", "output_channels", "faders", "fader_links", "afx_enabled", "afx_type", "afx_params",
        "playback_rate"}},
      {CueType::VIDEO, video},
      {CueType::STREAM, video},
      {CueType::IMAGE, concat({"file_path", "surface_id", "hold_time", "fullscreen"}, PLACEMENT_RUN)},
      {CueType::IN_VIDEO, concat(concat({"input_id", "surface_id", "hold_time", "fullscreen"}, PLACEMENT_RUN),
                                 {"volume", "faders", "fader_links"})},
      {CueType::IN_AUDIO, {"input_id", "hold_time", "volume", "faders", "fader_links"}},
      {CueType::TEXT,
       {"text", "surface_id", "hold_time", "font_family", "font_size", "bold", "italic", "underline",
        "text_color", "highlight_color", "bg_color", "fade_in", "fade_out", "valign"}},
      {CueType::MIDI,
       {"port_name", "transport", "tcp_patch_id", "tcp_host", "tcp_port", "midi_bank", "midi_action",
        "midi_params", "messages"}},
      {CueType::OSC, {"patch_id", "bank_action", "bank_params", "host", "port", "address", "args"}},
      {CueType::GROUP, {"mode", "children"}},
      {CueType::FADE,
       {"target_cue_id", "fade_duration", "stop_target_when_done", "target_master", "target_faders",
        "fade_opacity", "target_opacity", "fade_scale", "target_scale_x", "target_scale_y", "lock_aspect",
        "fade_pos", "target_pos_x", "target_pos_y", "fade_rot", "target_rot_x", "target_rot_y", "target_rot_z",
        "fade_fx", "target_fx_amount", "fade_rate", "target_playback_rate"}},
      {CueType::STOP, {"target_cue_id", "fade_duration", "target_cuelist_id"}},
      {CueType::WAIT, {"wait_duration"}},
      {CueType::GO_TO, {"target_cue_id"}},
      {CueType::PLAY, {"target_cue_id", "target_cuelist_id"}},
      {CueType::PAUSE, {"target_cue_id", "target_cuelist_id"}},
      {CueType::PJLINK, {"pjlink_target_id", "pjlink_command"}},
      {CueType::VISCA,
       {"visca_target_id", "visca_command", "pan_speed", "tilt_speed", "zoom_speed", "preset_number"}},
      {CueType::ONVIF,
       {"onvif_target_id", "onvif_command", "pan_velocity", "tilt_velocity", "zoom_velocity", "preset_token"}},
      {CueType::HTTP, {"method", "url", "headers", "body", "timeout", "retry_enabled", "retry_delay"}},
      {CueType::TCP_UDP, {"protocol", "host", "port", "message", "message_format", "line_ending", "timeout"}},
      {CueType::MQTT, {"mqtt_broker_id", "topic", "message", "qos", "retain"}},
      {CueType::SEPARATOR, {}},
  };
}

// Returns the keys in iteration order. This is useful for checking order because Json keeps
// insertion order: a cue list record begins with "name", although "cues" would sort before it.
std::vector<std::string> keys_of(const Json& record) {
  std::vector<std::string> keys;
  for (const auto& item : record.items()) keys.push_back(item.key());
  return keys;
}

// Falls back to a plain Cue for a kind the registry doesn't hold, which is the case of the
// separator. The factories give class defaults, without the surface and faders that create_cue
// adds.
CuePtr new_of(CueType kind) {
  for (const auto& [type, factory] : CUE_TYPE_MAP) {
    if (type == kind) return factory();
  }
  return std::make_shared<Cue>(kind);
}

// Every value of a record changed to another valid value of its kind, so that a
// key read into the wrong field, or not read at all, shows in the round trip.
Json changed(const std::string& key, const Json& value) {
  // Holds the keys for which the generic change below would give an invalid value, or no change at
  // all. A stored name such as a group mode can't just gain an "x", and an empty map or a null
  // target_master would come back as it was. The header pairs are spelled with Json::array because
  // the JSON library turns a braced list of pairs that start with a string into an object.
  static const std::map<std::string, Json> special{
      {"cue_type", Json()},  // kept
      {"sphere_format", "equirect"},
      {"mode", "simultaneous"},
      {"msg_type", "SysEx"},
      {"target_master", -12.5},
      {"faders", {{"3", -6.5}, {"1", 2.0}}},
      {"target_faders", {{"10", -3.0}}},
      {"afx_params", {{"bass", 3.0}}},
      {"fx_params", {{"amount", 40.0}}},
      {"output_channels", {3, 4}},
      {"midi_params", {{"channel", 3}, {"scene", "A"}}},
      {"bank_params", {{"level", "0.5"}}},
      {"headers", Json::array({Json::array({"Content-Type", "text/plain"}), Json::array({"X-Show", "1"})})},
      {"args", {{{"arg_type", "int"}, {"value", 7}}, {{"arg_type", "string"}, {"value", "go"}}}},
      {"children", [] {
         // The child is written out in full, id included. From a partial record, the reader would
         // fill in defaults and the rewritten group would no longer equal the input.
         WaitCue child;
         child.wait_duration = 3.5;
         return Json::array({child.to_dict()});
       }()},
      {"fader_links", {true, false, true, false, true}},
  };
  // A null entry in the table means "leave this key alone". The kind must stay, since it decides
  // which class reads the record.
  if (auto it = special.find(key); it != special.end()) return it->second.is_null() ? value : it->second;
  // Examples of the generic change: true becomes false, 5 becomes 8, 0.0 becomes 1.5 and "a"
  // becomes "ax". The number keeps its JSON type, so an integer field never receives a decimal
  // here.
  switch (value.type()) {
    case Json::value_t::boolean: return !value.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return value.get<int>() + 3;
    case Json::value_t::number_float: return value.get<double>() + 1.5;
    case Json::value_t::string: return value.get<std::string>() + "x";
    // Objects inside a list are altered key by key through the same function, so an entry's
    // "msg_type" also takes its value from the special table. Elements that aren't objects are
    // copied as they are.
    case Json::value_t::array: {
      Json list = Json::array();
      for (const Json& item : value) {
        Json copy = item;
        if (copy.is_object()) {
          // The binding refers to the value stored inside copy, so assigning to v edits the copy
          // in place.
          for (auto& [k, v] : copy.items()) v = changed(k, v);
        }
        list.push_back(copy);
      }
      return list;
    }
    // Null and object values come back unchanged. A new field with such a default needs an entry
    // in the special table, or the round trip won't notice that it isn't read.
    default: return value;
  }
}

// Settings is shared by the whole process, so surfaces set by one test would otherwise reach the
// next. TearDown also runs after a failed ASSERT, so the restore doesn't depend on the test
// reaching its end.
class CueModel : public ::testing::Test {
 protected:
  void SetUp() override { saved_surfaces_ = Settings::get().video_surfaces; }
  void TearDown() override { Settings::get().video_surfaces = saved_surfaces_; }

 private:
  RecordList<VideoSurface> saved_surfaces_;
};

TEST_F(CueModel, StoredValuesAndRegistry) {
  // The cast from an index assumes that the enumerators are numbered from 0 without gaps. An
  // enumerator given an explicit value would break this loop.
  for (std::size_t i = 0; i < EnumValues<CueType>::values.size(); ++i) {
    const auto kind = static_cast<CueType>(i);
    EXPECT_EQ(from_value<CueType>(to_value(kind)), kind);
  }
  EXPECT_EQ(to_value(CueType::TCP_UDP), "TCP/UDP");
  EXPECT_EQ(to_value(CueType::GO_TO), "GoTo");
  // Matching is exact: letter case, a trailing space and a plural all count as different.
  // "TCP_UDP" is the enumerator's name, while the stored text is "TCP/UDP".
  for (const char* bad : {"audio", "Audio ", "", "Separators", "TCP_UDP"}) {
    EXPECT_THROW(from_value<CueType>(bad), ValueError) << bad;
  }

  // The count is asserted before the loop, which indexes VALUE_MAP with positions taken from
  // CUE_TYPE_MAP. The two tables must list the same kinds in the same order with the same
  // factories. The separator stays out of both.
  ASSERT_EQ(CUE_TYPE_MAP.size(), 22u);
  for (std::size_t i = 0; i < CUE_TYPE_MAP.size(); ++i) {
    EXPECT_EQ(VALUE_MAP[i].first, to_value(CUE_TYPE_MAP[i].first));
    EXPECT_EQ(VALUE_MAP[i].second, CUE_TYPE_MAP[i].second);
    EXPECT_NE(CUE_TYPE_MAP[i].first, CueType::SEPARATOR);
    EXPECT_EQ(CUE_TYPE_MAP[i].second()->cue_type, CUE_TYPE_MAP[i].first);
  }
  EXPECT_EQ(CueStatus::IDLE, Cue(CueType::AUDIO).status.load());
  EXPECT_EQ(to_value(CueStatus::BROKEN), "broken");
}

// Icons are compared as UTF-8 bytes, so an emoji that looks the same but carries an extra
// variation selector would fail. The separator gets "?".
TEST_F(CueModel, IconsPerKind) {
  const std::map<CueType, std::string> icons{
      {CueType::AUDIO, "🔊"}, {CueType::PLAY, "⏵"},  {CueType::IMAGE, "🖼"}, {CueType::IN_VIDEO, "📷"},
      {CueType::IN_AUDIO, "🎙"}, {CueType::TEXT, "T"}, {CueType::TCP_UDP, "🔌"}, {CueType::SEPARATOR, "?"}};
  for (const auto& [kind, icon] : icons) EXPECT_EQ(new_of(kind)->icon(), icon) << to_value(kind);
}

// Every kind writes the common keys then its own, in order, and reads back equal,
// with every value changed from its default.
TEST_F(CueModel, RecordRoundTripOfEveryKind) {
  const auto expected_keys = own_keys();
  // The 22 registered kinds plus the separator. A new kind must be added to own_keys before this
  // test passes again.
  ASSERT_EQ(expected_keys.size(), 23u);
  for (const auto& [kind, own] : expected_keys) {
    SCOPED_TRACE(std::string(to_value(kind)));
    CuePtr cue = new_of(kind);
    Json record = cue->to_dict();
    // Checks names and order together, on a cue still holding its defaults.
    EXPECT_EQ(keys_of(record), concat(COMMON_KEYS, own));
    EXPECT_EQ(record["cue_type"], to_value(kind));

    // Assigning through the binding rewrites the record in place, key by key, without altering the
    // order of its keys.
    for (auto& [key, value] : record.items()) value = changed(key, value);
    // The cast finds the kinds that play a media file. A default record leaves "volume_env" out,
    // so the loop above can't alter it and it has to be added here as (time, level) points.
    if (auto* media = dynamic_cast<MediaFileFields*>(cue.get())) {
      (void)media;
      record["volume_env"] = Json::array({Json::array({0.5, -6.0}), Json::array({2.0, 0.0})});
    }
    CuePtr read = Cue::from_dict(record);
    EXPECT_EQ(read->cue_type, kind);
    // Compares whole records rather than fields: a value read into the wrong field, dropped or
    // replaced by its default shows up as a difference.
    EXPECT_EQ(read->to_dict(), record);

    // A snapshot is a detached object of the same class with every saved field.
    const CueSnapshot snap = read->snapshot();
    EXPECT_NE(snap.get(), read.get());
    // typeid on the dereferenced pointers gives the dynamic class, so a snapshot cut down to a
    // plain Cue would be caught.
    EXPECT_EQ(typeid(*snap), typeid(*read));
    EXPECT_EQ(snap->to_dict(), record);
  }
}

// A snapshot keeps the values it was taken with while the cue is edited; it shares a
// group's children and the envelope's points, and starts its runtime fields afresh.
TEST_F(CueModel, SnapshotIsDetachedAndSharesChildrenAndEnvelope) {
  // The cue gets one value of each sort: an envelope that is shared, a file length that is copied,
  // and a status that starts afresh.
  auto audio = std::make_shared<AudioCue>();
  audio->volume_env.set({{0.5, -6.0}});
  audio->_file_duration = 12.0;
  audio->status = CueStatus::PLAYING;
  const CueSnapshot snap = audio->snapshot();
  const auto& copy = dynamic_cast<const AudioCue&>(*snap);
  EXPECT_EQ(copy.volume_env.get(), audio->volume_env.get());
  // With default start and end times, the duration is the file length. Reading 12 therefore shows
  // that the snapshot took over _file_duration, while its status went back to idle.
  EXPECT_EQ(copy.duration(), 12.0);
  EXPECT_EQ(copy.status.load(), CueStatus::IDLE);
  // Taken before the edit, as the reference for the comparison that follows it.
  const Json before = snap->to_dict();
  Json edited = audio->to_dict();
  for (auto& [key, value] : edited.items()) {
    // The id is left out because update_from_dict keeps the cue's own id whatever the record says.
    if (key != "id") value = changed(key, value);
  }
  audio->update_from_dict(edited);
  // Guards the next check: if the update had changed nothing, the snapshot would match its earlier
  // record without proving that it is detached.
  ASSERT_NE(audio->to_dict(), before);
  EXPECT_EQ(snap->to_dict(), before);

  auto child = std::make_shared<WaitCue>();
  auto group = std::make_shared<GroupCue>();
  group->children = {child};
  const CueSnapshot group_snap = group->snapshot();
  // Clearing the group's list empties the group but not the snapshot, which has its own list. The
  // pointer in that list is still the same child, so edits to the child itself would be visible
  // from both.
  group->children.clear();
  ASSERT_EQ(children_of(*group_snap)->size(), 1u);
  EXPECT_EQ(children_of(*group_snap)->front(), child);
}

TEST_F(CueModel, SeparatorIsAPlainCueOfTwelveKeys) {
  Cue separator(CueType::SEPARATOR);
  Json record = separator.to_dict();
  EXPECT_EQ(keys_of(record), COMMON_KEYS);
  CuePtr read = Cue::from_dict(record);
  // Compares exact classes, since a cast to Cue would also succeed for a derived cue.
  EXPECT_EQ(typeid(*read), typeid(Cue));
  EXPECT_EQ(read->id, separator.id);
  EXPECT_EQ(read->duration(), 0.0);
}

TEST_F(CueModel, ReadingTakesDefaultsAndIgnoresRuntimeKeys) {
  // The two runtime keys and the unknown one are passed over without an error, and they don't
  // return when the cue is written again.
  CuePtr cue = Cue::from_dict({{"cue_type", "Audio"}, {"status", "playing"}, {"_elapsed", 12.5}, {"foo", 1}});
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
  EXPECT_EQ(cue->_elapsed.load(), 0.0);
  // A record without an id gets a generated one of 36 characters, the length of a UUID written
  // with hyphens.
  EXPECT_EQ(cue->id.size(), 36u);
  EXPECT_TRUE(cue->armed);
  Json record = cue->to_dict();
  EXPECT_FALSE(record.contains("status"));
  EXPECT_FALSE(record.contains("foo"));
  EXPECT_FALSE(record.contains("volume_env"));

  auto report = std::make_shared<HttpCue>();
  // The call passes just a text and a time, so the success flag is worked out from the text: the
  // one starting with "ERREUR" gives false, "200 OK" gives true.
  report->publish_report("ERREUR : délai dépassé", 11.0);
  EXPECT_EQ(report->report().last_response_ok, false);
  report->publish_report("200 OK", 12.0);
  EXPECT_EQ(report->report().last_response_ok, true);
  // The report isn't saved, so a cue read back has none. Its flag is then empty, which differs
  // from false: no answer yet, rather than a failed one.
  CuePtr again = Cue::from_dict(report->to_dict());
  const DeviceReport blank = dynamic_cast<HttpCue&>(*again).report();
  EXPECT_EQ(blank.last_response, "");
  EXPECT_FALSE(blank.last_response_ok.has_value());
  EXPECT_EQ(blank.last_response_at, 0.0);
}

TEST_F(CueModel, ReadingFailuresNameTheKey) {
  struct Case {
    Json record;
    std::string message;
  };
  // A message gives the path to the key, then describes the value: a text by its length, a number
  // by its digits. Positions count from 1, so the first MIDI message is "position 1". A child is
  // also named by its id when the record has one. The text "48.5" is refused for an integer field,
  // although a JSON number with decimals is accepted and truncated.
  const std::vector<Case> cases{
      {{{"name", "x"}}, "clé \"cue_type\" : clé absente"},
      {{{"cue_type", "audio"}}, "clé \"cue_type\" : un texte de 5 caractères n'est pas un type de cue"},
      {{{"cue_type", 3}}, "clé \"cue_type\" : 3 n'est pas un type de cue"},
      {{{"cue_type", "Text"}, {"font_size", "48.5"}}, "clé \"font_size\" : un texte de 4 caractères n'est pas un nombre entier"},
      {{{"cue_type", "Text"}, {"font_size", nullptr}}, "clé \"font_size\" : null n'est pas un nombre entier"},
      {{{"cue_type", "InAudio"}, {"fader_links", 3}}, "clé \"fader_links\" : 3 n'est pas une liste"},
      {{{"cue_type", "Group"}, {"mode", "random"}}, "clé \"mode\" : un texte de 6 caractères n'est pas un mode de groupe"},
      {{{"cue_type", "Image"}, {"sphere_fov", "abc"}}, "clé \"sphere_fov\" : un texte de 3 caractères n'est pas un nombre décimal"},
      {{{"cue_type", "Audio"}, {"pre_wait", "nan"}}, "clé \"pre_wait\" : un texte de 3 caractères n'est pas un nombre fini"},
      {{{"cue_type", "MIDI"}, {"tcp_port", "abc"}}, "clé \"tcp_port\" : un texte de 3 caractères n'est pas un nombre entier"},
      {{{"cue_type", "MIDI"}, {"messages", nullptr}}, "clé \"messages\" : null n'est pas une liste"},
      {{{"cue_type", "MIDI"}, {"messages", {{{"msg_type", "NOTE_ON"}}}}},
       "clé \"messages\", message en position 1, clé \"msg_type\" : un texte de 7 caractères n'est pas un type de message MIDI"},
      {{{"cue_type", "OSC"}, {"args", {{{"arg_type", "int"}}}}},
       "clé \"args\", argument en position 1, clé \"value\" : clé absente"},
      {{{"cue_type", "OSC"}, {"args", {{{"arg_type", "double"}, {"value", 1}}}}},
       "clé \"args\", argument en position 1, clé \"arg_type\" : un texte de 6 caractères n'est pas un type d'argument OSC"},
      {{{"cue_type", "Audio"}, {"name", 12}}, "clé \"name\" : 12 n'est pas un texte"},
      {{{"cue_type", "Audio"}, {"faders", {{"1", "loud"}}}},
       "clé \"faders\" : \"1\" : un texte de 4 caractères n'est pas un nombre décimal"},
      {{{"cue_type", "HTTP"}, {"headers", {{"a"}}}}, "clé \"headers\" : une liste n'est pas une paire nom, valeur"},
      {{{"cue_type", "Group"}, {"children", {{{"cue_type", "Wait"}}, {{"id", "c2"}, {"cue_type", "Fade"}, {"fade_duration", "x"}}}}},
       "enfant en position 2 (id \"c2\"), clé \"fade_duration\" : un texte de 1 caractère n'est pas un nombre décimal"},
      {Json::array(), "une liste de 0 élément n'est pas un objet"},
  };
  for (const auto& c : cases) {
    try {
      Cue::from_dict(c.record);
      // Reached just when the read succeeded. An exception of another type isn't caught here and
      // fails the test through the framework.
      ADD_FAILURE() << "read: " << c.record.dump();
    } catch (const ReadError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.record.dump();
    }
  }
  // The lenient reader takes a missing or unknown kind as audio.
  EXPECT_EQ(_cue_from_dict({{"cue_type", "audio"}})->cue_type, CueType::AUDIO);
  EXPECT_EQ(_cue_from_dict(Json::object())->cue_type, CueType::AUDIO);
}

TEST_F(CueModel, GroupsNestedTooDeepFailCleanly) {
  // The depth counts the innermost wait: nest(1) is the wait alone, nest(3) is a group in a group
  // around it.
  auto nest = [](int depth) {
    Json record = {{"cue_type", "Wait"}};
    for (int i = 1; i < depth; ++i) {
      Json group = {{"cue_type", "Group"}, {"children", Json::array()}};
      // Moving the inner record avoids copying the whole nest at each level, which would be far
      // too slow at 100000 levels.
      group["children"].push_back(std::move(record));
      record = std::move(group);
    }
    return record;
  };
  // The limit is inclusive: MAX_CUE_DEPTH levels are read and one more is refused. The very deep
  // record must end in the same ReadError, which requires the reader to stop at the limit instead
  // of recursing until the stack runs out.
  EXPECT_NO_THROW(Cue::from_dict(nest(MAX_CUE_DEPTH)));
  EXPECT_THROW(Cue::from_dict(nest(MAX_CUE_DEPTH + 1)), ReadError);
  EXPECT_THROW(Cue::from_dict(nest(100000)), ReadError);
}

TEST_F(CueModel, ConversionsOnReading) {
  // Decimals are cut off, not rounded: 36.9 gives 36. A text is accepted when it holds a whole
  // number.
  auto text = std::dynamic_pointer_cast<TextCue>(Cue::from_dict({{"cue_type", "Text"}, {"font_size", 36.9}}));
  EXPECT_EQ(text->font_size, 36);
  text = std::dynamic_pointer_cast<TextCue>(Cue::from_dict({{"cue_type", "Text"}, {"font_size", "24"}}));
  EXPECT_EQ(text->font_size, 24);

  struct Links {
    Json stored;
    std::array<bool, 5> expected;
  };
  // Each element counts by its truth value, so [1, 0, "x"] gives true, false, true. Short lists
  // are padded with false and elements past the fifth are dropped. A text is taken as a list of
  // characters, hence two true values for "ab", whereas a bare number is refused.
  for (const auto& c : std::vector<Links>{{{1, 0, "x"}, {true, false, true, false, false}},
                                           {{1, 1, 1, 1, 0, 1, 1}, {true, true, true, true, false}},
                                           {"ab", {true, true, false, false, false}},
                                           {Json::array(), {}}}) {
    auto cue = std::dynamic_pointer_cast<InAudioCue>(
        Cue::from_dict({{"cue_type", "InAudio"}, {"fader_links", c.stored}}));
    EXPECT_EQ(cue->fader_links, c.expected) << c.stored.dump();
  }

  // The port is read from text, and an empty list is accepted where a map of parameters is
  // expected.
  auto midi = std::dynamic_pointer_cast<MidiCue>(
      Cue::from_dict({{"cue_type", "MIDI"}, {"tcp_port", "5004"}, {"midi_params", Json::array()}}));
  EXPECT_EQ(midi->tcp_port, 5004);
  EXPECT_TRUE(midi->midi_params.empty());
  EXPECT_EQ(midi->transport, "local");
  ASSERT_EQ(midi->messages.size(), 1u);  // a record without messages holds one default message
  // An explicit empty list stays empty, unlike a missing key, so a cue whose messages were all
  // deleted doesn't get one back on reload.
  midi = std::dynamic_pointer_cast<MidiCue>(Cue::from_dict({{"cue_type", "MIDI"}, {"messages", Json::array()}}));
  EXPECT_TRUE(midi->messages.empty());

  // An unknown sphere format, here wrong by its capital letter, falls back to "normale" instead of
  // failing the read as an unknown group mode does.
  auto sphere = std::dynamic_pointer_cast<ImageCue>(Cue::from_dict(
      {{"cue_type", "Image"}, {"sphere_format", "Equirect"}, {"sphere_fov", "200"}, {"sphere_miroir", 1}}));
  EXPECT_EQ(sphere->sphere_format, "normale");
  EXPECT_EQ(sphere->sphere_fov, 200.0);
  EXPECT_TRUE(sphere->sphere_miroir);
}

TEST_F(CueModel, HoldTimes) {
  struct Case {
    Json record;
    double hold;
  };
  // An image without "hold_time" takes its "duration" key instead, and "hold_time" wins when both
  // are present; a text ignores "duration". Values are held between 0 and a maximum that depends
  // on the kind: 1e9 becomes the maximum and -4 becomes 0.
  const std::vector<Case> cases{
      {{{"cue_type", "Image"}, {"duration", 5}}, 5.0},
      {{{"cue_type", "Image"}, {"duration", 5}, {"hold_time", 2}}, 2.0},
      {{{"cue_type", "Text"}, {"duration", 5}}, 0.0},
      {{{"cue_type", "Image"}, {"hold_time", 1e9}}, MAX_HOLD_PICTURE},
      {{{"cue_type", "Text"}, {"hold_time", 1e9}}, MAX_HOLD_SOUND_TEXT},
      {{{"cue_type", "InAudio"}, {"hold_time", -4}}, 0.0},
  };
  for (const auto& c : cases) {
    CuePtr cue = Cue::from_dict(c.record);
    Json record = cue->to_dict();
    EXPECT_EQ(record["hold_time"].get<double>(), c.hold) << c.record.dump();
  }
  auto text = std::make_shared<TextCue>();
  // A text's hold time is its duration. An image reports 0 even with a hold time of 10, so code
  // that needs its display time must read the field.
  text->hold_time = 12.5;
  EXPECT_EQ(text->duration(), 12.5);
  auto image = std::make_shared<ImageCue>();
  image->hold_time = 10;
  EXPECT_EQ(image->duration(), 0.0);
}

TEST_F(CueModel, FadeReadsOlderVolumeFades) {
  struct Case {
    Json extra;
    std::optional<double> master;
  };
  // When "fade_volume" is true, "target_volume" becomes the master target and even replaces a
  // given "target_master": -30 wins over 0. If fader targets are present, the master target stays
  // empty. When the flag is false or missing, "target_volume" is ignored, so -3 is kept in the
  // fourth case.
  const std::vector<Case> cases{
      {{{"fade_volume", true}, {"target_volume", -12.0}}, -12.0},
      {{{"fade_volume", true}, {"target_volume", -30.0}, {"target_master", 0.0}}, -30.0},
      {{{"fade_volume", true}, {"target_volume", -12.0}, {"target_faders", {{"1", -6.0}}}}, std::nullopt},
      {{{"fade_volume", false}, {"target_volume", -12.0}, {"target_master", -3.0}}, -3.0},
      {{{"target_volume", -12.0}}, std::nullopt},
  };
  for (const auto& c : cases) {
    Json record = c.extra;
    record["cue_type"] = "Fade";
    auto fade = std::dynamic_pointer_cast<FadeCue>(Cue::from_dict(record));
    EXPECT_EQ(fade->target_master, c.master) << record.dump();
    Json saved = fade->to_dict();
    // The two volume keys are accepted on reading but not written, so saving a fade converts it to
    // the present form.
    EXPECT_FALSE(saved.contains("fade_volume"));
    EXPECT_FALSE(saved.contains("target_volume"));
  }
}

TEST_F(CueModel, Durations) {
  struct Media {
    double start, end, file, expected;
  };
  // An end time of 0 or less means the end of the file: start 2 in a file of 10 gives 8. An
  // explicit end needs no file length: 1 to 5 gives 4 with the length still 0. A start beyond the
  // end gives 0, never a negative duration.
  for (const auto& m : std::vector<Media>{{2, -1, 10, 8}, {2, 0, 10, 8}, {1, 5, 0, 4}, {10, 5, 20, 0},
                                          {0, -1, 0, 0},  {12, -1, 10, 0}}) {
    AudioCue audio;
    audio.start_time = m.start;
    audio.end_time = m.end;
    audio._file_duration = m.file;
    EXPECT_EQ(audio.duration(), m.expected) << m.start << " " << m.end << " " << m.file;
    VideoCue video;
    video.start_time = m.start;
    video.end_time = m.end;
    video._file_duration = m.file;
    EXPECT_EQ(video.duration(), m.expected);
  }
  StopCue stop;
  // A stop reports no duration even with a fade of 5, so a playlist doesn't wait for that fade.
  stop.fade_duration = 5;
  EXPECT_EQ(stop.duration(), 0.0);
  FadeCue fade;
  EXPECT_EQ(fade.duration(), 2.0);
  WaitCue wait;
  EXPECT_EQ(wait.duration(), 1.0);
}

// A fade without a target: its length is its own field (a wait would hold a playlist
// whatever its auto-continue says).
CuePtr timed(double length, double pre = 0, double post = 0, bool armed = true, bool auto_continue = false) {
  auto cue = std::make_shared<FadeCue>();
  cue->fade_duration = length;
  cue->pre_wait = pre;
  cue->post_wait = post;
  cue->armed = armed;
  cue->auto_continue = auto_continue;
  return cue;
}

TEST_F(CueModel, GroupDuration) {
  GroupCue group;
  auto separator = std::make_shared<Cue>(CueType::SEPARATOR);
  separator->pre_wait = 4;
  // The first cue ends at 5. The second waits 1 and plays 4, ending at 10, and its auto-continue
  // lets the last cue of 2 finish within that time. The separator and the disarmed cue add
  // nothing, not even their waits. When all start together, the longest counts: 5, or 1 + 4.
  group.children = {timed(5), timed(4, 1, 0, true, true), separator, timed(3, 0.5, 1, false), timed(2)};
  EXPECT_EQ(group.duration(), 10.0);
  group.mode = GroupMode::SIMULTANEOUS;
  EXPECT_EQ(group.duration(), 5.0);

  GroupCue playlist;
  // One after the other, with the pre-wait counted: 4 + (1 + 5) + 4 = 14.
  playlist.children = {timed(4), timed(5, 1), timed(4)};
  EXPECT_EQ(playlist.duration(), 14.0);
  // Auto-continue overlaps the two cues, so the longer one decides and the total is 5, not 6.
  playlist.children = {timed(5, 0, 0, true, true), timed(1)};
  EXPECT_EQ(playlist.duration(), 5.0);
  // A post-wait counts even after the last cue, 5 + 3 = 8, while negative waits count as zero.
  playlist.children = {timed(5, 0, 3)};
  EXPECT_EQ(playlist.duration(), 8.0);
  playlist.children = {timed(5, -2, -1)};
  EXPECT_EQ(playlist.duration(), 5.0);

  // A nested group counts as one cue of its own duration: 1 of pre-wait, then 2 + 3, then the
  // following cue of 1, which makes 7.
  auto inner = std::make_shared<GroupCue>();
  inner->children = {timed(2), timed(3)};
  inner->pre_wait = 1;
  playlist.children = {inner, timed(1)};
  EXPECT_EQ(playlist.duration(), 7.0);
  EXPECT_EQ(GroupCue().duration(), 0.0);
}

TEST_F(CueModel, CreateCueAppliesMachineDefaults) {
  auto surface = std::make_shared<VideoSurface>();
  surface->id = "surface-1";
  // Two surfaces are set so that the choice is visible: new cues take the id of the first.
  Settings::get().video_surfaces = {surface, std::make_shared<VideoSurface>()};
  for (CueType kind : {CueType::AUDIO, CueType::VIDEO, CueType::STREAM, CueType::IN_VIDEO, CueType::IN_AUDIO}) {
    CuePtr cue = create_cue(kind);
    // The faders belong to MixerFields, not to Cue, so they are reached by a cast. The assertion
    // stops the test before a null pointer is used.
    auto* mixer = dynamic_cast<MixerFields*>(cue.get());
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(map_to_json(mixer->faders), Json({{"1", 0.0}, {"2", 0.0}})) << to_value(kind);
  }
  // The two faders at 0 dB come from create_cue, not from the constructor. Code that builds an
  // AudioCue directly starts with an empty map.
  EXPECT_TRUE(AudioCue().faders.empty());
  for (CueType kind : {CueType::VIDEO, CueType::STREAM, CueType::IMAGE, CueType::IN_VIDEO, CueType::TEXT}) {
    EXPECT_EQ(create_cue(kind)->to_dict()["surface_id"], "surface-1") << to_value(kind);
  }
  CuePtr separator = create_cue(CueType::SEPARATOR);
  EXPECT_EQ(typeid(*separator), typeid(Cue));
  EXPECT_EQ(separator->cue_type, CueType::SEPARATOR);

  // With no surface configured, the id is left empty and creation still succeeds.
  Settings::get().video_surfaces.clear();
  EXPECT_EQ(create_cue(CueType::IMAGE)->to_dict()["surface_id"], "");
}

TEST_F(CueModel, NetworkAddresses) {
  for (const char* yes : {"rtsp://cam/1", "RTSP://CAM", "HttpS://x", "srt://h:9000", "udp://@:5000"}) {
    EXPECT_TRUE(is_network_url(yes)) << yes;
  }
  for (const char* no : {"", " rtsp://cam", "http:/x", "file:///tmp/a.mp4", "C:\\media\\a.mp4", "/media/a.wav"}) {
    EXPECT_FALSE(is_network_url(no)) << no;
  }
}

TEST_F(CueModel, StreamRecordEqualsVideoRecordButKind) {
  Json record = VideoCue().to_dict();
  // Changing the kind is enough to turn a video into a stream. The id and the other values carry
  // over unchanged.
  record["cue_type"] = "Stream";
  CuePtr stream = Cue::from_dict(record);
  EXPECT_NE(std::dynamic_pointer_cast<StreamCue>(stream), nullptr);
  EXPECT_EQ(stream->to_dict(), record);
}


TEST_F(CueModel, UpdateInPlaceKeepsIdentityAndRuntimeState) {
  auto audio = std::make_shared<AudioCue>();
  // Sets up one saved field and three runtime fields, so the update can be seen to reset the first
  // and leave the others.
  audio->notes = "ancienne";
  audio->status = CueStatus::PLAYING;
  audio->_play_progress = 0.4;
  audio->_file_duration = 12.0;
  Json record = audio->to_dict();
  record.erase("notes");  // a missing key takes its default
  record["name"] = "Ouverture";
  // The id in the record is ignored, because others may refer to this cue by the id it already
  // has.
  record["id"] = "another-id";
  const std::string id = audio->id;
  audio->update_from_dict(record);
  EXPECT_EQ(audio->name, "Ouverture");
  EXPECT_EQ(audio->notes, "");
  EXPECT_EQ(audio->id, id);
  EXPECT_EQ(audio->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(audio->_play_progress.load(), 0.4);
  EXPECT_EQ(audio->duration(), 12.0);
  // Another file: the old file's length is no longer the cue's, until the new one's is learnt.
  record["file_path"] = "/show/autre.wav";
  audio->update_from_dict(record);
  EXPECT_EQ(audio->_file_duration.load(), 0.0);

  // Another kind, or a value that cannot be read: nothing changes.
  Json other = record;
  other["cue_type"] = "Video";
  EXPECT_THROW(audio->update_from_dict(other), ReadError);
  // The new name is valid and comes before the unreadable volume in the record. The name staying
  // "Ouverture" shows that values are applied after the whole record has been read, not one at a
  // time.
  Json bad = record;
  bad["name"] = "Changé";
  bad["volume"] = "fort";
  EXPECT_THROW(audio->update_from_dict(bad), ReadError);
  EXPECT_EQ(audio->name, "Ouverture");
}

TEST_F(CueModel, GroupUpdateKeepsItsChildrenByIdAndRecursively) {
  auto playing = std::make_shared<AudioCue>();
  playing->status = CueStatus::PLAYING;
  auto removed = std::make_shared<WaitCue>();
  auto inner_child = std::make_shared<TextCue>();
  inner_child->status = CueStatus::PLAYING;
  auto inner = std::make_shared<GroupCue>();
  inner->children = {inner_child};
  GroupCue group;
  group.children = {playing, removed, inner};

  Json record = group.to_dict();
  record["mode"] = "simultaneous";
  // A reference into the record, so the edits below change what update_from_dict receives. The
  // edits by index come before the erase, which would shift the inner group from position 2 to 1.
  auto& children = record["children"];
  children[0]["name"] = "toujours là";
  children[2]["children"][0]["text"] = "nouveau texte";
  children.erase(1);                                  // the wait goes
  children.push_back(WaitCue().to_dict());            // a new one comes
  // The record now holds the inner group, the audio cue and the new wait, in that order.
  std::swap(children[0], children[1]);                // and the order changes
  group.update_from_dict(record);

  EXPECT_EQ(group.mode, GroupMode::SIMULTANEOUS);
  ASSERT_EQ(group.children.size(), 3u);
  // Compares pointers: existing children are matched by id, not by position, and keep their
  // object. Replacing them would lose the status of a cue that is playing.
  EXPECT_EQ(group.children[0], inner);
  EXPECT_EQ(group.children[1], playing);
  EXPECT_EQ(playing->name, "toujours là");
  EXPECT_EQ(playing->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(inner->children[0], inner_child);
  EXPECT_EQ(inner_child->text, "nouveau texte");
  EXPECT_EQ(inner_child->status.load(), CueStatus::PLAYING);
  // The new wait has its own id, so it becomes a new object instead of reusing the removed one.
  EXPECT_NE(group.children[2], removed);
  EXPECT_EQ(group.to_dict(), record);
}

}  // namespace
}  // namespace tvx
