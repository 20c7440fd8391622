// The narrow level meter beside each console fader: a bar proportional to the linear
// peak amplitude, a held peak mark and lines at fixed decibel values. It has no timer:
// the rate of set_level calls (the console's 33 ms refresh) sets the hold's length.
//
// GUI thread only.
#pragma once

#include <array>

#include <QWidget>

namespace tvx::ui {

class VUMeter : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::array<int, 7> _MARKS{0, -3, -6, -10, -20, -40, -60};
  // Calls a held peak outlives before any input replaces it.
  static constexpr int PEAK_HOLD_CALLS = 40;

  explicit VUMeter(QWidget* parent = nullptr);

  void set_level(double linear);
  double level() const { return _level; }
  double peak() const { return _peak; }

  // The peak mark's colour for a held peak.
  static const char* peak_colour(double peak);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double _level = 0.0;
  double _peak = 0.0;
  int _peak_timer = 0;
};

}  // namespace tvx::ui
