// What the preview monitor and the engines whose players show pictures (video, live
// video, image, text) see of each other: the monitor as the engines read it, and the
// preview side of the engines whose players sit in a registry. What the monitor asks
// of an engine is the contract's (PreviewedEngine); each engine reads of the monitor
// only what its players need.
//
// Threads: as each line says; the monitor's readers run on any thread.
#pragma once

#include <memory>
#include <vector>

#include "contract/previewed_engine.h"
#include "video/player/cue_player.h"
#include "video/player/player_window.h"

namespace tvx {

// The preview monitor as the video engine reads it (it stands in for the monitor window
// until that exists).
class EnginePreviewMonitor : public PlayerMonitor {
 public:
  // Any thread: the monitor is visible and shows a chosen output or surface.
  virtual bool shows_source() const = 0;
};

// The whole monitor, as it is handed to every engine: the image, text and live engines
// read its view, the video engine its source and its players tell it.
class PreviewMonitor : public PreviewMonitorView, public EnginePreviewMonitor {};

// The preview side of the engines whose players sit in a CuePlayerRegistry (image, text,
// live video): the monitor kept in a slot for the players that start, the registry's
// windows in the order the players were added.
class RegistryPreviewedEngine : public PreviewedEngine {
 public:
  void set_preview_monitor(std::shared_ptr<PreviewMonitor> monitor) override { monitor_.set(std::move(monitor)); }
  // Any thread: a player started now opens off-screen, seen only in the monitor.
  bool _is_preview_only() const { return monitor_.is_preview_only(); }
  std::vector<ListedWindow> player_windows() const override { return players_.windows(); }

 protected:
  // `players`: the engine's own registry, which lives as long as the engine.
  explicit RegistryPreviewedEngine(const CuePlayerRegistry& players) : players_(players) {}

 private:
  const CuePlayerRegistry& players_;
  PreviewMonitorSlot monitor_;
};

}  // namespace tvx
