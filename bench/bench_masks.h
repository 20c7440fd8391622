// The mask picture of the mask benchmarks: a feathered disc, white inside, black
// outside, a soft edge between, as an operator's mask image is stored; and a noisy one.
#pragma once

#include <cstdint>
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

// The same disc with grain: every pixel's grey jittered, which no PNG filter packs.
inline std::string noisy_mask_text(int side) {
  QImage img(side, side, QImage::Format_Grayscale8);
  std::uint32_t seed = 12345;
  for (int y = 0; y < side; ++y) {
    uchar* row = img.scanLine(y);
    for (int x = 0; x < side; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const double dx = x - side / 2.0;
      const double dy = y - side / 2.0;
      const int base = dx * dx + dy * dy < side * side / 4.0 ? 200 : 40;
      row[x] = static_cast<uchar>(base + static_cast<int>(seed >> 27) - 16);
    }
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return png.toBase64().toStdString();
}

// Full entropy: a random grey in every pixel, a PNG that does not pack at all.
inline std::string random_mask_text(int side, std::uint32_t seed = 12345) {
  QImage img(side, side, QImage::Format_Grayscale8);
  for (int y = 0; y < side; ++y) {
    uchar* row = img.scanLine(y);
    for (int x = 0; x < side; ++x) {
      seed = seed * 1664525u + 1013904223u;
      row[x] = static_cast<uchar>(seed >> 24);
    }
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return png.toBase64().toStdString();
}

}  // namespace tvx
