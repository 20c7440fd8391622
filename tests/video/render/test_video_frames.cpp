// A 1080p clip through the program's own media player into the real painter-drawn
// windows (the software window and the plain one) on the offscreen platform: the GUI
// thread only swaps pictures made on the decoding side, with their colours, and the
// frames a held GUI thread never showed are counted and logged once, at the cue's end.
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <QTest>
#include <QUrl>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "support/audio_media.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "video/player/plain_output_window.h"
#include "video/player/screens.h"
#include "video/render/software_output_window.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using namespace std::chrono_literals;

constexpr const char* DROPS_LINE = "image(s) vidéo perdue(s)";

// Two seconds of 1080p30 in one colour (Y 100, Cb 200, Cr 80), BT.709 limited range as
// the stream says: (12, 108, 250) in RGB, where BT.601 would give (21, 109, 243).
std::filesystem::path make_clip(const testing::TempFolder& dir) {
  const auto path = dir / "scene 4.mp4";
  const std::string command = fmt::format(
      "ffmpeg -nostdin -v error -y -f lavfi -i \"color=c=black:s=1920x1080:r=30:d=2,format=yuv420p,"
      "geq=lum=100:cb=200:cr=80\" -c:v libx264 -preset ultrafast "
      "-colorspace bt709 -color_primaries bt709 -color_trc bt709 -color_range tv \"{}\"",
      path.string());
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire le clip");
  return path;
}

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(VideoFrames, TheGuiThreadNeverConvertsAFrame) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  const testing::TempFolder dir("tvx-frames");
  const auto clip = make_clip(dir);
  using Maker = std::function<std::unique_ptr<OutputCommonMixin>(const OutputWindowArgs&, OutputWindowServices)>;
  struct Case {
    const char* name;
    Maker make;
  };
  const Case cases[] = {
      {"software window",
       [](const OutputWindowArgs& a, OutputWindowServices s) { return std::make_unique<VideoOutputWindow>(a, s); }},
      {"plain window",
       [](const OutputWindowArgs& a, OutputWindowServices s) { return std::make_unique<PlainOutputWindow>(a, s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutputWindowServices services;
    services.screens = std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, 640, 360)});
    OutputWindowArgs args;
    args.screen_rect = QRect(0, 0, 640, 360);
    const auto window = c.make(args, services);
    const FrameCounters& counted = window->frame_counters();
    LogCapture log;
    window->player()->set_source(QUrl::fromLocalFile(QString::fromStdString(clip.string())));
    window->player()->play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return counted.shown.load() >= 10; }, 30000));
    // A GUI thread held for a third of a second shows none of the frames decoded meanwhile.
    std::this_thread::sleep_for(340ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->player()->media_status() == MediaPlayer::Status::EndOfMedia; },
                                30000));
    QTest::qWait(50);

    EXPECT_EQ(counted.converted_on_gui.load(), 0u);
    EXPECT_EQ(counted.uploaded_on_gui.load(), 0u);
    EXPECT_GE(counted.converted_off_gui.load(), counted.shown.load());
    EXPECT_GE(counted.shown.load(), 20u);
    EXPECT_GE(counted.dropped.load(), 5u) << "about ten frames came while the GUI thread was held";
    EXPECT_LE(counted.shown.load() + counted.dropped.load(), 61u) << "a frame counted twice";

    // The colours of the stream's own matrix and range, bytes in RGB32's order.
    const QImage shown = window->current_image();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.format(), QImage::Format_RGB32);
    const QRgb centre = shown.pixel(960, 540);
    EXPECT_NEAR(qRed(centre), 12, 3);
    EXPECT_NEAR(qGreen(centre), 108, 3);
    EXPECT_NEAR(qBlue(centre), 250, 3);

    // The cue's end logs its drops once: the count and the file's name, not its folder.
    const std::uint64_t dropped = counted.dropped.load();
    window->_arreter_conversion();
    window->_arreter_conversion();
    const std::string text = log.text();
    EXPECT_EQ(count_of(text, DROPS_LINE), 1) << text;
    EXPECT_NE(text.find(fmt::format("{} {}", dropped, DROPS_LINE)), std::string::npos) << text;
    EXPECT_NE(text.find("scene 4.mp4"), std::string::npos) << text;
    EXPECT_EQ(text.find(dir.path().string()), std::string::npos) << text;
    window->widget()->close();
  }
}

}  // namespace
}  // namespace tvx
