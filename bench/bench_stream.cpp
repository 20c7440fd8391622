// Stream cue figures, measured in-process on a real X server (Xvfb) as the program
// plays a stream cue: the video engine on the program's services (dispatcher, window
// factory), the GO made from a worker thread as the playback engine makes it, the GUI
// thread idling in its event loop meanwhile, and a live MPEG-TS sent on the loopback by
// an ffmpeg process.
//  - the GUI thread's longest stall (the gap between two ticks of a 1 ms timer on it,
//    less the millisecond) from the GO until the decoder hands the window its first
//    frame: the set-up, the window made and shown, its first paint;
//  - then until that frame is the window's picture: its conversion and paint;
//  - GO to the first picture in the window;
// with the program's own decoder, on the software window. (Qt's media player is not
// measured beside it: stopping it on a live UDP stream hangs the GUI thread inside its
// back-end.)
// Run by hand: DISPLAY=... build/bench/tvx_bench_stream [runs]  (scripts/bench.sh --stream)
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QVideoSink>

#include "core/gui_thread.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "platform/secret_store_linux.h"
#include "playback/dispatcher.h"
#include "video/player/engine_windows.h"
#include "video/player/ffmpeg_media_player.h"
#include "video/player/video_engine.h"
#include "video/player/window_factory.h"
#include "video/render/software_output_window.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return -1.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return -1.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void write_settings(const fs::path& data) {
  auto output = std::make_shared<VideoOutput>();
  output->id = "ecran-1";
  output->screen_index = 0;
  auto surface = std::make_shared<VideoSurface>();
  surface->id = "surface-1";
  surface->output_id = output->id;
  surface->surf_w = 1280;
  surface->surf_h = 800;
  Json values = Json::object();
  values["video_outputs"] = Json::array({output->to_dict()});
  values["video_surfaces"] = Json::array({surface->to_dict()});
  values["gpu_rendering"] = false;
  fs::create_directories(data);
  std::ofstream(data / std::string(Settings::FILE_NAME)) << values.dump(2);
}

int free_udp_port() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  if (fd >= 0) ::close(fd);
  return port;
}

// The GUI thread's ticks: every gap between two, from `from_now` on, with the moment
// it ended.
class Ticks {
 public:
  Ticks() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start();
  }
  void from_now() {
    last_ = Clock::now();
    gaps_.clear();
    counting_ = true;
  }
  void stop() {
    tick();
    counting_ = false;
  }
  // The longest gap that began in [from, to).
  double longest(Clock::time_point from, Clock::time_point to) const {
    double longest = 0.0;
    for (const auto& [end, ms] : gaps_) {
      const auto begin = end - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms + 1.0));
      if (begin >= from - 1ms && begin < to) longest = std::max(longest, ms);
    }
    return longest;
  }

 private:
  void tick() {
    const auto now = Clock::now();
    if (counting_) gaps_.emplace_back(now, std::max(0.0, ms_between(last_, now) - 1.0));
    last_ = now;
  }
  QTimer timer_;
  Clock::time_point last_ = Clock::now();
  std::vector<std::pair<Clock::time_point, double>> gaps_;
  bool counting_ = false;
};

struct Go {
  double go_stall_ms = -1.0;     // from GO until the first frame reaches the window
  double paint_stall_ms = -1.0;  // from then until it is the window's picture
  double picture_ms = -1.0;      // -1: no picture within the bound
};

Go one_go(VideoEngine& engine, const std::string& address, int n) {
  auto cue = std::make_shared<StreamCue>();
  cue->id = fmt::format("stream-{}", n);
  cue->file_path = address;
  cue->surface_id = "surface-1";
  Ticks ticks;
  QTest::qWait(100);
  ticks.from_now();
  const auto t0 = Clock::now();
  // As a GO does: on its worker thread, which the GUI thread never waits for.
  std::thread go_thread([&] { engine.play(cue, cue->snapshot(), {}, {}); });
  Go go;
  // Set from the decoding thread when the first frame is handed to the window.
  std::atomic<Clock::rep> first_frame{0};
  bool watching = false;
  // The GUI thread idles in its event loop, as the program's does; a 2 ms check looks
  // for the window and for the picture its paint has taken.
  QEventLoop idle;
  QTimer check;
  check.setInterval(2);
  QObject::connect(&check, &QTimer::timeout, [&] {
    auto target = engine.picture_target(cue->id);
    auto* out = dynamic_cast<OutputCommonMixin*>(target.get());
    if (out && !watching) {
      watching = true;
      QObject::connect(
          out->sink(), &QVideoSink::videoFrameChanged, out->sink(),
          [&first_frame] {
            Clock::rep none = 0;
            first_frame.compare_exchange_strong(none, Clock::now().time_since_epoch().count());
          },
          Qt::DirectConnection);
    }
    if (out && !out->current_image().isNull()) {
      go.picture_ms = ms_between(t0, Clock::now());
      idle.quit();
    } else if (Clock::now() - t0 > 15s) {
      idle.quit();
    }
  });
  check.start();
  idle.exec();
  check.stop();
  ticks.stop();
  go_thread.join();
  const Clock::rep frame_at = first_frame.load();
  const auto frame_time = frame_at ? Clock::time_point(Clock::duration(frame_at)) : Clock::now();
  go.go_stall_ms = ticks.longest(t0, frame_time);
  go.paint_stall_ms = ticks.longest(frame_time, Clock::now() + 1s);
  if (go.picture_ms < 0) {
    auto target = engine.picture_target(cue->id);
    auto* out = dynamic_cast<OutputCommonMixin*>(target.get());
    fmt::print("  GO {}: no picture; cue {}, media {}\n", n, static_cast<int>(cue->status.load()),
               out && out->player() ? out->player()->error_string().toStdString() : std::string("(no window)"));
  }
  engine.stop(cue->id, 0.0);
  QTest::qWait(500);
  return go;
}

void report(const char* what, const std::vector<Go>& runs) {
  std::vector<double> stalls, paints, pictures;
  int missing = 0;
  for (const Go& g : runs) {
    stalls.push_back(g.go_stall_ms);
    paints.push_back(g.paint_stall_ms);
    if (g.picture_ms >= 0) {
      pictures.push_back(g.picture_ms);
    } else {
      ++missing;
    }
  }
  fmt::print("{}: GUI thread's longest stall from GO until the first frame reaches the window p50 {:.1f} ms, p99 "
             "{:.1f} ms (max {:.1f}); then until it is the window's picture (its conversion and paint) p50 {:.1f} ms; "
             "GO to picture in the window p50 {:.0f} ms (max {:.0f}); {} of {} GOs without a picture in 15 s\n",
             what, median(stalls), percentile(stalls, 0.99), *std::max_element(stalls.begin(), stalls.end()),
             median(paints),
             median(pictures), pictures.empty() ? -1.0 : *std::max_element(pictures.begin(), pictures.end()), missing,
             runs.size());
  std::fflush(stdout);
}

std::unique_ptr<VideoEngine> engine_with(MediaPlayerMaker media) {
  Dispatcher& dispatcher = Dispatcher::instance();
  WindowMakers makers;
  OutputWindowServices window_services;
  window_services.make_media_player = std::move(media);
  makers.software = [window_services](const OutputWindowArgs& args) {
    return make_software_window(args, window_services);
  };
  auto windows = std::make_shared<const WindowFactory>(std::move(makers));
  return std::make_unique<VideoEngine>(video_engine_services(
      [&dispatcher](std::function<void()> fn) { dispatcher.call_in_main(std::move(fn)); }, windows));
}

int run(int runs) {
  const QString address = QStringLiteral("udp://127.0.0.1:%1").arg(free_udp_port());
  // Encoded live, as a camera or an encoder sends: key frames every 10 pictures, with
  // their headers, so a receiver joining at any moment decodes quickly. (A file looped
  // with its headers copied in stops after its first pass: ffmpeg's bitstream filter
  // refuses the second.)
  QProcess sender;
  sender.start("ffmpeg", {"-nostdin", "-v", "error", "-re", "-f", "lavfi", "-i", "testsrc=size=1280x720:rate=25", "-f",
                          "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-c:v", "mpeg4", "-q:v", "5", "-g", "10",
                          "-c:a", "aac", "-f", "mpegts", address + "?pkt_size=1316"});
  if (!sender.waitForStarted(10000)) {
    fmt::print("the sender did not start\n");
    return 1;
  }
  QTest::qWait(1000);
  fmt::print("# a 1280x720 25 fps MPEG-TS sent on {}, {} GOs, software window\n", address.toStdString(), runs);

  struct Case {
    const char* name;
    MediaPlayerMaker media;
  };
  const std::vector<Case> cases = {
      {"the program's decoder", [] { return std::unique_ptr<MediaPlayer>(std::make_unique<FfmpegMediaPlayer>()); }},
  };
  for (const Case& c : cases) {
    auto engine = engine_with(c.media);
    one_go(*engine, address.toStdString(), -1);  // the first window of the process out of the figures
    std::vector<Go> gos;
    for (int i = 0; i < runs; ++i) gos.push_back(one_go(*engine, address.toStdString(), i));
    report(c.name, gos);
    engine->shutdown();
    QTest::qWait(500);
  }
  const bool sent_throughout = sender.state() == QProcess::Running;
  sender.kill();
  sender.waitForFinished(10000);
  if (!sent_throughout) fmt::print("the sender stopped during the runs: the figures are void\n");
  return sent_throughout ? 0 : 1;
}

}  // namespace
}  // namespace tvx

int main(int argc, char** argv) {
  const fs::path data = fs::temp_directory_path() / fmt::format("tvx-bench-stream-data-{}", ::getpid());
  tvx::write_settings(data);
  setenv("TVX_DATA_DIR", data.c_str(), 1);
  setenv("QT_MEDIA_BACKEND", "ffmpeg", 0);
  setenv("QT_QPA_PLATFORM", "xcb", 0);
  tvx::platform::install_secret_store();
  QApplication app(argc, argv);
  tvx::record_gui_thread(tvx::GuiThreadViolation::Log);
  tvx::Settings::get();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const int status = tvx::run(runs);
  std::error_code ignored;
  fs::remove_all(data, ignored);
  return status;
}
