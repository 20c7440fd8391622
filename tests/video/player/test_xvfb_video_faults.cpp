// Video files that cannot be played, through the program's own engines on the test
// script's two-monitor X server: the real video engine and window factory (software
// windows, and GPU windows where OpenGL serves), each video's sound through the audio
// engine on the JACK server. Each bad file, GO'd cold or prepared by the GO before,
// ends its cue in error once and is told to the operator by its name; a good video
// GO'd next shows its frames and sounds. Whatever media player the program uses, and
// whenever it reports: the test waits for what it checks.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "contract/engine_notices.h"
#include "core/models/cue_media.h"
#include "fake_player_window.h"
#include "jack/jack_link.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/event_pump.h"
#include "support/child_scenario.h"
#include "support/jack_recorder.h"
#include "support/log_capture.h"
#include "support/screen_grab.h"
#include "support/screenshot.h"
#include "support/test_files.h"
#include "video/player/engine_windows.h"
#include "video/player/video_engine.h"
#include "video/player/window_factory.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_probe.h"
#include "video/render/software_output_window.h"
#include "video/render/video_effects.h"
#include "support/need_program.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

// A red picture with a tone, `seconds` long; the index at the end, as ffmpeg writes it.
fs::path make_clip(const fs::path& path, double seconds) {
  const std::string command = fmt::format(
      "ffmpeg -nostdin -v error -y -f lavfi -i color=c=red:size=320x240:rate=25:duration={0} "
      "-f lavfi -i \"sine=frequency=440:sample_rate=48000:duration={0}\" -c:v mpeg4 -q:v 3 -c:a aac "
      "-shortest \"{1}\"",
      seconds, path.string());
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire " + path.string());
  return path;
}

// The share of the clearly red pixels of `image`.
double red_share(const QImage& image) {
  int red = 0, all = 0;
  for (int y = 0; y < image.height(); y += 8) {
    for (int x = 0; x < image.width(); x += 8) {
      const QColor c(image.pixel(x, y));
      ++all;
      red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
    }
  }
  return all ? static_cast<double>(red) / all : 0.0;
}

class XvfbVideoFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || QGuiApplication::screens().size() < 2)
      GTEST_SKIP() << "runs under the two-monitor X server that the test script starts";
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
    screen = QGuiApplication::screens().at(0)->geometry();
  }

  // The audio engine on the JACK server $JACK_DEFAULT_SERVER names, its two outputs
  // open; false when no JACK server answers.
  bool open_audio() {
    SystemAudioBackend::Options system;
    system.jack_client_name = "tvx-vfaults-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(system);
    const auto devices = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
    if (std::none_of(devices.begin(), devices.end(),
                     [](const AudioDeviceInfo& d) { return d.host_api.find("JACK") != std::string::npos; }))
      return false;
    AudioEngine::Options options;
    options.settings = [s = testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})] {
      return std::shared_ptr<const SettingsValues>(s);
    };
    audio = std::make_shared<AudioEngine>(backend, options);
    audio->open_persistent_streams();
    return testing::wait_until([&] { return audio->devices().is_open(OutputKey{std::nullopt, 2}); });
  }
  void TearDown() override {
    if (video) video->shutdown();
    testing::pump_for(0.5);  // the windows' clean-up steps
    video.reset();
    if (audio) audio->shutdown();
  }

  // The sound server goes away while a video plays, in a child process of its own (a
  // process has one JACK client): see SoundServerLossEndsAVideoCueInError.
  void sound_server_loss_scenario();

  // The engine as the program wires it, its windows on the GPU when `gpu` (and the
  // rule) allows, else in software.
  void make_engine(bool gpu) {
    if (video) video->shutdown();
    WindowMakers makers;
    OutputWindowServices services;
    services.apply_effect = video_effects::apply_effect;
    makers.software = [services](const OutputWindowArgs& args) { return make_software_window(args, services); };
    makers.gpu = [services](const OutputWindowArgs& args) { return make_gpu_window(args, services); };
    // The GPU window is under test: Mesa's processor rasteriser would hand its cues to
    // the software window.
    makers.probe = [] {
      OpenGlProbe probe = gl_video::sonder_opengl();
      probe.gl_renderer.clear();
      return probe;
    };
    auto machine = std::make_shared<SettingsValues>();
    machine->gpu_rendering = gpu;
    makers.settings = [machine] { return std::shared_ptr<const SettingsValues>(machine); };
    VideoEngine::Services engine =
        video_engine_services(testing::gui_call_in_main(), std::make_shared<const WindowFactory>(makers));
    engine.notices = notices;
    engine.audio = audio->services();
    video = std::make_shared<VideoEngine>(std::move(engine));
  }

  std::shared_ptr<VideoCue> cue_of(const fs::path& path) {
    auto cue = std::make_shared<VideoCue>();
    cue->file_path = path.string();
    cue->faders = {{"1", 0.0}, {"2", 0.0}};
    return cue;
  }

  // GO from a worker thread, as the playback engine gives it; the run's finishes.
  std::shared_ptr<std::atomic<int>> go(const std::shared_ptr<VideoCue>& cue) {
    auto finishes = std::make_shared<std::atomic<int>>(0);
    std::thread([&] { video->play(cue, cue->snapshot(), [finishes](const CuePtr&) { ++*finishes; }, {}); }).join();
    return finishes;
  }

  // Each bad file, cold and prepared: one end in error, one notice naming the file,
  // nothing left playing. The good video then shows its frames and sounds.
  void bad_files_then_a_good_one(const char* renderer) {
    testing::TempFolder media("tvx-video-faults");
    const fs::path good = make_clip(media / "good.mp4", 20.0);  // long enough for a slow machine
    const fs::path truncated = make_clip(media / "truncated.mp4", 4.0);
    fs::resize_file(truncated, fs::file_size(truncated) * 2 / 5);
    std::ofstream(media / "notes.mp4") << "Ce n'est pas une vidéo.\n";
    std::ofstream(media / "empty.mp4").close();
    fs::create_directory(media / "clips");
    struct Bad {
      const char* kind;
      fs::path path;
      std::string name;
    };
    const std::vector<Bad> bad = {{"missing", media / "missing.mp4", "missing.mp4"},
                                  {"text named .mp4", media / "notes.mp4", "notes.mp4"},
                                  {"truncated MP4", truncated, "truncated.mp4"},
                                  {"0-byte file", media / "empty.mp4", "empty.mp4"},
                                  {"directory", media / "clips", "clips"}};
    for (const Bad& b : bad) {
      for (const bool prepared : {false, true}) {
        const std::string name = std::string(renderer) + ", " + b.kind + (prepared ? ", prepared" : ", cold");
        {
          std::lock_guard lock(told_mutex);
          told.clear();
        }
        auto cue = cue_of(b.path);
        if (prepared) {
          video->preload_video(cue, cue->snapshot());
          testing::pump_for(0.3);  // a media player that reports later may do so before GO, or not
        }
        const auto finishes = go(cue);
        ASSERT_TRUE(testing::pump_until([&] { return finishes->load() > 0; }, 20.0)) << name;
        EXPECT_EQ(cue->status.load(), CueStatus::ERROR) << name;
        testing::pump_for(0.3);  // nothing more comes of it
        EXPECT_EQ(finishes->load(), 1) << name;
        EXPECT_EQ(cue->status.load(), CueStatus::ERROR) << name;
        std::lock_guard lock(told_mutex);
        ASSERT_EQ(told.size(), 1u) << name;
        EXPECT_EQ(told[0].rfind("Impossible de lire la vidéo « " + b.name + " » : ", 0), 0u) << name << ": " << told[0];
        EXPECT_TRUE(video->player_ids().empty()) << name;
      }
    }

    // The show goes on: the good video's frames on its screen, its sound at the ports.
    {
      std::lock_guard lock(told_mutex);
      told.clear();
    }
    testing::JackRecorder recorder(2, 20.0);
    ASSERT_TRUE(recorder.ok());
    const std::string client = jack::Link::instance().client_name();
    recorder.connect_from(client);
    recorder.start();
    auto cue = cue_of(good);
    const auto finishes = go(cue);
    QImage shot;
    double red = 0.0;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         red < 0.9 && std::chrono::steady_clock::now() < until;) {
      testing::pump_for(0.1);
      recorder.connect_from(client);
      shot = testing::settled(screen);
      red = red_share(shot);
    }
    testing::keep_screenshot((std::string("video_faults_then_good_") + renderer + ".png").c_str(), shot);
    EXPECT_GE(red, 0.9) << renderer << ": the good video's frames are not on its screen";
    EXPECT_EQ(cue->status.load(), CueStatus::PLAYING) << renderer;
    const auto rendered = dernier_rendu();
    ASSERT_TRUE(rendered);
    EXPECT_EQ(rendered->renderer, std::string(renderer) == "gpu" ? "gpu" : "logiciel");
    EXPECT_GT(recorder.listen_then_peak(client, std::chrono::seconds(2)), 0.01)
        << renderer << ": the good video's sound did not reach the ports";
    EXPECT_EQ(finishes->load(), 0) << renderer;
    std::lock_guard lock(told_mutex);
    EXPECT_TRUE(told.empty()) << renderer << ": " << told.front();
  }

  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<AudioEngine> audio;
  std::shared_ptr<VideoEngine> video;
  QRect screen;
  std::shared_ptr<EngineNotices> notices = std::make_shared<EngineNotices>();
  std::mutex told_mutex;  // lines are posted on the GUI thread, and could come from elsewhere
  std::vector<std::string> told;
  Subscription telling = notices->subscribe([this](const std::string& line) {
    std::lock_guard lock(told_mutex);
    told.push_back(line);
  });
};

TEST_F(XvfbVideoFaults, UnopenableFileEndsTheCueInErrorAndTheShowGoesOn) {
  if (!open_audio()) GTEST_SKIP() << "no JACK server answers (scripts/test.sh starts one)";
  make_engine(false);
  bad_files_then_a_good_one("software");
  if (!gl_video::sonder_opengl().utilisable) {
    std::cout << "OpenGL unusable here: the GPU windows are not tried\n";
    return;
  }
  make_engine(true);
  bad_files_then_a_good_one("gpu");
}

void XvfbVideoFaults::sound_server_loss_scenario() {
  testing::Checks check;
  {
    testing::PrivateJackServer server(testing::PRIVATE_SERVER);
    if (!check.expect(server.ready(), "the private JACK server does not start")) check.finish();
    setenv("JACK_DEFAULT_SERVER", server.name().c_str(), 1);
    LogCapture log;
    if (!check.expect(open_audio(), "no output on the private server")) check.finish();
    make_engine(false);
    testing::TempFolder media("tvx-video-loss");
    auto cue = cue_of(make_clip(media / "long.mp4", 20.0));
    const auto finishes = go(cue);
    check.expect(testing::pump_until(
                     [&] {
                       return cue->status.load() == CueStatus::PLAYING &&
                              video->soundtrack(cue->id) == Soundtrack::RUNNING && red_share(testing::settled(screen)) > 0.9;
                     },
                     15.0),
                 "the video plays, picture and sound");
    server.stop(SIGKILL);
    check.expect(testing::pump_until([&] { return finishes->load() > 0; }, 10.0), "the cue ends when its sound is lost");
    testing::pump_for(0.5);  // nothing more comes of it
    check.expect(finishes->load() == 1, "the cue ends once");
    check.expect(cue->status.load() == CueStatus::ERROR, "the cue ends in error");
    check.expect(video->player_ids().empty(), "nothing is left playing");
    check.expect(red_share(testing::settled(screen)) < 0.1, "its picture is gone from the screen");
    check.expect(log.text().find("Son perdu avec sa sortie : la cue") != std::string::npos,
                 "the log says why the cue ended\n" + log.text());
    const auto before = std::chrono::steady_clock::now();
    video->shutdown();
    check.expect(std::chrono::steady_clock::now() - before < std::chrono::seconds(1), "the stop waits for nothing");
    video.reset();
    audio->shutdown();
    audio.reset();
  }
  check.finish();
}

// The sound server goes away while a video plays: as an audio cue, the video cue ends
// in error, once, its picture goes, and nothing waits for the dead server.
TEST_F(XvfbVideoFaults, SoundServerLossEndsAVideoCueInError) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(sound_server_loss_scenario(), ::testing::ExitedWithCode(0), "");
}

// An MP4 whose picture track holds no picture: its sound plays, and the operator is
// told once that there is no picture, whether the GO found it prepared or not.
TEST_F(XvfbVideoFaults, AClipWithoutPicturesSaysSo) {
  if (!open_audio()) GTEST_SKIP() << "no JACK server answers (scripts/test.sh starts one)";
  testing::TempFolder media("tvx-video-nopic");
  const fs::path full = make_clip(media / "full.mp4", 4.0);
  const fs::path empty = media / "sans-image.mp4";
  // Every picture packet dropped; the track stays, announced before any sample.
  const std::string command = fmt::format(
      "ffmpeg -nostdin -v error -y -i \"{}\" -map 0:v -map 0:a -c copy -bsf:v noise=drop=1 "
      "-movflags frag_keyframe+empty_moov \"{}\"",
      full.string(), empty.string());
  ASSERT_EQ(std::system(command.c_str()), 0);
  make_engine(false);
  const std::string client = jack::Link::instance().client_name();
  for (const bool prepared : {false, true}) {
    const char* name = prepared ? "prepared" : "cold";
    {
      std::lock_guard lock(told_mutex);
      told.clear();
    }
    LogCapture log;
    auto cue = cue_of(empty);
    if (prepared) {
      video->preload_video(cue, cue->snapshot());
      testing::pump_for(0.5);
    }
    testing::JackRecorder recorder(2, 10.0);
    ASSERT_TRUE(recorder.ok());
    recorder.connect_from(client);
    recorder.start();
    const auto finishes = go(cue);
    ASSERT_TRUE(testing::pump_until(
        [&] {
          std::lock_guard lock(told_mutex);
          return !told.empty();
        },
        10.0))
        << name << ": nobody is told";
    EXPECT_GT(recorder.listen_then_peak(client, std::chrono::seconds(1)), 0.01) << name << ": its sound does not play";
    EXPECT_EQ(cue->status.load(), CueStatus::PLAYING) << name;
    ASSERT_TRUE(testing::pump_until([&] { return finishes->load() > 0; }, 10.0)) << name << ": it never ends";
    EXPECT_EQ(cue->status.load(), CueStatus::DONE) << name;
    std::lock_guard lock(told_mutex);
    ASSERT_EQ(told.size(), 1u) << name;
    EXPECT_EQ(told[0], "La vidéo « sans-image.mp4 » n'a aucune image : seul son son est joué") << name;
    const std::string text = log.text();
    const std::string line = "Aucune image dans la vidéo : seul son son est joué (sans-image.mp4)";
    EXPECT_NE(text.find(line), std::string::npos) << name << ": " << text;
    EXPECT_EQ(text.find(line), text.rfind(line)) << name << ": said more than once";
  }
}

}  // namespace
}  // namespace tvx
