// Video playback figures, measured in-process on a real X server (Xvfb) and a JACK
// server, as the program plays a video cue: the video engine on the program's own
// services (dispatcher, window factory, audio engine on the system's devices).
//  - GO to first frame shown: from the engine's play to the first paint of the output
//    window with a picture, with the cue preloaded (window made, media loaded) and without;
//  - start offset: the soundtrack's voices joining the JACK mix against that first paint,
//    and the sound's position in the file against the picture's, 2 s and 62 s in;
//  - CPU: the whole process's CPU time over wall time while one 1080p30 clip plays on the
//    software path, in cores.
//  - picture against sound ("sync"): one clip of ten and a half minutes, the sound's
//    position in the file minus the picture's, 2 s, 60 s and 10 min in.
// Run by hand: DISPLAY=... build/bench/tvx_bench_video [runs | sync]  (clips made with ffmpeg).
#include <sys/resource.h>

#include <algorithm>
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
#include <QElapsedTimer>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>

#include "audio/players/audio_engine.h"
#include "audio/players/audio_player.h"
#include "audio/players/video_soundtrack_player.h"
#include "audio/backends/backend_system.h"
#include "core/gui_thread.h"
#include "core/logging.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "playback/dispatcher.h"
#include "platform/secret_store_linux.h"
#include "video/player/engine_windows.h"
#include "video/player/video_engine.h"
#include "video/player/video_player.h"
#include "video/player/video_soundtrack.h"
#include "video/player/window_factory.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

fs::path make_clip(const fs::path& dir, const std::string& name, const std::string& size, int rate, double seconds) {
  const fs::path path = dir / name;
  const std::string command = fmt::format(
      "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size={0}:rate={1}:duration={2} "
      "-f lavfi -i \"sine=frequency=440:sample_rate=48000:duration={2}\" -c:v mpeg4 -q:v 4 -c:a aac \"{3}\"",
      size, rate, seconds, path.string());
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg: " + name);
  return path;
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

std::shared_ptr<VideoCue> video_cue(const std::string& id, const fs::path& clip) {
  auto cue = std::make_shared<VideoCue>();
  cue->id = id;
  cue->file_path = clip.string();
  cue->surface_id = "surface-1";
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  return cue;
}

// The cue's output window as the contract's window; null until made.
OutputCommonMixin* output_of(VideoEngine& engine, const std::string& id) {
  auto target = engine.picture_target(id);
  return dynamic_cast<OutputCommonMixin*>(target.get());
}

double cpu_seconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Start {
  double first_frame_ms = -1.0;  // play to first paint with a picture
  double sound_offset_ms = 0.0;  // sound in the mix minus first paint
};

Start one_go(VideoEngine& engine, const std::shared_ptr<VideoCue>& cue, bool preload) {
  if (preload) {
    engine.preload_video(cue, cue->snapshot());
    QTest::qWait(1500);  // the hidden window made and its media loaded
  }
  Start start;
  double sound_ms = -1.0;
  const auto t0 = Clock::now();
  engine.play(cue, cue->snapshot(), {}, {});
  const auto deadline = t0 + 10s;
  while (Clock::now() < deadline && (start.first_frame_ms < 0 || sound_ms < 0)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (start.first_frame_ms < 0) {
      if (auto* out = output_of(engine, cue->id); out && !out->current_image().isNull()) start.first_frame_ms = ms_since(t0);
    }
    if (sound_ms < 0 && engine.soundtrack(cue->id) == Soundtrack::RUNNING) sound_ms = ms_since(t0);
  }
  start.sound_offset_ms = sound_ms - start.first_frame_ms;
  engine.stop(cue->id, 0.0);
  QTest::qWait(500);
  return start;
}

// The sound's and the picture's positions (ms of the file) at one moment of the
// steady clock (ms), medians of a second of samples taken against that clock.
struct Positions {
  double sound = 0.0, picture = 0.0, wall = 0.0;
};

Positions positions(VideoEngine& engine, const std::string& id, Clock::time_point origin) {
  auto sound = engine.soundtrack_hook(id);
  auto player = sound ? sound->audio_player() : nullptr;
  std::vector<double> sounds, pictures;
  double wall = 0.0;
  for (int i = 0; i < 40 && player; ++i) {
    QTest::qWait(25);
    auto* out = output_of(engine, id);
    const auto voices = player->streams();
    auto streamed = voices.empty() ? nullptr : std::dynamic_pointer_cast<StreamPlayerStreaming>(voices.front());
    if (!out || !streamed || streamed->duration() <= 0.0) continue;
    const double now = ms_since(origin);
    if (i == 20) wall = now;
    sounds.push_back(player->run()->progress.load() * streamed->duration() * 1000.0 - now);
    pictures.push_back(static_cast<double>(out->player()->position()) - now);
  }
  // Each sample is made relative to its own time, then brought to the middle one.
  return {median(sounds) + wall, median(pictures) + wall, wall};
}

// Picture against sound over one long clip: where each stands in the file at the same
// moment, near the start, a minute and ten minutes in (the target is within one frame).
void sync_figures(VideoEngine& engine, const fs::path& dir) {
  const fs::path clip = make_clip(dir, "sync.mp4", "640x360", 25, 640.0);
  auto cue = video_cue("sync", clip);
  engine.play(cue, cue->snapshot(), {}, {});
  QTest::qWait(1500);
  const auto origin = Clock::now();
  const Positions early = positions(engine, "sync", origin);
  QTest::qWait(58000);
  const Positions minute = positions(engine, "sync", origin);
  QTest::qWait(538000);
  const Positions ten = positions(engine, "sync", origin);
  engine.stop("sync", 0.0);
  QTest::qWait(500);
  fmt::print("picture against sound (sound minus picture, one frame is 40 ms): {:.1f} ms at 2 s, {:.1f} ms at 60 s, "
             "{:.1f} ms at 10 min\n",
             early.sound - early.picture, minute.sound - minute.picture, ten.sound - ten.picture);
  const double wall = ten.wall - early.wall;
  fmt::print("over {:.1f} s of the steady clock: the sound moved {:.1f} s, the picture {:.1f} s\n", wall / 1000.0,
             (ten.sound - early.sound) / 1000.0, (ten.picture - early.picture) / 1000.0);
}

int run(int runs, bool sync_only) {
  const fs::path dir = fs::temp_directory_path() / fmt::format("tvx-bench-video-{}", ::getpid());
  fs::create_directories(dir);
  const fs::path small = make_clip(dir, "go.mp4", "640x360", 25, 6.0);
  const fs::path full = make_clip(dir, "full.mp4", "1920x1080", 30, 12.0);

  Dispatcher& dispatcher = Dispatcher::instance();
  auto audio = std::make_shared<AudioEngine>(std::make_shared<SystemAudioBackend>());
  audio->open_persistent_streams();
  VideoEngine::Services services = video_engine_services(
      [&dispatcher](std::function<void()> fn) { dispatcher.call_in_main(std::move(fn)); },
      std::make_shared<const WindowFactory>());
  services.audio = audio->services();
  VideoEngine engine(std::move(services));
  QTest::qWait(1000);
  if (sync_only) {
    sync_figures(engine, dir);
    engine.shutdown();
    audio->shutdown();
    QTest::qWait(500);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
  }

  std::vector<double> cold, warm, offsets;
  for (int i = 0; i < runs; ++i) {
    const Start c = one_go(engine, video_cue(fmt::format("cold{}", i), small), false);
    const Start w = one_go(engine, video_cue(fmt::format("warm{}", i), small), true);
    cold.push_back(c.first_frame_ms);
    warm.push_back(w.first_frame_ms);
    offsets.push_back(c.sound_offset_ms);
    offsets.push_back(w.sound_offset_ms);
  }
  std::sort(offsets.begin(), offsets.end());
  fmt::print("GO to first frame shown, without preload: p50 {:.1f} ms (min {:.1f}, max {:.1f}) over {} runs\n",
             median(cold), *std::min_element(cold.begin(), cold.end()), *std::max_element(cold.begin(), cold.end()), runs);
  fmt::print("GO to first frame shown, with preload:    p50 {:.1f} ms (min {:.1f}, max {:.1f})\n", median(warm),
             *std::min_element(warm.begin(), warm.end()), *std::max_element(warm.begin(), warm.end()));
  fmt::print("sound in the mix after the first frame:   p50 {:.1f} ms (min {:.1f}, max {:.1f})\n", median(offsets),
             offsets.front(), offsets.back());

  // Picture and sound of one long clip, near its start and a minute later.
  const fs::path longer = make_clip(dir, "long.mp4", "640x360", 25, 70.0);
  auto along = video_cue("long", longer);
  engine.play(along, along->snapshot(), {}, {});
  QTest::qWait(1500);
  const auto origin = Clock::now();
  const Positions early = positions(engine, "long", origin);
  QTest::qWait(59000);
  const Positions late = positions(engine, "long", origin);
  engine.stop("long", 0.0);
  QTest::qWait(500);
  fmt::print("sound position minus picture position:   {:.1f} ms at 2 s, {:.1f} ms at 62 s\n",
             early.sound - early.picture, late.sound - late.picture);
  const double wall = late.wall - early.wall;
  fmt::print("over {:.1f} s of the steady clock: the sound moved {:.1f} s, the picture {:.1f} s\n", wall / 1000.0,
             (late.sound - early.sound) / 1000.0, (late.picture - early.picture) / 1000.0);

  // One 1080p30 clip on the software path.
  auto cue = video_cue("full", full);
  engine.play(cue, cue->snapshot(), {}, {});
  QTest::qWait(2000);
  // The frames that reach the window, so that a low CPU figure is not a picture that stalls.
  int frames = 0;
  QMetaObject::Connection counting;
  if (OutputCommonMixin* window = output_of(engine, "full")) {
    counting = QObject::connect(window->sink(), &QVideoSink::videoFrameChanged, window->widget(),
                                [&frames](const QVideoFrame& f) { frames += f.isValid() ? 1 : 0; });
  }
  const double cpu0 = cpu_seconds();
  const auto t0 = Clock::now();
  QTest::qWait(8000);
  const double seconds = ms_since(t0) / 1000.0;
  const double cores = (cpu_seconds() - cpu0) / seconds;
  QObject::disconnect(counting);
  engine.stop("full", 0.0);
  fmt::print("CPU of one 1080p30 video, software path:  {:.2f} cores (whole process), {:.1f} frames a second\n", cores,
             frames / seconds);

  engine.shutdown();
  audio->shutdown();
  QTest::qWait(500);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return 0;
}

}  // namespace
}  // namespace tvx

int main(int argc, char** argv) {
  const fs::path data = fs::temp_directory_path() / fmt::format("tvx-bench-video-data-{}", ::getpid());
  tvx::write_settings(data);
  setenv("TVX_DATA_DIR", data.c_str(), 1);
  setenv("QT_MEDIA_BACKEND", "ffmpeg", 0);
  tvx::platform::install_secret_store();
  QApplication app(argc, argv);
  tvx::record_gui_thread(tvx::GuiThreadViolation::Log);
  tvx::Settings::get();
  const bool sync_only = argc > 1 && std::string(argv[1]) == "sync";
  const int runs = argc > 1 && !sync_only ? std::max(1, std::atoi(argv[1])) : 10;
  const int status = tvx::run(runs, sync_only);
  std::error_code ignored;
  fs::remove_all(data, ignored);
  return status;
}
