// The cue table's rebuild: the cue tree flattened into displayed rows (groups open
// or closed), and every cell's text, alignment, font and resting colours.
#include <QFont>
#include <QHeaderView>

#include "core/models/cue_control.h"
#include "ui/cue_colors.h"
#include "ui/cue_delegates.h"
#include "ui/cue_list_widget.h"
#include "ui/cue_readiness.h"
#include "ui/cue_table_colours.h"
#include "ui/fmt_time.h"
#include "ui/palette.h"

namespace tvx::ui {
namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }


QTableWidgetItem* text_item(const QString& text, Qt::Alignment alignment = {}) {
  auto* item = new QTableWidgetItem(text);
  if (alignment) item->setTextAlignment(alignment);
  return item;
}

// Deeper levels get a darker grey, down to a floor: depth 1 gives 136, "#888888"; depth 2 gives
// 102, "#666666"; depth 3 would give 68 and is held at 85, "#555555". The text and its final zero
// fill the 8 bytes exactly.
std::string depth_grey(int depth) {
  const int v = std::max(170 - 34 * depth, 85);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", v, v, v);
  return text;
}

// The keys are views into the cues' own id strings. Each entry's CuePtr keeps its cue alive, but
// an id must not change while the index is in use. Children of closed groups are indexed too,
// since a target may be a cue that has no row.
void index_cues(std::unordered_map<std::string_view, CuePtr>& index, const CueVector& cues) {
  for (const CuePtr& cue : cues) {
    index.emplace(cue->id, cue);  // the first one wins, as a depth-first search finds it
    if (const CueVector* children = children_of(*cue)) index_cues(index, *children);
  }
}

// Depth-first, parent before children, so a group's rows follow it directly. A closed group adds
// its own row alone, even if groups inside it are marked as expanded.
void add_rows(std::vector<VirtualRow>& rows, const CuePtr& cue, const CuePtr& parent, int depth,
              const std::set<std::string>& expanded) {
  rows.push_back({cue, parent, depth});
  if (cue->cue_type != CueType::GROUP || !expanded.count(cue->id)) return;
  if (const CueVector* children = children_of(*cue))
    for (const CuePtr& child : *children) add_rows(rows, child, cue, depth + 1, expanded);
}

}  // namespace

// Rebuilds the rows from the cue tree in a fixed order: remember the selection by id, flatten the
// tree, index it, write the cells, report one change, then restore the selection. The remembered
// ids must be read first, because _build_virtual_rows replaces the rows they are looked up in.
void CueListWidget::refresh() {
  _appliquer_style_entete();
  // The selection and the current cue follow their cues, not their row positions.
  std::set<std::string> selected;
  for (std::string& id : selected_cue_ids()) selected.insert(std::move(id));
  std::string current;
  const int current_row = currentRow();
  if (current_row >= 0 && current_row < static_cast<int>(_virtual_rows.size()))
    current = _virtual_rows[current_row].cue->id;

  // Stays set until the selection is restored, so the selection changes made here also fall inside
  // the update.
  _updating = true;
  setUpdatesEnabled(false);
  if (cuelist) cuelist->normalize_playhead();
  _build_virtual_rows();
  _rebuild_index.clear();
  // Built once per rebuild so that _target_label finds each target by hash instead of asking the
  // list again for every row.
  if (cuelist) index_cues(_rebuild_index, cuelist->cues);
  _rebuild_index_active = true;
  // Spans belong to row positions, not to cues: one left by an earlier separator would stretch
  // over an ordinary cue now shown in that row.
  clearSpans();
  const int rows = static_cast<int>(_virtual_rows.size());
  setRowCount(rows);
  // The old states and playhead row describe positions of the previous layout, so both start
  // afresh before the rows are filled.
  _row_states.assign(_virtual_rows.size(), RowState{});
  _playhead_row = -1;
  {
    // Every cell is rewritten: one change report for the whole table instead of one
    // per cell and role, which would cost more than the rows themselves.
    const QSignalBlocker quiet(model());
    for (int row = 0; row < rows; ++row) {
      const VirtualRow& entry = _virtual_rows[row];
      _populate_row(row, entry.cue, entry.parent_group, entry.depth);
    }
    _update_playhead_indicator();
  }
  // The blocker's scope has closed, so this report reaches the view. An empty table has no last
  // row to name and skips it.
  if (rows > 0) emit model()->dataChanged(model()->index(0, 0), model()->index(rows - 1, columnCount() - 1));
  // Switched off before the map is emptied; from here _find_in_shown_list asks the list itself
  // again.
  _rebuild_index_active = false;
  _rebuild_index.clear();
  _restore_selection(selected, current);
  setUpdatesEnabled(true);
  _updating = false;
  _refresh_status();
}

void CueListWidget::_build_virtual_rows() {
  std::vector<VirtualRow> rows;
  if (cuelist) {
    rows.reserve(cuelist->cues.size());
    for (const CuePtr& cue : cuelist->cues) add_rows(rows, cue, nullptr, 0, _expanded_groups);
  }
  _virtual_rows = std::move(rows);
}

// A separator uses two cells: an inert one in column 0 and a band spanning the rest. The band
// carries the cue id in column 1, the same place as an ordinary row.
void CueListWidget::_populate_separator(int row, const Cue& cue) {
  if (rowHeight(row) != 26) setRowHeight(row, 26);
  auto* marker = new QTableWidgetItem(QString());
  marker->setFlags(Qt::NoItemFlags);
  setItem(row, 0, marker);
  auto* band = text_item(cue.name.empty() ? QStringLiteral("────────────") : qs(cue.name), Qt::AlignCenter);
  QFont font;
  font.setPointSize(10);
  font.setBold(true);
  band->setFont(font);
  band->setData(Qt::UserRole, qs(cue.id));
  QColor background(cue.color.empty() ? QStringLiteral("#3a3a3a") : qs(cue.color));
  QColor text = _contrast_text_color(background);
  // The day theme replaces the default grey alone; a separator with its own colour keeps it, with
  // the contrasting text computed above.
  if (current_theme() == "day" && cue.color.empty()) {
    background = QColor("#d8d8d8");
    text = QColor("#1a1a1a");
  }
  band->setBackground(background);
  band->setForeground(text);
  setItem(row, 1, band);
  setSpan(row, 1, 1, columnCount() - 1);
}

// Writes new items in every column it fills, since the row may have shown another cue before;
// setItem hands each item to the table, which deletes the one it replaces.
void CueListWidget::_populate_row(int row, const CuePtr& cue_ptr, const CuePtr& parent_group, int depth) {
  const Cue& cue = *cue_ptr;
  if (cue.cue_type == CueType::SEPARATOR) {
    _populate_separator(row, cue);
    return;
  }
  if (rowHeight(row) != 36) setRowHeight(row, 36);
  const bool child = depth > 0;
  const bool group = cue.cue_type == CueType::GROUP;
  const bool expanded = group && _expanded_groups.count(cue.id);
  // The enum's number is the position in the name array, so both must keep the same order.
  const std::string_view kind = EnumValues<CueType>::values[static_cast<std::size_t>(cue.cue_type)];
  // A kind without data falls back to its upper-cased name as tag and to a plain grey.
  const CueTypeData* kind_data = find_cue_type(kind);
  const QString tag = kind_data ? qs(kind_data->short_tag) : qs(kind).toUpper();
  const std::string kind_colour = kind_data ? std::string(kind_data->colour) : std::string("#aaa");
  const QString missing = _cue_missing_data(cue);
  // The missing-data mark is for top-level cues; a child lacking something gets neither the mark
  // nor the tooltip.
  const bool marked = !child && !missing.isEmpty();

  // Column 0: the depth band.
  auto* band = new QTableWidgetItem(QString());
  band->setFlags(Qt::NoItemFlags);
  const auto* parent = dynamic_cast<const GroupCue*>(parent_group.get());
  // Being a child is tested first, so an open group nested in another shows its parent's colour,
  // not its own. The fainter alpha, 68 against 119, sets children apart from the open top-level
  // group above them.
  if (child) {
    QColor colour = palette_qcolor(parent && parent->mode == GroupMode::SIMULTANEOUS ? "violet" : "orange");
    colour.setAlpha(68);
    band->setBackground(colour);
  } else if (expanded) {
    const auto* self = dynamic_cast<const GroupCue*>(&cue);
    // An open group with no children shows red, whatever its mode.
    QColor colour = palette_qcolor(!self || self->children.empty()                ? "red"
                                   : self->mode == GroupMode::SIMULTANEOUS ? "violet"
                                                                           : "orange");
    colour.setAlpha(119);
    band->setBackground(colour);
  }
  setItem(row, 0, band);

  // Column 1: number, or a group's fold mark and child count.
  QString number;
  // An open top-level group with 3 children reads "▼ (3)"; closed at depth 1 it reads "▶ (3)"
  // after four spaces. The count covers direct children, not those of nested groups.
  if (group) {
    const CueVector* children = children_of(cue);
    number = QString(4 * depth, ' ') + (expanded ? QStringLiteral("▼") : QStringLiteral("▶")) +
             QStringLiteral(" (") + QString::number(children ? children->size() : 0) + QStringLiteral(")");
  } else if (child) {
    number = QString(4 * depth, ' ') + QStringLiteral("└");
  } else {
    number = qs(CueList::display_number(cue));
  }
  auto* number_item = text_item(number, Qt::AlignRight | Qt::AlignVCenter);
  number_item->setForeground(readable_palette(group ? "orange" : "text_muted"));
  number_item->setData(Qt::UserRole, qs(cue.id));
  setItem(row, 1, number_item);

  // Column 2: kind tag.
  auto* tag_item = text_item(tag, Qt::AlignCenter);
  QFont tag_font;
  tag_font.setPointSize(9);
  tag_font.setBold(true);
  tag_item->setFont(tag_font);
  tag_item->setForeground(readable_colour(child ? depth_grey(depth) : kind_colour));
  setItem(row, 2, tag_item);

  // Column 3: name, marked when a top-level cue lacks what it needs.
  QString name = cue.name.empty() ? QStringLiteral("[") + qs(kind) + QStringLiteral("]") : qs(cue.name);
  // Six spaces per level, so a cue at depth 2 starts after twelve.
  if (child) name.prepend(QString(6 * depth, ' '));
  else if (marked) name.prepend(QStringLiteral("▲ "));
  auto* name_item = text_item(name);
  // The first match sets the colour: missing data, then child, then disarmed. The strike-out below
  // is tested separately, so a disarmed child keeps the child colour and is still struck through.
  if (marked) {
    name_item->setForeground(readable_colour("#e05555"));
    name_item->setToolTip(missing);
  } else if (child) {
    name_item->setForeground(readable_palette("text_sec"));
  } else if (!cue.armed) {
    name_item->setForeground(readable_palette("text_muted"));
  }
  if (!cue.armed) {
    QFont font = name_item->font();
    font.setStrikeOut(true);
    name_item->setFont(font);
  }
  setItem(row, 3, name_item);

  auto timed = [&](int col, double seconds, std::string_view key) {
    auto* item = text_item(fmt_time(seconds), Qt::AlignCenter);
    item->setForeground(readable_palette(key));
    setItem(row, col, item);
  };
  timed(4, cue.pre_wait, "text_muted");
  timed(5, cue.duration(), "text_sec");
  timed(6, cue.post_wait, "text_muted");

  // A flag that is off still writes an empty item, which clears a symbol left by the row's
  // previous cue.
  auto flag = [&](int col, bool on, const char* symbol) {
    auto* item = text_item(on ? QString::fromUtf8(symbol) : QString(), Qt::AlignCenter);
    item->setForeground(readable_colour("#f5a623"));
    setItem(row, col, item);
  };
  flag(7, cue.auto_follow, "↪");
  flag(8, cue.auto_continue, "⏭");

  auto* target = text_item(_target_label(cue));
  target->setForeground(readable_palette("text_sec"));
  setItem(row, COL_CIBLE, target);
  auto* notes = text_item(qs(cue.notes));
  notes->setForeground(readable_palette("text_muted"));
  setItem(row, COL_NOTES, notes);

  // Runs last, once all the row's items exist.
  _set_row_color(row, cue);
}

// Needs a non-null cuelist when no rebuild is running; _target_label checks this before calling.
CuePtr CueListWidget::_find_in_shown_list(std::string_view cue_id) const {
  if (!_rebuild_index_active) return cuelist->get_by_id(cue_id);
  const auto found = _rebuild_index.find(cue_id);
  return found == _rebuild_index.end() ? nullptr : found->second;
}

// Builds the text for the cue this one acts on, or an empty string when it has no target or the
// target is not found. A target numbered 12 and named "Intro" in another list called "Acte 2"
// reads "Acte 2 › [12] Intro".
QString CueListWidget::_target_label(const Cue& cue) const {
  std::string_view target_id;
  std::string_view other_list_id;
  // Stop, play and pause cues can also name another list; fade and go-to cues are looked up in the
  // shown one.
  if (const auto* fade = dynamic_cast<const FadeCue*>(&cue)) target_id = fade->target_cue_id;
  else if (const auto* go_to = dynamic_cast<const GoToCue*>(&cue)) target_id = go_to->target_cue_id;
  else if (const auto* stop = dynamic_cast<const StopCue*>(&cue)) target_id = stop->target_cue_id, other_list_id = stop->target_cuelist_id;
  else if (const auto* play = dynamic_cast<const PlayCue*>(&cue)) target_id = play->target_cue_id, other_list_id = play->target_cuelist_id;
  else if (const auto* pause = dynamic_cast<const PauseCue*>(&cue)) target_id = pause->target_cue_id, other_list_id = pause->target_cuelist_id;
  if (target_id.empty() || !cuelist) return {};

  const CueList* searched = cuelist.get();
  CueListPtr other;
  QString prefix;
  if (!other_list_id.empty() && cuelist_library) {
    other = cuelist_library->find_cuelist(std::string(other_list_id));
    // An unknown list leaves the search on the shown list, and naming the shown list itself adds
    // no prefix.
    if (other && other != cuelist) {
      searched = other.get();
      prefix = qs(other->name) + QStringLiteral(" › ");
    }
  }
  // The rebuild index covers the shown list alone, so a target elsewhere is asked of its own list.
  const CuePtr target = searched == cuelist.get() ? _find_in_shown_list(target_id) : searched->get_by_id(target_id);
  if (!target) return {};
  const QString number = qs(CueList::display_number(*target));
  const QString label =
      target->name.empty() ? qs(EnumValues<CueType>::values[static_cast<std::size_t>(target->cue_type)]) : qs(target->name);
  // Without a number the brackets are left out too.
  if (number.isEmpty()) return prefix + label;
  return prefix + QStringLiteral("[") + number + QStringLiteral("] ") + label;
}

}  // namespace tvx::ui
