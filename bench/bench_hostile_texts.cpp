// Hostile texts in the real main window (its cue table and inspector over the real
// session), each case run once, its figures printed as one line:
// - BM_HostileImport/<n>: a workspace whose n sounds share one relative path of 10 MB and
//   whose n OSC cues share one address of 10 MB; the import, then three seconds of the
//   window's own work (probes, thumbnails, repaints);
// - BM_HostileOpen: a show file of 8 sounds with a path of 10 MB and 8 OSC cues with an
//   address of 10 MB, opened, then an OSC cue selected in the inspector;
// - BM_HostilePeerRecord: a collaboration peer's record of an OSC cue whose address, then
//   host, is 10 MB, refused;
// - BM_HostileWeight: a 6.9 KB workspace of groups doubling 63 times with a sound at the
//   bottom, imported, then saved;
// - BM_HostileFifoThumbnail: the thumbnail of a named pipe, then of a picture: how long
//   until the picture's thumbnail comes (given up after 5 s).
// Figures: the longest the GUI thread was held (ms), the wall time (s), the growth of the
// process's peak resident memory (MiB), the longest log line (bytes), and the outcome.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "bench_app.h"
#include "inspector_window.h"
#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "core/project.h"
#include "core/settings.h"
#include "import/report.h"
#include "session/show_edits.h"
#include "session/show_file.h"
#include "session/show_session.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "ui/cue_table/cue_list_widget.h"
#include "video/player/video_thumb.h"

namespace tvx::ui {
namespace {

constexpr std::size_t HUGE_TEXT = 10'000'000;

std::size_t status_kib(const char* field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::string(field).size()));
  }
  return 0;
}

// The longest the GUI thread went without serving its loop, the wall time and the
// growth of the peak resident memory, over `work` and `then` seconds of the loop after it.
struct Held {
  double longest_ms = 0;
  double seconds = 0;
  double grown_mib = 0;
};

Held measure(const std::function<void()>& work, double then = 3.0) {
  std::ofstream("/proc/self/clear_refs") << "5";
  const std::size_t before = status_kib("VmRSS:");
  QElapsedTimer since_tick;
  QElapsedTimer wall;
  Held held;
  QTimer tick;
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    held.longest_ms = std::max(held.longest_ms, static_cast<double>(since_tick.nsecsElapsed()) / 1e6);
    since_tick.restart();
  });
  tick.start();
  wall.start();
  since_tick.start();
  work();
  held.longest_ms = std::max(held.longest_ms, static_cast<double>(since_tick.nsecsElapsed()) / 1e6);
  since_tick.restart();
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(then);
  while (std::chrono::steady_clock::now() < end) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  held.seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
  const std::size_t peak = status_kib("VmHWM:");
  held.grown_mib = peak > before ? static_cast<double>(peak - before) / 1024.0 : 0.0;
  return held;
}

// The log as the program writes it, captured: the default logger gets the capture point once.
void capture_the_log() {
  static const bool installed = [] {
    install_capture_point();
    return true;
  }();
  (void)installed;
}

std::size_t longest_line(const std::string& log) {
  std::size_t longest = 0;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) longest = std::max(longest, line.size());
  return longest;
}

void tell(benchmark::State& state, const std::string& what, const Held& held, std::size_t log_line,
          const std::string& outcome) {
  state.counters["held_ms"] = held.longest_ms;
  state.counters["wall_s"] = held.seconds;
  state.counters["grown_MiB"] = held.grown_mib;
  state.counters["log_line_B"] = static_cast<double>(log_line);
  std::printf("[hostile] %s : GUI thread held %.0f ms at most, %.2f s, +%.0f MiB, longest log line %zu B ; %s\n",
              what.c_str(), held.longest_ms, held.seconds, held.grown_mib, log_line, outcome.c_str());
  std::fflush(stdout);
}

// No server, no autosave: nothing of the machine's own in the figures.
bool quiet_settings() {
  Settings& s = Settings::get();
  s.autosave_enabled = false;
  s.osc_server_enabled = false;
  s.mcp_server_enabled = false;
  return true;
}

// The main window with its table and inspector, shown, over an empty show.
struct HostileWindow : InspectorWindow {
  HostileWindow() = default;
  ShowSession& session() const { return window->session(); }
  std::string workspace(const std::string& mode) const {
    const std::filesystem::path out = dir.path() / "hostile.qlab5";
    const std::string command =
        "python3 '" + std::string(TVX_BENCH_IMPORT_CASES) + "' " + mode + " '" + out.string() + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "échec : %s\n", command.c_str());
    return out.string();
  }

  tvx::testing::TempFolder dir{"tvx-bench-hostile"};
};

void BM_HostileImport(benchmark::State& state) {
  ensure_app();
  capture_the_log();
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    quiet_settings();
    HostileWindow w;
    const std::string workspace = w.workspace("long " + std::to_string(HUGE_TEXT) + " " + std::to_string(count));
    LogCapture log;
    std::size_t lists = 0;
    const Held held = measure([&] {
      const auto res = w.session().file().import_conduite(QString::fromStdString(workspace), QString(), {});
      lists = res ? res->listes.size() : 0;
    });
    std::size_t longest_path = 0;
    std::size_t longest_address = 0;
    for (const auto& [id, list] : w.session().project().cuelists) {
      for (const CuePtr& cue : list->cues) {
        if (const auto* audio = dynamic_cast<const AudioCue*>(cue.get()))
          longest_path = std::max(longest_path, audio->file_path.size());
        if (const auto* osc = dynamic_cast<const OscCue*>(cue.get()))
          longest_address = std::max(longest_address, osc->address.size());
      }
    }
    tell(state, std::to_string(count) + " sounds and " + std::to_string(count) + " OSC cues of 10 MB, imported", held,
         longest_line(log.text()),
         std::to_string(lists) + " list, longest path kept " + std::to_string(longest_path) + " B, longest address " +
             std::to_string(longest_address) + " B");
  }
}
BENCHMARK(BM_HostileImport)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HostileOpen(benchmark::State& state) {
  ensure_app();
  capture_the_log();
  for (auto _ : state) {
    quiet_settings();
    HostileWindow w;
    // The same show with ordinary texts first: what an opening costs the window anyway
    // (its engines made again, its table filled).
    const auto written = [&](std::size_t size, const char* name) {
      Json document = Project().to_dict();
      Json cues = Json::array();
      const std::string path = "/media/" + std::string(size, 'p') + ".wav";
      const std::string address = "/" + std::string(size, 'a');
      for (int i = 0; i < 8; ++i) {
        Json sound = create_cue(CueType::AUDIO)->to_dict();
        sound["file_path"] = path;
        cues.push_back(std::move(sound));
      }
      for (int i = 0; i < 8; ++i) {
        Json osc = create_cue(CueType::OSC)->to_dict();
        osc["address"] = address;
        cues.push_back(std::move(osc));
      }
      document["cuelists"]["main"]["cues"] = std::move(cues);
      const std::filesystem::path file = w.dir.path() / name;
      std::ofstream(file) << document.dump();
      return file;
    };
    const std::filesystem::path ordinary = written(20, "ordinary.tvx");
    const Held plain = measure([&] { w.session().file().load_project(QString::fromStdString(ordinary.string())); });
    tell(state, "the same show with paths and addresses of 20 bytes, opened", plain, 0, "");
    const std::filesystem::path file = written(HUGE_TEXT, "hostile.tvx");
    LogCapture log;
    const Held opened = measure([&] { w.session().file().load_project(QString::fromStdString(file.string())); });
    tell(state, "a show file of 8 paths and 8 addresses of 10 MB, opened", opened, longest_line(log.text()),
         std::to_string(w.session().cuelist()->cues.size()) + " cues");
    const CuePtr osc = w.session().cuelist()->cues.size() > 8 ? w.session().cuelist()->cues[8] : nullptr;
    const Held selected = measure(
        [&] {
          if (!osc) return;
          w.window->layout()._cuelist_widget->select_cue_by_id(QString::fromStdString(osc->id));
          w.panel->load_cue(osc->id);
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          QApplication::processEvents();
        },
        1.0);
    tell(state, "then an OSC cue selected in the inspector", selected, longest_line(log.text()),
         osc ? "address of " + std::to_string(static_cast<const OscCue&>(*osc).address.size()) + " B" : "no cue");
  }
}
BENCHMARK(BM_HostileOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HostilePeerRecord(benchmark::State& state) {
  ensure_app();
  capture_the_log();
  for (auto _ : state) {
    quiet_settings();
    HostileWindow w;
    ShowSession& s = w.session();
    const CuePtr osc = create_cue(CueType::OSC);
    if (!s.edits().apply_op(Json{{"type", "add_cue"}, {"cue", osc->to_dict()}, {"index", nullptr}}, EditOrigin::ThisWindow)) {
      state.SkipWithError("add_cue refused");
      return;
    }
    LogCapture log;
    for (const char* key : {"address", "host"}) {
      Json data = osc->to_dict();
      data[key] = "/" + std::string(HUGE_TEXT, 'a');
      const Json record{{"type", "update_cue"}, {"cue_id", osc->id}, {"data", std::move(data)}};
      bool applied = true;
      const Held held = measure([&] { applied = s.edits().apply_op(record, EditOrigin::RemotePeer); }, 0.5);
      tell(state, std::string("a peer's record of an OSC cue with ") + (key[0] == 'a' ? "an " : "a ") + key + " of 10 MB", held,
           longest_line(log.text()), applied ? "applied" : "refused");
    }
  }
}
BENCHMARK(BM_HostilePeerRecord)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HostileWeight(benchmark::State& state) {
  ensure_app();
  capture_the_log();
  for (auto _ : state) {
    quiet_settings();
    HostileWindow w;
    const std::string workspace = w.workspace("doubling-media 63");
    std::size_t cues = 0;
    const Held imported = measure(
        [&] {
          const auto res = w.session().file().import_conduite(QString::fromStdString(workspace), QString(), {});
          if (res) {
            for (const auto& [name, list] : res->listes) cues += cue_tree_size(list);
          }
        },
        0.5);
    tell(state, "63 doublings with a sound at the bottom, imported", imported, 0, std::to_string(cues) + " cues made");
    const std::filesystem::path saved = w.dir.path() / "weight.tvx";
    bool ok = false;
    const Held save = measure(
        [&] {
          ok = w.session().file().enregistrer_projet(QString::fromStdString(saved.string()), false) &&
               w.session().file().finish_writes();
        },
        0.5);
    std::error_code error;
    const auto bytes = std::filesystem::file_size(saved, error);
    tell(state, "then saved", save, 0,
         ok ? "saved, " + std::to_string(error ? 0 : bytes) + " B" : std::string("not saved"));
  }
}
BENCHMARK(BM_HostileWeight)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HostileFifoThumbnail(benchmark::State& state) {
  ensure_app();
  capture_the_log();
  for (auto _ : state) {
    tvx::testing::TempFolder dir{"tvx-bench-fifo"};
    const std::filesystem::path pipe = dir.path() / "pipe.png";
    ::mkfifo(pipe.c_str(), 0600);
    const std::filesystem::path real = dir.path() / "real.png";
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    image.save(QString::fromStdString(real.string()), "PNG");
    const QString real_path = QString::fromStdString(real.string());
    bool came = false;
    const Held held = measure(
        [&] {
          VideoThumb piped;
          VideoThumb after;
          piped.load(QString::fromStdString(pipe.string()));
          after.load(real_path);
          const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
          while (!(came = VideoThumb::thumb_cache().contains(real_path)) && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
          }
          // A reader still waiting is let go.
          const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) ::close(fd);
        },
        0.1);
    tell(state, "a thumbnail of a named pipe, then of a picture", held, 0,
         came ? "the picture's thumbnail came" : "the picture's thumbnail never came (the worker waits on the pipe)");
  }
}
BENCHMARK(BM_HostileFifoThumbnail)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
