// Writing a value received from a collaborator into one widget of the inspector, as
// the widget's own kind of control takes it, sparing the widget the local operator is
// working in.
//
// GUI thread only.
#pragma once

#include <string>
#include <variant>

class QWidget;

namespace tvx::ui {

using RemoteValue = std::variant<double, bool, std::string>;

// True when `focus` is `control` or lies inside it.
bool holds_remote_focus(const QWidget* control, const QWidget* focus);

// Writes `value` into `w` by its first capability: a numeric value (truncated toward
// zero with `as_int`), a check state, a multi-line text, a single-line text. Nothing
// when `w` is null, holds the focus, or takes no such value. Signals are not blocked.
void set_remote(QWidget* w, const QWidget* focus, const RemoteValue& value, bool as_int = false);

}  // namespace tvx::ui
