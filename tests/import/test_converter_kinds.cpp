// Every workspace cue kind through the whole conversion of a two-list workbook written
// by plistlib: the new cues' fields, groups of every mode, targets within and across
// lists, MIDI values brought within the wire's bounds, and the report line of each cue.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "decoded_builder.h"
#include "import/converter_kinds.h"
#include "import_cases.h"
#include "support/test_files.h"

namespace tvx {
namespace {

using namespace tvx::testing;
using Params = std::vector<std::pair<std::string, MessageParam>>;

// Only the tone exists, so every other media file named in the workspace must come out as missing.
bool tone_exists(const std::string& path) { return path.ends_with("/tone.wav"); }

// Members are initialised in the order they are declared: the folder has to stay above the
// workbook, whose path is built from it.
struct Kinds {
  TempFolder folder{"tvx-import-kinds"};
  Classeur classeur = case_workspace({"kinds", (folder / "kinds.qlab5").string()});
};

// The pointer form of dynamic_cast returns null on a mismatch, so a cue that moved to another
// position ends the test with its name in the message and is never read as the wrong type. The
// reference is only good while the cue list that owns the cue is alive.
template <class T>
T& as(const CuePtr& cue) {
  auto* typed = dynamic_cast<T*>(cue.get());
  if (typed == nullptr) throw std::runtime_error("cue " + cue->name + " is of another kind");
  return *typed;
}

// Drops the parameters, so a table can state which reasons a line has and in what order; the
// values are checked apart where they matter.
std::vector<std::string> keys(const LigneRapport& line) {
  std::vector<std::string> out;
  for (const auto& m : line.messages) out.push_back(m.key);
  return out;
}

// Each cue comes before its children. A null from children_of marks a cue that cannot hold any,
// which ends the recursion.
void collect_ids(const CueVector& cues, std::vector<std::string>& ids) {
  for (const auto& cue : cues) {
    ids.push_back(cue->id);
    if (const CueVector* children = children_of(*cue)) collect_ids(*children, ids);
  }
}

TEST(ImportKinds, EveryKindGivesItsCueAndItsLine) {
  const Kinds kinds;
  // The surface id is left empty on purpose: this is what makes the video cue's line ask for a
  // surface.
  const ResultatImport res = convertir_qlab(kinds.classeur, "/shows", "", tone_exists);

  ASSERT_EQ(res.listes.size(), 2u);
  EXPECT_EQ(res.listes[0].first, "Spectacle : Main Cue List");
  EXPECT_EQ(res.listes[1].first, "Spectacle : Second");

  // Lines in conversion order: children before their group, a dissolved group's line
  // after its children.
  struct Row {
    std::string number;
    std::string_view statut;
    std::vector<std::string_view> messages;
  };
  // The last three rows belong to the second list, where numbering starts again at 1. The row of
  // 14.5 comes before that of 14 because a dissolved group is reported after its children. A memo
  // is a full import although it carries a message, so a reason on a line does not by itself mean
  // partial.
  const std::vector<Row> expected{
      {"1", IMPORTEE, {}},
      {"2", PARTIELLE, {MSG_MEDIA_INTROUVABLE, MSG_SURFACE}},
      {"3", IMPORTEE, {}},
      {"4", PARTIELLE, {MSG_OSC_VIDE, MSG_OSC_DESTINATION}},
      {"5", PARTIELLE, {MSG_MIDI_VERIFIER}},
      {"6", PARTIELLE, {MSG_MIDI_VERIFIER, MSG_MIDI_CLAMPED, MSG_MIDI_CLAMPED, MSG_MIDI_CLAMPED}},
      {"7", PARTIELLE, {MSG_MIDI_VERIFIER, MSG_MIDI_CLAMPED}},
      {"8", PARTIELLE, {MSG_MIDI_INCONNU}},
      {"9", PARTIELLE, {MSG_MIDI_INCONNU}},
      {"10", PARTIELLE, {MSG_MIDI_VERIFIER, MSG_MIDI_CLAMPED}},
      {"11", IMPORTEE, {}},
      {"12", PARTIELLE, {MSG_FADE_VIDE, MSG_CIBLE}},
      {"13", IMPORTEE, {}},
      {"14.5", IMPORTEE, {}},
      {"", IMPORTEE, {MSG_MEMO}},
      {"14", PARTIELLE, {MSG_GROUPE_DEPLIE}},
      {"", IMPORTEE, {}},
      {"15", IMPORTEE, {}},
      {"", IMPORTEE, {}},
      {"", PARTIELLE, {MSG_GROUPE_DEPLIE}},
      {"16", PARTIELLE, {MSG_GROUPE_MODE}},
      {"17", PARTIELLE, {MSG_GROUPE_DEPLIE}},
      {"18", PARTIELLE, {MSG_CIBLE}},
      {"19", IMPORTEE, {}},
      {"20", NON_IMPORTEE, {MSG_SANS_EQUIVALENT}},
      {"21", NON_IMPORTEE, {MSG_SANS_EQUIVALENT}},
      {"22", PARTIELLE, {MSG_CIBLE}},
      {"23", IMPORTEE, {}},
      {"24", IMPORTEE, {}},
      {"", IMPORTEE, {}},
      {"1", PARTIELLE, {MSG_MEDIA_INTROUVABLE}},
      {"2", IMPORTEE, {}},
      {"3", PARTIELLE, {MSG_CIBLE}},
  };
  // Checked before the loop, which indexes both vectors with the same counter.
  ASSERT_EQ(res.rapport.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i) + " " + res.rapport[i].nom);
    EXPECT_EQ(res.rapport[i].numero, expected[i].number);
    EXPECT_EQ(res.rapport[i].statut, expected[i].statut);
    EXPECT_EQ(keys(res.rapport[i]), std::vector<std::string>(expected[i].messages.begin(), expected[i].messages.end()));
  }
  // 14, 17 and 2 add up to the 33 rows of the table, so no line has a status outside these three.
  EXPECT_EQ(res.compte(IMPORTEE), 14u);
  EXPECT_EQ(res.compte(PARTIELLE), 17u);
  EXPECT_EQ(res.compte(NON_IMPORTEE), 2u);
  // Paths are gathered in the order of conversion over both lists: the film comes from cue 2 of
  // the first list, the sound from cue 1 of the second.
  ASSERT_EQ(res.medias_manquants.size(), 2u);
  EXPECT_TRUE(res.medias_manquants[0].ends_with("media/film.mov"));
  EXPECT_TRUE(res.medias_manquants[1].ends_with("media/gone.wav"));

  const CueVector& main = res.listes[0].second;
  std::vector<std::string> kinds_seen;
  for (const auto& cue : main) kinds_seen.push_back(cue->name);
  // The first list has 30 report lines. Three belong to dissolved groups, which leave no cue of
  // their own, and two to cues that sit inside a group cue, which leaves 25 at the top level. From
  // here on positions in main and in the report differ; up to index 14 they are the same.
  ASSERT_EQ(main.size(), 25u) << ::testing::PrintToString(kinds_seen);
  const auto& audio = as<AudioCue>(main[0]);
  EXPECT_TRUE(audio.file_path.ends_with("media/tone.wav"));
  EXPECT_DOUBLE_EQ(audio.volume, -6.0);
  const auto& video = as<VideoCue>(main[1]);
  EXPECT_EQ(video.surface_id, "");
  EXPECT_DOUBLE_EQ(video.opacity, 0.5);
  const auto& osc = as<OscCue>(main[2]);
  EXPECT_EQ(osc.address, "/go");
  ASSERT_EQ(osc.args.size(), 3u);
  EXPECT_EQ(osc.args[0].arg_type, OscArgType::INT);
  EXPECT_EQ(osc.args[1].value, OscArg::Value(2.5));
  EXPECT_EQ(osc.args[2].value, OscArg::Value(std::string("hi")));
  EXPECT_EQ(osc.host, "10.0.0.5");
  EXPECT_EQ(osc.port, 53001);
  // The report gives this cue two reasons, an empty message and an unknown destination, yet it is
  // still made, with an address and a port to start from.
  EXPECT_EQ(as<OscCue>(main[3]).address, "/cue/1/start");
  EXPECT_EQ(as<OscCue>(main[3]).port, 53025);

  // MIDI: every value the wire carries, however the workspace stored it.
  struct Midi {
    std::size_t at;
    MidiMessageType type;
    int channel, byte1, byte2;
    bool armed;
  };
  // Channels are kept within 1 to 16 and data bytes within 0 to 127. The fourth and fifth rows are
  // messages of an unsupported type: they become a note on with zero bytes and are disarmed, so a
  // GO does not send them. The pitch bend value is brought down to 16383, the largest that 14 bits
  // hold, and 16383 = 127 * 128 + 127 gives the two bytes 127 and 127.
  for (const Midi& m : {Midi{4, MidiMessageType::CONTROL_CHANGE, 2, 7, 100, true},
                        Midi{5, MidiMessageType::NOTE_ON, 1, 127, 0, true},
                        Midi{6, MidiMessageType::NOTE_OFF, 16, 60, 64, true},
                        Midi{7, MidiMessageType::NOTE_ON, 1, 0, 0, false},
                        Midi{8, MidiMessageType::NOTE_ON, 1, 0, 0, false},
                        Midi{9, MidiMessageType::PITCHBEND, 3, 127, 127, true}}) {
    SCOPED_TRACE("MIDI cue " + std::to_string(m.at));
    const auto& cue = as<MidiCue>(main[m.at]);
    ASSERT_EQ(cue.messages.size(), 1u);
    EXPECT_EQ(cue.messages[0].msg_type, m.type);
    EXPECT_EQ(cue.messages[0].channel, m.channel);
    EXPECT_EQ(cue.messages[0].byte1, m.byte1);
    EXPECT_EQ(cue.messages[0].byte2, m.byte2);
    EXPECT_EQ(cue.armed, m.armed);
  }
  // The message to check quotes the values after they were bounded, which are the ones the cue
  // will send, while the messages that follow it give each value as stored.
  EXPECT_EQ(res.rapport[5].messages[0],
            Message(MSG_MIDI_VERIFIER, Params{{"commande", std::int64_t{1}}, {"canal", std::int64_t{1}},
                                              {"octet1", std::int64_t{127}}, {"octet2", std::int64_t{0}}}));
  // The limit is the bound that was crossed, lower or upper: channel 0 is raised to 1, and a byte
  // of 200 is lowered to 127.
  EXPECT_EQ(res.rapport[5].messages[1], Message(MSG_MIDI_CLAMPED, Params{{"valeur", std::int64_t{0}},
                                                                       {"limite", std::int64_t{1}}}));
  EXPECT_EQ(res.rapport[5].messages[2], Message(MSG_MIDI_CLAMPED, Params{{"valeur", std::int64_t{200}},
                                                                       {"limite", std::int64_t{127}}}));
  EXPECT_EQ(res.rapport[7].messages[0],
            Message(MSG_MIDI_INCONNU, Params{{"type", std::int64_t{1}}, {"commande", std::int64_t{5}}}));
  EXPECT_EQ(res.rapport[9].detail(), "Message MIDI repris de QLab (commande 7, canal 3, 127, 127) : vérifier le "
                                     "type et la sortie MIDI ; Valeur MIDI de QLab 20000 ramenée à 16383");

  const auto& fade = as<FadeCue>(main[10]);
  EXPECT_EQ(fade.target_cue_id, audio.id);
  // The master level is optional, as has_value below shows, so it is compared with EXPECT_EQ; the
  // double comparison macro takes plain doubles.
  EXPECT_EQ(fade.target_master, -12.0);
  EXPECT_DOUBLE_EQ(fade.fade_duration, 3.0);
  EXPECT_TRUE(fade.stop_target_when_done);
  // A fade whose target is not found is kept with an empty target, and its line carries the
  // reason.
  EXPECT_EQ(as<FadeCue>(main[11]).target_cue_id, "");
  EXPECT_DOUBLE_EQ(as<FadeCue>(main[11]).fade_duration, 0.0);
  const auto& opacity = as<FadeCue>(main[12]);
  EXPECT_EQ(opacity.target_cue_id, video.id);
  EXPECT_TRUE(opacity.fade_opacity);
  EXPECT_DOUBLE_EQ(opacity.target_opacity, 0.0);
  // A fade that only changes the opacity leaves the master unset. A zero here would be a level to
  // fade to, not the absence of one.
  EXPECT_FALSE(opacity.target_master.has_value());

  // The dissolved group's children take its place; a nested dissolved group flattens
  // into the nearest group cue; an empty dissolved group leaves nothing.
  EXPECT_DOUBLE_EQ(as<WaitCue>(main[13]).wait_duration, 2.0);
  // A memo has nothing to play, so it becomes a separator in the list and keeps its place among
  // the cues.
  EXPECT_EQ(main[14]->cue_type, CueType::SEPARATOR);
  EXPECT_EQ(main[14]->name, "Backstage note");
  const auto& together = as<GroupCue>(main[15]);
  EXPECT_EQ(together.mode, GroupMode::SIMULTANEOUS);
  ASSERT_EQ(together.children.size(), 1u);
  EXPECT_EQ(together.children[0]->cue_type, CueType::AUDIO);
  const auto& playlist = as<GroupCue>(main[16]);
  // The wait inside came from a dissolved group nested in this one. It hangs directly from the
  // playlist, while the report still has a line for the nested group.
  EXPECT_EQ(playlist.mode, GroupMode::PLAYLIST);
  ASSERT_EQ(playlist.children.size(), 1u);
  EXPECT_EQ(playlist.children[0]->cue_type, CueType::WAIT);
  // The mode is carried over as a playlist, and its number goes into the message so that the user
  // can compare it with the workspace.
  EXPECT_EQ(res.rapport[20].messages[0], Message(MSG_GROUPE_MODE, Params{{"mode", std::int64_t{2}}}));
  // Cue 18 comes straight after group 16: the empty group 17 has a line in the report but no place
  // in the list.
  EXPECT_EQ(main[17]->number, "18");
  EXPECT_EQ(as<FadeCue>(main[17]).target_cue_id, "");

  // Control cues: a go-to to another list cannot move there; a pause on a dissolved
  // group pauses its first cue.
  const CueVector& second = res.listes[1].second;
  // Right after conversion the target is the new cue's id, but its list is still blank, because
  // the show has not made the lists yet; place_other_list_targets fills it in later.
  const auto& stop = as<StopCue>(main[18]);
  EXPECT_EQ(stop.target_cue_id, second[0]->id);
  EXPECT_EQ(stop.target_cuelist_id, "");
  // The target exists, only in the other list, so it is cleared and the line of cue 22 is partial
  // with a target not found.
  EXPECT_EQ(as<GoToCue>(main[21]).target_cue_id, "");
  EXPECT_EQ(as<GoToCue>(main[22]).target_cue_id, audio.id);
  // Position 13 is the wait numbered 14.5, the first child of dissolved group 14. The group has no
  // cue to aim at, so what pointed to it goes to that child.
  EXPECT_EQ(as<PauseCue>(main[23]).target_cue_id, main[13]->id);
  EXPECT_EQ(as<PauseCue>(main[23]).target_cuelist_id, "");
  // The workspace gave this cue no number, as its empty report line shows. The new cue gets one
  // derived from its neighbour 24, and the report keeps what the workspace had.
  EXPECT_EQ(main[24]->number, "24.1");

  // Kinds without equivalent: disarmed zero waits that say what they were.
  const auto& odd = as<WaitCue>(main[19]);
  EXPECT_FALSE(odd.armed);
  EXPECT_DOUBLE_EQ(odd.wait_duration, 0.0);
  // The reason comes first, then the notes the cue already had on a new line. The next check shows
  // that without notes there is no trailing line break, and that a cue whose class is unknown is
  // shown with a question mark.
  EXPECT_EQ(odd.notes, "Cue QLab « Mystery » sans équivalent dans Torvaline\nhello");
  EXPECT_EQ(as<WaitCue>(main[20]).notes, "Cue QLab « ? » sans équivalent dans Torvaline");

  const auto& play = as<PlayCue>(second[1]);
  EXPECT_EQ(play.target_cue_id, audio.id);
  EXPECT_EQ(as<PlayCue>(second[2]).target_cue_id, "");
}

// Play, stop and pause cues aiming at another list get that list's id once the lists
// exist; cues aiming within their own list keep the shown list.
TEST(ImportKinds, TargetsInOtherListsGetTheirListOnceItExists) {
  const Kinds kinds;
  ResultatImport res = convertir_qlab(kinds.classeur, "/shows", "surface-1", tone_exists);
  // The stop cue 19 in the first list and the play cue 2 in the second. The go-to is not among
  // them, since its target was already cleared during conversion.
  ASSERT_EQ(res.other_list_targets.size(), 2u);
  // The ids go by position and must follow the order of res.listes: list-a for the first list,
  // list-b for the second.
  place_other_list_targets(res, {"list-a", "list-b"});
  const CueVector& main = res.listes[0].second;
  const CueVector& second = res.listes[1].second;
  EXPECT_EQ(as<StopCue>(main[18]).target_cuelist_id, "list-b");
  EXPECT_EQ(as<PlayCue>(second[1]).target_cuelist_id, "list-a");
  // An empty list id means the list being shown, so a target in the cue's own list needs no
  // filling in.
  EXPECT_EQ(as<PauseCue>(main[23]).target_cuelist_id, "");
  EXPECT_EQ(as<VideoCue>(main[1]).surface_id, "surface-1");
  EXPECT_EQ(res.rapport[1].messages.size(), 1u);  // the surface is chosen
}

// A list the show refused to make: the cues aiming into it lose their target and say so.
TEST(ImportKinds, TargetsInAListThatWasNotMadeAreReported) {
  const Kinds kinds;
  ResultatImport res = convertir_qlab(kinds.classeur, "/shows", "", tone_exists);
  // An empty id at a position says that this list was not made; the vector keeps its length so
  // that the other positions still match.
  place_other_list_targets(res, {"list-a", ""});
  const CueVector& main = res.listes[0].second;
  const auto& stop = as<StopCue>(main[18]);
  EXPECT_EQ(stop.target_cue_id, "");
  EXPECT_EQ(stop.target_cuelist_id, "");
  // The line of cue 19 was a full import until now. Placing the targets changes the report after
  // the fact, so the report should be shown only once this call is done.
  EXPECT_EQ(res.rapport[23].numero, "19");
  EXPECT_EQ(res.rapport[23].statut, PARTIELLE);
  EXPECT_EQ(res.rapport[23].messages, std::vector<Message>{Message(MSG_CIBLE)});
  // The failure touches only the targets in the refused list: this play cue aims at the first list
  // and still receives its id.
  EXPECT_EQ(as<PlayCue>(res.listes[1].second[1]).target_cuelist_id, "list-a");
}

TEST(ImportKinds, EachCallMakesFreshCuesAndTranslatesItsNotes) {
  const Kinds kinds;
  const ResultatImport first = convertir_qlab(kinds.classeur, "/shows");
  // Receives the French template with its placeholder still in it and hands back another template;
  // the type is filled in afterwards. Other texts pass through as they are.
  const Translation english = [](std::string_view fr) {
    return fr == MSG_SANS_EQUIVALENT ? std::string("QLab cue \"{type}\" has no equivalent") : std::string(fr);
  };
  const ResultatImport again =
      convertir_qlab(kinds.classeur, "/shows", "", [](const std::string&) { return true; }, {"/media"}, english);
  std::vector<std::string> a, b;
  for (const auto& [name, cues] : first.listes) collect_ids(cues, a);
  for (const auto& [name, cues] : again.listes) collect_ids(cues, b);
  ASSERT_EQ(a.size(), b.size());
  std::set<std::string> all(a.begin(), a.end());
  all.insert(b.begin(), b.end());
  // A set drops duplicates, so it reaches the sum of both sizes only if no id repeats within one
  // conversion or between the two. Importing the same workspace twice therefore cannot make cues
  // clash.
  EXPECT_EQ(all.size(), a.size() + b.size());
  // Unlike the reasons in the report, which are translated when shown, the notes are stored text
  // and must be translated during the conversion.
  EXPECT_EQ(again.listes[0].second[19]->notes, "QLab cue \"Mystery\" has no equivalent\nhello");
  EXPECT_TRUE(again.medias_manquants.empty());
  EXPECT_EQ(again.rapport.size(), first.rapport.size());
}

TEST(ImportKinds, ListNamesFollowTheWorkbook) {
  auto list = [](std::string name) {
    Fields wait;
    wait.emplace_back(std::string(CLASSE), dtext("WaitCue"));
    Fields fields;
    fields.emplace_back("cues", dlist({drec(wait)}));
    // An unnamed list has no name field at all, not an empty one. Each list holds one wait so that
    // it is not empty.
    if (!name.empty()) fields.push_back({"name", dtext(name)});
    return drec(fields);
  };
  struct Row {
    std::string workbook;
    std::vector<std::string> lists;
    std::vector<std::string> names;
  };
  // A single list takes the workbook's name. With several, the name is the workbook and the list
  // joined by a colon, or the workbook alone for a list without a name. A workbook without a name
  // leaves the list's own name, whether there is one list or more.
  for (const Row& row : std::vector<Row>{
           {"Spectacle", {"Main Cue List"}, {"Spectacle"}},
           {"Spectacle", {"Main Cue List", ""}, {"Spectacle : Main Cue List", "Spectacle"}},
           {"", {"Main Cue List", "B"}, {"Main Cue List", "B"}},
           {"", {"Solo"}, {"Solo"}},
       }) {
    Classeur classeur;
    classeur.nom = row.workbook;
    for (const auto& name : row.lists) classeur.listes.push_back(list(name));
    const ResultatImport res = convertir_qlab(classeur, "/shows");
    std::vector<std::string> names;
    for (const auto& [name, cues] : res.listes) names.push_back(name);
    EXPECT_EQ(names, row.names) << row.workbook;
  }
  EXPECT_TRUE(convertir_qlab(Classeur{}, "/shows").rapport.empty());
}

// A field or a cue the show cannot take is named on its line; an object that an inline
// list of references names is still its object where a field names it.
TEST(ImportKinds, WhatIsLeftOutIsToldAndSharedObjectsStayObjects) {
  TempFolder folder{"tvx-import-dropped"};
  const Classeur classeur = case_workspace({"dropped", (folder / "dropped.qlab5").string()});
  // Every file exists and a surface is given, so the usual reasons about media and surfaces are
  // out of the way and the lines show only what was dropped.
  const ResultatImport res = convertir_qlab(classeur, "/shows", "surface-1", [](const std::string&) { return true; });
  ASSERT_EQ(res.listes.size(), 1u);
  const CueVector& cues = res.listes[0].second;
  ASSERT_EQ(cues.size(), 4u);
  // As many lines as cues: a cue held by the one of unknown class gets no line of its own and is
  // only mentioned on its holder's.
  ASSERT_EQ(res.rapport.size(), 4u);

  // Moved and scaled: said, with the fields; at their neutral values: nothing to say.
  EXPECT_EQ(keys(res.rapport[0]), std::vector<std::string>{std::string(MSG_VIDEO_GEOMETRY)});
  EXPECT_EQ(res.rapport[0].statut, PARTIELLE);
  // Only the fields away from their neutral value are named, so the user knows what to set again
  // by hand.
  EXPECT_EQ(res.rapport[0].detail(), "Géométrie vidéo de QLab non reprise : translationX, scaleY");
  EXPECT_TRUE(res.rapport[1].messages.empty()) << res.rapport[1].detail();

  // A cue of an unknown class goes with what it holds, and says so.
  EXPECT_EQ(cues[2]->cue_type, CueType::WAIT);
  EXPECT_FALSE(cues[2]->armed);
  EXPECT_EQ(res.rapport[2].statut, NON_IMPORTEE);
  EXPECT_EQ(keys(res.rapport[2]), (std::vector<std::string>{std::string(MSG_SANS_EQUIVALENT),
                                                             std::string(MSG_HELD_CUES)}));

  // The file target named first by "refs", inline, then by "fileTarget".
  EXPECT_TRUE(as<AudioCue>(cues[3]).file_path.ends_with("media/shared.wav")) << as<AudioCue>(cues[3]).file_path;
  EXPECT_TRUE(res.medias_manquants.empty());
}

}  // namespace
}  // namespace tvx
