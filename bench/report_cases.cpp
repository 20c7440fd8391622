// The cases of the engine report, each run in a process of its own (started by the
// report, see report.cpp) that prints its figures as "R name value" lines. The sound
// cases drive the real engines on a JACK server and listen at its ports (PortProbe):
// the measured files carry their sample index, every other cue plays silence on the
// same output, so what the probe hears is exactly the measured material.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "jack/jack_link.h"
#include "bench_app.h"
#include "bench_report.h"
#include "bench_show.h"
#include "core/models/cue_media.h"
#include "core/models/json_values.h"
#include "core/models/cuelist.h"
#include "core/project.h"
#include "core/settings.h"
#include "playback/playback_engine.h"
#include "port_probe.h"

namespace tvx::bench {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

void result(const std::string& name, double value) {
  // Shortest exact text: the parent reads it back whatever the locale Qt gave us.
  fmt::print("R {} {}\n", name, value);
  std::fflush(stdout);
}
void note(const std::string& text) {
  fmt::print("N {}\n", text);
  std::fflush(stdout);
}

double seconds_since(SteadyClock::time_point t) { return std::chrono::duration<double>(SteadyClock::now() - t).count(); }

// Pumps the GUI thread until `done` holds or `timeout` seconds pass.
bool pump_until(const std::function<bool()>& done, double timeout) {
  const auto start = SteadyClock::now();
  while (!done()) {
    if (seconds_since(start) > timeout) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}
void pump_for(double seconds) { pump_until([] { return false; }, seconds); }
// Runs the GUI thread's event loop for `seconds`, sleeping between events as a real
// interface does (pump_for's polling would bill its own wake-ups to the process).
void idle_for(double seconds) {
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
}

// A 32-bit float WAV of `frames` × `channels` with sample (i, c) = f(i, c).
template <class F>
std::string write_wav(const fs::path& path, std::size_t frames, int channels, F f) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path.string());
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, file); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, file); };
  const auto bytes = static_cast<std::uint32_t>(frames * static_cast<std::size_t>(channels) * 4);
  std::fwrite("RIFF", 1, 4, file);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  u32(16);
  u16(3);
  u16(static_cast<std::uint16_t>(channels));
  u32(48000);
  u32(48000u * 4u * static_cast<std::uint32_t>(channels));
  u16(static_cast<std::uint16_t>(4 * channels));
  u16(32);
  std::fwrite("data", 1, 4, file);
  u32(bytes);
  std::vector<float> row(static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) row[static_cast<std::size_t>(c)] = f(i, c);
    std::fwrite(row.data(), 4, row.size(), file);
  }
  std::fclose(file);
  return path.string();
}

std::string our_client() { return jack::Link::instance().client_name(); }

int thread_count() {
  int n = 0;
  if (DIR* dir = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(dir)) n += entry->d_name[0] != '.';
    closedir(dir);
  }
  return n;
}

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return s(usage.ru_utime) + s(usage.ru_stime);
}

bool is_running(const CuePtr& cue) {
  const CueStatus s = cue->status.load();
  return s == CueStatus::PLAYING || s == CueStatus::LOADING || s == CueStatus::PAUSED;
}

// The real engines on the JACK server: one output of `channels` ports (2: stereo),
// patch channel k to its port k; GO on the GUI thread (this one).
class Rig {
 public:
  explicit Rig(int channels = 2) {
    ensure_app();
    SystemAudioBackend::Options system;
    system.jack_client_name = "tvx-bench-" + std::to_string(getpid());
    backend_ = std::make_shared<SystemAudioBackend>(system);
    settings_ = std::make_shared<SettingsValues>();
    auto out = std::make_shared<AudioOutput>();
    out->num_channels = channels;
    settings_->audio_outputs.push_back(out);
    for (auto& channel : settings_->audio_patch) channel.clear();
    for (int k = 0; k < std::min(channels, PATCH_CHANNELS); ++k) {
      settings_->audio_patch[static_cast<std::size_t>(k)].push_back({out->id, k + 1});
    }
    AudioEngine::Options options;
    options.settings = [s = settings_] { return std::shared_ptr<const SettingsValues>(s); };
    audio = std::make_shared<AudioEngine>(backend_, options);
    open_outputs();
    list = std::make_shared<CueList>();
    EngineSet engines;
    engines.audio = audio;
    playback = std::make_unique<PlaybackEngine>(list, engines, PlaybackTiming{},
                                                [s = settings_] { return std::shared_ptr<const SettingsValues>(s); });
  }
  ~Rig() {
    playback->shutdown();
    playback.reset();
    audio->shutdown();
  }

  // The engine's outputs open and ready to play.
  void open_outputs() {
    audio->open_persistent_streams();
    const auto start = SteadyClock::now();
    while (audio->devices().open_outputs().empty() && seconds_since(start) < 5.0) pump_for(0.01);
  }
  // The file decoded into the engine's cache before any GO.
  void preload(const std::string& path) {
    audio->preload(path);
    audio->cache().wait_idle();
  }
  std::shared_ptr<AudioCue> add_cue(const std::string& id, const std::string& path, OrderedMap<double> faders) {
    auto cue = std::make_shared<AudioCue>();
    cue->id = id;
    cue->name = id;
    cue->file_path = path;
    cue->faders = std::move(faders);
    list->add_cue(cue);
    return cue;
  }

  std::shared_ptr<AudioEngine> audio;
  CueListPtr list;
  std::unique_ptr<PlaybackEngine> playback;

 private:
  std::shared_ptr<SystemAudioBackend> backend_;
  std::shared_ptr<SettingsValues> settings_;
};

struct Folder {
  fs::path path = fs::temp_directory_path() / ("tvx-bench-" + std::to_string(getpid()));
  Folder() { fs::create_directories(path); }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const auto i = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - (p > 0 ? 1 : 0);
  return values[std::min(i, values.size() - 1)];
}

// Starts `count` looping cues of `path` on the playback engine and waits for them.
int start_background(Rig& rig, const std::string& path, int count, OrderedMap<double> faders) {
  std::vector<std::shared_ptr<AudioCue>> cues;
  for (int i = 0; i < count; ++i) {
    auto cue = rig.add_cue("bg" + std::to_string(i), path, faders);
    cue->loop = true;
    cues.push_back(cue);
  }
  for (auto& cue : cues) rig.playback->go_cue(cue);
  auto playing = [&] {
    return static_cast<int>(std::count_if(cues.begin(), cues.end(), [](auto& c) { return c->status.load() == CueStatus::PLAYING; }));
  };
  pump_until([&] { return playing() == count; }, 20.0);
  pump_for(0.5);
  return playing();
}

// ------------------------------------------------------------------ GO to the port

constexpr double GO_SCALE = 4194304.0;  // 2^22: (index + 1) / 2^22 is exact in a float

// Cues behind the measured one, each on its own silent file: short ones of random
// length (0.05-0.5 s) GOed again by tick() once they have ended, and every eighth a
// loop, so that cues end and start all through the trials.
class EndingBackground {
 public:
  EndingBackground(Rig& rig, const fs::path& dir, int count) : rig_(rig) {
    std::mt19937 random(static_cast<unsigned>(getpid()) * 7u + 1u);
    std::uniform_int_distribution<std::size_t> length(2400, 24000);
    for (int k = 0; k < count; ++k) {
      const bool loop = k % 8 == 7;
      const std::string path = write_wav(dir / ("end" + std::to_string(k) + ".wav"), loop ? 48000 : length(random), 1,
                                         [](std::size_t, int) { return 0.0f; });
      rig.preload(path);
      auto cue = rig.add_cue("bg" + std::to_string(k), path, {{"1", 0.0}});
      cue->loop = loop;
      cues_.push_back({cue, false, SteadyClock::now()});
    }
  }
  // GOes every cue and waits until they play.
  int start() {
    for (auto& c : cues_) {
      rig_.playback->go_cue(c.cue);
      c.last_go = SteadyClock::now();
    }
    pump_until([&] { return tick(), playing() == static_cast<int>(cues_.size()); }, 20.0);
    return playing();
  }
  // GOes again each cue that has ended since it was last seen playing.
  void tick() {
    for (auto& c : cues_) {
      if (is_running(c.cue)) {
        c.seen_running = true;
      } else if (c.seen_running || seconds_since(c.last_go) > 2.0) {
        restarts_ += c.seen_running;
        stuck_ += !c.seen_running;
        c.seen_running = false;
        c.last_go = SteadyClock::now();
        rig_.playback->go_cue(c.cue);
      }
    }
  }
  int playing() const {
    return static_cast<int>(std::count_if(cues_.begin(), cues_.end(), [](const Entry& c) { return is_running(c.cue); }));
  }
  int restarts() const { return restarts_; }
  int stuck() const { return stuck_; }

 private:
  struct Entry {
    std::shared_ptr<AudioCue> cue;
    bool seen_running;
    SteadyClock::time_point last_go;
  };
  Rig& rig_;
  std::vector<Entry> cues_;
  int restarts_ = 0, stuck_ = 0;
};

// Index-coded measured file, the probe following the engine, and `trials` GOs of the
// measured cue from the playhead, each at a random point of the device period, with
// `during` called at every pass of the GUI loop. Prints the trial figures.
class GoTrials {
 public:
  explicit GoTrials(Rig& rig, const fs::path& dir) : rig_(rig), probe_(GO_SCALE, 0.0) {
    measured_path_ = write_wav(dir / "index.wav", 4800, 1,
                               [](std::size_t i, int) { return index_value(static_cast<std::uint32_t>(i), GO_SCALE); });
    rig.preload(measured_path_);
    if (probe_.ok()) probe_.follow(our_client());
  }
  bool ok() const { return probe_.ok(); }
  // Adds the measured cue after the background's, runs the trials.
  void run(int trials, const std::function<void()>& during) {
    auto measured = rig_.add_cue("measured", measured_path_, {{"1", 0.0}});
    // A check of the bench itself: a trimmed start must show as a lost start.
    measured->start_time = env_double("TVX_BENCH_CHECK_TRIM", 0.0);
    const int measured_index = static_cast<int>(rig_.list->cues.size()) - 1;
    Rig& rig = rig_;
    PortProbe& probe = probe_;
    auto pump = [&](const std::function<bool()>& done, double timeout) {
      return pump_until([&] { return during(), done(); }, timeout);
    };
    std::mt19937 random(static_cast<unsigned>(getpid()));
    std::uniform_real_distribution<double> phase(0.0, probe.period_us());
    std::vector<double> latencies;  // ms; a failed trial counts as infinite
    std::vector<double> call_ms;
    int no_sound = 0, lost_start = 0, broken = 0, unverified = 0, never_ended = 0;
    const std::uint64_t underruns_before = rig.audio->underruns();
    const int xruns_before = probe.xruns.load();
    for (int t = 0; t < trials; ++t) {
      // GO at a uniformly random point of the device period: a random wait over one
      // whole period after whatever phase the previous trial ended at.
      const auto go_at = SteadyClock::now() + std::chrono::milliseconds(20) +
                         std::chrono::microseconds(static_cast<long>(phase(random)));
      pump([&] { return SteadyClock::now() >= go_at - std::chrono::microseconds(500); }, 1.0);
      while (SteadyClock::now() < go_at) {
      }
      probe.arm();
      rig.list->set_playhead_index(measured_index);
      const jack_time_t go = probe.now();
      rig.playback->go();
      call_ms.push_back(static_cast<double>(probe.now() - go) / 1000.0);
      pump([&] { return probe.trial_done(); }, 1.5);
      const PortProbe::Trial heard = probe.trial();
      if (heard.first_us == 0) {
        ++no_sound;
        latencies.push_back(INFINITY);
      } else if (heard.first_index != 0 && probe.last_connect_us() >= go &&
                 heard.first_us < probe.last_connect_us() + static_cast<jack_time_t>(2 * probe.period_us())) {
        // The stream's ports appeared at this GO and the probe joined them just before
        // this sound: the start may have played before it listened.
        ++unverified;
        latencies.push_back(INFINITY);
        if (unverified <= 3) {
          note("trial " + std::to_string(t) + ": start unverified (probe connected to new ports late), first index " +
               std::to_string(heard.first_index));
        }
      } else if (heard.first_index != 0 && heard.gap_before) {
        // The probe itself missed a cycle before the start: the start may be in it.
        ++unverified;
        latencies.push_back(INFINITY);
        if (unverified <= 3) note("trial " + std::to_string(t) + ": start unverified (the probe missed a cycle)");
      } else if (heard.first_index != 0) {
        ++lost_start;
        latencies.push_back(INFINITY);
        if (lost_start <= 3) {
          note("trial " + std::to_string(t) + ": first sample heard is index " + std::to_string(heard.first_index) +
               fmt::format(" (value {})", heard.first_value));
        }
      } else if (heard.broken_at >= 0 && heard.probe_gap) {
        // The probe missed a cycle itself: the break may not be at the port.
        ++unverified;
        latencies.push_back(INFINITY);
        if (unverified <= 3) note("trial " + std::to_string(t) + ": run unverified (the probe missed a cycle)");
      } else if (heard.broken_at >= 0) {
        ++broken;
        latencies.push_back(INFINITY);
        if (broken <= 3) note("trial " + std::to_string(t) + ": run of samples broken after " + std::to_string(heard.broken_at));
      } else {
        latencies.push_back(static_cast<double>(static_cast<std::int64_t>(heard.first_us - go)) / 1000.0);
      }
      if (!pump([&] { return !is_running(measured); }, 3.0)) {
        ++never_ended;
        rig.playback->stop_cue(measured->id);
        pump([&] { return !is_running(measured); }, 2.0);
      }
      pump([&] { return probe.now() - probe.last_sound_us() > 30000; }, 2.0);
      probe.disarm();
    }
    int still_playing = 0;
    for (auto& cue : rig.list->cues) still_playing += cue != measured && cue->status.load() == CueStatus::PLAYING;
    result("trials", trials);
    result("failures", no_sound + lost_start + broken + unverified);
    result("fail_no_sound", no_sound);
    result("fail_lost_start", lost_start);
    result("fail_broken_run", broken);
    result("fail_start_unverified", unverified);
    result("never_ended", never_ended);
    result("p50_ms", percentile(latencies, 0.50));
    result("p99_ms", percentile(latencies, 0.99));
    result("max_ms", percentile(latencies, 1.0));
    result("go_call_p99_ms", percentile(call_ms, 0.99));
    result("go_call_max_ms", percentile(call_ms, 1.0));
    result("background_playing_at_end", still_playing);
    result("underruns", static_cast<double>(rig.audio->underruns() - underruns_before));
    result("xruns", probe.xruns.load() - xruns_before);
  }

 private:
  Rig& rig_;
  PortProbe probe_;
  std::string measured_path_;
};

int case_go(int background) {
  Folder dir;
  Rig rig;
  const std::string silent_path = write_wav(dir.path / "silence.wav", 48000, 1, [](std::size_t, int) { return 0.0f; });
  rig.preload(silent_path);
  GoTrials go(rig, dir.path);
  if (!go.ok()) {
    note("no JACK server answers");
    return 2;
  }
  result("background_playing", start_background(rig, silent_path, background, {{"1", 0.0}}));
  go.run(env_int("TVX_BENCH_TRIALS", 100), [] {});
  return 0;
}

// The same trials over cues that end and are GOed again all the time.
int case_go_ending(int background) {
  Folder dir;
  Rig rig;
  EndingBackground cues(rig, dir.path, background);
  GoTrials go(rig, dir.path);
  if (!go.ok()) {
    note("no JACK server answers");
    return 2;
  }
  result("background_playing", cues.start());
  go.run(env_int("TVX_BENCH_TRIALS", 100), [&] { cues.tick(); });
  result("background_restarts", cues.restarts());
  result("fail_background_restart_stuck", cues.stuck());
  return 0;
}

// ------------------------------------------------------------------ auto-follow chain

int case_chain() {
  constexpr int CUES = 100;
  constexpr std::size_t FRAMES = 24000;  // 0.5 s
  constexpr double SCALE = 8388608.0;     // 2^23: cue k, sample i carry k * FRAMES + i
  Folder dir;
  Rig rig;
  std::vector<std::shared_ptr<AudioCue>> cues;
  for (int k = 0; k < CUES; ++k) {
    const std::string path = write_wav(dir.path / ("chain" + std::to_string(k) + ".wav"), FRAMES, 1, [k](std::size_t i, int) {
      return index_value(static_cast<std::uint32_t>(static_cast<std::size_t>(k) * FRAMES + i), SCALE);
    });
    rig.preload(path);
    auto cue = rig.add_cue("chain" + std::to_string(k), path, {{"1", 0.0}});
    cue->auto_follow = k + 1 < CUES;
    cues.push_back(cue);
  }
  PortProbe probe(SCALE, 140.0);
  if (!probe.ok()) {
    note("no JACK server answers");
    return 2;
  }
  probe.follow(our_client());
  pump_for(0.3);
  probe.start_record();
  pump_for(0.1);
  rig.list->set_playhead_index(0);
  const auto start = SteadyClock::now();
  rig.playback->go();
  // Over when the last cue has played and ended, or the record is full.
  bool last_started = false;
  const bool finished = pump_until(
      [&] {
        last_started = last_started || is_running(cues.back());
        return (last_started && !is_running(cues.back())) || seconds_since(start) > 135.0;
      },
      136.0);
  pump_for(0.2);
  probe.stop_record();
  (void)finished;
  const auto& heard = probe.record();
  const std::size_t n = probe.recorded();
  std::vector<long> first_frame(CUES, -1), start_frame(CUES, -1);
  std::size_t foreign = 0;
  for (std::size_t f = 0; f < n; ++f) {
    if (heard[f] == 0.0f) continue;
    const std::int64_t index = value_index(heard[f], SCALE);
    if (index < 0 || index >= static_cast<std::int64_t>(CUES * FRAMES)) {
      ++foreign;
      continue;
    }
    const auto k = static_cast<std::size_t>(index) / FRAMES;
    if (first_frame[k] < 0) first_frame[k] = static_cast<long>(f);
    if (index % static_cast<std::int64_t>(FRAMES) == 0 && start_frame[k] < 0) start_frame[k] = static_cast<long>(f);
  }
  int never_heard = 0, lost_starts = 0;
  double worst_step_ms = 0.0;
  for (int k = 0; k < CUES; ++k) {
    never_heard += first_frame[k] < 0;
    lost_starts += first_frame[k] >= 0 && start_frame[k] != first_frame[k];
    if (k > 0 && start_frame[k] >= 0 && start_frame[k - 1] >= 0) {
      worst_step_ms = std::max(worst_step_ms, (static_cast<double>(start_frame[k] - start_frame[k - 1]) - FRAMES) / 48.0);
    }
  }
  result("cues_heard", CUES - never_heard);
  result("fail_never_heard", never_heard);
  result("fail_lost_start", lost_starts);
  result("foreign_samples", static_cast<double>(foreign));
  result("chain_seconds", seconds_since(start));
  if (start_frame[0] >= 0 && start_frame[CUES - 1] >= 0) {
    const double drift = (static_cast<double>(start_frame[CUES - 1] - start_frame[0]) - (CUES - 1) * static_cast<double>(FRAMES)) / 48.0;
    result("drift_ms", drift);
    result("worst_step_ms", worst_step_ms);
    result("failures", never_heard + lost_starts);
  } else {
    note("the first or the last cue's start was never heard: no drift can be measured");
    result("failures", never_heard + lost_starts + 1);
  }
  result("xruns", probe.xruns.load());
  return 0;
}

// ------------------------------------------------------------------ mixed load

int case_mixed() {
  Folder dir;
  Rig rig;
  const double seconds = env_double("TVX_BENCH_SECONDS", 60.0);
  const std::string loop_path = write_wav(dir.path / "loop.wav", 96000, 2, [](std::size_t i, int c) {
    return static_cast<float>(0.001 * std::sin(2.0 * M_PI * (440.0 + 110.0 * c) * static_cast<double>(i) / 48000.0));
  });
  rig.preload(loop_path);
  const int playing = start_background(rig, loop_path, 64, {{"1", 0.0}, {"2", 0.0}});
  result("background_playing", playing);
  std::vector<std::shared_ptr<AudioCue>> background(rig.list->cues.size());
  for (std::size_t i = 0; i < background.size(); ++i) background[i] = std::static_pointer_cast<AudioCue>(rig.list->cues[i]);
  // Eight short cues GOed in turn from the list's playhead.
  std::vector<int> shots;
  for (int k = 0; k < 8; ++k) {
    const std::string path = write_wav(dir.path / ("shot" + std::to_string(k) + ".wav"), 14400, 2, [k](std::size_t i, int) {
      return static_cast<float>(0.01 * std::sin(2.0 * M_PI * (300.0 + 50.0 * k) * static_cast<double>(i) / 48000.0));
    });
    rig.preload(path);
    rig.add_cue("shot" + std::to_string(k), path, {{"1", 0.0}, {"2", 0.0}});
    shots.push_back(static_cast<int>(rig.list->cues.size()) - 1);
  }
  PortProbe probe(GO_SCALE, 0.0);  // counts the server's xruns
  std::mt19937 random(static_cast<unsigned>(getpid()));
  std::vector<double> go_ms, transport_ms;
  double worst_pump_ms = 0.0;
  std::vector<bool> paused(background.size(), false);
  const std::uint64_t underruns_before = rig.audio->underruns();
  const int xruns_before = probe.xruns.load();
  const auto start = SteadyClock::now();
  auto timed = [](const std::function<void()>& call) {
    const auto t0 = SteadyClock::now();
    call();
    return seconds_since(t0) * 1e3;
  };
  for (long tick = 0;; ++tick) {
    // 25 GOs a second, and between them a seek, a pause or a resume of a playing cue.
    const auto due = start + std::chrono::milliseconds(40 * tick);
    if (seconds_since(start) >= seconds) break;
    while (SteadyClock::now() < due) {
      const auto t0 = SteadyClock::now();
      QCoreApplication::processEvents();
      worst_pump_ms = std::max(worst_pump_ms, seconds_since(t0) * 1e3);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    rig.list->set_playhead_index(shots[static_cast<std::size_t>(tick) % shots.size()]);
    go_ms.push_back(timed([&] { rig.playback->go(); }));
    const std::size_t k = random() % background.size();
    const std::string& id = background[k]->id;
    switch (tick % 4) {
      case 1:
        transport_ms.push_back(timed([&] { rig.audio->seek(id, std::uniform_real_distribution<double>(0.0, 1.9)(random)); }));
        break;
      case 3:
        transport_ms.push_back(timed([&] { paused[k] ? rig.playback->resume_cue(id) : rig.playback->pause_cue(id); }));
        paused[k] = !paused[k];
        break;
      default:
        break;
    }
  }
  const double wall = seconds_since(start);
  int still = 0;
  for (std::size_t k = 0; k < background.size(); ++k) {
    still += background[k]->status.load() == (paused[k] ? CueStatus::PAUSED : CueStatus::PLAYING);
  }
  result("seconds", wall);
  result("gos", static_cast<double>(go_ms.size()));
  result("go_p50_ms", percentile(go_ms, 0.50));
  result("go_p99_ms", percentile(go_ms, 0.99));
  result("go_max_ms", percentile(go_ms, 1.0));
  result("transport_p99_ms", percentile(transport_ms, 0.99));
  result("transport_max_ms", percentile(transport_ms, 1.0));
  result("gui_event_pass_max_ms", worst_pump_ms);
  result("underruns", static_cast<double>(rig.audio->underruns() - underruns_before));
  result("xruns", probe.xruns.load() - xruns_before);
  result("background_as_expected_at_end", still);
  return 0;
}

// ------------------------------------------------------------------ CPU and threads

int case_cpu() {
  Folder dir;
  Rig rig;
  const double seconds = std::min(10.0, env_double("TVX_BENCH_SECONDS", 10.0));
  const std::string loop_path = write_wav(dir.path / "loop.wav", 96000, 2, [](std::size_t i, int c) {
    return static_cast<float>(0.001 * std::sin(2.0 * M_PI * (440.0 + 110.0 * c) * static_cast<double>(i) / 48000.0));
  });
  rig.preload(loop_path);
  idle_for(1.0);
  const int idle_threads = thread_count();
  const double idle_cpu0 = cpu_seconds();
  const auto idle_start = SteadyClock::now();
  idle_for(2.0);
  result("idle_cpu_pct", 100.0 * (cpu_seconds() - idle_cpu0) / seconds_since(idle_start));
  const int playing = start_background(rig, loop_path, 64, {{"1", 0.0}, {"2", 0.0}});
  idle_for(1.0);
  const std::uint64_t underruns_before = rig.audio->underruns();
  const double cpu0 = cpu_seconds();
  const auto start = SteadyClock::now();
  int most_threads = 0;
  while (seconds_since(start) < seconds) {
    idle_for(0.25);
    most_threads = std::max(most_threads, thread_count());
  }
  const double wall = seconds_since(start);
  result("playing", playing);
  result("cpu_pct_of_one_core", 100.0 * (cpu_seconds() - cpu0) / wall);
  result("threads_idle", idle_threads);
  result("threads_playing", most_threads);
  result("threads_per_playing_cue", playing > 0 ? static_cast<double>(most_threads - idle_threads) / playing : NAN);
  result("underruns", static_cast<double>(rig.audio->underruns() - underruns_before));
  return 0;
}

// ------------------------------------------------------------------ long show

// Peak resident memory of this process, in MB.
double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}
// Resident memory now, in MB (0 when unreadable).
double rss_mb() {
  FILE* file = std::fopen("/proc/self/statm", "r");
  if (!file) return 0.0;
  long pages = 0, resident = 0;
  const int read = std::fscanf(file, "%ld %ld", &pages, &resident);
  std::fclose(file);
  return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0.0;
}

constexpr double PCM16_SCALE = 32768.0;  // a 16-bit sample k reads as k / 2^15
constexpr std::size_t SHOW_HEAD_FRAMES = 2400;

// A 16-bit stereo WAV of `frames`: the first SHOW_HEAD_FRAMES carry their index on
// both channels, the rest a low-level tone of `period` frames. Written by blocks,
// flushed to the disk so that its pages can be dropped from memory.
void write_show_file(const fs::path& path, std::size_t frames, int period) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path.string());
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, file); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, file); };
  const auto bytes = static_cast<std::uint32_t>(frames * 4);
  std::fwrite("RIFF", 1, 4, file);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  u32(16);
  u16(1);
  u16(2);
  u32(48000);
  u32(48000u * 4u);
  u16(4);
  u16(16);
  std::fwrite("data", 1, 4, file);
  u32(bytes);
  std::vector<std::int16_t> tone(static_cast<std::size_t>(period));
  for (int i = 0; i < period; ++i) tone[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(100.0 * std::sin(2.0 * M_PI * i / period)));
  std::vector<std::int16_t> block(2 * 48000);
  for (std::size_t at = 0; at < frames;) {
    const std::size_t n = std::min<std::size_t>(48000, frames - at);
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t f = at + i;
      const auto v = f < SHOW_HEAD_FRAMES ? static_cast<std::int16_t>(f + 1) : tone[f % tone.size()];
      block[2 * i] = block[2 * i + 1] = v;
    }
    std::fwrite(block.data(), 2, 2 * n, file);
    at += n;
  }
  std::fflush(file);
  fdatasync(fileno(file));
  std::fclose(file);
}

// Drops the file's pages from the OS cache, as for a file last read long ago.
void drop_from_page_cache(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  close(fd);
}

// 64 files of 5 minutes, preloaded as the show's opening does (TVX_BENCH_PRELOAD=0:
// not), GOed 16 at once in one GUI tick, each burst on the 16 files played least
// recently. The probe has one input per channel of a 10-channel
// output: 9 cues of a burst play alone on channels 1-9 and are measured (first
// sample, its index, the run after it); the other 7 share channel 10, where only
// sound is checked, with each of them reaching "playing" within the burst's 15 s.
// The measured slots turn from burst to burst so that every file is measured.
int case_long_show() {
  constexpr int FILES = 64, BURST = 16, MEASURED = 9, CHANNELS = 10;
  const std::size_t frames = static_cast<std::size_t>(env_double("TVX_BENCH_SHOW_MINUTES", 5.0) * 60.0 * 48000.0);
  const int bursts = env_int("TVX_BENCH_BURSTS", 8);
  const double rss_limit_mb = env_double("TVX_BENCH_RSS_LIMIT_MB", 3072.0);
  const bool cold = env_int("TVX_BENCH_COLD_DISK", 1) != 0;
  Folder dir;
  const auto write_start = SteadyClock::now();
  std::vector<std::string> paths;
  for (int k = 0; k < FILES; ++k) {
    paths.push_back((dir.path / ("show" + std::to_string(k) + ".wav")).string());
    write_show_file(paths.back(), std::max(frames, SHOW_HEAD_FRAMES), 97 + k);
  }
  result("files_write_seconds", seconds_since(write_start));
  result("files_gb", static_cast<double>(FILES) * static_cast<double>(frames) * 4.0 / 1e9);
  Rig rig(CHANNELS);
  PortProbe probe(PCM16_SCALE, 0.0, CHANNELS);
  if (!probe.ok()) {
    note("no JACK server answers");
    return 2;
  }
  probe.follow(our_client());
  std::vector<std::shared_ptr<AudioCue>> cues;
  for (int k = 0; k < FILES; ++k) cues.push_back(rig.add_cue("show" + std::to_string(k), paths[static_cast<std::size_t>(k)], {}));
  // As opening the show does: every file of the show is preloaded (what of it the
  // engine keeps is its business), then GOs come long after.
  const auto preload_start = SteadyClock::now();
  if (env_int("TVX_BENCH_PRELOAD", 1) != 0) {
    for (const std::string& path : paths) rig.preload(path);
  }
  result("preload_seconds", seconds_since(preload_start));
  pump_for(0.5);
  result("rss_before_mb", rss_mb());

  std::vector<double> latencies;  // ms; a failed start counts as infinite
  std::vector<double> call_ms, burst_ms;
  int gos = 0, no_sound = 0, lost_start = 0, broken = 0, unverified = 0, extra_not_playing = 0, channel10_silent = 0;
  bool over_limit = false;
  const std::uint64_t underruns_before = rig.audio->underruns();
  const int xruns_before = probe.xruns.load();
  for (int b = 0; b < bursts && !over_limit; ++b) {
    std::vector<std::shared_ptr<AudioCue>> burst;
    for (int s = 0; s < BURST; ++s) burst.push_back(cues[static_cast<std::size_t>((b * BURST + s) % FILES)]);
    // Slot s plays alone on channel c + 1 when c = (s - turn) mod 16 is below 9.
    const int turn = (b * MEASURED) % BURST;
    std::vector<int> channel_of(BURST);
    for (int s = 0; s < BURST; ++s) {
      const int c = (s - turn + BURST) % BURST;
      channel_of[static_cast<std::size_t>(s)] = c < MEASURED ? c + 1 : CHANNELS;
      burst[static_cast<std::size_t>(s)]->faders = {{std::to_string(channel_of[static_cast<std::size_t>(s)]), 0.0}};
    }
    if (cold) {
      for (auto& cue : burst) drop_from_page_cache(cue->file_path);
    }
    pump_for(0.2);
    probe.arm(512);
    std::vector<jack_time_t> go_at(BURST);
    const jack_time_t first_go = probe.now();
    for (int s = 0; s < BURST; ++s) {
      go_at[static_cast<std::size_t>(s)] = probe.now();
      rig.playback->go_cue(burst[static_cast<std::size_t>(s)]);
    }
    call_ms.push_back(static_cast<double>(probe.now() - first_go) / 1000.0);
    gos += BURST;
    auto all_heard = [&] {
      for (int c = 0; c < CHANNELS; ++c) {
        if (!probe.trial_done(static_cast<std::size_t>(c))) return false;
      }
      for (int s = 0; s < BURST; ++s) {
        const auto& cue = burst[static_cast<std::size_t>(s)];
        if (channel_of[static_cast<std::size_t>(s)] == CHANNELS && cue->status.load() != CueStatus::PLAYING) return false;
      }
      return true;
    };
    auto next_rss_check = SteadyClock::now();
    pump_until(
        [&] {
          if (SteadyClock::now() >= next_rss_check) {
            next_rss_check = SteadyClock::now() + std::chrono::milliseconds(20);
            over_limit = over_limit || rss_mb() > rss_limit_mb;
          }
          return over_limit || all_heard();
        },
        15.0);
    burst_ms.push_back(static_cast<double>(probe.now() - first_go) / 1000.0);
    if (over_limit) note(fmt::format("burst {}: resident memory passed {:.0f} MB: case stopped", b, rss_limit_mb));
    for (int s = 0; s < BURST; ++s) {
      const int channel = channel_of[static_cast<std::size_t>(s)];
      if (channel == CHANNELS) {
        extra_not_playing += burst[static_cast<std::size_t>(s)]->status.load() != CueStatus::PLAYING;
        continue;
      }
      const PortProbe::Trial heard = probe.trial(static_cast<std::size_t>(channel - 1));
      const std::string who = fmt::format("burst {} file {} (GO {} of the burst)", b, (b * BURST + s) % FILES, s + 1);
      if (heard.first_us == 0) {
        ++no_sound;
        latencies.push_back(INFINITY);
        if (no_sound <= 3) note(who + ": not heard");
      } else if (heard.first_index != 0 && heard.gap_before) {
        // The probe itself missed a cycle before the start: the start may be in it.
        ++unverified;
        latencies.push_back(INFINITY);
        if (unverified <= 3) note(who + ": start unverified (the probe missed a cycle)");
      } else if (heard.first_index != 0) {
        ++lost_start;
        latencies.push_back(INFINITY);
        if (lost_start <= 3) {
          note(who + fmt::format(": first sample heard is index {} after {:.1f} ms", heard.first_index,
                                 static_cast<double>(static_cast<std::int64_t>(heard.first_us - go_at[static_cast<std::size_t>(s)])) / 1000.0));
        }
      } else if (heard.broken_at >= 0) {
        heard.probe_gap ? ++unverified : ++broken;
        latencies.push_back(INFINITY);
        if (broken + unverified <= 3) note(who + ": run of samples broken after " + std::to_string(heard.broken_at));
      } else {
        latencies.push_back(static_cast<double>(static_cast<std::int64_t>(heard.first_us - go_at[static_cast<std::size_t>(s)])) / 1000.0);
      }
    }
    channel10_silent += probe.trial(CHANNELS - 1).first_us == 0;
    probe.disarm();
    rig.playback->stop_all(0.0);
    pump_until([&] { return std::none_of(burst.begin(), burst.end(), [](auto& c) { return is_running(c); }); }, 10.0);
    pump_until([&] { return probe.now() - probe.last_sound_us() > 30000; }, 2.0);
  }
  std::vector<double> sorted = latencies;
  result("gos", gos);
  result("measured_starts", static_cast<double>(latencies.size()));
  result("failures", no_sound + lost_start + broken + unverified + extra_not_playing + channel10_silent + (over_limit ? 1 : 0));
  result("fail_no_sound", no_sound);
  result("fail_lost_start", lost_start);
  result("fail_broken_run", broken);
  result("fail_start_unverified", unverified);
  result("fail_unmeasured_not_playing", extra_not_playing);
  result("fail_channel10_silent", channel10_silent);
  result("fail_rss_limit", over_limit ? 1 : 0);
  result("p50_ms", percentile(latencies, 0.50));
  result("p99_ms", percentile(latencies, 0.99));
  result("max_ms", percentile(latencies, 1.0));
  result("burst_to_last_heard_max_ms", percentile(burst_ms, 1.0));
  result("go_burst_call_max_ms", percentile(call_ms, 1.0));
  result("peak_rss_mb", peak_rss_mb());
  result("underruns", static_cast<double>(rig.audio->underruns() - underruns_before));
  result("xruns", probe.xruns.load() - xruns_before);
  return 0;
}

// ------------------------------------------------------------------ clicks

// Pause, resume, seek and hard stop on a full-scale 440 Hz sine, recorded at the port:
// the largest sample-to-sample jump around each event over the sine's own largest
// step (that of the file; a stretch of the record with no event shows it heard as
// such); the worst of 5 of each.
int case_clicks() {
  constexpr int REPEATS = 5;
  constexpr double HZ = 440.0;
  Folder dir;
  Rig rig;
  const std::string path = write_wav(dir.path / "sine.wav", 48000 * 20, 1, [](std::size_t i, int) {
    return static_cast<float>(std::sin(2.0 * M_PI * HZ * static_cast<double>(i) / 48000.0));
  });
  rig.preload(path);
  auto cue = rig.add_cue("sine", path, {{"1", 0.0}});
  // Cycles the probe missed read as NaN: never taken for a jump to silence.
  PortProbe probe(GO_SCALE, 60.0, 1, NAN);
  if (!probe.ok()) {
    note("no JACK server answers");
    return 2;
  }
  probe.follow(our_client());
  pump_for(0.3);
  probe.start_record();
  pump_for(0.1);
  enum Op { PAUSE, RESUME, SEEK, STOP };
  struct Event {
    Op op;
    jack_time_t at;
  };
  std::vector<Event> events;
  std::mt19937 random(static_cast<unsigned>(getpid()));
  auto wait_playing = [&] { return pump_until([&] { return cue->status.load() == CueStatus::PLAYING; }, 3.0); };
  auto event = [&](Op op, const std::function<void()>& call) {
    events.push_back({op, probe.now()});
    call();
  };
  rig.playback->go_cue(cue);
  wait_playing();
  pump_for(0.5);
  const jack_time_t clean_from = probe.now();
  pump_for(0.3);
  const jack_time_t clean_to = probe.now();
  for (int k = 0; k < REPEATS; ++k) {
    event(PAUSE, [&] { rig.playback->pause_cue(cue->id); });
    pump_for(0.3);
    event(RESUME, [&] { rig.playback->resume_cue(cue->id); });
    pump_for(0.3);
    event(SEEK, [&] { rig.audio->seek(cue->id, std::uniform_real_distribution<double>(1.0, 15.0)(random)); });
    pump_for(0.3);
  }
  for (int k = 0; k < REPEATS; ++k) {
    event(STOP, [&] { rig.playback->stop_cue(cue->id, 0.0); });
    pump_until([&] { return !is_running(cue); }, 3.0);
    pump_for(0.3);
    if (k + 1 < REPEATS) {
      rig.playback->go_cue(cue);
      wait_playing();
      pump_for(0.4);
    }
  }
  pump_for(0.2);
  probe.stop_record();
  const auto& heard = probe.record();
  const std::size_t n = probe.recorded();
  auto frame_of = [&](jack_time_t t) {
    const auto f = static_cast<std::int64_t>(static_cast<jack_nframes_t>(probe.frame_at(t) - probe.record_start_frame()));
    return static_cast<std::size_t>(std::clamp<std::int64_t>(f, 0, static_cast<std::int64_t>(n)));
  };
  std::size_t missed = 0;
  auto largest_step = [&](std::size_t from, std::size_t to, bool* sound) {
    double step = 0.0;
    for (std::size_t f = std::max<std::size_t>(from, 1); f < std::min(to, n); ++f) {
      if (std::isnan(heard[f]) || std::isnan(heard[f - 1])) {
        missed += std::isnan(heard[f]);
        continue;
      }
      step = std::max(step, std::fabs(static_cast<double>(heard[f]) - static_cast<double>(heard[f - 1])));
      if (sound) *sound = *sound || heard[f] != 0.0f;
    }
    return step;
  };
  // A cycle lost at the port in the clean stretch would make the reference a click.
  const double own = 2.0 * std::sin(M_PI * HZ / 48000.0);
  const double heard_step = largest_step(frame_of(clean_from), frame_of(clean_to), nullptr);
  missed = 0;
  result("sine_own_step", own);
  result("sine_step_heard_without_event", heard_step);
  if (heard_step <= 0.0) {
    note("the sine was not heard");
    result("failures", 1);
    return 0;
  }
  double worst[4] = {0, 0, 0, 0};
  int silent_windows = 0;
  for (const Event& e : events) {
    // From a period before the call to 250 ms after it: the event and any ramp.
    const std::size_t at = frame_of(e.at);
    bool sound = false;
    worst[e.op] = std::max(worst[e.op], largest_step(at > 256 ? at - 256 : 0, at + 12000, &sound) / own);
    silent_windows += !sound;
  }
  result("pause_jump_ratio", worst[PAUSE]);
  result("resume_jump_ratio", worst[RESUME]);
  result("seek_jump_ratio", worst[SEEK]);
  result("hard_stop_jump_ratio", worst[STOP]);
  result("probe_missed_frames_in_windows", static_cast<double>(missed));
  result("failures", silent_windows);
  result("xruns", probe.xruns.load());
  return 0;
}

// ------------------------------------------------------------------ show files

constexpr int SHOW_CUES = 10000;

int case_files_warm(const std::string& path) {
  const Project project = make_show(SHOW_CUES);
  auto time_ms = [](const std::function<void()>& call) {
    const auto t0 = SteadyClock::now();
    call();
    return seconds_since(t0) * 1e3;
  };
  std::vector<double> saves, opens;
  project.save(path);  // warm-up
  for (int i = 0; i < 10; ++i) saves.push_back(time_ms([&] { project.save(path); }));
  (void)Project::load(path);
  for (int i = 0; i < 10; ++i) opens.push_back(time_ms([&] { (void)Project::load(path).cuelists.size(); }));
  result("warm_save_ms", percentile(saves, 0.5));
  result("warm_open_ms", percentile(opens, 0.5));
  return 0;
}

int case_open_once(const std::string& path) {
  const auto t0 = SteadyClock::now();
  const Project project = Project::load(path);
  result("open_call_ms", seconds_since(t0) * 1e3);
  return project.cuelists.size() > 0 ? 0 : 1;
}

int case_save_once(const std::string& path) {
  const Project project = make_show(SHOW_CUES);
  const auto t0 = SteadyClock::now();
  project.save(path);
  result("save_call_ms", seconds_since(t0) * 1e3);
  return 0;
}

int case_make_only() {
  const Project project = make_show(SHOW_CUES);
  return project.cuelists.size() > 0 ? 0 : 1;
}

}  // namespace

int env_int(const char* name, int fallback) {
  const char* v = std::getenv(name);
  const auto parsed = v ? parse_integer(v) : std::nullopt;
  return parsed ? static_cast<int>(*parsed) : fallback;
}
double env_double(const char* name, double fallback) {
  const char* v = std::getenv(name);
  const auto parsed = v ? parse_decimal(v) : std::nullopt;
  return parsed ? *parsed : fallback;
}

int case_live_audio();  // bench_live_audio.cpp

int run_case(const std::vector<std::string>& args) {
  if (args.empty()) return 2;
  const std::string& name = args[0];
  const std::string arg = args.size() > 1 ? args[1] : "";
  if (name == "go") return case_go(static_cast<int>(parse_integer(arg).value_or(0)));
  if (name == "go-ending") return case_go_ending(static_cast<int>(parse_integer(arg).value_or(0)));
  if (name == "live-audio") return case_live_audio();
  if (name == "long-show") return case_long_show();
  if (name == "clicks") return case_clicks();
  if (name == "chain") return case_chain();
  if (name == "mixed") return case_mixed();
  if (name == "cpu") return case_cpu();
  if (name == "files-warm") return case_files_warm(arg);
  if (name == "open-once") return case_open_once(arg);
  if (name == "save-once") return case_save_once(arg);
  if (name == "make-only") return case_make_only();
  if (name == "nothing") return 0;
  std::fprintf(stderr, "unknown case %s\n", name.c_str());
  return 2;
}

}  // namespace tvx::bench
