// The cue table's overlays during a cue drag: the insertion line (orange across the
// table for a place in the list, green from x 20 for a place inside a group) and the
// blue frame around a Fade row that would take the dragged cue as its target.
//
// GUI thread only, inside the table's paint event.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/cue_table/cue_list_widget.h"

class QWidget;

namespace tvx {
class GroupCue;
}

namespace tvx::ui {

// The bottom edge of a row in viewport pixels, and the top edge of row 0.
struct RowEdges {
  std::function<int(int row)> bottom;
  int first_top = 0;
};

// The height of the insertion line for (index, group), clamped to 1 .. viewport_height - 2.
int drop_indicator_y(const std::vector<VirtualRow>& rows, int index, const GroupCue* group,
                     const RowEdges& edges, int viewport_height);

// Paints the insertion line on the viewport at height y.
void draw_drop_indicator(QWidget* viewport, int y, bool inside_group);
// Paints the Fade-target frame around a row (top and height in viewport pixels).
void draw_fade_target_frame(QWidget* viewport, int row_top, int row_height);

}  // namespace tvx::ui
