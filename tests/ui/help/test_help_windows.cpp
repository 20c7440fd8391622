// The "?" menu on the real main window: every entry and F1 open their window, the log
// folder opens (made first), each button closes its window before it opens the next,
// the help window's archive and online help, and the about box.
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "core/version.h"
#include "diagnostics/linked_libraries.h"
#include "help_window_fixture.h"
#include "i18n/i18n.h"
#include "support/event_pump.h"
#include "ui/help/about_dialog.h"
#include "ui/help/help_dialog.h"
#include "ui/help/osc_commands_dialog.h"
#include "ui/help/shortcut_help_dialog.h"
#include "ui/shell/main_title_bar.h"

namespace tvx::ui {
namespace {

namespace fs = std::filesystem;
using testing::pump_until;

class HelpDialogs : public HelpWindowTest {
 protected:
  void TearDown() override {
    HelpWindowTest::TearDown();
    i18n::set_language(i18n::FRENCH);
  }
};

constexpr std::string_view INTRO =
    "Un problème avec Torvaline ? Générez un fichier de diagnostic à joindre à votre message pour "
    "support@torvaline.org, ou consultez l'aide en ligne.";

TEST_F(HelpDialogs, EveryEntryAndF1AreOnAndOpenTheirWindowsAndTheLogsTheirFolder) {
  testing::TempFolder data{"tvx-help-data"};
  ScopedEnv xdg("XDG_DATA_HOME", data.path().string());
  UrlCatcher urls;
  MainWindow& w = open();
  QMenu& menu = *w.title_bar().help_menu;
  ASSERT_EQ(menu.actions().size(), 5);
  for (QAction* entry : menu.actions()) {
    EXPECT_TRUE(entry->isEnabled()) << entry->text().toStdString();
    entry->trigger();
  }
  EXPECT_EQ(kinds_opened(), (std::vector<HelpWindowKind>{HelpWindowKind::Shortcuts, HelpWindowKind::OscCommands,
                                                         HelpWindowKind::Help, HelpWindowKind::About}));
  EXPECT_EQ(menu.actions()[0]->text(), i18n::tr("Raccourcis et aide") + "...");
  EXPECT_EQ(menu.actions()[3]->text(), i18n::tr("Voir les journaux") + "...");

  // "Voir les journaux": the log folder, made although no log was written there yet.
  const fs::path logs = data.path() / "Torvaline" / "logs";
  EXPECT_TRUE(fs::is_directory(logs));
  ASSERT_EQ(urls.urls.size(), 1u);
  EXPECT_EQ(urls.urls[0], QUrl::fromLocalFile(QString::fromStdString(logs.string())));
  // The same from the action table, as a key or a MIDI control would run it.
  fs::remove_all(logs);
  w._actions_raccourcis().at("logs")();
  EXPECT_TRUE(fs::is_directory(logs));
  EXPECT_EQ(urls.urls.size(), 2u);

  // F1, the help action's default key.
  for (const OpenedHelpWindow& o : opened) {
    if (o.widget) o.widget->hide();
  }
  opened.clear();
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(w.windowHandle(), Qt::Key_F1);
  EXPECT_EQ(kinds_opened(), std::vector<HelpWindowKind>{HelpWindowKind::Shortcuts});
}

class HelpCommands : public HelpWindowTest {};

// Where nothing on the system opens a folder, or the folder cannot be made, the command
// says so and gives the path; where the desktop opens it, no box.
TEST_F(HelpCommands, AFolderThatCannotBeOpenedIsShown) {
  testing::TempFolder data{"tvx-help-data"};
  ScopedEnv xdg("XDG_DATA_HOME", data.path().string());
  std::vector<QUrl> handed;
  bool desktop_opens = false;
  open_url = [&](const QUrl& url) {
    handed.push_back(url);
    return desktop_opens;
  };
  MainWindow& w = open();
  const fs::path logs = data.path() / "Torvaline" / "logs";
  const QString path = QString::fromStdString(logs.string());
  const QString said = "Le système n'a pas pu ouvrir le dossier des journaux. Il se trouve ici :\n\n" + path;

  w.title_bar().help_menu->actions()[3]->trigger();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], QUrl::fromLocalFile(path));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].parent, &w);
  EXPECT_EQ(prompts.messages[0].title, "Voir les journaux");
  EXPECT_EQ(prompts.messages[0].text, said);

  // A file where the folder should be: it cannot be made, nothing is handed on, the
  // same box.
  fs::remove_all(logs);
  std::ofstream(logs) << "x";
  w._actions_raccourcis().at("logs")();
  EXPECT_EQ(handed.size(), 1u);
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[1].text, said);

  fs::remove(logs);
  desktop_opens = true;
  w._actions_raccourcis().at("logs")();
  EXPECT_EQ(handed.size(), 2u);
  EXPECT_EQ(prompts.messages.size(), 2u) << "opened: nothing to say";
}

TEST_F(HelpDialogs, EachButtonClosesItsWindowThenOpensTheNextOne) {
  MainWindow& w = open();
  struct Step {
    const char* what;
    std::function<QPushButton*()> button;
    std::optional<HelpWindowKind> next;
    std::optional<std::string> settings_tab;
  };
  const auto shortcuts = [this] { return latest<RaccourcisDialog>(HelpWindowKind::Shortcuts); };
  const Step steps[] = {
      {"Commandes OSC...", [&] { return shortcuts()->osc_button; }, HelpWindowKind::OscCommands, std::nullopt},
      {"Diagnostic et support...", [&] { return shortcuts()->support_button; }, HelpWindowKind::Help, std::nullopt},
      {"Modifier les raccourcis...", [&] { return shortcuts()->edit_button; }, std::nullopt, "shortcuts"},
      {"Fermer", [&] { return shortcuts()->close_button; }, std::nullopt, std::nullopt},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    opened.clear();
    settings_opened.clear();
    w._show_shortcuts_help();
    RaccourcisDialog* dialog = shortcuts();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    step.button()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    std::vector<HelpWindowKind> kinds{HelpWindowKind::Shortcuts};
    if (step.next) kinds.push_back(*step.next);
    EXPECT_EQ(kinds_opened(), kinds);
    // The next one came once this one was gone: never both at once.
    if (step.next) {
      EXPECT_EQ(opened.back().others_shown, 0);
    }
    EXPECT_EQ(settings_opened, step.settings_tab ? std::vector<std::string>{*step.settings_tab}
                                                 : std::vector<std::string>{});
    if (step.settings_tab) {
      EXPECT_EQ(settings_parents.back(), &w);
    }
    for (const OpenedHelpWindow& o : opened) {
      if (o.widget) o.widget->hide();
    }
  }

  // The OSC list's "Réglages OSC...": the preferences at the OSC tab, after it closed.
  settings_opened.clear();
  w._show_osc_help();
  OscDialog* osc = latest<OscDialog>(HelpWindowKind::OscCommands);
  ASSERT_NE(osc, nullptr);
  osc->settings_button->click();
  EXPECT_FALSE(osc->isVisible());
  EXPECT_EQ(settings_opened, std::vector<std::string>{"osc"});
  w._show_osc_help();
  latest<OscDialog>(HelpWindowKind::OscCommands)->close_button->click();
  EXPECT_EQ(settings_opened.size(), 1u);
}

TEST_F(HelpDialogs, TheArchiveIsMadeOverTheHelpWindowWhichStaysOpen) {
  // A data folder without any log: the export says so, over the help window.
  testing::TempFolder data{"tvx-help-data"};
  ScopedEnv xdg("XDG_DATA_HOME", data.path().string());
  MainWindow& w = open();
  w._show_help_dialog();
  HelpDialog* help = latest<HelpDialog>(HelpWindowKind::Help);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->windowTitle(), i18n::tr("Aide"));
  EXPECT_EQ(help->size(), QSize(420, 260));
  EXPECT_EQ(help->minimumSize(), help->maximumSize());  // not resizable
  EXPECT_EQ(help->frame().grip(), nullptr);
  ASSERT_TRUE(help->export_button->isEnabled());
  help->export_button->click();
  EXPECT_FALSE(help->export_button->isEnabled()) << "one archive at a time";
  ASSERT_TRUE(pump_until([&] { return !prompts.messages.empty(); }, 30.0));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].parent, help);
  EXPECT_EQ(prompts.messages[0].title, i18n::tr("Aucun log"));
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->export_button->isEnabled());
  // Again: a new export each time.
  help->export_button->click();
  ASSERT_TRUE(pump_until([&] { return prompts.messages.size() == 2; }, 30.0));
  EXPECT_TRUE(help->isVisible());
  help->close_button->click();
  EXPECT_FALSE(help->isVisible());
}

TEST_F(HelpDialogs, OnlineHelpIsHiddenWithoutASupportAddress) {
  UrlCatcher urls;
  // A developer build: no address, no page.
  MainWindow& bare = open();
  bare._show_help_dialog();
  HelpDialog* help = latest<HelpDialog>(HelpWindowKind::Help);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->intro, nullptr);
  EXPECT_EQ(help->online_button, nullptr);
  for (QLabel* label : help->findChildren<QLabel*>()) {
    EXPECT_FALSE(label->text().contains("@")) << label->text().toStdString();
  }
  EXPECT_NE(help->export_button, nullptr);
  bare._open_support();
  EXPECT_TRUE(urls.urls.empty()) << "no page to open";
  delete window.data();

  // A released build: its address in the sentence, its page behind the button.
  MainWindow& w = open(SupportContact{"aide@example.org", "https://example.org/"});
  w._show_help_dialog();
  help = latest<HelpDialog>(HelpWindowKind::Help);
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->intro, nullptr);
  EXPECT_EQ(help->intro->text(),
            QString::fromUtf8(INTRO.data(), INTRO.size()).replace("support@torvaline.org", "aide@example.org"));
  EXPECT_TRUE(help->intro->wordWrap());
  ASSERT_NE(help->online_button, nullptr);
  EXPECT_EQ(help->online_button->text(), i18n::tr("Aide en ligne"));
  help->online_button->click();
  ASSERT_EQ(urls.urls.size(), 1u);
  EXPECT_EQ(urls.urls[0], QUrl("https://example.org/support"));
  EXPECT_TRUE(help->isVisible()) << "the page opens beside the help window";
  const QString french = help->intro->text();
  help->close_button->click();

  // In English: the translated sentence, with the build's address.
  i18n::set_language("en");
  w._show_help_dialog();
  HelpDialog* english = latest<HelpDialog>(HelpWindowKind::Help);
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(english->windowTitle(), i18n::tr("Aide", "en"));
  EXPECT_EQ(english->intro->text(), i18n::tr(INTRO, "en").replace("support@torvaline.org", "aide@example.org"));
  EXPECT_NE(english->intro->text(), french);
  EXPECT_TRUE(english->intro->text().contains("aide@example.org"));
  EXPECT_EQ(english->export_button->text(), i18n::tr("Générer un fichier de diagnostic...", "en"));
}

TEST_F(HelpDialogs, AboutNamesTheVersionTheYearAndTheLicenceOfEachLinkedLibrary) {
  MainWindow& w = open({}, TVX_ASSETS_DIR);
  w._show_about();
  AboutDialog* about = latest<AboutDialog>(HelpWindowKind::About);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), i18n::tr("À propos de Torvaline"));
  EXPECT_EQ(about->size(), QSize(460, 560));
  EXPECT_EQ(about->minimumSize(), about->maximumSize());
  ASSERT_NE(about->logo, nullptr);
  EXPECT_EQ(about->logo->pixmap().width(), AboutDialog::LOGO_WIDTH);
  EXPECT_EQ(about->version_line->text(), "Version " + QString::fromUtf8(VERSION.data()) + "  -  Show Control Software");
  EXPECT_TRUE(about->rights_line->text().contains(QString::number(QDate::currentDate().year())))
      << about->rights_line->text().toStdString();
  EXPECT_EQ(about->licence_body->textInteractionFlags(), Qt::TextSelectableByMouse);
  EXPECT_TRUE(about->libraries_body->wordWrap());

  // One line per library this build links, from the archive's own list.
  const QStringList lines = about->libraries_body->text().split('\n');
  const std::vector<diagnostics::LinkedLibrary> libraries = diagnostics::linked_libraries();
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(libraries.size()));
  EXPECT_EQ(lines.front(), "Qt - LGPL v3  (Qt Company)");
  for (std::size_t i = 0; i < libraries.size(); ++i) {
    const diagnostics::LinkedLibrary& library = libraries[i];
    EXPECT_FALSE(library.licence.empty()) << library.name;
    EXPECT_FALSE(library.holder.empty()) << library.name;
    EXPECT_EQ(lines[static_cast<qsizetype>(i)].toStdString(),
              library.name + " - " + library.licence + "  (" + library.holder + ")");
  }
  for (const char* name : {"PortAudio", "libsndfile", "FFmpeg", "RtMidi", "Avahi", "OpenSSL", "libzip"}) {
    EXPECT_TRUE(about->libraries_body->text().contains("\n" + QString(name) + " - ")) << name;
  }
  // FFmpeg's licence as this build of it tells.
  EXPECT_TRUE(about->libraries_body->text().contains("FFmpeg - " + QString(avcodec_license()) + "  ("));
  // No NDI library in this build: no NDI notice.
  EXPECT_FALSE(about->libraries_body->text().contains("NDI"));
  const QString with_ndi = third_party_text(libraries, true);
  EXPECT_TRUE(with_ndi.endsWith("\nNDI® is a registered trademark of Vizrt NDI AB\n"
                                "(runtime NDI distribué selon la licence du SDK NDI)"));

  // Opened on the first of January, the new year; without the logo file, no logo.
  HelpWindowLinks links;
  links.assets = assets.path();
  AboutDialog new_year(links, QDate(2031, 1, 1));
  EXPECT_TRUE(new_year.rights_line->text().contains("2031"));
  EXPECT_EQ(new_year.logo, nullptr);

  // In English the title, sections and button, never the version or the licences.
  i18n::set_language("en");
  AboutDialog english(links);
  EXPECT_EQ(english.windowTitle(), i18n::tr("À propos de Torvaline", "en"));
  EXPECT_NE(english.windowTitle(), "À propos de Torvaline");
  EXPECT_EQ(english.close_button->text(), i18n::tr("Fermer", "en"));
  EXPECT_EQ(english.version_line->text(), about->version_line->text());
  EXPECT_EQ(english.libraries_body->text(), about->libraries_body->text());
  EXPECT_EQ(english.licence_body->text(), about->licence_body->text());
}

}  // namespace
}  // namespace tvx::ui
