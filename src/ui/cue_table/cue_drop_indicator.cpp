/*
 * Turns an insertion place (an index plus an optional group) into a height in the viewport, and
 * paints the overlays for it. The index counts cues within their container, while the table shows
 * nested rows in one flat sequence, so the height is found by walking the rows and counting only
 * those directly in that container.
 */
#include "ui/cue_table/cue_drop_indicator.h"

#include <algorithm>

#include <QPainter>
#include <QPolygon>
#include <QWidget>

#include "core/models/cue_control.h"

namespace tvx::ui {

int drop_indicator_y(const std::vector<VirtualRow>& rows, int index, const GroupCue* group,
                     const RowEdges& edges, int viewport_height) {
  // Stays at the viewport's foot when the table is empty or the top-level index exceeds the
  // top-level rows.
  int y = viewport_height - 2;
  const int count = static_cast<int>(rows.size());
  if (!group) {
    if (index == 0 && count > 0) {
      y = edges.first_top;
    } else {
      int top_level = 0;
      for (int row = 0; row < count; ++row) {
        // Rows inside groups don't count: with rows A, a child of A, then B, index 2 gives the
        // bottom of B.
        if (rows[static_cast<std::size_t>(row)].parent_group) continue;
        if (++top_level == index) {
          y = edges.bottom(row);
          break;
        }
      }
    }
  } else {
    int row = 0;
    while (row < count && rows[static_cast<std::size_t>(row)].cue.get() != static_cast<const Cue*>(group)) ++row;
    if (row < count) {
      if (index == 0) {
        y = edges.bottom(row);
      } else {
        int children = 0;
        bool stopped = false;
        for (int next = row + 1; next < count; ++next) {
          if (rows[static_cast<std::size_t>(next)].parent_group.get() != static_cast<const Cue*>(group)) {
            // Deeper rows (a child group's children) belong to the group's rows too.
            if (rows[static_cast<std::size_t>(next)].depth > rows[static_cast<std::size_t>(row)].depth + 1) continue;
            // The group's rows ended before the index was reached, so the line goes under its last
            // row, nested ones included.
            y = edges.bottom(next - 1);
            stopped = true;
            break;
          }
          if (++children == index) {
            y = edges.bottom(next);
            stopped = true;
            break;
          }
        }
        // The group's rows run to the end of the table.
        if (!stopped) y = edges.bottom(count - 1);
      }
    } else if (count > 0) {
      // The group has no row of its own, so the line goes below the last row.
      y = edges.bottom(count - 1);
    }
  }
  // The lower bound is applied last, so a viewport under 3 pixels high still gives 1; std::clamp
  // would be undefined with its bounds crossed.
  return std::max(1, std::min(y, viewport_height - 2));
}

void draw_drop_indicator(QWidget* viewport, int y, bool inside_group) {
  const QColor colour(inside_group ? "#4aff9a" : "#f5a623");
  const int x0 = inside_group ? 20 : 0;
  const int w = viewport->width();
  QPainter painter(viewport);
  painter.setPen(QPen(colour, 2, Qt::SolidLine));
  painter.drawLine(x0, y, w, y);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  // Two triangles, 8 pixels long, point inwards from the ends of the line.
  painter.drawPolygon(QPolygon({QPoint(x0, y - 4), QPoint(x0 + 8, y), QPoint(x0, y + 4)}));
  painter.drawPolygon(QPolygon({QPoint(w, y - 4), QPoint(w - 8, y), QPoint(w, y + 4)}));
  painter.end();
}

void draw_fade_target_frame(QWidget* viewport, int row_top, int row_height) {
  QPainter painter(viewport);
  painter.setPen(QPen(QColor("#4aa8ff"), 2));
  painter.setBrush(Qt::NoBrush);
  // Inset because the 2-pixel pen straddles the outline: for a row at 100 with height 24 the edges
  // lie at 101 and 122, inside the row.
  painter.drawRect(QRect(1, row_top + 1, viewport->width() - 3, row_height - 3));
  painter.end();
}

}  // namespace tvx::ui
