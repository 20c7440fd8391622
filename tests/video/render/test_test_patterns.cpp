// The test-pattern images and the shape overlay, read back in pixels: each mark is
// found by the ink it leaves along a scan across it (its centre and its width), so the
// checks hold whatever the antialiasing spreads over neighbouring pixels.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "video/mapping/shapes.h"
#include "video/render/pattern_marks.h"
#include "video/render/rainbow_pattern.h"
#include "video/render/test_pattern_image.h"

namespace tvx {
namespace {

// How much of a pixel a mark covers, 0..1.
using Ink = std::function<double(QRgb)>;

// Plain patterns are grey: the red channel between background and mark colour.
Ink plain_ink(const QColor& background, const QColor& mark) {
  return [=](QRgb px) { return double(qRed(px) - background.red()) / (mark.red() - background.red()); };
}
// The rainbow's hues all have one channel at 0 and one at 230, so white shows in the
// lowest channel, and white plus its black border in how far the highest falls short.
double rainbow_white(QRgb px) { return std::min({qRed(px), qGreen(px), qBlue(px)}) / 255.0; }
double rainbow_outlined(QRgb px) {
  const double white = rainbow_white(px);
  return 1.0 - (std::max({qRed(px), qGreen(px), qBlue(px)}) - 255.0 * white) / 230.0;
}

struct Profile {
  double width = 0.0;   // ink summed across the mark, in pixels
  double centre = 0.0;  // where the mark's middle lies, in pixel coordinates
};

// The ink along a scan of pixels from..to (inclusive) across a line: a column at x
// when vertical is true, else a row at y.
Profile scan(const QImage& img, bool vertical, int fixed, int from, int to, const Ink& ink) {
  Profile profile;
  double moment = 0.0;
  for (int i = from; i <= to; ++i) {
    const double cover = ink(vertical ? img.pixel(fixed, i) : img.pixel(i, fixed));
    profile.width += cover;
    moment += cover * (i + 0.5);
  }
  profile.centre = profile.width > 0.0 ? moment / profile.width : -1.0;
  return profile;
}

// The ink runs along a whole column or row: one per line crossed.
std::vector<Profile> runs(const QImage& img, bool vertical, int fixed, const Ink& ink) {
  std::vector<Profile> found;
  const int length = vertical ? img.height() : img.width();
  int start = -1;
  for (int i = 0; i <= length; ++i) {
    const bool inked = i < length && ink(vertical ? img.pixel(fixed, i) : img.pixel(i, fixed)) > 0.02;
    if (inked && start < 0) start = i;
    if (!inked && start >= 0) {
      found.push_back(scan(img, vertical, fixed, start, i - 1, ink));
      start = -1;
    }
  }
  return found;
}

// A line of width w at position p, cut at the image's edges 0 and limit, read back as
// scan() reads it: the ink of each pixel it touches, weighed at the pixel's centre.
Profile clipped_line(double p, double w, int limit) {
  const double lo = std::max(0.0, p - w / 2);
  const double hi = std::min(double(limit), p + w / 2);
  Profile profile;
  double moment = 0.0;
  for (int i = int(std::floor(lo)); i < hi; ++i) {
    const double cover = std::min(hi, i + 1.0) - std::max(lo, double(i));
    profile.width += cover;
    moment += cover * (i + 0.5);
  }
  profile.centre = moment / profile.width;
  return profile;
}

void expect_profile(const Profile& got, const Profile& want, const std::string& what) {
  EXPECT_NEAR(got.width, want.width, 0.15) << what;
  EXPECT_NEAR(got.centre, want.centre, 0.2) << what;
}

QImage pattern(std::string_view kind, int sw, int sh) {
  std::optional<PatternImage> built = build_pattern_image(kind, sw, sh);
  if (!built) {
    ADD_FAILURE() << "no pattern for " << kind << " at " << sw << " x " << sh;
    return {};
  }
  return built->image;
}

TEST(TestPatternMeasures, FollowTheIntegerFormulas) {
  struct Case {
    int sw, sh;
    int rows, arm, label_points, margin, corner_arm, thickness;
    QPoint anchor;
  };
  const Case cases[] = {
      {1920, 1080, 11, 54, 21, 72, 36, 7, {1022, 561}},
      {1080, 1920, 35, 54, 21, 72, 36, 7, {602, 981}},
      {1280, 720, 11, 36, 14, 48, 24, 4, {684, 374}},
      {10, 10, 20, 0, 9, 0, 0, 2, {13, 14}},
      {1, 1, 20, 0, 9, 0, 0, 2, {8, 9}},
      {16384, 1, 1, 0, 9, 0, 0, 2, {8200, 9}},
  };
  for (const Case& c : cases) {
    const PatternMeasures m = pattern_measures(c.sw, c.sh);
    SCOPED_TRACE(testing::Message() << c.sw << " x " << c.sh);
    EXPECT_EQ(m.rows, c.rows);
    EXPECT_EQ(m.arm, c.arm);
    EXPECT_EQ(m.label_points, c.label_points);
    EXPECT_EQ(m.margin, c.margin);
    EXPECT_EQ(m.corner_arm, c.corner_arm);
    EXPECT_EQ(m.corner_thickness, c.thickness);
    EXPECT_EQ(m.label_anchor(), c.anchor);
  }
  EXPECT_EQ(pattern_measures(1920, 1080).label_text(), QStringLiteral("1920 x 1080"));
}

// The grid of every kind, found in pixels: a row scan meets the 21 vertical lines, a
// column scan the rows + 1 horizontal ones, at their truncated positions.
TEST(TestPatternImage, GridLinesLieAtTheirTruncatedPositions) {
  struct Case {
    std::string_view kind;
    int sw, sh;
  };
  const Case cases[] = {{"dark", 1920, 1080}, {"light", 1080, 1920}, {"rainbow", 1280, 720}, {"rainbow", 1920, 1080}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.sw << " x " << c.sh);
    const QImage img = pattern(c.kind, c.sw, c.sh);
    const PatternMeasures m = pattern_measures(c.sw, c.sh);
    const bool rainbow = c.kind == "rainbow";
    const Ink ink = rainbow ? Ink(rainbow_white)
                            : (c.kind == "dark" ? plain_ink(Qt::black, QColor(80, 80, 80))
                                                : plain_ink(Qt::white, QColor(180, 180, 180)));
    // Inside a cell clear of the cross, the label and the corner marks.
    const int row = (m.row_y(m.rows / 4) + m.row_y(m.rows / 4 + 1)) / 2;
    const int column = (m.column_x(5) + m.column_x(6)) / 2;

    const std::vector<Profile> verticals = runs(img, false, row, ink);
    ASSERT_EQ(verticals.size(), 21u);
    for (int i = 0; i <= 20; ++i) expect_profile(verticals[i], clipped_line(m.column_x(i), 1, c.sw), "column");
    const std::vector<Profile> horizontals = runs(img, true, column, ink);
    ASSERT_EQ(horizontals.size(), size_t(m.rows + 1));
    for (int r = 0; r <= m.rows; ++r) expect_profile(horizontals[r], clipped_line(m.row_y(r), 1, c.sh), "row");
    if (rainbow) {
      // Each white line rides on a black one two pixels wider, over whatever hue.
      for (int i = 1; i < 20; ++i) {
        const int x = m.column_x(i);
        expect_profile(scan(img, false, row, x - 4, x + 4, rainbow_outlined), {3.0, double(x)}, "outlined column");
      }
    }
  }
  // Reference figures for 1920 x 1080, so the formulas above are not taken on trust.
  const PatternMeasures m = pattern_measures(1920, 1080);
  const std::vector<int> rows{0, 98, 196, 294, 392, 490, 589, 687, 785, 883, 981, 1080};
  for (int r = 0; r <= m.rows; ++r) EXPECT_EQ(m.row_y(r), rows[r]);
  for (int c = 0; c <= 20; ++c) EXPECT_EQ(m.column_x(c), 96 * c);
}

// The cross's arms, the circle and the four corner marks of a 1920 x 1080 pattern:
// centred where the measures say, as wide as their pens; the rainbow's with a black
// border one pixel wide each side.
TEST(TestPatternImage, CrossCircleAndCornerMarksAtTheirMeasures) {
  const PatternMeasures m = pattern_measures(1920, 1080);  // arm 54, margin 72, corner arm 36, thickness 7
  struct Scan {
    std::string what;
    bool vertical;
    int fixed, from, to;
    double centre, width;
  };
  std::vector<Scan> scans{
      {"cross horizontal arm", true, m.cx - m.arm + 6, m.cy - 6, m.cy + 6, double(m.cy), 2},
      {"cross vertical arm", false, m.cy - m.arm + 6, m.cx - 6, m.cx + 6, double(m.cx), 2},
  };
  struct Corner {
    int px, py, dx, dy;
  };
  const Corner corners[] = {{72, 72, 1, 1}, {1848, 72, -1, 1}, {72, 1008, 1, -1}, {1848, 1008, -1, -1}};
  const int reach = m.corner_thickness + 2;
  for (const Corner& k : corners) {
    const std::string at = std::to_string(k.px) + "," + std::to_string(k.py);
    // Across the horizontal arm halfway along it, then across the vertical one.
    scans.push_back({"corner " + at + " horizontal arm", true, k.px + k.dx * m.corner_arm / 2, k.py - reach,
                     k.py + reach, double(k.py), double(m.corner_thickness)});
    scans.push_back({"corner " + at + " vertical arm", false, k.py + k.dy * m.corner_arm / 2, k.px - reach,
                     k.px + reach, double(k.px), double(m.corner_thickness)});
  }
  for (std::string_view kind : {"dark", "light", "rainbow"}) {
    SCOPED_TRACE(kind);
    const QImage img = pattern(kind, 1920, 1080);
    const bool rainbow = kind == "rainbow";
    const Ink ink = rainbow ? Ink(rainbow_white)
                            : (kind == "dark" ? plain_ink(Qt::black, Qt::white) : plain_ink(Qt::white, Qt::black));
    for (const Scan& s : scans) {
      expect_profile(scan(img, s.vertical, s.fixed, s.from, s.to, ink), {s.width, s.centre}, s.what);
      if (rainbow) {
        expect_profile(scan(img, s.vertical, s.fixed, s.from, s.to, rainbow_outlined), {s.width + 2, s.centre},
                       s.what + " outlined");
      }
    }
    // Arms end at arm from the centre and at corner arm from each inset point (the
    // square caps reach half the pen further).
    EXPECT_GT(ink(img.pixel(m.cx + m.arm, m.cy)), 0.9);
    EXPECT_LT(ink(img.pixel(m.cx + m.arm + 3, m.cy)), 0.05);
    EXPECT_GT(ink(img.pixel(72 + m.corner_arm, 72)), 0.9);
    EXPECT_LT(ink(img.pixel(72 + m.corner_arm + m.corner_thickness, 72)), 0.05);
    // The circle's diameter is the arm: on it at 27 pixels from the centre, off it at 24 and 30.
    for (int quarter = 0; quarter < 4; ++quarter) {
      const double a = std::numbers::pi / 4 + quarter * std::numbers::pi / 2;
      auto at = [&](double radius) {
        return img.pixel(int(std::floor(m.cx + radius * std::cos(a))), int(std::floor(m.cy + radius * std::sin(a))));
      };
      EXPECT_GT(ink(at(27)), 0.5) << "quarter " << quarter;
      EXPECT_LT(ink(at(24)), 0.05) << "quarter " << quarter;
      EXPECT_LT(ink(at(31)), 0.05) << "quarter " << quarter;
    }
  }
}

// The ink of the label, as the bounding box of the pixels that pass.
QRect ink_box(const QImage& img, QRect area, const std::function<bool(QRgb)>& inked) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (inked(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

void expect_box_near(const QRect& got, const QRect& want, int slack, const char* what) {
  EXPECT_NEAR(got.left(), want.left(), slack) << what;
  EXPECT_NEAR(got.right(), want.right(), slack) << what;
  EXPECT_NEAR(got.top(), want.top(), slack) << what;
  EXPECT_NEAR(got.bottom(), want.bottom(), slack) << what;
}

// The size label in the pinned font at its measured size, baseline at the anchor; the
// rainbow's white text ringed in black one pixel wider each way.
TEST(TestPatternImage, SizeLabelInThePinnedFontAtTheAnchor) {
  struct Case {
    std::string_view kind;
    int sw, sh;
  };
  const Case cases[] = {{"dark", 1920, 1080}, {"light", 1280, 720}, {"rainbow", 1920, 1080}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.sw << " x " << c.sh);
    const QImage img = pattern(c.kind, c.sw, c.sh);
    const PatternMeasures m = pattern_measures(c.sw, c.sh);
    QFont font(QString::fromLatin1(PATTERN_LABEL_FAMILY));
    font.setPointSize(m.label_points);
    ASSERT_EQ(QFontInfo(font).family(), QString::fromLatin1(PATTERN_LABEL_FAMILY))
        << "the install script's fonts-liberation package is missing";
    const QRect want = QFontMetrics(font, &img).tightBoundingRect(m.label_text()).translated(m.label_anchor());
    // Right of the cross and its circle, below the centre line: only the label inks there.
    const QRect area(m.cx + m.arm + 2, m.cy + 2, c.sw / 2 - m.arm - 2 - m.margin, m.label_points * 3);
    if (c.kind == "rainbow") {
      expect_box_near(ink_box(img, area, [](QRgb px) { return rainbow_white(px) > 0.8; }), want, 1, "white");
      expect_box_near(ink_box(img, area, [](QRgb px) { return rainbow_outlined(px) > 0.8 && rainbow_white(px) < 0.2; }),
                      want.adjusted(-1, -1, 1, 1), 1, "black ring");
    } else {
      const int label = c.kind == "dark" ? 255 : 0;
      expect_box_near(ink_box(img, area, [&](QRgb px) { return std::abs(qRed(px) - label) < 100; }), want, 1, "label");
    }
  }
}

TEST(TestPatternImage, ColoursPerKindWithLightForAnyOtherKind) {
  struct Case {
    std::string_view kind;
    QColor background, foreground, grid;
  };
  const QColor dark_grid(80, 80, 80), light_grid(180, 180, 180);
  const Case cases[] = {{"dark", Qt::black, Qt::white, dark_grid},
                        {"light", Qt::white, Qt::black, light_grid},
                        {"Dark", Qt::white, Qt::black, light_grid},
                        {"sombre", Qt::white, Qt::black, light_grid}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::optional<PatternImage> built = build_pattern_image(c.kind, 640, 360);
    ASSERT_TRUE(built);
    const QImage& img = built->image;
    EXPECT_EQ(img.size(), QSize(640, 360));
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    EXPECT_EQ(built->shape_colour, c.foreground);
    EXPECT_EQ(img.pixelColor(50, 50), c.background);
    EXPECT_EQ(img.pixelColor(320 - 10, 180), c.foreground);  // the cross's arm covers whole pixels
    expect_profile(scan(img, false, 50, 60, 68, plain_ink(c.background, c.grid)), {1.0, 64.0}, "grid line");
  }
  const std::optional<PatternImage> rainbow = build_pattern_image("rainbow", 640, 360);
  ASSERT_TRUE(rainbow);
  EXPECT_EQ(rainbow->shape_colour, QColor(255, 255, 255));
  EXPECT_EQ(rainbow->image.format(), QImage::Format_RGB32);
}

// The caller keeps what it showed: no kind, no size, or a size the toolkit refuses.
TEST(TestPatternImage, NoImageWithoutKindOrSize) {
  struct Case {
    std::string_view kind;
    int sw, sh;
  };
  const Case cases[] = {{"", 640, 360},       {"dark", 0, 360},         {"light", 640, 0},
                        {"rainbow", -1, 360}, {"dark", 100000000, 1}, {"rainbow", 100000000, 1}};
  for (const Case& c : cases) {
    EXPECT_FALSE(build_pattern_image(c.kind, c.sw, c.sh)) << c.kind << " " << c.sw << " x " << c.sh;
  }
}

TEST(TestPatternImage, DegenerateSizesBuildWholeImages) {
  struct Case {
    int sw, sh;
  };
  const Case cases[] = {{1, 1}, {10, 10}, {16384, 2}, {3, 4096}};
  for (const Case& c : cases) {
    for (std::string_view kind : {"dark", "light", "rainbow"}) {
      const std::optional<PatternImage> built = build_pattern_image(kind, c.sw, c.sh);
      ASSERT_TRUE(built) << kind << " " << c.sw << " x " << c.sh;
      EXPECT_EQ(built->image.size(), QSize(c.sw, c.sh));
      EXPECT_EQ(built->image.format(), QImage::Format_RGB32);
    }
  }
  // 10 x 10: the cross and circle shrink to the centre, which still shows a dot.
  const QImage small = pattern("dark", 10, 10);
  EXPECT_GT(qRed(small.pixel(5, 5)), 100);
}

TEST(RainbowGradient, ThirteenStopsRoundTheHueCircle) {
  const QLinearGradient gradient = _rainbow_gradient(1920);
  EXPECT_EQ(gradient.start(), QPointF(0, 0));
  EXPECT_EQ(gradient.finalStop(), QPointF(1920, 0));
  const QGradientStops stops = gradient.stops();
  ASSERT_EQ(stops.size(), 13);
  for (int i = 0; i <= 12; ++i) {
    EXPECT_DOUBLE_EQ(stops[i].first, i / 12.0);
    EXPECT_EQ(stops[i].second, QColor::fromHsv(30 * i % 360, 255, 230)) << "stop " << i;
  }
  EXPECT_EQ(stops.front().second.rgb(), qRgb(230, 0, 0));
  EXPECT_EQ(stops.back().second.rgb(), qRgb(230, 0, 0));
}

// ----- The shape overlay

// A surface of sw x sh drawn at (sx, sy) of a transparent output.
struct Overlay {
  QImage out;
  VideoSurface surface;
  double sx = 40, sy = 30, sw = 320, sh = 180;

  explicit Overlay(std::string forme, QSize size = {400, 260}) : out(size, QImage::Format_ARGB32_Premultiplied) {
    out.fill(Qt::transparent);
    surface.forme = std::move(forme);
    surface.surf_w = int(sw);
    surface.surf_h = int(sh);
  }
  void draw(double opacity = 1.0) {
    QPainter p(&out);
    p.setOpacity(opacity);
    _dessiner_forme_mire(p, surface, sx, sy, sw, sh, Qt::white);
    EXPECT_DOUBLE_EQ(p.opacity(), opacity) << "the painter's state comes back";
  }
  double alpha(double x, double y) const { return qAlpha(out.pixel(int(std::floor(x)), int(std::floor(y)))) / 255.0; }
  bool blank() const {
    for (int y = 0; y < out.height(); ++y) {
      for (int x = 0; x < out.width(); ++x) {
        if (qAlpha(out.pixel(x, y)) != 0) return false;
      }
    }
    return true;
  }
};

TEST(TestPatternOverlay, NoShapeDrawsNothing) {
  for (const char* forme : {"aucune", "", "etoile"}) {
    Overlay overlay(forme);
    overlay.draw();
    EXPECT_TRUE(overlay.blank()) << forme;
  }
}

// Drawn in output pixels, the ball's outline is a circle whatever its turn, with its
// meridians and parallels through the middle.
TEST(TestPatternOverlay, BallOutlineIsACircleInOutputPixels) {
  for (double rotation : {0.0, 37.0}) {
    Overlay overlay("boule");
    overlay.surface.forme_rotation = rotation;
    overlay.draw();
    const ShapeBox box = boite_surface(overlay.surface, overlay.sw, overlay.sh);
    ASSERT_DOUBLE_EQ(box.hw, box.hh);
    const double cx = overlay.sx + box.cx, cy = overlay.sy + box.cy, r = box.hw;
    for (int step = 0; step < 24; ++step) {
      const double a = step * std::numbers::pi / 12 + 0.1;
      EXPECT_GT(overlay.alpha(cx + r * std::cos(a), cy + r * std::sin(a)), 0.5) << rotation << " step " << step;
      EXPECT_EQ(overlay.alpha(cx + (r + 4) * std::cos(a), cy + (r + 4) * std::sin(a)), 0.0)
          << rotation << " step " << step;
    }
    EXPECT_GT(overlay.alpha(cx, cy), 0.2) << "the central meridian and the equator";
  }
}

// A cylinder's meridians stand at the sine of their longitude along its axis, its
// parallels evenly across: upright they make a line at half the box's half width,
// lying down they make one at a third of it instead; both turn with the shape.
TEST(TestPatternOverlay, CylinderLinesFollowItsAxisAndTurn) {
  struct Case {
    const char* axe;
    double rotation;
  };
  const Case cases[] = {{"vertical", 0.0}, {"horizontal", 0.0}, {"vertical", 30.0}, {"horizontal", 90.0}};
  for (const Case& c : cases) {
    Overlay overlay("cylindre");
    overlay.surface.forme_axe = c.axe;
    overlay.surface.forme_rotation = c.rotation;
    overlay.draw();
    const ShapeBox box = boite_surface(overlay.surface, overlay.sw, overlay.sh);
    auto line_at = [&](double bx) {
      const Point2D at = vers_pixels(bx, 0.75, box, c.rotation);
      double most = 0.0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) most = std::max(most, overlay.alpha(overlay.sx + at.x + dx, overlay.sy + at.y + dy));
      }
      return most;
    };
    const bool upright = std::string_view(c.axe) == "vertical";
    SCOPED_TRACE(testing::Message() << c.axe << " turned " << c.rotation);
    EXPECT_EQ(line_at(0.5) > 0.25, upright);
    EXPECT_EQ(line_at(1.0 / 3) > 0.25, !upright);
    EXPECT_LT(std::min(line_at(0.5), line_at(1.0 / 3)), 0.05);
  }
}

// Flat shapes get their outline only: every side drawn, with the surface's side count
// and turn, and nothing inside.
TEST(TestPatternOverlay, FlatShapesDrawEverySideAndNothingInside) {
  struct Case {
    const char* forme;
    int cotes;
    double rotation;
    size_t sides;
  };
  const Case cases[] = {{"rectangle", 5, 0.0, 4}, {"triangle", 7, 0.0, 3}, {"polygone", 5, 0.0, 5},
                        {"polygone", 8, 20.0, 8}};
  for (const Case& c : cases) {
    Overlay overlay(c.forme);
    overlay.surface.forme_cotes = c.cotes;
    overlay.surface.forme_rotation = c.rotation;
    overlay.draw();
    const ShapeBox box = boite_surface(overlay.surface, overlay.sw, overlay.sh);
    const Outline outline = contour_forme(c.forme, box, c.rotation, c.cotes);
    ASSERT_EQ(outline.size(), c.sides + 1) << c.forme;
    for (size_t i = 0; i < c.sides; ++i) {
      const double x = overlay.sx + (outline[i].x + outline[i + 1].x) / 2;
      const double y = overlay.sy + (outline[i].y + outline[i + 1].y) / 2;
      EXPECT_GT(overlay.alpha(x, y), 0.4) << c.forme << " " << c.cotes << " side " << i;
    }
    EXPECT_EQ(overlay.alpha(overlay.sx + box.cx, overlay.sy + box.cy), 0.0) << c.forme;
  }
}

// The outline's pen grows with the surface (a third of a percent of its smaller side,
// at least 2) and is laid at full opacity under a fading cue.
TEST(TestPatternOverlay, OutlineWidthAndFullOpacity) {
  struct Case {
    int sw, sh;
    double width;
  };
  const Case cases[] = {{1920, 1080, 3}, {1280, 720, 2}, {900, 900, 3}, {320, 180, 2}};
  for (const Case& c : cases) {
    Overlay overlay("rectangle", {c.sw, c.sh});
    overlay.sx = overlay.sy = 0;
    overlay.sw = c.sw;
    overlay.sh = c.sh;
    overlay.surface.surf_w = c.sw;
    overlay.surface.surf_h = c.sh;
    overlay.draw(0.25);
    const ShapeBox box = boite_surface(overlay.surface, c.sw, c.sh);
    const double left = box.cx - box.hw;
    const int row = int(box.cy) + 5;
    const Ink alpha = [](QRgb px) { return qAlpha(px) / 255.0; };
    expect_profile(scan(overlay.out, false, row, int(left) - 5, int(left) + 5, alpha), {c.width, left},
                   std::to_string(c.sw) + " x " + std::to_string(c.sh));
    EXPECT_EQ(qAlpha(overlay.out.pixel(int(left), row)), 255) << c.sw << " x " << c.sh;
  }
}

}  // namespace
}  // namespace tvx
