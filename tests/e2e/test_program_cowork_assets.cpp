// Two real programs on one machine, the client without the host's media: selecting the
// host's video cue on the client shows, in its inspector, the first picture that the
// host decoded from its own copy. Both share this file system, so the host opens its
// show through /proc/self/cwd: the cue's path then names the working folder of whoever
// reads it, the host's holding the clip and the client's holding nothing. Skips without
// $DISPLAY; scripts/test.sh runs it under Xvfb.
#include <cstdlib>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "core/models/cue_media.h"
#include "core/project.h"
#include "cowork_program_fixture.h"
#include "support/audio_media.h"
#include "support/net_peers.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using namespace cowork_e2e;

// The clip: red on its left half, blue on its right, 320×240; its thumbnail is 120 px
// high, so each half is 80 px wide there.
constexpr int CLIP_W = 320;
constexpr int CLIP_H = 240;
constexpr int THUMB_H = 120;
constexpr int HALF_W = CLIP_W / 2 * THUMB_H / CLIP_H;

void make_clip(const fs::path& path) {
  fs::create_directories(path.parent_path());
  const std::string half = std::to_string(CLIP_W / 2) + "x" + std::to_string(CLIP_H);
  const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i color=c=red:size=" + half +
                              ":rate=25:duration=2 -f lavfi -i color=c=blue:size=" + half +
                              ":rate=25:duration=2 -filter_complex hstack -c:v mpeg4 -q:v 2 -pix_fmt yuv420p \"" +
                              path.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << "ffmpeg could not make " << path;
}

bool red(QRgb c) { return qRed(c) > 190 && qGreen(c) < 60 && qBlue(c) < 60; }
bool blue(QRgb c) { return qBlue(c) > 190 && qRed(c) < 60 && qGreen(c) < 60; }

// Where the clip's picture shows in a window's image: the rows holding a red run of
// about half the thumbnail's width that ends where a blue run of the same width begins
// (a pixel or two of JPEG blur between them), all at one place.
struct Picture {
  int rows = 0;
  int left = -1;      // of the red run, on the first such row
  int boundary = -1;  // where red turns blue
  int top = -1;
  int bottom = -1;
};

Picture find_picture(const QImage& shot) {
  Picture found;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width();) {
      if (!red(shot.pixel(x, y))) {
        ++x;
        continue;
      }
      int end = x;
      while (end < shot.width() && red(shot.pixel(end, y))) ++end;
      int start_blue = end;
      while (start_blue < shot.width() && start_blue - end <= 4 && !blue(shot.pixel(start_blue, y))) ++start_blue;
      int end_blue = start_blue;
      while (end_blue < shot.width() && blue(shot.pixel(end_blue, y))) ++end_blue;
      const bool halves = end - x >= HALF_W - 6 && end - x <= HALF_W + 2 && end_blue - start_blue >= HALF_W - 6 &&
                          end_blue - start_blue <= HALF_W + 2;
      const bool same_place = found.rows == 0 || (std::abs(x - found.left) <= 2 && std::abs(end - found.boundary) <= 2);
      if (halves && same_place) {
        if (found.rows == 0) {
          found.left = x;
          found.boundary = end;
          found.top = y;
        }
        found.bottom = y;
        ++found.rows;
      }
      x = end_blue;  // at least one past the red run
    }
  }
  return found;
}

TEST_F(XvfbCoworkProgram, ClientWithoutTheMediaShowsTheHostsThumbnail) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  // The host works in the show's folder, the client in a folder of its own.
  const fs::path host_folder = home_ / "host-cwd";
  const fs::path client_folder = home_ / "client-cwd";
  const fs::path media = fs::path("media") / "halves.mp4";
  ASSERT_NO_FATAL_FAILURE(make_clip(host_folder / media));
  fs::create_directories(client_folder);

  Project show;
  show.name = "Vignette";
  auto cue = std::make_shared<VideoCue>();
  cue->name = "Moitiés";
  cue->file_path = media.string();  // beside the show, as a bundle writes it
  show.cuelist().add_cue(cue);
  show.save(host_folder / "Vignette.tvx");
  const int port = test::free_port();
  ASSERT_GT(port, 0);
  ASSERT_NO_FATAL_FAILURE(start_admitted_pair(fs::path("/proc/self/cwd") / "Vignette.tvx",
                                              "Torvaline  -  Vignette.tvx", port, host_folder, client_folder));
  // What the client is told the cue plays, seen from its own folder: nothing.
  ASSERT_FALSE(fs::exists(client_folder / media));

  // The client's operator selects the host's cue (clicked again while the client's table
  // may still be empty) and looks at its settings: the thumbnail shows the host's picture.
  Picture picture;
  QImage shot;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       picture.rows < THUMB_H - 8 && std::chrono::steady_clock::now() < until;) {
    driver_.raise(*client_window_);
    driver_.click(client_window_->x + ROW_NAME_X, client_window_->y + FIRST_ROW_Y);
    driver_.click(client_window_->x + SETTINGS_TAB_X, client_window_->y + SETTINGS_TAB_Y);
    driver_.move(client_window_->x + REST_X, client_window_->y + REST_Y);
    for (auto look_until = std::chrono::steady_clock::now() + 5s;
         picture.rows < THUMB_H - 8 && std::chrono::steady_clock::now() < look_until;) {
      std::this_thread::sleep_for(200ms);
      shot = look(*client_window_);
      picture = find_picture(shot);
    }
  }
  keep(shot, "cowork_client_host_thumbnail.png");
  keep(look(*host_window_), "cowork_host_thumbnail_served.png");
  // Every row of the 120 px picture but those the JPEG blurs at its edges.
  EXPECT_GE(picture.rows, THUMB_H - 8) << "the client's inspector does not show the host's red and blue picture, see "
                                          "cowork_client_host_thumbnail.png ("
                                       << client_->output << ", " << host_->output << ")";
  EXPECT_LE(picture.bottom - picture.top, THUMB_H) << "the red and blue rows are not one picture";
  EXPECT_FALSE(fs::exists(client_folder / media)) << "the client was given the file itself";
}

}  // namespace
}  // namespace tvx
