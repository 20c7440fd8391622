// Qt's own dialogs in the program's language, in the real program under an X server,
// on a machine whose locale is not that language: the file chooser that Ctrl+O opens
// and the replace question of the one Ctrl+Shift+S opens are read as a screen reader
// reads them (their labels, column headers, list cells and buttons), and so is the
// colour chooser of the inspector's custom colour. The screenshots
// are kept in $TVX_UI_ARTEFACTS_DIR. Skips without $DISPLAY; scripts/test.sh runs it
// under Xvfb.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "accessibility_bus.h"
#include "core/models/cue.h"
#include "core/project.h"
#include "core/settings.h"
#include "program_fixture.h"
#include "support/need_program.h"

namespace tvx {
namespace {

// Keysyms as the X server's keyboard map holds them.
constexpr std::uint32_t CTRL = 0xffe3;
constexpr std::uint32_t SHIFT = 0xffe1;
constexpr std::uint32_t ESCAPE = 0xff1b;
constexpr std::uint32_t RETURN = 0xff0d;

bool holds(const std::vector<testing::AccessibleText>& texts, const QString& name) {
  return std::any_of(texts.begin(), texts.end(), [&](const auto& text) { return text.name == name; });
}

bool holds_part(const std::vector<testing::AccessibleText>& texts, const QString& part) {
  return std::any_of(texts.begin(), texts.end(), [&](const auto& text) { return text.name.contains(part); });
}

std::string listing(const std::vector<testing::AccessibleText>& texts) {
  std::string out;
  for (const auto& text : texts) {
    if (!text.name.isEmpty()) out += "\n  " + text.role.toStdString() + ": " + text.name.toStdString();
  }
  return out;
}

TEST_F(XvfbProgram, QtDialogsSpeakTheProgramsLanguage) {
  TVX_NEED_PROGRAM("/usr/bin/dbus-daemon", "dbus-daemon");
  TVX_NEED_PROGRAM("/usr/libexec/at-spi-bus-launcher", "at-spi2-core");
  testing::AccessibilityBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";

  // The show opened; in the working folder, where the choosers start, a folder and a
  // show of a known date and size.
  Project show;
  show.name = "Dialogues";
  CuePtr cue = create_cue(CueType::WAIT);
  cue->name = "Ouverture";
  show.cuelist().add_cue(cue);
  const fs::path file = home_ / "Dialogues.tvx";
  show.save(file);
  const fs::path folder = home_ / "shows";
  fs::create_directories(folder / "Medias");
  const fs::path archive = folder / "archive.tvx";
  show.save(archive);
  const QDateTime written(QDate(2026, 3, 14), QTime(9, 5));
  {
    QFile opened(QString::fromStdString(archive.string()));
    ASSERT_TRUE(opened.open(QIODevice::ReadWrite));
    ASSERT_TRUE(opened.setFileTime(written, QFileDevice::FileModificationTime));
  }
  const QLocale french(QLocale::French, QLocale::France);
  const QString date = french.toString(written, QLocale::ShortFormat);
  const QString size = french.formattedDataSize(QFileInfo(QString::fromStdString(archive.string())).size());

  fs::create_directories(home_ / "data" / "Torvaline");
  std::ofstream(home_ / "data" / "Torvaline" / std::string(Settings::FILE_NAME)) << R"({"language": "fr"})";
  QProcessEnvironment extra;
  extra.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
  extra.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  // A machine in English: nothing French comes from the system's locale.
  extra.insert("LANG", "C.UTF-8");
  extra.insert("LC_ALL", "C.UTF-8");
  extra.insert("LANGUAGE", "");
  process_.setWorkingDirectory(QString::fromStdString(folder.string()));
  start({QString::fromStdString(file.string())}, extra);
  const test::X11Window main_window = wait_main_window("Torvaline  -  Dialogues.tvx");
  ASSERT_NE(main_window.id, 0u);
  driver_.settled_image(main_window, 5s);
  const auto wait_focus = [this](std::uint32_t id) {
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
      if (driver_.focus() == id) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  };
  ASSERT_TRUE(wait_focus(main_window.id));
  // The texts of the windows titled `title` once they hold `until` (Qt fills the
  // file list after the dialog shows).
  const auto read = [&bus](const QString& title, const QString& until) {
    std::vector<testing::AccessibleText> texts;
    for (auto end = std::chrono::steady_clock::now() + 15s; std::chrono::steady_clock::now() < end;) {
      texts = bus.texts(QStringLiteral("Torvaline"), title);
      if (holds(texts, until)) break;
      std::this_thread::sleep_for(200ms);
    }
    return texts;
  };

  // Ctrl+O: the chooser's labels, headers, kinds of entry, dates, sizes and buttons.
  ASSERT_TRUE(driver_.chord({CTRL, 'o'}));
  const auto open = driver_.wait_for_window("Ouvrir projet", 15s);
  ASSERT_TRUE(open) << "Ctrl+O opened no \"Ouvrir projet\" window";
  ASSERT_TRUE(wait_focus(open->id));
  const auto chooser = read(QStringLiteral("Ouvrir projet"), date);
  keep(*open, "dialog_open_fr.png");
  {
    SCOPED_TRACE("the open chooser:" + listing(chooser));
    for (const char* text : {"Voir dans :", "Nom de fichier :", "Nom", "Taille", "Type", "Dernière modification",
                             "Medias", "archive.tvx", "Dossier", "document texte brut", "Ouvrir", "Annuler"}) {
      EXPECT_TRUE(holds(chooser, QString::fromUtf8(text))) << text;
    }
    EXPECT_TRUE(holds(chooser, date)) << "the date in French: " << date.toStdString();
    EXPECT_TRUE(holds(chooser, size)) << "the size in French: " << size.toStdString();
    for (const char* text :
         {"Look in:", "Name", "Size", "Date Modified", "Folder", "plain text document", "Open", "Cancel"}) {
      EXPECT_FALSE(holds(chooser, QString::fromUtf8(text))) << text;
    }
  }
  ASSERT_TRUE(driver_.key(ESCAPE));
  ASSERT_TRUE(driver_.wait_for_unmap(*open, 5s)) << "Escape did not close the open chooser";
  ASSERT_TRUE(wait_focus(main_window.id));

  // Ctrl+Shift+S onto the show of the folder: Qt's replace question and its standard
  // buttons; Escape answers No and writes nothing.
  ASSERT_TRUE(driver_.chord({CTRL, SHIFT, 's'}));
  const auto save = driver_.wait_for_window("Enregistrer sous", 15s);
  ASSERT_TRUE(save) << "Ctrl+Shift+S opened no \"Enregistrer sous\" window";
  ASSERT_TRUE(wait_focus(save->id));
  read(QStringLiteral("Enregistrer sous"), QStringLiteral("archive.tvx"));
  for (const char key : std::string("archive.tvx")) ASSERT_TRUE(driver_.key(static_cast<std::uint32_t>(key)));
  ASSERT_TRUE(driver_.key(RETURN));
  const auto replace = driver_.wait_for_window("Enregistrer sous", 15s);
  ASSERT_TRUE(replace) << "saving onto a show asked nothing";
  ASSERT_TRUE(wait_focus(replace->id));
  const auto question = read(QStringLiteral("Enregistrer sous"), QStringLiteral("Oui"));
  keep(*replace, "dialog_replace_fr.png");
  {
    SCOPED_TRACE("the replace question:" + listing(question));
    EXPECT_TRUE(holds_part(question, QStringLiteral("archive.tvx existe déjà")));
    for (const char* text : {"Oui", "Non"}) EXPECT_TRUE(holds(question, QString::fromUtf8(text))) << text;
    for (const char* text : {"Yes", "No"}) EXPECT_FALSE(holds(question, QString::fromUtf8(text))) << text;
    EXPECT_FALSE(holds_part(question, QStringLiteral("already exists")));
  }
  ASSERT_TRUE(driver_.key(ESCAPE));
  ASSERT_TRUE(driver_.wait_for_unmap(*replace, 5s)) << "Escape did not answer the replace question";
  ASSERT_TRUE(wait_focus(save->id));
  ASSERT_TRUE(driver_.key(ESCAPE));
  ASSERT_TRUE(driver_.wait_for_unmap(*save, 5s)) << "Escape did not close the save chooser";
  EXPECT_EQ(QFileInfo(QString::fromStdString(archive.string())).lastModified(), written) << "the show was replaced";

  ASSERT_TRUE(wait_focus(main_window.id));

  // The cue's custom colour in the inspector: Qt's colour chooser.
  driver_.click(main_window.x + REST_X, main_window.y + FIRST_ROW_Y);
  const QString custom = QString::fromUtf8("Personnalisée…");
  std::vector<testing::AccessibleText> window_texts;
  const auto button = [&] {
    window_texts = bus.texts(QStringLiteral("Torvaline"), QStringLiteral("Torvaline  -  Dialogues.tvx"));
    return std::find_if(window_texts.begin(), window_texts.end(),
                        [&](const auto& text) { return text.role == "push button" && text.name == custom; });
  };
  auto found = button();
  for (auto end = std::chrono::steady_clock::now() + 10s;
       found == window_texts.end() && std::chrono::steady_clock::now() < end; found = button()) {
    std::this_thread::sleep_for(200ms);
  }
  ASSERT_NE(found, window_texts.end()) << "no \"Personnalisée…\" button in the inspector";
  ASSERT_TRUE(bus.press(*found));
  const auto colour = driver_.wait_for_window("Couleur personnalisée", 15s);
  ASSERT_TRUE(colour) << "\"Personnalisée…\" opened no \"Couleur personnalisée\" window";
  ASSERT_TRUE(wait_focus(colour->id));
  const auto chooser_of_colours = read(QStringLiteral("Couleur personnalisée"), QStringLiteral("Annuler"));
  keep(*colour, "dialog_colour_fr.png");
  {
    SCOPED_TRACE("the colour chooser:" + listing(chooser_of_colours));
    for (const char* text : {"Teinte :", "Rouge :", "Vert :", "Bleu :", "Couleurs de base", "Couleurs personnalisées",
                             "Ajouter aux couleurs personnalisées", "OK", "Annuler"}) {
      EXPECT_TRUE(holds(chooser_of_colours, QString::fromUtf8(text))) << text;
    }
    for (const char* text : {"Hue:", "Red:", "Basic colors", "Add to Custom Colors", "Cancel"}) {
      EXPECT_FALSE(holds(chooser_of_colours, QString::fromUtf8(text))) << text;
    }
  }
  ASSERT_TRUE(driver_.key(ESCAPE));
  ASSERT_TRUE(driver_.wait_for_unmap(*colour, 5s)) << "Escape did not close the colour chooser";

  ASSERT_TRUE(wait_focus(main_window.id));
  driver_.request_close(main_window);
  const test::X11Window back = wait_start_window();
  ASSERT_NE(back.id, 0u);
  quit_from(back);
}

}  // namespace
}  // namespace tvx
