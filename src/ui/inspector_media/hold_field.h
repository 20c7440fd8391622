// The hold-time field of the image, text and live input pages. Its range is the page's
// (the core's hold limits per kind); a stored value beyond it, which a show file or a
// collaborator may hold, is shown as stored and kept until the field itself is edited,
// and that edit writes a value within the range.
//
// GUI thread only.
#pragma once

#include <QWidget>

#include "ui/toolkit/drag_spin_box.h"

namespace tvx::ui {

// A field of 0 to `max` seconds, widened only as far as `value` needs to be shown.
DragDoubleSpinBox* hold_time_field(double max, double value, QWidget* parent);

// What an edit of the field writes: its value within 0 to `max`.
double hold_time_edited(const DragDoubleSpinBox& field, double max);

}  // namespace tvx::ui
