/*
 * Shows numbered settings slots as rows of widgets, driven by a SlotKind that supplies the
 * columns, the read and write functions and optional row hooks. populate() builds rows from the
 * settings, commit() writes them back, and follow_settings() merges outside changes into rows
 * being edited. taken_ remembers what each cell showed when last filled or applied, so the merge
 * can tell an edit from an outdated value. Cells are reached by column key; table column 0 holds
 * the slot number, so kind column i sits at i + 1.
 */
#include "ui/preferences_protocols/slot_table.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "i18n/i18n.h"
#include "ui/preferences/peer_change_notes.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

QString palette(std::string_view key) {
  const std::string_view colour = c(key);
  return QString::fromUtf8(colour.data(), static_cast<int>(colour.size()));
}

// Picks the stored value, else a kept unavailable one, else the first selectable entry. With a
// heading at 0, a choice at 1 and nothing stored, index 1 is chosen rather than the heading.
// shown_form() follows the same rules and must change with this.
QComboBox* choice_combo(const SlotColumn& column, const QString& stored) {
  auto* combo = new QComboBox;
  int selected = -1;
  int first_selectable = -1;
  for (const SlotChoice& choice : column.choices) {
    combo->addItem(choice.label, choice.value);
    const int index = combo->count() - 1;
    if (choice.inert) {
      if (auto* model = qobject_cast<QStandardItemModel*>(combo->model())) {
        model->item(index)->setFlags(Qt::NoItemFlags);
        // The heading's data is cleared as well, so a search by value cannot land on it.
        model->item(index)->setData(QVariant(), Qt::UserRole);
      }
      continue;
    }
    if (first_selectable < 0) first_selectable = index;
    if (selected < 0 && choice.value == stored) selected = index;
  }
  // A stored value the machine does not offer now stays chosen and is stored back
  // unchanged, never replaced by whatever item comes first.
  if (selected < 0 && column.keep_unavailable && !stored.isEmpty()) {
    combo->addItem(unavailable_label(stored), stored);
    selected = combo->count() - 1;
  }
  combo->setCurrentIndex(selected >= 0 ? selected : std::max(first_selectable, 0));
  return combo;
}

}  // namespace

QString unavailable_label(const QString& stored) {
  return i18n::tr("{adresse} (indisponible)").replace("{adresse}", stored);
}

// Gives an empty string for a null widget or one that is not a combo.
QString choice_value(const QWidget* widget) {
  const auto* combo = qobject_cast<const QComboBox*>(widget);
  return combo ? combo->currentData().toString() : QString();
}

// The number of rows is fixed here. Later passes stop at the smaller of this and the current slot
// count, so slots added afterwards are not shown and removed ones are not read.
SlotTable::SlotTable(SlotKind kind, Settings& settings) : kind_(std::move(kind)), settings_(settings) {
  page_ = new QWidget;
  auto* layout = new QVBoxLayout(page_);
  layout->setContentsMargins(4, 4, 4, 4);
  if (!kind_.intro.isEmpty()) {
    auto* intro = new QLabel(kind_.intro);
    intro->setWordWrap(true);
    intro->setStyleSheet("color:" + palette("text_sec") + "; font-size:12px;");
    layout->addWidget(intro);
  }
  const int columns = static_cast<int>(kind_.columns.size()) + 1;
  table_ = new QTableWidget(kind_.count(settings_), columns);
  QStringList headers{"#"};
  for (const SlotColumn& column : kind_.columns) headers << column.header;
  table_->setHorizontalHeaderLabels(headers);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(32);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setColumnWidth(0, 28);
  for (int i = 0; i < columns - 1; ++i) table_->setColumnWidth(i + 1, kind_.columns[static_cast<size_t>(i)].width);
  if (kind_.stretch_column >= 0) {
    // Taken as a table column, with the number column counted as 0, and not shifted by one as the
    // kind's own columns are.
    table_->horizontalHeader()->setSectionResizeMode(kind_.stretch_column, QHeaderView::Stretch);
  } else {
    table_->horizontalHeader()->setStretchLastSection(true);
  }
  layout->addWidget(table_);
  // Comes last, since filling needs the table and its columns in place.
  populate();
}

int SlotTable::rows() const { return table_->rowCount(); }

// The first key gives 1 because of the number column; an unknown key gives -1.
int SlotTable::column_of(const std::string& key) const {
  for (size_t i = 0; i < kind_.columns.size(); ++i) {
    if (kind_.columns[i].key == key) return static_cast<int>(i) + 1;
  }
  return -1;
}

// Returns the widget that holds the value, or null for an unknown key or an unfilled cell.
QWidget* SlotTable::cell(int row, const std::string& key) const {
  const int column = column_of(key);
  if (column < 0) return nullptr;
  QWidget* widget = table_->cellWidget(row, column);
  // A check box sits centred in a holder.
  if (widget && kind_.columns[static_cast<size_t>(column - 1)].kind == SlotColumn::Kind::Check) {
    return widget->findChild<QCheckBox*>();
  }
  return widget;
}

// Replaces the widgets of each row, so unsaved edits are lost and pointers obtained earlier from
// cell() are no longer valid.
void SlotTable::populate() {
  const int count = std::min(kind_.count(settings_), table_->rowCount());
  for (int row = 0; row < count; ++row) {
    fill_row(row, kind_.read(settings_, row));
    // Recorded after filling, so that a fresh row does not count as edited.
    take_shown(row);
  }
}

// Row 2 with column "dest" gives "2/dest". Rows count from 0 here.
QString SlotTable::key_of(int row, const std::string& column) const {
  return QString::number(row) + QLatin1Char('/') + QString::fromStdString(column);
}

// Takes the values from the widgets rather than the settings, so a stored number that a spin box
// had to clamp is not mistaken for an edit.
void SlotTable::take_shown(int row) {
  const SlotValues values = shown(row);
  for (const auto& [key, value] : values) taken_.take(key_of(row, key), value);
}

// An unknown key, or a column of kind Cell, is never reported as edited.
bool SlotTable::edited(int row, const std::string& key) const {
  const SlotValues values = shown(row);
  const auto it = values.find(key);
  return it != values.end() && taken_.edited(key_of(row, key), it->second);
}

// Says what a widget would show for a stored value, without touching one, so that stored and shown
// values can be compared directly. It has to agree with fill_row() and choice_combo(), or
// untouched cells would seem to differ from the settings.
QVariant SlotTable::shown_form(const SlotColumn& column, const QVariant& stored) const {
  switch (column.kind) {
    case SlotColumn::Kind::Text:
    case SlotColumn::Kind::Secret:
      return stored.toString();
    case SlotColumn::Kind::Spin: {
      const int value = stored.toInt();
      // With zero_shows 5 and a range of 1 to 10, a stored 0 gives 5 and a stored 20 gives 10.
      return std::clamp(value == 0 ? column.zero_shows : value, column.minimum, column.maximum);
    }
    case SlotColumn::Kind::Check:
      return stored.toBool();
    case SlotColumn::Kind::Choice: {
      const QString value = stored.toString();
      QString first;
      for (const SlotChoice& choice : column.choices) {
        if (choice.inert) continue;
        if (choice.value == value) return value;
        if (first.isNull()) first = choice.value;
      }
      // An unlisted value is kept as it is, matching the extra entry that the combo gets for it.
      if (column.keep_unavailable && !value.isEmpty()) return value;
      return first.isNull() ? QString() : first;
    }
    case SlotColumn::Kind::Cell:
      break;
  }
  return {};
}

void SlotTable::set_cell(int row, const SlotColumn& column, const QVariant& stored) {
  QWidget* widget = cell(row, column.key);
  if (!widget) return;
  // Keeps handlers meant for the operator from running. Otherwise following a new OSC bank would
  // also write that bank's default port over the port cell.
  const QSignalBlocker blocker(widget);
  switch (column.kind) {
    case SlotColumn::Kind::Text:
    case SlotColumn::Kind::Secret:
      qobject_cast<QLineEdit*>(widget)->setText(stored.toString());
      break;
    case SlotColumn::Kind::Spin:
      qobject_cast<QSpinBox*>(widget)->setValue(shown_form(column, stored).toInt());
      break;
    case SlotColumn::Kind::Check:
      qobject_cast<QCheckBox*>(widget)->setChecked(stored.toBool());
      break;
    case SlotColumn::Kind::Choice: {
      auto* combo = qobject_cast<QComboBox*>(widget);
      const QString value = shown_form(column, stored).toString();
      int at = combo->findData(value);
      // The value was not offered when the combo was built, so an entry is added for it.
      if (at < 0) {
        combo->addItem(unavailable_label(value), value);
        at = combo->count() - 1;
      }
      combo->setCurrentIndex(at);
      break;
    }
    case SlotColumn::Kind::Cell:
      break;
  }
}

namespace {

// A collaborator's value as the note says it: a secret never shown.
QString said_value(const SlotColumn& column, const QVariant& shown) {
  switch (column.kind) {
    case SlotColumn::Kind::Secret:
      return i18n::tr("Défini, masqué");
    case SlotColumn::Kind::Check:
      return shown.toBool() ? i18n::tr("Oui") : i18n::tr("Non");
    case SlotColumn::Kind::Choice:
      for (const SlotChoice& choice : column.choices) {
        // The note gives the label the operator knows from the list, not the stored key.
        if (!choice.inert && choice.value == shown.toString()) return choice.label;
      }
      return shown.toString();
    default:
      return shown.toString();
  }
}

}  // namespace

// Merges cell by cell, so an edit in one column does not stop the others in the row from
// following. Without notes the merge is the same, only silent.
void SlotTable::follow_settings(PeerChangeNotes* notes, const QString& where) {
  const int count = std::min(kind_.count(settings_), table_->rowCount());
  for (int row = 0; row < count; ++row) {
    const SlotValues stored = kind_.read(settings_, row);
    const SlotValues now = shown(row);
    bool moved = false;
    for (const SlotColumn& column : kind_.columns) {
      // shown() has no entry for these columns, so the at() below would throw.
      if (column.kind == SlotColumn::Kind::Cell) continue;
      const auto value = stored.find(column.key);
      // Both sides are compared in the form the widget shows. A stored 0 displayed as zero_shows
      // is therefore no difference.
      const QVariant from_settings = shown_form(column, value != stored.end() ? value->second : QVariant());
      const QVariant showing = now.at(column.key);
      QWidget* widget = cell(row, column.key);
      switch (taken_.merge(key_of(row, column.key), showing, from_settings)) {
        case TakenValues::Merge::Follow:
          if (showing != from_settings) {
            set_cell(row, column, from_settings);
            moved = true;
          }
          // The cell now agrees with the settings, so an earlier note about it no longer applies.
          if (notes) notes->drop(widget);
          break;
        case TakenValues::Merge::Keep:
          // The operator's own entry happens to equal the new setting, which leaves nothing to
          // report.
          if (notes && showing == from_settings) notes->drop(widget);
          break;
        case TakenValues::Merge::KeepAndSay:
          if (notes) {
            // The operator's value stays in the cell and the note tells what the settings now
            // hold. Slots are numbered from 1 there, so row 0 reads " #1".
            notes->say(widget, field_path({where + QStringLiteral(" #") + QString::number(row + 1), column.header}),
                       said_value(column, from_settings));
          }
          break;
      }
    }
    // Called once, after the whole row is up to date, because the blocked signals did not let
    // dependent fields react.
    if (moved && kind_.row_followed) kind_.row_followed(*this, row);
  }
}

// Creates new widgets for the row; a key missing from the values is treated as empty, zero or
// unticked.
void SlotTable::fill_row(int row, const SlotValues& values) {
  auto* number = new QTableWidgetItem(QString::number(row + 1));
  number->setTextAlignment(Qt::AlignCenter);
  table_->setItem(row, 0, number);
  for (size_t i = 0; i < kind_.columns.size(); ++i) {
    const SlotColumn& column = kind_.columns[i];
    const auto found = values.find(column.key);
    const QVariant value = found != values.end() ? found->second : QVariant();
    QWidget* widget = nullptr;
    switch (column.kind) {
      case SlotColumn::Kind::Text:
      case SlotColumn::Kind::Secret: {
        auto* edit = new QLineEdit(value.toString());
        edit->setFrame(false);
        edit->setPlaceholderText(column.placeholder);
        if (column.kind == SlotColumn::Kind::Secret) edit->setEchoMode(QLineEdit::Password);
        widget = edit;
        break;
      }
      case SlotColumn::Kind::Spin: {
        auto* spin = new QSpinBox;
        spin->setRange(column.minimum, column.maximum);
        const int stored = value.toInt();
        // The range is set first, so an out-of-range number is clamped on entry.
        spin->setValue(stored == 0 ? column.zero_shows : stored);
        widget = spin;
        break;
      }
      case SlotColumn::Kind::Check: {
        // cell() looks for the check box inside this holder, so the box must remain its
        // descendant.
        auto* holder = new QWidget;
        auto* box_layout = new QHBoxLayout(holder);
        box_layout->setContentsMargins(0, 0, 0, 0);
        auto* box = new QCheckBox;
        box->setChecked(value.toBool());
        box_layout->addWidget(box, 0, Qt::AlignCenter);
        widget = holder;
        break;
      }
      case SlotColumn::Kind::Choice:
        widget = choice_combo(column, value.toString());
        break;
      case SlotColumn::Kind::Cell:
        // The factory gets the row counted from 0. Without one, a blank widget stands in, as the
        // lines below need an object.
        widget = column.make_cell ? column.make_cell(row) : new QWidget;
        break;
    }
    widget->setAccessibleName(column.header + " " + QString::number(row + 1));
    table_->setCellWidget(row, static_cast<int>(i) + 1, widget);
  }
  // Runs after the loop because the hook looks up several cells of the same row.
  if (kind_.row_built) kind_.row_built(*this, row);
}

// Reads the widgets without checking for null, so the row must have been filled before.
SlotValues SlotTable::shown(int row) const {
  SlotValues values;
  for (const SlotColumn& column : kind_.columns) {
    QWidget* widget = cell(row, column.key);
    switch (column.kind) {
      case SlotColumn::Kind::Text:
      case SlotColumn::Kind::Secret:
        values[column.key] = qobject_cast<QLineEdit*>(widget)->text();
        break;
      case SlotColumn::Kind::Spin:
        values[column.key] = qobject_cast<QSpinBox*>(widget)->value();
        break;
      case SlotColumn::Kind::Check:
        values[column.key] = qobject_cast<QCheckBox*>(widget)->isChecked();
        break;
      case SlotColumn::Kind::Choice:
        values[column.key] = choice_value(widget);
        break;
      case SlotColumn::Kind::Cell:
        break;
    }
  }
  return values;
}

// Only Text columns are tidied; a secret is passed on exactly as typed.
void SlotTable::commit() {
  const int count = std::min(kind_.count(settings_), table_->rowCount());
  for (int row = 0; row < count; ++row) {
    SlotValues values = shown(row);
    for (const SlotColumn& column : kind_.columns) {
      if (column.kind != SlotColumn::Kind::Text) continue;
      QString text = values[column.key].toString();
      if (column.trim) text = text.trimmed();
      // The default is given the slot number counted from 1. With trim set, a destination of two
      // spaces becomes "" and then the default. The cell itself is not rewritten here.
      if (text.isEmpty() && column.empty_default) text = column.empty_default(row + 1);
      values[column.key] = text;
    }
    kind_.write(settings_, row, values);
    // What the cells show becomes the new baseline, so applied entries stop counting as edits.
    take_shown(row);
  }
}

}  // namespace tvx::ui
