/*
 * Renders the test patterns into images and probes single pixels, then checks how points follow a
 * surface's warp and how pattern windows open, close and register. The pixel tests work from
 * positions computed from the window size, with thresholds or tolerances where antialiasing blurs
 * the exact colour. Window tests hold their windows through QPointer where the window deletes
 * itself, and call flush() before expecting it gone. The routing and surface registries are
 * global, so tests that add windows to them also see them emptied again.
 */
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "ui/toolkit/output_window.h"
#include "test_pattern_fixture.h"

namespace tvx::ui {
namespace {

using testing::near;
using testing::paint_pattern;
using testing::warped_surface;

// The brightest channel: 0 only for pure black, which lets one number tell a line from the dark
// background whatever the line's tint.
int level(QColor c) { return std::max({c.red(), c.green(), c.blue()}); }

// The window size with the row count it should give. Columns are fixed at 20, and rows are as many
// whole column widths as fit in the height, at least one: 1080 / 96 = 11.25 gives 11, 1920 / 54 =
// 35.6 gives 35 and not 36, and 100 / 192 gives 1.
struct GridCase {
  int w, h, rows;
};

// Line positions of the plain grid, probed on the lines and half way between them, in
// a column and a row clear of the marks and texts.
TEST(TestPattern, PlainGridLinesAndRowCounts) {
  for (const GridCase& g : {GridCase{1920, 1080, 11}, GridCase{1080, 1920, 35}, GridCase{3840, 100, 1}}) {
    SCOPED_TRACE(std::to_string(g.w) + "x" + std::to_string(g.h));
    const QImage img = paint_pattern(g.w, g.h, "dark");
    const double cell_w = g.w / 20.0;
    const double cell_h = static_cast<double>(g.h) / g.rows;
    const int x = static_cast<int>(cell_w * 6.5);
    for (int r = 0; r <= g.rows; ++r) {
      // The last line lies at y = h, one past the image, so it is probed on the last pixel row.
      // The columns below are clamped in the same way.
      const int y = std::min(static_cast<int>(r * cell_h), g.h - 1);
      EXPECT_GT(level(img.pixelColor(x, y)), 20) << "row line " << r;
      // The 100 pixel high window has its lines checked but not the gap between them.
      if (r < g.rows && g.h > 200) {
        EXPECT_EQ(level(img.pixelColor(x, static_cast<int>((r + 0.5) * cell_h))), 0) << "between rows " << r;
      }
    }
    // A quarter of the height falls between row lines in each of the three sizes: at 1080 high,
    // 270 / 98.2 = 2.75 rows down.
    const int y = g.h / 4;
    for (int c = 0; c <= 20; ++c) {
      EXPECT_GT(level(img.pixelColor(std::min(static_cast<int>(c * cell_w), g.w - 1), y)), 20) << "column " << c;
      if (c < 20) {
        EXPECT_EQ(level(img.pixelColor(static_cast<int>((c + 0.5) * cell_w), y)), 0) << "between " << c;
      }
    }
  }
}

TEST(TestPattern, CornerSquaresCrossAndBrackets) {
  struct Colours {
    const char* pattern;
    QColor background, foreground;
  };
  // A pattern name that is not known, here "other", is drawn in the colours of "light".
  for (const Colours& k : {Colours{"dark", Qt::black, Qt::white}, Colours{"light", Qt::white, Qt::black},
                           Colours{"other", Qt::white, Qt::black}}) {
    SCOPED_TRACE(k.pattern);
    const QImage img = paint_pattern(1920, 1080, k.pattern);
    // The four squares are probed at 72 pixels from the edges, for instance 1920 - 72 = 1848 and
    // 1080 - 72 = 1008. Each corner has its own colour, so a mirrored or rotated picture fails.
    EXPECT_TRUE(near(img.pixelColor(72, 72), QColor(255, 0, 0)));
    EXPECT_TRUE(near(img.pixelColor(1848, 72), QColor(0, 128, 0)));
    EXPECT_TRUE(near(img.pixelColor(72, 1008), QColor(0, 0, 255)));
    EXPECT_TRUE(near(img.pixelColor(1848, 1008), QColor(255, 255, 0)));
    // Cross from 906 to 1014 on y = 540; brackets 36 long, 7 wide, 72 from the edges.
    EXPECT_TRUE(near(img.pixelColor(910, 540), k.foreground));
    // Each foreground probe has a partner just past the end or edge of its stroke. The cross stops
    // at 1014, so 1018 is background. The bracket's 7 pixels around y = 72 reach about 75.5, so 74
    // is on it and 77 is off, and its arm ends at 72 + 36 = 108, before 112.
    EXPECT_TRUE(near(img.pixelColor(1018, 540), k.background));
    EXPECT_TRUE(near(img.pixelColor(100, 74), k.foreground));
    EXPECT_TRUE(near(img.pixelColor(100, 77), k.background));
    EXPECT_TRUE(near(img.pixelColor(112, 72), k.background));
  }
}

TEST(TestPattern, SizeLabelAndFloorsOfSmallWindows) {
  // The label right of the cross: text pixels on its baseline's line, none above it.
  // Text grey (180) is brighter than the grid's (80).
  auto text_pixels = [](const QImage& img, QRect area) {
    // Counts the pixels above 120, a limit between the grid's 80 and the text's 180. QRect's
    // bottom() and right() are the last pixels inside the area, hence the <= in both loops.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) n += level(img.pixelColor(x, y)) > 120;
    }
    return n;
  };
  const QImage full = paint_pattern(1920, 1080, "dark");
  // The area starts at x = 1022, past the cross's end at 1014, so the cross itself cannot be
  // counted as text.
  EXPECT_GT(text_pixels(full, QRect(1022, 530, 150, 14)), 50);
  EXPECT_EQ(text_pixels(full, QRect(1022, 500, 150, 14)), 0);
  // 300 x 200: the brackets' pen stays 2 pixels wide, the text 10 points high.
  const QImage small = paint_pattern(300, 200, "dark");
  EXPECT_TRUE(near(small.pixelColor(17, 12), Qt::white, 10));
  EXPECT_TRUE(near(small.pixelColor(17, 17), Qt::black));
  EXPECT_GT(text_pixels(small, QRect(10, 183, 60, 6)), 10);
}

TEST(TestPattern, SubPixelWindowIsDrawnAsOnePixel) {
  // The reference is a real 1 × 1 drawing. Zero and negative sizes must give that pixel instead of
  // dividing by zero or painting nothing.
  const QImage one = paint_pattern(1, 1, "dark");
  for (const QSize size : {QSize(0, 0), QSize(0, 100), QSize(100, 0), QSize(-3, -3)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    // QImage's == also compares sizes, so the top-left pixel is cut out before the comparison.
    EXPECT_EQ(paint_pattern(size.width(), size.height(), "dark").copy(0, 0, 1, 1), one);
    EXPECT_EQ(paint_pattern(size.width(), size.height(), "rainbow").copy(0, 0, 1, 1), paint_pattern(1, 1, "rainbow"));
  }
}

TEST(TestPattern, RainbowHueAtEdgesAndCentre) {
  const QImage img = paint_pattern(1920, 1080, "rainbow");
  const int y = 1080 / 4;
  struct Probe {
    int x;
    double hue;
  };
  // The hue runs from 0 to 360 across the width, x / 1920 × 360. The probes stand 3 or 4 pixels
  // beside the grid lines at 0, 960 and 1920, which costs under one degree: 963 gives 180.6,
  // within the tolerance of 3.
  for (const Probe p : {Probe{3, 0.0}, Probe{963, 180.0}, Probe{1916, 360.0}}) {
    const QColor c = img.pixelColor(p.x, y).toHsv();
    const double hue = c.hueF() * 360.0;
    // Distance on the colour circle: a hue read as 0.5 where 360 is expected is 0.5 away, not
    // 359.5.
    EXPECT_LT(std::min(std::abs(hue - p.hue), 360.0 - std::abs(hue - p.hue)), 3.0) << "x " << p.x;
    EXPECT_NEAR(c.value(), 230, 4);
  }
  // The grid's double stroke, white on black, leaves no hue on the line.
  EXPECT_LT(img.pixelColor(96 * 5, y).toHsv().saturation(), 30);
  // Three pixels left of the line at 480 the full colour is back, which bounds the width of the
  // double stroke.
  EXPECT_GT(img.pixelColor(96 * 5 - 3, y).toHsv().saturation(), 200);
}

TEST(TestPattern, RainbowShapeOverlayDimsTheOutside) {
  auto ball = std::make_shared<VideoSurface>();
  ball->forme = "boule";
  const QImage plain = paint_pattern(1920, 1080, "rainbow");
  const QImage shaped = paint_pattern(1920, 1080, "rainbow", ball.get());
  // Outside the inscribed ellipse, on a grid line that the shape replaces.
  const QColor outside = shaped.pixelColor(96, 100);
  // Dimming halves the brightness: the plain rainbow's 230 becomes 115.
  EXPECT_NEAR(level(outside), 115, 12);
  EXPECT_NE(shaped.pixelColor(96, 100), plain.pixelColor(96, 100));
  // The outline in the double stroke leaves no hue where it passes: on the centre row,
  // dimmed hues up to the left end of the ball's box (1080 pixels wide, centred).
  int x = 0;
  while (x < 960 && shaped.pixelColor(x, 540).toHsv().saturation() > 30) ++x;
  // The loop stops at the first pixel without hue, the outline, expected at (1920 - 1080) / 2 =
  // 420. It also shows that the ordinary grid is gone outside the shape: a column line at 96 would
  // have ended the scan there.
  EXPECT_NEAR(x, 420, 2);
  EXPECT_NEAR(level(shaped.pixelColor(x / 2, 540)), 115, 12);
}

TEST(TestPatternWarp, ParWarpIsBilinearAndClampedToTheGrid) {
  auto s = warped_surface(4, 3);
  // Without a surface the fractions are simply scaled, with no clamping: 1.5 × 1920 = 2880 and
  // -0.2 × 1080 = -216. With a grid the same input is held to the grid's nearest edge, see below.
  EXPECT_EQ(point_through_warp(nullptr, 1920, 1080, 0.5, 0.5), QPointF(960, 540));
  EXPECT_EQ(point_through_warp(nullptr, 1920, 1080, 1.5, -0.2), QPointF(2880, -216));
  auto close_to = [](QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6; };
  EXPECT_TRUE(close_to(point_through_warp(s.get(), 1920, 1080, 0.3, 0.7), QPointF(576, 756)));
  EXPECT_TRUE(close_to(point_through_warp(s.get(), 1920, 1080, 1.5, -0.2), warp_point(*s, 1920, 1080, 4, 0)));
  // Exactly 1.0 belongs to the last cell. Taking the cell index straight from 1.0 × 4 would look
  // for a fifth column and read past the points.
  EXPECT_TRUE(close_to(point_through_warp(s.get(), 1920, 1080, 1.0, 1.0), warp_point(*s, 1920, 1080, 4, 3)));
  // An offset in reference pixels scales with the window; half way to it, half of it.
  s->warp_points[1 * 5 + 1] = {192, 108};
  // Index 1 * 5 + 1 is row 1, column 1, since 4 columns have 5 points per row. In a 1280 × 720
  // window the offset becomes 192 × 1280 / 1920 = 128 and 108 × 720 / 1080 = 72, added to the grid
  // position (320, 240).
  EXPECT_TRUE(close_to(warp_point(*s, 1280, 720, 1, 1), QPointF(320 + 128, 240 + 72)));
  // 0.125 of the width is half a column and 1/3 of the height is exactly row 1, so the result is
  // the mean of (0, 240) and the moved (448, 312): (224, 276).
  EXPECT_TRUE(close_to(point_through_warp(s.get(), 1280, 720, 0.125, 1.0 / 3), QPointF(160 + 64, 240 + 36)));
}

TEST(TestPatternWarp, WarpGridOnlyForACompleteGridSwitchedOn) {
  const QImage plain = paint_pattern(1920, 1080, "dark");
  auto wrong = warped_surface(4, 4);
  // 24 points where a 4 × 4 grid needs 25: the drawing falls back to the plain grid instead of
  // indexing a list that is too short.
  wrong->warp_points.pop_back();
  EXPECT_EQ(paint_pattern(1920, 1080, "dark", wrong.get()), plain);
  auto off = warped_surface(4, 4);
  off->warp_enabled = false;
  // Without a moved point the test would prove less; this offset would bend the picture visibly if
  // the switched-off warp were followed.
  off->warp_points[6] = {300, 300};
  EXPECT_EQ(paint_pattern(1920, 1080, "dark", off.get()), plain);
  // Followed: the grid is drawn in the foreground, on the surface's own 4 columns.
  const QImage followed = paint_pattern(1920, 1080, "dark", warped_surface(4, 4).get());
  EXPECT_GT(level(followed.pixelColor(480, 300)), 100);
  EXPECT_LT(level(plain.pixelColor(480, 300)), 60);
  // x = 576 is column 6 of the plain 20-column grid and no column of the warp's 4, which lie 480
  // apart. Black here means the plain grid was replaced, not drawn over.
  EXPECT_EQ(level(followed.pixelColor(576, 300)), 0);
}

using testing::PatternWindows;

TEST_F(PatternWindows, OpensFullScreenOnItsScreenOrThePrimary) {
  struct Case {
    int index;
    QRect want;
  };
  // An index outside the list of screens, too high or negative, falls back to the first one.
  for (const Case k : {Case{1, screens->geometries()[1]}, Case{5, screens->geometries()[0]},
                       Case{-1, screens->geometries()[0]}}) {
    SCOPED_TRACE(k.index);
    QPointer<TestPatternWindow> w = new TestPatternWindow(k.index, "dark", nullptr, screens);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isFullScreen());
    EXPECT_EQ(w->geometry(), k.want);
    EXPECT_TRUE(is_output_window(w));
    w->close();
    // Closing only schedules the deletion, so the QPointer turns null once the pending events have
    // run, not right after close().
    flush();
    EXPECT_TRUE(w.isNull());
  }
}

TEST_F(PatternWindows, ReturnSpaceClickAndLoneEscapeCloseTheWindow) {
  for (const char* how : {"return", "space", "click", "escape"}) {
    SCOPED_TRACE(how);
    QPointer<TestPatternWindow> w = new TestPatternWindow(0, "dark", nullptr, screens);
    int closed = 0;
    QObject::connect(w.data(), &TestPatternWindow::closed, [&closed] { ++closed; });
    const std::string h = how;
    if (h == "click") {
      QTest::mouseClick(w, Qt::RightButton);
    } else {
      QTest::keyClick(w, h == "return" ? Qt::Key_Return : h == "space" ? Qt::Key_Space : Qt::Key_Escape);
    }
    // Checked before flush(): the signal comes with the close itself, and once, not again when the
    // window is deleted.
    EXPECT_EQ(closed, 1);
    flush();
    EXPECT_TRUE(w.isNull());
  }
  QPointer<TestPatternWindow> w = new TestPatternWindow(0, "dark", nullptr, screens);
  QTest::keyClick(w, Qt::Key_Enter);
  EXPECT_TRUE(w->isVisible()) << "the keypad's Enter is not a closing key";
}

// Records the order in which windows receive their close.
struct CloseOrder : QObject {
  std::vector<std::string> order;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Close) order.push_back(o->objectName().toStdString());
    // False lets the event go on to the window; returning true would swallow the close that is
    // being observed.
    return false;
  }
};

TEST_F(PatternWindows, EscapeStopsEveryPatternSurfacesFirstWithoutHandlers) {
  // The return value tells whether there was a pattern to stop; with both registries empty there
  // was none.
  EXPECT_FALSE(stop_all_mires());
  CloseOrder order;
  auto* surface = new TestPatternWindow(0, "rainbow", nullptr, screens);
  auto* first = new TestPatternWindow(0, "dark", nullptr, screens);
  auto* second = new TestPatternWindow(1, "light", nullptr, screens);
  int handlers = 0;
  for (auto [w, name] : {std::pair{surface, "surface"}, std::pair{first, "first"}, std::pair{second, "second"}}) {
    w->setObjectName(name);
    w->installEventFilter(&order);
    QObject::connect(w, &TestPatternWindow::closed, [&handlers] { ++handlers; });
  }
  // Registered in the order first, surface, second, so the expected order can't be the order of
  // registration: the surface registry is emptied first, then the routing one in its own order.
  _active_routing_mires().add("out-1", first);
  _active_surface_mires().add("surf", surface);
  _active_routing_mires().add("out-2", second);
  QTest::keyClick(second, Qt::Key_Escape);
  EXPECT_EQ(order.order, (std::vector<std::string>{"surface", "first", "second"}));
  // A single window closing by itself emits `closed` once. Stopping them together must reach no
  // handler at all, and the registries are emptied by the stop itself.
  EXPECT_EQ(handlers, 0);
  EXPECT_TRUE(_active_routing_mires().empty());
  EXPECT_TRUE(_active_surface_mires().empty());
}

// Adds nothing to the fixture; it only gives the test below a suite name of its own.
struct TestPatternRegistry : PatternWindows {};

TEST_F(TestPatternRegistry, SelfDeletedWindowReadsAsAbsent) {
  auto* w = new TestPatternWindow(0, "dark", nullptr, screens);
  _active_routing_mires().add("out", w);
  QTest::keyClick(w, Qt::Key_Space);  // nobody dropped the entry on `closed`
  flush();
  // The registry entry does not keep the window alive and does not dangle: once the window is
  // deleted the lookup yields null, which motif_de_mire accepts, and stop_all_mires no longer
  // counts it.
  EXPECT_EQ(_active_routing_mires().get("out"), nullptr);
  EXPECT_EQ(motif_de_mire(_active_routing_mires().get("out")), "");
  EXPECT_FALSE(stop_all_mires());
}

TEST_F(PatternWindows, PatternOfAWindowAndSelectorChoice) {
  auto* w = new TestPatternWindow(0, "light", nullptr, screens);
  QWidget surface_window;
  EXPECT_EQ(motif_de_mire(w), "light");
  EXPECT_EQ(motif_de_mire(nullptr), "");
  // An ordinary widget has no pattern until the property is set on it; the property is what makes
  // a window that is not a TestPatternWindow report one.
  EXPECT_EQ(motif_de_mire(&surface_window), "");
  surface_window.setProperty(TEST_PATTERN_PROPERTY, QStringLiteral("rainbow"));
  EXPECT_EQ(motif_de_mire(&surface_window), "rainbow");
  w->close();

  QComboBox combo;
  for (const PatternChoice& p : TestPatternWindow::PATTERNS) combo.addItem(p.label, QString::fromLatin1(p.key));
  int fired = 0;
  // Connected after the items are added, because the first item added to an empty combo box
  // already changes its current index.
  QObject::connect(&combo, &QComboBox::currentIndexChanged, [&fired] { ++fired; });
  choisir_motif(&combo, "light");
  EXPECT_EQ(combo.currentIndex(), 1);
  // An unknown key leaves the previous choice standing instead of clearing it.
  choisir_motif(&combo, "plaid");
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(fired, 0);
  // The choice is made with the combo's signals blocked, so showing a state does not act like a
  // user's pick. The block has to be lifted again, or later picks would go unheard.
  EXPECT_FALSE(combo.signalsBlocked());
}

}  // namespace
}  // namespace tvx::ui
