// The video page and the thumbnails:
// - BM_VideoThumbCached: a thumbnail shown from the process's cache, from load() to its
//   return (the pixmap set, the width fixed); target at most 0.5 ms;
// - BM_XvfbVideoPageOpacityDrag: under an X server (scripts/bench.sh --video-page), a
//   1080p video playing in the main window's engine with the software renderer, its
//   opacity dragged from the page at 120 steps a second for 5 s: GUI-thread time per
//   step, from the field's change to the return of the push (the cue written, the
//   window's listeners, the picture target set); target at most 4 ms. Skipped on the
//   offscreen platform.
// BM_InspectorLoadCue/video (bench_inspector.cpp) times the page's build.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/models/cue_media.h"
#include "playback/dispatcher.h"
#include "support/audio_player_fixture.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/inspector_media/media_thumbnail.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/toolkit/palette.h"
#include "video/player/engine_windows.h"
#include "video/player/video_engine.h"
#include "video/player/video_thumb.h"
#include "video/player/window_factory.h"
#include "video/render/software_output_window.h"
#include "video/render/video_effects.h"

namespace tvx::ui {
namespace {

using Clock = std::chrono::steady_clock;

// The program's media back end, chosen before the first media player of the process.
const bool ffmpeg_backend = [] { return setenv("QT_MEDIA_BACKEND", "ffmpeg", 0) == 0; }();

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void BM_VideoThumbCached(benchmark::State& state) {
  ensure_app();
  const QString paths[2] = {QStringLiteral("/bench/a.mp4"), QStringLiteral("/bench/b.mp4")};
  for (const QString& path : paths) {
    QPixmap pixmap(213, VideoThumb::THUMB_H);
    pixmap.fill(Qt::darkCyan);
    VideoThumb::thumb_cache().store(path, pixmap);
  }
  VideoThumb thumb;
  thumb.resize(400, VideoThumb::THUMB_H);
  thumb.show();
  QApplication::processEvents();
  std::vector<double> times;
  int i = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    thumb.load(paths[i++ % 2]);
    times.push_back(ms(Clock::now() - t0));
    state.PauseTiming();
    QApplication::processEvents();  // the repaint, as between two selections
    state.ResumeTiming();
  }
  state.counters["p50_ms"] = percentile(times, 0.50);
  state.counters["p99_ms"] = percentile(times, 0.99);
}
BENCHMARK(BM_VideoThumbCached)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Its soundtracks play through `audio` (an audio engine's services).
std::shared_ptr<VideoEngine> software_video_engine(std::shared_ptr<const AudioServices> audio) {
  Dispatcher& dispatcher = Dispatcher::instance();
  WindowMakers makers;
  OutputWindowServices services;
  services.apply_effect = video_effects::apply_effect;
  makers.software = [services](const OutputWindowArgs& args) { return make_software_window(args, services); };
  auto windows = std::make_shared<const WindowFactory>(std::move(makers));
  CallInMain call_in_main = [&dispatcher](std::function<void()> fn) { dispatcher.call_in_main(std::move(fn)); };
  VideoEngine::Services engine = video_engine_services(call_in_main, windows);
  engine.audio = std::move(audio);
  return std::make_shared<VideoEngine>(std::move(engine));
}

void BM_XvfbVideoPageOpacityDrag(benchmark::State& state) {
  (void)ffmpeg_backend;
  ensure_app();
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    state.SkipWithError("needs an X server: scripts/bench.sh --video-page");
    return;
  }
  set_theme("dark");
  register_media_pages();
  set_thumbnail_factory(thumbnail_of<VideoThumb>());
  tvx::testing::TempFolder dir("tvx-bench-vpage");
  const std::string clip = (dir.path() / "clip1080.mp4").string();
  const std::string command =
      "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=1920x1080:rate=30:duration=30 -f lavfi -i "
      "sine=frequency=440:sample_rate=48000:duration=30 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "
      "-shortest \"" + clip + "\"";
  if (std::system(command.c_str()) != 0) {
    state.SkipWithError("ffmpeg could not make the clip");
    return;
  }
  tvx::testing::OfflineEngine offline(tvx::testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  offline.warm_up();
  tvx::testing::DevicePump device(offline.backend);
  auto video = software_video_engine(offline.engine->services());

  test::ScriptedPrompts prompts;
  auto open_show = std::make_unique<OpenShow>(prompts, quiet_window_settings());
  MainWindowServices services{open_show->prompts(), quiet_window_settings()};
  services.close_midi_inputs = [] {};
  open_show->session_services.make_engines = [&offline, video] {
    EngineSet set;
    set.audio = offline.engine;
    set.video = video;
    return set;
  };
  services.panels.inspector = [&prompts](ShowSession& session) { return make_inspector_panel(session, prompts); };
  auto* window = open_show->open(std::move(services));
  window->resize(1200, 800);
  window->show();
  auto cue = std::make_shared<VideoCue>();
  cue->file_path = clip;
  window->session().cuelist()->cues.push_back(cue);
  window->session().cuelist()->_renumber();
  QApplication::processEvents();
  auto* panel = dynamic_cast<InspectorPanel*>(window->layout()._inspector.get());
  panel->load_cue(cue->id);
  video->play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
  const auto started = Clock::now();
  while (!video->picture_target(cue->id) && Clock::now() - started < std::chrono::seconds(30)) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  if (!video->picture_target(cue->id)) {
    state.SkipWithError("the video did not start");
    return;
  }
  auto* opacity = dynamic_cast<QDoubleSpinBox*>(panel->page_widget("_vid_opacity"));
  const auto step = std::chrono::microseconds(1000000 / 120);
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (int i = 0; i < 600; ++i) {
      const double value = 0.2 + 0.8 * std::abs(((i % 80) - 40) / 40.0);
      const auto t0 = Clock::now();
      opacity->setValue(value);
      times.push_back(ms(Clock::now() - t0));
      // The picture paints and the frames arrive until the next mouse move.
      while (Clock::now() - t0 < step) QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
  }
  state.counters["p50_ms"] = percentile(times, 0.50);
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["max_ms"] = percentile(times, 1.0);
  auto target = video->picture_target(cue->id);
  state.counters["shown_opacity"] = target ? target->picture().opacity : -1.0;
  state.counters["cue_opacity"] = cue->opacity;
  video->stop_all(0.0);
  window->_shutdown_cleanup();
  delete window;
  QApplication::processEvents();
  video->shutdown();
}
BENCHMARK(BM_XvfbVideoPageOpacityDrag)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tvx::ui
