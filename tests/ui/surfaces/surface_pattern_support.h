// What the surface-pattern tests and the drag benchmark share: the canvas's edits
// reaching the editor exactly once, and the extra-output boxes of a multiscreen surface.
#pragma once

#include <QCheckBox>
#include <QObject>

#include <algorithm>

#include "ui/surfaces/surface_editor.h"
#include "ui/surfaces/warp_editor_widget.h"

namespace tvx::ui::testing {

// Whoever connected the canvas to the editor, one connection remains.
inline void link_canvas(SurfaceEditor& e) {
  QObject::disconnect(e._warp_editor, &WarpEditorWidget::warp_changed, &e, nullptr);
  QObject::connect(e._warp_editor, &WarpEditorWidget::warp_changed, &e, [&e] { e._on_warp_changed(); });
}

// The geometry page's extra-output boxes ticked as the shown surface's list says, so
// that the save before a start keeps them; a box the page does not list is made for it.
inline void tick_extra_outputs(SurfaceEditor& e) {
  const auto& wanted = e._surface->extra_output_ids;
  auto& checks = e._extra_output_checks;
  for (const std::string& id : wanted) {
    const bool listed = std::any_of(checks.begin(), checks.end(), [&](const auto& entry) { return entry.first == id; });
    if (!listed) checks.emplace_back(id, new QCheckBox(e._geo_extra_outputs_box));
  }
  for (const auto& [id, box] : checks) box->setChecked(std::find(wanted.begin(), wanted.end(), id) != wanted.end());
}

}  // namespace tvx::ui::testing
