/*
 * Fills three groups of widgets from a MIDI cue (output, console bank, raw messages) and writes
 * the operator's edits back to it. One page object holds the cue and guarded pointers to its
 * widgets; build() creates and fills the widgets first and then connects most signals, so that
 * showing a cue is not taken for editing it. A handler reads its widget and passes a write to the
 * panel, and what depends on the new value is refreshed only if that write was accepted. The cue's
 * bank key decides whether the bank parameters or the raw messages show. Refilling the command
 * list, the parameter rows and the message list is kept away from the handlers by a flag or by
 * blocked signals.
 */
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "core/models/cue_messages.h"
#include "core/models/enum_values.h"
#include "core/models/json_values.h"
#include "core/models/text_caps.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "midi/midi_banks.h"
#include "midi/midi_encoding.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/message_pages.h"
#include "ui/inspector_control/midi_ports.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {
namespace {

// Long bank and patch names must not widen the inspector's column.
QComboBox* narrow_combo() {
  auto* box = new QComboBox;
  // With this policy the width comes from the minimum length set on the next line plus room for an
  // icon, not from the longest item; each call needs the other.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(12);
  return box;
}
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Compares keys down the bank table and returns a pointer into it, which the caller does not own.
// Null stands for manual mode, an unknown bank or an unknown command alike.
const BankCommand* find_command(const std::string& bank_key, const std::string& action_key) {
  if (bank_key.empty()) return nullptr;
  for (const auto& [key, bank] : MIDI_BANKS()) {
    if (key != bank_key) continue;
    for (const BankCommand& command : bank.commands) {
      if (command.key == action_key) return &command;
    }
    // The bank matched but lacks this command: the search ends, and a command with the same key in
    // another bank is not taken for it.
    return nullptr;
  }
  return nullptr;
}

// Null for a key the table does not hold; repopulate_actions then leaves the command list empty.
const DeviceBank* find_bank(const std::string& bank_key) {
  for (const auto& [key, bank] : MIDI_BANKS()) {
    if (key == bank_key) return &bank;
  }
  return nullptr;
}

// An integer typed with blanks around it; nothing for any other text.
std::optional<std::int64_t> read_integer(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // from_chars does not accept a leading plus, so "+12" is read as "12".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12a" stops at the letter and gives nothing, and so does a
  // number too large for 64 bits.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Cuts towards zero, so 2.9 gives 2 and -2.9 gives -2. The bounds come before the cast because
// converting a double outside the integer's range is undefined; infinities and NaN give 0.
std::int64_t truncated(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<std::int64_t>(std::clamp(std::trunc(value), -1e15, 1e15));
}

// The value an "int" field starts from: the stored one when it reads as an integer,
// else the table's default.
std::int64_t int_field_value(const MidiParamValue* stored, const BankParam& param) {
  if (stored) {
    if (const auto* i = std::get_if<std::int64_t>(stored)) return *i;
    if (const auto* text = std::get_if<std::string>(stored)) {
      if (const auto i = read_integer(*text)) return *i;
    }
  }
  // Reached when nothing is stored or when the stored text is no integer, such as "1.5". The
  // default may be written as a decimal and is cut towards zero; one that is no number gives 0.
  if (const auto d = read_decimal_field(param.default_value)) return truncated(*d);
  return 0;
}

// The text a non-integer field starts from: the table's default if the cue stores nothing, a
// stored integer in digits, else the stored text. The last line relies on the variant holding only
// an integer or a text, since std::get throws otherwise.
std::string param_text(const MidiParamValue* stored, const BankParam& param) {
  if (!stored) return param.default_value;
  if (const auto* i = std::get_if<std::int64_t>(stored)) return std::to_string(*i);
  return std::get<std::string>(*stored);
}

// The page's handlers, bound to its cue; a child of the page's first group, so it goes
// with the page.
class MidiPage : public QObject {
 public:
  // Keeps a reference to the panel, which must outlive the page, and a share in the cue, so that
  // the cue stays alive as long as a handler can run.
  MidiPage(InspectorPanel& panel, std::shared_ptr<MidiCue> cue) : panel_(panel), cue_(std::move(cue)) {}

  // Called once, right after construction: until then the widget pointers are null and the page
  // has no parent to delete it.
  void build(QVBoxLayout* layout);

 private:
  QGroupBox* build_output_group();
  QGroupBox* build_bank_group();
  QGroupBox* build_message_group();
  void add_row(QFormLayout* form, const char* label, QWidget* field, QPointer<QLabel>& label_widget);

  // Through the open show's door: `write` runs once it accepts the edit.
  bool change(const std::function<void()>& write) { return panel_.change(write); }

  void apply_transport_visibility();
  void on_transport();
  void on_port();
  void on_tcp_patch();
  void on_tcp_host();
  void on_tcp_port();

  void repopulate_actions();
  // `preset` holds the values to show; a parameter missing from it starts from the table's
  // default.
  void repopulate_params(const std::string& action_key, const OrderedMap<MidiParamValue>& preset);
  void apply_bank_visibility();
  void auto_rename(const std::string& old_bank, const std::string& old_action);
  void write_param(const std::string& name, MidiParamValue value);
  void on_bank();
  void on_action();

  // Rebuilds the list from the cue and makes `current` its current row; -1 leaves no message
  // selected.
  void refresh_list(int current = -1);
  void load_message(const MidiMessage& msg);
  void show_sysex_state();
  void on_select();
  void save_msg();
  void add_msg();
  void del_msg();

  InspectorPanel& panel_;
  std::shared_ptr<MidiCue> cue_;
  // True while repopulate_actions refills the command list; on_action then ignores the index
  // changes that this causes.
  bool updating_actions_ = false;

  // These pointers do not own their widgets, which belong to the groups and turn the pointers null
  // when they are deleted.
  QPointer<QComboBox> transport_;
  QPointer<QComboBox> port_;
  QPointer<QLabel> port_label_;
  QPointer<QComboBox> tcp_patch_;
  QPointer<QLabel> tcp_patch_label_;
  QPointer<QLineEdit> tcp_host_;
  QPointer<QLabel> tcp_host_label_;
  QPointer<DragSpinBox> tcp_port_;
  QPointer<QLabel> tcp_port_label_;

  QPointer<QComboBox> bank_;
  QPointer<QComboBox> action_;
  QPointer<QLabel> action_label_;
  QPointer<QWidget> params_widget_;
  QPointer<QFormLayout> params_form_;
  // The parameter fields now on screen, by parameter name; emptied whenever the rows are rebuilt.
  std::map<std::string, QPointer<QWidget>> param_widgets_;

  QPointer<QGroupBox> msg_grp_;
  QPointer<QListWidget> msg_list_;
  QPointer<QComboBox> type_;
  QPointer<DragSpinBox> ch_;
  QPointer<DragSpinBox> b1_;
  QPointer<DragSpinBox> b2_;
  QPointer<QLineEdit> sysex_;
  QPointer<QLabel> sysex_state_;
  QPointer<DragSpinBox> nrpn_msb_;
  QPointer<DragSpinBox> nrpn_lsb_;
  QPointer<DragSpinBox> data_msb_;
  QPointer<DragSpinBox> data_lsb_;
};

// Builds the label itself rather than passing a text to the form, so that the caller can later
// hide the label along with its field.
void MidiPage::add_row(QFormLayout* form, const char* label, QWidget* field, QPointer<QLabel>& label_widget) {
  label_widget = new QLabel(i18n::tr(label));
  form->addRow(label_widget, field);
}

QGroupBox* MidiPage::build_output_group() {
  auto* group = new QGroupBox(i18n::tr("Sortie MIDI"));
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

  transport_ = narrow_combo();
  transport_->addItem(i18n::tr("Port MIDI local"), qs(MidiCue::TRANSPORT_LOCAL));
  transport_->addItem(i18n::tr("Console réseau (TCP)"), qs(MidiCue::TRANSPORT_TCP));
  // A cue that stores no transport counts as local. The view points into the cue's own string, so
  // it is used at once and not kept.
  const std::string_view transport = cue_->transport.empty() ? MidiCue::TRANSPORT_LOCAL : cue_->transport;
  // A transport the list does not know shows as the first item; the cue keeps its value until the
  // operator chooses another.
  if (!select_by_data(transport_, qs(transport))) transport_->setCurrentIndex(0);
  form->addRow(i18n::tr("Transport:"), transport_);

  // A port that is not plugged now stays chosen, marked absent: an unrelated edit must
  // not store another port.
  port_ = narrow_combo();
  const std::vector<std::string> ports = midi_output_ports();
  for (const std::string& name : ports) port_->addItem(qs(name), qs(name));
  // This item has no data, which is how on_port tells it from a real port.
  if (ports.empty()) port_->addItem(i18n::tr("(aucun port MIDI)"));
  if (!cue_->port_name.empty()) {
    select_keeping_value(port_, qs(cue_->port_name), absent_item_text(qs(cue_->port_name)));
  }
  add_row(form, "Port:", port_, port_label_);

  tcp_patch_ = narrow_combo();
  // The empty id stands for manual mode, where the address and port fields are the cue's own.
  tcp_patch_->addItem(i18n::tr("(manuel - IP/port direct)"), QString());
  for (const auto& slot : Settings::get().midi_tcp_patches) {
    // A slot with neither address nor name has nothing to show. With a name alone it is listed by
    // that name; with an address alone it gets a general title followed by the address and port.
    if (slot->destination.empty() && slot->name.empty()) continue;
    QString text = slot->name.empty() ? i18n::tr("Console MIDI") : qs(slot->name);
    if (!slot->destination.empty()) text += QStringLiteral("  [%1:%2]").arg(qs(slot->destination)).arg(slot->port);
    tcp_patch_->addItem(text, qs(slot->id));
  }
  if (!cue_->tcp_patch_id.empty()) {
    select_keeping_value(tcp_patch_, qs(cue_->tcp_patch_id), absent_item_text(qs(cue_->tcp_patch_id)));
  }
  add_row(form, "Patch:", tcp_patch_, tcp_patch_label_);

  tcp_host_ = new QLineEdit(qs(cue_->tcp_host));
  tcp_host_->setMaxLength(int(MAX_HOST_CHARS));
  tcp_host_->setPlaceholderText(QStringLiteral("192.168.1.50"));
  add_row(form, "IP console:", tcp_host_, tcp_host_label_);

  tcp_port_ = new DragSpinBox;
  tcp_port_->setRange(1, 65535);
  // Zero means that no port is stored. The field starts at 1 and would raise a zero to 1, so the
  // default port is shown instead.
  tcp_port_->setValue(cue_->tcp_port == 0 ? MidiCue::DEFAULT_TCP_PORT : cue_->tcp_port);
  add_row(form, "Port TCP:", tcp_port_, tcp_port_label_);

  // Needs every row above to exist, as it shows or hides them all.
  apply_transport_visibility();

  panel_.keep_page_widget("_midi_transport", transport_);
  panel_.keep_page_widget("_midi_port", port_);
  panel_.keep_page_widget("_midi_port_label", port_label_);
  panel_.keep_page_widget("_midi_tcp_patch", tcp_patch_);
  panel_.keep_page_widget("_midi_tcp_patch_label", tcp_patch_label_);
  panel_.keep_page_widget("_midi_tcp_host", tcp_host_);
  panel_.keep_page_widget("_midi_tcp_host_label", tcp_host_label_);
  panel_.keep_page_widget("_midi_tcp_port", tcp_port_);
  panel_.keep_page_widget("_midi_tcp_port_label", tcp_port_label_);
  return group;
}

// Fills and selects the bank only. The command list and the parameter form stay empty here;
// build() fills them once all three groups exist.
QGroupBox* MidiPage::build_bank_group() {
  auto* group = new QGroupBox(i18n::tr("Banque MIDI (facultatif)"));
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

  bank_ = narrow_combo();
  bank_->addItem(i18n::tr("(manuel - messages bruts)"), QString());
  // Item flags are reached through the standard item model that a combo box uses by default.
  // Should the cast give null, the headings are still added but stay selectable.
  auto* model = qobject_cast<QStandardItemModel*>(bank_->model());
  for (const midi_banks::BankGroup& bank_group : midi_banks::banks_grouped()) {
    if (!bank_group.label.empty()) {
      bank_->addItem(QStringLiteral("— %1 —").arg(i18n::tr(bank_group.label)));
      // A heading: neither selectable nor chosen.
      if (model) model->item(bank_->count() - 1)->setFlags(Qt::NoItemFlags);
    }
    for (const auto& [key, bank] : bank_group.banks) {
      // An empty key would collide with the manual entry above, whose data is empty too.
      if (!key.empty()) bank_->addItem(qs(bank->name), qs(key));
    }
  }
  if (!select_by_data(bank_, qs(cue_->midi_bank))) bank_->setCurrentIndex(0);
  form->addRow(i18n::tr("Banque:"), bank_);

  action_ = narrow_combo();
  action_label_ = new QLabel(i18n::tr("Commande:"));
  form->addRow(action_label_, action_);

  // The rows sit in a widget of their own, so that one call hides them all and they can be rebuilt
  // without touching the bank and command rows.
  params_widget_ = new QWidget;
  params_form_ = new QFormLayout(params_widget_);
  params_form_->setContentsMargins(0, 0, 0, 0);
  params_form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->addRow(params_widget_);

  panel_.keep_page_widget("_midi_bank_combo", bank_);
  panel_.keep_page_widget("_midi_action_combo", action_);
  panel_.keep_page_widget("_midi_action_label", action_label_);
  panel_.keep_page_widget("_midi_params_widget", params_widget_);
  return group;
}

// Both bounds are included. The callers use 0 to 127, the range of a MIDI data byte, and 1 to 16
// for the channel as operators count it.
DragSpinBox* byte_field(int low, int high) {
  auto* field = new DragSpinBox;
  field->setRange(low, high);
  return field;
}

QGroupBox* MidiPage::build_message_group() {
  msg_grp_ = new QGroupBox(i18n::tr("Messages"));
  auto* column = new QVBoxLayout(msg_grp_);

  msg_list_ = new QListWidget;
  msg_list_->setMaximumHeight(100);
  column->addWidget(msg_list_);

  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(i18n::tr("+ Ajouter"));
  auto* del = new QPushButton(i18n::tr("- Supprimer"));
  buttons->addWidget(add);
  buttons->addWidget(del);
  column->addLayout(buttons);

  auto* editor = new QFormLayout;
  editor->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  type_ = narrow_combo();
  // The items are the stored texts of the enum, untranslated, because load_message and save_msg
  // find the type by that text.
  for (std::string_view value : EnumValues<MidiMessageType>::values) type_->addItem(qs(value));
  ch_ = byte_field(1, 16);
  b1_ = byte_field(0, 127);
  b2_ = byte_field(0, 127);
  sysex_ = new QLineEdit;
  sysex_->setMaxLength(int(MAX_MESSAGE_BYTES));
  sysex_->setPlaceholderText(QStringLiteral("F0 41 10 ... F7"));
  // The engine refuses a malformed SysEx when the cue runs; the operator sees it here.
  sysex_state_ = new QLabel;
  sysex_state_->setStyleSheet(QStringLiteral("color: %1;").arg(qs(c("red"))));
  sysex_state_->setVisible(false);
  auto* sysex_row = new QHBoxLayout;
  sysex_row->addWidget(sysex_, 1);
  sysex_row->addWidget(sysex_state_);
  nrpn_msb_ = byte_field(0, 127);
  nrpn_lsb_ = byte_field(0, 127);
  data_msb_ = byte_field(0, 127);
  data_lsb_ = byte_field(0, 127);
  editor->addRow(QStringLiteral("Type:"), type_);
  editor->addRow(QStringLiteral("Canal:"), ch_);
  editor->addRow(QStringLiteral("Byte 1:"), b1_);
  editor->addRow(QStringLiteral("Byte 2:"), b2_);
  editor->addRow(QStringLiteral("SysEx:"), sysex_row);
  editor->addRow(QStringLiteral("NRPN MSB:"), nrpn_msb_);
  editor->addRow(QStringLiteral("NRPN LSB:"), nrpn_lsb_);
  editor->addRow(QStringLiteral("Data MSB:"), data_msb_);
  editor->addRow(QStringLiteral("Data LSB:"), data_lsb_);
  column->addLayout(editor);

  // No row is selected at first, so the editor's values belong to no message and save_msg ignores
  // changes to them.
  refresh_list();

  connect(add, &QPushButton::clicked, this, [this] { add_msg(); });
  connect(del, &QPushButton::clicked, this, [this] { del_msg(); });

  panel_.keep_page_widget("_midi_msg_grp", msg_grp_);
  panel_.keep_page_widget("_midi_msg_list", msg_list_);
  panel_.keep_page_widget("_midi_add", add);
  panel_.keep_page_widget("_midi_del", del);
  panel_.keep_page_widget("_midi_type", type_);
  panel_.keep_page_widget("_midi_ch", ch_);
  panel_.keep_page_widget("_midi_b1", b1_);
  panel_.keep_page_widget("_midi_b2", b2_);
  panel_.keep_page_widget("_midi_sysex", sysex_);
  panel_.keep_page_widget("_midi_sysex_state", sysex_state_);
  panel_.keep_page_widget("_midi_nrpn_msb", nrpn_msb_);
  panel_.keep_page_widget("_midi_nrpn_lsb", nrpn_lsb_);
  panel_.keep_page_widget("_midi_data_msb", data_msb_);
  panel_.keep_page_widget("_midi_data_lsb", data_lsb_);
  return msg_grp_;
}

// The order matters: the groups are created and filled, then the signals are connected, so that
// the first values do not come back as edits. The last steps fill the command list and the
// parameters, which depend on the bank, and then choose what is visible.
void MidiPage::build(QVBoxLayout* layout) {
  QGroupBox* output = build_output_group();
  // From here the first group owns the page: when it is deleted, the page goes too, and with it
  // the connections that have `this` as context.
  setParent(output);
  layout->addWidget(output);
  layout->addWidget(build_bank_group());
  layout->addWidget(build_message_group());

  connect(port_, &QComboBox::currentIndexChanged, this, [this] { on_port(); });
  connect(transport_, &QComboBox::currentIndexChanged, this, [this] { on_transport(); });
  connect(tcp_host_, &QLineEdit::editingFinished, this, [this] { on_tcp_host(); });
  connect(tcp_port_, &QSpinBox::valueChanged, this, [this] { on_tcp_port(); });
  connect(bank_, &QComboBox::currentIndexChanged, this, [this] { on_bank(); });
  connect(action_, &QComboBox::currentIndexChanged, this, [this] { on_action(); });
  // The command list is already connected at this point; the flag raised inside keeps its refill
  // away from on_action.
  repopulate_actions();
  // Shows the values the cue stores, unlike a change of bank or command, which starts again from
  // the defaults.
  repopulate_params(cue_->midi_action, cue_->midi_params);
  apply_bank_visibility();
  connect(tcp_patch_, &QComboBox::currentIndexChanged, this, [this] { on_tcp_patch(); });

  connect(msg_list_, &QListWidget::currentRowChanged, this, [this] { on_select(); });
  connect(type_, &QComboBox::currentTextChanged, this, [this] { save_msg(); });
  for (DragSpinBox* field : {ch_.data(), b1_.data(), b2_.data(), nrpn_msb_.data(), nrpn_lsb_.data(), data_msb_.data(),
                             data_lsb_.data()}) {
    connect(field, &QSpinBox::valueChanged, this, [this] { save_msg(); });
  }
  // The text is stored when editing ends but checked at each keystroke, so a half-typed message
  // can show as invalid without being written to the cue.
  connect(sysex_, &QLineEdit::editingFinished, this, [this] { save_msg(); });
  // Also fires when load_message puts in another text, which keeps the warning in step with the
  // selected message.
  connect(sysex_, &QLineEdit::textChanged, this, [this] { show_sysex_state(); });
}

// ---- destination

void MidiPage::apply_transport_visibility() {
  // Read from the list, not from the cue. Labels are switched along with their fields because
  // hiding a field in a form layout leaves its label in place.
  const bool tcp = transport_->currentData().toString() == qs(MidiCue::TRANSPORT_TCP);
  port_->setVisible(!tcp);
  port_label_->setVisible(!tcp);
  for (QWidget* w : std::initializer_list<QWidget*>{tcp_patch_, tcp_patch_label_, tcp_host_, tcp_host_label_, tcp_port_,
                                                    tcp_port_label_}) {
    w->setVisible(tcp);
  }
}

void MidiPage::on_transport() {
  const QString data = transport_->currentData().toString();
  // An item without data falls back to local. A refused change returns early and leaves the rows
  // as they were.
  if (!change([&] { cue_->transport = data.isEmpty() ? std::string(MidiCue::TRANSPORT_LOCAL) : data.toStdString(); })) {
    return;
  }
  apply_transport_visibility();
}

void MidiPage::on_port() {
  // "(aucun port MIDI)" carries no name and is never stored.
  const QString name = port_->currentData().toString();
  if (name.isEmpty()) return;
  change([&] { cue_->port_name = name.toStdString(); });
}

void MidiPage::on_tcp_patch() {
  // The manual entry gives an empty id; it is stored as such and the two address fields keep what
  // they show.
  const std::string pid = tcp_patch_->currentData().toString().toStdString();
  if (!change([&] { cue_->tcp_patch_id = pid; })) return;
  if (!pid.empty()) {
    for (const auto& slot : Settings::get().midi_tcp_patches) {
      if (slot->id != pid) continue;
      // Shows the slot's address; the cue keeps its own manual one.
      const UpdatingGuard::Scope filling = panel_.filling();
      tcp_host_->setText(qs(slot->destination));
      // The port field's signal is connected to on_tcp_port, so without the guard above the slot's
      // port would count as one typed by the operator.
      tcp_port_->setValue(slot->port);
      break;
    }
  }
}

void MidiPage::on_tcp_host() { change([&] { cue_->tcp_host = tcp_host_->text().trimmed().toStdString(); }); }

void MidiPage::on_tcp_port() { change([&] { cue_->tcp_port = tcp_port_->value(); }); }

// ---- console bank

void MidiPage::repopulate_actions() {
  // Clearing the list and adding its first item both move the current index, and so would call
  // on_action in the middle of the refill.
  updating_actions_ = true;
  action_->clear();
  if (const DeviceBank* bank = cue_->midi_bank.empty() ? nullptr : find_bank(cue_->midi_bank)) {
    for (const BankCommand& command : bank->commands) {
      // A command without a label is listed under its key; the key is the item's data in both
      // cases and is what the cue stores.
      action_->addItem(qs(command.label.empty() ? command.key : command.label), qs(command.key));
    }
  }
  if (!cue_->midi_action.empty()) select_by_data(action_, qs(cue_->midi_action));
  updating_actions_ = false;
}

// Rebuilds one field for each parameter of the command. The command is looked up in the bank the
// cue now holds, so a caller that changes the bank must write it to the cue first. The defaults
// shown here are not written: a parameter enters the cue only when its field is edited.
void MidiPage::repopulate_params(const std::string& action_key, const OrderedMap<MidiParamValue>& preset) {
  while (params_form_->rowCount() > 0) {
    // The old fields go silent first: a focused field losing its row must not write.
    const QFormLayout::TakeRowResult row = params_form_->takeRow(0);
    // takeRow detaches the row but deletes nothing, so the layout items and their widgets have to
    // be disposed of here. Either item may be null.
    for (QLayoutItem* item : {row.labelItem, row.fieldItem}) {
      if (!item) continue;
      if (QWidget* w = item->widget()) {
        w->blockSignals(true);
        w->hide();
        // Deleted later, from the event loop, because the field may still be handling the event
        // that led here.
        w->deleteLater();
      }
      // A layout item does not own its widget, so deleting it leaves the pending deletion above
      // valid.
      delete item;
    }
  }
  param_widgets_.clear();
  const BankCommand* command = find_command(cue_->midi_bank, action_key);
  // In manual mode or for an unknown command the form stays empty, its old rows already gone.
  if (!command || action_key.empty()) return;

  for (const BankParam& param : command->params) {
    const MidiParamValue* stored = preset.find(param.name);
    const QString label = qs(param.label.empty() ? param.name : param.label) + QStringLiteral(":");
    QWidget* field = nullptr;
    if (param.type == "int") {
      auto* spin = new DragSpinBox;
      spin->setRange(-1000000, 1000000);
      // Bounded while still 64 bits wide: a stored 5000000 shows as 1000000, where a bare cast of
      // a larger value could turn it into an unrelated number.
      spin->setValue(static_cast<int>(std::clamp<std::int64_t>(int_field_value(stored, param), -1000000, 1000000)));
      // Connected after setValue, so the starting value writes nothing. The name is copied into
      // the handler, which outlives this loop.
      connect(spin, &QSpinBox::valueChanged, this,
              [this, name = param.name](int v) { write_param(name, static_cast<std::int64_t>(v)); });
      field = spin;
    } else {
      auto* edit = new QLineEdit(qs(param_text(stored, param)));
      edit->setMaxLength(int(MAX_SHORT_TEXT_CHARS));
      const bool decimal = param.type == "float";
      // A text is stored as typed. For a decimal, "0,5" is stored as "0.5", and a text that is no
      // number writes nothing, so the cue keeps its earlier value.
      connect(edit, &QLineEdit::editingFinished, this, [this, edit, decimal, name = param.name] {
        if (!decimal) {
          write_param(name, edit->text().toStdString());
          return;
        }
        // The model holds integers and texts: a decimal is kept as its text, point form.
        if (const auto d = read_decimal_field(edit->text().toStdString())) write_param(name, shortest_text(*d));
      });
      field = edit;
    }
    params_form_->addRow(label, field);
    param_widgets_[param.name] = field;
    panel_.keep_page_widget("_midi_param:" + param.name, field);
  }
}

// Changes one parameter and carries over the others the cue stores, by editing a copy of the map
// and then putting it back whole.
void MidiPage::write_param(const std::string& name, MidiParamValue value) {
  change([&] {
    OrderedMap<MidiParamValue> params = cue_->midi_params;
    params.set(name, std::move(value));
    cue_->midi_params = std::move(params);
  });
}

// Decided by the cue's bank, so it has to run after the bank is written. The command list stays
// visible but disabled in manual mode, while the parameters and the raw messages take turns.
void MidiPage::apply_bank_visibility() {
  const bool bank = !cue_->midi_bank.empty();
  action_->setEnabled(bank);
  params_widget_->setVisible(bank);
  msg_grp_->setVisible(!bank);
}

// An unknown command gives an empty text, the same as one without a label; auto_rename then leaves
// the name alone.
std::string command_label(const std::string& bank_key, const std::string& action_key) {
  const BankCommand* command = find_command(bank_key, action_key);
  return command ? command->label : std::string();
}

// Takes the old keys as arguments because the cue already holds the new ones. A cue still named
// after its former command takes the new label, translated; a name the operator typed stays.
void MidiPage::auto_rename(const std::string& old_bank, const std::string& old_action) {
  const std::string label = command_label(cue_->midi_bank, cue_->midi_action);
  if (label.empty()) return;
  if (!name_follows_label(cue_->name, command_label(old_bank, old_action))) return;
  set_automatic_name(*cue_, i18n::tr(label).toStdString(), panel_.identity().name_edit());
}

void MidiPage::on_bank() {
  // The list and form updates are part of the write too, so a refused change of bank rebuilds
  // nothing.
  change([&] {
    // Copied before they are overwritten: auto_rename needs them to recognise the former label.
    const std::string old_bank = cue_->midi_bank;
    const std::string old_action = cue_->midi_action;
    cue_->midi_bank = bank_->currentData().toString().toStdString();
    // The command and its parameters have a meaning only within their bank, so neither is carried
    // over.
    cue_->midi_action.clear();
    cue_->midi_params = {};
    repopulate_actions();
    // The refilled list shows its first command, so the cue takes that one; otherwise the page
    // would show a command the cue does not hold.
    if (!cue_->midi_bank.empty() && action_->count() > 0) {
      cue_->midi_action = action_->itemData(0).toString().toStdString();
    }
    repopulate_params(cue_->midi_action, cue_->midi_params);
    apply_bank_visibility();
    auto_rename(old_bank, old_action);
  });
}

void MidiPage::on_action() {
  if (updating_actions_) return;
  change([&] {
    const std::string old_action = cue_->midi_action;
    cue_->midi_action = action_->currentData().toString().toStdString();
    // Values of the former command do not pass to the new one, even under the same parameter name;
    // the fields start from its defaults.
    cue_->midi_params = {};
    repopulate_params(cue_->midi_action, cue_->midi_params);
    auto_rename(cue_->midi_bank, old_action);
  });
}

// ---- raw messages

void MidiPage::refresh_list(int current) {
  // Without this, clearing the list and setting the row would call on_select, which reloads the
  // editor.
  const QSignalBlocker quiet(msg_list_);
  msg_list_->clear();
  int position = 1;
  for (const MidiMessage& msg : cue_->messages) {
    // Rows are counted from 1 for the operator, while the message index in the cue starts at 0.
    msg_list_->addItem(QStringLiteral("%1. %2 ch%3").arg(position++).arg(qs(to_value(msg.msg_type))).arg(msg.channel));
  }
  msg_list_->setCurrentRow(current);
}

void MidiPage::load_message(const MidiMessage& msg) {
  // Most setters below signal a change that leads to save_msg. Unguarded, the first one would
  // write a half-loaded editor, still holding the former message's values, over the new message.
  const UpdatingGuard::Scope filling = panel_.filling();
  type_->setCurrentIndex(type_->findText(qs(to_value(msg.msg_type))));
  ch_->setValue(msg.channel);
  b1_->setValue(msg.byte1);
  b2_->setValue(msg.byte2);
  sysex_->setText(qs(msg.sysex_data));
  nrpn_msb_->setValue(msg.nrpn_msb);
  nrpn_lsb_->setValue(msg.nrpn_lsb);
  data_msb_->setValue(msg.data_msb);
  data_lsb_->setValue(msg.data_lsb);
}

void MidiPage::show_sysex_state() {
  const std::string text = sysex_->text().toStdString();
  QString problem;
  // An empty field raises no warning, whatever the message type.
  if (!text.empty()) {
    MidiMessage probe;
    probe.msg_type = MidiMessageType::SYSEX;
    probe.sysex_data = text;
    try {
      // A throwaway message goes through the encoder only for the error it may throw; the bytes
      // are dropped and the cue is not touched. The label stays short and the encoder's own text
      // goes in its tooltip.
      encode_midi_message(probe);
    } catch (const ValueError& e) {
      problem = qs(std::string(e.what()));
    }
  }
  sysex_state_->setText(problem.isEmpty() ? QString() : i18n::tr("SysEx invalide"));
  sysex_state_->setToolTip(problem);
  sysex_state_->setVisible(!problem.isEmpty());
}

void MidiPage::on_select() {
  const int i = msg_list_->currentRow();
  // The row is -1 when nothing is selected; the editor then keeps its last values.
  if (i >= 0 && i < static_cast<int>(cue_->messages.size())) load_message(cue_->messages[static_cast<std::size_t>(i)]);
}

void MidiPage::save_msg() {
  const int i = msg_list_->currentRow();
  // With no message selected the editor has no target, and what is typed there is dropped.
  if (i < 0 || i >= static_cast<int>(cue_->messages.size())) return;
  const bool done = change([&] {
    // Writes the whole editor, whichever field changed. This relies on load_message having filled
    // every field from the same message.
    MidiMessage& msg = cue_->messages[static_cast<std::size_t>(i)];
    msg.msg_type = find_value<MidiMessageType>(type_->currentText().toStdString()).value_or(MidiMessageType::NOTE_ON);
    msg.channel = ch_->value();
    msg.byte1 = b1_->value();
    msg.byte2 = b2_->value();
    msg.sysex_data = sysex_->text().toStdString();
    msg.nrpn_msb = nrpn_msb_->value();
    msg.nrpn_lsb = nrpn_lsb_->value();
    msg.data_msb = data_msb_->value();
    msg.data_lsb = data_lsb_->value();
  });
  // The row's text shows the type and channel, so the list is rebuilt. The row is selected again
  // with signals blocked, which leaves the editor and its cursor undisturbed.
  if (done) refresh_list(i);
}

void MidiPage::add_msg() {
  // The new message has the model's default values and is not selected; the operator has to pick
  // it to edit it.
  if (change([&] { cue_->messages.emplace_back(); })) refresh_list();
}

void MidiPage::del_msg() {
  const int i = msg_list_->currentRow();
  if (i < 0 || i >= static_cast<int>(cue_->messages.size())) return;
  // Leaves nothing selected, so the deleted message's values, still in the editor, cannot be
  // written over the one that moved into its place.
  if (change([&] { cue_->messages.erase(cue_->messages.begin() + i); })) refresh_list();
}

}  // namespace

void _build_midi_ui(InspectorPanel& panel, const CuePtr& cue) {
  // A cue of another type gives null and no page is built.
  auto midi = std::dynamic_pointer_cast<MidiCue>(cue);
  if (!midi) return;
  // Has no parent yet; build() hands it to the first group, so nothing here deletes it.
  auto* page = new MidiPage(panel, std::move(midi));
  page->build(panel.type_layout());
}

}  // namespace tvx::ui
