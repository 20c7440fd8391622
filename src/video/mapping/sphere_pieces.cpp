#include "video/mapping/sphere_pieces.h"
#include "video/mapping/vector_state.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "video/mapping/shape_projection.h"

namespace tvx {

namespace {

constexpr double NEAR_PIXELS = 0.25;  // corners of an edge closer than this are pushed apart
constexpr double PUSH = 0.02;         // of the opposite edge, each way
constexpr double MARGIN = 0.6;        // pixels the destination grows, so pieces overlap by a hair

using Corner = std::optional<QPointF>;  // empty: the source point lands nowhere

// Splits per side of a grid cell at the deepest level.
constexpr int FINEST = 1 << PROFONDEUR_MAX;

// The corners placed on the edges of grid cells, shared with the neighbouring grid
// cell, by source point merged at 9 decimal places. Open addressing.
class CornerMemo {
 public:
  explicit CornerMemo(std::size_t expected) {
    std::size_t capacity = 1024;
    while (capacity < expected * 2) capacity *= 2;
    slots_.resize(capacity);
  }

  template <class Place>
  Corner get(double u, double v, Place&& place) {
    // Rounded half up: fractions are never negative here.
    const std::uint64_t key = (static_cast<std::uint64_t>(u * 1e9 + 0.5) << 32) |
                              static_cast<std::uint64_t>(v * 1e9 + 0.5);
    Slot* slot = find(key);
    if (slot->key == key) return slot->corner;
    const Corner corner = place(u, v);
    if ((size_ + 1) * 2 > slots_.size()) {
      grow();
      slot = find(key);
    }
    *slot = Slot{key, corner};
    ++size_;
    return corner;
  }

 private:
  // Fractions within 0..1 round below 2^30, so no key reaches this.
  static constexpr std::uint64_t EMPTY = ~std::uint64_t{0};

  // Key and corner side by side: one cache line per look-up.
  struct Slot {
    std::uint64_t key = EMPTY;
    Corner corner;
  };

  static std::size_t mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return static_cast<std::size_t>(k);
  }

  Slot* find(std::uint64_t key) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = mix(key) & mask;
    while (slots_[i].key != EMPTY && slots_[i].key != key) i = (i + 1) & mask;
    return &slots_[i];
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old) {
      if (s.key != EMPTY) *find(s.key) = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

// One computation: the settings, the box, the placed corners and the list being built.
class SphereBuilder {
 public:
  SphereBuilder(const SphereSettings& sphere, const VideoSurface& surface, const ShapeBox& boite, int iw, int ih,
                int nu, int nv, PieceList& ops)
      : sphere_(sphere),
        surface_(surface),
        boite_(boite),
        iw_(iw),
        ih_(ih),
        nu_(nu),
        nv_(nv),
        ops_(ops),
        memo_(static_cast<std::size_t>(nu * nv)),
        inner_(static_cast<std::size_t>((FINEST + 1) * (FINEST + 1))),
        inner_stamp_(inner_.size(), 0) {}

  void build() {
    // Every grid corner is placed by the cells that meet there, so place them all once.
    std::vector<Corner> grid;
    grid.reserve(static_cast<std::size_t>((nu_ + 1) * (nv_ + 1)));
    for (int j = 0; j <= nv_; ++j) {
      for (int i = 0; i <= nu_; ++i) {
        grid.push_back(dest(static_cast<double>(i) / nu_, static_cast<double>(j) / nv_));
      }
    }
    const auto at = [&](int i, int j) -> const Corner& {
      return grid[static_cast<std::size_t>(j * (nu_ + 1) + i)];
    };
    for (int j = 0; j < nv_; ++j) {
      for (int i = 0; i < nu_; ++i) {
        ++generation_;  // a new grid cell: the corners inside the last one are not shared
        const Cell cell{static_cast<double>(i) / nu_,
                        static_cast<double>(j) / nv_,
                        static_cast<double>(i + 1) / nu_,
                        static_cast<double>(j + 1) / nv_,
                        0,
                        0,
                        FINEST};
        cellule(cell, 0, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
      }
    }
  }

 private:
  Corner dest(double u, double v) const {
    const std::optional<Point2D> r =
        uv_vers_forme(surface_.forme, sphere_.format, u, v, surface_.forme_axe, sphere_.lacet,
                      sphere_.tangage, sphere_.roulis, sphere_.fov, sphere_.miroir);
    if (!r) return std::nullopt;
    const Point2D p = vers_pixels(r->x, r->y, boite_, surface_.forme_rotation);
    return QPointF(p.x, p.y);
  }

  // A cell: its source edges, and its top-left corner and size on the finest lattice
  // of its grid cell (0 to FINEST each way).
  struct Cell {
    double uL, vT, uR, vB;
    int i, j, size;
  };

  // A corner met by the cells on both sides of an edge. Inside the grid cell it is
  // looked up on the lattice, which stays in cache; on the grid cell's border it is
  // shared with the neighbouring grid cell through the memo.
  Corner shared(double u, double v, int i, int j) {
    if (i == 0 || i == FINEST || j == 0 || j == FINEST) {
      return memo_.get(u, v, [this](double pu, double pv) { return dest(pu, pv); });
    }
    const std::size_t k = static_cast<std::size_t>(j * (FINEST + 1) + i);
    if (inner_stamp_[k] != generation_) {
      inner_[k] = dest(u, v);
      inner_stamp_[k] = generation_;
    }
    return inner_[k];
  }

  // The cell's corners come from its parent or the grid: a corner is placed once and
  // shared by every level of splitting.
  void cellule(const Cell& c, int prof, const Corner& tl, const Corner& tr, const Corner& br,
               const Corner& bl) {
    const int hidden = (tl ? 0 : 1) + (tr ? 0 : 1) + (br ? 0 : 1) + (bl ? 0 : 1);
    if (hidden == 0) {
      dessiner(c.uL, c.vT, c.uR, c.vB, *tl, *tr, *br, *bl);
      return;
    }
    // A wholly hidden grid cell is still split once: its middle may show.
    if (prof >= PROFONDEUR_MAX || (hidden == 4 && prof >= 1)) return;
    const double uM = (c.uL + c.uR) / 2.0;
    const double vM = (c.vT + c.vB) / 2.0;
    const int half = c.size / 2;
    const int iM = c.i + half;
    const int jM = c.j + half;
    const Corner top = shared(uM, c.vT, iM, c.j);
    const Corner right = shared(c.uR, vM, c.i + c.size, jM);
    const Corner bottom = shared(uM, c.vB, iM, c.j + c.size);
    const Corner left = shared(c.uL, vM, c.i, jM);
    // Only this cell's children meet at its centre.
    const Corner centre = dest(uM, vM);
    cellule(Cell{c.uL, c.vT, uM, vM, c.i, c.j, half}, prof + 1, tl, top, centre, left);
    cellule(Cell{uM, c.vT, c.uR, vM, iM, c.j, half}, prof + 1, top, tr, right, centre);
    cellule(Cell{c.uL, vM, uM, c.vB, c.i, jM, half}, prof + 1, left, centre, bottom, bl);
    cellule(Cell{uM, vM, c.uR, c.vB, iM, jM, half}, prof + 1, centre, right, br, bottom);
  }

  void dessiner(double uL, double vT, double uR, double vB, QPointF tl, QPointF tr, QPointF br, QPointF bl) {
    std::tie(tl, tr) = ecarte(tl, tr, bl, br);
    std::tie(bl, br) = ecarte(bl, br, tl, tr);
    // As _elargir with the margin, without a polygon made per piece.
    const QPointF corners[4] = {tl, tr, br, bl};
    const QPointF m = (tl + tr + br + bl) / 4.0;
    for (int k = 0; k < 4; ++k) {
      const QPointF d = corners[k] - m;
      const double n = std::hypot(d.x(), d.y());
      const double grow = n > 1e-9 ? (n + MARGIN) / n : 1.0;
      destination_[k] = m + d * grow;
    }
    source_[0] = QPointF(uL * iw_, vT * ih_);
    source_[1] = QPointF(uR * iw_, vT * ih_);
    source_[2] = QPointF(uR * iw_, vB * ih_);
    source_[3] = QPointF(uL * iw_, vB * ih_);
    QTransform t;
    if (!QTransform::quadToQuad(source_, destination_, t)) return;
    // Only the destination grows: the margin stretches the cell's image by a hair.
    ops_.push_back(Morceau{QRectF(uL * iw_, vT * ih_, (uR - uL) * iw_, (vB - vT) * ih_), t, std::nullopt});
  }

  const SphereSettings& sphere_;
  const VideoSurface& surface_;
  const ShapeBox boite_;
  const double iw_;
  const double ih_;
  const int nu_;
  const int nv_;
  PieceList& ops_;
  CornerMemo memo_;
  std::vector<Corner> inner_;             // the lattice of the grid cell being split
  std::vector<std::uint32_t> inner_stamp_;  // generation_ where inner_ holds a placed corner
  std::uint32_t generation_ = 0;
  // Reused for every piece: quadToQuad takes polygons.
  QPolygonF source_{4};
  QPolygonF destination_{4};
};

}  // namespace

std::pair<QPointF, QPointF> ecarte(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d) {
  if (std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) < NEAR_PIXELS) {
    const QPointF o = (d - c) * PUSH;
    return {a - o, b + o};
  }
  return {a, b};
}

SharedPieces _sphere_ops(OutputGeometry& window, const VideoSurface& surface, double sw, double sh, int iw,
                         int ih) {
  const SphereSettings& sphere = window._cue_sphere;
  SphereKey cle{sphere,         sw, sh, iw, ih, surface.forme, surface.forme_axe, surface.forme_rotation,
                boite_surface(surface, sw, sh)};
  if (window._sphere_cache_cle && *window._sphere_cache_cle == cle) return window._sphere_cache_ops;
  clear_vector_upper_state();

  // Longitude spans twice the latitude, and u = 0.5 (the change of lens of a dual
  // fisheye) must be a grid line so no cell straddles it.
  const bool wide = sphere.format == "equirect" || sphere.format == "dual_fisheye";
  auto ops = std::make_shared<PieceList>();
  ops->reserve(static_cast<std::size_t>(wide ? 96 * 48 : 64 * 64) * 2);
  SphereBuilder(sphere, surface, cle.boite, iw, ih, wide ? 96 : 64, wide ? 48 : 64, *ops).build();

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
