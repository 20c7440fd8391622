/*
 * Splits the drawing of a surface into geometry worked out once and a cheap pass for each frame.
 * build_surface_map inverts the pieces, walks the output pixels they may touch and stores a
 * fixed-point frame position for each hit, beside band and black-layer alphas; apply_surface_map
 * reads, blends and darkens from those tables with integer arithmetic in its pixel loop. Both cut
 * the window into the same strips of rows, which never overlap, so tasks write their pixels
 * without a lock. The task lambdas hold locals by reference, so pool.run has to finish its tasks
 * before it returns.
 */
#include "video/render/software_map.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/row_pool.h"

namespace tvx {
namespace {

constexpr int ROWS_PER_TASK = 16;

// Rounds up so that a short last strip gets its own task: 1080 rows give 1095 / 16 = 68 tasks, the
// last covering rows 1072 to 1079.
int task_count(int rows) { return (rows + ROWS_PER_TASK - 1) / ROWS_PER_TASK; }

// One piece ready for the inverse test: output pixel to surface picture.
struct PreparedPiece {
  QTransform to_source;
  QRectF rect;
  std::optional<QPolygonF> clip;  // source pixels
  // Half-open ranges held within the window, so the pixel loop can index entries without a bounds
  // test.
  int y0 = 0, y1 = 0, x0 = 0, x1 = 0;  // output pixels it may touch
};

// Keeps the order of the pieces, since a later one overwrites an earlier one in the map. A null
// list stands for one untransformed piece, while a list that is present but empty draws nothing.
std::vector<PreparedPiece> prepare(const SurfaceMapInputs& in) {
  std::vector<PreparedPiece> out;
  const QRect window(QPoint(0, 0), in.window);
  PieceList identity;
  if (!in.pieces) {
    identity.push_back(Morceau{QRectF(QPointF(0, 0), QSizeF(in.surface_image)),
                               QTransform::fromTranslate(in.surface_rect.x(), in.surface_rect.y()), std::nullopt});
  }
  const PieceList& pieces = in.pieces ? *in.pieces : identity;
  out.reserve(pieces.size());
  for (const Morceau& m : pieces) {
    bool invertible = false;
    const QTransform inverse = m.t.inverted(&invertible);
    // A transform without an inverse flattens the piece to a line or a point, so no output pixel
    // could be traced back through it.
    if (!invertible || m.rect.isEmpty()) continue;
    PreparedPiece p{inverse, m.rect, std::nullopt};
    QRectF bounds = m.t.map(QPolygonF(m.rect)).boundingRect();
    if (m.decoupe) {
      p.clip = m.decoupe->toFillPolygon();
      // This only narrows the pixels to visit; the exact cut is tested pixel by pixel in
      // build_surface_map.
      bounds = bounds.intersected(m.t.map(*p.clip).boundingRect());
    }
    // Bounds held within the window before they become ints.
    const QRectF held = bounds.intersected(QRectF(window));
    if (held.isEmpty()) continue;
    p.x0 = static_cast<int>(std::floor(held.left()));
    // One column of margin past the rounded edge: bounds from 10.2 to 20.5 visit pixels 10 to 21,
    // and the inverse test turns away those outside the piece.
    p.x1 = std::min(window.width(), static_cast<int>(std::ceil(held.right())) + 1);
    p.y0 = static_cast<int>(std::floor(held.top()));
    p.y1 = std::min(window.height(), static_cast<int>(std::ceil(held.bottom())) + 1);
    out.push_back(std::move(p));
  }
  return out;
}

// A texel position (centres at .5) as the entry's held fixed point.
std::int32_t fixed_texel(double pos, int size) {
  // With centres at .5, position 10.75 is texel 10.25 and is stored as 2624: texel 10, fraction
  // 64. Both ends are held with a fraction of 0, which lets the reader skip the neighbour past the
  // last row or column. The negated test below also sends NaN to 0.
  const double texel = pos - 0.5;
  if (!(texel > 0.0)) return 0;
  if (texel >= size - 1) return (size - 1) * 256;
  return static_cast<std::int32_t>(std::lround(texel * 256.0));
}

// Alpha of a band at one pixel centre, as the painter's gradient gives it.
std::uint8_t band_alpha(double centre, double start, double end, double a0, double a1) {
  // The range is half-open, and an empty or reversed band yields 0 before the division by its
  // length.
  if (!(centre >= start && centre < end) || !(end > start)) return 0;
  const double t = (centre - start) / (end - start);
  // The end alphas are rounded to 8 bits before the interpolation. From 0 to 1 over 0 to 100, the
  // centre 50.5 gives 255 x 0.505 = 128.775, stored as 129.
  const double alpha0 = std::lround(255.0 * a0);
  const double alpha1 = std::lround(255.0 * a1);
  return static_cast<std::uint8_t>(std::clamp(std::lround(alpha0 + (alpha1 - alpha0) * t), 0L, 255L));
}

void fill_bands(const SurfaceMapInputs& in, SurfaceMap& map) {
  const int w = in.window.width();
  const int h = in.window.height();
  for (const BandeBlend& b : in.bands) {
    if (!b.vertical) {
      // The side comes from the direction of the fade: a band darker at its start belongs to the
      // left edge, otherwise to the right. Each side holds one table, so a further band on that
      // side replaces it.
      auto& alphas = b.a0 > b.a1 ? map.band_left : map.band_right;
      alphas.assign(static_cast<std::size_t>(w), 0);
      for (int x = 0; x < w; ++x) alphas[x] = band_alpha(x + 0.5, b.x0, b.x1, b.a0, b.a1);
      map.band_y0 = std::clamp(static_cast<int>(std::lround(b.y0)), 0, h);
      map.band_y1 = std::clamp(static_cast<int>(std::lround(b.y1)), 0, h);
    } else {
      auto& alphas = b.a0 > b.a1 ? map.band_top : map.band_bottom;
      alphas.assign(static_cast<std::size_t>(h), 0);
      for (int y = 0; y < h; ++y) alphas[y] = band_alpha(y + 0.5, b.y0, b.y1, b.a0, b.a1);
      map.band_x0 = std::clamp(static_cast<int>(std::lround(b.x0)), 0, w);
      map.band_x1 = std::clamp(static_cast<int>(std::lround(b.x1)), 0, w);
    }
  }
}

// a x (256 - t) + b x t, two channels at a time; t from 0 to 256.
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t t) {
  // The weights add up to 256, so a channel reaches at most 255 x 256 = 65280 and cannot carry
  // into its neighbour 16 bits up. Alpha and green are moved down before the product and so land
  // in place without a final shift.
  const std::uint32_t it = 256 - t;
  const std::uint32_t rb = ((((a & 0xff00ffu) * it) + ((b & 0xff00ffu) * t)) >> 8) & 0xff00ffu;
  const std::uint32_t ag = ((((a >> 8) & 0xff00ffu) * it) + (((b >> 8) & 0xff00ffu) * t)) & 0xff00ff00u;
  return rb | ag;
}

// The bilinear read of the texel pair at row a and the pair at row b (each two
// adjacent pixels), fx and fy from 0 to 255.
inline std::uint32_t bilinear(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t fx, std::uint32_t fy) {
#if defined(__SSE2__)
  // Four channels of two pixels in 16-bit lanes: a row's two reads, then the pair.
  const __m128i zero = _mm_setzero_si128();
  // memcpy reads eight bytes with no alignment demand; both pixels of each pair must exist, which
  // is why the last column does not come here.
  std::uint64_t pa = 0;
  std::uint64_t pb = 0;
  std::memcpy(&pa, a, sizeof pa);
  std::memcpy(&pb, b, sizeof pb);
  const __m128i top = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(pa)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(pb)), zero);
  const __m128i wy1 = _mm_set1_epi16(static_cast<short>(fy));
  const __m128i wy0 = _mm_set1_epi16(static_cast<short>(256 - fy));
  // Sums stay at or below 65280, so the low 16 bits of each product are enough, and the shift must
  // be the logical one because bit 15 is data, not a sign. Rows are blended before columns, the
  // reverse of the plain branch, so truncation can make the two differ slightly.
  const __m128i column =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wy0), _mm_mullo_epi16(bottom, wy1)), 8);
  // Arguments run from the highest lane down: the left pixel sits in the low four lanes and takes
  // 256 - fx.
  const __m128i wx = _mm_set_epi16(static_cast<short>(fx), static_cast<short>(fx), static_cast<short>(fx),
                                   static_cast<short>(fx), static_cast<short>(256 - fx),
                                   static_cast<short>(256 - fx), static_cast<short>(256 - fx),
                                   static_cast<short>(256 - fx));
  const __m128i weighted = _mm_mullo_epi16(column, wx);
  // Moving the register down eight bytes lays the right pixel's products over the left's, so one
  // addition finishes the blend.
  const __m128i sum = _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
  return lerp(lerp(a[0], a[1], fx), lerp(b[0], b[1], fx), fy);
#endif
}

// Every channel times w / 256; w from 0 to 256.
inline std::uint32_t scale(std::uint32_t px, std::uint32_t w) {
  // Alpha shrinks with the colours, which keeps a premultiplied pixel premultiplied.
  const std::uint32_t rb = (((px & 0xff00ffu) * w) >> 8) & 0xff00ffu;
  const std::uint32_t ag = (((px >> 8) & 0xff00ffu) * w) & 0xff00ff00u;
  return rb | ag;
}

// 0..255 to a weight of 0..256 (255 becomes 256).
inline std::uint32_t weight_of(std::uint32_t alpha) { return alpha + (alpha >> 7); }

}  // namespace

SurfaceMap build_surface_map(const SurfaceMapInputs& in, RowPool& pool) {
  SurfaceMap map;
  map.window = in.window;
  map.frame = in.frame;
  map.surface_rect = in.surface_rect;
  const int w = in.window.width();
  const int h = in.window.height();
  if (w <= 0 || h <= 0) return map;
  map.entries.assign(static_cast<std::size_t>(w) * h, MapEntry{});
  // Filled before the early return below, so a map without a readable picture still carries its
  // bands.
  fill_bands(in, map);
  const bool invertible_cue = in.frame_to_surface.isInvertible();
  if (in.frame.isEmpty() || in.surface_image.isEmpty() || !invertible_cue) return map;

  // Positions go from output pixel to surface picture through the piece's inverse, then to the
  // cue's frame through this one.
  const QTransform to_frame = in.frame_to_surface.inverted();
  const std::vector<PreparedPiece> pieces = prepare(in);
  const QRect surface(in.surface_rect);
  const double sw = in.surface_image.width();
  const double sh = in.surface_image.height();
  const int iw = in.frame.width();
  const int ih = in.frame.height();
  // A clip of another size is ignored, because its rows are indexed with window coordinates.
  const QImage* clip = in.clip && in.clip->size() == in.window ? &*in.clip : nullptr;

  pool.run(task_count(h), [&](int task) {
    const int y0 = task * ROWS_PER_TASK;
    const int y1 = std::min(h, y0 + ROWS_PER_TASK);
    // Pieces are walked in order inside each strip, so the overwriting order holds whichever task
    // runs first.
    for (const PreparedPiece& p : pieces) {
      const int py0 = std::max(y0, p.y0);
      const int py1 = std::min(y1, p.y1);
      for (int y = py0; y < py1; ++y) {
        MapEntry* row = map.entries.data() + static_cast<std::size_t>(y) * w;
        const uchar* clip_row = clip ? clip->constScanLine(y) : nullptr;
        for (int x = p.x0; x < p.x1; ++x) {
          // An entry is either a hit or a miss, with no partial coverage, so the clip is cut at
          // half: 127 drops the pixel, 128 keeps it.
          if (clip_row && clip_row[x] < 128) continue;
          if (in.clip_to_surface && !surface.contains(x, y)) continue;
          qreal u = 0;
          qreal v = 0;
          p.to_source.map(x + 0.5, y + 0.5, &u, &v);
          // Half-open edges keep two pieces that share an edge from both claiming a position on
          // it; the negated form also rejects NaN.
          if (!(u >= p.rect.left() && u < p.rect.right() && v >= p.rect.top() && v < p.rect.bottom())) continue;
          if (!(u >= 0 && u < sw && v >= 0 && v < sh)) continue;
          if (p.clip && !p.clip->containsPoint(QPointF(u, v), Qt::OddEvenFill)) continue;
          qreal fx = 0;
          qreal fy = 0;
          to_frame.map(u, v, &fx, &fy);
          // Outside the cue's picture the surface picture is transparent: an earlier
          // piece's pixel stays.
          if (!(fx >= 0 && fx < iw && fy >= 0 && fy < ih)) continue;
          row[x] = MapEntry{fixed_texel(fx, iw), fixed_texel(fy, ih)};
        }
      }
    }
  });

  if (in.black && in.black->size() == in.window) {
    // The conversion guarantees 32-bit pixels, whatever the layer's format, before the lines are
    // read as QRgb.
    const QImage layer = in.black->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    map.black.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
      for (int x = 0; x < w; ++x) map.black[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(qAlpha(line[x]));
    }
  }
  return map;
}

void apply_surface_map(const SurfaceMap& map, const QImage& frame, QImage& out, const MapLook& look,
                       RowPool& pool) {
  const int w = map.window.width();
  const int h = map.window.height();
  // A matching buffer is reused from frame to frame. A new one starts uninitialised, which is fine
  // because the loop below writes each pixel.
  if (out.size() != map.window || out.format() != QImage::Format_ARGB32_Premultiplied)
    out = QImage(map.window, QImage::Format_ARGB32_Premultiplied);
  if (w <= 0 || h <= 0) return;
  // Entries index the frame without a bounds check, so its size must be the one the map was built
  // for. Otherwise the picture is left out, while background, bands and mask are still drawn.
  const bool has_frame = !frame.isNull() && frame.size() == map.frame &&
                         (frame.format() == QImage::Format_RGB32 ||
                          frame.format() == QImage::Format_ARGB32_Premultiplied);
  const std::uint32_t opacity =
      static_cast<std::uint32_t>(std::lround(std::clamp(look.opacity, 0.0, 1.0) * 256.0));

  // The bands at this frame's opacity, as weights of what stays (0 to 256).
  const auto weights = [opacity](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                                 std::size_t n) {
    std::vector<std::uint16_t> out;
    // An empty result means no band in this direction, and the row loop tests for that.
    if (a.empty() && b.empty()) return out;
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      // Alpha 255 at opacity 128 gives 256 - (256 x 128 >> 8) = 128 kept. Where two bands overlap,
      // what they keep is multiplied: 128 and 128 leave 64.
      const std::uint32_t wa = a.empty() ? 256 : 256 - ((weight_of(a[i]) * opacity) >> 8);
      const std::uint32_t wb = b.empty() ? 256 : 256 - ((weight_of(b[i]) * opacity) >> 8);
      out[i] = static_cast<std::uint16_t>((wa * wb) >> 8);
    }
    return out;
  };
  const std::vector<std::uint16_t> wx = weights(map.band_left, map.band_right, static_cast<std::size_t>(w));
  const std::vector<std::uint16_t> wy = weights(map.band_top, map.band_bottom, static_cast<std::size_t>(h));
  const QRect black_bg = look.black_background ? map.surface_rect.intersected(QRect(0, 0, w, h)) : QRect();
  const uchar* bits = has_frame ? frame.constBits() : nullptr;
  const qsizetype stride = has_frame ? frame.bytesPerLine() : 0;
  const int frame_w = map.frame.width();

  pool.run(task_count(h), [&](int task) {
    const int y0 = task * ROWS_PER_TASK;
    const int y1 = std::min(h, y0 + ROWS_PER_TASK);
    for (int y = y0; y < y1; ++y) {
      const MapEntry* entries = map.entries.data() + static_cast<std::size_t>(y) * w;
      const std::uint8_t* black = map.black.empty() ? nullptr : map.black.data() + static_cast<std::size_t>(y) * w;
      auto* line = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
      const bool side_bands = !wx.empty() && y >= map.band_y0 && y < map.band_y1;
      const bool row_band = !wy.empty();
      // QRect's bottom and right are inclusive, hence <= here and in the column test, unlike the
      // half-open band ranges.
      const bool bg_row = !black_bg.isEmpty() && y >= black_bg.top() && y <= black_bg.bottom();
      const bool weighted = side_bands || row_band || black;
      for (int x = 0; x < w; ++x) {
        std::uint32_t px = 0;
        const MapEntry e = entries[x];
        if (bits && e.x != MapEntry::NONE) {
          const int tx = e.x >> 8;
          const int ty = e.y >> 8;
          const std::uint32_t fx = static_cast<std::uint32_t>(e.x & 255);
          const std::uint32_t fy = static_cast<std::uint32_t>(e.y & 255);
          const auto* top = reinterpret_cast<const std::uint32_t*>(bits + ty * stride) + tx;
          // With a fraction of 0 the row below has no weight, and on the frame's last row it does
          // not exist, so the top row serves twice.
          const auto* bottom = fy ? reinterpret_cast<const std::uint32_t*>(bits + (ty + 1) * stride) + tx : top;
          if (tx + 1 < frame_w) {
            px = bilinear(top, bottom, fx, fy);
          } else {
            // The last column (a fraction of 0): its right neighbour may lie past the frame.
            px = lerp(top[0], bottom[0], fy);
          }
          if (opacity < 256) px = scale(px, opacity);
        }
        // Premultiplied colour over opaque black keeps its value and only gains full alpha. Coming
        // after the opacity, this makes a fading picture sink into black.
        if (bg_row && x >= black_bg.left() && x <= black_bg.right()) px |= 0xff000000u;
        if (weighted) {
          std::uint32_t keep = 256;  // what the bands leave
          if (side_bands) keep = wx[x];
          if (row_band && x >= map.band_x0 && x < map.band_x1) keep = (keep * wy[y]) >> 8;
          const std::uint32_t mask_keep = black ? 256 - weight_of(black[x]) : 256;
          // Both weights run from 0 to 256 and only 256 has bit 8 set, so the test holds only when
          // neither darkens the pixel.
          if ((keep & mask_keep) == 256) {
            line[x] = px;
            continue;
          }
          const std::uint32_t rgb_keep = (keep * mask_keep) >> 8;
          // With bands_atop the bands take colour but add no alpha, so a band leaves a transparent
          // pixel transparent; the black layer still adds its own.
          const std::uint32_t alpha_keep = look.bands_atop ? mask_keep : rgb_keep;
          const std::uint32_t alpha = px >> 24;
          // Black laid over the pixel raises its alpha: from 0 with 128 kept, 255 - (255 x 128 >>
          // 8) = 128. With 256 kept the alpha is unchanged.
          const std::uint32_t new_alpha = 255 - (((255 - alpha) * alpha_keep) >> 8);
          px = (scale(px, rgb_keep) & 0x00ffffffu) | (new_alpha << 24);
        }
        line[x] = px;
      }
    }
  });
}

}  // namespace tvx
