/*
 * Drives the start window through clicks, key presses and synthetic mouse events, and checks both
 * what it shows and what it reports. Apart from the path-splitting cases, the tests share a
 * fixture: make() builds a dialog on scripted prompts and connects its signals, so choices land in
 * selected and quit requests in quits. Child widgets are looked up by object name, so renaming one
 * in the dialog breaks the tests. The settings and the interface language are shared by the whole
 * process, so the fixture puts French back around each test. Widgets replaced by a refresh are
 * counted only after flush_deletions() has run.
 */
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "support/scripted_prompts.h"
#include "ui/toolkit/output_window.h"
#include "ui/toolkit/stylesheet.h"
#include "ui/shell/welcome_dialog.h"

namespace tvx::ui {
namespace {

// With a null receiver this delivers the pending deleteLater() calls of all objects at once. The
// tests run no event loop of their own, so without it replaced widgets would still turn up in
// findChildren().
void flush_deletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Delivers the event synchronously, so its handler has finished on return. The global position is
// worked out from where the target stands at that moment, which matters once a drag has moved the
// window. The button argument is the one that changed and held is the set still down, so a move
// passes NoButton for the first.
void send_mouse(QWidget& target, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(local), QPointF(target.mapToGlobal(local)), button, held, Qt::NoModifier);
  QApplication::sendEvent(&target, &event);
}

// The dialogs made by a test are its locals and die before this fixture does, so the prompts and
// the counters captured by their connections outlive them.
struct WelcomeTest : ::testing::Test {
  QTemporaryDir folder;
  test::ScriptedPrompts prompts;
  std::vector<std::pair<QString, QString>> selected;
  int quits = 0;

  void SetUp() override { Settings::get().language = "fr"; }
  // Both copies of the language are put back, the stored setting and the active one, since a test
  // may have switched either. The flush then clears deletions the test left pending, so the next
  // test does not meet them.
  void TearDown() override {
    Settings::get().language = "fr";
    i18n::set_language("fr");
    flush_deletions();
  }

  // Opening for writing is enough to create an empty file, and the temporary QFile closes it at
  // the end of the statement. The list only shows files that exist, hence a real file for each
  // wanted row.
  std::string file(const QString& name) {
    const QString path = QDir(folder.path()).filePath(name);
    QFile(path).open(QIODevice::WriteOnly);
    return path.toStdString();
  }

  // The signals are connected once the constructor is done, so selected and quits record only what
  // happens to a finished dialog.
  std::unique_ptr<WelcomeDialog> make(const std::vector<std::string>& recent = {}) {
    auto dialog = std::make_unique<WelcomeDialog>(recent, prompts);
    QObject::connect(dialog.get(), &WelcomeDialog::project_selected,
                     [this](const QString& action, const QString& path) { selected.emplace_back(action, path); });
    QObject::connect(dialog.get(), &WelcomeDialog::quit_requested, [this] { ++quits; });
    return dialog;
  }

  // Gives an empty list when there is no inner widget, which is the case while the empty-list text
  // is shown. The lookup is by name, so after a refresh the deletions must be flushed first or the
  // replaced inner widget may be the one found.
  static QList<RecentItem*> rows(WelcomeDialog& dialog) {
    auto* inner = dialog.findChild<QWidget*>("wb_inner");
    return inner ? inner->findChildren<RecentItem*>(Qt::FindDirectChildrenOnly) : QList<RecentItem*>{};
  }
  // The label order matters to callers: the name is at 0 and the folder at 1.
  static QStringList row_texts(RecentItem* row) {
    QStringList texts;
    for (QLabel* label : row->findChildren<QLabel*>()) texts << label->text();
    return texts;
  }
  // The order is close, minimise, maximise, as the tooltip cases below pin down, so index 0 is the
  // close button.
  static QList<QPushButton*> circles(WelcomeDialog& dialog) {
    return dialog.findChild<QWidget*>("wb_titlebar")->findChildren<QPushButton*>();
  }
  // Both action buttons carry the same object name, so they are told apart by creation order: 0
  // makes a new show, 1 opens one.
  static QPushButton* action_button(WelcomeDialog& dialog, int index) {
    return dialog.findChildren<QPushButton*>("wb_action_btn").at(index);
  }
};

// The index is the place in the language list, and an empty tooltip list means the tooltips are
// not compared. The unknown code "xx" stays the active language as stored, while the list falls
// back to its first entry, 0, and the texts to French.
TEST_F(WelcomeTest, TakesTheStoredLanguageWithoutCountingItAsAChange) {
  const struct {
    const char* stored;
    int index;
    QStringList tooltips;
  } cases[] = {
      {"en", 1, {"Close", "Minimise", "Maximise / Restore"}},
      {"ko", 7, {}},
      {"xx", 0, {"Fermer", "Réduire", "Agrandir / Restaurer"}},
  };
  const auto settings_file = QString::fromStdString(Settings::get().paths().settings_path.string());
  for (const auto& c : cases) {
    // Removed before each dialog is built, so that finding the file afterwards can only mean that
    // construction wrote it. Setting the list to the stored language must not pass for a choice by
    // the operator.
    QFile::remove(settings_file);
    Settings::get().language = c.stored;
    auto dialog = make();
    EXPECT_EQ(i18n::get_language(), c.stored);
    auto* combo = dialog->findChild<QComboBox*>("wb_lang_combo");
    EXPECT_EQ(combo->currentIndex(), c.index) << c.stored;
    if (!c.tooltips.isEmpty()) {
      QStringList tooltips;
      for (QPushButton* circle : circles(*dialog)) tooltips << circle->toolTip();
      EXPECT_EQ(tooltips, c.tooltips);
    }
    EXPECT_EQ(dialog->windowTitle(), "Torvaline");
    EXPECT_EQ(dialog->size(), QSize(780, 560));
    EXPECT_FALSE(QFile::exists(settings_file)) << "building the window saved the settings";
    EXPECT_TRUE(prompts.messages.empty());
  }
  EXPECT_EQ(WelcomeDialog::LANGUAGES[7].name, "한국어");
}

TEST_F(WelcomeTest, ListsTenExistingShowFilesInOrder) {
  std::vector<std::string> recent;
  for (int i = 0; i < 12; ++i) recent.push_back(file(QString("show%1.tvx").arg(i)));
  // A missing file and a folder are put at places 1 and 2, giving show0, missing, folder, show1
  // and so on. Neither may use up one of the ten places: if the cut to ten came before the check,
  // only show0 to show7 would remain, eight rows instead of ten.
  recent.insert(recent.begin() + 1, (folder.path() + "/missing.tvx").toStdString());
  recent.insert(recent.begin() + 2, folder.path().toStdString());
  auto dialog = make(recent);
  const auto shown = rows(*dialog);
  ASSERT_EQ(shown.size(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(row_texts(shown[i]).at(0), QString("show%1").arg(i));

  // Only the last suffix is dropped, so the dot inside the name stays.
  const std::string gala = file("Gala.final.tvx");
  dialog->refresh_recent({gala});
  flush_deletions();
  ASSERT_EQ(rows(*dialog).size(), 1);
  EXPECT_EQ(row_texts(rows(*dialog)[0]), (QStringList{"Gala.final", folder.path()}));
  EXPECT_EQ(rows(*dialog)[0]->toolTip(), QString::fromStdString(gala));
}

// The split works on the text alone, with no normalising: ".." and a double slash stay in the
// folder. A name that is nothing but ".tvx" keeps it, a file in the root has "/" as its folder,
// and a bare file name has an empty one.
TEST(RecentRow, NameAndFolderAsWritten) {
  const struct {
    const char* path;
    const char* name;
    const char* folder;
  } cases[] = {
      {"C:/Shows/Gala.final.tvx", "Gala.final", "C:/Shows"},
      {"/shows/.tvx", ".tvx", "/shows"},
      {"/shows/plain", "plain", "/shows"},
      {"/gala.tvx", "gala", "/"},
      {"relative.tvx", "relative", ""},
      {"/a//b/../c.tvx", "c", "/a//b/.."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(recent_name(c.path), c.name) << c.path;
    EXPECT_EQ(recent_folder(c.path), c.folder) << c.path;
  }
}

TEST_F(WelcomeTest, RefreshesReplaceTheListWhole) {
  const std::vector<std::string> recent{file("a.tvx"), file("b.tvx")};
  auto dialog = make(recent);
  auto* container = dialog->findChild<QWidget*>("wb_recent_container");
  // Three refreshes in a row with the same files: a refresh that added to the layout instead of
  // replacing its content would leave more than the one scroll area and more than two rows.
  for (int i = 0; i < 3; ++i) dialog->refresh_recent(recent);
  flush_deletions();
  EXPECT_EQ(container->layout()->count(), 1);
  EXPECT_EQ(container->findChildren<QScrollArea*>().size(), 1);
  EXPECT_EQ(rows(*dialog).size(), 2);

  // A list whose only file is gone must end up like an empty list. The second, truly empty refresh
  // checks that the text for it is replaced too and does not pile up.
  dialog->refresh_recent({(folder.path() + "/gone.tvx").toStdString()});
  dialog->refresh_recent({});
  flush_deletions();
  EXPECT_EQ(container->layout()->count(), 2);  // the empty-list text and a stretch
  EXPECT_TRUE(container->findChildren<QScrollArea*>().isEmpty());
  ASSERT_EQ(container->findChildren<QLabel*>("wb_none").size(), 1);
  EXPECT_EQ(container->findChild<QLabel*>("wb_none")->text(), "Aucun projet récent");
}

// The receiver replaces the rows while the pressed row is still inside its own event handler. This
// holds only if the old row is deleted later and its path remains usable throughout the signal.
// The fixture's connection was made first, so selected is filled before the rebuild starts.
TEST_F(WelcomeTest, ARowOpensOnALeftPressEvenWhenTheReceiverRebuildsTheList) {
  const std::string first = file("first.tvx");
  const std::string second = file("second.tvx");
  auto dialog = make({first, second});
  QObject::connect(dialog.get(), &WelcomeDialog::project_selected, dialog.get(),
                   [&] { dialog->refresh_recent({second}); });

  send_mouse(*rows(*dialog)[0], QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
  EXPECT_TRUE(selected.empty());

  send_mouse(*rows(*dialog)[0], QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  // Removes the rows replaced during the press, so that the count below sees the new list alone.
  flush_deletions();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0], std::make_pair(QString("recent"), QString::fromStdString(first)));
  EXPECT_EQ(dialog->action(), "recent");
  EXPECT_EQ(dialog->path(), QString::fromStdString(first));
  ASSERT_EQ(rows(*dialog).size(), 1);
  EXPECT_EQ(row_texts(rows(*dialog)[0]).at(0), "second");
}

TEST_F(WelcomeTest, NewAndOpenReportTheChoice) {
  auto dialog = make();
  // The choice is "new" before anything has been clicked.
  EXPECT_EQ(dialog->action(), "new");

  // One answer for each click on the open button, in order; the empty one stands for a dismissed
  // chooser.
  prompts.paths = {"/shows/opened.tvx", ""};
  action_button(*dialog, 1)->click();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0], std::make_pair(QString("open"), QString("/shows/opened.tvx")));
  EXPECT_EQ(dialog->action(), "open");
  ASSERT_EQ(prompts.files.size(), 1u);
  EXPECT_EQ(prompts.files[0].caption, "Ouvrir un projet Torvaline");
  EXPECT_EQ(prompts.files[0].filter, "Torvaline (*.tvx);;Tous les fichiers (*)");
  EXPECT_EQ(prompts.files[0].parent, dialog.get());

  action_button(*dialog, 1)->click();  // cancelled
  EXPECT_EQ(selected.size(), 1u);
  // A dismissed chooser leaves the earlier choice as it was, path included. Choosing "new" below
  // does clear the path, so no old file goes with a new show.
  EXPECT_EQ(dialog->path(), "/shows/opened.tvx");

  action_button(*dialog, 0)->click();
  ASSERT_EQ(selected.size(), 2u);
  EXPECT_EQ(selected[1], std::make_pair(QString("new"), QString()));
  EXPECT_EQ(dialog->action(), "new");
  EXPECT_EQ(dialog->path(), "");
}

TEST_F(WelcomeTest, ALanguageSwitchRelabelsAndSaves) {
  auto dialog = make();
  dialog->findChild<QComboBox*>("wb_lang_combo")->setCurrentIndex(1);

  EXPECT_EQ(i18n::get_language(), "en");
  EXPECT_EQ(dialog->findChild<QPushButton*>("wb_quit_btn")->text(), "Quit");
  EXPECT_EQ(dialog->findChild<QLabel*>("wb_section")->text(), "Recent projects");
  // The search starts at the button because both buttons hold labels with the same names. The two
  // leading spaces in the titles belong to the text.
  const auto label = [&](int button, const char* name) {
    return action_button(*dialog, button)->findChild<QLabel*>(name)->text();
  };
  EXPECT_EQ(label(0, "wb_action_title"), "  New Torvaline");
  EXPECT_EQ(label(0, "wb_action_sub"), "Create an empty project");
  EXPECT_EQ(label(1, "wb_action_title"), "  Open a project");
  EXPECT_EQ(label(1, "wb_action_sub"), "Browse .tvx files");
  EXPECT_EQ(dialog->findChild<QLabel*>("wb_none")->text(), "No recent projects");
  EXPECT_EQ(circles(*dialog)[0]->toolTip(), "Close");

  // A second Settings object reads the same files from disk, so "en" here proves that the switch
  // was saved and not merely held in memory.
  Settings reread(Settings::get().paths());
  reread.load();
  EXPECT_EQ(reread.language, "en");
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(WelcomeTest, TheLanguageListShowsEveryEntryWithoutScrolling) {
  const struct {
    const char* name;
    QString sheet;
  } cases[] = {{"no style sheet", QString()}, {"dark sheet", get_stylesheet("dark")}};
  for (const auto& c : cases) {
    // Set before the dialog is built, so the popup is measured under the sheet being tested.
    qApp->setStyleSheet(c.sheet);
    auto dialog = make();
    dialog->show();
    QApplication::processEvents();
    auto* combo = dialog->findChild<QComboBox*>("wb_lang_combo");
    ASSERT_EQ(combo->count(), static_cast<int>(WelcomeDialog::LANGUAGES.size()));
    combo->showPopup();
    QApplication::processEvents();
    const QAbstractItemView* view = combo->view();
    EXPECT_TRUE(view->isVisible()) << c.name;
    const int room = view->viewport()->height();
    for (int row = 0; row < combo->count(); ++row) {
      const QRect cell = view->visualRect(view->model()->index(row, 0));
      // QRect::bottom() is the last pixel inside the cell, hence the strict comparison: a 20 px
      // row starting at 140 ends at 159 and just fits a viewport of 160.
      EXPECT_TRUE(cell.top() >= 0 && cell.bottom() < room)
          << c.name << ": row " << row << " at " << cell.top() << ".." << cell.bottom() << " in " << room << " px";
    }
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << c.name;
    combo->hidePopup();
  }
  qApp->setStyleSheet(QString());
}

TEST_F(WelcomeTest, TheLanguageNoticeCountsOnlyTheOperatorsWindows) {
  const struct {
    const char* other;
    bool notice;
  } cases[] = {{"dialog", true}, {"window", true}, {"output", false}, {"hidden dialog", false}};
  for (const auto& c : cases) {
    prompts.messages.clear();
    // The previous case left English active. Without this reset the new dialog would open at index
    // 1, and choosing index 1 again would be no change and raise no notice.
    i18n::set_language("fr");
    Settings::get().language = "fr";
    auto dialog = make();
    dialog->show();
    std::unique_ptr<QWidget> other;
    if (std::string(c.other) == "window") {
      other = std::make_unique<QWidget>();
    } else {
      other = std::make_unique<QDialog>();
    }
    // The output is a QDialog as well, so this mark is all that sets it apart from the "dialog"
    // case. The hidden dialog exists but is not shown, and the start window itself does not count
    // either.
    if (std::string(c.other) == "output") mark_output_window(other.get());
    if (std::string(c.other) != "hidden dialog") other->show();

    dialog->findChild<QComboBox*>("wb_lang_combo")->setCurrentIndex(1);
    ASSERT_EQ(prompts.messages.size(), c.notice ? 1u : 0u) << c.other;
    if (c.notice) {
      EXPECT_EQ(prompts.messages[0].parent, dialog.get());
      EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Information);
      // The notice is worded in the language just chosen, not in the one being left.
      EXPECT_EQ(prompts.messages[0].title, "Language changed");
      EXPECT_EQ(prompts.messages[0].text.toStdString(),
                "The new language will be applied to windows already open after restarting Torvaline.");
    }
  }
}

// The answers are button indexes: 0 is "Oui", 1 is "Non", and -1 is neither button. Only 0 may
// raise quit_requested.
TEST_F(WelcomeTest, ACloseRequestAsksAndOnlyYesQuits) {
  const struct {
    int answer;
    int quits;
  } cases[] = {{0, 1}, {1, 0}, {-1, 0}};
  for (const auto& c : cases) {
    quits = 0;
    prompts.questions.clear();
    prompts.answers = {c.answer};
    auto dialog = make();
    dialog->show();
    circles(*dialog)[0]->click();  // the red circle closes
    EXPECT_EQ(quits, c.quits) << c.answer;
    // The window stays up even after "Oui": it only emits the request, and the receiver here just
    // counts it.
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(prompts.questions.size(), 1u);
    const Question& asked = prompts.questions[0].question;
    EXPECT_EQ(prompts.questions[0].parent, dialog.get());
    EXPECT_EQ(asked.title, "Quitter Torvaline");
    EXPECT_EQ(asked.text, "Voulez-vous vraiment quitter Torvaline ?");
    ASSERT_EQ(asked.buttons.size(), 2u);
    EXPECT_EQ(asked.buttons[0].text, "Oui");
    EXPECT_EQ(asked.buttons[0].role, QMessageBox::YesRole);
    EXPECT_EQ(asked.buttons[1].text, "Non");
    EXPECT_EQ(asked.buttons[1].role, QMessageBox::NoRole);
    // Index 1 is "Non", so the default answer keeps the program running.
    EXPECT_EQ(asked.default_button, 1);
    EXPECT_EQ(asked.icon, PromptIcon::None);
  }
}

TEST_F(WelcomeTest, ClosingDownClosesAndTheQuitButtonDoesNotAsk) {
  auto dialog = make();
  dialog->show();
  dialog->findChild<QPushButton*>("wb_quit_btn")->click();
  EXPECT_EQ(quits, 1);

  // Once the probe reports that the program is closing down, a close request is accepted without a
  // question and without a second quit request.
  dialog->set_closing_probe([] { return true; });
  EXPECT_TRUE(dialog->close());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(prompts.questions.empty());
}

// Space, the operator's GO habit, makes a new show: it reaches neither Quit nor the
// title bar's close button, which Tab passes over too.
TEST_F(WelcomeTest, SpaceLandsOnTheFirstSafeChoice) {
  auto dialog = make();
  dialog->show();
  QApplication::setActiveWindow(dialog.get());
  // The key goes straight to the dialog's focus widget, so this check has to hold first for the
  // key press to prove anything.
  ASSERT_EQ(dialog->focusWidget(), action_button(*dialog, 0));
  QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
  EXPECT_EQ(selected, (std::vector<std::pair<QString, QString>>{{"new", QString()}}));
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(prompts.questions.empty());
  QList<QPushButton*> never_focused = circles(*dialog);
  never_focused << dialog->findChild<QPushButton*>("wb_quit_btn");
  for (QPushButton* never : never_focused)
    EXPECT_EQ(never->focusPolicy(), Qt::NoFocus) << never->toolTip().toStdString() << never->text().toStdString();
}

// The drag zone ends between y 27 and y 28, and a drag needs the left button alone: with the right
// one held too, nothing moves. The pointer goes from (300, y) to (330, y + 20), so the window must
// shift by exactly (30, 20).
TEST_F(WelcomeTest, TheTitleBarDragsAndMaximises) {
  const struct {
    int y;
    Qt::MouseButtons held;
    bool moves;
  } cases[] = {{27, Qt::LeftButton, true}, {28, Qt::LeftButton, false}, {5, Qt::LeftButton | Qt::RightButton, false}};
  for (const auto& c : cases) {
    auto dialog = make();
    dialog->move(100, 100);
    dialog->show();
    const QPoint start = dialog->pos();
    send_mouse(*dialog, QEvent::MouseButtonPress, {300, c.y}, Qt::LeftButton, Qt::LeftButton);
    send_mouse(*dialog, QEvent::MouseMove, {330, c.y + 20}, Qt::NoButton, c.held);
    send_mouse(*dialog, QEvent::MouseButtonRelease, {330, c.y + 20}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(dialog->pos(), c.moves ? start + QPoint(30, 20) : start) << c.y;
    // Released: a move without a press drags nothing.
    send_mouse(*dialog, QEvent::MouseMove, {400, c.y + 40}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog->pos(), c.moves ? start + QPoint(30, 20) : start);
  }

  auto dialog = make();
  dialog->show();
  // At y 100 the double click falls below the title bar and must do nothing; at y 10 it maximises,
  // and a second one restores.
  send_mouse(*dialog, QEvent::MouseButtonDblClick, {300, 100}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(dialog->isMaximized());
  send_mouse(*dialog, QEvent::MouseButtonDblClick, {300, 10}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(dialog->isMaximized());
  send_mouse(*dialog, QEvent::MouseButtonDblClick, {300, 10}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(dialog->isMaximized());
}

TEST_F(WelcomeTest, TheUpdateBannerOpensItsAddress) {
  for (const QString& url : {QString("https://example.org/download"), QString()}) {
    auto dialog = make();
    std::vector<QUrl> opened;
    dialog->set_url_opener([&](const QUrl& u) { opened.push_back(u); });
    auto* banner = dialog->findChild<QPushButton*>("wb_update_btn");
    // The dialog is not shown here, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the banner would appear along with its dialog.
    EXPECT_FALSE(banner->isVisibleTo(dialog.get()));
    dialog->show_update_available("1.2.0", url);
    EXPECT_TRUE(banner->isVisibleTo(dialog.get()));
    EXPECT_EQ(banner->text(), QString::fromUtf8("⬆  Mise à jour disponible : v1.2.0  -  Télécharger"));
    banner->click();
    // Without an address the banner still announces the version, but a click on it opens nothing.
    EXPECT_EQ(opened, url.isEmpty() ? std::vector<QUrl>{} : std::vector<QUrl>{QUrl(url)});
  }
}

// Qt's own dialogs speak the interface's language: the start window's chooser sets it,
// and a file chooser built afterwards reads its labels and buttons from Qt's catalogue,
// in every language offered. Portugal's catalogue lacks Qt 6's standard buttons and
// some labels: Brazil's gives those.
using Translations = WelcomeTest;

// French comes first and again at the end, so the way back from another catalogue is covered as
// well.
TEST_F(Translations, QtDialogsFollowTheLanguage) {
  auto dialog = make();
  auto* languages = dialog->findChild<QComboBox*>("wb_lang_combo");
  const struct {
    const char* code;
    QString look_in, file_name, open, cancel;
  } cases[] = {
      {"fr", "Voir dans :", "&Nom de fichier :", "&Ouvrir", "Annuler"},
      {"de", "Suchen in:", "Datei&name:", QString::fromUtf8("&Öffnen"), "Abbrechen"},
      {"en", "Look in:", "File &name:", "&Open", "Cancel"},
      {"es", "Ver en:", "&Nombre de fichero:", "&Abrir", "Cancelar"},
      {"it", "Cerca in:", "&Nome del file:", "&Apri", "Annulla"},
      {"ko", QString::fromUtf8("다음에서 찾기:"), QString::fromUtf8("파일 이름(&N):"), QString::fromUtf8("열기(&O)"),
       QString::fromUtf8("취소")},
      {"pt", "Procurar em:", "&Nome do Ficheiro:", "&Abrir", "Cancelar"},
      {"zh", QString::fromUtf8("查找范围："), QString::fromUtf8("文件名称(&N)："), QString::fromUtf8("打开(&O)"),
       QString::fromUtf8("取消")},
      {"fr", "Voir dans :", "&Nom de fichier :", "&Ouvrir", "Annuler"},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.code);
    // Looked up by code and not by position, so reordering the languages does not disturb this
    // test.
    languages->setCurrentIndex(languages->findData(QString::fromLatin1(expected.code)));
    ASSERT_EQ(i18n::get_language(), expected.code);
    QFileDialog chooser(nullptr, QStringLiteral("Ouvrir"));
    // A native chooser would not provide the Qt labels and button box that are looked up by name
    // below.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    EXPECT_EQ(chooser.findChild<QLabel*>("lookInLabel")->text().toStdString(), expected.look_in.toStdString());
    EXPECT_EQ(chooser.findChild<QLabel*>("fileNameLabel")->text().toStdString(), expected.file_name.toStdString());
    QStringList buttons;
    // Texts are gathered and searched, since the order of the buttons in the box depends on the
    // platform style.
    for (QAbstractButton* button : chooser.findChild<QDialogButtonBox*>("buttonBox")->buttons()) buttons << button->text();
    EXPECT_TRUE(buttons.contains(expected.open)) << buttons.join(", ").toStdString();
    EXPECT_TRUE(buttons.contains(expected.cancel)) << buttons.join(", ").toStdString();
  }
}

}  // namespace
}  // namespace tvx::ui
