// The main window's preview monitor: a new monitor at each opening over the open show's
// engines. It joins the video, live-video, image and text engines (those of every show
// opened while it is open), starts on the source the previous monitor of the same main
// window was left on, and lets go of all four engines when it closes.
//
// Threads: GUI thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "ui/panels/panel_interfaces.h"
#include "video/player/cue_player.h"

class QWidget;

namespace tvx {
class ShowSession;
class PlaybackEngine;
class Screens;
}  // namespace tvx

namespace tvx::ui {

class PreviewMonitorWindow;
struct PreviewEngines;

// The engines of a playback engine that the monitor composes (any may be missing).
PreviewEngines preview_engines_of(const PlaybackEngine* engine);

// The last source a monitor reported, kept by one main window for its lifetime.
struct PreviewMemory {
  std::optional<PreviewSource> last_source;
};

// A monitor over `session`'s engines, its sources listed from `screens` (null: the
// application's), not shown yet.
std::unique_ptr<SideWindowInterface> make_preview_monitor(ShowSession& session, QWidget* parent,
                                                          std::shared_ptr<PreviewMemory> memory,
                                                          std::shared_ptr<const Screens> screens = nullptr);

// The main window's factory: each factory keeps its own memory of the last source, so
// one per main window.
std::function<std::unique_ptr<SideWindowInterface>(ShowSession&, QWidget*)> preview_monitor_factory();

// The monitor window inside a side window made here (tests); null for another one.
PreviewMonitorWindow* preview_window_of(SideWindowInterface* side);

}  // namespace tvx::ui
