// A peer's name and machine as a hostile peer would send them, through the real
// question box and the real peers window: shown literally, never as markup, without
// the characters that break or turn a line; and the question's answers.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/screenshot.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "ui/cowork/cowork_peers_dialog.h"
#include "ui/cowork/message_box_prompt.h"

namespace tvx::ui {
namespace {

int control_characters(const QString& text) {
  int n = 0;
  for (const uint code : text.toUcs4()) {
    const auto category = QChar::category(code);
    n += category == QChar::Other_Control || category == QChar::Other_Format ||
         category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
  }
  return n;
}

QPushButton* button(QMessageBox& box, const QString& text) {
  for (QAbstractButton* b : box.buttons()) {
    if (b->text() == text) return qobject_cast<QPushButton*>(b);
  }
  return nullptr;
}

TEST(CoworkController, HostileNamesAreShownLiterally) {
  const QString name = "<b>Admin</b> accepte";
  const QString machine = QString::fromUtf8("poste\n\xe2\x80\xae" "exe.txt");
  QWidget window;
  window.show();
  std::vector<QString> answers;
  const auto record = [&](const QString& level) { answers.push_back(level); };

  auto prompt = std::make_unique<MessageBoxAuthorisationPrompt>();
  const int asked = prompt->open(&window, {name, machine, QStringLiteral("192.168.1.20")}, record);
  QMessageBox* box = prompt->box(asked);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->parentWidget(), &window);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->windowModality(), Qt::NonModal);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window and the show go on";
  auto* label = box->findChild<QLabel*>("qt_msgbox_label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->text(), QString::fromUtf8("« <b>Admin</b> accepte » (posteexe.txt, adresse 192.168.1.20) souhaite "
                                             "rejoindre la session.\nQuel niveau d'accès lui accorder ?"));
  EXPECT_EQ(control_characters(label->text()), 1) << "the template's own line break only";
  tvx::testing::keep_screenshot("cowork_join_question.png", box->grab().toImage());
  // It never takes the keyboard, and no key answers it: Space, Enter, Escape and the
  // arrows are the show's.
  EXPECT_TRUE(box->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_EQ(box->defaultButton(), nullptr);
  for (QAbstractButton* b : box->buttons()) EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->text().toStdString();
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Left, Qt::Key_Right}) {
    QTest::keyClick(box, key);
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(answers.empty()) << "a key answered the question";
  EXPECT_TRUE(box->isVisible());
  // Its close box refuses, once.
  QPointer<QMessageBox> escaped = box;
  box->close();
  EXPECT_EQ(answers, std::vector<QString>{""});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(escaped.isNull());
  EXPECT_EQ(prompt->box(asked), nullptr);

  // Each button's level; an empty machine or address reads "?".
  answers.clear();
  const struct {
    const char* button;
    const char* level;
  } buttons[] = {{"Édition complète", "edit"}, {"Contrôle (GO/Stop)", "control"}, {"Lecture seule", "view"}, {"Refuser", ""}};
  for (const auto& b : buttons) {
    const int id = prompt->open(&window, {"Régie", "", ""}, record);
    EXPECT_TRUE(prompt->box(id)->text().startsWith(QString::fromUtf8("« Régie » (?, adresse ?)")));
    QTest::mouseClick(button(*prompt->box(id), b.button), Qt::LeftButton);
  }
  EXPECT_EQ(answers, (std::vector<QString>{"edit", "control", "view", ""}));

  // Closed by the window, or by the prompt's end: no answer at all.
  answers.clear();
  const int closed = prompt->open(&window, {name, machine, QString{}}, record);
  QPointer<QMessageBox> closed_box = prompt->box(closed);
  prompt->close(closed);
  prompt->close(closed);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed_box.isNull());
  QPointer<QMessageBox> left_open = prompt->box(prompt->open(&window, {name, machine, QString{}}, record));
  prompt.reset();
  EXPECT_TRUE(left_open.isNull());
  QCoreApplication::processEvents();
  EXPECT_TRUE(answers.empty());

  // The peers window's row: the same name literally, the machine as its tooltip.
  test::ScriptedShowPrompts show_prompts;
  CoworkPeersDialog peers(show_prompts);
  peers.show();
  peers.refresh({{7, name, machine, "view", "k-7", "10.0.0.7", std::nullopt}});
  ASSERT_EQ(peers.rows().size(), 1u);
  QLabel* row = peers.rows()[0].name;
  EXPECT_EQ(row->textFormat(), Qt::PlainText);
  EXPECT_EQ(row->text(), name);
  QTextDocument tooltip;
  tooltip.setHtml(row->toolTip());
  EXPECT_EQ(tooltip.toPlainText(), "posteexe.txt");
}

// A modal window the operator opens while the question is up (a file chooser, a
// message) never leaves it blocked behind: the question takes the click; and once that
// window is gone, it still does.
TEST(CoworkQuestion, AnswerableOverAModalWindow) {
  QWidget window;
  window.show();
  std::vector<QString> answers;
  MessageBoxAuthorisationPrompt prompt;
  const int asked = prompt.open(&window, {"Régie", "poste-2", "10.0.0.2"}, [&](const QString& l) { answers.push_back(l); });
  QMessageBox* box = prompt.box(asked);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box));

  auto* modal = new QDialog(&window);
  modal->setAttribute(Qt::WA_DeleteOnClose);
  modal->setWindowModality(Qt::ApplicationModal);
  modal->show();
  ASSERT_EQ(QApplication::activeModalWidget(), modal);
  // Once the blocking is done the box stands over the modal window.
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->windowHandle()->transientParent() == modal->windowHandle(); }));
  QTest::mouseClick(button(*box, "Lecture seule"), Qt::LeftButton);
  EXPECT_EQ(answers, std::vector<QString>{"view"});

  // The next question, asked while the modal window is open, then that window closed.
  const int next = prompt.open(&window, {"Son", "poste-3", "10.0.0.3"}, [&](const QString& l) { answers.push_back(l); });
  QMessageBox* second = prompt.box(next);
  ASSERT_TRUE(QTest::qWaitFor([&] { return second->windowHandle()->transientParent() == modal->windowHandle(); }));
  modal->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return second->windowHandle()->transientParent() == window.windowHandle(); }));
  QTest::mouseClick(button(*second, "Contrôle (GO/Stop)"), Qt::LeftButton);
  EXPECT_EQ(answers, (std::vector<QString>{"view", "control"}));
}

// The tests' stand-in keeps the box's promises: one answer each, none after close().
TEST(ScriptedAuthorisationPrompt, AnswersOnceAndNeverAfterClose) {
  test::ScriptedAuthorisationPrompt prompt;
  std::vector<QString> answers;
  const auto record = [&](const QString& level) { answers.push_back(level); };
  const int first = prompt.open(nullptr, {"A", "m-a", ""}, record);
  prompt.open(nullptr, {"B", "m-b", ""}, record);
  prompt.close(first);
  EXPECT_FALSE(prompt.answer(0, "edit"));
  EXPECT_TRUE(prompt.answer(1, "view"));
  EXPECT_FALSE(prompt.answer(1, "edit"));
  prompt.immediate = {"", "control"};
  prompt.open(nullptr, {"C", "", ""}, record);
  prompt.open(nullptr, {"D", "", ""}, record);
  prompt.open(nullptr, {"E", "", ""}, record);  // the queue is spent: left open
  EXPECT_EQ(answers, (std::vector<QString>{"view", "", "control"}));
  EXPECT_EQ(prompt.open_count(), 1u);
  EXPECT_EQ(prompt.requests.back().request.name, "E");
}

}  // namespace
}  // namespace tvx::ui
