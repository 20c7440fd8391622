// The playback engine's inside: the services its collaborators share (engines, timing,
// GUI dispatcher, threads, runs, observers, settings) and the collaborators, each
// owning its own state. Internal to the engine.
//
// Ownership: PlaybackEngine (GUI thread) holds the core; every thread the engine
// starts and every call it queues on the GUI thread holds it too, so nothing they
// touch is ever freed under them.
//
// Cues: a started cue travels as its live object (`cue`: runtime fields only) and the
// snapshot of its saved fields taken on the GUI thread when it started (`saved`).
// Engine threads read saved fields from the snapshot alone; another cue they reach
// (a group's child, a fade's target) is looked up and snapshotted on the GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "contract/engine_contract.h"
#include "core/models/cue.h"
#include "core/project.h"
#include "core/settings.h"
#include "playback/control_cues.h"
#include "playback/dispatcher.h"
#include "playback/executors.h"
#include "playback/fades.h"
#include "playback/go_commands.h"
#include "playback/go_worker.h"
#include "playback/horloge_cue.h"
#include "playback/late_start.h"
#include "playback/playback_engine.h"
#include "playback/run_control.h"
#include "playback/state_observers.h"
#include "playback/threads.h"
#include "playback/transport_commands.h"

namespace tvx {

class PlaybackCore : public std::enable_shared_from_this<PlaybackCore> {
 public:
  PlaybackCore(CueListPtr cuelist, EngineSet engines, PlaybackTiming timing, SettingsProvider settings);
  PlaybackCore(const PlaybackCore&) = delete;
  PlaybackCore& operator=(const PlaybackCore&) = delete;

  // Shared services; each is safe from any thread.
  const EngineSet engines;
  const PlaybackTiming timing;
  Dispatcher& dispatcher;
  ThreadRegistry threads;
  RunControl runs;
  StateObservers observers;

  // The collaborators.
  GoCommands& go() { return go_; }
  GoWorker& worker() { return worker_; }
  ExecutorTable& executors() { return executors_; }
  ControlCues& control() { return control_; }
  FadeRunner& fades() { return fades_; }
  TransportCommands& transport() { return transport_; }
  LateStart& late_start() { return late_start_; }

  // GUI thread: the shown list, every list of the project, and whether shutdown ran.
  const CueListPtr& cuelist() const { return cuelist_; }
  void set_cuelist(CueListPtr cuelist) { cuelist_ = std::move(cuelist); }
  CueListMap* all_cuelists() const { return all_cuelists_; }
  void set_all_cuelists(CueListMap* cuelists) { all_cuelists_ = cuelists; }
  bool closed() const { return closed_; }
  void close() { closed_ = true; }

  // Any thread: the machine settings as the injected provider gives them.
  std::shared_ptr<const SettingsValues> settings() const;
  // Any thread: tells every state observer.
  void _notify() const { observers.notify(); }
  // Any thread: a cue clock on the engine's time source.
  std::shared_ptr<HorlogeCue> _nouvelle_horloge(double decalage = 0.0,
                                               const std::shared_ptr<HorlogeCue>& parent = nullptr,
                                               double ecoule = 0.0, std::optional<double> reading = std::nullopt);
  // GUI thread: look-ups in the lists.
  CueListPtr _resolve_cuelist(const std::string& cuelist_id) const;
  CuePtr _find_cue_anywhere(const std::string& cue_id) const;
  bool on_gui() const { return dispatcher.on_main_thread(); }
  // Any thread: queues `fn` on the GUI thread; dropped once the engine is shut down.
  void post(std::function<void()> fn);
  // Engine thread: runs `fn` on the GUI thread and waits for it, unless the run ends
  // first; `fn` is never run for an ended run. True when it ran.
  bool run_on_gui(const std::function<void()>& fn, const RunCtx& ctx);
  // Any thread: shorthands of the run control.
  bool alive(const RunCtx& ctx) const { return runs.alive(ctx); }
  template <class F>
  bool touch(const RunCtx& ctx, F&& f) {
    return runs.touch(ctx, std::forward<F>(f));
  }

 private:
  const SettingsProvider settings_;
  // GUI thread.
  CueListPtr cuelist_;
  CueListMap* all_cuelists_ = nullptr;
  bool closed_ = false;

  GoCommands go_{*this};
  GoWorker worker_{*this};
  ExecutorTable executors_{*this};
  ControlCues control_{*this};
  FadeRunner fades_{*this};
  TransportCommands transport_{*this};
  LateStart late_start_{*this};
};

// Enumerator name of a status, as log lines print it ("IDLE", "PLAYING"...).
const char* status_name(CueStatus status);

}  // namespace tvx
