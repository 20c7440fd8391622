// The preview monitor as the engines hold it: mirrors of the window's state written on
// the GUI thread (at show, hide, close, a source chosen and the rehearsal switch), read
// by the engines on whatever thread starts a player, and the video players' start and
// stop notifications handed to the window while it exists.
//
// Threads: the setters and the notifications run on the GUI thread; the readers run on
// any thread. The engines hold the link by shared_ptr, so it outlives the window.
#pragma once

#include <QPointer>

#include <atomic>
#include <memory>
#include <optional>

#include "video/player/cue_player.h"
#include "video/player/previewed_engine.h"

namespace tvx::ui {

class PreviewMonitorWindow;

class PreviewMonitorLink final : public PreviewMonitor {
 public:
  // GUI thread: mirrors of the window's state.
  void set_visible(bool visible);
  void set_source(const std::optional<PreviewSource>& source);
  void set_rehearsal(bool on);
  // GUI thread: notifications reach this window until it is gone or detached.
  void set_window(PreviewMonitorWindow* window) { window_ = window; }

  // Any thread.
  bool is_visible() const override { return visible_.load(); }
  std::optional<PreviewSource> current_source() const override;
  // Visible, watching a source and asked for by the rehearsal switch.
  bool preview_only() const override { return preview_only_.load(); }
  bool shows_source() const override { return preview_only_.load(); }
  bool rehearsal() const { return rehearsal_.load(); }

  // GUI thread, from the video players: one composition at once.
  void notify_player_started() override;
  void notify_player_stopped() override;

 private:
  void update();

  std::atomic<bool> visible_{false};
  std::atomic<bool> rehearsal_{false};
  std::atomic<bool> preview_only_{false};
  std::atomic<std::shared_ptr<const PreviewSource>> source_;
  QPointer<PreviewMonitorWindow> window_;
};

}  // namespace tvx::ui
