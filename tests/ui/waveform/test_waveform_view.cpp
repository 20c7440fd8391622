/*
 * Checks what a WaveformView does with pointer, wheel and zoom input, and what it paints. The
 * gestures are a table of short action lists: one test replays each on a fresh view and compares
 * the window, the markers and the seeks. The painting tests grab the view as an image and probe
 * single pixels. Both rest on a view 400 px wide and 120 px high, so with a 40 s media shown
 * whole, column x is x / 10 seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QSignalSpy>

#include "support/screenshot.h"
#include "ui/toolkit/palette.h"
#include "ui/waveform/waveform_geometry.h"
#include "waveform_fixture.h"

namespace tvx::ui {
namespace {

using testing::make_view;

// One pointer or zoom action on the view.
struct Act {
  // The kind decides how the two numbers below are read; the helpers that follow fill them in the
  // right order.
  enum Kind { PRESS, MOVE, RELEASE, WHEEL, ZOOM, RIGHT_CLICK } kind;
  double x = 0.0;      // pixels (ZOOM: the factor)
  // The 0.5 default is the middle of the window, for a zoom given no centre.
  double extra = 0.5;  // WHEEL: the vertical delta; ZOOM: the centre fraction
};
Act press_at(int x) { return {Act::PRESS, double(x)}; }
Act move_at(int x) { return {Act::MOVE, double(x)}; }
Act release_at(int x) { return {Act::RELEASE, double(x)}; }
Act wheel_at(double x, int dy) { return {Act::WHEEL, x, double(dy)}; }
Act zoom(double factor, double centre = 0.5) { return {Act::ZOOM, factor, centre}; }
// Only the press: the row adds the release itself, with or without movement between, since that
// decides between a seek and a pan.
Act click(int x) { return press_at(x); }
// Unlike the left click above, this one replays as both a press and a release.
Act right_click(int x) { return {Act::RIGHT_CLICK, double(x)}; }

// Window results follow from the span: zooming by 0.5 leaves 10 to 30 s, 0.05 s a pixel, so a pan
// of 100 px to the right shows 5 s earlier, 5 to 25. A dragged marker goes to the pointer itself:
// taken at column 58 and moved to 100, it lands on 10.0 s, without keeping the 8 px offset.
struct Gesture {
  const char* name;
  // An end of -1 stands for the end of the media. Near the end the rows zoom to 0.1 s, or 0.25 ms
  // a pixel: column 380 is 39.995 s, within 10 ms, and becomes -1, while column 320 is 39.98 s and
  // stays.
  double start, end;  // markers before the gesture
  std::vector<Act> acts;
  // What the view shows after it; an unset expectation is not looked at.
  std::optional<std::pair<double, double>> window{};
  std::optional<double> start_after{};
  std::optional<double> end_after{};
  // Compared on every row, unlike the optional fields: left empty, it demands that nothing was
  // sought.
  std::vector<double> seeks{};
  bool envelope_mode = false;
  // Zero gives a view without a media, where no time can be told from a column.
  double duration = 40.0;
};

// A 40 s media over 400 px: one pixel is 0.1 s while the whole media is shown.
const Gesture GESTURES[] = {
    {"wheel up zooms in by 0.8 around the pointer", 0, -1, {wheel_at(200, 120)}, {{4.0, 36.0}}},
    {"wheel with no delta zooms out by 1.25", 0, -1, {zoom(0.5), wheel_at(200, 0)}, {{7.5, 32.5}}},
    {"button zoom in 0.6", 0, -1, {zoom(0.6)}, {{8.0, 32.0}}},
    {"button zoom out 1.6", 0, -1, {zoom(0.5), zoom(1.6)}, {{4.0, 36.0}}},
    {"zoom out never shows more than the media", 0, -1, {zoom(0.5), zoom(10)}, {{0.0, 40.0}}},
    {"zoom in stops at 0.05 s", 0, -1, {zoom(0.001)}, {{19.975, 20.025}}},
    {"a window stopped by the end keeps its span", 0, -1, {zoom(0.5, 1.0), zoom(1.5)}, {{10.0, 40.0}}},
    {"pan follows the pointer", 0, -1, {zoom(0.5), press_at(200), move_at(300)}, {{5.0, 25.0}}},
    {"pan is anchored at the press", 0, -1, {zoom(0.5), press_at(200), move_at(300), move_at(250)}, {{7.5, 27.5}}},
    {"pan past the start pins at 0", 0, -1, {zoom(0.5), press_at(200), move_at(600)}, {{0.0, 20.0}}},
    {"pan past the end pins at the end", 0, -1, {zoom(0.5), press_at(200), move_at(-400)}, {{20.0, 40.0}}},
    {"start marker taken within 8 px", 5, 30, {press_at(58), move_at(100)}, {}, 10.0, 30.0},
    {"9 px from the start marker is a pan", 5, 30, {press_at(59), move_at(100), release_at(100)}, {}, 5.0},
    {"start marker stops 1 ms before the end", 5, 30, {press_at(50), move_at(390)}, {}, 29.999},
    {"start marker stops 1 ms before the media's end", 5, -1, {press_at(50), move_at(500)}, {}, 39.999},
    {"start marker stops at 0", 5, 30, {press_at(50), move_at(-30)}, {}, 0.0},
    {"start wins when both markers are in reach", 10, 10.5, {press_at(104), move_at(50)}, {}, 5.0, 10.5},
    {"end marker stops 1 ms after the start", 5, 30, {press_at(300), move_at(0)}, {}, 5.0, 5.001},
    {"end marker dragged to the media's end means the end", 5, 30, {press_at(300), move_at(400)}, {}, 5.0, -1.0},
    {"end marker beyond the media means the end", 5, 30, {press_at(300), move_at(450)}, {}, 5.0, -1.0},
    {"end marker within 10 ms of the end becomes -1",
     5,
     39.95,
     {zoom(0.0025, 1.0), press_at(200), move_at(380)},
     {},
     5.0,
     -1.0},
    {"end marker 20 ms before the end stays", 5, 39.95, {zoom(0.0025, 1.0), press_at(200), move_at(320)}, {}, 5.0,
     39.98},
    {"a click seeks where it is released", 5, 30, {click(200), release_at(203)}, {}, 5.0, 30.0, {20.3}},
    {"4 px of wobble still seeks", 5, 30, {click(200), move_at(204), release_at(204)}, {}, {}, {}, {20.4}},
    {"5 px is a pan, even back at the press", 5, 30, {click(200), move_at(205), move_at(200), release_at(200)}},
    {"a press on a marker never seeks", 5, 30, {click(50), release_at(50)}, {}, 5.0, 30.0},
    {"another button never seeks", 5, 30, {right_click(200)}, {}, 5.0, 30.0},
    {"envelope mode: no marker drag, pan or seek",
     5,
     30,
     {press_at(50), move_at(100), release_at(100), press_at(200), move_at(300), release_at(300)},
     {{0.0, 40.0}},
     5.0,
     30.0,
     {},
     true},
    {"envelope mode: the wheel still zooms", 5, 30, {wheel_at(200, 120)}, {{4.0, 36.0}}, {}, {}, {}, true},
    // Every time sits on column 0 without a media: the trims stay, nothing is sought.
    {"without a media no marker is taken", 12.3, 20, {press_at(0), move_at(50), release_at(50)}, {}, 12.3, 20.0,
     {}, false, 0.0},
    {"without a media a click seeks nothing", 0, -1, {click(200), release_at(200)}, {}, {}, {}, {}, false, 0.0},
};

TEST(WaveformView, GesturesTable) {
  for (const Gesture& g : GESTURES) {
    SCOPED_TRACE(g.name);
    auto view = make_view(g.duration, 0.5f);
    view->set_markers(g.start, g.end);
    view->set_envelope_mode(g.envelope_mode);
    // The spies come after the markers and the mode are set, so they record only what the gesture
    // causes.
    QSignalSpy seeks(view.get(), &WaveformView::seek_requested);
    QSignalSpy starts(view.get(), &WaveformView::start_changed);
    QSignalSpy ends(view.get(), &WaveformView::end_changed);
    for (const Act& act : g.acts) {
      // Mid-height for every press and move; the gestures differ only in their column.
      const QPoint pos(static_cast<int>(act.x), 60);
      switch (act.kind) {
        case Act::PRESS: testing::press(view.get(), pos); break;
        case Act::MOVE: testing::move_to(view.get(), pos); break;
        case Act::RELEASE: testing::release(view.get(), pos); break;
        // The wheel gets its position unrounded, unlike the pointer actions.
        case Act::WHEEL: testing::wheel(view.get(), act.x, static_cast<int>(act.extra)); break;
        case Act::ZOOM: view->zoom_by(act.x, act.extra); break;
        case Act::RIGHT_CLICK:
          testing::press(view.get(), pos, Qt::RightButton);
          testing::release(view.get(), pos, Qt::RightButton);
          break;
      }
    }
    if (g.window) {
      // The windows come from chained multiplications, so they are compared within a tolerance,
      // not exactly.
      EXPECT_NEAR(view->view_start(), g.window->first, 1e-9);
      EXPECT_NEAR(view->view_end(), g.window->second, 1e-9);
    }
    if (g.start_after) {
      EXPECT_NEAR(view->start(), *g.start_after, 1e-9);
      // A row may expect a marker that stays where it was, with no signal to read. When there is
      // one, the last must carry the same value as the view.
      if (starts.count()) {
        EXPECT_NEAR(starts.last().at(0).toDouble(), *g.start_after, 1e-9);
      }
    }
    if (g.end_after) {
      EXPECT_NEAR(view->end(), *g.end_after, 1e-9);
      if (ends.count()) {
        EXPECT_NEAR(ends.last().at(0).toDouble(), *g.end_after, 1e-9);
      }
    }
    // Checked before the loop, which indexes the spy by the expected seeks.
    ASSERT_EQ(seeks.count(), static_cast<int>(g.seeks.size()));
    for (std::size_t i = 0; i < g.seeks.size(); ++i) EXPECT_NEAR(seeks.at(int(i)).at(0).toDouble(), g.seeks[i], 1e-9);
  }
}

// Zooming by 0.5 leaves a 20 s window, so a start of 100 s is pulled back to 40 - 20 = 20. The
// markers, by contrast, are kept even outside the media. Code that sets the view from a model
// relies on this silence not to be called back.
TEST(WaveformView, SetterMovesEmitNothing) {
  auto view = make_view(40.0, 0.5f);
  QSignalSpy changed(view.get(), &WaveformView::view_changed);
  QSignalSpy starts(view.get(), &WaveformView::start_changed);
  view->zoom_by(0.5);
  view->set_view_start(100.0);  // clamped to duration - span
  EXPECT_DOUBLE_EQ(view->view_start(), 20.0);
  EXPECT_DOUBLE_EQ(view->view_end(), 40.0);
  view->set_markers(-3.0, 99.0);  // stored as given
  EXPECT_DOUBLE_EQ(view->start(), -3.0);
  EXPECT_EQ(changed.count(), 1);  // the zoom only
  EXPECT_EQ(starts.count(), 0);
}

// Pixel probes of a painted view.
class ViewPainting : public ::testing::Test {
 protected:
  // The length is passed along, so the conversion does not depend on a terminating zero.
  static QColor colour(std::string_view key) { return QColor(QString::fromUtf8(c(key).data(), int(c(key).size()))); }
  // Grabbing paints the view into an image at once, so each call reflects its present state. The
  // image is kept as a screenshot only when a name is given.
  static QImage shot(WaveformView& view, const char* name = nullptr) {
    const QImage image = view.grab().toImage();
    if (name) testing::keep_screenshot(name, image);
    return image;
  }
  static QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
};

// The probed columns lie between the markers and away from the cursor, so only the trace and the
// background can colour them.
TEST_F(ViewPainting, PeaksShadingMarkersAndCursor) {
  auto view = make_view(40.0, 0.5f);
  view->set_markers(10.0, 30.0);  // columns 100 and 300
  view->set_cursor(20.0);         // column 200
  const QImage image = shot(*view, "waveform_view.png");
  const QColor bg = colour("bg_elevated");
  const QColor green = colour("green_bright");
  // One peak line per column: half height, mirrored around row 60 (amp 29).
  for (int x : {120, 150, 190, 250, 290}) {
    // A 0.5 peak reaches 29 rows from the middle: 60 - 29 = 31 and 60 + 29 = 89 are painted, and
    // the next row out on each side is not.
    EXPECT_EQ(at(image, x, 31), green) << x;
    EXPECT_EQ(at(image, x, 89), green) << x;
    EXPECT_EQ(at(image, x, 30), bg) << x;
    EXPECT_EQ(at(image, x, 90), bg) << x;
  }
  // Trimmed regions darker than the kept one, on both sides.
  const QColor kept = at(image, 250, 20);
  EXPECT_EQ(kept, bg);
  for (int x : {50, 350}) {
    // Row 20 is above the trace, so the comparison is between shaded and plain background.
    const QColor trimmed = at(image, x, 20);
    EXPECT_LT(trimmed.lightness(), kept.lightness()) << x;
    EXPECT_EQ(trimmed.alpha(), 255);
  }
  // Marker columns in their colours, the cursor in white.
  auto column_has = [&](int x, const QColor& c) {
    // Row 95 is below the trace. One column of play on each side allows for how the marker line
    // falls on the pixels.
    return at(image, x - 1, 95) == c || at(image, x, 95) == c || at(image, x + 1, 95) == c;
  };
  EXPECT_TRUE(column_has(100, QColor(TRIM_START_COLOUR)));
  EXPECT_TRUE(column_has(300, QColor(TRIM_END_COLOUR)));
  EXPECT_EQ(at(image, 200, 95), QColor("#ffffff"));
}

// The same view is painted after each change, so a trace or shading left over from the previous
// paint would fail. Row 10 tells the halves apart: a full peak spans 58 rows and reaches row 2,
// while 0.2 stops near row 48.
TEST_F(ViewPainting, PaintFollowsNewPeaksTheWindowAndTheTrims) {
  auto view = make_view(40.0, 0.2f);
  std::vector<float> steps(100, 0.2f);
  std::fill(steps.begin() + 50, steps.end(), 1.0f);
  const QColor green = colour("green_bright");
  EXPECT_NE(at(shot(*view), 250, 10), green);
  view->load_peaks(std::make_shared<const std::vector<float>>(steps), 40.0);  // same size, new peaks
  EXPECT_NE(at(shot(*view), 100, 10), green);
  EXPECT_EQ(at(shot(*view), 250, 10), green);
  view->zoom_by(0.5, 1.0);  // the loud half only
  // Column 100 was quiet a moment ago. With the window at 20 to 40 s it now shows 25 s, in the
  // loud half.
  EXPECT_EQ(at(shot(*view), 100, 10), green);
  view->set_view_start(0.0);  // the quiet half
  // The window is now 0 to 20 s, so column 300 is 15 s, still quiet.
  EXPECT_NE(at(shot(*view), 300, 10), green);
  view->set_markers(10.0, -1.0);  // new trims: column 200 on
  const QImage trimmed = shot(*view);
  EXPECT_LT(at(trimmed, 100, 5).lightness(), at(trimmed, 300, 5).lightness());
}

// Silence still draws a line along the middle row, so it does not look like a view with nothing
// loaded.
TEST_F(ViewPainting, SilentMediaShowsAFlatTrace) {
  auto view = make_view(40.0, 0.0f);
  EXPECT_TRUE(view->muet());
  const QImage image = shot(*view);
  EXPECT_EQ(at(image, 250, 60), colour("green_bright"));
  EXPECT_EQ(at(image, 250, 40), colour("bg_elevated"));
}

// A single point holds its level over the whole width, so column 250 shows the line clear of the
// point at column 200. The rows match those of the geometry tests, and the line is painted outside
// envelope mode too.
TEST_F(ViewPainting, EnvelopeRowsAtTheirLevels) {
  const std::pair<double, int> rows[] = {{0.0, 19},   {-6.0, 28},  {-20.0, 51}, {-40.0, 83},
                                         {-60.0, 115}, {-75.0, 115}, {-90.0, 117}};
  for (const auto& [db, row] : rows) {
    auto view = make_view(40.0);
    view->set_envelope({{20.0, db}});
    const QImage image = shot(*view);
    EXPECT_EQ(at(image, 250, row), QColor(COULEUR_ENV)) << db;
    EXPECT_NE(at(image, 250, row - 3), QColor(COULEUR_ENV)) << db;
    // Three rows below silence would be row 120, past the last one, so the probe stops at 119.
    EXPECT_NE(at(image, 250, std::min(row + 3, 119)), QColor(COULEUR_ENV)) << db;
  }
}

TEST_F(ViewPainting, DashedUnityLineAndSelectedPoint) {
  auto view = make_view(40.0);
  view->set_envelope_mode(true);
  QImage image = shot(*view, "waveform_envelope_mode.png");
  // Counts coloured pixels on the 0 dB row over 300 columns. The bounds, 20 % and 80 %, tell
  // dashes from a missing or a solid line without fixing their pattern.
  int dashes = 0;
  for (int x = 100; x < 400; ++x) dashes += at(image, x, 19) == colour("bg_border2");
  EXPECT_GT(dashes, 60);   // drawn...
  EXPECT_LT(dashes, 240);  // ...with gaps

  // Measures down from the point's centre at (200, 19) to the first white pixel, or gives 0 if
  // there is none in the next 11 rows.
  auto white_below = [&](const QImage& img) {
    for (int y = 20; y <= 30; ++y)
      if (at(img, 200, y) == QColor("#ffffff")) return y - 19;
    return 0;
  };
  view->set_envelope({{20.0, 0.0}});
  EXPECT_EQ(white_below(shot(*view)), 0);  // not selected: no white outline
  testing::key(view.get(), Qt::Key_Right);
  image = shot(*view, "waveform_selected_point.png");
  const int reach = white_below(image);
  // One row either way allows for the smoothing and the width of the outline.
  EXPECT_GE(reach, 6);  // outline of a 7 px circle
  EXPECT_LE(reach, 8);
}

}  // namespace
}  // namespace tvx::ui
