// The table of a fixed list of device slots: one row per slot in stored order, never
// added or removed, edited through frameless cell widgets. A kind's descriptor gives
// its columns, what an empty or padded field stores, and how a row maps to its record;
// Apply writes row i into slot i in place, so a slot's id never changes.
//
// GUI thread only.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/preferences/taken_values.h"

class QLabel;
class QTableWidget;
class QWidget;

namespace tvx {
class Settings;
}

namespace tvx::ui {

// A choice of a combo box: its label and the value stored. An inert choice is a
// heading that cannot be selected.
struct SlotChoice {
  QString label;
  QString value;
  bool inert = false;
};

// What a choice shows for a stored value the machine does not offer now.
QString unavailable_label(const QString& stored);

struct SlotColumn {
  enum class Kind { Text, Secret, Spin, Check, Choice, Cell };
  std::string key;
  QString header;
  Kind kind = Kind::Text;
  int width = 100;
  QString placeholder;
  int minimum = 1;
  int maximum = 65535;
  int zero_shows = 0;  // a spin box shows this for a stored 0
  bool trim = false;   // leading and trailing white space is not stored
  // What an empty text stores, given the slot number from 1; none: the empty text.
  std::function<QString(int)> empty_default;
  std::vector<SlotChoice> choices;
  // A stored value not among the choices stays chosen, marked unavailable (a source
  // interface the machine lacks now); otherwise the first choice shows.
  bool keep_unavailable = false;
  // Kind::Cell: the widget of that row.
  std::function<QWidget*(int row)> make_cell;
};

inline SlotColumn slot_column(std::string key, QString header, SlotColumn::Kind kind, int width,
                              QString placeholder = {}) {
  SlotColumn column;
  column.key = std::move(key);
  column.header = std::move(header);
  column.kind = kind;
  column.width = width;
  column.placeholder = std::move(placeholder);
  return column;
}

// A row's values by column key: QString for texts and choices, int for spin boxes,
// bool for check boxes.
using SlotValues = std::map<std::string, QVariant>;

struct SlotKind {
  QString intro;
  std::vector<SlotColumn> columns;  // after the "#" column
  int stretch_column = -1;          // -1: the last section stretches
  std::function<int(const Settings&)> count;
  std::function<SlotValues(const Settings&, int slot)> read;
  std::function<void(Settings&, int slot, const SlotValues&)> write;
  // After a row's widgets are made and filled (reactions between cells).
  std::function<void(class SlotTable&, int row)> row_built;
  // After a collaborator's change set some of a row's cells, their signals blocked:
  // what the cells' reactions would have set.
  std::function<void(class SlotTable&, int row)> row_followed;
};

class PeerChangeNotes;

class SlotTable {
 public:
  SlotTable(SlotKind kind, Settings& settings);

  // The page: the introduction and the table; its owner takes it over.
  QWidget* page() const { return page_; }
  QTableWidget* table() const { return table_; }
  const SlotKind& kind() const { return kind_; }
  int rows() const;

  // Every row again from the settings; unapplied edits are dropped.
  void populate();
  // Every row into its slot, with the column's trimming and defaults; what the rows
  // show becomes their start again.
  void commit();
  // A collaborator's change: each cell the operator left alone shows the settings'
  // value; a cell the operator changed keeps its value, said through `notes` (when
  // given) if the collaborator changed it too.
  void follow_settings(PeerChangeNotes* notes, const QString& where);
  // Whether the operator changed that cell since it last took a value.
  bool edited(int row, const std::string& key) const;

  // The row's values as the widgets hold them, before trimming and defaults.
  SlotValues shown(int row) const;
  // The widget of a cell; null for an unknown key.
  QWidget* cell(int row, const std::string& key) const;

 private:
  int column_of(const std::string& key) const;
  void fill_row(int row, const SlotValues& values);
  // The value a cell shows for a stored one.
  QVariant shown_form(const SlotColumn& column, const QVariant& stored) const;
  void set_cell(int row, const SlotColumn& column, const QVariant& stored);
  QString key_of(int row, const std::string& column) const;
  void take_shown(int row);

  SlotKind kind_;
  Settings& settings_;
  QWidget* page_ = nullptr;
  QTableWidget* table_ = nullptr;
  TakenValues taken_;
};

// The value a choice column stores for the item selected.
QString choice_value(const QWidget* combo);

}  // namespace tvx::ui
