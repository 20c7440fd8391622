// Placeholder: the mask image.
#include "ui/surfaces/surface_editor.h"

namespace tvx::ui {

void SurfaceEditor::_on_masque_source(int) {}
bool SurfaceEditor::_choisir_masque_image() { return false; }
void SurfaceEditor::_maj_masque_image() {}

}  // namespace tvx::ui
