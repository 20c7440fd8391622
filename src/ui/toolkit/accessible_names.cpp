/*
 * Works out a screen-reader name for an input widget from what surrounds it in the widget tree,
 * and writes it as the accessible name. A focus change, a single widget or a whole subtree can
 * start the naming; all three go through name_with_cache, which drops widgets that need no name
 * and asks derive for the rest. derive tries its sources in a fixed order and stops at the first
 * usable text: enclosing line edit, table cell, neighbouring label, placeholder, tooltip. A
 * subtree pass shares one TableCells between its widgets, while single lookups pass a null cache
 * and search the table directly.
 */
#include "ui/toolkit/accessible_names.h"

#include <optional>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableWidget>

#include "i18n/i18n.h"

namespace tvx::ui::accessibility {
namespace {

// True once the focus handler is connected.
bool _installe = false;

// Row and column are zero-based; derive adds 1 when it has to announce a row number.
struct Cell {
  QTableWidget* table = nullptr;
  int row = 0;
  int column = 0;
};

// The cells of the tables met during one naming pass, each table scanned once:
// cell widget -> its first cell in row-major order. Naming 200 fields of a table
// would otherwise scan every cell 200 times.
class TableCells {
 public:
  // A table is scanned at its first lookup and not again, and the keys are raw pointers, so an
  // instance is valid only while no cell widget is added, moved or deleted. nommer_champs
  // therefore keeps it local to one pass.
  std::optional<Cell> find(QTableWidget* table, QWidget* w) {
    auto it = tables_.find(table);
    if (it == tables_.end()) it = tables_.insert(table, scan(table));
    // Cell widgets are children of the table's viewport, so at most one of `w` and
    // its ancestors below the table is a cell widget.
    for (QWidget* up = w; up && up != table; up = up->parentWidget()) {
      const auto hit = it->constFind(up);
      if (hit != it->constEnd()) return Cell{table, hit->first, hit->second};
    }
    return std::nullopt;
  }

 private:
  static QHash<QWidget*, std::pair<int, int>> scan(QTableWidget* table) {
    QHash<QWidget*, std::pair<int, int>> cells;
    for (int r = 0; r < table->rowCount(); ++r)
      for (int c = 0; c < table->columnCount(); ++c)
        if (QWidget* cw = table->cellWidget(r, c)) cells.insert(cw, {r, c});  // keeps the first
    return cells;
  }

  QHash<QTableWidget*, QHash<QWidget*, std::pair<int, int>>> tables_;
};

bool is_input_field(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
         qobject_cast<const QAbstractButton*>(w);
}

// Button text counts as a name because Qt announces it when no accessible name is set. A button
// showing only "&" or ":" cleans to nothing and still gets a derived name.
bool _a_un_nom(const QWidget* w) {
  if (!w->accessibleName().trimmed().isEmpty()) return true;
  const auto* button = qobject_cast<const QAbstractButton*>(w);
  return button && !_propre(button->text()).isEmpty();
}

// Null gives an empty text, so callers can pass in a failed cast or an absent label without
// checking first.
QString clean_label_text(const QLabel* label) { return label ? _propre(label->text()) : QString(); }

// Starts at the parent, so a table is not its own container, and stops at the nearest table when
// tables are nested. With a cache the search climbs from `w` to its cell; without one it asks each
// cell whether it holds `w`.
std::optional<Cell> _dans_table(QWidget* w, TableCells* cache) {
  QTableWidget* table = nullptr;
  for (QWidget* up = w->parentWidget(); up && !table; up = up->parentWidget())
    table = qobject_cast<QTableWidget*>(up);
  if (!table) return std::nullopt;
  if (cache) return cache->find(table, w);
  for (int r = 0; r < table->rowCount(); ++r)
    for (int c = 0; c < table->columnCount(); ++c) {
      QWidget* cw = table->cellWidget(r, c);
      if (cw && (cw == w || cw->isAncestorOf(w))) return Cell{table, r, c};
    }
  return std::nullopt;
}

// Depth-first over `top` and its nested layouts, the most recently pushed first;
// `visit` returns true to stop. Returns whether it stopped.
template <typename Visit>
bool walk_layouts(QLayout* top, Visit&& visit) {
  std::vector<QLayout*> stack{top};
  while (!stack.empty()) {
    QLayout* lay = stack.back();
    stack.pop_back();
    if (visit(lay)) return true;
    for (int i = 0; i < lay->count(); ++i)
      if (QLayout* nested = lay->itemAt(i)->layout()) stack.push_back(nested);
  }
  return false;
}

// indexOf sees only a layout's direct items, so nested layouts have to be walked too: a field in a
// row box added to a column box is found in the row box, where its label sits. Null when no
// ancestor's layout holds `w`.
QLayout* _mise_en_page(QWidget* w) {
  for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
    QLayout* top = up->layout();
    if (!top) continue;
    QLayout* found = nullptr;
    if (walk_layouts(top, [&](QLayout* lay) {
          if (lay->indexOf(w) < 0) return false;
          found = lay;
          return true;
        }))
      return found;
  }
  return nullptr;
}

// The form, and the row's field (the box layout itself or the widget it lays out),
// of the form row that holds the box `lay`.
struct FormRow {
  QFormLayout* form = nullptr;
  QLayout* field_layout = nullptr;
  QWidget* field_widget = nullptr;
};

// A box fills a form row either as a nested layout or as the layout of a widget placed there. The
// two cases are kept apart because labelForField needs the very object that was added to the form.
std::optional<FormRow> _formulaire_de(QLayout* lay, QWidget* w) {
  QWidget* owner = lay->parentWidget();
  for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
    QLayout* top = up->layout();
    if (!top) continue;
    FormRow row;
    if (walk_layouts(top, [&](QLayout* layout) {
          auto* form = qobject_cast<QFormLayout*>(layout);
          if (!form) return false;
          for (int i = 0; i < form->count(); ++i) {
            QLayoutItem* item = form->itemAt(i);
            if (item->layout() == lay) {
              row = {form, lay, nullptr};
              return true;
            }
            // parentWidget() returns the same widget for layouts nested inside it, so the last
            // test is needed: without it a box deep inside the row's widget would pass for the
            // whole field.
            if (owner && item->widget() == owner && owner->layout() == lay) {
              row = {form, nullptr, owner};
              return true;
            }
          }
          return false;
        }))
      return row;
  }
  return std::nullopt;
}

bool has_letter(const QString& text) {
  for (const QChar c : text)
    if (c.isLetter()) return true;
  return false;
}

QString _libelle_voisin(QWidget* w) {
  QLayout* lay = _mise_en_page(w);
  if (auto* form = qobject_cast<QFormLayout*>(lay)) return clean_label_text(qobject_cast<QLabel*>(form->labelForField(w)));
  if (auto* grid = qobject_cast<QGridLayout*>(lay)) {
    int row = 0, column = 0, row_span = 0, column_span = 0;
    grid->getItemPosition(grid->indexOf(w), &row, &column, &row_span, &column_span);
    // Goes left from the field: one in column 3 tries columns 2, 1, then 0. Empty positions and
    // widgets that are not labels are passed over, other fields included.
    for (int c = column - 1; c >= 0; --c) {
      QLayoutItem* item = grid->itemAtPosition(row, c);
      const QString text = clean_label_text(item ? qobject_cast<QLabel*>(item->widget()) : nullptr);
      if (!text.isEmpty()) return text;
    }
    return {};
  }
  auto* box = qobject_cast<QBoxLayout*>(lay);
  if (!box) return {};
  // Walks back from the field, past spacers and nested layouts, which have no widget. With "Port",
  // field A, field B in a row, A is named "Port", while B meets A first, stops, and falls back to
  // the form row holding the box, if there is one.
  for (int i = box->indexOf(w) - 1; i >= 0; --i) {
    QWidget* before = box->itemAt(i)->widget();
    if (!before) continue;
    const QString text = clean_label_text(qobject_cast<QLabel*>(before));
    if (!text.isEmpty()) return text;
    if (is_input_field(before)) break;  // the label before belongs to that field
  }
  const std::optional<FormRow> row = _formulaire_de(box, w);
  if (!row) return {};
  QWidget* label = row->field_layout ? row->form->labelForField(row->field_layout)
                                     : row->form->labelForField(row->field_widget);
  const QString text = clean_label_text(qobject_cast<QLabel*>(label));
  // A row label without letters, such as "1." or "-", says nothing about the field, so derive
  // moves on to the placeholder or tooltip.
  return has_letter(text) ? text : QString();
}

QString derive(QWidget* w, TableCells* cache) {
  if (!w) return {};
  auto* parent_edit = qobject_cast<QLineEdit*>(w->parentWidget());
  if (parent_edit && qobject_cast<QAbstractButton*>(w)) {
    // A button inside a line edit (its clear button) is named after the field.
    QString field = parent_edit->accessibleName().trimmed();
    // Recurses one level at most: the parent is a line edit, so this button branch cannot be taken
    // again.
    if (field.isEmpty()) field = derive(parent_edit, cache);
    const QString clear = i18n::tr("Effacer");
    return field.isEmpty() ? clear : clear + QStringLiteral(" : ") + field;
  }
  // Under a column headed "Port :", a field in the third row without a row header becomes "Port
  // 3". Without column text the cell is ignored and the label search follows.
  if (const std::optional<Cell> cell = _dans_table(w, cache)) {
    const QTableWidgetItem* header = cell->table->horizontalHeaderItem(cell->column);
    const QString column = header ? _propre(header->text()) : QString();
    if (!column.isEmpty()) {
      const QTableWidgetItem* row_header = cell->table->verticalHeaderItem(cell->row);
      QString row = row_header ? _propre(row_header->text()) : QString();
      if (row.isEmpty()) row = QString::number(cell->row + 1);
      return column + QLatin1Char(' ') + row;
    }
  }
  if (QString label = _libelle_voisin(w); !label.isEmpty()) return label;
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
    if (QString placeholder = edit->placeholderText().trimmed(); !placeholder.isEmpty()) return placeholder;
  }
  return w->toolTip().trimmed();
}

void name_with_cache(QWidget* w, TableCells* cache) {
  if (!w || !is_input_field(w) || _a_un_nom(w)) return;
  // The editor inside an editable combo box or a spin box is announced through its owner.
  if (qobject_cast<QLineEdit*>(w) &&
      (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
    return;
  const QString name = derive(w, cache);
  // An empty result is not written, so the field stays unnamed and is tried again at its next
  // focus or pass.
  if (!name.isEmpty()) w->setAccessibleName(name);
}

}  // namespace

// The first trim exposes a colon followed by spaces, the second removes the space before it: "&Nom
// : " becomes "Nom : ", "Nom :", "Nom ", then "Nom".
QString _propre(const QString& texte) {
  QString text = texte;
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

QString nom_derive(QWidget* w) { return derive(w, nullptr); }

void nommer(QWidget* w) { name_with_cache(w, nullptr); }

void nommer_champs(QWidget* racine) {
  if (!racine) return;
  TableCells cells;
  for (QWidget* w : racine->findChildren<QWidget*>()) name_with_cache(w, &cells);
}

// The flag is set only after connecting, so a call made before the QApplication exists leaves the
// way open for a later one.
void installer() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (_installe || !app) return;
  // `now` is null when focus leaves the application's widgets.
  QObject::connect(app, &QApplication::focusChanged, app, [](QWidget*, QWidget* now) {
    if (now) nommer(now);
  });
  _installe = true;
}

}  // namespace tvx::ui::accessibility
