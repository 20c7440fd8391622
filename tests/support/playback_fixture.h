// Shared pieces of the playback tests: a time source that runs fast or is moved by
// hand, fake engines that record their calls and end their players from other
// threads (or inside play), and a fixture with an engine on a small show.
#pragma once

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "contract/engine_contract.h"
#include "core/gui_thread.h"
#include "core/models/cue_control.h"
#include "core/models/cue_devices.h"
#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "core/models/cuelist.h"
#include "playback/playback_engine.h"
#include "support/event_pump.h"

namespace tvx::testing {

// Seconds that run `speed` times faster than real time, plus jumps made by hand.
class TestClock {
 public:
  explicit TestClock(double speed = 20.0) : speed_(speed) {}
  double now() const {
    if (frozen_.load()) return frozen_at_.load() + offset_.load();
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    return 100.0 + real * speed_ + offset_.load();
  }
  void advance(double seconds) { offset_.store(offset_.load() + seconds); }
  // From now on the clock moves only by hand: a test then dates everything exactly,
  // whatever the machine's load. Called before the engine starts.
  void freeze() {
    frozen_at_.store(now() - offset_.load());
    frozen_.store(true);
  }
  TimeSource source() const {
    return [this] { return now(); };
  }

 private:
  const double speed_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::atomic<double> offset_{0.0};
  std::atomic<bool> frozen_{false};
  std::atomic<double> frozen_at_{0.0};
};

struct Call {
  std::string what;  // "play", "stop", "pause", ...
  std::string id;
  double at = 0.0;   // test clock
  double a = 0.0;    // fade, seek target, rate or master
  OrderedMap<double> faders;
  std::thread::id thread;
};

// Records calls with the time of the test clock.
class Recorder {
 public:
  explicit Recorder(const TestClock& clock) : clock_(clock) {}
  void note(std::string what, std::string id, double a = 0.0, OrderedMap<double> faders = {}) {
    std::lock_guard lock(mutex_);
    calls_.push_back({std::move(what), std::move(id), clock_.now(), a, std::move(faders), std::this_thread::get_id()});
  }
  std::vector<Call> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<Call> calls(const std::string& what, const std::string& id = "") const {
    std::vector<Call> found;
    for (const Call& c : calls()) {
      if (c.what == what && (id.empty() || c.id == id)) found.push_back(c);
    }
    return found;
  }
  std::size_t count(const std::string& what, const std::string& id = "") const { return calls(what, id).size(); }
  void clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

 protected:
  const TestClock& clock_;

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

// A picture on a fake output window. GUI thread only, like a real one.
class FakePicture : public PictureTarget {
 public:
  PictureFields fields;
  int sets = 0;
  double rate = 1.0;
  PictureFields picture() const override {
    assert_gui_thread("PictureTarget::picture");
    return fields;
  }
  void set_picture(const PictureFields& f) override {
    assert_gui_thread("PictureTarget::set_picture");
    fields = f;
    ++sets;
  }
  void refresh_fx() override { assert_gui_thread("PictureTarget::refresh_fx"); }
  double media_rate() const override {
    assert_gui_thread("PictureTarget::media_rate");
    return rate;
  }
};

// Reads every saved field of a snapshot, as a real engine reads those it needs, so
// that the sanitizer sees an engine thread read them all.
inline void read_saved_fields(const CueSnapshot& saved) { (void)saved->to_dict(); }

// Players by cue id. A player ends after its length on the test clock (from a thread
// of its own), at once inside play (`sync_end`), or when stopped (no length).
template <class Base>
class FakeMedia : public Base, public Recorder {
 public:
  explicit FakeMedia(const TestClock& clock, CueStatus end_status = CueStatus::DONE)
      : Recorder(clock), end_status_(end_status) {}
  ~FakeMedia() override {
    std::vector<std::jthread> threads;
    {
      std::lock_guard lock(mutex_);
      threads.swap(threads_);
      for (auto& [id, p] : players_) p->ended = true;
    }
    threads.clear();  // joins
  }

  std::map<std::string, double> lengths;  // cue id -> seconds; absent: until stopped
  std::set<std::string> sync_end;         // these end inside play
  std::set<std::string> throw_on_play;    // these make play throw
  bool with_window = false;

  void play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
            DurationCallback on_duration) override {
    note("play", saved->id);
    read_saved_fields(saved);
    if (throw_on_play.contains(saved->id)) throw std::runtime_error("lecteur cassé");
    auto p = std::make_shared<Player>();
    p->cue = cue;
    p->saved = saved;
    p->on_finish = std::move(on_finish);
    if (with_window) p->window = std::make_shared<FakePicture>();
    std::optional<double> length;
    {
      // A new launch replaces the running player, which ends without touching the status.
      std::lock_guard lock(mutex_);
      if (auto it = players_.find(cue->id); it != players_.end()) {
        auto old = it->second;
        threads_.emplace_back([this, old] { end_player(old, false); });
      }
      players_[cue->id] = p;
      if (auto it = lengths.find(cue->id); it != lengths.end()) length = it->second;
    }
    cue->status = CueStatus::PLAYING;
    if (on_duration) on_duration(cue);
    if (sync_end.contains(cue->id)) {
      end(cue->id, false);
      return;
    }
    if (length) {
      const double fin = clock_.now() + *length;
      std::lock_guard lock(mutex_);
      threads_.emplace_back([this, p, fin] {
        while (clock_.now() < fin) {
          if (p->ended.load()) return;
          std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        end_player(p, true);
      });
    }
  }
  void stop(const std::string& id, double fade) override {
    note("stop", id, fade);
    end(id);
  }
  void stop_all(double fade) override {
    note("stop_all", "", fade);
    for (const std::string& id : player_ids()) end(id);
  }
  std::vector<std::string> player_ids() const override {
    std::lock_guard lock(mutex_);
    std::vector<std::string> ids;
    for (const auto& [id, p] : players_) ids.push_back(id);
    return ids;
  }
  std::shared_ptr<PictureTarget> picture_target(const std::string& id) override { return window(id); }
  void prepare(const CuePtr&, const CueSnapshot& saved) override { note("prepare", saved->id); }
  void shutdown() override { note("shutdown", ""); }

  std::shared_ptr<FakePicture> window(const std::string& id) const {
    std::lock_guard lock(mutex_);
    auto it = players_.find(id);
    return it == players_.end() ? nullptr : it->second->window;
  }
  // The snapshot the cue's player was started with; null without player.
  CueSnapshot saved_of(const std::string& id) const {
    std::lock_guard lock(mutex_);
    auto it = players_.find(id);
    return it == players_.end() ? nullptr : it->second->saved;
  }
  bool has_player(const std::string& id) const {
    std::lock_guard lock(mutex_);
    return players_.contains(id);
  }
  // Ends the cue's player as its media would: from another thread unless `other_thread` is false.
  void end(const std::string& id, bool other_thread = true) {
    std::shared_ptr<Player> p;
    {
      std::lock_guard lock(mutex_);
      auto it = players_.find(id);
      if (it == players_.end()) return;
      p = it->second;
    }
    if (!other_thread) {
      end_player(p, true);
      return;
    }
    std::lock_guard lock(mutex_);
    threads_.emplace_back([this, p] { end_player(p, true); });
  }

 protected:
  struct Player {
    CuePtr cue;
    CueSnapshot saved;
    FinishCallback on_finish;
    std::shared_ptr<FakePicture> window;
    std::atomic<bool> ended{false};
    MixLevels levels;
  };
  std::shared_ptr<Player> player(const std::string& id) const {
    std::lock_guard lock(mutex_);
    auto it = players_.find(id);
    return it == players_.end() ? nullptr : it->second;
  }
  mutable std::mutex mutex_;

 private:
  // Ends a player once; only the registered player writes the cue's final status.
  void end_player(const std::shared_ptr<Player>& p, bool sets_status) {
    if (p->ended.exchange(true)) return;
    bool registered = false;
    {
      std::lock_guard lock(mutex_);
      auto it = players_.find(p->cue->id);
      if (it != players_.end() && it->second == p) {
        players_.erase(it);
        registered = true;
      }
      if (registered && sets_status) p->cue->status = end_status_;
    }
    if (p->on_finish) p->on_finish(p->cue);
  }

  CueStatus end_status_;
  std::map<std::string, std::shared_ptr<Player>> players_;
  std::vector<std::jthread> threads_;
};

class FakeAudio : public FakeMedia<AudioEngineContract> {
 public:
  explicit FakeAudio(const TestClock& clock) : FakeMedia(clock, CueStatus::IDLE) {}
  std::atomic<bool> ready{true};
  void pause(const std::string& id) override { note("pause", id); }
  void resume(const std::string& id) override { note("resume", id); }
  void seek(const std::string& id, double t) override { note("seek", id, t); }
  void update_faders(const std::string& id, double master, const OrderedMap<double>& faders) override {
    note("levels", id, master, faders);
    if (auto p = player(id)) {
      std::lock_guard lock(mutex_);
      p->levels.master_db = master;
      p->levels.faders = faders;
    }
  }
  void update_rate(const std::string& id, double rate) override {
    note("rate", id, rate);
    if (auto p = player(id)) {
      std::lock_guard lock(mutex_);
      p->levels.rate = rate;
    }
  }
  std::optional<MixLevels> levels(const std::string& id) const override {
    auto p = player(id);
    if (!p) return std::nullopt;
    std::lock_guard lock(mutex_);
    return p->levels;
  }
  void set_levels(const std::string& id, MixLevels levels) {
    if (auto p = player(id)) {
      std::lock_guard lock(mutex_);
      p->levels = std::move(levels);
    }
  }
  void update_effect(const std::string& id, const EffectChoice& effect) override {
    note("effect", id, effect.afx_enabled ? 1.0 : 0.0);
  }
  bool player_ready(const std::string& id) const override { return ready.load() && has_player(id); }
  void preload(const std::string& path) override { note("preload", path); }
};

class FakeVideo : public FakeMedia<VideoEngineContract> {
 public:
  explicit FakeVideo(const TestClock& clock) : FakeMedia(clock) { with_window = true; }
  std::atomic<Soundtrack> sound{Soundtrack::RUNNING};
  void pause(const std::string& id) override { note("pause", id); }
  void resume(const std::string& id) override { note("resume", id); }
  void seek(const std::string& id, double t) override { note("seek", id, t); }
  void update_video_faders(const std::string& id, double master, const OrderedMap<double>& faders) override {
    note("levels", id, master, faders);
  }
  void update_playback_rate(const std::string& id, double rate) override { note("rate", id, rate); }
  MixLevels get_audio_snapshot(const std::string& id) const override {
    auto p = player(id);
    return p ? MixLevels{-6.0, {}, 1.0} : MixLevels{};
  }
  Soundtrack soundtrack(const std::string& id) const override {
    const_cast<FakeVideo*>(this)->note("soundtrack", id);
    return has_player(id) ? sound.load() : Soundtrack::NO_PLAYER;
  }
  void preload_video(const CuePtr&, const CueSnapshot& saved) override { note("preload", saved->id); }
  void fade_out_sound(const std::string& id, double seconds) override { note("fade_out_sound", id, seconds); }
};

class FakeLive : public FakeMedia<LiveInputEngineContract> {
 public:
  using FakeMedia::FakeMedia;
  void update_audio_mix(const std::string& id, double volume, const OrderedMap<double>& faders) override {
    note("levels", id, volume, faders);
  }
};

// MIDI or OSC: sends on the caller's thread; `hold` makes a send block until released.
// With `ready_now`, a cue due at once is sent by the GO itself (send_now).
class FakeCommand : public CommandEngine, public Recorder {
 public:
  using Recorder::Recorder;
  std::atomic<bool> hold{false};
  std::atomic<bool> sending{false};
  std::atomic<bool> ready_now{false};
  bool send_now(const CuePtr& cue, const CueSnapshot& saved) override {
    if (!ready_now.load()) return false;
    note("send_now", saved->id);
    cue->status = CueStatus::DONE;
    return true;
  }
  void send(const CuePtr& cue, const CueSnapshot& saved) override {
    note("send", saved->id);
    read_saved_fields(saved);
    sending = true;
    while (hold.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sending = false;
    cue->status = CueStatus::DONE;
  }
  void close_all() override { note("close_all", ""); }
};

// A network engine: the exchange ends on a thread of its own.
class FakeNetwork : public NetworkEngine, public Recorder {
 public:
  using Recorder::Recorder;
  ~FakeNetwork() override {
    std::lock_guard lock(mutex_);
    threads_.clear();
  }
  void send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done) override {
    note("send", saved->id);
    read_saved_fields(saved);
    std::lock_guard lock(mutex_);
    threads_.emplace_back([cue, on_done] {
      cue->status = CueStatus::IDLE;
      if (on_done) on_done(cue);
    });
  }

 private:
  std::mutex mutex_;
  std::vector<std::jthread> threads_;
};

template <class C>
std::shared_ptr<C> make(const std::string& id) {
  auto cue = std::make_shared<C>();
  cue->id = id;
  cue->name = id;
  return cue;
}

inline std::shared_ptr<AudioCue> audio_cue(const std::string& id) {
  auto cue = make<AudioCue>(id);
  cue->file_path = id + ".wav";
  return cue;
}

inline std::shared_ptr<VideoCue> video_cue(const std::string& id) {
  auto cue = make<VideoCue>(id);
  cue->file_path = id + ".mp4";
  cue->surface_id = "s1";
  return cue;
}

inline std::shared_ptr<TextCue> text_cue(const std::string& id) {
  auto cue = make<TextCue>(id);
  cue->surface_id = "s1";
  return cue;
}

inline std::shared_ptr<GroupCue> group_cue(const std::string& id, CueVector children,
                                           GroupMode mode = GroupMode::PLAYLIST) {
  auto cue = make<GroupCue>(id);
  cue->children = std::move(children);
  cue->mode = mode;
  return cue;
}

class PlaybackTest : public ::testing::Test {
 protected:
  TestClock clock{20.0};
  std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>(clock);
  std::shared_ptr<FakeVideo> video = std::make_shared<FakeVideo>(clock);
  std::shared_ptr<FakeLive> image = std::make_shared<FakeLive>(clock);
  std::shared_ptr<FakeLive> text = std::make_shared<FakeLive>(clock);
  std::shared_ptr<FakeLive> invideo = std::make_shared<FakeLive>(clock);
  std::shared_ptr<FakeLive> inaudio = std::make_shared<FakeLive>(clock);
  std::shared_ptr<FakeCommand> midi = std::make_shared<FakeCommand>(clock);
  std::shared_ptr<FakeCommand> osc = std::make_shared<FakeCommand>(clock);
  std::shared_ptr<FakeNetwork> http = std::make_shared<FakeNetwork>(clock);
  CueListPtr list = std::make_shared<CueList>();
  CueListMap lists;
  std::unique_ptr<PlaybackEngine> engine;
  std::atomic<int> notifications{0};
  Subscription observer;  // counts the engine's notifications
  // The machine settings the engine reads (start() and make_engine() inject them).
  std::shared_ptr<SettingsValues> settings = std::make_shared<SettingsValues>();

  void TearDown() override {
    if (engine) engine->shutdown();
    engine.reset();
    // Calls still queued for the GUI thread hold the engine's state (and so the fake
    // engines and their threads): let them run and release it.
    pump_for(0.02);
  }

  EngineSet engine_set() {
    EngineSet set;
    set.audio = audio;
    set.midi = midi;
    set.osc = osc;
    set.video = video;
    set.image = image;
    set.invideo = invideo;
    set.inaudio = inaudio;
    set.text = text;
    set.http = http;
    return set;
  }
  static PlaybackTiming fast_timing(const TestClock& clock) {
    PlaybackTiming timing;
    timing.maintenant = clock.source();
    timing.wait_slice = 0.001;
    timing.ready_step = 0.01;
    timing.video_sound_step = 0.05;
    return timing;
  }
  // An engine on the shown list, reading `settings`, its notifications counted.
  void make_engine(EngineSet set, PlaybackTiming timing) {
    engine = std::make_unique<PlaybackEngine>(list, std::move(set), std::move(timing),
                                              [s = settings] { return std::shared_ptr<const SettingsValues>(s); });
    observer = engine->add_state_observer([this] { ++notifications; });
  }
  // Builds the engine on `cues` (the shown list, registered as "main").
  void start(CueVector cues, EngineSet set) {
    list->cues = std::move(cues);
    list->_renumber();
    list->set_playhead_index(0);
    lists.set("main", list);
    make_engine(std::move(set), fast_timing(clock));
    engine->set_all_cuelists(&lists);
  }
  void start(CueVector cues) { start(std::move(cues), engine_set()); }

  static bool is(const CuePtr& cue, CueStatus status) { return cue->status.load() == status; }
  bool played(const std::shared_ptr<Recorder>& engine_calls, const std::string& id) const {
    return engine_calls->count("play", id) > 0;
  }
  double played_at(const Recorder& rec, const std::string& id, std::size_t n = 0) const {
    const auto calls = rec.calls("play", id);
    return calls.size() > n ? calls[n].at : -1.0;
  }
  // Real seconds a test waits to see that something does not happen.
  static constexpr double BRIEF = 0.3;
  // With a frozen clock: moves it to `t` and says whether `what` ("play", "send"...)
  // is called for `id` within `wait_s` real seconds.
  bool called_by(double t, const std::shared_ptr<Recorder>& engine_calls, const std::string& what,
                 const std::string& id, double wait_s = 10.0) {
    clock.advance(t - clock.now());
    return pump_until([&] { return engine_calls->count(what, id) > 0; }, wait_s);
  }
  bool played_by(double t, const std::string& id, double wait_s = 10.0) {
    return called_by(t, audio, "play", id, wait_s);
  }
};

}  // namespace tvx::testing
