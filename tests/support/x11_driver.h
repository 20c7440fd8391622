// Drives the real program under an X server (Xvfb in the tests): waits for its windows
// to be mapped, reads them as images, and clicks and types through XTEST as a user
// would. Test threads only; one connection per object.
#pragma once

#include <chrono>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

struct xcb_connection_t;

namespace tvx::test {

struct X11Window {
  std::uint32_t id = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string title;
};

class X11Driver {
 public:
  // Connects to $DISPLAY and starts watching the windows mapped on the root window, so
  // a window mapped after this call is never missed. connected() is false without one.
  X11Driver();
  ~X11Driver();
  X11Driver(const X11Driver&) = delete;
  X11Driver& operator=(const X11Driver&) = delete;

  bool connected() const { return connection_ != nullptr; }

  // The next top-level window mapped whose title satisfies `match` (exact title, or a
  // prefix ending in '*'), and of that size when given; nullopt after `timeout`. Under
  // a window manager, the program's window inside the frame mapped (its position in
  // root coordinates).
  std::optional<X11Window> wait_for_window(const std::string& match, std::chrono::milliseconds timeout,
                                           std::optional<std::pair<int, int>> size = std::nullopt);
  // A window shown now (mapped and viewable, within three levels of the root) whose
  // title satisfies `match`, of that size and owned by that process (its _NET_WM_PID)
  // when given; polled until `timeout`. Unlike wait_for_window, it also finds a window
  // mapped before the call, so that the order in which two programs map their windows
  // does not matter, and it tells apart two programs' windows of the same title.
  std::optional<X11Window> wait_for_shown(const std::string& match, std::chrono::milliseconds timeout,
                                          std::optional<std::pair<int, int>> size = std::nullopt,
                                          std::optional<std::int64_t> pid = std::nullopt);
  // How many windows whose title satisfies `match` exist now, mapped or not, within
  // three levels of the root (a window manager's frames included).
  int count_windows(const std::string& match);
  // The window's title as it stands now.
  std::string title(const X11Window& window) { return title_of(window.id); }
  // The window's pixels once two reads a little apart agree (the program has painted).
  QImage settled_image(const X11Window& window, std::chrono::milliseconds timeout);

  // What the screen shows in a rectangle of root coordinates, every window over it
  // included (a pop-up menu of another depth, which a window's own image leaves black).
  QImage screen_image(int x, int y, int width, int height);

  // Pointer and keys through XTEST, at root coordinates.
  void click(int x, int y);
  void move(int x, int y);
  // Left button pressed at the first point, moved there in `steps` even steps, released.
  void drag(int x0, int y0, int x1, int y1, int steps = 10);
  // Presses and releases the key that carries `keysym` (0x20: Space) in the server's
  // keyboard map; false when no key carries it.
  bool key(std::uint32_t keysym) { return chord({keysym}); }
  // Presses the keys in order and releases them in reverse, as a user types a
  // combination ({0xffe3, 'o'}: Ctrl+O); false, and nothing pressed, when a keysym has
  // no key.
  bool chord(const std::vector<std::uint32_t>& keysyms);
  // Whether `window` was unmapped (closed) within `timeout`. Other windows' events met
  // meanwhile are dropped.
  bool wait_for_unmap(const X11Window& window, std::chrono::milliseconds timeout);
  // Whether the window is mapped and viewable now.
  bool mapped(const X11Window& window);
  // The window that holds the keyboard focus (0: none, 1: follows the pointer).
  std::uint32_t focus();
  // Gives the keyboard to `window`, as a window manager does when the dialog above it
  // closes (the bare server gives it to the root window instead).
  void set_focus(const X11Window& window);
  // Puts the window above its siblings, as a window manager does when the user clicks
  // it: where two programs' windows overlap, clicks and images then reach this one.
  void raise(const X11Window& window);
  // Asks the window to close as a window manager would (WM_DELETE_WINDOW).
  void request_close(const X11Window& window);

 private:
  QImage image(const X11Window& window);
  QImage image(std::uint32_t drawable, int x, int y, int width, int height);
  std::string title_of(std::uint32_t window);
  std::optional<std::int64_t> pid_of(std::uint32_t window);
  // Every window under the root, level by level, until `visit` says false.
  void for_each_window(const std::function<bool(std::uint32_t)>& visit);
  std::optional<X11Window> describe(std::uint32_t id, const std::string& title,
                                    std::optional<std::pair<int, int>> size);

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
};

}  // namespace tvx::test
