// The import report: reasons kept as French templates, translated through the real
// translation table only when shown and filled after translation; counts by the stored
// French status.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "i18n/i18n.h"
#include "import/report.h"

namespace tvx {
namespace {

using Params = std::vector<std::pair<std::string, MessageParam>>;

// Has the shape detail expects of a translation, a template in and a template out, and goes
// through the application's own table, so a missing entry shows up here.
std::string english(std::string_view text) { return i18n::tr(text, "en").toStdString(); }

TEST(ImportReport, EveryStatusAndTemplateHasItsEnglishText) {
  // The rows must follow the order of STATUTS and then MESSAGES, since the loop pairs them by
  // position. The English texts keep the French placeholder names such as {chemin}: filling is
  // done by name after translation, so a renamed placeholder would stay in the text unfilled.
  const std::vector<std::pair<std::string_view, std::string>> expected = {
      {IMPORTEE, "Imported"},
      {PARTIELLE, "Partial"},
      {NON_IMPORTEE, "Not imported"},
      {MSG_MEDIA_INTROUVABLE, "Media not found: {chemin}"},
      {MSG_SURFACE, "Projection surface to choose"},
      {MSG_FONDU_MEDIA, "QLab fade in or fade out not carried over"},
      {MSG_OSC_DESTINATION, "Unknown network destination"},
      {MSG_OSC_VIDE, "Empty OSC message"},
      {MSG_MIDI_VERIFIER,
       "MIDI message taken from QLab (command {commande}, channel {canal}, {octet1}, {octet2}): check the type and "
       "the MIDI output"},
      {MSG_MIDI_INCONNU, "Unsupported QLab MIDI message (type {type}, command {commande})"},
      {MSG_FADE_VIDE, "No level or opacity to change"},
      {MSG_CIBLE, "Target not found"},
      {MSG_MEMO, "QLab memo carried over as a separator"},
      {MSG_SANS_EQUIVALENT, "QLab “{type}” cue with no equivalent in Torvaline"},
      {MSG_GROUPE_DEPLIE, "Group unfolded: its cues take its place, one GO each"},
      {MSG_GROUPE_MODE, "QLab group mode {mode} carried over as playlist: to check"},
      {MSG_MEDIA_CASE, "Media found under a name that differs only in letter case: {chemin}"},
      {MSG_PLAY_COUNT_CLAMPED, "QLab play count {nombre} reduced to {limite}"},
      {MSG_MIDI_CLAMPED, "QLab MIDI value {valeur} brought to {limite}"},
      {MSG_SHOW_CUE_CAP, "The show's cap of {limite} cues is reached: this cue and all that follow are not imported"},
      {MSG_GROUP_DEPTH_CAP, "Groups nested more than {limite} levels deep: the cues of this group are not imported"},
      {MSG_NAME_CUT, "Name longer than {limite} characters, cut"},
      {MSG_NUMBER_CUT, "Number longer than {limite} characters, cut"},
      {MSG_NOTES_CUT, "Notes longer than {limite} characters, cut"},
      {MSG_VIDEO_GEOMETRY, "QLab video geometry not carried over: {champs}"},
      {MSG_HELD_CUES, "The cues it holds are not imported"},
      {MSG_OSC_ADDRESS_CUT, "OSC address longer than {limite} characters, cut"},
      {MSG_OSC_ARGS_CUT, "OSC message cut to {nombre} arguments of at most {limite} characters"},
      {MSG_LIST_NAME_CUT, "List name longer than {limite} characters, cut"},
      {MSG_NUMBER_NOT_DERIVED, "No number after “{precedent}” fits in {limite} characters: cue left unnumbered"},
      {MSG_SHOW_SIZE_CAP,
       "The show's maximum size ({limite} MB) is reached: this cue and all that follow are not imported"},
  };
  // A template added to MESSAGES without a row here stops the test at this point, before the loop
  // could read past the end of the table.
  ASSERT_EQ(expected.size(), STATUTS.size() + MESSAGES.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The two arrays are read as one sequence. With the three statuses first, index 2 is the last
    // of them and index 3 is MESSAGES[0], the missing media text.
    const std::string_view key = i < STATUTS.size() ? STATUTS[i] : MESSAGES[i - STATUTS.size()];
    EXPECT_EQ(key, expected[i].first);
    EXPECT_EQ(english(key), expected[i].second) << key;
    // Every other language has its own text too.
    for (const char* lang : {"ko", "zh", "es", "de", "it", "pt"})
      EXPECT_NE(i18n::tr(key, lang).toStdString(), std::string(key)) << lang << ": " << key;
  }
}

TEST(ImportReport, DetailTranslatesThenFillsAndJoins) {
  const LigneRapport line{"1", "Pluie", "Audio", PARTIELLE,
                          {Message(MSG_MEDIA_INTROUVABLE, Params{{"chemin", std::string("/show/a.wav")}}),
                           Message(MSG_FONDU_MEDIA)}};
  EXPECT_EQ(line.detail(), "Média introuvable : /show/a.wav ; Fondu d'entrée ou de sortie de QLab non repris");
  // The same line gives both languages, because it stores the key and the parameters and never the
  // finished sentence. The separator between reasons is not translated.
  EXPECT_EQ(line.detail(english), "Media not found: /show/a.wav ; QLab fade in or fade out not carried over");

  const LigneRapport midi{"", "", "MIDI", PARTIELLE,
                          {Message(MSG_MIDI_VERIFIER, Params{{"commande", std::int64_t{3}},
                                                             {"canal", std::int64_t{1}},
                                                             {"octet1", std::int64_t{5}},
                                                             {"octet2", std::int64_t{0}}})}};
  // Integer parameters come out in plain decimal, and a zero is printed like any other value.
  EXPECT_EQ(midi.detail(),
            "Message MIDI repris de QLab (commande 3, canal 1, 5, 0) : vérifier le type et la sortie MIDI");
  EXPECT_EQ(midi.detail(english),
            "MIDI message taken from QLab (command 3, channel 1, 5, 0): check the type and the MIDI output");

  // Numbers in decimal; a parameter holding braces is never filled again; a
  // translation may put the placeholders in another order.
  const LigneRapport odd{"", "", "", PARTIELLE,
                         {Message(MSG_GROUPE_MODE, Params{{"mode", 2.5}}),
                          Message(MSG_MEDIA_INTROUVABLE, Params{{"chemin", std::string("{chemin} {x}")}}),
                          Message(MSG_PLAY_COUNT_CLAMPED, Params{{"nombre", 1e300}, {"limite", std::int64_t{10000}}})}};
  // The path holds {chemin} itself and comes out as it went in, so filling goes over the template
  // once and not over the text it has inserted. 2.5 keeps its decimals, and 1e300 is written in
  // short form instead of with 301 digits.
  EXPECT_EQ(odd.detail(),
            "Mode de groupe QLab 2.5 repris en lecture enchaînée : à vérifier ; Média introuvable : {chemin} {x} ; "
            "Nombre de lectures QLab 1e+300 ramené à 10000");
  // Ignores its argument and returns a template with the two values swapped, which filling by
  // position would get wrong. The third placeholder matches no parameter and has to remain as
  // written.
  const auto reversed = [](std::string_view) { return std::string("{limite} < {nombre} {inconnu}"); };
  // Status and names are blank because detail reads only the messages.
  const LigneRapport bounded{"", "", "", "", {odd.messages[2]}};
  EXPECT_EQ(bounded.detail(reversed), "10000 < 1e+300 {inconnu}");

  const LigneRapport memo{"", "Note", "Memo", IMPORTEE, {Message(MSG_MEMO)}};
  EXPECT_EQ(memo.detail(), "Note de QLab reprise en séparateur");
  // No messages means an empty text under every status: the status itself is not part of the
  // detail.
  for (const auto& status : STATUTS) EXPECT_EQ((LigneRapport{"", "", "", status, {}}).detail(english), "");
}

TEST(ImportReport, CountsCompareTheStoredFrenchStatus) {
  ResultatImport empty{"Gala", "5.4"};
  // An empty report gives zero for each status, not an error.
  for (const auto& status : STATUTS) EXPECT_EQ(empty.compte(status), 0u);

  ResultatImport result{"Gala", "5.4"};
  // Three full imports, two partial and one refused, in mixed order so that the count cannot rely
  // on equal lines being next to each other.
  for (const auto& status : {IMPORTEE, PARTIELLE, IMPORTEE, NON_IMPORTEE, IMPORTEE, PARTIELLE})
    result.rapport.push_back({"", "", "", status, {}});
  EXPECT_EQ(result.compte(IMPORTEE), 3u);
  EXPECT_EQ(result.compte(PARTIELLE), 2u);
  EXPECT_EQ(result.compte(NON_IMPORTEE), 1u);
  // The comparison is exact. A translated status counts nothing, and neither does the French one
  // in another letter case, so callers must pass the stored constants and translate only for
  // display.
  EXPECT_EQ(result.compte("Imported"), 0u);
  EXPECT_EQ(result.compte("importée"), 0u);
  std::size_t sum = 0;
  for (const auto& status : STATUTS) sum += result.compte(status);
  // Each line here has one of the known statuses, so the three counts share out the whole report
  // with none left over or counted twice.
  EXPECT_EQ(sum, result.rapport.size());

  // Two results never share their lists.
  ResultatImport other{"Gala", "5.4"};
  other.medias_manquants.push_back("/a.wav");
  EXPECT_TRUE(empty.medias_manquants.empty());
  EXPECT_TRUE(other.rapport.empty());
}

}  // namespace
}  // namespace tvx
