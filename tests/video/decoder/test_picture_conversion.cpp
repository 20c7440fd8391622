// Every pixel format a decoder hands over reaches one of the windows' layouts with the
// colours it stands for: a smooth RGB picture is made into a frame of each format (with
// that frame's matrix and range), handed over, and read back as RGB, which must give
// the picture again (over black where it had alpha).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include "audio/backends/setup.h"
#include "video/decoder/picture_conversion.h"

namespace tvx {
namespace {

// Sends made-up pictures through the conversion chain and compares what comes out. A frame made by
// libswscale goes to hand_over_for, which chooses the layout, path and colours; PictureConverter
// fills a buffer of that shape, and BgrxConverter turns layouts other than BGRX into RGB for the
// comparison with the source. Further tests feed BgrxConverter directly, to check that its result
// does not depend on the number of threads and that its helper threads are kept between pictures.
// The last one checks that a frame without readable samples is refused.
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

// R rises across, G down, B fixed, alpha falls across: no edge that chroma
// subsampling would blur.
std::vector<std::uint8_t> pattern_rgba(int w, int h, bool grey) {
  // Four bytes a pixel with no padding between lines, so pixel (x, y) starts at (y * w + x) * 4.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
      // Multiplied before dividing, as the division drops its remainder. At width 64 red goes from
      // 30 at x = 0 to 220 at x = 63. Both sides must be at least 2, or w - 1 or h - 1 would be a
      // division by zero.
      const auto r = static_cast<std::uint8_t>(30 + 190 * x / (w - 1));
      p[0] = r;
      // Grey puts the red ramp in all three channels, because a format without chroma could not
      // give different ones back.
      p[1] = grey ? r : static_cast<std::uint8_t>(200 - 150 * y / (h - 1));
      p[2] = grey ? r : 100;
      // Falls from 255 to 100 and never reaches 0, so every pixel still shows some of its colour
      // after blending over black.
      p[3] = static_cast<std::uint8_t>(255 - 155 * x / (w - 1));
    }
  }
  return rgba;
}

// The pattern as a frame of `format`, made by libswscale with that matrix and range.
FramePtr make_frame(const std::vector<std::uint8_t>& rgba, int w, int h, AVPixelFormat format, AVColorSpace space,
                    AVColorRange range) {
  FramePtr frame(av_frame_alloc());
  frame->format = format;
  frame->width = w;
  frame->height = h;
  frame->colorspace = space;
  frame->color_range = range;
  // Format and size must be set before this call, which derives the planes from them. The checks
  // here are EXPECT because ASSERT returns without a value and cannot be used in a function that
  // returns one.
  EXPECT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
  // Source and target have the same size, so only the pixel format changes and pixels can be
  // compared one to one.
  SwsContext* sws = sws_getContext(w, h, AV_PIX_FMT_RGBA, w, h, format, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP,
                                   nullptr, nullptr, nullptr);
  EXPECT_NE(sws, nullptr);
  // A frame that names no matrix is made with the one its height suggests: at the 48 lines used
  // here that is BT.601. Otherwise the frame's own number is passed on, as libswscale numbers its
  // matrices the same way.
  const int cs = space == AVCOL_SPC_UNSPECIFIED ? (h > 576 ? SWS_CS_ITU709 : SWS_CS_ITU601) : static_cast<int>(space);
  bool full = range == AVCOL_RANGE_JPEG;
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
  // Grey that says nothing of its range is made full range; YUV that says nothing stays limited.
  if (range == AVCOL_RANGE_UNSPECIFIED && desc->nb_components <= 2) full = true;
  // These two formats mean full range by their very name, so the range field of the frame may stay
  // unspecified.
  if (format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVJ422P) full = true;
  // The source is RGB and therefore full range, the first 1; the flag after the second matrix is
  // the target's. Brightness is 0, and contrast and saturation are 1.0 in 16.16 fixed point, which
  // is 1 << 16.
  sws_setColorspaceDetails(sws, sws_getCoefficients(cs), 1, sws_getCoefficients(cs), full ? 1 : 0, 0, 1 << 16, 1 << 16);
  const std::uint8_t* src[4] = {rgba.data(), nullptr, nullptr, nullptr};
  const int src_stride[4] = {w * 4, 0, 0, 0};
  // One call for all lines. The target strides come from the frame, since its lines may be padded.
  sws_scale(sws, src, src_stride, 0, h, frame->data, frame->linesize);
  sws_freeContext(sws);
  return frame;
}

// One frame to make and what must come of it: the first three fields describe the frame, the next
// three the expected hand-over. The defaults let most rows leave out the grey flag and the size.
struct Case {
  AVPixelFormat format;
  AVColorSpace space;
  AVColorRange range;
  PictureFormat handed;
  HandOver::Path path;
  ColourInfo colour;
  bool grey = false;
  int width = 64;
  int height = 48;
};

// Names the case in a failure by its format, size, space and range, since several rows share a
// format.
std::string name_of(const Case& c) {
  return std::string(av_get_pix_fmt_name(c.format)) + " " + std::to_string(c.width) + "x" + std::to_string(c.height) +
         " space " + std::to_string(c.space) + " range " + std::to_string(c.range);
}

TEST(PictureConversion, EveryPixelFormatReachesAWindowLayoutWithItsColours) {
  using P = HandOver::Path;
  constexpr auto U = ColourMatrix::Unspecified;
  constexpr auto RU = ColourRange::Unspecified;
  constexpr auto FULL = ColourRange::Full;
  constexpr auto LIMITED = ColourRange::Limited;
  // Pictures handed over as BGRX are already RGB: there is no matrix left to apply, and the range
  // is full whatever the frame had.
  const ColourInfo rgb{U, FULL, ColourTransfer::Unspecified};
  // 4:2:0 in 8 bits and P010 are copied as they are, and a missing matrix or range is passed on as
  // missing, not guessed. Planar 4:2:0 of 10 or 12 bits becomes P010, and planar 4:2:2 is repacked
  // to 4:2:0 at 8 bits or to P010 at 10. The rest of the table goes through libswscale, mostly to
  // BGRX, with premultiplying where there is alpha.
  const std::vector<Case> cases = {
      {AV_PIX_FMT_YUV420P, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG, PictureFormat::YUV420P, P::Copy, {ColourMatrix::BT709, LIMITED}},
      {AV_PIX_FMT_YUV420P, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED, PictureFormat::YUV420P, P::Copy, {U, RU}},
      // An odd size: the chroma has the rounded-up line and column.
      {AV_PIX_FMT_YUV420P, AVCOL_SPC_BT470BG, AVCOL_RANGE_JPEG, PictureFormat::YUV420P, P::Copy, {ColourMatrix::BT601, FULL},
       false, 63, 47},
      {AV_PIX_FMT_YUVJ420P, AVCOL_SPC_BT470BG, AVCOL_RANGE_UNSPECIFIED, PictureFormat::YUV420P, P::Copy,
       {ColourMatrix::BT601, FULL}},
      {AV_PIX_FMT_NV12, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG, PictureFormat::NV12, P::Copy, {ColourMatrix::BT709, LIMITED}},
      {AV_PIX_FMT_P010LE, AVCOL_SPC_BT2020_NCL, AVCOL_RANGE_MPEG, PictureFormat::P010, P::Copy,
       {ColourMatrix::BT2020, LIMITED}},
      {AV_PIX_FMT_YUV420P10LE, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG, PictureFormat::P010, P::Repack,
       {ColourMatrix::BT709, LIMITED}},
      {AV_PIX_FMT_YUV420P12LE, AVCOL_SPC_BT709, AVCOL_RANGE_JPEG, PictureFormat::P010, P::Repack,
       {ColourMatrix::BT709, FULL}},
      {AV_PIX_FMT_YUV422P, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG, PictureFormat::YUV420P, P::Repack,
       {ColourMatrix::BT709, LIMITED}},
      {AV_PIX_FMT_YUVJ422P, AVCOL_SPC_BT470BG, AVCOL_RANGE_UNSPECIFIED, PictureFormat::YUV420P, P::Repack,
       {ColourMatrix::BT601, FULL}, false, 63, 47},
      {AV_PIX_FMT_YUV422P10LE, AVCOL_SPC_BT709, AVCOL_RANGE_JPEG, PictureFormat::P010, P::Repack,
       {ColourMatrix::BT709, FULL}},
      // Packed 4:2:2 goes through libswscale.
      {AV_PIX_FMT_YUYV422, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG, PictureFormat::YUV420P, P::Scale,
       {ColourMatrix::BT709, LIMITED}},
      {AV_PIX_FMT_YUV444P, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG, PictureFormat::BGRX, P::Scale, rgb},
      {AV_PIX_FMT_YUV444P10LE, AVCOL_SPC_BT470BG, AVCOL_RANGE_JPEG, PictureFormat::BGRX, P::Scale, rgb},
      // A matrix the windows do not know is converted here with its own.
      {AV_PIX_FMT_YUV420P, AVCOL_SPC_FCC, AVCOL_RANGE_MPEG, PictureFormat::BGRX, P::Scale, rgb},
      {AV_PIX_FMT_GBRP, AVCOL_SPC_RGB, AVCOL_RANGE_JPEG, PictureFormat::BGRX, P::Scale, rgb},
      {AV_PIX_FMT_GBRP10LE, AVCOL_SPC_RGB, AVCOL_RANGE_JPEG, PictureFormat::BGRX, P::Scale, rgb},
      {AV_PIX_FMT_RGB24, AVCOL_SPC_RGB, AVCOL_RANGE_JPEG, PictureFormat::BGRX, P::Scale, rgb},
      {AV_PIX_FMT_RGBA, AVCOL_SPC_RGB, AVCOL_RANGE_JPEG, PictureFormat::BGRX, P::ScalePremultiplied, rgb},
      {AV_PIX_FMT_YUVA420P, AVCOL_SPC_BT470BG, AVCOL_RANGE_MPEG, PictureFormat::BGRX, P::ScalePremultiplied, rgb},
      {AV_PIX_FMT_GRAY8, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED, PictureFormat::BGRX, P::Scale, rgb, true},
      {AV_PIX_FMT_GRAY10LE, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED, PictureFormat::BGRX, P::Scale, rgb, true},
  };
  silence_ffmpeg_log();  // the frames made here use FFmpeg's old full-range names
  // The same two converters serve all cases, so a setting kept from the previous format or matrix
  // would spoil the next picture.
  PictureConverter converter;
  BgrxConverter to_rgb;
  HeapPictureAllocator heap;
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c));
    const int w = c.width;
    const int h = c.height;
    const std::vector<std::uint8_t> rgba = pattern_rgba(w, h, c.grey);
    const FramePtr frame = make_frame(rgba, w, h, c.format, c.space, c.range);
    const HandOver how = hand_over_for(*frame);
    EXPECT_EQ(how.shape.format, c.handed);
    EXPECT_EQ(how.path, c.path);
    EXPECT_EQ(how.shape.colour, c.colour);
    EXPECT_EQ(how.shape.width, w);
    EXPECT_EQ(how.shape.height, h);
    // The buffer is made from the shape hand_over_for chose, so that choice has to come before the
    // conversion.
    auto buffer = heap.allocate(how.shape);
    ASSERT_NE(buffer, nullptr);
    converter.convert(*frame, how, *buffer);

    std::vector<std::uint8_t> bgrx(static_cast<std::size_t>(w * h * 4));
    if (how.shape.format == PictureFormat::BGRX) {
      const PicturePlane plane = buffer->plane(0);
      // Line by line, because the buffer's stride may be wider than the w * 4 bytes of pixels.
      for (int y = 0; y < h; ++y) std::memcpy(&bgrx[static_cast<std::size_t>(y * w * 4)], plane.data + y * plane.stride, w * 4);
    } else {
      // The view only points into the buffer's planes, so buffer has to stay alive until the
      // conversion below is done.
      PictureView view;
      view.shape = how.shape;
      for (int i = 0; i < plane_count(how.shape.format); ++i) {
        view.data[i] = buffer->plane(i).data;
        view.stride[i] = buffer->plane(i).stride;
      }
      ASSERT_TRUE(to_rgb.convert(view, bgrx.data(), w * 4));
    }
    // On this path the colours come back already multiplied by alpha, and the expected values must
    // be too.
    const bool alpha = c.path == P::ScalePremultiplied;
    double total = 0;
    int worst = 0;
    for (int i = 0; i < w * h; ++i) {
      const std::uint8_t* want = &rgba[static_cast<std::size_t>(i * 4)];
      const std::uint8_t* got = &bgrx[static_cast<std::size_t>(i * 4)];
      // The fourth byte must be 255 even for sources with alpha: their transparency has gone into
      // the colours.
      ASSERT_EQ(got[3], 255) << "pixel " << i << " is not opaque";
      for (int k = 0; k < 3; ++k) {
        // At x = 63 red is 220 and alpha 100, so 220 * 100 / 255 = 86.3 is expected over black.
        const double expected = alpha ? want[k] * want[3] / 255.0 : want[k];
        // The result is stored blue first, so channel k of the source is byte 2 - k: red, k = 0,
        // is byte 2.
        const int diff = static_cast<int>(std::lround(std::abs(got[2 - k] - expected)));
        total += diff;
        worst = std::max(worst, diff);
      }
    }
    // Rounding, and the chroma of subsampled pictures taken from its nearest sample.
    EXPECT_LT(total / (w * h * 3), 2.5) << "mean error";
    // The mean alone would hide a fault limited to a few pixels, such as a wrong last column, so
    // the largest difference has a limit too.
    EXPECT_LE(worst, 6);
  }
}

// The windows' RGB32 converted in bands by several threads is the picture one thread
// gives, to the byte: planes of noise, where any seam or colour setting left behind
// in a band would show.
TEST(PictureConversion, BgrxInSeveralThreadsGivesTheBytesOfOne) {
  struct Threaded {
    PictureFormat format;
    ColourInfo colour;
    int width;
    int height;
  };
  // The odd sizes matter: 719 or 721 lines do not split into equal bands, and the last chroma line
  // serves a single picture line.
  const std::vector<Threaded> cases = {
      {PictureFormat::YUV420P, {ColourMatrix::BT709, ColourRange::Limited}, 1920, 1080},
      {PictureFormat::YUV420P, {ColourMatrix::BT601, ColourRange::Full}, 1279, 719},
      {PictureFormat::NV12, {ColourMatrix::BT709, ColourRange::Full}, 1920, 1080},
      {PictureFormat::P010, {ColourMatrix::BT2020, ColourRange::Limited}, 1280, 721},
  };
  // A fixed start gives the same planes on each run, so a difference can be reproduced.
  std::uint32_t seed = 12345;
  const auto noise = [&seed] {
    // Unsigned arithmetic wraps at 32 bits, which is well defined. The state is captured by
    // reference, so the sequence runs on from plane to plane instead of repeating.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(seed >> 24);
  };
  HeapPictureAllocator heap;
  BgrxConverter one(1);
  BgrxConverter four(4);
  for (const Threaded& c : cases) {
    PictureShape shape{c.format, c.width, c.height, c.colour};
    SCOPED_TRACE(std::to_string(static_cast<int>(c.format)) + " " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    auto planes = heap.allocate(shape);
    PictureView view;
    view.shape = shape;
    for (int i = 0; i < plane_count(shape.format); ++i) {
      // Lines and row bytes are asked for per plane, as chroma planes have fewer lines and P010
      // takes two bytes a sample.
      const PicturePlane p = planes->plane(i);
      for (int y = 0; y < p.lines; ++y)
        for (int x = 0; x < plane_row_bytes(shape, i); ++x) p.data[y * p.stride + x] = noise();
      view.data[i] = p.data;
      view.stride[i] = p.stride;
    }
    const int stride = c.width * 4;
    std::vector<std::uint8_t> single(static_cast<std::size_t>(stride) * c.height, 0);
    // Filled with 1 where the other has 0: a byte that neither conversion writes then shows as a
    // difference instead of passing as equal.
    std::vector<std::uint8_t> banded(single.size(), 1);
    ASSERT_TRUE(one.convert(view, single.data(), stride));
    ASSERT_TRUE(four.convert(view, banded.data(), stride));
    const auto first = std::mismatch(single.begin(), single.end(), banded.begin());
    EXPECT_TRUE(first.first == single.end())
        << "first difference at line " << (first.first - single.begin()) / stride;
  }
}

// The ids of this process's threads named `name`.
std::set<std::string> threads_named(const std::string& name) {
  std::set<std::string> ids;
  // Linux keeps one folder per thread here, named by its id, with the thread's name in comm. A
  // thread that ends during the walk leaves an empty line, which matches no real name. The kernel
  // keeps at most 15 characters, so a longer name would never be found.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    std::getline(comm, line);
    if (line == name) ids.insert(task.path().filename().string());
  }
  return ids;
}

// Bands are converted on the same few named threads picture after picture, whichever
// converter asks: a thread made for every picture would cost more than its band.
TEST(PictureConversion, BandsReuseTheSameNamedThreadsFromPictureToPicture) {
  // hardware_concurrency may also return 0 when it does not know. That is skipped as well, which
  // keeps the subtraction further down from wrapping to a huge number. Two cores give one expected
  // helper, eight give three.
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: no helper thread";
  const PictureShape shape{PictureFormat::YUV420P, 1280, 720, {ColourMatrix::BT709, ColourRange::Limited}};
  HeapPictureAllocator heap;
  auto planes = heap.allocate(shape);
  PictureView view;
  view.shape = shape;
  for (int i = 0; i < plane_count(shape.format); ++i) {
    const PicturePlane p = planes->plane(i);
    // The content is of no interest here, but the planes are filled so that the conversion does
    // not read uninitialised memory.
    for (int y = 0; y < p.lines; ++y) std::memset(p.data + y * p.stride, 100, plane_row_bytes(shape, i));
    view.data[i] = p.data;
    view.stride[i] = p.stride;
  }
  std::vector<std::uint8_t> out(static_cast<std::size_t>(shape.width) * shape.height * 4);
  BgrxConverter first(4);
  // After this first conversion the helpers must exist, though they may not have taken their name
  // yet.
  ASSERT_TRUE(first.convert(view, out.data(), shape.width * 4));
  // One helper per core up to three; each names itself as it starts, maybe after the picture.
  const std::size_t expected = std::min(std::thread::hardware_concurrency() - 1, 3u);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Bounded by the five seconds: if a helper never appears, the count below fails rather than the
  // test hanging.
  while (threads_named("tvx-convert").size() < expected && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::set<std::string> helpers = threads_named("tvx-convert");
  EXPECT_EQ(helpers.size(), expected);
  // Another converter with another thread count, which must share the existing helpers and not
  // bring its own.
  BgrxConverter second(3);
  for (int picture = 0; picture < 20; ++picture) {
    ASSERT_TRUE(first.convert(view, out.data(), shape.width * 4));
    ASSERT_TRUE(second.convert(view, out.data(), shape.width * 4));
  }
  // Ids are compared, not just their number: threads ended and replaced by as many new ones would
  // keep the count but change the ids.
  EXPECT_EQ(threads_named("tvx-convert"), helpers);
}

TEST(PictureConversion, AFormatNothingConvertsIsRefused) {
  // The frame gets no buffer at all, so the refusal must come from its format alone, before any
  // sample is read.
  FramePtr frame(av_frame_alloc());
  frame->format = AV_PIX_FMT_VAAPI;  // a hardware surface: no samples here
  frame->width = 16;
  frame->height = 16;
  EXPECT_THROW(hand_over_for(*frame), ConversionError);
}

}  // namespace
}  // namespace tvx
