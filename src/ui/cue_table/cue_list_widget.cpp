/*
 * Shows a cue list as a table and keeps it in step with the show session. The constructor sets up
 * columns, delegates and the helper objects for commands, menu, gestures and inline editors; most
 * input methods simply forward to those helpers. attach() then subscribes to the session, whose
 * notifications come back as a refresh of some rows, of the whole table or of the playhead marker
 * alone. _virtual_rows ties the two sides together: entry n is the cue shown in table row n, and
 * selection, lookup by id and the session's idea of the current cue are all read through it.
 */
#include "ui/cue_table/cue_list_widget.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QItemSelection>
#include <QMouseEvent>
#include <QTimer>

#include "core/media_extensions.h"
#include "i18n/i18n.h"
#include "session/collaboration_role.h"
#include "session/show_session.h"
#include "session/show_commands.h"
#include "session/show_edits.h"
#include "ui/cue_table/cue_delegates.h"
#include "ui/cue_table/cue_table_clicks.h"
#include "ui/cue_table/cue_table_commands.h"
#include "ui/cue_table/cue_table_drops.h"
#include "ui/cue_table/cue_table_editors.h"
#include "ui/cue_table/cue_table_gestures.h"
#include "ui/cue_table/cue_table_menu.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

// A column's place in this array is its index in the table. The constructor and _fit_type_column
// use some of these indices as plain numbers (2 for the type, 3 for the name, 4 to 6 for the
// progress delegates), so reordering the entries means changing those too. Headers and tooltips
// are also the texts handed to i18n::tr, so rewording one changes what is looked up.
const ColumnSpec COLUMNS[COLUMN_COUNT] = {
    {"", 28, "Position du playhead"},
    {"#", 48, "Numéro de cue"},
    {"Type", 54, "Type"},
    {"Name", 220, "Nom"},
    {"Pre", 52, "Pre-wait (attente avant lancement)"},
    {"Dur", 52, "Durée"},
    {"Post", 52, "Post-wait (attente après fin)"},
    {"↪", 36, "Auto-follow (enchaîne à la fin de la cue)"},
    {"⏭", 36, "Auto-continue (enchaîne au lancement de la cue)"},
    {"Cible", 140, "Cible"},
    {"Notes", 160, "Notes"},
};

namespace {

// Headers that read the same in every language.
bool untranslated_header(std::string_view text) {
  return text.empty() || text == "#" || text == "↪" || text == "⏭";
}

// The size is passed along because a string_view need not end in a null character.
QString colour_text(std::string_view key) {
  const std::string_view text = c(key);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CueListWidget::CueListWidget(CueListPtr list, QWidget* parent)
    : QTableWidget(parent), cuelist(std::move(list)) {
  setColumnCount(COLUMN_COUNT);
  QStringList labels;
  for (const ColumnSpec& column : COLUMNS)
    labels << (untranslated_header(column.header) ? QString::fromUtf8(column.header) : i18n::tr(column.header));
  setHorizontalHeaderLabels(labels);
  for (int col = 0; col < COLUMN_COUNT; ++col) setColumnWidth(col, COLUMNS[col].width);
  // Comes after the starting widths: it only widens the column, and the loop above would overwrite
  // its result.
  _fit_type_column();
  QHeaderView* header = horizontalHeader();
  header->setSectionResizeMode(3, QHeaderView::Interactive);
  header->setSectionResizeMode(COL_CIBLE, QHeaderView::Interactive);
  header->setSectionResizeMode(COL_NOTES, QHeaderView::Stretch);
  header->setVisible(true);
  header->setMinimumHeight(24);
  header->setDefaultAlignment(Qt::AlignCenter);
  // The header reads a selection of its own, always empty: the operator selects rows,
  // and asking the table's selection whether a column is selected walks every row at
  // each header paint (the band column has no selectable cell to stop at).
  header->setSelectionModel(new QItemSelectionModel(model(), header));

  // Kept before any theme rule is added, so that each theme change builds on this base and not on
  // the text of the previous theme.
  _style_table_base = styleSheet();
  setShowGrid(true);
  _appliquer_style_entete();

  for (int col = 0; col < COLUMN_COUNT; ++col)
    if (QTableWidgetItem* item = horizontalHeaderItem(col)) item->setToolTip(i18n::tr(COLUMNS[col].tooltip));

  verticalHeader()->setVisible(false);
  // Ordinary rows are 36 pixels; setting it as the default spares a call per row.
  verticalHeader()->setDefaultSectionSize(36);
  setAlternatingRowColors(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setDragDropMode(QAbstractItemView::DropOnly);
  setDropIndicatorShown(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);

  // Columns 4 to 6 get delegates of their own below, which Qt prefers to this table-wide one.
  setItemDelegate(new ColoredItemDelegate(this));
  setItemDelegateForColumn(4, new ProgressDelegate(this, QColor(245, 166, 35, 255)));
  setItemDelegateForColumn(5, new ProgressDelegate(this, QColor(40, 160, 80, 255)));
  setItemDelegateForColumn(6, new ProgressDelegate(this, QColor(74, 144, 226, 255)));

  connect(this, &QTableWidget::itemSelectionChanged, this, &CueListWidget::_on_selection_changed);
  connect(this, &QTableWidget::cellDoubleClicked, this, &CueListWidget::_on_double_click);
  connect(this, &QTableWidget::cellClicked, this, &CueListWidget::_on_cell_clicked);
  // The menu takes the commands object by reference, so the commands are made first.
  commands_ = std::make_unique<CueTableCommands>(*this);
  menu_ = std::make_unique<CueTableMenu>(*this, *commands_);
  connect(this, &QWidget::customContextMenuRequested, this, &CueListWidget::_context_menu);

  // Without tracking, Qt reports pointer moves only while a button is held.
  viewport()->setMouseTracking(true);
  gestures_ = std::make_unique<CueTableGestures>(*this);
  editors_ = std::make_unique<CueTableEditors>(*this);

  // Calls _refresh_status five times a second, apart from the refreshes that edits bring. The
  // table is the timer's parent and so deletes it.
  _refresh_timer = new QTimer(this);
  connect(_refresh_timer, &QTimer::timeout, this, &CueListWidget::_refresh_status);
  _refresh_timer->start(200);
}

// Defined here, where the helper classes are complete types, as unique_ptr needs in order to
// delete them.
CueListWidget::~CueListWidget() = default;

void CueListWidget::show_cuelist(CueListPtr list) {
  cuelist = std::move(list);
  refresh();
}

// The session is kept as a plain pointer, and the selection callback holds it by reference, so it
// must outlive the use this table makes of it. The table follows the session's shown list from
// here on: a switch to another list replaces `cuelist` and rebuilds the rows.
void CueListWidget::attach(ShowSession& session) {
  session_ = &session;
  cuelist = session.cuelist();
  shown_list_hook_ = session.on_cuelist_changed([this](const CueListPtr& list, ShownListChange) {
    cuelist = list;
    refresh();
  });
  // Every edit of the shown list, whoever made it: the rows whose content changed are
  // built again, the others stay; an edit in place looks only at the rows it can change.
  edit_hook_ = session.edits().on_cue_changed([this](const CueChange& change) {
    // Counts each notification, refused edits and playhead moves included.
    ++_edits_heard;
    switch (change.kind) {
      case CueChange::Kind::Edited:
        refresh_cues(change.cue_ids, change.cues);
        break;
      case CueChange::Kind::Refused:
        _show_refused(change.cue_ids);
        break;
      case CueChange::Kind::Playhead:
        // No row's content depends on the playhead: only the marker moves.
        _update_playhead_indicator();
        break;
      // Any other kind of change gets a full refresh, which needs no knowledge of the rows it
      // touched.
      default:
        refresh();
        break;
    }
  });
  // The commands that act on the selection (the pause key, OSC's pause) hear it at each change.
  const auto tell = [this, &session] {
    // `selected` is the topmost selected cue, `current` the cue of the current row, and either
    // stays unset when there is none. currentRow() is -1 without a current cell, hence the lower
    // bound below.
    ShowCommands::Selection selection;
    if (const auto id = selected_cue_id(); id && !id->isEmpty()) selection.selected = id->toStdString();
    // The current row's cue; a row index is not a list index once groups are open.
    const int row = currentRow();
    if (row >= 0 && row < static_cast<int>(_virtual_rows.size())) selection.current = _virtual_rows[row].cue->id;
    session.commands().set_selection(std::move(selection));
  };
  // Both signals are needed, since the current row can change while the selection stays, as with
  // NoUpdate in _restore_selection. They come from the selection model, so a QSignalBlocker on the
  // table does not silence them: the session still hears of a selection made in code.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, tell);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, tell);
  history_hook_ = session.on_history_restored([this] { refresh(); });
  // A file found missing, unreadable or foreign (or back), or a length learnt: the rows
  // say so as soon as the show knows, whoever else listens.
  media_hook_ = session.on_media_lengths([this] { refresh(); });
  library_hook_ = session.on_library_changed([this] { refresh(); });
}

// Null until attach() has run, so callers have to check it.
ShowEdits* CueListWidget::edits() const { return session_ ? &session_->edits() : nullptr; }

// An empty answer means that no reason against the operation is known, which is also the case
// without a session.
std::optional<QString> CueListWidget::unavailable(std::string_view op_type) const {
  return session_ ? session_->role().unavailable(op_type) : std::nullopt;
}

// Empties the remembered state of each named row before the refresh. An id without a row gives -1
// and is skipped, and the upper bound covers a _row_states shorter than _virtual_rows.
void CueListWidget::_show_refused(const std::vector<std::string>& cue_ids) {
  for (const std::string& id : cue_ids) {
    const int row = row_of_cue(id);
    if (row >= 0 && row < static_cast<int>(_row_states.size())) _row_states[static_cast<std::size_t>(row)] = RowState{};
  }
  refresh();
  viewport()->update();  // a drop line or a fade frame drawn for the change goes
}

// Does nothing when the theme is the one last applied, since setting a style sheet makes Qt
// restyle the widget. On the first call _theme_entete is empty, so the styles are set whatever the
// theme. The header takes a sheet of its own, while the grid colour is appended to the table's
// base sheet.
void CueListWidget::_appliquer_style_entete() {
  const std::string& theme = current_theme();
  if (_theme_entete && *_theme_entete == theme) return;
  _theme_entete = theme;
  const QString border = colour_text("bg_border2");
  horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: ") +
                                    colour_text("bg_elevated") + QStringLiteral("; color: ") + colour_text("text_pri") +
                                    QStringLiteral("; border: none; border-right: 1px solid ") + border +
                                    QStringLiteral("; border-bottom: 1px solid ") + border +
                                    QStringLiteral("; padding: 5px 6px; font-size: 11px; font-weight: bold;}"));
  setStyleSheet(_style_table_base + QStringLiteral(" QTableWidget { gridline-color: ") + border + QStringLiteral("; }"));
}

// With several rows selected this is the topmost one, whichever was clicked first, because
// selected_cue_ids returns its ids in row order.
std::optional<QString> CueListWidget::selected_cue_id() const {
  const auto ids = selected_cue_ids();
  if (ids.empty()) return std::nullopt;
  return QString::fromStdString(ids.front());
}

std::vector<std::string> CueListWidget::selected_cue_ids() const {
  std::vector<std::string> ids;
  const QModelIndexList rows = selectionModel()->selectedRows(1);
  std::vector<int> sorted;
  sorted.reserve(rows.size());
  for (const QModelIndex& index : rows) sorted.push_back(index.row());
  // The selection model lists rows in no promised order, while callers rely on display order.
  std::sort(sorted.begin(), sorted.end());
  for (int row : sorted)
    if (row < static_cast<int>(_virtual_rows.size())) ids.push_back(_virtual_rows[row].cue->id);
  return ids;
}

std::optional<CueType> CueListWidget::_cue_type_for_file(const QString& path) {
  return media::media_cue_type(path.toStdString());
}

// Searches only the cues that have a row now. The callers here take -1 as "nothing to select or
// reset", not as an error.
int CueListWidget::row_of_cue(const std::string& cue_id) const {
  for (std::size_t row = 0; row < _virtual_rows.size(); ++row)
    if (_virtual_rows[row].cue->id == cue_id) return static_cast<int>(row);
  return -1;
}

void CueListWidget::select_cue_by_id(const QString& cue_id) {
  const int row = row_of_cue(cue_id.toStdString());
  if (row < 0) return;
  // Holds back the table's own itemSelectionChanged, so _on_selection_changed does not run for a
  // selection made by code.
  const QSignalBlocker blocker(this);
  selectRow(row);
  scrollToItem(item(row, 1));
}

// Ids without a row are skipped, and when none has a row the old selection stays as it is. The
// first id found in the order given becomes the current row, not the topmost: ids at rows 7 and 3
// make row 7 current, scrolled to and announced.
void CueListWidget::select_added_cues(const std::vector<std::string>& cue_ids) {
  QItemSelection selection;
  int first = -1;
  const int last = columnCount() - 1;
  for (const std::string& id : cue_ids) {
    const int row = row_of_cue(id);
    if (row < 0) continue;
    if (first < 0) first = row;
    selection.select(QTableWidget::model()->index(row, 0), QTableWidget::model()->index(row, last));
  }
  if (first < 0) return;
  {
    // Not through the selection handler: a click's setting must not move the playhead.
    const QSignalBlocker blocker(this);
    // currentColumn() is -1 when there is no current cell, and column 0 is the playhead band, so
    // the lowest column used is 1. NoUpdate moves the current cell without touching the selection,
    // which the next call replaces in one go.
    selectionModel()->setCurrentIndex(QTableWidget::model()->index(first, std::max(currentColumn(), 1)),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  }
  scrollToItem(item(first, 1));
  // Sent by hand once the blocker is gone, since the blocker would have swallowed it too. It goes
  // out once, however many cues were added.
  emit cue_selected(QString::fromStdString(_virtual_rows[static_cast<std::size_t>(first)].cue->id));
}

// Puts the selection and the current cell back on the same cues after a rebuild
// moved their rows; cues that are gone lose theirs.
void CueListWidget::_restore_selection(const std::set<std::string>& selected, const std::string& current) {
  // This local hides the inherited model(), which is why the calls below spell out
  // QTableWidget::model().
  QItemSelectionModel* model = selectionModel();
  QItemSelection selection;
  int current_row = -1;
  const int last = columnCount() - 1;
  for (std::size_t i = 0; i < _virtual_rows.size(); ++i) {
    const std::string& id = _virtual_rows[i].cue->id;
    const int row = static_cast<int>(i);
    if (!current.empty() && id == current) current_row = row;
    if (selected.count(id)) selection.select(QTableWidget::model()->index(row, 0), QTableWidget::model()->index(row, last));
  }
  const int current_col = std::max(currentColumn(), 1);
  if (current_row >= 0)
    model->setCurrentIndex(QTableWidget::model()->index(current_row, current_col), QItemSelectionModel::NoUpdate);
  // Runs even when no cue was found again: the empty selection then clears whatever rows were
  // still selected.
  model->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Editing gestures: selection and clicks, inline editors, cue drag, drop line, file drops.
void CueListWidget::_on_selection_changed() { table_selection_changed(*this); }
void CueListWidget::_on_cell_clicked(int row, int col) { table_cell_clicked(*this, row, col); }
void CueListWidget::_on_double_click(int row, int col) { table_double_clicked(*this, row, col); }
CueTableGestureState& CueListWidget::gesture_state() { return gestures_->state; }
InsertionPoint CueListWidget::compute_drop_position(const QPoint& pos) const {
  return gestures_->compute_drop_position(pos);
}
void CueListWidget::_perform_reorder(int insert_idx, const std::shared_ptr<GroupCue>& target_group) {
  gestures_->perform_reorder(insert_idx, target_group);
}
std::shared_ptr<FadeCue> CueListWidget::fade_target_at(const QPoint& pos, const CueVector& dragged) const {
  return gestures_->fade_target_at(pos, dragged);
}
void CueListWidget::assign_fade_target(const std::shared_ptr<FadeCue>& fade, const CuePtr& target) {
  gestures_->assign_fade_target(fade, target);
}
void CueListWidget::_edit_wait_inline(int row, int col, const CuePtr& cue, const std::string& field) {
  editors_->edit_wait_inline(row, col, cue, field);
}
void CueListWidget::_edit_name_inline(int row, int col, const CuePtr& cue) { editors_->edit_name_inline(row, col, cue); }
void CueListWidget::_toggle_auto(int row, int col) { editors_->toggle_auto(row, col); }
bool CueListWidget::_is_row_selected(int row) const { return gestures_->is_row_selected(row); }
void CueListWidget::_maybe_click_sets_playhead(int row) { table_maybe_click_sets_playhead(*this, row); }
// The base class handler is passed as a callback, which leaves it to the gesture code whether and
// when Qt's own handling runs. The callback holds `event` by reference, so it may be called only
// during this call and never stored. The three handlers below work the same way.
void CueListWidget::mousePressEvent(QMouseEvent* event) {
  gestures_->press(event, [&] { QTableWidget::mousePressEvent(event); });
}
void CueListWidget::mouseMoveEvent(QMouseEvent* event) {
  gestures_->move(event, [&] { QTableWidget::mouseMoveEvent(event); });
}
void CueListWidget::mouseReleaseEvent(QMouseEvent* event) {
  gestures_->release(event, [&] { QTableWidget::mouseReleaseEvent(event); });
}
void CueListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  gestures_->double_click(event, [&] { QTableWidget::mouseDoubleClickEvent(event); });
}
// The overlays come after the base class has drawn the cells, or the cells would cover them.
void CueListWidget::paintEvent(QPaintEvent* event) {
  QTableWidget::paintEvent(event);
  gestures_->paint_overlays();
}
void CueListWidget::changeEvent(QEvent* event) {
  QTableWidget::changeEvent(event);
  // A style sheet brings its font when the table is polished, after construction.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) _fit_type_column();
}

void CueListWidget::_fit_type_column() {
  // The cells take their family from the viewport; the tag font sets only size and weight.
  const QFontMetricsF metrics(type_tag_font().resolve(viewport()->font()));
  qreal widest = 0;
  // The index is cast straight to the enum, so this relies on CueType's values running from 0
  // without gaps. Separators are left out of the measure.
  for (std::size_t i = 0; i < EnumValues<CueType>::values.size(); ++i) {
    const auto kind = static_cast<CueType>(i);
    if (kind != CueType::SEPARATOR) widest = std::max(widest, metrics.horizontalAdvance(type_tag(kind)));
  }
  constexpr int type_col = 2;
  // Rounded up so that the widest tag is not cut: 41.3 pixels count as 42, plus the text margin on
  // both sides.
  const int needed = static_cast<int>(std::ceil(widest)) + 2 * CELL_TEXT_MARGIN;
  // Never narrows, so a width the user has enlarged survives a change of font or style.
  if (columnWidth(type_col) < needed) setColumnWidth(type_col, needed);
}

// The file helpers look at the event first, and Qt's handling runs only when they decline it. The
// same holds for the move and the drop below.
void CueListWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (!file_drag_enter(event)) QTableWidget::dragEnterEvent(event);
}
void CueListWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (!file_drag_move(event)) QTableWidget::dragMoveEvent(event);
}
void CueListWidget::dropEvent(QDropEvent* event) {
  if (!file_drop(*this, event)) QTableWidget::dropEvent(event);
}
void CueListWidget::startDrag(Qt::DropActions actions) {
  // Cues travel by the table's own drag, never by Qt's.
  if (gestures_->state._rub_active || gestures_->state._reorder_active) return;
  QTableWidget::startDrag(actions);
}

// Editing commands: keys, clipboard, duplicate, delete, grouping, context menu, other lists.
void CueListWidget::_copy_selected() { commands_->_copy_selected(); }
void CueListWidget::_paste_cue() { commands_->_paste_cue(); }
void CueListWidget::_duplicate_selected() { commands_->_duplicate_selected(); }
void CueListWidget::_delete_selected() { commands_->_delete_selected(); }
CueVector CueListWidget::_groupable_selection() const { return commands_->_groupable_selection(); }
void CueListWidget::_group_selected() { commands_->_group_selected(); }
std::set<std::string> CueListWidget::_all_group_ids() const { return commands_->_all_group_ids(); }
void CueListWidget::_expand_all_groups() { commands_->_expand_all_groups(); }
void CueListWidget::_collapse_all_groups() { commands_->_collapse_all_groups(); }
void CueListWidget::_context_menu(const QPoint& pos) { menu_->open_at(pos); }
std::optional<LibraryDropTarget> CueListWidget::_library_item_at_global(const QPoint& global_pos) const {
  return commands_->library_target_at(global_pos);
}
void CueListWidget::_move_cues_to_other_list(const CueVector& dragged, const LibraryDropTarget& target) {
  commands_->move_cues_to_other_list(dragged, target);
}
// A key that the commands handle stops here; the others keep their usual table behaviour, such as
// moving with the arrows.
void CueListWidget::keyPressEvent(QKeyEvent* event) {
  if (commands_->handle_key(*event)) return;
  QTableWidget::keyPressEvent(event);
}

}  // namespace tvx::ui
