#include "ui/shell/side_windows.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tvx::ui {

namespace {

// Between a side window and the window beside it, and from the screen's edges (a
// window manager may draw a border around it).
constexpr int GAP = 8;

// `start` moved so that `length` from it stays within [low, high], `low` winning.
int within(int start, int length, int low, int high) { return std::max(low, std::min(start, high + 1 - length)); }

}  // namespace

QPoint side_window_position(const QRect& screen, const QRect& main, const QRect& transport, QSize side) {
  const int w = side.width();
  const int h = side.height();
  // Aligned with the main window's top where the screen allows.
  const int beside_y = within(main.top(), h, screen.top(), screen.bottom());
  const QRect right(main.right() + 1 + GAP, beside_y, w, h);
  if (screen.contains(right)) return right.topLeft();
  const QRect left(main.left() - GAP - w, beside_y, w, h);
  if (screen.contains(left)) return left.topLeft();
  const QRect under(within(main.left(), w, screen.left(), screen.right()), main.bottom() + 1 + GAP, w, h);
  if (screen.contains(under)) return under.topLeft();

  // Over the main window, in the screen's lower right corner: the table there can be
  // scrolled past; the transport stays uncovered even on a screen too short for both.
  QRect corner(within(screen.right() + 1 - GAP - w, w, screen.left(), screen.right()),
               within(screen.bottom() + 1 - GAP - h, h, screen.top(), screen.bottom()), w, h);
  if (corner.intersects(transport)) corner.moveTop(transport.bottom() + 1 + GAP);
  return corner.topLeft();
}

void place_side_window(QWidget* side, const QWidget* main) {
  const QScreen* screen = main ? main->screen() : nullptr;
  if (!screen) return;
  const auto* transport = main->findChild<QWidget*>(QLatin1String(TRANSPORT_NAME));
  // Its final size before it shows: a layout settles it only then.
  side->adjustSize();
  const QRect frame = main->frameGeometry();
  // The main window's whole width down to the transport's foot: title bar and buttons.
  QRect keep_clear;
  if (transport) {
    const int foot = transport->mapToGlobal(QPoint(0, transport->height() - 1)).y();
    keep_clear = QRect(frame.topLeft(), QPoint(frame.right(), foot));
  }
  side->move(side_window_position(screen->availableGeometry(), frame, keep_clear, side->frameGeometry().size()));
}

}  // namespace tvx::ui
