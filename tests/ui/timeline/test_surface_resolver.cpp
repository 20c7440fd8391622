// The surface resolver: a surface's name and the screens behind its outputs, as the
// time layout keys visual cues by; a screen shared by two outputs of one surface is
// named once, so the surface shares the row of every cue on that screen.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/cue.h"
#include "core/models/timeline.h"
#include "core/settings.h"
#include "ui/timeline/surface_resolver.h"

namespace tvx::ui {
namespace {

class SurfaceResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.video_outputs.clear();
    settings.video_surfaces.clear();
  }
  // An output shown on `screen`; its id.
  std::string output(int screen) {
    auto out = std::make_shared<VideoOutput>();
    out->screen_index = screen;
    settings.video_outputs.push_back(out);
    return out->id;
  }
  VideoSurface& surface(const std::string& id, const std::string& name, const std::string& output_id,
                        std::vector<std::string> extras = {}, bool multiscreen = true) {
    auto s = std::make_shared<VideoSurface>();
    s->id = id;
    s->name = name;
    s->output_id = output_id;
    s->extra_output_ids = std::move(extras);
    s->multiscreen = multiscreen;
    settings.video_surfaces.push_back(s);
    return *s;
  }

  Settings settings;
};

TEST_F(SurfaceResolverTest, AnswersTheNameAndTheScreensOfEachSurface) {
  const std::string on1 = output(1), on2 = output(2), on0 = output(0), also1 = output(1);
  surface("jardin", "JARDIN", on2);
  surface("multi", "Mur", on1, {on2, on0});
  surface("single", "Mur seul", on1, {on2, on0}, false);
  surface("doubled", "Double", on1, {also1});
  surface("sans-nom", "", on2);
  surface("orphan", "Perdue", "no-such-output");
  surface("none", "Sans sortie", "");
  const SurfaceResolver resolve = resolveur_surfaces(settings);

  struct Case {
    std::string surface_id;
    std::optional<SurfaceScreens> expected;
  };
  const std::vector<Case> cases = {
      {"jardin", SurfaceScreens{"JARDIN", {2}}},
      {"multi", SurfaceScreens{"Mur", {1, 2, 0}}},  // in the order of the outputs
      {"single", SurfaceScreens{"Mur seul", {1}}},  // extras count only in multiscreen
      {"doubled", SurfaceScreens{"Double", {1}}},   // screen 1 named once
      {"sans-nom", SurfaceScreens{"sans-nom", {2}}},
      {"orphan", SurfaceScreens{"Perdue", {}}},
      {"none", SurfaceScreens{"Sans sortie", {}}},
      {"unknown", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = resolve(c.surface_id);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.surface_id;
    if (!got) continue;
    EXPECT_EQ(got->libelle, c.expected->libelle) << c.surface_id;
    EXPECT_EQ(got->ecrans, c.expected->ecrans) << c.surface_id;
  }
}

TEST_F(SurfaceResolverTest, KeepsWhatTheSettingsHeldWhenItWasMade) {
  const std::string on2 = output(2);
  VideoSurface& s = surface("jardin", "JARDIN", on2);
  const SurfaceResolver resolve = resolveur_surfaces(settings);
  s.name = "COUR";
  settings.video_outputs.clear();
  const auto got = resolve("jardin");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->libelle, "JARDIN");
  EXPECT_EQ(got->ecrans, std::vector<int>{2});
}

// Two video cues from 0 to 10 and 5 to 12: one on a multiscreen surface whose two
// outputs are both on screen 1, one on a plain screen-1 surface. They overwrite each
// other there, so they share a row and are flagged.
TEST_F(SurfaceResolverTest, SharedScreenSurfaceSharesTheRowOfItsScreen) {
  const std::string a = output(1), b = output(1), plain = output(1);
  surface("multi", "Mur", a, {b});
  surface("plain", "Face", plain, {}, false);
  auto video = [](const std::string& surface_id, double pre_wait, double end, bool auto_continue) {
    return Cue::from_dict(Json{{"cue_type", "Video"},
                               {"surface_id", surface_id},
                               {"pre_wait", pre_wait},
                               {"start_time", 0.0},
                               {"end_time", end},
                               {"auto_continue", auto_continue}});
  };
  const CueVector cues = {video("multi", 0.0, 10.0, true), video("plain", 5.0, 7.0, false)};
  const auto blocks = compute_blocks(cues, resolveur_surfaces(settings));
  ASSERT_EQ(blocks.size(), 1u);
  const auto& clips = blocks[0].clips;
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].dest.key, "ecran:1");
  EXPECT_EQ(clips[1].dest.key, "ecran:1");
  EXPECT_EQ(clips[0].row, clips[1].row);
  EXPECT_TRUE(clips[0].conflict);
  EXPECT_TRUE(clips[1].conflict);
}

}  // namespace
}  // namespace tvx::ui
