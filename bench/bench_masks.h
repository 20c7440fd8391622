// The mask picture of the mask benchmarks: a feathered disc, white inside, black
// outside, a soft edge between, as an operator's mask image is stored.
#pragma once

#include <string>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

namespace tvx {

inline std::string feathered_mask_text(int side) {
  QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::black);
  {
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient feather(QPointF(side / 2.0, side / 2.0), side / 2.0);
    feather.setColorAt(0.8, Qt::white);
    feather.setColorAt(1.0, Qt::black);
    painter.setBrush(feather);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(img.rect());
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  img.convertToFormat(QImage::Format_Grayscale8).save(&buffer, "PNG");
  return png.toBase64().toStdString();
}

}  // namespace tvx
