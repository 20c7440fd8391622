#include "video/decoder/picture_conversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include "core/row_pool.h"

namespace tvx {

namespace {

// The matrices the windows know; none for the others (FCC, SMPTE 240M, YCgCo...),
// whose pictures are converted here with their own.
std::optional<ColourMatrix> window_matrix(AVColorSpace space) {
  switch (space) {
    case AVCOL_SPC_BT709:
      return ColourMatrix::BT709;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
      return ColourMatrix::BT601;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
      return ColourMatrix::BT2020;
    case AVCOL_SPC_UNSPECIFIED:
    case AVCOL_SPC_RESERVED:
    case AVCOL_SPC_RGB:
      return ColourMatrix::Unspecified;
    default:
      return std::nullopt;
  }
}

ColourTransfer transfer_of(AVColorTransferCharacteristic trc) {
  switch (trc) {
    case AVCOL_TRC_BT709:
    case AVCOL_TRC_BT2020_10:
    case AVCOL_TRC_BT2020_12:
      return ColourTransfer::BT709;
    case AVCOL_TRC_SMPTE170M:
      return ColourTransfer::BT601;
    case AVCOL_TRC_GAMMA22:
      return ColourTransfer::Gamma22;
    case AVCOL_TRC_GAMMA28:
      return ColourTransfer::Gamma28;
    case AVCOL_TRC_LINEAR:
      return ColourTransfer::Linear;
    case AVCOL_TRC_SMPTE2084:
      return ColourTransfer::ST2084;
    case AVCOL_TRC_ARIB_STD_B67:
      return ColourTransfer::STD_B67;
    default:
      return ColourTransfer::Unspecified;
  }
}

// FFmpeg's full-range ("J") names of YUV formats: the same samples, the range said.
AVPixelFormat without_j(AVPixelFormat format, bool* full) {
  static constexpr std::array<std::pair<AVPixelFormat, AVPixelFormat>, 5> J{{
      {AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV420P},
      {AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_YUV422P},
      {AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUV444P},
      {AV_PIX_FMT_YUVJ440P, AV_PIX_FMT_YUV440P},
      {AV_PIX_FMT_YUVJ411P, AV_PIX_FMT_YUV411P},
  }};
  for (const auto& [j, plain] : J) {
    if (j == format) {
      *full = true;
      return plain;
    }
  }
  return format;
}

bool is_grey(const AVPixFmtDescriptor& desc) {
  return !(desc.flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL)) && desc.nb_components <= 2;
}

// The frame's range; an unsaid one is full for the "J" formats and grey (as libswscale
// and FFmpeg's own tools read them), else limited.
bool full_range(const AVFrame& frame) {
  if (frame.color_range == AVCOL_RANGE_JPEG) return true;
  if (frame.color_range == AVCOL_RANGE_MPEG) return false;
  bool full = false;
  without_j(static_cast<AVPixelFormat>(frame.format), &full);
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
  return full || (desc && is_grey(*desc));
}

ColourRange said_range(const AVFrame& frame) {
  bool j = false;
  without_j(static_cast<AVPixelFormat>(frame.format), &j);
  if (frame.color_range == AVCOL_RANGE_JPEG || j) return ColourRange::Full;
  if (frame.color_range == AVCOL_RANGE_MPEG) return ColourRange::Limited;
  return ColourRange::Unspecified;
}

int sws_space(AVColorSpace space, int height) {
  switch (space) {
    case AVCOL_SPC_FCC:
      return SWS_CS_FCC;
    case AVCOL_SPC_SMPTE240M:
      return SWS_CS_SMPTE240M;
    default:
      break;
  }
  const std::optional<ColourMatrix> matrix = window_matrix(space);
  return scaling_matrix(matrix ? *matrix : ColourMatrix::Unspecified, height);
}

AVPixelFormat av_format(PictureFormat format) {
  switch (format) {
    case PictureFormat::YUV420P:
      return AV_PIX_FMT_YUV420P;
    case PictureFormat::NV12:
      return AV_PIX_FMT_NV12;
    case PictureFormat::P010:
      return AV_PIX_FMT_P010LE;
    case PictureFormat::BGRX:
      return AV_PIX_FMT_BGRA;
  }
  return AV_PIX_FMT_NONE;
}

std::string format_name(AVPixelFormat format) {
  const char* name = av_get_pix_fmt_name(format);
  return name ? name : std::to_string(static_cast<int>(format));
}

// Alpha of every BGRX pixel to 255; with `premultiply`, the colours weighted by the
// alpha first (Qt's rounding), so the picture stands over black.
void make_opaque(std::uint8_t* data, int stride, int width, int height, bool premultiply) {
  if (!premultiply) {
    // Whole pixels at a time, which the compiler vectorises: byte by byte, this pass
    // cost more than libswscale's conversion of a 1080p picture.
    static_assert(std::endian::native == std::endian::little);
    for (int y = 0; y < height; ++y) {
      std::uint8_t* line = data + static_cast<std::ptrdiff_t>(y) * stride;
      for (int x = 0; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, line + 4 * x, 4);
        pixel |= 0xff000000u;
        std::memcpy(line + 4 * x, &pixel, 4);
      }
    }
    return;
  }
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x, p += 4) {
      if (premultiply) {
        const unsigned a = p[3];
        for (int c = 0; c < 3; ++c) {
          const unsigned t = p[c] * a + 128u;
          p[c] = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        }
      }
      p[3] = 255;
    }
  }
}

}  // namespace

int scaling_matrix(ColourMatrix matrix, int height) {
  switch (matrix) {
    case ColourMatrix::BT601:
      return SWS_CS_ITU601;
    case ColourMatrix::BT709:
      return SWS_CS_ITU709;
    case ColourMatrix::BT2020:
      return SWS_CS_BT2020;
    case ColourMatrix::Unspecified:
      break;
  }
  return height > 576 ? SWS_CS_ITU709 : SWS_CS_ITU601;
}

// One libswscale context, made again only when what it converts changes.
class Scaler {
 public:
  struct Job {
    AVPixelFormat from = AV_PIX_FMT_NONE;
    AVPixelFormat to = AV_PIX_FMT_NONE;
    int width = 0;
    int height = 0;
    int matrix = SWS_CS_DEFAULT;  // of a YUV source
    bool from_full = false;
    bool to_full = false;  // of a YUV destination; RGB is always full
    bool operator==(const Job&) const = default;
  };

  // `threads` above 1: libswscale's own slice threads, each writing its band of the
  // destination from the whole source, so the bytes are those of one thread.
  explicit Scaler(int threads = 1) : threads_(std::max(1, threads)) {}
  ~Scaler() { sws_freeContext(context_); }

  void scale(const Job& job, const std::uint8_t* const src[4], const int src_stride[4], std::uint8_t* const dst[4],
             const int dst_stride[4]) {
    if (!context_ || !(job == job_)) prepare(job);
    if (threads_ > 1) {
      scale_threaded(job, src, src_stride, dst, dst_stride);
      return;
    }
    const int lines = sws_scale(context_, src, src_stride, 0, job.height, dst, dst_stride);
    if (lines <= 0) throw ConversionError(format_name(job.from));
  }

 private:
  // The frame interface is the only one libswscale threads: the planes lent to it as
  // frames whose buffers free nothing.
  void scale_threaded(const Job& job, const std::uint8_t* const src[4], const int src_stride[4],
                      std::uint8_t* const dst[4], const int dst_stride[4]) {
    const ffmpeg_frame in(av_frame_alloc());
    const ffmpeg_frame out(av_frame_alloc());
    if (!in || !out) throw ConversionError(format_name(job.from));
    lend(*in, job.from, job.width, job.height, const_cast<std::uint8_t* const*>(src), src_stride);
    lend(*out, job.to, job.width, job.height, dst, dst_stride);
    if (!in->buf[0] || !out->buf[0] || sws_scale_frame(context_, out.get(), in.get()) < 0) {
      throw ConversionError(format_name(job.from));
    }
  }

  struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
  };
  using ffmpeg_frame = std::unique_ptr<AVFrame, FrameFree>;

  static void lend(AVFrame& frame, AVPixelFormat format, int width, int height, std::uint8_t* const data[4],
                   const int stride[4]) {
    frame.format = format;
    frame.width = width;
    frame.height = height;
    for (int i = 0; i < 4; ++i) {
      frame.data[i] = data[i];
      frame.linesize[i] = data[i] ? stride[i] : 0;
    }
    // A reference the frame functions count; the memory stays its owner's.
    frame.buf[0] = av_buffer_create(data[0], 1, [](void*, std::uint8_t*) {}, nullptr, 0);
  }

  void prepare(const Job& job) {
    sws_freeContext(context_);
    context_ = nullptr;
    // libswscale's fast converters where it has them: exact rounding or chroma
    // interpolated along the line cost it 10 to 40 times as much on a 1080p picture.
    const int flags = SWS_BICUBIC;
    if (threads_ > 1) {
      context_ = threaded_context(job, flags);
    } else {
      context_ = sws_getContext(job.width, job.height, job.from, job.width, job.height, job.to, flags, nullptr,
                                nullptr, nullptr);
    }
    if (!context_) throw ConversionError(format_name(job.from));
    const int* coefficients = sws_getCoefficients(job.matrix);
    const AVPixFmtDescriptor* to = av_pix_fmt_desc_get(job.to);
    const bool to_rgb = to && (to->flags & AV_PIX_FMT_FLAG_RGB);
    sws_setColorspaceDetails(context_, coefficients, job.from_full ? 1 : 0, coefficients,
                             to_rgb || job.to_full ? 1 : 0, 0, 1 << 16, 1 << 16);
    job_ = job;
  }

  SwsContext* threaded_context(const Job& job, int flags) const {
    SwsContext* context = sws_alloc_context();
    if (!context) return nullptr;
    const bool set = av_opt_set_int(context, "srcw", job.width, 0) >= 0 &&
                     av_opt_set_int(context, "srch", job.height, 0) >= 0 &&
                     av_opt_set_int(context, "dstw", job.width, 0) >= 0 &&
                     av_opt_set_int(context, "dsth", job.height, 0) >= 0 &&
                     av_opt_set_pixel_fmt(context, "src_format", job.from, 0) >= 0 &&
                     av_opt_set_pixel_fmt(context, "dst_format", job.to, 0) >= 0 &&
                     av_opt_set_int(context, "sws_flags", flags, 0) >= 0 &&
                     av_opt_set_int(context, "threads", threads_, 0) >= 0;
    if (!set || sws_init_context(context, nullptr, nullptr) < 0) {
      sws_freeContext(context);
      return nullptr;
    }
    return context;
  }

  const int threads_;
  SwsContext* context_ = nullptr;
  Job job_;
};

HandOver hand_over_for(const AVFrame& frame) {
  const auto format = static_cast<AVPixelFormat>(frame.format);
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
  if (!desc || (desc->flags & AV_PIX_FMT_FLAG_HWACCEL) || frame.width < 1 || frame.height < 1) {
    throw ConversionError(format_name(format));
  }
  HandOver how;
  how.shape.width = frame.width;
  how.shape.height = frame.height;
  const ColourTransfer transfer = transfer_of(frame.color_trc);
  const bool alpha = (desc->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;
  const bool yuv = !(desc->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BAYER)) &&
                   desc->nb_components == 3 && format != AV_PIX_FMT_XYZ12LE && format != AV_PIX_FMT_XYZ12BE;
  const std::optional<ColourMatrix> matrix = window_matrix(frame.colorspace);
  if (yuv && !alpha && matrix) {
    how.shape.colour = {*matrix, said_range(frame), transfer};
    const bool is_420 = desc->log2_chroma_w == 1 && desc->log2_chroma_h == 1;
    const bool is_422 = desc->log2_chroma_w == 1 && desc->log2_chroma_h == 0;
    const bool is_444 = desc->log2_chroma_w == 0 && desc->log2_chroma_h == 0;
    const int depth = desc->comp[0].depth;
    const bool planar_le = (desc->flags & AV_PIX_FMT_FLAG_PLANAR) && !(desc->flags & AV_PIX_FMT_FLAG_BE) &&
                           desc->comp[1].plane != desc->comp[2].plane;
    if (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P) {
      how.shape.format = PictureFormat::YUV420P;
      return how;
    }
    if (format == AV_PIX_FMT_NV12 || format == AV_PIX_FMT_P010LE) {
      how.shape.format = format == AV_PIX_FMT_NV12 ? PictureFormat::NV12 : PictureFormat::P010;
      return how;
    }
    if ((is_420 || is_422) && depth <= 16 && planar_le && desc->comp[0].step <= 2) {
      how.shape.format = depth > 8 ? PictureFormat::P010 : PictureFormat::YUV420P;
      how.path = HandOver::Path::Repack;
      return how;
    }
    if (!is_444 && sws_isSupportedInput(format)) {
      // Its chroma brought to 4:2:0 at its own depth: the GPU window keeps its planes.
      how.shape.format = depth > 8 ? PictureFormat::P010 : PictureFormat::YUV420P;
      how.path = HandOver::Path::Scale;
      return how;
    }
  }
  if (!sws_isSupportedInput(format)) throw ConversionError(format_name(format));
  how.shape.format = PictureFormat::BGRX;
  how.shape.colour = {ColourMatrix::Unspecified, ColourRange::Full, transfer};
  how.path = alpha ? HandOver::Path::ScalePremultiplied : HandOver::Path::Scale;
  return how;
}

PictureConverter::PictureConverter() : scaler_(std::make_unique<Scaler>()) {}
PictureConverter::~PictureConverter() = default;

namespace {

// Where the picture's planes are written: the buffer's own, or a scratch picture when
// the buffer holds fewer lines than the shape has (some buffers round odd heights'
// chroma down), copied over as far as the buffer goes.
class Target {
 public:
  Target(PictureBuffer& buffer, const PictureShape& shape) : shape_(shape) {
    const int planes = plane_count(shape.format);
    bool fits = true;
    for (int i = 0; i < planes; ++i) {
      out_[i] = buffer.plane(i);
      if (!out_[i].data || out_[i].stride < plane_row_bytes(shape, i)) {
        throw ConversionError(format_name(av_format(shape.format)));
      }
      fits = fits && out_[i].lines >= plane_lines(shape, i);
    }
    if (!fits) {
      scratch_ = HeapPictureAllocator().allocate(shape);
      for (int i = 0; i < planes; ++i) planes_[i] = scratch_->plane(i);
    } else {
      for (int i = 0; i < planes; ++i) planes_[i] = out_[i];
    }
  }
  // The scratch planes copied into the buffer.
  void finish() {
    if (!scratch_) return;
    for (int i = 0; i < plane_count(shape_.format); ++i) {
      const int lines = std::min(out_[i].lines, planes_[i].lines);
      for (int y = 0; y < lines; ++y) {
        std::memcpy(out_[i].data + static_cast<std::ptrdiff_t>(y) * out_[i].stride,
                    planes_[i].data + static_cast<std::ptrdiff_t>(y) * planes_[i].stride,
                    static_cast<std::size_t>(plane_row_bytes(shape_, i)));
      }
    }
  }
  const PicturePlane& operator[](int i) const { return planes_[i]; }

 private:
  PictureShape shape_;
  PicturePlane out_[3]{};
  PicturePlane planes_[3]{};
  std::unique_ptr<PictureBuffer> scratch_;
};

void copy_planes(const AVFrame& frame, const PictureShape& shape, const Target& target) {
  for (int i = 0; i < plane_count(shape.format); ++i) {
    const std::size_t bytes = static_cast<std::size_t>(plane_row_bytes(shape, i));
    for (int y = 0; y < plane_lines(shape, i); ++y) {
      std::memcpy(target[i].data + static_cast<std::ptrdiff_t>(y) * target[i].stride,
                  frame.data[i] + static_cast<std::ptrdiff_t>(y) * frame.linesize[i], bytes);
    }
  }
}

// Planar 4:2:0 or 4:2:2 into YUV420P (8 bits) or P010 (deeper: the codes moved to the
// top of its words, Cb and Cr paired); the two chroma lines of 4:2:2 that one 4:2:0
// line stands between are averaged. A few operations a sample, where libswscale's
// general path costs ten times as much.
void repack_planes(const AVFrame& frame, const PictureShape& shape, const Target& target) {
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
  const int depth = desc->comp[0].depth;
  const bool deep = shape.format == PictureFormat::P010;
  const bool halve = desc->log2_chroma_h == 0;
  const int shift = deep ? 16 - depth : 0;
  const unsigned mask = (1u << depth) - 1u;
  const auto sample = [deep, mask](const std::uint8_t* line, int x) -> unsigned {
    if (!deep) return line[x];
    std::uint16_t v;
    std::memcpy(&v, line + 2 * x, 2);
    return v & mask;
  };
  const auto put = [](std::uint8_t* line, int x, unsigned v) {
    const auto w = static_cast<std::uint16_t>(v);
    std::memcpy(line + 2 * x, &w, 2);
  };
  for (int y = 0; y < shape.height; ++y) {
    const std::uint8_t* in = frame.data[0] + static_cast<std::ptrdiff_t>(y) * frame.linesize[0];
    std::uint8_t* out = target[0].data + static_cast<std::ptrdiff_t>(y) * target[0].stride;
    if (!deep) {
      std::memcpy(out, in, static_cast<std::size_t>(shape.width));
      continue;
    }
    for (int x = 0; x < shape.width; ++x) put(out, x, sample(in, x) << shift);
  }
  const int chroma_w = (shape.width + 1) / 2;
  const int last_line = halve ? shape.height - 1 : plane_lines(shape, 1) - 1;
  const auto line = [&frame](int plane, int row) {
    return frame.data[plane] + static_cast<std::ptrdiff_t>(row) * frame.linesize[plane];
  };
  for (int y = 0; y < plane_lines(shape, 1); ++y) {
    const int r0 = halve ? 2 * y : y;
    const int r1 = halve ? std::min(2 * y + 1, last_line) : y;
    const std::uint8_t* cb0 = line(1, r0);
    const std::uint8_t* cb1 = line(1, r1);
    const std::uint8_t* cr0 = line(2, r0);
    const std::uint8_t* cr1 = line(2, r1);
    if (deep) {
      std::uint8_t* out = target[1].data + static_cast<std::ptrdiff_t>(y) * target[1].stride;
      for (int x = 0; x < chroma_w; ++x) {
        put(out, 2 * x, ((sample(cb0, x) + sample(cb1, x) + 1) >> 1) << shift);
        put(out, 2 * x + 1, ((sample(cr0, x) + sample(cr1, x) + 1) >> 1) << shift);
      }
      continue;
    }
    std::uint8_t* cb = target[1].data + static_cast<std::ptrdiff_t>(y) * target[1].stride;
    std::uint8_t* cr = target[2].data + static_cast<std::ptrdiff_t>(y) * target[2].stride;
    for (int x = 0; x < chroma_w; ++x) {
      cb[x] = static_cast<std::uint8_t>((sample(cb0, x) + sample(cb1, x) + 1) >> 1);
      cr[x] = static_cast<std::uint8_t>((sample(cr0, x) + sample(cr1, x) + 1) >> 1);
    }
  }
}

}  // namespace

void PictureConverter::convert(const AVFrame& frame, const HandOver& how, PictureBuffer& buffer) {
  const PictureShape& shape = how.shape;
  if (frame.width != shape.width || frame.height != shape.height) {
    throw ConversionError(format_name(static_cast<AVPixelFormat>(frame.format)));
  }
  Target target(buffer, shape);
  switch (how.path) {
    case HandOver::Path::Copy:
      copy_planes(frame, shape, target);
      break;
    case HandOver::Path::Repack:
      repack_planes(frame, shape, target);
      break;
    case HandOver::Path::Scale:
    case HandOver::Path::ScalePremultiplied: {
      Scaler::Job job;
      bool ignored = false;
      job.from = without_j(static_cast<AVPixelFormat>(frame.format), &ignored);
      job.to = av_format(shape.format);
      job.width = shape.width;
      job.height = shape.height;
      job.matrix = sws_space(frame.colorspace, frame.height);
      job.from_full = full_range(frame);
      // A YUV picture keeps its range; only its chroma changes.
      job.to_full = job.from_full;
      std::uint8_t* dst[4] = {target[0].data, target[1].data, target[2].data, nullptr};
      const int dst_stride[4] = {target[0].stride, target[1].stride, target[2].stride, 0};
      scaler_->scale(job, frame.data, frame.linesize, dst, dst_stride);
      if (shape.format == PictureFormat::BGRX) {
        make_opaque(target[0].data, target[0].stride, shape.width, shape.height,
                    how.path == HandOver::Path::ScalePremultiplied);
      }
      break;
    }
  }
  target.finish();
}

namespace {

// The helpers of every converter that works in bands: made once, with the first such
// converter, and kept while one holds them, never a thread per picture. One thread per
// core up to three besides the caller: a converter asks four bands at most. Decoding
// threads that convert at once take turns on it.
std::shared_ptr<RowPool> band_pool() {
  static std::mutex mutex;
  static std::weak_ptr<RowPool> kept;
  std::lock_guard lock(mutex);
  std::shared_ptr<RowPool> pool = kept.lock();
  if (!pool) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    pool = std::make_shared<RowPool>(std::clamp(cores - 1, 0, 3), "tvx-convert");
    kept = pool;
  }
  return pool;
}

}  // namespace

BgrxConverter::BgrxConverter(int threads)
    : scaler_(std::make_unique<Scaler>(threads)), threads_(std::max(1, threads)) {
  if (threads_ > 1) pool_ = band_pool();
}
BgrxConverter::~BgrxConverter() = default;

bool BgrxConverter::convert(const PictureView& picture, std::uint8_t* out, int out_stride) {
  const PictureShape& shape = picture.shape;
  if (shape.format == PictureFormat::BGRX || shape.width < 1 || shape.height < 1 || !out) return false;
  for (int i = 0; i < plane_count(shape.format); ++i) {
    if (!picture.data[i] || picture.stride[i] < plane_row_bytes(shape, i)) return false;
  }
  Scaler::Job job;
  job.from = av_format(shape.format);
  job.to = AV_PIX_FMT_BGRA;
  job.width = shape.width;
  job.height = shape.height;
  job.matrix = scaling_matrix(shape.colour.matrix, shape.height);
  job.from_full = shape.colour.range == ColourRange::Full;
  const std::uint8_t* src[4] = {picture.data[0], picture.data[1], picture.data[2], nullptr};
  const int src_stride[4] = {picture.stride[0], picture.stride[1], picture.stride[2], 0};
  std::uint8_t* dst[4] = {out, nullptr, nullptr, nullptr};
  const int dst_stride[4] = {out_stride, 0, 0, 0};
  try {
    scaler_->scale(job, src, src_stride, dst, dst_stride);
  } catch (const ConversionError&) {
    return false;
  }
  // The opaque pass in bands too: over a 4K picture it costs about what the
  // conversion does.
  const int bands = pool_ ? std::min(threads_, shape.height) : 1;
  const auto band = [&](int n) {
    const int top = shape.height * n / bands;
    const int lines = shape.height * (n + 1) / bands - top;
    make_opaque(out + static_cast<std::ptrdiff_t>(top) * out_stride, out_stride, shape.width, lines, false);
  };
  if (bands > 1) {
    pool_->run(bands, band);
  } else {
    band(0);
  }
  return true;
}

}  // namespace tvx
