// Numeric fields changed by dragging the pointer up or down from the press point,
// typed into after a double-click, wheeled only with focus, and given a value to take
// back when their text is emptied. One template over both Qt spin boxes, so the integer
// and decimal fields cannot drift apart.
#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

#include <optional>
#include <type_traits>

class QFocusEvent;
class QMouseEvent;
class QWheelEvent;

namespace tvx::ui {

// Vertical distance from the press point at which a press turns into a drag.
inline constexpr int DRAG_THRESHOLD = 5;
// Vertical travel that spans the whole range, whatever its size.
inline constexpr int DRAG_PIXELS = 300;

// The value a drag of dy pixels (positive upward) gives from press_value, clamped.
// Depends only on the press and the current distance, so no error builds up.
double drag_target(double press_value, double dy, double minimum, double maximum);

template <class Base>
class DragField : public Base {
  static_assert(std::is_same_v<Base, QSpinBox> || std::is_same_v<Base, QDoubleSpinBox>);

 public:
  using Value = std::conditional_t<std::is_same_v<Base, QSpinBox>, int, double>;

  explicit DragField(QWidget* parent = nullptr);
  ~DragField() override;
  DragField(const DragField&) = delete;
  DragField& operator=(const DragField&) = delete;

  // The embedded editor, reachable by the pages that put a field in keyboard entry.
  using Base::lineEdit;

  // Taken when focus leaves with the text emptied; unset keeps the last valid value.
  void set_reset_value(std::optional<Value> value) { _reset_value = value; }
  std::optional<Value> reset_value() const { return _reset_value; }

  // Empty for the user: nothing but blanks once suffix and prefix are taken away.
  bool _is_text_empty(const QString& text) const;

  bool dragging() const { return _drag_active; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void _drag_init();
  void set_drag_mode(bool on);

  std::optional<double> _drag_y;
  std::optional<Value> _drag_val;
  bool _drag_active = false;
  std::optional<Value> _reset_value;
};

extern template class DragField<QSpinBox>;
extern template class DragField<QDoubleSpinBox>;

using DragSpinBox = DragField<QSpinBox>;
using DragDoubleSpinBox = DragField<QDoubleSpinBox>;

}  // namespace tvx::ui
