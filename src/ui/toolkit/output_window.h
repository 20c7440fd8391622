// Output windows (video surfaces on the output screens) mark themselves, so that
// interface code that counts the operator's open windows can leave them out.
#pragma once

#include <QVariant>
#include <QWidget>

namespace tvx::ui {

inline constexpr const char* OUTPUT_WINDOW_PROPERTY = "tvx_output_window";

// GUI thread only, like the widget itself.
inline void mark_output_window(QWidget* window) { window->setProperty(OUTPUT_WINDOW_PROPERTY, true); }

inline bool is_output_window(const QWidget* window) {
  return window->property(OUTPUT_WINDOW_PROPERTY).toBool();
}

}  // namespace tvx::ui
