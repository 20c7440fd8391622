// Which part of a frameless window lies under a screen point: the answer the window
// gives the window manager so that the system itself resizes and moves the window.
// Pure arithmetic, built everywhere, so that the rules are tested on every platform.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace tvx::ui {

// The operating system the frameless windows behave for.
#if defined(Q_OS_WIN) || defined(_WIN32)
inline constexpr std::string_view PLATFORM = "win32";
#elif defined(Q_OS_MACOS) || defined(__APPLE__)
inline constexpr std::string_view PLATFORM = "darwin";
#else
inline constexpr std::string_view PLATFORM = "linux";
#endif

// Windows' own message numbers and hit codes; <windows.h> defines macros of the same
// names, so this header comes before it.
inline constexpr unsigned WM_NCHITTEST = 0x84;
inline constexpr unsigned WM_NCLBUTTONDBLCLK = 0xA3;
inline constexpr int HTCLIENT = 1;
inline constexpr int HTCAPTION = 2;
inline constexpr int HTLEFT = 10;
inline constexpr int HTRIGHT = 11;
inline constexpr int HTTOP = 12;
inline constexpr int HTTOPLEFT = 13;
inline constexpr int HTTOPRIGHT = 14;
inline constexpr int HTBOTTOM = 15;
inline constexpr int HTBOTTOMLEFT = 16;
inline constexpr int HTBOTTOMRIGHT = 17;

// Width of the resize bands, in logical pixels.
inline constexpr int RESIZE_BORDER = 8;

// A screen point in physical pixels.
struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The point a hit-test message carries: x in the low 16-bit word, y in the next,
// each signed, so that points left of or above the primary screen are negative.
ScreenPoint point_from_lparam(std::int64_t lparam);

// What lies at a point of the drag zone, in window coordinates.
enum class ChildKind { None, Button, Other };

// The window as the hit test sees it: frame in logical pixels, device pixel ratio
// (0 counts as 1), height of the drag zone from the top of the window.
struct HitWindow {
  int frame_left = 0;
  int frame_top = 0;
  int frame_width = 0;
  int frame_height = 0;
  double ratio = 1.0;
  int drag_zone_height = 0;
};

// The hit code for a physical screen point. `child_at` is asked only inside the drag
// zone, with the relative position brought down to whole pixels.
int hit_test(ScreenPoint physical, const HitWindow& window,
             const std::function<ChildKind(int rel_x, int rel_y)>& child_at);

}  // namespace tvx::ui
