// The preview monitor offscreen over a show session whose playback engine has the real
// video, image, text and live-video engines on software output windows, on a
// configuration of two screens: "Salle" on the first (1920 x 1080), an unnamed output
// on the second (1280 x 720), "Sortie" on a screen that is not there, a surface on each
// of the first two and a multiscreen wall over both.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "core/settings.h"
#include "playback/dispatcher.h"
#include "session/show_session.h"
#include "support/event_pump.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/preview_monitor/preview_composer.h"
#include "ui/preview_monitor/preview_link.h"
#include "ui/preview_monitor/preview_monitor_window.h"
#include "ui/preview_monitor/preview_side_window.h"
#include "video/image_text/image_engine.h"
#include "video/image_text/text_engine.h"
#include "video/live_inputs/capture_source.h"
#include "video/live_inputs/in_video_engine.h"
#include "video/live_inputs/input_devices.h"
#include "video/player/cue_player.h"
#include "video/player/engine_windows.h"
#include "video/player/screens.h"
#include "video/player/surfaces.h"
#include "video/player/video_engine.h"
#include "video/player/window_factory.h"
#include "video/render/software_output_window.h"
#include "support/need_program.h"

namespace tvx::ui::testing {

// The shell's exit status gives the answer: command -v returns 0 only when it finds the program,
// and its output is thrown away.
inline bool have_ffmpeg() { return std::system("command -v ffmpeg >/dev/null 2>&1") == 0; }

// A still picture or a clip of one colour, made with ffmpeg once per process.
inline const std::string& colour_media(const std::string& colour, bool clip, const std::string& size = "320x180") {
  // Static, so the folder and the files in it serve every later test of the same process.
  static tvx::testing::TempFolder dir{"tvx-preview-media"};
  static std::map<std::string, std::string> made;
  // A reference into the map: operator[] adds an empty path for a new key, and filling it below is
  // what caches it. The key joins colour, kind and size, as in "red.mp4320x180", so a clip and a
  // still of one colour stay apart.
  std::string& path = made[colour + (clip ? ".mp4" : ".png") + size];
  if (path.empty()) {
    path = (dir.path() / (colour + size + (clip ? ".mp4" : ".png"))).string();
    // The source runs 30 s at 25 images a second, so a clip holds 750 frames and goes on playing
    // through a test's waits; a still keeps one frame of it.
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i color=c=" + colour + ":size=" + size + ":rate=25:duration=30 " +
        (clip ? "-c:v mpeg4 -q:v 2 " : "-frames:v 1 ") + "\"" + path + "\"";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg could not make " + path);
  }
  return path;
}

// A camera that shows what the test pushes, one colour at a time.
class PushedCamera final : public CaptureSource {
 public:
  void set_video_sink(QVideoSink* sink) override { sink_ = sink; }
  QVideoSink* video_sink() const override { return sink_; }
  void start() override {}
  void stop() override {}
  // Builds a frame in memory and hands it to the sink the player set. Without a sink the colour is
  // dropped, so tests push again on each turn of their wait loop until the picture is there.
  void push(QColor colour, QSize size = {64, 36}) {
    if (!sink_) return;
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_BGRA8888));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < size.height(); ++y) {
      // Rows are reached through bytesPerLine, since a row may be padded beyond width x 4 bytes.
      // On a little-endian machine a QRgb has the byte order of Format_BGRA8888, so it is written
      // as it is.
      auto* row = reinterpret_cast<quint32*>(frame.bits(0) + y * frame.bytesPerLine(0));
      for (int x = 0; x < size.width(); ++x) row[x] = colour.rgba();
    }
    // The frame must be unmapped before it goes to the sink, which could not map it for reading
    // while it is held for writing.
    frame.unmap();
    sink_->setVideoFrame(frame);
  }

 private:
  // A QPointer turns null when the sink is destroyed, so a push to a camera whose player is gone
  // does nothing.
  QPointer<QVideoSink> sink_;
};

// The one capture device of the tests. Each open makes a new camera and keeps a share of it in
// opened, so a test can push colours to every camera opened so far, including those the engine has
// let go.
class PushedCameras final : public CaptureBackend {
 public:
  static inline const CaptureDeviceInfo DEVICE{"cam-test", "Caméra de test"};
  std::vector<CaptureDeviceInfo> devices() override { return {DEVICE}; }
  std::shared_ptr<CaptureSource> open(const CaptureDeviceInfo&, QObject*, CaptureErrorHandler) override {
    opened.push_back(std::make_shared<PushedCamera>());
    return opened.back();
  }
  std::vector<std::shared_ptr<PushedCamera>> opened;
};

// fx and fy are fractions of the picture, from 0 to 1, so checks hold at any canvas size: on a 640
// x 360 image, 0.5 and 0.5 read pixel (319, 179), and 1.0 stays on the last pixel.
inline QRgb rgb_at(const QImage& img, double fx, double fy) {
  return img.pixel(static_cast<int>(fx * (img.width() - 1)), static_cast<int>(fy * (img.height() - 1)));
}
// Compares channel by channel. The default of 40 leaves room for the loss of video coding and
// scaling; a tolerance of 0 asks for the exact colour.
inline bool near(QRgb c, QColor want, int tolerance = 40) {
  return std::abs(qRed(c) - want.red()) <= tolerance && std::abs(qGreen(c) - want.green()) <= tolerance &&
         std::abs(qBlue(c) - want.blue()) <= tolerance;
}

// SetUp replaces the video settings, builds the four engines on shared screens and window factory,
// then the session that uses them; tests open the monitor themselves. TearDown goes the other way:
// monitor, players, session, settings. Tests play cues straight on the engines through play and
// read the result from the monitor's status line and picture.
class PreviewFixture : public ::testing::Test {
 public:
  static inline const QRect SCREEN_A{0, 0, 1920, 1080};
  static inline const QRect SCREEN_B{1920, 0, 1280, 720};

  void SetUp() override {
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
    Settings& s = Settings::get();
    // Settings is shared by the whole process, so the lists are kept before they are replaced and
    // put back by TearDown.
    saved_outputs = s.video_outputs;
    saved_surfaces = s.video_surfaces;
    saved_inputs = s.video_inputs;
    s.autosave_enabled = false;
    s.osc_server_enabled = false;
    // Index 3 points past the two screens given below, so "Sortie" is listed by its name without a
    // size.
    s.video_outputs = {output("out-a", "Salle", 0), output("out-b", "", 1), output("out-c", "Sortie", 3)};
    s.video_surfaces = {surface("s-a", "Scène", "out-a", 1920, 1080), surface("s-b", "Lointain", "out-b", 1280, 720)};
    // 3200 is the width of both screens side by side, 1920 + 1280. The surface starts on out-a and
    // spreads to out-b through extra_output_ids.
    auto wall = surface("s-wall", "Mur", "out-a", 3200, 1080);
    wall->multiscreen = true;
    wall->extra_output_ids = {"out-b"};
    s.video_surfaces.push_back(wall);
    auto lonely = surface("s-lonely", "Seule", "out-a", 1920, 1080);
    lonely->multiscreen = true;  // no further output: not listed
    s.video_surfaces.push_back(lonely);
    VideoInputDef camera;
    camera.id = "in-cam";
    camera.name = "Caméra";
    camera.device_id = capture_id_text(PushedCameras::DEVICE.id);
    camera.audio_device = "";
    s.video_inputs = {std::make_shared<VideoInputDef>(camera)};
    s.publish();

    Dispatcher& dispatcher = Dispatcher::instance();
    CallInMain call_in_main = [&dispatcher](std::function<void()> fn) { dispatcher.call_in_main(std::move(fn)); };
    WindowPlacement placement;
    placement.screens = screens;
    auto windows = software_windows();
    video = std::make_shared<VideoEngine>(video_engine_services(call_in_main, windows, placement));
    OpenCueWindow open = factory_cue_windows(windows, placement);
    // make_image_window is looked up at each opening, not here, so a test may set it after SetUp
    // to replace the image engine's windows. While it is empty the ordinary factory serves.
    OpenCueWindow image_windows = [this, open](const Cue& saved, bool preview_only, std::function<void()> on_close) {
      if (make_image_window) return make_image_window(saved, preview_only, on_close);
      return open(saved, preview_only, std::move(on_close));
    };
    image = std::make_shared<ImageEngine>(ImageEngine::Services{call_in_main, image_windows});
    text = std::make_shared<TextEngine>(
        TextEngine::Services{call_in_main, open, [](const Cue&) { return std::optional<int>(0); }, {}});
    InVideoEngine::Services live;
    live.player.windows = {call_in_main, open};
    live.player.capture = cameras;
    // The pointer returned belongs to the definition held in Settings and is good only while that
    // record stays there; an unknown id gives null.
    live.player.input_def = [](const std::string& id) -> const VideoInputDef* {
      for (const auto& def : Settings::get().video_inputs)
        if (def && def->id == id) return def.get();
      return nullptr;
    };
    invideo = std::make_shared<InVideoEngine>(std::move(live));

    SessionServices services(show_prompts, Settings::get());
    // Hands the session the very engines the fixture holds, so what a test plays on video, image,
    // text or invideo is what the session and its monitor see.
    services.make_engines = [this] {
      EngineSet set;
      set.video = video;
      set.image = image;
      set.text = text;
      set.invideo = invideo;
      return set;
    };
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
  }

  void TearDown() override {
    // The monitor goes first, while the engines it draws from still exist.
    if (side) {
      if (side->widget()) side->widget()->close();
      side.reset();
    }
    // The engines are null when SetUp was skipped before making them, and TearDown still runs
    // then, hence the tests on each.
    if (image) image->stop_all();
    if (text) text->stop_all();
    if (video) video->stop_all(0.0);
    if (invideo) invideo->stop_all();
    if (video) {
      // Stopping may finish through calls posted to this thread, so events are pumped until no
      // engine has a player left; only then is the session destroyed.
      tvx::testing::pump_until([&] {
        return video->player_ids().empty() && image->player_count() == 0 && text->player_count() == 0 &&
               invideo->player_count() == 0;
      });
    }
    session.reset();
    // processEvents alone does not deliver deleteLater requests made outside a running event loop,
    // so they are sent by hand. Several rounds are run because one deletion can post another.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
    if (!saved_outputs.empty() || !saved_surfaces.empty()) {
      Settings& s = Settings::get();
      s.video_outputs = saved_outputs;
      s.video_surfaces = saved_surfaces;
      s.video_inputs = saved_inputs;
      s.publish();
    }
  }

  static std::shared_ptr<VideoOutput> output(const std::string& id, const std::string& name, int screen) {
    auto o = std::make_shared<VideoOutput>();
    o->id = id;
    o->name = name;
    o->screen_index = screen;
    return o;
  }
  static std::shared_ptr<VideoSurface> surface(const std::string& id, const std::string& name,
                                               const std::string& output_id, int w, int h) {
    auto s = std::make_shared<VideoSurface>();
    s->id = id;
    s->name = name;
    s->output_id = output_id;
    s->surf_w = w;
    s->surf_h = h;
    return s;
  }
  // The window maker copies its services, which share the fixture's screens, so the factory stays
  // usable after this method returns. Only a software maker is set.
  std::shared_ptr<const WindowFactory> software_windows() const {
    WindowMakers makers;
    OutputWindowServices services;
    services.screens = screens;
    makers.software = [services](const OutputWindowArgs& args) { return make_software_window(args, services); };
    return std::make_shared<const WindowFactory>(std::move(makers));
  }

  // The monitor as the main window opens it, shown.
  PreviewMonitorWindow& open_monitor() {
    // side owns the window, so the returned reference is good until TearDown resets it or a test
    // opens another monitor.
    side = make_preview_monitor(*session, nullptr, memory, screens);
    PreviewMonitorWindow* w = preview_window_of(side.get());
    EXPECT_NE(w, nullptr);
    w->show();
    // The canvas is sized from the display, so the wait lasts until the layout has given the label
    // a width.
    tvx::testing::pump_until([w] { return w->isVisible() && w->_display->width() > 0; });
    return *w;
  }
  // Selects the menu's entry whose label begins with `label`.
  static void choose(PreviewMonitorWindow& w, const QString& label) {
    // The first match wins: "Salle" finds "Salle  1920×1080". When nothing matches the test is
    // marked failed but goes on with its source unchanged.
    for (const PreviewSourceEntry& e : w.entries()) {
      if (e.label.startsWith(label)) {
        w._select_source(e.source, e.label);
        return;
      }
    }
    ADD_FAILURE() << "no entry " << label.toStdString();
  }
  static QImage shown(const PreviewMonitorWindow& w) { return w._display->pixmap().toImage(); }
  static std::string info(const PreviewMonitorWindow& w) { return w._info->text().toStdString(); }
  // Pumps until the status line reads `text`.
  static bool status_becomes(const PreviewMonitorWindow& w, const std::string& text, double seconds = 15.0) {
    // The whole line must match, not a part of it. False means the time ran out.
    return tvx::testing::pump_until([&] { return info(w) == text; }, seconds);
  }

  std::shared_ptr<VideoCue> video_cue(const std::string& id, const std::string& colour, const std::string& surface_id) {
    auto cue = std::make_shared<VideoCue>();
    cue->id = id;
    cue->file_path = colour_media(colour, true);
    cue->surface_id = surface_id;
    return cue;
  }
  std::shared_ptr<ImageCue> image_cue(const std::string& id, const std::string& colour, const std::string& surface_id) {
    auto cue = std::make_shared<ImageCue>();
    cue->id = id;
    cue->file_path = colour_media(colour, false);
    cue->surface_id = surface_id;
    return cue;
  }
  std::shared_ptr<TextCue> text_cue(const std::string& id, const std::string& surface_id) {
    auto cue = std::make_shared<TextCue>();
    cue->id = id;
    cue->text = "Bonsoir";
    cue->surface_id = surface_id;
    return cue;
  }
  std::shared_ptr<InVideoCue> live_cue(const std::string& id, const std::string& surface_id) {
    auto cue = std::make_shared<InVideoCue>();
    cue->id = id;
    // The id of the camera set in SetUp; the live engine finds its definition by it.
    cue->input_id = "in-cam";
    cue->surface_id = surface_id;
    return cue;
  }
  template <class Engine, class C>
  static void play(Engine& engine, const std::shared_ptr<C>& cue) {
    // Goes to the engine directly, without a GO of the session; the last two arguments are left
    // empty.
    engine.play(cue, cue->snapshot(), {}, {});
  }

  // Members are destroyed in reverse order: the monitor before the session, and the session before
  // its assets folder and the engines.
  std::shared_ptr<FixedScreens> screens = std::make_shared<FixedScreens>(std::vector<QRect>{SCREEN_A, SCREEN_B});
  std::shared_ptr<PushedCameras> cameras = std::make_shared<PushedCameras>();
  OpenCueWindow make_image_window;
  std::shared_ptr<VideoEngine> video;
  std::shared_ptr<ImageEngine> image;
  std::shared_ptr<TextEngine> text;
  std::shared_ptr<InVideoEngine> invideo;
  test::ScriptedShowPrompts show_prompts;
  tvx::testing::TempFolder assets{"tvx-preview-assets"};
  std::unique_ptr<ShowSession> session;
  // Held here so that a test can read the last source the monitor remembered.
  std::shared_ptr<PreviewMemory> memory = std::make_shared<PreviewMemory>();
  std::unique_ptr<SideWindowInterface> side;
  RecordList<VideoOutput> saved_outputs;
  RecordList<VideoSurface> saved_surfaces;
  RecordList<VideoInputDef> saved_inputs;
};

}  // namespace tvx::ui::testing
