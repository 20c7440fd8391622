// Draws the program's logo and icon into a folder: logo-transparent.png (a light
// wordmark over a transparent background) and icon.ico (16 to 256 pixels).
// Build: c++ -std=c++20 -fPIC make-assets.cpp $(pkg-config --cflags --libs Qt6Gui) -o make-assets
// Run:   QT_QPA_PLATFORM=offscreen ./make-assets assets
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor VIOLET("#7C3AED");
const QColor ORANGE("#F5A623");

// The mark: a rounded square with a play triangle cut out, violet to orange.
void draw_mark(QPainter& p, QRectF box) {
  QLinearGradient gradient(box.topLeft(), box.bottomRight());
  gradient.setColorAt(0.0, VIOLET);
  gradient.setColorAt(1.0, ORANGE);
  QPainterPath square;
  square.addRoundedRect(box, box.width() * 0.22, box.width() * 0.22);
  QPainterPath triangle;
  const qreal w = box.width();
  triangle.moveTo(box.left() + w * 0.38, box.top() + w * 0.28);
  triangle.lineTo(box.left() + w * 0.74, box.top() + w * 0.50);
  triangle.lineTo(box.left() + w * 0.38, box.top() + w * 0.72);
  triangle.closeSubpath();
  p.fillPath(square.subtracted(triangle), gradient);
}

QImage logo() {
  QImage image(976, 240, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  draw_mark(p, QRectF(16, 24, 192, 192));
  QFont font(QStringLiteral("Inter"));
  font.setPixelSize(150);
  font.setWeight(QFont::DemiBold);
  p.setFont(font);
  p.setPen(QColor("#EDEDED"));
  p.drawText(QRectF(240, 0, 736, 240), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Torvaline"));
  return image;
}

QImage icon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  draw_mark(p, QRectF(0, 0, size, size));
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  if (!logo().save(folder.filePath(QStringLiteral("logo-transparent.png")))) return 1;
  // The ICO writer keeps the last image written; 256 pixels serves every size.
  QImageWriter writer(folder.filePath(QStringLiteral("icon.ico")), "ico");
  return writer.write(icon(256)) ? 0 : 1;
}
