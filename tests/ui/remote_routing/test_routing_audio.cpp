// The audio tab of the remote routing window over canned host states, offscreen: the
// patch grid's clicks land where they were drawn and all of them land, and an output's
// edit never rewrites what the window did not show.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>

#include "core/models/json_reader.h"
#include "support/scripted_prompts.h"
#include "ui/remote_routing/routing_audio_tab.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_mirror.h"

namespace tvx::ui {
namespace {

constexpr const char* DEVICES = R"([{"index": 0, "name": "Carte", "max_output_channels": 8},
                                    {"index": 1, "name": "Casque", "max_output_channels": 2}])";
constexpr const char* TWO_OUTPUTS = R"([
  {"id": "A", "name": "Façade", "device_index": 0, "num_channels": 2, "channel_names": {"2": "Droite"}},
  {"id": "B", "name": "Retours", "device_index": 0, "num_channels": 4}])";

Json host_state(const std::string& outputs, const std::string& patch = "{}", const std::string& names = "{}") {
  return parse_json(std::string(R"({"audio_devices": )") + DEVICES + R"(, "audio_outputs": )" + outputs +
                    R"(, "audio_patch": )" + patch + R"(, "patch_names": )" + names + "}");
}

class RemoteRoutingAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.resize(960, 680);
    dialog.show();
    dialog.tabs()->setCurrentWidget(dialog.audio_tab());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 10000));
  }

  RoutingAudioTab& audio() { return *dialog.audio_tab(); }
  Json op(qsizetype i) const { return ops.at(i).at(0).value<Json>(); }
  Json last_op() const { return op(ops.size() - 1); }
  void click(int row, const std::string& output, int channel) {
    QCheckBox* box = audio().patch_box(row, output, channel);
    ASSERT_NE(box, nullptr) << row << " " << output << " " << channel;
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
  }
  bool ticked(int row, const std::string& output, int channel) {
    QCheckBox* box = audio().patch_box(row, output, channel);
    return box && box->isChecked();
  }
  // The host's echo of operation `i`'s patch.
  Json echo_of(qsizetype i, const std::string& outputs = TWO_OUTPUTS) {
    return host_state(outputs, op(i)["patch"].dump(), op(i)["patch_names"].dump());
  }

  std::shared_ptr<test::ScriptedPrompts> prompts = std::make_shared<test::ScriptedPrompts>();
  CoworkRoutingDialog dialog{nullptr, RoutingDialogServices{prompts, {}}};
  QSignalSpy ops{&dialog, &CoworkRoutingDialog::op_submitted};
};

TEST_F(RemoteRoutingAudio, TwoQuickClicksBothLand) {
  dialog.refresh(host_state(TWO_OUTPUTS, R"({"1": [{"output_id": "A", "ch": 1}]})"));
  // The grid: the name column, then each output's channels, named where the host names them.
  QTableWidget* table = audio()._patch_table;
  ASSERT_EQ(table->rowCount(), 10);
  ASSERT_EQ(table->columnCount(), 7);
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Canal patch");
  EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Façade\nDroite");
  EXPECT_EQ(table->horizontalHeaderItem(3)->text(), "Retours\nCh 1");
  EXPECT_EQ(table->columnWidth(0), 110);
  EXPECT_EQ(table->columnWidth(3), 90);
  EXPECT_EQ(table->rowHeight(0), 28);
  EXPECT_TRUE(ticked(0, "A", 1));
  EXPECT_TRUE(ops.isEmpty());

  // Two clicks before the host answers: the second carries the first.
  click(0, "B", 2);
  click(2, "A", 2);
  ASSERT_EQ(ops.size(), 2);
  EXPECT_EQ(op(0)["patch"], parse_json(R"({"1": [{"output_id": "A", "ch": 1}, {"output_id": "B", "ch": 2}]})"));
  EXPECT_EQ(op(1)["type"], "set_audio_patch");
  EXPECT_EQ(op(1)["patch"], parse_json(R"({"1": [{"output_id": "A", "ch": 1}, {"output_id": "B", "ch": 2}],
                                            "3": [{"output_id": "A", "ch": 2}]})"));
  // The host's echo of the first: the grid keeps showing both until the second's.
  dialog.refresh(echo_of(0));
  EXPECT_TRUE(audio().patch_pending());
  EXPECT_TRUE(ticked(0, "B", 2));
  EXPECT_TRUE(ticked(2, "A", 2));
  dialog.refresh(echo_of(1));
  EXPECT_FALSE(audio().patch_pending());
  EXPECT_TRUE(ticked(0, "B", 2));
  EXPECT_TRUE(ticked(2, "A", 2));

  // A name finished goes with the patch as it stands; unchanged, nothing goes.
  auto* name = qobject_cast<QLineEdit*>(table->cellWidget(3, 0));
  ASSERT_NE(name, nullptr);
  name->setFocus();
  QTest::keyClicks(name, "Voix");
  QTest::keyClick(name, Qt::Key_Return);
  QTest::keyClick(name, Qt::Key_Return);
  ASSERT_EQ(ops.size(), 3);
  EXPECT_EQ(last_op()["patch_names"], parse_json(R"({"4": "Voix"})"));
  EXPECT_EQ(last_op()["patch"], op(1)["patch"]);
  audio()._aout_list->setFocus();

  // A click the host refuses is undone by its next state, whatever that state changed.
  dialog.refresh(echo_of(2));
  ASSERT_FALSE(audio().patch_pending());
  click(5, "B", 4);
  ASSERT_TRUE(ticked(5, "B", 4));
  dialog.refresh(echo_of(2, R"json([
    {"id": "A", "name": "Façade (salle)", "device_index": 0, "num_channels": 2, "channel_names": {"2": "Droite"}},
    {"id": "B", "name": "Retours", "device_index": 0, "num_channels": 4}])json"));
  EXPECT_FALSE(audio().patch_pending());
  EXPECT_FALSE(ticked(5, "B", 4));
  EXPECT_TRUE(ticked(2, "A", 2));

  // Below "edit" the grid only shows the host's patch.
  dialog.set_access_level("control");
  EXPECT_FALSE(audio().patch_box(0, "A", 1)->isEnabled());
  const qsizetype sent = ops.size();
  audio().patch_box(0, "A", 2)->setChecked(true);
  EXPECT_EQ(ops.size(), sent);
}

TEST_F(RemoteRoutingAudio, ABoxSendsThePairItWasDrawnFor) {
  dialog.refresh(host_state(TWO_OUTPUTS, R"({"1": [{"output_id": "A", "ch": 1}]})"));
  QCheckBox* drawn = audio().patch_box(2, "B", 3);
  ASSERT_NE(drawn, nullptr);
  // The host removed output A while a gesture holds the grid as drawn: the column
  // that showed (B, 3) would now stand for (B, 5), which does not exist.
  dialog.set_gesture_test([] { return true; });
  dialog.refresh(host_state(R"([{"id": "B", "name": "Retours", "device_index": 0, "num_channels": 4}])"));
  ASSERT_EQ(audio().patch_box(2, "B", 3), drawn);
  click(2, "B", 3);
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0)["patch"], parse_json(R"({"3": [{"output_id": "B", "ch": 3}]})"));

  // Once the gesture ends the grid shows the host's columns, and (B, 3) is still ticked.
  dialog.set_gesture_test([] { return false; });
  QTRY_COMPARE(audio()._patch_table->columnCount(), 5);
  EXPECT_TRUE(ticked(2, "B", 3));
  EXPECT_EQ(audio().patch_box(0, "A", 1), nullptr);
}

TEST_F(RemoteRoutingAudio, UnknownDevicesAndWideOutputsSurviveARename) {
  // Device 7 is unplugged on the host; "Large" has 72 channels; the patch names an
  // output the host does not list and a channel above its output's count.
  dialog.refresh(host_state(
      R"([{"id": "W", "name": "Large", "device_index": 7, "num_channels": 72,
           "channel_names": {"1": "G", "70": "Sub"}}])",
      R"({"1": [{"output_id": "gone", "ch": 1}, {"output_id": "W", "ch": 80}, {"output_id": "W", "ch": 2}]})"));
  EXPECT_EQ(audio()._aout_device->currentText(), "(inconnu : 7)");
  EXPECT_EQ(audio()._aout_channels->value(), 64);
  ASSERT_NE(audio()._aout_chnames_grp, nullptr);
  EXPECT_EQ(audio()._aout_chnames_grp->findChildren<QLineEdit*>().size(), 72);

  audio()._aout_name->setFocus();
  audio()._aout_name->selectAll();
  QTest::keyClicks(audio()._aout_name, "Diffusion");
  QTest::keyClick(audio()._aout_name, Qt::Key_Return);
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0)["output"]["name"], "Diffusion");
  EXPECT_EQ(op(0)["output"]["device_index"], 7);
  // The host takes no count above 64 back: it goes at 64, its names above 64 kept.
  EXPECT_EQ(op(0)["output"]["num_channels"], 64);
  EXPECT_EQ(op(0)["output"]["channel_names"]["70"], "Sub");

  // Two channel names before the host answers: the second carries the first, and the
  // host's other names are kept.
  const auto fields = audio()._aout_chnames_grp->findChildren<QLineEdit*>();
  QLineEdit* ch3 = nullptr;
  QLineEdit* ch70 = nullptr;
  for (QLineEdit* field : fields) {
    if (field->placeholderText() == "Ch 3") ch3 = field;
    if (field->placeholderText() == "Ch 70") ch70 = field;
  }
  ASSERT_TRUE(ch3 && ch70);
  EXPECT_EQ(ch70->text(), "Sub");
  const qsizetype before = ops.size();
  ch3->setFocus();
  QTest::keyClicks(ch3, "Centre");
  QTest::keyClick(ch3, Qt::Key_Return);
  ch70->setFocus();
  ch70->selectAll();
  QTest::keyClick(ch70, Qt::Key_Backspace);
  QTest::keyClick(ch70, Qt::Key_Return);
  ASSERT_EQ(ops.size(), before + 2);
  EXPECT_TRUE(same_value(last_op()["output"]["channel_names"], parse_json(R"({"1": "G", "3": "Centre", "70": ""})")))
      << last_op()["output"]["channel_names"].dump();
  EXPECT_EQ(last_op()["output"]["device_index"], 7);

  // A click sends only what the host can store: the entries naming no output or no
  // channel of it are not sent back.
  audio()._aout_list->setFocus();
  click(0, "W", 5);
  EXPECT_EQ(last_op()["patch"], parse_json(R"({"1": [{"output_id": "W", "ch": 2}, {"output_id": "W", "ch": 5}]})"));

  // 72 is beyond the host's 64 channels: refused whole with the bound, never cut to 7,
  // and nothing goes.
  const qsizetype typed_from = ops.size();
  const int count = audio()._aout_channels->value();
  audio()._aout_channels->setFocus();
  audio()._aout_channels->selectAll();
  QTest::keyClicks(audio()._aout_channels, "72");
  QTest::keyClick(audio()._aout_channels, Qt::Key_Return);
  EXPECT_EQ(ops.size(), typed_from);
  EXPECT_EQ(audio()._aout_channels->text(), "72");
  EXPECT_EQ(audio()._aout_channels->value(), count);
  EXPECT_TRUE(marked_invalid(audio()._aout_channels));
  EXPECT_TRUE(audio()._aout_channels->toolTip().contains("64")) << audio()._aout_channels->toolTip().toStdString();
  // A count it takes goes, and its name fields follow it before the host answers.
  audio()._aout_channels->selectAll();
  QTest::keyClicks(audio()._aout_channels, "7");
  QTest::keyClick(audio()._aout_channels, Qt::Key_Return);
  ASSERT_EQ(ops.size(), typed_from + 1);
  EXPECT_EQ(last_op()["output"]["num_channels"], 7);
  EXPECT_FALSE(marked_invalid(audio()._aout_channels));
  EXPECT_EQ(audio()._aout_chnames_grp->findChildren<QLineEdit*>().size(), 7);
  audio()._aout_list->setFocus();

  // Removing the output asks first.
  prompts->answers = {1};
  QTest::mouseClick(audio()._audio_output_del, Qt::LeftButton);
  ASSERT_EQ(prompts->questions.size(), 1u);
  EXPECT_TRUE(prompts->questions[0].question.text.contains(QStringLiteral("« Large »")));
  EXPECT_NE(last_op()["type"], "remove_audio_output");
}

}  // namespace
}  // namespace tvx::ui
