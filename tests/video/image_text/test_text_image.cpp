// A text cue rendered as a picture: size and fill, the side margins and text width,
// the vertical placements, literal text and colours that never become markup. The
// glyphs come from Liberation Sans (fonts-liberation), so every machine lays them out
// alike.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/cue_media.h"
#include "video/image_text/text_image.h"

namespace tvx {
namespace {

constexpr const char* PINNED_FONT = "Liberation Sans";

std::shared_ptr<TextCue> pinned_cue(const std::string& text) {
  auto cue = std::make_shared<TextCue>();
  cue->text = text;
  cue->font_family = PINNED_FONT;
  cue->font_size = 24;
  return cue;
}

// The rectangle of every pixel that is not fully transparent; null for none.
QRect ink(const QImage& img) {
  int left = img.width(), top = img.height(), right = -1, bottom = -1;
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool has_pixel(const QImage& img, QRgb opaque_colour) {
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (img.pixel(x, y) == opaque_colour) return true;
    }
  }
  return false;
}

TEST(TextImage, SizeFormatAndFill) {
  struct Case {
    int w, h;
    std::string bg;
    QSize size;
    QRgb fill;
  };
  const std::vector<Case> cases{
      {320, 180, "", {320, 180}, 0x00000000},
      {0, 1, "", {2, 2}, 0x00000000},
      {-5, 40, "#102030", {2, 40}, 0xff102030},
      // Not a colour: the transparent fill.
      {40, 30, "nonsense", {40, 30}, 0x00000000},
  };
  for (const Case& c : cases) {
    auto cue = pinned_cue("");
    cue->bg_color = c.bg;
    cue->highlight_color = "#ff0000";
    const QImage img = render_text_image(*cue, c.w, c.h);
    EXPECT_EQ(img.size(), c.size) << c.w << "x" << c.h;
    EXPECT_EQ(img.format(), QImage::Format_ARGB32_Premultiplied);
    // An empty text draws nothing, not even its highlight.
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) ASSERT_EQ(img.pixel(x, y), c.fill) << c.bg << " " << x << "," << y;
    }
  }
}

TEST(TextImage, SideMarginTable) {
  const std::vector<std::pair<int, int>> margins{{2, 8},     {16, 8},     {200, 8},    {225, 9},
                                                 {1024, 40}, {1280, 51}, {1920, 76}, {3840, 153}};
  for (const auto& [w, m] : margins) EXPECT_EQ(text_side_margin(w), m) << w;
}

// Long text wraps inside W - 2M and every line is centred; a short line sits on the
// middle of the image.
TEST(TextImage, LinesWrapBetweenTheMarginsAndAreCentred) {
  std::string words;
  for (int i = 0; i < 60; ++i) words += "ab ";
  for (int w : {200, 225, 1024, 1280}) {
    auto cue = pinned_cue(words);
    const QImage img = render_text_image(*cue, w, 1200);
    const int m = text_side_margin(w);
    const QRect box = ink(img);
    ASSERT_FALSE(box.isNull()) << w;
    EXPECT_GE(box.left(), m) << w;
    EXPECT_LE(box.right(), w - 1 - m) << w;
    // Filled lines reach within one word of the text width on both sides.
    QFont font(PINNED_FONT);
    font.setPixelSize(cue->font_size);
    const int word = QFontMetrics(font).horizontalAdvance("ab ") + 4;
    EXPECT_LE(box.left(), m + word) << w;
    EXPECT_GE(box.right(), w - 1 - m - word) << w;
  }
  const QRect one = ink(render_text_image(*pinned_cue("Hi"), 400, 100));
  EXPECT_NEAR((one.left() + one.right()) / 2.0, 200.0, 2.0);
}

TEST(TextImage, VerticalPlacement) {
  const int w = 400, h = 300, m = text_side_margin(w);
  struct Case {
    std::string valign;
    int expected_top_min, expected_top_max;  // ink top
    int expected_bottom_min, expected_bottom_max;  // ink bottom
  };
  // Two lines of 24-pixel type stand about 55 pixels tall, the document's own 4-pixel
  // margin included; ink lies inside that box.
  const std::vector<Case> cases{
      {"top", m, m + 20, m + 30, m + 60},
      {"center", h / 2 - 30, h / 2 - 10, h / 2 + 10, h / 2 + 30},
      {"bottom", h - m - 60, h - m - 30, h - m - 20, h - m},
      {"", h - m - 60, h - m - 30, h - m - 20, h - m},
      {"Top", h - m - 60, h - m - 30, h - m - 20, h - m},
  };
  for (const Case& c : cases) {
    auto cue = pinned_cue("Hg\nHg");
    cue->valign = c.valign;
    const QRect box = ink(render_text_image(*cue, w, h));
    EXPECT_GE(box.top(), c.expected_top_min) << c.valign;
    EXPECT_LE(box.top(), c.expected_top_max) << c.valign;
    EXPECT_GE(box.bottom(), c.expected_bottom_min) << c.valign;
    EXPECT_LE(box.bottom(), c.expected_bottom_max) << c.valign;
  }
}

// A line feed breaks the line; markup typed in the text is shown, not obeyed; the
// font size has its floor; the same cue always gives the same picture.
TEST(TextImage, TextIsLiteral) {
  const QImage plain = render_text_image(*pinned_cue("<b>&amp;</b>"), 400, 100);
  auto bold = pinned_cue("&");
  bold->bold = true;
  EXPECT_GT(ink(plain).width(), 3 * ink(render_text_image(*bold, 400, 100)).width());
  EXPECT_EQ(plain, render_text_image(*pinned_cue("<b>&amp;</b>"), 400, 100));

  const QRect one_line = ink(render_text_image(*pinned_cue("Hg Hg"), 400, 200));
  const QRect two_lines = ink(render_text_image(*pinned_cue("Hg\nHg"), 400, 200));
  EXPECT_GT(two_lines.height(), one_line.height() + 15);

  auto tiny = pinned_cue("Hg");
  tiny->font_size = 0;
  auto six = pinned_cue("Hg");
  six->font_size = 6;
  EXPECT_EQ(render_text_image(*tiny, 100, 60), render_text_image(*six, 100, 60));
}

TEST(TextImage, ColoursReachTheGlyphs) {
  auto cue = pinned_cue("HHHH");
  cue->font_size = 40;
  cue->text_color = "#ff0000";
  cue->highlight_color = "#0000ff";
  const QImage img = render_text_image(*cue, 400, 120);
  EXPECT_TRUE(has_pixel(img, 0xffff0000));
  EXPECT_TRUE(has_pixel(img, 0xff0000ff));
  // The highlight covers the glyphs' run, not the image.
  EXPECT_EQ(img.pixel(1, 1), 0x00000000u);
  cue->text_color = "";
  cue->highlight_color = "";
  const QImage white = render_text_image(*cue, 400, 120);
  EXPECT_TRUE(has_pixel(white, 0xffffffff));
  EXPECT_FALSE(has_pixel(white, 0xff0000ff));
}

}  // namespace

// A colour that is not a colour takes its default and can carry no markup: the
// picture is the one of the default colour, whatever the text holds.
TEST(TextCue, ColourMarkupIsNeverInjected) {
  const std::string injected =
      "#00ff00\"><span style=\"font-size:90px\">INJECTED</span><span style=\"color:#00ff00";
  struct Case {
    const char* field;
    std::string TextCue::*member;
  };
  const std::vector<Case> cases{
      {"text_color", &TextCue::text_color},
      {"highlight_color", &TextCue::highlight_color},
      {"bg_color", &TextCue::bg_color},
  };
  auto reference = pinned_cue("Hi");
  const QImage expected = render_text_image(*reference, 400, 200);
  for (const Case& c : cases) {
    auto cue = pinned_cue("Hi");
    (*cue).*(c.member) = injected;
    const QImage img = render_text_image(*cue, 400, 200);
    EXPECT_EQ(img, expected) << c.field;
    EXPECT_FALSE(has_pixel(img, 0xff00ff00)) << c.field;
  }
}

}  // namespace tvx
