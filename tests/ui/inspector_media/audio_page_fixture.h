// The audio page offscreen over a real show session whose playback engine plays on
// the offline audio device, with a waveform stand-in that records what the page asks
// of it and emits the operator's gestures.
#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/players/audio_engine.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "session/show_session.h"
#include "support/audio_player_fixture.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/inspector/effects_section.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/inspector_media/waveform_interface.h"

namespace tvx::ui::testing {

class FakeWaveform : public WaveformInterface {
 public:
  using WaveformInterface::WaveformInterface;
  struct Load {
    QString path;
    double start;
    double end;
  };
  std::vector<Load> loads;
  std::shared_ptr<const Cue> cue;
  EnvPoints envelope;
  std::vector<std::pair<double, double>> markers;

  void load_file(const QString& path, double start_time, double end_time) override {
    loads.push_back({path, start_time, end_time});
  }
  void set_cue(std::shared_ptr<const Cue> c) override { cue = std::move(c); }
  void set_envelope(const EnvPoints& points) override { envelope = points; }
  void set_markers(double start_time, double end_time) override { markers.emplace_back(start_time, end_time); }
};

// A mono file whose frame k holds (k + 1) / 100000: what is heard tells where it plays.
inline DecodedAudioPtr counting_second() {
  return tvx::testing::make_audio(48000, 1, 48000, [](std::size_t k, int) { return static_cast<float>(k + 1) / 100000.0f; });
}

class AudioPageFixture : public ::testing::Test {
 public:
  static constexpr const char* FILE_PATH = "/show/tone.wav";

  void SetUp() override {
    Settings::get().autosave_enabled = false;
    Settings::get().osc_server_enabled = false;
    offline.add_file(FILE_PATH, counting_second());
    offline.warm_up();
    set_waveform_factory([this](QWidget* parent) {
      waveform = new FakeWaveform(parent);
      return waveform;
    });
    SessionServices services(show_prompts, Settings::get());
    services.make_engines = [this] {
      EngineSet set;
      set.audio = offline.engine;
      return set;
    };
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    panel = std::make_unique<InspectorPanel>(*session, prompts);
    register_media_pages();
  }
  void TearDown() override {
    // The page's preloads read the engine's files from a decoder thread.
    offline.engine->cache().wait_idle();
    panel.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    set_waveform_factory({});
    CONSOLE_CLIPBOARD() = ConsoleClipboard{};
  }

  // A cue of the shown list, on the file, shown in the panel.
  std::shared_ptr<AudioCue> show(std::shared_ptr<AudioCue> cue = nullptr) {
    if (!cue) {
      cue = std::make_shared<AudioCue>();
      cue->file_path = FILE_PATH;
      cue->faders = {{"1", 0.0}, {"2", 0.0}};
    }
    session->cuelist()->add_cue(cue);
    panel->load_cue(cue->id);
    return cue;
  }

  template <class W>
  W* field(const std::string& name) const {
    auto* w = dynamic_cast<W*>(panel->page_widget(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  MixerSection* mixer() const { return field<MixerSection>("_audio_mixer"); }
  FocusWheelSlider* channel(int ch) const { return mixer()->ch_sliders().at(ch); }
  EffectsSection* effects() const { return field<EffectsSection>("_audio_fx"); }

  // The cue's player, its outputs running, as a GO starts it.
  void play(const std::shared_ptr<AudioCue>& cue) {
    offline.engine->play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
    ASSERT_FALSE(offline.streams(cue->id).empty());
    cue->status.store(CueStatus::PLAYING);
  }
  // One block of the device, left channel.
  std::vector<float> pump_block() {
    auto device = tvx::testing::device_stream(*offline.backend, std::nullopt);
    std::vector<float> block;
    device->pump(block);
    return tvx::testing::channel_of(block, 2, 0);
  }

  tvx::testing::OfflineEngine offline{tvx::testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})};
  test::ScriptedShowPrompts show_prompts;
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
  FakeWaveform* waveform = nullptr;
};

}  // namespace tvx::ui::testing
