// The real program through outages of its sound server: a private JACK server (dummy
// driver) is killed, restarted and frozen by process id under the running program,
// which has its MIDI clients in the process (a MIDI cue sent, the MIDI input hub
// open). The program must live, play again and send MIDI again on its own.
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "core/project.h"
#include "program_fixture.h"
#include "support/audio_media.h"
#include "support/jack_midi_probe.h"
#include "support/jack_recorder.h"
#include "support/test_files.h"
#include "support/need_program.h"

namespace tvx {
namespace {

// The show: a MIDI note to the probe, then a tone, again and again; each GO plays the
// next one.
constexpr int PAIRS = 8;

class XvfbProgramOutage : public XvfbProgram {
 protected:
  void SetUp() override {
    XvfbProgram::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TVX_NEED_PROGRAM("jackd", "jackd2");
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
    // The test's own clients (probe, recorder) reach the private server by this name;
    // the server the run was given comes back for the tests after this one.
    if (const char* given = std::getenv("JACK_DEFAULT_SERVER")) given_server_ = given;
    setenv("JACK_DEFAULT_SERVER", SERVER, 1);
    server_.emplace(SERVER);
    ASSERT_TRUE(server_->ready()) << "the private JACK server did not start";
    ASSERT_TRUE(open_probe());
  }
  void TearDown() override {
    XvfbProgram::TearDown();
    probe_.reset();
    server_.reset();
    if (given_server_) {
      setenv("JACK_DEFAULT_SERVER", given_server_->c_str(), 1);
    } else {
      unsetenv("JACK_DEFAULT_SERVER");
    }
  }

  // A probe whose cycles the server runs; one it leaves out is replaced.
  bool open_probe() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      probe_.reset();
      probe_.emplace(probe_name());
      if (probe_->ok() && probe_->running()) return true;
    }
    return false;
  }

  static std::string probe_name() { return "tvx-e2e-sonde-" + std::to_string(::getpid()); }

  void start_show() {
    const fs::path tone = testing::make_tone(media_, "tone.wav", 48000, 2, "-c:a pcm_s16le", 0.5);
    Project show;
    for (int i = 0; i < PAIRS; ++i) {
      auto midi = std::make_shared<MidiCue>();
      midi->name = "Note " + std::to_string(i + 1);
      midi->port_name = probe_->in_name();
      MidiMessage note;
      note.byte1 = 60 + i;  // a note on, channel 1, velocity 100
      midi->messages = {note};
      show.cuelist().add_cue(midi);
      auto audio = std::make_shared<AudioCue>();
      audio->name = "Tone " + std::to_string(i + 1);
      audio->file_path = tone.string();
      audio->faders = {{"1", 0.0}, {"2", 0.0}};
      show.cuelist().add_cue(audio);
    }
    const fs::path file = home_ / "Outage.tvx";
    show.save(file);
    QProcessEnvironment env;
    env.insert("JACK_DEFAULT_SERVER", SERVER);
    start({QString::fromStdString(file.string())}, env);
    window_ = wait_main_window("Torvaline  -  Outage.tvx");
    ASSERT_NE(window_.id, 0u);
    driver_.settled_image(window_, 5s);
  }

  void go() { driver_.click(window_.x + GO_X, window_.y + GO_Y); }

  // GO on the next MIDI cue: its note reaches the probe.
  bool midi_heard(int note) {
    const std::size_t before = probe_->count();
    go();
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < until) {
      for (std::size_t i = before; i < probe_->count(); ++i) {
        const auto bytes = probe_->bytes(i);
        if (bytes.size() == 3 && bytes[0] == 0x90 && bytes[1] == note) return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  // GO on the next audio cue: its tone reaches the server's playback ports.
  bool sound_heard() {
    // A recorder the server leaves out of its cycles is replaced before the GO.
    std::optional<testing::JackRecorder> kept;
    for (int attempt = 0; attempt < 3 && !kept; ++attempt) {
      kept.emplace(2, 3.0, SERVER);
      if (!kept->ok()) return false;
      kept->start();
      if (kept->frames() == 0) kept.reset();
    }
    if (!kept) return false;
    testing::JackRecorder& recorder = *kept;
    go();
    for (auto until = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < until;) {
      recorder.connect_from("Torvaline");
      std::this_thread::sleep_for(50ms);
    }
    recorder.stop();
    double peak = 0.0;
    for (float v : recorder.channel(0)) peak = std::max(peak, static_cast<double>(std::abs(v)));
    return peak > 0.01;
  }

  // QProcess learns of the end only while it waits.
  bool alive() { return process_.state() == QProcess::Running && !process_.waitForFinished(10); }

  static constexpr const char* SERVER = testing::PRIVATE_SERVER;
  testing::TempFolder media_{"tvx-e2e-outage"};
  std::optional<testing::PrivateJackServer> server_;
  std::optional<std::string> given_server_;
  std::optional<testing::JackMidiProbe> probe_;
  test::X11Window window_;
};

TEST_F(XvfbProgramOutage, SoundAndMidiComeBackAfterTheServerIsKilledAndRestarted) {
  ASSERT_NO_FATAL_FAILURE(start_show());
  int note = 60;
  ASSERT_TRUE(midi_heard(note++)) << "the first MIDI cue reached no port";
  ASSERT_TRUE(sound_heard()) << "the first tone reached no port";

  for (const auto away : {4s, 1s}) {
    probe_.reset();
    server_->stop(SIGKILL);
    // Longer than the MIDI input hub's re-plug check (3 s).
    std::this_thread::sleep_for(away);
    ASSERT_TRUE(alive()) << "the program died while the server was away";
    // The status bar names the lost output while the server is away.
    if (away == 4s) keep(window_, "main_window_jack_away.png");
    server_.emplace(SERVER);
    ASSERT_TRUE(server_->ready());
    ASSERT_TRUE(open_probe()) << "the test's MIDI probe never ran on the restarted server";
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(midi_heard(note++)) << "MIDI never came back after the restart";
    EXPECT_TRUE(sound_heard()) << "the sound never came back after the restart";
    ASSERT_TRUE(alive()) << "the program died after the restart";
  }
  keep(window_, "main_window_after_jack_restart.png");
}

}  // namespace
}  // namespace tvx
