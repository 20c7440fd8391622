// A window whose edits the open show refuses (a collaboration client below "edit"):
// every gesture of the inspector writes nothing into the cue and records nothing, the
// refusal is said once, and the widget shows the cue's value again once the event loop
// has turned. The real session, the real audio, wait and HTTP pages, offscreen.
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "audio/console/console_clipboard.h"
#include "core/models/cue_control.h"
#include "core/models/cue_devices.h"
#include "session/show_records.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/page_kit.h"
#include "ui/inspector_control/control_pages.h"
#include "ui/inspector_control/target_page.h"
#include "audio_page_fixture.h"

namespace tvx::ui::testing {
namespace {

// Both the answer given by the rule and the text expected on the status line, so the test also
// checks that the reason reaches the operator unaltered.
const QString REFUSAL = QStringLiteral("Modification refusée : accès Contrôle");

class RefusedEdits : public AudioPageFixture {
 public:
  // The base SetUp comes first because it provides the session used here. The wait and HTTP rows
  // need pages registered in addition to the audio ones. The last rule ignores its argument and
  // returns the refusal text, so whatever kind of edit is asked about is refused.
  void SetUp() override {
    AudioPageFixture::SetUp();
    register_control_pages();
    said_hook = session->on_status([this](const QString& text, int) { said.push_back(text.toStdString()); });
    rules = session->role().set({[] { return true; }, [] { return true; },
                                 [](std::string_view) { return std::optional<QString>(REFUSAL); }});
  }
  // Both subscriptions are dropped before the base TearDown, while the session they were made on
  // is still there. The status handler captures `this` and writes to `said`, so it must not
  // outlive the fixture.
  void TearDown() override {
    rules = {};
    said_hook = {};
    AudioPageFixture::TearDown();
  }

  // Focus on `w` inside the shown panel, as the operator's click gives it.
  void focus_on(QWidget* w) {
    panel->show();
    // Qt gives keyboard focus only inside the active window; without this the widget would merely
    // be remembered as the one to focus later.
    QApplication::setActiveWindow(panel.get());
    w->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
  }
  // The turn of the event loop after the gesture, and the torn-down page gone.
  static void turn() {
    QCoreApplication::processEvents();
    // processEvents does not carry out deleteLater when called outside a running event loop, so
    // the pending deletions are delivered explicitly. Otherwise widgets of a replaced page would
    // still exist when the row looks its field up again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Holding these keeps the status handler and the rules in force; assigning an empty one ends
  // them.
  Subscription said_hook;
  Subscription rules;
  std::vector<std::string> said;  // the status line
};

// The values differ from what the gestures below try to set, for instance a start of 1.25 against
// 3.0 and 0.5, or "compressor" against "delay". A widget that kept the refused value can therefore
// be told from one that went back to the cue. Each row gets a new cue.
std::shared_ptr<AudioCue> audio_cue() {
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = AudioPageFixture::FILE_PATH;
  cue->name = "Pluie";
  cue->start_time = 1.25;
  cue->volume = -6.0;
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  cue->afx_type = "compressor";
  cue->volume_env.set({{0.5, -3.0}});
  return cue;
}

// Each row builds a cue, makes one gesture and says how to recognise the restored widget. The
// callbacks look their widgets up through the fixture when they run instead of holding pointers,
// because the page may have been rebuilt between the gesture and the check.
TEST_F(RefusedEdits, NoGestureWritesAndEachShowsTheCueAgain) {
  struct Case {
    const char* what;
    std::function<CuePtr()> cue;
    // The operator's gesture on the shown page.
    std::function<void(RefusedEdits&)> edit;
    // Once the loop has turned: the widget, found again, shows the cue's value.
    std::function<bool(RefusedEdits&, const Cue&)> shows_cue;
  };
  const auto audio = [] { return audio_cue(); };
  // The cast is to a reference, so a row paired with the wrong kind of cue throws std::bad_cast
  // instead of going on with a null pointer.
  const auto as_audio = [](const Cue& cue) -> const AudioCue& { return dynamic_cast<const AudioCue&>(cue); };
  const Case cases[] = {
      {"name field, focused", audio,
       [](RefusedEdits& f) {
         QLineEdit* name = f.panel->identity().name_edit();
         f.focus_on(name);
         name->selectAll();
         QTest::keyClicks(name, "Tonnerre");
         QTest::keyClick(name, Qt::Key_Return);
         // Return commits the text but leaves the focus in place. The field therefore has to take
         // the cue's name back while it is still the focus widget.
         EXPECT_EQ(QApplication::focusWidget(), name);
       },
       [](RefusedEdits& f, const Cue& cue) { return f.panel->identity().name_edit()->text().toStdString() == cue.name; }},
      {"colour swatch", audio, [](RefusedEdits& f) { f.panel->identity().color_button("#b0cdf0")->click(); },
       [](RefusedEdits& f, const Cue& cue) { return f.panel->identity().current_color().toStdString() == cue.color; }},
      {"start spin box", audio, [](RefusedEdits& f) { f.field<QDoubleSpinBox>("_audio_start")->setValue(3.0); },
       [as_audio](RefusedEdits& f, const Cue& cue) {
         return f.field<QDoubleSpinBox>("_audio_start")->value() == as_audio(cue).start_time;
       }},
      {"effect combo box", audio, [](RefusedEdits& f) { select_by_data(f.effects()->combo(), QString("delay")); },
       [as_audio](RefusedEdits& f, const Cue& cue) { return f.effects()->current_type() == as_audio(cue).afx_type; }},
      {"master fader", audio, [](RefusedEdits& f) { f.mixer()->master_sl()->setValue(-20); },
       [as_audio](RefusedEdits& f, const Cue& cue) {
         // The slider holds integers, so the cue's volume is cut to one before comparing: -6.0
         // gives -6, against the -20 that was tried.
         return f.mixer()->master_sl()->value() == static_cast<int>(as_audio(cue).volume);
       }},
      {"waveform trim", audio, [](RefusedEdits& f) { emit f.waveform->start_changed(0.5); },
       [as_audio](RefusedEdits& f, const Cue& cue) {
         // The trim is shown in two places. The spin box must still read 1.25, and the waveform's
         // most recent load must start there too, which undoes the 0.5 it announced.
         return f.field<QDoubleSpinBox>("_audio_start")->value() == as_audio(cue).start_time &&
                f.waveform->loads.back().start == as_audio(cue).start_time;
       }},
      {"waveform envelope", audio, [](RefusedEdits& f) { emit f.waveform->envelope_changed(EnvPoints{{1.0, -12.0}}); },
       [as_audio](RefusedEdits& f, const Cue& cue) {
         return f.waveform->envelope == as_audio(cue).volume_env.points_unsafe_gui();
       }},
      {"file chooser", audio,
       [](RefusedEdits& f) {
         // A path is queued as the answer the chooser would give. `files` staying empty shows that
         // the refusal comes before the chooser opens, and the unused answer is then removed so
         // that no later row can consume it.
         f.prompts.paths.push_back("/show/other.wav");
         f.field<QPushButton>("_audio_browse")->click();
         EXPECT_TRUE(f.prompts.files.empty()) << "no file is offered for a change the show refuses";
         f.prompts.paths.clear();
       },
       [as_audio](RefusedEdits& f, const Cue& cue) {
         return f.field<QLineEdit>("_audio_file")->text().toStdString() == as_audio(cue).file_path;
       }},
      {"wait duration", [] {
         auto wait = std::make_shared<WaitCue>();
         wait->wait_duration = 2.0;
         return CuePtr(wait);
       },
       [](RefusedEdits& f) { f.field<QDoubleSpinBox>(target_field::WAIT)->setValue(9.0); },
       [](RefusedEdits& f, const Cue& cue) {
         return f.field<QDoubleSpinBox>(target_field::WAIT)->value() == dynamic_cast<const WaitCue&>(cue).wait_duration;
       }},
      {"HTTP preset, several fields in one gesture", [] { return CuePtr(std::make_shared<HttpCue>()); },
       [](RefusedEdits& f) {
         // Two combo boxes are moved, yet the loop below accepts only one refusal message for the
         // whole row.
         f.field<QComboBox>("_http_product")->setCurrentIndex(1);
         f.field<QComboBox>("_http_action")->setCurrentIndex(1);
       },
       [](RefusedEdits& f, const Cue& cue) {
         // The cue is default-built, so its URL and body are the reference: anything the preset
         // filled in must be gone from both fields.
         const auto& http = dynamic_cast<const HttpCue&>(cue);
         return f.field<QLineEdit>("url")->text().toStdString() == http.url &&
                f.field<QPlainTextEdit>("body")->toPlainText().toStdString() == http.body;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CuePtr cue = c.cue();
    session->cuelist()->add_cue(cue);
    panel->load_cue(cue->id);
    // The cue's content and the record revision are read after add_cue and load_cue, so what those
    // calls change is not counted against the gesture.
    const Json before = cue->to_dict();
    const auto revision = session->records().revision();
    QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
    // Messages collected while the cue was added and loaded, or by the previous row, would break
    // the exact comparison below.
    said.clear();

    c.edit(*this);

    // These checks run before the event loop turns: the write must be refused during the gesture
    // itself, not made and then taken back. Only the widget is allowed to catch up later.
    EXPECT_EQ(cue->to_dict(), before);
    EXPECT_EQ(session->records().revision(), revision);
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(said, std::vector<std::string>{REFUSAL.toStdString()});
    turn();
    EXPECT_TRUE(c.shows_cue(*this, *cue));
    // Putting the cue's value back changes the widget again. A second message here would mean that
    // the restoration had been treated as another edit and refused in turn.
    EXPECT_EQ(said.size(), 1u);
  }
}

}  // namespace
}  // namespace tvx::ui::testing
