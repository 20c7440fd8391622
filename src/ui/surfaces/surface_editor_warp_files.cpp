// Placeholder: warp file export and import.
#include "ui/surfaces/surface_editor.h"

namespace tvx::ui {

void SurfaceEditor::_export_warp() {}
void SurfaceEditor::_import_warp() {}

}  // namespace tvx::ui
