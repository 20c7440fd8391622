/*
 * Keeps widget-level styling in step with the theme and recolours a logo's grey lettering when it
 * would not stand out. The following is done by an event filter that lives as long as its context
 * object. The logo is handled in two passes: the first averages the solid grey pixels to judge
 * contrast, the second repaints the grey ones only if that average falls short.
 */
#include "ui/toolkit/themed.h"

#include <algorithm>
#include <string>

#include <QEvent>
#include <QWidget>
#include <fmt/format.h>

#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

// Restyles on the watched widget's first polish and on each change of its style.
class ThemeFollower final : public QObject {
 public:
  ThemeFollower(QWidget* watched, QObject* context, std::function<void()> restyle)
      : QObject(context), restyle_(std::move(restyle)) {
    watched->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) restyle_();
    // The event is only observed; returning true would keep the widget from handling its own
    // polish or style change.
    return false;
  }

 private:
  std::function<void()> restyle_;
};

// Greys, anti-aliased edges included: the channels lie close together. The mark's
// colours lie far apart.
constexpr int GREY_SPREAD = 40;
constexpr int OPAQUE = 250;

bool is_grey(QRgb pixel) {
  const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
  return std::max({r, g, b}) - std::min({r, g, b}) <= GREY_SPREAD;
}

}  // namespace

void follow_theme(QWidget* watched, QObject* context, std::function<void()> restyle) {
  // Not a leak: the context is the QObject parent and deletes the follower, which also ends the
  // filter.
  new ThemeFollower(watched, context, std::move(restyle));
}

void follow_theme_sheet(QWidget* widget, std::function<QString()> sheet) {
  const auto apply = [widget, sheet = std::move(sheet)] {
    const QString text = sheet();
    // Setting a sheet raises another StyleChange, which calls this again; the equal text then
    // stops the cycle.
    if (widget->styleSheet() != text) widget->setStyleSheet(text);
  };
  apply();
  follow_theme(widget, widget, apply);
}

QImage readable_wordmark(const QImage& logo, std::string_view background) {
  QImage image = logo.convertToFormat(QImage::Format_ARGB32);
  long long sum[3] = {0, 0, 0};
  long long count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Translucent edge pixels are left out of the average, but the second pass recolours them.
      if (qAlpha(line[x]) < OPAQUE || !is_grey(line[x])) continue;
      sum[0] += qRed(line[x]);
      sum[1] += qGreen(line[x]);
      sum[2] += qBlue(line[x]);
      ++count;
    }
  }
  if (count == 0) return logo;
  const std::string ink = fmt::format("#{:02x}{:02x}{:02x}", sum[0] / count, sum[1] / count, sum[2] / count);
  if (contraste(ink, background) >= CONTRASTE_TEXTE) return logo;

  const QColor readable(QString::fromStdString(lisible(ink, {std::string(background)})));
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) == 0 || !is_grey(line[x])) continue;
      // Keeping each pixel's alpha preserves the smooth edges of the letters.
      line[x] = qRgba(readable.red(), readable.green(), readable.blue(), qAlpha(line[x]));
    }
  }
  return image;
}

}  // namespace tvx::ui
