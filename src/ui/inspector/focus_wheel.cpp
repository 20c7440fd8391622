/*
 * Lets sliders and lists react to the wheel only with keyboard focus, and keeps a band's number
 * and slider in step. Sliders hold whole positions: band_position turns a value into one, and
 * dividing by SCALE turns it back. An operator's move runs from the slider through
 * _on_slider_changed, which rewrites the label and emits the band's own signal, while setValue
 * writes both silently.
 */
#include "ui/inspector/focus_wheel.h"

#include <cmath>

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <fmt/format.h>

#include "core/models/json_values.h"
#include "i18n/i18n.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

QString signed_one_decimal(double v) { return QString::fromStdString(fmt::format("{:+.1f}", v)); }

}  // namespace

// 0.25 scales to 2.5 and lands on position 2; 0.75 scales to 7.5 and lands on 8.
int band_position(double v) { return static_cast<int>(round_half_even(v * EQBandFader::SCALE, 0)); }

void FocusWheelSlider::wheelEvent(QWheelEvent* event) {
  if (hasFocus()) {
    QSlider::wheelEvent(event);
    return;
  }
  // An ignored wheel event travels on to the parent widget, which is how the panel still scrolls.
  event->ignore();
}

FocusWheelComboBox::FocusWheelComboBox(QWidget* parent) : QComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }

void FocusWheelComboBox::wheelEvent(QWheelEvent* event) {
  if (hasFocus()) {
    QComboBox::wheelEvent(event);
    return;
  }
  event->ignore();
}

EQBandSlider::EQBandSlider(QWidget* parent) : FocusWheelSlider(Qt::Vertical, parent) {}

void EQBandSlider::mouseDoubleClickEvent(QMouseEvent* event) {
  // An ordinary setValue, so the reset is reported through valueChanged like a drag.
  setValue(_default_raw);
  event->accept();
}

RateSlider::RateSlider(QWidget* parent) : FocusWheelSlider(Qt::Horizontal, parent) {
  // Range before value: a new QSlider ends at 99 and would cut 100 down.
  setRange(25, 400);
  setValue(100);
}

void RateSlider::mouseDoubleClickEvent(QMouseEvent* event) {
  setValue(100);
  event->accept();
}

EQBandFader::EQBandFader(double lo, double hi, double default_value, const QString& freq_label, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);

  _value_lbl = new QLabel(signed_one_decimal(default_value), this);
  _value_lbl->setAlignment(Qt::AlignCenter);
  _value_lbl->setStyleSheet(QString::fromStdString(fmt::format("font-size: 9px; color: {};", c("text_sec"))));
  layout->addWidget(_value_lbl);

  _slider = new EQBandSlider(this);
  _slider->setRange(band_position(lo), band_position(hi));
  _slider->setValue(band_position(default_value));
  _slider->_default_raw = band_position(default_value);
  _slider->setFixedHeight(110);
  _slider->setToolTip(i18n::tr("Glisser  |  Double-clic pour réinitialiser"));
  // Connected after the initial value is set, so building a band emits nothing.
  connect(_slider, &QSlider::valueChanged, this, &EQBandFader::_on_slider_changed);
  layout->addWidget(_slider, 0, Qt::AlignHCenter);

  auto* freq = new QLabel(freq_label, this);
  freq->setAlignment(Qt::AlignCenter);
  freq->setStyleSheet(QStringLiteral("font-size: 9px;"));
  layout->addWidget(freq);
}

double EQBandFader::value() const { return static_cast<double>(_slider->value()) / SCALE; }

void EQBandFader::setValue(double v) {
  // With signals blocked the slot does not run, hence the label written by hand below. The
  // previous blocking state is restored, not simply switched off.
  const bool blocked = _slider->blockSignals(true);
  _slider->setValue(band_position(v));
  _slider->blockSignals(blocked);
  _value_lbl->setText(signed_one_decimal(v));
}

void EQBandFader::set_reset_value(double v) { _slider->_default_raw = band_position(v); }

void EQBandFader::_on_slider_changed(int raw) {
  const double v = static_cast<double>(raw) / SCALE;
  _value_lbl->setText(signed_one_decimal(v));
  emit valueChanged(v);
}

}  // namespace tvx::ui
