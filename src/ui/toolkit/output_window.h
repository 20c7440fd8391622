// Output windows (video surfaces on the output screens, the black background, test
// patterns) mark themselves, so that interface code that counts the operator's open
// windows can leave them out, and so that the keyboard goes back to the operator's
// window when an output window that held it goes.
//
// GUI thread only, like the widgets themselves.
#pragma once

#include <QVariant>
#include <QWidget>

namespace tvx::ui {

inline constexpr const char* OUTPUT_WINDOW_PROPERTY = "tvx_output_window";

// From the first call on, follows the application's focus: the operator's window last
// focused, and the output window that holds the focus, if any. A dialog closed while
// the keyboard would go to nobody (no window manager) hands it to the window it was
// opened from.
void keep_the_keyboard();

// Marks the window, and follows the application's focus as keep_the_keyboard does.
void mark_output_window(QWidget* window);

// An output window going (hidden or closing) that holds the focus hands it back to the
// operator's window last focused. Without a window manager the server would leave the
// keyboard to nobody, and no shortcut would fire; a window manager would give it to
// whichever window it chose, another projector's as likely as the operator's.
void hand_focus_back(const QWidget* leaving);

inline bool is_output_window(const QWidget* window) {
  return window->property(OUTPUT_WINDOW_PROPERTY).toBool();
}

}  // namespace tvx::ui
