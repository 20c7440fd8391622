#include "video/mapping/sphere_pieces.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "video/mapping/shape_projection.h"

namespace tvx {

namespace {

constexpr double NEAR_PIXELS = 0.25;  // corners of an edge closer than this are pushed apart
constexpr double PUSH = 0.02;         // of the opposite edge, each way
constexpr double MARGIN = 0.6;        // pixels the destination grows, so pieces overlap by a hair

// Source points reached along different halvings differ by floating-point error: the
// memo merges them at 9 decimal places.
struct MemoKey {
  std::int64_t u;
  std::int64_t v;
  bool operator==(const MemoKey&) const = default;
};

struct MemoHash {
  std::size_t operator()(const MemoKey& k) const noexcept {
    return std::hash<std::int64_t>{}(k.u * 1000003 + k.v);
  }
};

std::pair<QPointF, QPointF> ecarte(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d) {
  if (std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) < NEAR_PIXELS) {
    const QPointF o = (d - c) * PUSH;
    return {a - o, b + o};
  }
  return {a, b};
}

// One computation: the settings, the box, the memo and the list being built.
class SphereBuilder {
 public:
  SphereBuilder(const SphereSettings& sphere, const VideoSurface& surface, const Boite& boite, int iw, int ih,
                PieceList& ops)
      : sphere_(sphere), surface_(surface), boite_(boite), iw_(iw), ih_(ih), ops_(ops) {}

  void grid(int nu, int nv) {
    memo_.reserve(static_cast<std::size_t>((nu + 1) * (nv + 1)) * 2);
    for (int j = 0; j < nv; ++j) {
      for (int i = 0; i < nu; ++i) {
        cellule(static_cast<double>(i) / nu, static_cast<double>(j) / nv, static_cast<double>(i + 1) / nu,
                static_cast<double>(j + 1) / nv, 0);
      }
    }
  }

 private:
  std::optional<QPointF> dest(double u, double v) {
    const MemoKey k{std::llround(u * 1e9), std::llround(v * 1e9)};
    if (auto it = memo_.find(k); it != memo_.end()) return it->second;
    std::optional<QPointF> corner;
    if (const std::optional<Point2D> r =
            uv_vers_forme(surface_.forme, sphere_.format, u, v, surface_.forme_axe, sphere_.lacet, sphere_.tangage,
                          sphere_.roulis, sphere_.fov, sphere_.miroir)) {
      const Point2D p = vers_pixels(r->x, r->y, boite_, surface_.forme_rotation);
      corner = QPointF(p.x, p.y);
    }
    memo_.emplace(k, corner);
    return corner;
  }

  void cellule(double uL, double vT, double uR, double vB, int prof) {
    const std::optional<QPointF> tl = dest(uL, vT);
    const std::optional<QPointF> tr = dest(uR, vT);
    const std::optional<QPointF> br = dest(uR, vB);
    const std::optional<QPointF> bl = dest(uL, vB);
    const int hidden = (tl ? 0 : 1) + (tr ? 0 : 1) + (br ? 0 : 1) + (bl ? 0 : 1);
    if (hidden == 0) {
      dessiner(uL, vT, uR, vB, *tl, *tr, *br, *bl);
      return;
    }
    // A wholly hidden grid cell is still split once: its middle may show.
    if (prof >= PROFONDEUR_MAX || (hidden == 4 && prof >= 1)) return;
    const double uM = (uL + uR) / 2.0;
    const double vM = (vT + vB) / 2.0;
    cellule(uL, vT, uM, vM, prof + 1);
    cellule(uM, vT, uR, vM, prof + 1);
    cellule(uL, vM, uM, vB, prof + 1);
    cellule(uM, vM, uR, vB, prof + 1);
  }

  void dessiner(double uL, double vT, double uR, double vB, QPointF tl, QPointF tr, QPointF br, QPointF bl) {
    std::tie(tl, tr) = ecarte(tl, tr, bl, br);
    std::tie(bl, br) = ecarte(bl, br, tl, tr);
    const QPolygonF destination = _elargir(QPolygonF{tl, tr, br, bl}, MARGIN);
    const QPolygonF source{QPointF(uL * iw_, vT * ih_), QPointF(uR * iw_, vT * ih_), QPointF(uR * iw_, vB * ih_),
                           QPointF(uL * iw_, vB * ih_)};
    QTransform t;
    if (!QTransform::quadToQuad(source, destination, t)) return;
    // Only the destination grows: the margin stretches the cell's image by a hair.
    ops_.push_back(Morceau{QRectF(uL * iw_, vT * ih_, (uR - uL) * iw_, (vB - vT) * ih_), t, std::nullopt});
  }

  const SphereSettings& sphere_;
  const VideoSurface& surface_;
  const Boite boite_;
  const double iw_;
  const double ih_;
  PieceList& ops_;
  std::unordered_map<MemoKey, std::optional<QPointF>, MemoHash> memo_;
};

}  // namespace

SharedPieces _sphere_ops(OutputGeometry& window, const VideoSurface& surface, double sw, double sh, int iw,
                         int ih) {
  const SphereSettings& sphere = window._cue_sphere;
  SphereKey cle{sphere,         sw, sh, iw, ih, surface.forme, surface.forme_axe, surface.forme_rotation,
                boite_surface(surface, sw, sh)};
  if (window._sphere_cache_cle && *window._sphere_cache_cle == cle) return window._sphere_cache_ops;

  // Longitude spans twice the latitude, and u = 0.5 (the change of lens of a dual
  // fisheye) must be a grid line so no cell straddles it.
  const bool wide = sphere.format == "equirect" || sphere.format == "dual_fisheye";
  auto ops = std::make_shared<PieceList>();
  SphereBuilder(sphere, surface, cle.boite, iw, ih, *ops).grid(wide ? 96 : 64, wide ? 48 : 64);

  window._sphere_cache_cle = std::move(cle);
  window._sphere_cache_ops = std::move(ops);
  return window._sphere_cache_ops;
}

void _render_sphere(QPainter& painter, const QImage& img, OutputGeometry& window, const VideoSurface& surface,
                    double sw, double sh) {
  const SharedPieces ops = _sphere_ops(window, surface, sw, sh, img.width(), img.height());
  for (const Morceau& m : *ops) {
    painter.setTransform(m.t);
    painter.drawImage(m.rect, img, m.rect);
  }
  painter.resetTransform();
}

}  // namespace tvx
