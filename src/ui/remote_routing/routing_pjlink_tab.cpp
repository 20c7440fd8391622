/*
 * Shows the host's PJLink slots as table rows and sends a row whole when one of its fields is
 * edited. State comes through load() and table_part_ to _load_pjlink_targets, which fills under a
 * RoutingFillGuard; _save_pjlink_target returns while updating() holds, so a fill sends nothing. A
 * row whose slot keeps its id is refilled in place, while another id gets new cells, so that
 * unsent input cannot pass from one slot to another. The table owns the cells, and RowWidgets only
 * points to them. Slot index, table row and the row captured by the slots are the same number.
 */
#include "ui/remote_routing/routing_pjlink_tab.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "cowork/peer_json.h"
#include "i18n/i18n.h"
#include "ui/remote_routing/routing_secret.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

namespace {

constexpr int COLUMNS = 6;
// One width fewer than there are columns: the last, PASS, stretches over the rest.
constexpr int COLUMN_WIDTHS[] = {28, 100, 150, 140, 95};
// The values are table columns, so they must follow the order of the header labels and of
// COLUMN_WIDTHS.
enum Column { NUMBER = 0, NAME = 1, IFACE = 2, DEST = 3, PORT = 4, PASS = 5 };

QString slot_text(const Json& slot, std::string_view key) { return qs(peer::text(slot, key).value_or(std::string())); }

// An absent port or 0 shows DEFAULT_PORT; others are brought into range, 70000 to 65535 and -5 to
// 1. Clamping is done in 64 bits, before the cast, so a huge number cannot wrap into a plausible
// port.
int shown_port(const Json& slot) {
  const std::int64_t port = peer::integer(slot, "port").value_or(0);
  return port == 0 ? RoutingPjlinkTab::DEFAULT_PORT : static_cast<int>(std::clamp<std::int64_t>(port, 1, 65535));
}

QLineEdit* plain_field() {
  auto* field = new QLineEdit;
  field->setFrame(false);
  return field;
}

void set_text_if_other(QLineEdit* field, const QString& text) {
  // setText on an equal text would still reset the cursor and the field's undo.
  if (field->text() != text) field->setText(text);
}

}  // namespace

RoutingPjlinkTab::RoutingPjlinkTab(RoutingTabContext context, QWidget* parent)
    : RoutingTab(std::move(context), parent), table_part_(nullptr, [] {}) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->addWidget(intro_label(i18n::tr("Vidéoprojecteurs PJLink patchés sur la machine hôte. Les modifications sont envoyées à "
      "l'hôte et s'appliquent pour tout le monde.")));

  _pjlink_table = new QTableWidget(ROWS, COLUMNS);
  _pjlink_table->setHorizontalHeaderLabels({QStringLiteral("#"), i18n::tr("Nom"), i18n::tr("Interface source"),
                                            i18n::tr("Destination"), i18n::tr("Port"), i18n::tr("Mot de passe")});
  _pjlink_table->verticalHeader()->setVisible(false);
  compact_cells(_pjlink_table);
  _pjlink_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int column = 0; column < static_cast<int>(std::size(COLUMN_WIDTHS)); ++column) {
    _pjlink_table->setColumnWidth(column, COLUMN_WIDTHS[column]);
  }
  _pjlink_table->horizontalHeader()->setStretchLastSection(true);
  _pjlink_table->verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);
  _pjlink_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  layout->addWidget(_pjlink_table);
  // Cells made ahead for the first load, already in the table but disabled and unconnected, since
  // no slot stands behind them yet.
  for (int row = 0; row < ROWS; ++row) {
    RowWidgets bare = make_row(Json::object());
    for (QWidget* cell : std::initializer_list<QWidget*>{bare.name, bare.iface, bare.dest, bare.port, bare.pass}) {
      cell->setEnabled(false);
    }
    place_row(row, bare);
    bare_rows_.emplace_back(bare);
  }

  // Bound last because it needs the table; until here the part has a null widget and an empty
  // action.
  table_part_ = DeferredPart(_pjlink_table, [this] { _load_pjlink_targets(); });
}

void RoutingPjlinkTab::load(const RoutingChanges& changed) { table_part_.load(changed.pjlink); }

// Reaches only rows that hold a slot. Rows made later take editable_ through apply_editable, and
// clearing a password by setText emits no editingFinished, so it sends nothing.
void RoutingPjlinkTab::set_editable(bool editable) {
  editable_ = editable;
  for (const RowWidgets& widgets : _pjlink_row_widgets) {
    // A password typed but not sent can no longer leave: it is not kept either.
    if (!editable) widgets.pass->setText(QString());
    apply_editable(widgets);
  }
}

void RoutingPjlinkTab::apply_editable(const RowWidgets& widgets) const {
  for (QWidget* cell : std::initializer_list<QWidget*>{widgets.name, widgets.iface, widgets.dest, widgets.port, widgets.pass}) {
    cell->setEnabled(editable_);
  }
}

std::vector<std::pair<QString, QString>> RoutingPjlinkTab::interface_choices() const {
  std::vector<std::pair<QString, QString>> choices{{i18n::tr("Automatique (défaut)"), QString()},
                                                   {QStringLiteral("127.0.0.1  (localhost)"), QStringLiteral("127.0.0.1")}};
  for (const Json& address : mirror()._osc_interfaces) {
    if (!address.is_string()) continue;
    const QString text = qs(address.get<std::string>());
    const bool listed = std::any_of(choices.begin(), choices.end(), [&](const auto& choice) { return choice.second == text; });
    if (!listed) choices.emplace_back(text, text);
  }
  return choices;
}

// Needs the fill guard on connected cells, because the port and the interface emit when set. The
// password's text is left alone: in place, the row still stands for the same slot, and a password
// being typed survives the reload.
void RoutingPjlinkTab::fill_row(RowWidgets& widgets, const Json& slot,
                                const std::vector<std::pair<QString, QString>>& choices) {
  set_text_if_other(widgets.name, slot_text(slot, "name"));
  set_text_if_other(widgets.dest, slot_text(slot, "destination"));
  widgets.port->setValue(shown_port(slot));

  // Labels and addresses are compared first, so that the combo is emptied and rebuilt only when
  // the choices did change.
  bool same_choices = widgets.iface->count() == static_cast<int>(choices.size());
  for (int i = 0; same_choices && i < widgets.iface->count(); ++i) {
    same_choices = widgets.iface->itemText(i) == choices[static_cast<std::size_t>(i)].first &&
                   widgets.iface->itemData(i).toString() == choices[static_cast<std::size_t>(i)].second;
  }
  if (!same_choices) {
    widgets.iface->clear();
    for (const auto& [text, data] : choices) widgets.iface->addItem(text, data);
  }
  const QString interface = slot_text(slot, "interface");
  int selected = 0;  // an interface the host holds but does not list shows the automatic choice
  for (int i = 0; i < widgets.iface->count(); ++i) {
    if (widgets.iface->itemData(i).toString() == interface) {
      selected = i;
      break;
    }
  }
  widgets.iface->setCurrentIndex(selected);

  const bool password_set = peer::boolean(slot, "password_set").value_or(false);
  widgets.pass->setPlaceholderText(password_set ? i18n::tr("Défini, masqué") : i18n::tr("Aucun"));
  widgets.id = id_of(slot);
}

// The cells have no parent until place_row gives them to the table. `slot` serves only the
// password field here; fill_row sets the values.
RoutingPjlinkTab::RowWidgets RoutingPjlinkTab::make_row(const Json& slot) const {
  RowWidgets widgets;
  widgets.name = plain_field();
  widgets.iface = new QComboBox;
  widgets.iface->setFrame(false);
  widgets.dest = plain_field();
  widgets.dest->setPlaceholderText(QStringLiteral("192.168.1.50"));
  auto* port = new BoundSpinBox(1, 65535);
  port->on_refused = [this](const QString& why) { say_refused(why); };
  widgets.port = port;
  widgets.port->setFrame(false);
  widgets.pass = _champ_secret(peer::boolean(slot, "password_set").value_or(false), i18n::tr("Mot de passe"));
  return widgets;
}

// The number item is made only when missing: a row that changes slot keeps its own, a row emptied
// earlier has lost it. setCellWidget deletes the widget it replaces, so pointers to the former
// cells must not be used afterwards.
void RoutingPjlinkTab::place_row(int row, const RowWidgets& widgets) {
  if (!_pjlink_table->item(row, NUMBER)) {
    auto* number = new QTableWidgetItem(QString::number(row + 1));
    number->setTextAlignment(Qt::AlignCenter);
    number->setFlags(Qt::ItemIsEnabled);
    _pjlink_table->setItem(row, NUMBER, number);
  }
  _pjlink_table->setCellWidget(row, NAME, widgets.name);
  _pjlink_table->setCellWidget(row, IFACE, widgets.iface);
  _pjlink_table->setCellWidget(row, DEST, widgets.dest);
  _pjlink_table->setCellWidget(row, PORT, widgets.port);
  _pjlink_table->setCellWidget(row, PASS, widgets.pass);
}

void RoutingPjlinkTab::_load_pjlink_targets() {
  const RoutingFillGuard guard(updating_counter());
  const Json& published = mirror()._pjlink_targets;
  const int count = published.is_array() ? static_cast<int>(published.size()) : 0;
  const auto choices = interface_choices();
  // Rows beyond the new count go here with their cells. The loop below may still visit them,
  // harmlessly: takeItem then gives null, and deleting null does nothing.
  _pjlink_table->setRowCount(std::max(ROWS, count));

  // Rows past the host's slots are emptied.
  for (int row = count; row < static_cast<int>(_pjlink_row_widgets.size()); ++row) {
    for (int column = 0; column < COLUMNS; ++column) _pjlink_table->removeCellWidget(row, column);
    delete _pjlink_table->takeItem(row, NUMBER);
  }
  // Comes after the loop above, which needs the old size. It only shrinks; new rows are appended
  // one by one below.
  if (static_cast<int>(_pjlink_row_widgets.size()) > count) _pjlink_row_widgets.resize(static_cast<std::size_t>(count));

  for (int row = 0; row < count; ++row) {
    const Json& slot = published[static_cast<std::size_t>(row)];
    const bool known = row < static_cast<int>(_pjlink_row_widgets.size());
    if (known && _pjlink_row_widgets[static_cast<std::size_t>(row)].id == id_of(slot)) {
      fill_row(_pjlink_row_widgets[static_cast<std::size_t>(row)], slot, choices);
      continue;
    }
    // Another slot at this row: new cells, so nothing of the previous slot's row can
    // reach this one.
    if (known) {
      // A replaced line edit can still emit editingFinished, for instance on losing focus. Left
      // connected, it would save this row under the new slot's id.
      for (int column = NAME; column < COLUMNS; ++column) {
        if (QWidget* old = _pjlink_table->cellWidget(row, column)) disconnect(old, nullptr, this, nullptr);
      }
    }
    const auto at = static_cast<std::size_t>(row);
    // Bare cells serve the first slot to reach their row; the exchange then empties the entry, so
    // a row dropped and filled again goes through make_row.
    const bool bare = !known && at < bare_rows_.size() && bare_rows_[at];
    RowWidgets widgets = bare ? *std::exchange(bare_rows_[at], std::nullopt) : make_row(slot);
    fill_row(widgets, slot, choices);
    // Bare cells have been in the table since the constructor, so only new ones are placed.
    if (!bare) place_row(row, widgets);
    // Also what enables bare cells, which were made disabled.
    apply_editable(widgets);
    // Connected once filled, so loading sends nothing.
    connect(widgets.name, &QLineEdit::editingFinished, this, [this, row] { _save_pjlink_target(row); });
    connect(widgets.iface, &QComboBox::currentIndexChanged, this, [this, row] { _save_pjlink_target(row); });
    connect(widgets.dest, &QLineEdit::editingFinished, this, [this, row] { _save_pjlink_target(row); });
    connect(widgets.port, &QSpinBox::valueChanged, this, [this, row] { _save_pjlink_target(row); });
    connect(widgets.pass, &QLineEdit::editingFinished, this, [this, row] { _save_pjlink_target(row); });
    if (known) {
      _pjlink_row_widgets[static_cast<std::size_t>(row)] = std::move(widgets);
    } else {
      // Rows are taken in ascending order, so an unknown row is exactly the next index and the
      // vector stays aligned with the table.
      _pjlink_row_widgets.push_back(std::move(widgets));
    }
  }
}

// Sends all the row's fields, whichever was edited. The range test covers a signal for a row that
// a load has dropped.
void RoutingPjlinkTab::_save_pjlink_target(int row) {
  if (updating() || !editable_ || row < 0 || row >= static_cast<int>(_pjlink_row_widgets.size())) return;
  const RowWidgets& widgets = _pjlink_row_widgets[static_cast<std::size_t>(row)];
  const QString name = widgets.name->text().trimmed();
  Json target = Json::object();
  target["id"] = widgets.id;
  // The substitute counts from 1, like the number column: a blank name in row 2 is sent as "VP3".
  // A blank destination, by contrast, is sent blank.
  target["name"] = name.isEmpty() ? QStringLiteral("VP%1").arg(row + 1).toStdString() : name.toStdString();
  // With nothing selected the interface goes out empty, the same value as the automatic choice.
  target["interface"] = widgets.iface->currentIndex() >= 0 ? widgets.iface->currentData().toString().toStdString()
                                                            : std::string();
  target["destination"] = widgets.dest->text().trimmed().toStdString();
  target["port"] = widgets.port->value();
  _joindre_secret(target, "password", widgets.pass);
  submit_op(Json{{"type", "update_pjlink_target"}, {"id", widgets.id}, {"target", std::move(target)}});
}

}  // namespace tvx::ui
