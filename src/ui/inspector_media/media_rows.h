// The rows every media page shows alike: the file line with its browse button and the
// file's verdict under it, and the projection-surface choice (the host's surfaces on a
// collaboration client). One place, so that no page leaves out what another passes.
//
// GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "core/models/cue.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tvx::ui {

class FileCheckLine;
class InspectorPanel;

struct MediaFileRow {
  QLineEdit* file = nullptr;
  QPushButton* browse = nullptr;
  FileCheckLine* check = nullptr;
};

// Adds the rows for `file_path` (the cue's file) to `form` and keeps the widgets on the panel as `<prefix>_file`,
// `<prefix>_browse` and `<prefix>_file_check`.
MediaFileRow add_media_file_row(QFormLayout* form, QWidget* group, InspectorPanel& panel, const CuePtr& cue,
                                const std::string& file_path,
                                const std::string& prefix);
// Adds the surface row to `form`, kept on the panel as `<prefix>_surface`.
QComboBox* add_surface_row(QFormLayout* form, QWidget* group, InspectorPanel& panel, std::string_view surface_id,
                           const std::string& prefix);

}  // namespace tvx::ui
