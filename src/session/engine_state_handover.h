// Carries the playback engine's state reports to the GUI thread. A report may come
// from any thread (a GO worker, a media engine's end of play); the refresh it asks for
// runs on the GUI thread at the next turn of its event loop, and every report made
// before that turn is served by that one refresh, so a busy show does not rebuild the
// cue table dozens of times a second.
#pragma once

#include <QObject>

#include <atomic>
#include <functional>

#include "core/subscription.h"

namespace tvx {
class PlaybackEngine;
}

namespace tvx {

class EngineStateHandover : public QObject {
  Q_OBJECT

 public:
  // Lives on the GUI thread; `refresh` runs there, never inside a report.
  explicit EngineStateHandover(std::function<void()> refresh, QObject* parent = nullptr);
  ~EngineStateHandover() override;

  // GUI thread: listens to this engine (null: to none) instead of the previous one.
  void watch(PlaybackEngine* engine);

  // Any thread (the engine's observer): asks for one refresh; cheap, takes no lock
  // and touches no widget. Reads and writes only the atomic flag below.
  void report();

  // GUI thread: the refreshes that ran (for tests and diagnostics).
  int refreshes() const { return refreshes_; }

 private:
  void run_refresh();

  std::function<void()> refresh_;
  std::atomic<bool> pending_{false};
  int refreshes_ = 0;
  int waited_ms_ = 0;  // how long the pending refresh has waited for a first picture
  Subscription subscription_;
};

}  // namespace tvx
