#include "video/render/video_effects.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace tvx::video_effects {

namespace {

constexpr std::array<ParamDef, 1> SATURATION_PARAMS{{{AMOUNT, "Saturation :", 0.0, 200.0, 100.0, " %", 0}}};
constexpr std::array<ParamDef, 1> CONTRAST_PARAMS{{{AMOUNT, "Contraste :", 0.0, 200.0, 100.0, " %", 0}}};
constexpr std::array<ParamDef, 1> BRIGHTNESS_PARAMS{{{AMOUNT, "Luminosité :", 0.0, 200.0, 100.0, " %", 0}}};
constexpr std::array<ParamDef, 1> GRAYSCALE_PARAMS{{{AMOUNT, "Intensité :", 0.0, 100.0, 100.0, " %", 0}}};
constexpr std::array<ParamDef, 1> SEPIA_PARAMS{{{AMOUNT, "Intensité :", 0.0, 100.0, 100.0, " %", 0}}};

// Rows of a source in another format are converted this many pixels at a time, so
// that no whole converted frame is ever held.
constexpr int BAND_PIXELS = 64 * 1024;

// The arithmetic runs in 32-bit floats; the coefficients are worked out once per call
// in double, then rounded to float.
struct Coefficients {
  float factor = 1.0f;  // saturation, contrast, brightness
  float keep = 1.0f;    // grayscale, sepia: 1 - mix
  float mix = 0.0f;
};

enum class Kind { saturation, contrast, brightness, grayscale, sepia };

// Absent for an amount that is not a number, or whose factor is no finite float
// (infinity times a zero difference would make a channel undefined). The mixes are
// limited to 0..1, so an infinite amount is simply the full effect or none.
std::optional<Coefficients> coefficients_of(Kind kind, double amount) {
  if (std::isnan(amount)) return std::nullopt;
  Coefficients c;
  if (kind == Kind::grayscale || kind == Kind::sepia) {
    const double mix = std::clamp(amount / 100.0, 0.0, 1.0);
    c.keep = static_cast<float>(1.0 - mix);
    c.mix = static_cast<float>(mix);
  } else {
    c.factor = static_cast<float>(amount / 100.0);
    if (!std::isfinite(c.factor)) return std::nullopt;
  }
  return c;
}

// Clipped to 0..255, then the fraction dropped: 254.9 gives 254. The clip is done on
// the bit pattern read as a signed integer, whose order is the values' order among
// the positive floats and puts every negative one (and -0) below +0: two integer
// comparisons, which vectorise far better than the float selects.
inline std::uint32_t to_byte(float v) {
  constexpr std::int32_t top = std::bit_cast<std::int32_t>(255.0f);
  std::int32_t bits = std::bit_cast<std::int32_t>(v);
  bits = bits > 0 ? bits : 0;
  bits = bits < top ? bits : top;
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::bit_cast<float>(bits)));
}

inline std::uint32_t pack(std::uint32_t src, float r, float g, float b) {
  return (src & 0xff000000u) | to_byte(r) << 16 | to_byte(g) << 8 | to_byte(b);
}

inline float red(std::uint32_t p) { return static_cast<float>((p >> 16) & 0xffu); }
inline float green(std::uint32_t p) { return static_cast<float>((p >> 8) & 0xffu); }
inline float blue(std::uint32_t p) { return static_cast<float>(p & 0xffu); }
inline float luma_of(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

// The per-pixel maths of each effect. Contrast and brightness would fit tables of
// 256 values per channel, but the vector arithmetic is twice as fast as the lookups.
struct Saturation {
  float f;
  std::uint32_t operator()(std::uint32_t p) const {
    const float r = red(p), g = green(p), b = blue(p);
    const float luma = luma_of(r, g, b);
    return pack(p, luma + (r - luma) * f, luma + (g - luma) * f, luma + (b - luma) * f);
  }
};

struct Contrast {
  float f;
  std::uint32_t operator()(std::uint32_t p) const {
    const auto stretch = [this](float c) { return (c - 128.0f) * f + 128.0f; };
    return pack(p, stretch(red(p)), stretch(green(p)), stretch(blue(p)));
  }
};

struct Brightness {
  float f;
  std::uint32_t operator()(std::uint32_t p) const { return pack(p, red(p) * f, green(p) * f, blue(p) * f); }
};

struct Grayscale {
  float keep, mix;
  std::uint32_t operator()(std::uint32_t p) const {
    const float r = red(p), g = green(p), b = blue(p);
    const float grey = luma_of(r, g, b) * mix;
    return pack(p, r * keep + grey, g * keep + grey, b * keep + grey);
  }
};

struct Sepia {
  float keep, mix;
  std::uint32_t operator()(std::uint32_t p) const {
    const float r = red(p), g = green(p), b = blue(p);
    const float sr = 0.393f * r + 0.769f * g + 0.189f * b;
    const float sg = 0.349f * r + 0.686f * g + 0.168f * b;
    const float sb = 0.272f * r + 0.534f * g + 0.131f * b;
    return pack(p, r * keep + sr * mix, g * keep + sg * mix, b * keep + sb * mix);
  }
};

using Pixels = const std::uint32_t* __restrict;
using PixelsOut = std::uint32_t* __restrict;

template <class Effect>
void row_of(Pixels in, PixelsOut out, int w, const Effect& effect) {
  for (int x = 0; x < w; ++x) out[x] = effect(in[x]);
}

// The row loops run wherever a frame is shown, so they are also built for
// 256-bit vectors and picked at run time (not through an ifunc: its resolver would run
// before a sanitizer's runtime is ready). Both give the same bits: no fused
// multiply-adds (see the build file).
#if defined(__x86_64__) && defined(__GNUC__)
template <class Effect>
__attribute__((target("avx2"))) void row_of_avx2(Pixels in, PixelsOut out, int w, const Effect& effect) {
  for (int x = 0; x < w; ++x) out[x] = effect(in[x]);
}

bool has_avx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

template <class Effect>
auto vector_row(const Effect& effect) {
  return [effect, avx2 = has_avx2()](Pixels in, PixelsOut out, int w) {
    if (avx2) {
      row_of_avx2(in, out, w, effect);
    } else {
      row_of(in, out, w, effect);
    }
  };
}
#else
template <class Effect>
auto vector_row(const Effect& effect) {
  return [effect](Pixels in, PixelsOut out, int w) { row_of(in, out, w, effect); };
}
#endif

// One pass over `rows` rows: each destination pixel from its source pixel alone.
template <class RowFn>
void run_rows(const QImage& src, QImage& dst, int dst_y, int rows, const RowFn& row_fn) {
  for (int y = 0; y < rows; ++y) {
    row_fn(reinterpret_cast<const std::uint32_t*>(src.constScanLine(y)),
           reinterpret_cast<std::uint32_t*>(dst.scanLine(dst_y + y)), src.width());
  }
}

// `dst` from `img`, directly when its pixels are 0xAARRGGBB words, else through the
// toolkit's conversion to straight ARGB one band of rows at a time. False when a
// band's conversion fails.
template <class RowFn>
bool run_image(const QImage& img, QImage& dst, const RowFn& row_fn) {
  const QImage::Format format = img.format();
  if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) {
    run_rows(img, dst, 0, img.height(), row_fn);
    return true;
  }
  const int band_rows = std::max(1, BAND_PIXELS / img.width());
  const QList<QRgb> colors = img.colorTable();
  for (int y = 0; y < img.height(); y += band_rows) {
    const int rows = std::min(band_rows, img.height() - y);
    // A read-only view of the source's rows: converting it never touches the source.
    QImage view(img.constScanLine(y), img.width(), rows, img.bytesPerLine(), format);
    if (!colors.isEmpty()) view.setColorTable(colors);
    const QImage band = view.convertToFormat(QImage::Format_ARGB32);
    if (band.isNull()) return false;
    run_rows(band, dst, y, rows, row_fn);
  }
  return true;
}

bool render(Kind kind, const Coefficients& c, const QImage& img, QImage& dst) {
  switch (kind) {
    case Kind::saturation: return run_image(img, dst, vector_row(Saturation{c.factor}));
    case Kind::contrast: return run_image(img, dst, vector_row(Contrast{c.factor}));
    case Kind::brightness: return run_image(img, dst, vector_row(Brightness{c.factor}));
    case Kind::grayscale: return run_image(img, dst, vector_row(Grayscale{c.keep, c.mix}));
    case Kind::sepia: return run_image(img, dst, vector_row(Sepia{c.keep, c.mix}));
  }
  return false;
}

std::optional<Kind> kind_of(std::string_view fx_type) {
  if (fx_type == SATURATION) return Kind::saturation;
  if (fx_type == CONTRAST) return Kind::contrast;
  if (fx_type == BRIGHTNESS) return Kind::brightness;
  if (fx_type == GRAYSCALE) return Kind::grayscale;
  if (fx_type == SEPIA) return Kind::sepia;
  return std::nullopt;
}

}  // namespace

const std::array<EffectDef, 6> EFFECT_DEFS{{
    {NONE, "Aucun", {}},
    {SATURATION, "Saturation", SATURATION_PARAMS},
    {CONTRAST, "Contraste", CONTRAST_PARAMS},
    {BRIGHTNESS, "Luminosité", BRIGHTNESS_PARAMS},
    {GRAYSCALE, "Noir et blanc", GRAYSCALE_PARAMS},
    {SEPIA, "Sépia", SEPIA_PARAMS},
}};

const EffectDef* find_effect(std::string_view fx_type) noexcept {
  for (const auto& def : EFFECT_DEFS) {
    if (def.type == fx_type) return &def;
  }
  return nullptr;
}

QImage apply_effect(const QImage& img, const std::string& fx_type, const OrderedMap<double>& params) {
  const std::optional<Kind> kind = kind_of(fx_type);
  if (!kind || img.isNull()) return img;
  const double* amount = params.find(AMOUNT);
  const std::optional<Coefficients> coefficients = coefficients_of(*kind, amount ? *amount : DEFAULT_AMOUNT);
  if (!coefficients) return img;
  // A picture without its effect is better than no picture: nothing here may fail
  // the paint that asked for it.
  try {
    const QImage::Format format =
        img.format() == QImage::Format_RGB32 ? QImage::Format_RGB32 : QImage::Format_ARGB32;
    QImage dst(img.width(), img.height(), format);
    if (dst.isNull() || !render(*kind, *coefficients, img, dst)) return img;
    return dst;
  } catch (...) {
    return img;
  }
}

}  // namespace tvx::video_effects
