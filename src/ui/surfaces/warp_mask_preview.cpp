/*
 * Cuts the black layer of an image mask down to what the canvas shows. The mask is decoded, the
 * visible part of the layer is worked out in the layer's own pixels, and a picture already kept
 * for the same mask, corner, size and visible part is returned at once. Otherwise the mask pixels
 * under that part are cut out, scaled, painted and kept at the front of the list, whose last entry
 * is dropped when it grows too long.
 */
#include "ui/surfaces/warp_mask_preview.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace tvx::ui {

std::optional<MaskPreviewLayer> WarpMaskPreview::layer(const MaskText& mask, QRectF surface, QRect canvas) {
  const std::optional<QImage> gris = decodes_.decoder(mask);
  if (!gris || gris->isNull()) return std::nullopt;
  // The full layer would be w x h at the rectangle's corner; only its visible part is made.
  const int w = std::max(1, static_cast<int>(surface.width()));
  const int h = std::max(1, static_cast<int>(surface.height()));
  const QPointF corner = surface.topLeft();
  const QRect full(0, 0, w, h);
  const QRectF on_layer = QRectF(canvas).translated(-corner);
  // Rounds outwards so that partly covered pixels are kept; the -1 is there because a QRect's
  // right and bottom are the last pixels inside. An on_layer from 100.5 to 900.5 gives pixels 100
  // to 900.
  const QRect visible = QRect(QPoint(static_cast<int>(std::floor(on_layer.left())), static_cast<int>(std::floor(on_layer.top()))),
                              QPoint(static_cast<int>(std::ceil(on_layer.right())) - 1,
                                     static_cast<int>(std::ceil(on_layer.bottom())) - 1))
                            .intersected(full);
  if (visible.isEmpty()) return std::nullopt;
  const QPointF where = corner + QPointF(visible.topLeft());

  for (auto it = layers_.begin(); it != layers_.end(); ++it) {
    if (it->key == mask.key() && it->corner == corner && it->size == full.size() && it->visible == visible) {
      // Moves the entry to the front without copying it, so the last entry is the least recently
      // used.
      layers_.splice(layers_.begin(), layers_, it);
      return MaskPreviewLayer{layers_.front().image, where};
    }
  }

  // The mask pixels under the visible part, one more on each side for the filtering.
  const double kx = static_cast<double>(w) / gris->width();
  const double ky = static_cast<double>(h) / gris->height();
  // With a 400-pixel mask on a layer 800 wide, kx is 2: visible columns 100 to 300 need mask
  // columns 49 to 151, extra ones included.
  const QRect src = QRect(QPoint(static_cast<int>(std::floor(visible.left() / kx)) - 1,
                                 static_cast<int>(std::floor(visible.top() / ky)) - 1),
                          QPoint(static_cast<int>(std::ceil((visible.right() + 1) / kx)),
                                 static_cast<int>(std::ceil((visible.bottom() + 1) / ky))))
                        .intersected(gris->rect());
  if (src.isEmpty()) return std::nullopt;
  QImage piece = gris->copy(src);
  // May start at a negative position, since the extra pixels lie outside the picture: in that
  // example, 49 * 2 - 100 = -2. The painter clips them.
  const QRectF target(src.left() * kx - visible.left(), src.top() * ky - visible.top(), src.width() * kx,
                      src.height() * ky);
  // Shrinking averages as the full layer's smooth scaling does; growing is bilinear.
  if (target.width() < piece.width() || target.height() < piece.height()) {
    piece = piece.scaled(std::max(1, static_cast<int>(std::ceil(target.width()))),
                         std::max(1, static_cast<int>(std::ceil(target.height()))), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
  }
  QImage image(visible.size(), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return std::nullopt;
  image.fill(Qt::transparent);
  {
    // An alpha-only picture paints black with its alpha: 255 - grey.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, _alpha(piece.convertToFormat(QImage::Format_Grayscale8), true));
  }
  layers_.push_front(Entry{mask.key(), corner, full.size(), visible, image});
  while (layers_.size() > WARP_PREVIEW_LAYERS) layers_.pop_back();
  return MaskPreviewLayer{image, where};
}

}  // namespace tvx::ui
