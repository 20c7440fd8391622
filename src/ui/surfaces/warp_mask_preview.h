// The image mask's black layer as the warp canvas previews it: only the part of the
// zoomed surface that the canvas shows is made, at most the canvas's own size, so a
// 4,096-pixel mask at zoom 8 costs a few megabytes, not a layer of the whole surface.
#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

#include "video/mapping/image_mask.h"

namespace tvx::ui {

// Layers a preview keeps: the zoom steps an operator goes back and forth between.
inline constexpr std::size_t WARP_PREVIEW_LAYERS = 4;

// The part of a mask layer that falls inside the canvas, and where it goes.
struct MaskPreviewLayer {
  QImage image;     // premultiplied ARGB32, black with alpha 255 - grey
  QPointF top_left;  // canvas pixels
};

class WarpMaskPreview {
 public:
  // The layer of mask stretched over the surface rectangle `surface` (canvas pixels,
  // truncated to whole pixels as the full layer would be), clipped to `canvas`. None
  // for a mask that does not decode, or nothing of the surface on the canvas.
  std::optional<MaskPreviewLayer> layer(const MaskText& mask, QRectF surface, QRect canvas);

  std::size_t layer_count() const { return layers_.size(); }

 private:
  struct Entry {
    std::string key;
    QPointF corner;  // the surface rectangle's top-left
    QSize size;      // the full layer's
    QRect visible;  // part of the full layer shown, in its own pixels
    QImage image;
  };

  MaskCache decodes_{1};
  std::list<Entry> layers_;  // most recently used first
};

}  // namespace tvx::ui
