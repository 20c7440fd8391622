// A surface editor offscreen on the settings of a temporary folder, with three outputs
// on two fixed screens side by side, scripted prompts and a clock the test moves.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QRect>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "platform/secret_store_linux.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/surfaces/surface_editor.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "video/player/screens.h"

namespace tvx::ui::testing {

class SurfaceEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.video_outputs.clear();
    settings.video_surfaces.clear();
    const char* names[] = {"Face", "Lointain", "Cour"};
    for (int i = 0; i < 3; ++i) {
      auto out = std::make_shared<VideoOutput>();
      out->name = names[i];
      out->screen_index = i;  // the third is past the last screen: the last one
      settings.video_outputs.push_back(out);
    }
  }
  void TearDown() override {
    editor.reset();
    (void)stop_all_mires();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A new surface in the settings, on output `output` (-1: none).
  std::shared_ptr<VideoSurface> add_surface(const std::string& name, int output = 0) {
    auto s = std::make_shared<VideoSurface>();
    s->name = name;
    if (output >= 0) s->output_id = settings.video_outputs[static_cast<std::size_t>(output)]->id;
    settings.video_surfaces.push_back(s);
    return s;
  }
  SurfaceEditor& make_editor() {
    editor = std::make_unique<SurfaceEditor>(
        SurfaceEditorServices{settings, prompts, screens, [this] { return now; }});
    return *editor;
  }
  void advance(std::chrono::milliseconds ms) { now += ms; }

  ::tvx::testing::TempFolder dir{"tvx-surface-editor"};
  std::shared_ptr<SecretStore> secrets = platform::make_secret_store(dir.path(), {.use_keyring = false});
  Settings settings{SettingsPaths::for_data_dir(dir.path()), secrets};
  test::ScriptedPrompts prompts;
  std::shared_ptr<FixedScreens> screens =
      std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)});
  std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
  std::unique_ptr<SurfaceEditor> editor;
};

// Waits (10 s at most) for the editor's mask file to be read; true once it is.
inline bool mask_read(const SurfaceEditor& e) {
  QElapsedTimer timer;
  timer.start();
  while (e._mask_reading_pending && timer.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return !e._mask_reading_pending;
}

}  // namespace tvx::ui::testing
