/*
 * Builds the two zoom icons by passing a drawing lambda to drawn_icon, which settles pixel ratio
 * and colour, prepares a transparent pixmap and scales the painter. Coordinates and pen widths are
 * grid units, so a shape is described once for every size and ratio.
 */
#include "ui/timeline/timeline_icons.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPixmap>

#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

// Draws on a 100 x 100 grid covering the icon, at the application's pixel ratio.
template <class Draw>
QIcon drawn_icon(const QString& couleur, int taille, double dpr, Draw&& draw) {
  // Written as a negation so that a NaN ratio also takes this branch.
  if (!(dpr > 0.0)) {
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    dpr = app ? app->devicePixelRatio() : 1.0;
  }
  // The pixmap counts device pixels, cut to a whole number: size 16 at ratio 1.25 gives 20.
  const int side = static_cast<int>(taille * dpr);
  QPixmap pixmap(side, side);
  // Set before the painter opens, so that drawing uses logical units.
  pixmap.setDevicePixelRatio(dpr);
  // A new pixmap has undefined contents until filled.
  pixmap.fill(Qt::transparent);
  QColor colour;
  if (!couleur.isEmpty()) {
    colour = QColor(couleur);
  } else {
    const std::string_view key = c("text_pri");
    colour = QColor(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
  }
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // At size 16 the scale is 0.16, and a pen of 13 becomes about 2 logical pixels.
  p.scale(taille / 100.0, taille / 100.0);
  draw(p, colour);
  p.end();
  return QIcon(pixmap);
}

QPen pen(const QColor& colour, double width) {
  QPen result(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  return result;
}

}  // namespace

QIcon icone_loupe(const QString& signe, const QString& couleur, int taille, double dpr) {
  return drawn_icon(couleur, taille, dpr, [&signe](QPainter& p, const QColor& colour) {
    p.setPen(pen(colour, 13));
    p.drawLine(QPointF(62, 62), QPointF(88, 88));
    p.setPen(pen(colour, 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(40, 40), 28, 28);
    // The plus is this bar and the upright below; the minus is this bar alone.
    if (signe == QLatin1String("+") || signe == QLatin1String("-")) p.drawLine(QPointF(26, 40), QPointF(54, 40));
    if (signe == QLatin1String("+")) p.drawLine(QPointF(40, 26), QPointF(40, 54));
  });
}

QIcon icone_ajuster(const QString& couleur, int taille, double dpr) {
  return drawn_icon(couleur, taille, dpr, [](QPainter& p, const QColor& colour) {
    p.setPen(pen(colour, 11));
    p.drawLine(QPointF(7, 16), QPointF(7, 84));
    p.drawLine(QPointF(93, 16), QPointF(93, 84));
    p.setPen(pen(colour, 10));
    p.drawLine(QPointF(30, 50), QPointF(70, 50));
    p.drawLine(QPointF(22, 50), QPointF(38, 36));
    p.drawLine(QPointF(22, 50), QPointF(38, 64));
    p.drawLine(QPointF(78, 50), QPointF(62, 36));
    p.drawLine(QPointF(78, 50), QPointF(62, 64));
  });
}

}  // namespace tvx::ui
