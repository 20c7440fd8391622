/*
 * Lays short-lived editors over table cells and writes their values through the show's edit door.
 * Opening an editor stores its commit as a closure, which runs from the widget's editingFinished
 * or from commit_open_editor; the first run hides the widget, and that turns a later run into a
 * no-op. The closure holds a guarded pointer to the widget and a weak one to the cue, so either
 * may disappear while the editor is open. The auto flags need no editor and go straight to the
 * door.
 */
#include "ui/cue_table/cue_table_editors.h"

#include <algorithm>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "session/show_edits.h"
#include "ui/cue_table/cue_list_widget.h"

namespace tvx::ui {

// Returns a pointer into the cue itself, used to read the starting value and, inside the door's
// edit, to write the new one. A field name that doesn't fit the cue's kind gives null.
double* cue_time_field(Cue& cue, const std::string& field) {
  if (field == "pre_wait") return &cue.pre_wait;
  if (field == "post_wait") return &cue.post_wait;
  if (field == "wait_duration")
    if (auto* wait = dynamic_cast<WaitCue*>(&cue)) return &wait->wait_duration;
  if (field == "fade_duration")
    if (auto* fade = dynamic_cast<FadeCue*>(&cue)) return &fade->fade_duration;
  return nullptr;
}

namespace {

// Lays an editor over the cell, on top, focused, its text selected so that typing
// replaces it. An editor whose text needs more than the cell's width grows to its own
// size hint over the next cells, kept inside the viewport.
void place_over_cell(CueListWidget& table, QWidget* editor, int row, int col) {
  if (QTableWidgetItem* item = table.item(row, col)) {
    QRect rect = table.visualItemRect(item);
    const int room = table.viewport()->width();
    // For a cell 60 wide, a size hint of 90 and a viewport of 400, the editor is 90 wide; at x 350
    // it would end past the edge, so it moves left to 310. It is never made narrower than the
    // cell.
    const int width = std::min(std::max(rect.width(), editor->sizeHint().width()), std::max(room, rect.width()));
    rect.setWidth(width);
    if (rect.right() >= room) rect.moveLeft(std::max(0, room - width));
    editor->setGeometry(rect);
  }
  editor->raise();
  editor->show();
  editor->setFocus();
}

}  // namespace

void CueTableEditors::commit_open_editor() {
  if (!_inline_editor_commit) return;
  const auto commit = _inline_editor_commit;  // the commit clears the member
  commit();
}

void CueTableEditors::edit_wait_inline(int row, int col, const CuePtr& cue, const std::string& field) {
  if (!cue) return;
  const double* current = cue_time_field(*cue, field);
  auto* editor = new QDoubleSpinBox(table_.viewport());
  editor->setRange(0.0, 3600.0);
  editor->setDecimals(2);
  editor->setSuffix(QStringLiteral(" s"));
  editor->setSingleStep(0.1);
  editor->setValue(current ? *current : 0.0);
  editor->setFrame(true);
  // Read back from the spin box, which rounds to two decimals and clamps to its range. Compared
  // with the raw field, an untouched 1.234, held as 1.23, would count as a change.
  const double opened = editor->value();
  place_over_cell(table_, editor, row, col);
  editor->selectAll();

  QPointer<QDoubleSpinBox> guard(editor);
  std::weak_ptr<Cue> weak = cue;
  // Stored after the focus has moved to the new editor: an older editor that commits on losing
  // focus then clears its own entry and not this one.
  _inline_editor_commit = [this, guard, weak, field, opened] {
    // editingFinished can come twice, for instance on Enter and then on loss of focus; a hidden
    // editor has already been committed.
    if (!guard || !guard->isVisible()) return;
    const double value = guard->value();
    guard->hide();
    guard->deleteLater();
    // If another editor has opened meanwhile, the stored commit is that one's and must stay.
    if (_open_editor.data() == guard.data()) _inline_editor_commit = nullptr;
    const CuePtr edited = weak.lock();
    if (!edited || value == opened) return;  // unchanged: nothing written, nothing published
    // Tested here because the edit below dereferences the field pointer without a check.
    if (!cue_time_field(*edited, field)) return;
    change(edited->id, [&field, value](Cue& target) { *cue_time_field(target, field) = value; });
  };
  _open_editor = editor;
  QObject::connect(editor, &QDoubleSpinBox::editingFinished, editor, _inline_editor_commit);
}

void CueTableEditors::edit_name_inline(int row, int col, const CuePtr& cue) {
  if (!cue) return;
  const QString opened = QString::fromStdString(cue->name);
  auto* editor = new QLineEdit(opened, table_.viewport());
  editor->setMaxLength(int(MAX_CUE_NAME_CHARS));
  editor->setFrame(true);
  place_over_cell(table_, editor, row, col);
  editor->selectAll();

  QPointer<QLineEdit> guard(editor);
  std::weak_ptr<Cue> weak = cue;
  _inline_editor_commit = [this, guard, weak, opened] {
    if (!guard || !guard->isVisible()) return;
    const QString text = guard->text();
    guard->hide();
    guard->deleteLater();
    if (_open_editor.data() == guard.data()) _inline_editor_commit = nullptr;
    const CuePtr edited = weak.lock();
    if (!edited || text == opened) return;
    const std::string name = text.trimmed().toStdString();
    // Compared after trimming, and with the cue's present name: typing spaces after "Intro" sends
    // nothing, while an emptied editor clears the name.
    if (name == edited->name) return;
    change(edited->id, [&name](Cue& target) { target.name = name; });
  };
  _open_editor = editor;
  QObject::connect(editor, &QLineEdit::editingFinished, editor, _inline_editor_commit);
}

void CueTableEditors::toggle_auto(int row, int col) {
  const auto& rows = table_._virtual_rows;
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  const CuePtr cue = rows[static_cast<std::size_t>(row)].cue;
  if (!cue || (col != 7 && col != 8)) return;
  change(cue->id, [col](Cue& target) {
    // The flag is read inside the edit, so it flips the value the cue holds when the door runs it.
    bool& flag = col == 7 ? target.auto_follow : target.auto_continue;
    flag = !flag;
  });
}

void CueTableEditors::change(const std::string& cue_id, const std::function<void(Cue&)>& edit) {
  // Each commit is a step of its own; the door's notice shows it in the row, or its
  // refusal shows the cue as it still is.
  if (ShowEdits* edits = table_.edits())
    edits->change_cue(cue_id, edit, EditOrigin::ThisWindow, UndoStep::Announced);
}

}  // namespace tvx::ui
