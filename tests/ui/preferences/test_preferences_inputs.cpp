// The live audio and video input rows over real settings, with device lists and a
// network search given by the test.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "../../video/live_inputs/generated_capture.h"
#include "audio/players/audio_player.h"
#include "core/models/cue_media.h"
#include "preferences_fixture.h"
#include "video/live_inputs/in_video_engine.h"
#include "video/player/plain_output_window.h"
#include "support/event_pump.h"
#include "ui/preferences/audio_preferences_page.h"
#include "ui/preferences/live_inputs_page.h"

namespace tvx::ui {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Fixture whose audio and video pages get their device lists, network search and offset callback
// from the members below. The listers go through the fixture and read those members when called,
// so a test may still replace search after SetUp. Records go into settings before open(), and
// offsets sent by the video page are collected in pushes.
class InputPrefs : public PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    InputListers listers{[this] { return sound_inputs; }, [this] { return cameras; },
                         [this](double) { return search(); }};
    pages.add(PreferencesTab::Audio, [listers](PreferencesContext& c) {
      return std::make_unique<AudioPreferencesPage>(c, [] { return std::vector<AudioDeviceInfo>{}; }, listers);
    });
    pages.add(PreferencesTab::Video, [this, listers](PreferencesContext& c) {
      // Stands in for the running engine: each live offset is recorded as an id and a value in
      // milliseconds, so tests can check what was sent and in what order.
      return std::make_unique<VideoInputsPage>(c, listers, [this](const std::string& id, int ms) {
        pushes.emplace_back(id, ms);
      });
    });
  }
  // The casts are unchecked, so this needs open() first and the page type registered in SetUp.
  AudioInputsSubtab& audio_inputs() const {
    return *static_cast<AudioPreferencesPage&>(*dialog->page(PreferencesTab::Audio)).inputs;
  }
  VideoInputsPage& video() const { return static_cast<VideoInputsPage&>(*dialog->page(PreferencesTab::Video)); }
  static std::vector<QString> texts(const QComboBox* combo) {
    std::vector<QString> out;
    for (int i = 0; i < combo->count(); ++i) out.push_back(combo->itemText(i));
    return out;
  }
  // Adds a definition to a settings list and returns the shared record, so a test can fill in
  // further fields before open() and compare its id after a save.
  template <class Def>
  std::shared_ptr<Def> stored(RecordList<Def>& list, const std::string& name) {
    auto def = std::make_shared<Def>();
    def->name = name;
    list.push_back(def);
    return def;
  }

  // With "(aucun)" at the head of a row's list, index 1 is "Carte Son In" and index 2 is "Dante
  // Rx", which is what setCurrentIndex(2) relies on below.
  Entries sound_inputs{{"Carte Son In", "Carte Son In"}, {"Dante Rx", "Dante Rx"}};
  Entries cameras{{"cam-1", "Webcam HD"}};
  std::function<std::vector<std::string>()> search = [] { return std::vector<std::string>{"PC (Régie)"}; };
  std::vector<std::pair<std::string, int>> pushes;
};

// Six definitions meet a page of five rows. The test covers a device no longer plugged in, a
// network source, a row emptied by the user, a row without a name, and a definition that has no
// row at all.
TEST_F(InputPrefs, AudioRowsAreSavedByTheirRules) {
  auto kept = stored(settings.audio_inputs, "Console");
  // Not among sound_inputs: the row can only show it as absent, yet Apply must keep the stored
  // name so that the input works again once the device is back.
  kept->device_name = "Carte débranchée";
  kept->channels = 8;
  auto ndi = stored(settings.audio_inputs, "Régie");
  ndi->source_type = "ndi";
  ndi->ndi_source = "PC (Régie)";
  // Four more definitions, "Entrée 3" to "Entrée 6", make six in all; the last one gets no row.
  for (int n = 3; n <= 6; ++n) stored(settings.audio_inputs, "Entrée " + std::to_string(n))->device_name = "Dante Rx";
  open();
  auto& rows = audio_inputs()._ainput_rows;
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].src_combo->currentText(), "(périphérique absent)");
  EXPECT_EQ(rows[0].ch_spin->value(), 8);
  // The stored source is offered even though the search has not run, otherwise an Apply at this
  // point would lose it.
  EXPECT_EQ(texts(rows[1].src_combo), (std::vector<QString>{"(aucun)", "PC (Régie)"}));  // no search yet
  EXPECT_FALSE(rows[1].ch_spin->isEnabled());
  EXPECT_EQ(rows[4].name_edit->placeholderText(), "Entrée 5");

  // Row 3 emptied, row 4 with a source and no name.
  rows[2].name_edit->clear();
  // Index 0 is "(aucun)". With neither a name nor a source the row counts as empty, and Apply
  // drops its definition.
  rows[2].src_combo->setCurrentIndex(0);
  // Spaces alone count as no name. The row still has a source, so it is saved under the default
  // name of its position, index 3 giving "Entrée 4", even though it lands at index 2 of the saved
  // list.
  rows[3].name_edit->setText("   ");
  ASSERT_TRUE(dialog->_apply_changes());
  const auto& saved = settings.audio_inputs;
  // Six definitions less the emptied one make five, so the sixth moves from index 5 to index 4.
  ASSERT_EQ(saved.size(), 5u);  // four rows and the sixth definition, kept untouched
  EXPECT_EQ(saved[0]->id, kept->id);
  EXPECT_EQ(saved[0]->device_name, "Carte débranchée");
  EXPECT_EQ(saved[1]->ndi_source, "PC (Régie)");
  EXPECT_EQ(saved[1]->device_name, "");
  EXPECT_EQ(saved[2]->name, "Entrée 4");
  EXPECT_EQ(saved[2]->device_name, "Dante Rx");
  EXPECT_EQ(saved[4]->name, "Entrée 6");
}

// Cues refer to an input by its id. A row filled in for the first time gets its id at the first
// Apply, and the following save has to reuse it rather than create a second input.
TEST_F(InputPrefs, NewInputKeepsItsFirstApplyId) {
  open();
  auto& audio_row = audio_inputs()._ainput_rows[0];
  audio_row.src_combo->setCurrentIndex(2);
  auto& video_row = video()._vinput_rows[0];
  video_row.src_combo->setCurrentIndex(1);
  ASSERT_TRUE(dialog->_apply_changes());
  ASSERT_EQ(settings.audio_inputs.size(), 1u);
  ASSERT_EQ(settings.video_inputs.size(), 1u);
  // A cue is bound to the new inputs now; OK saves again.
  const std::string audio_id = settings.audio_inputs[0]->id;
  // Ids are held as copies, so the comparison stands whether or not the second save replaces the
  // records.
  const std::string video_id = settings.video_inputs[0]->id;
  dialog->_save_and_accept();
  ASSERT_EQ(settings.audio_inputs.size(), 1u);
  EXPECT_EQ(settings.audio_inputs[0]->id, audio_id);
  EXPECT_EQ(settings.audio_inputs[0]->name, "Entrée 1");
  EXPECT_EQ(settings.audio_inputs[0]->device_name, "Dante Rx");
  EXPECT_EQ(settings.video_inputs[0]->id, video_id);
  EXPECT_EQ(settings.video_inputs[0]->device_id, "cam-1");
}

// Checks how stored values that the lists or the spin box cannot represent are shown, and what
// Apply then writes back for them.
TEST_F(InputPrefs, VideoRowsListsAndSoundSource) {
  auto cam = stored(settings.video_inputs, "Plateau");
  cam->device_id = "cam-unplugged";
  // An empty string means no sound and shows as "(aucun)". It differs from "auto", the value a row
  // is saved with when its sound is left automatic.
  cam->audio_device = "";
  // Beyond the spin box's range: the row shows 5000, and Apply writes 5000 over the stored 9000.
  cam->av_offset_ms = 9000;
  open();
  auto& rows = video()._vinput_rows;
  EXPECT_EQ(rows[0].src_combo->currentText(), "(périphérique absent)");
  EXPECT_EQ(rows[0].audio_combo->currentText(), "(aucun)");
  EXPECT_EQ(rows[0].offset_spin->value(), 5000);
  EXPECT_EQ(rows[0].offset_spin->singleStep(), 50);
  EXPECT_EQ(texts(rows[1].audio_combo), (std::vector<QString>{"(auto)", "(aucun)", "Carte Son In", "Dante Rx"}));
  EXPECT_TRUE(pushes.empty()) << "building the page pushes no offset";

  // Index 1 turns the row into an NDI input. Its sound comes with the stream, so the sound list
  // shrinks to one disabled entry, which is saved as "auto".
  rows[1].type_combo->setCurrentIndex(1);
  EXPECT_EQ(texts(rows[1].audio_combo), (std::vector<QString>{"(audio du flux NDI)"}));
  EXPECT_FALSE(rows[1].audio_combo->isEnabled());
  // A name is enough for the row to be saved, although no source has been chosen.
  rows[1].name_edit->setText("Téléphone");
  rows[1].offset_spin->setValue(-300);  // a row built empty pushes nothing
  EXPECT_TRUE(pushes.empty());
  ASSERT_TRUE(dialog->_apply_changes());
  ASSERT_EQ(settings.video_inputs.size(), 2u);
  EXPECT_EQ(settings.video_inputs[0]->device_id, "cam-unplugged");
  EXPECT_EQ(settings.video_inputs[0]->audio_device, "");
  EXPECT_EQ(settings.video_inputs[0]->av_offset_ms, 5000);
  EXPECT_EQ(settings.video_inputs[1]->source_type, "ndi");
  EXPECT_EQ(settings.video_inputs[1]->audio_device, "auto");
  EXPECT_EQ(settings.video_inputs[1]->av_offset_ms, -300);
}

// A live offset is sent at each change, but the record changes only at Apply. Cancel must
// therefore send the last applied value again, or the playing input would keep an offset that no
// setting holds.
TEST_F(InputPrefs, CancelTakesBackALiveOffset) {
  auto cam = stored(settings.video_inputs, "Plateau");
  cam->device_id = "cam-1";
  cam->av_offset_ms = 100;
  auto other = stored(settings.video_inputs, "Salle");
  other->device_id = "cam-1";
  open();
  auto& rows = video()._vinput_rows;
  rows[0].offset_spin->setValue(400);
  rows[0].offset_spin->setValue(450);
  EXPECT_EQ(cam->av_offset_ms, 100);  // stored only by Apply
  EXPECT_EQ(pushes.back(), (std::pair<std::string, int>{cam->id, 450}));

  // Applied, then pushed again and cancelled: back to the applied value.
  ASSERT_TRUE(dialog->_apply_changes());
  rows[0].offset_spin->setValue(-200);
  // This input was applied with its default offset of 0, so 0 is the value Cancel must send for
  // it.
  rows[1].offset_spin->setValue(250);
  // Forgets the pushes made so far, leaving only those that reject() makes.
  pushes.clear();
  dialog->reject();
  // Pushes are sorted on both sides because the order in which inputs are taken back is not part
  // of the rule.
  std::sort(pushes.begin(), pushes.end());
  auto expected = std::vector<std::pair<std::string, int>>{{cam->id, 450}, {other->id, 0}};
  std::sort(expected.begin(), expected.end());
  // One push for each changed input: the first returns to 450, the value applied in between, and
  // not to the 100 it had at opening.
  EXPECT_EQ(pushes, expected);
  EXPECT_EQ(settings.video_inputs[0]->av_offset_ms, 450);
}

// The offset of an input that existed at opening reaches its playing cue through the
// real live video input engine, fed by a generated camera; Cancel takes it back.
TEST_F(InputPrefs, OffsetReachesThePlayingInputUntilCancel) {
  const CaptureDeviceInfo stage{QByteArray("usb-stage"), "Stage Cam"};
  auto cam = stored(settings.video_inputs, "Plateau");
  // The definition must carry the text form of the generated camera's id, since that is how the
  // engine finds its device.
  cam->device_id = capture_id_text(stage.id);
  cam->audio_device = "";
  InVideoEngine::Services services;
  // Queued calls run in a later turn of the event loop, so what the engine posts here takes effect
  // only while the test pumps events.
  services.player.windows.call_in_main = [](std::function<void()> fn) {
    QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
  };
  services.player.windows.open_window = [](const Cue&, bool preview_only, std::function<void()> on_close) {
    OutputWindowArgs args;
    args.preview_only = preview_only;
    args.on_close = std::move(on_close);
    return make_window_ptr<PlainOutputWindow>(args);
  };
  services.player.capture =
      std::make_shared<tvx::testing::GeneratedCaptureBackend>(std::vector<CaptureDeviceInfo>{stage});
  services.player.inputs = std::make_shared<tvx::testing::FakeSoundInputs>();
  // The engine resolves the input from the same settings the page edits, so a value stored too
  // early would show up here too.
  services.player.input_def = [this](const std::string& id) { return _resolve_input_def(id, settings); };
  services.player.audio = std::make_shared<AudioServices>();
  auto engine = std::make_shared<InVideoEngine>(std::move(services));
  auto cue = std::make_shared<InVideoCue>();
  cue->id = "live";
  cue->input_id = cam->id;
  engine->play(cue, cue->snapshot(), {});
  // The player appears only after events have run, and the checks below dereference it.
  ASSERT_TRUE(testing::pump_until([&] { return engine->player("live") != nullptr; }));

  // This page sends offsets to the engine instead of recording them, which joins the spin box to
  // the playing cue.
  pages.add(PreferencesTab::Video, [&](PreferencesContext& c) {
    // No camera is listed, so the row's own camera counts as absent; its offset must still be
    // sent.
    return std::make_unique<VideoInputsPage>(c, InputListers{{}, [] { return Entries{}; }, {}},
                                             [&](const std::string& id, int ms) { engine->apply_av_offset_for_input(id, ms); });
  });
  open();
  video()._vinput_rows[0].offset_spin->setValue(-200);
  // An offset of -200 ms means the picture comes 200 ms late, hence a video delay of 0.2 seconds.
  EXPECT_TRUE(testing::pump_until([&] { return engine->player("live")->_video_delay() == 0.2; }));
  EXPECT_EQ(cam->av_offset_ms, 0);
  dialog->reject();
  // The record still holds 0, so Cancel brings the delay back to 0.0.
  EXPECT_TRUE(testing::pump_until([&] { return engine->player("live")->_video_delay() == 0.0; }));
  engine->stop_all();
  // Players leave through the event loop as well, so events are pumped until none is left, before
  // the engine and the settings go away.
  testing::pump_until([&] { return engine->player_count() == 0; });
}

// The search is held at a gate that the test opens, which makes "still running" a certain state
// and not a matter of timing.
TEST_F(InputPrefs, SourceSearchNeverBlocksTheGuiThread) {
  std::mutex m;
  std::condition_variable cv;
  bool released = false;
  std::atomic<int> finished{0};
  search = [&] {
    {
      std::unique_lock lock(m);
      // The wait is capped at 20 seconds: if the click ran the search on the GUI thread, the test
      // would fail at the button check instead of hanging for good.
      cv.wait_for(lock, std::chrono::seconds(20), [&] { return released; });
    }
    std::vector<std::string> found{"Caméra (NDI)", "PC (Régie)"};
    // Counts finished searches, and is the last use of the test's locals, so the final wait on it
    // shows they are no longer needed.
    finished.fetch_add(1);
    return found;
  };
  auto ndi = stored(settings.audio_inputs, "Régie");
  ndi->source_type = "ndi";
  // The search does not find this source, so it is appended after the found ones and stays
  // selected.
  ndi->ndi_source = "Absente";
  open();
  auto& row = audio_inputs()._ainput_rows[0];
  QPushButton* button = audio_inputs().refresh_button;
  button->click();
  // The click returned while the search waits: the button shows it busy.
  EXPECT_FALSE(button->isEnabled());
  {
    // The flag changes under the mutex so that the waiting search cannot miss the notification.
    std::lock_guard lock(m);
    released = true;
  }
  cv.notify_all();
  // The result comes back through the event loop, and the button is enabled again once it has been
  // delivered.
  ASSERT_TRUE(testing::pump_until([&] { return button->isEnabled(); }));
  EXPECT_EQ(texts(row.src_combo), (std::vector<QString>{"(aucun)", "Caméra (NDI)", "PC (Régie)", "Absente"}));
  EXPECT_EQ(row.src_combo->currentText(), "Absente");

  // A search still running when the window goes is dropped.
  {
    std::lock_guard lock(m);
    // Closes the gate before the second click, otherwise that search would run straight through.
    released = false;
  }
  button->click();
  dialog->reject();
  delete dialog.data();
  {
    std::lock_guard lock(m);
    released = true;
  }
  cv.notify_all();
  // The worker outlives the dialog and uses this test's mutex and search function, so the test
  // cannot return before the second run has ended.
  ASSERT_TRUE(testing::pump_until([&] { return finished.load() == 2; }));
  testing::pump_until([] { return false; }, 0.05);  // the dropped result, had it been posted
}

}  // namespace
}  // namespace tvx::ui
