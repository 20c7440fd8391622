// The surface's test pattern from the editor's header, offscreen on two fixed screens:
// start, stop, the registry, placement, the window's own closing and Escape; and the
// paced refresh after each change of the record.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

#include "../../video/player/support/fake_media_player.h"
#include "support/paint_counter.h"
#include "surface_editor_fixture.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "video/render/software_output_window.h"
#include "warp_fixture.h"

namespace tvx::ui {
namespace {

using namespace std::chrono_literals;

// An editor whose windows play nothing (fake players); a non-empty `fail` makes
// opening a window throw it.
std::unique_ptr<SurfaceEditor> editor_on_fake_players(Settings& settings, Prompts& prompts,
                                                      std::shared_ptr<FixedScreens> screens,
                                                      const std::chrono::steady_clock::time_point& now,
                                                      test::FakePlayers& players, const std::string* fail = nullptr) {
  // The clock is read through a reference, so the editor sees each later change of the test's time
  // variable. `now`, `players` and the text behind `fail` must therefore still exist whenever the
  // editor calls these functions.
  return std::make_unique<SurfaceEditor>(SurfaceEditorServices{
      settings, prompts, std::move(screens), [&now] { return now; },
      [&players, fail](const OutputWindowArgs& args, OutputWindowServices services) {
        // The text is looked up each time a window is asked for, not when the editor is built, so
        // a test can turn failures on and off for one editor. A null pointer or an empty text lets
        // the window open.
        if (fail && !fail->empty()) throw std::runtime_error(*fail);
        // `services` is this call's own copy; the player maker has to be replaced before the
        // constructor receives it.
        services.make_media_player = players.maker();
        return new VideoOutputWindow(args, services);
      }});
}

VideoOutputWindow* window_of(const std::shared_ptr<VideoSurface>& s) {
  // qobject_cast turns a null pointer or a widget of another class into null, so a non-null result
  // is an output window registered under this surface's id.
  return qobject_cast<VideoOutputWindow*>(_active_surface_mires().get(s->id));
}

// deleteLater only posts an event, and a test body does not return to an event loop by itself.
// Sending the DeferredDelete events by hand lets a QPointer to a closed window become null before
// it is checked.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The editor is built at the first shown() and kept for the rest of the test; later calls only
// load another record. Button, open windows and registry therefore carry over between loop rounds,
// which is why each loop over surfaces ends with the pattern stopped or never started.
class SurfacePattern : public testing::SurfaceEditorTest {
 protected:
  SurfaceEditor& shown(const std::shared_ptr<VideoSurface>& s) {
    if (!editor) editor = editor_on_fake_players(settings, prompts, screens, now, players, &fail);
    editor->load_surface(s);
    return *editor;
  }

  test::FakePlayers players;
  std::string fail;
};

// The surface's id is the registry's key, so a window already registered under it has to give way.
// One click must close that window, save the pending edit and leave the editor's own window as the
// single entry.
TEST_F(SurfacePattern, StartReplacesARegisteredWindowWithTheLiveRecordsOwn) {
  auto s = add_surface("Avant-scène");
  SurfaceEditor& e = shown(s);
  // A collaborator's window for the same surface, opened while the button was released.
  OutputWindowServices their_services;
  their_services.make_media_player = players.maker();
  their_services.screens = screens;
  QPointer<VideoOutputWindow> theirs = new VideoOutputWindow(OutputWindowArgs{}, their_services);
  // Closing now also deletes the window, so the QPointer can show after flush() that it was
  // closed.
  theirs->setAttribute(Qt::WA_DeleteOnClose);
  int their_notices = 0;
  QObject::connect(theirs.data(), &VideoOutputWindow::closed, [&their_notices] { ++their_notices; });
  _active_surface_mires().add(s->id, theirs);
  e._geo_sw->setValue(1280);  // not saved yet

  e._mire_btn->click();
  flush();
  EXPECT_TRUE(theirs.isNull());
  EXPECT_EQ(their_notices, 0) << "closed by the editor, without its notice";
  ASSERT_EQ(_active_surface_mires().ids(), std::vector<std::string>{s->id});
  VideoOutputWindow* mine = window_of(s);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(e._test_window, mine);
  EXPECT_NE(mine->_surface.get(), s.get()) << "the window draws a copy of the record, never the live one";
  EXPECT_TRUE(*mine->_surface == *s) << "a copy of the record as saved";
  EXPECT_EQ(s->surf_w, 1280) << "saved before the window opened";
  EXPECT_EQ(mine->_test_pattern, "dark");
  EXPECT_TRUE(e._mire_btn->isChecked());
  EXPECT_EQ(e._mire_btn->text(), "Arrêter la mire");
}

// A second click means "stop" whether or not the window still exists. If the editor took it for a
// start when the window is already gone, the registry would hold a new window and the button would
// stay pressed.
TEST_F(SurfacePattern, StopClosesTheWindowOrOnlyResetsWhenItIsGone) {
  for (const bool gone_before : {false, true}) {
    SCOPED_TRACE(gone_before ? "closed elsewhere first" : "running");
    auto s = add_surface("Cyclo");
    SurfaceEditor& e = shown(s);
    e._mire_btn->click();
    QPointer<QWidget> window = e._test_window;
    ASSERT_TRUE(window);
    // This empties the registry without going through the button, and flush() is left until after
    // the click, so the click is handled before any posted deletion has been delivered.
    if (gone_before) (void)stop_all_mires();
    e._mire_btn->click();
    flush();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(_active_surface_mires().empty());
    EXPECT_EQ(e._test_window, nullptr);
    EXPECT_FALSE(e._mire_btn->isChecked());
    EXPECT_EQ(e._mire_btn->text(), "Lancer la mire");
  }
}

// No record is loaded here, so the press has nothing to draw: the button must come back up by
// itself, and no player may have been asked for.
TEST_F(SurfacePattern, PressedWithoutASurfaceOpensNothing) {
  editor = editor_on_fake_players(settings, prompts, screens, now, players);
  SurfaceEditor& e = *editor;
  e._mire_btn->click();
  EXPECT_FALSE(e._mire_btn->isChecked());
  EXPECT_TRUE(_active_surface_mires().empty());
  EXPECT_TRUE(players.made.empty());
}

// The chosen key is read when a pattern starts. Picking "light" while "rainbow" runs leaves the
// open window as it is, and the next start both uses and stores "light".
TEST_F(SurfacePattern, EachStartStoresItsKeyAndARunningPatternKeepsItsOwn) {
  auto s = add_surface("Tulle");
  SurfaceEditor& e = shown(s);
  choisir_motif(e._mire_combo, "rainbow");
  e._mire_btn->click();
  EXPECT_EQ(settings.mire_pattern, "rainbow");
  choisir_motif(e._mire_combo, "light");
  EXPECT_EQ(window_of(s)->_test_pattern, "rainbow");
  // Two clicks: the first stops the running pattern, the second starts one with the key now
  // chosen.
  e._mire_btn->click();
  e._mire_btn->click();
  EXPECT_EQ(window_of(s)->_test_pattern, "light");
  EXPECT_EQ(settings.mire_pattern, "light");
}

TEST_F(SurfacePattern, WindowGoesOnItsOutputsScreenOrOverTheCombinedScreens) {
  const QRect left(0, 0, 1920, 1080);
  const QRect right(1920, 0, 1920, 1080);
  struct Case {
    const char* what;
    int output;  // -1: "(aucune)"
    bool multiscreen;
    std::vector<int> extras;
    QRect want;
    bool full_screen;
  };
  // The screens lie side by side, so their union is x 0, width 3840, height 1080. That area is no
  // single screen's, hence a plain geometry and no full screen; the multiscreen flag without an
  // extra output behaves like an ordinary surface.
  const Case cases[] = {
      {"its output's screen", 1, false, {}, right, true},
      {"screen_index past the last screen: the last", 2, false, {}, right, true},
      {"\"(aucune)\": the first screen", -1, false, {}, left, true},
      {"multiscreen with an extra output: both screens", 0, true, {1}, left.united(right), false},
      {"multiscreen without extra outputs: its own screen", 1, true, {}, right, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto s = add_surface(k.what, k.output);
    s->multiscreen = k.multiscreen;
    // The extras are positions in the settings' list of outputs, while the record refers to
    // outputs by id.
    for (int i : k.extras) s->extra_output_ids.push_back(settings.video_outputs[static_cast<std::size_t>(i)]->id);
    SurfaceEditor& e = shown(s);
    e._mire_btn->click();
    VideoOutputWindow* w = window_of(s);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), k.want);
    EXPECT_EQ(w->isFullScreen(), k.full_screen);
    // Stopping here releases the button; otherwise the next round's click would stop a pattern
    // instead of starting one.
    e._mire_btn->click();
    flush();
  }
}

// A running pattern follows its surface wherever it goes: another output saved by the
// panel (as Appliquer saves it), its output given another screen, then a Cancel putting
// that screen back. The same window, full screen each time.
TEST_F(SurfacePattern, ThePatternFollowsItsSurfacesOutput) {
  const QRect left(0, 0, 1920, 1080);
  const QRect right(1920, 0, 1920, 1080);
  auto s = add_surface("Lointain", 0);
  SurfaceEditor& e = shown(s);
  e._mire_btn->click();
  // A QPointer, so that a window closed and replaced along the way would show as null or as a
  // different address in the checks below.
  const QPointer<VideoOutputWindow> w = window_of(s);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->geometry(), left);

  e._output_combo->setCurrentIndex(e._output_combo->findData(QString::fromStdString(settings.video_outputs[1]->id)));
  // Time is moved past the refresh interval so that the save's refresh is due at once and the
  // geometry can be checked without waiting.
  advance(1s);
  e.save_surface();
  ASSERT_EQ(window_of(s), w.data()) << "the pattern was not kept";
  EXPECT_EQ(w->geometry(), right) << "the pattern stayed on the former output";
  EXPECT_TRUE(w->isFullScreen());

  // The snapshot is taken before the output changes, as restoring it plays the part of the Cancel.
  // The surface's record stays the same from here on: only the screen behind its output moves,
  // from the right one to the left and back.
  const std::unique_ptr<Settings> kept = settings.instantane();
  settings.video_outputs[1]->screen_index = 0;
  // The settings were changed directly, not through a panel, so the test itself asks the running
  // patterns to catch up.
  app_test_patterns()->repaint(settings);
  EXPECT_EQ(w->geometry(), left) << "the pattern did not follow its output's screen";

  settings.restaurer(*kept);
  app_test_patterns()->repaint(settings);
  EXPECT_EQ(w->geometry(), right) << "the Cancel left the pattern where the cancelled screen was";
  EXPECT_TRUE(w->isFullScreen());
  EXPECT_EQ(window_of(s), w.data());
}

TEST_F(SurfacePattern, FailureToOpenReleasesTheButtonAndSaysWhy) {
  struct Case {
    const char* what;
    std::string fail;
    std::vector<QRect> screens;
    const char* reason;
  };
  // The two cases fail at different points: with an empty list there is no screen to place a
  // window on, while in the second a screen exists and the window factory throws. Both must end in
  // the same state, with the reason in the message.
  const Case cases[] = {
      {"no screen to put it on", "", {}, "no screen"},
      {"the window cannot be made", "out of windows", {QRect(0, 0, 1920, 1080)}, "out of windows"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    fail = k.fail;
    screens->set(k.screens);
    // Emptied for each round, so that the count below proves exactly one warning per failed start.
    prompts.messages.clear();
    auto s = add_surface(k.what);
    SurfaceEditor& e = shown(s);
    e._mire_btn->click();
    EXPECT_FALSE(e._mire_btn->isChecked());
    EXPECT_EQ(e._mire_btn->text(), "Lancer la mire");
    EXPECT_EQ(e._test_window, nullptr);
    EXPECT_TRUE(_active_surface_mires().empty());
    ASSERT_EQ(prompts.messages.size(), 1U);
    EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(prompts.messages[0].text.contains(k.reason)) << prompts.messages[0].text.toStdString();
  }
}

// Loading B leaves A's pattern running, so two windows are open while the button speaks for B
// alone. Closing A's window must remove A from the registry without touching the button; closing
// B's must release it.
TEST_F(SurfacePattern, ClickOnTheWindowResetsTheButtonOnlyOfItsSurface) {
  auto a = add_surface("A");
  auto b = add_surface("B", 1);
  SurfaceEditor& e = shown(a);
  e._mire_btn->click();
  QPointer<VideoOutputWindow> a_window = window_of(a);
  e.load_surface(b);
  e._mire_btn->click();
  QPointer<VideoOutputWindow> b_window = window_of(b);

  QTest::mouseClick(a_window, Qt::LeftButton);
  flush();
  EXPECT_TRUE(a_window.isNull());
  EXPECT_EQ(_active_surface_mires().ids(), std::vector<std::string>{b->id});
  EXPECT_TRUE(e._mire_btn->isChecked()) << "B's pattern still runs";
  EXPECT_EQ(e._test_window, b_window);

  QTest::mouseClick(b_window, Qt::LeftButton);
  flush();
  EXPECT_TRUE(_active_surface_mires().empty());
  EXPECT_FALSE(e._mire_btn->isChecked());
  EXPECT_EQ(e._mire_btn->text(), "Lancer la mire");
  EXPECT_EQ(e._test_window, nullptr);
}

// Two patterns run, but the key goes to one window only. Escape there must end both and also bring
// the panel's button back to its resting state.
TEST_F(SurfacePattern, EscapeInTheWindowStopsAllAndThePanelFollows) {
  auto s = add_surface("Lointain", 1);
  auto other = add_surface("Autre");
  SurfaceEditor& e = shown(other);
  e._mire_btn->click();
  e.load_surface(s);
  e._mire_btn->click();
  QPointer<VideoOutputWindow> window = window_of(s);
  ASSERT_TRUE(window);

  QTest::keyClick(window, Qt::Key_Escape);
  // Checked before flush(): the registry has to be empty as soon as the key is handled, even
  // though the window object may live until its deletion is delivered.
  EXPECT_TRUE(_active_surface_mires().empty());
  flush();
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(e._test_window, nullptr);
  EXPECT_FALSE(e._mire_btn->isChecked());
  EXPECT_EQ(e._mire_btn->text(), "Lancer la mire");
  e._on_warp_changed();  // nothing left to rebuild
  e._mire_btn->click();
  EXPECT_NE(window_of(s), nullptr) << "one press starts it again";
}

// Every field the editor changes while the pattern runs reaches the window in a record
// of its own: the one it held before is never changed, so neither the window's paint
// nor the mask cache meets a record that changes under them.
TEST_F(SurfacePattern, EachEditReachesThePatternInANewRecordAndLeavesTheHeldOneAlone) {
  // Draws a 64 x 32 picture that is black up to column `split` and white from there on. With 48
  // the right quarter is white, with 16 the right three quarters, so the two masks really differ.
  const auto picture = [&](const char* name, int split) {
    QImage img(64, 32, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = 0; y < img.height(); ++y) {
      for (int x = split; x < img.width(); ++x) img.setPixel(x, y, qRgb(255, 255, 255));
    }
    const QString path = QString::fromStdString((dir / name).string());
    EXPECT_TRUE(img.save(path, "PNG"));
    return path;
  };
  prompts.paths = {picture("a.png", 48), picture("b.png", 16)};
  auto s = add_surface("Tulle");
  // 2 x 2 cells have 3 x 3 = 9 points, numbered row by row, so point 4 is the centre. The size is
  // set before the reset because the number of points follows from it.
  s->warp_cols = 2;
  s->warp_rows = 2;
  s->reset_warp();
  SurfaceEditor& e = shown(s);
  e._masque_source->setCurrentIndex(e._masque_source->findData(QStringLiteral("image")));
  // The picture's reading has to be finished before the pattern starts, or its late arrival could
  // be mistaken for the effect of the first edit.
  ASSERT_TRUE(testing::mask_read(e));
  e._mire_btn->click();
  ASSERT_NE(window_of(s), nullptr);

  struct Edit {
    const char* what;
    std::function<void()> make;
  };
  // The edits build on one another and their order matters: the shape's fields come after the mask
  // is switched to the shape, and the drag of point 4 comes before the grid gets a third column,
  // when point 4 would no longer be the centre.
  const Edit edits[] = {
      {"another mask image", [&] {
         e._masque_choisir->click();
         ASSERT_TRUE(testing::mask_read(e));
       }},
      {"the mask from the shape",
       [&] { e._masque_source->setCurrentIndex(e._masque_source->findData(QStringLiteral("forme"))); }},
      {"a shape", [&] { e._forme_choix->setCurrentIndex(e._forme_choix->findData(QStringLiteral("rectangle"))); }},
      {"the shape's width", [&] { e._forme_largeur->setValue(40.0); }},
      {"the shape's rotation", [&] { e._forme_rotation->setValue(15.0); }},
      {"a warp point dragged", [&] {
         WarpEditorWidget* canvas = e._warp_editor;
         canvas->resize(448, 248);
         // The mapping is read after the resize, as display positions depend on the canvas size.
         const QPointF centre = canvas->mapping()._point_display(4);
         QTest::mousePress(canvas, Qt::LeftButton, {}, centre.toPoint());
         ::tvx::testing::move_held(canvas, centre + QPointF(12.0, 6.0));
         QTest::mouseRelease(canvas, Qt::LeftButton, {}, (centre + QPointF(12.0, 6.0)).toPoint());
       }},
      {"the warp grid's size", [&] { e._warp_cols->setValue(3); }},
      {"warp on", [&] { e._warp_enabled->setChecked(!e._warp_enabled->isChecked()); }},
      {"the warp mode", [&] { e._warp_mode->setCurrentIndex(1 - e._warp_mode->currentIndex()); }},
      {"the size, saved", [&] {
         e._geo_sw->setValue(1280);
         e._geo_sh->setValue(600);
         e.save_surface();
       }},
      {"the output, saved", [&] {
         const QString second = QString::fromStdString(settings.video_outputs[1]->id);
         e._output_combo->setCurrentIndex(e._output_combo->findData(second));
         e.save_surface();
       }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    VideoOutputWindow* window = window_of(s);
    ASSERT_NE(window, nullptr);
    // Sharing ownership keeps the old record alive after the window has moved to a new one, so it
    // can still be compared with the copy of its contents taken on the next line.
    const std::shared_ptr<const VideoSurface> held = window->_surface;
    const VideoSurface held_before = *held;
    const VideoSurface live_before = *s;
    advance(1s);  // past the drag's pace: refreshed at once
    edit.make();
    // A drag's last move is shown by the trailing refresh, once its interval has passed.
    advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e._refresh_timer || !e._refresh_timer->isActive(); }, 10000));
    // Guards the checks below: if an edit left the record as it was, they would pass without
    // proving anything.
    ASSERT_FALSE(*s == live_before) << "the edit changed nothing";
    EXPECT_TRUE(*held == held_before) << "the record the window held was changed";
    EXPECT_NE(window->_surface.get(), s.get()) << "the window draws the editor's own record";
    EXPECT_TRUE(*window->_surface == *s) << "the pattern does not show the edit";
  }
}

// The name is typed into the field only; the save must both write it to the record and publish it,
// so the check reads the published settings, not the live record.
TEST_F(SurfacePattern, SavingPublishesTheRecord) {
  auto s = add_surface("Face");
  SurfaceEditor& e = shown(s);
  e._name_edit->setText("Face jardin");
  advance(1s);
  e.save_surface();
  const auto published = settings.published();
  ASSERT_EQ(published->video_surfaces.size(), 1U);
  EXPECT_EQ(published->video_surfaces[0]->name, "Face jardin");
}

}  // namespace

namespace editor_suite {

using SurfaceEditor = testing::SurfaceEditorTest;

TEST_F(SurfaceEditor, DragRebuildsThePatternAtMostEvery16ms) {
  test::FakePlayers players;
  editor = editor_on_fake_players(settings, prompts, screens, now, players);
  auto& e = *editor;
  auto s = add_surface("Face");
  s->warp_cols = 2;
  s->warp_rows = 2;
  s->warp_enabled = true;
  s->reset_warp();
  // A start that is not flat makes the first picture already a warped one, so the comparison at
  // the end is between two different grids and not between warp and no warp.
  s->warp_points[0] = {40.0, 30.0};  // warped from the start
  e.load_surface(s);
  e._mire_btn->click();
  VideoOutputWindow* window = window_of(s);
  ASSERT_NE(window, nullptr);
  const QImage shown_first = window->grab().toImage();
  WarpEditorWidget* canvas = e._warp_editor;
  canvas->resize(448, 248);
  const QPointF centre = canvas->mapping()._point_display(4);
  QTest::mousePress(canvas, Qt::LeftButton, {}, centre.toPoint());
  // Reads the centre from the published settings; comparing it with the live record tells whether
  // the latest move has been passed on or is still waiting.
  const auto published_centre = [&] { return settings.published()->video_surfaces[0]->warp_points[4]; };

  // The start's own save may still wait for its refresh: let it pass first.
  advance(1s);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !e._refresh_timer || !e._refresh_timer->isActive(); }, 10000));
  // Ten moves over 18 ms: the first at once, the tenth 18 ms after it; those between wait.
  advance(1s);
  // Starting the pattern may already have caused rebuilds, so the test counts from here.
  const long before = e._pattern_rebuilds;
  for (int i = 0; i < 10; ++i) {
    if (i > 0) advance(2ms);
    ::tvx::testing::move_held(canvas, centre + QPointF(3.0 * i + 3.0, 2.0 * i));
    if (i == 0) {
      EXPECT_NE(s->warp_points[4], (WarpPoint{0.0, 0.0})) << "the drag moves the point";
    }
  }
  EXPECT_EQ(e._pattern_rebuilds - before, 2);
  EXPECT_EQ(published_centre(), s->warp_points[4]);

  // One more 2 ms later: shown by the trailing refresh, once the interval has passed.
  ::tvx::testing::PaintCounter paints(window);
  advance(2ms);
  ::tvx::testing::move_held(canvas, centre + QPointF(40.0, 25.0));
  EXPECT_EQ(e._pattern_rebuilds - before, 2);
  QTest::qWait(50);  // wall time alone brings nothing: the pace is the injected clock's
  EXPECT_EQ(e._pattern_rebuilds - before, 2);
  // With the 2 ms before, this makes 17 ms since the last rebuild at the tenth move, just over the
  // 16 ms pace, so the waiting move is now due.
  advance(15ms);
  ASSERT_TRUE(QTest::qWaitFor([&] { return e._pattern_rebuilds - before == 3; }, 10000)) << "the trailing rebuild";
  EXPECT_EQ(published_centre(), s->warp_points[4]) << "the final grid is published";
  EXPECT_GT(paints.paints, 0) << "and painted";
  // What it paints is the final grid: as a new window shows a copy of the record.
  OutputWindowArgs args;
  // The reference window gets its own copy of the final record and the same "dark" pattern, so
  // equal pictures mean that the running window draws that very grid.
  args.surface = std::make_shared<const VideoSurface>(*s);
  OutputWindowServices fresh_services;
  fresh_services.make_media_player = players.maker();
  fresh_services.screens = screens;
  VideoOutputWindow fresh(args, fresh_services);
  fresh.enable_test_pattern("dark");
  QCoreApplication::processEvents();
  fresh.setGeometry(window->geometry());  // the platform may have sized either to its own screen
  const QImage shown_last = window->grab().toImage();
  EXPECT_TRUE(shown_last == fresh.grab().toImage());
  // Without this, a drag that never reached the picture could go unnoticed.
  EXPECT_FALSE(shown_last == shown_first);
  // Released where the last move ended, so the point does not move again and no fourth rebuild is
  // called for.
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, (centre + QPointF(40.0, 25.0)).toPoint());
  QCoreApplication::processEvents();
  EXPECT_EQ(e._pattern_rebuilds - before, 3) << "nothing more once shown";
}

}  // namespace editor_suite
}  // namespace tvx::ui
