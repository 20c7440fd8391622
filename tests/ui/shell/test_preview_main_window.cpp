// The monitor as the main window opens it: the preview button makes a monitor over the
// show's engines, closing it (its own close or the button) lets all of them go and
// unchecks the button, and the next monitor starts on the source the last one showed.
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "playback/dispatcher.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/preview_monitor/preview_monitor_window.h"
#include "ui/preview_monitor/preview_side_window.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window.h"
#include "ui/shell/open_show.h"
#include "video/image_text/image_engine.h"
#include "video/image_text/text_engine.h"
#include "video/live_inputs/in_video_engine.h"
#include "video/player/video_engine.h"

namespace tvx::ui {
namespace {

// The four engines are made here and handed to the show by make_engines, so the test holds the
// same objects as the window and can read _is_preview_only on them while it clicks the toolbar
// button. The flag is followed through one monitor's life: opened, source selected, rehearsal on,
// closed. A second monitor is closed by the button and a third is left open for the shut-down,
// which covers the other ways out.
TEST(PreviewMonitorInMainWindow, TheButtonOpensAMonitorOverTheShowsEnginesAndItsCloseLetsThemGo) {
  quiet_window_settings();
  Settings& settings = Settings::get();
  // Settings::get() hands out state shared by the whole process, so the outputs found here are put
  // back on the last line.
  const RecordList<VideoOutput> saved = settings.video_outputs;
  auto out = std::make_shared<VideoOutput>();
  out->id = "out-main";
  out->name = "Salle";
  settings.video_outputs = {out};

  // Work sent to the main thread is dropped and no output window is ever made, so the engines need
  // no screen.
  const CallInMain nowhere = [](std::function<void()>) {};
  const OpenCueWindow none = [](const Cue&, bool, std::function<void()>) -> OutputWindowPtr { return nullptr; };
  VideoEngine::Services video_services;
  video_services.call_in_main = nowhere;
  auto video = std::make_shared<VideoEngine>(std::move(video_services));
  auto image = std::make_shared<ImageEngine>(ImageEngine::Services{nowhere, none});
  auto text = std::make_shared<TextEngine>(TextEngine::Services{nowhere, none, [](const Cue&) { return 0; }, {}});
  InVideoEngine::Services live;
  live.player.windows = {nowhere, none};
  auto invideo = std::make_shared<InVideoEngine>(std::move(live));
  // True when all four engines agree with `want`. With one engine on and three off, both
  // all_say(true) and all_say(false) fail, so a partial change cannot pass.
  const auto all_say = [&](bool want) {
    return video->_is_preview_only() == want && image->_is_preview_only() == want &&
           text->_is_preview_only() == want && invideo->_is_preview_only() == want;
  };

  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  auto open_show = std::make_unique<OpenShow>(prompts, settings);
  open_show->session_services.assets = assets.path();
  // Captures the local pointers by reference, so it must run while they are in scope. The test
  // keeps its own shares of the engines.
  open_show->session_services.make_engines = [&] {
    EngineSet set;
    set.video = video;
    set.image = image;
    set.text = text;
    set.invideo = invideo;
    return set;
  };
  MainWindowServices services{open_show->prompts(), settings};
  services.assets = assets.path();
  services.panels.preview_monitor = preview_monitor_factory();
  QPointer<MainWindow> window = open_show->open(std::move(services));
  window->show();
  QPushButton* button = window->toolbars()._preview_btn;

  button->click();
  ASSERT_NE(window->preview_monitor(), nullptr);
  auto* monitor = preview_window_of(window->preview_monitor());
  ASSERT_NE(monitor, nullptr);
  EXPECT_TRUE(monitor->isVisible());
  EXPECT_TRUE(button->isChecked());
  EXPECT_FALSE(monitor->current_source().has_value()) << "the first monitor starts on no source";
  EXPECT_TRUE(all_say(false)) << "watching nothing, nothing leaves the screens";
  // The id is the one given to the output in the settings above.
  monitor->_select_source(PreviewSource{"output", "out-main"}, QStringLiteral("Salle"));
  EXPECT_TRUE(all_say(false)) << "watching an output leaves the stage as it is";
  monitor->set_rehearsal(true);
  EXPECT_TRUE(all_say(true)) << "the switch alone sends new cues off the screens";

  // Its own close box: every engine lets go, the button unchecks.
  monitor->close();
  EXPECT_EQ(window->preview_monitor(), nullptr);
  EXPECT_FALSE(button->isChecked());
  EXPECT_TRUE(all_say(false));

  // The next one starts on the last source, the switch off again; the button closes it.
  button->click();
  // Fetched again: the earlier pointer belongs to the monitor that was closed.
  monitor = preview_window_of(window->preview_monitor());
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(monitor->current_source(), (std::optional<PreviewSource>(PreviewSource{"output", "out-main"})));
  EXPECT_FALSE(monitor->rehearsal());
  // Switched on again so that the button's close has something to release; otherwise the last
  // all_say(false) would hold without it.
  monitor->set_rehearsal(true);
  EXPECT_TRUE(all_say(true));
  button->click();
  EXPECT_EQ(window->preview_monitor(), nullptr);
  EXPECT_FALSE(button->isChecked());
  EXPECT_TRUE(all_say(false));

  // Open at shut-down: closed with the window.
  button->click();
  // Taken before the clean-up, after which preview_monitor() is null. The QPointer turns null if
  // the widget is deleted at once; a widget still waiting for deletion must at least be hidden.
  QPointer<QWidget> open_at_quit = window->preview_monitor()->widget();
  window->_shutdown_cleanup();
  EXPECT_EQ(window->preview_monitor(), nullptr);
  EXPECT_TRUE(open_at_quit.isNull() || !open_at_quit->isVisible());
  // The window goes before the OpenShow that opened it. No event loop runs here, so the deferred
  // deletions are then delivered by hand.
  delete window.data();
  open_show.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settings.video_outputs = saved;
}

}  // namespace
}  // namespace tvx::ui
