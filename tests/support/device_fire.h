// Fires a device cue through its engine as the playback engine does and waits for
// the end: the done callback for the engines that call back, else the status change.
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "contract/engine_contract.h"
#include "core/models/cue.h"

namespace tvx::test {

inline void fire_and_wait(NetworkEngine& engine, const CuePtr& cue, double seconds = 15.0) {
  auto done = std::make_shared<std::promise<void>>();
  auto future = done->get_future();
  engine.send(cue, cue->snapshot(), [done](const CuePtr&) { done->set_value(); });
  future.wait_for(std::chrono::duration<double>(seconds));
}

// For the engines without a callback: the status leaves `busy` (set before the send).
inline void fire_and_wait_status(NetworkEngine& engine, const CuePtr& cue, double seconds = 15.0) {
  cue->status.store(CueStatus::PLAYING);
  engine.send(cue, cue->snapshot(), nullptr);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (cue->status.load() == CueStatus::PLAYING && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace tvx::test
