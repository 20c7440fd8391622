// Placeholder: the mask shape and image.
#include "ui/surfaces/surface_editor.h"

namespace tvx::ui {

void SurfaceEditor::_construire_forme() {}
void SurfaceEditor::_charger_forme(const VideoSurface&) {}
void SurfaceEditor::_on_forme_force(double) {}

}  // namespace tvx::ui
