/*
 * Shows the host's audio outputs and patch from the local mirror and turns edits into operations
 * for the host; the mirror itself is never written here. The output form remembers the values it
 * loaded, so that only what the user changed is laid over the latest record. The patch grid keeps
 * a queue of patches sent and not yet echoed, and both its display and the next edit start from
 * the newest of them. load() settles that queue before it refreshes the two parts. Widgets are
 * filled under a RoutingFillGuard, which makes the edit handlers ignore the signals this raises.
 */
#include "ui/remote_routing/routing_audio_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <utility>

#include <spdlog/spdlog.h>

#include "cowork/peer_json.h"
#include "cowork/peer_log.h"
#include "i18n/i18n.h"
#include "ui/toolkit/prompts.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

namespace {

constexpr const char* CHANNEL_PROPERTY = "tvx_channel";
// Holds the text a name field was last filled with or last sent. editingFinished also comes when
// focus leaves an untouched field, and the comparison with this text stops a needless operation.
constexpr const char* LOADED_PROPERTY = "tvx_loaded";

// Rows count from 0 and patch channels from 1: row 0 has key "1", row 9 has key "10".
QString patch_key(int row) { return QString::number(row + 1); }

// The host refuses an output update whose count it cannot take: a count it holds from
// elsewhere outside 1..64 goes back at its nearest, or no edit of that output would land.
void take_count_back_within(Json& output) {
  // A missing count is read as 2, which is in range, so the field stays absent. A count of 0
  // becomes 1 and one of 100 becomes 64.
  const std::int64_t count = peer::integer(output, "num_channels").value_or(2);
  if (count < 1 || count > RoutingAudioTab::MAX_CHANNELS) {
    output["num_channels"] = std::clamp<std::int64_t>(count, 1, RoutingAudioTab::MAX_CHANNELS);
  }
}

int channel_count(const Json& output) {
  // The count is not cut to MAX_CHANNELS: an output the host holds with 100 channels shows all
  // 100. The bounds only keep a negative count from passing and the value within int; a missing
  // count is 2.
  return static_cast<int>(std::clamp<std::int64_t>(peer::integer(output, "num_channels").value_or(2), 0, 1 << 16));
}

// A channel's name in an output's "channel_names" (keys in decimal text on the link);
// empty for none.
std::string channel_name(const Json& output, int ch) {
  const Json* names = peer::object(output, "channel_names");
  return names ? peer::text(*names, std::to_string(ch)).value_or(std::string()) : std::string();
}

// The patch as the host can store it: channels "1".."10", each a list of distinct
// channels of listed outputs within their counts. The host refuses a whole patch for
// one entry it cannot store, so entries it would refuse never leave.
Json storable_patch(const Json& patch, const Json& outputs) {
  // A channel absent from the patch stays absent, while one whose entries are all dropped keeps an
  // empty list. Keys outside the grid's rows are not copied.
  Json kept = Json::object();
  if (!patch.is_object()) return kept;
  std::size_t dropped = 0;
  for (int row = 0; row < RoutingAudioTab::PATCH_ROWS; ++row) {
    const std::string key = patch_key(row).toStdString();
    const Json* list = peer::array(patch, key);
    if (!list) continue;
    Json entries = Json::array();
    // Starts empty for each patch channel: two patch channels may feed the same output channel,
    // but one may not list it twice.
    std::set<std::pair<std::string, std::int64_t>> seen;
    for (const Json& entry : *list) {
      const auto output_id = peer::text(entry, "output_id");
      const auto ch = peer::integer(entry, "ch");
      const Json* output = output_id ? record_with_id(outputs, *output_id) : nullptr;
      // The insertion into seen comes last, so only entries that passed the other tests are
      // remembered. With an output of 2 channels, the entries 1, 3, 1 keep the first only: 3 is
      // beyond the count and the second 1 is a duplicate, so dropped ends at 2.
      if (!output || !ch || *ch < 1 || *ch > channel_count(*output) || !seen.emplace(*output_id, *ch).second) {
        ++dropped;
        continue;
      }
      entries.push_back(Json{{"output_id", *output_id}, {"ch", *ch}});
    }
    kept[key] = std::move(entries);
  }
  if (dropped > 0) spdlog::info("[cowork] patch : {} entrée(s) sans sortie ou canal de l'hôte non renvoyée(s)", dropped);
  return kept;
}

Json storable_names(const Json& names) {
  // Names are reduced to the same form before they are sent and when the host's are compared with
  // them, so a key without a usable name cannot prevent a match.
  Json kept = Json::object();
  for (int row = 0; row < RoutingAudioTab::PATCH_ROWS; ++row) {
    const std::string key = patch_key(row).toStdString();
    if (const auto name = peer::text(names, key)) kept[key] = *name;
  }
  return kept;
}

bool routed(const Json& patch, const QString& key, const std::string& output_id, int channel) {
  const Json* list = peer::array(patch, key.toStdString());
  if (!list) return false;
  // An entry without "ch" is read as channel 1, the same default as in _on_patch_check_changed, so
  // the entry that ticks a box is the one that unticking removes.
  return std::any_of(list->begin(), list->end(), [&](const Json& entry) {
    return peer::text(entry, "output_id").value_or(std::string()) == output_id &&
           peer::integer(entry, "ch").value_or(1) == channel;
  });
}

}  // namespace

// The parts start empty because the panes they are given do not exist before the body runs; the
// real ones are assigned below.
RoutingAudioTab::RoutingAudioTab(RoutingTabContext context, QWidget* parent)
    : RoutingTab(std::move(context), parent), outputs_part_(nullptr, [] {}), grid_part_(nullptr, [] {}) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(intro_label(i18n::tr("Sorties audio et patch de la machine hôte. Les modifications sont envoyées à "
                                         "l'hôte et s'appliquent pour tout le monde.")));
  auto* splitter = new QSplitter(Qt::Horizontal);
  layout->addWidget(splitter, 1);

  _outputs_pane = new QWidget;
  auto* left = new QVBoxLayout(_outputs_pane);
  left->setContentsMargins(0, 0, 4, 0);
  left->addWidget(new QLabel(i18n::tr("Sorties audio")));
  _aout_list = new QListWidget;
  left->addWidget(_aout_list, 1);
  auto* buttons = new QHBoxLayout;
  _audio_output_add = routing_button(i18n::tr("+ Sortie"));
  _audio_output_del = routing_button(i18n::tr("Supprimer"));
  buttons->addWidget(_audio_output_add);
  buttons->addWidget(_audio_output_del);
  left->addLayout(buttons);
  auto* group = new QGroupBox(i18n::tr("Sortie sélectionnée"));
  _aout_form = new QFormLayout(group);
  _aout_name = new QLineEdit;
  _aout_form->addRow(i18n::tr("Nom :"), _aout_name);
  _aout_device = new QComboBox;
  _aout_form->addRow(i18n::tr("Interface hôte :"), _aout_device);
  // A half-typed count never reaches the host: it goes when the edit ends; arrows
  // step; a count beyond the host's is refused with it.
  auto* channels = new BoundSpinBox(1, MAX_CHANNELS);
  channels->on_refused = [this](const QString& why) { say_refused(why); };
  _aout_channels = channels;
  _aout_form->addRow(i18n::tr("Canaux :"), _aout_channels);
  left->addWidget(group);
  splitter->addWidget(_outputs_pane);

  _grid_pane = new QWidget;
  auto* right = new QVBoxLayout(_grid_pane);
  right->setContentsMargins(4, 0, 0, 0);
  auto* grid_title = new QLabel(i18n::tr("Patch (cocher pour router un canal patch vers une sortie audio de l'hôte)"));
  grid_title->setWordWrap(true);
  right->addWidget(grid_title);
  _patch_table = new QTableWidget;
  _patch_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  _patch_table->verticalHeader()->setDefaultSectionSize(PATCH_ROW_HEIGHT);
  _patch_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  right->addWidget(_patch_table, 1);
  splitter->addWidget(_grid_pane);
  splitter->setSizes({220, 420});

  outputs_part_ = DeferredPart(
      _outputs_pane, [this] { reload_outputs(); },
      [this] { rename_rows(_aout_list, mirror()._audio_outputs, i18n::tr("Sortie Audio")); });
  grid_part_ = DeferredPart(_grid_pane, [this] { _refresh_patch_grid(); });

  // Runs before the connections: it leaves the form empty and disabled and gives the loaded values
  // a first state to compare with.
  _load_audio_output(-1);
  connect(_aout_list, &QListWidget::currentRowChanged, this, [this](int row) { _load_audio_output(row); });
  connect(_audio_output_add, &QPushButton::clicked, this, [this] { _add_audio_output(); });
  connect(_audio_output_del, &QPushButton::clicked, this, [this] { _del_audio_output(); });
  connect(_aout_name, &QLineEdit::editingFinished, this, [this] { _save_audio_output(); });
  // This signal and the spin box's valueChanged also fire when code sets the widget, not only on a
  // user's edit. _save_audio_output relies on updating() to tell the two apart.
  connect(_aout_device, &QComboBox::currentIndexChanged, this, [this] { _save_audio_output(); });
  connect(_aout_channels, &QSpinBox::valueChanged, this, [this] { _save_audio_output(); });
}

void RoutingAudioTab::load(const RoutingChanges& changed) {
  // Settles the queue before anything is drawn. Its size is enough to detect a change, since
  // take_patch_echo only removes. When a sent patch is given up, the host's patch may not have
  // changed at all, yet the grid must go back to it.
  const bool queue_changed = [this] {
    const std::size_t before = sent_patches_.size();
    take_patch_echo();
    return sent_patches_.size() != before;
  }();
  outputs_part_.load(changed.audio_outputs);
  // The outputs matter to the grid too: its columns and headers come from them.
  grid_part_.load(changed.audio_outputs || changed.audio_patch || queue_changed);
}

void RoutingAudioTab::set_editable(bool editable) {
  editable_ = editable;
  _audio_output_add->setEnabled(editable);
  _audio_output_del->setEnabled(editable);
  // Loading the current row again applies the new state to the form's fields and rebuilds the
  // channel name fields with it.
  _load_audio_output(_aout_list->currentRow());
  const RoutingFillGuard guard(updating_counter());
  _refresh_patch_grid();
}

void RoutingAudioTab::host_refused(const QString& op_type) {
  // An empty type does not tell which operation was refused, so it counts as a patch refusal. The
  // whole queue goes, because each waiting patch was built on the one before it.
  if (op_type.isEmpty() || op_type == QLatin1String("set_audio_patch")) sent_patches_.clear();
}

// ---- outputs --------------------------------------------------------------------------

void RoutingAudioTab::reload_outputs() {
  reload_id_list(_aout_list, mirror()._audio_outputs, i18n::tr("Sortie Audio"),
                 [this](int row) { _load_audio_output(row); });
}

// Looked up by id at each use: the host may have changed, moved or removed the output since the
// form was filled. Null once it is gone.
const Json* RoutingAudioTab::shown_record() const { return record_with_id(mirror()._audio_outputs, shown_output_); }

void RoutingAudioTab::fill_devices(qlonglong shown) {
  // Clearing and filling the list fires currentIndexChanged, so the caller must hold a fill guard.
  // Each item's data is the host's device index, and -1 stands for the system's default device.
  _aout_device->clear();
  _aout_device->addItem(i18n::tr("(Sortie par défaut du système hôte)"), QVariant::fromValue<qlonglong>(-1));
  for (const Json& device : mirror()._audio_devices) {
    const auto index = peer::integer(device, "index");
    if (!index) continue;  // no index to send back
    const QString name = qs(peer::text(device, "name").value_or("?"));
    _aout_device->addItem(QStringLiteral("%1  [%2 ch]").arg(name).arg(peer::integer(device, "max_output_channels").value_or(0)),
                          QVariant::fromValue<qlonglong>(*index));
  }
  // A device the host does not list now (unplugged) stays the output's.
  if (_aout_device->findData(QVariant::fromValue(shown)) < 0) {
    // With device 7 not listed, an "(inconnu : 7)" item carrying 7 is added. The caller's findData
    // then always finds a row, and saving another field does not alter the device.
    _aout_device->addItem(i18n::tr("(inconnu : %1)").arg(shown), QVariant::fromValue(shown));
  }
}

void RoutingAudioTab::_load_audio_output(int row) {
  // Setting the device and the count below would otherwise come back as edits and be sent to the
  // host.
  const RoutingFillGuard guard(updating_counter());
  const std::string previous = shown_output_;
  shown_output_ = row_id(_aout_list, row);
  // Names waiting for an echo belong to one output and must not be sent with another. A reload of
  // the same output keeps them.
  if (shown_output_ != previous) typed_channel_names_.clear();
  const Json* record = shown_record();
  if (!record) {
    shown_output_.clear();
    typed_channel_names_.clear();
    _aout_name->clear();
    _aout_name->setEnabled(false);
    _aout_device->setEnabled(false);
    _aout_channels->setEnabled(false);
    _refresh_channel_name_edits(nullptr);
  } else {
    _aout_name->setText(qs(peer::text(*record, "name").value_or(std::string())));
    const qlonglong device = peer::integer(*record, "device_index").value_or(-1);
    fill_devices(device);
    _aout_device->setCurrentIndex(_aout_device->findData(QVariant::fromValue(device)));
    // The box cannot show a count outside its range: 100 appears as 64. The loaded count is read
    // from the box afterwards, so this clamping is not taken for an edit.
    _aout_channels->setValue(std::clamp(channel_count(*record), 1, MAX_CHANNELS));
    _aout_name->setEnabled(true);
    _aout_name->setReadOnly(!editable_);
    _aout_device->setEnabled(editable_);
    _aout_channels->setEnabled(editable_);
    // Names the host now holds are no longer waiting.
    std::erase_if(typed_channel_names_, [record](const auto& typed) { return channel_name(*record, typed.first) == typed.second; });
    _refresh_channel_name_edits(record);
  }
  // Read back from the widgets and not from the record, so later comparisons see only what the
  // user changed, not a difference in how a value is shown.
  loaded_name_ = _aout_name->text();
  loaded_device_ = _aout_device->currentData();
  loaded_channels_ = _aout_channels->value();
}

// Both callers hold a fill guard, so a field that ends its edit because it is being removed sends
// nothing. The fields are made anew each time, as their number follows the count.
void RoutingAudioTab::_refresh_channel_name_edits(const Json* output) {
  if (_aout_chnames_grp) {
    _aout_form->removeRow(_aout_chnames_grp);  // deletes the group and its fields
    _aout_chnames_grp = nullptr;
  }
  if (!output) return;
  _aout_chnames_grp = new QGroupBox(i18n::tr("Noms des canaux physiques"));
  auto* form = new QFormLayout(_aout_chnames_grp);
  const int count = channel_count(*output);
  for (int ch = 1; ch <= count; ++ch) {
    // A name typed here wins over the record until the host's record holds the same one; otherwise
    // a reload in between would show the old name again.
    const auto typed = typed_channel_names_.find(ch);
    const QString shown = qs(typed != typed_channel_names_.end() ? typed->second : channel_name(*output, ch));
    auto* field = new QLineEdit(shown);
    field->setPlaceholderText(QStringLiteral("Ch %1").arg(ch));
    field->setReadOnly(!editable_);
    field->setProperty(CHANNEL_PROPERTY, ch);
    field->setProperty(LOADED_PROPERTY, shown);
    form->addRow(i18n::tr("Canal") + QStringLiteral(" %1 :").arg(ch), field);
    connect(field, &QLineEdit::editingFinished, this, [this, ch, field] { _on_channel_name_changed(ch, field); });
  }
  _aout_form->addRow(_aout_chnames_grp);
}

void RoutingAudioTab::_on_channel_name_changed(int ch, QLineEdit* field) {
  if (updating() || !editable_ || shown_output_.empty()) return;
  const Json* latest = shown_record();
  if (!latest) return;
  if (field->text() == field->property(LOADED_PROPERTY).toString()) return;
  // Marked before sending, so that Enter followed by the loss of focus sends the name once.
  field->setProperty(LOADED_PROPERTY, field->text());
  typed_channel_names_[ch] = field->text().trimmed().toStdString();
  // The operation carries the whole record, so it starts from the latest one: fields changed
  // elsewhere since the form was filled are kept.
  Json output = *latest;
  Json names = output.contains("channel_names") && output["channel_names"].is_object() ? output["channel_names"]
                                                                                        : Json::object();
  // The names typed before this one and not yet echoed go with it.
  for (const auto& [channel, name] : typed_channel_names_) names[std::to_string(channel)] = name;
  output["channel_names"] = std::move(names);
  take_count_back_within(output);
  submit_op(Json{{"type", "update_audio_output"}, {"id", shown_output_}, {"output", std::move(output)}});
}

// Sends the latest record with only the fields edited here replaced. If the device was changed
// elsewhere while the name was typed here, the record sent has that device and the new name.
void RoutingAudioTab::_save_audio_output() {
  if (updating() || !editable_ || shown_output_.empty()) return;
  const Json* latest = shown_record();
  if (!latest) {
    spdlog::info("[cowork] sortie audio {} retirée par l'hôte : modification non envoyée", log_text(shown_output_));
    return;
  }
  Json output = *latest;
  bool changed = false;
  if (_aout_name->text() != loaded_name_) {
    const QString name = _aout_name->text().trimmed();
    // A name left blank is replaced by the default one; the host is never sent an empty name from
    // here.
    output["name"] = (name.isEmpty() ? i18n::tr("Sortie Audio") : name).toStdString();
    changed = true;
  }
  if (_aout_device->currentData() != loaded_device_) {
    const QVariant device = _aout_device->currentData();
    // With no item selected the data is invalid, and the system's default device is sent.
    output["device_index"] = device.isValid() ? device.toLongLong() : -1;
    changed = true;
  }
  const bool count_changed = _aout_channels->value() != loaded_channels_;
  if (count_changed) {
    output["num_channels"] = _aout_channels->value();
    changed = true;
  }
  if (!changed) return;
  take_count_back_within(output);
  // This update is built on a record that may not yet hold the names just typed; without them it
  // would overwrite the earlier update with the old names.
  if (!typed_channel_names_.empty()) {
    Json names = output.contains("channel_names") && output["channel_names"].is_object() ? output["channel_names"]
                                                                                          : Json::object();
    for (const auto& [channel, name] : typed_channel_names_) names[std::to_string(channel)] = name;
    output["channel_names"] = std::move(names);
  }
  // What is sent now counts as loaded, so the next signal from an unchanged field finds nothing to
  // send.
  loaded_name_ = _aout_name->text();
  loaded_device_ = _aout_device->currentData();
  loaded_channels_ = _aout_channels->value();
  // A new count shows its name fields before the host answers.
  if (count_changed) {
    const RoutingFillGuard guard(updating_counter());
    // Reads the new count from the edited copy, as the mirror still has the old one: going from 2
    // to 4 shows the fields of channels 3 and 4 at once. It must come before the copy is moved
    // into the operation.
    _refresh_channel_name_edits(&output);
  }
  submit_op(Json{{"type", "update_audio_output"}, {"id", shown_output_}, {"output", std::move(output)}});
}

void RoutingAudioTab::_add_audio_output() {
  if (!editable_) return;
  // The id is made here, but nothing is added to the list: the row appears once the mirror holds
  // the output.
  submit_op(Json{{"type", "add_audio_output"},
                 {"output", Json{{"id", new_uuid4()},
                                 {"name", i18n::tr("Sortie Audio").toStdString()},
                                 {"device_index", -1},
                                 {"num_channels", 2}}}});
}

void RoutingAudioTab::_del_audio_output() {
  if (!editable_) return;
  // The id is copied because the confirmation is modal and the host's state may change while it is
  // open. The record is read before the question and not used after it.
  const std::string id = row_id(_aout_list, _aout_list->currentRow());
  const Json* record = record_with_id(mirror()._audio_outputs, id);
  if (!record) return;
  const QString text = i18n::tr("Supprimer la sortie audio « %1 » de la machine hôte ? Le patch ne l'utilisera plus.")
                           .arg(qs(peer::text(*record, "name").value_or(std::string())));
  if (!confirm_removal(prompts(), this, i18n::tr("Supprimer la sortie audio"), text)) return;
  submit_op(Json{{"type", "remove_audio_output"}, {"id", id}});
}

// ---- patch grid -----------------------------------------------------------------------

std::vector<RoutingAudioTab::PatchColumn> RoutingAudioTab::_audio_patch_cols() const {
  // Columns follow the mirror's order of outputs, then the channels upwards: outputs A with 2
  // channels and B with 1 give A1, A2, B1. An output with a count of 0 has no column.
  std::vector<PatchColumn> columns;
  for (const Json& output : mirror()._audio_outputs) {
    const std::string id = id_of(output);
    for (int ch = 1; ch <= channel_count(output); ++ch) columns.push_back(PatchColumn{id, ch});
  }
  return columns;
}

const RoutingAudioTab::SentPatch* RoutingAudioTab::shown_patch() const {
  // The newest patch contains the edits of those before it. The pointer leads into the queue and
  // is no longer valid once the queue changes.
  return sent_patches_.empty() ? nullptr : &sent_patches_.back();
}

void RoutingAudioTab::take_patch_echo() {
  if (sent_patches_.empty()) return;
  const auto echoed = std::find_if(sent_patches_.begin(), sent_patches_.end(), [this](const SentPatch& sent) {
    // The host's side goes through the same filters as what was sent. Entries the filters drop
    // would otherwise make an accepted patch look different from its echo. Patch and names must
    // both match, since they travel together.
    return same_value(sent.patch, storable_patch(mirror()._audio_patch, mirror()._audio_outputs)) &&
           same_value(sent.names, storable_names(mirror()._patch_names));
  });
  if (echoed != sent_patches_.end()) {
    // The host has moved past everything sent before the echoed patch. With three waiting and the
    // second echoed, the first two go and the third is still shown.
    sent_patches_.erase(sent_patches_.begin(), echoed + 1);
    return;
  }
  // None echoed: those a later state did not echo were refused or overtaken, and the
  // grid shows the host's patch again; those sent since the last state may be on
  // their way.
  const std::uint64_t taken = mirror()._states_taken;
  // With 5 states taken, a patch sent after state 4 has seen a newer state without its echo and
  // goes; one sent after state 5 stays.
  std::erase_if(sent_patches_, [taken](const SentPatch& sent) { return sent.after_state < taken; });
}

// Both arguments are taken by value: callers often pass a patch that lives in the queue, and
// adding to the queue may move its elements.
void RoutingAudioTab::send_patch(Json patch, Json names) {
  patch = storable_patch(patch, mirror()._audio_outputs);
  names = storable_names(names);
  // The copies for the queue are made before the moves below, which leave both values emptied.
  // What is queued is the filtered form, the one that take_patch_echo compares.
  sent_patches_.push_back(SentPatch{patch, names, mirror()._states_taken});
  submit_op(Json{{"type", "set_audio_patch"}, {"patch", std::move(patch)}, {"patch_names", std::move(names)}});
}

void RoutingAudioTab::_refresh_patch_grid() {
  const RoutingFillGuard guard(updating_counter());
  const SentPatch* pending = shown_patch();
  // The host's patch lags behind the user's clicks; drawing it while one is waiting would untick a
  // box just ticked.
  const Json& patch = pending ? pending->patch : mirror()._audio_patch;
  const Json& names = pending ? pending->names : mirror()._patch_names;
  const std::vector<PatchColumn> columns = _audio_patch_cols();

  QStringList headers{i18n::tr("Canal patch")};
  for (const PatchColumn& column : columns) {
    const Json* output = record_with_id(mirror()._audio_outputs, column.output_id);
    const std::string label = output ? channel_name(*output, column.channel) : std::string();
    // Two lines for each column: the output's name, then the physical channel's own name or "Ch n"
    // when it has none.
    headers << qs(output ? peer::text(*output, "name").value_or("Sortie") : std::string("Sortie")) + QLatin1Char('\n') +
                   (label.empty() ? QStringLiteral("Ch %1").arg(column.channel) : qs(label));
  }
  // The same columns: the boxes keep their bindings and only their states change.
  const bool same_columns = _patch_table->rowCount() == PATCH_ROWS && columns == built_columns_;
  _patch_table->setUpdatesEnabled(false);
  // Hidden while its cells are replaced: each cell widget removed or made while the
  // table shows costs hide and show events of its own.
  const bool shown = _patch_table->isVisible();
  if (!same_columns && shown) _patch_table->hide();
  if (!same_columns) {
    // The map holds plain pointers to boxes that the next line deletes, so it is emptied first.
    boxes_.clear();
    _patch_table->setRowCount(0);  // every cell widget of the previous grid goes
    _patch_table->setColumnCount(0);
    _patch_table->setRowCount(PATCH_ROWS);
    _patch_table->setColumnCount(static_cast<int>(columns.size()) + 1);
    QStringList rows;
    for (int row = 0; row < PATCH_ROWS; ++row) rows << QStringLiteral("Ch %1").arg(row + 1);
    _patch_table->setVerticalHeaderLabels(rows);
    _patch_table->horizontalHeader()->setDefaultSectionSize(CHANNEL_COLUMN_WIDTH);
    built_columns_ = columns;
  }
  _patch_table->setHorizontalHeaderLabels(headers);
  _patch_table->setColumnWidth(0, NAME_COLUMN_WIDTH);

  for (int row = 0; row < PATCH_ROWS; ++row) {
    const QString key = patch_key(row);
    const QString name = qs(peer::text(names, key.toStdString()).value_or(std::string()));
    // Null after a rebuild, which has removed the old cells; otherwise the existing field is
    // reused.
    auto* field = qobject_cast<QLineEdit*>(_patch_table->cellWidget(row, 0));
    if (!field) {
      field = new QLineEdit(name);
      field->setPlaceholderText(QStringLiteral("Ch %1").arg(row + 1));
      field->setProperty(LOADED_PROPERTY, name);
      connect(field, &QLineEdit::editingFinished, this, [this, key, field] { _on_patch_name_changed(key, field); });
      _patch_table->setCellWidget(row, 0, field);
    } else if (!field->hasFocus()) {
      // Reached only for a field without focus: a name being typed is not overwritten by a state
      // arriving from the host, and its remembered text stays too, so the edit is still seen as a
      // change when it ends.
      field->setText(name);
      field->setProperty(LOADED_PROPERTY, name);
    }
    field->setReadOnly(!editable_);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const PatchColumn& column = columns[c];
      const bool on = routed(patch, key, column.output_id, column.channel);
      if (same_columns) {
        // With the columns unchanged, each crossing has its box from the last rebuild; at() would
        // throw if the map and built_columns_ ever disagreed.
        QCheckBox* box = boxes_.at({row, column.output_id, column.channel});
        const QSignalBlocker blocker(box);
        box->setChecked(on);
        box->setEnabled(editable_);
        continue;
      }
      // The box sits in a holder widget so that it can be centred. The table's cellWidget()
      // therefore returns the holder, and the box itself is reached through boxes_.
      auto* cell = new QWidget;
      auto* centre = new QHBoxLayout(cell);
      centre->setContentsMargins(0, 0, 0, 0);
      centre->setAlignment(Qt::AlignCenter);
      auto* box = new QCheckBox;
      // Set before the connection below, so the first state raises no edit.
      box->setChecked(on);
      box->setEnabled(editable_);
      centre->addWidget(box);
      boxes_[{row, column.output_id, column.channel}] = box;
      // Bound to the crossing it was drawn for, whatever the host publishes before a click.
      connect(box, &QCheckBox::toggled, this, [this, key, id = column.output_id, ch = column.channel](bool checked) {
        _on_patch_check_changed(key, id, ch, checked);
      });
      // Column 0 holds the name fields, so output column c is table column c + 1.
      _patch_table->setCellWidget(row, static_cast<int>(c) + 1, cell);
    }
  }
  _patch_table->setUpdatesEnabled(true);
  if (!same_columns && shown) _patch_table->show();
}

QCheckBox* RoutingAudioTab::patch_box(int row, const std::string& output_id, int channel) const {
  // A crossing that is not in the grid gives null and adds nothing to the map.
  const auto found = boxes_.find({row, output_id, channel});
  return found == boxes_.end() ? nullptr : found->second;
}

void RoutingAudioTab::_on_patch_name_changed(const QString& ch_key, QLineEdit* edit) {
  if (updating() || !editable_) return;
  if (edit->text() == edit->property(LOADED_PROPERTY).toString()) return;
  edit->setProperty(LOADED_PROPERTY, edit->text());
  // Starts from the newest patch sent, if one is waiting, so that edits made before the host
  // answers add up. Started from the mirror, a second edit would undo the first.
  const SentPatch* base = shown_patch();
  Json names = base ? base->names : mirror()._patch_names;
  if (!names.is_object()) names = Json::object();
  names[ch_key.toStdString()] = edit->text().toStdString();
  // The operation replaces patch and names together, so the routing goes along unchanged when only
  // a name was edited.
  send_patch(base ? base->patch : mirror()._audio_patch, std::move(names));
}

void RoutingAudioTab::_on_patch_check_changed(const QString& ch_key, const std::string& output_id, int channel,
                                              bool checked) {
  if (updating()) return;
  if (!editable_) return;
  const SentPatch* base = shown_patch();
  Json patch = base ? base->patch : mirror()._audio_patch;
  if (!patch.is_object()) patch = Json::object();
  const std::string key = ch_key.toStdString();
  Json list = patch.contains(key) && patch[key].is_array() ? patch[key] : Json::array();
  // The crossing is first taken out, then added again if ticked, so it is never listed twice. From
  // A1, A2, unticking A1 leaves A2; ticking it again gives A2, A1. Unticking the last one leaves
  // an empty list under the key.
  Json kept = Json::array();
  for (const Json& entry : list) {
    const bool same = peer::text(entry, "output_id").value_or(std::string()) == output_id &&
                      peer::integer(entry, "ch").value_or(1) == channel;
    if (!same) kept.push_back(entry);
  }
  if (checked) kept.push_back(Json{{"output_id", output_id}, {"ch", channel}});
  patch[key] = std::move(kept);
  send_patch(std::move(patch), base ? base->names : mirror()._patch_names);
}

}  // namespace tvx::ui
