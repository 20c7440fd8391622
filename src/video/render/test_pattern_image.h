// The alignment test patterns of a surface: the pattern image ("dark", "light",
// "rainbow") and the overlay of the surface's shape drawn over the finished output.
// Free functions, so the window and the drawing chain share them and tests need no
// window.
//
// Threads: the GUI thread of the window that shows the pattern; no lock.
#pragma once

#include <QColor>
#include <QImage>
#include <optional>
#include <string_view>

#include "core/settings_surface.h"

class QPainter;

namespace tvx {

// A built pattern: its picture and the colour its shape overlay is drawn in.
struct PatternImage {
  QImage image;
  QColor shape_colour;
};

// The pattern of kind at sw x sh; none for an empty kind or a size below 1 either way
// (the caller then keeps what it showed). Kinds other than "dark" and "rainbow" are light.
std::optional<PatternImage> build_pattern_image(std::string_view kind, int sw, int sh);

// The surface's shape outline, and a ball's or a cylinder's interior lines, in couleur
// over the surface rectangle (sx, sy, sw, sh) of the output; nothing for "aucune".
// Drawn at full opacity whatever the painter's, and never through the warp.
void _dessiner_forme_mire(QPainter& p, const VideoSurface& surface, double sx, double sy, double sw, double sh,
                          const QColor& couleur);

}  // namespace tvx
