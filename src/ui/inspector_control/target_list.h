// The choices of the control cues' target lists, made from a cue list without a widget:
// one line per listed cue, "[number] name  icon", group children after their group and
// indented two spaces a level; the cue lists another list's target may come from; and
// the drop-down list that makes its lines only once the operator opens it.
//
// GUI thread only (the lists are the show's).
#pragma once

#include <QComboBox>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "core/project.h"

namespace tvx::ui {

// One line of a target list: its text and the id it stands for ("" for no choice).
struct TargetChoice {
  QString text;
  QString id;
  friend bool operator==(const TargetChoice&, const TargetChoice&) = default;
};

// Which cues a target list offers.
struct TargetFilter {
  bool (*listed)(CueType kind) = nullptr;
  // False: top-level cues only, children of groups neither listed nor walked.
  bool with_children = true;
};

// Stop, play and pause act on any cue but another control cue of those kinds.
bool control_target_kind(CueType kind);
// Every cue a stop, play or pause may target, children under their groups.
inline constexpr TargetFilter CONTROL_TARGETS{&control_target_kind, true};
// A go-to moves the playhead, which rests on top-level cues only.
inline constexpr TargetFilter GOTO_TARGETS{&control_target_kind, false};
// The fadeable cues at any depth; groups have no line of their own.
inline constexpr TargetFilter FADE_TARGETS{&is_fade_target_type, true};

// The text of a cue's line: prefix, "[", its displayed number, "] ", its name (its
// kind's stored value when unnamed), two spaces and its icon.
QString target_text(const Cue& cue, const QString& prefix = {});

// The lines of `list` under `filter`, after the first line "(aucune)" carrying "".
std::vector<TargetChoice> target_choices(const CueList& list, const TargetFilter& filter);

// The line target_choices(list, filter) gives the cue `cue_id`, made alone; none when
// the filter does not list it or no cue has that id.
std::optional<TargetChoice> target_choice(const CueList& list, const TargetFilter& filter, std::string_view cue_id);

// The cue lists a stop, play or pause may reach: "(liste courante)" carrying "", then
// every list of `all` (absent counts as empty) in its order but the shown one, by name
// or, unnamed, by id.
std::vector<TargetChoice> cuelist_choices(const CueListMap* all, const CueList* shown);

// The list whose cues are offered: the one of `all` under `cuelist_id`, or the shown
// list when the id is empty or names no list any more.
CueListPtr resolve_target_list(const CueListMap* all, const std::string& cuelist_id, const CueListPtr& shown);

// Empties `box` and fills it with `choices`, its signals blocked; no item is selected
// beyond the first.
void fill_choices(QComboBox* box, const std::vector<TargetChoice>& choices);

// A target list that holds only "(aucune)" and its chosen line until the operator opens
// it (its popup, the keyboard focus, the wheel, a key): a line for every cue of a big
// show, made each time a page is shown, would hold the window. Filled, it holds every
// line, the same choice selected, without emitting.
class CueChoiceBox : public QComboBox {
 public:
  using Choices = std::function<std::vector<TargetChoice>()>;

  explicit CueChoiceBox(QWidget* parent = nullptr);

  // Holds "(aucune)" and `chosen` (when any) for now, `every` made on opening. The
  // caller selects as usual (select_by_data, select_keeping_value).
  void offer(Choices every, const std::optional<TargetChoice>& chosen);
  // Makes every line now; nothing once done, until the next offer.
  void fill();
  bool filled() const { return !pending_; }

  void showPopup() override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Choices pending_;
};

}  // namespace tvx::ui
