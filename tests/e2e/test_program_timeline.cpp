// The real program's timeline while a show plays: the view shown beside the table
// follows the running cues with its green playhead. The screenshots are kept in
// $TVX_UI_ARTEFACTS_DIR for a reviewer.
#include <cstdlib>
#include <fstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include <QColor>

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/models/json_fwd.h"
#include "core/project.h"
#include "core/settings.h"
#include "program_fixture.h"

namespace tvx {
namespace {

// The x of the first column holding a vertical run of at least `run` pixels of the
// playhead's green (dark theme), or -1.
int playhead_column(const QImage& image, int run = 30) {
  const QColor green(0x4a, 0xff, 0x9a);
  for (int x = 0; x < image.width(); ++x) {
    int length = 0;
    for (int y = 0; y < image.height(); ++y) {
      const QColor c(image.pixel(x, y));
      const bool on = std::abs(c.red() - green.red()) <= 2 && std::abs(c.green() - green.green()) <= 2 &&
                      std::abs(c.blue() - green.blue()) <= 2;
      length = on ? length + 1 : 0;
      if (length >= run) return x;
    }
  }
  return -1;
}

TEST_F(XvfbProgram, TimelineFollowsAPlayingShow) {
  const fs::path folder = home_ / "data" / "Torvaline";
  fs::create_directories(folder);
  std::ofstream(folder / std::string(Settings::FILE_NAME)) << Json{{"timeline_visible", true}}.dump(2);

  // Block 0: a 12 s wait, then (auto-follow) a 6 s wait after a 2 s pre-wait; then a
  // 5 s block and a disarmed one, hatched.
  Project show;
  show.name = "Tournee";
  const std::tuple<const char*, double, double, bool, bool> cues[] = {{"Ouverture", 12.0, 0.0, true, true},
                                                                      {"Lumière", 6.0, 2.0, false, true},
                                                                      {"Noir final", 5.0, 0.0, false, true},
                                                                      {"Réserve", 4.0, 0.0, false, false}};
  for (const auto& [name, seconds, pre_wait, auto_follow, armed] : cues) {
    auto cue = create_cue(CueType::WAIT);
    cue->name = name;
    cue->pre_wait = pre_wait;
    cue->auto_follow = auto_follow;
    cue->armed = armed;
    dynamic_cast<WaitCue&>(*cue).wait_duration = seconds;
    show.cuelist().add_cue(cue);
  }
  const fs::path file = home_ / "Tournee.tvx";
  show.save(file);

  start({QString::fromStdString(file.string())});
  const test::X11Window window = wait_main_window("Torvaline  -  Tournee.tvx");
  ASSERT_NE(window.id, 0u);
  const QImage before = driver_.settled_image(window, 5s);
  keep(before, "timeline_before_go.png");
  EXPECT_EQ(playhead_column(before), -1) << "no playhead before anything runs";

  driver_.click(window.x + GO_X, window.y + GO_Y);
  int first = -1;
  for (auto until = std::chrono::steady_clock::now() + 10s; first < 0 && std::chrono::steady_clock::now() < until;) {
    first = playhead_column(driver_.settled_image(window, 1s));
  }
  ASSERT_GE(first, 0) << "the timeline shows no playhead while the show plays";
  keep(window, "timeline_playing.png");

  // It moves on with the running cues (40 px a second at the default zoom).
  int later = first;
  for (auto until = std::chrono::steady_clock::now() + 8s; later <= first + 20 && std::chrono::steady_clock::now() < until;) {
    later = playhead_column(driver_.settled_image(window, 1s));
  }
  EXPECT_GT(later, first + 20) << "the playhead stays at x " << first;
  keep(window, "timeline_playing_later.png");
}

}  // namespace
}  // namespace tvx
