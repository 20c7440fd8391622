// The main window with its inspector panel, shown at 1600 x 900 in the dark theme, with
// the media pages and thumbnails the program registers: where the inspector's and the
// hostile texts' benchmarks select cues.
#pragma once

#include <memory>

#include <QApplication>

#include "core/settings.h"
#include "support/scripted_prompts.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/inspector_media/media_thumbnail.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/shell/open_show.h"
#include "ui/toolkit/palette.h"
#include "video/player/video_thumb.h"

namespace tvx::ui {

struct InspectorWindow {
  InspectorWindow() {
    set_theme("dark");
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.close_midi_inputs = [] {};
    services.panels.inspector = [this](ShowSession& session) { return make_inspector_panel(session, prompts); };
    window = open_show->open(std::move(services));
    window->resize(1600, 900);
    window->show();
    register_media_pages();
    set_thumbnail_factory(thumbnail_of<VideoThumb>());
    QApplication::processEvents();
    panel = dynamic_cast<InspectorPanel*>(window->layout()._inspector.get());
  }
  ~InspectorWindow() {
    window->_shutdown_cleanup();
    delete window;
    QApplication::processEvents();
  }
  InspectorWindow(const InspectorWindow&) = delete;
  InspectorWindow& operator=(const InspectorWindow&) = delete;

  test::ScriptedPrompts prompts;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
  MainWindow* window = nullptr;
  InspectorPanel* panel = nullptr;
};

}  // namespace tvx::ui
