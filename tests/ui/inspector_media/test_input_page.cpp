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
  // One entry per update_audio_mix call. The faders are held by value, so an entry keeps the
  // levels of its own call even if the cue changes afterwards.
  struct Mix {
    std::string cue_id;
    double volume;
    OrderedMap<double> faders;
  };
  void play(const CuePtr&, const CueSnapshot&, FinishCallback, DurationCallback) override {}
  void stop(const std::string&, double) override {}
  void stop_all(double) override {}
  // The list stays empty even while a test marks a cue as playing or paused, so the mixes expected
  // below have to arrive without this engine reporting any player.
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
  // `inputs` is made before the base SetUp so that it exists whenever engines() is called; a set
  // built earlier would carry a null audio input engine. Settings is one shared object, so its
  // list is emptied first and then holds exactly one input, which the tests rely on when they pick
  // by index.
  void SetUp() override {
    inputs = std::make_shared<RecordingInputEngine>();
    VisualPageFixture::SetUp();
    Settings::get().audio_inputs.clear();
    auto mic = std::make_shared<AudioInputDef>();
    mic->id = "mic";
    mic->name = "Micro HF";
    Settings::get().audio_inputs.push_back(mic);
  }
  // The input list outlives the fixture, so it is emptied here or the next test in the process
  // would find "mic" in it.
  void TearDown() override {
    Settings::get().audio_inputs.clear();
    VisualPageFixture::TearDown();
  }
  // Keeps the base fixture's other engines and replaces the two input slots. Audio and video get
  // separate recorders, so a mix sent to the wrong kind of engine shows up as a missing entry.
  EngineSet engines() override {
    EngineSet set = VisualPageFixture::engines();
    set.inaudio = inputs;
    set.invideo = video_inputs;
    return set;
  }
  std::shared_ptr<RecordingInputEngine> inputs;
  std::shared_ptr<RecordingInputEngine> video_inputs = std::make_shared<RecordingInputEngine>();
};

TEST_F(InputPage, BuildingWritesNothingAndARemovedInputIsKept) {
  auto cue = std::make_shared<InAudioCue>();
  // Only "mic" is defined in the settings, so this id matches no input and the page has to add an
  // entry of its own for it.
  cue->input_id = "gone";
  cue->hold_time = 40000.0;
  session->cuelist()->add_cue(cue);
  // Taken before the page is built, and the spy is attached before load_cue, so that a value
  // altered or a signal emitted while the widgets are being filled is caught.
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
  // Index 1 is the one defined input and index 0 carries an empty id; the entry kept for "gone" is
  // at neither.
  input->setCurrentIndex(1);
  EXPECT_EQ(cue->input_id, "mic");
  input->setCurrentIndex(0);
  EXPECT_EQ(cue->input_id, "");
  // One announcement per gesture: the hold time, the choice of "mic", then the choice of no input.
  EXPECT_EQ(announced.count(), 3);
}

// Of both kinds, playing or paused: the engine takes the new mix at once.
TEST_F(InputPage, PausedInputResumesWithTheNewMix) {
  for (const bool video : {false, true}) {
    for (CueStatus status : {CueStatus::PLAYING, CueStatus::PAUSED}) {
      SCOPED_TRACE(std::string(video ? "video " : "audio ") + (status == CueStatus::PAUSED ? "paused" : "playing"));
      CuePtr cue;
      if (video) {
        cue = show(std::make_shared<InVideoCue>());
      } else {
        cue = show(std::make_shared<InAudioCue>());
      }
      // Set directly, after the page is shown and without starting an engine, so the slider's
      // handler meets this status at the moment of the gesture.
      cue->status = status;
      RecordingInputEngine& engine = video ? *video_inputs : *inputs;
      // The recorders live through all four passes. Without this, the count below would include
      // mixes from the previous status.
      engine.mixes.clear();
      auto* mixer = field<MixerSection>(video ? "_inv_mixer" : "_ina_mixer");
      ASSERT_NE(mixer, nullptr);
      // The slider at 3 stands for the fader stored under the key "3", and its integer position is
      // the level: -12 on the slider is expected as -12.0 in the mix.
      mixer->ch_sliders().at(3)->setValue(-12);
      // Exactly one mix for one move. It is an ASSERT because mixes[0] is read next and would be
      // out of bounds on an empty list.
      ASSERT_EQ(engine.mixes.size(), 1u);
      EXPECT_EQ(engine.mixes[0].cue_id, cue->id);
      ASSERT_NE(engine.mixes[0].faders.find("3"), nullptr);
      EXPECT_EQ(*engine.mixes[0].faders.find("3"), -12.0);
    }
  }
}

TEST_F(InputPage, VideoInputPageWritesItsOwnFields) {
  auto cue = std::make_shared<InVideoCue>();
  cue->input_id = "gone-camera";
  cue->hold_time = 7200.0;
  cue->scale_x = 200.0;
  cue->scale_y = 100.0;
  cue->lock_aspect = true;
  cue->fullscreen = false;
  session->cuelist()->add_cue(cue);
  const Json before = cue->to_dict();
  panel->load_cue(cue->id);
  EXPECT_EQ(cue->to_dict(), before);
  EXPECT_EQ(field<QComboBox>("_inv_input")->currentText(), QStringLiteral("(entrée supprimée)"));
  // Attached after load_cue, unlike in the first test, so the count covers the edit alone.
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  field<QDoubleSpinBox>("_inv_sx")->setValue(150.0);
  EXPECT_EQ(changed_fields(before, cue->to_dict()), (std::set<std::string>{"scale_x", "scale_y"}));
  // With the ratio locked, the height follows the width at the loaded proportion: 150 × 100 / 200
  // = 75. Both fields change in the same gesture, hence the single announcement expected below.
  EXPECT_DOUBLE_EQ(cue->scale_y, 75.0);
  EXPECT_EQ(cue->hold_time, 7200.0);
  EXPECT_EQ(cue->input_id, "gone-camera");
  EXPECT_EQ(announced.count(), 1);
}

}  // namespace
}  // namespace tvx::ui::testing
