// The signal: its exact bodies (read back by python3), what the state's marks and
// report make of it, its recording once accepted, and the closed lists that keep any
// text of the settings, the show or the machine out of it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/settings.h"
#include "core/version.h"
#include "i18n/catalogue.h"
#include "support/test_files.h"
#include "usage/payload.h"
#include "usage_fixture.h"

namespace tvx::usage {
namespace {

namespace fs = std::filesystem;
using tvx::testing::read_file;
using tvx::testing::TempFolder;
using tvx::testing::write_file;
using testing::fixed_clock;
using testing::python_rewrite;

const PlatformFacts THIS_MACHINE{"x86_64", "direct"};

std::string head(std::string_view langue, bool mois, bool annee) {
  return R"({"v": ")" + std::string(VERSION) + R"(", "os": "linux", "arch": "x64", "canal": "direct", "langue": ")" +
         std::string(langue) + R"(", "mois": )" + (mois ? "true" : "false") + R"(, "annee": )" +
         (annee ? "true" : "false");
}

std::string census_text(const std::vector<std::pair<std::string, std::string>>& changed = {}) {
  const std::vector<std::pair<std::string, std::string>> defaults = {
      {"theme", "dark"}, {"gpu", "oui"}, {"timeline", "non"}, {"anti_tremblement", "non"},
      {"stop_all", "immediate"}, {"verrou_glisser", "non"}, {"clic_playhead", "non"}, {"serveur_osc", "non"},
      {"serveur_mcp", "non"}, {"warp", "non"}};
  std::string text = R"("reglages": {)";
  for (const auto& [key, value] : defaults) {
    std::string shown = value;
    bool change = false;
    for (const auto& [changed_key, changed_value] : changed) {
      if (changed_key == key) shown = changed_value, change = true;
    }
    if (key != "theme") text += ", ";
    text += "\"" + key + R"(": {"valeur": ")" + shown + R"(", "change": )" + (change ? "true" : "false") + "}";
  }
  return text + "}";
}

TEST(UsageSignal, BodiesAreByteExactForThreeDates) {
  TempFolder folder("tvx-usage-signal");
  const auto defaults = built_in_defaults();

  // A new state in mid-March: first of month and of year, census and sizes, no report.
  const UsageSignal first = construire_signal(_etat_vide("2031-03"), {2031, 3, 15}, *defaults, *defaults, THIS_MACHINE);
  const std::string first_body = head("fr", true, true) + ", " + census_text() +
                                 R"(, "tailles": {"sorties_video": "1", "sorties_audio": "1"}})";
  EXPECT_EQ(signal_body(first), first_body);
  EXPECT_EQ(python_rewrite(folder.path(), first_body), first_body);

  // The first signal of 2031 with December's report pending, from changed settings.
  Settings changed(SettingsPaths::for_data_dir(folder.path()));
  changed.theme = "day";
  changed.language = "de";
  changed.tremble_enabled = true;
  changed.video_outputs.clear();
  changed.audio_outputs.push_back(std::make_shared<AudioOutput>());
  changed.audio_outputs.push_back(std::make_shared<AudioOutput>());
  UsageState january = _etat_vide("2030-06");
  january.familles_mois = "2031-01";
  january.mois_confirme = "2030-12";
  january.annee_confirmee = "2030";
  january.jour_confirme = "2030-12-31";
  january.releve_mois = "2030-12";
  january.releve = {Family::audio, Family::osc};
  const UsageSignal second = construire_signal(january, {2031, 1, 5}, changed, *defaults, THIS_MACHINE);
  const std::string second_body =
      head("de", true, true) + ", " + census_text({{"theme", "day"}, {"anti_tremblement", "oui"}}) +
      R"(, "tailles": {"sorties_video": "0", "sorties_audio": "3+"}, "usages": {"audio": true, "video": false, )"
      R"("image": false, "texte": false, "midi": false, "osc": true, "http": false, "pjlink": false, )"
      R"("visca": false, "onvif": false, "fondu": false, "groupe": false, "entree_video": false, )"
      R"("entree_audio": false, "coworking": false}})";
  EXPECT_EQ(signal_body(second), second_body);
  EXPECT_EQ(python_rewrite(folder.path(), second_body), second_body);

  // Later in a month already confirmed: the seven members alone.
  UsageState june = _etat_vide("2031-01");
  june.familles_mois = "2031-06";
  june.mois_confirme = "2031-06";
  june.annee_confirmee = "2031";
  june.jour_confirme = "2031-06-19";
  const UsageSignal third = construire_signal(june, {2031, 6, 20}, changed, *defaults, THIS_MACHINE);
  const std::string third_body = head("de", false, false) + "}";
  EXPECT_EQ(signal_body(third), third_body);
  EXPECT_EQ(python_rewrite(folder.path(), third_body), third_body);
}

TEST(UsageSignal, CanaryTextsNeverReachTheSignal) {
  const std::string canary = "CANARY-7f3e";
  TempFolder folder("tvx-usage-signal");
  const fs::path file = folder / "usage.json";

  // Every text of the settings holds the canary.
  Settings settings(SettingsPaths::for_data_dir(folder.path()));
  settings.theme = canary;
  settings.stop_all_mode = canary;
  settings.language = canary;
  settings.osc_default_host = canary;
  settings.osc_server_interface = canary;
  settings.mcp_server_interface = canary;
  settings.mcp_server_token = canary;
  settings.midi_default_port = canary;
  settings.audio_output_name = canary;
  settings.recent_projects = {"/home/" + canary + "/show.tvx"};
  settings.shortcuts.set("go", canary);
  settings.video_outputs.front()->name = canary;
  settings.video_surfaces.front()->name = canary;
  settings.audio_outputs.front()->name = canary;

  // A show whose every name and path holds it, noted in March.
  Project show;
  show.name = canary;
  show.notes = canary;
  show.cuelist().name = canary;
  auto audio = std::make_shared<AudioCue>();
  audio->name = canary;
  audio->notes = canary;
  audio->file_path = "/media/" + canary + "/son.wav";
  show.cuelist().cues = {audio};
  PendingFamilies pending;
  noter_projet(show, pending, fixed_clock(2031, 3, 9));

  // A hand-edited state file holding it too, flushed in March, rotated into April.
  write_file(file, R"({"suivi_depuis": "2031-01", "familles_mois": "2031-03", ")" + canary + R"(": ")" + canary +
                       R"(", "releve": [")" + canary + R"("], "releve_mois": ")" + canary + R"("})");
  vider_familles(pending, file, fixed_clock(2031, 3, 20));
  UsageState etat = charger_etat(file, {2031, 4, 2});
  tourner_mois(etat, "2031-04");

  const UsageSignal signal = construire_signal(etat, {2031, 4, 2}, settings, *built_in_defaults(),
                                               PlatformFacts{canary, canary});
  const std::string body = signal_body(signal);
  EXPECT_EQ(body.find("CANARY"), std::string::npos) << body;
  EXPECT_EQ(body.find("7f3e"), std::string::npos) << body;
  EXPECT_EQ(signal.arch, "autre");
  EXPECT_EQ(signal.canal, "inconnu");
  EXPECT_EQ(signal.langue, "autre");
  ASSERT_TRUE(signal.reglages);
  EXPECT_EQ((*signal.reglages)[0], (CensusEntry{"theme", "autre", true}));
  EXPECT_EQ((*signal.reglages)[4], (CensusEntry{"stop_all", "autre", true}));
  ASSERT_TRUE(signal.usages);
  EXPECT_TRUE((*signal.usages)[0]);  // the audio cue counted, nothing of it sent
  // The state file holds no text of the show either, only what the edit put there.
  const std::string state_text = read_file(file);
  EXPECT_EQ(state_text.find("son.wav"), std::string::npos);
  EXPECT_EQ(state_text.find("/media/"), std::string::npos);
}

TEST(UsageSignal, MarksReportAndRecordingFollowTheState) {
  const auto defaults = built_in_defaults();
  auto build = [&](const UsageState& etat, LocalDate date) {
    return construire_signal(etat, date, *defaults, *defaults, THIS_MACHINE);
  };

  // A report of a month other than the one before: no "usages", yet consumed on recording.
  UsageState etat = _etat_vide("2030-06");
  etat.familles_mois = "2031-01";
  etat.releve_mois = "2030-11";
  etat.releve = {Family::audio};
  const UsageState before = etat;
  const UsageSignal signal = build(etat, {2031, 1, 5});
  EXPECT_TRUE(signal.mois && signal.annee && signal.reglages && signal.tailles);
  EXPECT_FALSE(signal.usages);
  EXPECT_EQ(build(etat, {2031, 1, 5}), signal);  // the same again, and the state unchanged
  EXPECT_EQ(etat, before);
  confirmer(etat, {2031, 1, 5}, signal);
  EXPECT_EQ(etat.jour_confirme, "2031-01-05");
  EXPECT_EQ(etat.mois_confirme, "2031-01");
  EXPECT_EQ(etat.annee_confirmee, "2031");
  EXPECT_EQ(etat.releve_mois, "");
  EXPECT_TRUE(etat.releve.empty());

  // First of a month, not of the year: the year mark stays.
  etat.familles_mois = "2031-02";
  etat.releve_mois = "2031-01";
  etat.releve = {Family::video};
  const UsageSignal february = build(etat, {2031, 2, 1});
  EXPECT_TRUE(february.mois);
  EXPECT_FALSE(february.annee);
  ASSERT_TRUE(february.usages);
  EXPECT_TRUE((*february.usages)[1]);

  // Neither mark: only the day is recorded, a pending report stays.
  etat.mois_confirme = "2031-02";
  const UsageSignal later = build(etat, {2031, 2, 3});
  EXPECT_FALSE(later.mois || later.annee || later.reglages || later.tailles || later.usages);
  confirmer(etat, {2031, 2, 3}, later);
  EXPECT_EQ(etat.jour_confirme, "2031-02-03");
  EXPECT_EQ(etat.annee_confirmee, "2031");
  EXPECT_EQ(etat.releve_mois, "2031-01");

  // Due on any day but the recorded one, an earlier day included.
  EXPECT_FALSE(doit_envoyer(etat, {2031, 2, 3}));
  EXPECT_TRUE(doit_envoyer(etat, {2031, 2, 4}));
  EXPECT_TRUE(doit_envoyer(etat, {2031, 2, 2}));
  EXPECT_TRUE(doit_envoyer(_etat_vide("2031-02"), {2031, 2, 3}));
}

TEST(UsageSignal, LanguagesAreTheCataloguesAndFrench) {
  std::vector<std::string_view> catalogue{"fr"};
  catalogue.insert(catalogue.end(), i18n::LANGUAGES.begin(), i18n::LANGUAGES.end());
  EXPECT_EQ(std::vector<std::string_view>(LANGUES.begin(), LANGUES.end()), catalogue);

  TempFolder folder("tvx-usage-signal");
  Settings settings(SettingsPaths::for_data_dir(folder.path()));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"de", "de"}, {"fr", "fr"}, {"pt", "pt"}, {"nl", "autre"}, {"FR", "autre"}, {"", "autre"}, {"fr ", "autre"}};
  for (const auto& [language, expected] : cases) {
    settings.language = language;
    const UsageSignal signal =
        construire_signal(_etat_vide("2031-03"), {2031, 3, 3}, settings, *built_in_defaults(), THIS_MACHINE);
    EXPECT_EQ(signal.langue, expected) << language;
  }
}

}  // namespace
}  // namespace tvx::usage
