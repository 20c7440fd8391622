// The "Média sphérique" group offscreen: the rows each format uses, the one field each
// control writes, and a collaborator's values copied into the groups on screen.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "core/settings.h"
#include "session/show_session.h"
#include "support/cue_table_fixture.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/sphere_section.h"

namespace tvx::ui {
namespace {

using testing::make_cue;

// The sph rows are the mirror box, the orientation label, the three angle fields and their
// letters. The fisheye rows are the lens field and its label.
struct Rows {
  bool sph;
  bool fisheye;
};

// One widget of each group gives the answer and the others must agree with it. The test uses
// isHidden() because isVisible() is false for everything inside a window that was never shown.
Rows rows_shown(const SphereSection& s) {
  const bool sph = !s.mirror_box()->isHidden();
  // The casts give the list a single element type, which the loop needs to deduce it.
  for (QWidget* w : {static_cast<QWidget*>(s.orientation_label()), static_cast<QWidget*>(s.yaw_field()),
                     static_cast<QWidget*>(s.pitch_field()), static_cast<QWidget*>(s.roll_field())})
    EXPECT_EQ(!w->isHidden(), sph);
  for (QLabel* letter : s.letters()) EXPECT_EQ(!letter->isHidden(), sph);
  const bool fisheye = !s.lens_field()->isHidden();
  EXPECT_EQ(!s.lens_label()->isHidden(), fisheye);
  return {sph, fisheye};
}

// A page's door without a show: it writes at once, unless the page is being filled.
PageDoor door_of(const UpdatingGuard& filling) {
  // The guard is captured by reference and read at each call, so a filling scope opened after the
  // section was built still counts. The guard must therefore outlive the section. The result tells
  // whether the write took place.
  return {[&filling](const std::function<void()>& write) {
            if (filling) return false;
            write();
            return true;
          },
          [] { return true; }};
}

TEST(SphereSection, RowsFollowTheChosenFormat) {
  auto cue = make_cue<VideoCue>(CueType::VIDEO);
  const UpdatingGuard guard;
  int notified = 0;
  SphereSection section(cue, door_of(guard), [&notified] { ++notified; });
  EXPECT_EQ(section.title(), "Média sphérique");
  EXPECT_EQ(section.format_box()->currentData().toString(), "normale");
  EXPECT_EQ(section.lens_field()->reset_value(), 180.0);
  EXPECT_EQ(section.roll_field()->reset_value(), 0.0);
  const Rows start = rows_shown(section);
  EXPECT_FALSE(start.sph);
  EXPECT_FALSE(start.fisheye);

  struct Case {
    const char* format;
    bool sph, fisheye;
  };
  // Each format differs from the one before, so each selection is a real change with exactly one
  // notification. The return to "normale" shows that the rows are hidden again as well as
  // revealed.
  for (const Case& c : {Case{"equirect", true, false}, Case{"dual_fisheye", true, true},
                        Case{"domemaster", true, true}, Case{"normale", false, false}}) {
    SCOPED_TRACE(c.format);
    const int before = notified;
    // Looked up by stored code, so the order of the list does not matter here.
    section.format_box()->setCurrentIndex(section.format_box()->findData(QString(c.format)));
    EXPECT_EQ(cue->sphere_format, c.format);
    EXPECT_EQ(notified, before + 1);
    const Rows rows = rows_shown(section);
    EXPECT_EQ(rows.sph, c.sph);
    EXPECT_EQ(rows.fisheye, c.fisheye);
  }
}

TEST(SphereSection, AControlWritesOnlyItsOwnField) {
  // The act goes through the widget, while the expectation changes the same field on a plain copy,
  // so a second field written by mistake shows up as a difference.
  struct Case {
    const char* what;
    std::function<void(SphereSection&)> act;
    std::function<void(SphereFields&)> expect;  // applied to the stored values
  };
  const std::vector<Case> cases{
      {"yaw", [](SphereSection& s) { s.yaw_field()->setValue(45.0); }, [](SphereFields& f) { f.sphere_lacet = 45.0; }},
      {"roll", [](SphereSection& s) { s.roll_field()->setValue(-30.5); },
       [](SphereFields& f) { f.sphere_roulis = -30.5; }},
      {"lens", [](SphereSection& s) { s.lens_field()->setValue(200.0); }, [](SphereFields& f) { f.sphere_fov = 200.0; }},
      {"mirror", [](SphereSection& s) { s.mirror_box()->setChecked(true); },
       [](SphereFields& f) { f.sphere_miroir = true; }},
      {"format", [](SphereSection& s) { s.format_box()->setCurrentIndex(1); },
       [](SphereFields& f) { f.sphere_format = "domemaster"; }},
  };
  // Stored values the controls can only show clamped or rounded.
  const auto stored = [] {
    auto cue = make_cue<VideoCue>(CueType::VIDEO);
    cue->sphere_format = "dual_fisheye";
    // The lens field shows this as 250 and the pitch field shows 120 as 90. If a yaw change
    // rewrote every field from its control, these stored values would be lost and the comparison
    // would fail.
    cue->sphere_fov = 300.0;
    cue->sphere_lacet = 10.25;
    cue->sphere_tangage = 120.0;
    cue->sphere_roulis = -200.0;
    return cue;
  };
  // Compares all six sphere fields, not just the one the case touches.
  const auto expect_fields = [](const SphereFields& cue, const SphereFields& expected) {
    EXPECT_EQ(cue.sphere_format, expected.sphere_format);
    EXPECT_EQ(cue.sphere_miroir, expected.sphere_miroir);
    EXPECT_DOUBLE_EQ(cue.sphere_lacet, expected.sphere_lacet);
    EXPECT_DOUBLE_EQ(cue.sphere_tangage, expected.sphere_tangage);
    EXPECT_DOUBLE_EQ(cue.sphere_roulis, expected.sphere_roulis);
    EXPECT_DOUBLE_EQ(cue.sphere_fov, expected.sphere_fov);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UpdatingGuard guard;
    int notified = 0;
    {
      // While the page is filled the group writes and notifies nothing.
      auto cue = stored();
      // Built before the filling scope opens, so the block tests the control's change and not the
      // construction.
      SphereSection section(cue, door_of(guard), [&notified] { ++notified; });
      const UpdatingGuard::Scope filling(guard);
      c.act(section);
      // The widget has moved, but the door refused the write, so the cue still equals a freshly
      // made one.
      expect_fields(*cue, *stored());
      EXPECT_EQ(notified, 0);
    }
    // A new cue and section: the controls above already hold the new value, and setting it again
    // would signal nothing.
    auto cue = stored();
    // Copies only the sphere part of the cue, which is then edited into the expected result.
    SphereFields expected = *cue;
    c.expect(expected);
    SphereSection section(cue, door_of(guard), [&notified] { ++notified; });
    // The clamped display is confirmed before acting, otherwise the later comparison would prove
    // nothing about values left alone.
    EXPECT_EQ(section.lens_field()->value(), 250.0);
    EXPECT_EQ(section.pitch_field()->value(), 90.0);
    c.act(section);
    EXPECT_EQ(notified, 1);
    expect_fields(*cue, expected);
  }
}

class SphereRemote : public ::testing::Test {
 protected:
  // The order matters: the settings are changed before the session is built from them, and the
  // panel comes last because it refers to the session.
  void SetUp() override {
    Settings::get().autosave_enabled = false;
    Settings::get().osc_server_enabled = false;
    SessionServices services(prompts, Settings::get());
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    panel = std::make_unique<InspectorPanel>(*session, colours);
  }
  // The panel goes before the session it refers to. No event loop runs here, so objects waiting
  // for deleteLater are deleted by sending their events by hand.
  void TearDown() override {
    panel.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The prompts and the asset folder are declared ahead of the session and the panel that use
  // them, so they also outlive them.
  test::ScriptedShowPrompts prompts;
  test::ScriptedPrompts colours;
  tvx::testing::TempFolder assets{"tvx-assets"};
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
};

TEST_F(SphereRemote, CopySparesTheFocusSkipsTornDownGroupsAndWritesNothingBack) {
  auto image = make_cue<ImageCue>(CueType::IMAGE);
  // This group is deleted directly while the panel lives on, so the copy below meets a panel whose
  // earlier group no longer exists. The QPointer turns null on deletion instead of dangling.
  QPointer<SphereSection> torn_down = groupe_sphere(*panel, image, "_img", [] {});
  ASSERT_TRUE(torn_down);
  delete torn_down.data();

  auto video = make_cue<VideoCue>(CueType::VIDEO);
  int notified = 0;
  SphereSection* shown = groupe_sphere(*panel, video, "_vid", [&notified] { ++notified; });
  ASSERT_NE(shown, nullptr);
  // Fields are registered with the panel under the prefix given to the group followed by their own
  // name.
  EXPECT_EQ(panel->page_widget("_vid_sph_roulis"), shown->roll_field());
  shown->pitch_field()->setValue(12.0);  // the operator's field, being typed into
  // The setValue above wrote 12 to the cue and notified once, as an operator's edit does. Counting
  // starts again for the copy.
  notified = 0;

  // The collaborator's values, arrived in the shown cue.
  video->sphere_format = "dual_fisheye";
  video->sphere_miroir = true;
  video->sphere_lacet = 30.0;
  video->sphere_tangage = -45.0;
  video->sphere_roulis = 5.0;
  video->sphere_fov = 300.0;
  // The last argument is the widget to spare, here the pitch field: it keeps 12 while the cue
  // already holds -45.
  sphere_valeurs_distantes(*panel, *video, shown->pitch_field());

  EXPECT_EQ(shown->format_box()->currentData().toString(), "dual_fisheye");
  EXPECT_TRUE(shown->mirror_box()->isChecked());
  EXPECT_EQ(shown->yaw_field()->value(), 30.0);
  EXPECT_EQ(shown->pitch_field()->value(), 12.0);
  EXPECT_EQ(shown->roll_field()->value(), 5.0);
  EXPECT_EQ(shown->lens_field()->value(), 250.0);
  // Nothing written back (the lens keeps 300, the pitch the collaborator's value), nothing notified.
  EXPECT_EQ(notified, 0);
  EXPECT_DOUBLE_EQ(video->sphere_fov, 300.0);
  EXPECT_DOUBLE_EQ(video->sphere_tangage, -45.0);
  // The updating state must be released after the copy, or later edits by the operator would be
  // taken for filling.
  EXPECT_FALSE(panel->updating());
  // The rows follow the received format.
  const Rows rows = rows_shown(*shown);
  EXPECT_TRUE(rows.sph);
  EXPECT_TRUE(rows.fisheye);
}

}  // namespace
}  // namespace tvx::ui
