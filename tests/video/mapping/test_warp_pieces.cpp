/*
 * Checks the cutting of an image into pieces that, drawn one by one, show it warped or keystoned.
 * ops_warp and ops_keystone return a shared list in which each piece pairs a rectangle of the
 * image with the transform that places it on the target, and _dessiner_ops paints the list. Both
 * keep their result in the WarpCache passed in, under a key made from the inputs that matter, so
 * equal inputs must return the very same list. The tests go from geometry, through a comparison of
 * drawn pixels, to the reuse of lists.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "video/mapping/warp_mesh.h"
#include "video/mapping/warp_pieces.h"

namespace tvx {
namespace {

// The counts come before ensure_warp_points, which fills the list to suit them with zero offsets.
VideoSurface grid(int cols, int rows) {
  VideoSurface s;
  s.warp_enabled = true;
  s.warp_cols = cols;
  s.warp_rows = rows;
  s.ensure_warp_points();
  return s;
}

void expect_point(const QPointF& got, const QPointF& want, double tol = 1e-6) {
  EXPECT_NEAR(got.x(), want.x(), tol);
  EXPECT_NEAR(got.y(), want.y(), tol);
}

TEST(MappingWarp, OneCellIsCutIntoSixteenFineCellsColumnByColumn) {
  VideoSurface s = grid(1, 1);
  WarpCache cache;
  const SharedPieces ops = ops_warp(cache, s, 100, 50, 800, 400, 1600, 800);
  ASSERT_EQ(ops->size(), 16u);
  // Pieces run down a column before moving right. Piece 6 is column 1, row 2: image rectangle
  // (400, 400, 400, 200), placed from (300, 250) to (500, 350), since the 1600 x 800 image is
  // halved onto an 800 x 400 surface at (100, 50).
  for (int k = 0; k < 16; ++k) {
    const int si = k / 4;
    const int sj = k % 4;
    const Morceau& m = (*ops)[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(m.rect, QRectF(400 * si, 200 * sj, 400, 200));
    EXPECT_FALSE(m.decoupe.has_value());
    expect_point(m.t.map(m.rect.topLeft()), QPointF(100 + 200 * si, 50 + 100 * sj));
    expect_point(m.t.map(m.rect.bottomRight()), QPointF(300 + 200 * si, 150 + 100 * sj));
  }
}

TEST(MappingWarp, OffsetsApplyOnlyWithDecalages) {
  VideoSurface s = grid(1, 1);
  s.warp_points = {{0, 0}, {0, 0}, {0, 0}, {960, 540}};
  s.ks_tl = {192, 108};
  WarpCache cache;
  // The last two arguments are plaquage and decalages. With decalages off, both the hand offsets
  // and the keystone corner are left out.
  const SharedPieces plain = ops_warp(cache, s, 0, 0, 960, 540, 960, 540, false, false);
  // Read the key here, before the next call asks for a list with offsets.
  EXPECT_FALSE(cache.warp_key->offsets.has_value());
  expect_point((*plain)[0].t.map(QPointF(0, 0)), QPointF(0, 0));
  expect_point(plain->back().t.map(QPointF(960, 540)), QPointF(960, 540));

  // The offsets halve on a 960 x 540 surface: the keystone gives (96, 54), and the hand offset
  // moves the far corner by (480, 270).
  const SharedPieces moved = ops_warp(cache, s, 0, 0, 960, 540, 960, 540);
  expect_point((*moved)[0].t.map(QPointF(0, 0)), QPointF(96, 54));           // keystone corner
  expect_point(moved->back().t.map(QPointF(960, 540)), QPointF(1440, 810));  // hand offset
}

TEST(MappingWarp, IncompleteGridIsCompletedFlatBeforeCutting) {
  VideoSurface s = grid(1, 1);
  s.warp_points = {{500, 500}, {500, 500}, {500, 500}};
  // This must run before ops_warp, which repairs the list in place. Three points where four are
  // needed are not used at all, so the 500s have no effect.
  expect_point(point_grille_warp(s, 800, 400, 1, 1), QPointF(800, 400));  // base only, grid untouched
  EXPECT_EQ(s.warp_points.size(), 3u);
  WarpCache cache;
  const SharedPieces ops = ops_warp(cache, s, 0, 0, 800, 400, 800, 400);
  // Completing the grid discards the three old offsets too, instead of only adding the fourth
  // point.
  EXPECT_EQ(s.warp_points, (std::vector<WarpPoint>(4, WarpPoint{0, 0})));
  expect_point(ops->back().t.map(QPointF(800, 400)), QPointF(800, 400));
}

TEST(MappingWarp, EmptyImageGivesAnEmptyList) {
  VideoSurface s = grid(2, 2);
  WarpCache cache;
  // An image without pixels gives a list with no pieces, not a null pointer, and that list is
  // cached as well.
  const SharedPieces first = ops_warp(cache, s, 0, 0, 800, 400, 0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->empty());
  EXPECT_EQ(ops_warp(cache, s, 0, 0, 800, 400, 0, 0), first);
}

TEST(MappingWarp, ShapeMappingCutsFinerAndEnlargesCells) {
  struct Case {
    int cols, rows, subdiv;
  };
  // The expected step count is 48 divided by the larger grid side, rounded up, and at least 4: 5
  // gives 9.6 and so 10, while 16 gives 3 and is raised to 4.
  for (const Case& c : std::vector<Case>{{1, 1, 48}, {2, 1, 24}, {4, 3, 12}, {5, 5, 10}, {8, 8, 6},
                                         {10, 6, 5}, {12, 12, 4}, {16, 9, 4}}) {
    VideoSurface s = grid(c.cols, c.rows);
    s.forme = "rectangle";
    s.forme_force = 1.0;
    s.forme_largeur = 1.0;  // the box fills the surface, so the base is the straight grid
    WarpCache cache;
    const SharedPieces ops = ops_warp(cache, s, 0, 0, 960, 480, 960, 480, true);
    EXPECT_EQ(cache.warp_key->subdiv, c.subdiv) << c.cols << "x" << c.rows;
    // The steps apply both ways in each cell, so a 1 x 1 grid gives 48 * 48 = 2304 pieces.
    ASSERT_EQ(ops->size(), static_cast<std::size_t>(c.cols * c.rows * c.subdiv * c.subdiv));
    // Each fine cell reaches 0.6 pixel past its corner.
    const Morceau& m = (*ops)[0];
    const QPointF corner = m.t.map(m.rect.topLeft());
    const double cell_w = 960.0 / (c.cols * c.subdiv);
    const double cell_h = 480.0 / (c.rows * c.subdiv);
    // The corner moves 0.6 pixel away from the piece's centre along the diagonal. For 1 x 1 a
    // piece is 20 x 10, k = 0.6 / 11.18 = 0.0537, and the corner lands near (-0.54, -0.27).
    const double k = 0.6 / std::hypot(cell_w / 2, cell_h / 2);
    expect_point(corner, QPointF(-cell_w / 2 * k, -cell_h / 2 * k), 1e-6);
  }
}

TEST(MappingWarp, KeystonePieces) {
  VideoSurface s;
  WarpCache cache;
  // Keystone alone needs a single piece for the whole image. Here it halves 1920 x 1080 and adds
  // the origin, so the far corner lands at (970, 560).
  SharedPieces ops = ops_keystone(cache, s, 10, 20, 960, 540, 1920, 1080);
  ASSERT_NE(ops, nullptr);
  ASSERT_EQ(ops->size(), 1u);
  EXPECT_EQ((*ops)[0].rect, QRectF(0, 0, 1920, 1080));
  EXPECT_FALSE((*ops)[0].decoupe.has_value());
  expect_point((*ops)[0].t.map(QPointF(0, 0)), QPointF(10, 20));
  expect_point((*ops)[0].t.map(QPointF(1920, 1080)), QPointF(970, 560));

  s.ks_tr = {192, 0};
  ops = ops_keystone(cache, s, 10, 20, 960, 540, 1920, 1080);
  expect_point((*ops)[0].t.map(QPointF(1920, 0)), QPointF(970 + 96, 20));

  // No map for a flat image: none, cached like a list.
  EXPECT_EQ(ops_keystone(cache, s, 10, 20, 960, 540, 0, 1080), nullptr);
  // A null result alone cannot tell a cached answer from an empty cache; the stored key, with its
  // width of 0, shows that the answer was recorded.
  ASSERT_TRUE(cache.keystone_key.has_value());
  EXPECT_EQ(cache.keystone_key->iw, 0);
  EXPECT_EQ(ops_keystone(cache, s, 10, 20, 960, 540, 0, 1080), nullptr);
}

// The editor's grid is where the picture lands: at every vertex of the mesh, in both
// interpolations and with the keystone corners moved.
TEST(MappingWarp, GridPointsLandWhereThePiecesPutThem) {
  for (const std::string mode : {"linear", "bezier"}) {
    SCOPED_TRACE(mode);
    VideoSurface s = grid(3, 2);
    s.warp_mode = mode;
    // The remainders by 3 and by 4 give the twelve control points twelve different offsets, so a
    // mixed-up index cannot pass unseen.
    for (std::size_t i = 0; i < s.warp_points.size(); ++i) {
      s.warp_points[i] = {40.0 * (i % 3) - 30, 25.0 * (i % 4) - 20};
    }
    s.ks_tl = {96, 54};
    s.ks_br = {-60, 30};
    const double sx = 30, sy = 40, sw = 900, sh = 500;
    // _sommets_warp takes its points as given, so the keystone must be folded in first.
    // point_grille_warp gets the surface and accounts for the keystone itself.
    const std::vector<WarpPoint> pts = _effective_warp_points(s);
    const WarpMesh mesh = _sommets_warp(s, &pts, 3, 2, mode == "bezier", 4, false, sx, sy, sw, sh);
    for (int vy = 0; vy < mesh.nvy; ++vy) {
      for (int vx = 0; vx < mesh.nvx; ++vx) {
        // point_grille_warp counts in cells, so vertex 6 of a row is 1.5. Its result is relative
        // to the surface, hence the origin added below.
        const QPointF got = point_grille_warp(s, sw, sh, vx / 4.0, vy / 4.0);
        expect_point(got + QPointF(sx, sy), mesh.at(vx, vy), 1e-9);
      }
    }
    // The pieces agree: the first fine cell's top-left corner is the moved keystone corner.
    WarpCache cache;
    const SharedPieces ops = ops_warp(cache, s, sx, sy, sw, sh, 900, 500);
    expect_point((*ops)[0].t.map(QPointF(0, 0)), point_grille_warp(s, sw, sh, 0, 0) + QPointF(sx, sy));
  }

  VideoSurface s = grid(2, 2);
  s.warp_points[8] = {192, 108};
  expect_point(point_grille_warp(s, 960, 540, 2, 2), QPointF(960 + 96, 540 + 54));
  expect_point(point_grille_warp(s, 960, 540, 2, 2, false), QPointF(960, 540));
  expect_point(point_grille_warp(s, 960, 540, 5, -3), QPointF(960, 0));  // held within the grid
  s.forme = "rectangle";
  s.forme_force = 1.0;  // the base follows the shape: the default box is 0.5625 of the width
  // The box is 0.5625 * 960 = 540 wide and centred on 480, which puts its left edge at 210; it
  // fills the full height, so y stays 0.
  expect_point(point_grille_warp(s, 960, 540, 0, 0, false), QPointF(480 - 270, 0));
}

// Red rises from left to right and green from top to bottom, so a shifted piece changes the
// colours, and the 8-pixel checker in blue adds sharp edges. Both sides must be at least 2,
// because the ramps divide by the side minus 1.
QImage test_card(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int checker = ((x / 8) + (y / 8)) % 2 ? 40 : 0;
      img.setPixel(x, y, qRgb((x * 255) / (w - 1), (y * 255) / (h - 1), 120 + checker));
    }
  }
  return img;
}

TEST(MappingWarp, IdentityWarpEqualsPlainDraw) {
  struct Case {
    int iw, ih;
  };
  // The same size, then an image scaled down onto the surface.
  for (const Case& c : {Case{320, 180}, Case{640, 360}}) {
    SCOPED_TRACE(c.iw);
    const QImage img = test_card(c.iw, c.ih);
    VideoSurface s = grid(4, 3);
    WarpCache cache;
    const SharedPieces ops = ops_warp(cache, s, 16, 12, 320, 180, c.iw, c.ih);
    ASSERT_EQ(ops->size(), 4u * 3u * 16u);

    // The target leaves 16 pixels on the left and right and 12 above and below, so paint spilling
    // over the edge is compared too.
    QImage warped(352, 204, QImage::Format_ARGB32_Premultiplied);
    QImage plain = warped;
    warped.fill(Qt::black);
    plain.fill(Qt::black);
    {
      // The block ends the painter before the pixels are read. Both painters use the same
      // smoothing, otherwise the comparison would measure the filter and not the warp.
      QPainter p(&warped);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      _dessiner_ops(p, img, *ops);
    }
    {
      QPainter p(&plain);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(QRectF(16, 12, 320, 180), img);
    }
    int worst = 0;
    for (int y = 0; y < plain.height(); ++y) {
      for (int x = 0; x < plain.width(); ++x) {
        const QRgb a = warped.pixel(x, y);
        const QRgb b = plain.pixel(x, y);
        // The largest difference in one colour channel is kept. A single level is allowed for
        // rounding; a gap between pieces letting the black through would exceed it.
        worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
      }
    }
    EXPECT_LE(worst, 1);
  }
}

// Lists are compared by pointer, not by content, so a list rebuilt with equal pieces counts as
// new.
TEST(MappingCaches, SameInputsGiveTheSameList) {
  VideoSurface s = grid(2, 2);
  s.forme = "boule";
  s.forme_force = 0.5;
  WarpCache cache;
  const auto warp = [&](VideoSurface& surface, double sx = 0, int iw = 960, bool plaquage = false,
                        bool decalages = true) {
    return ops_warp(cache, surface, sx, 0, 960, 540, iw, 540, plaquage, decalages);
  };
  const SharedPieces first = warp(s);
  EXPECT_EQ(warp(s), first);
  VideoSurface twin = s;  // equal settings in an equal rectangle share the list
  EXPECT_EQ(warp(twin), first);

  struct Change {
    std::string name;
    std::function<void(VideoSurface&)> edit;
    bool plaquage;
    bool new_list;
  };
  // An offset changed by 1e-9 must already give a new list, so keys are compared without
  // tolerance. Turning the shape matters only when plaquage is on; on a flat grid the old list
  // must stay.
  const std::vector<Change> changes{
      {"offset", [](VideoSurface& v) { v.warp_points[4][0] += 1e-9; }, false, true},
      {"mode", [](VideoSurface& v) { v.warp_mode = "bezier"; }, false, true},
      {"keystone", [](VideoSurface& v) { v.ks_bl[1] = 3; }, false, true},
      {"shape, flat grid", [](VideoSurface& v) { v.forme_rotation = 10; }, false, false},
      {"shape, bent grid", [](VideoSurface& v) { v.forme_rotation = 10; }, true, true},
      {"strength, bent grid", [](VideoSurface& v) { v.forme_force = 0.6; }, true, true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    VideoSurface v = s;
    const SharedPieces before = warp(v, 0, 960, c.plaquage);
    c.edit(v);
    const SharedPieces after = warp(v, 0, 960, c.plaquage);
    EXPECT_EQ(after != before, c.new_list);
    // Asking again after the edit must find the new list in the cache.
    EXPECT_EQ(warp(v, 0, 960, c.plaquage), after);
  }
  // The list is fetched again because the loop last used the cache for a bent grid. Each call
  // below then changes one input: the origin, the image width, plaquage or decalages.
  const SharedPieces base = warp(s);
  EXPECT_NE(warp(s, 1), base);
  EXPECT_NE(warp(s, 0, 961), base);
  EXPECT_NE(warp(s, 0, 960, true), base);
  EXPECT_NE(warp(s, 0, 960, false, false), base);

  const SharedPieces ks = ops_keystone(cache, s, 0, 0, 960, 540, 960, 540);
  EXPECT_EQ(ops_keystone(cache, s, 0, 0, 960, 540, 960, 540), ks);
  s.ks_tr[0] = 1;
  EXPECT_NE(ops_keystone(cache, s, 0, 0, 960, 540, 960, 540), ks);
}

// A process-wide table emptied at eight entries would rebuild every list of a rig of
// twelve warped projectors on every frame.
TEST(MappingCaches, TwelveWarpedWindowsKeepTheirPieceLists) {
  constexpr int WINDOWS = 12;
  std::vector<VideoSurface> surfaces;
  // Each window owns the cache at its own index, so the other windows cannot push its lists out.
  std::vector<WarpCache> caches(WINDOWS);
  for (int w = 0; w < WINDOWS; ++w) {
    VideoSurface s = grid(4, 3);
    // Offsets and keystone differ from window to window; window 2 has (21, -2) and (2, 0).
    s.warp_points[5] = {double(w + 1) * 7, -double(w)};
    s.ks_tr = {double(w), 0};
    surfaces.push_back(s);
  }
  std::vector<SharedPieces> warp_lists(WINDOWS);
  std::vector<SharedPieces> keystone_lists(WINDOWS);
  for (int frame = 0; frame < 5; ++frame) {
    for (int w = 0; w < WINDOWS; ++w) {
      SCOPED_TRACE("frame " + std::to_string(frame) + " window " + std::to_string(w));
      // Warp and keystone lists are requested in turn from one cache, so neither may displace the
      // other.
      const SharedPieces warp = ops_warp(caches[w], surfaces[w], 0, 0, 1920, 1080, 1920, 1080);
      const SharedPieces keystone = ops_keystone(caches[w], surfaces[w], 0, 0, 1920, 1080, 1920, 1080);
      // Frame 0 only records the lists; the four later frames must get the same pointers back.
      if (frame == 0) {
        warp_lists[w] = warp;
        keystone_lists[w] = keystone;
      }
      EXPECT_EQ(warp, warp_lists[w]);
      EXPECT_EQ(keystone, keystone_lists[w]);
    }
  }
}

}  // namespace
}  // namespace tvx
