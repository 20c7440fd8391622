#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "ui/toolkit/prompts.h"

namespace tvx::ui {
namespace {

// Asks `question` through the real box and answers it, once it runs modally, with
// `answer` applied to the box.
int ask_and_answer(const Question& question, const std::function<void(QMessageBox&)>& answer) {
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      ADD_FAILURE() << "no modal box";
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
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&box, &escape);
}

std::function<void(QMessageBox&)> click(const QString& text) {
  return [text](QMessageBox& box) {
    for (QAbstractButton* button : box.buttons())
      if (button->text() == text) button->click();
  };
}

TEST(WidgetPrompts, AnswersWithTheIndexOfTheButtonClicked) {
  Question two_accepts{"Titre", "Texte", {{"Un", QMessageBox::AcceptRole}, {"Deux", QMessageBox::AcceptRole}}};
  Question yes_no{"Quitter", "Vraiment ?", {{"Oui", QMessageBox::YesRole}, {"Non", QMessageBox::NoRole}}, 1};
  const struct {
    const char* name;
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

TEST(SaveAsDialog, AddsTheExtensionBeforeItsOverwriteQuestion) {
  const auto dialog = WidgetPrompts::make_save_dialog(nullptr, QStringLiteral("Enregistrer sous"), QString(),
                                                      QStringLiteral("Torvaline (*.tvx)"), QStringLiteral("tvx"));
  EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("tvx"));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
}

}  // namespace
}  // namespace tvx::ui
