// The audio page offscreen: what building it writes (nothing), what each control and
// each sound handler writes, and what reaches the playing cue through the real engine.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "audio/effects/audio_effects.h"
#include "audio/console/console_clipboard.h"
#include "core/models/cue_control.h"
#include "core/models/json_values.h"
#include "support/window_shows.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/page_kit.h"
#include "ui/inspector_control/control_pages.h"
#include "ui/inspector_control/fade_page.h"
#include "audio_page_fixture.h"

namespace tvx::ui::testing {
namespace {

using AudioPage = AudioPageFixture;

// The top-level keys whose values differ between two records of one cue.
std::set<std::string> changed_keys(const Json& before, const Json& after) {
  // Two passes are needed: the first finds keys that were added or whose value differs, the second
  // finds keys that went away. Only the top level is compared, so moving fader "2" reports
  // "faders" and says nothing about which channel moved.
  std::set<std::string> keys;
  for (const auto& [key, value] : after.items()) {
    if (!before.contains(key) || before[key] != value) keys.insert(key);
  }
  for (const auto& [key, value] : before.items()) {
    if (!after.contains(key)) keys.insert(key);
  }
  return keys;
}

// The page's writes are seen as the receiver of cue_changed sees them.
struct Announced {
  // Counting starts at construction. Built after a cue is shown, it leaves the loading out of the
  // count; built before load_cue, it catches anything the loading emits.
  explicit Announced(InspectorPanel& panel) : spy(&panel, &InspectorPanel::cue_changed) {}
  int count() const { return static_cast<int>(spy.count()); }
  QSignalSpy spy;
};

// A cue whose values the controls cannot show exactly: a start and a rate with four decimals, a
// fader above what channel 2 shows, a key "x" that is no channel number, and an effect with one
// parameter stored. A page that wrote back what it shows would therefore alter the record.
std::shared_ptr<AudioCue> odd_cue() {
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = AudioPageFixture::FILE_PATH;
  cue->start_time = 1.2345;
  cue->end_time = 5.4321;
  cue->loop = true;
  cue->loop_count = 3;
  cue->playback_rate = 1.2345;
  cue->volume = -6.5;
  cue->faders = {{"1", -6.5}, {"2", 15.0}, {"x", 3.0}};
  // Entry i links channels 2i+1 and 2i+2, so the one true entry here ties channels 3 and 4.
  cue->fader_links = {false, true, false, false, false};
  cue->afx_enabled = true;
  cue->afx_type = "compressor";
  cue->afx_params = {{"threshold", -17.25}};
  cue->volume_env.set({{0.5, -3.0}, {2.0, -12.0}});
  return cue;
}

// The cue is loaded by hand instead of through show(), because the record and the signal spy have
// to be in place between adding the cue and building the page.
TEST_F(AudioPage, BuildingWritesNothingAndEmitsNothing) {
  auto cue = odd_cue();
  session->cuelist()->add_cue(cue);
  const Json before = cue->to_dict();
  Announced announced(*panel);
  panel->load_cue(cue->id);

  // Compares the whole record, so a rounded start, a clamped fader or a filled-in effect parameter
  // would each show up here.
  EXPECT_EQ(cue->to_dict(), before);
  EXPECT_EQ(announced.count(), 0);
  EXPECT_FALSE(field<DragSpinBox>("_loop_count")->isHidden());
  // The slider holds hundredths of the rate: 1.2345 becomes 123 and the field rounds it to 1.23,
  // while the cue keeps 1.2345.
  EXPECT_EQ(field<QSlider>("_audio_rate_slider")->value(), 123);
  EXPECT_DOUBLE_EQ(field<QDoubleSpinBox>("_audio_rate")->value(), 1.23);
  ASSERT_NE(waveform, nullptr);
  ASSERT_EQ(waveform->loads.size(), 1u);
  EXPECT_EQ(waveform->loads[0].path, FILE_PATH);
  // Exact comparison: the waveform gets the trims from the cue, not from the fields, which round
  // to three decimals.
  EXPECT_EQ(waveform->loads[0].start, 1.2345);
  EXPECT_EQ(waveform->loads[0].end, 5.4321);
  EXPECT_EQ(waveform->cue, cue);
  EXPECT_EQ(waveform->envelope, (EnvPoints{{0.5, -3.0}, {2.0, -12.0}}));
  // The file is being decoded for the GO to come.
  EXPECT_TRUE(tvx::testing::wait_until([&] { 
    // Polled because the decoding runs on another thread. The cache is asked for the file at the
    // device's preferred rate, the one playback would look up.
    return offline.engine->_get_cached(FILE_PATH, offline.engine->devices().preferred_rate()) != nullptr;
  }));
}

// Runs one gesture per case on a fresh cue and checks three things: which top-level keys changed,
// what they now hold, and that the gesture was announced once.
TEST_F(AudioPage, EachSoundHandlerWritesItsOwnFields) {
  struct Case {
    const char* name;
    std::function<void(AudioPageFixture&)> act;
    // The full set of keys allowed to differ: a missing key fails the case just as an extra one
    // does.
    std::set<std::string> changed;
    std::function<void(const AudioCue&)> check;
  };
  // The parameter map an effect has when nothing is stored for it. The type must be one
  // find_effect knows, as its result is dereferenced at once.
  const auto defaults_of = [](std::string_view type) {
    OrderedMap<double> params;
    for (const auto& p : audio_effects::find_effect(type)->params) params.set(p.key, p.default_value);
    return params;
  };
  const Case cases[] = {
      {"channel fader", [](AudioPageFixture& f) { f.channel(2)->setValue(-20); }, {"faders"},
       [](const AudioCue& c) { EXPECT_EQ(c.faders, (OrderedMap<double>{{"1", -6.5}, {"2", -20.0}, {"x", 3.0}})); }},
      {"master fader", [](AudioPageFixture& f) { f.mixer()->master_sl()->setValue(-12); }, {"volume"},
       [](const AudioCue& c) { EXPECT_EQ(c.volume, -12.0); }},
      {"linked pair 3-4", [](AudioPageFixture& f) { f.channel(4)->setValue(-30); }, {"faders"},
       [](const AudioCue& c) {
         // Moving channel 4 also writes its linked partner 3. Neither had a stored level, so both
         // keys are new, while "x" and the 15.0 of channel 2 stay.
         EXPECT_EQ(c.faders, (OrderedMap<double>{{"1", -6.5}, {"2", 15.0}, {"x", 3.0}, {"3", -30.0}, {"4", -30.0}}));
       }},
      {"link toggle", [](AudioPageFixture& f) { f.mixer()->link_buttons()[4]->setChecked(true); }, {"fader_links"},
       [](const AudioCue& c) {
         // Entry 4 is the pair 9-10. Linking alone moves no fader, so the map keeps its three
         // entries.
         EXPECT_EQ(c.fader_links, (std::array<bool, 5>{false, true, false, false, true}));
         EXPECT_EQ(c.faders.size(), 3u);
       }},
      {"effect enable", [](AudioPageFixture& f) { f.effects()->enabled_check()->setChecked(false); },
       {"afx_enabled", "afx_params"},
       [&](const AudioCue& c) {
         // The stored threshold stays as stored; the parameters it lacked take what is shown.
         EXPECT_FALSE(c.afx_enabled);
         EXPECT_EQ(c.afx_type, "compressor");
         // Expected values are the defaults with the stored threshold laid over them; setting them
         // in the other order would lose -17.25.
         OrderedMap<double> expected = defaults_of("compressor");
         expected.set("threshold", -17.25);
         EXPECT_EQ(c.afx_params, expected);
       }},
      {"effect parameter", [](AudioPageFixture& f) { f.effects()->param_widgets().set_value("ratio", 6.0); },
       {"afx_params"},
       [&](const AudioCue& c) {
         OrderedMap<double> expected = defaults_of("compressor");
         expected.set("threshold", -17.25);
         // Only the edited parameter takes a new value; the threshold is still the stored one, and
         // the rest are defaults.
         expected.set("ratio", 6.0);
         EXPECT_EQ(c.afx_params, expected);
       }},
      {"effect type", [](AudioPageFixture& f) { select_by_data(f.effects()->combo(), QString("reverb")); },
       {"afx_type", "afx_params"},
       [&](const AudioCue& c) {
         EXPECT_TRUE(c.afx_enabled);
         EXPECT_EQ(c.afx_type, "reverb");
         // A change of type replaces the parameter map as a whole: the compressor's threshold does
         // not carry over to the reverb.
         EXPECT_EQ(c.afx_params, defaults_of("reverb"));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each pass adds its own cue to the list and shows it, so no case sees the edits of the one
    // before. The record and the spy come after this, which keeps the loading out of both.
    auto cue = show(odd_cue());
    const Json before = cue->to_dict();
    Announced announced(*panel);
    k.act(*this);
    EXPECT_EQ(changed_keys(before, cue->to_dict()), k.changed);
    k.check(*cue);
    // One announcement per gesture, also where two keys or two linked channels change together.
    EXPECT_EQ(announced.count(), 1);
  }
}

// The sliders hold whole numbers while the cue may hold fractions, so a fader move must write its
// own channel and leave the other entries as stored.
TEST_F(AudioPage, MixerEditKeepsUntouchedChannels) {
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = FILE_PATH;
  cue->volume = -6.5;
  cue->faders = {{"1", -6.5}, {"2", 15.0}};
  show(cue);

  channel(3)->setValue(-20);
  channel(3)->setValue(-21);
  EXPECT_EQ(cue->faders, (OrderedMap<double>{{"1", -6.5}, {"2", 15.0}, {"3", -21.0}}));
  // Channel 4 has a slider on the page but no stored level, and showing it must not create one.
  EXPECT_FALSE(cue->faders.contains("4"));
  EXPECT_EQ(cue->volume, -6.5);

  // A collaborator's -3.4 dB shown on channel 1 is no edit of this page's, nor is it
  // rewritten as -3 by the next move of another fader.
  cue->faders.set("1", -3.4);
  {
    // While this guard lives, control changes are shown but not written. The inner block ends it,
    // so the move of channel 5 below counts as an edit again.
    const auto refreshing = panel->filling();
    channel(1)->setValue(-3);
  }
  channel(5)->setValue(-40);
  // Channel 1 now shows -3 over a stored -3.4. A handler that gathered all sliders would write -3
  // here.
  EXPECT_EQ(cue->faders, (OrderedMap<double>{{"1", -3.4}, {"2", 15.0}, {"3", -21.0}, {"5", -40.0}}));
}

// The engine has to take edits in any state where it holds a player, paused and loading included,
// and the same edits must pass quietly where it holds none.
TEST_F(AudioPage, LiveEditsReachTheEngineWheneverItHoldsAPlayer) {
  struct Case {
    CueStatus status;
    // Whether the engine is given a player for the cue, which also decides whether levels() is
    // expected to return a value.
    bool player;
    bool paused;
  };
  const Case cases[] = {
      {CueStatus::IDLE, false, false},   {CueStatus::LOADING, true, false}, {CueStatus::PLAYING, true, false},
      {CueStatus::PAUSED, true, true},   {CueStatus::DONE, false, false},   {CueStatus::ERROR, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(to_value(k.status)));
    auto cue = show();
    if (k.player) play(cue);
    if (k.paused) offline.engine->pause(cue->id);
    // Stored last because play() sets PLAYING itself; the case's status would otherwise be
    // overwritten.
    cue->status.store(k.status);

    mixer()->master_sl()->setValue(-12);
    channel(1)->setValue(-3);
    field<QDoubleSpinBox>("_audio_rate")->setValue(1.5);
    select_by_data(effects()->combo(), QString("delay"));

    const std::optional<MixLevels> levels = offline.engine->levels(cue->id);
    ASSERT_EQ(levels.has_value(), k.player);
    if (k.player) {
      EXPECT_EQ(levels->master_db, -12.0);
      ASSERT_NE(levels->faders.find("1"), nullptr);
      EXPECT_EQ(*levels->faders.find("1"), -3.0);
      EXPECT_DOUBLE_EQ(levels->rate, 1.5);
      // The player is stopped with no fade and waited for, so that the next case starts from an
      // engine without players.
      offline.engine->stop(cue->id, 0.0);
      ASSERT_TRUE(tvx::testing::wait_until([&] { return offline.engine->player_ids().empty(); }));
    }
  }
}

TEST_F(AudioPage, PausedCueResumesWithTheNewMix) {
  auto cue = show();
  play(cue);
  // The file rises by 1e-5 a frame: the step between two frames heard is the gain.
  const auto step = [](const std::vector<float>& block) { return block[block.size() - 1] - block[block.size() - 2]; };
  // With the master and faders at 0 dB the gain is 1, so neighbouring frames differ by the file's
  // own 1e-5. The difference is used because it does not depend on the position in the file.
  EXPECT_NEAR(step(pump_block()), 1e-5, 1e-7);
  offline.engine->pause(cue->id);
  cue->status.store(CueStatus::PAUSED);
  pump_block();

  // Changed between pause and resume, so the new level has to be kept by a player that is not
  // sounding.
  mixer()->master_sl()->setValue(-20);
  offline.engine->resume(cue->id);
  cue->status.store(CueStatus::PLAYING);
  ASSERT_TRUE(offline.engine->levels(cue->id).has_value());
  EXPECT_EQ(offline.engine->levels(cue->id)->master_db, -20.0);
  pump_block();  // the resume's ramp
  // -20 dB is a gain of 10^(-20/20) = 0.1, which turns the step of 1e-5 into 1e-6.
  EXPECT_NEAR(step(pump_block()), 1e-6, 1e-8);
}

// Edits the controls around the start and the rate, then checks that those two still hold their
// four decimals; a handler that read back every field would round them.
TEST_F(AudioPage, UnrelatedEditKeepsAStartOf1_2345) {
  auto cue = show(odd_cue());
  // The box starts checked, so it is turned off and on again: two real edits that end with the
  // loop as it was, and the count shown for the next step.
  field<QCheckBox>("_audio_loop")->setChecked(false);
  field<QCheckBox>("_audio_loop")->setChecked(true);
  field<DragSpinBox>("_loop_count")->setValue(5);
  field<DragDoubleSpinBox>("_audio_end")->setValue(8.0);
  field<QLineEdit>("_audio_file")->setText("/show/other.wav");
  // In Qt, setText does not emit editingFinished, so the end of typing is signalled by hand.
  emit field<QLineEdit>("_audio_file")->editingFinished();
  mixer()->master_sl()->setValue(-3);

  EXPECT_EQ(cue->start_time, 1.2345);
  EXPECT_EQ(cue->playback_rate, 1.2345);
  EXPECT_EQ(cue->end_time, 8.0);
  EXPECT_EQ(cue->loop_count, 5);
  EXPECT_EQ(cue->file_path, "/show/other.wav");
  ASSERT_FALSE(waveform->loads.empty());
  EXPECT_EQ(waveform->loads.back().path, "/show/other.wav");
  // The reload for the new file must carry the stored start, not the rounded one in the field.
  EXPECT_EQ(waveform->loads.back().start, 1.2345);
}

TEST_F(AudioPage, OneCueChangedPerFaderStep) {
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = FILE_PATH;
  cue->faders = {{"1", -6.5}, {"2", 15.0}};
  cue->fader_links = {false, true, false, false, false};
  show(cue);
  // The cue has to be playing, since levels() is dereferenced at the end of the test.
  play(cue);
  Announced announced(*panel);
  // Five different values, so five changes; a slider set to the value it already has emits
  // nothing.
  for (int v = -1; v >= -5; --v) mixer()->master_sl()->setValue(v);
  EXPECT_EQ(announced.count(), 5);
  channel(3)->setValue(-10);  // pair 3-4 is linked: both move in one step
  EXPECT_EQ(announced.count(), 6);

  // A paste moving the master and channels 1 and 2: three steps, and nothing more at its end.
  CONSOLE_CLIPBOARD().filled = true;
  // The clipboard holds linear gains: 0.5 is about -6.02 dB, which lands on -6, and 1.0 is 0 dB.
  // It outlives the test's own objects, so TearDown empties it.
  CONSOLE_CLIPBOARD().master = 0.5;
  CONSOLE_CLIPBOARD().channels = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  // Channels 3 to 10 are brought to 0 dB first, the level the paste will give them, so that they
  // do not move during it and add no announcements.
  for (int ch = 3; ch <= 10; ++ch) channel(ch)->setValue(0);
  // Read after the moves above, which announce changes of their own.
  const int before_paste = announced.count();
  mixer()->_paste();
  EXPECT_EQ(announced.count() - before_paste, 3);  // master -5 to -6, channel 1 -6 to 0, channel 2 12 to 0
  EXPECT_EQ(cue->volume, -6.0);
  EXPECT_EQ(*offline.engine->levels(cue->id)->faders.find("2"), 0.0);
}

// Separates two effects of the loop box: the count's visibility follows it in every case, the cue
// only when the page is not being filled.
TEST_F(AudioPage, LoopCountFollowsTheBoxAlsoWhileRefreshing) {
  auto cue = show();
  auto* loop = field<QCheckBox>("_audio_loop");
  auto* count = field<DragSpinBox>("_loop_count");
  EXPECT_TRUE(count->isHidden());
  EXPECT_EQ(count->text(), "Infini");
  Announced announced(*panel);
  loop->setChecked(true);
  EXPECT_FALSE(count->isHidden());
  EXPECT_TRUE(cue->loop);
  EXPECT_EQ(announced.count(), 1);
  {
    // As the frame's refresh from a collaborator: shown, not written.
    const auto refreshing = panel->filling();
    // The box changes and hides the count, but the guard keeps the handler from writing, so the
    // cue below still loops.
    loop->setChecked(false);
  }
  EXPECT_TRUE(count->isHidden());
  EXPECT_TRUE(cue->loop);
  EXPECT_EQ(announced.count(), 1);
}

TEST_F(AudioPage, ALoopingCueOpensNoWindowOfItsOwn) {
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = FILE_PATH;
  cue->loop = true;
  cue->loop_count = 3;
  // Must exist before the cue is shown, as it records windows opened from then on. In Qt a widget
  // made visible while it has no parent opens as a window of its own, and the count box becomes
  // visible during the building of the page.
  tvx::testing::WindowShows shows;
  show(cue);
  EXPECT_TRUE(shows.shown.empty());
  auto* count = field<DragSpinBox>("_loop_count");
  EXPECT_FALSE(count->isWindow());
  EXPECT_FALSE(count->isHidden());
}

TEST_F(AudioPage, RateSliderAndFieldStayInStep) {
  auto cue = show();
  // Each case reads the rate back from the engine, which has one only while it holds a player for
  // the cue.
  play(cue);
  auto* slider = field<QSlider>("_audio_rate_slider");
  auto* rate = field<DragDoubleSpinBox>("_audio_rate");
  struct Case {
    std::function<void()> act;
    int slider;
    double rate;
  };
  // The cases run in order on one cue, each starting from the state the last one left. They drive
  // the pair from both sides: 0.25 in the field puts the slider at 25, and 137 on the slider puts
  // 1.37 in the field.
  const Case cases[] = {
      {[&] { rate->setValue(0.25); }, 25, 0.25},
      {[&] { rate->setValue(4.0); }, 400, 4.0},
      {[&] { slider->setValue(137); }, 137, 1.37},
      {[&] { rate->setValue(0.5); }, 50, 0.5},
      {[&] { QTest::mouseDClick(slider, Qt::LeftButton); }, 100, 1.0},
  };
  for (const Case& k : cases) {
    k.act();
    EXPECT_EQ(slider->value(), k.slider);
    EXPECT_DOUBLE_EQ(rate->value(), k.rate);
    EXPECT_DOUBLE_EQ(cue->playback_rate, k.rate);
    EXPECT_DOUBLE_EQ(offline.engine->levels(cue->id)->rate, k.rate);
  }
}

TEST_F(AudioPage, MarkerAndEnvelopeGesturesWriteWhatTheViewGave) {
  auto cue = show();
  Announced announced(*panel);
  // Taken after the page is built, which may already have placed markers.
  const std::size_t markers_before = waveform->markers.size();
  emit waveform->start_changed(12.34567);
  // The cue takes the view's value unrounded; putting 12.346 in the start field must not write
  // that back.
  EXPECT_EQ(cue->start_time, 12.34567);
  EXPECT_DOUBLE_EQ(field<QDoubleSpinBox>("_audio_start")->value(), 12.346);  // shown to three decimals
  emit waveform->end_changed(20.98765);
  EXPECT_EQ(cue->end_time, 20.98765);
  EXPECT_EQ(announced.count(), 2);
  // The gesture came from the view, so its markers are not sent back to it.
  EXPECT_EQ(waveform->markers.size(), markers_before);

  // The audio thread may hold the old list: it is never edited, a new one replaces it.
  const EnvelopePtr held = cue->volume_env.get();
  emit waveform->envelope_changed(EnvPoints{{1.0, -6.0}, {3.0, 0.0}});
  EXPECT_EQ(*cue->volume_env.get(), (EnvPoints{{1.0, -6.0}, {3.0, 0.0}}));
  // The list taken before the edit is still empty, which proves that the new points went into
  // another object.
  EXPECT_TRUE(held->empty());
  EXPECT_EQ(announced.count(), 3);
}

TEST_F(AudioPage, SeekActsOnlyOnAPlayingCueLocallyOrForwarded) {
  auto cue = show();
  play(cue);
  for (int i = 0; i < 3; ++i) pump_block();
  std::vector<std::tuple<std::string, std::string, double>> forwarded;

  // Only the cue's status changes here; the engine keeps playing. The page is thus shown to decide
  // by the status.
  cue->status.store(CueStatus::PAUSED);
  emit waveform->seek_requested(0.5);
  cue->status.store(CueStatus::PLAYING);
  // A few blocks in, the level is still under 0.02. Had the seek to 0.5 s acted, it would be near
  // 24000 / 100000 = 0.24.
  EXPECT_LT(pump_block().back(), 0.02f);  // where it was

  emit waveform->seek_requested(0.25);
  pump_block();
  // 0.25 s at 48000 frames a second is frame 12000. The block after next ends some hundred frames
  // further on, so its last level is about 0.125.
  EXPECT_NEAR(pump_block().back(), (12000 + 512) / 100000.0f, 0.005f);

  // Once a forwarder is set, a seek goes to it instead of the local engine.
  panel->set_seek_forward([&](const std::string& kind, const std::string& id, double t) {
    forwarded.emplace_back(kind, id, t);
  });
  emit waveform->seek_requested(0.75);
  ASSERT_EQ(forwarded.size(), 1u);
  EXPECT_EQ(forwarded[0], std::make_tuple(std::string("audio"), cue->id, 0.75));
  // A local seek to 0.75 s would have given about 36000 / 100000 = 0.36, well above this bound.
  EXPECT_LT(pump_block().back(), 0.2f);  // the local engine was left alone
}

TEST_F(AudioPage, BrowseKeepsTheTrimsAndCancelChangesNothing) {
  auto cue = show(odd_cue());
  const Json before = cue->to_dict();
  Announced announced(*panel);
  // No path has been scripted yet, so the prompt answers as a cancel.
  field<QPushButton>("_audio_browse")->click();
  EXPECT_EQ(cue->to_dict(), before);
  EXPECT_EQ(announced.count(), 0);

  prompts.paths.push_back("/show/chosen.flac");
  field<QPushButton>("_audio_browse")->click();
  // The cancelled prompt was recorded too, so the second browse is entry 1.
  ASSERT_EQ(prompts.files.size(), 2u);
  EXPECT_EQ(prompts.files[1].caption, "Fichier Audio");
  EXPECT_EQ(prompts.files[1].folder, "");
  EXPECT_EQ(prompts.files[1].filter,
            "Audio (*.wav *.aif *.aiff *.caf *.mp3 *.flac *.ogg *.opus *.m4a *.aac *.wma);;Tous les fichiers (*)");
  EXPECT_EQ(changed_keys(before, cue->to_dict()), std::set<std::string>{"file_path"});
  EXPECT_EQ(field<QLineEdit>("_audio_file")->text(), "/show/chosen.flac");
  EXPECT_EQ(waveform->loads.back().path, "/show/chosen.flac");
  EXPECT_EQ(waveform->loads.back().start, 1.2345);
  EXPECT_EQ(waveform->loads.back().end, 5.4321);
  EXPECT_EQ(announced.count(), 1);
}


// What a mixer section shows, fader by fader, as the operator sees it and as its
// handlers read it.
std::vector<std::string> mixer_face(const MixerSection& mixer) {
  std::vector<std::string> face;
  // Index 0 is the master and the rest are channels; labels, entries and active flags share this
  // numbering. The style sheets are part of the text, so a wrong colour fails the comparison as a
  // wrong level does.
  for (int n = 0; n <= MIXER_CHANNELS; ++n) {
    const QSlider* slider = n == 0 ? mixer.master_sl() : mixer.ch_sliders().at(n);
    face.push_back(fmt::format("{}: {} [{}] '{}' active {} | {} | {} | {}", n, slider->value(),
                               mixer.label(n)->text().toStdString(), mixer.entry(n)->text().toStdString(),
                               mixer.active_flags().at(n), mixer.label(n)->styleSheet().toStdString(),
                               slider->styleSheet().toStdString(), mixer.entry(n)->styleSheet().toStdString()));
  }
  for (const QPushButton* link : mixer.link_buttons()) face.push_back(link->isChecked() ? "linked" : "free");
  face.push_back(fmt::format("moved {}", mixer.moved().size()));
  return face;
}

// The section a page takes back from the page before shows the new cue as a section
// built for it would, whichever kind had it before; its edits change the new cue only.
TEST_F(AudioPage, TheNextCueTakesTheMixerWithItsOwnLevels) {
  register_control_pages();
  auto first = odd_cue();
  show(first);
  MixerSection* section = mixer();
  channel(4)->setValue(-30);  // a fader moved, a grey-free look, on the first cue
  // Taken after the edit, as the reference that shows whether later moves of the shared section
  // still reach the first cue.
  const Json first_after_edit = first->to_dict();

  auto second = std::make_shared<AudioCue>();
  second->file_path = FILE_PATH;
  second->volume = -12.0;
  second->faders = {{"3", -7.4}, {"10", 6.0}};
  // Pairs 1-2 and 9-10 are linked and 3-4 is not, the reverse of the first cue, so a link left
  // over from it would be seen.
  second->fader_links = {true, false, false, false, true};
  show(second);
  ASSERT_EQ(mixer(), section) << "the section is taken back, not built again";
  // A section built directly from the second cue's values serves as the reference; it must match
  // the reused one in text, levels, colours, links and count of moved faders.
  const MixerSection built(second->volume, second->faders, {}, false, second->fader_links);
  EXPECT_EQ(mixer_face(*mixer()), mixer_face(built));

  // Moved before the link of pair 5-6 is switched on below; with the link on, channel 6 would be
  // written as well.
  channel(5)->setValue(-40);
  mixer()->master_sl()->setValue(-2);
  mixer()->link_buttons()[2]->setChecked(true);
  EXPECT_EQ(second->faders, (OrderedMap<double>{{"3", -7.4}, {"10", 6.0}, {"5", -40.0}}));
  EXPECT_EQ(second->volume, -2.0);
  EXPECT_TRUE(second->fader_links[2]);
  // The handlers of the first page must be gone: the three edits above leave its cue as it was.
  EXPECT_EQ(first->to_dict(), first_after_edit);

  // A fade's page after it: grey where the fade leaves a level alone.
  auto fade = std::make_shared<FadeCue>();
  fade->target_faders = {{"2", -10.0}};
  session->cuelist()->add_cue(fade);
  panel->load_cue(fade->id);
  auto* fade_mixer = field<MixerSection>(fade_field::MIXER);
  ASSERT_EQ(fade_mixer, section);
  const MixerSection fade_built(fade->target_master, fade->target_faders, {}, true);
  EXPECT_EQ(mixer_face(*fade_mixer), mixer_face(fade_built));
  fade_mixer->ch_sliders().at(7)->setValue(-15);
  EXPECT_EQ(fade->target_faders, (OrderedMap<double>{{"2", -10.0}, {"7", -15.0}}));
  // The section was last on the second cue's page, so a connection left from there would have
  // written channel 7 into it.
  EXPECT_FALSE(second->faders.contains("7"));

  // And back: the faders the fade made targets are coloured as built again.
  panel->load_cue(second->id);
  ASSERT_EQ(mixer(), section);
  const MixerSection again(second->volume, second->faders, {}, false, second->fader_links);
  EXPECT_EQ(mixer_face(*mixer()), mixer_face(again));
  // Moving a widget to another parent hides it in Qt, so the reused section has to be shown again
  // on each page.
  EXPECT_FALSE(fade_mixer->isHidden());
}

// The sections made while the window waits are the first pages' own, filled as built.
TEST_F(AudioPage, TheFirstPagesTakeTheSectionsMadeWhileTheWindowWaits) {
  register_control_pages();
  QCoreApplication::processEvents();  // the panel's idle turn
  // Looks at direct children only, so that sections already placed inside a page would not be
  // counted.
  const auto spares = panel->type_layout()->parentWidget()->findChildren<MixerSection*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(spares.size(), 2);

  auto fade = std::make_shared<FadeCue>();
  fade->target_master = -4.0;
  fade->target_faders = {{"6", 2.0}};
  session->cuelist()->add_cue(fade);
  panel->load_cue(fade->id);
  auto* fade_mixer = field<MixerSection>(fade_field::MIXER);
  // Compares pointers: the page must have taken one of the two waiting sections and not built a
  // third.
  EXPECT_TRUE(spares.contains(fade_mixer));
  EXPECT_EQ(mixer_face(*fade_mixer), mixer_face(MixerSection(fade->target_master, fade->target_faders, {}, true)));
  fade_mixer->ch_sliders().at(6)->setValue(-1);
  EXPECT_EQ(fade->target_faders, (OrderedMap<double>{{"6", -1.0}}));

  auto cue = odd_cue();
  show(cue);
  EXPECT_TRUE(spares.contains(mixer()));
  EXPECT_EQ(mixer_face(*mixer()), mixer_face(MixerSection(cue->volume, cue->faders, {}, false, cue->fader_links)));
  channel(1)->setValue(-9);
  EXPECT_EQ(cue->faders, (OrderedMap<double>{{"1", -9.0}, {"2", 15.0}, {"x", 3.0}}));
  // The fade's page came first, and an edit on the audio page must not reach its targets.
  EXPECT_EQ(fade->target_faders, (OrderedMap<double>{{"6", -1.0}}));
}

// A view that shows another cue as soon as a fader edit is recorded sets the section
// aside while its handler still runs: the edit stays the first cue's, and the section
// then shows and edits the other cue.
TEST_F(AudioPage, AFaderEditThatMovesTheSelectionLeavesTheSectionToTheNextCue) {
  auto first = show();
  auto second = odd_cue();
  session->cuelist()->add_cue(second);
  MixerSection* section = mixer();
  const Subscription hook = session->edits().on_cue_changed([&](const CueChange& change) {
    // Runs inside the setValue call below, while the fader's handler is still on the stack. The
    // test on the first cue's id keeps later edits of the second cue from loading it again.
    if (change.kind == CueChange::Kind::Edited && change.names(first->id)) panel->load_cue(second->id);
  });
  channel(3)->setValue(-25);
  // The edit belongs to the cue that was shown when the fader moved, even though the selection has
  // changed by the time setValue returns.
  EXPECT_EQ(first->faders, (OrderedMap<double>{{"1", 0.0}, {"2", 0.0}, {"3", -25.0}}));
  ASSERT_EQ(panel->current_cue_id(), second->id);
  ASSERT_EQ(mixer(), section);
  EXPECT_EQ(mixer_face(*mixer()),
            mixer_face(MixerSection(second->volume, second->faders, {}, false, second->fader_links)));
  channel(5)->setValue(-26);
  EXPECT_EQ(second->faders, (OrderedMap<double>{{"1", -6.5}, {"2", 15.0}, {"x", 3.0}, {"5", -26.0}}));
  // The later move of channel 5 went to the second cue alone, and the first keeps the level it was
  // given.
  EXPECT_EQ(*first->faders.find("3"), -25.0);
}

}  // namespace
}  // namespace tvx::ui::testing
