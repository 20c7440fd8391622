// The action table and its pure functions, and MIDI matching: the detector is driven
// with explicit instants, the learn state with a hand-moved clock.
#include <QKeySequence>
#include <QList>

#include <chrono>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "i18n/i18n.h"
#include "shortcuts/action_table.h"
#include "shortcuts/midi_learn.h"

namespace tvx::shortcuts {
namespace {

// Dereferences what PAR_ID() holds for the id without a check of its own, so pass only ids that
// are in the table.
const Action& by_id(const std::string& id) { return *PAR_ID().at(id); }

// The expected shortcuts are asked of Qt at run time, since the standard bindings differ between
// platforms. Empty bindings are dropped and the order is kept, because the tests compare whole
// vectors.
std::vector<QString> portable(QKeySequence::StandardKey key) {
  std::vector<QString> out;
  for (const QKeySequence& k : QKeySequence::keyBindings(key)) {
    if (!k.isEmpty()) out.push_back(k.toString(QKeySequence::PortableText));
  }
  return out;
}

// Positions are part of what is checked: inserting or moving an action shifts the indices used
// here and has to be followed by hand.
TEST(ActionTable, RowsFamiliesAndCueKindRows) {
  const auto& actions = ACTIONS();
  ASSERT_EQ(actions.size(), 54u);
  EXPECT_EQ(PAR_ID().size(), 54u);
  // Families contiguous and in the order of FAMILLES.
  std::vector<std::string> order;
  // A family is noted only when it differs from the one before, so a family split into two runs
  // shows up twice: A, A, B, A gives A, B, A, which no longer equals FAMILLES().
  for (const Action& a : actions) {
    if (order.empty() || order.back() != a.famille) order.push_back(a.famille);
  }
  EXPECT_EQ(order, FAMILLES());
  EXPECT_EQ(actions[0], (Action{"go", "GO", CONDUITE, "Space", ""}));
  EXPECT_EQ(actions[8].id, "stop_test");
  EXPECT_EQ(actions[23].id, "lock_drag");
  EXPECT_EQ(actions[53], (Action{"logs", "Voir les journaux", AFFICHAGE, "", ""}));

  struct Row {
    int index;
    const char* id;
    const char* defaut;
    const char* suffixe;
  };
  const Row kinds[] = {{24, "add_audio", "Ctrl+1", "AUDIO"},     {27, "add_stream", "", "STREAM"},
                       {30, "add_group", "Ctrl+8", "GROUP"},     {34, "add_go_to", "", "GOTO"},
                       {39, "add_visca", "", "VISCA"},           {41, "add_tcp_udp", "", "TCP/UDP"},
                       {43, "add_in_video", "", "IN VID"},       {44, "add_in_audio", "", "IN AUD"},
                       {45, "add_text", "Ctrl+4", "TEXTE"},      {46, "add_separator", "Ctrl+9", "SÉPAR"}};
  for (const Row& r : kinds) {
    EXPECT_EQ(actions[r.index], (Action{r.id, "Ajouter une cue", AJOUT, r.defaut, r.suffixe})) << r.id;
  }
  // Rows 24 to 46 are 23 rows; 14 without a default leave 9 that have one.
  int without_default = 0;
  for (int i = 24; i < 47; ++i) without_default += actions[i].defaut.empty();
  EXPECT_EQ(without_default, 14);

  // A suffix is joined to the translated label with " : ", and an empty one leaves the label
  // alone. The expected text goes through tr() as well, so the check does not depend on the
  // language in use.
  EXPECT_EQ(actions[27].nom(), i18n::tr("Ajouter une cue") + QStringLiteral(" : STREAM"));
  EXPECT_EQ(actions[0].nom(), i18n::tr("GO"));
}

TEST(ActionTable, DefaultAndUserSequences) {
  const UserSequences none;
  EXPECT_EQ(sequences(by_id("undo"), none), portable(QKeySequence::Undo));
  EXPECT_EQ(sequences(by_id("quit"), none), portable(QKeySequence::Quit));
  EXPECT_EQ(sequences(by_id("go"), none), std::vector<QString>{"Space"});
  EXPECT_EQ(sequences(by_id("save_project_as"), none), std::vector<QString>{"Ctrl+Shift+S"});
  // No default gives an empty vector, not a vector holding one empty string.
  for (const char* id : {"logs", "import_srt", "import_conduite", "cowork_session", "add_midi"}) {
    EXPECT_TRUE(sequences(by_id(id), none).empty()) << id;
  }
  struct Case {
    const char* stored;
    std::vector<QString> expected;
  };
  // An entry that is present but blank clears the default: "go" then has no sequence at all
  // instead of falling back to Space. Otherwise the text is cut at semicolons, the pieces are
  // trimmed and blank ones dropped, so " Ctrl+A ;F5; " gives two sequences.
  const Case cases[] = {{"", {}},
                        {"  ;  ; ", {}},
                        {" Ctrl+A ;F5; ", {"Ctrl+A", "F5"}},
                        {"Ctrl+K, Ctrl+C", {"Ctrl+K, Ctrl+C"}}};  // a two-stroke sequence is one piece
  for (const Case& c : cases) {
    const UserSequences user{{"go", c.stored}};
    EXPECT_EQ(sequences(by_id("go"), user), c.expected) << c.stored;
  }
  // An unknown name after "std:" throws, so a typing error in the table cannot pass for an action
  // without a shortcut.
  EXPECT_THROW(sequences_par_defaut(Action{"x", "X", CONDUITE, "std:NoSuchKey", ""}), std::invalid_argument);
}

TEST(ActionTable, TextAndDuplicates) {
  EXPECT_EQ(texte({}), QString());
  // The native spelling varies with the platform, so the expected text is built by Qt and only the
  // ", " separator is fixed.
  EXPECT_EQ(texte({"Ctrl+A", "F5"}), QKeySequence("Ctrl+A").toString(QKeySequence::NativeText) +
                                         QStringLiteral(", ") + QKeySequence("F5").toString(QKeySequence::NativeText));

  EXPECT_TRUE(doublons(UserSequences{}).empty());  // the defaults never collide
  using Entries = std::vector<std::pair<QString, std::vector<std::string>>>;
  // The user's entry replaces the default of "settings" only; "help" keeps its own F1, and both
  // are listed under that key.
  EXPECT_EQ(doublons(UserSequences{{"settings", "F1"}}), (Entries{{"F1", {"settings", "help"}}}));
  // Sequences are compared in their normalised spelling, so "ctrl+d" meets the default Ctrl+D of
  // "duplicate".
  EXPECT_EQ(doublons(UserSequences{{"group", "ctrl+d"}}), (Entries{{"Ctrl+D", {"duplicate", "group"}}}));
  // The same key given twice to one action counts as a duplicate too, and the action is then
  // listed twice.
  EXPECT_EQ(doublons(UserSequences{{"go", "F9;F9"}}), (Entries{{"F9", {"go", "go"}}}));
}

DecodedMidiMessage msg(const char* type, int channel, int number, int value) { return {type, channel, number, value}; }

TEST(MidiMatching, CorrespondComparesTypeNumberAndChannel) {
  const Json cc7 = {{"type", "cc"}, {"channel", 1}, {"number", 7}};
  const Json note36 = {{"type", "note"}, {"channel", 10}, {"number", 36}};
  struct Case {
    DecodedMidiMessage m;
    const Json* assignment;
    bool expected;
  };
  // The value takes no part in the match: controller 7 matches at 0 as at 127. Whether a message
  // should trigger is left to the detector tested below.
  const Case cases[] = {{msg("cc", 1, 7, 0), &cc7, true},       {msg("cc", 1, 7, 127), &cc7, true},
                        {msg("cc", 2, 7, 127), &cc7, false},    {msg("note", 1, 7, 100), &cc7, false},
                        {msg("note", 10, 36, 0), &note36, true}, {msg("note_off", 10, 36, 0), &note36, false}};
  for (const Case& c : cases) EXPECT_EQ(correspond(c.m, *c.assignment), c.expected) << c.m.type << c.m.channel;
  EXPECT_FALSE(correspond(msg("cc", 1, 7, 0), Json{{"type", "cc"}, {"number", 7}}));  // no channel: no match

  // A null pointer and an empty object both read as no assignment.
  EXPECT_EQ(texte_midi(nullptr), "-");
  const Json empty = Json::object();
  EXPECT_EQ(texte_midi(&empty), "-");
  const Json cc64 = {{"type", "cc"}, {"channel", 1}, {"number", 64}};
  EXPECT_EQ(texte_midi(&cc64), "CC64 Ch1");
  EXPECT_EQ(texte_midi(&note36), "Note36 Ch10");
}

// A control change fires when it reaches 64 from below, or when a high value follows a gap longer
// than SILENCE. The first run places that limit between 0.1 s, which stays quiet, and 0.4 s, which
// fires. A note fires on a value above zero; a note with value 0 is MIDI's other way of releasing
// a key.
TEST(MidiMatching, DetectorFiresOncePerGesture) {
  struct Step {
    const char* type;
    int channel;
    double at;
    int value;
    bool fires;
  };
  // One control change control on channel 1, then notes; a sequence per table.
  const std::vector<std::vector<Step>> runs = {
      {{"cc", 1, 0.0, 0, false},
       {"cc", 1, 0.1, 127, true},    // crossed 64
       {"cc", 1, 0.2, 127, false},   // high, 0.1 s gap
       {"cc", 1, 0.6, 127, true},    // 0.4 s gap
       {"cc", 1, 0.65, 0, false},
       {"cc", 1, 0.7, 127, true}},
      // A fader pushed up: only 64 fires.
      {{"cc", 1, 0.00, 10, false}, {"cc", 1, 0.02, 30, false}, {"cc", 1, 0.04, 50, false}, {"cc", 1, 0.06, 63, false},
       {"cc", 1, 0.08, 64, true},  {"cc", 1, 0.10, 80, false}, {"cc", 1, 0.12, 100, false}},
      // A second 127 exactly SILENCE later does not fire; channels keep their own state.
      {{"cc", 1, 0.0, 127, true}, {"cc", 1, DetecteurMidi::SILENCE, 127, false}, {"cc", 2, 0.35, 127, true}},
      {{"cc", 1, 0.0, 63, false}},
      {{"note", 1, 0.0, 100, true}, {"note", 1, 0.0, 0, false}, {"note_off", 1, 0.0, 0, false}},
  };
  for (std::size_t r = 0; r < runs.size(); ++r) {
    // The detector remembers earlier messages, so each run gets a new one and its steps must be
    // played in order, once each.
    DetecteurMidi d;
    for (const Step& s : runs[r]) {
      EXPECT_EQ(d.doit_declencher(msg(s.type, s.channel, 7, s.value), s.at), s.fires)
          << "run " << r << " at " << s.at << " value " << s.value;
    }
  }
}

TEST(MidiMatching, LearnGraceRunsOnTheGivenClock) {
  double now = 1000.0;
  // The lambda holds now by reference, so adding to the variable moves the learn state's clock
  // without any sleeping.
  MidiLearnState learn([&] { return now; });
  EXPECT_FALSE(learn.active());
  learn.begin();
  // Between begin() and end() there is no time limit: 50 seconds later learning is still active.
  now += 50.0;
  EXPECT_TRUE(learn.active());
  learn.end();
  // The grace period counts from end(): still active after 0.9 s, over after 1.1 s. Neither
  // instant sits on the limit, where floating-point rounding could decide the result.
  now += 0.9;
  EXPECT_TRUE(learn.active());
  now += 0.2;
  EXPECT_FALSE(learn.active());
  // The process's own state counts on the steady clock, which a clock change never moves.
  const double steady = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // steady_seconds() returns a clock, hence the second pair of parentheses. The tolerance covers
  // the time between the two readings.
  EXPECT_NEAR(steady_seconds()(), steady, 1.0);
}

}  // namespace
}  // namespace tvx::shortcuts
