// The small controls the inspector's shared sections and media pages are made of.
// The settings area scrolls under the wheel, so a slider or drop-down list the pointer
// merely passes over must not change a cue's setting: these take the wheel only while
// they have keyboard focus and otherwise leave it to the scrolling panel.
//
// GUI thread only.
#pragma once

#include <QComboBox>
#include <QSlider>
#include <QWidget>

class QLabel;
class QMouseEvent;
class QString;
class QWheelEvent;

namespace tvx::ui {

// A slider that steps under the wheel only with keyboard focus.
class FocusWheelSlider : public QSlider {
 public:
  using QSlider::QSlider;

 protected:
  void wheelEvent(QWheelEvent* event) override;
};

// A drop-down list that changes item under the wheel only with keyboard focus, and
// never takes focus from the wheel itself (Qt's default policy would).
class FocusWheelComboBox : public QComboBox {
 public:
  explicit FocusWheelComboBox(QWidget* parent = nullptr);

 protected:
  void wheelEvent(QWheelEvent* event) override;
};

// The vertical slider of one equaliser band; a double-click takes it back to its
// reset position, as on a mixing console.
class EQBandSlider : public FocusWheelSlider {
 public:
  explicit EQBandSlider(QWidget* parent = nullptr);

  int _default_raw = 0;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Playback rate in hundredths of the normal speed, 25 to 400; no zero (pausing is the
// pause command's job). A double-click takes it back to normal speed.
class RateSlider : public FocusWheelSlider {
 public:
  explicit RateSlider(QWidget* parent = nullptr);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// One band of the graphic equaliser: value above, slider, frequency below. Offers the
// operations and signal of DragDoubleSpinBox (value, setValue, valueChanged,
// set_reset_value) so a form reads and connects both kinds alike.
class EQBandFader : public QWidget {
  Q_OBJECT

 public:
  // Slider positions per unit of the value: one position is 0.1 dB.
  static constexpr int SCALE = 10;

  EQBandFader(double lo, double hi, double default_value, const QString& freq_label,
              QWidget* parent = nullptr);

  double value() const;
  // Fills the band without emitting anything, so a page can show a stored value
  // without running its own handlers.
  void setValue(double v);
  // The position a double-click takes back; the current position stays.
  void set_reset_value(double v);

  EQBandSlider* _slider = nullptr;
  QLabel* _value_lbl = nullptr;

 signals:
  // The new value in units, after every position change other than setValue.
  void valueChanged(double value);

 private:
  void _on_slider_changed(int raw);
};

// The slider position of a value: round(v × SCALE), a tie going to the even neighbour.
int band_position(double v);

}  // namespace tvx::ui
