// Two real programs on one machine, the host on the two monitors of scripts/test.sh's
// RandR server: a surface of the host lies on its second monitor with a small warp
// grid. A client admitted at full edit opens "Routing distant", selects the surface,
// starts its test pattern on the host and drags the grid's middle point in the warp
// editor: the host's pattern follows the drag and its settings file comes to hold the
// moved point. Skips without the two-monitor server.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>

#include "core/models/cue.h"
#include "core/project.h"
#include "core/settings.h"
#include "core/settings_surface.h"
#include "remote_routing_fixture.h"
#include "support/net_peers.h"

namespace tvx {
namespace {

using namespace cowork_e2e;

// The host's second monitor: RIGHT, 1280 x 720 at 1920,0 (LEFT is 1920 x 1080 at 0,0).
constexpr int RIGHT_X = 1920;
constexpr int RIGHT_W = 1280;
constexpr int RIGHT_H = 720;

// The window that shows a surface's test pattern.
constexpr const char* PATTERN_TITLE = "Torvaline Output*";

constexpr const char* OUTPUT_ID = "sortie-cour";
constexpr const char* SURFACE_ID = "surface-cour";
// A 2 x 2 cell grid: 3 x 3 points, the middle one the fifth.
constexpr int GRID_CELLS = 2;
constexpr std::size_t MIDDLE = 4;
// The drag in the client's editor, in its pixels: right and down.
constexpr int DRAG_X = 60;
constexpr int DRAG_Y = 40;
constexpr int DRAG_STEPS = 24;
// The cross looked for: white pixels in a square of 13 x 13 around its centre (its two
// strokes give about 50).
constexpr int CROSS_HALF = 6;
constexpr int CROSS_PIXELS = 20;
// The inner corner of the pattern's top left mark: 720 / 15 from both edges.
constexpr QPoint CORNER(48, 48);
// Rows of the routing window's foot that hold the test pattern's group.
constexpr int FOOT = 70;

// The warp editor's grid lines: cyan with next to no red (a light text's edges on the
// list's blue selection hold more red).
bool grid_line(QRgb c) { return qRed(c) < 30 && qGreen(c) > 150 && qBlue(c) > 200; }
// The pattern's cross: white on the dark pattern's black.
bool white(QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}) > 200; }

// The rectangle holding every grid-line pixel of the editor (its flat grid: the
// surface as the editor shows it); null while the editor shows none.
QRect grid_box(const QImage& shot) {
  QRect box;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (grid_line(shot.pixel(x, y))) box = box.united(QRect(x, y, 1, 1));
    }
  }
  return box;
}

// White pixels in the square of half side `half` around `centre` of the pattern.
int white_near(const QImage& shot, QPoint centre, int half) {
  int found = 0;
  for (int y = centre.y() - half; y <= centre.y() + half; ++y) {
    for (int x = centre.x() - half; x <= centre.x() + half; ++x) {
      found += shot.valid(x, y) && white(shot.pixel(x, y));
    }
  }
  return found;
}

// The selected rows of the lists left of `right_edge` (the warp pane's editor), top
// to bottom: bands of the selection colour a list wide and a line high.
std::vector<QRect> selected_rows(const QImage& shot, int right_edge) {
  const auto selection = [](QRgb c) { return qBlue(c) > 150 && qBlue(c) > qRed(c) + 60; };
  std::vector<QRect> bands;
  for (int y = 0; y < shot.height(); ++y) {
    int best_left = -1;
    int best = 0;
    for (int x = 0; x < std::min(right_edge, shot.width());) {
      if (!selection(shot.pixel(x, y))) {
        ++x;
        continue;
      }
      int end = x;
      while (end < right_edge && end < shot.width() && selection(shot.pixel(end, y))) ++end;
      if (end - x > best) best = end - x, best_left = x;
      x = end;
    }
    if (best < 120) continue;
    if (!bands.empty() && bands.back().bottom() == y - 1) {
      bands.back().setBottom(y);
    } else {
      bands.emplace_back(best_left, y, best, 1);
    }
  }
  std::erase_if(bands, [](const QRect& r) { return r.height() < 10; });  // a rule, not a row
  return bands;
}

// The push buttons at the foot of the warp pane (the test pattern's group, the
// window's lowest `FOOT` rows right of the editor's grid `grid`), left to right, in
// the window's coordinates. Looked for in that strip alone: the editor's backdrop,
// the window's largest flat area, has the buttons' own colour.
std::vector<QRect> pane_foot_buttons(const QImage& shot, const QRect& grid) {
  const QRect strip(grid.left() - 30, shot.height() - FOOT, shot.width() - grid.left() + 30, FOOT);
  std::vector<QRect> buttons = bottom_row(buttons_in(shot.copy(strip), 40, strip.width() / 2));
  for (QRect& button : buttons) button.translate(strip.topLeft());
  return buttons;
}

// The surface's warp points in the host's settings file, or none while the file cannot
// be read (being replaced) or lists no such surface.
std::optional<std::vector<WarpPoint>> saved_points(const fs::path& file) {
  std::ifstream in(file);
  const Json values = Json::parse(in, nullptr, false);
  if (!values.is_object() || !values.contains("video_surfaces") || !values["video_surfaces"].is_array()) {
    return std::nullopt;
  }
  for (const Json& surface : values["video_surfaces"]) {
    if (!surface.is_object() || surface.value("id", "") != SURFACE_ID) continue;
    try {
      return VideoSurface::from_dict(surface).warp_points;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// The host's settings in its home `home`: one output on its second screen, one surface
// over all of it with a flat warp grid switched on.
fs::path write_host_settings(const fs::path& home) {
  VideoOutput output;
  output.id = OUTPUT_ID;
  output.name = "Cour";
  output.screen_index = 1;
  VideoSurface surface;
  surface.id = SURFACE_ID;
  surface.name = "Toile";
  surface.output_id = OUTPUT_ID;
  surface.surf_w = RIGHT_W;
  surface.surf_h = RIGHT_H;
  surface.warp_enabled = true;
  surface.warp_cols = GRID_CELLS;
  surface.warp_rows = GRID_CELLS;
  surface.ensure_warp_points();
  const fs::path file = home / "home-host" / "data" / "Torvaline" / std::string(Settings::FILE_NAME);
  fs::create_directories(file.parent_path());
  Json values = Json::object();
  values["video_outputs"] = Json::array({output.to_dict()});
  values["video_surfaces"] = Json::array({surface.to_dict()});
  std::ofstream(file) << values.dump(2);
  return file;
}

// What the host's second monitor shows, its test pattern raised above the black
// background there first. From the screen rather than the window: the pattern's
// window may be of another depth than the screen's.
QImage projector(test::X11Driver& driver, const test::X11Window& pattern) {
  driver.raise(pattern);
  return driver.screen_image(RIGHT_X, 0, RIGHT_W, RIGHT_H);
}

TEST_F(XvfbRemoteRouting, ClientWarpDragMovesTheHostsTestPattern) {
  if (!two_monitors()) GTEST_SKIP() << "needs the two-monitor server of scripts/test.sh";
  const fs::path settings_file = write_host_settings(home_);
  Project show;
  show.name = "Projection";
  CuePtr cue = create_cue(CueType::WAIT);
  cue->name = "Ouverture";
  show.cuelist().add_cue(cue);
  const fs::path file = home_ / "Projection.tvx";
  show.save(file);
  const int port = test::free_port();
  ASSERT_GT(port, 0);
  ASSERT_NO_FATAL_FAILURE(start_admitted_pair(file, "Torvaline  -  Projection.tvx", port));

  std::optional<test::X11Window> routing = open_routing();
  keep(look(*client_window_), "warp_client_main.png");
  ASSERT_TRUE(routing) << "\"Routing distant\" opened no window on the client, see warp_client_main.png ("
                       << client_->output << ")";

  // The "Vidéo" tab shows first: once the host's state is in, its surfaces list has a
  // selected row and the warp editor shows that surface's grid.
  QImage shot;
  QRect grid;
  std::vector<QRect> rows;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       (grid.isNull() || rows.size() < 2) && std::chrono::steady_clock::now() < until;) {
    // Where the window stands once placed and sized: clicks below are made from it.
    routing = placed(*routing);
    shot = look(*routing);
    grid = grid_box(shot);
    rows = grid.isNull() ? std::vector<QRect>{} : selected_rows(shot, grid.left());
    if (grid.isNull() || rows.size() < 2) std::this_thread::sleep_for(200ms);
  }
  keep(shot, "warp_client_routing.png");
  ASSERT_FALSE(grid.isNull()) << "the client's warp editor shows no grid, see warp_client_routing.png ("
                              << client_->output << ")";
  ASSERT_GE(rows.size(), 2u) << "no surface row is selected in the client's routing window, see "
                                "warp_client_routing.png";

  // The client's operator clicks the surface, then "Lancer la mire" (the right one of
  // the two buttons at the foot of the warp pane): the host opens the surface's test
  // pattern on its second monitor.
  ASSERT_NO_FATAL_FAILURE(focus(*routing));
  driver_.click(routing->x + rows[1].left() + 40, routing->y + rows[1].center().y());
  std::this_thread::sleep_for(300ms);  // the editor loads the surface clicked
  const std::vector<QRect> mire_buttons = pane_foot_buttons(look(*routing), grid);
  ASSERT_GE(mire_buttons.size(), 2u) << "no \"Lancer la mire\" button under the warp editor, see "
                                        "warp_client_routing.png";
  const QRect start = mire_buttons[mire_buttons.size() - 2];
  std::optional<test::X11Window> pattern;
  for (auto until = std::chrono::steady_clock::now() + STEP; !pattern && std::chrono::steady_clock::now() < until;) {
    driver_.raise(*routing);
    driver_.click(routing->x + start.center().x(), routing->y + start.center().y());
    pattern = driver_.wait_for_shown(PATTERN_TITLE, 5s, std::pair{RIGHT_W, RIGHT_H}, host_->pid());
  }
  ASSERT_TRUE(pattern) << "the host opened no test pattern (" << host_->output << ")";
  EXPECT_EQ(pattern->x, RIGHT_X) << "the test pattern is not on the host's second monitor";

  // The dark pattern's cross at the surface's centre, where the grid's middle point is.
  const QPoint centre(RIGHT_W / 2, RIGHT_H / 2);
  QImage before;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       white_near(before, centre, CROSS_HALF) < CROSS_PIXELS && std::chrono::steady_clock::now() < until;) {
    before = projector(driver_, *pattern);
    if (white_near(before, centre, CROSS_HALF) < CROSS_PIXELS) std::this_thread::sleep_for(200ms);
  }
  keep(before, "warp_host_pattern_before.png");
  ASSERT_GE(white_near(before, centre, CROSS_HALF), CROSS_PIXELS)
      << "the host's test pattern shows no cross at its centre, see warp_host_pattern_before.png";
  ASSERT_GE(white_near(before, CORNER, CROSS_HALF), CROSS_PIXELS)
      << "the host's test pattern shows no top left corner mark, see warp_host_pattern_before.png";

  // The client's operator drags the middle point right and down, by hand's steps.
  const QPoint middle = grid.center();
  ASSERT_NO_FATAL_FAILURE(focus(*routing));
  driver_.drag(routing->x + middle.x(), routing->y + middle.y(), routing->x + middle.x() + DRAG_X,
               routing->y + middle.y() + DRAG_Y, DRAG_STEPS);
  driver_.move(routing->x + middle.x() + DRAG_X, routing->y + middle.y() + DRAG_Y);
  keep(look(*routing), "warp_client_dragged.png");

  // The editor moves the point by the drag at its own scale, in reference pixels
  // (1920 x 1080 for the whole surface): the host's settings come to hold that.
  const double expected_dx = DRAG_X * static_cast<double>(WARP_REF_W) / grid.width();
  const double expected_dy = DRAG_Y * static_cast<double>(WARP_REF_H) / grid.height();
  const auto close_to_drag = [&](const std::optional<std::vector<WarpPoint>>& points) {
    if (!points || points->size() <= MIDDLE) return false;
    const WarpPoint& point = (*points)[MIDDLE];
    return std::abs(point[0] - expected_dx) < 0.1 * expected_dx && std::abs(point[1] - expected_dy) < 0.1 * expected_dy;
  };
  std::optional<std::vector<WarpPoint>> points;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       !close_to_drag(points) && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(200ms);
    points = saved_points(settings_file);
  }
  ASSERT_TRUE(points) << "the host's settings lost the surface (" << host_->output << ")";
  ASSERT_EQ(points->size(), 9u) << "the host's settings changed the surface's grid (" << host_->output << ")";
  const WarpPoint saved = (*points)[MIDDLE];
  EXPECT_TRUE(close_to_drag(points)) << "the host saved the middle point at " << saved[0] << ", " << saved[1]
                                     << " for a drag to about " << expected_dx << ", " << expected_dy << " ("
                                     << host_->output << ")";
  // One point dragged: the others stay where they were.
  for (std::size_t k = 0; k < points->size(); ++k) {
    if (k == MIDDLE) continue;
    EXPECT_EQ((*points)[k], (WarpPoint{0.0, 0.0})) << "point " << k << " moved with the middle one";
  }

  // The host's pattern follows: its cross stands where the saved point puts the
  // middle of the surface, and no longer where it was; its corner marks, on points
  // that did not move, stay.
  const QPoint moved(centre.x() + static_cast<int>(std::lround(saved[0] * RIGHT_W / WARP_REF_W)),
                     centre.y() + static_cast<int>(std::lround(saved[1] * RIGHT_H / WARP_REF_H)));
  const auto followed = [&](const QImage& now) {
    return white_near(now, moved, CROSS_HALF) >= CROSS_PIXELS && white_near(now, centre, CROSS_HALF) == 0;
  };
  QImage after;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       !followed(after) && std::chrono::steady_clock::now() < until;) {
    after = projector(driver_, *pattern);
    if (!followed(after)) std::this_thread::sleep_for(200ms);
  }
  keep(after, "warp_host_pattern_after.png");
  EXPECT_GE(white_near(after, moved, CROSS_HALF), CROSS_PIXELS)
      << "the host's test pattern shows no cross at " << moved.x() << ", " << moved.y()
      << " after the drag, see warp_host_pattern_after.png";
  EXPECT_EQ(white_near(after, centre, CROSS_HALF), 0)
      << "the host's test pattern still shows its cross at the centre, see warp_host_pattern_after.png";
  EXPECT_GE(white_near(after, CORNER, CROSS_HALF), CROSS_PIXELS)
      << "the host's test pattern lost its top left corner mark, see warp_host_pattern_after.png";
}

}  // namespace
}  // namespace tvx
