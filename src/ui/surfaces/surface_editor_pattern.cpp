// Placeholder: the surface's test pattern.
#include "ui/surfaces/surface_editor.h"

namespace tvx::ui {

void SurfaceEditor::_on_mire_toggled(bool) {}
void SurfaceEditor::_on_mire_closed(const std::string&) {}
void SurfaceEditor::_on_warp_changed() {}

}  // namespace tvx::ui
