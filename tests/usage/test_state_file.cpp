// The usage state file on real files: damaged files read as new states or with their
// bad members absent, and repaired by the next save; the exact one-line text; month
// arithmetic and rotation; saves that replace the whole file or leave it alone.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_files.h"
#include "core/settings.h"
#include "usage/state_file.h"
#include "usage_fixture.h"

namespace tvx::usage {
namespace {

namespace fs = std::filesystem;
using tvx::testing::read_file;
using tvx::testing::TempFolder;
using tvx::testing::write_file;
using testing::python_rewrite;

// Checks the usage state through its whole life: text on disk, loaded by charger_etat into a
// UsageState, turned to a new month by tourner_mois, and written back by enregistrer_etat.
// Expected results are literal texts compared byte for byte, and python_rewrite gives a second
// opinion on the same bytes. The tests that write do so in a temporary folder of their own, so no
// case sees another's file. Loads take their date as an argument, here mostly this one, which
// keeps the results independent of the day the tests run.
constexpr LocalDate MID_MARCH{2031, 3, 15};
// What a new state loaded in March 2031 looks like once saved. Only the two months that say where
// following starts and which month is being counted are filled, both from the load date; the other
// texts and lists are empty, yet still written.
const std::string NEW_MARCH =
    R"({"jour_confirme": "", "mois_confirme": "", "annee_confirmee": "", "suivi_depuis": "2031-03", )"
    R"("familles_mois": "2031-03", "familles": [], "releve_mois": "", "releve": []})";

// Each case goes through load, save and load again. The load must accept any bytes without
// failing, and the save must then write a complete file with the eight known members in their
// fixed order.
TEST(UsageState, DamagedStateFilesAreReadAsAbsentAndRepaired) {
  struct Case {
    const char* what;
    std::string bytes;     // the file's content; "<none>" for no file
    std::string repaired;  // what the next save writes
  };
  // Valid members placed beside a single bad one, to show that the damage does not spread to them.
  // The families are deliberately not in alphabetical order: osc before audio must come back as
  // osc before audio.
  const std::string good_rest =
      R"("annee_confirmee": "2031", "suivi_depuis": "2030-11", "familles_mois": "2031-03", )"
      R"("familles": ["osc", "audio"], "releve_mois": "2031-02", "releve": ["video"])";
  // The same members as they must stand after the save: a valid value is neither changed nor
  // reordered.
  const std::string repaired_rest =
      R"("annee_confirmee": "2031", "suivi_depuis": "2030-11", "familles_mois": "2031-03", )"
      R"("familles": ["osc", "audio"], "releve_mois": "2031-02", "releve": ["video"])";
  // Three degrees of damage. Text that is not a readable JSON object gives a new state, even if a
  // valid day can be seen in it. In a readable object a bad member falls back alone: the number
  // 203011 as following month becomes 2031-03, the load's month. A list with one bad entry is
  // dropped whole, so ["audio", 3] gives [], while repeats are merely removed: audio, audio, osc
  // gives audio, osc. The oversized file is valid JSON, 9 bytes past the cap, so its size alone
  // must refuse it.
  const std::vector<Case> cases = {
      {"no file", "<none>", NEW_MARCH},
      {"empty file", "", NEW_MARCH},
      {"broken JSON", R"({"jour_confirme": "2031-03-05")", NEW_MARCH},
      {"an array", R"(["jour_confirme", "2031-03-05"])", NEW_MARCH},
      {"null", "null", NEW_MARCH},
      {"a number", "42", NEW_MARCH},
      {"a text", R"("2031-03-05")", NEW_MARCH},
      {"bytes that are not UTF-8", "{\"jour_confirme\": \"2031-03-05\", \"x\": \"\xff\xfe\"}", NEW_MARCH},
      {"a byte-order mark", "\xef\xbb\xbf{\"jour_confirme\": \"2031-03-05\"}", NEW_MARCH},
      {"a file past the size cap", "{\"x\": \"" + std::string(MAX_STATE_FILE_BYTES, 'a') + "\"}", NEW_MARCH},
      {"only the day", R"({"jour_confirme": "2031-03-05"})",
       R"({"jour_confirme": "2031-03-05", "mois_confirme": "", "annee_confirmee": "", "suivi_depuis": "2031-03", )"
       R"("familles_mois": "2031-03", "familles": [], "releve_mois": "", "releve": []})"},
      // One member of the wrong type or form at a time: that member alone reads as absent.
      {"a day that is a number", R"({"jour_confirme": 5, "mois_confirme": "2031-03", )" + good_rest + "}",
       R"({"jour_confirme": "", "mois_confirme": "2031-03", )" + repaired_rest + "}"},
      {"a day that is no date", R"({"jour_confirme": "2031-02-30", "mois_confirme": "2031-03", )" + good_rest + "}",
       R"({"jour_confirme": "", "mois_confirme": "2031-03", )" + repaired_rest + "}"},
      {"a month in words", R"({"jour_confirme": "2031-03-05", "mois_confirme": "mars", )" + good_rest + "}",
       R"({"jour_confirme": "2031-03-05", "mois_confirme": "", )" + repaired_rest + "}"},
      {"a year that is a number",
       R"({"annee_confirmee": 2031, "suivi_depuis": "2030-11", "familles_mois": "2031-03", "releve": ["video"]})",
       R"({"jour_confirme": "", "mois_confirme": "", "annee_confirmee": "", "suivi_depuis": "2030-11", )"
       R"("familles_mois": "2031-03", "familles": [], "releve_mois": "", "releve": ["video"]})"},
      {"a following month that is a number", R"({"suivi_depuis": 203011, "familles": ["midi"]})",
       R"({"jour_confirme": "", "mois_confirme": "", "annee_confirmee": "", "suivi_depuis": "2031-03", )"
       R"("familles_mois": "2031-03", "familles": ["midi"], "releve_mois": "", "releve": []})"},
      {"a families' month that is null", R"({"familles_mois": null, "releve_mois": "2031-13"})", NEW_MARCH},
      {"families that are a text", R"({"familles": "audio", "releve": ["audio", "audio", "osc"]})",
       R"({"jour_confirme": "", "mois_confirme": "", "annee_confirmee": "", "suivi_depuis": "2031-03", )"
       R"("familles_mois": "2031-03", "familles": [], "releve_mois": "", "releve": ["audio", "osc"]})"},
      {"families holding a number", R"({"familles": ["audio", 3]})", NEW_MARCH},
      {"families that are no family", R"({"familles": ["Audio"], "releve": ["vid\u00e9o"]})", NEW_MARCH},
      {"a report that is an object", R"({"releve_mois": "2031-02", "releve": {"audio": true}})",
       R"({"jour_confirme": "", "mois_confirme": "", "annee_confirmee": "", "suivi_depuis": "2031-03", )"
       R"("familles_mois": "2031-03", "familles": [], "releve_mois": "2031-02", "releve": []})"},
      // Members this version does not know ride along, after the eight, in the file's order.
      {"unknown members", R"({"zeta": 1, "jour_confirme": "2031-03-05", "alpha": {"x": [1, 2.5, null, true]}})",
       R"({"jour_confirme": "2031-03-05", "mois_confirme": "", "annee_confirmee": "", "suivi_depuis": "2031-03", )"
       R"("familles_mois": "2031-03", "familles": [], "releve_mois": "", "releve": [], "zeta": 1, )"
       R"("alpha": {"x": [1, 2.5, null, true]}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder("tvx-usage-state");
    const fs::path file = folder / "usage.json";
    if (c.bytes != "<none>") write_file(file, c.bytes);

    // The date matters only where the file gives no usable month: 2031-03 then fills the gap.
    UsageState etat = charger_etat(file, MID_MARCH);
    // Reading never writes: the damaged file stays until a save replaces it.
    if (c.bytes != "<none>") EXPECT_EQ(read_file(file), c.bytes);
    else EXPECT_FALSE(fs::exists(file));

    // Saved straight after the load, with nothing changed in between, so any difference from the
    // damaged file is the repair itself.
    enregistrer_etat(etat, file);
    EXPECT_EQ(read_file(file), c.repaired);
    // The line above compares with our own literal; this one shows that an independent JSON reader
    // accepts the file and would spell it the same way. If python3 fails, a message in angle
    // brackets comes back and the comparison fails with it.
    EXPECT_EQ(python_rewrite(file), c.repaired);
    // What was repaired reads back as it was written, and a rotation goes through.
    EXPECT_EQ(charger_etat(file, MID_MARCH), etat);
    // Comes last because tourner_mois changes etat in place, which would spoil the comparison
    // above. The months filled in by the load must be well formed enough for the month arithmetic.
    EXPECT_NO_THROW(tourner_mois(etat, "2031-04"));
  }
}

// Fixes the exact spelling of a saved file: separators, escapes, number forms and member order.
TEST(UsageState, WrittenTextIsOneLineWithLowerCaseEscapes) {
  TempFolder folder("tvx-usage-state");
  const fs::path file = folder / "usage.json";
  UsageState etat = _etat_vide("2031-03");
  etat.jour_confirme = "2031-03-05";
  // Not in alphabetical order on purpose: the expected text lists them as set here, since saving
  // does not sort.
  etat.familles = {Family::video, Family::entree_audio, Family::coworking};
  etat.releve_mois = "2031-02";
  etat.releve = {Family::audio, Family::osc};
  // Only members carried over from an edited file can hold other characters.
  etat.others["note"] = "é\t\"q\"\\ \x01\x7f 😀 中";
  // One number of each awkward kind: negative, a fraction with no exact binary form, and an
  // exponent, which must be written 1e+100 with its plus sign.
  etat.others["n"] = Json::array({-3, 0.1, 1e100, false});
  enregistrer_etat(etat, file);
  // Everything outside printable ASCII is escaped, 0x7f included. A character past U+FFFF takes
  // two escapes: U+1F600 less 0x10000 is 0xF600, whose upper ten bits give d83d and lower ten bits
  // de00.
  const std::string expected =
      R"({"jour_confirme": "2031-03-05", "mois_confirme": "", "annee_confirmee": "", "suivi_depuis": "2031-03", )"
      R"("familles_mois": "2031-03", "familles": ["video", "entree_audio", "coworking"], "releve_mois": "2031-02", )"
      R"("releve": ["audio", "osc"], "note": "\u00e9\t\"q\"\\ \u0001\u007f \ud83d\ude00 \u4e2d", )"
      R"("n": [-3, 0.1, 1e+100, false]})";
  EXPECT_EQ(read_file(file), expected);
  EXPECT_EQ(python_rewrite(file), expected);
  // A load date nine years later changes nothing, because both months are in the file. It also
  // shows that loading does not rotate the month by itself.
  EXPECT_EQ(charger_etat(file, {2040, 1, 1}), etat);
}

TEST(UsageState, MonthBeforeAndRotationAsTables) {
  // January borrows from the year, and the numbers keep their leading zeros: 2031-10 gives
  // 2031-09. The last pair is the lower limit, where year 0000 may come out as a result.
  const std::vector<std::pair<std::string, std::string>> before = {
      {"2031-01", "2030-12"}, {"2031-03", "2031-02"}, {"2031-10", "2031-09"},
      {"2031-12", "2031-11"}, {"0001-01", "0000-12"}};
  for (const auto& [mois, expected] : before) EXPECT_EQ(_mois_precedent(mois), expected) << mois;
  // Some of these have the right length, such as 20310-1, so checking seven characters is not
  // enough. 0000-01 is well formed but has no month before it that four digits could hold.
  for (const char* bad : {"", "2031-3", "2031-13", "2031-00", "20310-1", "abcd-01", "0000-01"}) {
    EXPECT_THROW(_mois_precedent(bad), std::invalid_argument) << bad;
  }

  using F = Family;
  // The first fields are the state before the rotation and the month to turn to; the last two are
  // the report it must leave.
  struct Case {
    const char* what;
    std::string familles_mois, suivi_depuis;
    std::vector<Family> familles;
    std::string mois;
    std::string releve_mois;  // expected
    std::vector<Family> releve;
  };
  // A report appears only if the counted month is the one just before the new month and following
  // began earlier than it. With 2031-03 turned to 2031-04, a start in 2031-01 gives a report and a
  // start in 2031-03 gives none, as that month may be incomplete. The last case lists its families
  // in reverse order, so that the sorting has real work to do.
  const std::vector<Case> cases = {
      {"month before, followed from its start", "2031-03", "2031-01", {F::video, F::audio}, "2031-04", "2031-03",
       {F::audio, F::video}},
      {"month before, followed from part of it", "2031-03", "2031-03", {F::video}, "2031-04", "", {}},
      {"a month skipped", "2031-02", "2031-01", {F::video}, "2031-04", "", {}},
      {"across the year", "2030-12", "2030-06", {F::osc}, "2031-01", "2030-12", {F::osc}},
      {"clock set back", "2031-05", "2031-01", {F::osc}, "2031-04", "", {}},
      {"every family, sorted by name", "2031-03", "2031-01",
       {F::visca, F::video, F::texte, F::pjlink, F::osc, F::onvif, F::midi, F::image, F::http, F::groupe, F::fondu,
        F::entree_video, F::entree_audio, F::coworking, F::audio},
       "2031-04", "2031-03",
       {F::audio, F::coworking, F::entree_audio, F::entree_video, F::fondu, F::groupe, F::http, F::image, F::midi,
        F::onvif, F::osc, F::pjlink, F::texte, F::video, F::visca}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UsageState etat = _etat_vide(c.suivi_depuis);
    // _etat_vide has set this to the start month too; the case needs the two to differ.
    etat.familles_mois = c.familles_mois;
    etat.familles = c.familles;
    etat.releve_mois = "2030-01";  // an older report is always replaced
    etat.releve = {F::http};
    tourner_mois(etat, c.mois);
    EXPECT_EQ(etat.releve_mois, c.releve_mois);
    EXPECT_EQ(etat.releve, c.releve);
    // The counting starts afresh at the new month even when no report could be made, clock set
    // back included.
    EXPECT_EQ(etat.familles_mois, c.mois);
    EXPECT_TRUE(etat.familles.empty());
    // The start of following must survive, or the next rotation would take a full month for a
    // partial one.
    EXPECT_EQ(etat.suivi_depuis, c.suivi_depuis);
  }

  // Already at the month: unchanged, its pending report included.
  UsageState etat = _etat_vide("2031-01");
  etat.familles_mois = "2031-04";
  etat.familles = {F::midi};
  etat.releve_mois = "2031-03";
  etat.releve = {F::audio};
  // A copy, since tourner_mois works on etat itself and comparing etat with its own result would
  // prove nothing.
  const UsageState before_rotation = etat;
  EXPECT_EQ(tourner_mois(etat, "2031-04"), before_rotation);
}

TEST(UsageState, SavesReplaceTheWholeFileOrLeaveItAlone) {
  TempFolder folder("tvx-usage-state");
  UsageState etat = _etat_vide("2031-03");
  etat.familles = {Family::midi};

  // A missing folder is made; what remains is the file alone, no temporary file.
  const fs::path nested = folder / "a" / "b" / "usage.json";
  enregistrer_etat(etat, nested);
  EXPECT_EQ(charger_etat(nested, MID_MARCH), etat);
  std::vector<std::string> names;
  // The whole folder is listed rather than one name tested, so a leftover under any name is found.
  for (const auto& entry : fs::directory_iterator(nested.parent_path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"usage.json"});

  // A file made read-only keeps its content, without an error, root or not.
  const std::string before = read_file(nested);
  fs::permissions(nested, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  UsageState changed = etat;
  // A real difference from the saved state: without it, an overwritten file would hold the same
  // bytes and the test could not tell.
  changed.jour_confirme = "2031-03-15";
  enregistrer_etat(changed, nested);
  EXPECT_EQ(read_file(nested), before);
  // The refused save leaves the caller's state as it was, with the new day still in memory.
  EXPECT_EQ(changed.jour_confirme, "2031-03-15");
  fs::permissions(nested, fs::perms::owner_all);

  // A folder that cannot be made (a file stands in its place), an empty path: nothing.
  write_file(folder / "plain", "x");
  // The parent is a regular file, so no folder can be made there. The call must neither throw nor
  // replace that file.
  enregistrer_etat(etat, folder / "plain" / "usage.json");
  EXPECT_EQ(read_file(folder / "plain"), "x");
  // An empty path is accepted by both calls: the save does nothing and the load gives a new state
  // for the month.
  enregistrer_etat(etat, fs::path());
  EXPECT_EQ(charger_etat(fs::path(), MID_MARCH), _etat_vide("2031-03"));
}

TEST(UsageState, TheFileInUseFollowsTheDataFolder) {
  // The test entry gives the process a data folder of its own through TVX_DATA_DIR.
  EXPECT_EQ(fichier_etat(), default_settings_paths().app_data / "usage.json");
  // Without this check the line above could pass with the data folder's setting ignored, both
  // sides naming the default place.
  EXPECT_NE(fichier_etat(), _fichier_defaut());
  EXPECT_EQ(_fichier_defaut(), get_log_dir().parent_path() / "usage.json");
}

}  // namespace
}  // namespace tvx::usage
