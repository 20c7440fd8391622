// The audio tab over real settings: named outputs, their interfaces and channel names,
// the patch grid, and what the audio engine reads while the tab edits.
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <atomic>
#include <set>
#include <thread>

#include "audio/backends/backend_offline.h"
#include "audio/players/routing.h"
#include "cowork/inventory.h"
#include "preferences_fixture.h"
#include "ui/preferences/audio_preferences_page.h"

namespace tvx::ui {
namespace {

// Drives the audio tab through its own widgets and handlers, then compares the edited settings
// with the published snapshot that the audio engine reads. The fixture registers the page with a
// scripted device list, and helpers find patch boxes by output id and channel instead of by
// column. Names and routes are published as they are edited, while interface and channel count
// wait for a commit, which leaving the output's row triggers. Tests change settings or devices
// first, open the dialog, then switch to the patch tab to have the grid built. The last test reads
// snapshots from a second thread during the edits.
class AudioPrefs : public PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    pages.add(PreferencesTab::Audio, [this](PreferencesContext& c) {
      // The lister copies the fixture's devices at each call, so a test that alters the vector is
      // seen at the tab's next refresh.
      return std::make_unique<AudioPreferencesPage>(c, [this] { return devices; }, InputListers{[] { return std::vector<std::pair<std::string, std::string>>{}; }, {}, [](double) { return std::vector<std::string>{}; }});
    });
  }
  AudioPreferencesPage& audio() const {
    return static_cast<AudioPreferencesPage&>(*dialog->page(PreferencesTab::Audio));
  }

  // Changes the edited settings without publishing them; a test that needs the output in the
  // snapshot calls publish() afterwards. The default device of -1 is the value behind the system
  // default entry.
  std::shared_ptr<AudioOutput> add_output(const std::string& name, int channels, int device = -1) {
    auto out = std::make_shared<AudioOutput>();
    out->name = name;
    out->num_channels = channels;
    out->device_index = device;
    settings.audio_outputs.push_back(out);
    return out;
  }
  std::vector<QString> combo_texts() const {
    std::vector<QString> texts;
    for (int i = 0; i < audio()._aout_device_combo->count(); ++i) texts.push_back(audio()._aout_device_combo->itemText(i));
    return texts;
  }
  // The box of patch channel `patch` (from 1) on that output channel; null when not shown.
  QTableWidgetItem* box(int patch, const std::string& output_id, int ch) const {
    // Row is patch - 1, and column 0 is skipped because it holds the name field. Each box carries
    // its output id and channel in its item data, so the search holds whatever outputs stand to
    // the left.
    QTableWidget* t = audio()._patch_table;
    for (int col = 1; col < t->columnCount(); ++col) {
      QTableWidgetItem* item = t->item(patch - 1, col);
      if (item && item->data(Qt::UserRole).toString().toStdString() == output_id &&
          item->data(Qt::UserRole + 1).toInt() == ch) {
        return item;
      }
    }
    return nullptr;
  }
  // The patch grid is tab 1. Qt signals only a change of index, so a test that wants the grid
  // rebuilt goes back to tab 0 first.
  void show_patch() { audio()._subtabs->setCurrentIndex(1); }

  static AudioDeviceInfo device(int index, const char* name, int channels) {
    AudioDeviceInfo info;
    info.index = index;
    info.name = name;
    info.max_output_channels = channels;
    return info;
  }
  // The second device has no output channels: the combo leaves it out, yet it keeps its place in
  // the list, so the third device is still stored as 2 and not as 1.
  std::vector<AudioDeviceInfo> devices{device(0, "Carte A", 2), device(1, "Micro", 0), device(2, "Carte C", 8)};
};

TEST_F(AudioPrefs, OutputsAreAddedRenamedLiveAndDeletedWithTheirRoutes) {
  settings.publish();
  SettingsDialog& d = open();
  AudioPreferencesPage& a = audio();
  ASSERT_EQ(a._audio_out_list->count(), 1);
  EXPECT_EQ(a._audio_out_list->item(0)->text(), "Sortie LR");
  EXPECT_EQ(a._aout_device_combo->currentData().toInt(), -1);
  EXPECT_EQ(a._aout_channels_spin->value(), 2);
  ASSERT_NE(a._ch_names_grp, nullptr);
  EXPECT_EQ(a._ch_names_grp->findChildren<QLineEdit*>().size(), 2u);
  EXPECT_EQ(combo_texts(), (std::vector<QString>{"(Sortie par défaut du système)", "Carte A  [2 ch]", "Carte C  [8 ch]"}));
  EXPECT_EQ(a._aout_device_combo->itemData(2).toInt(), 2);  // its place in the whole list

  // The new output becomes the current row, so the edits below go to audio_outputs[1].
  a._add_audio_output();
  ASSERT_EQ(settings.audio_outputs.size(), 2u);
  const std::string second = settings.audio_outputs[1]->id;
  EXPECT_EQ(settings.audio_outputs[1]->name, "Sortie 2");
  EXPECT_EQ(a._audio_out_list->currentRow(), 1);

  // Name and channel names at every keystroke, published at once; an empty name is "Sortie".
  a._aout_name_edit->setText("Retours");
  EXPECT_EQ(settings.published()->audio_outputs[1]->name, "Retours");
  a._aout_name_edit->setText("");
  EXPECT_EQ(settings.audio_outputs[1]->name, "Sortie");
  EXPECT_EQ(a._audio_out_list->item(1)->text(), "Sortie");
  auto fields = a._ch_names_grp->findChildren<QLineEdit*>();
  fields[1]->setText(" Sub ");
  fields[0]->setText("x");
  fields[0]->setText("");
  // Keys are channels counted from 1, so fields[1] is channel 2. Spaces are kept as typed, and a
  // name typed and then cleared stays as an empty entry instead of being erased.
  EXPECT_EQ(settings.audio_outputs[1]->channel_names, (std::map<int, std::string>{{1, ""}, {2, " Sub "}}));

  // Interface and channel count at the next commit; the range is 1 to 64.
  a._aout_device_combo->setCurrentIndex(2);
  a._aout_channels_spin->setValue(99);
  EXPECT_EQ(settings.audio_outputs[1]->num_channels, 2);
  // Leaving the row is the commit: the output being left gets the shown interface and count. The
  // 99 was already cut to 64 by the spin box's range.
  a._audio_out_list->setCurrentRow(0);
  EXPECT_EQ(settings.audio_outputs[1]->device_index, 2);
  EXPECT_EQ(settings.audio_outputs[1]->num_channels, 64);

  // Index 2 is patch channel 3. Two of its three routes lead to the second output, on channels 1
  // and 5; deleting that output must drop both and keep the one between them.
  settings.audio_patch[2] = {{second, 1}, {settings.audio_outputs[0]->id, 2}, {second, 5}};
  a._audio_out_list->setCurrentRow(1);
  a._del_audio_output();
  ASSERT_EQ(settings.audio_outputs.size(), 1u);
  EXPECT_EQ(settings.audio_patch[2], (std::vector<PatchDestination>{{settings.audio_outputs[0]->id, 2}}));
  EXPECT_EQ(a._audio_out_list->currentRow(), 0);
  EXPECT_TRUE(a._audio_out_editor->isEnabled());
  a._del_audio_output();
  EXPECT_TRUE(settings.audio_outputs.empty());
  EXPECT_FALSE(a._audio_out_editor->isEnabled());
  a._del_audio_output();  // nothing left: nothing happens

  // Cancel brings every output and route back.
  d.reject();
  ASSERT_EQ(settings.audio_outputs.size(), 1u);
  EXPECT_EQ(settings.audio_outputs[0]->name, "Sortie LR");
  EXPECT_EQ(settings.audio_patch[0].size(), 1u);
}

TEST_F(AudioPrefs, MissingInterfaceStaysAsOnePlaceholder) {
  settings.audio_outputs[0]->device_index = 7;
  // 80 channels lie beyond the spin box's limit of 64, to show what happens to a stored count that
  // the editor can't display.
  add_output("Salle", 80, 2);
  open();
  AudioPreferencesPage& a = audio();
  const QString placeholder = "Interface 7 (indisponible)";
  // Counts the entries instead of testing for one, so that a placeholder added again at each visit
  // to the row would show up as 2.
  auto placeholders = [&] {
    const auto texts = combo_texts();
    return std::count(texts.begin(), texts.end(), placeholder);
  };
  EXPECT_EQ(a._aout_device_combo->currentText(), placeholder);
  // The mark in the second data role tells the placeholder apart from a listed interface, whatever
  // its text.
  EXPECT_EQ(a._aout_device_combo->currentData(Qt::UserRole + 1).toString(), ABSENT_MARK);

  a._audio_out_list->setCurrentRow(1);
  EXPECT_EQ(placeholders(), 0);
  EXPECT_EQ(a._aout_device_combo->currentData().toInt(), 2);
  EXPECT_EQ(a._aout_channels_spin->value(), 64);  // 80 stored: shown clamped
  // The name fields follow the stored count of 80, not the 64 shown in the spin box.
  EXPECT_EQ(a._ch_names_grp->findChildren<QLineEdit*>().size(), 80u);
  // Switching rows commits the output being left, so the stored 80 becomes the shown 64 although
  // nobody edited it.
  a._audio_out_list->setCurrentRow(0);
  EXPECT_EQ(settings.audio_outputs[1]->num_channels, 64);
  EXPECT_EQ(settings.audio_outputs[0]->device_index, 7);
  EXPECT_EQ(placeholders(), 1);

  a._on_refresh_audio_devices_clicked();
  a._audio_out_list->setCurrentRow(1);
  a._audio_out_list->setCurrentRow(0);
  EXPECT_EQ(placeholders(), 1);
  EXPECT_EQ(a._aout_device_combo->currentText(), placeholder);
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(settings.audio_outputs[0]->device_index, 7);

  // The shown interface unplugged: a refresh shows it as unavailable, stored unchanged.
  a._audio_out_list->setCurrentRow(1);
  // Removes the interface with index 2, which is the one the current output uses.
  devices.pop_back();
  a._on_refresh_audio_devices_clicked();
  EXPECT_EQ(a._aout_device_combo->currentText(), "Interface 2 (indisponible)");
  // Committing with the placeholder selected writes the same index back, so the output finds its
  // interface again once it returns.
  a._commit_current_audio_output();
  EXPECT_EQ(settings.audio_outputs[1]->device_index, 2);
}

// The interface refresh also makes the collaboration host list this machine's devices
// afresh in the next routing it sends.
TEST_F(AudioPrefs, InterfaceRefreshAlsoRefreshesTheCollaborationInventory) {
  OfflineAudioBackend backend;
  set_inventory_audio_backend(&backend);
  // This backend feeds the inventory alone; the tab's own combo still lists the fixture's devices.
  backend.set_devices({device(0, "Carte A", 2)}, 0);
  open();
  EXPECT_EQ(cached_audio_devices().size(), 1u);
  backend.set_devices({device(0, "Carte A", 2), device(3, "Carte D", 4)}, 0);
  // Still the cached list: a change in the backend isn't seen until the refresh below drops the
  // cache.
  EXPECT_EQ(cached_audio_devices().size(), 1u);
  audio()._on_refresh_audio_devices_clicked();
  const Json listed = cached_audio_devices();
  // Unset before the assertions, since a failing ASSERT leaves the test at once and the inventory
  // would keep a pointer to a destroyed local backend.
  set_inventory_audio_backend(nullptr);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1].value("index", -1), 3);
}

TEST_F(AudioPrefs, PatchGridRouteCases) {
  const std::string lr = settings.audio_outputs[0]->id;
  const std::string gone = "id-of-an-output-deleted-elsewhere";
  struct Case {
    const char* what;
    std::vector<PatchDestination> stored;
    int ch;
    bool tick;
    std::vector<PatchDestination> expected;
  };
  const Case cases[] = {
      {"tick adds one route at the end", {{lr, 2}}, 1, true, {{lr, 2}, {lr, 1}}},
      {"duplicates: untick removes both", {{lr, 1}, {lr, 2}, {lr, 1}}, 1, false, {{lr, 2}}},
      {"hidden channel and unknown output kept", {{lr, 4}, {gone, 1}}, 2, true, {{lr, 4}, {gone, 1}, {lr, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Index 4 is patch channel 5, the row box(5, ...) looks up. That row has no route unless a
    // case stores one.
    settings.audio_patch[4] = c.stored;
    settings.publish();
    open();
    show_patch();
    EXPECT_EQ(settings.audio_patch[4], c.stored) << "showing the grid changes no route";
    QTableWidgetItem* item = box(5, lr, c.ch);
    ASSERT_NE(item, nullptr);
    item->setCheckState(c.tick ? Qt::Checked : Qt::Unchecked);
    EXPECT_EQ(settings.audio_patch[4], c.expected);
    EXPECT_EQ(settings.published()->audio_patch[4], c.expected) << "heard before Apply";
    // The output has two channels, so channel 4 has no box even when a route to it is stored; the
    // third case shows that such a route survives an edit.
    EXPECT_EQ(box(5, lr, 4), nullptr);
    dialog->reject();
    // Each case needs a dialog of its own, as open() would otherwise leave this one behind. The
    // QPointer becomes null, so TearDown doesn't delete it twice.
    delete dialog.data();
  }

  // An older file's bare output id is that output's channel 1.
  testing::write_file(settings.paths().settings_path,
                      R"({"audio_outputs": [{"id": "o1", "name": "A", "num_channels": 2}],
                          "audio_patch": {"3": ["o1", {"output_id": "o1", "ch": 2}]}})");
  // The file's key "3" is patch channel 3, held at index 2. Its bare "o1" and the object for
  // channel 2 load as two routes, so unticking channel 1 leaves just the second.
  settings.load();
  open();
  show_patch();
  ASSERT_EQ(box(3, "o1", 1)->checkState(), Qt::Checked);
  box(3, "o1", 1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(settings.audio_patch[2], (std::vector<PatchDestination>{{"o1", 2}}));
}

TEST_F(AudioPrefs, PatchGridHeadersAndNames) {
  settings.audio_outputs[0]->channel_names[2] = "Face R";
  add_output("Retours", 4);
  open();
  show_patch();
  QTableWidget* t = audio()._patch_table;
  ASSERT_EQ(t->rowCount(), 10);
  // One name column, two channels of the first output and four of the second: 1 + 2 + 4 = 7.
  ASSERT_EQ(t->columnCount(), 7);
  EXPECT_EQ(t->horizontalHeaderItem(0)->text(), "Canal patch");
  EXPECT_EQ(t->horizontalHeaderItem(2)->text(), "Sortie LR\nFace R");
  EXPECT_EQ(t->horizontalHeaderItem(3)->text(), "Retours\nCh 1");
  EXPECT_EQ(t->verticalHeaderItem(9)->text(), "Ch 10");
  EXPECT_EQ(t->item(0, 1)->checkState(), Qt::Checked);  // default patch: 1 on 1, 2 on 2
  EXPECT_EQ(t->item(1, 2)->checkState(), Qt::Checked);
  EXPECT_EQ(t->item(0, 2)->checkState(), Qt::Unchecked);

  // Row 3 is patch channel 4, whose name is stored at index 3 with its spaces untouched.
  auto* name = qobject_cast<QLineEdit*>(t->cellWidget(3, 0));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->placeholderText(), "Ch 4");
  name->setText("  Voix  ");
  EXPECT_EQ(settings.patch_names[3], "  Voix  ");

  // Fewer channels: the hidden channels' routes are kept and shown again later.
  settings.audio_outputs[0]->num_channels = 1;
  // Leaving the tab and coming back rebuilds the grid from the changed count, giving 1 + 1 + 4 = 6
  // columns.
  audio()._subtabs->setCurrentIndex(0);
  show_patch();
  EXPECT_EQ(t->columnCount(), 6);
  // Patch channel 2 goes to channel 2 of the first output, now without a column; its route must
  // still be stored.
  EXPECT_EQ(settings.audio_patch[1].size(), 1u);
}

TEST_F(AudioPrefs, HandlersActOnTheRecordById) {
  // This copy of the pointer keeps the record alive after it is erased from the settings, so its
  // id can still be read.
  auto first = settings.audio_outputs[0];
  auto second = add_output("Retours", 2);
  settings.publish();
  open();
  show_patch();
  // Both boxes are fetched before the deletion, as the tab would still hold them when a
  // collaborator's change arrives.
  QTableWidgetItem* first_ch2 = box(3, first->id, 2);
  QTableWidgetItem* second_ch1 = box(3, second->id, 1);
  ASSERT_TRUE(first_ch2 && second_ch1);

  // A collaborator deletes the first output; the operator was typing here, so the
  // tab still shows it (the refresh was skipped).
  settings.audio_outputs.erase(settings.audio_outputs.begin());
  for (auto& routes : settings.audio_patch) std::erase_if(routes, [&](auto& r) { return r.output_id == first->id; });

  first_ch2->setCheckState(Qt::Checked);  // by column it would be the second output's channel 2
  second_ch1->setCheckState(Qt::Checked);
  EXPECT_EQ(settings.audio_patch[2], (std::vector<PatchDestination>{{second->id, 1}}));

  AudioPreferencesPage& a = audio();
  ASSERT_EQ(a._audio_out_list->currentRow(), 0);  // still the deleted output
  a._aout_name_edit->setText("Renommée");
  // The row shown is 0, and index 0 now belongs to the second output. A commit by position would
  // rename that one; by id there is no record left to write to.
  a._commit_current_audio_output();
  EXPECT_EQ(second->name, "Retours");
  // Deleting follows the same rule: the shown id is gone, so the remaining output and its route
  // stay.
  a._del_audio_output();
  ASSERT_EQ(settings.audio_outputs.size(), 1u);
  EXPECT_EQ(settings.audio_outputs[0], second);
  EXPECT_EQ(settings.audio_patch[2].size(), 1u);
}

TEST_F(AudioPrefs, EngineNeverReadsATornRecord) {
  settings.publish();
  open();
  AudioPreferencesPage& a = audio();
  RoutingInput cue;
  // Gives every patch channel a fader, so the routing resolved below has entries as long as the
  // snapshot contains routes; an empty result counts as torn.
  for (int p = 1; p <= PATCH_CHANNELS; ++p) cue.faders.set(std::to_string(p), 0.0);

  // Every state the tab publishes is whole: each route reaches a listed output within
  // its channels, and each output's channel names are those of one edit.
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0}, reads{0};
  std::thread engine([&] {
    while (!stop.load()) {
      // One snapshot is held for the whole pass, so outputs and routes are compared within the
      // same published state.
      auto seen = settings.published();
      std::map<std::string, int> channels;
      for (const auto& out : seen->audio_outputs) {
        channels[out->id] = out->num_channels;
        // Names are typed one field after the other, so a two-channel output may rightly be seen
        // with none, one or two names. Other sizes count as torn.
        if (!out->channel_names.empty() && out->channel_names.size() != static_cast<std::size_t>(out->num_channels) &&
            out->channel_names.size() != 1) {
          torn.fetch_add(1);
        }
      }
      for (const auto& routes : seen->audio_patch) {
        for (const auto& r : routes) {
          if (!channels.contains(r.output_id)) torn.fetch_add(1);
        }
      }
      if (_resolve_routing(cue, *seen).empty()) torn.fetch_add(1);
      reads.fetch_add(1);
    }
  });
  for (int round = 0; round < 40; ++round) {
    a._audio_out_list->setCurrentRow(0);
    a._aout_name_edit->setText(QString("Sortie %1").arg(round));
    a._add_audio_output();
    a._ch_names_grp->findChildren<QLineEdit*>()[0]->setText("Face");
    a._ch_names_grp->findChildren<QLineEdit*>()[1]->setText("Face R");
    show_patch();
    // The patch channel runs through 1 to 10, the grid's rows: round 13 ticks patch channel 4.
    box(1 + round % 10, settings.audio_outputs.back()->id, 2)->setCheckState(Qt::Checked);
    // Back to the first tab, so that the next round's show_patch() is a change of index and builds
    // the grid with the new output.
    a._subtabs->setCurrentIndex(0);
    a._audio_out_list->setCurrentRow(a._audio_out_list->count() - 1);
    // Odd rounds delete the output just added and even rounds keep it, so the reader meets both
    // growing and shrinking lists; 20 of the 40 added outputs remain.
    if (round % 2) a._del_audio_output();
  }
  while (reads.load() < 50) std::this_thread::yield();
  stop = true;
  // Joined before the ASSERT below: an early return with a joinable std::thread would end the
  // whole program. The wait for 50 reads keeps the test from passing without the engine having
  // looked.
  engine.join();
  EXPECT_EQ(torn.load(), 0);
  // Heard before Apply: the last round's output and its route are published.
  const auto seen = settings.published();
  ASSERT_EQ(seen->audio_outputs.size(), settings.audio_outputs.size());
  EXPECT_EQ(seen->audio_outputs[0]->name, "Sortie 39");
  EXPECT_EQ(seen->audio_patch, settings.audio_patch);
}

}  // namespace
}  // namespace tvx::ui
