// Two real programs sharing a show under one X server: a host started on a show file
// and a client started beside it, each with its own home, both run through the
// environment as an operator's launcher would. The host's operator admits the client
// at full edit, the client adds a cue, the host saves it into its file, then closes the
// session from its File menu and the client shows the lost link. The two windows
// overlap on the screen (no window manager): each is raised before it is clicked or
// looked at. Skips without $DISPLAY; scripts/test.sh runs it under Xvfb.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/project.h"
#include "program_fixture.h"
#include "support/net_peers.h"

namespace tvx {
namespace {

constexpr std::uint32_t CTRL = 0xffe3;
constexpr std::uint32_t UP = 0xff52;
constexpr std::uint32_t RETURN = 0xff0d;

constexpr const char* CODE = "ABCD-EFGH-JKMN";
constexpr const char* PROMPT_TITLE = "Coworking : nouvelle connexion";

// From the main window's corner: the status bar.
const QRect STATUS_BAR(0, MAIN_HEIGHT - 24, 1100, 24);

// Generous: two programs start, pair over TLS and paint on a loaded machine.
constexpr auto STEP = 45s;

bool near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 &&
         std::abs(qBlue(a) - qBlue(b)) <= 4;
}

// The colour most pixels of the image have (black for an empty one).
QRgb background_of(const QImage& shot) {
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
std::vector<QRect> buttons_in(const QImage& shot, int min_width, int max_width) {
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
std::vector<QRect> bottom_row(std::vector<QRect> buttons) {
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

  // The cues of the show file, or none while it cannot be read (being replaced).
  static std::optional<std::vector<CueType>> saved_cues(const fs::path& file) {
    try {
      const Project saved = Project::load(file);
      std::vector<CueType> types;
      for (const CuePtr& cue : saved.cuelist().cues) types.push_back(cue->cue_type);
      return types;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
};

TEST_F(XvfbCoworkProgram, ClientEditReachesTheHostsSavedShow) {
  Project show;
  show.name = "Partage";
  auto wait = std::make_shared<WaitCue>();
  wait->name = "Ouverture";
  show.cuelist().add_cue(wait);
  const fs::path file = home_ / "Partage.tvx";
  show.save(file);
  const int port = test::free_port();
  ASSERT_GT(port, 0);

  QProcessEnvironment host_env;
  host_env.insert("TVX_COWORK", " Host ");
  host_env.insert("TVX_COWORK_PORT", QString::number(port));
  host_env.insert("TVX_COWORK_CODE", CODE);
  host_env.insert("TVX_COWORK_LISTEN", "127.0.0.1");
  host_env.insert("TVX_COWORK_HOST", "127.0.0.1");
  ProgramInstance& host = start_instance("host", {QString::fromStdString(file.string())}, host_env);
  const auto host_window =
      driver_.wait_for_shown("Torvaline  -  Partage.tvx", STEP, std::pair{MAIN_WIDTH, MAIN_HEIGHT}, host.pid());
  ASSERT_TRUE(host_window) << "the host's window never showed the show (" << host.output << ")";
  ASSERT_TRUE(host.wait_log("[cowork] serveur à l'écoute sur 127.0.0.1:" + std::to_string(port), STEP))
      << "the host never listened on the loopback port " << port << " (" << host.output << ")";

  QProcessEnvironment client_env;
  client_env.insert("TVX_COWORK", "client");
  client_env.insert("TVX_COWORK_HOST", "127.0.0.1");
  client_env.insert("TVX_COWORK_PORT", QString::number(port));
  client_env.insert("TVX_COWORK_CODE", CODE);
  ProgramInstance& client = start_instance("client", {}, client_env);
  const auto client_window =
      driver_.wait_for_shown("Torvaline  [client de 127.0.0.1]", STEP, std::pair{MAIN_WIDTH, MAIN_HEIGHT}, client.pid());
  ASSERT_TRUE(client_window) << "the client's window never showed (" << client.output << ")";

  // The host's operator answers the prompt with a click on its first button: the
  // granting buttons come first in the order they were added ("Édition complète",
  // "Contrôle (GO/Stop)", "Lecture seule"), "Refuser" last at the right. A click rather
  // than keys: it needs no keyboard focus, and no focus order to count on.
  const Dialog prompt = wait_dialog(PROMPT_TITLE, host.pid(), 4, "cowork_host_prompt.png");
  ASSERT_TRUE(prompt.window) << "the host never asked about the client with four buttons, see cowork_host_prompt.png ("
                             << host.output << ")";
  const QRect edit = prompt.buttons.front();
  driver_.click(prompt.window->x + edit.center().x(), prompt.window->y + edit.center().y());
  ASSERT_TRUE(driver_.wait_for_unmap(*prompt.window, 10s)) << "the click did not answer the prompt";
  ASSERT_TRUE(host.wait_log("» admis au niveau edit", STEP))
      << "the client was not admitted at full edit (" << host.output << ")";

  // The client holds the grant once the host has proven the code to it (the answer
  // that follows the admission); then it adds a cue of its own.
  ASSERT_TRUE(client.wait_log("[cowork] appairé avec l'hôte 127.0.0.1:" + std::to_string(port), STEP))
      << "the client never heard that it was admitted (" << client.output << ")";
  driver_.click(client_window->x + ADD_AUDIO_X, client_window->y + ADD_AUDIO_Y);
  driver_.move(client_window->x + REST_X, client_window->y + REST_Y);

  // The host holds the client's cue once its own Ctrl+S writes it: saved again until it
  // is there, since the edit travels to the host while the keys are pressed.
  std::optional<std::vector<CueType>> cues;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       !(cues && cues->size() == 2) && std::chrono::steady_clock::now() < until;) {
    ASSERT_NO_FATAL_FAILURE(focus(*host_window));
    const auto written = fs::last_write_time(file);
    ASSERT_TRUE(driver_.chord({CTRL, 's'}));
    for (auto saved = std::chrono::steady_clock::now() + 5s;
         fs::last_write_time(file) == written && std::chrono::steady_clock::now() < saved;) {
      std::this_thread::sleep_for(50ms);
    }
    std::this_thread::sleep_for(200ms);  // the save's rename settles
    cues = saved_cues(file);
  }
  keep(look(*host_window), "cowork_host_saved.png");
  keep(look(*client_window), "cowork_client_edit.png");
  ASSERT_TRUE(cues) << file << " cannot be read";
  ASSERT_EQ(cues->size(), 2u) << "the host's saved show does not hold the client's cue";
  EXPECT_EQ(std::count(cues->begin(), cues->end(), CueType::WAIT), 1) << "the host's own cue was lost";
  EXPECT_EQ(std::count(cues->begin(), cues->end(), CueType::AUDIO), 1) << "the client's cue is not the audio cue added";

  // The host closes the session from its File menu; the client loses the link.
  const QImage linked = look(*client_window).copy(STATUS_BAR);
  ASSERT_NO_FATAL_FAILURE(focus(*host_window));
  const QImage menu_closed = driver_.screen_image(host_window->x, host_window->y + 30, 300, 300);
  driver_.click(host_window->x + FILE_X, host_window->y + FILE_Y);
  for (auto until = std::chrono::steady_clock::now() + 10s;
       driver_.screen_image(host_window->x, host_window->y + 30, 300, 300) == menu_closed &&
       std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(50ms);
  }
  // From the foot of the menu, whatever entries above it are not part of the program
  // yet (a disabled entry is skipped): "Quitter", then "Session coworking...".
  ASSERT_TRUE(driver_.key(UP));
  ASSERT_TRUE(driver_.key(UP));
  std::this_thread::sleep_for(300ms);  // the menu paints its choice, for the screenshot
  keep(driver_.screen_image(host_window->x, host_window->y, 400, 360), "cowork_host_file_menu.png");
  ASSERT_TRUE(driver_.key(RETURN));
  // With a session running the dialog offers one button, "Fermer la session", below
  // its texts (the title bar's round buttons are too small to count). Frameless, it
  // shows its title in its own bar: the X server knows it by the program's name.
  const Dialog session = wait_dialog("Torvaline", host.pid(), 1, "cowork_host_session_dialog.png");
  ASSERT_TRUE(session.window) << "the File menu did not open the session dialog with its one button, see "
                                 "cowork_host_session_dialog.png";
  const QRect close = session.buttons.front();
  driver_.click(session.window->x + close.center().x(), session.window->y + close.center().y());
  ASSERT_TRUE(driver_.wait_for_unmap(*session.window, 10s)) << "\"Fermer la session\" did not close the dialog";

  EXPECT_TRUE(client.wait_log("[cowork] liaison avec l'hôte 127.0.0.1:" + std::to_string(port) + " interrompue", STEP))
      << "the client never saw the link end (" << client.output << ")";
  EXPECT_TRUE(wait_change(*client_window, STATUS_BAR, linked, STEP)) << "the client's status bar did not change";
  keep(look(*client_window), "cowork_client_link_lost.png");
  keep(look(*host_window), "cowork_host_closed.png");
  EXPECT_FALSE(host.process.waitForFinished(0)) << "the host ended with its session";
  EXPECT_FALSE(client.process.waitForFinished(0)) << "the client ended when it lost the host";
}

}  // namespace
}  // namespace tvx
