#include "ui/toolkit/drag_spin_box.h"

#include "i18n/i18n.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tvx::ui {

double drag_target(double press_value, double dy, double minimum, double maximum) {
  const double span = maximum - minimum;
  // The division first, as the figures the fields were tuned on were computed.
  return std::clamp(press_value + dy / DRAG_PIXELS * span, minimum, maximum);
}

template <class Base>
DragField<Base>::DragField(QWidget* parent) : Base(parent) {
  _drag_init();
  this->setToolTip(i18n::tr("Clic+glisser haut/bas  |  Double-clic pour saisir"));
}

// A page rebuilt from inside a drag's own valueChanged takes the field away before the
// release arrives; the application-wide cursor must not stay the resize arrow.
template <class Base>
DragField<Base>::~DragField() {
  if (_drag_active) QApplication::restoreOverrideCursor();
}

template <class Base>
void DragField<Base>::_drag_init() {
  _drag_y.reset();
  _drag_val.reset();
  _drag_active = false;
  _reset_value.reset();
  this->setFocusPolicy(Qt::StrongFocus);
  set_drag_mode(true);
}

template <class Base>
void DragField<Base>::set_drag_mode(bool on) {
  // In drag mode the editor lets presses and moves over the text reach the field.
  if (QLineEdit* editor = this->lineEdit()) editor->setAttribute(Qt::WA_TransparentForMouseEvents, on);
}

template <class Base>
bool DragField<Base>::_is_text_empty(const QString& text) const {
  QString rest = text;
  const QString suffix = this->suffix();
  const QString prefix = this->prefix();
  if (!suffix.isEmpty() && rest.endsWith(suffix)) rest.chop(suffix.size());
  if (!prefix.isEmpty() && rest.startsWith(prefix)) rest.remove(0, prefix.size());
  return rest.trimmed().isEmpty();
}

template <class Base>
void DragField<Base>::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    _drag_y = event->globalPosition().y();
    _drag_val = this->value();
    _drag_active = false;
  }
  Base::mousePressEvent(event);
  // A press leaves the field in drag mode: no focus, nothing selected.
  if (QLineEdit* editor = this->lineEdit()) {
    editor->clearFocus();
    editor->deselect();
  }
}

template <class Base>
void DragField<Base>::mouseMoveEvent(QMouseEvent* event) {
  if (_drag_y && (event->buttons() & Qt::LeftButton)) {
    const double dy = *_drag_y - event->globalPosition().y();
    if (!_drag_active && std::abs(dy) >= DRAG_THRESHOLD) {
      _drag_active = true;
      QApplication::setOverrideCursor(Qt::SizeVerCursor);
    }
    if (_drag_active) {
      const double target = drag_target(static_cast<double>(*_drag_val), dy, this->minimum(), this->maximum());
      this->blockSignals(true);
      // static_cast truncates toward zero: a drag never rounds to the nearest integer.
      this->setValue(static_cast<Value>(target));
      this->blockSignals(false);
      // Emitted on every move, also without a change; the receiver absorbs the burst.
      emit this->valueChanged(this->value());
      event->accept();
      return;
    }
  }
  Base::mouseMoveEvent(event);
}

template <class Base>
void DragField<Base>::mouseReleaseEvent(QMouseEvent* event) {
  if (_drag_active) QApplication::restoreOverrideCursor();
  _drag_y.reset();
  _drag_active = false;
  Base::mouseReleaseEvent(event);
}

template <class Base>
void DragField<Base>::wheelEvent(QWheelEvent* event) {
  // Without focus the wheel belongs to the scroll area holding the field.
  if (!this->hasFocus()) {
    event->ignore();
    return;
  }
  Base::wheelEvent(event);
}

template <class Base>
void DragField<Base>::mouseDoubleClickEvent(QMouseEvent* event) {
  QStyleOptionSpinBox option;
  this->initStyleOption(&option);
  const QStyle::SubControl part =
      this->style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, event->position().toPoint(), this);
  if (part == QStyle::SC_SpinBoxUp || part == QStyle::SC_SpinBoxDown) {
    // The base takes it as one more press: a second step.
    Base::mouseDoubleClickEvent(event);
    return;
  }
  if (QLineEdit* editor = this->lineEdit()) {
    set_drag_mode(false);
    editor->setFocus();
    editor->selectAll();
  }
}

template <class Base>
void DragField<Base>::focusOutEvent(QFocusEvent* event) {
  // Before the base handling, which would bring back the last valid value.
  if (QLineEdit* editor = this->lineEdit(); editor && _reset_value && _is_text_empty(editor->text())) {
    this->setValue(*_reset_value);
  }
  Base::focusOutEvent(event);
  set_drag_mode(true);
}

template class DragField<QSpinBox>;
template class DragField<QDoubleSpinBox>;

}  // namespace tvx::ui
