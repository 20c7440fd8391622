/*
 * Decides whether a left-button press in the table becomes a click, a drag of cues or a
 * rubber-band selection. press records the starting point and, where a drag is possible, the
 * candidate row and its cues; move starts a drag or a band once the pointer has gone far enough;
 * release ends in drop, in the selection announcement or in click. They hand over through the
 * shared state, which the click handlers use too. The standard callback is the inherited mouse
 * handling, held back where it would disturb the gesture. While dragging, a place in the library
 * comes before a Fade target, and that before an insertion point.
 */
#include "ui/cue_table/cue_table_gestures.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

#include <QFrame>
#include <QItemSelection>
#include <QLabel>
#include <QMouseEvent>
#include <QRubberBand>
#include <QVBoxLayout>

#include "core/models/cue_control.h"
#include "core/settings.h"
#include "session/show_edits.h"
#include "ui/cue_table/cue_drop_indicator.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/cue_table/cue_table_clicks.h"
#include "ui/cue_table/cue_table_editors.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {

namespace {

// Each axis is tested by itself and must exceed the threshold: with 5, a move of (5, 5) does not
// count and (6, 0) does.
bool beyond(const QPoint& from, const QPoint& to, int threshold) {
  return std::abs(to.x() - from.x()) > threshold || std::abs(to.y() - from.y()) > threshold;
}

// Read from the settings at each call and not remembered from the press, so a lock switched on
// during a drag takes effect at the next step.
bool drag_locked() { return Settings::get().cuelist_drag_locked; }

QString cue_ghost_line(const Cue& cue) {
  const std::string_view icon = cue.icon();
  const QString label = cue.name.empty() ? kind_name(cue.cue_type) : QString::fromStdString(cue.name);
  return QString::fromUtf8(icon.data(), static_cast<qsizetype>(icon.size())) + QStringLiteral("  ") + label;
}

}  // namespace

QStringList drag_ghost_lines(const CueVector& cues) {
  QStringList lines;
  constexpr std::size_t shown = 5;
  for (std::size_t i = 0; i < cues.size() && i < shown; ++i) lines << cue_ghost_line(*cues[i]);
  // Seven cues give five lines and a last one that counts the other 2.
  if (cues.size() > shown)
    lines << QStringLiteral("  +") + QString::number(cues.size() - shown) + QStringLiteral(" de plus…");
  return lines;
}

CueTableGestures::CueTableGestures(CueListWidget& table) : table_(table) {
  // As a child of the viewport the band is deleted along with it.
  state._rub_band = new QRubberBand(QRubberBand::Rectangle, table_.viewport());
  state._rub_band->hide();
}

// The ghost is a window without a parent, so a table destroyed in mid-drag has to remove it here.
CueTableGestures::~CueTableGestures() { hide_drag_ghost(); }

bool CueTableGestures::is_row_selected(int row) const {
  if (table_.selectionModel()->isRowSelected(row, QModelIndex())) return true;
  const QTableWidgetItem* item = table_.item(row, 1);
  return item && item->isSelected();
}

CueVector CueTableGestures::selected_row_cues(int also_row) const {
  // From the selection's ranges, not row by row: a press in a big show asks this.
  // A row counts as is_row_selected counts it: its number cell selected.
  std::vector<int> picked;
  if (also_row >= 0) picked.push_back(also_row);
  for (const QItemSelectionRange& range : table_.selectionModel()->selection()) {
    // The range must span column 1: columns 0 to 8 count, columns 3 to 5 do not. A valid parent
    // would mean rows below the table's top level.
    if (range.parent().isValid() || range.left() > 1 || range.right() < 1) continue;
    for (int row = range.top(); row <= range.bottom(); ++row) picked.push_back(row);
  }
  // Ranges need not come in row order, and also_row may lie in one of them. Sorting and removing
  // repeats gives each cue once, in the order shown, which is the order a drag carries.
  std::sort(picked.begin(), picked.end());
  picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
  CueVector cues;
  const auto& rows = table_._virtual_rows;
  for (const int row : picked) {
    if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) cues.push_back(rows[static_cast<std::size_t>(row)].cue);
  }
  return cues;
}

void CueTableGestures::press(QMouseEvent* event, const std::function<void()>& standard) {
  // Comes before the row is looked up, because a commit can rebuild the rows under the pointer.
  table_.editors().commit_open_editor();
  if (event->button() != Qt::LeftButton) {
    standard();
    return;
  }
  const QPoint pos = event->position().toPoint();
  const int row = table_.rowAt(pos.y());
  const int col = table_.columnAt(pos.x());
  auto& s = state;
  s._reorder_active = false;
  s._reorder_drop_idx = -1;
  s._drag_start_pos = pos;
  s._rub_origin = pos;
  s._rub_active = false;
  s._rub_band->setGeometry(QRect(pos, QSize()));
  // A level that refuses reordering offers no drag: the press selects as any other.
  const bool can_drag = row >= 0 && col != 0 && !table_.unavailable("reorder");
  // Shift and Ctrl presses go to Qt, which extends or toggles the selection. Without a candidate
  // row they cannot start a cue drag, but a rubber band can still follow.
  if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
    s._drag_candidate_row = -1;
    s._drag_selected_cues.clear();
    standard();
    return;
  }
  s._drag_candidate_col = col;
  if (can_drag && is_row_selected(row)) {
    // Kept from Qt so that a selection of several rows survives and drags whole.
    s._drag_candidate_row = row;
    s._drag_selected_cues = selected_row_cues(-1);
    return;
  }
  // Qt selects first, so the cues collected below reflect the new selection; the pressed row is
  // passed as well and is included even if the selection lacks it.
  standard();
  if (can_drag) {
    s._drag_candidate_row = row;
    s._drag_selected_cues = selected_row_cues(row);
  } else {
    s._drag_candidate_row = -1;
    s._drag_selected_cues.clear();
  }
}

void CueTableGestures::move(QMouseEvent* event, const std::function<void()>& standard) {
  if (!(event->buttons() & Qt::LeftButton)) {
    standard();
    return;
  }
  auto& s = state;
  const QPoint pos = event->position().toPoint();
  if (!s._reorder_active && s._drag_candidate_row >= 0 && beyond(s._drag_start_pos, pos, DRAG_THRESHOLD)) {
    s._reorder_active = true;
    s._drag_candidate_row = -1;
    show_drag_ghost(s._drag_selected_cues);
  }
  if (s._reorder_active) {
    move_drag_ghost(event->globalPosition().toPoint());
    CueListLibraryInterface* library = table_.cuelist_library;
    const std::optional<LibraryDropTarget> found = table_._library_item_at_global(event->globalPosition().toPoint());
    // A target without a list id counts as no library place, and the pointer is treated as being
    // over the table.
    if (found && !found->cuelist_id.empty()) {
      const LibraryDropTarget& place = *found;
      s._reorder_drop_library_cid = place.cuelist_id;
      s._reorder_drop_library_idx = place.index;
      s._reorder_drop_library_group = place.group;
      // The table's own targets are cleared so that no line or frame is painted while the library
      // shows its indicator.
      s._reorder_drop_idx = -1;
      s._reorder_drop_group = nullptr;
      s._reorder_fade_target = nullptr;
      if (library) library->show_drop_indicator(place);
      table_.viewport()->update();
      return;
    }
    // Resetting the id is enough: drop chooses the library by it and ignores an index or group
    // left over from earlier.
    s._reorder_drop_library_cid.reset();
    if (library) library->hide_drop_indicator();
    s._reorder_fade_target = fade_target_at(pos, s._drag_selected_cues);
    if (s._reorder_fade_target || drag_locked()) {
      // Locked: no place in the table is offered, so no line promises a move.
      s._reorder_drop_idx = -1;
      s._reorder_drop_group = nullptr;
    } else {
      const InsertionPoint point = compute_drop_position(pos);
      // An index of -1 stands for no place, and drop then moves nothing.
      s._reorder_drop_idx = point.index;
      s._reorder_drop_group = point.group;
    }
    table_.viewport()->update();
    return;
  }
  if (!s._rub_active && beyond(s._rub_origin, pos, RUBBER_BAND_THRESHOLD)) {
    s._rub_active = true;
    s._rub_band->show();
  }
  if (s._rub_active) {
    rubber_band_to(pos);
    return;
  }
  standard();
}

void CueTableGestures::rubber_band_to(const QPoint& pos) {
  // Normalised so that a band pulled up or to the left still has its top above its bottom.
  const QRect band = QRect(state._rub_origin, pos).normalized();
  // Drawn clipped to the viewport: a band reaching past it keeps one geometry while
  // its far edge moves, so such moves repaint nothing under it.
  state._rub_band->setGeometry(band.intersected(table_.viewport()->rect().adjusted(-2, -2, 2, 2)));
  // Rows are stacked, so the touched rows are one run from the band's top to its bottom.
  const int rows = table_.rowCount();
  QItemSelection selection;
  if (rows > 0) {
    // rowAt gives -1 both above and below the rows, so the position of row 0 tells which. With
    // three rows of 30 from y 0, a band from 40 to 200 gives first 1 and last 2. A band wholly
    // below gives first 3 and last 2, one wholly above gives 0 and -1, and both select nothing
    // because first exceeds last.
    int first = table_.rowAt(band.top());
    if (first < 0) first = band.top() < table_.rowViewportPosition(0) ? 0 : rows;
    int last = table_.rowAt(band.bottom());
    if (last < 0) last = band.bottom() < table_.rowViewportPosition(0) ? -1 : rows - 1;
    const int width = table_.viewport()->width();
    if (first <= last && band.right() >= 0 && band.left() < width) {
      QAbstractItemModel* model = table_.model();
      selection.select(model->index(first, 0), model->index(last, table_.columnCount() - 1));
    }
  }
  // The flag keeps table_selection_changed quiet while the band changes the selection; release
  // announces the result once.
  table_._updating = true;
  // With an empty selection this clears what was selected, so a band that leaves all rows
  // deselects them.
  table_.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  table_._updating = false;
}

void CueTableGestures::release(QMouseEvent* /*event*/, const std::function<void()>& standard) {
  auto& s = state;
  const int candidate = s._drag_candidate_row;
  s._drag_candidate_row = -1;
  if (s._reorder_active) {
    drop(candidate);
    return;
  }
  if (s._rub_active) {
    s._rub_band->hide();
    // Has to be off before the call below, which returns at once while a band is active.
    s._rub_active = false;
    s._drag_selected_cues.clear();
    table_selection_changed(table_);
    return;
  }
  if (candidate >= 0) {
    click(candidate, standard);
    return;
  }
  s._drag_selected_cues.clear();
  standard();
}

void CueTableGestures::drop(int /*candidate_row*/) {
  auto& s = state;
  s._reorder_active = false;
  hide_drag_ghost();
  // The targets are copied and the state reset before any edit runs, as an edit can rebuild and
  // repaint the table, and the overlays must then find no drag in progress.
  const int index = s._reorder_drop_idx;
  const auto group = s._reorder_drop_group;
  const auto fade = s._reorder_fade_target;
  const LibraryDropTarget library{s._reorder_drop_library_cid.value_or(std::string()),
                                  s._reorder_drop_library_group, s._reorder_drop_library_idx};
  s._reorder_fade_target = nullptr;
  s._reorder_drop_idx = -1;
  s._reorder_drop_group = nullptr;
  s._reorder_drop_library_cid.reset();
  s._reorder_drop_library_idx.reset();
  s._reorder_drop_library_group = nullptr;
  if (table_.cuelist_library) table_.cuelist_library->hide_drop_indicator();
  // move tests the band's threshold without regard to a candidate row, so a band may have begun
  // before the drag did; it ends here too.
  if (s._rub_active) {
    s._rub_band->hide();
    s._rub_active = false;
  }
  table_.viewport()->update();
  if (!library.cuelist_id.empty()) {
    const CueVector dragged = std::move(s._drag_selected_cues);
    s._drag_selected_cues.clear();
    table_._move_cues_to_other_list(dragged, library);
  } else if (fade) {
    const CuePtr first = s._drag_selected_cues.empty() ? nullptr : s._drag_selected_cues.front();
    s._drag_selected_cues.clear();
    // The lock is tested again because it may have come on since the last move found this target.
    if (first && !drag_locked()) assign_fade_target(fade, first);
  } else if (index >= 0) {
    // perform_reorder takes the dragged cues from the state, so here they are cleared afterwards
    // and not before, as in the branches above.
    if (!drag_locked()) perform_reorder(index, group);
    s._drag_selected_cues.clear();
  } else {
    s._drag_selected_cues.clear();
  }
}

void CueTableGestures::click(int row, const std::function<void()>& standard) {
  auto& s = state;
  s._drag_selected_cues.clear();
  standard();
  QAbstractItemModel* model = table_.model();
  // A press on a selected row was kept from Qt, so the click sets the current cell and the
  // selection itself. NoUpdate moves the current cell alone; the select that follows reduces a
  // selection of several rows to this one.
  table_.selectionModel()->setCurrentIndex(model->index(row, 1), QItemSelectionModel::NoUpdate);
  table_.selectionModel()->select(QItemSelection(model->index(row, 0), model->index(row, table_.columnCount() - 1)),
                                  QItemSelectionModel::ClearAndSelect);
  // Called directly because clicking the one row already selected changes no selection, and no
  // selection signal would bring the playhead here.
  table_._maybe_click_sets_playhead(row);
  const int col = s._drag_candidate_col;
  const bool in_rows = row < static_cast<int>(table_._virtual_rows.size());
  if (col == 1 && in_rows) {
    const CuePtr cue = table_._virtual_rows[static_cast<std::size_t>(row)].cue;
    if (cue && cue->cue_type == CueType::GROUP) {
      if (!table_._expanded_groups.erase(cue->id)) table_._expanded_groups.insert(cue->id);
      table_.refresh();
    }
  }
  // The inherited release above may have reached table_cell_clicked, which switches the flag and
  // marks it consumed. The mark is then cleared so that the next click counts again.
  if ((col == 7 || col == 8) && in_rows && !s._auto_toggle_consumed) table_._toggle_auto(row, col);
  s._auto_toggle_consumed = false;
}

void CueTableGestures::double_click(QMouseEvent* event, const std::function<void()>& standard) {
  if (event->button() != Qt::LeftButton) {
    standard();
    return;
  }
  const QPoint pos = event->position().toPoint();
  const int row = table_.rowAt(pos.y());
  const int col = table_.columnAt(pos.x());
  // On a cell the inherited double-click handling is skipped altogether, so table_double_clicked
  // alone decides what opens.
  if (row >= 0 && col >= 0) {
    table_double_clicked(table_, row, col);
    return;
  }
  standard();
}

InsertionPoint CueTableGestures::compute_drop_position(const QPoint& pos) const {
  // With no rows there is nothing to measure against, so the drop goes to index 0 of the top
  // level.
  if (table_.rowCount() == 0 || !table_.cuelist) return {0, nullptr};
  RowUnderPointer under;
  under.row = table_.rowAt(pos.y());
  if (under.row >= 0) {
    under.top = table_.rowViewportPosition(under.row);
    under.height = table_.rowHeight(under.row);
  }
  return drop_position(*table_.cuelist, table_._virtual_rows, table_._expanded_groups, pos.y(), under,
                       table_.rowViewportPosition(0));
}

void CueTableGestures::perform_reorder(int insert_idx, const std::shared_ptr<GroupCue>& target_group) {
  CueVector moving = state._drag_selected_cues;
  // Without cues remembered from a press, the present selection is moved.
  if (moving.empty()) moving = selected_row_cues(-1);
  state._drag_selected_cues.clear();
  ShowEdits* edits = table_.edits();
  if (!edits || !table_.cuelist) return;
  const InsertionPoint point{insert_idx, target_group};
  std::set<std::string>& expanded = table_._expanded_groups;
  // Counted before the edit, so that an unchanged count afterwards shows that no notice has
  // reached the table.
  const std::uint64_t heard = table_.edits_heard();
  // The door rearranges the list once it accepts, records the order and where the
  // playhead went, and takes the undo step.
  if (!edits->reorder([&](CueList& list, const std::function<void()>& before) {
        return reorder_cues(list, moving, point, expanded, before);
      }))
    return;
  // A collaboration client's order goes to the host untold: the rows show it here.
  if (table_.edits_heard() == heard) table_.refresh();
  emit table_.playhead_changed(table_.cuelist->playhead_index());
}

std::shared_ptr<FadeCue> CueTableGestures::fade_target_at(const QPoint& pos, const CueVector& dragged) const {
  if (drag_locked()) return nullptr;
  // A Fade takes a single target, so dragging several cues never offers one and stays a reorder.
  if (dragged.size() != 1 || !is_fade_target_type(dragged.front()->cue_type)) return nullptr;
  const int row = table_.rowAt(pos.y());
  if (row < 0 || row >= static_cast<int>(table_._virtual_rows.size())) return nullptr;
  auto fade = std::dynamic_pointer_cast<FadeCue>(table_._virtual_rows[static_cast<std::size_t>(row)].cue);
  if (!fade || fade->cue_type != CueType::FADE) return nullptr;
  const int top = table_.rowViewportPosition(row);
  const int h = table_.rowHeight(row);
  const int q = h / 4;
  // Only the middle of the row counts, leaving the strips at its edges for insertion. A row at top
  // 100 with height 30 has q = 7, so y from 107 to 122 picks the Fade.
  if (top + q <= pos.y() && pos.y() < top + h - q) return fade;
  return nullptr;
}

void CueTableGestures::assign_fade_target(const std::shared_ptr<FadeCue>& fade, const CuePtr& target) {
  if (!fade || fade->cue_type != CueType::FADE || !target || !is_fade_target_type(target->cue_type)) return;
  // Dropping the same target again takes no undo step.
  if (fade->target_cue_id == target->id) return;
  ShowEdits* edits = table_.edits();
  if (!edits) return;
  // An unnamed target lends the text of its type, so a Fade without a name gets a label in either
  // case.
  const std::string name = target->name.empty() ? std::string(to_value(target->cue_type)) : target->name;
  edits->change_cue(
      fade->id,
      [&target, &name](Cue& cue) {
        // The cast relies on the type test at the top, as the id passed to the door is that Fade's
        // own.
        auto& edited = static_cast<FadeCue&>(cue);
        edited.target_cue_id = target->id;
        // A name the Fade already has is kept; only an empty one is filled, in the same undo step
        // as the target.
        if (edited.name.empty()) edited.name = name;
      },
      EditOrigin::ThisWindow, UndoStep::Announced);
}

void CueTableGestures::paint_overlays() {
  if (!state._reorder_active) return;
  QWidget* viewport = table_.viewport();
  const auto& rows = table_._virtual_rows;
  // With a Fade target either its frame is painted or nothing, even if its row is no longer among
  // the rows; the insertion line is not a fallback.
  if (state._reorder_fade_target) {
    if (drag_locked()) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].cue.get() != state._reorder_fade_target.get()) continue;
      const int row = static_cast<int>(i);
      draw_fade_target_frame(viewport, table_.rowViewportPosition(row), table_.rowHeight(row));
      return;
    }
    return;
  }
  if (const std::optional<int> y = drop_line_y())
    draw_drop_indicator(viewport, *y, state._reorder_drop_group != nullptr);
}

std::optional<int> CueTableGestures::drop_line_y() const {
  // The lock may come on during a drag (its shortcut): the next paint drops the line.
  if (!state._reorder_active || state._reorder_drop_idx < 0 || drag_locked()) return std::nullopt;
  RowEdges edges;
  // Given as a function because drop_indicator_y picks the row whose edge it needs; the positions
  // are in viewport coordinates and so follow scrolling.
  edges.bottom = [this](int row) { return table_.rowViewportPosition(row) + table_.rowHeight(row); };
  edges.first_top = table_.rowCount() > 0 ? table_.rowViewportPosition(0) : 0;
  return drop_indicator_y(table_._virtual_rows, state._reorder_drop_idx, state._reorder_drop_group.get(), edges,
                          table_.viewport()->height());
}

void CueTableGestures::show_drag_ghost(const CueVector& cues) {
  hide_drag_ghost();
  if (cues.empty()) return;
  // Being transparent for input, the window does not get between the pointer and what lies under
  // it. It stays hidden until move_drag_ghost has given it a position.
  auto* ghost = new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
  ghost->setAttribute(Qt::WA_TranslucentBackground);
  ghost->setStyleSheet(QStringLiteral(
      "QFrame { background: rgba(245,166,35,180); border: 1px solid #f5a623;border-radius: 4px; }"
      "QLabel { color: #fff; font-size: 11px; background: transparent; }"));
  auto* layout = new QVBoxLayout(ghost);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->setSpacing(2);
  for (const QString& line : drag_ghost_lines(cues)) layout->addWidget(new QLabel(line, ghost));
  ghost->adjustSize();
  ghost->setWindowOpacity(0.82);
  state._drag_ghost = ghost;
}

void CueTableGestures::move_drag_ghost(const QPoint& global_pos) {
  QFrame* ghost = state._drag_ghost;
  if (!ghost) return;
  // Placed beside the pointer, and before the first show, so that it does not flash up elsewhere.
  ghost->move(global_pos + QPoint(16, 8));
  if (!ghost->isVisible()) ghost->show();
}

void CueTableGestures::hide_drag_ghost() {
  QFrame* ghost = state._drag_ghost;
  if (!ghost) return;
  ghost->hide();
  // Hidden at once but deleted later from the event loop. Clearing the pointer makes a second call
  // harmless, as when the destructor runs after a drop.
  ghost->deleteLater();
  state._drag_ghost = nullptr;
}

}  // namespace tvx::ui
