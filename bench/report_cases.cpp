// The cases of the engine report, each run in a process of its own (started by the
// report, see report.cpp) that prints its figures as "R name value" lines. The sound
// cases drive the real engines on a JACK server and listen at its ports (PortProbe):
// the measured files carry their sample index, every other cue plays silence on the
// same output, so what the probe hears is exactly the measured material.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <dirent.h>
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

#include "audio/audio_engine.h"
#include "audio/backend_system.h"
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

// The real engines on the JACK server: one stereo output, patch channel 1 to its
// port 1 and 2 to port 2; GO on the GUI thread (this one).
class Rig {
 public:
  Rig() {
    ensure_app();
    SystemAudioBackend::Options system;
    system.jack_client_name = "tvx-bench-" + std::to_string(getpid());
    backend_ = std::make_shared<SystemAudioBackend>(system);
    settings_ = std::make_shared<SettingsValues>();
    auto out = std::make_shared<AudioOutput>();
    out->num_channels = 2;
    settings_->audio_outputs.push_back(out);
    for (auto& channel : settings_->audio_patch) channel.clear();
    settings_->audio_patch[0].push_back({out->id, 1});
    settings_->audio_patch[1].push_back({out->id, 2});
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

int case_go(int background) {
  Folder dir;
  Rig rig;
  const int trials = env_int("TVX_BENCH_TRIALS", 100);
  const std::string measured_path =
      write_wav(dir.path / "index.wav", 4800, 1, [](std::size_t i, int) { return index_value(static_cast<std::uint32_t>(i), GO_SCALE); });
  const std::string silent_path = write_wav(dir.path / "silence.wav", 48000, 1, [](std::size_t, int) { return 0.0f; });
  rig.preload(measured_path);
  rig.preload(silent_path);
  PortProbe probe(GO_SCALE, 0.0);
  if (!probe.ok()) {
    note("no JACK server answers");
    return 2;
  }
  probe.follow(our_client());
  const int playing = start_background(rig, silent_path, background, {{"1", 0.0}});
  result("background_playing", playing);
  auto measured = rig.add_cue("measured", measured_path, {{"1", 0.0}});
  // A check of the bench itself: a trimmed start must show as a lost start.
  measured->start_time = env_double("TVX_BENCH_CHECK_TRIM", 0.0);
  const int measured_index = static_cast<int>(rig.list->cues.size()) - 1;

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
    pump_until([&] { return SteadyClock::now() >= go_at - std::chrono::microseconds(500); }, 1.0);
    while (SteadyClock::now() < go_at) {
    }
    probe.arm();
    rig.list->set_playhead_index(measured_index);
    const jack_time_t go = probe.now();
    rig.playback->go();
    call_ms.push_back(static_cast<double>(probe.now() - go) / 1000.0);
    pump_until([&] { return probe.trial_done(); }, 1.5);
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
    if (!pump_until([&] { return !is_running(measured); }, 3.0)) {
      ++never_ended;
      rig.playback->stop_cue(measured->id);
      pump_until([&] { return !is_running(measured); }, 2.0);
    }
    pump_until([&] { return probe.now() - probe.last_sound_us() > 30000; }, 2.0);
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

int run_case(const std::vector<std::string>& args) {
  if (args.empty()) return 2;
  const std::string& name = args[0];
  const std::string arg = args.size() > 1 ? args[1] : "";
  if (name == "go") return case_go(static_cast<int>(parse_integer(arg).value_or(0)));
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
