/*
 * Holds what the tabs have in common: number boxes that refuse an out-of-range entry, the test for
 * an edit in progress, lists whose rows carry record ids, and a few small widgets. A typed number
 * passes through validate() at each key, then through end_edit() on Enter or focus loss, which
 * commits it or puts the refused text back under a red mark. The mark's state lives in dynamic
 * properties of the field itself. List rows keep their record's id under Qt::UserRole, written by
 * reload_id_list() and read back by row_id().
 */
#include "ui/remote_routing/routing_tab.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

#include "cowork/peer_json.h"
#include "i18n/i18n.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/prompts.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

namespace {

constexpr const char* INVALID_PROPERTY = "tvx_invalid";
constexpr const char* KEPT_TOOLTIP_PROPERTY = "tvx_valid_tooltip";

QString row_text(const Json& record, const QString& fallback) {
  const std::optional<std::string> name = peer::text(record, "name");
  return name ? qs(*name) : fallback;
}

}  // namespace

void mark_invalid(QWidget* field, const QString& why) {
  const bool was = marked_invalid(field);
  if (why.isEmpty()) {
    if (!was) return;
    field->setProperty(INVALID_PROPERTY, false);
    // Clearing the mark leaves the field with no style sheet at all, so a field marked here must
    // not have one of its own.
    field->setStyleSheet(QString());
    field->setToolTip(field->property(KEPT_TOOLTIP_PROPERTY).toString());
    return;
  }
  // The tooltip is kept only on the first marking. A second refusal in a row finds the red mark's
  // own text there, and saving that would lose the field's real tooltip.
  if (!was) field->setProperty(KEPT_TOOLTIP_PROPERTY, field->toolTip());
  field->setProperty(INVALID_PROPERTY, true);
  const std::string_view red = c("red");
  field->setStyleSheet(QStringLiteral("border: 1px solid %1;")
                           .arg(QString::fromUtf8(red.data(), static_cast<qsizetype>(red.size()))));
  field->setToolTip(why);
}

bool marked_invalid(const QWidget* field) { return field && field->property(INVALID_PROPERTY).toBool(); }

BoundSpinBox::BoundSpinBox(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
  setRange(minimum, maximum);
  // A half-typed value never reaches the host: the value goes when the edit ends, and
  // each arrow step goes at once.
  setKeyboardTracking(false);
}

// Decides whether a keystroke may stand. With a maximum of 16384, the last 0 of "20000" is Invalid
// for QSpinBox, which would swallow it and leave "2000"; answering Intermediate lets the whole
// number stand until end_edit() judges it.
QValidator::State BoundSpinBox::validate(QString& text, int& pos) const {
  const QValidator::State base = QSpinBox::validate(text, pos);
  if (base == QValidator::Acceptable || free_text_) {
    return base == QValidator::Acceptable ? QValidator::Acceptable : QValidator::Intermediate;
  }
  // A whole number beyond the bound stands as typed, to be refused whole at the end.
  QString number = text;
  if (!prefix().isEmpty() && number.startsWith(prefix())) number.remove(0, prefix().size());
  if (!suffix().isEmpty() && number.endsWith(suffix())) number.chop(suffix().size());
  number = number.trimmed();
  bool ok = false;
  (void)number.toLongLong(&ok);
  // Text that is no whole number, or is longer than 12 characters, keeps the base's verdict.
  return ok && number.size() <= 12 ? QValidator::Intermediate : base;
}

void BoundSpinBox::stepBy(int steps) {
  mark_invalid(this, QString());
  QSpinBox::stepBy(steps);
}

void BoundSpinBox::show_value(int value) {
  mark_invalid(this, QString());
  // setValue emits valueChanged when the value differs, so a reload must call this with the
  // filling guard raised.
  setValue(value);
  // A refused text shown over an unchanged value is replaced too.
  if (lineEdit()->text() != textFromValue(value)) lineEdit()->setText(textFromValue(value));
}

QString BoundSpinBox::refusal() const {
  return i18n::tr("Valeur refusée : l'hôte accepte de {min} à {max}. Rien n'a été envoyé.")
      .replace(QStringLiteral("{min}"), QString::number(minimum()))
      .replace(QStringLiteral("{max}"), QString::number(maximum()));
}

template <typename Base>
void BoundSpinBox::end_edit(Base base) {
  // The text is read before the base runs, because the base replaces a refused text with the
  // current value.
  const QString typed = lineEdit()->text();
  QString checked = typed;
  int pos = 0;
  // The base's rule is called by name, so a validate() that lets more text stand while typing does
  // not loosen the final verdict.
  const bool refused = QSpinBox::validate(checked, pos) != QValidator::Acceptable;
  // The base commits an acceptable text (valueChanged when it changed) and puts the
  // value back over any other.
  base();
  if (refused) {
    // With a value of 1920 and "20000" typed against a maximum of 16384, the base has just put
    // back 1920. The typed text is shown again while value() stays 1920. Each later end of edit
    // over that text refuses and reports it again.
    lineEdit()->setText(typed);
    const QString why = refusal();
    mark_invalid(this, why);
    if (on_refused) on_refused(why);
  } else {
    mark_invalid(this, QString());
  }
}

void BoundSpinBox::focusOutEvent(QFocusEvent* event) {
  end_edit([&] { QSpinBox::focusOutEvent(event); });
}

void BoundSpinBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    end_edit([&] { QSpinBox::keyPressEvent(event); });
  } else {
    QSpinBox::keyPressEvent(event);
  }
}

bool is_being_edited(const QWidget* part) {
  // A null part is never being edited, so a DeferredPart built on a null root reloads without
  // delay.
  if (!part) return false;
  const QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == part || part->isAncestorOf(focus))) {
    // A spin box's own text field counts as the spin box.
    if (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus) ||
        qobject_cast<const QTextEdit*>(focus) || qobject_cast<const QPlainTextEdit*>(focus)) {
      return true;
    }
  }
  // An open drop-down list is a window of its own, which the focus test above does not see as
  // inside `part`.
  const auto combos = part->findChildren<QComboBox*>();
  return std::any_of(combos.begin(), combos.end(),
                     [](const QComboBox* combo) { return combo->view() && combo->view()->isVisible(); });
}

void reload_id_list(QListWidget* list, const Json& records, const QString& fallback,
                    const std::function<void(int row)>& loader) {
  const int previous = list->currentRow();
  // Anything but an array counts as an empty list: all rows go and the loader gets -1.
  const int count = records.is_array() ? static_cast<int>(records.size()) : 0;
  {
    // The loader runs once, below, with the row finally chosen.
    const QSignalBlocker blocker(list);
    while (list->count() > count) delete list->takeItem(list->count() - 1);
    for (int row = 0; row < count; ++row) {
      const Json& record = records[static_cast<std::size_t>(row)];
      const QString text = row_text(record, fallback);
      const QString id = qs(id_of(record));
      if (row < list->count()) {
        QListWidgetItem* item = list->item(row);
        if (item->text() != text) item->setText(text);
        item->setData(Qt::UserRole, id);
      } else {
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, id);
        list->addItem(item);
      }
    }
    // With three records left, a previous row 1 stays 1 and a previous row 5 becomes 0. The row
    // may now show another record than before, which is why the loader runs even when its number
    // has not changed.
    const int current = previous >= 0 && previous < count ? previous : (count > 0 ? 0 : -1);
    list->setCurrentRow(current);
  }
  loader(list->currentRow());
}

void rename_rows(QListWidget* list, const Json& records, const QString& fallback) {
  for (int row = 0; row < list->count(); ++row) {
    const Json* record = record_with_id(records, row_id(list, row));
    // A row whose record is gone keeps its old text until the list is reloaded.
    if (!record) continue;
    const QString text = row_text(*record, fallback);
    if (list->item(row)->text() != text) list->item(row)->setText(text);
  }
}

void compact_cells(QWidget* table) {
  // A rule of the program's style sheet: a sheet of the table's own would be parsed
  // again for each of its cells' widgets.
  table->setProperty("tvx_compact_cells", true);
}

QLabel* intro_label(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  const std::string_view colour = c("text_sec");
  label->setStyleSheet(QStringLiteral("color:%1; font-size:12px;")
                           .arg(QString::fromUtf8(colour.data(), static_cast<qsizetype>(colour.size()))));
  return label;
}

std::string row_id(const QListWidget* list, int row) {
  // QListWidget::item returns null past the last row, so a row out of range gives an empty id, as
  // -1 does.
  const QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr;
  return item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
}

QPushButton* routing_button(const QString& text) {
  auto* button = new QPushButton(text);
  button->setAutoDefault(false);
  return button;
}

bool confirm_removal(Prompts& prompts, QWidget* parent, const QString& title, const QString& text) {
  const Question question{title,
                          text,
                          {{i18n::tr("Supprimer"), QMessageBox::DestructiveRole},
                           {i18n::tr("Annuler"), QMessageBox::RejectRole}},
                          1,
                          PromptIcon::Warning};
  // The answer is an index into the choices above, where 0 is the removal. Reordering them means
  // changing this test and the default index together.
  return prompts.ask(parent, question) == 0;
}

}  // namespace tvx::ui
