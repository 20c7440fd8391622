// One console fader: a name, a vertical slider 0 to 100 on the square gain law, its
// level meter, a decibel readout and a MIDI-learn button. It owns no sound: an
// operator's move (mouse, keyboard, learnt controller) is reported by gain_changed;
// every value from elsewhere comes through set_gain, which never signals, so nothing
// is echoed back.
//
// GUI thread only.
#pragma once

#include <optional>

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

namespace tvx::ui {

class VUMeter;

class Fader : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* MASTER_COLOUR = "#c060ff";
  static constexpr const char* CHANNEL_COLOUR = "#f5a623";

  explicit Fader(const QString& label, bool is_master = false, QWidget* parent = nullptr);

  // Shows a gain without emitting anything; the gain is kept as given.
  void set_gain(double lin);
  void set_label(const QString& text);
  double gain() const { return _gain; }
  std::optional<int> midi_cc() const { return _midi_cc; }
  bool learning() const { return _learning; }
  void assign_midi_cc(int cc);
  // A controller value 0 to 127 moves the slider as the operator would.
  void apply_midi_value(int val);
  // Ends a learn that another fader's learn replaces; emits nothing.
  void cancel_learning();
  // Takes the leader's position and gain silently: the follower of a linked pair.
  void follow(const Fader& leader);
  // The name (its own hue, made readable on the theme), the readout and the MIDI button
  // in the active theme's colours.
  void restyle();

  QString label;
  const bool is_master;

  QLabel* _label_widget = nullptr;
  QSlider* _slider = nullptr;
  VUMeter* _vu = nullptr;
  QLabel* _db_lbl = nullptr;
  QPushButton* _midi_btn = nullptr;

  static QString _slider_style(const QString& colour);
  QString _midi_btn_style() const;

 signals:
  void gain_changed(double gain);
  void midi_learn_requested(tvx::ui::Fader* fader);
  // The operator clicked the learning button again: the console stops waiting.
  void midi_learn_cancelled(tvx::ui::Fader* fader);

 private:
  void _build_ui();
  void _on_slider(int val);
  void _on_midi_btn();
  void _show_button_text();

  double _gain = 1.0;
  std::optional<int> _midi_cc;
  bool _learning = false;
};

}  // namespace tvx::ui
