/*
 * Puts a preview monitor window behind the side window interface and ties it to the open show's
 * engines. One link object is shared between the window and the engines: attach() hands it to
 * them, detach() takes it back, and a replaced show runs attach() again on its own engines. The
 * window reads engines and settings through the session each time it needs them. The last source
 * outlives the window in a PreviewMemory that the factory shares between successive monitors.
 */
#include "ui/preview_monitor/preview_side_window.h"

#include <QPointer>

#include <utility>

#include "core/subscription.h"
#include "playback/playback_engine.h"
#include "session/show_session.h"
#include "ui/preview_monitor/preview_link.h"
#include "ui/preview_monitor/preview_monitor_window.h"
#include "video/player/previewed_engine.h"
#include "video/player/screens.h"

namespace tvx::ui {
namespace {

// The engine's preview side, sharing the engine's ownership; null when it has none.
std::shared_ptr<PreviewedEngine> previewed_of(const std::shared_ptr<MediaEngine>& engine) {
  // The aliasing constructor points at the preview side but counts on the engine, so holding the
  // result keeps the whole engine alive.
  PreviewedEngine* previewed = engine ? engine->previewed() : nullptr;
  return previewed ? std::shared_ptr<PreviewedEngine>(engine, previewed) : nullptr;
}

class PreviewSideWindow final : public SideWindowInterface {
 public:
  PreviewSideWindow(ShowSession& session, QWidget* parent, std::shared_ptr<PreviewMemory> memory,
                    std::shared_ptr<const Screens> screens)
      : session_(session), memory_(std::move(memory)), link_(std::make_shared<PreviewMonitorLink>()) {
    // The readers capture the session and not this object, because the window may outlive this
    // object until its deferred deletion. The session must outlive the window.
    ShowSession* show = &session_;
    PreviewComposer composer([show] { return engine_windows(preview_engines_of(show->engine())); },
                             [show]() -> const SettingsValues& { return show->settings(); });
    window_ = new PreviewMonitorWindow(std::move(composer), link_, [show]() -> const SettingsValues& {
      return show->settings();
    }, screens ? std::move(screens) : app_screens(), parent, memory_ ? memory_->last_source : std::nullopt);
    closed_ = QObject::connect(window_, &PreviewMonitorWindow::closed, window_, [this] {
      detach();
      // A copy: the owner may drop this object from inside the hook.
      if (auto hook = on_closed) hook();
    });
    // Captures the memory itself, not this object, so the handler needs no disconnection in the
    // destructor.
    QObject::connect(window_, &PreviewMonitorWindow::source_changed, window_,
                     [memory = memory_](const std::optional<PreviewSource>& source) {
                       if (memory) memory->last_source = source;
                     });
    attach();
    // A show opened while the monitor is open plays on engines of its own.
    show_replaced_ = session_.on_show_replaced([this](const QString&) { attach(); });
    window_->refresh_sources();
  }

  ~PreviewSideWindow() override {
    // The closed handler captures this object, while the window lives on until deleteLater takes
    // effect, so the connection must be cut first.
    QObject::disconnect(closed_);
    detach();
    // Dropped from inside the window's own close: it goes once that returns.
    if (window_) window_->deleteLater();
  }

  QWidget* widget() override { return window_; }
  PreviewMonitorWindow* window() const { return window_; }

 private:
  void attach() {
    // Engines still held are those of the previous show; they must lose the link before engines_
    // is overwritten.
    detach();
    engines_ = preview_engines_of(session_.engine());
    for (PreviewedEngine* engine : engines_.in_order())
      if (engine) engine->set_preview_monitor(link_);
  }
  // All four engines let go of the monitor: players started later open on their screens.
  void detach() {
    for (PreviewedEngine* engine : engines_.in_order())
      if (engine) engine->set_preview_monitor(nullptr);
    // Gives up the shared ownership too, so a replaced show's engines are not kept alive from
    // here.
    engines_ = {};
  }

  ShowSession& session_;
  std::shared_ptr<PreviewMemory> memory_;
  std::shared_ptr<PreviewMonitorLink> link_;
  // Becomes null by itself when the window is deleted first, for instance by its parent.
  QPointer<PreviewMonitorWindow> window_;
  PreviewEngines engines_;
  QMetaObject::Connection closed_;
  Subscription show_replaced_;
};

}  // namespace

PreviewEngines preview_engines_of(const PlaybackEngine* engine) {
  if (!engine) return {};
  return {previewed_of(engine->video()), previewed_of(engine->invideo()), previewed_of(engine->image()),
          previewed_of(engine->text())};
}

std::unique_ptr<SideWindowInterface> make_preview_monitor(ShowSession& session, QWidget* parent,
                                                          std::shared_ptr<PreviewMemory> memory,
                                                          std::shared_ptr<const Screens> screens) {
  return std::make_unique<PreviewSideWindow>(session, parent, std::move(memory), std::move(screens));
}

std::function<std::unique_ptr<SideWindowInterface>(ShowSession&, QWidget*)> preview_monitor_factory() {
  // The returned function holds this one memory, so each monitor it makes starts from what the
  // previous one recorded.
  auto memory = std::make_shared<PreviewMemory>();
  return [memory](ShowSession& session, QWidget* parent) { return make_preview_monitor(session, parent, memory); };
}

PreviewMonitorWindow* preview_window_of(SideWindowInterface* side) {
  // The cast gives null for a null pointer as well as for another kind of side window.
  auto* own = dynamic_cast<PreviewSideWindow*>(side);
  return own ? own->window() : nullptr;
}

}  // namespace tvx::ui
