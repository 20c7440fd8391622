// Where the main window opens a side window (the output console, the preview monitor):
// beside it on its own screen, so that the transport stays in sight and nothing meant
// for the operator lands on a projector.
//
// GUI thread only.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tvx::ui {

// The top-left corner of a side window of `side` on the screen area `screen` (the
// available geometry of the main window's screen): right of `main`, else left of it,
// else under it; when none has room, in the screen's lower right corner, pushed below
// `transport` when it would cover it. Global rectangles, frames included.
QPoint side_window_position(const QRect& screen, const QRect& main, const QRect& transport, QSize side);

// The object name of the main window's transport toolbar.
inline constexpr const char* TRANSPORT_NAME = "transport_toolbar";

// Moves `side` there before it is shown, for the main window `main` and its transport
// toolbar (found by its name; none: only the main window is kept clear of when there
// is room). Nothing without a screen.
void place_side_window(QWidget* side, const QWidget* main);

}  // namespace tvx::ui
