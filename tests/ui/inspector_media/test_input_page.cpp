// The live audio input page offscreen: what building writes (nothing), the fields each
// gesture writes, a removed input kept, and the mix reaching the input's engine in
// every state in which the engine holds a player, paused included.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalSpy>

#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "contract/engine_contract.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector_media/input_pages.h"
#include "visual_page_fixture.h"

namespace tvx::ui::testing {
namespace {

// The input engine's side of the page: the mixes it was handed, by cue id.
class RecordingInputEngine final : public LiveInputEngineContract {
 public:
  struct Mix {
    std::string cue_id;
    double volume;
    OrderedMap<double> faders;
  };
  void play(const CuePtr&, const CueSnapshot&, FinishCallback, DurationCallback) override {}
  void stop(const std::string&, double) override {}
  void stop_all(double) override {}
  std::vector<std::string> player_ids() const override { return {}; }
  void update_audio_mix(const std::string& cue_id, double volume_db, const OrderedMap<double>& faders) override {
    std::lock_guard lock(mutex);
    mixes.push_back({cue_id, volume_db, faders});
  }
  std::mutex mutex;
  std::vector<Mix> mixes;
};

class InputPage : public VisualPageFixture {
 public:
  void SetUp() override {
    inputs = std::make_shared<RecordingInputEngine>();
    VisualPageFixture::SetUp();
    Settings::get().audio_inputs.clear();
    auto mic = std::make_shared<AudioInputDef>();
    mic->id = "mic";
    mic->name = "Micro HF";
    Settings::get().audio_inputs.push_back(mic);
  }
  void TearDown() override {
    Settings::get().audio_inputs.clear();
    VisualPageFixture::TearDown();
  }
  EngineSet engines() override {
    EngineSet set = VisualPageFixture::engines();
    set.inaudio = inputs;
    return set;
  }
  std::shared_ptr<RecordingInputEngine> inputs;
};

TEST_F(InputPage, BuildingWritesNothingAndARemovedInputIsKept) {
  auto cue = std::make_shared<InAudioCue>();
  cue->input_id = "gone";
  cue->hold_time = 40000.0;
  session->cuelist()->add_cue(cue);
  const Json before = cue->to_dict();
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  panel->load_cue(cue->id);
  EXPECT_EQ(cue->to_dict(), before);
  EXPECT_EQ(announced.count(), 0);
  auto* input = field<QComboBox>("_ina_input");
  EXPECT_EQ(input->currentText(), QStringLiteral("(entrée supprimée)"));
  EXPECT_EQ(input->currentData().toString(), QStringLiteral("gone"));
  EXPECT_TRUE(input->toolTip().isEmpty());
  // The hold time alone is written, within the page's range; the removed id stays.
  field<QDoubleSpinBox>("_ina_dur")->setValue(12.0);
  EXPECT_EQ(changed_fields(before, cue->to_dict()), std::set<std::string>{"hold_time"});
  input->setCurrentIndex(1);
  EXPECT_EQ(cue->input_id, "mic");
  input->setCurrentIndex(0);
  EXPECT_EQ(cue->input_id, "");
  EXPECT_EQ(announced.count(), 3);
}

TEST_F(InputPage, PausedInputResumesWithTheNewMix) {
  for (CueStatus status : {CueStatus::PLAYING, CueStatus::PAUSED}) {
    auto cue = std::make_shared<InAudioCue>();
    cue->input_id = "mic";
    show(cue);
    cue->status = status;
    inputs->mixes.clear();
    auto* mixer = field<MixerSection>("_ina_mixer");
    mixer->ch_sliders().at(3)->setValue(-12);
    ASSERT_EQ(inputs->mixes.size(), 1u);
    EXPECT_EQ(inputs->mixes[0].cue_id, cue->id);
    ASSERT_NE(inputs->mixes[0].faders.find("3"), nullptr);
    EXPECT_EQ(*inputs->mixes[0].faders.find("3"), -12.0);
    EXPECT_EQ(*cue->faders.find("3"), -12.0);
  }
}

}  // namespace
}  // namespace tvx::ui::testing
