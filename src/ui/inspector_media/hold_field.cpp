/*
 * Makes the hold-time field and limits what an edit of it may write.
 */
#include "ui/inspector_media/hold_field.h"

#include <algorithm>

#include "i18n/i18n.h"

namespace tvx::ui {

DragDoubleSpinBox* hold_time_field(double max, double value, QWidget* parent) {
  auto* field = new DragDoubleSpinBox(parent);
  // Set before the value, which setValue() would clamp: with a max of 60 and a stored 90 the range
  // becomes 0 to 90.
  field->setRange(0.0, std::max(max, value));
  field->setSuffix(QStringLiteral(" s"));
  field->setDecimals(2);
  // Qt shows this text in place of the range's minimum, here 0.
  field->setSpecialValueText(i18n::tr("(tenu jusqu'à stop)"));
  field->setValue(value);
  return field;
}

double hold_time_edited(const DragDoubleSpinBox& field, double max) { return std::clamp(field.value(), 0.0, max); }

}  // namespace tvx::ui
