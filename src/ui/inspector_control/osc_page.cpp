/*
 * Builds the inspector page of an OSC cue and writes the operator's edits back to the cue. The
 * chosen patch decides the form: a patch with a bank shows that bank's commands and their
 * parameters, otherwise host, port, address and arguments are typed by hand. Widget signals mark
 * the field as touched and end in save(), which hands write() to the panel. write() reads the
 * widgets again, so the parameter fields must match the selected command before a save. Filling a
 * widget must not look like an edit, hence the signal blocker, the late connections and the checks
 * of updating().
 */
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/models/cue_messages.h"
#include "core/models/json_values.h"
#include "core/models/text_caps.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "osc/osc_banks.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/message_pages.h"
#include "ui/inspector_control/osc_arg_text.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {
namespace {

// Long bank and patch names must not widen the inspector's column.
QComboBox* narrow_combo() {
  auto* box = new QComboBox;
  // The width comes from the minimum length set below, not from the longest item.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(12);
  return box;
}

// An unknown key gives an empty name, which build_patch_group uses to leave the bank out of the
// item's text.
std::string bank_name(const std::string& bank_key) {
  for (const auto& [key, bank] : osc::OSC_BANKS()) {
    if (key == bank_key) return bank.name;
  }
  return {};
}

// The label comes back untranslated; write() passes it through i18n::tr itself when it names the
// cue.
std::string command_label(const std::string& bank_key, const std::string& action_key) {
  if (bank_key.empty()) return {};
  for (const osc::BankCommand& command : osc::get_bank_commands(bank_key)) {
    if (command.key == action_key) return command.label;
  }
  return {};
}

// The result points into the list that get_bank_commands yields, so that list must stay alive and
// unchanged while rebuild_params reads the command.
const osc::BankCommand* find_command(const std::string& bank_key, const std::string& action_key) {
  for (const osc::BankCommand& command : osc::get_bank_commands(bank_key)) {
    if (command.key == action_key) return &command;
  }
  return nullptr;
}

// Carries a value built by the codec over to the cue with its type kept. A value of another kind,
// such as nil or a blob, becomes an empty string, so the arguments after it keep their positions.
OscArg typed_arg(const OscValue& value) {
  return std::visit(
      [](const auto& v) -> OscArg {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          return OscArg(OscArgType::INT, v);
        } else if constexpr (std::is_same_v<T, double>) {
          return OscArg(OscArgType::FLOAT, v);
        } else if constexpr (std::is_same_v<T, bool>) {
          return OscArg(OscArgType::BOOL, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return OscArg(OscArgType::STRING, v);
        } else {
          return OscArg(OscArgType::STRING, std::string());
        }
      },
      value);
}

// The patches offered: the host's on a collaboration client (each slot read with its
// own number, so an unnamed slot keeps its own default name), else this machine's.
std::vector<OscPatch> offered_patches(const Json* host_routing) {
  std::vector<OscPatch> patches;
  if (!host_routing) {
    for (const auto& patch : Settings::get().osc_patches) patches.push_back(*patch);
    return patches;
  }
  // Routing without a usable patch array yields an empty list, not this machine's patches: a
  // client must not be offered slots its host did not publish.
  if (!host_routing->is_object()) return patches;
  const auto it = host_routing->find("osc_patches");
  if (it == host_routing->end() || !it->is_array()) return patches;
  int number = 0;
  for (const Json& entry : *it) {
    // Counted before the entry is parsed, so a damaged slot still uses up its number: with the
    // second of three entries damaged, the others are read as 1 and 3.
    ++number;
    try {
      patches.push_back(OscPatch::from_dict(entry, number));
    } catch (const std::exception&) {
      // A slot the host sent damaged is not offered; the others still are.
    }
  }
  return patches;
}

// The page's handlers, bound to its cue; a child of the page's scroll area, so it goes
// with the page.
class OscPage : public QObject {
 public:
  // The patches are copied once, here. patch_map_ stores indexes into patches_, so that vector
  // must not be reordered or shortened while the page lives.
  OscPage(InspectorPanel& panel, std::shared_ptr<OscCue> cue)
      : panel_(panel), cue_(std::move(cue)), patches_(offered_patches(panel.cowork_routing())) {
    for (std::size_t i = 0; i < patches_.size(); ++i) patch_map_[patches_[i].id] = i;
  }

  void build(QVBoxLayout* layout);

 private:
  QGroupBox* build_patch_group();
  QGroupBox* build_bank_group();
  QGroupBox* build_manual_group();

  // Returns null for an id that is not among the offered patches. Callers treat that as the manual
  // form.
  const OscPatch* patch_of(const std::string& id) const {
    const auto it = patch_map_.find(id);
    return it == patch_map_.end() ? nullptr : &patches_[it->second];
  }
  std::string selected_patch_id() const { return patch_combo_->currentData().toString().toStdString(); }
  std::string selected_bank() const {
    const OscPatch* patch = patch_of(selected_patch_id());
    return patch ? patch->bank : std::string();
  }
  std::string selected_action() const { return action_combo_->currentData().toString().toStdString(); }
  OrderedMap<std::string> field_params(bool keep_empty) const;

  // The field is marked before the save because write() consults touched_ to decide what to store.
  // While the panel is updating, the change did not come from the operator and is dropped.
  void edited(std::string_view field) {
    if (panel_.updating()) return;
    touched_.touch(field);
    save();
  }
  void update_patch();
  void on_action_changed();
  void rebuild_params(const std::string& bank_key, const std::string& action_key);
  void update_preview();
  // Writes what the operator touched, through the open show's door.
  void save();
  void write();

  InspectorPanel& panel_;
  std::shared_ptr<OscCue> cue_;
  std::vector<OscPatch> patches_;
  std::map<std::string, std::size_t> patch_map_;  // a repeated id: the later slot
  // Written only for the fields the operator changed; the manual arguments keep their
  // stored types until the argument text itself is edited.
  TouchedFields touched_;
  std::vector<OscArg> manual_args_;

  QPointer<QComboBox> patch_combo_;
  QPointer<QLabel> patch_info_;
  QPointer<QGroupBox> bank_grp_;
  QPointer<QComboBox> action_combo_;
  QPointer<QWidget> params_widget_;
  QPointer<QFormLayout> params_layout_;
  // One entry per parameter of the selected command, in the command's order; rebuild_params
  // replaces the whole list.
  std::vector<std::pair<std::string, QPointer<QLineEdit>>> param_fields_;
  QPointer<QLabel> preview_;
  QPointer<QGroupBox> manual_grp_;
  QPointer<QLineEdit> host_;
  QPointer<DragSpinBox> port_;
  QPointer<QLineEdit> addr_;
  QPointer<QLineEdit> args_;
};

QFormLayout* right_aligned_form(QWidget* parent) {
  auto* form = new QFormLayout(parent);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return form;
}

QGroupBox* OscPage::build_patch_group() {
  auto* group = new QGroupBox(i18n::tr("Patch OSC"));
  QFormLayout* form = right_aligned_form(group);
  patch_combo_ = narrow_combo();
  patch_combo_->addItem(i18n::tr("(manuel - host/port direct)"), QString());
  for (const OscPatch& patch : patches_) {
    QString text = QStringLiteral("%1  [%2:%3]").arg(qs(patch.name), qs(patch.destination)).arg(patch.port);
    if (const std::string name = bank_name(patch.bank); !name.empty()) text += QStringLiteral("  · ") + qs(name);
    patch_combo_->addItem(text, qs(patch.id));
  }
  // A patch this machine does not offer (a show from elsewhere, a slot the host does not
  // publish) stays chosen, so that an unrelated edit keeps it.
  if (!cue_->patch_id.empty()) {
    // patch_of finds no slot for such an id, so the manual form is shown with the cue's stored
    // host, port, address and arguments.
    select_keeping_value(patch_combo_, qs(cue_->patch_id), absent_item_text(qs(cue_->patch_id)));
  }
  form->addRow(i18n::tr("Patch :"), patch_combo_);
  patch_info_ = new QLabel;
  patch_info_->setStyleSheet(QStringLiteral("color:%1; font-size:11px;").arg(qs(std::string(c("text_dim")))));
  form->addRow(QString(), patch_info_);
  return group;
}

// Creates the frame only: update_patch fills the command list, and rebuild_params fills the
// parameter rows.
QGroupBox* OscPage::build_bank_group() {
  bank_grp_ = new QGroupBox(i18n::tr("Action banque"));
  QFormLayout* form = right_aligned_form(bank_grp_);
  action_combo_ = narrow_combo();
  form->addRow(i18n::tr("Action :"), action_combo_);
  params_widget_ = new QWidget;
  params_layout_ = right_aligned_form(params_widget_);
  params_layout_->setContentsMargins(0, 0, 0, 0);
  form->addRow(params_widget_);
  preview_ = new QLabel;
  preview_->setStyleSheet(QStringLiteral("color:%1; font-size:11px; font-family:monospace; padding:4px;")
                              .arg(qs(std::string(c("green_bright")))));
  preview_->setWordWrap(true);
  form->addRow(i18n::tr("Aperçu :"), preview_);
  return bank_grp_;
}

QGroupBox* OscPage::build_manual_group() {
  manual_grp_ = new QGroupBox(i18n::tr("Manuel (host / adresse directe)"));
  QFormLayout* form = right_aligned_form(manual_grp_);
  host_ = new QLineEdit(qs(cue_->host));
  host_->setMaxLength(int(MAX_HOST_CHARS));
  form->addRow(i18n::tr("Host :"), host_);
  port_ = new DragSpinBox;
  // The range has to come before the value: a plain QSpinBox starts at 0 to 99 and would cut a
  // port such as 8000 down to 99.
  port_->setRange(1, 65535);
  port_->setValue(cue_->port);
  form->addRow(i18n::tr("Port :"), port_);
  addr_ = new QLineEdit(qs(cue_->address));
  addr_->setMaxLength(int(MAX_OSC_ADDRESS_CHARS));
  addr_->setPlaceholderText(QStringLiteral("/adresse/osc"));
  form->addRow(i18n::tr("Adresse :"), addr_);
  // Kept beside the text because text alone loses types: a stored string "5" would be read back as
  // the integer 5.
  manual_args_ = cue_->args;
  args_ = new QLineEdit(qs(osc_args_text(cue_->args)));
  args_->setMaxLength(int(MAX_OSC_TEXT_CHARS));
  args_->setPlaceholderText(i18n::tr("valeurs séparées par des espaces"));
  form->addRow(i18n::tr("Args :"), args_);
  return manual_grp_;
}

void OscPage::build(QVBoxLayout* layout) {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  column->setAlignment(Qt::AlignTop);
  column->addWidget(build_patch_group());
  column->addWidget(build_bank_group());
  column->addWidget(build_manual_group());
  scroll->setWidget(inner);
  // Hands the page to the scroll area, which deletes it along with the widgets. Until this call
  // the object has no owner.
  setParent(scroll);
  layout->addWidget(scroll, 1);  // the height the frame's closing stretch would take

  // The connections are made after the groups are filled, so that filling them triggers no
  // handler. update_patch runs even while the panel is updating, since the visible form must
  // follow the combo; only the mark depends on updating().
  connect(patch_combo_, &QComboBox::currentIndexChanged, this, [this] {
    if (!panel_.updating()) touched_.touch("patch_id");
    update_patch();
  });
  connect(action_combo_, &QComboBox::currentIndexChanged, this, [this] { on_action_changed(); });
  connect(host_, &QLineEdit::textChanged, this, [this] { edited("host"); });
  connect(port_, &QSpinBox::valueChanged, this, [this] { edited("port"); });
  connect(addr_, &QLineEdit::textChanged, this, [this] { edited("address"); });
  connect(args_, &QLineEdit::textChanged, this, [this] {
    if (panel_.updating()) return;
    // The parsed arguments must be in place before edited() runs, because its save copies
    // manual_args_ into the cue.
    manual_args_ = infer_osc_args(args_->text().toStdString());
    if (manual_args_.size() > MAX_OSC_ARGS) manual_args_.resize(MAX_OSC_ARGS);  // what a cue holds
    edited("args");
  });
  // Shows the right form for the first time. The save at its end finds no touched field, so in
  // manual mode it leaves the cue as it was.
  update_patch();

  panel_.keep_page_widget("_osc_patch_combo", patch_combo_);
  panel_.keep_page_widget("_osc_patch_info", patch_info_);
  panel_.keep_page_widget("_osc_bank_grp", bank_grp_);
  panel_.keep_page_widget("_osc_action_combo", action_combo_);
  panel_.keep_page_widget("_osc_params_widget", params_widget_);
  panel_.keep_page_widget("_osc_preview_lbl", preview_);
  panel_.keep_page_widget("_osc_manual_grp", manual_grp_);
  panel_.keep_page_widget("_osc_host", host_);
  panel_.keep_page_widget("_osc_port", port_);
  panel_.keep_page_widget("_osc_addr", addr_);
  panel_.keep_page_widget("_osc_args_edit", args_);
}

// The preview asks for empty fields too, while write() leaves them out. A parameter cleared by the
// operator is therefore not stored, and shows its default again when the rows are next rebuilt.
OrderedMap<std::string> OscPage::field_params(bool keep_empty) const {
  OrderedMap<std::string> params;
  for (const auto& [name, field] : param_fields_) {
    if (!field) continue;
    const std::string text = field->text().toStdString();
    if (keep_empty || !text.empty()) params.set(name, text);
  }
  return params;
}

// Brings the page in line with the selected patch, then saves. A patch without a bank still shows
// its destination in the info line, but uses the manual form.
void OscPage::update_patch() {
  const OscPatch* patch = patch_of(selected_patch_id());
  const std::string bank_key = patch ? patch->bank : std::string();
  if (patch) {
    QString info = QStringLiteral("%1:%2").arg(qs(patch->destination)).arg(patch->port);
    if (!bank_key.empty()) info += QStringLiteral("  ·  ") + qs(bank_name(bank_key));
    patch_info_->setText(info);
  } else {
    patch_info_->clear();
  }
  const bool bank_mode = !bank_key.empty();
  bank_grp_->setVisible(bank_mode);
  manual_grp_->setVisible(!bank_mode);
  if (bank_mode) {
    {
      // Adding the first item to an empty combo selects it and emits currentIndexChanged. Without
      // the blocker, that would save the first command over cue_->bank_action before the line
      // below looks it up.
      const QSignalBlocker quiet(action_combo_);
      action_combo_->clear();
      for (const osc::BankCommand& command : osc::get_bank_commands(bank_key)) {
        action_combo_->addItem(i18n::tr(command.label), qs(command.key));
      }
      if (!select_by_data(action_combo_, qs(cue_->bank_action)) && action_combo_->count() > 0) {
        action_combo_->setCurrentIndex(0);
      }
    }
    // Called directly, because the blocked combo did not trigger on_action_changed.
    rebuild_params(bank_key, selected_action());
  }
  save();
}

// The rows are rebuilt before the save; otherwise write() would store the previous command's
// parameters under the new action. The rebuild in turn relies on the cue still holding the old
// action, so that the new command starts from its defaults.
void OscPage::on_action_changed() {
  rebuild_params(selected_bank(), selected_action());
  if (!panel_.updating()) touched_.touch("bank_action");
  save();
}

void OscPage::rebuild_params(const std::string& bank_key, const std::string& action_key) {
  while (params_layout_->rowCount() > 0) {
    // The old fields go silent first: a focused field losing its row must not write.
    const QFormLayout::TakeRowResult row = params_layout_->takeRow(0);
    for (QLayoutItem* item : {row.labelItem, row.fieldItem}) {
      if (!item) continue;
      if (QWidget* w = item->widget()) {
        w->blockSignals(true);
        w->hide();
        w->deleteLater();
      }
      delete item;
    }
  }
  // Widgets waiting for deleteLater still exist, so their QPointers are not null yet. Without this
  // clear, field_params would go on reading the old fields.
  param_fields_.clear();
  const osc::BankCommand* command = find_command(bank_key, action_key);
  if (!command || command->params.empty()) {
    preview_->clear();
    return;
  }
  // Stored parameters belong to the stored action. Two commands may share a parameter name, and a
  // value typed for one must not appear in the other.
  const OrderedMap<std::string> saved = cue_->bank_action == action_key ? cue_->bank_params : OrderedMap<std::string>{};
  for (const osc::BankParam& param : command->params) {
    const std::string* stored = saved.find(param.name);
    auto* field = new QLineEdit(qs(stored ? *stored : param.default_value));
    field->setMaxLength(int(MAX_OSC_TEXT_CHARS));
    field->setPlaceholderText(qs(param.default_value));
    field->setProperty("_param_name", qs(param.name));
    // Connected once the text is set, so creating the row does not count as an edit. The preview
    // comes first and is refreshed even when edited() drops the change.
    connect(field, &QLineEdit::textChanged, this, [this] {
      update_preview();
      edited("bank_params");
    });
    params_layout_->addRow(i18n::tr(param.label) + QStringLiteral(" :"), field);
    param_fields_.emplace_back(param.name, field);
    panel_.keep_page_widget("_osc_param:" + param.name, field);
  }
  update_preview();
}

// Builds the message from the fields as they stand, not from the cue. Arguments 1 and 2.0 appear
// below the address as "1  2.0", so the operator can tell an integer from a decimal.
void OscPage::update_preview() {
  const std::string bank_key = selected_bank();
  const std::string action_key = selected_action();
  if (bank_key.empty() || action_key.empty()) {
    preview_->clear();
    return;
  }
  try {
    const osc::BuiltMessage built = osc::build_osc_message(bank_key, action_key, field_params(true));
    QString values;
    for (const OscValue& value : built.args) {
      if (!values.isEmpty()) values += QStringLiteral("  ");
      values += qs(osc_value_text(value));
    }
    preview_->setText(qs(built.address) + u'\n' + i18n::tr("Args :") + u' ' +
                      (values.isEmpty() ? i18n::tr("(aucun)") : values));
  } catch (const osc::BankValueError& e) {
    // The cue would end in error when it runs: the operator sees why now.
    preview_->setText(qs(std::string(e.what())));
  }
}

void OscPage::save() {
  panel_.change([this] { write(); });
}

// Stores one of two forms. In bank mode the action, parameters, host and port are replaced on each
// call, touched or not; in manual mode a field is written if it was touched or if a patch was
// chosen. Nothing here clears touched_, so after a patch choice later saves write the whole manual
// form.
void OscPage::write() {
  const std::string patch_id = selected_patch_id();
  // A patch chosen again brings its whole form back: the bank message, or the manual one.
  const bool patch_chosen = touched_.touched("patch_id");
  if (patch_chosen) cue_->patch_id = patch_id;
  const OscPatch* patch = patch_of(patch_id);
  const std::string bank_key = patch ? patch->bank : std::string();
  const std::string action_key = bank_key.empty() ? std::string() : selected_action();
  // Read before the action is replaced below; the naming step needs the previous command's label.
  const std::string old_action = cue_->bank_action;

  if (!bank_key.empty() && !action_key.empty()) {
    // Everything here follows from the patch, the command and its parameters.
    cue_->bank_action = action_key;
    cue_->bank_params = field_params(false);
    // patch cannot be null here, as bank_key is filled only from a patch that was found.
    cue_->host = patch->destination;
    cue_->port = patch->port;
    try {
      // Address and arguments are assigned only after the build has succeeded. If it throws, the
      // cue keeps its previous address and arguments beside the new action and parameters.
      const osc::BuiltMessage built = osc::build_osc_message(bank_key, action_key, cue_->bank_params);
      cue_->address = built.address;
      std::vector<OscArg> args;
      for (const OscValue& value : built.args) args.push_back(typed_arg(value));
      cue_->args = std::move(args);
    } catch (const osc::BankValueError&) {
      // Shown in the preview; the engine builds the message again when the cue runs.
    }
  } else {
    // The manual form has no bank command, so choosing it drops the stored action; a later return
    // to a bank then does not bring back the old parameters. Also reached when a bank offers no
    // command.
    if (patch_chosen) {
      cue_->bank_action.clear();
      cue_->bank_params = {};
    }
    if (patch_chosen || touched_.touched("host")) cue_->host = host_->text().toStdString();
    if (patch_chosen || touched_.touched("port")) cue_->port = port_->value();
    if (patch_chosen || touched_.touched("address")) cue_->address = addr_->text().toStdString();
    if (patch_chosen || touched_.touched("args")) cue_->args = manual_args_;
  }

  if (!action_key.empty()) {
    const std::string label = command_label(bank_key, action_key);
    // The old label is looked up in the current bank, so an action key this bank does not know
    // gives an empty label. A cue whose name does not follow the old label keeps its name.
    if (!label.empty() && name_follows_label(cue_->name, command_label(bank_key, old_action))) {
      set_automatic_name(*cue_, i18n::tr(label).toStdString(), panel_.identity().name_edit());
    }
  }
}

}  // namespace

// A cue of another type adds nothing to the panel. The page is created without a parent, so
// build() must follow at once to give it its owner.
void _build_osc_ui(InspectorPanel& panel, const CuePtr& cue) {
  auto osc_cue = std::dynamic_pointer_cast<OscCue>(cue);
  if (!osc_cue) return;
  auto* page = new OscPage(panel, std::move(osc_cue));
  page->build(panel.type_layout());
}

}  // namespace tvx::ui
