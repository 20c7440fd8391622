// The cue table's pointer gestures: press, move, release and double click decide
// between a click, a rubber-band selection and a cue drag (with its ghost window), and
// the drop of a cue drag goes, by priority, to a list of the library panel, to a Fade
// cue as its target, or to a place in the table. The cue drag is the table's own: no
// Qt drag object takes part in it.
//
// GUI thread only, inside the table's event handling.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QPoint>
#include <QPointer>

#include "core/models/cue_control.h"
#include "ui/cue_table/cue_drop_logic.h"

class QFrame;
class QMouseEvent;
class QRubberBand;

namespace tvx::ui {

class CueListWidget;


// The state the table's gestures share: what the press found, the rubber band, the cue
// drag and the drop target its last move recorded. Between gestures every field holds
// its idle value; every release brings them back.
struct CueTableGestureState {
  QRubberBand* _rub_band = nullptr;  // child of the viewport, hidden when idle
  QPoint _rub_origin;                // last left press; fixed corner of the band
  bool _rub_active = false;
  QPoint _drag_start_pos;            // last left press; origin of the drag threshold
  int _drag_candidate_row = -1;      // row whose press may start a cue drag
  int _drag_candidate_col = -1;      // column of the last left press without Shift or Ctrl
  CueVector _drag_selected_cues;     // the cues the drag carries, display order
  bool _reorder_active = false;      // a cue drag is under way
  int _reorder_drop_idx = -1;        // insertion index in the table, -1 for none
  std::shared_ptr<GroupCue> _reorder_drop_group;
  std::shared_ptr<FadeCue> _reorder_fade_target;
  std::optional<std::string> _reorder_drop_library_cid;
  std::optional<int> _reorder_drop_library_idx;
  CuePtr _reorder_drop_library_group;
  QPointer<QFrame> _drag_ghost;
  bool _auto_toggle_consumed = false;  // the click slot toggled an auto cell this click
};

// Pixels the pointer must move past, on either axis, to start a drag or a rubber band.
inline constexpr int DRAG_THRESHOLD = 5;
inline constexpr int RUBBER_BAND_THRESHOLD = 4;

class CueTableGestures {
 public:
  explicit CueTableGestures(CueListWidget& table);
  ~CueTableGestures();
  CueTableGestures(const CueTableGestures&) = delete;
  CueTableGestures& operator=(const CueTableGestures&) = delete;

  CueTableGestureState state;

  // Each takes the event and the table's inherited handling of it, which it runs when
  // the gesture leaves the event to Qt.
  void press(QMouseEvent* event, const std::function<void()>& standard);
  void move(QMouseEvent* event, const std::function<void()>& standard);
  void release(QMouseEvent* event, const std::function<void()>& standard);
  void double_click(QMouseEvent* event, const std::function<void()>& standard);

  // The insertion point under a viewport position.
  InsertionPoint compute_drop_position(const QPoint& pos) const;
  // Moves the dragged cues (else the selected rows' cues) to that place through the
  // show's door: one undo step, one "reorder" record, the playhead kept on its cue.
  void perform_reorder(int insert_idx, const std::shared_ptr<GroupCue>& target_group);
  // The Fade cue whose middle band lies under `pos` when exactly one cue a fade can
  // act on is dragged and the lists are not locked; null otherwise.
  std::shared_ptr<FadeCue> fade_target_at(const QPoint& pos, const CueVector& dragged) const;
  // Makes `target` the fade's target through the show's door (one undo step; an
  // unnamed fade takes its name).
  void assign_fade_target(const std::shared_ptr<FadeCue>& fade, const CuePtr& target);

  // Row selection as the gestures see it: the whole row, or its number cell.
  bool is_row_selected(int row) const;

  // Paints the Fade frame or the insertion line over the cells during a cue drag.
  void paint_overlays();
  // The height of the insertion line in viewport pixels; none while no place in the
  // table is recorded or the lists are locked (a locked drop moves nothing).
  std::optional<int> drop_line_y() const;

  void show_drag_ghost(const CueVector& cues);
  void move_drag_ghost(const QPoint& global_pos);
  void hide_drag_ghost();

 private:
  CueVector selected_row_cues(int also_row) const;
  void rubber_band_to(const QPoint& pos);
  void drop(int candidate_row);
  void click(int row, const std::function<void()>& standard);

  CueListWidget& table_;
};

// The ghost's lines for dragged cues: the first five cues, then "  +N de plus…".
QStringList drag_ghost_lines(const CueVector& cues);

}  // namespace tvx::ui
