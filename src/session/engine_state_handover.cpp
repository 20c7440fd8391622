#include "session/engine_state_handover.h"

#include <QMetaObject>
#include <QTimer>

#include "core/gui_thread.h"

#include "playback/playback_engine.h"

namespace tvx {

EngineStateHandover::EngineStateHandover(std::function<void()> refresh, QObject* parent)
    : QObject(parent), refresh_(std::move(refresh)) {}

// The subscription goes first: once released, the engine never calls report() again.
EngineStateHandover::~EngineStateHandover() { subscription_.reset(); }

void EngineStateHandover::watch(PlaybackEngine* engine) {
  subscription_.reset();
  if (engine) subscription_ = engine->add_state_observer([this] { report(); });
}

void EngineStateHandover::report() {
  // Only the first report since the last refresh posts one; the others ride on it.
  if (pending_.exchange(true, std::memory_order_acq_rel)) return;
  QMetaObject::invokeMethod(this, &EngineStateHandover::run_refresh, Qt::QueuedConnection);
}

namespace {
// How often, and how long at most, a refresh waits for a GO's first picture.
constexpr int PICTURE_WAIT_STEP_MS = 2;
constexpr int PICTURE_WAIT_MAX_MS = 40;
}  // namespace

void EngineStateHandover::run_refresh() {
  // A GO's own report comes before its worker hands the video to its engine: one step
  // first, so that the picture it starts is known to be on its way.
  if (waited_ms_ == 0 || (first_pictures_on_their_way() && waited_ms_ < PICTURE_WAIT_MAX_MS)) {
    waited_ms_ += PICTURE_WAIT_STEP_MS;
    QTimer::singleShot(waited_ms_ == PICTURE_WAIT_STEP_MS ? 1 : PICTURE_WAIT_STEP_MS, this,
                       &EngineStateHandover::run_refresh);
    return;
  }
  waited_ms_ = 0;
  // Cleared before the refresh: a report made while it runs asks for the next one.
  pending_.store(false, std::memory_order_release);
  ++refreshes_;
  if (refresh_) refresh_();
}

}  // namespace tvx
