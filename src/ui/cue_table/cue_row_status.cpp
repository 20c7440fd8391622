// The cue table's live part: running times and progress in the three timing cells,
// row colours from status, own colour or kind, and the playhead marker. Runs on the
// GUI thread every 200 ms; the cue runtime fields it reads are atomics written by
// engine threads, each read once as a single value.
#include <array>

#include <QFont>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "ui/toolkit/cue_colours.h"
#include "ui/cue_table/cue_delegates.h"
#include "ui/cue_table/cue_table_colours.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/cue_table/cue_readiness.h"
#include "ui/toolkit/fmt_time.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

// Passes the length along, because a string_view need not end in a zero byte.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }


// Gives -1 for a cue that is not a video; callers test for >= 0, so 0.0 is a real position at the
// start.
double play_position(const Cue& cue) {
  const auto* video = dynamic_cast<const VideoCue*>(&cue);
  return video ? video->_play_position_sec.load(std::memory_order_relaxed) : -1.0;
}

bool has_no_brush(const QTableWidgetItem& item) {
  const QColor colour = item.background().color();
  // An item without a background reads Qt's default brush: no style, opaque black.
  return item.background().style() == Qt::NoBrush || !colour.isValid() || colour.alpha() == 0;
}

}  // namespace

// A column without an item leaves a null in the array, which _colour_cells skips.
void CueListWidget::_set_row_color(int row, const Cue& cue) {
  std::array<QTableWidgetItem*, COLUMN_COUNT> cells{};
  const int count = std::min(columnCount(), COLUMN_COUNT);
  for (int col = 0; col < count; ++col) cells[col] = item(row, col);
  _colour_cells(row, cue, std::span(cells.data(), count));
}

// Background priority is status colour, then the cue's own colour, then the kind's tint, then
// none. Column 0 gets no background here since it belongs to the playhead marker. Separators
// return before anything is written or recorded.
void CueListWidget::_colour_cells(int row, const Cue& cue, std::span<QTableWidgetItem* const> cells) {
  if (cue.cue_type == CueType::SEPARATOR) return;
  const std::string& theme = current_theme();
  const CueStatus status = shown_status(cue);
  // Records what is being painted, so that _refresh_row_status can tell later whether the row
  // still matches its cue.
  if (row >= 0 && row < static_cast<int>(_row_states.size())) {
    RowState& state = _row_states[row];
    state.coloured = true;
    state.status = status;
    state.color = cue.color;
  }
  // The enum value indexes the name table directly, so the table must keep the enum's order.
  const std::string_view status_name = EnumValues<CueStatus>::values[static_cast<std::size_t>(status)];
  const std::string_view status_colour = find_colour(get_status_colors(theme), status_name);
  const int last = static_cast<int>(cells.size()) - 1;
  // A top-level cue that lacks what it needs keeps its red name whatever colours the row.
  const bool marked = row >= 0 && row < static_cast<int>(_virtual_rows.size()) && _virtual_rows[row].depth == 0 &&
                      !_cue_missing_data(cue).isEmpty();
  // Column 3 is the name; on a marked row both text writes below skip it.
  const auto recolour = [&](int col) { return !(marked && col == 3); };
  if (!status_colour.empty() || !cue.color.empty()) {
    const QColor colour(qs(status_colour.empty() ? std::string_view(cue.color) : status_colour));
    const bool own = status_colour.empty();
    const QBrush background(colour);
    const QBrush text(own ? _contrast_text_color(colour) : QColor());
    for (int col = 1; col <= last; ++col) {
      QTableWidgetItem* cell = cells[col];
      if (!cell) continue;
      cell->setBackground(background);
      // Only an own colour brings a contrast text colour. A status colour changes the background
      // and leaves the text as it was.
      if (own && recolour(col)) cell->setForeground(text);
    }
  } else {
    const std::string_view kind = EnumValues<CueType>::values[static_cast<std::size_t>(cue.cue_type)];
    if (const CueTypeData* data = find_cue_type(kind)) {
      const QBrush tint(QColor(data->tint.red, data->tint.green, data->tint.blue, data->tint.alpha));
      for (int col = 1; col <= last; ++col)
        if (QTableWidgetItem* cell = cells[col]) cell->setBackground(tint);
    } else {
      // No colour source left: a background an earlier status wrote must not stay.
      for (int col = 1; col <= last; ++col)
        if (QTableWidgetItem* cell = cells[col]) cell->setData(Qt::BackgroundRole, QVariant());
    }
  }
  // Runs after the background choice so that dark text replaces even the contrast colour just
  // written. It includes column 0, so the marker's colour has to be set after this.
  if (theme == "day") {
    const QBrush dark(QColor("#1a1a1a"));
    for (int col = 0; col <= last; ++col)
      if (QTableWidgetItem* cell = cells[col]; cell && recolour(col)) cell->setForeground(dark);
  }
}

// Shows the full length when idle, otherwise elapsed time with "+" or remaining time with "-".
// With a 10 s duration, progress 0.25 and no position, elapsed is 2.5 and remaining 7.5.
void CueListWidget::_update_duration_cell(int row, const Cue& cue) {
  QTableWidgetItem* cell = item(row, 5);
  if (!cell) return;
  const double progress = cue._play_progress.load(std::memory_order_relaxed);
  const double position = play_position(cue);
  const bool running = shown_status(cue) == CueStatus::PLAYING && (progress > 0.0 || position >= 0.0);
  if (!running) {
    // The choice of remaining time lasts for one run: once the cue is no longer running, its next
    // run starts with elapsed time.
    if (!_dur_show_remaining.empty()) _dur_show_remaining.erase(cue.id);
    cell->setData(PROGRESS_ROLE, QVariant());
    cell->setText(fmt_time(cue.duration()));
    return;
  }
  // A video can have a position while its progress is still 0; the floor keeps the stored value
  // above zero.
  cell->setData(PROGRESS_ROLE, std::max(progress, 0.001));
  const double duration = cue.duration();
  // With no known length, 1.0 stands in: a position of 5 s still shows as elapsed, and remaining
  // is clamped to 0.
  const double d = duration > 0.0 ? duration : 1.0;
  const double elapsed = position >= 0.0 ? position : progress * d;
  const double remaining = std::max(d - elapsed, 0.0);
  cell->setText(_dur_show_remaining.count(cue.id) ? QStringLiteral("-") + fmt_time(remaining)
                                                   : QStringLiteral("+") + fmt_time(elapsed));
}

// Counts down while the wait is active: a 4 s wait at progress 0.25 shows 3 s. The pre-wait reads
// its progress from _play_progress, whereas the post-wait has a field of its own.
void CueListWidget::_update_wait_cell(int row, int col, const Cue& cue, bool pre) {
  QTableWidgetItem* cell = item(row, col);
  if (!cell) return;
  const bool active = (pre ? cue._pre_wait_active : cue._post_wait_active).load(std::memory_order_relaxed);
  const double wait = pre ? cue.pre_wait : cue.post_wait;
  if (active && wait > 0.0) {
    const double progress = (pre ? cue._play_progress : cue._post_wait_progress).load(std::memory_order_relaxed);
    cell->setText(fmt_time(std::max(wait * (1.0 - progress), 0.0)));
    cell->setForeground(readable_colour(pre ? "#f5a623" : "#4a90e2"));
    cell->setData(PROGRESS_ROLE, std::max(progress, 0.001));
  } else {
    cell->setText(fmt_time(wait));
    cell->setForeground(readable_palette("text_muted"));
    cell->setData(PROGRESS_ROLE, QVariant());
  }
}

void CueListWidget::refresh_live() {
  if (_updating || !cuelist) return;
  const std::string& theme = current_theme();
  const std::size_t rows = _virtual_rows.size();
  // A list that has been destroyed locks to null and so differs from the shown one, which also
  // leads to a rebuild.
  if (_rows_list.lock() != cuelist || !_theme_entete || *_theme_entete != theme || rowCount() != static_cast<int>(rows) ||
      _row_states.size() != rows) {
    refresh();
    return;
  }
  // Must come before the pass, which ends by placing the marker from the list's playhead.
  cuelist->normalize_playhead();
  _refresh_status();
}

void CueListWidget::_refresh_status() {
  if (_updating || !cuelist) return;
  bool opened = false;
  for (const CuePtr& cue : cuelist->cues) {
    // insert() reports true only for a group that was closed, so a playing group already open does
    // not cause a rebuild on every pass.
    if (cue->cue_type == CueType::GROUP && cue->status.load() == CueStatus::PLAYING &&
        _expanded_groups.insert(cue->id).second)
      opened = true;
  }
  // refresh() ends with a live pass of its own, so this one stops; the groups are now in the set
  // and that pass does not rebuild again for them.
  if (opened) {
    refresh();
    return;
  }
  // Dropping the coloured flags makes every row below repaint in the new theme, even when its cue
  // did not change.
  if (_row_states_theme != current_theme()) {
    _row_states_theme = current_theme();
    for (RowState& state : _row_states) state.coloured = false;
  }
  // The smallest of the three sizes keeps every index valid if the table and its row records
  // differ in length.
  const int rows = std::min({static_cast<int>(_virtual_rows.size()), static_cast<int>(_row_states.size()), rowCount()});
  for (int row = 0; row < rows; ++row) _refresh_row_status(row);
  _update_playhead_indicator();
}

void CueListWidget::_refresh_row_status(int row) {
  const Cue& cue = *_virtual_rows[row].cue;
  RowState& state = _row_states[row];
  const CueStatus status = shown_status(cue);
  const bool live = status == CueStatus::PLAYING || cue._pre_wait_active.load(std::memory_order_relaxed) ||
                    cue._post_wait_active.load(std::memory_order_relaxed);
  // The previous pass's flag gives a row one more update after it stops, which puts the plain
  // times back and removes the progress.
  if (live || state.live) {
    _update_duration_cell(row, cue);
    _update_wait_cell(row, 4, cue, true);
    _update_wait_cell(row, 6, cue, false);
    // Forgets the stored length, so the first fully idle pass writes the duration cell once and
    // later passes leave it alone.
    state.duration = -1.0;
  } else if (const double duration = cue.duration(); duration != state.duration) {
    // An idle row's length may still change (a media file's length learnt late).
    _update_duration_cell(row, cue);
    state.duration = duration;
  }
  // Rows whose time cells were written take their colours again: an own colour's
  // contrast text and the day theme's text colour win over the wait colours.
  if (live || state.live || !state.coloured || state.status != status || state.color != cue.color)
    _set_row_color(row, cue);
  // Set last, because both tests above need the value from the previous pass. Status and colour
  // are recorded by _colour_cells.
  state.live = live;
}

// Has to run after the rows are coloured: it overrides column 0's text colour and tints only cells
// left without a background.
void CueListWidget::_update_playhead_indicator() {
  const CuePtr playhead = cuelist ? cuelist->get_playhead_cue() : nullptr;
  const int last = columnCount() - 1;
  const int rows = std::min(static_cast<int>(_virtual_rows.size()), rowCount());
  // The marker sits on the top-level row holding that very cue object.
  int marked = -1;
  for (int row = 0; playhead && row < rows; ++row) {
    const VirtualRow& entry = _virtual_rows[row];
    // Compares the object, not the id, and passes over rows inside groups, so a playhead without a
    // top-level row shows no marker.
    if (!entry.parent_group && entry.cue == playhead && item(row, 0)) {
      marked = row;
      break;
    }
  }
  // Only the marker writes column 0's text, so only the row it leaves needs clearing.
  if (_playhead_row != marked && _playhead_row >= 0 && _playhead_row < rows) {
    if (QTableWidgetItem* old = item(_playhead_row, 0)) {
      old->setText(QString());
      old->setFont(QFont());
    }
    // ... and loses its tint.
    _set_row_color(_playhead_row, *_virtual_rows[_playhead_row].cue);
  }
  _playhead_row = marked;
  if (marked < 0) return;
  QTableWidgetItem* marker = item(marked, 0);
  marker->setText(QStringLiteral("▶"));
  marker->setTextAlignment(Qt::AlignCenter);
  marker->setForeground(readable_colour("#f5a623"));
  static const QFont marker_font = [] {
    QFont font;
    font.setPointSize(11);
    font.setBold(true);
    return font;
  }();
  marker->setFont(marker_font);
  QColor tint("#f5a623");
  tint.setAlpha(24);
  for (int col = 1; col <= last; ++col) {
    QTableWidgetItem* cell = item(marked, col);
    // Status, own and kind colours stay visible under the playhead. A cell tinted by an earlier
    // pass now has a brush, so it is not tinted again.
    if (cell && has_no_brush(*cell)) cell->setBackground(tint);
  }
}

}  // namespace tvx::ui
