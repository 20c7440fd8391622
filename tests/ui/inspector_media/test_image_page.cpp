// The image page offscreen over the real image engine: what building writes (nothing),
// what each gesture writes (its own fields, announced once), the size controls, hold
// times beyond the page's range, and what reaches the shown picture.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "ui/inspector/identity_tab.h"
#include "ui/inspector_media/image_page.h"
#include "video/player/video_thumb.h"
#include "visual_page_fixture.h"

namespace tvx::ui::testing {
namespace {

using ImagePage = VisualPageFixture;
using SizeControls = VisualPageFixture;
using HoldTime = VisualPageFixture;

// Gestures on the image page are checked against the cue they edit: the cue is dumped to a
// dictionary before and after, and a spy counts how often the panel announces a change. odd_image
// supplies stored values that controls round or cannot match, such as a scale of 160.04 shown as
// 160.0 or a surface that no longer exists, so a page that wrote its displayed values back would
// be caught. Other tests follow linked scales through sequences of steps, and the last one plays a
// real picture and reads its geometry from the engine. The three fixture aliases only group the
// tests by name.
std::shared_ptr<ImageCue> odd_image(const std::string& path = "/show/still.png") {
  auto cue = std::make_shared<ImageCue>();
  cue->file_path = path;
  cue->surface_id = "gone-surface";
  cue->hold_time = 12.345;
  cue->fullscreen = false;
  cue->opacity = 0.876;
  cue->scale_x = 160.04;
  cue->scale_y = 90.0;
  cue->lock_aspect = false;
  cue->pos_x = 30;
  cue->pos_y = -12;
  cue->rot_z = 20.05;
  return cue;
}

// The fixture is passed in because the gesture lambdas in the tables capture nothing.
QDoubleSpinBox* dfield(VisualPageFixture& f, const std::string& name) { return f.field<QDoubleSpinBox>(name); }
QSpinBox* ifield(VisualPageFixture& f, const std::string& name) { return f.field<QSpinBox>(name); }
QCheckBox* check(VisualPageFixture& f, const std::string& name) { return f.field<QCheckBox>(name); }

TEST_F(ImagePage, BuildingWritesNothingAndKeepsTheStoredValues) {
  auto cue = odd_image();
  session->cuelist()->add_cue(cue);
  const Json before = cue->to_dict();
  // The spy is attached before the load, so an announcement made while the page is being built
  // would count.
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  panel->load_cue(cue->id);
  EXPECT_EQ(cue->to_dict(), before);
  EXPECT_EQ(announced.count(), 0);
  auto* surface = field<QComboBox>("_img_surface");
  // The missing surface stays selectable under its own id, with a placeholder as text; otherwise
  // the combo could not hold the stored value.
  EXPECT_EQ(surface->currentData().toString(), QStringLiteral("gone-surface"));
  EXPECT_EQ(surface->currentText(), QStringLiteral("(surface non locale)"));
  EXPECT_EQ(field<VideoThumb>("_img_thumb")->current_path(), QStringLiteral("/show/still.png"));
  // Zero has a meaning of its own, held until stopped, and the field shows words in place of a
  // number.
  cue->hold_time = 0.0;
  panel->load_cue(cue->id);
  EXPECT_EQ(field<QDoubleSpinBox>("_img_dur")->text(), QStringLiteral("(tenu jusqu'à stop)"));
}

// Each gesture writes the fields it changed, and only those, announced once: a stored
// value a control shows rounded, a missing surface and an effect of type "none" stay.
TEST_F(ImagePage, EachGestureWritesItsOwnFields) {
  struct Case {
    const char* name;
    std::function<void(VisualPageFixture&)> act;
    std::set<std::string> changed;
  };
  // The values differ from those of odd_image, since setting a control to what it already shows
  // emits no signal. Turning the effect on is the one gesture here that writes several fields: it
  // also fills in a type and its parameters.
  const Case cases[] = {
      {"opacity", [](VisualPageFixture& f) { dfield(f, "_img_opacity")->setValue(0.5); }, {"opacity"}},
      {"hold", [](VisualPageFixture& f) { dfield(f, "_img_dur")->setValue(3.0); }, {"hold_time"}},
      {"position y", [](VisualPageFixture& f) { ifield(f, "_img_pos_y")->setValue(5); }, {"pos_y"}},
      {"rotation x", [](VisualPageFixture& f) { dfield(f, "_img_rot_x")->setValue(45.0); }, {"rot_x"}},
      {"lock", [](VisualPageFixture& f) { check(f, "_img_lock")->setChecked(true); }, {"lock_aspect"}},
      {"scale x, unlocked", [](VisualPageFixture& f) { dfield(f, "_img_scale_x")->setValue(120.0); }, {"scale_x"}},
      {"surface none", [](VisualPageFixture& f) { f.field<QComboBox>("_img_surface")->setCurrentIndex(0); },
       {"surface_id"}},
      {"effect on", [](VisualPageFixture& f) { check(f, "_img_fx_enabled")->setChecked(true); },
       {"fx_enabled", "fx_type", "fx_params"}},
      {"typed path",
       [](VisualPageFixture& f) {
         auto* file = f.field<QLineEdit>("_img_file");
         file->setText(QStringLiteral(" /show/b.png"));
         // setText does not emit editingFinished, so the test emits it as leaving the field would.
         emit file->editingFinished();
       },
       {"file_path"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh cue per case keeps one gesture's changes out of the next comparison.
    auto cue = show(odd_image());
    const Json before = cue->to_dict();
    QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
    c.act(*this);
    EXPECT_EQ(changed_fields(before, cue->to_dict()), c.changed);
    EXPECT_EQ(announced.count(), 1);
  }
  auto cue = show(odd_image());
  check(*this, "_img_fx_enabled")->setChecked(true);
  // An enabled effect needs a real type, so "none" gives way to saturation at 100.
  EXPECT_EQ(cue->fx_type, "saturation");
  ASSERT_NE(cue->fx_params.find("amount"), nullptr);
  EXPECT_EQ(*cue->fx_params.find("amount"), 100.0);
  // The file dialog: a cancel writes nothing; a choice stores the path and loads the thumbnail.
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  // The answer is queued before the click, because the dialog's reply is taken from the script.
  prompts.paths.push_back(QString());
  field<QPushButton>("_img_browse")->click();
  EXPECT_EQ(announced.count(), 0);
  prompts.paths.push_back(QStringLiteral("/show/other.png"));
  field<QPushButton>("_img_browse")->click();
  EXPECT_EQ(cue->file_path, "/show/other.png");
  EXPECT_EQ(field<VideoThumb>("_img_thumb")->current_path(), QStringLiteral("/show/other.png"));
  // One announcement over both clicks: the choice counts, the cancel does not.
  EXPECT_EQ(announced.count(), 1);
}

// A file changed to a missing one shows no picture at once, never the previous file's.
TEST_F(ImagePage, AFileChangedToAMissingOneShowsNoPreviousThumbnail) {
  const QString pictured = QStringLiteral("/show/pictured.png");
  QPixmap red(160, VideoThumb::THUMB_H);
  red.fill(Qt::red);
  // Storing the pixmap under the path gives the page a picture with no file on disk.
  VideoThumb::thumb_cache().store(pictured, red);
  show(odd_image(pictured.toStdString()));
  auto* thumb = field<VideoThumb>("_img_thumb");
  // Without this check the later "not red" test could pass on a thumbnail that had never been red.
  ASSERT_EQ(thumb->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
  auto* file = field<QLineEdit>("_img_file");
  file->setText(QStringLiteral("/show/missing.png"));
  emit file->editingFinished();
  // No events are pumped after the edit, so the old picture must go within the handler itself.
  EXPECT_NE(thumb->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(thumb->current_path(), QStringLiteral("/show/missing.png"));
}

TEST_F(SizeControls, FullScreenLinkedScalesAndOneSavePerEdit) {
  struct Step {
    const char* field;  // "fs", "lock", "sx", "sy"
    double value;
  };
  struct Case {
    const char* name;
    double sx, sy;
    bool lock, fullscreen;
    std::vector<Step> steps;
    double want_sx, want_sy;
    bool want_fullscreen;
  };
  // A locked edit scales the other axis by the ratio: 200 × 100 with x at 150 gives y 75, and 33.3
  // × 0.5625 = 18.73 is stored as 18.7. From 100 × 200, x at 300 would need y 600 and stops at
  // 500. The ratio is not retaken from later values: after full screen sets 100 × 100, x at 120
  // still gives 60, and an unlocked x of 200 followed by the lock leaves the ratio at 1, so 210
  // gives 210.
  const Case cases[] = {
      {"full screen resets", 150, 80, false, false, {{"fs", 1}}, 100, 100, true},
      {"x locked", 200, 100, true, false, {{"sx", 150}}, 150, 75, false},
      {"y locked", 200, 100, true, false, {{"sy", 80}}, 160, 80, false},
      {"ratio 0.5625, half to even", 160, 90, true, false, {{"sx", 33.3}}, 33.3, 18.7, false},
      {"top of the field", 100, 200, true, false, {{"sx", 300}}, 300, 500, false},
      {"ratio survives full screen", 200, 100, true, false, {{"fs", 1}, {"sx", 120}}, 120, 60, false},
      {"ratio survives the lock", 100, 100, false, false, {{"sx", 200}, {"lock", 1}, {"sx", 210}}, 210, 210, false},
      {"a scale clears full screen", 100, 100, false, true, {{"sy", 50}}, 100, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cue = std::make_shared<ImageCue>();
    cue->scale_x = c.sx;
    cue->scale_y = c.sy;
    cue->lock_aspect = c.lock;
    cue->fullscreen = c.fullscreen;
    // An off-centre start makes the return to 0, 0 under full screen visible.
    cue->pos_x = -20;
    cue->pos_y = 35;
    show(cue);
    QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
    for (const Step& s : c.steps) {
      const std::string f = s.field;
      if (f == "fs") check(*this, "_img_fs")->setChecked(s.value != 0);
      if (f == "lock") check(*this, "_img_lock")->setChecked(s.value != 0);
      if (f == "sx") dfield(*this, "_img_scale_x")->setValue(s.value);
      if (f == "sy") dfield(*this, "_img_scale_y")->setValue(s.value);
    }
    // A step that writes both scales, or scales and position together, is still announced once.
    EXPECT_EQ(announced.count(), static_cast<int>(c.steps.size()));
    EXPECT_DOUBLE_EQ(cue->scale_x, c.want_sx);
    EXPECT_DOUBLE_EQ(cue->scale_y, c.want_sy);
    EXPECT_EQ(cue->fullscreen, c.want_fullscreen);
    if (c.steps.front().field == std::string("fs")) {
      EXPECT_EQ(cue->pos_x, 0);
      EXPECT_EQ(cue->pos_y, 0);
    }
  }
  // While the frame fills the page, ticking full screen writes nothing.
  auto cue = show(odd_image());
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  {
    // The guard lives only for this block; while it does, the tick is taken for the page's own
    // filling and not for a user's edit.
    const auto fill = panel->filling();
    check(*this, "_img_fs")->setChecked(true);
  }
  EXPECT_EQ(announced.count(), 0);
  EXPECT_FALSE(cue->fullscreen);
  EXPECT_EQ(dfield(*this, "_img_scale_x")->value(), 160.0);
}

// A 7,200 s hold, beyond the image page's range, stays while other fields change, and an
// edit of the hold field itself writes within the range.
TEST_F(HoldTime, StoredValueOutsideThePageRangeIsKept) {
  auto cue = std::make_shared<ImageCue>();
  cue->hold_time = 7200.0;
  show(cue);
  auto* hold = dfield(*this, "_img_dur");
  // The field shows the stored 7200 unclamped; a clamped display could be written back by a later
  // edit.
  EXPECT_EQ(hold->value(), 7200.0);
  QTest::keyClicks(panel->identity().name_edit(), QStringLiteral("Decor"));
  emit panel->identity().name_edit()->editingFinished();
  EXPECT_EQ(cue->name, "Decor");
  dfield(*this, "_img_opacity")->setValue(0.5);
  EXPECT_EQ(cue->hold_time, 7200.0);
  // One step down lands on the page's maximum, not on 7200 less one step.
  hold->stepDown();
  EXPECT_EQ(cue->hold_time, MAX_HOLD_PICTURE);
}

TEST_F(ImagePage, EditsReachTheShownPicture) {
  tvx::testing::TempFolder dir{"tvx-image-page"};
  const std::string path = (dir.path() / "still.png").string();
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(path)));
  auto cue = std::make_shared<ImageCue>();
  cue->file_path = path;
  cue->fullscreen = false;
  show(cue);
  image->play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
  // The snapshot stays empty until the engine shows the picture; edits made before that would not
  // test a live update.
  ASSERT_TRUE(tvx::testing::pump_until([&] { return !image->get_geometry_snapshot(cue->id).empty(); }, 30.0));
  dfield(*this, "_img_opacity")->setValue(0.25);
  ifield(*this, "_img_pos_x")->setValue(40);
  dfield(*this, "_img_rot_z")->setValue(10.0);
  // The rotation is edited last, so once it has arrived the opacity and position set before it are
  // expected in the same snapshot.
  ASSERT_TRUE(tvx::testing::pump_until([&] { return image->get_geometry_snapshot(cue->id)["rot_z"] == 10.0; }, 30.0));
  auto shown = image->get_geometry_snapshot(cue->id);
  EXPECT_EQ(shown["opacity"], 0.25);
  EXPECT_EQ(shown["pos_x"], 40.0);
}

}  // namespace
}  // namespace tvx::ui::testing
