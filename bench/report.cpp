// The engine report. Each case runs TVX_BENCH_RUNS times (5 by default), every run in
// a fresh process (this program again, with --case) under a time limit: a run that
// crashes or hangs is killed and reported as a failed run, never dropped. A case's
// figure is the median of its runs with the spread (min-max); counted failures are
// summed over the runs. The machine-loaded cases keep every core busy with spinning
// child processes for their whole duration.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "bench_report.h"
#include "core/models/json_values.h"

namespace tvx::bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Turns case names into child processes and their printed lines into a table with verdicts.
// run_report picks the arguments, time limit and targets for a name; run_child starts the process,
// parses its output into a Run and labels how it ended; print_case pools the completed runs and
// judges the targets. Each finished case is then moved into the shared results list, which
// run_report reads once at the end to count failed runs and choose the exit status. Runs go one
// after another, so measured processes do not compete with each other.
struct Run {
  bool ok = false;
  std::string why;                   // how a failed run ended
  std::map<std::string, double> r;   // its figures
  std::vector<std::string> notes;
  std::deque<std::string> tail;      // last lines of its other output
  double wall_ms = 0.0;              // from start to exit, seen from here
};

// Runs this program with `args` in a process group of its own; kills the group when
// it outlives `timeout_s`.
Run run_child(const std::string& self, const std::vector<std::string>& args, double timeout_s) {
  // Returns with the child already reaped, and reports trouble through ok and why instead of
  // throwing. Figures read before a crash or timeout stay in the Run, but print_case leaves them
  // out because ok is false.
  Run run;
  int fds[2];
  if (pipe(fds) != 0) {
    run.why = "pipe failed";
    return run;
  }
  const auto start = SteadyClock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // The child leads its own group, so the timeout's kill(-pid) also reaches processes it has
    // started that stayed in that group.
    setpgid(0, 0);
    // This setting survives execv, so a case does not keep running after the report itself is
    // killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(fds[1], 1);
    // Errors share the pipe with the figures, so a crash message ends up among the last lines kept
    // in tail.
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>("--case")};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(self.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, and the parent then reports status 127.
    _exit(127);
  }
  // The parent must drop its copy of the write end. While any copy is open the read cannot return
  // 0, and the loop would go on until the time limit.
  close(fds[1]);
  std::string pending;
  bool timed_out = false;
  char buffer[4096];
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    // Waking at least about every 100 ms lets the time limit be checked even when the child prints
    // nothing.
    const int ready = poll(&p, 1, 100);
    if (ready > 0) {
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      pending.append(buffer, static_cast<std::size_t>(n));
      std::size_t eol;
      // One read may hold several lines or only part of one. Whole lines are taken off the front
      // and the rest waits for the next read: "R p50_ms 3" followed by ".2\n" is parsed once, as
      // 3.2.
      while ((eol = pending.find('\n')) != std::string::npos) {
        const std::string line = pending.substr(0, eol);
        pending.erase(0, eol + 1);
        if (line.rfind("R ", 0) == 0) {
          // "R <key> <value>", the value with a decimal point whatever the locale.
          const std::string rest = line.substr(2);
          const std::size_t blank = rest.find(' ');
          const std::string key = rest.substr(0, blank);
          const auto value = blank == std::string::npos ? std::nullopt : parse_decimal(rest.substr(blank + 1));
          run.r[key] = value ? *value : 0.0;
        } else if (line.rfind("N ", 0) == 0) {
          run.notes.push_back(line.substr(2));
        } else if (!line.empty()) {
          run.tail.push_back(line);
          // Keeps the six newest lines, the ones closest to the point where a run failed.
          if (run.tail.size() > 6) run.tail.pop_front();
        }
      }
    }
    if (std::chrono::duration<double>(SteadyClock::now() - start).count() > timeout_s) {
      timed_out = true;
      kill(-pid, SIGKILL);
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  // Without this wait the child would stay a zombie. It also comes before the folder is removed,
  // so the child can no longer be writing there.
  waitpid(pid, &status, 0);
  // A killed run leaves its temporary folder (the long show's is 3.7 GB).
  std::error_code ignored;
  // execv keeps the process id, so the name a case builds from its own getpid() matches the pid
  // held here. The show file of files_report is named differently and carries the parent's pid, so
  // it survives from one run to the next.
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("tvx-bench-" + std::to_string(pid)), ignored);
  run.wall_ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
  // Tested before the signal: a run killed here also counts as ended by a signal and would
  // otherwise be reported as a crash.
  if (timed_out) {
    run.why = "timed out after " + std::to_string(static_cast<int>(timeout_s)) + " s (killed)";
  } else if (WIFSIGNALED(status)) {
    run.why = std::string("crashed: ") + strsignal(WTERMSIG(status));
  } else if (WEXITSTATUS(status) != 0) {
    run.why = "exited with status " + std::to_string(WEXITSTATUS(status));
  } else {
    run.ok = true;
  }
  return run;
}

// Every core kept busy by a spinning child process while it lives.
class BusyCores {
 public:
  // If the core count cannot be read, sysconf gives -1 and no process is started. A fork that
  // fails is skipped, so count() tells how many are really spinning.
  BusyCores() {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i < cores; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // volatile makes each step a real memory access, so the compiler cannot drop the endless
        // loop.
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~BusyCores() {
    // All are signalled before the first wait, so none goes on spinning while another is being
    // reaped.
    for (pid_t pid : pids_) kill(pid, SIGKILL);
    for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
  }
  std::size_t count() const { return pids_.size(); }

 private:
  std::vector<pid_t> pids_;
};

// With no values the median, min and max stay NaN, which fmt prints as "-" and print_case treats
// as a target not met.
struct Spread {
  double median = NAN, min = NAN, max = NAN;
  double sum = 0.0;
  int n = 0;
};

// Takes its argument by value because it sorts it. An even count averages the middle pair: 1, 2,
// 3, 10 gives (2 + 3) / 2 = 2.5.
Spread spread(std::vector<double> v) {
  Spread s;
  s.n = static_cast<int>(v.size());
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.min = v.front();
  s.max = v.back();
  s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
  for (double x : v) s.sum += x;
  return s;
}

// Fewer decimals as the size grows: 3.456 prints as 3.46, 12.34 as 12.3 and 123.4 as 123. Infinity
// is how the cases record a failed trial, hence FAIL. The shared name does not hide the library,
// since a name before :: is looked up only among namespaces and types.
std::string fmt(double v) {
  if (std::isnan(v)) return "-";
  if (std::isinf(v)) return "FAIL";
  return fmt::format("{:.{}f}", v, std::fabs(v) >= 100 ? 0 : std::fabs(v) >= 10 ? 1 : 2);
}

// Keys whose runs add up (counts of events) rather than stand beside each other.
bool is_count(const std::string& key) {
  // A counter that is missing here is judged by its median, which can hide a rare event: 0, 0, 1,
  // 0, 0 has median 0 but total 1. A new counter whose name starts with "fail_" is covered
  // already.
  return key == "failures" || key.rfind("fail_", 0) == 0 || key == "trials" || key == "never_ended" ||
         key == "underruns" || key == "xruns" || key == "gos" || key == "foreign_samples";
}

// met receives one figure for the whole case, the total for a count and the median otherwise, not
// the value of each run.
struct Target {
  std::string key;
  std::function<bool(double)> met;
  std::string text;
};

struct CaseResult {
  std::string title;
  std::vector<Run> runs;
  std::vector<Target> targets;
};

// Filled in the order the cases finish. Code that runs children without adding its CaseResult here
// would leave their failures out of the exit status.
std::vector<CaseResult> results;

void print_case(const CaseResult& c) {
  int ok = 0;
  std::map<std::string, std::vector<double>> values;
  std::vector<std::string> order;
  for (const Run& run : c.runs) {
    if (!run.ok) continue;
    ++ok;
    for (const auto& [key, value] : run.r) {
      // Keys print in the order first met: those of the first completed run alphabetically, as its
      // map holds them, then any that only later runs gave.
      if (!values.contains(key)) order.push_back(key);
      values[key].push_back(value);
    }
  }
  fmt::print("\n== {}: {} of {} runs completed\n", c.title, ok, c.runs.size());
  for (std::size_t i = 0; i < c.runs.size(); ++i) {
    const Run& run = c.runs[i];
    if (!run.ok) {
      fmt::print("   run {} FAILED: {}\n", i + 1, run.why);
      for (const auto& line : run.tail) fmt::print("      | {}\n", line);
    }
    // Notes are shown for completed runs too, since a run can finish normally and still have
    // failed trials to explain.
    for (std::size_t k = 0; k < run.notes.size() && k < 3; ++k) fmt::print("   run {}: {}\n", i + 1, run.notes[k]);
  }
  for (const auto& key : order) {
    const Spread s = spread(values[key]);
    if (is_count(key)) {
      fmt::print("   {:<32} total {:<8} per run median {} (min {} - max {})\n", key, fmt(s.sum), fmt(s.median),
                 fmt(s.min), fmt(s.max));
    } else {
      fmt::print("   {:<32} median {:<8} (min {} - max {})\n", key, fmt(s.median), fmt(s.min), fmt(s.max));
    }
  }
  for (const Target& t : c.targets) {
    const Spread s = spread(values[t.key]);
    const double v = is_count(t.key) ? s.sum : s.median;
    // One failed run out of five is enough for NOT MET, however good the median of the other four
    // is.
    const bool met = ok == static_cast<int>(c.runs.size()) && !std::isnan(v) && t.met(v);
    fmt::print("   target {:<25} {:<16} {}\n", t.key, t.text, met ? "met" : "NOT MET");
  }
  std::fflush(stdout);
}

void run_case_runs(const std::string& self, const std::string& title, const std::vector<std::string>& args,
                   double timeout_s, int runs, std::vector<Target> targets) {
  CaseResult c{title, {}, std::move(targets)};
  std::printf("-- %s ", title.c_str());
  std::fflush(stdout);
  for (int i = 0; i < runs; ++i) {
    c.runs.push_back(run_child(self, args, timeout_s));
    std::printf("%s", c.runs.back().ok ? "." : "x");
    // The progress marks carry no newline, so without the flush they could stay in the buffer
    // until the case is over.
    std::fflush(stdout);
  }
  std::printf("\n");
  print_case(c);
  // The move empties c, so it has to come after print_case.
  results.push_back(std::move(c));
}

Target at_most(std::string key, double limit) {
  // The limit is captured by value because the function is called long after at_most has returned.
  return {key, [limit](double v) { return v <= limit; }, "<= " + fmt(limit)};
}
Target abs_at_most(std::string key, double limit) {
  // For signed figures such as a drift: with a limit of 5.33, a median of -6 would pass a plain
  // upper bound but fails here.
  return {key, [limit](double v) { return std::fabs(v) <= limit; }, "|x| <= " + fmt(limit)};
}

void files_report(const std::string& self, int runs) {
  const std::string path = (std::filesystem::temp_directory_path() / ("tvx-bench-show-" + std::to_string(getpid()) + ".tvx")).string();
  // Has to come first: it saves the show at path, and the open-once runs below read that file.
  run_case_runs(self, "show files, 10,000 cues, warm in one process (median of 10 calls per run)", {"files-warm", path}, 300,
                runs, {});
  // Fresh processes, timed from here: the whole process, and the call inside it.
  auto fresh = [&](const std::string& title, const std::vector<std::string>& args) {
    CaseResult c{title, {}, {}};
    for (int i = 0; i < runs; ++i) {
      Run run = run_child(self, args, 120);
      // Added by the parent, so even the "nothing" case, which prints no figures, has one. Its
      // wall time is the start-up cost contained in the other three.
      run.r["process_wall_ms"] = run.wall_ms;
      c.runs.push_back(std::move(run));
    }
    print_case(c);
    results.push_back(std::move(c));
  };
  fresh("fresh process doing nothing (start-up and exit of this program)", {"nothing"});
  fresh("fresh process: open the show once", {"open-once", path});
  fresh("fresh process: build the show in memory only (what the save process does before saving)", {"make-only"});
  fresh("fresh process: build the show and save it once", {"save-once", path});
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

int run_report(const std::string& self, const std::vector<std::string>& asked) {
  const std::vector<std::string> all{"go",  "go-loaded", "go-ending", "go-ending-loaded", "chain", "mixed",
                                     "cpu", "long-show", "clicks",    "files", "live-audio"};
  const std::vector<std::string> cases = asked.empty() ? all : asked;
  const int runs = std::max(1, env_int("TVX_BENCH_RUNS", 5));
  // The children inherit the environment and read this variable themselves. Here it only sets the
  // heading and the time limit, so both sides need the same default.
  const int trials = env_int("TVX_BENCH_TRIALS", 100);
  const double seconds = env_double("TVX_BENCH_SECONDS", 60.0);
  const char* server = std::getenv("JACK_DEFAULT_SERVER");
  fmt::print("Torvaline engine report: {} runs per case (each a fresh process), {} GO trials per run, mixed load {:.0f} s; "
             "JACK server \"{}\"; {} cores\n",
             runs, trials, seconds, server ? server : "default", sysconf(_SC_NPROCESSORS_ONLN));
  if (runs < 5) std::printf("NOTE: fewer than 5 runs per case: the medians are indicative only\n");
  // A period of 256 frames at 48 frames per ms lasts 5.33 ms. The loaded GO cases allow two of
  // them, 10.67 ms, at p99.
  const double period_ms = 256.0 / 48.0;
  // Grows with the work asked for: 100 trials give 60 + 300 = 360 s. It applies to each run, not
  // to the whole case.
  const double go_timeout = 60.0 + trials * 3.0;
  for (const std::string& name : cases) {
    if (name == "go" || name == "go-loaded") {
      const bool loaded = name == "go-loaded";
      // Lives for this pass of the loop over names, so the spinning processes cover all the
      // backgrounds below and are gone before the next case starts.
      std::optional<BusyCores> busy;
      if (loaded) busy.emplace();
      for (int background : {0, 1, 16, 63}) {
        const std::string title = "GO to first sample at the port, " + std::to_string(background) + " cues already playing" +
                                  (loaded ? ", every core busy (" + std::to_string(busy->count()) + " spinning processes)" : "");
        std::vector<Target> targets{at_most("failures", 0)};
        if (!loaded) targets.push_back(at_most("p50_ms", 3.5));
        targets.push_back(at_most("p99_ms", loaded ? 2 * period_ms : 6.0));
        run_case_runs(self, title, {"go", std::to_string(background)}, go_timeout, runs, targets);
      }
    } else if (name == "go-ending" || name == "go-ending-loaded") {
      const bool loaded = name == "go-ending-loaded";
      std::optional<BusyCores> busy;
      if (loaded) busy.emplace();
      // The loaded variant runs a single background size, the unloaded one three.
      for (int background : loaded ? std::vector<int>{16} : std::vector<int>{0, 16, 63}) {
        const std::string title = "GO to first sample at the port, " + std::to_string(background) +
                                  " cues behind it that end (0.05-0.5 s, one in eight looping) and are GOed again" +
                                  (loaded ? ", every core busy (" + std::to_string(busy->count()) + " spinning processes)" : "");
        std::vector<Target> targets{at_most("failures", 0)};
        if (!loaded) targets.push_back(at_most("p50_ms", 3.5));
        targets.push_back(at_most("p99_ms", loaded ? 2 * period_ms : 6.0));
        run_case_runs(self, title, {"go-ending", std::to_string(background)}, go_timeout, runs, targets);
      }
    } else if (name == "live-audio") {
      // The input's 512-frame buffer plus two 256-frame server periods.
      run_case_runs(self, "live audio input to output on the JACK server: latency of a rising edge, in frames at 48 kHz",
                    {"live-audio"}, 120, runs, {at_most("latency_frames_max", 1024.0)});
    } else if (name == "long-show") {
      run_case_runs(self,
                    "long show: 64 files of 5 minutes (16-bit stereo), bursts of 16 GOs in one tick on the files "
                    "played least recently, cold disk",
                    {"long-show"}, 900, runs, {at_most("failures", 0), at_most("p99_ms", 6.0), at_most("peak_rss_mb", 1024.0)});
    } else if (name == "clicks") {
      run_case_runs(self, "clicks: pause, resume, seek, hard stop on a full-scale 440 Hz sine (jump over the sine's own step)",
                    {"clicks"}, 120, runs,
                    {at_most("pause_jump_ratio", 2.0), at_most("resume_jump_ratio", 2.0), at_most("seek_jump_ratio", 2.0),
                     at_most("hard_stop_jump_ratio", 2.0), at_most("failures", 0)});
    } else if (name == "chain") {
      run_case_runs(self, "auto-follow chain of 100 cues of 0.5 s: drift of cue 100's start at the port", {"chain"}, 220,
                    runs, {abs_at_most("drift_ms", period_ms), at_most("failures", 0)});
    } else if (name == "mixed") {
      // The case itself lasts the requested seconds, so the limit adds 120 s for preparing files
      // and starting the 64 cues: 180 s by default.
      run_case_runs(self, "GO call on the GUI thread under mixed load (64 looping cues, 25 GOs/s, seeks, pauses)",
                    {"mixed"}, seconds + 120, runs, {at_most("go_p99_ms", 0.5), at_most("underruns", 0)});
    } else if (name == "cpu") {
      run_case_runs(self, "whole process with 64 looping stereo cues: CPU (user + sys over wall) and threads", {"cpu"}, 120,
                    runs, {at_most("cpu_pct_of_one_core", 10.0), at_most("threads_per_playing_cue", 2.0)});
    } else if (name == "files") {
      files_report(self, runs);
    } else {
      std::printf("unknown case %s (cases: go go-loaded go-ending go-ending-loaded chain mixed cpu long-show clicks files live-audio)\n",
                  name.c_str());
      // Names are checked as they are reached, so cases listed before an unknown one have already
      // run and printed. Status 2 sets this apart from failed runs, which give 1.
      return 2;
    }
  }
  int failed_runs = 0;
  for (const auto& c : results) failed_runs += static_cast<int>(std::count_if(c.runs.begin(), c.runs.end(), [](const Run& r) { return !r.ok; }));
  fmt::print("\n{} failed run(s) in all\n", failed_runs);
  // Only runs that did not complete change the status. A missed target shows in the printed report
  // but still exits with 0.
  return failed_runs == 0 ? 0 : 1;
}

}  // namespace tvx::bench
