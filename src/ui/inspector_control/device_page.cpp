/*
 * Builds the settings page of PJLink, VISCA and ONVIF cues from a descriptor that holds the
 * protocol's labels, commands, extra rows and cue accessors. A _build_ function checks the cue's
 * type, then build_device_page creates a DevicePage, which fills its widgets from the cue before
 * connecting them. An edit marks its field as touched and goes through the panel's change call to
 * write(), which copies the touched widgets into the cue and renews an automatic name. Descriptors
 * are built once and shared by the pages, while each page takes its own list of slots.
 */
#include "ui/inspector_control/device_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "core/models/cue_devices.h"
#include "core/models/json_values.h"
#include "core/models/record.h"
#include "core/models/text_caps.h"
#include "core/settings.h"
#include "devices/onvif_engine.h"
#include "devices/pjlink_engine.h"
#include "devices/visca_engine.h"
#include "i18n/i18n.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/page_kit.h"

namespace tvx::ui {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Null records are skipped. The address member is a parameter because record types do not all call
// it the same: MqttBroker uses host where the others use destination.
template <class R>
std::vector<DeviceSlot> local_slots(const RecordList<R>& list, std::string R::*address) {
  std::vector<DeviceSlot> out;
  for (const auto& r : list)
    if (r) out.push_back({r->id, r->name, (*r).*address, r->port});
  return out;
}

// Entry k of the host's list is its slot k + 1, whose default name it carries when
// the entry has none.
template <class R>
std::vector<DeviceSlot> host_slots(const Json& routing, std::string_view key, std::string R::*address) {
  std::vector<DeviceSlot> out;
  if (!routing.is_object()) return out;
  const auto list = routing.find(std::string(key));
  if (list == routing.end() || !list->is_array()) return out;
  int number = 0;
  for (const Json& entry : *list) {
    // Counted before the entry is read, so a damaged one still uses up its number. If the second
    // of three entries is unreadable, the third is still read as slot 3 and not as slot 2.
    ++number;
    try {
      const R r = R::from_dict(entry, number);
      out.push_back({r.id, r.name, r.*address, r.port});
    } catch (const ReadError&) {
      // A damaged entry from the host offers nothing.
    }
  }
  return out;
}

// Keeps a pointer to the settings member rather than the list itself, so each call reads the
// settings as they are then. The key is captured as a view and must point to text that outlives
// the returned function, as the literals used here do.
template <class R, class Owner>
std::function<std::vector<DeviceSlot>(const Json*)> offered_slots_of(RecordList<R> Owner::*list, std::string_view key,
                                                             std::string R::*address = &R::destination) {
  return [list, key, address](const Json* host_routing) {
    return host_routing ? host_slots<R>(*host_routing, key, address) : local_slots(Settings::get().*list, address);
  };
}

// The accessors below cast the cue by reference, which throws std::bad_cast for a cue of another
// type. The _build_ functions check the type first, so a descriptor must be paired with its own
// kind of cue.
template <class C, class F>
std::function<QVariant(const Cue&)> getter(F C::*field) {
  return [field](const Cue& cue) { return QVariant::fromValue(dynamic_cast<const C&>(cue).*field); };
}
template <class C>
std::function<QVariant(const Cue&)> text_getter(std::string C::*field) {
  return [field](const Cue& cue) { return QVariant(q(dynamic_cast<const C&>(cue).*field)); };
}
template <class C>
std::function<void(Cue&, const QVariant&)> int_setter(int C::*field) {
  return [field](Cue& cue, const QVariant& v) { dynamic_cast<C&>(cue).*field = v.toInt(); };
}
template <class C>
std::function<void(Cue&, const QVariant&)> double_setter(double C::*field) {
  return [field](Cue& cue, const QVariant& v) { dynamic_cast<C&>(cue).*field = v.toDouble(); };
}
template <class C>
std::function<std::string(const Cue&)> text_get(std::string C::*field) {
  return [field](const Cue& cue) { return dynamic_cast<const C&>(cue).*field; };
}
template <class C>
std::function<void(Cue&, const std::string&)> text_set(std::string C::*field) {
  return [field](Cue& cue, const std::string& v) { dynamic_cast<C&>(cue).*field = v; };
}

// The bounds travel as doubles because DeviceRow serves integer and decimal rows alike; build()
// casts them back to int for the spin box.
DeviceRow int_row(std::string_view field, std::string_view label, int lo, int hi, bool (*uses)(std::string_view),
                  int ViscaCue::*member) {
  return {field, label, DeviceRowKind::INTEGER, double(lo), double(hi), 1.0, 0, uses, getter(member),
          int_setter(member)};
}

// The velocity rows share one visibility test, so they appear and disappear together when the
// command changes.
DeviceRow velocity_row(std::string_view field, std::string_view label, double OnvifCue::*member) {
  return {field, label, DeviceRowKind::DECIMAL, -1.0, 1.0, 0.1, 2, &onvif_uses_velocity, getter(member),
          double_setter(member)};
}

// The page's handlers, bound to its cue; a child of the page's group, so it goes with it.
class DevicePage : public QObject {
 public:
  // The slots are read once, here. host_routing is not kept and need not outlive the constructor,
  // and slots changed later in the settings show up when a page is next built.
  DevicePage(InspectorPanel& panel, CuePtr cue, const DeviceDescriptor& d, const Json* host_routing, QObject* parent)
      : QObject(parent), panel_(panel), cue_(std::move(cue)), d_(d), offered_(d.offered(host_routing)) {}

  QGroupBox* build();

 private:
  QString command_label(std::string_view key, bool translated) const;
  void refresh_visibility();
  void edited(std::string_view field);
  // Writes what the operator touched, through the open show's door.
  void save();
  void write();

  InspectorPanel& panel_;
  // Shared ownership keeps the cue alive for as long as the page's handlers can write to it.
  CuePtr cue_;
  // Held by reference, so the descriptor must outlive the page; the three descriptor functions
  // return statics, which do.
  const DeviceDescriptor& d_;
  // The list used to fill target_ also serves for the automatic names, so both agree on which
  // slots are known.
  std::vector<DeviceSlot> offered_;
  TouchedFields touched_;
  QFormLayout* form_ = nullptr;
  QComboBox* target_ = nullptr;
  QComboBox* command_ = nullptr;
  // Entry i is the widget of d_.rows[i]; visibility, connections and saving all rely on this
  // shared index.
  std::vector<QWidget*> row_widgets_;
};

QGroupBox* DevicePage::build() {
  auto* group = new QGroupBox(q(d_.title));
  form_ = new QFormLayout(group);
  form_->setLabelAlignment(Qt::AlignRight);

  target_ = new QComboBox;
  // Carries an empty id, so choosing it and saving clears the cue's slot.
  target_->addItem(i18n::tr("(aucun)"), QString());
  for (const DeviceSlot& slot : offered_) target_->addItem(slot_text(slot), q(slot.id));
  // A slot this machine does not offer stays the cue's, shown as an item of its own.
  select_keeping_value(target_, q(d_.get_slot(*cue_)));
  form_->addRow(i18n::tr(d_.slot_label), target_);

  command_ = new QComboBox;
  // The label is translated for display while the key travels as item data, so what is saved does
  // not depend on the language.
  for (const DeviceCommandItem& item : d_.commands) command_->addItem(i18n::tr(item.label), q(item.key));
  select_by_data(command_, q(d_.get_command(*cue_)));
  form_->addRow(i18n::tr(d_.command_label), command_);
  panel_.keep_page_widget(std::string(d_.slot_field), target_);
  panel_.keep_page_widget(std::string(d_.command_field), command_);

  for (const DeviceRow& row : d_.rows) {
    QWidget* w = nullptr;
    const QVariant value = row.get(*cue_);
    if (row.kind == DeviceRowKind::INTEGER) {
      auto* spin = new DragSpinBox;
      // The range must be set before the value, since a spin box clamps what it is given: under
      // Qt's default range of 0 to 99, a preset_number of 127 would show as 99. A stored value
      // outside the row's range shows clamped but stays in the cue until the row is edited.
      spin->setRange(static_cast<int>(row.minimum), static_cast<int>(row.maximum));
      spin->setValue(value.toInt());
      w = spin;
    } else if (row.kind == DeviceRowKind::DECIMAL) {
      auto* spin = new DragDoubleSpinBox;
      spin->setRange(row.minimum, row.maximum);
      spin->setSingleStep(row.step);
      spin->setDecimals(row.decimals);
      spin->setValue(value.toDouble());
      w = spin;
    } else {
      auto* edit = new QLineEdit(value.toString());
      // Shows the token that trimmed_token() stores when the field is left blank.
      edit->setPlaceholderText(QStringLiteral("1"));
      edit->setMaxLength(int(MAX_SHORT_TEXT_CHARS));
      w = edit;
    }
    form_->addRow(i18n::tr(row.label), w);
    row_widgets_.push_back(w);
    panel_.keep_page_widget(std::string(row.field), w);
  }
  // Called once by hand, because the command was selected before its signal was connected.
  refresh_visibility();

  // Connected after the widgets are filled, so that loading the cue neither marks fields as
  // touched nor saves. With the page as context object, the connections end when it is destroyed.
  connect(target_, &QComboBox::currentIndexChanged, this, [this] { edited(d_.slot_field); });
  connect(command_, &QComboBox::currentIndexChanged, this, [this] {
    // Runs before the guard in edited(), so the rows follow the command even when the panel itself
    // changes it.
    refresh_visibility();
    edited(d_.command_field);
  });
  for (std::size_t i = 0; i < d_.rows.size(); ++i) {
    // The view is captured by value; its text belongs to the descriptor's literals and not to this
    // loop.
    const std::string_view field = d_.rows[i].field;
    QWidget* w = row_widgets_[i];
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
      connect(spin, &QSpinBox::valueChanged, this, [this, field] { edited(field); });
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w)) {
      connect(dspin, &QDoubleSpinBox::valueChanged, this, [this, field] { edited(field); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      // Return in an unchanged field still saves.
      connect(edit, &QLineEdit::editingFinished, this, [this, field] { edited(field); });
    }
  }
  return group;
}

// Hides or shows rows without changing their widgets or the cue, so a row's value is still there
// when a command that uses it is chosen again.
void DevicePage::refresh_visibility() {
  const std::string key = command_->currentData().toString().toStdString();
  for (std::size_t i = 0; i < d_.rows.size(); ++i) form_->setRowVisible(row_widgets_[i], d_.rows[i].shown_for(key));
}

void DevicePage::edited(std::string_view field) {
  // While the panel is updating, widget changes come from code and not from the operator, so they
  // are neither recorded nor saved.
  if (panel_.updating()) return;
  touched_.touch(field);
  save();
}

void DevicePage::save() {
  panel_.change([this] { write(); });
}

void DevicePage::write() {
  // The old names must be worked out before any field is written; afterwards the slot and command
  // that produced the current name would be gone.
  const std::string old_slot = d_.get_slot(*cue_);
  const std::string old_command = d_.get_command(*cue_);
  const QString old_auto = device_auto_name(d_, offered_, old_slot, old_command, true);
  // The French form is compared too, so a name generated in French still counts as automatic when
  // the interface runs in another language.
  const QString old_auto_fr = device_auto_name(d_, offered_, old_slot, old_command, false);

  if (touched_.touched(d_.slot_field)) d_.set_slot(*cue_, target_->currentData().toString().toStdString());
  if (touched_.touched(d_.command_field)) {
    const std::string key = command_->currentData().toString().toStdString();
    // A list with no current item yields an empty key, which is replaced by the protocol's
    // fallback command.
    d_.set_command(*cue_, key.empty() ? std::string(d_.fallback_command) : key);
  }
  for (std::size_t i = 0; i < d_.rows.size(); ++i) {
    const DeviceRow& row = d_.rows[i];
    // An untouched row is left alone because its widget may show a clamped or rounded form of the
    // stored value.
    if (!touched_.touched(row.field)) continue;
    QWidget* w = row_widgets_[i];
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
      row.set(*cue_, spin->value());
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w)) {
      row.set(*cue_, dspin->value());
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      row.set(*cue_, edit->text());
    }
  }

  const QString name = QString::fromStdString(cue_->name);
  // An empty name or one equal to an old automatic name may be replaced; anything else was typed
  // and stays. With a slot named "Stage" and a command label going from "A" to "B", "Stage - A"
  // becomes "Stage - B", while "Opening" is kept.
  if (name.isEmpty() || name == old_auto || name == old_auto_fr) {
    const QString fresh = device_auto_name(d_, offered_, d_.get_slot(*cue_), d_.get_command(*cue_), true);
    set_automatic_name(*cue_, fresh.toStdString(), panel_.identity().name_edit());
  }
}

// Trims the token and turns a blank one into "1": "  cam2 " is stored as "cam2", and three spaces
// as "1".
std::string trimmed_token(const QVariant& v) {
  const std::string token = v.toString().trimmed().toStdString();
  return token.empty() ? "1" : token;
}

// Adds no rows, so the page consists of the slot and command lists alone.
DeviceDescriptor make_pjlink() {
  DeviceDescriptor d;
  d.title = "PJLink";
  d.slot_label = "Vidéoprojecteur :";
  d.slot_field = "pjlink_target_id";
  d.command_label = "Commande :";
  d.command_field = "pjlink_command";
  d.routing_key = "pjlink_targets";
  d.offered = offered_slots_of(&Settings::pjlink_targets, d.routing_key);
  // DeviceCommandItem holds views, so the command table's text must live as long as the
  // descriptor. The same goes for the VISCA and ONVIF tables.
  for (const PJLinkCommand& c : PJLINK_COMMANDS()) d.commands.push_back({c.key, c.label});
  d.fallback_command = "power_on";
  d.fallback_label = "PJLink";
  d.get_slot = text_get(&PJLinkCue::pjlink_target_id);
  d.set_slot = text_set(&PJLinkCue::pjlink_target_id);
  d.get_command = text_get(&PJLinkCue::pjlink_command);
  d.set_command = text_set(&PJLinkCue::pjlink_command);
  return d;
}

DeviceDescriptor make_visca() {
  DeviceDescriptor d;
  d.title = "VISCA";
  d.slot_label = "Caméra :";
  d.slot_field = "visca_target_id";
  d.command_label = "Commande :";
  d.command_field = "visca_command";
  d.routing_key = "visca_targets";
  d.offered = offered_slots_of(&Settings::visca_targets, d.routing_key);
  for (const ViscaCommand& c : VISCA_COMMANDS()) d.commands.push_back({c.key, c.label});
  d.fallback_command = "pan_left";
  d.fallback_label = "VISCA";
  // The limits apply to the widgets only; the setters store whatever integer they receive. Pan and
  // tilt speed share one visibility test, while zoom speed and preset have their own.
  d.rows = {int_row("pan_speed", "Vitesse pan :", 1, 24, &visca_uses_pan_tilt_speed, &ViscaCue::pan_speed),
            int_row("tilt_speed", "Vitesse tilt :", 1, 20, &visca_uses_pan_tilt_speed, &ViscaCue::tilt_speed),
            int_row("zoom_speed", "Vitesse zoom :", 0, 7, &visca_uses_zoom_speed, &ViscaCue::zoom_speed),
            int_row("preset_number", "Preset n° :", 0, 127, &visca_uses_preset, &ViscaCue::preset_number)};
  d.get_slot = text_get(&ViscaCue::visca_target_id);
  d.set_slot = text_set(&ViscaCue::visca_target_id);
  d.get_command = text_get(&ViscaCue::visca_command);
  d.set_command = text_set(&ViscaCue::visca_command);
  return d;
}

DeviceDescriptor make_onvif() {
  DeviceDescriptor d;
  d.title = "ONVIF";
  d.slot_label = "Caméra :";
  d.slot_field = "onvif_target_id";
  d.command_label = "Commande :";
  d.command_field = "onvif_command";
  d.routing_key = "onvif_targets";
  d.offered = offered_slots_of(&Settings::onvif_targets, d.routing_key);
  for (const OnvifCommand& c : ONVIF_COMMANDS()) d.commands.push_back({c.key, c.label});
  d.fallback_command = "continuous_move";
  d.fallback_label = "ONVIF";
  d.rows = {velocity_row("pan_velocity", "Vitesse pan :", &OnvifCue::pan_velocity),
            velocity_row("tilt_velocity", "Vitesse tilt :", &OnvifCue::tilt_velocity),
            velocity_row("zoom_velocity", "Vitesse zoom :", &OnvifCue::zoom_velocity),
            {"preset_token", "Preset (jeton) :", DeviceRowKind::TOKEN, 0, 0, 0, 0, &onvif_uses_preset,
             text_getter(&OnvifCue::preset_token),
             [](Cue& cue, const QVariant& v) { dynamic_cast<OnvifCue&>(cue).preset_token = trimmed_token(v); }}};
  d.get_slot = text_get(&OnvifCue::onvif_target_id);
  d.set_slot = text_set(&OnvifCue::onvif_target_id);
  d.get_command = text_get(&OnvifCue::onvif_command);
  d.set_command = text_set(&OnvifCue::onvif_command);
  return d;
}

}  // namespace

std::vector<DeviceSlot> mqtt_broker_slots(const Json* host_routing) {
  // The static holds the function and not its result, so each call lists the brokers afresh.
  static const auto offered = offered_slots_of(&Settings::mqtt_brokers, "mqtt_brokers", &MqttBroker::host);
  return offered(host_routing);
}

// With duplicate ids the first slot wins. An unnamed slot gives the same empty result as an
// unknown one, and device_auto_name() then leaves the slot out of the name.
std::string target_name(const std::vector<DeviceSlot>& offered, std::string_view id) {
  if (id.empty()) return {};
  const auto it = std::find_if(offered.begin(), offered.end(), [id](const DeviceSlot& s) { return s.id == id; });
  return it == offered.end() ? std::string() : it->name;
}

QString slot_text(const DeviceSlot& slot) {
  return q(slot.name) + QStringLiteral("  [") + q(slot.destination) + u':' + QString::number(slot.port) + u']';
}

QString device_auto_name(const DeviceDescriptor& d, const std::vector<DeviceSlot>& offered, std::string_view target_id,
                         std::string_view command_key, bool translated) {
  // The fallback is the protocol's name, the same in every language.
  QString shown = q(d.fallback_label);
  // A command key absent from the list leaves the fallback label in place. For a slot named
  // "Stage" and a matching label "A" the result is "Stage - A"; without a slot name it is "A".
  for (const DeviceCommandItem& item : d.commands)
    if (item.key == command_key) shown = translated ? i18n::tr(item.label) : q(item.label);
  const std::string slot = target_name(offered, target_id);
  return slot.empty() ? shown : q(slot) + QStringLiteral(" - ") + shown;
}

// Built on first use and kept until the program ends, which the pages' references need. Labels are
// stored in French and translated when a page is built, so this caching does not fix the language.
const DeviceDescriptor& pjlink_descriptor() {
  static const DeviceDescriptor d = make_pjlink();
  return d;
}
const DeviceDescriptor& visca_descriptor() {
  static const DeviceDescriptor d = make_visca();
  return d;
}
const DeviceDescriptor& onvif_descriptor() {
  static const DeviceDescriptor d = make_onvif();
  return d;
}

void build_device_page(InspectorPanel& panel, const CuePtr& cue, const DeviceDescriptor& descriptor,
                       const Json* host_routing) {
  if (!cue) return;
  // Created without a parent because the group that will own it does not exist until build()
  // returns. Once parented, the page is deleted along with the group, and its handlers go with it.
  auto* page = new DevicePage(panel, cue, descriptor, host_routing, nullptr);
  QGroupBox* group = page->build();
  page->setParent(group);
  panel.type_layout()->addWidget(group);
}

// A null cue or one of another type adds nothing to the panel, which also keeps the descriptor's
// reference casts from throwing. The two builders below work the same way.
void _build_pjlink_ui(InspectorPanel& panel, const CuePtr& cue) {
  if (std::dynamic_pointer_cast<PJLinkCue>(cue)) build_device_page(panel, cue, pjlink_descriptor());
}
void _build_visca_ui(InspectorPanel& panel, const CuePtr& cue) {
  if (std::dynamic_pointer_cast<ViscaCue>(cue)) build_device_page(panel, cue, visca_descriptor());
}
void _build_onvif_ui(InspectorPanel& panel, const CuePtr& cue) {
  if (std::dynamic_pointer_cast<OnvifCue>(cue)) build_device_page(panel, cue, onvif_descriptor());
}

}  // namespace tvx::ui
