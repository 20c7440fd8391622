/*
 * Checks the video surface record: how it is read from JSON and written back, and how its warp
 * grid is filled, resampled, curved and classified. The reading tests start from one baseline
 * record, let a small function edit it into the expected result, and compare that with what
 * from_dict returns. The grid tests work on records built in place and compare points exactly,
 * which works because resampling and curving round offsets to one decimal. Points are stored row
 * by row, with (cols + 1) × (rows + 1) of them, and a count below one is treated as one cell.
 */
#include "core/settings_surface.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/record.h"

namespace tvx {
namespace {

// Takes the number of points, not of cells: a 3 × 2 grid needs flat(12), since 4 × 3 points
// surround its cells.
std::vector<WarpPoint> flat(std::size_t count) { return std::vector<WarpPoint>(count, WarpPoint{0.0, 0.0}); }

// What from_dict gives for an empty record, with a fixed id.
VideoSurface read_baseline() {
  VideoSurface s;
  s.id = "surface-id";
  // A record built in C++ starts with a black background, but one read without this key has it
  // off, so the baseline has to switch it off by hand.
  s.bg_black = false;
  // Reading also fills the grid, while a new record leaves it empty. One cell has four corners,
  // hence four zero points.
  s.warp_points = flat(4);
  return s;
}

VideoSurface read(Json d) {
  // Without a fixed id each read would get a fresh one and never equal the baseline. A record that
  // brings its own id keeps it.
  if (!d.contains("id")) d["id"] = "surface-id";
  return VideoSurface::from_dict(d);
}

TEST(VideoSurfaceRecord, NewRecordsHaveTheirOwnIdAndNoGrid) {
  const VideoSurface a;
  const VideoSurface b;
  // 36 is the length of a UUID in text form, hyphens included.
  EXPECT_EQ(a.id.size(), 36u);
  EXPECT_NE(a.id, b.id);
  EXPECT_TRUE(a.warp_points.empty());
  EXPECT_TRUE(a.bg_black);

  VideoSurface c;
  c.ensure_warp_points();
  EXPECT_EQ(c.warp_points, flat(4));
}

TEST(VideoSurfaceRecord, EmptyRecordReadsTheDefaultsButBlackBackgroundOff) {
  const VideoSurface fresh = VideoSurface::from_dict(Json::object());
  EXPECT_EQ(fresh.id.size(), 36u);
  VideoSurface expected = read_baseline();
  // The generated id differs on each run, so it is copied over before the whole records are
  // compared.
  expected.id = fresh.id;
  EXPECT_EQ(fresh, expected);
}

TEST(VideoSurfaceRecord, WrittenFormRoundTripsEveryField) {
  VideoSurface s;
  s.id = "7c1f0e52-3b1a-4d7e-9a55-0f3c2b1d4e6a";
  s.name = "Cyclo été";
  s.output_id = "out-1";
  s.pos_x = -12;
  s.pos_y = 40;
  s.surf_w = 1280;
  s.surf_h = 720;
  s.ks_tl = {1.5, -2.0};
  s.ks_tr = {3.0, 4.25};
  s.ks_bl = {-5.0, 6.0};
  s.ks_br = {7.0, -8.5};
  s.blend_left = 0.1;
  s.blend_right = 0.2;
  s.blend_top = 0.05;
  s.blend_bottom = 0.15;
  s.warp_enabled = true;
  s.warp_cols = 2;
  s.warp_rows = 1;
  s.warp_mode = "bezier";
  // Two columns and one row need 3 × 2 = 6 points. With any other number, reading would replace
  // the grid with zeros and the round trip would fail.
  s.warp_points = {{0.1, -0.2}, {1.0, 2.0}, {3.5, 4.5}, {-1.0, 0.0}, {12.0, 13.0}, {1e-05, -7680.0}};
  s.warp_scale_x = 1.5;
  s.warp_scale_y = 0.5;
  s.warp_offset_x = -0.25;
  s.warp_offset_y = 0.75;
  s.warp_courbure = "cylindrique_horizontal";
  s.warp_force = -0.6;
  s.forme = "polygone";
  s.forme_largeur = 0.4;
  s.forme_hauteur = 0.8;
  s.forme_dx = -0.1;
  s.forme_dy = 0.2;
  s.forme_rotation = 33.3;
  s.forme_cotes = 7;
  s.forme_axe = "horizontal";
  s.forme_proportions = false;
  s.forme_force = 0.6;
  s.masque_source = "image";
  s.masque_image = "iVBORw0KGgo=";
  s.masque_nom = "masque.png";
  s.multiscreen = true;
  s.extra_output_ids = {"out-2", "out-3"};
  s.bg_black = false;

  // Key order is part of the check, so Json has to keep insertion order. A new field needs its key
  // added to the list below at the place where to_dict writes it.
  const Json d = s.to_dict();
  std::vector<std::string> keys;
  for (const auto& item : d.items()) keys.push_back(item.key());
  const std::vector<std::string> expected_keys{
      "id",           "name",          "output_id",     "pos_x",         "pos_y",          "surf_w",
      "surf_h",       "ks_tl",         "ks_tr",         "ks_bl",         "ks_br",          "blend_left",
      "blend_right",  "blend_top",     "blend_bottom",  "multiscreen",   "extra_output_ids", "warp_enabled",
      "warp_cols",    "warp_rows",     "warp_mode",     "warp_points",   "warp_scale_x",   "warp_scale_y",
      "warp_offset_x", "warp_offset_y", "bg_black",     "warp_courbure", "warp_force",     "forme",
      "forme_largeur", "forme_hauteur", "forme_dx",     "forme_dy",      "forme_rotation", "forme_cotes",
      "forme_axe",    "forme_proportions", "forme_force", "masque_source", "masque_image", "masque_nom"};
  EXPECT_EQ(keys, expected_keys);

  // Through text as well, as the settings file carries it.
  const VideoSurface back = VideoSurface::from_dict(Json::parse(d.dump(2)));
  // The written forms are compared as well as the records, so a field that one of the two
  // comparisons left out would still be caught by the other.
  EXPECT_EQ(back.to_dict(), d);
  EXPECT_EQ(back, s);
}

TEST(VideoSurfaceReading, RulesOfTheReadingTable) {
  // One reading rule: the record to read and the edit that turns the baseline into the expected
  // result. An empty edit means the value given falls back to what a missing key would give.
  struct Case {
    const char* what;
    Json record;
    std::function<void(VideoSurface&)> expect;
  };
  const std::vector<WarpPoint> twelve{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12},
                                      {13, 14}, {15, 16}, {17, 18}, {19, 20}, {21, 22}, {23, 24}};
  Json twelve_json = Json::array();
  for (const auto& p : twelve) twelve_json.push_back({p[0], p[1]});
  Json eleven_json = twelve_json;
  // Eleven points are one short of the twelve that a 3 × 2 grid needs, which is enough to have the
  // whole grid replaced by zeros.
  eleven_json.erase(eleven_json.end() - 1);

  // Numbers out of range are limited, not refused: 20 sides become 12 and 1 becomes 3. A value
  // like 1e300 must be limited while still a double, because converting it to int first is
  // undefined. Unknown names fall back to a default, except warp_mode, which keeps any text. A
  // grid with a bad point is dropped whole, yet the other keys of the record are still read.
  const std::vector<Case> cases{
      {"older output key", {{"output_index", "out-7"}}, [](VideoSurface& s) { s.output_id = "out-7"; }},
      {"older output index as a number", {{"output_index", 2}}, [](VideoSurface& s) { s.output_id = "2"; }},
      {"current output key wins", {{"output_id", "a"}, {"output_index", "b"}}, [](VideoSurface& s) { s.output_id = "a"; }},
      {"positions cut toward zero", {{"pos_x", 10.9}, {"pos_y", "-4"}, {"surf_w", 800.5}},
       [](VideoSurface& s) { s.pos_x = 10; s.pos_y = -4; s.surf_w = 800; }},
      {"sizes a buffer can have", {{"surf_w", 1e300}, {"surf_h", -5}},
       [](VideoSurface& s) { s.surf_w = MAX_SURFACE_SIDE; s.surf_h = 1; }},
      {"booleans by truth value", {{"multiscreen", "oui"}, {"warp_enabled", 1}, {"bg_black", Json::array({0})}},
       [](VideoSurface& s) { s.multiscreen = true; s.warp_enabled = true; s.bg_black = true; }},
      {"keystone from texts", {{"ks_br", {"1.5", -2}}}, [](VideoSurface& s) { s.ks_br = {1.5, -2.0}; }},
      {"older ball flag", {{"boule", true}}, [](VideoSurface& s) { s.forme = "boule"; }},
      {"empty shape falls to the ball flag", {{"forme", ""}, {"boule", 1}}, [](VideoSurface& s) { s.forme = "boule"; }},
      {"unknown shape", {{"forme", "etoile"}, {"boule", true}}, [](VideoSurface& s) { s.forme = "aucune"; }},
      {"shape that is not text", {{"forme", 3}}, [](VideoSurface& s) { s.forme = "aucune"; }},
      {"older box keys",
       {{"boule_largeur", 0.7}, {"boule_hauteur", "0.9"}, {"boule_dx", 0.1}, {"boule_dy", -0.1},
        {"boule_proportions", false}},
       [](VideoSurface& s) {
         s.forme_largeur = 0.7; s.forme_hauteur = 0.9; s.forme_dx = 0.1; s.forme_dy = -0.1;
         s.forme_proportions = false;
       }},
      {"current box key wins", {{"forme_largeur", 0.3}, {"boule_largeur", 0.7}},
       [](VideoSurface& s) { s.forme_largeur = 0.3; }},
      {"sides above the range", {{"forme_cotes", 20}}, [](VideoSurface& s) { s.forme_cotes = 12; }},
      {"sides below the range", {{"forme_cotes", 1}}, [](VideoSurface& s) { s.forme_cotes = 3; }},
      {"sides cut toward zero", {{"forme_cotes", 7.9}}, [](VideoSurface& s) { s.forme_cotes = 7; }},
      {"sides far above the range", {{"forme_cotes", 1e300}}, [](VideoSurface& s) { s.forme_cotes = 12; }},
      {"force above the range", {{"warp_force", 5}}, [](VideoSurface& s) { s.warp_force = 1.0; }},
      {"force below the range", {{"warp_force", -3}}, [](VideoSurface& s) { s.warp_force = -1.0; }},
      {"infinite force", {{"warp_force", "-inf"}}, [](VideoSurface& s) { s.warp_force = -1.0; }},
      {"mapping aid limited", {{"forme_force", 1.5}}, [](VideoSurface& s) { s.forme_force = 1.0; }},
      {"unknown curvature", {{"warp_courbure", "conique"}}, [](VideoSurface& s) { s.warp_courbure = "spherique"; }},
      {"known curvature", {{"warp_courbure", "cylindrique"}}, [](VideoSurface& s) { s.warp_courbure = "cylindrique"; }},
      {"any interpolation text", {{"warp_mode", "spline"}}, [](VideoSurface& s) { s.warp_mode = "spline"; }},
      {"unknown axis and mask source", {{"forme_axe", "oblique"}, {"masque_source", "video"}}, [](VideoSurface&) {}},
      {"known axis and mask source", {{"forme_axe", "horizontal"}, {"masque_source", "image"}},
       [](VideoSurface& s) { s.forme_axe = "horizontal"; s.masque_source = "image"; }},
      {"mask image that is not text", {{"masque_image", 42}}, [](VideoSurface&) {}},
      {"mask name from an integer", {{"masque_nom", 12}}, [](VideoSurface& s) { s.masque_nom = "12"; }},
      {"mask name from a decimal", {{"masque_nom", 1.5}}, [](VideoSurface& s) { s.masque_nom = "1.5"; }},
      {"mask name null", {{"masque_nom", nullptr}}, [](VideoSurface&) {}},
      {"one point missing", {{"warp_cols", 3}, {"warp_rows", 2}, {"warp_points", eleven_json}},
       [](VideoSurface& s) { s.warp_cols = 3; s.warp_rows = 2; s.warp_points = flat(12); }},
      {"complete grid kept", {{"warp_cols", 3}, {"warp_rows", 2}, {"warp_points", twelve_json}},
       [&](VideoSurface& s) { s.warp_cols = 3; s.warp_rows = 2; s.warp_points = twelve; }},
      {"counts below one stay stored", {{"warp_cols", -2}, {"warp_rows", 0}},
       [](VideoSurface& s) { s.warp_cols = -2; }},
      {"counts limited to the editor's", {{"warp_cols", 100000}, {"warp_rows", "17"}},
       [](VideoSurface& s) { s.warp_cols = 16; s.warp_rows = 16; s.warp_points = flat(17 * 17); }},
      {"grid that is not a list", {{"warp_cols", 1}, {"warp_rows", 1}, {"warp_points", "abc"}},
       [](VideoSurface& s) { s.warp_cols = 1; s.warp_rows = 1; }},
      {"point that is not a pair",
       {{"warp_points", {{1, 2}, {3, 4}, {5}, {7, 8}}}, {"name", "kept"}},
       [](VideoSurface& s) { s.name = "kept"; }},
      {"point with a word", {{"warp_points", {{1, 2}, {3, 4}, {"x", 6}, {7, 8}}}}, [](VideoSurface&) {}},
      {"points as numeric texts", {{"warp_points", {{"1.5", 2}, {3, 4}, {5, 6}, {7, 8}}}},
       [](VideoSurface& s) { s.warp_points = {{1.5, 2}, {3, 4}, {5, 6}, {7, 8}}; }},
  };
  for (const Case& c : cases) {
    // A fresh baseline for each case keeps one edit from leaking into the next.
    VideoSurface expected = read_baseline();
    c.expect(expected);
    const VideoSurface actual = read(c.record);
    EXPECT_EQ(actual.to_dict(), expected.to_dict()) << c.what;
    EXPECT_EQ(actual, expected) << c.what;
  }
}

TEST(VideoSurfaceReading, ValuesThatCannotBeConvertedNameTheirKey) {
  // These values make reading fail instead of falling back. The type matters as much as the value:
  // forme_cotes takes the number 7.9 and cuts it to 7, but refuses the text "7.9". Likewise
  // output_index may be a number while output_id may not, and warp_force accepts "-inf", which has
  // a limit to go to, but not "nan".
  const std::vector<std::pair<std::string, Json>> cases{
      {"id", nullptr},
      {"name", 5},
      {"output_id", 4},
      {"output_index", Json::array()},
      {"pos_x", "gauche"},
      {"surf_w", true},
      {"surf_h", "haut"},
      {"ks_tl", {1}},
      {"ks_tr", "0,0"},
      {"ks_bl", {1, "x"}},
      {"blend_left", "large"},
      {"blend_top", "nan"},
      {"extra_output_ids", {"a", 2}},
      {"extra_output_ids", "a"},
      {"warp_cols", "2.5"},
      {"warp_rows", "abc"},
      {"warp_mode", 3},
      {"warp_scale_x", nullptr},
      {"warp_offset_y", Json::object()},
      {"warp_force", "fort"},
      {"warp_force", "nan"},
      {"forme_largeur", "x"},
      {"boule_largeur", "x"},
      {"forme_hauteur", nullptr},
      {"forme_dx", Json::array()},
      {"forme_dy", "inf"},
      {"forme_rotation", "droite"},
      {"forme_cotes", "7.9"},
      {"forme_force", "x"},
  };
  for (const auto& [key, value] : cases) {
    // A plain try block is used because the message is checked too. ADD_FAILURE does not throw, so
    // the remaining cases still run after a value is wrongly accepted.
    try {
      VideoSurface::from_dict(Json{{key, value}});
      ADD_FAILURE() << key << " = " << value.dump() << " was accepted";
    } catch (const ReadError& e) {
      // The message must quote the key that the record really used, so a bad boule_largeur is
      // reported under that older name and not as forme_largeur.
      EXPECT_NE(std::string(e.what()).find("\"" + key + "\""), std::string::npos) << e.what();
    }
  }
  // Anything but an object at the top level is refused, although an empty object is a valid
  // record.
  EXPECT_THROW(VideoSurface::from_dict(Json::array()), ReadError);
  EXPECT_THROW(VideoSurface::from_dict(Json("surface")), ReadError);
}

TEST(VideoSurfaceGrid, ResetKeepsCountsModeAndSwitch) {
  VideoSurface s;
  s.warp_cols = 2;
  s.warp_rows = 3;
  s.warp_mode = "bezier";
  s.warp_enabled = true;
  s.warp_points = {{5, 5}};
  // The single point does not fit the counts. Resetting builds the grid anew from them: 3 × 4 = 12
  // zero points.
  s.reset_warp();
  EXPECT_EQ(s.warp_points, flat(12));
  EXPECT_EQ(s.warp_mode, "bezier");
  EXPECT_TRUE(s.warp_enabled);
  EXPECT_EQ(s._effective_cols(), 2);

  // Only the count is compared.
  s.warp_points[4] = {9, 9};
  // The grid already has twelve points, so the edited one must survive. Clearing on any other
  // ground would lose the user's deformation.
  s.ensure_warp_points();
  EXPECT_EQ(s.warp_points[4], (WarpPoint{9, 9}));

  // The stored count stays at -2; only the effective count used for the grid is raised to 1.
  s.warp_cols = -2;
  EXPECT_EQ(s._effective_cols(), 1);
}

// One cell whose corners hold dx 10, 20, 30, 40.
VideoSurface corners() {
  // The counts are left at their defaults, which amount to one cell, so these four points form a
  // complete grid.
  VideoSurface s;
  s.warp_points = {{10, 0}, {20, 0}, {30, 0}, {40, 0}};
  return s;
}

// Keeps only the horizontal offsets, in storage order, so that a test can list a grid as plain
// numbers.
std::vector<double> dx_of(const VideoSurface& s) {
  std::vector<double> dx;
  for (const auto& p : s.warp_points) dx.push_back(p[0]);
  return dx;
}

TEST(WarpResample, CarriesTheDeformationOver) {
  VideoSurface s = corners();
  // New points are interpolated between the old corners. The top row goes 10, 15, 20, the left
  // side 10, 20, 30, and the centre is the mean of all four corners, (10 + 20 + 30 + 40) / 4 = 25.
  s.resample_warp(2, 2);
  EXPECT_EQ(s.warp_cols, 2);
  EXPECT_EQ(s.warp_rows, 2);
  EXPECT_EQ(dx_of(s), (std::vector<double>{10, 15, 20, 20, 25, 30, 30, 35, 40}));

  // Going back to one cell samples the four corners again, so the original values return without
  // loss.
  s.resample_warp(1, 1);
  EXPECT_EQ(dx_of(s), (std::vector<double>{10, 20, 30, 40}));

  // Zero is stored as given but sampled as one cell, so the four points do not change.
  s.resample_warp(0, 0);
  EXPECT_EQ(s.warp_cols, 0);
  EXPECT_EQ(s.warp_rows, 0);
  EXPECT_EQ(dx_of(s), (std::vector<double>{10, 20, 30, 40}));
}

TEST(WarpResample, RoundsEveryPointAndMendsAnIncompleteGrid) {
  VideoSurface s;
  // Values chosen for rounding to one decimal. 0.25 and 0.75 are exact ties and go to the even
  // digit, 0.2 and 0.8. As doubles, 1.05 lies just above its tie and gives 1.1, while 0.35 lies
  // just below and gives 0.3. Multiplying by ten before rounding would lose that difference.
  s.warp_points = {{0.25, 0.75}, {-0.25, 1.05}, {0.35, 0}, {0, 0}};
  // The counts do not change here, yet the points are still rounded.
  s.resample_warp(1, 1);
  EXPECT_EQ(s.warp_points, (std::vector<WarpPoint>{{0.2, 0.8}, {-0.2, 1.1}, {0.3, 0}, {0, 0}}));

  VideoSurface damaged;
  damaged.warp_points = {{10, 10}, {20, 20}};
  // Two points cannot fill one cell, so there is nothing to interpolate from. The old grid counts
  // as flat, and the new one gets 4 × 3 = 12 zeros.
  damaged.resample_warp(3, 2);
  EXPECT_EQ(damaged.warp_points, flat(12));

  VideoSurface large = corners();
  // Columns stop at 16, the same limit as in reading, which gives 17 × 3 points.
  large.resample_warp(40, 2);
  EXPECT_EQ(large.warp_cols, 16);
  EXPECT_EQ(large.warp_points.size(), 17u * 3u);
}

TEST(WarpSpherize, ReferenceGrids) {
  struct Case {
    const char* curvature;
    int cols;
    int rows;
    double force;
    std::vector<std::pair<int, WarpPoint>> points;  // index -> offset
  };
  // Offsets are in pixels of a 1920 × 1080 frame, so half sizes are 960 and 540. At force 1 a
  // corner is pulled in to 0.7071 of its distance from the centre: 960 × 0.2929 = 281.2 and 540 ×
  // 0.2929 = 158.2. A point halfway out moves from 0.5 to 0.7071, or 0.2071 × 960 = 198.8; at
  // force -1 it moves to 0.3333, or 160. Other forces scale the offset: 0.3 × 281.2 gives 84.4.
  const std::vector<Case> cases{
      {"spherique", 1, 1, 1.0,
       {{0, {281.2, 158.2}}, {1, {-281.2, 158.2}}, {2, {281.2, -158.2}}, {3, {-281.2, -158.2}}}},
      // Middle row of a 4 × 4 grid: index 10 .. 14.
      {"spherique", 4, 4, 1.0, {{10, {0, 0}}, {11, {-198.8, 0}}, {12, {0, 0}}, {13, {198.8, 0}}, {14, {0, 0}}}},
      {"spherique", 4, 4, -1.0, {{11, {160.0, 0}}, {13, {-160.0, 0}}}},
      {"spherique", 2, 2, 0.3,
       {{0, {84.4, 47.4}}, {1, {0, 0}}, {2, {-84.4, 47.4}}, {3, {0, 0}}, {4, {0, 0}}, {5, {0, 0}},
        {6, {84.4, -47.4}}, {7, {0, 0}}, {8, {-84.4, -47.4}}}},
      {"spherique", 2, 2, 0.8, {{0, {224.9, 126.5}}}},
      {"cylindrique", 2, 2, 1.0,
       {{0, {0, 0}}, {1, {0, 0}}, {2, {0, 0}}, {3, {0, 0}}, {4, {0, 0}}, {5, {0, 0}}, {6, {0, 0}}, {7, {0, 0}},
        {8, {0, 0}}}},
      {"cylindrique", 4, 1, 1.0, {{1, {-198.8, 0}}, {3, {198.8, 0}}, {6, {-198.8, 0}}, {8, {198.8, 0}}}},
      {"cylindrique_horizontal", 1, 4, 1.0, {{2, {0, -111.8}}, {6, {0, 111.8}}}},
  };
  for (const Case& c : cases) {
    VideoSurface s;
    s.warp_courbure = c.curvature;
    s.warp_cols = c.cols;
    s.warp_rows = c.rows;
    s.spherize(c.force);
    // Has to be an ASSERT: the loop below indexes the grid without a bounds check, so a short grid
    // must end the test here.
    ASSERT_EQ(s.warp_points.size(), static_cast<std::size_t>((c.cols + 1) * (c.rows + 1))) << c.curvature;
    for (const auto& [index, expected] : c.points) {
      EXPECT_EQ(s.warp_points[index], expected)
          << c.curvature << " " << c.cols << "×" << c.rows << " force " << c.force << " point " << index;
    }
    EXPECT_EQ(s.warp_force, 0.3);  // the given force is not stored
    EXPECT_EQ(s.warp_cols, c.cols);
  }
}

TEST(WarpSpherize, LimitsAndRepetition) {
  // Builds a 2 × 2 grid with the given settings and force and returns its points. Indices 3, 4 and
  // 5 are the middle row: left edge, centre, right edge.
  const auto grid = [](std::function<void(VideoSurface&)> setup, double force) {
    VideoSurface s;
    s.warp_cols = 2;
    s.warp_rows = 2;
    setup(s);
    s.spherize(force);
    return s.warp_points;
  };
  const auto none = [](VideoSurface&) {};
  EXPECT_EQ(grid(none, 5), grid(none, 1.0));
  EXPECT_EQ(grid(none, -5), grid(none, -1.0));

  // Force 0 leaves only the scale at work. At half width the left edge moves from -960 to -480, an
  // offset of +480, the right edge mirrors it, and the centre stays put.
  const auto narrow = grid([](VideoSurface& s) { s.warp_scale_x = 0.5; }, 0);
  EXPECT_EQ(narrow[3], (WarpPoint{480.0, 0}));
  EXPECT_EQ(narrow[5], (WarpPoint{-480.0, 0}));
  EXPECT_EQ(narrow[4], (WarpPoint{0, 0}));

  // Scale is limited to 2 and offset to -1 while computing, so values beyond these give the same
  // grid.
  EXPECT_EQ(grid([](VideoSurface& s) { s.warp_scale_x = 3.0; s.warp_offset_y = -4; }, 0.5),
            grid([](VideoSurface& s) { s.warp_scale_x = 2.0; s.warp_offset_y = -1.0; }, 0.5));

  VideoSurface s;
  s.warp_scale_x = 3.0;
  s.warp_points = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};  // manual edits
  // The grid is computed from the regular positions, not from the current points. Manual edits are
  // therefore overwritten, and a second call gives the same result instead of adding to the first.
  s.spherize(0.4);
  const auto first = s.warp_points;
  s.spherize(0.4);
  EXPECT_EQ(s.warp_points, first);
  // The limit applies to the computation only; the stored scale keeps its value.
  EXPECT_EQ(s.warp_scale_x, 3.0);
  s.spherize(0);
  s.warp_scale_x = 1.0;
  // With force 0 and neutral scale and offset the grid comes out flat, so nothing of the earlier
  // scaling stays behind.
  s.spherize(0);
  EXPECT_TRUE(s.warp_est_plat());
}

TEST(WarpSpherize, TellsAComputedGridFromAnEditedOne) {
  VideoSurface s;
  s.warp_cols = 2;
  s.warp_rows = 2;
  EXPECT_FALSE(s.warp_est_spherise());  // empty grid

  s.warp_force = -0.7;
  s.spherize(s.warp_force);
  EXPECT_TRUE(s.warp_est_spherise());
  // A change of 0.1, one step of the rounding, on the centre point is already enough to count as
  // an edit.
  s.warp_points[4][1] += 0.1;
  EXPECT_FALSE(s.warp_est_spherise());

  VideoSurface other;
  other.warp_cols = 2;
  other.warp_rows = 2;
  // The test compares the grid with what the stored settings would produce. A grid made with 0.8
  // does not match a stored 0.3, so code that curves with a new force must also store it for the
  // grid to be recognised.
  other.spherize(0.8);  // stored force stays 0.3
  EXPECT_FALSE(other.warp_est_spherise());
  other.spherize(other.warp_force);
  EXPECT_TRUE(other.warp_est_spherise());
}

TEST(WarpSpherize, FlatGridTest) {
  VideoSurface s;
  // A grid with no points counts as flat too, so this can be asked before ensure_warp_points.
  EXPECT_TRUE(s.warp_est_plat());
  s.ensure_warp_points();
  EXPECT_TRUE(s.warp_est_plat());
  s.warp_points[3] = {0.0000005, -0.0000005};
  EXPECT_TRUE(s.warp_est_plat());
  // The tolerance is strict: offsets of 0.0000005 pass as zero, but exactly 0.000001 does not, and
  // the sign makes no difference.
  s.warp_points[3] = {0, -0.000001};
  EXPECT_FALSE(s.warp_est_plat());
}

}  // namespace
}  // namespace tvx
