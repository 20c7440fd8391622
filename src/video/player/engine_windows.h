// The output windows a video player drives, made by the window factory: the adapter
// from the output-window contract to what a player asks of its window, and the video
// engine's services built on one factory.
//
// Threads: the window and its adapter are GUI-thread objects; the renderer rule
// (wants_gl) runs on any thread.
#pragma once

#include <functional>
#include <memory>

#include "video/player/output_common.h"
#include "video/player/player_window.h"
#include "video/player/surfaces.h"
#include "video/player/video_engine.h"

namespace tvx {

class WindowFactory;

// A contract window as a player's window. The player owns the adapter, which holds
// the window; the window's close sequence runs the player's close callback.
class OutputPlayerWindow final : public PlayerWindow {
 public:
  explicit OutputPlayerWindow(OutputWindowPtr window);
  ~OutputPlayerWindow() override;

  MediaPlayer& media() override;
  QObject* qobject() override;
  double frame_rate() const override;
  void set_on_close(std::function<void()> on_close) override;
  void apply_geometry(const Cue& saved) override;
  void show_and_raise() override;
  void when_first_picture_shown(std::function<void()> shown) override;
  void hide() override;
  bool may_show_now() const override;
  bool made_as_now(const Cue& saved) const override;
  void set_stage_place(std::shared_ptr<StagePlace> place) override;
  void when_stage_misfits(std::function<void()> misfit) override;
  void stop_conversion() override;
  void clear_picture() override;
  void release_buffers() override;
  void close_and_delete() override;

  const OutputWindowPtr& window() const { return _window; }
  // Run once, when the window is next shown (a preloaded window, at its GO).
  void announce_at_show(std::function<void()> announce) { _announce = std::move(announce); }
  // The window draws through OpenGL (the GPU renderer).
  bool is_gl() const;

 private:
  OutputWindowPtr _window;
  std::function<void()> _announce;
};

// What the video engine builds its windows with: the surface resolved, the factory's
// window for it, the factory's rule for reusing a preloaded window. A window of a GO
// sent to another screen than its surface's is announced once, when it shows.
VideoEngine::Services video_engine_services(CallInMain call_in_main, std::shared_ptr<const WindowFactory> factory,
                                            WindowPlacement placement = {});

}  // namespace tvx
