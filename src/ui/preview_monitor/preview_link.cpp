/*
 * Each setter stores its own atomic first and then calls update, which folds visibility, rehearsal
 * and source into the single flag the engines read, so they need not combine three values that may
 * change in between.
 */
#include "ui/preview_monitor/preview_link.h"

#include "ui/preview_monitor/preview_monitor_window.h"

namespace tvx::ui {

void PreviewMonitorLink::set_visible(bool visible) {
  visible_.store(visible);
  update();
}

void PreviewMonitorLink::set_source(const std::optional<PreviewSource>& source) {
  // The source is replaced as a whole, never edited in place: a reader that already loaded the old
  // one keeps it alive and unchanged.
  source_.store(source ? std::make_shared<const PreviewSource>(*source) : nullptr);
  update();
}

void PreviewMonitorLink::set_rehearsal(bool on) {
  rehearsal_.store(on);
  update();
}

std::optional<PreviewSource> PreviewMonitorLink::current_source() const {
  const std::shared_ptr<const PreviewSource> source = source_.load();
  if (!source) return std::nullopt;
  return *source;
}

void PreviewMonitorLink::update() {
  preview_only_.store(visible_.load() && rehearsal_.load() && source_.load() != nullptr);
}

void PreviewMonitorLink::notify_player_started() {
  // The QPointer becomes null when the window is destroyed, so a later notification does nothing.
  if (window_) window_->notify_player_started();
}

void PreviewMonitorLink::notify_player_stopped() {
  if (window_) window_->notify_player_stopped();
}

}  // namespace tvx::ui
