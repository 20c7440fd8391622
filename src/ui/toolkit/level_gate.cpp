/*
 * Disables or enables a widget and rebuilds its tooltip from a copy kept on the widget itself.
 */
#include "ui/toolkit/level_gate.h"

#include <QVariant>
#include <QWidget>

namespace tvx::ui {

namespace {
constexpr const char* OWN_TIP = "tvx_own_tooltip";
}  // namespace

void gate_control(QWidget* widget, const std::optional<QString>& why) {
  if (!widget) return;
  const QVariant kept = widget->property(OWN_TIP);
  const QString own = kept.isValid() ? kept.toString() : widget->toolTip();
  // Stored once only: a later call would otherwise take the tooltip with a reason in it for the
  // widget's own, and reasons would pile up.
  if (!kept.isValid()) widget->setProperty(OWN_TIP, own);
  widget->setEnabled(!why);
  if (!why) {
    widget->setToolTip(own);
  } else {
    widget->setToolTip(own.isEmpty() ? *why : own + QLatin1Char('\n') + *why);
  }
}

}  // namespace tvx::ui
