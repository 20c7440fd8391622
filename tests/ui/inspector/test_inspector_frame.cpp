// The inspector's frame offscreen, over a real show session: its states, the page of
// each kind, the teardown of the previous page.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/enum_values.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "session/show_session.h"
#include "support/cue_table_fixture.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"

namespace tvx::ui {
namespace {

using testing::make_cue;
using testing::make_group;

// Sends the pending DeferredDelete events at once. A test body runs no event loop, so an object
// given to deleteLater stays alive until this call. The tests rely on that gap: they look at a
// torn-down page before the call, to see that it still exists, and after it, to see that it is
// gone.
void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The kind that gets a page in these tests: a button that reloads the panel from its
// own click, as the group page does for a child.
constexpr CueType PAGED = CueType::WAIT;

// Holds a panel over a session with scripted prompts, so no dialog waits for an answer. Cues go
// straight into the session's list through add(), and a test then loads them by id; there is no
// table or window in between.
class InspectorFrame : public ::testing::Test {
 protected:
  // The page builder captures this fixture, because its button reads reload_to, so the
  // registration is made again for each test before a PAGED cue is loaded.
  void SetUp() override {
    Settings::get().autosave_enabled = false;
    Settings::get().osc_server_enabled = false;
    SessionServices services(prompts, Settings::get());
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    InspectorPanel::register_page(PAGED, [this](InspectorPanel& p, const CuePtr&) {
      auto* reload = new QPushButton("reload");
      p.type_layout()->addWidget(reload);
      // Kept under a name so that a test can fetch the button of the current page, and can tell it
      // from the button of the previous one.
      p.keep_page_widget("_reload", reload);
      // reload_to is read at the click, not when the page is built, so a test may load the cue
      // first and choose the target afterwards. With the panel as context, the connection ends
      // with the panel as well as with the button.
      QObject::connect(reload, &QPushButton::clicked, &p, [this, &p] { p.load_cue(reload_to); });
    });
    panel = std::make_unique<InspectorPanel>(*session, colours);
  }
  // The panel goes first because it was built on a reference to the session. The flush then
  // deletes what either of them left to a deferred delete, so nothing is carried into the next
  // test.
  void TearDown() override {
    panel.reset();
    session.reset();
    flush_deletes();
  }

  CuePtr add(CueType kind, const std::string& name = "", const std::string& number = "") {
    CuePtr cue = make_cue(kind, name, number);
    session->cuelist()->add_cue(cue);
    return cue;
  }
  // Asks the parent widget for its children, not the layout for its items. A widget taken out of
  // the layout remains a child until it is deleted, so this list also shows an old page that still
  // waits for its delete.
  QList<QWidget*> page_widgets() const {
    return panel->type_layout()->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  }
  // Finds the label by its French text, so it works only while the interface is in French. Items
  // without a widget, such as the closing stretch, give a null pointer that the cast passes
  // through.
  QLabel* fallback_label() const {
    for (int i = 0; i < panel->type_layout()->count(); ++i) {
      auto* label = qobject_cast<QLabel*>(panel->type_layout()->itemAt(i)->widget());
      if (label && label->text() == "Pas de réglages supplémentaires.") return label;
    }
    return nullptr;
  }
  // Requires every sign of the empty state together. A count of 0 means that even the stretch that
  // closes a loaded page is gone.
  bool empty_state() const {
    return !panel->current_cue() && panel->header()->text() == "Aucune cue sélectionnée" &&
           !panel->test_button()->isEnabled() && !panel->stop_test_button()->isEnabled() &&
           panel->type_layout()->count() == 0;
  }

  test::ScriptedShowPrompts prompts;
  test::ScriptedPrompts colours;
  tvx::testing::TempFolder assets{"tvx-assets"};
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
  std::string reload_to;
};

TEST_F(InspectorFrame, LoadAndClearMoveBetweenTheEmptyAndShowingStates) {
  EXPECT_TRUE(empty_state());
  EXPECT_EQ(panel->tabs()->currentIndex(), 0);
  EXPECT_EQ(panel->tabs()->tabText(0), "Identité");
  EXPECT_EQ(panel->tabs()->tabText(1), "Réglages");

  const CuePtr automatic = add(CueType::AUDIO, "auto");
  const CuePtr marked = add(CueType::TEXT, "marked", "A");
  marked->armed = false;
  marked->flagged = true;
  marked->color = "#ff0000";
  marked->pre_wait = 2.5;
  marked->post_wait = 1.25;
  marked->auto_continue = true;
  auto group = make_group("G", {make_cue(CueType::OSC, "child", "C")});
  session->cuelist()->add_cue(group);

  // Set after the cue has joined the list, so that this value is the one the panel reads. The
  // "_auto_" prefix never reaches the field: "_auto_7" leaves the text empty and shows "7 (auto)"
  // as the placeholder.
  automatic->number = "_auto_7";  // as the list numbers a cue at position 7
  panel->load_cue(automatic->id);
  EXPECT_EQ(panel->identity().num_edit()->text(), "");
  EXPECT_EQ(panel->identity().num_edit()->placeholderText(), "7 (auto)");
  panel->load_cue(marked->id);
  EXPECT_EQ(panel->identity().num_edit()->text(), "A");
  EXPECT_EQ(panel->identity().num_edit()->placeholderText(), "");
  EXPECT_EQ(panel->identity().pre_wait_spin()->value(), 2.5);
  EXPECT_FALSE(panel->identity().armed_check()->isChecked());
  EXPECT_TRUE(panel->identity().flagged_check()->isChecked());
  EXPECT_TRUE(panel->test_button()->isEnabled() && panel->stop_test_button()->isEnabled());

  // A cue inside a group shows as a top-level one.
  const CuePtr child = group->children.front();
  // Only the group was added to the list, so this load succeeds only if the lookup by id goes down
  // into the children.
  panel->load_cue(child->id);
  EXPECT_EQ(panel->current_cue_id(), child->id);
  EXPECT_EQ(panel->identity().name_edit()->text(), "child");

  // Loads the cue whose fields differ from the defaults, so that clear() has something to reset:
  // armed goes from off back to on, and the waits from 2.5 and 1.25 back to 0.
  panel->load_cue(marked->id);
  panel->clear();
  EXPECT_TRUE(empty_state());
  EXPECT_EQ(panel->identity().num_edit()->placeholderText(), "");
  EXPECT_EQ(panel->identity().num_edit()->text(), "");
  EXPECT_TRUE(panel->identity().armed_check()->isChecked());
  EXPECT_FALSE(panel->identity().flagged_check()->isChecked());
  EXPECT_FALSE(panel->identity().auto_continue_check()->isChecked());
  EXPECT_EQ(panel->identity().pre_wait_spin()->value(), 0.0);
  EXPECT_EQ(panel->identity().post_wait_spin()->value(), 0.0);

  // An id the list does not hold, while a cue is shown: the empty state, no message.
  panel->load_cue(marked->id);
  panel->load_cue("gone");
  EXPECT_TRUE(empty_state());
  EXPECT_FALSE(panel->current_cue_id());
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(InspectorFrame, EveryKindGetsItsHeaderAndItsPageOrTheFallbackLabel) {
  // The spy covers the whole loop: filling the fields changes their values, and none of that may
  // be announced as an edit by the user.
  QSignalSpy changed(panel.get(), &InspectorPanel::cue_changed);
  for (const std::string_view value : EnumValues<CueType>::values) {
    const auto kind = from_value<CueType>(value);
    SCOPED_TRACE(std::string(value));
    const CuePtr cue = add(kind, "n", "1");
    cue->pre_wait = 5000.125;  // outside the field's range: loading must not write it back
    // Read back after add(), since the check is that loading keeps what the cue held, not that the
    // list kept the "1" given here to each cue.
    const std::string stored_number = cue->number;
    panel->load_cue(cue->id);
    EXPECT_EQ(panel->header()->text(), QString::fromStdString(std::string(cue->icon())) + "  Cue " + kind_name(kind));
    EXPECT_TRUE(panel->test_button()->isEnabled());
    // Compares two truths, so it holds for any set of registered pages: a kind with a page must
    // not show the label, and a kind without one must.
    EXPECT_EQ(fallback_label() != nullptr, !InspectorPanel::has_page(kind));
    if (QLabel* label = fallback_label()) {
      EXPECT_EQ(label->styleSheet().toStdString(), "color: " + std::string(c("text_muted")) + ";");
    }
    // The page's sections stay at the top: a stretch closes the layout.
    QLayoutItem* last = panel->type_layout()->itemAt(panel->type_layout()->count() - 1);
    EXPECT_TRUE(last && last->spacerItem());
    // An exact comparison is sound here, since 5000.125 has an exact binary form. A value clamped
    // or rounded by the field and written back would differ.
    EXPECT_EQ(cue->pre_wait, 5000.125);
    EXPECT_EQ(cue->number, stored_number);
    EXPECT_EQ(cue->name, "n");
  }
  EXPECT_EQ(changed.count(), 0);
  ASSERT_TRUE(InspectorPanel::has_page(PAGED));
  const CuePtr separator = add(CueType::SEPARATOR);
  panel->load_cue(separator->id);
  EXPECT_EQ(panel->header()->text(), "?  Cue Séparateur");
  EXPECT_EQ(panel->type_layout()->count(), 2);  // the label above the stretch
}

// The header names the kind in the interface language, never by its stored value.
TEST_F(InspectorFrame, TheHeaderNamesTheKindInTheInterfaceLanguage) {
  const std::pair<CueType, const char*> french[] = {
      {CueType::AUDIO, "Audio"},          {CueType::VIDEO, "Vidéo"},         {CueType::IMAGE, "Image"},
      {CueType::STREAM, "Flux"},          {CueType::MIDI, "MIDI"},           {CueType::OSC, "OSC"},
      {CueType::GROUP, "Groupe"},         {CueType::FADE, "Fondu"},          {CueType::STOP, "Stop"},
      {CueType::WAIT, "Attente"},         {CueType::GO_TO, "Aller à"},       {CueType::PLAY, "Play"},
      {CueType::PAUSE, "Pause"},          {CueType::PJLINK, "PJLink"},       {CueType::HTTP, "HTTP"},
      {CueType::VISCA, "VISCA"},          {CueType::ONVIF, "ONVIF"},         {CueType::TCP_UDP, "TCP/UDP"},
      {CueType::MQTT, "MQTT"},            {CueType::IN_VIDEO, "Entrée vidéo"}, {CueType::IN_AUDIO, "Entrée audio"},
      {CueType::TEXT, "Texte"},           {CueType::SEPARATOR, "Séparateur"}};
  // Ties the table to the enum: a kind added to CueType stops the test here until it has a French
  // name above.
  ASSERT_EQ(std::size(french), EnumValues<CueType>::values.size());
  const CuePtr text = add(CueType::TEXT);
  for (const auto& [kind, name] : french) {
    panel->load_cue(add(kind)->id);
    // Only the end is compared, so the icon before the two spaces is left out of this check.
    EXPECT_TRUE(panel->header()->text().endsWith(QStringLiteral("  Cue ") + QString::fromUtf8(name)))
        << panel->header()->text().toStdString();
  }
  // The language is global, so the two headers are copied and French is restored before anything
  // is checked. The same panel serves both languages, which shows that the kind's name is looked
  // up at each load.
  i18n::set_language("en");
  panel->load_cue(text->id);
  const QString english = panel->header()->text();
  panel->load_cue(add(CueType::VIDEO)->id);
  const QString video = panel->header()->text();
  i18n::set_language(i18n::FRENCH);
  EXPECT_TRUE(english.endsWith("  Text cue")) << english.toStdString();
  EXPECT_TRUE(video.endsWith("  Video cue")) << video.toStdString();
}

TEST_F(InspectorFrame, OldPageWidgetsAreGoneAfterAReload) {
  const CuePtr cue = add(PAGED, "w");
  panel->load_cue(cue->id);
  // QPointer turns null when its widget is deleted, so the widgets can be checked after the flush
  // without touching freed memory.
  std::vector<QPointer<QWidget>> old;
  for (QWidget* w : page_widgets()) old.emplace_back(w);
  ASSERT_FALSE(old.empty());
  QPointer<QWidget> kept = panel->page_widget("_reload");
  ASSERT_TRUE(kept);

  panel->load_cue(cue->id);  // the same cue again still builds a new page
  EXPECT_TRUE(kept);         // deferred: still there until the event loop runs
  // Compared before the flush, while the old button still exists; once it is deleted, a new button
  // could be given the same address.
  EXPECT_NE(panel->page_widget("_reload"), kept.data());
  flush_deletes();
  for (const auto& w : old) EXPECT_FALSE(w);
  EXPECT_TRUE(panel->page_widget("_reload"));
  // Counted after the flush, because page_widgets() would otherwise include the old page along
  // with the new one.
  EXPECT_EQ(page_widgets().size(), old.size());

  panel->clear();
  flush_deletes();
  EXPECT_EQ(panel->page_widget("_reload"), nullptr);  // a torn-down page reads as absent
  EXPECT_TRUE(page_widgets().empty());
}

TEST_F(InspectorFrame, APageReloadingThePanelFromItsOwnSignalSurvives) {
  const CuePtr first = add(PAGED, "first");
  const CuePtr second = add(CueType::MIDI, "second");
  // The targets are a cue of another kind, the very cue being shown, and an id the list does not
  // hold.
  for (const std::string& target : {second->id, first->id, std::string("gone")}) {
    SCOPED_TRACE(target);
    panel->load_cue(first->id);
    reload_to = target;
    auto* button = qobject_cast<QPushButton*>(panel->page_widget("_reload"));
    ASSERT_TRUE(button);
    // The click runs load_cue() inside the button's own signal. Deleting the button there would
    // destroy the sender while its click handler is still on the stack; the deferred delete waits
    // for the flush below.
    button->click();  // its page is torn down while it emits
    flush_deletes();
    // After "gone" the panel shows no cue and the id is empty, so value_or() supplies the word
    // that equals the target.
    EXPECT_EQ(panel->current_cue_id().value_or("gone"), target);
  }
}

TEST_F(InspectorFrame, RefreshTimingTouchesOnlyTheShownCuesTimingFields) {
  const CuePtr shown = add(CueType::AUDIO, "shown");
  const CuePtr other = add(CueType::AUDIO, "other");
  panel->load_cue(shown->id);
  // Holds the widgets themselves, so the later comparison fails if the page was rebuilt, even with
  // an identical content.
  const auto page = page_widgets();
  QSignalSpy changed(panel.get(), &InspectorPanel::cue_changed);

  shown->pre_wait = 3.0;
  shown->auto_follow = true;
  shown->name = "renamed elsewhere";
  // The shown cue's pre-wait is already 3.0 in the model, so a refresh that ignored the id would
  // show it here; the field must still read 0.0.
  panel->refresh_timing(other->id);
  EXPECT_EQ(panel->identity().pre_wait_spin()->value(), 0.0);
  panel->refresh_timing(shown->id);
  EXPECT_EQ(panel->identity().pre_wait_spin()->value(), 3.0);
  EXPECT_EQ(panel->identity().name_edit()->text(), "shown");  // the rest stays as it was
  EXPECT_EQ(page_widgets(), page);
  EXPECT_EQ(shown->name, "renamed elsewhere");
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(InspectorFrame, TheTestButtonsNameTheShownCueOnly) {
  QSignalSpy test(panel.get(), &InspectorPanel::test_cue_requested);
  QSignalSpy stop(panel.get(), &InspectorPanel::stop_test_requested);
  std::vector<std::string> hooked;
  // The callback and the signal are two separate ways out of the same button, and one click must
  // use each of them once.
  panel->on_test_cue = [&hooked](const std::string& id) { hooked.push_back(id); };
  panel->test_button()->click();  // disabled while empty
  EXPECT_EQ(test.count(), 0);

  const CuePtr cue = add(CueType::SEPARATOR);
  panel->load_cue(cue->id);
  panel->test_button()->click();
  panel->stop_test_button()->click();
  ASSERT_EQ(test.count(), 1);
  EXPECT_EQ(test.at(0).at(0).toString().toStdString(), cue->id);
  EXPECT_EQ(stop.count(), 1);
  EXPECT_EQ(hooked, std::vector<std::string>{cue->id});
}

// Covers the three sorts of item a layout holds: a widget, a nested layout with its own widget,
// and a stretch. Both labels become children of host, which would delete them at the end of the
// scope in any case, so the checks come while host is alive.
TEST_F(InspectorFrame, ClearLayoutEmptiesNestedLayoutsAndDefersTheDeletes) {
  QWidget host;
  auto* outer = new QVBoxLayout(&host);
  auto* nested = new QHBoxLayout;
  QPointer<QWidget> a = new QLabel("a");
  QPointer<QWidget> b = new QLabel("b");
  outer->addWidget(a);
  outer->addLayout(nested);
  nested->addWidget(b);
  outer->addStretch();
  InspectorPanel::_clear_layout(outer);
  EXPECT_EQ(outer->count(), 0);
  EXPECT_TRUE(a && b);
  flush_deletes();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

}  // namespace
}  // namespace tvx::ui
