// The program's main window without the system's title bar and frame: resizing from
// every border, moving by the title area, maximising by a double-click on it, and on
// Windows the system shadow and rounded corners. The window draws its own title bar
// (installed with setMenuWidget); everything above the central widget is the drag zone.
#pragma once

#include <optional>

#include <QMainWindow>
#include <QPoint>

class QMouseEvent;

namespace tvx::ui {

// Asks the window system to move `window` with the pointer. False where it cannot
// (offscreen, some X11 window managers, no native window yet): the caller then
// moves the window itself. GUI thread.
bool start_system_move(QWidget* window);

// A move performed by the window itself, step by step from the pointer's global
// positions. GUI thread; owned by its window.
class ManualMove {
 public:
  void start(QPoint global) { last_ = global; }
  // Moves `window` by the pointer's displacement while only the left button is held;
  // true when the window moved.
  bool follow(QWidget* window, QPoint global, Qt::MouseButtons held);
  void stop() { last_.reset(); }
  bool active() const { return last_.has_value(); }

 private:
  std::optional<QPoint> last_;
};

// Base of the main window. Phase 1 runs in the constructor; phase 2 on the first show,
// when the native window exists.
class FramelessMainWindow : public QMainWindow {
 public:
  explicit FramelessMainWindow(QWidget* parent = nullptr);

  // Phase 1: frameless flags (Windows, Linux) and an idle drag. Called by the constructor.
  void setup_frameless();
  // Phase 2: shadow and corners (Windows) or the size grip in the status bar (Linux).
  // Only the first call acts.
  void setup_frameless_post_show();

  // Height of the drag zone from the top of the window, in logical pixels.
  int drag_zone_height() const;
  void toggle_maximize();

  bool drag_active() const { return drag_.active(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool nativeEvent(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  void restore_windows_shadow();
  void add_linux_size_grip();

  ManualMove drag_;
  bool frameless_post_show_done_ = false;
};

// The system shadow and rounded corners of a frameless window, once its native window
// exists; silent where the calls are missing or refused. Does nothing off Windows.
void restore_dwm_frame(QWidget* window, bool report_shadow_failure);

}  // namespace tvx::ui
