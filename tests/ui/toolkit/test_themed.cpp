// Own looks that follow the theme: restyling when a widget is first shown and at each
// new application style sheet; a logo's grey wordmark made readable on the background.
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

#include "ui/toolkit/palette.h"
#include "ui/toolkit/stylesheet.h"
#include "ui/toolkit/themed.h"

namespace tvx::ui {
namespace {

class Themed : public ::testing::Test {
 protected:
  void TearDown() override { apply_theme("dark"); }
};

TEST_F(Themed, RestylesWhenShownAndAtEachThemeChangeUntilItsContextGoes) {
  apply_theme("dark");
  QWidget watched;
  auto* label = new QLabel(QStringLiteral("Torvaline"), &watched);
  auto context = std::make_unique<QObject>();
  int restyles = 0;
  follow_theme(&watched, context.get(), [&] {
    ++restyles;
    label->setStyleSheet(QStringLiteral("color: ") + QString::fromUtf8(c("text_muted").data()));
  });
  EXPECT_EQ(restyles, 0);
  watched.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&watched));
  const int shown = restyles;
  EXPECT_GE(shown, 1);
  EXPECT_TRUE(label->styleSheet().endsWith(QStringLiteral("#878787")));

  apply_theme("day");
  EXPECT_GT(restyles, shown);
  EXPECT_TRUE(label->styleSheet().endsWith(QStringLiteral("#626262"))) << label->styleSheet().toStdString();

  context.reset();
  const int before = restyles;
  apply_theme("grey");
  EXPECT_EQ(restyles, before);
}

// A logo in the program's manner: a coloured mark, a light grey wordmark with soft edges.
QImage logo() {
  QImage image(40, 10, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) image.setPixel(x, y, qRgba(0x7c, 0x3a, 0xed, 255));
    for (int x = 20; x < 40; ++x) image.setPixel(x, y, qRgba(0xed, 0xed, 0xed, x == 20 ? 100 : 255));
  }
  return image;
}

TEST_F(Themed, TheWordmarkIsRecolouredOnlyWhereItWouldNotRead) {
  const QImage original = logo();
  set_theme("dark");
  EXPECT_EQ(readable_wordmark(original, c("bg_base")), original);

  set_theme("day");
  const QImage day = readable_wordmark(original, c("bg_base"));
  const QColor ink(QString::fromStdString(lisible("#ededed", {std::string(c("bg_base"))})));
  EXPECT_NE(ink, QColor(0xed, 0xed, 0xed));
  EXPECT_GE(contraste(ink.name().toStdString(), c("bg_base")), CONTRASTE_TEXTE);
  EXPECT_EQ(day.pixel(30, 5), ink.rgba()) << "the wordmark";
  EXPECT_EQ(qAlpha(day.pixel(20, 5)), 100) << "its soft edge keeps its transparency";
  EXPECT_EQ(QColor::fromRgba(day.pixel(20, 5)).rgb(), ink.rgb());
  EXPECT_EQ(day.pixel(5, 5), original.pixel(5, 5)) << "the mark";
  EXPECT_EQ(qAlpha(day.pixel(15, 5)), 0);

  // Nothing grey and opaque: nothing to read, nothing moves.
  QImage mark_only = original.copy(0, 0, 15, 10);
  EXPECT_EQ(readable_wordmark(mark_only, c("bg_base")), mark_only);
}

}  // namespace
}  // namespace tvx::ui
