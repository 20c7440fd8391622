/*
 * Builds one mixer strip and keeps its slider, linear gain, dB text and MIDI button in step. Moves
 * by the user and by apply_midi_value go through the slider's signal to _on_slider, which emits
 * gain_changed. set_gain and follow block that signal and update the strip silently, so a change
 * coming from outside is not sent back. A learn starts with a click that emits
 * midi_learn_requested and ends with assign_midi_cc, cancel_learning or a second click.
 */
#include "ui/console/fader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "ui/console/gain_law.h"
#include "ui/console/vu_meter.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

}  // namespace

// label and is_master are set before _build_ui runs, because it reads both for the text, the
// weight and the colour.
Fader::Fader(const QString& label_text, bool master, QWidget* parent)
    : QWidget(parent), label(label_text), is_master(master) {
  _build_ui();
}

void Fader::_build_ui() {
  const QString colour = QString::fromLatin1(is_master ? MASTER_COLOUR : CHANNEL_COLOUR);
  // Installing the layout on this widget makes the parentless widgets added below its children, so
  // they are deleted with the fader.
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(4, 6, 4, 6);
  box->setSpacing(4);
  box->setAlignment(Qt::AlignHCenter);

  _label_widget = new QLabel(label);
  _label_widget->setAlignment(Qt::AlignHCenter);
  QFont font = _label_widget->font();
  font.setPointSize(9);
  font.setBold(is_master);
  _label_widget->setFont(font);
  box->addWidget(_label_widget);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  _slider = new QSlider(Qt::Vertical);
  _slider->setRange(0, 100);
  _slider->setValue(100);  // before the connection: building emits nothing
  _slider->setFixedWidth(28);
  _slider->setMinimumHeight(160);
  _slider->setStyleSheet(_slider_style(colour));
  row->addWidget(_slider);
  _vu = new VUMeter;
  row->addWidget(_vu);
  box->addLayout(row);

  _db_lbl = new QLabel(QStringLiteral("0.0"));
  _db_lbl->setAlignment(Qt::AlignHCenter);
  _db_lbl->setFixedWidth(44);
  box->addWidget(_db_lbl, 0, Qt::AlignHCenter);

  _midi_btn = new QPushButton(QStringLiteral("MIDI"));
  _midi_btn->setFixedSize(48, 22);
  _midi_btn->setCheckable(true);
  box->addWidget(_midi_btn, 0, Qt::AlignHCenter);
  // Needs the label, the dB text and the button to exist already, so it comes after all three.
  restyle();

  connect(_slider, &QSlider::valueChanged, this, &Fader::_on_slider);
  connect(_midi_btn, &QPushButton::clicked, this, &Fader::_on_midi_btn);
}

// Can be called again after a theme change, as it reads the palette each time. The slider's style
// is not renewed here: it is set once, at building.
void Fader::restyle() {
  // The name keeps its hue, darkened on a light theme until it reads.
  _label_widget->setStyleSheet(
      QStringLiteral("color: %1;").arg(QString::fromStdString(lisible(is_master ? MASTER_COLOUR : CHANNEL_COLOUR))));
  _db_lbl->setStyleSheet(QStringLiteral("font-size: 10px; font-family: 'Courier New'; color: %1;").arg(qs(c("text_dim"))));
  _midi_btn->setStyleSheet(_midi_btn_style());
}

QString Fader::_slider_style(const QString& colour) {
  return QStringLiteral(
             "QSlider::groove:vertical { background: #1a1a2a; width: 8px; border-radius: 4px; }"
             "QSlider::handle:vertical { background: %1; width: 32px; height: 14px; margin: -7px -12px; "
             "border-radius: 5px; border: 1px solid rgba(255,255,255,30); }"
             "QSlider::handle:vertical:hover { background: #ffffff; border: 2px solid %1; }"
             "QSlider::sub-page:vertical { background: transparent; }"
             "QSlider::add-page:vertical { background: qlineargradient(x1:0, y1:1, x2:0, y2:0, "
             "stop:0 rgba(80,80,80,120), stop:1 %2); border-radius: 4px; }")
      .arg(colour, colour + QStringLiteral("55"));
}

// Learning takes precedence over an assigned controller, so a strip that is being reassigned shows
// the learning colours. Callers update _learning and _midi_cc first, then apply this style.
QString Fader::_midi_btn_style() const {
  QString background, text, border;
  if (_learning) {
    background = QStringLiteral("rgba(255,80,80,80)");
    text = QStringLiteral("#ff8888");
    border = QStringLiteral("#ff4444");
  } else if (_midi_cc) {
    background = QStringLiteral("rgba(140,47,201,60)");
    text = QStringLiteral("#c060ff");
    border = QStringLiteral("rgba(140,47,201,120)");
  } else {
    background = QStringLiteral("rgba(255,255,255,8)");
    text = qs(c("text_muted"));
    border = QStringLiteral("rgba(255,255,255,15)");
  }
  return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 3px; "
                        "font-size: 9px; }")
      .arg(background, text, border);
}

// The slider holds whole steps from 0 to 100, so its position may only approximate the gain.
// Without the block, _on_slider would replace the exact value with the one derived from the step,
// and emit it.
void Fader::set_gain(double lin) {
  _slider->blockSignals(true);
  _slider->setValue(_lin_to_slider(lin));
  _slider->blockSignals(false);
  _gain = lin;
  _db_lbl->setText(QString::fromStdString(_fmt_db(lin)));
}

void Fader::set_label(const QString& text) {
  label = text;
  _label_widget->setText(text);
}

// setChecked does not emit clicked, so _on_midi_btn does not run and no cancel signal goes out.
// The number is stored first because both the text and the style read it.
void Fader::assign_midi_cc(int cc) {
  _midi_cc = cc;
  _learning = false;
  _midi_btn->setChecked(false);
  _show_button_text();
  _midi_btn->setStyleSheet(_midi_btn_style());
}

// Scales 0..127 to 0..100 and cuts the fraction: 64 gives 50, 127 gives 100. Signals stay on, so a
// changed position emits gain_changed as a hand move would; an unchanged one emits nothing.
void Fader::apply_midi_value(int val) { _slider->setValue(static_cast<int>(val / 127.0 * 100)); }

// Keeps any controller assigned earlier, so the button goes back to "CC7", for example, rather
// than "MIDI".
void Fader::cancel_learning() {
  _midi_btn->setChecked(false);
  _learning = false;
  _midi_btn->setStyleSheet(_midi_btn_style());
  _show_button_text();
}

// Copies the leader's gain as well as its position, so a gain lying between two slider steps is
// carried over exactly.
void Fader::follow(const Fader& leader) {
  _slider->blockSignals(true);
  _slider->setValue(leader._slider->value());
  _gain = leader.gain();
  _db_lbl->setText(QString::fromStdString(_fmt_db(leader.gain())));
  _slider->blockSignals(false);
}

void Fader::_on_slider(int val) {
  _gain = _slider_to_lin(val);
  _db_lbl->setText(QString::fromStdString(_fmt_db(_gain)));
  emit gain_changed(_gain);
}

void Fader::_on_midi_btn() {
  // The button has already toggled when clicked arrives, so isChecked gives the new state.
  _learning = _midi_btn->isChecked();
  _midi_btn->setStyleSheet(_midi_btn_style());
  if (_learning) {
    _midi_btn->setText(QStringLiteral("..."));
    emit midi_learn_requested(this);
  } else {
    _show_button_text();
    emit midi_learn_cancelled(this);
  }
}

void Fader::_show_button_text() {
  _midi_btn->setText(_midi_cc ? QStringLiteral("CC%1").arg(*_midi_cc) : QStringLiteral("MIDI"));
}

}  // namespace tvx::ui
