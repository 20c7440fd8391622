// The text, image and live input pages offscreen over a show session whose playback
// engine has the real text and image engines on software output windows.
#pragma once

#include <QCoreApplication>
#include <QSignalSpy>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "core/models/json_values.h"
#include "core/settings.h"
#include "playback/dispatcher.h"
#include "session/show_session.h"
#include "support/event_pump.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/inspector_media/media_thumbnail.h"
#include "video/image_text/image_engine.h"
#include "video/image_text/text_engine.h"
#include "video/image_text/text_image.h"
#include "video/player/cue_player.h"
#include "video/player/video_thumb.h"
#include "video/player/window_factory.h"
#include "video/render/software_output_window.h"
#include "video/render/video_effects.h"

namespace tvx::ui::testing {

// Builds an inspector panel over a show session whose engine set carries a text and an image
// engine drawing into software windows. A test adds a cue with show(), edits it through the
// widgets that field() finds, and reads the outcome from the cue or the engines. Each text render
// passes through a recording function, so tests can also count renders and see the last text
// drawn. The engines must exist before the session, which gets them through engines(); TearDown
// stops them before it drops the panel and then the session.
inline std::shared_ptr<const WindowFactory> software_windows() {
  WindowMakers makers;
  OutputWindowServices services;
  services.apply_effect = video_effects::apply_effect;
  makers.software = [services](const OutputWindowArgs& args) { return make_software_window(args, services); };
  return std::make_shared<const WindowFactory>(std::move(makers));
}

// The keys whose values differ between two records of a cue.
inline std::set<std::string> changed_fields(const Json& before, const Json& after) {
  std::set<std::string> keys;
  // Added and changed keys come from this pass, removed ones from the next: {a:1, b:2} against
  // {b:3, c:4} gives b and c here, then a.
  for (const auto& [key, value] : after.items()) {
    // contains() is tested first so that before[key] is never read for a missing key.
    if (!before.contains(key) || before[key] != value) keys.insert(key);
  }
  for (const auto& [key, value] : before.items()) {
    if (!after.contains(key)) keys.insert(key);
  }
  return keys;
}

class VisualPageFixture : public ::testing::Test {
 public:
  void SetUp() override {
    // Changed on the shared settings object before the session receives that same object below.
    Settings::get().autosave_enabled = false;
    Settings::get().osc_server_enabled = false;
    Dispatcher& dispatcher = Dispatcher::instance();
    CallInMain call_in_main = [&dispatcher](std::function<void()> fn) { dispatcher.call_in_main(std::move(fn)); };
    auto windows = software_windows();
    TextEngine::Services text_services{call_in_main, factory_cue_windows(windows), [](const Cue&) { return 0; },
                                       [this](const TextCue& cue, int w, int h) {
                                         {
                                           // The lock covers just the push, so render_count() and
                                           // last_render() need not wait for the drawing itself.
                                           std::lock_guard lock(renders_mutex);
                                           renders.push_back(cue.text);
                                         }
                                         return render_text_image(cue, w, h);
                                       }};
    text = std::make_shared<TextEngine>(std::move(text_services));
    image = std::make_shared<ImageEngine>(ImageEngine::Services{call_in_main, factory_cue_windows(windows)});
    SessionServices services(show_prompts, Settings::get());
    // Goes through the virtual engines(), so a derived fixture can supply another set; text and
    // image are already assigned by then.
    services.make_engines = [this] { return engines(); };
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    panel = std::make_unique<InspectorPanel>(*session, prompts);
    register_media_pages();
    set_thumbnail_factory(thumbnail_of<VideoThumb>());
  }
  void TearDown() override {
    if (text) text->stop_all();
    if (image) image->stop_all();
    // Keeps events running after the stop requests until the text engine has no player left, for
    // ten seconds at most.
    tvx::testing::pump_until([&] { return text->player_count() == 0; }, 10.0);
    // The panel was built on *session, so it goes first.
    panel.reset();
    session.reset();
    // Runs the deletions queued with deleteLater() now, since no event loop is running here to do
    // it before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    set_thumbnail_factory({});
  }

  virtual EngineSet engines() {
    EngineSet set;
    set.text = text;
    set.image = image;
    return set;
  }

  template <class C>
  std::shared_ptr<C> show(std::shared_ptr<C> cue) {
    // The cue has to be in the list first, because the panel is given its id alone.
    session->cuelist()->add_cue(cue);
    panel->load_cue(cue->id);
    return cue;
  }

  template <class W>
  W* field(const std::string& name) const {
    auto* w = dynamic_cast<W*>(panel->page_widget(name));
    // A missing widget or one of another type fails the test without stopping it, and the caller
    // still receives null.
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  std::size_t render_count() {
    std::lock_guard lock(renders_mutex);
    return renders.size();
  }
  std::string last_render() {
    std::lock_guard lock(renders_mutex);
    // Returned by value, so the text stays valid when a later render grows the vector.
    return renders.empty() ? std::string() : renders.back();
  }

  // Guards renders; both are declared before the text engine, whose render function writes to
  // them, and so are destroyed after the fixture's pointer to it.
  std::mutex renders_mutex;
  std::vector<std::string> renders;
  std::shared_ptr<TextEngine> text;
  std::shared_ptr<ImageEngine> image;
  // The session and the panel are built on these prompts, so they are declared ahead of both.
  test::ScriptedShowPrompts show_prompts;
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
};

}  // namespace tvx::ui::testing
