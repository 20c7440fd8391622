// What the program's decoder spends on one 1920 x 1080 picture besides decoding it:
// the hand-over of each pixel format a decoder gives (on the decoding thread), and the
// painter-drawn windows' conversion of the YUV planes they are handed (on the GUI
// thread, at each paint that takes a new frame).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

#include "video/decoder/picture_conversion.h"

namespace {

struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};

// A mid-grey frame of that format, its planes filled with one byte.
std::unique_ptr<AVFrame, FrameFree> grey_frame(AVPixelFormat format) {
  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  frame->format = format;
  frame->width = 1920;
  frame->height = 1080;
  frame->colorspace = AVCOL_SPC_BT709;
  frame->color_range = AVCOL_RANGE_MPEG;
  if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
  for (int i = 0; i < AV_NUM_DATA_POINTERS && frame->buf[i]; ++i) std::memset(frame->buf[i]->data, 0x40, frame->buf[i]->size);
  return frame;
}

void hand_over(benchmark::State& state, AVPixelFormat format) {
  const auto frame = grey_frame(format);
  tvx::PictureConverter converter;
  tvx::HeapPictureAllocator heap;
  const tvx::HandOver how = tvx::hand_over_for(*frame);
  auto buffer = heap.allocate(how.shape);
  for (auto _ : state) {
    converter.convert(*frame, how, *buffer);
    benchmark::DoNotOptimize(buffer->plane(0).data);
  }
}

void software_rgb32(benchmark::State& state, tvx::PictureFormat format) {
  tvx::PictureView view;
  view.shape = {format, 1920, 1080, {tvx::ColourMatrix::BT709, tvx::ColourRange::Limited, tvx::ColourTransfer::BT709}};
  tvx::HeapPictureAllocator heap;
  auto picture = heap.allocate(view.shape);
  for (int i = 0; i < tvx::plane_count(format); ++i) {
    const tvx::PicturePlane plane = picture->plane(i);
    std::memset(plane.data, 0x40, static_cast<std::size_t>(plane.stride) * static_cast<std::size_t>(plane.lines));
    view.data[i] = plane.data;
    view.stride[i] = plane.stride;
  }
  std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[1920 * 1080 * 4]);
  tvx::BgrxConverter converter;
  for (auto _ : state) {
    converter.convert(view, out.get(), 1920 * 4);
    benchmark::DoNotOptimize(out.get());
  }
}

const bool registered = [] {
  for (const AVPixelFormat format :
       {AV_PIX_FMT_YUV420P, AV_PIX_FMT_NV12, AV_PIX_FMT_YUV420P10LE, AV_PIX_FMT_YUV422P, AV_PIX_FMT_YUV422P10LE,
        AV_PIX_FMT_YUV444P, AV_PIX_FMT_YUV444P10LE, AV_PIX_FMT_GBRP, AV_PIX_FMT_YUVA420P, AV_PIX_FMT_RGBA,
        AV_PIX_FMT_GRAY8}) {
    benchmark::RegisterBenchmark(("BM_PictureHandOver/1080p_" + std::string(av_get_pix_fmt_name(format))).c_str(),
                                 hand_over, format)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_SoftwareYuvToRgb32/1080p_yuv420p", software_rgb32, tvx::PictureFormat::YUV420P)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_SoftwareYuvToRgb32/1080p_nv12", software_rgb32, tvx::PictureFormat::NV12)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_SoftwareYuvToRgb32/1080p_p010", software_rgb32, tvx::PictureFormat::P010)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
