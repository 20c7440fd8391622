// A collaborator's edit of the shown cue, written into the inspector in place: the
// focus widget spared, the mixer's rules, reloads for kinds without an in-place table,
// surface lists refilled from a routing, and a page torn down meanwhile.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/models/cue_messages.h"
#include "core/models/json_values.h"
#include "core/settings.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector_control/message_pages.h"
#include "video_page_fixture.h"

namespace tvx::ui::testing {
namespace {

using RemoteValues = VideoPageFixture;

// "host-only" is not among the local surfaces, nor in the routing used further down, so the
// surface list has to carry it as an extra entry.
std::shared_ptr<VideoCue> video_cue() {
  auto cue = std::make_shared<VideoCue>();
  cue->file_path = "/show/clip.mp4";
  cue->name = "Vidéo";
  cue->surface_id = "host-only";
  return cue;
}

// Focus on `w` inside the shown panel, as the operator's click gives it.
void focus_on(InspectorPanel& panel, QWidget* w) {
  panel.show();
  // setFocus only takes effect at once in the active window, and processEvents lets the resulting
  // events arrive before a test checks the focus widget.
  QApplication::setActiveWindow(&panel);
  w->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
}

TEST_F(RemoteValues, NoCueOrAnotherCueChangesNothing) {
  auto other = video_cue();
  // No cue is loaded yet, so there is nothing to write into and the call answers false.
  EXPECT_FALSE(panel->apply_remote_values(*other));
  auto cue = show(video_cue());
  other->name = "Autre";
  // `other` was made by the same helper as the shown cue but is a separate cue, so its new name
  // must not reach the identity tab.
  EXPECT_FALSE(panel->apply_remote_values(*other));
  EXPECT_EQ(panel->identity().name_edit()->text(), QStringLiteral("Vidéo"));
  // The early return must not leave the updating guard raised.
  EXPECT_FALSE(panel->updating().active());
}

TEST_F(RemoteValues, FieldsInPlaceSparingTheFocusWidget) {
  auto cue = show(video_cue());
  // Kept to compare addresses later: the same widget afterwards proves that the page was filled in
  // place and not rebuilt.
  QWidget* const page_field = panel->page_widget("_vid_pos_x");
  auto* name = panel->identity().name_edit();
  focus_on(*panel, name);
  ASSERT_EQ(QApplication::focusWidget(), name);
  // setText does not emit editingFinished or textEdited, so this stands for text typed but not yet
  // committed.
  name->setText(QStringLiteral("Tapé ici"));
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  // The received edit is already in the cue when apply_remote_values runs; the call only brings
  // the widgets into line with the model.
  cue->name = "Distant";
  cue->notes = "Notes distantes";
  cue->number = "_auto_7";
  cue->pre_wait = 2.5;
  cue->pos_x = 77;
  cue->scale_x = 200.0;
  cue->scale_y = 50.0;
  cue->start_time = 1.5;
  ASSERT_TRUE(panel->apply_remote_values(*cue));
  // Widget and cue now differ on purpose. The unfinished text stays on screen, and the received
  // name must not be overwritten by it.
  EXPECT_EQ(name->text(), QStringLiteral("Tapé ici"));
  EXPECT_EQ(cue->name, "Distant");
  EXPECT_EQ(panel->identity().notes_edit()->toPlainText(), QStringLiteral("Notes distantes"));
  // A number of the form "_auto_7" is not displayed: the field stays empty although the cue holds
  // a value.
  EXPECT_EQ(panel->identity().num_edit()->text(), QString());
  EXPECT_EQ(panel->identity().pre_wait_spin()->value(), 2.5);
  // In place: the same page, its fields showing the cue, nothing written back.
  EXPECT_EQ(panel->page_widget("_vid_pos_x"), page_field);
  EXPECT_EQ(field<QSpinBox>("_vid_pos_x")->value(), 77);
  EXPECT_EQ(field<QDoubleSpinBox>("_video_start")->value(), 1.5);
  ASSERT_FALSE(waveform->markers.empty());
  // The last marker set on the waveform begins at the received start time, so the trim display
  // follows along with the spin box.
  EXPECT_EQ(waveform->markers.back().first, 1.5);
  EXPECT_EQ(announced.count(), 0);
  EXPECT_FALSE(panel->updating().active());
  // The locked ratio is taken again from the received scales.
  field<QCheckBox>("_vid_lock")->setChecked(true);
  // The received scales are 200 and 50, a ratio of 0.25. Setting the width to 100 must therefore
  // give a height of 100 × 50 / 200 = 25. A ratio remembered from when the page was loaded would
  // not take the received values into account.
  field<QDoubleSpinBox>("_vid_scale_x")->setValue(100.0);
  EXPECT_DOUBLE_EQ(cue->scale_y, 25.0);
}

TEST_F(RemoteValues, MixerLevelsAndLinks) {
  auto cue = show(video_cue());
  auto* mixer = field<MixerSection>("_vid_mixer");
  ASSERT_NE(mixer, nullptr);
  // This slider holds the focus, so the -20 received for channel 3 must leave it where it is.
  auto* third = mixer->ch_sliders().at(3);
  focus_on(*panel, third);
  ASSERT_EQ(QApplication::focusWidget(), third);
  const int third_before = third->value();
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  // The sliders take whole numbers by dropping the fraction, not by rounding: -6.7 is shown as -6,
  // and -12.9 for channel 4 as -12.
  cue->volume = -6.7;
  cue->faders = {{"3", -20.0}, {"4", -12.9}};
  cue->fader_links = {true, true, false, false, false};
  ASSERT_TRUE(panel->apply_remote_values(*cue));
  EXPECT_EQ(mixer->master_sl()->value(), -6);
  EXPECT_EQ(third->value(), third_before);
  EXPECT_EQ(mixer->ch_sliders().at(4)->value(), -12);
  // Channel 1 has no entry in the received faders, and a missing entry is shown as -90.
  EXPECT_EQ(mixer->ch_sliders().at(1)->value(), -90);
  EXPECT_TRUE(mixer->link_buttons()[0]->isChecked());
  EXPECT_TRUE(mixer->link_buttons()[1]->isChecked());
  EXPECT_FALSE(mixer->link_buttons()[2]->isChecked());
  EXPECT_EQ(announced.count(), 0);
  // Showing -90 for the absent channels must not add them to the cue: it still holds just "3" and
  // "4".
  EXPECT_EQ(cue->faders.size(), 2u);
}

// Both kinds must end up showing the received values, but by different routes: the text page is
// replaced by a new one, while the image page keeps its widgets.
TEST_F(RemoteValues, KindsWithoutAnInPlaceTableAreLoadedAgain) {
  register_message_pages();
  struct Case {
    const char* name;
    CuePtr cue;
    const char* field;
  };
  auto text = std::make_shared<TextCue>();
  text->text = "Avant";
  auto image = std::make_shared<ImageCue>();
  const Case cases[] = {
      {"text", text, "_txt_edit"},
      {"image", image, "_img_pos_x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.cue);
    QWidget* before = panel->page_widget(c.field);
    ASSERT_NE(before, nullptr);
    c.cue->name = "Distant";
    // On a pointer, dynamic_cast gives null for the other kind, so each pass changes only the
    // field its own cue has.
    if (auto* t = dynamic_cast<TextCue*>(c.cue.get())) t->text = "Après";
    if (auto* i = dynamic_cast<ImageCue*>(c.cue.get())) i->pos_x = 12;
    ASSERT_TRUE(panel->apply_remote_values(*c.cue));
    EXPECT_EQ(panel->identity().name_edit()->text(), QStringLiteral("Distant"));
    // A different address for the same field name means the page was built again. The old pointer
    // is only compared, never followed, since its widget may be gone.
    const bool reloaded = panel->page_widget(c.field) != before;
    EXPECT_EQ(reloaded, c.cue->cue_type == CueType::TEXT);
    if (c.cue->cue_type == CueType::TEXT) {
      EXPECT_EQ(field<QTextEdit>("_txt_edit")->toPlainText(), QStringLiteral("Après"));
    } else {
      EXPECT_EQ(field<QSpinBox>("_img_pos_x")->value(), 12);
    }
  }
}

TEST_F(RemoteValues, RoutingRefillsTheShownSurfaceList) {
  register_message_pages();
  const Json routing = Json::parse(R"({"video_surfaces": [{"id": "h1", "name": "Hôte"}]})");
  // A video cue whose surface the host lacks: kept as the extra entry, selected.
  auto cue = show(video_cue());
  panel->set_cowork_routing(&routing);
  auto* surfaces = field<QComboBox>("_video_surface");
  // Three entries: the one at index 0, the host's "h1" at index 1, and the extra one for the cue's
  // own surface.
  ASSERT_EQ(surfaces->count(), 3);
  EXPECT_EQ(surfaces->itemData(1).toString(), QStringLiteral("h1"));
  EXPECT_EQ(surfaces->currentText(), QStringLiteral("(surface non locale)"));
  EXPECT_EQ(surfaces->currentData().toString(), QStringLiteral("host-only"));
  // Refilling the list moves its selection, and that must not be written into the cue as if the
  // operator had chosen a surface.
  EXPECT_EQ(cue->surface_id, "host-only");
  // No routing: the local list at once.
  panel->set_cowork_routing(nullptr);
  // findData gives -1 when no entry matches, so the host's surface has left the list without the
  // cue being loaded again.
  EXPECT_EQ(field<QComboBox>("_video_surface")->findData(QStringLiteral("h1")), -1);
  // A text page keeps its list; an OSC page is built again.
  auto text = std::make_shared<TextCue>();
  show(text);
  QWidget* text_list = panel->page_widget("_txt_surface");
  const int items = field<QComboBox>("_txt_surface")->count();
  panel->set_cowork_routing(&routing);
  EXPECT_EQ(panel->page_widget("_txt_surface"), text_list);
  EXPECT_EQ(field<QComboBox>("_txt_surface")->count(), items);
  auto osc = std::make_shared<OscCue>();
  show(osc);
  ASSERT_EQ(panel->current_cue_id(), osc->id);
  // No field name is used for the OSC page; the first widget in the type layout stands for the
  // page instead. itemAt gives null on an empty layout, hence the check before asking for the
  // widget.
  QObject* before = panel->type_layout()->itemAt(0) ? panel->type_layout()->itemAt(0)->widget() : nullptr;
  panel->set_cowork_routing(&routing);
  QObject* after = panel->type_layout()->itemAt(0) ? panel->type_layout()->itemAt(0)->widget() : nullptr;
  EXPECT_NE(before, after);
}

TEST_F(RemoteValues, PageTornDownThenApplyDoesNotCrash) {
  auto cue = show(video_cue());
  InspectorPanel::_clear_layout(panel->type_layout());
  // Delivers the pending deleteLater calls, so the page's widgets are really destroyed before the
  // values arrive and not merely detached from the layout.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  cue->pos_x = 5;
  cue->volume = -3.0;
  // The cue is still the current one, so the call succeeds even though the fields for its position
  // and volume no longer exist.
  EXPECT_TRUE(panel->apply_remote_values(*cue));
  EXPECT_FALSE(panel->updating().active());
  // The lookup by name must give null for a destroyed widget, not the address it used to have.
  EXPECT_EQ(panel->page_widget("_vid_pos_x"), nullptr);
}

}  // namespace
}  // namespace tvx::ui::testing
