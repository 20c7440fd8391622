#include "session/engine_state_handover.h"

#include <QMetaObject>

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

void EngineStateHandover::run_refresh() {
  // Cleared before the refresh: a report made while it runs asks for the next one.
  pending_.store(false, std::memory_order_release);
  ++refreshes_;
  if (refresh_) refresh_();
}

}  // namespace tvx
