/*
 * Runs the real message box and file dialogs and reads back what a user would get from them. A
 * question blocks in its modal loop, so its answer is queued beforehand and reaches the box from
 * inside that loop. The chooser tests fill a temporary folder, set the interface language, build
 * the dialog and wait for its rows before reading cells or column widths. The language is shared
 * by the process, so both end by setting French again. The save dialog is only inspected, never
 * shown.
 */
#include <functional>
#include <string_view>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "i18n/i18n.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {
namespace {

// Asks `question` through the real box and answers it, once it runs modally, with
// `answer` applied to the box.
int ask_and_answer(const Question& question, const std::function<void(QMessageBox&)>& answer) {
  // Queued before ask() blocks: a zero timer fires once an event loop runs, here the box's own.
  // The lambda holds references to this call's arguments, so it has to run before ask() returns.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      ADD_FAILURE() << "no modal box";
      // Closes every message box still open, so that a blocked ask() can return and the test fails
      // instead of hanging.
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<QMessageBox*>(widget)) open->done(0);
      return;
    }
    answer(*box);
  });
  WidgetPrompts prompts;
  return prompts.ask(nullptr, question);
}

void press_escape(QMessageBox& box) {
  // Sent straight to the box, so the result does not depend on which window has the keyboard
  // focus.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&box, &escape);
}

// The text is captured by copy because the returned function runs long after the argument is gone.
// It must equal a button's text exactly: with no match nothing is clicked and the box stays open.
std::function<void(QMessageBox&)> click(const QString& text) {
  return [text](QMessageBox& box) {
    for (QAbstractButton* button : box.buttons())
      if (button->text() == text) button->click();
  };
}

TEST(WidgetPrompts, AnswersWithTheIndexOfTheButtonClicked) {
  // Two accept buttons leave Escape with no button to press, hence -1 below; in the next question
  // the single No button takes it, hence its index 1.
  Question two_accepts{"Titre", "Texte", {{"Un", QMessageBox::AcceptRole}, {"Deux", QMessageBox::AcceptRole}}};
  Question yes_no{"Quitter", "Vraiment ?", {{"Oui", QMessageBox::YesRole}, {"Non", QMessageBox::NoRole}}, 1};
  const struct {
    const char* name;
    // A reference, so the questions must outlive the table.
    const Question& question;
    std::function<void(QMessageBox&)> answer;
    int expected;
  } cases[] = {
      {"a click", two_accepts, click("Deux"), 1},
      {"Escape with no button taking it closes", two_accepts, press_escape, -1},
      {"Escape takes the No button", yes_no, press_escape, 1},
      {"the first button", yes_no, click("Oui"), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ask_and_answer(c.question, c.answer), c.expected) << c.name;
}

// The chooser's list speaks the interface's language, whatever the system's locale:
// kinds, sizes and dates.
TEST(FileChooser, ListsKindsSizesAndDatesInTheInterfaceLanguage) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Medias")));
  QFile clip(folder.filePath(QStringLiteral("clip.wav")));
  ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
  // 1536 bytes is 1.5 times 1024: the size shown has a fraction, and so a decimal separator that
  // depends on the language.
  clip.write(QByteArray(1536, 'x'));
  ASSERT_TRUE(clip.flush());  // written before the time is set, which the write would move
  // Day 29 cannot pass for a month and 17:27 differs from 5:27 PM, so a date in English style
  // stands out.
  const QDateTime when(QDate(2026, 12, 29), QTime(17, 27));
  ASSERT_TRUE(clip.setFileTime(when, QFileDevice::FileModificationTime));
  clip.close();
  QFile notes(folder.filePath(QStringLiteral("notes.txt")));
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("Acte I\n");
  notes.close();

  // Types as the shared MIME database names them in each language.
  const struct {
    const char* code;
    const char* text_type;
  } languages[] = {{"fr", "document texte brut"}, {"de", "Einfaches Textdokument"}};
  for (const auto& [language, text_type] : languages) {
    SCOPED_TRACE(language);
    // Set before the dialog is built, which is then expected to speak this language.
    i18n::set_language(language);
    const auto dialog = WidgetPrompts::make_file_dialog(nullptr, QStringLiteral("Ouvrir"), folder.path(), QString());
    // A native dialog has no Qt child widgets to look into. The option has to be set before
    // show().
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->show();
    // The name Qt's own file dialog gives its detail view; the null check below catches a Qt that
    // names it otherwise.
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    // Gives the row of `name` in the listed folder, or -1 while it is absent. The root is read
    // again at each call because the listing is still loading when this is first polled.
    const auto row_of = [&](const QString& name) {
      const QModelIndex root = list->rootIndex();
      for (int row = 0; row < list->model()->rowCount(root); ++row)
        if (list->model()->index(row, 0, root).data().toString() == name) return row;
      return -1;
    };
    // The file system model reads the folder in the background, so the rows appear only as events
    // are processed; this gives them up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return row_of("clip.wav") >= 0 && row_of("notes.txt") >= 0 && row_of("Medias") >= 0; }, 5000));
    const QModelIndex root = list->rootIndex();
    // Columns are 0 name, 1 size, 2 kind and 3 modification date. The row is looked up by name
    // each time, so the sort order does not matter.
    const auto shown = [&](const QString& name, int column) {
      return list->model()->index(row_of(name), column, root).data().toString();
    };
    const QLocale locale{QString::fromLatin1(language)};
    EXPECT_EQ(shown("clip.wav", 3), locale.toString(when, QLocale::ShortFormat));
    // Proves the check above can fail: a list left in English would show another text.
    EXPECT_NE(shown("clip.wav", 3), QLocale(QLocale::English).toString(when, QLocale::ShortFormat));
    EXPECT_EQ(shown("clip.wav", 1), locale.formattedDataSize(1536));
    EXPECT_EQ(shown("notes.txt", 2).toStdString(), text_type);
    if (std::string_view(language) == "fr") {
      EXPECT_EQ(shown("Medias", 2), "Dossier");
    }
  }
  i18n::set_language(i18n::FRENCH);
}

// The chooser opens wide enough for its detail columns, the modification date whole.
TEST(FileChooser, OpensWideEnoughForItsDateColumn) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // A long name, so that the name column competes with the date for the width.
  QFile clip(folder.filePath(QStringLiteral("Ouverture du deuxième acte.wav")));
  ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
  clip.write(QByteArray(1536, 'x'));
  clip.close();
  for (const char* language : {"fr", "de"}) {
    SCOPED_TRACE(language);
    i18n::set_language(language);
    const auto dialog = WidgetPrompts::make_file_dialog(nullptr, QStringLiteral("Ouvrir"), folder.path(), QString());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // No view mode or size is set here, unlike in the test above: what is measured is the dialog
    // as make_file_dialog leaves it.
    dialog->show();
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) > 0; }, 5000));
    // Lets pending layout and resize events run before the widths are read.
    QApplication::processEvents();
    const QModelIndex date = list->model()->index(0, 3, list->rootIndex());
    const QHeaderView* header = list->header();
    // Its title and its date, with the cell's margins.
    const int needed =
        std::max(header->sectionSizeHint(3), list->fontMetrics().horizontalAdvance(date.data().toString()) + 8);
    // Left edge plus width is the column's right edge within the viewport. This check and the next
    // need each other: a squeezed column would pass this one, and a wide one pushed out of view
    // would pass the other.
    EXPECT_LE(header->sectionViewportPosition(3) + header->sectionSize(3), list->viewport()->width())
        << "the date column runs past the list";
    EXPECT_GE(header->sectionSize(3), needed) << date.data().toString().toStdString() << " is cut at "
                                              << dialog->width() << " x " << dialog->height();
  }
  i18n::set_language(i18n::FRENCH);
}

// With a default suffix, Qt's dialog completes a typed "show" to "show.tvx" before looking for an
// existing file, so the question is about the file really written. It asks only in save mode and
// while DontConfirmOverwrite is off.
TEST(SaveAsDialog, AddsTheExtensionBeforeItsOverwriteQuestion) {
  const auto dialog = WidgetPrompts::make_save_dialog(nullptr, QStringLiteral("Enregistrer sous"), QString(),
                                                      QStringLiteral("Torvaline (*.tvx)"), QStringLiteral("tvx"));
  EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("tvx"));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
}

}  // namespace
}  // namespace tvx::ui
