/*
 * Puts stored values into combo boxes and a name field without losing one the list lacks:
 * select_keeping_value clears earlier extra items, tries select_by_data, and appends a marked item
 * only when that finds nothing.
 */
#include "ui/inspector/page_kit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace tvx::ui {
namespace {

// Characters a fitted choice shows at the least: enough to tell entries apart.
constexpr int FITTED_CHOICE_CHARS = 12;

}  // namespace

QComboBox* fit_to_row(QComboBox* box) {
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(FITTED_CHOICE_CHARS);
  return box;
}

bool select_by_data(QComboBox* box, const QVariant& value) {
  const int index = box->findData(value);
  // findData gives -1 when no item matches, and setCurrentIndex(-1) would clear the selection.
  if (index < 0) return false;
  box->setCurrentIndex(index);
  return true;
}

void select_keeping_value(QComboBox* box, const QVariant& value, const QString& label) {
  // Counts down because removeItem shifts the later items: counting up would skip the one after
  // each removal.
  for (int i = box->count() - 1; i >= 0; --i) {
    if (box->itemData(i, KEPT_VALUE_ROLE).toBool()) box->removeItem(i);
  }
  if (select_by_data(box, value)) return;
  box->addItem(label.isEmpty() ? value.toString() : label, value);
  const int added = box->count() - 1;
  box->setItemData(added, true, KEPT_VALUE_ROLE);
  box->setCurrentIndex(added);
}

void set_automatic_name(Cue& cue, const std::string& name, QLineEdit* name_field) {
  cue.name = name;
  if (name_field == nullptr) return;
  const QSignalBlocker blocker(name_field);
  name_field->setText(QString::fromStdString(name));
}

}  // namespace tvx::ui
