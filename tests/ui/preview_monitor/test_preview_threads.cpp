// The engines ask the monitor's state on the threads that start their players (a GO's
// worker) while the monitor opens, changes source, flips its rehearsal switch, hides
// and closes on the GUI thread: they read the link's mirrors only, never the window.
// Run under ThreadSanitizer by the test script.
#include <QCoreApplication>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "ui/preview_monitor/preview_composer.h"
#include "ui/preview_monitor/preview_link.h"
#include "ui/preview_monitor/preview_monitor_window.h"
#include "video/image_text/image_engine.h"
#include "video/image_text/text_engine.h"
#include "video/live_inputs/in_video_engine.h"
#include "video/player/screens.h"
#include "video/player/video_engine.h"

namespace tvx::ui {
namespace {

// Four workers, one for each engine, ask without pause while this thread runs 20 full lives of a
// monitor. The expectations on the way check the answers at settled points; the overlap itself is
// what ThreadSanitizer watches.
TEST(PreviewMonitorThreads, EnginesAskTheStateWhileTheMonitorOpensChangesAndCloses) {
  // Nothing is played: the engines are asked only.
  const CallInMain nowhere = [](std::function<void()>) {};
  // An opener that makes no window is enough, as no cue is ever started.
  const OpenCueWindow none = [](const Cue&, bool, std::function<void()>) -> OutputWindowPtr { return nullptr; };
  VideoEngine::Services video_services;
  video_services.call_in_main = nowhere;
  auto video = std::make_shared<VideoEngine>(std::move(video_services));
  auto image = std::make_shared<ImageEngine>(ImageEngine::Services{nowhere, none});
  auto text = std::make_shared<TextEngine>(TextEngine::Services{nowhere, none, [](const Cue&) { return 0; }, {}});
  InVideoEngine::Services live;
  live.player.windows = {nowhere, none};
  auto invideo = std::make_shared<InVideoEngine>(std::move(live));
  const PreviewEngines engines{video, invideo, image, text};

  auto screens = std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, 1920, 1080)});
  Settings& settings = Settings::get();
  auto out = std::make_shared<VideoOutput>();
  out->id = "out-threads";
  // The settings are changed before the workers start and put back after they are joined, so no
  // write to them overlaps the workers' lives.
  const RecordList<VideoOutput> saved = settings.video_outputs;
  settings.video_outputs = {out};

  std::atomic<bool> done{false};
  std::atomic<long> yes{0};
  std::atomic<long> asked{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    // i is captured by value: the loop goes on changing its own while the thread reads which
    // engine is its to ask.
    workers.emplace_back([&, i] {
      while (!done.load()) {
        bool only = false;
        switch (i) {
          case 0: only = video->_is_preview_only(); break;
          case 1: only = image->_is_preview_only(); break;
          case 2: only = text->_is_preview_only(); break;
          default: only = invideo->_is_preview_only(); break;
        }
        asked.fetch_add(1);
        if (only) yes.fetch_add(1);
      }
    });
  }

  for (int round = 0; round < 20; ++round) {
    // A new link each round, set while the workers run, so replacing the link is exercised along
    // with changes to its state.
    auto link = std::make_shared<PreviewMonitorLink>();
    video->set_preview_monitor(link);
    image->set_preview_monitor(link);
    text->set_preview_monitor(link);
    invideo->set_preview_monitor(link);
    // The lambdas refer to engines and settings, locals that outlive the window, which is deleted
    // by hand at the end of the round.
    auto* window = new PreviewMonitorWindow(
        PreviewComposer([&engines] { return engine_windows(engines); },
                        [&settings]() -> const SettingsValues& { return settings; }),
        link, [&settings]() -> const SettingsValues& { return settings; }, screens);
    window->refresh_sources();
    window->show();
    window->set_rehearsal(true);
    window->_select_source(PreviewSource{"output", "out-threads"}, QStringLiteral("Sortie"));
    // No event has been processed since the switch was set, so the engines must see the new state
    // at once, not at the next tick.
    EXPECT_TRUE(image->_is_preview_only());
    QCoreApplication::processEvents();
    window->_select_source(std::nullopt, QStringLiteral("- Aucune source -"));
    window->_select_source(PreviewSource{"output", "out-threads"}, QStringLiteral("Sortie"));
    window->set_rehearsal(false);
    window->set_rehearsal(true);
    window->hide();
    window->show();
    window->close();
    // The switch is still on here; closing the window is what turns the answer to false.
    EXPECT_FALSE(video->_is_preview_only());
    // The link outlives the window, so a worker may ask in between and must get its answer without
    // the window.
    delete window;
    // The engines let go while their threads still ask.
    video->set_preview_monitor(nullptr);
    image->set_preview_monitor(nullptr);
    text->set_preview_monitor(nullptr);
    invideo->set_preview_monitor(nullptr);
  }
  // Set before the joins, which would otherwise wait for ever. The joins come before the engines
  // and counters that the workers use go out of scope.
  done = true;
  for (std::thread& t : workers) t.join();
  settings.video_outputs = saved;
  // Guards against a run in which no worker ever asked, which would prove nothing.
  EXPECT_GT(asked.load(), 0);
  EXPECT_FALSE(text->_is_preview_only());
}

}  // namespace
}  // namespace tvx::ui
