// A peer's name and machine as a hostile peer would send them, through the real
// question box and the real peers window: shown literally, never as markup, without
// the characters that break or turn a line; and the question's answers.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/screenshot.h"
#include "support/scripted_prompts.h"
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
  EXPECT_EQ(box->defaultButton(), button(*box, "Refuser"));
  EXPECT_EQ(box->escapeButton(), button(*box, "Refuser"));
  tvx::testing::keep_screenshot("cowork_join_question.png", box->grab().toImage());
  // Escape refuses, once.
  QPointer<QMessageBox> escaped = box;
  QTest::keyClick(box, Qt::Key_Escape);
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
  const int closed = prompt->open(&window, {name, machine, ""}, record);
  QPointer<QMessageBox> closed_box = prompt->box(closed);
  prompt->close(closed);
  prompt->close(closed);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed_box.isNull());
  QPointer<QMessageBox> left_open = prompt->box(prompt->open(&window, {name, machine, ""}, record));
  prompt.reset();
  EXPECT_TRUE(left_open.isNull());
  QCoreApplication::processEvents();
  EXPECT_TRUE(answers.empty());

  // The peers window's row: the same name literally, the machine as its tooltip.
  CoworkPeersDialog peers;
  peers.show();
  peers.refresh({{7, name, machine, "view", "", "", std::nullopt}});
  ASSERT_EQ(peers.rows().size(), 1u);
  QLabel* row = peers.rows()[0].name;
  EXPECT_EQ(row->textFormat(), Qt::PlainText);
  EXPECT_EQ(row->text(), name);
  QTextDocument tooltip;
  tooltip.setHtml(row->toolTip());
  EXPECT_EQ(tooltip.toPlainText(), "posteexe.txt");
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
