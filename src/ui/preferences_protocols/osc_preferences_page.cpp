/*
 * Builds the OSC tab and moves its values between the widgets and the settings. The outgoing side
 * is a SlotTable described by osc_patch_kind(), with a test row that pings the values on screen;
 * the incoming side is a hand-built form. Settings reach the form when it is built and through
 * load(), reload() and refresh(), and go back when the steps from commits() run. server_taken_
 * holds what the server fields showed when last filled or applied, which is how refresh() tells an
 * operator's edit from an outside change.
 */
#include "ui/preferences_protocols/osc_preferences_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "osc/osc_banks.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences_protocols/device_pages.h"
#include "ui/preferences_protocols/osc_ping.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {
namespace {

constexpr const char* ALL_INTERFACES = "0.0.0.0";
constexpr int DEFAULT_PORT = 53025;

QString palette(std::string_view key) {
  const std::string_view colour = c(key);
  // The length is passed because a string_view need not end in a null byte.
  return QString::fromUtf8(colour.data(), static_cast<int>(colour.size()));
}

// Text that is not a whole number falls back to the default: " 8000 " gives 8000, while "" and
// "abc" give 53025.
int port_of(const QString& text) {
  bool ok = false;
  const int port = text.trimmed().toInt(&ok);
  return ok ? port : DEFAULT_PORT;
}

// With no link set, a default status is returned, so the page can be built and refreshed without a
// server to ask.
ServerStatus server_status(const SettingsDialog& dialog) {
  const auto& get = dialog.links().osc_server;
  return get ? get() : ServerStatus{};
}

OscTransportStatus transport_status(const SettingsDialog& dialog) {
  const auto& get = dialog.links().osc_transport;
  return get ? get() : OscTransportStatus{};
}

// A value that is not in the list leaves the current choice as it was, so callers that must show a
// stored value add it first.
void select_data(QComboBox* combo, const QString& value) {
  const int index = combo->findData(value);
  if (index >= 0) combo->setCurrentIndex(index);
}

}  // namespace

// Columns, read, write and the row hooks meet only through the key strings. A key renamed in one
// place must be renamed in all of them: write uses at(), which throws on a missing key, and the
// hooks would get a null cell.
SlotKind osc_patch_kind() {
  SlotKind kind;
  SlotColumn name = slot_column("name", i18n::tr("Nom"), SlotColumn::Kind::Text, 110);
  SlotColumn proto = slot_column("proto", i18n::tr("Protocole"), SlotColumn::Kind::Choice, 75);
  for (std::string_view p : OscPatch::PROTOCOLS) proto.choices.push_back({qs(std::string(p)), qs(std::string(p))});
  SlotColumn bank = slot_column("bank", i18n::tr("Banque"), SlotColumn::Kind::Choice, 105);
  for (const osc::BankGroup& group : osc::banks_grouped()) {
    if (!group.label.empty()) {
      // A group heading carries no value and is marked inert, so it can be neither chosen nor
      // stored.
      bank.choices.push_back({QString::fromUtf8("— ") + i18n::tr(group.label) + QString::fromUtf8(" —"), {}, true});
    }
    // The operator sees the device name; the settings store the bank key.
    for (const auto& [key, device] : group.banks) bank.choices.push_back({qs(device->name), qs(key)});
  }
  SlotColumn iface = slot_column("iface", i18n::tr("Interface source"), SlotColumn::Kind::Choice, 145);
  // An address that has gone from the machine stays selected instead of turning into the first
  // choice, "none", which would unassign the patch on the next commit.
  iface.keep_unavailable = true;
  // "none" is the stored mark of an unassigned patch. The write step, the greying and the test
  // button compare against this exact string.
  iface.choices = {{QString::fromUtf8("(Aucune - non assigné)"), "none"}, {"127.0.0.1  (localhost)", "127.0.0.1"}};
  for (const std::string& address : offered_interfaces()) iface.choices.push_back({qs(address), qs(address)});
  SlotColumn dest = slot_column("dest", i18n::tr("Destination"), SlotColumn::Kind::Text, 115, "127.0.0.1");
  // Used by SlotTable::commit() when the destination is left blank; the slot number it is given
  // does not matter here.
  dest.empty_default = [](int) { return QStringLiteral("127.0.0.1"); };
  SlotColumn port = slot_column("port", i18n::tr("Port"), SlotColumn::Kind::Text, 80, "53025");
  SlotColumn pass = slot_column("pass", i18n::tr("Passcode"), SlotColumn::Kind::Secret, 90, "optionnel");
  kind.columns = {name, proto, bank, iface, dest, port, pass};
  kind.count = [](const Settings& s) { return static_cast<int>(s.osc_patches.size()); };
  kind.read = [](const Settings& s, int slot) {
    const auto p = s.osc_patches.at(static_cast<size_t>(slot));
    return SlotValues{{"name", qs(p->name)},         {"proto", qs(p->protocol)},
                      {"bank", qs(p->bank)},         {"iface", qs(p->interface)},
                      {"dest", qs(p->destination)},  {"port", QString::number(p->port)},
                      {"pass", qs(p->passcode)}};
  };
  // The order matters: name, protocol, bank, interface and passcode are saved for every patch, and
  // the early return then shields only destination and port. Fields that must survive unassigning
  // belong below that return.
  kind.write = [](Settings& s, int slot, const SlotValues& v) {
    const auto p = s.osc_patches.at(static_cast<size_t>(slot));
    p->name = v.at("name").toString().toStdString();
    const QString protocol = v.at("proto").toString();
    p->protocol = protocol.isEmpty() ? "UDP" : protocol.toStdString();
    p->bank = v.at("bank").toString().toStdString();
    const QString interface = v.at("iface").toString();
    p->interface = interface.isEmpty() ? "none" : interface.toStdString();
    p->passcode = v.at("pass").toString().toStdString();
    // An unassigned patch keeps where it pointed: assigning it again finds it.
    if (p->interface == "none") return;
    p->destination = v.at("dest").toString().toStdString();
    // A blank or non-numeric port is stored as 53025.
    p->port = port_of(v.at("port").toString());
  };
  // An unassigned patch's destination and port are off.
  const auto follow_interface = [](const QComboBox* iface, QWidget* dest, QWidget* port) {
    const bool assigned = iface->currentData().toString() != "none";
    const QString style = assigned ? QString() : "color:" + palette("text_muted") + ";";
    for (QWidget* field : {dest, port}) {
      field->setEnabled(assigned);
      field->setStyleSheet(style);
    }
  };
  // SlotTable changes cells with their signals blocked when it follows the settings, so the
  // connection made in row_built does not fire and the greying has to be redone here.
  kind.row_followed = [follow_interface](SlotTable& table, int row) {
    follow_interface(qobject_cast<QComboBox*>(table.cell(row, "iface")), table.cell(row, "dest"),
                     table.cell(row, "port"));
  };
  // Runs when a row's widgets have just been created, again after each populate(). Each combo is
  // the context of its own connection, so the connections end with the widgets when the row is
  // rebuilt.
  kind.row_built = [follow_interface](SlotTable& table, int row) {
    auto* iface = qobject_cast<QComboBox*>(table.cell(row, "iface"));
    auto* bank = qobject_cast<QComboBox*>(table.cell(row, "bank"));
    auto* dest = qobject_cast<QLineEdit*>(table.cell(row, "dest"));
    auto* port = qobject_cast<QLineEdit*>(table.cell(row, "port"));
    QObject::connect(iface, &QComboBox::currentIndexChanged, iface,
                     [iface, dest, port, follow_interface] { follow_interface(iface, dest, port); });
    // The connection reports later changes only, so the initial state is set by hand.
    follow_interface(iface, dest, port);
    // Fires when the choice changes, not while the row is being built, so a stored custom port
    // survives opening the page. A bank without a default port leaves the text alone. On an
    // unassigned row the text changes too, but write does not save it.
    QObject::connect(bank, &QComboBox::currentIndexChanged, bank, [bank, port] {
      const std::string key = bank->currentData().toString().toStdString();
      for (const auto& [bank_key, device] : osc::OSC_BANKS()) {
        if (bank_key == key && device.default_port) port->setText(QString::number(*device.default_port));
      }
    });
  };
  return kind;
}

// Works from the box as ticked rather than from what runs. Unticked wins over a TCP error: an old
// error is not shown once TCP is off. Ticked with the error "busy" gives "Transport : UDP
// uniquement (TCP indisponible : busy)". The OSC Query line is added independently of the TCP
// state.
QString osc_transport_line(bool tcp_ticked, const std::string& tcp_error, const std::string& query_error,
                           int query_port) {
  QString state;
  if (!tcp_ticked) {
    state = i18n::tr("UDP uniquement");
  } else if (!tcp_error.empty()) {
    state = i18n::tr("UDP uniquement (TCP indisponible : {raison})").replace("{raison}", qs(tcp_error));
  } else {
    state = i18n::tr("UDP et TCP");
  }
  QString text = i18n::tr("Transport : {etat}").replace("{etat}", state);
  if (!query_error.empty()) {
    text += '\n' + i18n::tr("OSC Query indisponible sur le port {port} ({raison}) : choisir un autre port OSC.")
                       .replace("{port}", QString::number(query_port))
                       .replace("{raison}", qs(query_error));
  }
  return text;
}

OscPreferencesPage::OscPreferencesPage(PreferencesContext& context) : context_(context) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 4, 0, 0);
  _osc_subtabs = new QTabWidget;
  layout->addWidget(_osc_subtabs);
  // The order of these two tabs fixes their indexes: show_part() opens the server by index 1.
  _osc_subtabs->addTab(build_outgoing(), i18n::tr("Sortant (Patch)"));
  _osc_subtabs->addTab(build_incoming(), i18n::tr("Entrant (Serveur)"));
  wrapper_ = SettingsDialog::_scrollable(page);
}

OscPreferencesPage::~OscPreferencesPage() = default;

QWidget* OscPreferencesPage::build_outgoing() {
  ping_ = new OscPing(this);
  // Must exist before the test row is used, since the test reads its values from this table.
  patches_ = std::make_unique<SlotTable>(osc_patch_kind(), context_.settings);
  QWidget* sub = patches_->page();
  // SlotTable gives its page a QVBoxLayout. The cast depends on that, and the inserts at 0 and 1
  // below put the test row and its result above the table.
  auto* layout = qobject_cast<QVBoxLayout*>(sub->layout());
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Tester:"));
  _osc_test_patch_combo = new QComboBox;
  // The label counts from 1 and the data from 0: "Patch OSC 3" carries 2, the table row to test.
  for (int n = 1; n <= 6; ++n) _osc_test_patch_combo->addItem(i18n::tr("Patch OSC") + u' ' + QString::number(n), n - 1);
  row->addWidget(_osc_test_patch_combo);
  _osc_test_btn = new QPushButton(i18n::tr("Tester le patch sélectionné"));
  row->addWidget(_osc_test_btn);
  row->addStretch();
  _osc_test_result_lbl = new QLabel;
  _osc_test_result_lbl->setStyleSheet("font-size:11px;");
  layout->insertLayout(0, row);
  layout->insertWidget(1, _osc_test_result_lbl);
  connect(_osc_test_btn, &QPushButton::clicked, this, [this] { _test_osc_patch(); });
  return sub;
}

// Pings the values on screen, applied or not, so a patch can be tried before it is saved.
void OscPreferencesPage::_test_osc_patch() {
  const QVariant data = _osc_test_patch_combo->currentData();
  // The combo lists six patches whatever the table holds. With four rows, "Patch OSC 5" carries 4
  // and the click does nothing.
  if (!data.isValid() || data.toInt() < 0 || data.toInt() >= patches_->rows()) return;
  const SlotValues row = patches_->shown(data.toInt());
  const QString host = row.at("dest").toString().trimmed();
  // The same fallback as on saving, so a blank port is tested on 53025, where the saved patch
  // would point.
  const int port = port_of(row.at("port").toString());
  QString protocol = row.at("proto").toString();
  if (protocol.isEmpty()) protocol = "UDP";
  const QString iface = row.at("iface").toString();
  // The message is the same for a missing interface and for a blank destination, and no ping is
  // started.
  if (iface.isEmpty() || iface == "none" || host.isEmpty()) {
    _osc_test_result_lbl->setStyleSheet("color:" + palette("red_soft") + "; font-size:11px;");
    _osc_test_result_lbl->setText(i18n::tr("Patch non configuré (interface = Aucune)"));
    return;
  }
  // Name resolution and the connection may take long: the button waits, the
  // window does not.
  _osc_test_btn->setEnabled(false);
  // Turns null if the page is destroyed before the answer comes.
  QPointer<OscPreferencesPage> self(this);
  // The button has to be disabled before this call: a UDP ping can report inside start(), and
  // disabling afterwards would undo the callback's enabling for good. While disabled, it also
  // keeps a second click from reaching a busy ping.
  ping_->start(
      protocol, host, port,
      [self, protocol, host, port](bool ok, const QString& error) {
        if (!self) return;
        self->_osc_test_btn->setEnabled(true);
        // For UDP this means that the datagram was handed to the system, for TCP that the
        // connection opened, took the ping and closed. Neither shows that the device understood
        // it.
        if (ok) {
          self->_osc_test_result_lbl->setStyleSheet("color:" + palette("green") + "; font-size:11px;");
          self->_osc_test_result_lbl->setText(
              i18n::tr("OK - Message test envoyé → {adresse}")
                  .replace(QStringLiteral("{adresse}"),
                           protocol + " " + host + ":" + QString::number(port) + "  /torva_line/ping"));
        } else {
          self->_osc_test_result_lbl->setStyleSheet("color:" + palette("red_soft") + "; font-size:11px;");
          self->_osc_test_result_lbl->setText(i18n::tr("Erreur") + ": " + error);
        }
      },
      ping_limit_ms);
}

// Port, TCP box and interface get their stored values here; the enabled and autostart boxes wait
// for load(). A field added to this form also needs its place in server_fields(),
// reload_server_fields() and commits().
QWidget* OscPreferencesPage::build_incoming() {
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);
  outer->setAlignment(Qt::AlignTop);
  auto* group = new QGroupBox(i18n::tr("Serveur OSC entrant (contrôle distant)"));
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight);
  const Settings& s = context_.settings;
  _osc_server_enabled = new QCheckBox(i18n::tr("Activer le serveur"));
  form->addRow("", _osc_server_enabled);
  _osc_server_autostart = new QCheckBox(i18n::tr("Démarrer automatiquement avec Torvaline"));
  _osc_server_autostart->setToolTip(i18n::tr(
      "Sinon, comme le coworking, le serveur reste éteint tant qu'il n'est pas réactivé manuellement ici à chaque "
      "session."));
  form->addRow("", _osc_server_autostart);
  _osc_server_port = new QSpinBox;
  _osc_server_port->setRange(1, 65535);
  _osc_server_port->setValue(s.osc_server_port);
  form->addRow(i18n::tr("Port d'écoute:"), _osc_server_port);
  _osc_tcp_enabled = new QCheckBox(i18n::tr("Accepter aussi l'OSC en TCP"));
  _osc_tcp_enabled->setToolTip(i18n::tr(
      "Désactivé par défaut. À activer pour un contrôleur qui n'envoie qu'en TCP : même numéro de port que l'UDP, "
      "les deux encadrements TCP (OSC 1.0 et OSC 1.1 SLIP) sont reconnus automatiquement."));
  // Set before the toggled connection is made, because the handler writes to a label that does not
  // exist yet at this point.
  _osc_tcp_enabled->setChecked(s.osc_tcp_enabled);
  form->addRow("", _osc_tcp_enabled);
  _osc_transport_label = new QLabel;
  _osc_transport_label->setWordWrap(true);
  _osc_transport_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow("", _osc_transport_label);
  // The transport line follows the tick at once, before anything is applied.
  connect(_osc_tcp_enabled, &QCheckBox::toggled, this, [this] { _refresh_osc_transport(); });
  // After the window restarted the server with what was applied.
  connect(&context_.dialog, &SettingsDialog::settings_changed, this,
          [this] { QTimer::singleShot(0, this, [this] { _refresh_osc_transport(); }); });
  // Gives the label its first text, since the connections above only react to later events.
  _refresh_osc_transport();
  _osc_srv_iface_combo = new QComboBox;
  fill_server_interfaces();
  form->addRow(i18n::tr("Interface:"), _osc_srv_iface_combo);
  auto* addresses = new QLabel(i18n::tr(
      "Adresses reçues :\n  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume\n  /tvx/next  /tvx/prev\n"
      "  /tvx/cue/go [num]  /tvx/cue/stop [num]"));
  addresses->setStyleSheet("color: " + palette("text_dim") + "; font-size: 11px;");
  form->addRow("", addresses);
  const QString orange = "color: " + palette("orange") + "; font-size: 11px;";
  auto* security = new QLabel(i18n::tr(
      "⚠ Ce protocole n'a ni mot de passe ni chiffrement : toute machine pouvant atteindre ce port peut envoyer des "
      "commandes. Désactivez le serveur quand vous ne l'utilisez pas."));
  security->setStyleSheet(orange);
  security->setWordWrap(true);
  form->addRow("", security);
  _osc_srv_expose_warn = new QLabel(i18n::tr(
      "⚠ « Toutes les interfaces » : accessible depuis tout le réseau, pas seulement cette machine. À réserver à un "
      "réseau de confiance."));
  _osc_srv_expose_warn->setStyleSheet(orange);
  _osc_srv_expose_warn->setWordWrap(true);
  form->addRow("", _osc_srv_expose_warn);
  // The warning depends on the combo's data, not its label, so translating the entry does not
  // affect it. refresh() repeats this test and has to change with it.
  const auto expose = [this] {
    _osc_srv_expose_warn->setVisible(_osc_srv_iface_combo->currentData().toString() == ALL_INTERFACES);
  };
  connect(_osc_srv_iface_combo, &QComboBox::currentIndexChanged, this, expose);
  // The combo was filled before the connection was made, so the first state is worked out by hand.
  expose();
  outer->addWidget(group);
  return page;
}

void OscPreferencesPage::fill_server_interfaces() {
  QComboBox* combo = _osc_srv_iface_combo;
  combo->addItem(i18n::tr("Toutes les interfaces (0.0.0.0)"), ALL_INTERFACES);
  for (const std::string& address : offered_interfaces()) {
    // An address already listed is skipped, so it does not appear twice.
    if (combo->findData(qs(address)) < 0) combo->addItem(qs(address), qs(address));
  }
  combo->addItem(i18n::tr("Localhost (127.0.0.1)"), "127.0.0.1");
  // The server never widens to the whole network unless the operator chose it: an
  // interface the machine lacks now stays chosen, marked, and is stored back.
  const QString stored = qs(context_.settings.osc_server_interface);
  // Has to come before select_data(), which does nothing for an unknown value: the combo would
  // then stay on its first entry, all interfaces.
  offer_interface(stored);
  select_data(combo, stored);
}

// The lookup makes repeated calls harmless: filling, reload() and refresh() all come through here,
// and the marked entry is added once.
void OscPreferencesPage::offer_interface(const QString& stored) {
  if (_osc_srv_iface_combo->findData(stored) < 0) _osc_srv_iface_combo->addItem(unavailable_label(stored), stored);
}

// The one list behind both recording and following, so the two use the same keys. The stored value
// must have the form the field shows, or an untouched field would look changed: the enabled box
// therefore compares with what server_box() makes of the setting and the server's status, not with
// the bare setting.
std::vector<OscPreferencesPage::ServerField> OscPreferencesPage::server_fields() const {
  const Settings& s = context_.settings;
  const QString server = field_path({QStringLiteral("OSC"), i18n::tr("Entrant (Serveur)")});
  // Builds the name a change note uses for the field: tab, sub-tab, then the field's label.
  const auto named = [&server](const char* label) { return field_path({server, i18n::tr(label)}); };
  return {
      {"enabled", _osc_server_enabled, server_box(s.osc_server_enabled, server_status(context_.dialog)).ticked,
       named("Activer le serveur")},
      {"autostart", _osc_server_autostart, s.osc_server_autostart, named("Démarrer automatiquement avec Torvaline")},
      {"port", _osc_server_port, s.osc_server_port, named("Port d'écoute:")},
      {"tcp", _osc_tcp_enabled, s.osc_tcp_enabled, named("Accepter aussi l'OSC en TCP")},
      {"iface", _osc_srv_iface_combo, qs(s.osc_server_interface), named("Interface:")},
  };
}

// Records what the fields show now as the point of comparison for refresh(). Call it after the
// fields are filled, never before, or the filling itself would count as an edit.
void OscPreferencesPage::take_server_fields() {
  for (const ServerField& f : server_fields()) server_taken_.take(QLatin1String(f.key), field_value(f.field));
}

// Mixes two sources: the tick comes from the screen, the errors and the query port from the
// server's current status.
void OscPreferencesPage::_refresh_osc_transport() {
  const OscTransportStatus status = transport_status(context_.dialog);
  _osc_transport_label->setText(
      osc_transport_line(_osc_tcp_enabled->isChecked(), status.tcp_error, status.query_error, status.query_port));
}

// The TCP box and the interface are not touched here, as build_incoming() has already set them.
void OscPreferencesPage::load() {
  _osc_server_enabled->setChecked(context_.dialog.osc_server_box().ticked);
  _osc_server_autostart->setChecked(context_.settings.osc_server_autostart);
  _osc_server_port->setValue(context_.settings.osc_server_port);
  take_server_fields();
}

// Overwrites whatever the operator typed in the server fields, unlike refresh(), which keeps
// edits.
void OscPreferencesPage::reload_server_fields() {
  const Settings& s = context_.settings;
  _osc_server_enabled->setChecked(server_box(s.osc_server_enabled, server_status(context_.dialog)).ticked);
  _osc_server_autostart->setChecked(s.osc_server_autostart);
  _osc_server_port->setValue(s.osc_server_port);
  _osc_tcp_enabled->setChecked(s.osc_tcp_enabled);
  const QString stored = qs(s.osc_server_interface);
  // Added first so that the selection below finds it, even when the interface is absent from the
  // machine.
  offer_interface(stored);
  select_data(_osc_srv_iface_combo, stored);
  // Called outright because toggled is emitted only when the tick changes, while the server's
  // status may differ with the same tick.
  _refresh_osc_transport();
  take_server_fields();
}

// Discards unsaved edits on both sides: the table's cells are rebuilt from the settings and the
// server fields are set again.
void OscPreferencesPage::reload() {
  patches_->populate();
  reload_server_fields();
}

// Brings in settings changed from outside while the page is open, leaving the operator's edits in
// place and noting the conflicts.
void OscPreferencesPage::refresh() {
  PeerChangeNotes& notes = context_.dialog.peer_changes();
  patches_->follow_settings(&notes, field_path({QStringLiteral("OSC"), i18n::tr("Sortant (Patch)")}));
  // The stored interface must be in the list before the loop tries to show it.
  offer_interface(qs(context_.settings.osc_server_interface));
  for (const ServerField& f : server_fields()) {
    follow_field(server_taken_, QLatin1String(f.key), f.field, f.stored, &notes, f.what);
  }
  // Worked out again here, so that it is right for the followed interface without counting on the
  // combo's signal.
  _osc_srv_expose_warn->setVisible(_osc_srv_iface_combo->currentData().toString() == ALL_INTERFACES);
  _refresh_osc_transport();
}

// Nothing is written here: the steps are returned and write when the caller runs them. They hold
// this page's pointer, so the page must still exist then.
std::vector<PreferencesPage::Commit> OscPreferencesPage::commits() {
  return {{ApplyStep::OscPatches, [this] { patches_->commit(); }},
          {ApplyStep::OscFields, [this] {
             Settings& s = context_.settings;
             // Fills in a blank host only; one already set stays.
             if (s.osc_default_host.empty()) s.osc_default_host = "127.0.0.1";
             s.osc_server_enabled = _osc_server_enabled->isChecked();
             s.osc_server_autostart = _osc_server_autostart->isChecked();
             s.osc_server_port = _osc_server_port->value();
             s.osc_tcp_enabled = _osc_tcp_enabled->isChecked();
             const QString iface = _osc_srv_iface_combo->currentData().toString();
             // With no value chosen the server falls back to this machine alone, not to all
             // interfaces.
             s.osc_server_interface = iface.isEmpty() ? "127.0.0.1" : iface.toStdString();
             // The applied values become the new point of comparison, so they no longer count as
             // edits.
             take_server_fields();
           }}};
}

// Returns false for any other target, leaving the current sub-tab as it is.
bool OscPreferencesPage::show_part(const std::string& jump_to) {
  if (jump_to != "osc") return false;
  _osc_subtabs->setCurrentIndex(1);
  return true;
}

}  // namespace tvx::ui
