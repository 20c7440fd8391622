// A control that the collaboration level may turn off: disabled, with the reason under
// its own tooltip, and enabled with its own tooltip again once the level allows it.
//
// GUI thread only.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tvx::ui {

// `why` none: `widget` enabled again, its own tooltip back; else disabled, `why`
// added under its own tooltip. The tooltip set before the first gate is its own.
void gate_control(QWidget* widget, const std::optional<QString>& why);

}  // namespace tvx::ui
