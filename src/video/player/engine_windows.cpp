/*
 * Adapts a factory-made output window to the interface a video player drives, and builds the video
 * engine's services on one factory and one placement. Most adapter methods forward straight to the
 * held window or its widget; the adapter's own state is a one-shot announcement that runs at the
 * next show. The opening service resolves the cue's surface, fills in the window arguments, wraps
 * the result and decides when a change of screen is announced. The other services choose the
 * renderer, watch the settings and give access to the window as a picture target.
 */
#include "video/player/engine_windows.h"

#include <QImage>
#include <QWidget>

#include <stdexcept>
#include <utility>

#include "video/player/surfaces.h"
#include "video/player/window_factory.h"

namespace tvx {

OutputPlayerWindow::OutputPlayerWindow(OutputWindowPtr window) : _window(std::move(window)) {
  // The other methods dereference the window, and some its player, without a check: they rely on
  // this throw.
  if (!_window || !_window->player()) throw std::invalid_argument("fenêtre de sortie sans lecteur");
}

OutputPlayerWindow::~OutputPlayerWindow() = default;

MediaPlayer& OutputPlayerWindow::media() { return *_window->player(); }

QObject* OutputPlayerWindow::qobject() { return _window->widget(); }

double OutputPlayerWindow::frame_rate() const { return _window->player()->frame_rate(); }

void OutputPlayerWindow::set_on_close(std::function<void()> on_close) { _window->_on_close_cb = std::move(on_close); }

void OutputPlayerWindow::apply_geometry(const Cue& saved) { _window->apply_geometry(saved); }

void OutputPlayerWindow::show_and_raise() {
  _window->show_on_output();
  // The slot is emptied before the call, so hiding and showing the window again announces nothing
  // more.
  if (auto announce = std::exchange(_announce, nullptr)) announce();
}

void OutputPlayerWindow::when_first_picture_shown(std::function<void()> shown) {
  _window->when_first_picture_shown(std::move(shown));
}

void OutputPlayerWindow::hide() { _window->widget()->hide(); }

bool OutputPlayerWindow::may_show_now() const { return _window->may_show_now(); }

bool OutputPlayerWindow::made_as_now(const Cue& saved) const { return _window->made_as_now(saved); }

void OutputPlayerWindow::set_stage_place(std::shared_ptr<StagePlace> place) {
  _window->set_stage_place(std::move(place));
}

void OutputPlayerWindow::when_stage_misfits(std::function<void()> misfit) {
  _window->when_stage_misfits(std::move(misfit));
}

void OutputPlayerWindow::stop_conversion() { _window->_arreter_conversion(); }

void OutputPlayerWindow::clear_picture() {
  _window->set_current_image(QImage());
  // Only schedules a repaint: the cleared picture reaches the screen on a later pass of the event
  // loop.
  _window->widget()->update();
}

void OutputPlayerWindow::release_buffers() { _window->release_render_buffers(); }

void OutputPlayerWindow::close_and_delete() {
  // The close sequence runs the close callback; the last holder's release deletes it.
  _window->widget()->close();
}

// Matches by class name up the inheritance chain, so a subclass of QOpenGLWidget counts too.
bool OutputPlayerWindow::is_gl() const { return _window->widget()->inherits("QOpenGLWidget"); }

VideoEngine::Services video_engine_services(CallInMain call_in_main, std::shared_ptr<const WindowFactory> factory,
                                            WindowPlacement placement) {
  // Replaced before the lambdas copy the pointer, so opening and the renderer rule share one
  // factory.
  if (!factory) factory = std::make_shared<WindowFactory>();
  VideoEngine::Services services;
  services.call_in_main = std::move(call_in_main);
  services.open_window = [factory, placement](const Cue& saved,
                                              const WindowRequest& request) -> std::shared_ptr<PlayerWindow> {
    const ResolvedSurface resolved = placement.resolve(saved);
    OutputWindowArgs args;
    args.screen_index = resolved.screen_index;
    args.surface = resolved.surface;
    args.screen_rect = resolved.combined_rect;
    args.on_close = request.on_close;
    args.preview = request.preview;
    args.preview_only = request.preview_only;
    // Made with no close callback: a preloaded window, shown at its GO; a GO's own
    // window is made unseen too, and shows with its first picture.
    const bool on_output = !request.preview && !request.preview_only;
    // On an output, a request with a close callback and at_first_picture false gives false;
    // without a callback it gives true whatever at_first_picture says. A preview or preview-only
    // request always gives false.
    args.prepared = on_output && (!request.on_close || request.at_first_picture);
    args.opaque_when_alone = on_output;
    args.stage = request.stage;
    auto window = std::make_shared<OutputPlayerWindow>(factory->make_output_window(saved, args));
    // A preloaded window is left out: it has no close callback yet and waits for show_and_raise().
    if (on_output && request.on_close && request.at_first_picture) window->window()->show_at_first_picture();
    // Only a window on its output lands on another screen: a preview sits on the
    // primary screen, a preview-only window on none.
    if (resolved.fallback && !request.preview && !request.preview_only) {
      // A GO's window has its close callback from the start; a preloaded one is made
      // without, hidden, and shown at its GO: the line belongs to that GO.
      if (request.on_close) {
        placement.announce(resolved);
      } else {
        // Captured by value, since the call may come long after this function has returned.
        window->announce_at_show([placement, resolved] { placement.announce(resolved); });
      }
    }
    return window;
  };
  services.wants_gl = [factory, placement](const Cue& saved, bool preview_only) {
    const ResolvedSurface resolved = placement.resolve(saved);
    return factory->_should_use_gl(saved, resolved.surface.get(), false, preview_only);
  };
  services.is_gl = [](const PlayerWindow& window) {
    // The pointer form of the cast gives null for another kind of window, which then counts as not
    // GL.
    const auto* output = dynamic_cast<const OutputPlayerWindow*>(&window);
    return output && output->is_gl();
  };
  // The placement's own watcher wins. A placement with settings but no watcher leaves this service
  // unset, so the published settings are not followed in its place.
  if (placement.watch) {
    services.watch_settings = placement.watch;
  } else if (!placement.settings) {
    services.watch_settings = [](std::function<void()> listener) {
      return Settings::get().when_published(std::move(listener));
    };
  }
  services.picture_of = [](const std::shared_ptr<PlayerWindow>& window) -> std::shared_ptr<PictureTarget> {
    auto output = std::dynamic_pointer_cast<OutputPlayerWindow>(window);
    // Shares the output window itself, not the adapter, so a holder of the target keeps the window
    // alive after the adapter is gone.
    return output ? std::shared_ptr<PictureTarget>(output->window()) : nullptr;
  };
  return services;
}

}  // namespace tvx
