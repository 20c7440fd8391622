// Playback engine: how long a GO takes to reach its engine, what the GO call costs the
// GUI thread under load, and how far a long auto-follow chain drifts from its ideal
// schedule.
#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/models/json_values.h"
#include "playback/horloge_cue.h"
#include "playback/playback_engine.h"

namespace tvx {
namespace {

double now_s() { return monotonic_seconds(); }

// An audio engine that does nothing: the fakes below override what they measure.
class NullAudio : public AudioEngineContract {
 public:
  void stop(const std::string&, double) override {}
  void stop_all(double) override {}
  std::vector<std::string> player_ids() const override { return {}; }
  void pause(const std::string&) override {}
  void resume(const std::string&) override {}
  void seek(const std::string&, double) override {}
  void update_faders(const std::string&, double, const OrderedMap<double>&) override {}
  void update_rate(const std::string&, double) override {}
  void update_effect(const std::string&, const EffectChoice&) override {}
  std::optional<MixLevels> levels(const std::string&) const override { return std::nullopt; }
  bool player_ready(const std::string&) const override { return false; }
  void preload(const std::string&) override {}
};

// An audio engine that only notes when it is asked to play and ends the player on a
// thread of its own at once.
class BenchAudio : public NullAudio {
 public:
  BenchAudio() : finisher_([this](std::stop_token stop) { run(stop); }) {}
  ~BenchAudio() override {
    finisher_.request_stop();
    cond_.notify_all();
  }
  void play(const CuePtr& cue, const CueSnapshot&, FinishCallback on_finish, DurationCallback) override {
    const double t = now_s();
    std::lock_guard lock(mutex_);
    starts.push_back(t);
    queue_.emplace_back(cue, std::move(on_finish));
    cond_.notify_all();
  }

  std::size_t started() {
    std::lock_guard lock(mutex_);
    return starts.size();
  }
  std::vector<double> starts;  // guarded by mutex_
  std::vector<double> ends;    // guarded by mutex_
  std::mutex mutex_;

 private:
  void run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
      cond_.wait_for(lock, std::chrono::milliseconds(5), [&] { return !queue_.empty(); });
      while (!queue_.empty()) {
        auto [cue, on_finish] = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        const double end = now_s();  // the media ends as it reports its end
        on_finish(cue);
        lock.lock();
        ends.push_back(end);
      }
    }
  }
  std::condition_variable cond_;
  std::deque<std::pair<CuePtr, FinishCallback>> queue_;
  std::jthread finisher_;
};

void pump_until(const std::function<bool()>& done) {
  while (!done()) {
    QCoreApplication::processEvents();
    std::this_thread::yield();
  }
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(i, values.size() - 1)];
}

// GO on the GUI thread until the engine is asked to play (a worker thread in between).
void BM_GoToDispatch(benchmark::State& state) {
  ensure_app();
  auto audio = std::make_shared<BenchAudio>();
  auto list = std::make_shared<CueList>();
  auto cue = std::make_shared<AudioCue>();
  cue->id = "a";
  cue->file_path = "a.wav";
  list->cues = {cue};
  EngineSet engines;
  engines.audio = audio;
  PlaybackEngine engine(list, engines);
  std::vector<double> latencies;
  for (auto _ : state) {
    list->_playhead_index = 0;
    const std::size_t before = audio->started();
    const double t0 = now_s();
    engine.go();
    pump_until([&] { return audio->started() > before; });
    std::lock_guard lock(audio->mutex_);
    latencies.push_back(audio->starts.back() - t0);
  }
  state.counters["p50_us"] = percentile(latencies, 0.50) * 1e6;
  state.counters["p99_us"] = percentile(latencies, 0.99) * 1e6;
}
BENCHMARK(BM_GoToDispatch)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// An audio engine whose players each play `hold` seconds of real time, ended in turn
// by a thread of its own; pauses are ignored and seeks counted.
class LoadAudio : public NullAudio {
 public:
  explicit LoadAudio(double hold) : hold_(hold), finisher_([this](std::stop_token stop) { run(stop); }) {}
  ~LoadAudio() override {
    finisher_.request_stop();
    cond_.notify_all();
  }
  void play(const CuePtr& cue, const CueSnapshot&, FinishCallback on_finish, DurationCallback) override {
    cue->status = CueStatus::PLAYING;
    std::lock_guard lock(mutex_);
    queue_.push_back(Player{now_s() + hold_, cue, std::move(on_finish)});
    cond_.notify_all();
  }
  void seek(const std::string&, double) override { ++seeks; }
  bool player_ready(const std::string&) const override { return true; }

  std::size_t playing() {
    std::lock_guard lock(mutex_);
    return queue_.size();
  }
  std::atomic<std::size_t> seeks{0};

 private:
  struct Player {
    double end;
    CuePtr cue;
    FinishCallback on_finish;
  };
  void run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
      if (queue_.empty() || queue_.front().end > now_s()) {
        const double wait = queue_.empty() ? 0.005 : std::min(0.005, queue_.front().end - now_s());
        cond_.wait_for(lock, std::chrono::duration<double>(std::max(wait, 0.0)));
        continue;
      }
      Player player = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      player.cue->status = CueStatus::IDLE;
      player.on_finish(player.cue);
      player = Player{};
      lock.lock();
    }
  }
  const double hold_;
  std::mutex mutex_;
  std::condition_variable cond_;
  std::deque<Player> queue_;  // in end order: every player plays as long
  std::jthread finisher_;
};

// The GO call alone, on the GUI thread, while 64 cues play: GOs at 25 per second
// (every 8th one late, so that a seek follows it), a cue paused and resumed between
// GOs. TVX_BENCH_GOS sets the number of GOs timed (2,000 by default: 80 s).
void BM_GoCallUnderLoad(benchmark::State& state) {
  ensure_app();
  std::size_t gos = 2000;
  if (const char* env = std::getenv("TVX_BENCH_GOS")) gos = static_cast<std::size_t>(std::max<std::int64_t>(10, parse_integer(env).value_or(0)));
  constexpr double period = 0.04;    // 25 GOs per second
  constexpr std::size_t in_play = 64;
  constexpr std::size_t n_cues = 2 * in_play;
  for (auto _ : state) {
    auto audio = std::make_shared<LoadAudio>(period * static_cast<double>(in_play));
    auto list = std::make_shared<CueList>();
    for (std::size_t i = 0; i < n_cues; ++i) {
      auto cue = std::make_shared<AudioCue>();
      cue->id = "c" + std::to_string(i);
      cue->file_path = cue->id + ".wav";
      list->cues.push_back(cue);
    }
    EngineSet engines;
    engines.audio = audio;
    SettingsProvider no_guard = [values = std::make_shared<const SettingsValues>()] { return values; };
    PlaybackEngine engine(list, engines, PlaybackTiming{}, no_guard);
    std::vector<double> calls;
    calls.reserve(gos);
    double next = now_s();
    for (std::size_t k = 0; k < in_play + gos; ++k) {
      while (now_s() < next) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      next += period;
      list->_playhead_index = static_cast<int>(k % n_cues);
      const bool late = k % 8 == 7;
      std::optional<ChaineTemps> chaine;
      if (late) chaine = ChaineTemps{std::make_shared<HorlogeCue>(monotonic_seconds, 0.5), 0.0};
      const double t0 = now_s();
      engine.go(!late, std::move(chaine));
      const double t1 = now_s();
      if (k >= in_play) calls.push_back(t1 - t0);
      if (k % 4 == 1) engine.pause_cue(list->cues[(k - 1) % n_cues]->id);
      if (k % 4 == 3) engine.resume_cue(list->cues[(k - 3) % n_cues]->id);
    }
    state.counters["playing"] = static_cast<double>(audio->playing());
    state.counters["seeks"] = static_cast<double>(audio->seeks.load());
    engine.shutdown();
    state.counters["p50_us"] = percentile(calls, 0.50) * 1e6;
    state.counters["p99_us"] = percentile(calls, 0.99) * 1e6;
    state.counters["max_us"] = *std::max_element(calls.begin(), calls.end()) * 1e6;
  }
}
BENCHMARK(BM_GoCallUnderLoad)->Iterations(1)->Unit(benchmark::kSecond);

// A chain of auto-follow cues with 0.1 s post-waits: each cue should start 0.1 s after
// the previous one ended. TVX_BENCH_CHAIN_CUES sets its length (100 by default; the
// 1,000-cue chain takes 100 s).
void BM_AutoFollowDrift(benchmark::State& state) {
  ensure_app();
  std::size_t n = 100;
  if (const char* env = std::getenv("TVX_BENCH_CHAIN_CUES")) n = static_cast<std::size_t>(std::max<std::int64_t>(2, parse_integer(env).value_or(0)));
  constexpr double post = 0.1;
  for (auto _ : state) {
    auto audio = std::make_shared<BenchAudio>();
    auto list = std::make_shared<CueList>();
    for (std::size_t i = 0; i < n; ++i) {
      auto cue = std::make_shared<AudioCue>();
      cue->id = "c" + std::to_string(i);
      cue->file_path = cue->id + ".wav";
      cue->auto_follow = true;
      cue->post_wait = post;
      list->cues.push_back(cue);
    }
    EngineSet engines;
    engines.audio = audio;
    PlaybackEngine engine(list, engines);
    engine.go();
    pump_until([&] { return audio->started() >= n; });
    std::lock_guard lock(audio->mutex_);
    double ideal = audio->starts[0];
    double worst = 0.0;
    for (std::size_t k = 1; k < n; ++k) {
      ideal += (audio->ends[k - 1] - audio->starts[k - 1]) + post;
      worst = std::max(worst, std::abs(audio->starts[k] - ideal));
    }
    state.counters["cues"] = static_cast<double>(n);
    state.counters["drift_ms"] = (audio->starts[n - 1] - ideal) * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
  }
}
BENCHMARK(BM_AutoFollowDrift)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tvx
