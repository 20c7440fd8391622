// The YUV path's conversion parameters, without a GL context: golden values per space,
// range and depth, and known codes taken through them as the video shader does.
#include <gtest/gtest.h>

#include <QSize>
#include <QVideoFrameFormat>

#include <algorithm>
#include <cstdint>
#include <string>

#include "video/render/yuv_conversion.h"

namespace tvx::yuv_gpu {
namespace {

using PF = QVideoFrameFormat::PixelFormat;
using CS = QVideoFrameFormat::ColorSpace;
using CR = QVideoFrameFormat::ColorRange;
using F = QVideoFrameFormat;

// The width is a 16:9 integer quotient, so 480 gives 853. The height matters more, because it
// settles the colour space when `space` is left undefined.
QVideoFrameFormat format(PF pixel_format, int height, CS space, CR range) {
  QVideoFrameFormat fmt(QSize(height * 16 / 9, height), pixel_format);
  fmt.setColorSpace(space);
  fmt.setColorRange(range);
  return fmt;
}

// Rows for R', G', B', as published to six decimals.
constexpr Matrix3 BT709_LIMITED_8{
    {{1.164384, 0, 1.792741}, {1.164384, -0.213249, -0.532909}, {1.164384, 2.112402, 0}}};
// Limited range stretches luma by 255/219 = 1.164384 and chroma by 255/224. The Cr weight for red
// is therefore 1.402 * 255/224 = 1.596027, where the full-range matrix below has plain 1.402.
constexpr Matrix3 BT601_LIMITED_8{
    {{1.164384, 0, 1.596027}, {1.164384, -0.391762, -0.812968}, {1.164384, 2.017232, 0}}};
constexpr Matrix3 BT601_FULL{{{1, 0, 1.402}, {1, -0.344136, -0.714136}, {1, 1.772, 0}}};
// Ten-bit limited luma spans 876 codes out of 1023, so its gain is 1023/876 = 1.167808 and not the
// 8-bit 1.164384. A matrix built for one depth is slightly wrong for the other.
constexpr Matrix3 BT2020_LIMITED_10{
    {{1.167808, 0, 1.683611}, {1.167808, -0.187877, -0.652337}, {1.167808, 2.148072, 0}}};
constexpr Matrix3 BT709_FULL{{{1, 0, 1.5748}, {1, -0.187324, -0.468124}, {1, 1.8556, 0}}};
// Offsets are in normalised units and are subtracted before the matrix. Neutral chroma is 128/255,
// not 0.5, so that code 128 lands exactly on zero and greys stay without a tint.
constexpr Vector3 LIMITED_8{16.0 / 255, 128.0 / 255, 128.0 / 255};
constexpr Vector3 FULL_8{0, 128.0 / 255, 128.0 / 255};
// 64/1023 is close to 16/255 but not equal to it, so the offsets depend on the depth as the matrix
// does.
constexpr Vector3 LIMITED_10{64.0 / 1023, 512.0 / 1023, 512.0 / 1023};
constexpr Vector3 FULL_10{0, 512.0 / 1023, 512.0 / 1023};

TEST(GpuYuv, ConversionParametersGolden) {
  struct Case {
    const char* what;
    QVideoFrameFormat fmt;
    Matrix3 matrice;
    Vector3 decalage;
  };
  // The rows vary one input at a time: space, range, depth, then the fallbacks. Full range needs
  // no stretch, so its matrix is the same at 8 and 10 bits and only the chroma offsets tell the
  // depths apart. The RGBA row shows that parametres answers even for a format to which
  // disposition gives no layout.
  const Case cases[] = {
      {"BT.709 limited 8", format(F::Format_NV12, 1080, F::ColorSpace_BT709, F::ColorRange_Video),
       BT709_LIMITED_8, LIMITED_8},
      {"BT.601 limited 8", format(F::Format_NV12, 480, F::ColorSpace_BT601, F::ColorRange_Video),
       BT601_LIMITED_8, LIMITED_8},
      {"BT.601 full 8", format(F::Format_YUV420P, 480, F::ColorSpace_BT601, F::ColorRange_Full),
       BT601_FULL, FULL_8},
      {"BT.2020 limited 10", format(F::Format_P010, 2160, F::ColorSpace_BT2020, F::ColorRange_Video),
       BT2020_LIMITED_10, LIMITED_10},
      {"BT.709 full 10", format(F::Format_P010, 1080, F::ColorSpace_BT709, F::ColorRange_Full),
       BT709_FULL, FULL_10},
      {"undefined range is limited",
       format(F::Format_NV12, 1080, F::ColorSpace_BT709, F::ColorRange_Unknown), BT709_LIMITED_8,
       LIMITED_8},
      {"undefined space SD", format(F::Format_NV12, 576, F::ColorSpace_Undefined, F::ColorRange_Video),
       BT601_LIMITED_8, LIMITED_8},
      {"undefined space HD", format(F::Format_NV12, 720, F::ColorSpace_Undefined, F::ColorRange_Video),
       BT709_LIMITED_8, LIMITED_8},
      {"Adobe RGB is BT.601 at any height",
       format(F::Format_YUV420P, 2160, F::ColorSpace_AdobeRgb, F::ColorRange_Video), BT601_LIMITED_8,
       LIMITED_8},
      {"RGB format counts as 8 bits",
       format(F::Format_RGBA8888, 1080, F::ColorSpace_BT709, F::ColorRange_Full), BT709_FULL, FULL_8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const YuvParameters p = parametres(c.fmt);
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) {
        // The golden values are rounded to six decimals, which alone can put them 5e-7 away from
        // the computed ones; a tighter tolerance could fail on correct results.
        EXPECT_NEAR(p.matrice[i][j], c.matrice[i][j], 1e-6) << "row " << i << " column " << j;
        // Luma-only terms must be exactly zero: a tiny leftover coefficient would pass the check
        // above.
        if (c.matrice[i][j] == 0.0) {
          EXPECT_EQ(p.matrice[i][j], 0.0);
        }
      }
      // The offsets are written as exact ratios, not rounded decimals, so only floating-point
      // noise is allowed.
      EXPECT_NEAR(p.decalage[i], c.decalage[i], 1e-12) << "offset " << i;
    }
  }
}

TEST(GpuYuv, EffectiveSpaceFollowsTheFrameThenItsHeight) {
  struct Case {
    CS space;
    int height;
    CS expected;
  };
  // The 576 and 577 rows pin the boundary: an undefined space is BT.601 up to and including 576
  // lines and BT.709 above. The rows with a declared space use heights that would suggest the
  // other one, to show that the declaration wins.
  const Case cases[] = {
      {F::ColorSpace_Undefined, 576, F::ColorSpace_BT601},  {F::ColorSpace_Undefined, 577, F::ColorSpace_BT709},
      {F::ColorSpace_Undefined, 720, F::ColorSpace_BT709},  {F::ColorSpace_Undefined, 1080, F::ColorSpace_BT709},
      {F::ColorSpace_Undefined, 480, F::ColorSpace_BT601},  {F::ColorSpace_AdobeRgb, 480, F::ColorSpace_BT601},
      {F::ColorSpace_AdobeRgb, 1080, F::ColorSpace_BT601},  {F::ColorSpace_BT601, 1080, F::ColorSpace_BT601},
      {F::ColorSpace_BT709, 480, F::ColorSpace_BT709},      {F::ColorSpace_BT2020, 480, F::ColorSpace_BT2020},
  };
  for (const Case& c : cases) {
    QVideoFrameFormat fmt(QSize(720, c.height), F::Format_NV12);
    fmt.setColorSpace(c.space);
    EXPECT_EQ(espace_effectif(fmt), c.expected) << "space " << int(c.space) << " height " << c.height;
  }
}

TEST(GpuYuv, LayoutsAndSampleScale) {
  struct Case {
    PF pixel_format;
    std::optional<PlaneLayout> expected;
  };
  // nullopt marks a format with no layout here. NV21 is one although it too has two planes, since
  // its chroma bytes come in the opposite order to NV12.
  const Case cases[] = {
      {F::Format_NV12, PlaneLayout{SEMI_PLANAIRE, 8}}, {F::Format_P010, PlaneLayout{SEMI_PLANAIRE, 10}},
      {F::Format_YUV420P, PlaneLayout{PLANAIRE, 8}},   {F::Format_RGBA8888, std::nullopt},
      {F::Format_NV21, std::nullopt},                  {F::Format_P016, std::nullopt},
      {F::Format_Invalid, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(disposition(QVideoFrameFormat(QSize(64, 64), c.pixel_format)), c.expected)
        << "pixel format " << int(c.pixel_format);
  }
  // A 10-bit code sits in the top of a 16-bit word, so the largest is 1023 << 6 = 65472, which
  // normalises to just under 1. Scaling by 65535/65472 brings it back to exactly 1.
  EXPECT_DOUBLE_EQ(echelle_echantillon(16, 10), 1.0009622434017595);
  EXPECT_EQ(echelle_echantillon(16, 10), 65535.0 / 65472.0);
  EXPECT_EQ(echelle_echantillon(8, 8), 1.0);
  EXPECT_EQ(echelle_echantillon(16, 16), 1.0);
}

// The video shader's arithmetic on the CPU: each stored sample, normalised to its word
// and scaled, less the offsets, through the matrix, clamped.
Vector3 shade(const QVideoFrameFormat& fmt, std::uint32_t y, std::uint32_t cb, std::uint32_t cr) {
  // value() throws when disposition has no layout for the format, so callers must pass one that it
  // accepts, such as NV12, YUV420P or P010.
  const PlaneLayout layout = disposition(fmt).value();
  const int stored_bits = layout.bits > 8 ? 16 : 8;
  const int shift = stored_bits - layout.bits;  // codes sit in the top of their word
  const double word_max = double((std::uint64_t{1} << stored_bits) - 1);
  const double scale = echelle_echantillon(stored_bits, layout.bits);
  const YuvParameters p = parametres(fmt);
  const std::uint32_t codes[3] = {y, cb, cr};
  Vector3 v{};
  // For P010 white, y = 940 is stored as 60160; divided by 65535 and scaled it is 940/1023, and
  // less 64/1023 it is 876/1023, which the 1023/876 gain turns into 1.
  for (std::size_t j = 0; j < 3; ++j) v[j] = double(codes[j] << shift) / word_max * scale - p.decalage[j];
  Vector3 rgb{};
  for (std::size_t i = 0; i < 3; ++i) {
    const double sum = p.matrice[i][0] * v[0] + p.matrice[i][1] * v[1] + p.matrice[i][2] * v[2];
    // Rounded codes can land just outside the range: BT.709 75% yellow (168, 44, 136) gives blue
    // about -0.0018, which becomes 0.
    rgb[i] = std::clamp(sum, 0.0, 1.0);
  }
  return rgb;
}

TEST(GpuYuv, KnownCodesGiveTheirColours) {
  const QVideoFrameFormat bt709 = format(F::Format_NV12, 1080, F::ColorSpace_BT709, F::ColorRange_Video);
  // The space is left undefined on purpose: at 576 lines it must resolve to BT.601, so these cases
  // also exercise the height rule.
  const QVideoFrameFormat bt601 = format(F::Format_YUV420P, 576, F::ColorSpace_Undefined, F::ColorRange_Video);
  const QVideoFrameFormat bt601_full = format(F::Format_YUV420P, 480, F::ColorSpace_BT601, F::ColorRange_Full);
  const QVideoFrameFormat p010 = format(F::Format_P010, 2160, F::ColorSpace_BT2020, F::ColorRange_Video);
  struct Case {
    const char* what;
    // Points at one of the formats declared above, which must outlive the table.
    const QVideoFrameFormat* fmt;
    std::uint32_t y, cb, cr;
    Vector3 rgb;
    double tolerance;  // the codes are rounded to whole values
  };
  constexpr double H = 0.75;
  // Codes come from the colour by the standard's equations. For BT.709 75% yellow, Y = 16 + 219 *
  // 0.75 * 0.9278 = 168.4, stored as 168. Half a luma code is worth about 0.0023 at 8 bits but
  // 0.0006 at 10, hence the tighter P010 tolerance. Black and white fall on whole codes and need
  // almost none.
  const Case cases[] = {
      {"709 black", &bt709, 16, 128, 128, {0, 0, 0}, 1e-9},
      {"709 white", &bt709, 235, 128, 128, {1, 1, 1}, 1e-9},
      {"709 75% white", &bt709, 180, 128, 128, {H, H, H}, 0.005},
      {"709 75% yellow", &bt709, 168, 44, 136, {H, H, 0}, 0.005},
      {"709 75% cyan", &bt709, 145, 147, 44, {0, H, H}, 0.005},
      {"709 75% green", &bt709, 133, 63, 52, {0, H, 0}, 0.005},
      {"709 75% magenta", &bt709, 63, 193, 204, {H, 0, H}, 0.005},
      {"709 75% red", &bt709, 51, 109, 212, {H, 0, 0}, 0.005},
      {"709 75% blue", &bt709, 28, 212, 120, {0, 0, H}, 0.005},
      {"601 black", &bt601, 16, 128, 128, {0, 0, 0}, 1e-9},
      {"601 white", &bt601, 235, 128, 128, {1, 1, 1}, 1e-9},
      {"601 75% yellow", &bt601, 162, 44, 142, {H, H, 0}, 0.005},
      {"601 75% cyan", &bt601, 131, 156, 44, {0, H, H}, 0.005},
      {"601 75% red", &bt601, 65, 100, 212, {H, 0, 0}, 0.005},
      {"601 full black", &bt601_full, 0, 128, 128, {0, 0, 0}, 1e-9},
      {"601 full white", &bt601_full, 255, 128, 128, {1, 1, 1}, 1e-9},
      {"P010 black", &p010, 64, 512, 512, {0, 0, 0}, 1e-9},
      {"P010 white", &p010, 940, 512, 512, {1, 1, 1}, 1e-9},
      {"P010 75% yellow", &p010, 682, 176, 539, {H, H, 0}, 0.001},
      {"P010 75% magenta", &p010, 276, 754, 821, {H, 0, H}, 0.001},
      {"P010 75% blue", &p010, 103, 848, 485, {0, 0, H}, 0.001},
  };
  for (const Case& c : cases) {
    const Vector3 rgb = shade(*c.fmt, c.y, c.cb, c.cr);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(rgb[i], c.rgb[i], c.tolerance) << c.what << " channel " << i;
  }
}

}  // namespace
}  // namespace tvx::yuv_gpu
