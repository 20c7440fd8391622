// Two real programs sharing a show under one X server, as the collaboration tests start
// them: a host started on a show file and a client beside it without a show, joined
// through the environment as an operator's launcher would, the client admitted by a
// click in the host's question box. The two windows overlap on the screen (no window
// manager): each is raised before it is clicked or looked at.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include "program_fixture.h"

namespace tvx {

namespace cowork_e2e {

constexpr const char* CODE = "ABCD-EFGH-JKMN";
constexpr const char* PROMPT_TITLE = "Coworking : nouvelle connexion";

// From the main window's corner: a spot of the cue table's first row (its name) and the
// inspector's "Réglages" tab.
constexpr int ROW_NAME_X = 250;
constexpr int SETTINGS_TAB_X = 927;
constexpr int SETTINGS_TAB_Y = 248;

// Generous: two programs start, pair over TLS and paint on a loaded machine.
constexpr auto STEP = 45s;

inline bool near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 &&
         std::abs(qBlue(a) - qBlue(b)) <= 4;
}

// The colour most pixels of the image have (black for an empty one).
inline QRgb background_of(const QImage& shot) {
  std::map<QRgb, int> counts{{qRgb(0, 0, 0), 0}};
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) ++counts[shot.pixel(x, y)];
  }
  return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
           return a.second < b.second;
         })->first;
}

// The push buttons of a dialog's image: the rectangles filled with one flat colour
// that is not the dialog's background, from `min_width` to `max_width` wide. A
// button's label splits its fill, so only the rows above and below the label count;
// each button is found once, by the rows above its label.
inline std::vector<QRect> buttons_in(const QImage& shot, int min_width, int max_width) {
  const QRgb background = background_of(shot);
  std::vector<QRect> found;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width();) {
      const QRgb fill = shot.pixel(x, y);
      int end = x + 1;
      while (end < shot.width() && near(shot.pixel(end, y), fill)) ++end;
      if (!near(fill, background) && end - x >= min_width && end - x <= max_width) {
        const QRect run(x, y, end - x, 1);
        // The same flat run one row up (a rounded corner a little narrower): the same
        // button, one row taller.
        auto same = std::find_if(found.begin(), found.end(), [&](const QRect& r) {
          return r.bottom() == y - 1 && std::abs(r.left() - run.left()) <= 3 && std::abs(r.right() - run.right()) <= 3;
        });
        // Beside or below a button's label: already found by the rows above it.
        const bool below_label = std::any_of(found.begin(), found.end(), [&](const QRect& r) {
          return r.bottom() < y && y - r.top() < 60 && run.left() >= r.left() - 3 && run.right() <= r.right() + 3;
        });
        if (same != found.end()) {
          *same = same->united(run);
        } else if (!below_label) {
          found.push_back(run);
        }
      }
      x = end;
    }
  }
  // A flat strip only a row or two high is a rule or a border, not a button.
  std::erase_if(found, [](const QRect& r) { return r.height() < 3; });
  return found;
}

// The buttons level with the lowest one (a dialog's button row), left to right.
inline std::vector<QRect> bottom_row(std::vector<QRect> buttons) {
  if (buttons.empty()) return buttons;
  const int row = std::max_element(buttons.begin(), buttons.end(), [](const QRect& a, const QRect& b) {
                    return a.center().y() < b.center().y();
                  })->center().y();
  std::erase_if(buttons, [row](const QRect& r) { return std::abs(r.center().y() - row) > 8; });
  std::sort(buttons.begin(), buttons.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
  return buttons;
}

class XvfbCoworkProgram : public XvfbProgram {
 protected:
  // The window's image once painted, raised above the other program's first.
  QImage look(const test::X11Window& window) {
    driver_.raise(window);
    return driver_.settled_image(window, 5s);
  }

  // The keyboard to `window`, as a click on it would give it under a window manager.
  // Given again until it stays: the other program, clicked a moment ago, may still be
  // taking the focus for its own window.
  void focus(const test::X11Window& window) {
    for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
      driver_.raise(window);
      driver_.set_focus(window);
      std::this_thread::sleep_for(300ms);  // and the program takes the activation in
      if (driver_.focus() == window.id) return;
    }
    FAIL() << "the keyboard never stayed with " << window.title;
  }

  // "Session coworking..." chosen from `window`'s File menu by keys, from the foot of
  // the menu whatever entries above it are not part of the program yet (a disabled
  // entry is skipped): "Quitter", then it. The open menu kept as `menu_shot` when given.
  void choose_session_from_file_menu(const test::X11Window& window, const char* menu_shot = nullptr) {
    constexpr std::uint32_t UP_KEY = 0xff52;
    constexpr std::uint32_t RETURN_KEY = 0xff0d;
    ASSERT_NO_FATAL_FAILURE(focus(window));
    const QImage menu_closed = driver_.screen_image(window.x, window.y + 30, 300, 300);
    driver_.click(window.x + FILE_X, window.y + FILE_Y);
    for (auto until = std::chrono::steady_clock::now() + 10s;
         driver_.screen_image(window.x, window.y + 30, 300, 300) == menu_closed &&
         std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(driver_.key(UP_KEY));
    ASSERT_TRUE(driver_.key(UP_KEY));
    if (menu_shot) {
      std::this_thread::sleep_for(300ms);  // the menu paints its choice, for the screenshot
      keep(driver_.screen_image(window.x, window.y, 400, 360), menu_shot);
    }
    ASSERT_TRUE(driver_.key(RETURN_KEY));
  }

  // A dialog of the program `pid` titled `title`, once its bottom row shows `count`
  // buttons (looked up again each time: a box takes its size once its text is laid
  // out); its image kept as `shot`. No window when it never did.
  struct Dialog {
    std::optional<test::X11Window> window;
    std::vector<QRect> buttons;
  };
  Dialog wait_dialog(const std::string& title, std::int64_t pid, std::size_t count, const char* shot) {
    Dialog dialog;
    QImage image;
    for (auto until = std::chrono::steady_clock::now() + STEP;
         dialog.buttons.size() != count && std::chrono::steady_clock::now() < until;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      dialog.window = driver_.wait_for_shown(title, left, std::nullopt, pid);
      if (!dialog.window) break;
      image = look(*dialog.window);
      if (!image.isNull()) dialog.buttons = bottom_row(buttons_in(image, 40, image.width() - 8));
    }
    if (!image.isNull()) keep(image, shot);
    if (dialog.buttons.size() != count) dialog.window.reset();
    return dialog;
  }

  // Whether the `area` of the window stops showing `before` within `timeout`.
  bool wait_change(const test::X11Window& window, const QRect& area, const QImage& before,
                   std::chrono::milliseconds timeout) {
    for (auto until = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < until;) {
      const QImage now = look(window).copy(area);
      if (!now.isNull() && now != before) return true;
      std::this_thread::sleep_for(200ms);
    }
    return false;
  }

  // The host started on the show `file` (its window titled `title`) listening on the
  // loopback `port`, then the client beside it without a show, joined through the
  // environment; the host's operator admits it at full edit with a click on the first
  // button of the question box (the granting buttons come first in the order they were
  // added: "Édition complète", "Contrôle (GO/Stop)", "Lecture seule"; "Refuser" last at
  // the right). A click rather than keys: it needs no keyboard focus, and no focus
  // order to count on.
  // Each works in its given folder, or in the test program's own.
  void start_admitted_pair(const fs::path& file, const std::string& title, int port, const fs::path& host_folder = {},
                           const fs::path& client_folder = {}) {
    ASSERT_NO_FATAL_FAILURE(start_host(file, title, port, host_folder));
    ASSERT_NO_FATAL_FAILURE(join_and_admit(port, client_folder));
  }

  // The host alone, listening, its window shown.
  void start_host(const fs::path& file, const std::string& title, int port, const fs::path& host_folder = {}) {
    QProcessEnvironment host_env;
    host_env.insert("TVX_COWORK", " Host ");
    host_env.insert("TVX_COWORK_PORT", QString::number(port));
    host_env.insert("TVX_COWORK_CODE", CODE);
    host_env.insert("TVX_COWORK_LISTEN", "127.0.0.1");
    host_env.insert("TVX_COWORK_HOST", "127.0.0.1");
    host_ = &start_instance("host", {QString::fromStdString(file.string())}, host_env, host_folder);
    host_window_ = driver_.wait_for_shown(title, STEP, std::pair{MAIN_WIDTH, MAIN_HEIGHT}, host_->pid());
    ASSERT_TRUE(host_window_) << "the host's window never showed the show (" << host_->output << ")";
    ASSERT_TRUE(host_->wait_log("[cowork] serveur à l'écoute sur 127.0.0.1:" + std::to_string(port), STEP))
        << "the host never listened on the loopback port " << port << " (" << host_->output << ")";
  }

  // The client started beside the host, its window shown; it asks to join.
  void start_client(int port, const fs::path& client_folder = {}) {
    QProcessEnvironment client_env;
    client_env.insert("TVX_COWORK", "client");
    client_env.insert("TVX_COWORK_HOST", "127.0.0.1");
    client_env.insert("TVX_COWORK_PORT", QString::number(port));
    client_env.insert("TVX_COWORK_CODE", CODE);
    client_ = &start_instance("client", {}, client_env, client_folder);
    client_window_ = driver_.wait_for_shown("Torvaline  [client de 127.0.0.1]", STEP,
                                            std::pair{MAIN_WIDTH, MAIN_HEIGHT}, client_->pid());
    ASSERT_TRUE(client_window_) << "the client's window never showed (" << client_->output << ")";
  }

  // The client started beside the host, then admitted at full edit from the question box.
  void join_and_admit(int port, const fs::path& client_folder = {}) {
    ASSERT_NO_FATAL_FAILURE(start_client(port, client_folder));

    const Dialog prompt = wait_dialog(PROMPT_TITLE, host_->pid(), 4, "cowork_host_prompt.png");
    ASSERT_TRUE(prompt.window) << "the host never asked about the client with four buttons, see "
                                  "cowork_host_prompt.png ("
                               << host_->output << ")";
    const QRect edit = prompt.buttons.front();
    driver_.click(prompt.window->x + edit.center().x(), prompt.window->y + edit.center().y());
    ASSERT_TRUE(driver_.wait_for_unmap(*prompt.window, 10s)) << "the click did not answer the prompt";
    ASSERT_TRUE(host_->wait_log("» admis au niveau edit", STEP))
        << "the client was not admitted at full edit (" << host_->output << ")";
    // The client holds the grant once the host has proven the code to it (the answer
    // that follows the admission).
    ASSERT_TRUE(client_->wait_log("[cowork] appairé avec l'hôte 127.0.0.1:" + std::to_string(port), STEP))
        << "the client never heard that it was admitted (" << client_->output << ")";
  }

  ProgramInstance* host_ = nullptr;
  ProgramInstance* client_ = nullptr;
  std::optional<test::X11Window> host_window_;
  std::optional<test::X11Window> client_window_;
};

}  // namespace cowork_e2e

using cowork_e2e::XvfbCoworkProgram;

}  // namespace tvx
