/*
 * Fills the tab's fields from the host's mirror and turns user edits into operations given to
 * submit_op. State enters through load(), whose two deferred parts are bound to _load_osc_patches
 * and _load_osc_server; both fill under a RoutingFillGuard, and the save methods return while
 * updating() holds, so a fill is not sent back as an edit. A patch edit leaves through
 * _save_osc_patch with its whole row, a server edit through _save_osc_server and a timer that
 * spaces the sends. A patch's index in the mirror, its index in _osc_row_widgets, its table row
 * and the number its slots capture are one and the same, so rows are added and dropped only at the
 * end.
 */
#include "ui/remote_routing/routing_osc_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <utility>

#include "core/settings_records.h"
#include "cowork/peer_json.h"
#include "i18n/i18n.h"
#include "osc/osc_banks.h"
#include "ui/remote_routing/routing_secret.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

namespace {

// A heading of the patch table. `title` goes through i18n::tr when `translated` is set and is
// shown as it stands otherwise.
struct Column {
  const char* title;
  bool translated;
  int width;  // 0: the rest
};
// The order is tied to new_row: column 0 holds the number item and cell k of its `cells` array
// goes to column k + 1, so a column moved here must move there too.
constexpr std::array<Column, RoutingOscTab::PATCH_COLUMNS> COLUMNS{{{"#", false, 28},
                                                                    {"Nom", true, 110},
                                                                    {"Protocole", true, 75},
                                                                    {"Banque", true, 105},
                                                                    {"Interface source", true, 145},
                                                                    {"Destination", true, 115},
                                                                    {"Port", true, 70},
                                                                    {"Passcode", true, 0}}};

QString port_refusal() { return i18n::tr("Port invalide : un nombre entier de 1 à 65535. Rien n'a été envoyé."); }

QLineEdit* frameless_edit() {
  auto* edit = new QLineEdit;
  edit->setFrame(false);
  return edit;
}

// Bank keys travel as item data, since headers shift the indexes: an item's index is not its
// bank's rank. Selection and saving therefore go through the data.
void fill_banks(QComboBox* combo) {
  auto* model = qobject_cast<QStandardItemModel*>(combo->model());
  for (const osc::BankGroup& group : osc::banks_grouped()) {
    if (!group.label.empty()) {
      // A header: neither selectable nor chosen by the keyboard or the wheel.
      combo->addItem(QStringLiteral("— ") + i18n::tr(group.label) + QStringLiteral(" —"));
      // The flags are reachable only through the item model; should the combo's model be of
      // another kind, the headers simply stay ordinary entries.
      if (model) model->item(combo->count() - 1)->setFlags(Qt::NoItemFlags);
    }
    for (const auto& [key, bank] : group.banks) combo->addItem(qs(bank->name), qs(key));
  }
}

void select_data(QComboBox* combo, const QString& data) {
  const int found = combo->findData(data);
  combo->setCurrentIndex(found >= 0 ? found : 0);
}

// setText moves the cursor and clears the selection and undo history even when the text is equal,
// so a reload that brings the same value leaves the field alone.
void set_text_if_other(QLineEdit* edit, const QString& text) {
  if (edit->text() != text) edit->setText(text);
}

// The fallback serves three cases: nothing selected, an item without data such as a bank header,
// and data that is an empty string.
QString combo_data(const QComboBox* combo, const char* fallback) {
  const QVariant data = combo->currentData();
  const QString text = data.isValid() && !data.isNull() ? data.toString() : QString();
  return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

}  // namespace

// Gives 8000 for " 8000 ", and nothing for "", "80a", "0" or "70000". A number too large for int
// already fails in toInt, so the range test sees only true values.
std::optional<int> read_port(const QString& text) {
  bool ok = false;
  const int port = text.trimmed().toInt(&ok, 10);
  if (!ok || port < 1 || port > 65535) return std::nullopt;
  return port;
}

// ---- the server's port box ------------------------------------------------------------

PortSpinBox::PortSpinBox(QWidget* parent) : BoundSpinBox(1, 65535, parent) {
  // Any text may be typed ("70000", "80a"): it is judged when the edit ends.
  free_text_ = true;
}

QString PortSpinBox::refusal() const { return port_refusal(); }

// ---- the tab --------------------------------------------------------------------------

RoutingOscTab::RoutingOscTab(RoutingTabContext context, QWidget* parent)
    : RoutingTab(std::move(context), parent),
      patches_part_(nullptr, [] {}),
      server_part_(nullptr, [] {}) {
  // The flag is cleared before the send, and a send restarts the timer, so a burst that goes on
  // yields one operation per interval. An interval that ends with nothing pending sends nothing.
  server_timer_ = make_timer(SERVER_SEND_INTERVAL_MS, [this] {
    if (std::exchange(server_pending_, false)) send_server_op(true);
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->addWidget(intro_label(i18n::tr(
      "Patches OSC sortants et serveur entrant de la machine hôte. Les modifications sont envoyées à l'hôte et "
      "s'appliquent pour tout le monde.")));

  _osc_table = new QTableWidget(PATCH_ROWS, PATCH_COLUMNS);
  QStringList titles;
  for (const Column& column : COLUMNS) {
    titles << (column.translated ? i18n::tr(column.title) : QString::fromLatin1(column.title));
  }
  _osc_table->setHorizontalHeaderLabels(titles);
  for (int k = 0; k < PATCH_COLUMNS; ++k) {
    if (COLUMNS[static_cast<std::size_t>(k)].width > 0) {
      _osc_table->setColumnWidth(k, COLUMNS[static_cast<std::size_t>(k)].width);
    }
  }
  _osc_table->horizontalHeader()->setStretchLastSection(true);
  _osc_table->verticalHeader()->hide();
  compact_cells(_osc_table);
  _osc_table->verticalHeader()->setDefaultSectionSize(PATCH_ROW_HEIGHT);
  _osc_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  _osc_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(_osc_table);
  // setCellWidget gives these cells to the table; bare_rows_ holds mere pointers to them. They
  // stay disabled until a patch takes the row, because no slot is connected to them yet.
  for (int row = 0; row < PATCH_ROWS; ++row) {
    OscRowWidgets bare = new_row(row);
    for (QWidget* cell : std::initializer_list<QWidget*>{bare.name, bare.proto, bare.bank, bare.iface, bare.dest,
                                                         bare.port, bare.pass}) {
      cell->setEnabled(false);
    }
    bare_rows_.emplace_back(bare);
  }

  _osc_server_group = new QGroupBox(i18n::tr("Serveur OSC entrant (contrôle distant)"));
  auto* form = new QFormLayout(_osc_server_group);
  _osc_srv_enabled = new QCheckBox(i18n::tr("Activer le serveur"));
  form->addRow(_osc_srv_enabled);
  _osc_srv_port = new PortSpinBox;
  form->addRow(i18n::tr("Port d'écoute :"), _osc_srv_port);
  _osc_srv_iface = new QComboBox;
  form->addRow(i18n::tr("Interface (hôte) :"), _osc_srv_iface);
  layout->addWidget(_osc_server_group);

  // The parts could not be built in the initialiser list, where their widgets did not exist yet:
  // they start there with a null widget and an empty action.
  patches_part_ = DeferredPart(_osc_table, [this] { _load_osc_patches(); });
  server_part_ = DeferredPart(_osc_server_group, [this] { _load_osc_server(); });

  // The server's fields show the mirror from the start, while the patch rows stay bare until
  // load() is called.
  _load_osc_server();
  // Each of the three slots marks its own field before it saves: the first change of a burst is
  // sent within that very call, and server_op would otherwise take the host's value for the field
  // just changed. The updating() test keeps a fill from counting as a user's change.
  connect(_osc_srv_enabled, &QCheckBox::toggled, this, [this] {
    if (!updating()) enabled_touched_ = true;
    _save_osc_server();
  });
  connect(_osc_srv_port, &QSpinBox::valueChanged, this, [this] {
    if (!updating()) port_touched_ = true;
    _save_osc_server();
  });
  connect(_osc_srv_iface, &QComboBox::currentIndexChanged, this, [this] {
    if (!updating()) interface_touched_ = true;
    _save_osc_server();
  });
}

// The timer's callback holds `this`, so it must not fire once the tab is being destroyed. A change
// still pending is not sent from here.
RoutingOscTab::~RoutingOscTab() { server_timer_->stop(); }

void RoutingOscTab::load(const RoutingChanges& changed) {
  patches_part_.load(changed.osc_patches);
  server_part_.load(changed.osc_server);
}

// An active timer with nothing pending is no gesture: the last value has already left, and a
// reload would lose nothing.
bool RoutingOscTab::in_gesture() const { return server_pending_ && server_timer_->active(); }

// Bare rows are not touched and stay disabled. The save methods and send_server_op test editable_
// as well, so a server change still pending when editing is withdrawn is dropped when its interval
// ends.
void RoutingOscTab::set_editable(bool editable) {
  editable_ = editable;
  for (QWidget* field : {static_cast<QWidget*>(_osc_srv_enabled), static_cast<QWidget*>(_osc_srv_port),
                         static_cast<QWidget*>(_osc_srv_iface)}) {
    field->setEnabled(editable);
  }
  for (const OscRowWidgets& widgets : _osc_row_widgets) enable_row(widgets);
}

// ---- patches --------------------------------------------------------------------------

void RoutingOscTab::enable_row(const OscRowWidgets& widgets) {
  for (QWidget* cell : std::initializer_list<QWidget*>{widgets.name, widgets.proto, widgets.bank, widgets.iface,
                                                       widgets.dest, widgets.port, widgets.pass}) {
    cell->setEnabled(editable_);
  }
}

// The exchange empties the entry, so bare cells are handed out once. A row that was filled,
// dropped and filled again gets fresh cells from new_row, the first ones having been removed from
// the table.
RoutingOscTab::OscRowWidgets RoutingOscTab::make_row(int row) {
  const auto at = static_cast<std::size_t>(row);
  if (at < bare_rows_.size() && bare_rows_[at]) return *std::exchange(bare_rows_[at], std::nullopt);
  return new_row(row);
}

// Creates the cells straight in the table, which owns them; the returned record only points to
// them. Values, enabling and connections are left to the caller, in that order.
RoutingOscTab::OscRowWidgets RoutingOscTab::new_row(int row) {
  OscRowWidgets widgets;
  auto* number = new QTableWidgetItem(QString::number(row + 1));
  number->setTextAlignment(Qt::AlignCenter);
  number->setFlags(Qt::ItemIsEnabled);
  _osc_table->setItem(row, 0, number);
  widgets.name = frameless_edit();
  widgets.proto = new QComboBox;
  for (const std::string_view protocol : OscPatch::PROTOCOLS) {
    const QString text = QString::fromLatin1(protocol.data(), static_cast<qsizetype>(protocol.size()));
    widgets.proto->addItem(text, text);
  }
  widgets.bank = new QComboBox;
  fill_banks(widgets.bank);
  widgets.iface = new QComboBox;
  widgets.dest = frameless_edit();
  widgets.port = frameless_edit();
  widgets.pass = _champ_secret(false, i18n::tr("Passcode"));
  const std::array<QWidget*, 7> cells{widgets.name, widgets.proto, widgets.bank, widgets.iface,
                                      widgets.dest, widgets.port,  widgets.pass};
  for (std::size_t k = 0; k < cells.size(); ++k) _osc_table->setCellWidget(row, static_cast<int>(k) + 1, cells[k]);
  return widgets;
}

void RoutingOscTab::fill_interfaces(QComboBox* combo, const QString& shown) {
  combo->clear();
  combo->addItem(i18n::tr("(Aucune, non assigné)"), QStringLiteral("none"));
  combo->addItem(QStringLiteral("127.0.0.1  (localhost)"), QStringLiteral("127.0.0.1"));
  for (const Json& address : mirror()._osc_interfaces) {
    // No type test is needed before get: read_routing_state has left out the addresses that are no
    // text.
    const QString text = qs(address.get<std::string>());
    if (combo->findData(text) < 0) combo->addItem(text, text);
  }
  select_data(combo, shown);
}

// Must run under the fill guard for a connected row, since selecting in the combos emits their
// change signal. `same_id` tells whether the row already showed this patch, and decides the fate
// of a passcode typed but not sent.
void RoutingOscTab::fill_row(OscRowWidgets& widgets, const Json& patch, bool same_id) {
  set_text_if_other(widgets.name, qs(peer::text(patch, "name").value_or(std::string())));
  // A protocol not offered shows the first, "UDP".
  select_data(widgets.proto, qs(peer::text(patch, "protocol").value_or("UDP")));
  // Under the guard _on_osc_bank_changed returns at once; without it, selecting the bank would
  // write that bank's default port, as if the user had chosen it.
  select_data(widgets.bank, qs(peer::text(patch, "bank").value_or(std::string())));
  fill_interfaces(widgets.iface, qs(peer::text(patch, "interface").value_or("127.0.0.1")));
  set_text_if_other(widgets.dest, qs(peer::text(patch, "destination").value_or(std::string())));
  const std::int64_t port = peer::integer(patch, "port").value_or(DEFAULT_PATCH_PORT);
  // A refused text such as "80a" is about to give way to the host's port, so its mark goes with
  // it.
  mark_invalid(widgets.port, QString());
  set_text_if_other(widgets.port, QString::number(port));
  // A secret typed for another slot never goes to this one.
  if (!same_id) widgets.pass->setText(QString());
  // The patch is asked only whether a passcode is set; that shows as a placeholder, which is not
  // text and so cannot be taken for a typed secret.
  widgets.pass->setPlaceholderText(peer::boolean(patch, "passcode_set").value_or(false) ? i18n::tr("Défini, masqué")
                                                                                         : i18n::tr("Aucun"));
  widgets.id = patch.is_object() && patch.contains("id") ? patch.at("id") : Json();
}

void RoutingOscTab::_load_osc_patches() {
  const RoutingFillGuard guard(updating_counter());
  const Json& patches = mirror()._osc_patches;
  const int count = std::min<int>(PATCH_ROWS, patches.is_array() ? static_cast<int>(patches.size()) : 0);
  // Rows the host holds no more go bare.
  while (static_cast<int>(_osc_row_widgets.size()) > count) {
    // Dropping from the end keeps the numbers of the remaining rows, which their slots have
    // captured.
    const int row = static_cast<int>(_osc_row_widgets.size()) - 1;
    for (int k = 0; k < PATCH_COLUMNS; ++k) _osc_table->removeCellWidget(row, k);
    // takeItem releases the item without deleting it, which leaves the delete to the caller.
    delete _osc_table->takeItem(row, 0);
    _osc_row_widgets.pop_back();
  }
  for (int row = 0; row < count; ++row) {
    const Json& patch = patches[static_cast<std::size_t>(row)];
    if (row < static_cast<int>(_osc_row_widgets.size())) {
      OscRowWidgets& widgets = _osc_row_widgets[static_cast<std::size_t>(row)];
      // The id must be compared before fill_row overwrites it. If row 1 showed "a" and the host
      // now has "b" there, the cells are reused but the passcode typed for "a" is cleared.
      const Json id = patch.is_object() && patch.contains("id") ? patch.at("id") : Json();
      fill_row(widgets, patch, id == widgets.id);
      // This row's cells were connected when it was made; connecting them again would send every
      // edit twice.
      continue;
    }
    OscRowWidgets widgets = make_row(row);
    fill_row(widgets, patch, false);
    // Applies the current editable_ to the new row: cells taken from bare_rows_ come disabled,
    // those from new_row enabled.
    enable_row(widgets);
    _osc_row_widgets.push_back(widgets);
    // Connected once the values are set: loading sends nothing. The bank first writes
    // its port, then the row goes with it.
    connect(widgets.bank, &QComboBox::currentIndexChanged, this,
            [this, bank = widgets.bank, port = widgets.port] { _on_osc_bank_changed(bank, port); });
    // The slots capture the row, not the patch's id: _save_osc_patch reads the id at the time of
    // the edit, so they stay right when the row takes another patch.
    for (QLineEdit* edit : {widgets.name, widgets.dest, widgets.port, widgets.pass}) {
      connect(edit, &QLineEdit::editingFinished, this, [this, row] { _save_osc_patch(row); });
    }
    // Has to come after the bank's own connection: Qt runs slots in the order they were connected,
    // and the other way round the row would leave with the old port.
    for (QComboBox* combo : {widgets.proto, widgets.bank, widgets.iface}) {
      connect(combo, &QComboBox::currentIndexChanged, this, [this, row] { _save_osc_patch(row); });
    }
  }
}

// Changes the port field alone and sends nothing, as setText does not emit editingFinished. An
// unknown key, or a bank without a default port, leaves the port as it is.
void RoutingOscTab::_on_osc_bank_changed(QComboBox* bank_combo, QLineEdit* port_edit) {
  if (updating()) return;
  const std::string key = combo_data(bank_combo, "").toStdString();
  for (const auto& [bank_key, bank] : osc::OSC_BANKS()) {
    if (bank_key != key) continue;
    if (bank.default_port) {
      mark_invalid(port_edit, QString());
      port_edit->setText(QString::number(*bank.default_port));
    }
    return;
  }
}

// The operation carries every field of the row as shown, not just the one edited. The range test
// turns away a signal for a row that the last load dropped.
void RoutingOscTab::_save_osc_patch(int row) {
  if (updating() || !editable_ || row < 0 || row >= static_cast<int>(_osc_row_widgets.size())) return;
  const OscRowWidgets& widgets = _osc_row_widgets[static_cast<std::size_t>(row)];
  const std::optional<int> port = read_port(widgets.port->text());
  if (!port) {
    // Nothing leaves, the secret typed included: the row goes once its port is one.
    mark_invalid(widgets.port, port_refusal());
    return;
  }
  mark_invalid(widgets.port, QString());
  const QString name = widgets.name->text().trimmed();
  const QString destination = widgets.dest->text().trimmed();
  Json patch = Json::object();
  patch["id"] = widgets.id;
  patch["name"] = (name.isEmpty() ? i18n::tr("Patch OSC") : name).toStdString();
  patch["protocol"] = combo_data(widgets.proto, "UDP").toStdString();
  patch["bank"] = combo_data(widgets.bank, "").toStdString();
  patch["interface"] = combo_data(widgets.iface, "127.0.0.1").toStdString();
  patch["destination"] = (destination.isEmpty() ? QStringLiteral("127.0.0.1") : destination).toStdString();
  patch["port"] = *port;
  _joindre_secret(patch, "passcode", widgets.pass);
  submit_op(Json{{"type", "update_osc_patch"}, {"id", widgets.id}, {"patch", std::move(patch)}});
}

// ---- server ---------------------------------------------------------------------------

void RoutingOscTab::_load_osc_server() {
  const RoutingFillGuard guard(updating_counter());
  const RoutingMirror& host = mirror();
  _osc_srv_iface->clear();
  // First on purpose: index 0 is what an unlisted address falls back to below.
  _osc_srv_iface->addItem(i18n::tr("Toutes les interfaces (0.0.0.0)"), QStringLiteral("0.0.0.0"));
  for (const Json& address : host._osc_interfaces) {
    const QString text = qs(address.get<std::string>());
    _osc_srv_iface->addItem(text, text);
  }
  _osc_srv_iface->addItem(i18n::tr("Localhost (127.0.0.1)"), QStringLiteral("127.0.0.1"));
  _osc_srv_enabled->setChecked(host._osc_server_enabled);
  _osc_srv_port->show_value(host._osc_server_port);
  const int entry = _osc_srv_iface->findData(qs(host._osc_server_interface));
  _osc_srv_iface->setCurrentIndex(entry >= 0 ? entry : 0);
  // Cleared last, when the fields and the mirror agree again: the next operation starts from the
  // host's values.
  enabled_touched_ = port_touched_ = interface_touched_ = false;
}

// With changes at 0, 100 and 300 ms, the first is sent at once, the other two only set the flag,
// and a single operation at 500 ms carries the fields as they then stand.
void RoutingOscTab::_save_osc_server() {
  if (updating() || !editable_) return;
  // A throttle: the first change goes at once, the last of a burst when the interval ends.
  if (server_timer_->active()) {
    server_pending_ = true;
    return;
  }
  send_server_op(false);
}

// Built at the time of sending, which is why a pending change needs a flag and no stored value. If
// only the port was touched, the enabled state and interface come from the mirror as it is now.
Json RoutingOscTab::server_op() const {
  const RoutingMirror& host = mirror();
  // What the user did not touch goes back as the host holds it: an address the host
  // lists no more is kept, not turned into "0.0.0.0".
  const bool enabled = enabled_touched_ ? _osc_srv_enabled->isChecked() : host._osc_server_enabled;
  const int port = port_touched_ ? _osc_srv_port->value() : host._osc_server_port;
  const QVariant chosen = _osc_srv_iface->currentData();
  const std::string interface = !interface_touched_ ? host._osc_server_interface
                                : chosen.isValid()  ? chosen.toString().toStdString()
                                                    : std::string("0.0.0.0");
  return Json{{"type", "update_osc_server"}, {"enabled", enabled}, {"port", port}, {"interface", interface}};
}

void RoutingOscTab::send_server_op(bool trailing) {
  if (!editable_) return;
  // After 8000 was sent, going to 8001 and back within the interval gives an equal operation: it
  // is dropped and the interval is not restarted. The first send of a burst is not compared, as
  // the host may have changed since the last one.
  Json op = server_op();
  // A burst that came back to what its first send carried sends nothing more.
  if (trailing && server_sent_ && *server_sent_ == op) return;
  server_sent_ = op;
  // Started before submit_op, so that a change arriving during that call would already find the
  // throttle on.
  server_timer_->start();
  submit_op(op);
}

}  // namespace tvx::ui
