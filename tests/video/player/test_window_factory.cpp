// The renderer choice: the rule's order of precedence, the environment override, the
// factory's fall-back to software, what it records and logs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "core/models/cue_media.h"
#include "support/fake_media_player.h"
#include "support/log_capture.h"
#include "video/player/plain_output_window.h"
#include "video/player/surfaces.h"
#include "video/player/window_factory.h"

namespace tvx {
namespace {

// TVX_RENDU_LOGICIEL for one scope.
class EnvValue {
 public:
  // A null value removes the variable instead of setting it, so a case can tell "not set" from
  // "set to an empty string". The constructor overwrites a value inherited from the shell.
  explicit EnvValue(const char* value) {
    if (value)
      setenv("TVX_RENDU_LOGICIEL", value, 1);
    else
      unsetenv("TVX_RENDU_LOGICIEL");
  }
  // The variable is left unset at the end of the scope, whatever it held before. Two of these must
  // therefore not nest: the inner one would clear the value the outer one still needs.
  ~EnvValue() { unsetenv("TVX_RENDU_LOGICIEL"); }
};

// The number and name matter to the log checks: together they give the "3 Intro" that the factory
// tests search for. The other fields keep their defaults, under which no software reason comes
// from the cue itself.
std::shared_ptr<VideoCue> video_cue() {
  auto cue = std::make_shared<VideoCue>();
  cue->number = "3";
  cue->name = "Intro";
  return cue;
}

// Rows with two reasons set fix the order. With the GPU off and a preview asked for, the answer is
// gpu_desactive; with preview and preview_only both set, it is apercu; preview_only with a
// rotation of 10 gives previsualisation.
TEST(RenderRule, FirstReasonThatHoldsWins) {
  struct Case {
    const char* name;
    bool gpu_active;
    bool preview;
    bool preview_only;
    double rot_z;
    bool text;
    bool fx_enabled;
    const char* fx_type;
    std::optional<std::string> expected;
  };
  // NaN compares unequal to zero while -0.0 compares equal to it, so a plain "differs from 0.0"
  // test gives the answers of both edge rows: NaN is a rotation, minus zero is not.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {"nothing holds: the GPU", true, false, false, 0.0, false, false, "none", std::nullopt},
      {"GPU off beats a preview", false, true, false, 0.0, false, false, "none", "gpu_desactive"},
      {"preview", true, true, true, 0.0, false, false, "none", "apercu"},
      {"preview-only beats a rotation", true, false, true, 10.0, false, false, "none", "previsualisation"},
      {"a rotation", true, false, false, 10.0, false, false, "none", "rotation"},
      {"minus zero is no rotation", true, false, false, -0.0, false, false, "none", std::nullopt},
      {"a NaN is a rotation", true, false, false, nan, false, false, "none", "rotation"},
      {"text cue", true, false, false, 0.0, true, false, "none", "cue_texte"},
      {"an effect", true, false, false, 0.0, false, true, "sepia", "effet_video"},
      {"an enabled effect of type none", true, false, false, 0.0, false, true, "none", std::nullopt},
      {"a disabled effect", true, false, false, 0.0, false, false, "sepia", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<Cue> cue;
    if (c.text) {  // a text cue has no rotation or effect fields
      cue = std::make_shared<TextCue>();
    } else {
      auto v = video_cue();
      v->rot_z = c.rot_z;
      v->fx_enabled = c.fx_enabled;
      v->fx_type = c.fx_type;
      cue = v;
    }
    EXPECT_EQ(raison_rendu_logiciel(*cue, nullptr, c.preview, c.preview_only, c.gpu_active), c.expected);
  }
  VideoSurface surface;
  EXPECT_EQ(raison_rendu_logiciel(*video_cue(), &surface, false, false, true), std::nullopt)
      << "surface geometry plays no part";
  AudioCue audio;  // a kind without picture fields counts as their defaults
  EXPECT_EQ(raison_rendu_logiciel(audio, nullptr, false, false, true), std::nullopt);
}

// Case and surrounding blanks do not count, so " Yes " forces software just as "1" does. The empty
// string and an unset variable both leave the choice to the other rules.
TEST(RenderRule, EnvironmentValuesThatForceSoftware) {
  struct Case {
    const char* value;
    bool forced;
  };
  for (const auto& c : std::vector<Case>{{" Yes ", true}, {"1", true}, {"TRUE", true}, {"oui", true},
                                         {"0", false}, {"no", false}, {"non", false}, {"", false},
                                         {nullptr, false}}) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    // Built inside the loop, so its destructor clears the variable before the next row sets its
    // own.
    EnvValue env(c.value);
    EXPECT_EQ(_force_par_environnement(), c.forced);
  }
}

// The steps build on one another, each emptying one more field of the same cue: number and name,
// then the name alone, then the id once the name is only blanks, then "?". The third step needs a
// new cue to come with an id that is not empty.
TEST(RenderRule, CueNamesInLogLines) {
  auto cue = video_cue();
  EXPECT_EQ(_nom_cue(*cue), "3 Intro");
  cue->number.clear();
  EXPECT_EQ(_nom_cue(*cue), "Intro");
  cue->name = "  ";
  EXPECT_EQ(_nom_cue(*cue), cue->id);
  cue->id.clear();
  EXPECT_EQ(_nom_cue(*cue), "?");
}

// Passes on machines with and without usable OpenGL: it checks that two calls agree and that a
// reason is given exactly when the probe says no, not which answer comes out.
TEST(OpenGlProbe, RunsOnceAndAnswersWithoutRaising) {
  const OpenGlProbe first = sonder_opengl();
  const OpenGlProbe again = sonder_opengl();
  EXPECT_EQ(first.utilisable, again.utilisable);
  EXPECT_EQ(first.pourquoi, again.pourquoi);
  EXPECT_EQ(first.utilisable, first.pourquoi.empty());
}

class Factory : public ::testing::Test {
 protected:
  // The last choice is kept outside the factory and outlives it, so without this reset a test that
  // expects no record could see the one left by the test before.
  void SetUp() override { detail::reset_dernier_rendu(); }
  // This runs before the fixture's members are destroyed, so windows waiting for deletion go while
  // the players and screens they were built with still exist.
  void TearDown() override {
    detail::reset_dernier_rendu();
    // The windows' holders released them to the event loop: let it delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::shared_ptr<FixedScreens> screens = std::make_shared<FixedScreens>(std::vector<QRect>{{0, 0, 800, 600}});
  test::FakePlayers players;
  // Read through the settings callback at each call, so a test may change it after the factory has
  // been made.
  bool gpu_setting = true;
  bool gpu_fails = false;
  OpenGlProbe probe{true, ""};
  int probes = 0;
  int gpu_made = 0;
  int software_made = 0;

  // Both kinds build the same plain window, so no test here needs OpenGL; the counters alone tell
  // which maker ran. The count goes up after the throw, so a refused GPU window leaves gpu_made at
  // 0. The count is held by reference and must outlive the returned maker.
  WindowMaker maker(int& count, bool can_fail) {
    return [this, &count, can_fail](const OutputWindowArgs& args) -> OutputWindowPtr {
      if (can_fail && gpu_fails) throw std::runtime_error("shader refused");
      ++count;
      return make_window_ptr<PlainOutputWindow>(args, OutputWindowServices{players.maker(), screens, {}, {}, {}});
    };
  }
  // The callbacks hold the fixture's address, so a factory must not outlive its test. The probe
  // and settings are fetched from the fixture when asked for, not copied here.
  WindowFactory factory() {
    WindowMakers m;
    m.software = maker(software_made, false);
    m.gpu = maker(gpu_made, true);
    m.probe = [this] {
      ++probes;
      return probe;
    };
    m.settings = [this] {
      auto s = std::make_shared<SettingsValues>();
      s->gpu_rendering = gpu_setting;
      return std::shared_ptr<const SettingsValues>(s);
    };
    return WindowFactory(m);
  }
};

TEST_F(Factory, GpuWhenTheRuleAllowsItAndRecordsIt) {
  LogCapture log;
  auto w = factory().make_output_window(*video_cue(), {});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(gpu_made, 1);
  EXPECT_EQ(software_made, 0);
  EXPECT_EQ(dernier_rendu(), (RenderChoice{"gpu", std::nullopt}));
  EXPECT_NE(log.text().find("[VideoEngine] rendu GPU pour la cue 3 Intro"), std::string::npos);
}

TEST_F(Factory, GpuOffMakesSoftwareWithoutALine) {
  gpu_setting = false;
  LogCapture log;
  auto w = factory().make_output_window(*video_cue(), {});
  EXPECT_EQ(software_made, 1);
  EXPECT_EQ(probes, 0) << "a machine kept in software never probes OpenGL";
  EXPECT_EQ(dernier_rendu(), (RenderChoice{"logiciel", "gpu_desactive"}));
  EXPECT_EQ(log.text().find("[VideoEngine]"), std::string::npos);
}

// Two reasons hold at once, the setting being off and the variable being set; the record must name
// the environment.
TEST_F(Factory, EnvironmentBeatsTheSettingAndSaysSo) {
  gpu_setting = false;
  EnvValue env("yes");
  LogCapture log;
  auto f = factory();
  EXPECT_FALSE(f._gpu_active());
  auto w = f.make_output_window(*video_cue(), {});
  EXPECT_EQ(dernier_rendu(), (RenderChoice{"logiciel", "force_environnement"}));
  // The expected text says "=1" although the variable holds "yes": it is fixed wording, not an
  // echo of the value.
  EXPECT_NE(log.text().find("[VideoEngine] rendu logiciel pour la cue 3 Intro : forcé par TVX_RENDU_LOGICIEL=1"),
            std::string::npos);
}

TEST_F(Factory, PreviewsLogButOnlyPreviewOnlyWindowsAreRecorded) {
  LogCapture log;
  auto f = factory();
  OutputWindowArgs preview;
  preview.preview = true;
  auto a = f.make_output_window(*video_cue(), preview);
  // This check has to come before the preview-only window, which does leave a record.
  EXPECT_EQ(dernier_rendu(), std::nullopt);
  EXPECT_NE(log.text().find("accélération GPU activée mais non utilisée : apercu"), std::string::npos);
  OutputWindowArgs hidden;
  hidden.preview_only = true;
  auto b = f.make_output_window(*video_cue(), hidden);
  EXPECT_EQ(dernier_rendu(), (RenderChoice{"logiciel", "previsualisation"}));
  EXPECT_EQ(gpu_made, 0);
}

TEST_F(Factory, UnusableOpenGlOrAFailingGpuWindowFallsBackToSoftware) {
  struct Case {
    const char* name;
    OpenGlProbe probe;
    bool gpu_fails;
    const char* reason_text;
  };
  for (const auto& c : std::vector<Case>{{"probe says no", {false, "contexte OpenGL impossible à créer"}, false,
                                          "contexte OpenGL impossible à créer"},
                                         {"constructor fails", {true, ""}, true, "shader refused"}}) {
    SCOPED_TRACE(c.name);
    probe = c.probe;
    gpu_fails = c.gpu_fails;
    software_made = 0;
    LogCapture log;
    auto f = factory();
    // Two windows from one factory show that a failure is not remembered as a reason to skip the
    // GPU attempt or its warning.
    for (int i = 0; i < 2; ++i) {
      auto w = f.make_output_window(*video_cue(), {});
      ASSERT_NE(w, nullptr);
    }
    EXPECT_EQ(software_made, 2) << "each window tries the GPU again and falls back again";
    EXPECT_EQ(gpu_made, 0);
    EXPECT_EQ(dernier_rendu(), (RenderChoice{"logiciel", "opengl_indisponible"}));
    const std::string text = log.text();
    const std::string warning = std::string("[VideoEngine] fenêtre GPU (OpenGL) impossible à créer pour la cue 3 "
                                            "Intro, repli sur le rendu logiciel : ") +
                                c.reason_text;
    const auto first = text.find(warning);
    ASSERT_NE(first, std::string::npos);
    // Searching from one character past the first match finds the second window's warning.
    EXPECT_NE(text.find(warning, first + 1), std::string::npos);
    EXPECT_NE(text.find("non utilisée : opengl_indisponible"), std::string::npos);
  }
}

// Under Mesa's processor rasterisers the software window takes every surface it draws
// through its map; spherical media and the shape-mapping aid stay on the GPU window.
TEST_F(Factory, ASoftwareRasteriserGivesTheFasterWindow) {
  const auto surface_with = [](const std::function<void(VideoSurface&)>& set) {
    auto s = std::make_shared<VideoSurface>();
    set(*s);
    return std::shared_ptr<const VideoSurface>(s);
  };
  const std::shared_ptr<const VideoSurface> none;
  const auto plain = surface_with([](VideoSurface&) {});
  // The grid size is set before ensure_warp_points, which takes no argument and so has to work
  // from the surface's own fields.
  const auto warped = surface_with([](VideoSurface& s) {
    s.warp_enabled = true;
    s.warp_cols = 16;
    s.warp_rows = 9;
    s.ensure_warp_points();
    s.blend_left = s.blend_right = 0.1;
  });
  const auto ball = surface_with([](VideoSurface& s) { s.forme = "boule"; });
  // Differs from the masked surface below by forme_force alone: at 0.5 the triangle needs the GPU
  // window, at the default it can go to software.
  const auto bent = surface_with([](VideoSurface& s) {
    s.forme = "triangle";
    s.forme_force = 0.5;
  });
  const auto masked = surface_with([](VideoSurface& s) { s.forme = "triangle"; });
  struct Case {
    const char* gl_renderer;
    std::shared_ptr<const VideoSurface> surface;
    bool gpu;
  };
  // The Radeon row also contains "LLVM" yet must stay on the GPU, so that word alone cannot mark a
  // software rasteriser. An empty renderer name counts as a real GPU.
  const std::vector<Case> cases{
      {"llvmpipe (LLVM 15.0.6, 256 bits)", none, false},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", plain, false},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", warped, false},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", masked, false},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", ball, true},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", bent, true},
      {"softpipe", plain, false},
      {"Software Rasterizer (swrast)", warped, false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", plain, true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", warped, true},
      {"", plain, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gl_renderer << ", surface " << (c.surface ? c.surface->forme : "none"));
    probe = OpenGlProbe{true, "", c.gl_renderer};
    gpu_made = software_made = 0;
    LogCapture log;
    OutputWindowArgs args;
    args.surface = c.surface;
    // Binding the temporary to a const reference keeps it alive to the end of this pass, and shows
    // that both calls below work on a const factory.
    const WindowFactory& made = factory();
    auto w = made.make_output_window(*video_cue(), args);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(gpu_made, c.gpu ? 1 : 0);
    EXPECT_EQ(software_made, c.gpu ? 0 : 1);
    // The rule a GO asks of a preloaded window gives the same answer: the window
    // prepared ahead is the one the GO keeps.
    EXPECT_EQ(made._should_use_gl(*video_cue(), c.surface.get(), false, false), c.gpu);
    if (c.gpu) {
      EXPECT_EQ(dernier_rendu(), (RenderChoice{"gpu", std::nullopt}));
    } else {
      EXPECT_EQ(dernier_rendu(), (RenderChoice{"logiciel", "rasteriseur_logiciel"}));
      EXPECT_NE(log.text().find("non utilisée : rasteriseur_logiciel"), std::string::npos);
      // Software is a choice here, not a fall-back, so the warning about a failed GPU window must
      // be absent.
      EXPECT_EQ(log.text().find("fenêtre GPU (OpenGL) impossible"), std::string::npos);
    }
  }
}

// The gpu maker is left empty. The probe would answer yes, yet it is not even asked, and the
// recorded reason is the same as for unusable OpenGL.
TEST_F(Factory, WithoutAGpuRendererEveryWindowIsSoftware) {
  WindowMakers m;
  m.software = maker(software_made, false);
  m.probe = [this] {
    ++probes;
    return OpenGlProbe{true, ""};
  };
  m.settings = [] { return std::make_shared<const SettingsValues>(); };
  auto w = WindowFactory(m).make_output_window(*video_cue(), {});
  EXPECT_EQ(software_made, 1);
  EXPECT_EQ(probes, 0);
  EXPECT_EQ(dernier_rendu(), (RenderChoice{"logiciel", "opengl_indisponible"}));
}

// Runs all 16 combinations and checks that the two methods agree, not which reason is given. The
// rotation is on rot_x, where the table of reasons uses rot_z.
TEST_F(Factory, ShouldUseGlExactlyWhenThereIsNoReason) {
  auto f = factory();
  for (bool setting : {false, true})
    for (bool preview : {false, true})
      for (bool preview_only : {false, true})
        for (double rot : {0.0, 5.0}) {
          gpu_setting = setting;
          auto cue = video_cue();
          cue->rot_x = rot;
          EXPECT_EQ(f._should_use_gl(*cue, nullptr, preview, preview_only),
                    !f._raison_rendu(*cue, nullptr, preview, preview_only).has_value());
        }
}

// With no screen left, building the software window throws. Nothing comes after software to fall
// back on, so the exception must pass through the factory unchanged. The gpu and probe callbacks
// stay empty because the setting is off.
TEST_F(Factory, ASoftwareWindowThatFailsReachesTheCaller) {
  screens->set({});
  gpu_setting = false;
  WindowMakers m;
  m.settings = [] {
    auto s = std::make_shared<SettingsValues>();
    s->gpu_rendering = false;
    return std::shared_ptr<const SettingsValues>(s);
  };
  m.software = [this](const OutputWindowArgs& args) {
    return make_window_ptr<PlainOutputWindow>(args, OutputWindowServices{players.maker(), screens, {}, {}, {}});
  };
  EXPECT_THROW(WindowFactory(m).make_output_window(*video_cue(), {}), NoScreenError);
}

}  // namespace
}  // namespace tvx
