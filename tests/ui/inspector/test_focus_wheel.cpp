/*
 * Sends hand-built wheel and double-click events to the inspector's sliders, combo box and band
 * fader and checks where they end up. A wheel turn over an unfocused control has to pass through
 * to the scroll area around it, while a focused control keeps the turn for itself. The band fader
 * is checked for its conversion between values and slider positions, and for staying silent when
 * code fills it. The wheel test needs a shown, active window because it depends on keyboard focus;
 * the others work on widgets that are not shown.
 */
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "ui/inspector/focus_wheel.h"

namespace tvx::ui {
namespace {

// A turn as the window system delivers it: only such a one travels on to the parents
// when the control ignores it (sendEvent would mark it synthetic).
void wheel_down(QWidget& target) {
  const QPointF local(target.width() / 2.0, target.height() / 2.0);
  // An angle delta of -120 is one notch of an ordinary wheel, turned down.
  QWheelEvent event(local, target.mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&event);
  QApplication::instance()->notify(&target, &event);
}

// Sends the double-click event alone, without the press and release that come with a real one, so
// any movement seen comes from the double-click handler.
void double_click(QWidget& target) {
  const QPointF local(target.width() / 2.0, target.height() / 2.0);
  QMouseEvent event(QEvent::MouseButtonDblClick, local, target.mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&target, &event);
}

TEST(FocusWheel, UnfocusedSliderScrollsThePage) {
  QScrollArea page;
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  auto* slider = new FocusWheelSlider(Qt::Horizontal);
  slider->setRange(0, 100);
  slider->setValue(50);
  auto* combo = new FocusWheelComboBox;
  combo->addItems({"a", "b", "c"});
  combo->setCurrentIndex(1);
  layout->addWidget(slider);
  layout->addWidget(combo);
  // Makes the content far taller than the 200-pixel page; without it the scroll bar would have no
  // range and could not show that the turn arrived.
  layout->addSpacing(3000);
  page.setWidget(content);
  page.resize(300, 200);
  page.show();
  page.activateWindow();
  // A widget reports focus only while its window is active, so the focus checks below mean nothing
  // before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page, 10000));
  // Keeps the focus off both controls for the first turn.
  page.setFocus();

  QScrollBar* bar = page.verticalScrollBar();
  const struct {
    const char* name;
    QWidget* control;
    std::function<int()> value;
  } cases[] = {{"slider", slider, [&] { return slider->value(); }},
               {"combo", combo, [&] { return combo->currentIndex(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bar->setValue(0);
    const int before = c.value();
    wheel_down(*c.control);
    EXPECT_EQ(c.value(), before);
    EXPECT_GT(bar->value(), 0);
    EXPECT_FALSE(c.control->hasFocus());  // the wheel never gives focus

    // Same turn, now with focus: the value moves and the page stays. Both controls start mid-range
    // (50 of 100, the second of three items), so a step in either direction can be seen.
    c.control->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(c.control->hasFocus());
    bar->setValue(0);
    wheel_down(*c.control);
    EXPECT_NE(c.value(), before);
    EXPECT_EQ(bar->value(), 0);
    // Hands the focus back so that the next case starts with its control unfocused.
    page.setFocus();
  }
  EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
}

TEST(FocusWheel, BandFaderKeepsTenthsRoundedHalfToEvenAndEmitsOnlyForMoves) {
  EQBandFader band(-12.0, 12.0, 0.0, "1k");
  QSignalSpy changed(&band, &EQBandFader::valueChanged);
  EXPECT_EQ(band._slider->minimum(), -120);
  EXPECT_EQ(band._slider->maximum(), 120);
  EXPECT_EQ(band._slider->value(), 0);
  EXPECT_EQ(band._value_lbl->text(), "+0.0");

  // Ties go to the even tenth: 0.25 is 2.5 tenths and lands on 2, 0.35 is 3.5 tenths and lands on
  // 4. The label is not made from the position: 0.35 is stored slightly below its decimal value
  // and prints as +0.3, while value() reads position 4 and gives 0.4.
  const struct {
    double set;
    int position;
    const char* label;
    double value;
  } fills[] = {{3.14, 31, "+3.1", 3.1}, {0.25, 2, "+0.2", 0.2}, {0.35, 4, "+0.3", 0.4}, {-0.25, -2, "-0.2", -0.2},
               {-12.0, -120, "-12.0", -12.0}};
  for (const auto& f : fills) {
    SCOPED_TRACE(f.set);
    band.setValue(f.set);
    EXPECT_EQ(band._slider->value(), f.position);
    EXPECT_EQ(band._value_lbl->text(), f.label);
    EXPECT_DOUBLE_EQ(band.value(), f.value);
  }
  // None of the five fills above may signal, or loading a cue would look like an edit.
  EXPECT_EQ(changed.count(), 0);

  band._slider->setValue(-35);  // as a drag or the keyboard moves it
  ASSERT_EQ(changed.count(), 1);
  EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), -3.5);
  EXPECT_EQ(band._value_lbl->text(), "-3.5");
}

TEST(FocusWheel, DoubleClickTakesTheSliderBackToItsResetPosition) {
  EQBandFader band(-12.0, 12.0, 0.0, "1k");
  band.resize(40, 160);
  QSignalSpy band_changed(&band, &EQBandFader::valueChanged);
  band.setValue(-5.0);
  band.set_reset_value(3.0);
  EXPECT_EQ(band._slider->value(), -50);  // the reset value alone moves nothing
  double_click(*band._slider);
  // The reset value 3.0 is position 30. Unlike setValue() on the fader, this move counts as the
  // user's and emits.
  EXPECT_EQ(band._slider->value(), 30);
  double_click(*band._slider);  // already there: nothing more
  ASSERT_EQ(band_changed.count(), 1);
  EXPECT_DOUBLE_EQ(band_changed.at(0).at(0).toDouble(), 3.0);

  RateSlider rate;
  rate.resize(200, 20);
  EXPECT_EQ(rate.minimum(), 25);
  EXPECT_EQ(rate.maximum(), 400);
  rate.setValue(250);
  QSignalSpy rate_changed(&rate, &QSlider::valueChanged);
  // The first double-click goes from 250 to 100; the second finds the slider already there, so
  // only one signal comes.
  double_click(rate);
  double_click(rate);
  ASSERT_EQ(rate_changed.count(), 1);
  EXPECT_EQ(rate_changed.at(0).at(0).toInt(), 100);
}

}  // namespace
}  // namespace tvx::ui
