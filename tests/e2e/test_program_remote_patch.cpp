// Two real programs on one machine, the host playing on the JACK server: its settings
// hold two audio outputs of two channels each, on two streams of their own, and patch
// channel 1 goes to the first output's first channel. The host plays a tone on patch
// channel 1; a client admitted at full edit opens "Routing distant", its "Audio" tab,
// and ticks the box of patch channel 1 under the second output's first channel: the
// host's settings file holds the new patch, and the tone of the host's next GO sounds
// at that output's first JACK port too (a playing cue keeps the routing it started
// with). Skips without $DISPLAY or a JACK server; scripts/test.sh runs it under Xvfb
// with one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QRect>

#include "audio/backends/backend_jack.h"
#include "audio/backends/backend_system.h"
#include "core/models/cue.h"
#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/settings.h"
#include "remote_routing_fixture.h"
#include "support/audio_media.h"
#include "support/jack_recorder.h"
#include "support/net_peers.h"
#include "support/test_files.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using namespace cowork_e2e;

// Long enough to sound through the whole test on a loaded machine.
constexpr double TONE_SECONDS = 150.0;
// Louder than this over the last half second: the port carries the tone.
constexpr double SOUNDING = 0.01;

// The check boxes the image shows: squares 13 to 18 pixels wide of one flat colour
// (the box's well, or the accent of a ticked one) framed by another, a few rows high.
// A row of a rounded corner may be a pixel narrower, and the rows of the corners are
// not flat.
struct Box {
  QRect rect;
  bool ticked = false;
};
std::vector<Box> check_boxes(const QImage& shot) {
  std::vector<QRect> open;  // growing down, the last row reached at bottom()
  std::vector<QRect> found;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 1; x < shot.width();) {
      const QRgb fill = shot.pixel(x, y);
      int end = x + 1;
      while (end < shot.width() && shot.pixel(end, y) == fill) ++end;
      const bool framed = shot.pixel(x - 1, y) != fill && end < shot.width();
      if (framed && end - x >= 13 && end - x <= 18) {
        const QRect run(x, y, end - x, 1);
        auto same = std::find_if(open.begin(), open.end(), [&](const QRect& r) {
          return r.bottom() == y - 1 && std::abs(r.left() - run.left()) <= 1 && std::abs(r.right() - run.right()) <= 1;
        });
        if (same != open.end()) {
          *same = same->united(run);
        } else {
          open.push_back(run);
        }
      }
      x = end;
    }
    // Squares that stopped growing are done.
    for (auto it = open.begin(); it != open.end();) {
      if (it->bottom() < y) {
        if (it->height() >= 12 && it->height() <= 18 && std::abs(it->height() - it->width()) <= 5) found.push_back(*it);
        it = open.erase(it);
      } else {
        ++it;
      }
    }
  }
  std::vector<Box> boxes;
  for (const QRect& rect : found) {
    int lit = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) lit += accent(shot.pixel(x, y));
    }
    boxes.push_back({rect, lit * 2 > rect.width() * rect.height()});
  }
  return boxes;
}

// The first row of the patch grid, left to right: the topmost boxes that at least
// `columns` boxes share a line with.
std::vector<Box> first_grid_row(const QImage& shot, std::size_t columns) {
  std::vector<Box> boxes = check_boxes(shot);
  std::sort(boxes.begin(), boxes.end(),
            [](const Box& a, const Box& b) { return a.rect.center().y() < b.rect.center().y(); });
  for (const Box& box : boxes) {
    std::vector<Box> line;
    for (const Box& other : boxes) {
      if (std::abs(other.rect.center().y() - box.rect.center().y()) <= 2) line.push_back(other);
    }
    if (line.size() < columns) continue;
    std::sort(line.begin(), line.end(), [](const Box& a, const Box& b) { return a.rect.left() < b.rect.left(); });
    return line;
  }
  return {};
}

// The column header above a grid box: its two lines of text (the output's name, then
// the channel's), each the rows that hold a light pixel, cut from the image.
std::pair<QImage, QImage> header_lines(const QImage& shot, const QRect& box) {
  const QRect header(box.center().x() - 40, box.top() - 48, 81, 40);
  std::vector<std::pair<int, int>> lines;
  for (int y = header.top(); y <= header.bottom(); ++y) {
    bool lit = false;
    for (int x = header.left(); x <= header.right() && !lit; ++x) {
      lit = shot.valid(x, y) &&
            std::min({qRed(shot.pixel(x, y)), qGreen(shot.pixel(x, y)), qBlue(shot.pixel(x, y))}) > 110;
    }
    if (!lit) continue;
    if (!lines.empty() && lines.back().second == y - 1) {
      lines.back().second = y;
    } else {
      lines.emplace_back(y, y);
    }
  }
  if (lines.size() != 2) return {};
  const auto cut = [&](const std::pair<int, int>& line) {
    return shot.copy(header.left(), line.first, header.width(), line.second - line.first + 1);
  };
  return {cut(lines[0]), cut(lines[1])};
}

// The loudness (root mean square) of the last half second input k heard.
double recent_rms(const testing::JackRecorder& recorder, std::size_t k) {
  double sum = 0.0;
  const std::vector<float> tail = recorder.tail(k, 24000);
  for (const float v : tail) sum += static_cast<double>(v) * v;
  return tail.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(tail.size()));
}

// The destinations of each patch channel in the settings file, or none while it cannot
// be read (being replaced).
using Patch = std::map<std::string, std::set<std::pair<std::string, int>>>;
std::optional<Patch> saved_patch(const fs::path& file) {
  std::ifstream in(file);
  const Json values = Json::parse(in, nullptr, false);
  if (!values.is_object() || !values.contains("audio_patch") || !values["audio_patch"].is_object()) return std::nullopt;
  Patch patch;
  for (const auto& [key, list] : values["audio_patch"].items()) {
    if (!list.is_array()) return std::nullopt;
    for (const Json& entry : list) {
      if (!entry.is_object()) return std::nullopt;
      patch[key].emplace(entry.value("output_id", ""), entry.value("ch", 0));
    }
  }
  return patch;
}

TEST_F(XvfbRemoteRouting, ClientTickRoutesTheHostsToneToThatPort) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "no JACK server (scripts/test.sh starts one)";
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");

  // The host's outputs: the system's default device and the JACK server's by its index,
  // two streams with ports of their own; patch channel 1 to the first's channel 1.
  AudioOutput front;
  front.name = "Façade";
  front.device_index = -1;
  AudioOutput monitors;
  monitors.name = "Retours";
  monitors.device_index = SystemAudioBackend::JACK_DEVICES + JackAudioBackend::DEVICE;
  const fs::path settings_file = home_ / "home-host" / "data" / "Torvaline" / std::string(Settings::FILE_NAME);
  fs::create_directories(settings_file.parent_path());
  Json values = Json::object();
  values["audio_outputs"] = Json::array({front.to_dict(), monitors.to_dict()});
  values["audio_patch"] = Json{{"1", Json::array({Json{{"output_id", front.id}, {"ch", 1}}})}};
  std::ofstream(settings_file) << values.dump(2);

  testing::TempFolder media("tvx-e2e-patch");
  // A tone played before the tick and one after it, at half its level: where both
  // sound, their sum never cancels to silence.
  const fs::path tones[] = {
      testing::make_tone(media, "tone.wav", 48000, 2, "-c:a pcm_s16le", TONE_SECONDS),
      testing::make_tone(media, "half.wav", 48000, 2, "-c:a pcm_s16le", TONE_SECONDS, false, 0.5)};
  Project show;
  show.name = "Patch";
  for (const fs::path& tone : tones) {
    auto cue = std::make_shared<AudioCue>();
    cue->name = tone.stem().string();
    cue->file_path = tone.string();
    cue->faders = {{"1", 0.0}};
    show.cuelist().add_cue(cue);
  }
  const fs::path file = home_ / "Patch.tvx";
  show.save(file);
  const int port = test::free_port();
  ASSERT_GT(port, 0);
  ASSERT_NO_FATAL_FAILURE(start_admitted_pair(file, "Torvaline  -  Patch.tvx", port));

  // The host's JACK ports: two per output, "audio<stream>_<channel>".
  testing::JackRecorder recorder(4, TONE_SECONDS + 30.0);
  ASSERT_TRUE(recorder.ok());
  std::vector<std::string> ports;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       ports.size() < 4 && std::chrono::steady_clock::now() < until;) {
    ports = recorder.ports_of(jack_client_of(host_->home));
    if (ports.size() < 4) std::this_thread::sleep_for(200ms);
  }
  ASSERT_EQ(ports.size(), 4u) << "the host did not open two streams of two channels (" << host_->output << ")";
  for (std::size_t k = 0; k < ports.size(); ++k) ASSERT_TRUE(recorder.connect_port(ports[k], k)) << ports[k];
  recorder.start();

  // The host's operator plays the cue: one port carries the tone, the first output's
  // channel 1; the other stream's first port is the second output's.
  driver_.raise(*host_window_);
  driver_.click(host_window_->x + GO_X, host_window_->y + GO_Y);
  std::optional<std::size_t> first;
  for (auto until = std::chrono::steady_clock::now() + STEP; !first && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(200ms);
    for (std::size_t k = 0; k < ports.size(); ++k) {
      if (recent_rms(recorder, k) > SOUNDING) first = k;
    }
  }
  ASSERT_TRUE(first) << "no port of the host carried the tone (" << host_->output << ")";
  std::this_thread::sleep_for(500ms);  // a whole half second of it
  for (std::size_t k = 0; k < ports.size(); ++k) {
    if (k == *first) continue;
    EXPECT_LT(recent_rms(recorder, k), SOUNDING) << ports[k] << " sounds before the tick";
  }
  ASSERT_EQ(ports[*first].substr(ports[*first].size() - 2), "_1") << ports[*first] << " carries patch channel 1";
  const std::string stream_of_first = ports[*first].substr(0, ports[*first].size() - 2);
  const std::size_t second = *first < 2 ? 2 : 0;
  ASSERT_NE(ports[second].substr(0, ports[second].size() - 2), stream_of_first);

  std::optional<test::X11Window> routing = open_routing();
  keep(look(*client_window_), "patch_client_main.png");
  ASSERT_TRUE(routing) << "\"Routing distant\" opened no window on the client, see patch_client_main.png ("
                       << client_->output << ")";

  // The client's operator clicks the "Audio" tab, the second of the bar.
  QImage shot;
  std::vector<QRect> tabs;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       tabs.size() < 2 && std::chrono::steady_clock::now() < until;) {
    routing = placed(*routing);
    shot = look(*routing);
    tabs = tab_labels(shot);
    if (tabs.size() < 2) std::this_thread::sleep_for(200ms);
  }
  keep(shot, "patch_client_routing.png");
  ASSERT_GE(tabs.size(), 2u) << "no tab bar found in the client's routing window, see patch_client_routing.png";
  const QPoint audio_tab = tabs[1].center();
  ASSERT_NO_FATAL_FAILURE(focus(*routing));

  // Its grid: a column per output's channel, Façade 1, Façade 2, Retours 1, Retours 2,
  // and patch channel 1 ticked under Façade's channel 1 alone, as the host has it. The
  // tab is clicked again while no grid shows (a click on the shown tab changes nothing).
  std::vector<Box> row;
  const auto as_the_host_has_it = [&] {
    return row.size() == 4 && row[0].ticked && !row[1].ticked && !row[2].ticked && !row[3].ticked;
  };
  for (auto until = std::chrono::steady_clock::now() + STEP;
       !as_the_host_has_it() && std::chrono::steady_clock::now() < until;) {
    if (row.empty()) {
      driver_.raise(*routing);
      driver_.click(routing->x + audio_tab.x(), routing->y + audio_tab.y());
    }
    std::this_thread::sleep_for(500ms);
    shot = look(*routing);
    row = first_grid_row(shot, 4);
  }
  keep(shot, "patch_client_audio_before.png");
  ASSERT_EQ(row.size(), 4u)
      << "the client's audio tab shows no grid of four columns, see patch_client_audio_before.png";
  ASSERT_TRUE(as_the_host_has_it())
      << "the client's grid does not show patch channel 1 under the first column alone, see "
         "patch_client_audio_before.png";
  // The third column's header names the other output than the first's and the same
  // channel: its first line differs from the first column's and matches the fourth's,
  // its second line matches the first column's and differs from the second's.
  std::vector<std::pair<QImage, QImage>> headers;
  for (const Box& box : row) headers.push_back(header_lines(shot, box.rect));
  for (std::size_t c = 0; c < headers.size(); ++c) {
    ASSERT_FALSE(headers[c].first.isNull()) << "column " << c + 1
                                            << " has no two-line header, see "
                                               "patch_client_audio_before.png";
  }
  EXPECT_NE(headers[2].first, headers[0].first) << "the third column names the first column's output";
  EXPECT_EQ(headers[2].first, headers[3].first) << "the last two columns name different outputs";
  EXPECT_EQ(headers[2].second, headers[0].second) << "the third column is not a first channel";
  EXPECT_NE(headers[2].second, headers[1].second) << "the first two columns name the same channel";

  // The client's operator ticks patch channel 1 under Retours' channel 1; the box shows
  // the tick at once, before the host answers. Clicked again only while it shows none.
  const QPoint target = row[2].rect.center();
  bool shown_ticked = false;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       !shown_ticked && std::chrono::steady_clock::now() < until;) {
    driver_.raise(*routing);
    driver_.click(routing->x + target.x(), routing->y + target.y());
    driver_.move(routing->x + target.x() + 45, routing->y + target.y() + 200);
    for (auto settle = std::chrono::steady_clock::now() + 5s;
         !shown_ticked && std::chrono::steady_clock::now() < settle;) {
      std::this_thread::sleep_for(200ms);
      const std::vector<Box> now = first_grid_row(look(*routing), 4);
      shown_ticked = now.size() == 4 && now[2].ticked;
    }
  }
  ASSERT_TRUE(shown_ticked) << "the client's box under Retours' channel 1 never showed the tick";

  // The host's settings file comes to hold the patch: channel 1 to both first channels.
  const Patch expected{{"1", {{front.id, 1}, {monitors.id, 1}}}};
  const auto holds_it = [&](const std::optional<Patch>& saved) {
    if (!saved) return false;
    Patch used = *saved;
    std::erase_if(used, [](const auto& channel) { return channel.second.empty(); });
    return used == expected;
  };
  std::optional<Patch> saved;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       !holds_it(saved) && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(200ms);
    saved = saved_patch(settings_file);
  }
  EXPECT_TRUE(holds_it(saved)) << "the host's settings do not hold patch channel 1 on both outputs' channel 1 ("
                               << host_->output << ")";

  // The host's operator plays the next cue: its tone sounds at Retours' first port, and
  // at Façade's; the two second channels stay silent.
  driver_.raise(*host_window_);
  driver_.click(host_window_->x + GO_X, host_window_->y + GO_Y);
  for (auto until = std::chrono::steady_clock::now() + STEP;
       recent_rms(recorder, second) < SOUNDING && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(200ms);
  }
  std::this_thread::sleep_for(500ms);  // a whole half second at the new patch
  EXPECT_GT(recent_rms(recorder, second), SOUNDING)
      << "the tone does not sound at " << ports[second] << " after the tick and a GO (" << host_->output << ")";
  EXPECT_GT(recent_rms(recorder, *first), SOUNDING) << "the tone left " << ports[*first];
  EXPECT_LT(recent_rms(recorder, *first + 1), SOUNDING) << ports[*first + 1] << " sounds";
  EXPECT_LT(recent_rms(recorder, second + 1), SOUNDING) << ports[second + 1] << " sounds";

  // And the client's grid shows the host's new patch.
  for (auto until = std::chrono::steady_clock::now() + STEP;
       !(row.size() == 4 && row[2].ticked) && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(200ms);
    shot = look(*routing);
    row = first_grid_row(shot, 4);
  }
  keep(shot, "patch_client_audio_after.png");
  ASSERT_EQ(row.size(), 4u) << "the client's grid is gone after the tick, see patch_client_audio_after.png";
  EXPECT_TRUE(row[0].ticked && !row[1].ticked && row[2].ticked && !row[3].ticked)
      << "the client's grid does not show patch channel 1 under both first channels, see patch_client_audio_after.png";
  recorder.stop();
}

}  // namespace
}  // namespace tvx
