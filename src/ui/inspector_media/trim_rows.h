// The start, end and loop rows the audio and video pages show over a file.
//
// GUI thread only.
#pragma once

#include "core/models/cue_fields.h"
#include "ui/toolkit/drag_spin_box.h"

class QCheckBox;
class QFormLayout;

namespace tvx::ui {

struct TrimControls {
  DragDoubleSpinBox* start;
  DragDoubleSpinBox* end;
  QCheckBox* loop;
  DragSpinBox* count;  // shown while looping
};

// Adds the rows to `form`, showing `fields`.
TrimControls add_trim_rows(QFormLayout* form, const TrimLoopFields& fields);

}  // namespace tvx::ui
