// Whether OpenGL can carry the GPU window on this machine: a context made current on an
// offscreen surface builds the renderer's three programs, once per process. Also what
// a GPU window asks of its own context (can it sample the YUV path's R and RG
// textures?) and the notices that are written once per process whatever repeats them.
//
// Threads: GUI thread only, as the window factory and the GPU windows; no locks.
#pragma once

#include <QVideoFrameFormat>

#include <spdlog/spdlog.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "video/player/window_factory.h"
#include "video/render/gl_programs.h"

class QOffscreenSurface;
class QOpenGLContext;

namespace tvx::gl_video {

// The probe's steps, each replaceable so that tests can make one of them fail.
struct ProbeSteps {
  std::function<bool(QOpenGLContext&)> create;                           // empty: create()
  std::function<bool(QOpenGLContext&, QOffscreenSurface&)> make_current;  // empty: makeCurrent
  std::function<BuiltProgram(const char* fragment)> build;                // empty: compile_program
  std::array<ProgramText, 3> programs = program_texts();
};

// The cached answer; the first call probes, and an unusable answer is logged then.
OpenGlProbe sonder_opengl();
// The probe itself, uncached and silent. Never throws; leaves no context current.
OpenGlProbe _sonder_opengl_une_fois(const ProbeSteps& steps = {});

// Whether a context samples the one- and two-channel textures of the YUV path.
struct YuvGpu {
  bool eight_bit = false;    // R8, RG8: NV12 and planar 4:2:0
  bool sixteen_bit = false;  // R16, RG16: P010
  bool operator==(const YuvGpu&) const = default;
};
// What the answer depends on; the extension is asked only when the answer needs it.
struct ContextTraits {
  int major = 0;
  int minor = 0;
  bool gles = false;
  std::function<bool(const char* extension)> has_extension;
};
YuvGpu yuv_gpu_possible(const ContextTraits& traits);
// The context must be current (extensions are read from it); none gives no support.
YuvGpu yuv_gpu_possible(QOpenGLContext* ctx);

// Keys of the once-per-process notices.
inline const std::string NOTICE_CONTEXT = "contexte";  // context without R/RG textures
inline const std::string NOTICE_16_BITS = "16 bits";   // context without 16-bit textures
// A frame format without GPU conversion: one notice per pixel format.
std::string format_notice_key(QVideoFrameFormat::PixelFormat format);

namespace detail {
// True the first time the key is seen in the process, and records it.
bool first_notice(const std::string& cle);
// Tests: forget the cached answer and probe with these steps from now on.
void reset_sonde(ProbeSteps steps = {});
// Tests: forget the notices written.
void reset_formats_signales();
}  // namespace detail

// Logs the notice at INFO the first time cle is seen in the process; later calls with
// the same key log nothing.
template <typename... Args>
void _signaler_une_fois(const std::string& cle, spdlog::format_string_t<Args...> message, Args&&... args) {
  if (detail::first_notice(cle)) spdlog::info(message, std::forward<Args>(args)...);
}

}  // namespace tvx::gl_video
