// The general tab: the renderer line, the autosave display, the live enable
// reactions, nothing written before Apply, the server boxes the loading step finds, a
// theme applied while the tab is open.
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QUdpSocket>

#include "osc/osc_server.h"
#include "preferences_fixture.h"
#include "support/event_pump.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/stylesheet.h"
#include "usage/families.h"
#include "usage/state_file.h"

namespace tvx::ui {
namespace {

// The line has three forms: no output yet, GPU, which needs no reason, and software with its
// reason in brackets. Each reason is a key turned into a French label.
TEST(PreferencesGeneralText, LastRendererLine) {
  EXPECT_EQ(texte_dernier_rendu(std::nullopt), "Dernière sortie vidéo : aucune depuis le démarrage");
  EXPECT_EQ(texte_dernier_rendu(RenderChoice{"gpu", std::nullopt}), "Dernière sortie vidéo : rendu GPU");
  const std::pair<std::string_view, const char*> reasons[] = {
      {"force_environnement", "forcé par la variable TVX_RENDU_LOGICIEL=1"},
      {"gpu_desactive", "accélération GPU désactivée"},
      {"apercu", "aperçu de l'inspecteur"},
      {"previsualisation", "moniteur de prévisualisation ouvert"},
      {"rotation", "rotation sur la cue"},
      {"cue_texte", "cue Texte"},
      {"surface_illisible", "réglages de surface illisibles"},
      {"effet_video", "effet vidéo actif"},
      {"opengl_indisponible", "OpenGL indisponible, détail dans le journal"},
      {"rasteriseur_logiciel", "OpenGL sur le processeur (sans carte graphique), rendu logiciel plus rapide"},
      {"inconnue", "inconnue"},
  };
  // One more row than the table: the last key, "inconnue", is not in it and checks what is shown
  // for a key without a label. A reason added to the table makes this fail until it has a row
  // here.
  ASSERT_EQ(std::size(reasons), RAISONS_RENDU_LOGICIEL.size() + 1);
  // Compared by position, so a changed order in the table fails as well.
  for (std::size_t i = 0; i < RAISONS_RENDU_LOGICIEL.size(); ++i) EXPECT_EQ(reasons[i].first, RAISONS_RENDU_LOGICIEL[i]);
  for (const auto& [key, label] : reasons) {
    EXPECT_EQ(texte_dernier_rendu(RenderChoice{"logiciel", std::string(key)}),
              QStringLiteral("Dernière sortie vidéo : rendu logiciel (%1)").arg(QString::fromUtf8(label)));
  }
}

// A language without a page of its own falls back to English, as "nl" shows.
TEST(PreferencesGeneralText, PrivacyAddressLanguage) {
  EXPECT_TRUE(privacy_address("de").contains("/de/politique-confidentialite.html#statistiques-usage"));
  EXPECT_TRUE(privacy_address("fr").contains("/fr/"));
  EXPECT_TRUE(privacy_address("nl").contains("/en/"));
}

// Ties go to the even number: 2.5 gives 2, 3.5 gives 4 and 4.5 gives 4, where rounding half up
// would give 3, 4 and 5. The field's limits then act, so 900 shows as 600 and 1 as 2.
TEST_F(PreferencesTest, AutosaveDelayShownRoundedHalfToEven) {
  const std::pair<double, int> cases[] = {{15.0, 15}, {2.5, 2}, {3.5, 4}, {4.5, 4}, {900.0, 600}, {1.0, 2}};
  for (const auto& [stored, shown] : cases) {
    settings.autosave_delay_s = stored;
    SettingsDialog& d = open();
    EXPECT_EQ(general()._autosave_delay_spin->value(), shown) << stored;
    ASSERT_TRUE(d._apply_changes());
    // Apply writes what the field shows even if nobody touched it, so a stored 2.5 becomes 2.0.
    EXPECT_EQ(settings.autosave_delay_s, static_cast<double>(shown)) << stored;
    // The page reads the stored delay when it is built, so the dialog has to go before the next
    // pass opens a new one.
    delete dialog.data();
  }
}

// The dialog stays open after Apply: a theme applied from it reaches its own page.
TEST_F(PreferencesTest, AppliedThemeReachesTheOpenPage) {
  set_theme("dark");
  qApp->setStyleSheet(get_stylesheet("dark"));
  SettingsDialog& d = open();
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  // The test starts in dark, so "day" followed by "dark" makes each pass a real change of theme.
  for (const char* theme : {"day", "dark"}) {
    // As the main window does once the dialog applied.
    set_theme(theme);
    qApp->setStyleSheet(get_stylesheet(theme));
    SCOPED_TRACE(theme);
    // c() is asked after set_theme(), so both colours belong to the theme of this pass.
    const QString link = QString::fromUtf8(c("text_pri").data()), hint = QString::fromUtf8(c("text_dim").data());
    // The two colours live in different places, the link's in the rich text and the hint's in the
    // label's style sheet, so a refresh of one does not prove the other.
    EXPECT_TRUE(general()._privacy_lbl->text().contains("color:" + link)) << "the link's colour";
    EXPECT_TRUE(general()._privacy_lbl->styleSheet().contains(hint)) << "the hint's colour";
  }
}

// The widgets may enable one another at once, but the settings move only at Apply. The first block
// checks the opening state, the second the enabling, the third that old values are still stored,
// and the last that Apply writes them all.
TEST_F(PreferencesTest, LiveReactionsOnlyEnableAndNothingIsWrittenBeforeApply) {
  settings.theme = "day";
  // A mode the page does not know opens as an unticked fade-out box, and Apply then replaces it
  // with "immediate".
  settings.stop_all_mode = "something";
  settings.autosave_enabled = false;
  settings.usage_stats_consent = "oui";  // the box ticked, so that unticking it is a change
  open();
  GeneralPage& g = general();
  EXPECT_EQ(g._theme_combo->currentData().toString(), "day");
  EXPECT_FALSE(g._stop_fadeout_chk->isChecked());
  EXPECT_FALSE(g._stop_fade_spin->isEnabled());
  EXPECT_FALSE(g._autosave_delay_spin->isEnabled());

  // Set while the field is disabled: turning the fade-out off and on must not lose the duration
  // that was entered.
  g._stop_fade_spin->setValue(3.0);
  g._stop_fadeout_chk->setChecked(true);
  EXPECT_TRUE(g._stop_fade_spin->isEnabled());
  g._stop_fadeout_chk->setChecked(false);
  EXPECT_FALSE(g._stop_fade_spin->isEnabled());
  EXPECT_EQ(g._stop_fade_spin->value(), 3.0);
  g._autosave_chk->setChecked(true);
  EXPECT_TRUE(g._autosave_delay_spin->isEnabled());

  g._theme_combo->setCurrentIndex(1);
  g._gpu_render_chk->setChecked(false);
  g._tremble_time_spin->setValue(1.25);  // editable with the protection off
  g._click_sets_playhead_chk->setChecked(true);
  g._usage_stats_chk->setChecked(false);
  g._debug_mode_chk->setChecked(true);
  EXPECT_EQ(settings.theme, "day");
  EXPECT_TRUE(settings.gpu_rendering);
  EXPECT_FALSE(settings.autosave_enabled);
  EXPECT_EQ(settings.tremble_time, 0.5);
  EXPECT_EQ(settings.stop_all_fade_time, 2.0);
  EXPECT_FALSE(settings.debug_mode);

  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(settings.theme, "grey");
  EXPECT_FALSE(settings.gpu_rendering);
  EXPECT_EQ(settings.tremble_time, 1.25);
  EXPECT_EQ(settings.stop_all_mode, "immediate");
  // The duration is stored although the fade-out is off, so it is there again when the operator
  // turns it back on.
  EXPECT_EQ(settings.stop_all_fade_time, 3.0);
  EXPECT_TRUE(settings.autosave_enabled);
  EXPECT_TRUE(settings.click_sets_playhead);
  EXPECT_FALSE(settings.usage_stats_enabled);
  EXPECT_TRUE(settings.debug_mode);
}

// The Stop All group names the keys the action table and the shortcut tab give it, the
// operator's own once applied, and none where it has none.
TEST_F(PreferencesTest, StopAllTitleNamesTheKeysOfTheActionTable) {
  // Built through QKeySequence in native form, since the name of a key can differ between
  // platforms.
  const QString escape = QKeySequence(QStringLiteral("Escape")).toString(QKeySequence::NativeText);
  SettingsDialog& d = open();
  EXPECT_EQ(general()._stop_group->title(), "Comportement Stop All (" + escape + ")");
  EXPECT_FALSE(general()._stop_group->title().contains("Ctrl+H"));
  const std::pair<const char*, QString> cases[] = {
      {"F12; Ctrl+Space", " (" + QKeySequence(QStringLiteral("F12")).toString(QKeySequence::NativeText) + ", " +
                              QKeySequence(QStringLiteral("Ctrl+Space")).toString(QKeySequence::NativeText) + ")"},
      {"", ""}};
  for (const auto& [keys, shown] : cases) {
    // As the shortcut tab writes them at Apply, after this page.
    settings.shortcuts.set("stop_all", keys);
    // The title is checked after the whole Apply, because the shortcut step commits later than
    // this page; a title set during the page's own commit would show the former keys.
    ASSERT_TRUE(d._apply_changes());
    EXPECT_EQ(general()._stop_group->title(), "Comportement Stop All" + shown) << keys;
  }
}

// Switched off and applied: the noted families and the pending report go at once, not
// at the usage thread's next pass; the confirmation marks stay.
TEST_F(PreferencesTest, SwitchingTheStatisticsOffPurgesTheNotedFamiliesAtOnce) {
  // With both set the box opens ticked, so unticking it is a change for Apply to act on.
  settings.usage_stats_enabled = true;
  settings.usage_stats_consent = "oui";
  usage::UsageState etat = usage::_etat_vide("2031-03");
  etat.familles = {usage::Family::audio};
  etat.releve_mois = "2031-02";
  etat.releve = {usage::Family::video};
  etat.jour_confirme = "2031-03-13";
  usage::enregistrer_etat(etat, usage::fichier_etat());
  // The families are held in two places, the state file written above and the memory of this
  // process. Both have to be emptied, and they are checked separately below.
  usage::noter_famille("osc");
  ASSERT_FALSE(usage::process_families().pairs().empty());

  SettingsDialog& d = open();
  general()._usage_stats_chk->setChecked(false);
  EXPECT_FALSE(usage::process_families().pairs().empty()) << "nothing before Apply";
  ASSERT_TRUE(d._apply_changes());
  EXPECT_TRUE(usage::process_families().pairs().empty());
  // The date lies in the state's own month, 2031-03, so a change of month cannot be what emptied
  // the lists.
  const usage::UsageState after = usage::charger_etat(usage::fichier_etat(), usage::LocalDate{2031, 3, 14});
  EXPECT_TRUE(after.familles.empty());
  EXPECT_TRUE(after.releve.empty());
  EXPECT_EQ(after.releve_mois, "");
  EXPECT_EQ(after.jour_confirme, "2031-03-13");
  // The state file is the one usage::fichier_etat() names, so it is removed to keep it out of
  // later tests.
  std::filesystem::remove(usage::fichier_etat());
}

// The box is ticked if the server runs, or if it is enabled and its start failed with an error.
// The reason is given only in that second case: an error left over from a server that is stored as
// off stays hidden.
TEST(PreferencesServerBox, StateOfTheEnableBox) {
  struct Case {
    bool enabled;
    ServerStatus status;
    bool ticked;
    std::string reason;
  };
  const Case cases[] = {
      {false, {true, {}}, true, {}},          // running though stored off: ticked
      {true, {false, {}}, false, {}},         // not started (autostart off): unticked
      {false, {false, {}}, false, {}},
      {true, {false, "Address in use"}, true, "Address in use"},
      {false, {false, "Address in use"}, false, {}},
  };
  for (const Case& c : cases) {
    const ServerBox box = server_box(c.enabled, c.status);
    EXPECT_EQ(box.ticked, c.ticked) << c.enabled << c.status.running << c.status.start_error;
    EXPECT_EQ(box.reason, c.reason);
  }
}

// An unticked box after a failed start would make the next Apply store the server as off. It
// therefore stays ticked and carries the reason, here produced by a real start on a port already
// in use.
TEST_F(PreferencesTest, FailedServerStaysTicked) {
  QUdpSocket holder;
  // Port 0 lets the system choose a free port. The socket holds it until the end of the test,
  // which is what makes the server's start fail.
  ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
  const int port = holder.localPort();
  OscServer osc;
  osc.start("127.0.0.1", port);
  ASSERT_FALSE(osc.is_running());
  ASSERT_FALSE(osc.start_error().empty());
  settings.osc_server_enabled = true;
  settings.osc_server_port = port;
  // Set before open(), since the state of the server is asked for while the dialog loads.
  links.osc_server = [&] { return ServerStatus{osc.is_running(), osc.start_error()}; };
  SettingsDialog& d = open();
  EXPECT_TRUE(d.osc_server_box().ticked);
  EXPECT_EQ(d.osc_server_box().reason, osc.start_error());
  EXPECT_FALSE(d.mcp_server_box().ticked);  // no assistant server
}

}  // namespace
}  // namespace tvx::ui
