/*
 * Takes file drags over the table and turns the recognised files into cues. The media filter runs
 * when a drag enters and again on the drop, which hands the files and the row under the pointer to
 * drop_media_files. That builds the cues completely before passing them to the show's door in one
 * call, so a refusal leaves none of them behind.
 */
#include "ui/cue_table/cue_table_drops.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "core/media_extensions.h"
#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"
#include "session/show_edits.h"
#include "ui/cue_table/cue_edit_ops.h"
#include "ui/cue_table/cue_list_widget.h"

namespace tvx::ui {

std::vector<DroppedMedia> droppable_media(const QList<QUrl>& urls) {
  std::vector<DroppedMedia> files;
  for (const QUrl& url : urls) {
    // A URL that is not a local file, such as a web link, gives an empty path and is left out.
    const QString path = url.toLocalFile();
    if (path.isEmpty()) continue;
    if (const auto kind = media::media_cue_type(path.toStdString())) files.push_back({path, *kind});
  }
  return files;
}

namespace {

// The three media kinds are tried in turn; a cue of another kind is left without a path and
// without an error.
void set_file_path(Cue& cue, const std::string& path) {
  if (auto* audio = dynamic_cast<AudioCue*>(&cue)) audio->file_path = path;
  else if (auto* video = dynamic_cast<VideoCue*>(&cue)) video->file_path = path;
  else if (auto* image = dynamic_cast<ImageCue*>(&cue)) image->file_path = path;
}

}  // namespace

int drop_media_files(CueListWidget& table, const std::vector<DroppedMedia>& files, int row) {
  ShowEdits* edits = table.edits();
  if (files.empty() || !edits || !table.cuelist) return 0;
  // After the row's cue in its own container: a child row's cues stay in its group,
  // never at the front of the list.
  InsertPosition place;
  const auto& rows = table._virtual_rows;
  // Outside the rows the default position is kept; -1 from rowAt ends up here.
  if (row >= 0 && row < static_cast<int>(rows.size()))
    place = insertion_position(*table.cuelist, rows[static_cast<std::size_t>(row)].cue->id);
  CueVector cues;
  for (const DroppedMedia& file : files) {
    CuePtr cue = create_cue(file.kind);
    cue->name = media::media_cue_name(file.path.toStdString());
    set_file_path(*cue, file.path.toStdString());
    cues.push_back(std::move(cue));
  }
  if (!edits->add_cues(cues, place.index, place.group_id)) return 0;
  return static_cast<int>(cues.size());
}

bool file_drag_enter(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!data || !data->hasUrls() || droppable_media(data->urls()).empty()) return false;
  event->acceptProposedAction();
  return true;
}

bool file_drag_move(QDragMoveEvent* event) {
  const QMimeData* data = event->mimeData();
  // Looks for URLs without sorting them by media type again; file_drag_enter did that when the
  // drag came in.
  if (!data || !data->hasUrls()) return false;
  event->acceptProposedAction();
  return true;
}

bool file_drop(CueListWidget& table, QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!data || !data->hasUrls()) return false;
  const std::vector<DroppedMedia> files = droppable_media(data->urls());
  if (files.empty()) return false;
  // Uses the drop's height alone, so the column under the pointer plays no part.
  drop_media_files(table, files, table.rowAt(event->position().toPoint().y()));
  event->acceptProposedAction();
  return true;
}

}  // namespace tvx::ui
