// Shape masks: a surface with a shape shows its picture only inside the shape's
// outline, laid in output pixels after warp and keystone (it stands for the real
// object in front of the projector, which does not move); the rest of the surface's
// rectangle is black. The GPU renderer gets the same pixels as two layer images.
#pragma once

#include <optional>

#include <QImage>
#include <QPainterPath>
#include <QRect>

#include "core/settings_surface.h"

class QPainter;

namespace tvx {

// The shape's outline in output pixels, one closed polygon; empty without a shape.
QPainterPath _chemin_masque(const VideoSurface& surface, double sx, double sy, double sw, double sh);

// The software path's black: the surface rectangle less the outline, antialiased, at
// full opacity whatever the painter's. Called after the picture was drawn clipped
// (without antialiasing) to the outline.
void fill_outside_shape(QPainter& painter, const QPainterPath& masque, const QRectF& surface_rect);

// Two images of the same size placed at (x, y) of the output, RGBA8888 premultiplied
// as the GPU renderer uploads them: laisse is opaque white where the picture shows,
// noir the black laid over it.
struct MaskLayers {
  int x = 0;
  int y = 0;
  QImage laisse;
  QImage noir;
};

// Covers the surface rectangle and whatever of the shape overflows it, cut to borne
// (the output window); none when nothing of it lies inside borne.
std::optional<MaskLayers> calques_masque_forme(const VideoSurface& surface, int sx, int sy, int sw, int sh,
                                               const QRect& borne);

}  // namespace tvx
