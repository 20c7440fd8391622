// The drag of a cue out of the library tree: its threshold, ghost, the two targets
// (library rows, the cue table) and the ways it is cancelled.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "i18n/i18n.h"
#include "ui/cue_table/cue_drop_logic.h"
#include "ui/cue_table/cue_table_gestures.h"
#include "ui/library/cuelist_library.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {

namespace {

constexpr int DRAG_THRESHOLD_PX = 5;
constexpr const char* GHOST_STYLE =
    "QFrame { background: rgba(245,166,35,180); border: 1px solid #f5a623;border-radius: 4px; }"
    "QLabel { color: #fff; font-size: 11px; background: transparent; }";

}  // namespace

LibraryTree::LibraryTree(CueListLibraryWidget& panel) : QTreeWidget(&panel), panel_(panel) {}

LibraryTree::~LibraryTree() {
  // The ghost is a window without a parent, so no parent frees it if the tree goes away in the
  // middle of a drag. The QPointer is null when it is already gone.
  if (_drag_ghost) delete _drag_ghost.data();
}

void LibraryTree::mousePressEvent(QMouseEvent* event) {
  // Another button during an active gesture cancels it whole, not just its id.
  if (_drag_active) cancel_drag();
  // Each press starts clean: with another button, on a list row or on empty space, nothing stays
  // armed from before.
  _drag_cue_id.reset();
  if (event->button() == Qt::LeftButton) {
    const QPoint pos = event->position().toPoint();
    if (QTreeWidgetItem* row = itemAt(pos)) {
      // List rows carry no cue id, so they cannot be dragged.
      const QString id = row->data(0, CUE_ID_ROLE).toString();
      if (!id.isEmpty()) {
        _drag_cue_id = id.toStdString();
        _drag_start_pos = pos;
        _drag_active = false;
        // A modal box appearing mid-drag blocks this window: that ends the gesture.
        if (watched_window_ != window()) {
          if (watched_window_) watched_window_->removeEventFilter(this);
          watched_window_ = window();
          watched_window_->installEventFilter(this);
        }
      }
    }
  }
  // The base class still sees the press, so selecting and clicking a row work as usual.
  QTreeWidget::mousePressEvent(event);
}

void LibraryTree::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || !_drag_cue_id) return QTreeWidget::mouseMoveEvent(event);
  const QPoint pos = event->position().toPoint();
  if (!_drag_active) {
    const QPoint delta = pos - _drag_start_pos;
    // Each axis is tested alone and must exceed the threshold: a move of (5, 5) is still a click,
    // (6, 0) starts the drag.
    if (std::abs(delta.x()) > DRAG_THRESHOLD_PX || std::abs(delta.y()) > DRAG_THRESHOLD_PX) {
      _drag_active = true;
      // A cue removed since the press gives no ghost. The gesture goes on, and plan_library_move
      // refuses the drop because it finds no owner.
      if (CuePtr cue = panel_.find_cue(*_drag_cue_id)) _show_drag_ghost({cue});
    }
  }
  // Once the drag is active, moves no longer reach the base class, which would change the
  // selection as the pointer passes over rows.
  if (!_drag_active) return QTreeWidget::mouseMoveEvent(event);
  const QPoint global = event->globalPosition().toPoint();
  _move_drag_ghost(global);
  // The tree holds the mouse during the drag, so the table gets no move events of its own. Its
  // drop state is written from here and its viewport asked to repaint.
  if (const auto widget_pos = _widget_local_pos(global)) {
    _drag_over_widget = true;
    panel_.hide_drop_indicator();
    CueListWidget* table = panel_.cuelist_widget;
    const InsertionPoint point = table->compute_drop_position(*widget_pos);
    CueTableGestureState& state = table->gesture_state();
    state._reorder_active = true;
    state._reorder_drop_idx = point.index;
    state._reorder_drop_group = point.group;
    table->viewport()->update();
    return;
  }
  // The table's mark is cleared once, on the first move after leaving it, not on every move over
  // the tree.
  if (_drag_over_widget) {
    _drag_over_widget = false;
    _clear_widget_drop_indicator();
  }
  if (QTreeWidgetItem* row = itemAt(pos)) {
    const LibraryDropTarget target = panel_.resolve_drop_target(row, pos.y());
    panel_.show_drop_indicator(target.cuelist_id, target.index, target.group);
  } else {
    panel_.hide_drop_indicator();
  }
}

void LibraryTree::mouseReleaseEvent(QMouseEvent* event) {
  if (!_drag_cue_id) return QTreeWidget::mouseReleaseEvent(event);
  // Copied out first, because cancel_drag resets these fields. The clean-up comes before the move,
  // so ghost and marks are gone when the show's notices rebuild the rows.
  const std::string cue_id = *_drag_cue_id;
  const bool was_dragging = _drag_active;
  const bool over_widget = _drag_over_widget;
  cancel_drag();
  // A press and release without a drag is an ordinary click and goes to the base class.
  if (!was_dragging) return QTreeWidget::mouseReleaseEvent(event);
  // The last move decides which side gets the drop. If the release itself falls outside the table,
  // nothing moves and the library is not tried instead.
  if (over_widget) {
    if (const auto widget_pos = _widget_local_pos(event->globalPosition().toPoint())) {
      const InsertionPoint point = panel_.cuelist_widget->compute_drop_position(*widget_pos);
      panel_.move_cue_to_widget(cue_id, point.index, point.group);
    }
    return;
  }
  const QPoint pos = event->position().toPoint();
  // A release on empty space in the tree moves nothing.
  if (QTreeWidgetItem* row = itemAt(pos)) {
    const LibraryDropTarget target = panel_.resolve_drop_target(row, pos.y());
    panel_.move_cue_internal(cue_id, target.cuelist_id, target.group, target.index);
  }
}

void LibraryTree::keyPressEvent(QKeyEvent* event) {
  // Escape is consumed while a gesture is armed, even before the threshold is passed; otherwise
  // the tree handles it.
  if (event->key() == Qt::Key_Escape && _drag_cue_id) {
    cancel_drag();
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void LibraryTree::focusOutEvent(QFocusEvent* event) {
  if (_drag_cue_id) cancel_drag();
  QTreeWidget::focusOutEvent(event);
}

void LibraryTree::hideEvent(QHideEvent* event) {
  if (_drag_cue_id) cancel_drag();
  QTreeWidget::hideEvent(event);
}

bool LibraryTree::event(QEvent* event) {
  // Without the grab the release may never arrive here, which would leave the gesture armed and
  // the ghost on screen.
  if (event->type() == QEvent::UngrabMouse && _drag_cue_id) cancel_drag();
  return QTreeWidget::event(event);
}

bool LibraryTree::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends WindowBlocked to a window when a modal one blocks it. The event is looked at and
  // still passed on.
  if (watched == watched_window_ && _drag_cue_id && event->type() == QEvent::WindowBlocked) {
    cancel_drag();
  }
  return QTreeWidget::eventFilter(watched, event);
}

// Can be called in any state, also when armed but not yet dragging: hiding what is hidden and
// resetting what is reset have no effect.
void LibraryTree::cancel_drag() {
  _drag_cue_id.reset();
  _drag_active = false;
  _drag_over_widget = false;
  panel_.hide_drop_indicator();
  _clear_widget_drop_indicator();
  _hide_drag_ghost();
}

// A value also tells the callers that cuelist_widget is set; they use the pointer without testing
// it again.
std::optional<QPoint> LibraryTree::_widget_local_pos(const QPoint& global_pos) const {
  CueListWidget* table = panel_.cuelist_widget;
  if (!table) return std::nullopt;
  const QPoint local = table->viewport()->mapFromGlobal(global_pos);
  if (!table->viewport()->rect().contains(local)) return std::nullopt;
  return local;
}

void LibraryTree::_clear_widget_drop_indicator() {
  CueListWidget* table = panel_.cuelist_widget;
  if (!table) return;
  CueTableGestureState& state = table->gesture_state();
  state._reorder_active = false;
  // -1 stands for no drop index.
  state._reorder_drop_idx = -1;
  state._reorder_drop_group = nullptr;
  table->viewport()->update();
}

void LibraryTree::_show_drag_ghost(const CueVector& cues) {
  // Removes an earlier ghost first, so there is one at most.
  _hide_drag_ghost();
  if (cues.empty()) return;
  // The window lets input through, so it does not come between the pointer and the widgets below
  // it.
  auto* ghost = new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
  ghost->setAttribute(Qt::WA_TranslucentBackground);
  ghost->setStyleSheet(QString::fromLatin1(GHOST_STYLE));
  auto* layout = new QVBoxLayout(ghost);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->setSpacing(2);
  // At most five cues are named: seven give five lines and a sixth that counts the other two.
  const std::size_t shown = std::min<std::size_t>(cues.size(), 5);
  for (std::size_t i = 0; i < shown; ++i) {
    const Cue& cue = *cues[i];
    const QString name = cue.name.empty() ? kind_name(cue.cue_type) : QString::fromStdString(cue.name);
    layout->addWidget(new QLabel(QString::fromUtf8(cue.icon().data(), static_cast<qsizetype>(cue.icon().size())) +
                                 QStringLiteral("  ") + name));
  }
  if (cues.size() > 5) {
    layout->addWidget(
        new QLabel(i18n::tr("  +{n} de plus…").replace(QStringLiteral("{n}"), QString::number(cues.size() - 5))));
  }
  ghost->adjustSize();
  ghost->setWindowOpacity(0.82);
  // The ghost is not shown yet. _move_drag_ghost places it before showing it, so it does not
  // appear at a wrong spot first.
  _drag_ghost = ghost;
}

void LibraryTree::_move_drag_ghost(const QPoint& global_pos) {
  if (!_drag_ghost) return;
  _drag_ghost->move(global_pos.x() + 16, global_pos.y() + 8);
  if (_drag_ghost->isHidden()) _drag_ghost->show();
}

void LibraryTree::_hide_drag_ghost() {
  if (!_drag_ghost) return;
  _drag_ghost->hide();
  // deleteLater waits for the event loop, so the ghost is hidden at once and the pointer cleared
  // for code that tests it before then.
  _drag_ghost->deleteLater();
  _drag_ghost = nullptr;
}

}  // namespace tvx::ui
