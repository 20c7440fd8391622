// What the operator sees of the real program under an X server: the start and main
// windows in the languages written with CJK characters, and the main window in the day theme with its
// "Fichier" menu open, then the start window in that theme. The screenshots are kept in $TVX_UI_ARTEFACTS_DIR for a reviewer.
#include <fstream>

#include <nlohmann/json.hpp>

#include <QColor>

#include "core/models/cue.h"
#include "core/project.h"
#include "core/models/json_fwd.h"
#include "core/settings.h"
#include "program_fixture.h"

namespace tvx {
namespace {

// The "Fichier" button of the title bar, from the main window's corner: right of the
// three window buttons.
constexpr int FILE_MENU_X = 100;
constexpr int FILE_MENU_Y = 18;
// The name cell of the first cue row of the table.
constexpr int CUE_ROW_X = 250;
constexpr int CUE_ROW_Y = 244;

// A settings file holding only `values`: every other setting keeps its default.
void write_settings(const fs::path& home, const Json& values) {
  const fs::path folder = home / "data" / "Torvaline";
  fs::create_directories(folder);
  std::ofstream(folder / std::string(Settings::FILE_NAME)) << values.dump(2);
}

// The share of the pixels of `area` in `image` whose lightness is at least `lightness`.
double light_share(const QImage& image, const QRect& area, int lightness) {
  const QRect inside = area.intersected(image.rect());
  if (inside.isEmpty()) return 0.0;
  int light = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) light += QColor(image.pixel(x, y)).lightness() >= lightness;
  return static_cast<double>(light) / (inside.width() * inside.height());
}

TEST_F(XvfbProgram, StartWindowInKoreanAndChinese) {
  // The main window too, its toolbars, table headers and status bar in the language.
  Project show;
  show.name = "Gala";
  CuePtr cue = create_cue(CueType::WAIT);
  cue->name = "공연 開場";
  show.cuelist().add_cue(cue);
  const fs::path file = home_ / "Gala.tvx";
  show.save(file);
  for (const char* language : {"ko", "zh"}) {
    SCOPED_TRACE(language);
    write_settings(home_, Json{{"language", language}});
    start();
    const test::X11Window window = wait_start_window();
    ASSERT_NE(window.id, 0u);
    keep(window, (std::string("start_window_") + language + ".png").c_str());
    quit_from(window);

    start({QString::fromStdString(file.string())});
    const test::X11Window main_window = wait_main_window("Torvaline  -  Gala.tvx");
    ASSERT_NE(main_window.id, 0u);
    keep(main_window, (std::string("main_window_") + language + ".png").c_str());
    driver_.request_close(main_window);
    const test::X11Window back = wait_start_window();
    ASSERT_NE(back.id, 0u);
    quit_from(back);
  }
}

TEST_F(XvfbProgram, MainWindowInTheDayThemeWithItsFileMenuOpenThenTheStartWindow) {
  write_settings(home_, Json{{"theme", "day"}});
  Project show;
  show.name = "Jour";
  for (const char* name : {"Ouverture", "Entrée du choeur", "Noir final"}) {
    CuePtr cue = create_cue(CueType::WAIT);
    cue->name = name;
    show.cuelist().add_cue(cue);
  }
  const fs::path file = home_ / "Jour.tvx";
  show.save(file);

  start({QString::fromStdString(file.string())});
  const test::X11Window shown = wait_main_window("Torvaline  -  Jour.tvx");
  ASSERT_NE(shown.id, 0u);
  keep(shown, "main_window_day.png");

  // The menu opens below its button, over the window. It is read from the screen: a
  // window's own image leaves a pop-up of another depth black.
  driver_.click(shown.x + FILE_MENU_X, shown.y + FILE_MENU_Y);
  QImage with_menu;
  for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(200ms);
    QImage next = driver_.screen_image(shown.x, shown.y, shown.width, shown.height);
    if (!next.isNull() && next == with_menu) break;
    with_menu = std::move(next);
  }
  keep(with_menu, "main_window_day_file_menu.png");
  // Inside the menu, below the toolbars' height: light like the rest of the day theme.
  EXPECT_GT(light_share(with_menu, QRect(FILE_MENU_X, 150, 120, 100), 200), 0.8)
      << "the \"Fichier\" menu is not drawn in the day theme's colours";

  // Escape closes the menu; closing the window brings the start window, also in the day theme.
  EXPECT_TRUE(driver_.key(0xff1b));
  driver_.request_close(shown);
  const test::X11Window start_window = wait_start_window();
  ASSERT_NE(start_window.id, 0u);
  keep(start_window, "start_window_day.png");
  // The wordmark right of the logo's mark, on the light left column: drawn in dark ink,
  // not in the dark themes' white.
  const QImage start_shot = driver_.settled_image(start_window, 5s);
  EXPECT_GT(1.0 - light_share(start_shot, QRect(100, 64, 160, 56), 120), 0.1)
      << "the start window's wordmark does not stand out from the day theme's column";
  quit_from(start_window);
}

// The inspector beside the table, showing the cue clicked in it, in the dark and day
// themes.
TEST_F(XvfbProgram, MainWindowWithTheInspectorShowingACue) {
  Project show;
  show.name = "Inspecteur";
  for (const char* name : {"Ouverture", "Entrée du choeur", "Noir final"}) {
    CuePtr cue = create_cue(CueType::WAIT);
    cue->name = name;
    cue->notes = "Attendre le noir salle";
    cue->pre_wait = 2.5;
    show.cuelist().add_cue(cue);
  }
  const fs::path file = home_ / "Inspecteur.tvx";
  show.save(file);
  for (const char* theme : {"dark", "day"}) {
    SCOPED_TRACE(theme);
    write_settings(home_, Json{{"theme", theme}});
    start({QString::fromStdString(file.string())});
    const test::X11Window shown = wait_main_window("Torvaline  -  Inspecteur.tvx");
    ASSERT_NE(shown.id, 0u);
    const QImage before = driver_.settled_image(shown, 5s);
    driver_.click(shown.x + CUE_ROW_X, shown.y + CUE_ROW_Y);
    const QImage after = driver_.settled_image(shown, 5s);
    keep(after, (std::string("main_window_inspector_") + theme + ".png").c_str());
    EXPECT_TRUE(before != after) << "clicking a cue changed nothing on screen";
    process_.kill();
    process_.waitForFinished(5000);
  }
}

}  // namespace
}  // namespace tvx
