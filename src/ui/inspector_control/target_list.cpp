/*
 * Turns a cue list into the lines of a target drop-down and fills the boxes that show them.
 * target_choices builds its lines by a recursive walk, and target_choice repeats that walk for one
 * id, so both must give a cue the same text. CueChoiceBox relies on this: offer shows the single
 * line and stores the function that makes the rest, and fill later runs it and puts the same
 * choice back.
 */
#include "ui/inspector_control/target_list.h"

#include <QSignalBlocker>

#include <utility>

#include "core/models/cue_control.h"
#include "core/models/enum_values.h"
#include "i18n/i18n.h"
#include "ui/inspector/page_kit.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

void add_choices(const CueVector& cues, const TargetFilter& filter, const QString& prefix,
                 std::vector<TargetChoice>& out) {
  for (const CuePtr& cue : cues) {
    // A cue the filter refuses still has its children walked: under FADE_TARGETS a group adds no
    // line, yet its child is indented by two spaces.
    if (filter.listed(cue->cue_type)) out.push_back({target_text(*cue, prefix), q(cue->id)});
    if (!filter.with_children) continue;
    if (const CueVector* children = children_of(*cue))
      add_choices(*children, filter, prefix + QStringLiteral("  "), out);
  }
}

// The cue `cue_id` under `cues`, walked as add_choices walks them; `depth` its level.
const Cue* find_listed(const CueVector& cues, const TargetFilter& filter, std::string_view cue_id, int level,
                       int& depth) {
  for (const CuePtr& cue : cues) {
    if (cue->id == cue_id) {
      // Set even when the filter refuses the cue: a depth of 0 or more tells the calls above that
      // the id was met, so they stop searching.
      depth = level;
      return filter.listed(cue->cue_type) ? cue.get() : nullptr;
    }
    if (!filter.with_children) continue;
    if (const CueVector* children = children_of(*cue)) {
      if (const Cue* found = find_listed(*children, filter, cue_id, level + 1, depth)) return found;
      if (depth >= 0) return nullptr;  // found there, not listed
    }
  }
  return nullptr;
}

}  // namespace

bool control_target_kind(CueType kind) {
  switch (kind) {
    case CueType::PLAY:
    case CueType::PAUSE:
    case CueType::STOP:
    case CueType::WAIT:
    case CueType::GO_TO:
      return false;
    // A kind not named above can be targeted, so a new control kind needs its own case to be
    // refused.
    default:
      return true;
  }
}

QString target_text(const Cue& cue, const QString& prefix) {
  const QString name = i18n::isolated(cue.name.empty() ? kind_name(cue.cue_type) : q(cue.name));
  // A group's child has no number of its own: no empty brackets before its name.
  const std::string number = CueList::display_number(cue);
  const QString numbered = number.empty() ? QString() : u'[' + i18n::isolated(number) + QStringLiteral("] ");
  return prefix + numbered + name + QStringLiteral("  ") + q(cue.icon());
}

std::vector<TargetChoice> target_choices(const CueList& list, const TargetFilter& filter) {
  std::vector<TargetChoice> out;
  out.reserve(cue_tree_size(list.cues) + 1);
  out.push_back({i18n::tr("(aucune)"), QString()});
  add_choices(list.cues, filter, QString(), out);
  return out;
}

std::optional<TargetChoice> target_choice(const CueList& list, const TargetFilter& filter, std::string_view cue_id) {
  if (cue_id.empty()) return std::nullopt;
  // Stays -1 until the id is met. A cue two groups down comes back with 2 and gets four spaces,
  // the prefix add_choices would have built for it.
  int depth = -1;
  const Cue* cue = find_listed(list.cues, filter, cue_id, 0, depth);
  if (!cue) return std::nullopt;
  return TargetChoice{target_text(*cue, QString(depth * 2, u' ')), q(cue->id)};
}

std::vector<TargetChoice> cuelist_choices(const CueListMap* all, const CueList* shown) {
  std::vector<TargetChoice> out{{i18n::tr("(liste courante)"), QString()}};
  if (!all) return out;
  for (const auto& [id, list] : *all) {
    // The shown list is matched by pointer and left out, as the first line already stands for it.
    if (!list || list.get() == shown) continue;
    out.push_back({q(list->name.empty() ? id : list->name), q(id)});
  }
  return out;
}

CueListPtr resolve_target_list(const CueListMap* all, const std::string& cuelist_id, const CueListPtr& shown) {
  if (cuelist_id.empty() || !all) return shown;
  const CueListPtr* found = all->find(cuelist_id);
  // A missing id and a null entry both fall back to the shown list, which is returned untested.
  return found && *found ? *found : shown;
}

void fill_choices(QComboBox* box, const std::vector<TargetChoice>& choices) {
  // The first item added to an empty combo box becomes current and would emit. The blocker
  // restores the earlier state on leaving, so a caller's own block still holds.
  const QSignalBlocker quiet(box);
  box->clear();
  for (const TargetChoice& choice : choices) box->addItem(choice.text, choice.id);
}

CueChoiceBox::CueChoiceBox(QWidget* parent) : QComboBox(parent) {}

void CueChoiceBox::offer(Choices every, const std::optional<TargetChoice>& chosen) {
  std::vector<TargetChoice> lines{{i18n::tr("(aucune)"), QString()}};
  if (chosen) lines.push_back(*chosen);
  fill_choices(this, lines);
  pending_ = std::move(every);
}

void CueChoiceBox::fill() {
  if (!pending_) return;
  const Choices every = std::exchange(pending_, nullptr);
  // The same choice, told to nobody: it was chosen before the lines were made.
  const QSignalBlocker quiet(this);
  // Read before fill_choices clears the items that hold them.
  const QVariant chosen = currentData();
  const bool kept = currentIndex() >= 0 && itemData(currentIndex(), KEPT_VALUE_ROLE).toBool();
  const QString kept_label = kept ? currentText() : QString();
  fill_choices(this, every());
  if (kept) {
    select_keeping_value(this, chosen, kept_label);
  } else {
    select_by_data(this, chosen);
  }
}

void CueChoiceBox::showPopup() {
  fill();
  QComboBox::showPopup();
}

void CueChoiceBox::focusInEvent(QFocusEvent* event) {
  fill();
  QComboBox::focusInEvent(event);
}

void CueChoiceBox::wheelEvent(QWheelEvent* event) {
  // Filled first, or the step could only move between the two lines offered; the block in fill has
  // ended by now, so the step itself emits.
  fill();
  QComboBox::wheelEvent(event);
}

void CueChoiceBox::keyPressEvent(QKeyEvent* event) {
  fill();
  QComboBox::keyPressEvent(event);
}

}  // namespace tvx::ui
