// The fade page offscreen: target list and sections, levels, property rows, the
// scale lock, and stored values that an edit elsewhere on the page must not touch.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

#include <functional>

#include <gtest/gtest.h>

#include "core/models/json_values.h"
#include "playback/playback_engine.h"
#include "support/event_pump.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector_control/fade_page.h"
#include "control_page_fixture.h"

namespace tvx::ui::testing {
namespace {

using FadePage = ControlPageFixture;

// Joins a row's base name to a suffix such as "_value" or "_x", which gives the name the page
// registers that row's spin box under.
std::string field_name(const char* row, const char* suffix) { return std::string(row) + suffix; }

// Works on the lock alone, without a page. Both edit calls take the pair as x then y, with the
// edited axis already at its new value, and return the pair to show.
TEST(FadeScaleLock, FollowsAtTheRatioWithinTheRange) {
  FadeScaleLock lock(100.0, 200.0);
  // The ratio is y over x: 200 / 100 = 2.
  EXPECT_EQ(lock.ratio(), 2.0);
  const FadeScaleLock::Scale up = lock.x_edited(300.0, 200.0, true);
  EXPECT_EQ(up.y, 500.0);  // 600 held at the top of the range
  // Holding y at 500 must not change the ratio. If it were taken again from 300 and 500 it would
  // drop to about 1.67, and the next line would give 30 for y = 50 instead of 50 / 2 = 25.
  EXPECT_EQ(lock.ratio(), 2.0);
  EXPECT_EQ(lock.y_edited(up.x, 50.0, true).x, 25.0);
  EXPECT_EQ(lock.x_edited(33.3, 50.0, true).y, 66.6);

  FadeScaleLock unlocked(100.0, 100.0);
  // Without the lock the other axis stays where it is and the ratio is learned from the new pair:
  // 100 / 50 = 2 here, then 25 / 50 = 0.5. Locking later therefore starts from the proportions
  // last set by hand.
  EXPECT_EQ(unlocked.x_edited(50.0, 100.0, false).y, 100.0);
  EXPECT_EQ(unlocked.ratio(), 2.0);
  EXPECT_EQ(unlocked.y_edited(50.0, 25.0, false).x, 50.0);
  EXPECT_EQ(unlocked.ratio(), 0.5);
  // An x of 0 cannot be a divisor, so the ratio falls back to 1.
  EXPECT_EQ(FadeScaleLock(0.0, 80.0).ratio(), 1.0);
  // Here the stored ratio is 0 / 100 = 0. Finding x from y would divide by it, so a factor of 1 is
  // used and x simply takes y's 40.
  EXPECT_EQ(FadeScaleLock(100.0, 0.0).y_edited(100.0, 40.0, true).x, 40.0);  // ratio 0: factor 1
}

TEST_F(FadePage, NewFadeShowsTheRateGroupOnly) {
  add(make<AudioCue>("Musique", "1"));
  auto fade = add(make<FadeCue>());
  // The snapshot is compared at the end of the test: filling the fields with their defaults must
  // not write those defaults into the cue.
  const Json before = fade->to_dict();
  show(fade);
  EXPECT_EQ(field<QComboBox>(fade_field::TARGET)->currentText(), QStringLiteral("(aucune)"));
  // isHidden() tells whether the section itself was hidden, whatever the state of its parents, so
  // the check also holds for a page that is not on screen.
  EXPECT_TRUE(field<MixerSection>(fade_field::MIXER)->isHidden());
  EXPECT_TRUE(field<QGroupBox>(fade_field::GEOMETRY)->isHidden());
  EXPECT_FALSE(field<QGroupBox>(fade_field::RATE_GROUP)->isHidden());
  EXPECT_FALSE(field<QCheckBox>(fade_field::RATE)->isChecked());
  EXPECT_FALSE(field<QDoubleSpinBox>(field_name(fade_field::RATE, "_value"))->isEnabled());
  // Unlike the property rows, the duration has no value to reset to.
  EXPECT_EQ(field<DragDoubleSpinBox>(fade_field::DURATION)->reset_value(), std::nullopt);
  EXPECT_EQ(fade->to_dict(), before);
}

// One fade is shown again for each kind of target. Kinds with sound bring up the mixer, kinds with
// a picture the geometry group, and video kinds both; a stream gets geometry alone.
TEST_F(FadePage, SectionsShownByTargetKind) {
  const struct {
    CueType kind;
    bool mixer;
    bool geometry;
  } cases[] = {{CueType::AUDIO, true, false},   {CueType::VIDEO, true, true},     {CueType::STREAM, false, true},
               {CueType::IMAGE, false, true},   {CueType::IN_VIDEO, true, true},  {CueType::IN_AUDIO, true, false}};
  auto fade = add(make<FadeCue>("Fondu"));
  for (const auto& c : cases) {
    // Earlier targets stay in the list, so the combo grows with each case. The right row has to be
    // found by the stored id, since its position changes.
    CuePtr target = add(create_cue(c.kind));
    fade->target_cue_id = target->id;
    show(fade);
    const auto kind = to_value(c.kind);
    EXPECT_EQ(field<QComboBox>(fade_field::TARGET)->currentData().toString().toStdString(), target->id) << kind;
    EXPECT_EQ(!field<MixerSection>(fade_field::MIXER)->isHidden(), c.mixer) << kind;
    EXPECT_EQ(!field<QGroupBox>(fade_field::GEOMETRY)->isHidden(), c.geometry) << kind;
  }
  // "(aucune)" hides both and keeps every level stored.
  fade->target_faders.set("3", -6.0);
  show(fade);
  field<QComboBox>(fade_field::TARGET)->setCurrentIndex(0);
  EXPECT_EQ(fade->target_cue_id, "");
  EXPECT_TRUE(field<MixerSection>(fade_field::MIXER)->isHidden());
  EXPECT_TRUE(field<QGroupBox>(fade_field::GEOMETRY)->isHidden());
  EXPECT_EQ(*fade->target_faders.find("3"), -6.0);
  // Choosing "(aucune)" is the one announced change. The show() calls and the direct writes to the
  // cue before it add nothing to the count.
  EXPECT_EQ(count(), 1);
}

TEST_F(FadePage, ChoosingATargetNamesAnUnnamedFadeOnce) {
  auto unnamed = add(make<AudioCue>("", "1"));
  auto film = add(make<VideoCue>("Film", "2"));
  auto fade = add(make<FadeCue>());
  show(fade);
  auto* target = opened(field<QComboBox>(fade_field::TARGET));
  // Row 0 is "(aucune)", so row 1 is the nameless audio cue and row 2 is "Film".
  target->setCurrentIndex(1);
  EXPECT_EQ(fade->target_cue_id, unnamed->id);
  // The target has no name of its own, so the fade takes the label of its kind. The identity tab
  // has to follow at once, as it shows the same name.
  EXPECT_EQ(fade->name, "Audio");
  EXPECT_EQ(panel->identity().name_edit()->text(), QStringLiteral("Audio"));
  target->setCurrentIndex(2);
  EXPECT_EQ(fade->target_cue_id, film->id);
  // The fade has a name by now, so the second choice changes the target and leaves "Audio" in
  // place.
  EXPECT_EQ(fade->name, "Audio");
  // Two choices, two announcements: the automatic name does not add one of its own.
  EXPECT_EQ(count(), 2);
}

TEST_F(FadePage, OnlyCountingFadersAreStored) {
  auto music = add(make<AudioCue>("Musique", "1"));
  auto fade = add(make<FadeCue>());
  fade->target_cue_id = music->id;
  show(fade);
  auto* mixer = field<MixerSection>(fade_field::MIXER);
  // Moving one channel makes that channel count. The master and the other channels stay absent
  // from the cue, instead of being stored at the level their sliders happen to show.
  mixer->ch_sliders().at(3)->setValue(-12);
  EXPECT_EQ(fade->target_master, std::nullopt);
  ASSERT_EQ(fade->target_faders.size(), 1u);
  EXPECT_EQ(*fade->target_faders.find("3"), -12.0);
  mixer->master_sl()->setValue(-5);
  EXPECT_EQ(fade->target_master, -5.0);
  // The master is stored apart from the channels, so the fader map still holds channel 3 alone.
  EXPECT_EQ(fade->target_faders.size(), 1u);
  EXPECT_FALSE(mixer->active_flags().at(1));
  EXPECT_EQ(count(), 2);
}

TEST_F(FadePage, PropertyRowsFollowTheirTable) {
  auto fade = add(make<FadeCue>());
  show(fade);
  const struct {
    std::string field;
    double minimum;
    double maximum;
    double step;
    int decimals;  // -1: integer field
    double reset;
    const char* suffix;
  } cases[] = {
      {field_name(fade_field::RATE, "_value"), 0.25, 4.0, 0.05, 2, 1.0, "x"},
      {field_name(fade_field::OPACITY, "_value"), 0.0, 1.0, 0.05, 2, 1.0, ""},
      {field_name(fade_field::SCALE, "_x"), 1.0, 500.0, 1.0, 1, 100.0, " %"},
      {field_name(fade_field::SCALE, "_y"), 1.0, 500.0, 1.0, 1, 100.0, " %"},
      {field_name(fade_field::POSITION, "_x"), -4096, 4096, 1, -1, 0, " px"},
      {field_name(fade_field::POSITION, "_y"), -4096, 4096, 1, -1, 0, " px"},
      {field_name(fade_field::ROTATION, "_x"), -180.0, 180.0, 1.0, 1, 0.0, "°"},
      {field_name(fade_field::ROTATION, "_y"), -180.0, 180.0, 1.0, 1, 0.0, "°"},
      {field_name(fade_field::ROTATION, "_z"), -360.0, 360.0, 1.0, 1, 0.0, "°"},
      {field_name(fade_field::EFFECT, "_value"), 0.0, 200.0, 1.0, 0, 100.0, " %"},
  };
  for (const auto& c : cases) {
    // The position rows are integer boxes of another class, so they need their own lookup, and
    // their reset value is compared as an int.
    if (c.decimals < 0) {
      auto* box = field<DragSpinBox>(c.field);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->minimum(), c.minimum) << c.field;
      EXPECT_EQ(box->maximum(), c.maximum) << c.field;
      EXPECT_EQ(box->singleStep(), c.step) << c.field;
      EXPECT_EQ(box->reset_value(), static_cast<int>(c.reset)) << c.field;
      // The suffix is decoded as UTF-8 because the degree sign takes more than one byte.
      EXPECT_EQ(box->suffix(), QString::fromUtf8(c.suffix)) << c.field;
      continue;
    }
    auto* box = field<DragDoubleSpinBox>(c.field);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->minimum(), c.minimum) << c.field;
    EXPECT_EQ(box->maximum(), c.maximum) << c.field;
    EXPECT_EQ(box->singleStep(), c.step) << c.field;
    EXPECT_EQ(box->decimals(), c.decimals) << c.field;
    EXPECT_EQ(box->reset_value(), c.reset) << c.field;
    EXPECT_EQ(box->suffix(), QString::fromUtf8(c.suffix)) << c.field;
    // The cue is new and none of its properties is ticked, so the value boxes must be greyed out.
    EXPECT_FALSE(box->isEnabled()) << c.field;
  }
}

TEST_F(FadePage, LinkedScaleFollowsAndUntickingKeepsTheValues) {
  auto fade = add(make<FadeCue>());
  fade->fade_scale = true;
  fade->target_scale_x = 100.0;
  fade->target_scale_y = 200.0;
  fade->fade_opacity = true;
  fade->target_opacity = 0.5;
  show(fade);
  auto* x = field<QDoubleSpinBox>(field_name(fade_field::SCALE, "_x"));
  auto* y = field<QDoubleSpinBox>(field_name(fade_field::SCALE, "_y"));
  // The page opens with the lock on, so the ratio of 2 comes from the stored 100 and 200.
  ASSERT_TRUE(field<QCheckBox>(fade_field::LOCK)->isChecked());
  // One edit writes both axes: y would be 600, is held at 500, and the cue stores that held value.
  // The y edit below still divides by 2, not by 500 / 300.
  x->setValue(300.0);
  EXPECT_EQ(y->value(), 500.0);
  EXPECT_EQ(fade->target_scale_x, 300.0);
  EXPECT_EQ(fade->target_scale_y, 500.0);
  y->setValue(50.0);
  EXPECT_EQ(x->value(), 25.0);
  EXPECT_EQ(fade->target_scale_x, 25.0);
  EXPECT_EQ(fade->target_scale_y, 50.0);
  // Each edit changes two stored values but is announced once; the axis that follows must not
  // announce itself again.
  EXPECT_EQ(count(), 2);

  auto* opacity_on = field<QCheckBox>(fade_field::OPACITY);
  // Unticking clears the flag and disables the box, but the 0.5 stays in the cue.
  opacity_on->setChecked(false);
  EXPECT_FALSE(fade->fade_opacity);
  EXPECT_EQ(fade->target_opacity, 0.5);
  EXPECT_FALSE(field<QDoubleSpinBox>(field_name(fade_field::OPACITY, "_value"))->isEnabled());
  EXPECT_EQ(count(), 3);
}

// The engine looks a fade's target up in every list of the show; the page lists the
// shown one only. Its duration edited, the fade must keep that target, not store an
// empty one that makes it end in error when it runs.
TEST_F(FadePage, TargetInAnotherListSurvivesADurationEdit) {
  auto balcony = add_list("b", "Balcon");
  auto music = std::make_shared<AudioCue>();
  music->name = "Entracte";
  balcony->add_cue(music);
  auto fade = add(make<FadeCue>("Fondu entracte"));
  fade->target_cue_id = music->id;
  fade->fade_duration = 0.2;
  show(fade);
  auto* target = field<QComboBox>(fade_field::TARGET);
  EXPECT_EQ(target->currentText(), QStringLiteral("(introuvable)"));
  // The row for a target that is not listed carries the real id as its data. Code that reads the
  // combo back then gets the id and not an empty string.
  EXPECT_EQ(target->currentData().toString().toStdString(), music->id);
  field<QDoubleSpinBox>(fade_field::DURATION)->setValue(0.1);
  field<QCheckBox>(fade_field::STOP)->setChecked(true);
  EXPECT_EQ(fade->target_cue_id, music->id);
  EXPECT_EQ(fade->fade_duration, 0.1);
  EXPECT_EQ(count(), 2);

  PlaybackEngine* engine = session->engine();
  ASSERT_NE(engine, nullptr);
  // Runs the edited fade for real, which shows that the id kept by the page is one the engine can
  // still resolve.
  engine->go_cue(fade);
  // An error also ends this wait, so a failed fade is reported by the status check below instead
  // of running into the time limit.
  ASSERT_TRUE(tvx::testing::pump_until(
      [&] { return fade->_play_progress.load() >= 1.0 || fade->status.load() == CueStatus::ERROR; }, 30.0));
  // Progress can reach 1 before the status leaves PLAYING, hence the second wait ahead of the
  // final check.
  ASSERT_TRUE(tvx::testing::pump_until([&] { return fade->status.load() != CueStatus::PLAYING; }, 30.0));
  EXPECT_EQ(fade->status.load(), CueStatus::IDLE);
}

// Stored values the fields cannot show (beyond their range, finer than their step) are
// written only once their own row changes.
TEST_F(FadePage, OutOfRangeDurationKeptWhileAnotherRowChanges) {
  auto music = add(make<AudioCue>("Musique", "1"));
  // This is row 2 of the target list, which the "target" case below selects.
  auto other = add(make<VideoCue>("Film", "2"));
  const struct {
    const char* edit;
    std::function<void(FadePage&)> act;
  } cases[] = {
      {"stop option", [](FadePage& t) { t.field<QCheckBox>(fade_field::STOP)->setChecked(true); }},
      {"target", [](FadePage& t) { t.opened(t.field<QComboBox>(fade_field::TARGET))->setCurrentIndex(2); }},
      {"rate row", [](FadePage& t) { t.field<QCheckBox>(fade_field::RATE)->setChecked(true); }},
      {"channel 3",
       [](FadePage& t) { t.field<MixerSection>(fade_field::MIXER)->ch_sliders().at(3)->setValue(-20); }},
  };
  // Each case gets a fresh fade with the same stored values, edits one other row, and checks that
  // none of the four values moved.
  for (const auto& c : cases) {
    auto fade = add(make<FadeCue>("Fondu"));
    fade->target_cue_id = music->id;
    fade->fade_duration = 5000.0;
    fade->target_opacity = 0.333;
    fade->target_master = -6.5;
    fade->target_faders.set("2", -6.5);
    show(fade);
    // The field holds 5000 at its maximum of 3600. This must be true before the edit, or the case
    // would not show that the displayed value stays out of the cue.
    ASSERT_EQ(field<QDoubleSpinBox>(fade_field::DURATION)->value(), 3600.0);
    c.act(*this);
    EXPECT_EQ(count(), 1) << c.edit;
    EXPECT_EQ(fade->fade_duration, 5000.0) << c.edit;
    EXPECT_EQ(fade->target_opacity, 0.333) << c.edit;
    EXPECT_EQ(fade->target_master, -6.5) << c.edit;
    EXPECT_EQ(*fade->target_faders.find("2"), -6.5) << c.edit;
    // Restarts the count, so that each case expects exactly one announcement.
    announced->clear();
  }
  EXPECT_NE(other, nullptr);

  // Their own row writes what the field shows.
  auto fade = add(make<FadeCue>("Fondu"));
  fade->fade_duration = 5000.0;
  fade->target_opacity = 0.333;
  show(fade);
  // The field already shows 3600, and setting a spin box to the value it has signals no change.
  // Going through 3599 first makes the return to 3600 a real edit.
  field<QDoubleSpinBox>(fade_field::DURATION)->setValue(3599.0);
  field<QDoubleSpinBox>(fade_field::DURATION)->setValue(3600.0);
  EXPECT_EQ(fade->fade_duration, 3600.0);
  // Ticking the row counts as a change of that row, so 0.333 is replaced by the two decimals on
  // show, 0.33.
  field<QCheckBox>(fade_field::OPACITY)->setChecked(true);
  EXPECT_EQ(fade->target_opacity, 0.33);
}

}  // namespace
}  // namespace tvx::ui::testing
