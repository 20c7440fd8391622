// The real program's timeline as an editing surface: a clip's right edge pulled with
// the pointer lengthens its cue, which the cue table and the saved show then carry.
// The screenshot is kept in $TVX_UI_ARTEFACTS_DIR for a reviewer.
#include <fstream>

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

// The longest run of the wait cues' yellow in any row: (row, first x, last x), or a
// row of -1.
std::tuple<int, int, int> longest_yellow_run(const QImage& image) {
  std::tuple<int, int, int> best{-1, 0, -1};
  for (int y = 0; y < image.height(); ++y) {
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
      bool on = false;
      if (x < image.width()) {
        const QColor c(image.pixel(x, y));
        on = c.red() > 110 && c.green() > 110 && c.blue() < c.red() - 50 && std::abs(c.red() - c.green()) < 25;
      }
      if (on && start < 0) start = x;
      if (!on && start >= 0) {
        if (x - 1 - start > std::get<2>(best) - std::get<1>(best)) best = {y, start, x - 1};
        start = -1;
      }
    }
  }
  return best;
}

double saved_wait(const fs::path& file) {
  std::ifstream in(file);
  const Json show = Json::parse(in, nullptr, false);
  if (show.is_discarded()) return -1.0;
  // The first cue of the first list that holds one.
  const auto lists = show.find("cuelists");
  if (lists == show.end() || !lists->is_object()) return -1.0;
  for (const Json& list : *lists) {
    const Json* cues = &list;
    if (list.is_object()) {
      const auto inner = list.find("cues");
      if (inner == list.end()) continue;
      cues = &*inner;
    }
    if (cues->is_array() && !cues->empty() && (*cues)[0].is_object()) return (*cues)[0].value("wait_duration", -1.0);
  }
  return -1.0;
}

TEST_F(XvfbProgram, DraggingAClipEdgeChangesTheCueDuration) {
  const fs::path folder = home_ / "data" / "Torvaline";
  fs::create_directories(folder);
  std::ofstream(folder / std::string(Settings::FILE_NAME)) << Json{{"timeline_visible", true}}.dump(2);

  Project show;
  show.name = "Reprise";
  auto cue = create_cue(CueType::WAIT);
  cue->name = "Attente";
  dynamic_cast<WaitCue&>(*cue).wait_duration = 10.0;
  show.cuelist().add_cue(cue);
  const fs::path file = home_ / "Reprise.tvx";
  show.save(file);
  ASSERT_EQ(saved_wait(file), 10.0);

  start({QString::fromStdString(file.string())});
  const test::X11Window window = wait_main_window("Torvaline  -  Reprise.tvx");
  ASSERT_NE(window.id, 0u);
  const QImage before = driver_.settled_image(window, 5s);
  const auto [row, left, right] = longest_yellow_run(before);
  ASSERT_GE(row, 0) << "no wait clip on the timeline";
  ASSERT_GT(right - left, 300) << "a 10-s clip is 400 px wide at the default zoom";

  // 80 px to the right: 2 s more at 40 px a second, nothing to snap to near 12 s.
  driver_.drag(window.x + right - 2, window.y + row, window.x + right + 78, window.y + row);
  const QImage after = driver_.settled_image(window, 5s);
  keep(after, "timeline_edge_dragged.png");
  const auto [row2, left2, right2] = longest_yellow_run(after);
  // The selection outline drawn around it may take a few columns of its fill.
  EXPECT_NEAR(right2 - left2, (right - left) + 80, 6) << "the clip is drawn longer";

  ASSERT_TRUE(driver_.chord({0xffe3, 's'}));  // Ctrl+S
  double saved = -1.0;
  for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
    saved = saved_wait(file);
    if (std::abs(saved - 12.0) < 0.05) break;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_NEAR(saved, 12.0, 0.05) << "the saved show keeps the new duration";
}

}  // namespace
}  // namespace tvx
