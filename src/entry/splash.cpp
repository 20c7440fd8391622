/*
 * Draws the start-up splash and picks its messages. _create_splash paints the fixed part once and
 * returns that image beside the window; the caller keeps it and passes it to _splash_progress for
 * each step, which paints bar and message on a fresh copy. Because each frame starts from the
 * untouched base, an earlier message or a longer bar never shows through.
 */
#include "entry/splash.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <random>

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QSplashScreen>

namespace tvx::entry {
namespace {

constexpr int SPLASH_W = 400;
constexpr int SPLASH_H = 300;
constexpr int VERSION_H = 24;

}  // namespace

std::array<std::string_view, 4> draw_splash_messages() {
  // The device's entropy mixed with the clock, so that each run draws differently even
  // where the device is deterministic.
  std::random_device device;
  std::seed_seq seed{device(), device(),
                     static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
  std::mt19937 generator(seed);
  std::array<std::size_t, SPLASH_MESSAGES.size()> order{};
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::array<std::string_view, 4> drawn{};
  // The first four steps of a Fisher-Yates shuffle: a uniform draw in random order.
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    // Picks from position i onwards, so entries already drawn, which sit before i, cannot come up
    // again. For i = 0 the range is 0 to 36, for i = 3 it is 3 to 36.
    std::uniform_int_distribution<std::size_t> pick(i, order.size() - 1);
    std::swap(order[i], order[pick(generator)]);
    drawn[i] = SPLASH_MESSAGES[order[i]];
  }
  return drawn;
}

std::pair<std::unique_ptr<QSplashScreen>, QPixmap> _create_splash(const QString& assets_dir, const QString& version) {
  QPixmap base(SPLASH_W, SPLASH_H);
  base.fill(QColor("#0d0d0d"));
  {
    // The inner block ends the painter before the pixmap is handed on; a pixmap should not be
    // copied while it is being painted.
    QPainter painter(&base);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QString logo_path = QDir(assets_dir).filePath("logo-transparent.png");
    if (QFileInfo::exists(logo_path)) {
      const QPixmap logo = QPixmap(logo_path).scaledToWidth(200, Qt::SmoothTransformation);
      // The file may exist and still not be a readable image; the splash then has no logo.
      if (!logo.isNull()) {
        const int x = static_cast<int>(std::floor((SPLASH_W - logo.width()) / 2.0));
        // Centred in the height left above the version strip: a logo 100 high gets (300 - 100 -
        // 24) / 2 = 88. One taller than 276 gets a negative y and is cut at the top.
        const int y = static_cast<int>(std::floor((SPLASH_H - logo.height() - VERSION_H) / 2.0));
        painter.drawPixmap(x, y, logo);
      }
    }
    QFont font;
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(QColor("#555"));
    // The strip runs from y = 268 to 292, leaving 8 pixels below it.
    painter.drawText(QRect(0, SPLASH_H - VERSION_H - 8, SPLASH_W, VERSION_H), Qt::AlignHCenter | Qt::AlignVCenter,
                     "v" + version);
  }
  auto splash = std::make_unique<QSplashScreen>(base, Qt::WindowStaysOnTopHint);
  splash->setWindowFlag(Qt::FramelessWindowHint);
  return {std::move(splash), base};
}

void _splash_progress(QSplashScreen& splash, const QPixmap& base_px, double fraction, const QString& message) {
  const int w = base_px.width();
  const int h = base_px.height();
  QPixmap frame = base_px.copy();
  {
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    const int bar_x = 40;
    // On the 300-high base the bar lies at 244 to 248, clear of the version strip at 268; the
    // message takes 224 to 240 above it.
    const int bar_y = h - 56;
    const int bar_w = w - 80;
    const int bar_h = 4;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#2a2a2a"));
    painter.drawRoundedRect(QRectF(bar_x, bar_y, bar_w, bar_h), 2, 2);
    // The track is 320 wide on the 400-wide base, so a fraction of 0.1 fills 32 pixels. At 0 only
    // the empty track is seen.
    const int fill_w = static_cast<int>(bar_w * std::max(0.0, std::min(1.0, fraction)));
    if (fill_w > 0) {
      // Spans the whole track, so a short fill shows only the start of the gradient.
      QLinearGradient gradient(bar_x, 0, bar_x + bar_w, 0);
      gradient.setColorAt(0.0, QColor("#7C3AED"));
      gradient.setColorAt(1.0, QColor("#F5A623"));
      painter.setBrush(gradient);
      painter.drawRoundedRect(QRectF(bar_x, bar_y, fill_w, bar_h), 2, 2);
    }
    QFont font;
    font.setPointSize(8);
    painter.setFont(font);
    painter.setPen(QColor("#777"));
    painter.drawText(QRect(0, bar_y - 20, w, 16), Qt::AlignHCenter, message);
  }
  splash.setPixmap(frame);
}

}  // namespace tvx::entry
