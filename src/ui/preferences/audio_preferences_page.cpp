/*
 * Edits the audio outputs, the grid that routes patch channels to output channels and, through a
 * sub-page, the audio inputs. Names and grid boxes write into the live settings at once and are
 * published; an output's device and channel count wait for commit_output, run on a change of
 * selection, an add, a device refresh or Apply. taken_ remembers what the fields held when loaded
 * or applied, so that a refresh can tell the operator's edits from changes made elsewhere.
 * _editing_audio_out names the output in the editor; it has to be cleared before a reload, or the
 * selection change commits old fields over the record.
 */
#include "ui/preferences/audio_preferences_page.h"

#include <algorithm>
#include <memory>

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "audio/backends/backend_portaudio.h"
#include "core/settings.h"
#include "cowork/inventory.h"
#include "i18n/i18n.h"
#include "ui/preferences/peer_change_notes.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {

namespace {

// These roles tie a list row or a grid box to its output and channel, so lookups don't depend on
// positions, which shift when outputs come and go.
constexpr int ROLE_OUTPUT_ID = Qt::UserRole;
constexpr int ROLE_CHANNEL = Qt::UserRole + 1;
constexpr int MAX_CHANNELS = 64;

QString palette_colour(const char* key) { return QString::fromUtf8(c(key).data()); }

// Serves the list row as well as the stored name, so an emptied name field still leaves a readable
// row.
QString empty_name_as_sortie(const QString& text) { return text.isEmpty() ? QStringLiteral("Sortie") : text; }

// Edits the live record; the engine sees it only once published, whole.
void edit_output(Settings& settings, const std::string& id, const std::function<void(AudioOutput&)>& edit) {
  // Stops at the first match; an id that matches nothing changes nothing.
  for (auto& out : settings.audio_outputs) {
    if (out && out->id == id) {
      edit(*out);
      return;
    }
  }
}

// Output and channel together identify a route within a patch channel; the patch channel itself is
// the index of the list holding it.
bool stands_for(const PatchDestination& route, const std::string& output_id, int ch) {
  return route.output_id == output_id && route.ch == ch;
}

// Key of a remembered editor value. It holds the id and not the row, so the value stays with its
// output when the list changes: id "a" and field "ch/3" give "aout/a/ch/3".
QString output_key(const std::string& id, const QString& field) {
  return QStringLiteral("aout/") + QString::fromStdString(id) + QLatin1Char('/') + field;
}

// The row is the zero-based patch channel: the box on row 0 for channel 2 of output "a" has the
// key "patch/0/a/2".
QString patch_key(int row, const std::string& output_id, int ch) {
  return QStringLiteral("patch/%1/%2/%3").arg(row).arg(QString::fromStdString(output_id)).arg(ch);
}

QString patch_name_key(int row) { return QStringLiteral("patchname/%1").arg(row); }

// Erases before adding, so setting a route twice leaves one entry and clearing it removes
// duplicates too. With routes a/1 and a/2, turning a/1 off leaves a/2. The row is not checked
// here: callers keep it from 0 to PATCH_CHANNELS - 1.
void set_route(Settings& s, int row, const std::string& output_id, int ch, bool on) {
  auto& routes = s.audio_patch[static_cast<std::size_t>(row)];
  std::erase_if(routes, [&](const PatchDestination& route) { return stands_for(route, output_id, ch); });
  if (on) routes.push_back({output_id, ch});
}

}  // namespace

// The backend is made for this one query and destroyed on return. An unavailable library and an
// exception give the same empty list, so callers need no error path.
std::vector<AudioDeviceInfo> portaudio_output_devices() {
  try {
    PortAudioBackend backend;
    if (!backend.available()) return {};
    return backend.output_devices();
  } catch (...) {
    // No sound library: the list offers the default device only.
    return {};
  }
}

// The order counts: devices_ is set before the body because build_routing_subtab already lists the
// devices, and the output list is loaded last because it fills widgets that the builder creates.
AudioPreferencesPage::AudioPreferencesPage(PreferencesContext& context, AudioDeviceLister devices,
                                           InputListers inputs_listers)
    : context_(context), devices_(std::move(devices)) {
  page_ = new QWidget;
  auto* layout = new QVBoxLayout(page_);
  layout->setContentsMargins(0, 4, 0, 0);
  _subtabs = new QTabWidget;
  layout->addWidget(_subtabs);
  _subtabs->addTab(build_routing_subtab(), QStringLiteral("Routing"));
  _subtabs->addTab(build_patch_subtab(), QStringLiteral("Patch"));
  inputs = std::make_unique<AudioInputsSubtab>(context_.settings, std::move(inputs_listers));
  _subtabs->addTab(inputs->widget(), i18n::tr("Entrées"));
  // Index 1 is the Patch tab. Its grid is built again at each visit, since outputs and channel
  // counts may have changed on the first tab; reload tests the same number, so both change if the
  // tabs are reordered.
  QObject::connect(_subtabs, &QTabWidget::currentChanged, _subtabs, [this](int index) {
    if (index == 1) _refresh_patch_grid();
  });
  _reload_audio_output_list();
}

AudioPreferencesPage::~AudioPreferencesPage() = default;

// The scroll area is made around the page at the first call, and later calls return the same one.
QWidget* AudioPreferencesPage::widget() {
  if (!scroll_) scroll_ = SettingsDialog::_scrollable(page_);
  return scroll_;
}

QString AudioPreferencesPage::title() const { return QStringLiteral("Audio"); }

// The actions capture this page, so they must not run after it is gone. Once the output is
// committed, the editor and the whole grid are taken again: what was applied becomes the reference
// for the next merge and no longer counts as a pending edit.
std::vector<PreferencesPage::Commit> AudioPreferencesPage::commits() {
  return {{ApplyStep::AudioOutput,
           [this] {
             _commit_current_audio_output();
             take_output_editor();
             // The grid's boxes and names acted at once: what they show is what is stored.
             take_patch(true);
           }},
          {ApplyStep::AudioInputs, [this] { inputs->save_audio_inputs(); }}};
}

// Merges the live settings into the fields and keeps the operator's edits. Outputs go first: a
// name the operator keeps is back in the record before follow_patch rebuilds the grid headers from
// it.
void AudioPreferencesPage::refresh() {
  follow_outputs();
  follow_patch();
}

// Unlike refresh, this loads the fields from the settings without merging. When the Patch tab is
// not the one shown, retake_grid_ holds the request until the grid is next built.
void AudioPreferencesPage::reload() {
  _reload_audio_output_list();
  retake_grid_ = true;
  if (_subtabs->currentIndex() == 1) _refresh_patch_grid();
}

// Remembers the editor's present values as the reference for later merges; does nothing when no
// existing output is being edited.
void AudioPreferencesPage::take_output_editor() {
  const AudioOutput* out = find_output(_editing_audio_out);
  if (!out) return;
  taken_.take(output_key(out->id, QStringLiteral("name")), _aout_name_edit->text());
  taken_.take(output_key(out->id, QStringLiteral("device")), _aout_device_combo->currentData());
  taken_.take(output_key(out->id, QStringLiteral("channels")), _aout_channels_spin->value());
  if (!_ch_names_grp) return;
  // Channel numbers are counted, not stored on the fields: this relies on findChildren returning
  // them in the order refresh_channel_names added them, channel 1 first. follow_outputs counts the
  // same way.
  int ch = 1;
  for (QLineEdit* field : _ch_names_grp->findChildren<QLineEdit*>()) {
    taken_.take(output_key(out->id, QStringLiteral("ch/%1").arg(ch++)), field->text());
  }
}

// Merges the edited output's record into the editor, field by field. When that output is gone, or
// none was being edited, there is nothing to merge and the list is loaded from scratch.
void AudioPreferencesPage::follow_outputs() {
  AudioOutput* out = find_output(_editing_audio_out);
  if (!out) {
    _reload_audio_output_list();
    return;
  }
  {
    // With signals on, clearing the list would run on_output_selected, whose commit would write
    // the editor's old fields over the record that is about to be merged.
    QSignalBlocker blocker(_audio_out_list);
    _audio_out_list->clear();
    for (const auto& listed : context_.settings.audio_outputs) {
      if (!listed) continue;
      auto* item = new QListWidgetItem(QString::fromStdString(listed->name));
      item->setData(ROLE_OUTPUT_ID, QString::fromStdString(listed->id));
      _audio_out_list->addItem(item);
    }
    _audio_out_list->setCurrentRow(row_of(out->id));
  }
  PeerChangeNotes& notes = context_.dialog.peer_changes();
  const QString where = QStringLiteral("Audio › ") + i18n::tr("Sortie") + QStringLiteral(" « ") +
                        QString::fromStdString(out->name) + QStringLiteral(" »");
  const std::string id = out->id;
  // The name and the channels' names act at once: the operator's stay the record's.
  if (!follow_field(taken_, output_key(id, QStringLiteral("name")), _aout_name_edit,
                    QString::fromStdString(out->name), &notes, field_path({where, i18n::tr("Nom:")}))) {
    // Puts the kept name back into the record and into the list row, which was filled above with
    // the stored name.
    on_name_changed(_aout_name_edit->text());
  }
  // The stored device needs an entry before the combo can show it. select_device also makes that
  // entry current, so the earlier choice is set again: the merge has to compare what the operator
  // had chosen.
  if (_aout_device_combo->findData(out->device_index) < 0) {
    const QVariant shown = _aout_device_combo->currentData();
    select_device(out->device_index);  // adds it, marked unavailable
    set_field_value(_aout_device_combo, shown);
  }
  // A kept device choice is not written to the record here; it gets there with the next
  // commit_output.
  follow_field(taken_, output_key(id, QStringLiteral("device")), _aout_device_combo, out->device_index, &notes,
               field_path({where, i18n::tr("Interface:")}));
  if (_ch_names_grp) {
    int ch = 1;
    for (QLineEdit* field : _ch_names_grp->findChildren<QLineEdit*>()) {
      // A channel without an entry merges as an empty name, which is how refresh_channel_names
      // shows it.
      const auto stored = out->channel_names.find(ch);
      const QString value = stored != out->channel_names.end() ? QString::fromStdString(stored->second) : QString();
      if (!follow_field(taken_, output_key(id, QStringLiteral("ch/%1").arg(ch)), field, value, &notes,
                        field_path({where, QStringLiteral("Canal %1").arg(ch)}))) {
        out->channel_names[ch] = field->text().toStdString();
      }
      ++ch;
    }
  }
  // Read before the merge, which may change the spin box. The name fields are rebuilt when the
  // stored count was taken over and differs, say 2 shown and 8 stored. This comes after the names'
  // loop, because the rebuild deletes those fields; by then the record holds each merged name.
  const int shown_channels = _aout_channels_spin->value();
  if (follow_field(taken_, output_key(id, QStringLiteral("channels")), _aout_channels_spin, out->num_channels, &notes,
                   field_path({where, i18n::tr("Canaux:")})) &&
      shown_channels != out->num_channels) {
    refresh_channel_names(*out);
  }
  publish();
}

// Searches the row for the box's own output and channel, since columns move with the outputs. The
// answer is also false when the grid has no such box.
bool AudioPreferencesPage::patch_ticked(int row, const std::string& output_id, int ch) const {
  for (int column = 1; column < _patch_table->columnCount(); ++column) {
    const QTableWidgetItem* box = _patch_table->item(row, column);
    if (box && box->data(ROLE_OUTPUT_ID).toString().toStdString() == output_id && box->data(ROLE_CHANNEL).toInt() == ch) {
      return box->checkState() == Qt::Checked;
    }
  }
  return false;
}

void AudioPreferencesPage::follow_patch() {
  if (_patch_table->rowCount() == 0) return;  // never shown: built from the settings when it is
  Settings& s = context_.settings;
  PeerChangeNotes& notes = context_.dialog.peer_changes();
  const QString where = QStringLiteral("Audio › Patch");
  // The grid still has the columns of its last build. Boxes are therefore matched with the routes
  // by the output and channel they carry, and outputs added since get their boxes in the rebuild
  // at the end.
  for (int row = 0; row < std::min(PATCH_CHANNELS, _patch_table->rowCount()); ++row) {
    // The grid is rebuilt below: what is said goes on the grid, not on a name field.
    if (auto* name = qobject_cast<QLineEdit*>(_patch_table->cellWidget(row, 0))) {
      std::string& stored = s.patch_names[static_cast<std::size_t>(row)];
      const QString what = field_path({where, QStringLiteral("Ch %1").arg(row + 1), i18n::tr("Nom:")});
      switch (taken_.merge(patch_name_key(row), name->text(), QString::fromStdString(stored))) {
        // Nothing is written to the field: the rebuild reads the stored name.
        case TakenValues::Merge::Follow:
          notes.drop(_patch_table, what);
          break;
        // The note quotes the stored name, so it has to be made before the shared branch below
        // overwrites that name with the operator's.
        case TakenValues::Merge::KeepAndSay:
          notes.say(_patch_table, what, QString::fromStdString(stored));
          [[fallthrough]];
        case TakenValues::Merge::Keep:
          // Both sides now agree, so an earlier note about this name has nothing left to tell.
          if (name->text() == QString::fromStdString(stored)) notes.drop(_patch_table, what);
          // A name acts at once: the operator's stays the patch's.
          stored = name->text().toStdString();
          break;
      }
    }
    const auto& routes = s.audio_patch[static_cast<std::size_t>(row)];
    for (int column = 1; column < _patch_table->columnCount(); ++column) {
      const QTableWidgetItem* box = _patch_table->item(row, column);
      if (!box) continue;
      const std::string id = box->data(ROLE_OUTPUT_ID).toString().toStdString();
      const int ch = box->data(ROLE_CHANNEL).toInt();
      const AudioOutput* out = find_output(id);
      // Without this skip, a ticked box left from the last build could add a route to an output or
      // channel that no longer exists.
      if (!out || ch > out->num_channels) continue;  // gone with its output or channel
      const bool shown = box->checkState() == Qt::Checked;
      const bool stored = std::any_of(routes.begin(), routes.end(),
                                      [&](const PatchDestination& route) { return stands_for(route, id, ch); });
      const QString what = field_path({where, QStringLiteral("Ch %1 → %2 %3")
                                                  .arg(row + 1)
                                                  .arg(QString::fromStdString(out->name),
                                                       QString::fromStdString(out->get_channel_label(ch)))});
      // The same three outcomes as for the names, with the tick as the value. When the operator's
      // box is kept, a ticked one with no stored route gets the route added, and a clear one with
      // a stored route gets it erased; under Follow the routes stay as stored and the rebuild
      // redraws the box.
      switch (taken_.merge(patch_key(row, id, ch), shown, stored)) {
        case TakenValues::Merge::Follow:
          notes.drop(_patch_table, what);
          break;
        case TakenValues::Merge::KeepAndSay:
          notes.say(_patch_table, what, stored ? i18n::tr("Oui") : i18n::tr("Non"));
          [[fallthrough]];
        case TakenValues::Merge::Keep:
          if (shown == stored) notes.drop(_patch_table, what);
          // A box acts at once: the operator's stays the route.
          set_route(s, row, id, ch, shown);
          break;
      }
    }
  }
  publish();
  // Rebuilt from the routes as they now stand, boxes added or gone with their outputs.
  _refresh_patch_grid();
}

QWidget* AudioPreferencesPage::build_routing_subtab() {
  auto* sub = new QWidget;
  auto* row = new QHBoxLayout(sub);
  row->setContentsMargins(4, 4, 4, 4);

  auto* column = new QWidget;
  column->setMaximumWidth(220);
  auto* column_layout = new QVBoxLayout(column);
  column_layout->setContentsMargins(0, 0, 0, 0);
  _audio_out_list = new QListWidget;
  column_layout->addWidget(_audio_out_list);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("+"));
  add->setFixedWidth(36);
  add->setToolTip(QStringLiteral("Ajouter"));
  auto* del = new QPushButton(QStringLiteral("-"));
  del->setFixedWidth(36);
  del->setToolTip(QStringLiteral("Supprimer"));
  buttons->addWidget(add);
  buttons->addWidget(del);
  buttons->addStretch();
  column_layout->addLayout(buttons);
  row->addWidget(column);

  auto* line = new QFrame;
  line->setFrameShape(QFrame::VLine);
  line->setStyleSheet(QStringLiteral("color:%1;").arg(palette_colour("bg_border2")));
  row->addWidget(line);

  _audio_out_editor = new QWidget;
  // Stays off until on_output_selected finds a record to edit.
  _audio_out_editor->setEnabled(false);
  auto* form = new QFormLayout(_audio_out_editor);
  form->setLabelAlignment(Qt::AlignRight);
  _aout_name_edit = new QLineEdit;
  form->addRow(i18n::tr("Nom:"), _aout_name_edit);
  _aout_device_combo = new QComboBox;
  form->addRow(i18n::tr("Interface:"), _aout_device_combo);
  _aout_channels_spin = new QSpinBox;
  _aout_channels_spin->setRange(1, MAX_CHANNELS);
  _aout_channels_spin->setValue(2);
  form->addRow(i18n::tr("Canaux:"), _aout_channels_spin);
  auto* refresh = new QPushButton(i18n::tr("Rafraîchir interfaces"));
  refresh->setMaximumWidth(160);
  form->addRow(QString(), refresh);
  auto* hint = new QLabel(i18n::tr(
      "Chaque sortie nommée correspond à une interface physique.\nLes patch channels lui seront assignés dans "
      "l'onglet Patch."));
  hint->setWordWrap(true);
  hint->setStyleSheet(QStringLiteral("color:%1; font-size:11px;").arg(palette_colour("text_dim")));
  form->addRow(QString(), hint);
  row->addWidget(_audio_out_editor, 1);
  populate_devices();

  // The device combo and the channel spin box have no handler here: their values wait for
  // commit_output, while the name field acts at each change of its text.
  QObject::connect(_audio_out_list, &QListWidget::currentRowChanged, _audio_out_list,
                   [this](int r) { on_output_selected(r); });
  QObject::connect(add, &QPushButton::clicked, add, [this] { _add_audio_output(); });
  QObject::connect(del, &QPushButton::clicked, del, [this] { _del_audio_output(); });
  QObject::connect(_aout_name_edit, &QLineEdit::textChanged, _aout_name_edit,
                   [this](const QString& text) { on_name_changed(text); });
  QObject::connect(refresh, &QPushButton::clicked, refresh, [this] { _on_refresh_audio_devices_clicked(); });
  return sub;
}

QWidget* AudioPreferencesPage::build_patch_subtab() {
  auto* sub = new QWidget;
  auto* layout = new QVBoxLayout(sub);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* hint = new QLabel(i18n::tr("Cocher pour router un canal patch vers une sortie audio."));
  hint->setStyleSheet(QStringLiteral("color:%1; font-size:11px;").arg(palette_colour("text_dim")));
  layout->addWidget(hint);
  _patch_table = new QTableWidget;
  // This stops text editing in the cells; the boxes can still be ticked.
  _patch_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  _patch_table->verticalHeader()->setDefaultSectionSize(28);
  _patch_table->horizontalHeader()->setDefaultSectionSize(120);
  layout->addWidget(_patch_table);
  // itemChanged is sent for changes made by code as well as by a click; the handler tells them
  // apart by filling_grid_.
  QObject::connect(_patch_table, &QTableWidget::itemChanged, _patch_table,
                   [this](QTableWidgetItem* item) { on_patch_item_changed(item); });
  return sub;
}

// Null for an empty id, which is how "no output is being edited" passes through the callers. The
// settings own the record, so the pointer is looked up for each use and not kept.
AudioOutput* AudioPreferencesPage::find_output(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (const auto& out : context_.settings.audio_outputs) {
    if (out && out->id == id) return out.get();
  }
  return nullptr;
}

// The -1 for an unknown id can go straight to setCurrentRow, which takes it as no current row.
int AudioPreferencesPage::row_of(const std::string& id) const {
  for (int r = 0; r < _audio_out_list->count(); ++r) {
    if (_audio_out_list->item(r)->data(ROLE_OUTPUT_ID).toString().toStdString() == id) return r;
  }
  return -1;
}

void AudioPreferencesPage::publish() { context_.settings.publish(); }

// Lists the devices again and keeps the current choice when it is still there. Otherwise the first
// entry, the system default, is left current, and a caller that wants the output's own device back
// has to call select_device afterwards.
void AudioPreferencesPage::populate_devices() {
  const QVariant noted = _aout_device_combo->currentData();
  QSignalBlocker blocker(_aout_device_combo);
  _aout_device_combo->clear();
  _aout_device_combo->addItem(i18n::tr("(Sortie par défaut du système)"), -1);
  std::vector<AudioDeviceInfo> listed;
  try {
    if (devices_) listed = devices_();
  } catch (...) {
    // The sound library failed: the default device is still offered.
  }
  for (const auto& device : listed) {
    // Devices without output channels, such as microphones, are not offered.
    if (device.max_output_channels <= 0) continue;
    _aout_device_combo->addItem(
        QStringLiteral("%1  [%2 ch]").arg(QString::fromStdString(device.name)).arg(device.max_output_channels),
        device.index);
  }
  // Not valid at the first fill, when the combo had no entry yet.
  if (noted.isValid()) {
    const int at = _aout_device_combo->findData(noted);
    if (at >= 0) _aout_device_combo->setCurrentIndex(at);
  }
}

// Selects the device, adding a marked entry when it is not listed. If device 7 is unplugged, the
// entry reads "Interface 7 (indisponible)" in French and carries 7 as its data, so a commit stores
// 7 again and the output finds its interface once it is back under that index.
void AudioPreferencesPage::select_device(int device_index) {
  // Drops the marked entries left by earlier calls. It goes from the end because removing an item
  // shifts those after it.
  for (int i = _aout_device_combo->count() - 1; i >= 0; --i) {
    if (_aout_device_combo->itemData(i, Qt::UserRole + 1).toString() == QLatin1String(ABSENT_MARK)) {
      _aout_device_combo->removeItem(i);
    }
  }
  int at = _aout_device_combo->findData(device_index);
  if (at < 0) {
    // An unplugged interface stays this output's, never silently another one.
    _aout_device_combo->addItem(i18n::tr("Interface {n} (indisponible)").replace("{n}", QString::number(device_index)),
                                device_index);
    at = _aout_device_combo->count() - 1;
    _aout_device_combo->setItemData(at, QString::fromLatin1(ABSENT_MARK), Qt::UserRole + 1);
  }
  _aout_device_combo->setCurrentIndex(at);
}

// The id is cleared first so that the selection calls below commit nothing: the editor's fields
// may be older than the settings being loaded.
void AudioPreferencesPage::_reload_audio_output_list() {
  _editing_audio_out.clear();
  {
    QSignalBlocker blocker(_audio_out_list);
    _audio_out_list->clear();
    for (const auto& out : context_.settings.audio_outputs) {
      if (!out) continue;
      auto* item = new QListWidgetItem(record_name(out->name));
      item->setData(ROLE_OUTPUT_ID, QString::fromStdString(out->id));
      _audio_out_list->addItem(item);
    }
  }
  // The list's signals were blocked, so the editor is switched off by hand. Selecting row 0 then
  // signals and loads the first output; with an empty list the editor stays off.
  on_output_selected(-1);
  if (_audio_out_list->count() > 0) _audio_out_list->setCurrentRow(0);
}

// Commits the output being left before anything is loaded, because the next one uses the same
// widgets and the device and channel count are not in the record yet. A row of -1, or one whose
// record is gone, leaves the editor disabled.
void AudioPreferencesPage::on_output_selected(int row) {
  commit_output(_editing_audio_out);
  AudioOutput* out = nullptr;
  if (row >= 0 && row < _audio_out_list->count()) {
    out = find_output(_audio_out_list->item(row)->data(ROLE_OUTPUT_ID).toString().toStdString());
  }
  if (!out) {
    _editing_audio_out.clear();
    _audio_out_editor->setEnabled(false);
    return;
  }
  _audio_out_editor->setEnabled(true);
  _editing_audio_out = out->id;
  {
    // _editing_audio_out already names the new output, so an unblocked setText would run
    // on_name_changed and write the displayed name into its record.
    QSignalBlocker blocker(_aout_name_edit);
    _aout_name_edit->setText(record_name(out->name));
  }
  select_device(out->device_index);
  _aout_channels_spin->setValue(out->num_channels);
  refresh_channel_names(*out);
  // Taken last, when the fields show the record just loaded: edits are measured from here.
  take_output_editor();
}

void AudioPreferencesPage::refresh_channel_names(const AudioOutput& out) {
  auto* form = static_cast<QFormLayout*>(_audio_out_editor->layout());
  if (_ch_names_grp) {
    // removeRow deletes the group and its fields too, so the pointer is reset at once.
    form->removeRow(_ch_names_grp);
    _ch_names_grp = nullptr;
  }
  auto* group = new QGroupBox(i18n::tr("Noms des canaux physiques"));
  auto* names = new QFormLayout(group);
  names->setLabelAlignment(Qt::AlignRight);
  // Names stored for channels above the count are not shown and not erased either, so they are
  // back when the count grows again.
  for (int ch = 1; ch <= out.num_channels; ++ch) {
    auto* field = new QLineEdit;
    if (auto it = out.channel_names.find(ch); it != out.channel_names.end()) {
      field->setText(QString::fromStdString(it->second));
    }
    field->setPlaceholderText(
        i18n::tr("Ch {n}  (ex: Face L, Retour, Sub...)").replace(QStringLiteral("{n}"), QString::number(ch)));
    // Connected after setText, so filling the field writes nothing. The handler keeps the id and
    // not a reference to the record, which may have left the settings by the time the operator
    // types.
    QObject::connect(field, &QLineEdit::textChanged, field, [this, id = out.id, ch](const QString& text) {
      edit_output(context_.settings, id, [&](AudioOutput& o) { o.channel_names[ch] = text.toStdString(); });
      publish();
    });
    names->addRow(i18n::tr("Canal {n} :").replace(QStringLiteral("{n}"), QString::number(ch)), field);
  }
  _ch_names_grp = group;
  form->addRow(group);
}

// Runs at each change of the name field, and from follow_outputs for a kept name. Emptying the
// field stores and lists the fallback name, while the field itself stays empty for the operator to
// type on.
void AudioPreferencesPage::on_name_changed(const QString& text) {
  const QString stored = empty_name_as_sortie(text);
  if (!find_output(_editing_audio_out)) return;
  edit_output(context_.settings, _editing_audio_out,
              [&](AudioOutput& o) { o.name = stored_record_name(stored, o.name); });
  if (const int r = row_of(_editing_audio_out); r >= 0) _audio_out_list->item(r)->setText(stored);
  publish();
}

// Writes the name, the device and the channel count from the editor. Channel names are left out
// because their fields write by themselves.
void AudioPreferencesPage::commit_output(const std::string& id) {
  // A record that left the list meanwhile (a collaborator's change) is never written.
  if (!find_output(id)) return;
  const QString name = empty_name_as_sortie(_aout_name_edit->text());
  const QVariant device = _aout_device_combo->currentData();
  // With no entry selected, the output gets -1, the value of the system default entry.
  const int device_index = device.isValid() ? device.toInt() : -1;
  const int channels = _aout_channels_spin->value();
  edit_output(context_.settings, id, [&](AudioOutput& o) {
    o.name = stored_record_name(name, o.name);
    o.device_index = device_index;
    o.num_channels = channels;
  });
  publish();
}

void AudioPreferencesPage::_commit_current_audio_output() { commit_output(_editing_audio_out); }

void AudioPreferencesPage::_add_audio_output() {
  // The device and channel count of the output still in the editor reach its record before another
  // is selected.
  _commit_current_audio_output();
  auto out = std::make_shared<AudioOutput>();
  // The number is the count of outputs plus one: with two outputs the new one is "Sortie 3". Names
  // may repeat after a deletion, since outputs are told apart by id.
  out->name = "Sortie " + std::to_string(context_.settings.audio_outputs.size() + 1);
  out->device_index = -1;
  out->num_channels = 2;
  context_.settings.audio_outputs.push_back(out);
  auto* item = new QListWidgetItem(QString::fromStdString(out->name));
  item->setData(ROLE_OUTPUT_ID, QString::fromStdString(out->id));
  _audio_out_list->addItem(item);
  publish();
  // Signals on_output_selected, which loads the new output into the editor. The record must be in
  // the settings by then, or the lookup finds nothing and the editor is disabled.
  _audio_out_list->setCurrentRow(_audio_out_list->count() - 1);
}

void AudioPreferencesPage::_del_audio_output() {
  const int row = _audio_out_list->currentRow();
  if (row < 0) return;
  const std::string id = _audio_out_list->item(row)->data(ROLE_OUTPUT_ID).toString().toStdString();
  // The empty id also tells the end of this method whether a selection signal has already loaded
  // another output.
  _editing_audio_out.clear();
  Settings& s = context_.settings;
  // Routes to this output go with it, so that no patch channel keeps a destination whose output is
  // gone.
  for (auto& routes : s.audio_patch) {
    std::erase_if(routes, [&](const PatchDestination& route) { return route.output_id == id; });
  }
  std::erase_if(s.audio_outputs, [&](const auto& out) { return out && out->id == id; });
  publish();
  // takeItem hands the item over to the caller, hence the delete. It may also change the current
  // row, and the signal then loads another output.
  delete _audio_out_list->takeItem(row);
  if (_audio_out_list->count() == 0) {
    on_output_selected(-1);
    return;
  }
  // Deleting row 2 of three gives min(2, 1) = 1, the new last row; deleting row 0 gives 0, the
  // output that moved up.
  const int next = std::min(row, _audio_out_list->count() - 1);
  if (_audio_out_list->currentRow() != next) {
    _audio_out_list->setCurrentRow(next);
  } else if (_editing_audio_out.empty()) {
    on_output_selected(next);  // the row number stayed: no change was signalled
  }
}

void AudioPreferencesPage::_on_refresh_audio_devices_clicked() {
  // The routing that a collaboration host sends next lists the devices afresh too.
  invalidate_audio_devices_cache();
  // The chosen device has to be in the record before populate_devices empties the combo;
  // select_device then restores it from there, even when it is no longer listed.
  _commit_current_audio_output();
  populate_devices();
  if (const AudioOutput* out = find_output(_editing_audio_out)) select_device(out->device_index);
}

// Entry i of the result is grid column i + 1, as column 0 holds the names. Output a with two
// channels and output b with one give a/1, a/2, b/1, thus columns 1 to 3.
std::vector<std::pair<std::string, int>> AudioPreferencesPage::_build_col_index() const {
  std::vector<std::pair<std::string, int>> columns;
  for (const auto& out : context_.settings.audio_outputs) {
    if (!out) continue;
    for (int ch = 1; ch <= out->num_channels; ++ch) columns.emplace_back(out->id, ch);
  }
  return columns;
}

void AudioPreferencesPage::_refresh_patch_grid() {
  const Settings& s = context_.settings;
  const auto columns = _build_col_index();
  // Placing a box in the table signals itemChanged. The flag keeps those signals from being taken
  // for clicks, which would write the route and publish once per box.
  filling_grid_ = true;
  _patch_table->setUpdatesEnabled(false);
  _patch_table->clear();
  _patch_table->setRowCount(PATCH_CHANNELS);
  _patch_table->setColumnCount(static_cast<int>(columns.size()) + 1);

  QStringList headers{i18n::tr("Canal patch")};
  for (const auto& [id, ch] : columns) {
    const AudioOutput* out = find_output(id);
    headers << QString::fromStdString(out->name) + "\n" + QString::fromStdString(out->get_channel_label(ch));
  }
  _patch_table->setHorizontalHeaderLabels(headers);
  QStringList rows;
  for (int r = 1; r <= PATCH_CHANNELS; ++r) rows << QStringLiteral("Ch %1").arg(r);
  _patch_table->setVerticalHeaderLabels(rows);
  _patch_table->horizontalHeader()->setDefaultSectionSize(90);
  _patch_table->setColumnWidth(0, 130);

  for (int r = 0; r < PATCH_CHANNELS; ++r) {
    auto* name = new QLineEdit(QString::fromStdString(s.patch_names[static_cast<std::size_t>(r)]));
    name->setPlaceholderText(QStringLiteral("Ch %1").arg(r + 1));
    name->setStyleSheet(QStringLiteral("background:#1a1a2a; border:1px solid #2a2a3a; border-radius:3px; "
                                       "color:#ddd; padding:2px 6px; font-size:11px;"));
    // The row can be captured as it is: rows are the fixed patch channels, unlike the columns,
    // which follow the outputs.
    QObject::connect(name, &QLineEdit::textChanged, name, [this, r](const QString& text) {
      context_.settings.patch_names[static_cast<std::size_t>(r)] = text.toStdString();
      publish();
    });
    _patch_table->setCellWidget(r, 0, name);
    const auto& routes = s.audio_patch[static_cast<std::size_t>(r)];
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const auto& [id, ch] = columns[i];
      // Items, not cell widgets: four outputs of 64 channels make 2,560 boxes.
      auto* box = new QTableWidgetItem;
      box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      box->setData(ROLE_OUTPUT_ID, QString::fromStdString(id));
      box->setData(ROLE_CHANNEL, ch);
      const bool routed = std::any_of(routes.begin(), routes.end(),
                                      [&](const PatchDestination& route) { return stands_for(route, id, ch); });
      box->setCheckState(routed ? Qt::Checked : Qt::Unchecked);
      _patch_table->setItem(r, static_cast<int>(i) + 1, box);
    }
  }
  _patch_table->setUpdatesEnabled(true);
  filling_grid_ = false;
  // Taken once, when first shown: rebuilt later, a box the operator ticked stays theirs.
  take_patch(retake_grid_);
  // A request from reload covers one build. Later builds take just the values not remembered yet,
  // such as the boxes of an added output.
  retake_grid_ = false;
}

// With `all`, what is shown replaces the remembered values; without it, keys already there are
// left alone. If a box was remembered clear and the operator ticked it, a rebuild draws it ticked
// from its route but the memory stays clear, so follow_patch can still see an edit. Before the
// first build the table has no rows and nothing is taken.
void AudioPreferencesPage::take_patch(bool all) {
  for (int r = 0; r < std::min(PATCH_CHANNELS, _patch_table->rowCount()); ++r) {
    if (auto* name = qobject_cast<QLineEdit*>(_patch_table->cellWidget(r, 0));
        name && (all || !taken_.has(patch_name_key(r)))) {
      taken_.take(patch_name_key(r), name->text());
    }
    for (int column = 1; column < _patch_table->columnCount(); ++column) {
      const QTableWidgetItem* box = _patch_table->item(r, column);
      if (!box) continue;
      const QString key = patch_key(r, box->data(ROLE_OUTPUT_ID).toString().toStdString(), box->data(ROLE_CHANNEL).toInt());
      if (all || !taken_.has(key)) taken_.take(key, box->checkState() == Qt::Checked);
    }
  }
}

void AudioPreferencesPage::on_patch_item_changed(QTableWidgetItem* item) {
  // Changes made while the grid is being filled are not the operator's, and column 0 belongs to
  // the name fields, which have their own handler.
  if (filling_grid_ || !item || item->column() == 0) return;
  const std::string id = item->data(ROLE_OUTPUT_ID).toString().toStdString();
  const int ch = item->data(ROLE_CHANNEL).toInt();
  const int row = item->row();
  // The box's own output and channel, not its column: outputs may have changed since.
  if (row < 0 || row >= PATCH_CHANNELS || !find_output(id)) return;
  set_route(context_.settings, row, id, ch, item->checkState() == Qt::Checked);
  publish();
}

}  // namespace tvx::ui
