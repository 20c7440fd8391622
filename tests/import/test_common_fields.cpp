// The fields every imported cue takes, its display name, its report line and the
// playback fields of audio and video cues: damaged numbers (NaN, infinities, 1e300,
// negative times) become sane fields, and every cue gives the line it should.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue.h"
#include "decoded_builder.h"
#include "import/converter_common.h"
#include "import_cases.h"
#include "support/test_files.h"

namespace tvx {
namespace {

using namespace tvx::testing;
using Params = std::vector<std::pair<std::string, MessageParam>>;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Each new cue gets an id of its own, so two cues can only be compared as dictionaries once it is
// gone. The record is taken by value: the caller's Json keeps its id.
Json without_id(Json record) {
  record.erase("id");
  return record;
}

// The file check answers no to every path, so nothing these tests convert depends on the disk.
// Surface, media folders and translation are left empty; a test that needs one of them builds its
// own Convertisseur.
Convertisseur converter(Classeur classeur = {}) {
  return Convertisseur(std::move(classeur), "/shows/Gala", "", [](const std::string&) { return false; }, {}, {});
}

// One cue record through the calls of the conversion: name, common fields, playback
// fields, report line.
struct Converted {
  CuePtr cue;
  LigneRapport line;
};

// The converter comes by reference because it gathers state across calls: commun records the new
// cue's id under the record's unique id, and ligne appends to the report. The order matters too:
// lecture has to fill messages before ligne reads them to choose the status.
Converted convert(Convertisseur& conv, CueType kind, const DecodedRecord& q) {
  CuePtr cue = create_cue(kind);
  // Worked out once and handed to both commun and ligne, which is what lets the test expect the
  // cue and its report line to bear the same name.
  const std::string nom = conv.nom_affiche(q);
  conv.commun(*cue, q, nom);
  // Fresh for each record, otherwise a reason given for one cue would show up on the lines of the
  // cues after it.
  std::vector<Message> messages;
  conv.lecture(*cue, q, messages);
  LigneRapport line = conv.ligne(q, nom, messages);
  return {cue, line};
}

// The records come from a workspace written by plistlib and read by the reader.
TEST(ImportCommonFields, NonFiniteAndHugeValuesBecomeSaneFields) {
  struct Row {
    std::string uid;  // the record's key in make_import_cases.py
    std::string label;
    CueType kind;
    // Fields not listed here must equal those of a new cue, so a row that lists only a name also
    // proves that waits, times, loop and rate stayed at their defaults.
    Json changed;  // the fields that differ from a new cue of that kind
    // Rows that leave out the last two members expect a full import with nothing to report.
    std::string_view statut = IMPORTEE;
    std::vector<Message> messages = {};
  };
  // The count asked for keeps the type the row gives it, a double for 1e300 and a 64-bit integer
  // for 20000, since the report must quote what the workspace held. The limit is the value the cue
  // ends up with.
  const auto bounded = [](MessageParam asked) {
    return Message(MSG_PLAY_COUNT_CLAMPED, Params{{"nombre", asked}, {"limite", std::int64_t{MAX_LOOP_COUNT}}});
  };
  const Json audio = {{"name", "Audio"}};
  // Works on a copy, so the shared audio base stays as it is for the rows that follow; update
  // would overwrite a key that is already there.
  const auto with = [](Json fields, const Json& more) {
    fields.update(more);
    return fields;
  };
  // Play counts show the boundaries. 2.7 is cut to 2, not rounded to 3; 1 leaves loop off; exactly
  // MAX_LOOP_COUNT is kept without a message; anything finite above it becomes MAX_LOOP_COUNT and
  // turns the line partial. An infinite count is treated as absent, not as endless: only
  // infiniteLoop gives loop_count 0. The row with both a bounded count and a fade also fixes the
  // order of the two reasons.
  const std::vector<Row> rows = {
      {"texts", "common texts and flags", CueType::AUDIO,
       {{"number", "12"}, {"name", "Pluie"}, {"notes", "douce"}, {"pre_wait", 1.5}, {"post_wait", 2.0},
        {"armed", false}, {"flagged", true}, {"auto_continue", true}}},
      {"types", "texts of other types are empty, numbers of other types their default", CueType::AUDIO, audio},
      {"nan-waits", "NaN and infinite waits are absent", CueType::AUDIO, {{"name", "w"}}},
      {"negative-waits", "negative waits are zero", CueType::AUDIO, with(audio, {{"auto_follow", true}})},
      {"mode-3", "continue mode 3 is neither", CueType::AUDIO, audio},
      {"mode-real", "continue mode as a real", CueType::AUDIO, with(audio, {{"auto_continue", true}})},
      {"end-at-duration", "end time within 0.01 s of the file's duration dropped", CueType::AUDIO, audio},
      {"end-before", "end time before the file's end kept", CueType::AUDIO,
       with(audio, {{"start_time", 2.0}, {"end_time", 12.0}})},
      {"end-alone", "end time without a duration kept", CueType::AUDIO, with(audio, {{"end_time", 12.0}})},
      {"end-infinite", "an infinite end time means the file's end", CueType::AUDIO, audio},
      {"negative-times", "negative start and end times", CueType::AUDIO, audio},
      {"nan-start", "NaN start time", CueType::VIDEO, {{"name", "Video"}}},
      {"infinite-loop", "infiniteLoop wins over playCount", CueType::AUDIO,
       with(audio, {{"loop", true}, {"loop_count", 0}})},
      {"plays-3", "playCount 3", CueType::VIDEO, {{"name", "Video"}, {"loop", true}, {"loop_count", 3}}},
      {"plays-2.7", "playCount 2.7 plays twice", CueType::AUDIO, with(audio, {{"loop", true}, {"loop_count", 2}})},
      {"plays-1", "playCount 1 is no loop", CueType::AUDIO, audio},
      {"plays-limit", "playCount at the limit", CueType::AUDIO,
       with(audio, {{"loop", true}, {"loop_count", MAX_LOOP_COUNT}})},
      {"plays-1e300", "playCount 1e300 brought down and reported", CueType::AUDIO,
       with(audio, {{"loop", true}, {"loop_count", MAX_LOOP_COUNT}}), PARTIELLE, {bounded(1e300)}},
      {"plays-int64", "a huge integer playCount too", CueType::AUDIO,
       with(audio, {{"loop", true}, {"loop_count", MAX_LOOP_COUNT}}), PARTIELLE,
       {bounded(std::numeric_limits<std::int64_t>::max())}},
      {"plays-inf", "an infinite playCount is absent", CueType::AUDIO, audio},
      {"rate-half", "rate 0.5", CueType::AUDIO, with(audio, {{"playback_rate", 0.5}})},
      {"rate-0", "rate 0 keeps 1", CueType::AUDIO, audio},
      {"rate-negative", "negative rate keeps 1", CueType::VIDEO, {{"name", "Video"}}},
      {"rate-nan", "NaN rate keeps 1", CueType::AUDIO, audio},
      {"fade-and-plays", "doFade is reported, after a bounded count", CueType::AUDIO,
       with(audio, {{"loop", true}, {"loop_count", MAX_LOOP_COUNT}}), PARTIELLE,
       {bounded(std::int64_t{20000}), Message(MSG_FONDU_MEDIA)}},
      {"fade-0", "doFade 0 is not", CueType::AUDIO, audio},
      {"wait", "no playback fields on other kinds", CueType::WAIT,
       {{"number", "3"}, {"name", "Wait"}, {"pre_wait", 0.25}}},
  };
  const TempFolder folder("tvx-import-cases");
  const auto records = cues_by_uid(case_workspace({"common", (folder / "common.qlab5").string()}));
  // Together with the lookup of each row's uid below, and since no uid is used twice in the table,
  // equal sizes mean that no record of the workspace goes without a row.
  ASSERT_EQ(records.size(), rows.size());
  // One converter serves all the rows, so its ids and report pile up over the loop and can be
  // checked as a whole at the end.
  Convertisseur conv = converter();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    ASSERT_TRUE(records.contains(row.uid)) << row.uid;
    const Converted done = convert(conv, row.kind, *records.at(row.uid)->record());
    // Starting from a fresh cue of the same kind keeps the defaults out of the table: a changed
    // default moves both sides of the comparison.
    Json expected = without_id(create_cue(row.kind)->to_dict());
    for (const auto& [key, value] : row.changed.items()) {
      // Indexing a Json object with an unknown key adds it, so a misspelled field in a row would
      // otherwise look like a fault of the conversion. The assertion stops the test and names the
      // key.
      ASSERT_TRUE(expected.contains(key)) << key;
      expected[key] = value;
    }
    EXPECT_EQ(without_id(done.cue->to_dict()), expected);
    EXPECT_EQ(done.line.statut, row.statut);
    EXPECT_EQ(done.line.messages, row.messages);
    EXPECT_EQ(done.line.nom, done.cue->name);
    // The map goes from the workspace's unique id to the id of the new cue; at() throws if commun
    // recorded nothing for this record.
    EXPECT_EQ(conv.ids.at(row.uid), done.cue->id);
  }
  EXPECT_EQ(conv.res.rapport.size(), rows.size());
}

TEST(ImportCommonFields, DisplayNamesByTheFiveRules) {
  // An empty uid or an aim that nobody bears is allowed: the rows below use both to try a cue
  // whose target can or cannot be named.
  const auto target = [](const std::string& kind, const std::string& uid, const std::string& aim) {
    return make_decoded(cue_record(kind, {{"uniqueID", dtext(uid)}, {"cueTargetUniqueID", dtext(aim)}}));
  };
  // Both paths are passed as decoded values so that a row can put a number or a null where text is
  // expected. The relative path wins when it is usable; f2 with empty text and f3 with a number
  // fall back to the last known path. Only the last suffix goes, so archive.tar.gz gives
  // archive.tar, and the leading dot of .hidden starts no suffix.
  const auto file = [](const std::string& uid, DecodedPtr relative, DecodedPtr last) {
    return make_decoded(cue_record(
        "AudioCue", {{"uniqueID", dtext(uid)}, {"fileTarget", drec({{"relativePath", relative}, {"lastKnownPath", last}})}}));
  };
  // One list walked by the name pass: a fade that names a cue further down is recorded
  // under its bare verb, and a stop aimed at that fade takes the recorded name.
  const DecodedPtr cues = dlist({
      target("FadeCue", "early", "later"),
      target("StopCue", "stop-early", "early"),
      make_decoded(cue_record("AudioCue", {{"uniqueID", dtext("pluie")}, {"name", dtext("  Pluie  ")}})),
      dtext("not a record"),
      make_decoded(cue_record("GroupCue", {{"uniqueID", dtext("group")},
                                           {"cues", dlist({make_decoded(cue_record(
                                                        "AudioCue", {{"uniqueID", dtext("later")},
                                                                     {"name", dtext("Orage")}}))})}})),
      make_decoded(cue_record("AudioCue", {{"uniqueID", dtext("blank")}, {"name", dtext("\t")}})),
  });
  Convertisseur conv = converter();
  // The name pass has to come before nom_affiche is asked about targets, because that is where the
  // names of targets are looked up. It goes into groups as well: the cue inside the group is
  // recorded under its own uid.
  conv.noter_noms(cues.get());
  // A value that is no list is passed over without an error, and the size checked below shows that
  // it added nothing.
  conv.noter_noms(dtext("not a list").get());
  // An entry is not revised once later names are known: the walk meets this fade first, when its
  // target has no name yet, and the bare verb stays after the target has been recorded.
  EXPECT_EQ(conv.noms.at("early"), "Fade");
  EXPECT_EQ(conv.noms.at("stop-early"), "Stop Fade");
  EXPECT_EQ(conv.noms.at("later"), "Orage");
  EXPECT_EQ(conv.noms.at("group"), "Group");
  // A name made only of white space counts as no name, so the class name without its Cue part is
  // used.
  EXPECT_EQ(conv.noms.at("blank"), "Audio");
  // Six uids: early, stop-early, pluie, group, later and blank. The text item in the middle of the
  // list adds none and does not stop the walk.
  EXPECT_EQ(conv.noms.size(), 6u);

  struct Row {
    DecodedPtr q;
    std::string name;
  };
  // An OSC string is shown as it is, spaces included, and an empty one gives an empty name even
  // though that cue has a target that could be named. Kinds with a verb put it before the target's
  // name; a wait has none and shows the target's name alone. If the target is unknown the verb
  // stands alone. Otherwise the class name remains with every Cue taken out, as CueLabCue giving
  // Lab shows.
  const std::vector<Row> rows = {
      {cues->list()->at(0), "Fade Orage"},  // the conversion pass knows the later name
      {cues->list()->at(2), "Pluie"},
      {file("f1", dtext("Sons\\Pluie.wav"), dtext("/x/Other.wav")), "Pluie"},
      {file("f2", dtext(""), dtext("/Users/x/Sons/Vent.aif")), "Vent"},
      {file("f3", dint(4), dtext("/Users/x/archive.tar.gz")), "archive.tar"},
      {file("f4", dtext("Sons/.hidden"), dnull()), ".hidden"},
      {file("f5", dtext("Sons/Loop/"), dnull()), "Loop"},
      {make_decoded(cue_record("OSCCue", {{"oscString", dtext(" /cue/1/start 1 ")}})), " /cue/1/start 1 "},
      {make_decoded(cue_record("OSCCue", {{"oscString", dtext("")}, {"cueTargetUniqueID", dtext("pluie")}})), ""},
      {target("FadeCue", "", "pluie"), "Fade Pluie"},
      {target("StartCue", "", "pluie"), "Play Pluie"},
      {target("StopCue", "", "pluie"), "Stop Pluie"},
      {target("PauseCue", "", "pluie"), "Pause Pluie"},
      {target("GotoCue", "", "pluie"), "GoTo Pluie"},
      {target("WaitCue", "", "pluie"), "Pluie"},
      {target("FadeCue", "", "nobody"), "Fade"},
      {make_decoded(cue_record("WaitCue", {})), "Wait"},
      {make_decoded(cue_record("MemoCue", {})), "Memo"},
      {make_decoded(cue_record("MIDICue", {})), "MIDI"},
      {make_decoded(cue_record("CueLabCue", {})), "Lab"},
      {make_decoded(cue_record("", {})), ""},
  };
  for (const auto& row : rows) EXPECT_EQ(conv.nom_affiche(*row.q->record()), row.name) << row.name;
}

TEST(ImportCommonFields, ReportLinesAndUniqueIds) {
  Convertisseur conv = converter(Classeur{"Gala", "5.4", {}, {}});
  EXPECT_EQ(conv.res.nom_classeur, "Gala");
  EXPECT_EQ(conv.res.version, "5.4");

  const DecodedRecord midi = cue_record("MIDICue", {{"number", dtext("7")}, {"uniqueID", dtext("m")}});
  // The number is an integer here, not text, so the report line shows none; the record has no
  // unique id either.
  const DecodedRecord go_to = cue_record("GotoCue", {{"number", dint(8)}});
  const DecodedRecord nameless = cue_record("", {});
  std::vector<Message> messages;
  // Without a status argument the messages decide: an empty list gives a full import, and the same
  // call with one message gives a partial one. The third call passes its status, which then wins
  // over that rule.
  const LigneRapport first = conv.ligne(midi, "Console", messages);
  messages.emplace_back(MSG_CIBLE);
  const LigneRapport second = conv.ligne(go_to, "Saut", messages);
  const LigneRapport third = conv.ligne(nameless, "", messages, NON_IMPORTEE);
  messages.emplace_back(MSG_MEMO);  // a later addition reaches no line
  EXPECT_EQ(first.numero, "7");
  // The Cue ending is dropped from the class name and nothing else changes, hence Goto on the line
  // of a cue whose display name would say GoTo.
  EXPECT_EQ(first.type_qlab, "MIDI");
  EXPECT_EQ(first.statut, IMPORTEE);
  EXPECT_EQ(second.numero, "");
  EXPECT_EQ(second.type_qlab, "Goto");
  EXPECT_EQ(second.statut, PARTIELLE);
  EXPECT_EQ(third.type_qlab, "");
  EXPECT_EQ(third.statut, NON_IMPORTEE);
  ASSERT_EQ(conv.res.rapport.size(), 3u);
  // The caller's vector holds two messages by now, so one message here proves that the report kept
  // its own copy.
  EXPECT_EQ(conv.res.rapport[1].messages, std::vector<Message>{Message(MSG_CIBLE)});
  EXPECT_EQ(conv.res.rapport[2].nom, "");

  CuePtr cue = create_cue(CueType::MIDI);
  conv.commun(*cue, midi, "Console");
  CuePtr other = create_cue(CueType::GO_TO);
  conv.commun(*other, go_to, "Saut");
  // Comparing the whole map shows that the record without a unique id left no entry, not even
  // under an empty key.
  EXPECT_EQ(conv.ids, (std::unordered_map<std::string, std::string>{{"m", cue->id}}));
}

TEST(ImportCommonFields, NetworkPatchesGiveSaneDestinations) {
  // Builds the nesting the converter walks: a data record holding the patch's id and a list of
  // client states, here with a single client.
  const auto patch = [](DecodedPtr uid, Fields client) {
    return drec({{"data", drec({{"uniqueID", uid}, {"clientStates", dlist({drec(client)})}})}});
  };
  const DecodedPtr patches = dlist({
      patch(dtext(""), {{"host", dtext("10.0.0.1")}, {"port", dint(1)}}),
      patch(dint(5), {{"host", dtext("10.0.0.1")}, {"port", dint(1)}}),
      patch(dtext("empty"), {{"host", dtext("")}, {"port", dint(0)}}),
      patch(dtext("plain"), {{"host", dtext("10.0.0.5")}, {"port", dint(53001)}}),
      patch(dtext("high"), {{"host", dtext("h")}, {"port", dint(70000)}}),
      patch(dtext("negative"), {{"host", dtext("h")}, {"port", dint(-1)}}),
      patch(dtext("digits"), {{"host", dtext("h")}, {"port", dtext(" 8000 ")}}),
      patch(dtext("real"), {{"host", dtext("h")}, {"port", dreal(8000.9)}}),
      patch(dtext("nan"), {{"host", dint(3)}, {"port", dreal(NaN)}}),
      patch(dtext("bool"), {{"host", dtext("h")}, {"port", dbool(true)}}),
      patch(dtext("word"), {{"host", dtext("h")}, {"port", dtext("osc")}}),
      drec({{"data", drec({{"uniqueID", dtext("no-client")}, {"clientStates", dlist({})}})}}),
      drec({{"data", drec({{"uniqueID", dtext("odd-client")}, {"clientStates", dlist({dtext("x")})}})}}),
      dtext("not a patch"),
      drec({{"other", dint(1)}}),
      patch(dtext("plain"), {{"host", dtext("10.0.0.6")}, {"port", dint(9000)}}),
  });
  Classeur classeur;
  classeur.reglages = record_of({{"Network", drec({{"networkPatches", patches}})}});
  // The settings must be in the workbook before this line: the destinations are worked out during
  // construction, and no other call is made on this const converter.
  const Convertisseur conv = converter(classeur);
  // Host and port fall back separately, so a port out of range, as 70000 or -1, becomes 53000
  // while the host is kept. Text digits are trimmed and read, 8000.9 is cut to 8000, and a boolean
  // is not taken for the number 1. A missing or odd client gives both defaults. Patches whose id
  // is empty or not text are left out, and of the two patches named plain the later one wins.
  const std::unordered_map<std::string, OscDestination> expected = {
      {"empty", {"127.0.0.1", 53000}}, {"plain", {"10.0.0.6", 9000}},   {"high", {"h", 53000}},
      {"negative", {"h", 53000}},      {"digits", {"h", 8000}},         {"real", {"h", 8000}},
      {"nan", {"127.0.0.1", 53000}},   {"bool", {"h", 53000}},          {"word", {"h", 53000}},
      {"no-client", {"127.0.0.1", 53000}}, {"odd-client", {"127.0.0.1", 53000}},
  };
  EXPECT_EQ(conv.patchs_osc, expected);

  // No network settings, settings of the wrong type, and a record where the list of patches should
  // be: each gives an empty map, not an exception.
  for (const auto& settings :
       {record_of({}), record_of({{"Network", dtext("x")}}), record_of({{"Network", drec({{"networkPatches", drec({})}})}})}) {
    Classeur bare;
    bare.reglages = settings;
    EXPECT_TRUE(converter(bare).patchs_osc.empty());
  }
}

TEST(ImportCommonFields, ConstructionKeepsTheCallersChoices) {
  std::vector<std::string> asked;
  // The lambda holds a reference to asked, which is therefore declared first and outlives the
  // converter. The blank entries among the media folders are there to be filtered out, since an
  // empty folder would turn a relative path into a path from the root or the working folder.
  Convertisseur conv(Classeur{}, "/shows", "surface-1",
                     [&](const std::string& path) {
                       asked.push_back(path);
                       return false;
                     },
                     {"", "/media", ""}, {});
  EXPECT_EQ(conv.surface_id, "surface-1");
  EXPECT_EQ(conv.dossiers_medias, std::vector<std::string>{"/media"});
  // With no translation function given, the text comes back unchanged.
  EXPECT_EQ(conv.traduire("Cible introuvable"), "Cible introuvable");
  // The decoded record is a temporary that lives until the end of this statement, so the raw
  // pointer is good for the call and no longer.
  const MediaMatch match = conv.media(drec({{"relativePath", dtext("a.wav")}}).get());
  // The show's folder is asked before the media folders. Comparing the whole vector fixes the
  // order and the number of lookups, including the second question about the same path under the
  // media folder.
  EXPECT_EQ(asked, (std::vector<std::string>{"/shows/a.wav", "/media/a.wav", "/media/a.wav"}));
  EXPECT_FALSE(match.found);
  // A file that was not found still gets a path, the one in the show's folder, so the cue has
  // something to display and to relink.
  EXPECT_EQ(match.path, "/shows/a.wav");
}

}  // namespace
}  // namespace tvx
