// The pixel effects on small images: exact channel values, the neutral settings, the
// formats and layouts a source may come in, and the cases that give the source back.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "video/render/video_effects.h"

namespace tvx {
namespace {

namespace fx = video_effects;

// Runs the pixel effects on small in-memory images and compares the results bit for bit. Amounts
// travel as a parameter map in which an absent key stands for the default setting. Expected pixels
// come from three places: a table of worked values, a slower reference that applies the formulas
// over float planes, and the same effect run on an equivalent source of another format or layout.
// The remaining tests check that unusable settings hand the source image back and that the effect
// catalogue agrees with the ranges the arithmetic uses.
OrderedMap<double> amount_of(std::optional<double> amount) {
  OrderedMap<double> params;
  if (amount) params.set("amount", *amount);
  return params;
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Every channel value in every channel, and every alpha.
QImage ramp_image() {
  // Straight alpha matters here: a premultiplied format would lose the colour of pixels whose
  // alpha is 0 or small.
  QImage img(256, 1, QImage::Format_ARGB32);
  // 73 and 151 are odd, so multiplying by them modulo 256 reaches each value exactly once, in a
  // scattered order. At i = 4 the pixel is red 4, green 251, blue 36, alpha 92.
  for (int i = 0; i < 256; ++i) img.setPixel(i, 0, qRgba(i, 255 - i, (i * 73) & 255, (i * 151) & 255));
  return img;
}

// A fixed noise of colours and alphas.
QImage noise_image(int w, int h, QImage::Format format) {
  QImage img(w, h, QImage::Format_ARGB32);
  // The standard fixes this generator's sequence for a given seed, so a failure repeats with the
  // same pixels.
  std::mt19937 random(7);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    // One 32-bit draw fills a whole pixel, alpha included.
    for (int x = 0; x < w; ++x) row[x] = static_cast<QRgb>(random());
  }
  return format == QImage::Format_ARGB32 ? img : img.convertToFormat(format);
}

TEST(SoftwareEffects, ExactValuesOfPart10106) {
  struct Case {
    std::string_view type;
    std::optional<double> amount;  // absent: the params lack the key
    Rgb in;
    Rgb out;
    int alpha = 255;  // below 255 the source is Format_ARGB32
  };
  const std::optional<double> missing;
  // Results are clipped to 0..255 and then truncated, not rounded. Saturation 150 on (200, 100,
  // 50): luma is 124.2, so red is 124.2 + 75.8 * 1.5 = 237.9, giving 237; green 87.9 gives 87 and
  // blue 12.9 gives 12.
  const Case cases[] = {
      {fx::SATURATION, 0, {255, 0, 0}, {76, 76, 76}},
      {fx::SATURATION, 150, {200, 100, 50}, {237, 87, 12}},
      {fx::SATURATION, 1e6, {200, 100, 50}, {255, 0, 0}},  // not limited, clipped
      {fx::CONTRAST, 0, {17, 128, 250}, {128, 128, 128}},
      {fx::CONTRAST, 200, {0, 100, 200}, {0, 72, 255}},
      {fx::CONTRAST, 50, {0, 100, 200}, {64, 114, 164}},
      {fx::CONTRAST, 1e9, {127, 128, 129}, {0, 128, 255}},  // the pivot is 128
      {fx::BRIGHTNESS, 200, {100, 200, 50}, {200, 255, 100}},
      {fx::BRIGHTNESS, 0, {100, 200, 50}, {0, 0, 0}},
      {fx::BRIGHTNESS, -50, {100, 200, 50}, {0, 0, 0}},
      {fx::GRAYSCALE, 50, {255, 0, 0}, {165, 38, 38}},
      {fx::GRAYSCALE, 100, {255, 0, 0}, {76, 76, 76}},
      {fx::GRAYSCALE, 100, {0, 255, 0}, {149, 149, 149}},
      {fx::GRAYSCALE, 100, {0, 0, 255}, {29, 29, 29}},
      {fx::GRAYSCALE, 150, {255, 0, 0}, {76, 76, 76}},
      {fx::GRAYSCALE, std::numeric_limits<double>::infinity(), {255, 0, 0}, {76, 76, 76}},
      {fx::GRAYSCALE, missing, {0, 255, 0}, {149, 149, 149}},
      {fx::SEPIA, 100, {255, 255, 255}, {255, 255, 238}},
      {fx::SEPIA, 100, {128, 128, 128}, {172, 153, 119}},
      {fx::SEPIA, 100, {100, 50, 25}, {82, 73, 57}},
      {fx::SEPIA, 50, {255, 255, 255}, {255, 255, 246}},
      {fx::SEPIA, -20, {100, 50, 25}, {100, 50, 25}},
      {fx::SEPIA, -std::numeric_limits<double>::infinity(), {100, 50, 25}, {100, 50, 25}},
      {fx::SEPIA, missing, {255, 255, 255}, {255, 255, 238}},
      // Alpha is kept as it is, and a transparent pixel's colour is still changed.
      {fx::GRAYSCALE, 100, {255, 0, 0}, {76, 76, 76}, 0},
      {fx::SEPIA, 100, {100, 50, 25}, {82, 73, 57}, 128},
  };
  for (const Case& c : cases) {
    // Opaque rows go in as RGB32 and the others as ARGB32, so the table also checks that both
    // formats come out unchanged.
    const QImage::Format format = c.alpha == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32;
    QImage img(3, 2, format);
    img.fill(qRgba(c.in.r, c.in.g, c.in.b, c.alpha));
    const QImage out = fx::apply_effect(img, std::string(c.type), amount_of(c.amount));
    SCOPED_TRACE(std::string(c.type) + " " + (c.amount ? std::to_string(*c.amount) : "missing"));
    // The format and size checks stop the test at once, because the pixel loop below would mean
    // nothing on a wrong image.
    ASSERT_EQ(out.format(), format);
    ASSERT_EQ(out.size(), img.size());
    for (int y = 0; y < out.height(); ++y) {
      for (int x = 0; x < out.width(); ++x) {
        const QRgb p = out.pixel(x, y);
        EXPECT_EQ((Rgb{qRed(p), qGreen(p), qBlue(p)}), c.out) << qRed(p) << "," << qGreen(p) << "," << qBlue(p);
        EXPECT_EQ(qAlpha(p), c.alpha);
      }
    }
  }
}

TEST(SoftwareEffects, NeutralSettingsGiveEveryChannelBack) {
  const struct {
    std::string_view type;
    std::optional<double> amount;
  } cases[] = {
      {fx::SATURATION, 100}, {fx::SATURATION, std::nullopt}, {fx::CONTRAST, 100},  {fx::CONTRAST, std::nullopt},
      {fx::BRIGHTNESS, 100}, {fx::BRIGHTNESS, std::nullopt}, {fx::GRAYSCALE, 0},   {fx::SEPIA, 0},
  };
  const QImage ramp = ramp_image();
  for (const auto& c : cases) {
    const QImage out = fx::apply_effect(ramp, std::string(c.type), amount_of(c.amount));
    EXPECT_NE(out.cacheKey(), ramp.cacheKey()) << c.type;  // a new image, equal in every pixel
    // Truncation makes this strict: a result a hair under its whole value, such as 99.99999, would
    // come out one too low.
    EXPECT_EQ(out, ramp) << c.type;
  }
}

// The reference steps one after the other: float planes, the effect over the planes,
// then clip and truncate. The one pass per pixel (and the tables of contrast and
// brightness) must give the same bits at factors that are not round.
QImage plane_by_plane(const QImage& img, std::string_view type, double amount) {
  const int n = img.width() * img.height();
  std::vector<float> r(n), g(n), b(n), luma(n);
  for (int i = 0; i < n; ++i) {
    // Pixels are numbered row by row: at width 67, index 70 is x = 3, y = 1.
    const QRgb p = img.pixel(i % img.width(), i / img.width());
    r[i] = static_cast<float>(qRed(p));
    g[i] = static_cast<float>(qGreen(p));
    b[i] = static_cast<float>(qBlue(p));
    luma[i] = 0.299f * r[i] + 0.587f * g[i] + 0.114f * b[i];
  }
  // The factor has no limits, so 137.5 gives 1.375 and -40 gives -0.4; only the final clip bounds
  // the result.
  const auto factor = static_cast<float>(amount / 100.0);
  // The two blending effects limit their share to 0..1 instead: -40 leaves the source colour and
  // 137.5 acts as 100.
  const double mix_d = std::min(std::max(amount / 100.0, 0.0), 1.0);
  // The subtraction is done in double before narrowing; taking it from the narrowed share could
  // change the last bit, and so a truncated channel.
  const auto keep = static_cast<float>(1.0 - mix_d), mix = static_cast<float>(mix_d);
  for (int i = 0; i < n; ++i) {
    float* ch[] = {&r[i], &g[i], &b[i]};
    // All three sums are taken before the loop below overwrites the channels through their
    // pointers; computed inside it, green and blue would mix in an already changed red.
    const float sepia[] = {0.393f * r[i] + 0.769f * g[i] + 0.189f * b[i],
                           0.349f * r[i] + 0.686f * g[i] + 0.168f * b[i],
                           0.272f * r[i] + 0.534f * g[i] + 0.131f * b[i]};
    for (int k = 0; k < 3; ++k) {
      float& c = *ch[k];
      if (type == fx::SATURATION) c = luma[i] + (c - luma[i]) * factor;
      if (type == fx::CONTRAST) c = (c - 128.0f) * factor + 128.0f;
      if (type == fx::BRIGHTNESS) c = c * factor;
      if (type == fx::GRAYSCALE) c = c * keep + luma[i] * mix;
      if (type == fx::SEPIA) c = c * keep + sepia[k] * mix;
    }
  }
  // Clip first, then truncate: 272 becomes 255, -128 becomes 0 and 165.6 becomes 165.
  const auto byte = [](float v) { return static_cast<int>(std::min(std::max(v, 0.0f), 255.0f)); };
  QImage out(img.size(), QImage::Format_ARGB32);
  for (int i = 0; i < n; ++i) {
    const int x = i % img.width(), y = i / img.width();
    out.setPixel(x, y, qRgba(byte(r[i]), byte(g[i]), byte(b[i]), qAlpha(img.pixel(x, y))));
  }
  return out;
}

TEST(SoftwareEffects, OnePassGivesTheBitsOfThePlaneByPlaneSteps) {
  const QImage img = noise_image(67, 13, QImage::Format_ARGB32);
  for (const std::string_view type : fx::EFFECT_ORDER) {
    for (const double amount : {0.0, 12.3, 33.0, 66.6, 99.9, 137.5, 199.9, -40.0}) {
      const QImage out = fx::apply_effect(img, std::string(type), amount_of(amount));
      EXPECT_EQ(out, plane_by_plane(img, type, amount)) << type << " " << amount;
    }
  }
}

TEST(SoftwareEffects, GivesTheSourceItselfWhenThereIsNoEffectToDraw) {
  const QImage frame = noise_image(8, 4, QImage::Format_RGB32);
  // A deep copy, so a write into the frame's own pixels would show in the last check.
  const QImage kept = frame.copy();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The amount 1e300 is finite as a double, but its factor 1e298 is far above the largest float,
  // about 3.4e38, so it counts as infinite once narrowed.
  const struct {
    const char* why;
    QImage img;
    std::string type;
    std::optional<double> amount;
  } cases[] = {
      {"none", frame, "none", 50},
      {"no such effect", frame, "blur", 50},
      {"null image", QImage(), "saturation", 50},
      {"amount not a number", frame, "contrast", nan},
      {"infinite factor", frame, "saturation", inf},
      {"factor beyond a float", frame, "brightness", 1e300},
  };
  for (const auto& c : cases) {
    const QImage out = fx::apply_effect(c.img, c.type, amount_of(c.amount));
    // Equal cache keys mean the same shared pixel data, which equal pixels alone would not prove.
    EXPECT_EQ(out.cacheKey(), c.img.cacheKey()) << c.why;
    EXPECT_EQ(out.isNull(), c.img.isNull()) << c.why;
  }
  EXPECT_EQ(frame, kept);
}

TEST(SoftwareEffects, OtherFormatsAreReadAsStraightAlpha) {
  // Two bands of rows at this width, the last one not full; small enough that the
  // toolkit converts the test's own images on this thread.
  const int w = 1000, h = 120;
  for (const QImage::Format format :
       {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888_Premultiplied, QImage::Format_RGBA8888,
        QImage::Format_RGB888, QImage::Format_RGB16, QImage::Format_Indexed8, QImage::Format_Grayscale8,
        QImage::Format_RGBA64_Premultiplied}) {
    const QImage img = noise_image(w, h, format);
    const QImage kept = img.copy();
    // The expected result starts from the converted image, not from the original noise, since
    // formats such as RGB16 have already lost detail.
    const QImage straight = img.convertToFormat(QImage::Format_ARGB32);
    for (const std::string_view type : {fx::SATURATION, fx::SEPIA}) {
      const QImage out = fx::apply_effect(img, std::string(type), amount_of(60));
      SCOPED_TRACE(std::to_string(format) + " " + std::string(type));
      ASSERT_EQ(out.format(), QImage::Format_ARGB32);
      EXPECT_EQ(out.bytesPerLine(), 4 * w);
      EXPECT_EQ(out, fx::apply_effect(straight, std::string(type), amount_of(60)));
    }
    EXPECT_EQ(img, kept);
  }
}

TEST(SoftwareEffects, RowsAreReadByTheirStrideAndWrittenTight) {
  // Each row holds 20 bytes of pixels and 12 of padding, a stride of 32; code that assumed rows of
  // 20 bytes would read padding as colour from the second row on.
  const int w = 5, h = 3, stride = 4 * w + 12;
  std::vector<uchar> bytes(static_cast<std::size_t>(stride) * h, 0xab);  // padding is noise
  // The image wraps the vector without copying it, so the vector must outlive it and setPixel
  // writes straight into these bytes.
  QImage padded(bytes.data(), w, h, stride, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) padded.setPixel(x, y, qRgb(40 * x, 60 * y, 10 * x + 20 * y));
  // Taken after the pixels are set, this snapshot covers padding as well as colours.
  const std::vector<uchar> before = bytes;
  const QImage out = fx::apply_effect(padded, "sepia", amount_of(100));
  ASSERT_EQ(out.format(), QImage::Format_RGB32);
  EXPECT_EQ(out.bytesPerLine(), 4 * w);
  // The copy has rows of its own without the extra padding, so equality shows that the stride did
  // not affect the result.
  EXPECT_EQ(out, fx::apply_effect(padded.copy(), "sepia", amount_of(100)));
  EXPECT_EQ(bytes, before);
}

TEST(SoftwareEffects, CatalogueServesTheInspector) {
  ASSERT_EQ(fx::EFFECT_DEFS.front().type, fx::NONE);
  EXPECT_TRUE(fx::EFFECT_DEFS.front().params.empty());
  EXPECT_EQ(fx::find_effect("blur"), nullptr);
  for (const std::string_view type : fx::EFFECT_ORDER) {
    const fx::EffectDef* def = fx::find_effect(type);
    ASSERT_NE(def, nullptr) << type;
    ASSERT_EQ(def->params.size(), 1u) << type;
    const fx::ParamDef& amount = def->params.front();
    // Blending effects stop at 100 because a larger share changes nothing, while the factor
    // effects go on to 200, which doubles.
    const bool mixes = type == fx::GRAYSCALE || type == fx::SEPIA;
    EXPECT_EQ(amount.key, "amount");
    EXPECT_TRUE(amount.label.ends_with(" :")) << amount.label;
    EXPECT_EQ(amount.minimum, 0.0);
    EXPECT_EQ(amount.maximum, mixes ? 100.0 : 200.0) << type;
    // The shared default means different things: 100 is neutral for the factor effects but full
    // strength for grayscale and sepia.
    EXPECT_EQ(amount.default_value, 100.0);
    EXPECT_EQ(amount.unit, " %");
    EXPECT_EQ(amount.decimals, 0);
  }
}

}  // namespace
}  // namespace tvx
