#include "ui/toolkit/frameless_window.h"

// Before anything that may bring <windows.h>, whose macros carry the same names.
#include "ui/toolkit/hit_test.h"

#include <cmath>

#include <QAbstractButton>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QStatusBar>
#include <QWindow>

#include "core/logging.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include <QLibrary>
#endif

namespace tvx::ui {

namespace {

int rounded_y(const QMouseEvent* event) { return static_cast<int>(std::lround(event->position().y())); }

}  // namespace

bool start_system_move(QWidget* window) {
  QWindow* handle = window->windowHandle();
  return handle != nullptr && handle->startSystemMove();
}

bool ManualMove::follow(QWidget* window, QPoint global, Qt::MouseButtons held) {
  // A second button held stops the window from following.
  if (!last_ || held != Qt::MouseButtons(Qt::LeftButton)) return false;
  window->move(window->pos() + (global - *last_));
  last_ = global;
  return true;
}

FramelessMainWindow::FramelessMainWindow(QWidget* parent) : QMainWindow(parent) { setup_frameless(); }

void FramelessMainWindow::setup_frameless() {
  drag_.stop();
  frameless_post_show_done_ = false;
  // macOS keeps its native frame; its title bar is set up once the native window exists.
  if (PLATFORM != "darwin") setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
}

void FramelessMainWindow::setup_frameless_post_show() {
  if (frameless_post_show_done_) return;
  frameless_post_show_done_ = true;
  if (PLATFORM == "win32") restore_windows_shadow();
  if (PLATFORM == "linux") add_linux_size_grip();
}

int FramelessMainWindow::drag_zone_height() const {
  if (const QWidget* central = centralWidget()) return central->y();
  const QWidget* menu = menuWidget();
  return (menu != nullptr ? menu->height() : 30) + 60;
}

void FramelessMainWindow::toggle_maximize() {
  if (isMaximized()) {
    showNormal();
  } else {
    showMaximized();
  }
}

void FramelessMainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  setup_frameless_post_show();
}

void FramelessMainWindow::mousePressEvent(QMouseEvent* event) {
  // On Windows the system moves the window through the hit test.
  if (PLATFORM != "win32" && event->button() == Qt::LeftButton && rounded_y(event) < drag_zone_height()) {
    if (start_system_move(this)) {
      drag_.stop();
    } else {
      drag_.start(event->globalPosition().toPoint());
    }
  }
  QMainWindow::mousePressEvent(event);
}

void FramelessMainWindow::mouseMoveEvent(QMouseEvent* event) {
  drag_.follow(this, event->globalPosition().toPoint(), event->buttons());
  QMainWindow::mouseMoveEvent(event);
}

void FramelessMainWindow::mouseReleaseEvent(QMouseEvent* event) {
  drag_.stop();
  QMainWindow::mouseReleaseEvent(event);
}

void FramelessMainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rounded_y(event) < drag_zone_height()) toggle_maximize();
  QMainWindow::mouseDoubleClickEvent(event);
}

bool FramelessMainWindow::nativeEvent(const QByteArray& event_type, void* message, qintptr* result) {
#ifdef Q_OS_WIN
  if (event_type == "windows_generic_MSG") {
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_NCLBUTTONDBLCLK) {
      // Every non-client double-click, on the caption or a border alike.
      toggle_maximize();
      *result = 0;
      return true;
    }
    if (msg->message == WM_NCHITTEST) {
      const QRect frame = frameGeometry();
      const HitWindow hit_window{frame.left(), frame.top(), frame.width(), frame.height(), devicePixelRatioF(),
                                 drag_zone_height()};
      *result = hit_test(point_from_lparam(static_cast<std::int64_t>(msg->lParam)), hit_window, [this](int x, int y) {
        const QWidget* child = childAt(x, y);
        if (child == nullptr) return ChildKind::None;
        return qobject_cast<const QAbstractButton*>(child) != nullptr ? ChildKind::Button : ChildKind::Other;
      });
      return true;
    }
  }
#endif
  return QMainWindow::nativeEvent(event_type, message, result);
}

void FramelessMainWindow::restore_windows_shadow() { restore_dwm_frame(this, true); }

void FramelessMainWindow::add_linux_size_grip() {
  // The window manager's resize handles go with the frame: a grip at the bottom right.
  statusBar()->addPermanentWidget(new QSizeGrip(statusBar()));
}

void restore_dwm_frame(QWidget* window, bool report_shadow_failure) {
#ifdef Q_OS_WIN
  struct Margins {
    std::int32_t left, right, top, bottom;
  };
  using ExtendFrame = long(__stdcall*)(HWND, const Margins*);
  using SetAttribute = long(__stdcall*)(HWND, DWORD, const void*, DWORD);
  const auto hwnd = reinterpret_cast<HWND>(window->winId());
  QLibrary dwm(QStringLiteral("dwmapi"));
  // The frame extended over the whole window brings the drop shadow back.
  if (auto extend = reinterpret_cast<ExtendFrame>(dwm.resolve("DwmExtendFrameIntoClientArea"))) {
    const Margins margins{-1, -1, -1, -1};
    extend(hwnd, &margins);
  } else if (report_shadow_failure) {
    spdlog::info("[frameless] DWM shadow non restaurée : {}", dwm.errorString().toStdString());
  }
  // Rounded corners; systems before Windows 11 refuse the attribute, silently.
  if (auto set_attribute = reinterpret_cast<SetAttribute>(dwm.resolve("DwmSetWindowAttribute"))) {
    const std::int32_t round = 2;
    set_attribute(hwnd, 33, &round, sizeof(round));
  }
#else
  (void)window;
  (void)report_shadow_failure;
#endif
}

}  // namespace tvx::ui
