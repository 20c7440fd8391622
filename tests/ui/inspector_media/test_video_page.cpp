// The video and stream pages offscreen over the real video engine: what building
// writes (nothing), what each gesture writes (its own fields, announced once), the
// geometry handlers, and what reaches the playing, paused or previewed picture.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "support/event_pump.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/page_kit.h"
#include "ui/inspector_media/picture_page.h"
#include "video/player/output_common.h"
#include "video_page_fixture.h"

namespace tvx::ui::testing {
namespace {

using VideoPage = VideoPageFixture;
using StreamPage = VideoPageFixture;

// Compares two serialised cues in both directions and returns the keys that were added, altered or
// lost. A gesture that writes back the value already stored leaves no trace here, so a case must
// move a field to a new value to list it.
std::set<std::string> changed_keys(const Json& before, const Json& after) {
  std::set<std::string> keys;
  for (const auto& [key, value] : after.items()) {
    if (!before.contains(key) || before[key] != value) keys.insert(key);
  }
  // The first loop walks the later state alone, so a key that vanished would go unseen without
  // this second pass.
  for (const auto& [key, value] : before.items()) {
    if (!after.contains(key)) keys.insert(key);
  }
  return keys;
}

// Most values here sit between the steps of the controls that show them: a rate of 1.2345 reads
// 123 on the slider and an end of 9.87654 reads 9.877 s. A page that saved what it displays,
// instead of the field that moved, would alter them and the comparison would tell. Position and
// rotation are away from zero so that the resets have something to change.
std::shared_ptr<VideoCue> odd_video(const std::string& path = "/show/clip.mp4") {
  auto cue = std::make_shared<VideoCue>();
  cue->file_path = path;
  cue->fullscreen = false;
  cue->opacity = 0.876;
  cue->scale_x = 160.04;
  cue->scale_y = 90.0;
  cue->pos_x = 30;
  cue->pos_y = -12;
  cue->rot_x = 5.0;
  cue->rot_y = -3.0;
  cue->rot_z = 20.05;
  cue->playback_rate = 1.2345;
  cue->start_time = 1.2345;
  cue->end_time = 9.87654;
  cue->loop_count = 2;
  cue->volume = -6.5;
  cue->faders = {{"1", -6.5}, {"2", 15.0}, {"x", 3.0}};
  return cue;
}

// These shorthands look the control up at the moment of the call. The lambdas in the case tables
// depend on that, since they are written before the cue of their case is shown.
QDoubleSpinBox* dfield(VideoPageFixture& f, const std::string& name) { return f.field<QDoubleSpinBox>(name); }
QSpinBox* ifield(VideoPageFixture& f, const std::string& name) { return f.field<QSpinBox>(name); }
QCheckBox* check(VideoPageFixture& f, const std::string& name) { return f.field<QCheckBox>(name); }
QPushButton* button(VideoPageFixture& f, const std::string& name) { return f.field<QPushButton>(name); }

TEST_F(VideoPage, BuildingWritesNothingAndEmitsNothing) {
  auto cue = odd_video();
  session->cuelist()->add_cue(cue);
  const Json before = cue->to_dict();
  // The spy is connected before the cue is loaded, so a signal sent while the page fills its
  // controls would be counted.
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  panel->load_cue(cue->id);
  EXPECT_EQ(cue->to_dict(), before);
  EXPECT_EQ(announced.count(), 0);
  // The slider counts hundredths: 1.2345 is shown as 123 while the cue keeps its four decimals.
  EXPECT_EQ(field<QSlider>("_vid_rate_slider")->value(), 123);
  // Looping is off in this cue, so the count of 2 stays stored but out of view. isHidden() reads
  // the field's own flag, whereas isVisible() would also depend on its parents being on screen.
  EXPECT_TRUE(field<QSpinBox>("_video_loop_count")->isHidden());
  EXPECT_EQ(field<QDoubleSpinBox>("_video_end")->text(), QStringLiteral("9.877 s"));
  ASSERT_NE(waveform, nullptr);
  // Exactly one load: filling the path and both trims must not ask for the waveform again.
  ASSERT_EQ(waveform->loads.size(), 1u);
  EXPECT_EQ(waveform->loads[0].path, QStringLiteral("/show/clip.mp4"));
  EXPECT_EQ(field<VideoThumb>("_video_thumb")->current_path(), QStringLiteral("/show/clip.mp4"));
}

// A file changed to a missing one (or emptied) shows no picture at once, never the
// previous file's.
TEST_F(VideoPage, AFileChangedToAMissingOneShowsNoPreviousThumbnail) {
  const QString pictured = QStringLiteral("/show/pictured.mp4");
  QPixmap red(160, VideoThumb::THUMB_H);
  red.fill(Qt::red);
  // The picture is planted in the cache under the path, so the page has something to show without
  // decoding a file.
  VideoThumb::thumb_cache().store(pictured, red);
  for (const QString& typed : {QStringLiteral("/show/missing.mp4"), QString()}) {
    SCOPED_TRACE(typed.toStdString());
    show(odd_video(pictured.toStdString()));
    auto* thumb = field<VideoThumb>("_video_thumb");
    // Proves the red picture was really shown; otherwise the last check of the loop would pass
    // without testing anything.
    ASSERT_EQ(thumb->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    auto* file = field<QLineEdit>("_video_file");
    file->setText(typed);
    // QLineEdit::setText() does not send editingFinished, so the test sends it in place of the
    // Enter key or the loss of focus.
    emit file->editingFinished();
    // Read with no turn of the event loop in between: the old picture must be gone by the time the
    // handler returns.
    EXPECT_NE(thumb->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
  }
}

// Each gesture writes the fields it moves, and only those, announced once: a stored
// value a control shows rounded or clamped stays as stored.
TEST_F(VideoPage, EachGestureWritesItsOwnFields) {
  struct Case {
    const char* name;
    std::function<void(VideoPageFixture&)> act;
    std::set<std::string> changed;
    // One announcement unless a case says otherwise; a case that makes two gestures expects 2.
    int announced = 1;
  };
  // The listed fields follow from the start values. With the lock on, x going from 160.04 to 200
  // takes y from 90 to 112.5 (200 x 90 / 160.04 = 112.47, rounded to one decimal), so both scales
  // change. Full screen resets scales and position together, hence its five fields, and turning
  // the picture effect on writes its type and parameters too.
  const Case cases[] = {
      {"opacity", [](VideoPageFixture& f) { dfield(f, "_vid_opacity")->setValue(0.5); }, {"opacity"}},
      {"scale x, locked", [](VideoPageFixture& f) { dfield(f, "_vid_scale_x")->setValue(200.0); },
       {"scale_x", "scale_y"}},
      {"scale y, unlocked",
       [](VideoPageFixture& f) {
         // Unlocking comes first, or the new y would pull x along. It is a stored edit of its own,
         // which accounts for lock_aspect in the set and for the second announcement.
         check(f, "_vid_lock")->setChecked(false);
         dfield(f, "_vid_scale_y")->setValue(50.0);
       },
       {"lock_aspect", "scale_y"},
       2},
      {"position x", [](VideoPageFixture& f) { ifield(f, "_vid_pos_x")->setValue(5); }, {"pos_x"}},
      {"rotation y", [](VideoPageFixture& f) { dfield(f, "_vid_rot_y")->setValue(45.0); }, {"rot_y"}},
      {"rotation reset", [](VideoPageFixture& f) { button(f, "_vid_rot_reset")->click(); },
       {"rot_x", "rot_y", "rot_z"}},
      {"position reset", [](VideoPageFixture& f) { button(f, "_vid_pos_reset")->click(); }, {"pos_x", "pos_y"}},
      {"scale reset", [](VideoPageFixture& f) { button(f, "_vid_scale_reset")->click(); }, {"scale_x", "scale_y"}},
      {"full screen on", [](VideoPageFixture& f) { check(f, "_video_fs")->setChecked(true); },
       {"fullscreen", "scale_x", "scale_y", "pos_x", "pos_y"}},
      {"rate", [](VideoPageFixture& f) { f.field<QSlider>("_vid_rate_slider")->setValue(150); }, {"playback_rate"}},
      {"start", [](VideoPageFixture& f) { dfield(f, "_video_start")->setValue(2.0); }, {"start_time"}},
      {"end", [](VideoPageFixture& f) { dfield(f, "_video_end")->setValue(-1.0); }, {"end_time"}},
      {"loop", [](VideoPageFixture& f) { check(f, "_video_loop_chk")->setChecked(true); }, {"loop"}},
      {"loop count", [](VideoPageFixture& f) { ifield(f, "_video_loop_count")->setValue(0); }, {"loop_count"}},
      {"picture effect on", [](VideoPageFixture& f) { check(f, "_vid_fx_enabled")->setChecked(true); },
       {"fx_enabled", "fx_type", "fx_params"}},
      {"typed path",
       [](VideoPageFixture& f) {
         auto* file = f.field<QLineEdit>("_video_file");
         file->setText(QStringLiteral("  /show/other.mp4 "));
         emit file->editingFinished();
       },
       {"file_path"}},
      {"master fader", [](VideoPageFixture& f) { f.field<QSlider>("_vid_audio_master_sl")->setValue(-20); },
       {"volume"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new cue for each case, so that no gesture inherits the result of the one before.
    auto cue = show(odd_video());
    const Json before = cue->to_dict();
    // Connected after show(), so the count covers the gesture alone.
    QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
    c.act(*this);
    EXPECT_EQ(changed_keys(before, cue->to_dict()), c.changed);
    EXPECT_EQ(announced.count(), c.announced);
  }
  // A path is stored as typed, spaces included; the waveform follows the trims.
  auto cue = show(odd_video());
  auto* file = field<QLineEdit>("_video_file");
  file->setText(QStringLiteral(" /show/b.mp4 "));
  emit file->editingFinished();
  EXPECT_EQ(cue->file_path, " /show/b.mp4 ");
  dfield(*this, "_video_end")->setValue(-1.0);
  ASSERT_FALSE(waveform->markers.empty());
  // The marker carries the start as stored, 1.2345, next to the new end.
  EXPECT_EQ(waveform->markers.back(), std::make_pair(1.2345, -1.0));
}

TEST_F(VideoPage, OpacityDragKeepsSoundAndTrims) {
  auto cue = show(odd_video());
  // Eleven values, from 0.85 down to 0.35, each one a separate edit as a drag would send them.
  for (double v = 0.85; v > 0.3; v -= 0.05) dfield(*this, "_vid_opacity")->setValue(v);
  EXPECT_EQ(cue->volume, -6.5);
  EXPECT_EQ(cue->faders, (OrderedMap<double>{{"1", -6.5}, {"2", 15.0}, {"x", 3.0}}));
  EXPECT_EQ(cue->start_time, 1.2345);
  EXPECT_EQ(cue->end_time, 9.87654);
  EXPECT_EQ(cue->scale_x, 160.04);
  EXPECT_EQ(cue->rot_z, 20.05);
  // A save of the whole page would have put the slider's 1.23 here.
  EXPECT_EQ(cue->playback_rate, 1.2345);
  EXPECT_DOUBLE_EQ(cue->opacity, 0.35);
}

TEST_F(VideoPage, OneCueChangedPerFaderStep) {
  auto cue = show(odd_video());
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  auto* master = field<QSlider>("_vid_audio_master_sl");
  // Each step differs from the one before and from the starting level of -6.5, so each moves the
  // slider; setValue() with an unchanged value would send no signal.
  for (int step = 1; step <= 5; ++step) master->setValue(-step);
  EXPECT_EQ(announced.count(), 5);
  EXPECT_EQ(cue->volume, -5.0);
  // The opacity left alone: no save wrote the faders back.
  EXPECT_EQ(cue->faders, (OrderedMap<double>{{"1", -6.5}, {"2", 15.0}, {"x", 3.0}}));
}

// The geometry handlers, each case from a cue at its scales, ending in one save.
TEST_F(VideoPage, GeometryHandlersMoveScalesAndFullScreen) {
  // sx and sy are the stored scales at the start, want_x and want_y those expected after the
  // gesture, and saves the number of announcements it may cause.
  struct Case {
    const char* name;
    double sx, sy;
    bool lock, fullscreen;
    std::function<void(VideoPageFixture&)> act;
    double want_x, want_y;
    bool want_fullscreen;
    int saves;
  };
  // Each helper returns a gesture that holds its own copy of v, because it runs long after the
  // helper has returned.
  const auto sx = [](double v) { return [v](VideoPageFixture& f) { dfield(f, "_vid_scale_x")->setValue(v); }; };
  const auto sy = [](double v) { return [v](VideoPageFixture& f) { dfield(f, "_vid_scale_y")->setValue(v); }; };
  // The lock works from a ratio y / x: 160x90 gives 0.5625, so x 200 makes y 112.5. An edit of x
  // multiplies by it and an edit of y divides by it. The linked value is rounded to one decimal
  // and held between 1 and 500: 300 x 2 = 600 becomes 500, and a ratio of zero gives 1. Two cases
  // can't divide: with a zero ratio an edit of y copies its value to x, and with a zero x the
  // ratio starts at 1.
  const Case cases[] = {
      {"locked 100x100, x 150", 100, 100, true, false, sx(150), 150.0, 150.0, false, 1},
      {"locked 160x90, x 200", 160, 90, true, false, sx(200), 200.0, 112.5, false, 1},
      {"half to even: 0.5 of 10.5", 100, 50, true, false, sx(10.5), 10.5, 5.2, false, 1},
      {"locked 100x200, x 300 clamps", 100, 200, true, false, sx(300), 300.0, 500.0, false, 1},
      {"clamped, then y 100 keeps the ratio", 100, 200, true, false,
       [](VideoPageFixture& f) {
         // Here y stops at 500 instead of 600, but the ratio must stay 2 and not become 500 / 300.
         dfield(f, "_vid_scale_x")->setValue(300);
         // With the ratio still 2, y 100 gives x 50; a ratio taken again from the clamped pair
         // would give 60.
         dfield(f, "_vid_scale_y")->setValue(100);
       },
       50.0, 100.0, false, 2},
      {"unlocked x 120, then locked y 50", 100, 100, false, false,
       [](VideoPageFixture& f) {
         // Still unlocked, so y stays at 100 and the pair becomes 120x100.
         dfield(f, "_vid_scale_x")->setValue(120);
         // Locking takes the ratio from the scales of that moment, 100 / 120. The edit of y to 50
         // then gives x 60, where the ratio of 1 from loading would give 50. Each of the three
         // gestures saves once.
         check(f, "_vid_lock")->setChecked(true);
         dfield(f, "_vid_scale_y")->setValue(50);
       },
       60.0, 50.0, false, 3},
      {"a scale edit leaves full screen", 100, 100, true, true, sx(120), 120.0, 120.0, false, 1},
      {"a position edit keeps full screen", 100, 100, true, true,
       [](VideoPageFixture& f) { ifield(f, "_vid_pos_x")->setValue(7); }, 100.0, 100.0, true, 1},
      {"the scale reset keeps full screen", 150, 80, true, true,
       [](VideoPageFixture& f) { button(f, "_vid_scale_reset")->click(); }, 100.0, 100.0, true, 1},
      {"full screen resets scale and position", 150, 80, true, false,
       [](VideoPageFixture& f) { check(f, "_video_fs")->setChecked(true); }, 100.0, 100.0, true, 1},
      {"full screen, then locked x 50: ratio 1", 150, 80, true, false,
       [](VideoPageFixture& f) {
         // The reset to 100x100 must also renew the ratio. The former one, 80 / 150, would make y
         // about 26.7 in the next edit instead of 50.
         check(f, "_video_fs")->setChecked(true);
         dfield(f, "_vid_scale_x")->setValue(50);
       },
       50.0, 50.0, false, 2},
      {"unticking full screen only saves", 150, 80, true, true,
       [](VideoPageFixture& f) { check(f, "_video_fs")->setChecked(false); }, 150.0, 80.0, false, 1},
      {"ratio zero: locked y sets x alike", 100, 0, true, false, sy(40), 40.0, 40.0, false, 1},
      {"ratio zero: locked x gives y its minimum", 100, 0, true, false, sx(40), 40.0, 1.0, false, 1},
      {"x zero: the ratio starts at 1", 0, 50, true, false, sx(80), 80.0, 80.0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cue = std::make_shared<VideoCue>();
    cue->scale_x = c.sx;
    cue->scale_y = c.sy;
    cue->lock_aspect = c.lock;
    cue->fullscreen = c.fullscreen;
    // Position and rotation start away from zero, so the full screen reset of the position shows,
    // and so does a geometry handler that touches the rotation by mistake.
    cue->pos_x = 30;
    cue->pos_y = -12;
    cue->rot_z = 20.0;
    show(cue);
    QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
    c.act(*this);
    EXPECT_DOUBLE_EQ(cue->scale_x, c.want_x);
    EXPECT_DOUBLE_EQ(cue->scale_y, c.want_y);
    // The box is read as well as the cue: a linked scale has to reach the control, or the page
    // would show a value that isn't stored.
    EXPECT_DOUBLE_EQ(dfield(*this, "_vid_scale_y")->value(), c.want_y);
    EXPECT_EQ(cue->fullscreen, c.want_fullscreen);
    EXPECT_EQ(check(*this, "_video_fs")->isChecked(), c.want_fullscreen);
    EXPECT_EQ(announced.count(), c.saves);
    EXPECT_EQ(cue->rot_z, 20.0);
    // The case is recognised by its name, so this text and the one in the table must be changed
    // together for the position checks to run.
    if (std::string(c.name) == "full screen resets scale and position") {
      EXPECT_EQ(cue->pos_x, 0);
      EXPECT_EQ(cue->pos_y, 0);
    }
  }
}

// A collaborator's scales shown in place: the next locked edit keeps their proportion.
TEST_F(VideoPage, ScalesReceivedFromACollaboratorSetTheRatio) {
  auto cue = show(std::make_shared<VideoCue>());
  {
    // While this guard lives, changes to the controls count as a refresh and are not saved. The
    // inner block ends it before the operator's edit below.
    auto fill = panel->filling();
    dfield(*this, "_vid_scale_x")->setValue(200.0);
    dfield(*this, "_vid_scale_y")->setValue(50.0);
  }
  EXPECT_EQ(cue->scale_x, 100.0);  // a refresh writes nothing
  // The cue holds 100 already, but the box shows 200, so this is a real change of the control. The
  // ratio comes from the refreshed boxes, 50 / 200 = 0.25, which makes y 25.
  dfield(*this, "_vid_scale_x")->setValue(100.0);
  EXPECT_DOUBLE_EQ(cue->scale_y, 25.0);
}

TEST(LinkedScale, RoundsHalfToEvenWithinTheRange) {
  struct Case {
    double value, ratio, want;
  };
  // 10.25, 1.75 and 5.25 (10.5 x 0.5) are exact in binary, so they are true ties and show the
  // rule: 10.2, 1.8 and 5.2, each with an even last digit. The products 600 and 0 end on the
  // limits 500 and 1.
  for (const Case c : {Case{10.25, 1.0, 10.2}, Case{1.75, 1.0, 1.8}, Case{10.5, 0.5, 5.2}, Case{300, 2.0, 500.0}, Case{40, 0.0, 1.0},
                       Case{200, 0.5625, 112.5}}) {
    EXPECT_DOUBLE_EQ(linked_scale(c.value, c.ratio), c.want) << c.value << " x " << c.ratio;
  }
}

// What reaches the engine, read back from it: geometry whenever it holds a player for
// the cue or its preview; rate and sound whenever it holds one for the cue, paused
// included; the preview's rate and sound never.
TEST_F(VideoPage, PushRulesByStatusAndPreview) {
  struct Case {
    const char* name;
    bool play;
    bool pause;
    bool preview;
  };
  const Case cases[] = {
      {"playing", true, false, false},
      {"paused", true, true, false},
      {"preview only", false, false, true},
      {"playing with its preview", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cue = std::make_shared<VideoCue>();
    cue->file_path = test_clip();
    cue->fullscreen = false;
    show(cue);
    if (c.play) play(cue);
    if (c.pause) {
      video->pause(cue->id);
      // The status is set by hand beside the engine's pause, so that the cue and its player agree
      // before the edits.
      cue->status.store(CueStatus::PAUSED);
    }
    if (c.preview) preview(cue);
    // The preview is held by the engine under a key of its own, which lets it run beside the cue's
    // player.
    const std::string preview_key = cue->id + "_preview";
    // Taken before the edits, as the reference for a rate that must not move. Without a preview
    // there is no target to read.
    const double preview_rate_before = c.preview ? video->picture_target(preview_key)->media_rate() : 0.0;

    // Two geometry edits, then the rate and the sound, since the two groups follow different
    // rules.
    dfield(*this, "_vid_opacity")->setValue(0.4);
    ifield(*this, "_vid_pos_x")->setValue(25);
    field<QSlider>("_vid_rate_slider")->setValue(150);
    field<QSlider>("_vid_audio_master_sl")->setValue(-12);

    for (const std::string& key : {cue->id, preview_key}) {
      const bool held = key == cue->id ? c.play : c.preview;
      auto target = video->picture_target(key);
      // Checks absence too: an edit must not create a player for a key that had none.
      ASSERT_EQ(target != nullptr, held) << key;
      if (!target) continue;
      EXPECT_DOUBLE_EQ(target->picture().opacity, 0.4) << key;
      EXPECT_EQ(target->picture().pos_x, 25) << key;
      EXPECT_FALSE(target->picture().fullscreen) << key;
    }
    if (c.play) {
      EXPECT_DOUBLE_EQ(video->picture_target(cue->id)->media_rate(), 1.5);
      // The level is waited for with the event loop turning, because the audio snapshot need not
      // show it as soon as the slider has moved.
      ASSERT_TRUE(tvx::testing::pump_until([&] { return video->get_audio_snapshot(cue->id).master_db == -12.0; }));
      EXPECT_DOUBLE_EQ(video->get_audio_snapshot(cue->id).rate, 1.5);
    }
    if (c.preview) {
      EXPECT_DOUBLE_EQ(video->picture_target(preview_key)->media_rate(), preview_rate_before);
      // The preview stays at 0 dB although the cue's master now stands at -12.
      EXPECT_EQ(video->get_audio_snapshot(preview_key).master_db, 0.0);
    }
    // Both the player and the preview end here, and the short pump lets pending work run before
    // the next case starts its own.
    video->stop_all(0.0);
    tvx::testing::pump_for(0.1);
  }
}

// The sphere section's edit reaches the playing picture and its preview, announced once.
TEST_F(VideoPage, SphereEditReachesThePictureAndItsPreview) {
  auto cue = std::make_shared<VideoCue>();
  cue->file_path = test_clip();
  show(cue);
  play(cue);
  preview(cue);
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  // One tick has to reach two pictures, yet it is one edit of the cue and so one announcement.
  check(*this, "_vid_sph_miroir")->setChecked(true);
  EXPECT_TRUE(cue->sphere_miroir);
  EXPECT_EQ(announced.count(), 1);
  for (const std::string& key : {cue->id, cue->id + "_preview"}) {
    // The sphere settings are not read through the general picture target but from the output
    // window behind it. The cast gives null for a target of another kind, and the assertion then
    // stops the test before the pointer is used.
    auto* window = dynamic_cast<OutputCommonMixin*>(video->picture_target(key).get());
    ASSERT_NE(window, nullptr) << key;
    EXPECT_TRUE(window->_geometry._cue_sphere.miroir) << key;
  }
}

TEST_F(VideoPage, PausedVideoTakesTheNewRate) {
  auto cue = std::make_shared<VideoCue>();
  cue->file_path = test_clip();
  show(cue);
  play(cue);
  video->pause(cue->id);
  cue->status.store(CueStatus::PAUSED);
  // The edit goes through the spin box this time, not the slider. The stored value, the picture's
  // rate and the sound's rate must agree while paused, without waiting for playback to resume.
  dfield(*this, "_vid_rate")->setValue(0.5);
  EXPECT_EQ(cue->playback_rate, 0.5);
  EXPECT_DOUBLE_EQ(video->picture_target(cue->id)->media_rate(), 0.5);
  EXPECT_DOUBLE_EQ(video->get_audio_snapshot(cue->id).rate, 0.5);
}

TEST_F(VideoPage, PreviewPlaysACopyAndStopEndsIt) {
  auto cue = std::make_shared<VideoCue>();
  show(cue);
  button(*this, "_video_preview")->click();
  EXPECT_TRUE(video->player_ids().empty());  // no file: nothing starts
  cue->file_path = test_clip();
  // Shown again because the path was set on the cue directly, not through the page.
  show(cue);
  button(*this, "_video_preview")->click();
  // The preview appears some time after the click, so the test waits for its target with a
  // generous limit.
  ASSERT_TRUE(tvx::testing::pump_until([&] { return video->picture_target(cue->id + "_preview") != nullptr; }, 30.0));
  // The list holds the preview's key alone: previewing must not start a player under the cue's own
  // id.
  EXPECT_EQ(video->player_ids(), std::vector<std::string>{cue->id + "_preview"});
  button(*this, "_video_stop_preview")->click();
  // Read straight after the click: stopping, unlike starting, takes effect at once.
  EXPECT_TRUE(video->player_ids().empty());
}

std::shared_ptr<StreamCue> stream_cue(const std::string& address) {
  auto cue = std::make_shared<StreamCue>();
  cue->file_path = address;
  return cue;
}

// Acts as an operator who types and then leaves the field: the page takes the address on
// editingFinished, which setText() does not send.
void type_address(VideoPageFixture& f, const QString& text) {
  auto* url = f.field<QLineEdit>("_strm_url");
  url->setText(text);
  emit url->editingFinished();
}

// The address trimmed, the name from the address once, and the thumbnail asked again
// for a new address (a cleared one shows none).
TEST_F(StreamPage, AddressEditsWriteTrimmedAndNameTheCue) {
  struct Case {
    const char* name;
    std::string stored_name;
    QString typed;
    std::string want_path;
    std::string want_name;
    std::set<std::string> changed;
    // True when the thumbnail must move to the wanted path, false when it must keep the one it
    // had.
    bool reloads;
    int announced;
  };
  // The address gives the cue its name when it has none; "Caméra" stays. The third case equals the
  // stored address once trimmed, so it must write, announce and reload nothing. Clearing the
  // address is an edit like the others, but leaves the name empty.
  const Case cases[] = {
      {"new address, unnamed", "", "  rtsp://10.0.0.9:8554/live  ", "rtsp://10.0.0.9:8554/live",
       "rtsp://10.0.0.9:8554/live", {"file_path", "name"}, true, 1},
      {"new address, named", "Caméra", "rtsp://10.0.0.9:8554/live", "rtsp://10.0.0.9:8554/live", "Caméra",
       {"file_path"}, true, 1},
      {"unchanged, spaces around", "", " rtsp://10.0.0.1:8554/a ", "rtsp://10.0.0.1:8554/a", "", {}, false, 0},
      {"cleared", "", "", "", "", {"file_path"}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cue = stream_cue("rtsp://10.0.0.1:8554/a");
    cue->name = c.stored_name;
    show(cue);
    auto* thumb = field<VideoThumb>("_strm_thumb");
    const QString thumb_before = thumb->current_path();
    const Json before = cue->to_dict();
    QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
    type_address(*this, c.typed);
    EXPECT_EQ(cue->file_path, c.want_path);
    EXPECT_EQ(cue->name, c.want_name);
    EXPECT_EQ(changed_keys(before, cue->to_dict()), c.changed);
    EXPECT_EQ(announced.count(), c.announced);
    // For the cleared address the wanted path is empty, so the thumbnail must have let go of the
    // old one.
    EXPECT_EQ(thumb->current_path(), c.reloads ? QString::fromStdString(c.want_path) : thumb_before);
  }
}

TEST_F(StreamPage, NonNetworkAddressOpensNothing) {
  auto cue = show(stream_cue(""));
  auto* thumb = field<VideoThumb>("_strm_thumb");
  auto* note = field<QLabel>("_strm_url_note");
  EXPECT_TRUE(note->isHidden());
  type_address(*this, QStringLiteral("file:///etc/hosts"));
  // Stored as typed, but neither the thumbnail nor the preview opens it.
  EXPECT_EQ(cue->file_path, "file:///etc/hosts");
  EXPECT_TRUE(thumb->current_path().isEmpty());
  // An empty path alone would not show that no capture is running, so that is asked separately.
  EXPECT_FALSE(thumb->capturing());
  EXPECT_FALSE(note->isHidden());
  // The preview button must refuse the address by itself, since the field has accepted and stored
  // it.
  button(*this, "_strm_preview")->click();
  EXPECT_TRUE(video->player_ids().empty());
  // Shown again: still nothing opened.
  show(cue);
  // The controls are looked up again after the second show(), not taken from the pointers above.
  // Loading a cue with such an address must refuse it just as typing it does.
  EXPECT_TRUE(field<VideoThumb>("_strm_thumb")->current_path().isEmpty());
  EXPECT_FALSE(field<QLabel>("_strm_url_note")->isHidden());
}

TEST_F(StreamPage, PreviewWithAnEmptyAddressStartsNothing) {
  auto cue = show(stream_cue(""));
  // The refused preview must also leave the cue as it was, so its state is kept for comparison.
  const Json before = cue->to_dict();
  button(*this, "_strm_preview")->click();
  EXPECT_TRUE(video->player_ids().empty());
  EXPECT_EQ(cue->to_dict(), before);
}

TEST_F(StreamPage, GeometryOfTheStreamPageWritesItsOwnFields) {
  auto cue = stream_cue("rtsp://10.0.0.1:8554/a");
  // Set before the page is shown, because the page takes its ratio from these scales: 100 / 200 =
  // 0.5.
  cue->scale_x = 200;
  cue->scale_y = 100;
  show(cue);
  const Json before = cue->to_dict();
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  dfield(*this, "_strm_scale_x")->setValue(100.0);
  EXPECT_DOUBLE_EQ(cue->scale_y, 50.0);  // ratio 0.5
  // Editing a scale also leaves full screen, so fullscreen changes along with the two linked
  // scales, all in one announcement.
  EXPECT_EQ(changed_keys(before, cue->to_dict()), (std::set<std::string>{"scale_x", "scale_y", "fullscreen"}));
  EXPECT_EQ(announced.count(), 1);
  EXPECT_FALSE(cue->fullscreen);
}

}  // namespace
}  // namespace tvx::ui::testing
