// Inline editing in the cue table: a time editor (pre-wait, post-wait, a Wait's or a
// Fade's duration) or a name editor laid over the cell, and the auto-follow and
// auto-continue cells switched by a click. Each real change goes to the show's door,
// one undo step each, which writes the cue once it accepts; a commit that changes
// nothing sends nothing. The rows show what the door made of it: the new value, or the
// cue's own again when it refused. There is no cancel key: Escape stays the
// application's Stop All.
//
// GUI thread only.
#pragma once

#include <functional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "core/models/cue.h"

namespace tvx::ui {

class CueListWidget;

// The seconds field of a cue that a time editor edits: "pre_wait", "post_wait",
// "wait_duration" (Wait cues) or "fade_duration" (Fade cues); null when the cue has
// no such field.
double* cue_time_field(Cue& cue, const std::string& field);

class CueTableEditors {
 public:
  explicit CueTableEditors(CueListWidget& table) : table_(table) {}
  CueTableEditors(const CueTableEditors&) = delete;
  CueTableEditors& operator=(const CueTableEditors&) = delete;

  void edit_wait_inline(int row, int col, const CuePtr& cue, const std::string& field);
  void edit_name_inline(int row, int col, const CuePtr& cue);
  // Column 7 switches auto-follow, column 8 auto-continue, of the row's cue.
  void toggle_auto(int row, int col);
  // Commits the open editor, if any (a press anywhere in the table does this first).
  void commit_open_editor();
  bool editor_open() const { return static_cast<bool>(_inline_editor_commit); }

  // The commit of the editor now open; empty when none is.
  std::function<void()> _inline_editor_commit;

 private:
  // Runs `edit` on that cue of the shown list through the door; nothing without a show.
  void change(const std::string& cue_id, const std::function<void(Cue&)>& edit);

  QPointer<QWidget> _open_editor;  // the editor _inline_editor_commit belongs to
  CueListWidget& table_;
};

}  // namespace tvx::ui
