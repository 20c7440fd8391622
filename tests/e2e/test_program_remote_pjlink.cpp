// Two real programs on one machine: the host's first PJLink slot points at a loopback
// projector that asks for a password the host does not hold, and the host's show has a
// PJLink cue on that slot. A client admitted at full edit opens "Routing distant", its
// "PJLink" tab, clicks the first row's password cell, types the password and presses
// Tab: the host's settings file comes to hold it protected, and the host's next GO
// authenticates to the projector with it. The password is in no file of the client's
// folders and not in its output or log.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include "core/models/cue_devices.h"
#include "core/project.h"
#include "core/secret_store.h"
#include "core/settings.h"
#include "remote_routing_fixture.h"
#include "support/net_peers.h"
#include "support/projector_peer.h"

namespace tvx {
namespace {

using namespace cowork_e2e;

constexpr const char* PASSWORD = "Pj-7Kq!secret";
constexpr const char* PEER_RANDOM = "498e4a67";  // the loopback projector's greeting
constexpr std::uint32_t SHIFT = 0xffe1;
constexpr std::uint32_t TAB = 0xff09;

// The files under `folder`, recursively, that hold `text`.
std::vector<std::string> files_holding(const fs::path& folder, const std::string& text) {
  std::vector<std::string> found;
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    if (!it->is_regular_file(ignored)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content.find(text) != std::string::npos) found.push_back(it->path().string());
  }
  return found;
}

bool file_holds(const fs::path& file, const std::string& text) {
  std::ifstream in(file, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return content.find(text) != std::string::npos;
}

// The first PJLink slot's stored password in the settings file; none while unreadable.
std::optional<std::string> saved_password(const fs::path& file) {
  std::ifstream in(file);
  const Json values = Json::parse(in, nullptr, false);
  if (!values.is_object() || !values.contains("pjlink_targets") || !values["pjlink_targets"].is_array() ||
      values["pjlink_targets"].empty() || !values["pjlink_targets"][0].is_object()) {
    return std::nullopt;
  }
  return values["pjlink_targets"][0].value("password", "");
}

// The first row's password cell of the PJLink table. The fields are filled with the
// window's background and drawn by their borders: the top and bottom borders of the
// ten password cells are lines of one colour, one left edge and one width, from 300
// pixels to three quarters of the window wide, in twenty bands (two per cell, the grid
// lines across the whole table are wider). The first cell lies between the first two.
// None while the table does not show them.
std::optional<QRect> first_password_cell(const QImage& shot) {
  const QRgb background = background_of(shot);
  struct Edges {
    QRect rect;  // from the first line to the last
    QRgb colour;
    std::vector<int> bands;  // the first row of each band of lines
  };
  std::vector<Edges> found;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width();) {
      const QRgb fill = shot.pixel(x, y);
      int end = x + 1;
      while (end < shot.width() && near(shot.pixel(end, y), fill)) ++end;
      if (!near(fill, background) && end - x >= 300 && end - x <= shot.width() * 3 / 4) {
        // A rounded corner makes a border's first and last rows a little shorter.
        auto same = std::find_if(found.begin(), found.end(), [&](const Edges& e) {
          return std::abs(e.rect.left() - x) <= 10 && std::abs(e.rect.right() - (end - 1)) <= 10 && near(e.colour, fill);
        });
        if (same == found.end()) {
          found.push_back({QRect(x, y, end - x, 1), fill, {y}});
        } else {
          if (same->rect.bottom() != y - 1) same->bands.push_back(y);
          same->rect.setBottom(y);
        }
      }
      x = end;
    }
  }
  for (const Edges& edges : found) {
    if (edges.bands.size() != 20) continue;
    return QRect(edges.rect.left(), edges.bands[0], edges.rect.width(), edges.bands[1] - edges.bands[0]);
  }
  return std::nullopt;
}

// Types `text` as a user does on the server's keyboard map: capitals and "!" with Shift.
bool type_text(test::X11Driver& driver, const std::string& text) {
  for (const char ch : text) {
    bool typed = false;
    if (ch >= 'A' && ch <= 'Z') {
      typed = driver.chord({SHIFT, static_cast<std::uint32_t>(ch - 'A' + 'a')});
    } else if (ch == '!') {
      typed = driver.chord({SHIFT, '1'});
    } else {
      typed = driver.key(static_cast<std::uint32_t>(static_cast<unsigned char>(ch)));
    }
    if (!typed) return false;
  }
  return true;
}

}  // namespace

TEST_F(XvfbRemoteRouting, PjlinkPasswordTypedOnTheClientAuthenticatesTheHostsCue) {
  test::ProjectorPeer projector({.password = PASSWORD});

  // The host's slot 1 points at the projector, without its password.
  PJLinkTarget slot(1);
  slot.name = "Face";
  slot.destination = "127.0.0.1";
  slot.port = projector.port();
  const fs::path settings_file = home_ / "home-host" / "data" / "Torvaline" / std::string(Settings::FILE_NAME);
  fs::create_directories(settings_file.parent_path());
  Json values = Json::object();
  values["pjlink_targets"] = Json::array({slot.to_dict()});
  std::ofstream(settings_file) << values.dump(2);

  Project show;
  show.name = "Projecteurs";
  auto cue = std::make_shared<PJLinkCue>();
  cue->name = "Allumage";
  cue->pjlink_target_id = slot.id;
  show.cuelist().add_cue(cue);
  const fs::path file = home_ / "Projecteurs.tvx";
  show.save(file);
  const int port = test::free_port();
  ASSERT_GT(port, 0);
  ASSERT_NO_FATAL_FAILURE(start_admitted_pair(file, "Torvaline  -  Projecteurs.tvx", port));

  std::optional<test::X11Window> routing = open_routing();
  keep(look(*client_window_), "pjlink_client_main.png");
  ASSERT_TRUE(routing) << "\"Routing distant\" opened no window on the client, see pjlink_client_main.png ("
                       << client_->output << ")";

  // The client's operator clicks the "PJLink" tab, the fourth of the bar.
  QImage shot;
  std::vector<QRect> tabs;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       tabs.size() < 4 && std::chrono::steady_clock::now() < until;) {
    routing = placed(*routing);
    shot = look(*routing);
    tabs = tab_labels(shot);
    if (tabs.size() < 4) std::this_thread::sleep_for(200ms);
  }
  keep(shot, "pjlink_client_routing.png");
  ASSERT_GE(tabs.size(), 4u) << "no tab bar of four tabs in the client's routing window, see pjlink_client_routing.png";
  ASSERT_NO_FATAL_FAILURE(focus(*routing));

  // Its table: the first row's password cell is the topmost of the ten wide fields of
  // one fill, one above the other (the ten slots' password cells). The tab is clicked
  // again while they do not show (a click on the shown tab changes nothing).
  std::optional<QRect> cell;
  for (auto until = std::chrono::steady_clock::now() + STEP; !cell && std::chrono::steady_clock::now() < until;) {
    driver_.raise(*routing);
    driver_.click(routing->x + tabs[3].center().x(), routing->y + tabs[3].center().y());
    std::this_thread::sleep_for(500ms);
    shot = look(*routing);
    cell = first_password_cell(shot);
  }
  keep(shot, "pjlink_client_tab.png");
  ASSERT_TRUE(cell) << "the client's PJLink tab shows no column of ten password cells, see pjlink_client_tab.png";

  // The client's operator clicks the cell, types the password and presses Tab.
  driver_.click(routing->x + cell->center().x(), routing->y + cell->center().y());
  ASSERT_TRUE(type_text(driver_, PASSWORD)) << "a key of the password is not on the server's keyboard";
  ASSERT_TRUE(driver_.key(TAB));

  // The host takes it and saves it protected, never in clear.
  std::optional<std::string> saved;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       !(saved && saved->starts_with(SECRET_MARKER)) && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(200ms);
    saved = saved_password(settings_file);
  }
  ASSERT_TRUE(saved && saved->starts_with(SECRET_MARKER))
      << "the host's settings never held a protected password for slot 1 (" << host_->output << ")";
  EXPECT_FALSE(file_holds(settings_file, PASSWORD)) << "the host's settings file holds the password in clear";
  keep(look(*routing), "pjlink_client_tab_after.png");

  // The host's operator presses GO: the cue's command reaches the projector with the
  // digest of its greeting and the password typed on the client.
  driver_.raise(*host_window_);
  driver_.click(host_window_->x + GO_X, host_window_->y + GO_Y);
  for (auto until = std::chrono::steady_clock::now() + STEP;
       projector.raw_lines().empty() && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(200ms);
  }
  ASSERT_FALSE(projector.raw_lines().empty()) << "the host's GO never reached the projector (" << host_->output << ")";
  const std::string line = projector.raw_lines().front();
  EXPECT_EQ(line.substr(0, 32), test::md5_hex(std::string(PEER_RANDOM) + PASSWORD))
      << "the host's cue did not authenticate with the password typed on the client";
  EXPECT_EQ(projector.commands(), std::vector<std::string>{"%1POWR 1"});
  EXPECT_TRUE(host_->wait_log("→ %1POWR=OK", STEP)) << "the host's cue was not answered OK (" << host_->output << ")";

  // Nowhere on the client: no file of its home (settings, logs, identity) and not its
  // output. Nor in the host's output and logs.
  EXPECT_EQ(files_holding(client_->home, PASSWORD), std::vector<std::string>{});
  EXPECT_FALSE(file_holds(client_->output, PASSWORD)) << client_->output;
  EXPECT_FALSE(file_holds(host_->output, PASSWORD)) << host_->output;
  EXPECT_EQ(files_holding(host_->home / "data" / "Torvaline" / "logs", PASSWORD), std::vector<std::string>{});
}

}  // namespace tvx
