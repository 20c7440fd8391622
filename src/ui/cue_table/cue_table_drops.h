// Media files dropped on the cue table from outside become cues: one audio, video or
// image cue per recognised file (by the program's one set of media extensions), named
// after the file and pointing at it where it lies, placed together after the row under
// the drop (inside its group for a child row), or at the end below the rows.
//
// GUI thread only, inside the table's drag-and-drop handling.
#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QString>
#include <QUrl>

#include "core/models/cue.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace tvx::ui {

class CueListWidget;

// One file of a drop that becomes a cue.
struct DroppedMedia {
  QString path;
  CueType kind;
};

// The local files among `urls` that become cues, in the drop's order.
std::vector<DroppedMedia> droppable_media(const QList<QUrl>& urls);

// Makes the cues of a drop at table row `row` (-1: below the rows) through the show's
// door: one undo step, one addition per file. Returns the number of cues made, 0 when
// the show refused them or the table is attached to none.
int drop_media_files(CueListWidget& table, const std::vector<DroppedMedia>& files, int row);

// Qt's drag events of the table: each returns false when the event is not a file drag
// it takes, so that the table's inherited handling refuses it.
bool file_drag_enter(QDragEnterEvent* event);
bool file_drag_move(QDragMoveEvent* event);
bool file_drop(CueListWidget& table, QDropEvent* event);

}  // namespace tvx::ui
