// The usage signal's costs on the paths that matter:
//  - noter_famille, as a show's open or a session's start calls it on the GUI thread:
//    each call timed alone with the real local clock, alone and with three other
//    threads noting at once, and the heap calls it makes (none expected);
//  - noter_projet on a show of 50,000 cues (every kind, groups three deep);
//  - building a state's text and writing it (the whole save: folder, temporary file,
//    rename), and a whole flush (load, merge, rotate, save).
// Plain main, percentiles printed with the machine's load:
//   build/bench/tvx_bench_usage_signal [samples]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "core/models/cue_control.h"
#include "core/project.h"
#include "support/alloc_counter.h"
#include "usage/families.h"
#include "usage/json_line.h"
#include "usage/state_file.h"

namespace {

namespace fs = std::filesystem;
using namespace tvx;
using namespace tvx::usage;
using Steady = std::chrono::steady_clock;

double ns_between(Steady::time_point a, Steady::time_point b) {
  return std::chrono::duration<double, std::nano>(b - a).count();
}

struct Spread {
  double p50, p99, p999, max, mean;
};

Spread spread(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (double v : values) sum += v;
  auto at = [&](double q) { return values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))]; };
  return {at(0.50), at(0.99), at(0.999), values.back(), sum / values.size()};
}

std::string load_average() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " / " + b + " / " + c;
}

void print(const char* what, const char* unit, const Spread& s) {
  std::printf("  %-44s %s  p50 %8.1f  p99 %8.1f  p99.9 %8.1f  max %9.1f  mean %8.1f\n", what, unit, s.p50, s.p99,
              s.p999, s.max, s.mean);
}

// Each call timed alone; the clock's own pair of readings is measured the same way.
void timed_notes(PendingFamilies& pending, std::vector<double>& times) {
  static constexpr std::string_view NAMES[] = {"audio", "coworking", "video", "osc"};
  for (std::size_t i = 0; i < times.size(); ++i) {
    const auto start = Steady::now();
    noter_famille(NAMES[i % 4], pending, local_clock());
    times[i] = ns_between(start, Steady::now());
  }
}

CuePtr kind_cue(std::size_t n) {
  static constexpr CueType KINDS[] = {CueType::AUDIO, CueType::VIDEO, CueType::FADE,  CueType::STOP,
                                      CueType::MIDI,  CueType::OSC,   CueType::IMAGE, CueType::SEPARATOR};
  return create_cue(KINDS[n % 8], "surface");
}

// 50,000 cues: groups of groups of eight, three deep, in five lists.
Project big_show() {
  Project show;
  std::size_t made = 0;
  for (int list = 0; list < 5; ++list) {
    auto cues = std::make_shared<CueList>();
    while (made < (list + 1) * 10'000u) {
      auto outer = std::make_shared<GroupCue>();
      ++made;
      for (int i = 0; i < 8 && made < (list + 1) * 10'000u; ++i) {
        auto inner = std::make_shared<GroupCue>();
        ++made;
        for (int j = 0; j < 8 && made < (list + 1) * 10'000u; ++j) inner->children.push_back(kind_cue(made++));
        outer->children.push_back(inner);
      }
      cues->cues.push_back(outer);
    }
    show.cuelists.set("liste-" + std::to_string(list), cues);
  }
  return show;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t samples = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1'000'000;
  const fs::path folder = fs::temp_directory_path() / ("tvx-bench-usage-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::printf("Usage signal: noting, a show's walk, a state's save\n");
  std::printf("load at the start: %s, %u hardware threads\n\n", load_average().c_str(),
              std::thread::hardware_concurrency());

  // 1. noter_famille
  {
    PendingFamilies pending;
    noter_famille("audio", pending, local_clock());  // the time zone is read at the first call
    std::vector<double> pairs(samples);
    for (std::size_t i = 0; i < samples; ++i) {
      const auto start = Steady::now();
      pairs[i] = ns_between(start, Steady::now());
    }
    std::vector<double> alone(samples);
    testing::AllocationCount counted;
    timed_notes(pending, alone);
    counted.stop();
    std::printf("1. noter_famille, the real local clock, %zu calls each timed alone (ns, clock pair included)\n",
                samples);
    print("one thread", "ns", spread(alone));
    print("the clock's pair of readings alone", "ns", spread(pairs));
    std::printf("  heap calls during the timed calls: %ld allocations, %ld releases\n", counted.allocations(),
                counted.releases());

    std::atomic<bool> running{true};
    std::vector<std::thread> others;
    for (int t = 0; t < 3; ++t) {
      others.emplace_back([&] {
        while (running) noter_famille("midi", pending, local_clock());
      });
    }
    std::vector<double> contended(samples);
    timed_notes(pending, contended);
    running = false;
    for (std::thread& thread : others) thread.join();
    print("three other threads noting without pause", "ns", spread(contended));
    std::printf("\n");
  }

  // 2. noter_projet on 50,000 cues
  {
    const Project show = big_show();
    std::size_t cues = 0;
    show.for_each_cue([&](const CuePtr&) { ++cues; });
    PendingFamilies pending;
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
      const auto start = Steady::now();
      noter_projet(show, pending, local_clock());
      times.push_back(ns_between(start, Steady::now()) / 1e6);
    }
    std::printf("2. noter_projet on a show of %zu cues in five lists, groups three deep, 200 calls (ms)\n", cues);
    print("one call", "ms", spread(times));
    std::printf("  families noted: %zu\n\n", pending.pairs().size());
  }

  // 3. a state's text and its save; a whole flush
  {
    UsageState etat = _etat_vide("2031-01");
    etat.jour_confirme = "2031-04-19";
    etat.mois_confirme = "2031-04";
    etat.annee_confirmee = "2031";
    etat.familles_mois = "2031-04";
    etat.familles = {Family::audio, Family::video, Family::osc, Family::groupe, Family::coworking};
    etat.releve_mois = "2031-03";
    etat.releve = {Family::audio, Family::fondu, Family::midi};
    const fs::path file = folder / "donnees" / "usage.json";
    std::vector<double> text_times, save_times, flush_times;
    std::size_t bytes = 0;
    for (int i = 0; i < 2000; ++i) {
      const auto start = Steady::now();
      const std::string text = json_line(state_record(etat));
      const auto built = Steady::now();
      enregistrer_etat(etat, file);
      const auto saved = Steady::now();
      bytes = text.size();
      text_times.push_back(ns_between(start, built) / 1e3);
      save_times.push_back(ns_between(start, saved) / 1e3);
    }
    PendingFamilies pending;
    for (int i = 0; i < 2000; ++i) {
      noter_famille(i % 2 ? "http" : "image", pending, local_clock());
      const auto start = Steady::now();
      vider_familles(pending, file, local_clock());
      flush_times.push_back(ns_between(start, Steady::now()) / 1e3);
    }
    std::printf("3. a state of %zu bytes, 2000 times each (us)\n", bytes);
    print("its text (record and one-line JSON)", "us", spread(text_times));
    print("its text and the whole save", "us", spread(save_times));
    print("a whole flush (load, merge, save)", "us", spread(flush_times));
    std::printf("\n");
  }

  std::printf("load at the end: %s\n", load_average().c_str());
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
