// The surface editor of the real program under an X server, in the day theme: the
// toolbar's "Préférences" opens the preferences window, whose "Vidéo" tab and
// "Surfaces" subtab show a surface with a bent warp grid and a ball mask, on its
// "Géométrie / Masque" and "Warp" pages. The screenshots are kept in
// $TVX_UI_ARTEFACTS_DIR for a reviewer.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>

#include <QColor>

#include "core/models/cue.h"
#include "core/project.h"
#include "core/settings.h"
#include "program_fixture.h"

namespace tvx {
namespace {

constexpr std::uint32_t ESCAPE = 0xff1b;
// From the main window's corner: the toolbar's "Préférences" button.
constexpr int PREFS_X = 772;
constexpr int PREFS_Y = 72;
// From the preferences window's corner: the "Vidéo" tab, the "Surfaces" subtab and
// the editor's "Warp" tab.
constexpr int VIDEO_TAB_X = 168;
constexpr int VIDEO_TAB_Y = 52;
constexpr int SURFACES_TAB_X = 117;
constexpr int SURFACES_TAB_Y = 84;
constexpr int WARP_TAB_X = 393;
constexpr int WARP_TAB_Y = 227;
// The preferences window's smallest size. It is frameless and leaves its window's own
// title to the program's name, so it is told from other windows by its size.
constexpr int PREFS_MIN_WIDTH = 700;
constexpr int PREFS_MIN_HEIGHT = 560;

// How many pixels of `image` are within a few levels of `colour`.
int pixels_near(const QImage& image, const QColor& colour) {
  int near = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor p(image.pixel(x, y));
      near += std::abs(p.red() - colour.red()) <= 12 && std::abs(p.green() - colour.green()) <= 12 &&
              std::abs(p.blue() - colour.blue()) <= 12;
    }
  }
  return near;
}

TEST_F(XvfbProgram, PreferencesShowTheSurfaceEditor) {
  VideoOutput garden;
  garden.id = "sortie-jardin";
  garden.name = "Jardin";
  garden.screen_index = 0;
  VideoOutput court;
  court.id = "sortie-cour";
  court.name = "Cour";
  court.screen_index = 1;
  VideoSurface surface;
  surface.id = "surface-fond";
  surface.name = "Fond de scène";
  surface.output_id = garden.id;
  surface.warp_enabled = true;
  surface.warp_cols = 4;
  surface.warp_rows = 3;
  surface.reset_warp();
  // Three of the twenty points moved: two corners and one inside.
  surface.warp_points[0] = {60.0, 40.0};
  surface.warp_points[7] = {-80.0, 50.0};
  surface.warp_points[19] = {-90.0, -70.0};
  surface.forme = "boule";
  const fs::path folder = home_ / "data" / "Torvaline";
  fs::create_directories(folder);
  Json values = Json::object();
  values["theme"] = "day";
  values["video_outputs"] = Json::array({garden.to_dict(), court.to_dict()});
  values["video_surfaces"] = Json::array({surface.to_dict()});
  std::ofstream(folder / std::string(Settings::FILE_NAME)) << values.dump(2);

  Project show;
  show.name = "Surfaces";
  CuePtr cue = create_cue(CueType::WAIT);
  cue->name = "Ouverture";
  show.cuelist().add_cue(cue);
  const fs::path file = home_ / "Surfaces.tvx";
  show.save(file);

  start({QString::fromStdString(file.string())});
  const test::X11Window main_window = wait_main_window("Torvaline  -  Surfaces.tvx");
  ASSERT_NE(main_window.id, 0u);
  driver_.settled_image(main_window, 5s);

  // The window's picture once it differs from `before` and stays still: the click took
  // effect and the page is painted. The last picture read after 10 s.
  const auto changed_from = [this](const test::X11Window& window, const QImage& before) {
    QImage shot;
    for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
      shot = driver_.settled_image(window, 1s);
      if (shot != before) break;
    }
    return shot;
  };

  driver_.click(main_window.x + PREFS_X, main_window.y + PREFS_Y);
  std::optional<test::X11Window> prefs;
  for (auto until = std::chrono::steady_clock::now() + 15s; !prefs && std::chrono::steady_clock::now() < until;) {
    prefs = driver_.wait_for_window("Torvaline", 1s);
    if (prefs && (prefs->width < PREFS_MIN_WIDTH || prefs->height < PREFS_MIN_HEIGHT)) prefs.reset();
  }
  ASSERT_TRUE(prefs) << "the toolbar's \"Préférences\" opened no preferences window";
  const QImage general = driver_.settled_image(*prefs, 5s);

  driver_.click(prefs->x + VIDEO_TAB_X, prefs->y + VIDEO_TAB_Y);
  const QImage video = changed_from(*prefs, general);
  EXPECT_TRUE(video != general) << "the \"Vidéo\" tab did not show";

  driver_.click(prefs->x + SURFACES_TAB_X, prefs->y + SURFACES_TAB_Y);
  const QImage geometry = changed_from(*prefs, video);
  keep(geometry, "preferences_surface_geometry_day.png");
  EXPECT_TRUE(geometry != video) << "the \"Surfaces\" subtab did not show";

  // The canvas draws the moved points in their own green, over the dark surface.
  driver_.click(prefs->x + WARP_TAB_X, prefs->y + WARP_TAB_Y);
  const QImage warp = changed_from(*prefs, geometry);
  keep(warp, "preferences_surface_warp_day.png");
  EXPECT_TRUE(warp != geometry) << "the \"Warp\" tab did not show";
  const QColor moved(0, 255, 180);
  EXPECT_EQ(pixels_near(geometry, moved), 0);
  EXPECT_GT(pixels_near(warp, moved), 3 * 20) << "the warp canvas does not show the three moved points";

  // Escape cancels the preferences; then the main window is closed and the program quit.
  driver_.set_focus(*prefs);
  ASSERT_TRUE(driver_.key(ESCAPE));
  ASSERT_TRUE(driver_.wait_for_unmap(*prefs, 5s)) << "Escape did not close the preferences window";
  driver_.request_close(main_window);
  const test::X11Window start_window = wait_start_window();
  ASSERT_NE(start_window.id, 0u);
  quit_from(start_window);
}

}  // namespace
}  // namespace tvx
