#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "entry/splash.h"
#include "i18n/i18n.h"

namespace tvx::entry {
namespace {

const QColor TRACK("#2a2a2a");
const QColor BACKGROUND("#0d0d0d");
constexpr int BAR_ROW = 245;  // the second of the bar's four rows

bool near(const QColor& a, const QColor& b, int tolerance = 24) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of the bar's row, across the track, that are not the track's colour.
int filled_width(const QImage& frame) {
  int filled = 0;
  for (int x = 40; x < 360; ++x)
    if (!near(frame.pixelColor(x, BAR_ROW), TRACK)) ++filled;
  return filled;
}

struct SplashTest : ::testing::Test {
  QTemporaryDir assets;  // no logo in it
  std::pair<std::unique_ptr<QSplashScreen>, QPixmap> made = _create_splash(assets.path(), "1.1.0");
  QSplashScreen& splash = *made.first;
  const QPixmap& base = made.second;

  QImage frame(double fraction, const QString& message = "Chargement...") {
    _splash_progress(splash, base, fraction, message);
    return splash.pixmap().toImage();
  }
};

TEST_F(SplashTest, TheBarFillsToTheStepsWidthsAndClamps) {
  const struct {
    double fraction;
    int width;
  } cases[] = {{0.1, 32}, {0.6, 192}, {0.85, 272}, {1.0, 320}, {0.0, 0}, {-0.5, 0}, {1.5, 320}, {0.003, 0}};
  for (const auto& c : cases) EXPECT_EQ(filled_width(frame(c.fraction)), c.width) << c.fraction;
  // A short fill shows only the violet start of the gradient; the full bar ends orange.
  EXPECT_TRUE(near(frame(0.1).pixelColor(50, BAR_ROW), QColor("#7C3AED"), 40));
  const QImage full = frame(1.0);
  EXPECT_TRUE(near(full.pixelColor(41, BAR_ROW), QColor("#7C3AED"), 40));
  EXPECT_TRUE(near(full.pixelColor(358, BAR_ROW), QColor("#F5A623"), 40));
}

TEST_F(SplashTest, FramesStartFromAnUntouchedBaseImage) {
  EXPECT_EQ(base.size(), QSize(400, 300));
  const QImage before = base.toImage();
  frame(0.6, "Premier message beaucoup plus long...");
  const QImage second = frame(0.6, "Court");
  EXPECT_EQ(base.toImage(), before);

  // Two frames in a row show what the second alone shows: nothing is left behind.
  auto [fresh, fresh_base] = _create_splash(assets.path(), "1.1.0");
  _splash_progress(*fresh, fresh_base, 0.6, "Court");
  EXPECT_EQ(fresh->pixmap().toImage(), second);
}

TEST_F(SplashTest, ComposesWithAndWithoutTheLogo) {
  // Without a logo: background above the version band, the version drawn in its band.
  const QImage plain = base.toImage();
  EXPECT_TRUE(near(plain.pixelColor(200, 120), BACKGROUND, 0));
  bool version_drawn = false;
  for (int y = 268; y < 292 && !version_drawn; ++y)
    for (int x = 150; x < 250; ++x) version_drawn |= !near(plain.pixelColor(x, y), BACKGROUND, 8);
  EXPECT_TRUE(version_drawn);

  // A 400 x 200 logo is scaled to 200 x 100 and centred above the version band (y 88).
  QImage logo(400, 200, QImage::Format_ARGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(QDir(assets.path()).filePath("logo-transparent.png")));
  const QImage with_logo = _create_splash(assets.path(), "1.1.0").second.toImage();
  EXPECT_TRUE(near(with_logo.pixelColor(101, 89), Qt::red, 0));
  EXPECT_TRUE(near(with_logo.pixelColor(298, 186), Qt::red, 0));
  EXPECT_TRUE(near(with_logo.pixelColor(98, 120), BACKGROUND, 0));
  EXPECT_TRUE(near(with_logo.pixelColor(200, 86), BACKGROUND, 0));
  EXPECT_TRUE(near(with_logo.pixelColor(200, 190), BACKGROUND, 0));
}

TEST(SplashMessages, FourDifferentEntriesOfTheTranslatedTable) {
  std::set<std::string_view> seen;
  for (int run = 0; run < 50; ++run) {
    const auto drawn = draw_splash_messages();
    const std::set<std::string_view> distinct(drawn.begin(), drawn.end());
    EXPECT_EQ(distinct.size(), 4u);
    for (std::string_view message : drawn) {
      EXPECT_NE(std::find(SPLASH_MESSAGES.begin(), SPLASH_MESSAGES.end(), message), SPLASH_MESSAGES.end());
      seen.insert(message);
    }
  }
  EXPECT_GT(seen.size(), 20u);  // 200 draws over 37 entries: a fixed draw would show 4

  EXPECT_EQ(i18n::tr("Réveil des lucioles...", "en"), "Waking up the fireflies...");
  for (std::string_view message : SPLASH_MESSAGES) {
    EXPECT_TRUE(message.ends_with("...")) << message;
    EXPECT_NE(i18n::tr(message, "en"), QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())))
        << message;
    EXPECT_EQ(i18n::tr(message, "fr"), QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
  }
}

}  // namespace
}  // namespace tvx::entry
