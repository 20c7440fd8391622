// GO to sound for a live input: the playback engine with the real audio engine and the
// live audio input engine as the program wires them, on a JACK server with its dummy
// driver. A test client's tone is the input; GO plays it at the playback ports, a live
// level change reaches them, and Stop All ends the cue.
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "core/models/cuelist.h"
#include "jack/jack_link.h"
#include "playback/dispatcher.h"
#include "playback/playback_engine.h"
#include "support/audio_player_fixture.h"
#include "support/jack_recorder.h"
#include "support/jack_tone.h"
#include "support/playback_fixture.h"
#include "video/live_inputs/audio_input_engine.h"

namespace tvx {
namespace {

// The loudest sample of the last `frames` recorded on port 1.
double recent_peak(const testing::JackRecorder& recorder, std::size_t frames) {
  const auto samples = recorder.channel(0);
  double peak = 0.0;
  for (std::size_t i = samples.size() > frames ? samples.size() - frames : 0; i < samples.size(); ++i) {
    peak = std::max(peak, static_cast<double>(std::fabs(samples[i])));
  }
  return peak;
}

TEST(JackGoLiveAudio, GoPlaysTheInputLevelsFollowAndStopAllEndsIt) {
  SystemAudioBackend::Options system;
  system.jack_client_name = "tvx-go-" + std::to_string(getpid());
  auto backend = std::make_shared<SystemAudioBackend>(system);
  const auto devices = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
  if (std::none_of(devices.begin(), devices.end(),
                   [](const AudioDeviceInfo& d) { return d.host_api.find("JACK") != std::string::npos; })) {
    GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
  }
  auto settings = testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
  AudioEngine::Options options;
  options.settings = [s = settings] { return std::shared_ptr<const SettingsValues>(s); };
  auto audio = std::make_shared<AudioEngine>(backend, options);
  audio->open_persistent_streams();
  ASSERT_TRUE(testing::wait_until([&] { return audio->devices().is_open(OutputKey{std::nullopt, 2}); }, 10.0));

  testing::ToneClient tone("tvx-go-tone", 2, 440.0);
  ASSERT_TRUE(tone.ok());
  auto def = std::make_shared<AudioInputDef>();
  def->device_name = tone.name();
  settings->audio_inputs.push_back(def);
  // The program's services, with the test's settings.
  Dispatcher& dispatcher = Dispatcher::instance();
  AudioInputServices services = default_audio_input_services(
      [&dispatcher](std::function<void()> fn) { dispatcher.call_in_main(std::move(fn)); }, audio->services());
  services.settings = [s = settings] { return std::shared_ptr<const SettingsValues>(s); };
  ASSERT_TRUE(testing::wait_until(
      [&] { return resolve_input_device(tone.name(), *services.inputs).has_value(); }, 10.0));
  EngineSet engines;
  engines.audio = audio;
  engines.inaudio = std::make_shared<InAudioEngine>(std::move(services));
  auto list = std::make_shared<CueList>();
  auto playback = std::make_unique<PlaybackEngine>(list, engines);

  auto cue = std::make_shared<InAudioCue>();
  cue->input_id = def->id;
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  list->add_cue(cue);
  testing::JackRecorder recorder(2, 20.0);
  ASSERT_TRUE(recorder.ok());
  recorder.start();
  playback->go_cue(cue);
  const std::string ours = jack::Link::instance().client_name();
  const auto heard_at = [&](double low, double high) {
    return testing::pump_until(
        [&] {
          recorder.connect_from(ours);
          const double peak = recent_peak(recorder, 4800);
          return peak > low && peak < high;
        },
        10.0);
  };
  EXPECT_TRUE(heard_at(0.45, 0.55));  // the tone's 0.5 at 0 dB
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  engines.inaudio->update_audio_mix(cue->id, -6.0, {{"1", 0.0}, {"2", 0.0}});
  EXPECT_TRUE(heard_at(0.22, 0.28));  // 6 dB down
  playback->stop_all();
  EXPECT_TRUE(testing::pump_until([&] { return cue->status.load() == CueStatus::DONE; }, 10.0));
  EXPECT_TRUE(engines.inaudio->player_ids().empty());
  recorder.stop();
  playback.reset();
  audio->shutdown();
  console_state().reset_for_tests();
}

}  // namespace
}  // namespace tvx
