// The "Réglages" page of a group cue: its mode, its children in order, media files
// added as new children (one cue per file, of the kind its extension gives, named
// after it), the current child removed, a child opened on a double-click.
//
// GUI thread only.
#pragma once

#include <QString>

#include "core/models/cue.h"

namespace tvx::ui {

class InspectorPanel;

// The filter of the page's file chooser.
QString group_file_filter();

// A child's line in the list: its icon, its name (its kind when unnamed) and, when it
// has a file, that file's name.
QString group_child_text(const Cue& child);

void _build_group_ui(InspectorPanel& panel, const CuePtr& cue);

namespace group_field {
inline constexpr const char* MODE = "_group_mode";
inline constexpr const char* LIST = "_group_list";
inline constexpr const char* ADD = "_group_add";
inline constexpr const char* REMOVE = "_group_remove";
}  // namespace group_field

}  // namespace tvx::ui
