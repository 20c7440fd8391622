// The "Réglages" pages of the simple control cues. Stop, play, pause and go-to share
// the target-cue page: the cue acted on and, but for go-to, the cue list it belongs
// to. Wait has its duration alone. Each choice writes its fields at once through the
// panel's door (the open show asks first, then records it); the page never runs
// anything.
//
// GUI thread only.
#pragma once

#include <QString>

#include "core/models/cue.h"

namespace tvx::ui {

class InspectorPanel;

// What tells the four target-cue pages apart.
struct TargetPageKind {
  const char* title;       // shown as written
  const char* label;       // shown as written
  bool allow_cross_list;   // offers the project's other cue lists
};

// The target-cue page for `cue` (stop, play, pause or go-to) into the emptied layout.
void _build_target_cue_ui(InspectorPanel& panel, const CuePtr& cue, const TargetPageKind& kind);
void _build_stop_ui(InspectorPanel& panel, const CuePtr& cue);
void _build_play_ui(InspectorPanel& panel, const CuePtr& cue);
void _build_pause_ui(InspectorPanel& panel, const CuePtr& cue);
void _build_goto_ui(InspectorPanel& panel, const CuePtr& cue);
void _build_wait_ui(InspectorPanel& panel, const CuePtr& cue);

// The panel fields under which these pages keep their widgets.
namespace target_field {
inline constexpr const char* CUELIST = "_target_cuelist";
inline constexpr const char* TARGET = "_target_cue";
inline constexpr const char* WAIT = "_wait_duration";
}  // namespace target_field

}  // namespace tvx::ui
