// The cue table's rebuild: the cue tree flattened into displayed rows (groups open
// or closed), and every cell's text, alignment, font and resting colours.
#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>

#include <fmt/format.h>

#include <QFont>
#include <QHeaderView>

#include "i18n/i18n.h"
#include "core/models/cue_control.h"
#include "ui/toolkit/cue_colours.h"
#include "ui/cue_table/cue_delegates.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/cue_table/cue_readiness.h"
#include "ui/cue_table/cue_table_colours.h"
#include "ui/toolkit/fmt_time.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {
namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }


std::string depth_grey(int depth) {
  const int v = std::max(170 - 34 * depth, 85);
  return fmt::format("#{0:02x}{0:02x}{0:02x}", v);
}

void index_cues(std::unordered_map<std::string_view, CuePtr>& index, const CueVector& cues) {
  for (const CuePtr& cue : cues) {
    index.emplace(cue->id, cue);  // the first one wins, as a depth-first search finds it
    if (const CueVector* children = children_of(*cue)) index_cues(index, *children);
  }
}

void add_rows(std::vector<VirtualRow>& rows, const CuePtr& cue, const CuePtr& parent, int depth,
              const std::set<std::string>& expanded) {
  rows.push_back({cue, parent, depth});
  if (cue->cue_type != CueType::GROUP || !expanded.count(cue->id)) return;
  if (const CueVector* children = children_of(*cue))
    for (const CuePtr& child : *children) add_rows(rows, child, cue, depth + 1, expanded);
}

std::vector<VirtualRow> displayed_rows(const CueList* list, const std::set<std::string>& expanded) {
  std::vector<VirtualRow> rows;
  if (!list) return rows;
  rows.reserve(list->cues.size());
  for (const CuePtr& cue : list->cues) add_rows(rows, cue, nullptr, 0, expanded);
  return rows;
}

bool is_named(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool is_among(const std::vector<const Cue*>& cues, const Cue* cue) {
  return cue && std::find(cues.begin(), cues.end(), cue) != cues.end();
}

// The cue whose number and name a control cue's target cell shows; empty for others.
std::string_view target_cue_id_of(const Cue& cue) {
  switch (cue.cue_type) {
    case CueType::FADE:
      if (const auto* fade = dynamic_cast<const FadeCue*>(&cue)) return fade->target_cue_id;
      break;
    case CueType::GO_TO:
      if (const auto* go_to = dynamic_cast<const GoToCue*>(&cue)) return go_to->target_cue_id;
      break;
    case CueType::STOP:
      if (const auto* stop = dynamic_cast<const StopCue*>(&cue)) return stop->target_cue_id;
      break;
    case CueType::PLAY:
      if (const auto* play = dynamic_cast<const PlayCue*>(&cue)) return play->target_cue_id;
      break;
    case CueType::PAUSE:
      if (const auto* pause = dynamic_cast<const PauseCue*>(&cue)) return pause->target_cue_id;
      break;
    default:
      break;
  }
  return {};
}

// One walk of the cue tree beside the displayed rows, for an edit in place of the
// `named` cues: whether the rows are still what the tree displays, and the rows the
// change shows on: the cues themselves, the groups holding one at any depth (a group's
// length sums its children), the children of a named group (their band takes its mode)
// and the cues naming one as target (its number and name).
struct EditPass {
  const std::vector<const Cue*>& named;
  const std::vector<std::string>& ids;
  const std::set<std::string>& expanded;
  const std::vector<VirtualRow>& rows;
  std::size_t at = 0;     // the next displayed row
  bool matches = true;    // false: the rows no longer follow the tree
  std::vector<int> changed;
};

// Walks `cues`, displayed as rows when `shown`; true when they hold a named cue.
bool walk_edit(const CueVector& cues, const CuePtr& parent, int depth, bool shown, EditPass& pass) {
  bool holds = false;
  for (const CuePtr& cue : cues) {
    std::size_t row = 0;
    if (shown) {
      if (pass.at >= pass.rows.size()) {
        pass.matches = false;
        return holds;
      }
      row = pass.at++;
      const VirtualRow& entry = pass.rows[row];
      if (entry.cue != cue || entry.parent_group != parent || entry.depth != depth) {
        pass.matches = false;
        return holds;
      }
    }
    bool here = is_among(pass.named, cue.get());
    bool holder = false;
    if (const CueVector* children = children_of(*cue)) {
      holder = walk_edit(*children, cue, depth + 1, shown && pass.expanded.count(cue->id) > 0, pass);
      if (!pass.matches) return holds;
    }
    holds = holds || here || holder;
    if (!shown) continue;
    const std::string_view target = target_cue_id_of(*cue);
    if (here || holder || is_among(pass.named, parent.get()) || (!target.empty() && is_named(pass.ids, target)))
      pass.changed.push_back(static_cast<int>(row));
  }
  return holds;
}

}  // namespace

QString type_tag(CueType kind) {
  const std::string_view value = EnumValues<CueType>::values[static_cast<std::size_t>(kind)];
  const CueTypeData* data = find_cue_type(value);
  return data ? qs(data->short_tag) : qs(value).toUpper();
}

QFont type_tag_font() {
  QFont font;
  font.setPointSize(9);
  font.setBold(true);
  return font;
}

void CueListWidget::refresh() {
  _appliquer_style_entete();
  // The selection and the current cue follow their cues, not their row positions.
  std::set<std::string> selected;
  for (std::string& id : selected_cue_ids()) selected.insert(std::move(id));
  std::string current;
  const int current_row = currentRow();
  if (current_row >= 0 && current_row < static_cast<int>(_virtual_rows.size()))
    current = _virtual_rows[current_row].cue->id;

  _updating = true;
  setUpdatesEnabled(false);
  if (cuelist) cuelist->normalize_playhead();
  _build_virtual_rows();
  _rows_list = cuelist;
  _rebuild_index.clear();
  _rebuild_index_active = true;  // filled at the first target looked up
  clearSpans();
  const int rows = static_cast<int>(_virtual_rows.size());
  setRowCount(rows);
  // Rows the status pass or the marker wrote on are built again; the others are
  // rebuilt only when what they show changed.
  for (std::size_t row = 0; row < _row_states.size(); ++row)
    if (_row_states[row].live || static_cast<int>(row) == _playhead_row) _row_states[row] = RowState{};
  _row_states.resize(_virtual_rows.size());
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
  if (rows > 0) emit model()->dataChanged(model()->index(0, 0), model()->index(rows - 1, columnCount() - 1));
  _rebuild_index_active = false;
  _rebuild_index.clear();
  _restore_selection(selected, current);
  setUpdatesEnabled(true);
  _updating = false;
  _refresh_status();
}

void CueListWidget::refresh_cues(const std::vector<std::string>& cue_ids, const CueVector& cues) {
  if (!_rebuild_rows_of(cue_ids, cues)) refresh();
}

bool CueListWidget::_rebuild_rows_of(const std::vector<std::string>& cue_ids, const CueVector& cues) {
  if (_updating || !cuelist || cue_ids.empty()) return false;
  // Another theme recolours every row.
  const std::string& theme = current_theme();
  if (!_theme_entete || *_theme_entete != theme || _row_states_theme != theme) return false;
  // The named cues by object: the rows are matched by pointer, not by id text. One
  // handed over is checked below to be in the list, by the walk that finds its groups.
  const bool handed = cues.size() == 1 && cue_ids.size() == 1 && cues.front() && cues.front()->id == cue_ids.front();
  std::vector<const Cue*> named;
  named.reserve(cue_ids.size());
  if (handed) {
    named.push_back(cues.front().get());
  } else {
    for (const std::string& id : cue_ids) {
      const CuePtr cue = cuelist->get_by_id(id);
      if (!cue) return false;
      named.push_back(cue.get());
    }
  }
  // A disarmed cue under the playhead moves it.
  const int playhead = cuelist->playhead_index();
  cuelist->normalize_playhead();
  if (cuelist->playhead_index() != playhead) return false;
  // A group whose children changed shows other rows; a cue handed over must be in the tree.
  EditPass pass{named, cue_ids, _expanded_groups, _virtual_rows, 0, true, {}};
  const bool found = walk_edit(cuelist->cues, nullptr, 0, true, pass);
  const std::size_t matched = pass.at;
  if (!pass.matches || matched != _virtual_rows.size() || rowCount() != static_cast<int>(matched) ||
      _row_states.size() != matched || (handed && !found))
    return false;
  // In row order, as the rows are built.
  std::vector<int>& changed = pass.changed;
  std::sort(changed.begin(), changed.end());

  _updating = true;
  {
    const QSignalBlocker quiet(model());
    for (int row : changed) {
      // As in refresh(): a row the status pass or the marker wrote on is built afresh.
      if (_row_states[row].live || row == _playhead_row) _row_states[row] = RowState{};
      if (row == _playhead_row) _playhead_row = -1;
      const VirtualRow& entry = _virtual_rows[row];
      _populate_row(row, entry.cue, entry.parent_group, entry.depth);
    }
  }
  const int last = columnCount() - 1;
  for (int row : changed) emit model()->dataChanged(model()->index(row, 0), model()->index(row, last));
  _updating = false;
  for (int row : changed) _refresh_row_status(row);
  _update_playhead_indicator();
  return true;
}

void CueListWidget::_build_virtual_rows() { _virtual_rows = displayed_rows(cuelist.get(), _expanded_groups); }

// A built cell replaces every role and flag of the cell in place (an item whose
// values are all new, as a new item would be) or becomes the cell when there is none.
void CueListWidget::_put_cell(int row, int col, const QTableWidgetItem& cell) {
  if (QTableWidgetItem* existing = item(row, col)) *existing = cell;
  else setItem(row, col, new QTableWidgetItem(cell));
}

void CueListWidget::_populate_separator(int row, const Cue& cue) {
  if (rowHeight(row) != 26) setRowHeight(row, 26);
  QTableWidgetItem marker{QString()};
  marker.setFlags(Qt::NoItemFlags);
  _put_cell(row, 0, marker);
  QTableWidgetItem band(cue.name.empty() ? QStringLiteral("────────────") : qs(cue.name));
  band.setTextAlignment(Qt::AlignCenter);
  QFont font;
  font.setPointSize(10);
  font.setBold(true);
  band.setFont(font);
  band.setData(Qt::UserRole, qs(cue.id));
  QColor background(cue.color.empty() ? QStringLiteral("#3a3a3a") : qs(cue.color));
  QColor text = _contrast_text_color(background);
  if (current_theme() == "day" && cue.color.empty()) {
    background = QColor("#d8d8d8");
    text = QColor("#1a1a1a");
  }
  band.setBackground(background);
  band.setForeground(text);
  _put_cell(row, 1, band);
  setSpan(row, 1, 1, columnCount() - 1);
}

void CueListWidget::_populate_row(int row, const CuePtr& cue_ptr, const CuePtr& parent_group, int depth) {
  const Cue& cue = *cue_ptr;
  if (cue.cue_type == CueType::SEPARATOR) {
    if (row < static_cast<int>(_row_states.size())) _row_states[row] = RowState{};
    _populate_separator(row, cue);
    return;
  }
  const bool child = depth > 0;
  const bool group = cue.cue_type == CueType::GROUP;
  const bool expanded = group && _expanded_groups.count(cue.id);
  const double duration = cue.duration();
  const auto* parent = dynamic_cast<const GroupCue*>(parent_group.get());
  const auto* self_group = dynamic_cast<const GroupCue*>(&cue);

  RowInputs inputs{.cue = &cue,
                   .parent = parent_group.get(),
                   .id = cue.id,
                   .number = CueList::display_number(cue),
                   .name = cue.name,
                   .notes = cue.notes,
                   .color = cue.color,
                   .theme = current_theme(),
                   .depth = depth,
                   .child_count = self_group ? static_cast<int>(self_group->children.size()) : -1,
                   .own_mode = self_group ? static_cast<int>(self_group->mode) : -1,
                   .parent_mode = parent ? static_cast<int>(parent->mode) : -1,
                   .expanded = expanded,
                   .armed = cue.armed,
                   .auto_follow = cue.auto_follow,
                   .auto_continue = cue.auto_continue,
                   .pre_wait = cue.pre_wait,
                   .post_wait = cue.post_wait,
                   .duration = duration,
                   .status = shown_status(cue),
                   .target = _target_label(cue),
                   .missing = _cue_missing_data(cue)};
  RowState* state = row < static_cast<int>(_row_states.size()) ? &_row_states[row] : nullptr;
  if (state && state->built && *state->built == inputs && item(row, 0)) return;

  if (rowHeight(row) != 36) setRowHeight(row, 36);
  const std::string_view kind = EnumValues<CueType>::values[static_cast<std::size_t>(cue.cue_type)];
  const CueTypeData* kind_data = find_cue_type(kind);
  const QString tag = type_tag(cue.cue_type);
  const std::string_view kind_colour = kind_data ? kind_data->colour : std::string_view("#aaa");
  const QString& missing = inputs.missing;
  const bool marked = !child && !missing.isEmpty();
  std::array<QTableWidgetItem, COLUMN_COUNT> cells;

  // Column 0: the depth band.
  QTableWidgetItem& band = cells[0];
  band.setFlags(Qt::NoItemFlags);
  if (child) {
    QColor colour = palette_qcolor(parent && parent->mode == GroupMode::SIMULTANEOUS ? "violet" : "orange").color();
    colour.setAlpha(68);
    band.setBackground(colour);
  } else if (expanded) {
    QColor colour = palette_qcolor(!self_group || self_group->children.empty()    ? "red"
                                   : self_group->mode == GroupMode::SIMULTANEOUS ? "violet"
                                                                           : "orange").color();
    colour.setAlpha(119);
    band.setBackground(colour);
  }

  // Column 1: number, or a group's fold mark and child count.
  QString number;
  if (group) {
    const CueVector* children = children_of(cue);
    number = QString(4 * depth, ' ') + (expanded ? QStringLiteral("▼") : QStringLiteral("▶")) +
             QStringLiteral(" (") + QString::number(children ? children->size() : 0) + QStringLiteral(")");
  } else if (child) {
    number = QString(4 * depth, ' ') + QStringLiteral("└");
  } else {
    number = qs(inputs.number);
  }
  cells[1].setText(number);
  cells[1].setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  cells[1].setForeground(readable_palette(group ? "orange" : "text_muted"));
  cells[1].setData(Qt::UserRole, qs(cue.id));

  // Column 2: kind tag.
  cells[2].setText(tag);
  cells[2].setTextAlignment(Qt::AlignCenter);
  static const QFont tag_font = type_tag_font();
  cells[2].setFont(tag_font);
  cells[2].setForeground(child ? readable_colour(depth_grey(depth)) : readable_colour(kind_colour));

  // Column 3: name, marked when a top-level cue lacks what it needs.
  QString name = cue.name.empty() ? QStringLiteral("[") + kind_name(cue.cue_type) + QStringLiteral("]") : qs(cue.name);
  if (child) name.prepend(QString(6 * depth, ' '));
  else if (marked) name.prepend(QStringLiteral("▲ "));
  QTableWidgetItem& name_item = cells[3];
  name_item.setText(name);
  if (marked) {
    name_item.setForeground(readable_colour("#e05555"));
    name_item.setToolTip(missing);
  } else if (child) {
    name_item.setForeground(readable_palette("text_sec"));
  } else if (!cue.armed) {
    name_item.setForeground(readable_palette("text_muted"));
  }
  if (!cue.armed) {
    QFont font = name_item.font();
    font.setStrikeOut(true);
    name_item.setFont(font);
  }

  const auto timed = [&](int col, double seconds, std::string_view key) {
    cells[col].setText(fmt_time(seconds));
    cells[col].setTextAlignment(Qt::AlignCenter);
    cells[col].setForeground(readable_palette(key));
  };
  timed(4, cue.pre_wait, "text_muted");
  timed(5, duration, "text_sec");
  timed(6, cue.post_wait, "text_muted");

  const auto flag = [&](int col, bool on, const char* symbol) {
    if (on) cells[col].setText(QString::fromUtf8(symbol));
    cells[col].setTextAlignment(Qt::AlignCenter);
    cells[col].setForeground(readable_colour("#f5a623"));
  };
  flag(7, cue.auto_follow, "↪");
  flag(8, cue.auto_continue, "⏭");

  cells[COL_CIBLE].setText(inputs.target);
  cells[COL_CIBLE].setForeground(readable_palette("text_sec"));
  cells[COL_NOTES].setText(qs(cue.notes));
  cells[COL_NOTES].setForeground(readable_palette("text_muted"));

  std::array<QTableWidgetItem*, COLUMN_COUNT> pointers;
  for (int col = 0; col < COLUMN_COUNT; ++col) pointers[col] = &cells[col];
  _colour_cells(row, cue, pointers);
  for (int col = 0; col < COLUMN_COUNT; ++col) _put_cell(row, col, cells[col]);
  if (state) {
    state->duration = duration;
    state->built = std::move(inputs);
  }
}

CuePtr CueListWidget::_find_in_shown_list(std::string_view cue_id) const {
  if (!_rebuild_index_active) return cuelist->get_by_id(cue_id);
  if (_rebuild_index.empty()) {
    _rebuild_index.reserve(_virtual_rows.size());
    index_cues(_rebuild_index, cuelist->cues);
  }
  const auto found = _rebuild_index.find(cue_id);
  return found == _rebuild_index.end() ? nullptr : found->second;
}

QString CueListWidget::_target_label(const Cue& cue) const {
  std::string_view target_id;
  std::string_view other_list_id;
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
    if (other && other != cuelist) {
      searched = other.get();
      prefix = i18n::isolated(other->name) + QStringLiteral(" › ");
    }
  }
  const CuePtr target = searched == cuelist.get() ? _find_in_shown_list(target_id) : searched->get_by_id(target_id);
  if (!target) return {};
  const QString number = i18n::isolated(CueList::display_number(*target));
  const QString label = i18n::isolated(target->name.empty() ? kind_name(target->cue_type) : qs(target->name));
  if (number.isEmpty()) return prefix + label;
  return prefix + QStringLiteral("[") + number + QStringLiteral("] ") + label;
}

}  // namespace tvx::ui
