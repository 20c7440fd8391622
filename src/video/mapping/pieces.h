// Geometry pieces: the one description of warp, keystone, shape mapping and spherical
// media that both video renderers draw. A piece takes a rectangle of the source image
// through a transform to the output, kept inside a clip path when it has one.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

namespace tvx {

struct Morceau {
  QRectF rect;                          // source pixels of the image the list was built for
  QTransform t;                         // source to output pixels, projective or affine
  std::optional<QPainterPath> decoupe;  // source pixels; none: no clip
};

using PieceList = std::vector<Morceau>;
// Producers hand back the very same list while their inputs do not change, and never
// change a list once returned: the GPU renderer keeps its mesh as long as the pointer
// is the same.
using SharedPieces = std::shared_ptr<const PieceList>;

}  // namespace tvx
