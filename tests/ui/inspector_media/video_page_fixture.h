// The video and stream pages offscreen over a show session whose playback engine has
// the real video engine (software output windows) and the audio engine on its offline
// device, a clip made by ffmpeg, and the waveform stand-in of the audio page's tests.
#pragma once

#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "audio/console/console_clipboard.h"
#include "audio_page_fixture.h"
#include "playback/dispatcher.h"
#include "support/audio_media.h"
#include "support/event_pump.h"
#include "ui/inspector_media/media_thumbnail.h"
#include "ui/inspector_media/video_pages.h"
#include "video/player/engine_windows.h"
#include "video/player/video_engine.h"
#include "video/player/video_thumb.h"
#include "video/player/window_factory.h"
#include "video/render/software_output_window.h"
#include "video/render/video_effects.h"
#include "support/need_program.h"

namespace tvx::ui::testing {

// Its soundtracks play through `audio` (an audio engine's services).
inline std::shared_ptr<VideoEngine> software_video_engine(std::shared_ptr<const AudioServices> audio) {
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

// A clip with picture and sound, made once per process: ffmpeg's test pattern, or a
// plain colour when `colour` names one.
inline const std::string& test_clip(const std::string& size = "320x240", const std::string& colour = {}) {
  static std::map<std::string, std::string> made;
  auto& path = made[size + colour];
  if (path.empty()) {
    static tvx::testing::TempFolder dir{"tvx-vpage-clip"};
    path = (dir.path() / ("clip-" + size + colour + ".mp4")).string();
    const std::string picture = colour.empty() ? "testsrc=size=" + size + ":rate=25:duration=20"
                                               : "color=c=" + colour + ":size=" + size + ":rate=25:duration=20";
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i " + picture +
                                " -f lavfi -i sine=frequency=440:sample_rate=48000:duration=20 "
                                "-c:v mpeg4 -q:v 5 -c:a aac -shortest \"" + path + "\"";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire le clip");
  }
  return path;
}

class VideoPageFixture : public ::testing::Test {
 public:
  void SetUp() override {
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
    Settings::get().autosave_enabled = false;
    Settings::get().osc_server_enabled = false;
    offline.warm_up();
    set_waveform_factory([this](QWidget* parent) {
      waveform = new FakeWaveform(parent);
      return waveform;
    });
    video = software_video_engine(offline.engine->services());
    SessionServices services(show_prompts, Settings::get());
    services.make_engines = [this] { return engines(); };
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    panel = std::make_unique<InspectorPanel>(*session, prompts);
    register_media_pages();
    set_thumbnail_factory(thumbnail_of<VideoThumb>());
  }
  void TearDown() override {
    if (video) video->shutdown();
    panel.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    set_waveform_factory({});
    set_thumbnail_factory({});
  }

  // The engines of the session's playback engine, made before SetUp makes the session.
  virtual EngineSet engines() {
    EngineSet set;
    set.audio = offline.engine;
    set.video = video;
    return set;
  }

  template <class C = VideoCue>
  std::shared_ptr<C> show(std::shared_ptr<C> cue) {
    session->cuelist()->add_cue(cue);
    panel->load_cue(cue->id);
    return cue;
  }

  template <class W>
  W* field(const std::string& name) const {
    auto* w = dynamic_cast<W*>(panel->page_widget(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // The cue's player with its window and sound running, as a GO starts it.
  void play(const std::shared_ptr<VideoCue>& cue) {
    video->play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
    ASSERT_TRUE(tvx::testing::pump_until(
        [&] { return video->picture_target(cue->id) && video->soundtrack(cue->id) == Soundtrack::RUNNING; }, 30.0));
  }
  void preview(const std::shared_ptr<VideoCue>& cue) {
    video->preview(cue);
    ASSERT_TRUE(tvx::testing::pump_until([&] { return video->picture_target(cue->id + "_preview") != nullptr; }, 30.0));
  }

  tvx::testing::OfflineEngine offline{tvx::testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})};
  std::shared_ptr<VideoEngine> video;
  test::ScriptedShowPrompts show_prompts;
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
  FakeWaveform* waveform = nullptr;
};

}  // namespace tvx::ui::testing
