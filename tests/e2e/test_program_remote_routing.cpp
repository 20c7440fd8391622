// Two real programs on one machine: the host's video outputs live only in its own
// settings, and a client admitted at full edit opens "Routing distant" from its
// transport toolbar, finds them listed there, renames one, and the host's settings
// file comes to hold the new name. Skips without $DISPLAY; scripts/test.sh runs it
// under Xvfb.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include "core/models/cue.h"
#include "core/project.h"
#include "core/settings.h"
#include "cowork_program_fixture.h"
#include "support/net_peers.h"

namespace tvx {
namespace {

using namespace cowork_e2e;

constexpr std::uint32_t CTRL = 0xffe3;
constexpr std::uint32_t RETURN = 0xff0d;

// From the client's main window's corner: the transport toolbar's "🖥 Routing distant",
// added after the other transport buttons once the client has joined.
constexpr int ROUTING_X = 1155;
constexpr int ROUTING_Y = 72;
// The routing window's title and smallest size.
constexpr const char* ROUTING_TITLE = "Routing distant (hôte)";
constexpr int ROUTING_MIN_WIDTH = 640;
constexpr int ROUTING_MIN_HEIGHT = 480;
// From the routing window's top edge, and from the outputs list's left edge: the "Nom :"
// field of the selected output, under the list.
constexpr int NAME_FROM_TOP = 302;
constexpr int NAME_FROM_LIST = 200;
// Lines of the outputs list looked at below the host's outputs: all must be empty.
constexpr int EMPTY_LINES = 4;

// The selection's highlight: a blue well above its red and green.
bool selection(QRgb c) { return qBlue(c) > 150 && qBlue(c) > qRed(c) + 60; }
// A list text's pixel: light on the dark list or on the highlight.
bool text(QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}) > 150; }

// The outputs list as the window's image shows it: its selected row is the widest band
// of the selection colour (more than a third of the window wide), and each line of that
// height from there down holds text or not.
struct ListRows {
  QRect highlight;          // null: no row is selected
  std::vector<bool> lines;  // from the highlight's line down
};

ListRows list_rows(const QImage& shot, int count) {
  ListRows rows;
  for (int y = 0; y < shot.height(); ++y) {
    int best_left = -1;
    int best = 0;
    for (int x = 0; x < shot.width();) {
      if (!selection(shot.pixel(x, y))) {
        ++x;
        continue;
      }
      int end = x;
      while (end < shot.width() && selection(shot.pixel(end, y))) ++end;
      if (end - x > best) best = end - x, best_left = x;
      x = end;
    }
    const bool wide = best > shot.width() / 3;
    if (wide && rows.highlight.isNull()) {
      rows.highlight = QRect(best_left, y, best, 1);
    } else if (wide && rows.highlight.bottom() == y - 1) {
      rows.highlight.setBottom(y);
    } else if (!rows.highlight.isNull()) {
      break;  // the first band only
    }
  }
  if (rows.highlight.isNull()) return rows;
  const int height = rows.highlight.height();
  for (int line = 0; line < count; ++line) {
    int found = 0;
    for (int y = rows.highlight.top() + line * height; y < rows.highlight.top() + (line + 1) * height; ++y) {
      for (int x = rows.highlight.left(); x < rows.highlight.left() + 300 && x < shot.width(); ++x) {
        found += y < shot.height() && text(shot.pixel(x, y));
      }
    }
    rows.lines.push_back(found >= 8);  // a few letters, not a stray pixel
  }
  return rows;
}

// The name of the output `id` in the settings file, or none while it cannot be read
// (being replaced) or lists no such output.
std::optional<std::string> saved_name(const fs::path& file, const std::string& id) {
  std::ifstream in(file);
  const Json values = Json::parse(in, nullptr, false);
  if (!values.is_object() || !values.contains("video_outputs") || !values["video_outputs"].is_array()) {
    return std::nullopt;
  }
  for (const Json& output : values["video_outputs"]) {
    if (output.is_object() && output.value("id", "") == id) return output.value("name", "");
  }
  return std::nullopt;
}

TEST_F(XvfbCoworkProgram, ClientRoutingWindowShowsTheHostsOutputs) {
  // The host's outputs, in its settings only: the client's settings hold none.
  std::vector<VideoOutput> outputs(3);
  const char* names[] = {"Jardin", "Cour", "Lointain"};
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    outputs[k].id = "sortie-" + std::to_string(k);
    outputs[k].name = names[k];
    outputs[k].screen_index = 0;
  }
  const fs::path settings_file = home_ / "home-host" / "data" / "Torvaline" / std::string(Settings::FILE_NAME);
  fs::create_directories(settings_file.parent_path());
  Json values = Json::object();
  values["video_outputs"] = Json::array();
  for (const VideoOutput& output : outputs) values["video_outputs"].push_back(output.to_dict());
  std::ofstream(settings_file) << values.dump(2);

  Project show;
  show.name = "Routage";
  CuePtr cue = create_cue(CueType::WAIT);
  cue->name = "Ouverture";
  show.cuelist().add_cue(cue);
  const fs::path file = home_ / "Routage.tvx";
  show.save(file);
  const int port = test::free_port();
  ASSERT_GT(port, 0);
  ASSERT_NO_FATAL_FAILURE(start_admitted_pair(file, "Torvaline  -  Routage.tvx", port));

  // The client's operator presses "Routing distant" (again while the toolbar may not
  // show it yet).
  std::optional<test::X11Window> routing;
  for (auto until = std::chrono::steady_clock::now() + STEP; !routing && std::chrono::steady_clock::now() < until;) {
    driver_.raise(*client_window_);
    driver_.click(client_window_->x + ROUTING_X, client_window_->y + ROUTING_Y);
    driver_.move(client_window_->x + REST_X, client_window_->y + REST_Y);
    for (auto shown = std::chrono::steady_clock::now() + 5s; !routing && std::chrono::steady_clock::now() < shown;) {
      routing = driver_.wait_for_shown(ROUTING_TITLE, 1s, std::nullopt, client_->pid());
      if (routing && (routing->width < ROUTING_MIN_WIDTH || routing->height < ROUTING_MIN_HEIGHT)) routing.reset();
    }
  }
  keep(look(*client_window_), "routing_client_main.png");
  ASSERT_TRUE(routing) << "\"Routing distant\" opened no window on the client, see routing_client_main.png ("
                       << client_->output << ")";

  // Its outputs list shows the host's three outputs, the first selected, and nothing
  // below them (looked at again while the host's state may still be on its way).
  const int count = static_cast<int>(outputs.size());
  const std::vector<bool> expected = [&] {
    std::vector<bool> lines(static_cast<std::size_t>(count + EMPTY_LINES), false);
    std::fill_n(lines.begin(), count, true);
    return lines;
  }();
  QImage shot;
  ListRows rows;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       rows.lines != expected && std::chrono::steady_clock::now() < until;) {
    shot = look(*routing);
    rows = list_rows(shot, count + EMPTY_LINES);
    if (rows.lines != expected) std::this_thread::sleep_for(200ms);
  }
  keep(shot, "routing_client_outputs.png");
  ASSERT_FALSE(rows.highlight.isNull()) << "no output is selected in the client's routing window, see "
                                           "routing_client_outputs.png ("
                                        << client_->output << ")";
  ASSERT_EQ(rows.lines, expected) << "the outputs list does not show the host's " << count
                                  << " outputs on its first lines, see routing_client_outputs.png";

  // The client's operator selects the second output, types a new name and presses
  // Enter: the host saves it into its settings file.
  const QRect second = rows.highlight.translated(0, rows.highlight.height());
  const QImage second_before = shot.copy(second);
  ASSERT_NO_FATAL_FAILURE(focus(*routing));
  driver_.click(routing->x + second.left() + 100, routing->y + second.center().y());
  std::this_thread::sleep_for(300ms);  // the editor loads the output clicked
  driver_.click(routing->x + rows.highlight.left() + NAME_FROM_LIST, routing->y + NAME_FROM_TOP);
  ASSERT_TRUE(driver_.chord({CTRL, 'a'}));
  for (const char letter : std::string("balcon")) ASSERT_TRUE(driver_.key(static_cast<std::uint32_t>(letter)));
  ASSERT_TRUE(driver_.key(RETURN));
  std::optional<std::string> name;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       name != "balcon" && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(200ms);
    name = saved_name(settings_file, outputs[1].id);
  }
  keep(look(*routing), "routing_client_renamed.png");
  EXPECT_EQ(name.value_or("(none)"), "balcon") << "the host's settings do not hold the name typed on the client ("
                                               << host_->output << ")";
  EXPECT_EQ(saved_name(settings_file, outputs[0].id).value_or("(none)"), "Jardin");
  EXPECT_EQ(saved_name(settings_file, outputs[2].id).value_or("(none)"), "Lointain");

  // Once the field is left (the first output clicked), the list shows the host's new
  // name on the second line: the first row selected again, the second's text changed.
  driver_.click(routing->x + rows.highlight.left() + 100, routing->y + rows.highlight.center().y());
  bool renamed = false;
  for (auto until = std::chrono::steady_clock::now() + STEP; !renamed && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(200ms);
    const QImage now = look(*routing);
    renamed = list_rows(now, count).highlight == rows.highlight && now.copy(second) != second_before;
  }
  EXPECT_TRUE(renamed) << "the client's list does not show the second output's new name with the first selected";
  keep(look(*routing), "routing_client_list_renamed.png");
}

}  // namespace
}  // namespace tvx
