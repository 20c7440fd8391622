/*
 * Tests OpenGL by building the renderer's programs in a temporary context, and keeps the verdict
 * in a state shared by the process. sonder_opengl fills that state on its first call and then
 * answers from it, while _sonder_opengl_une_fois does the work and turns each failure into a
 * reason. yuv_gpu_possible stands apart: it judges a context by its version and extensions and
 * touches no shared state. The detail functions reset the verdict or the record of notices, each
 * without disturbing the other.
 */
#include "video/render/gl_probe.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QSurfaceFormat>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <typeinfo>

#include "core/gui_thread.h"

namespace tvx::gl_video {
namespace {

// GUI thread only, hence no lock.
struct ProbeState {
  // Empty until the first probe. A negative answer is kept like a positive one, so a failure is
  // not retried until reset_sonde.
  std::optional<OpenGlProbe> sonde;
  ProbeSteps steps;
  std::set<std::string> formats_signales;
};

ProbeState& state() {
  static ProbeState s;
  return s;
}

// The readable name of an exception's type, for the reason of an unexpected failure.
std::string kind_of(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence free as the deleter. If it fails, the mangled
  // name is returned instead.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// Releases the context on every way out once it was made current.
class CurrentContext {
 public:
  explicit CurrentContext(QOpenGLContext& ctx) : ctx_(ctx) {}
  ~CurrentContext() { ctx_.doneCurrent(); }
  CurrentContext(const CurrentContext&) = delete;
  CurrentContext& operator=(const CurrentContext&) = delete;

 private:
  QOpenGLContext& ctx_;
};

}  // namespace

OpenGlProbe _sonder_opengl_une_fois(const ProbeSteps& steps) {
  try {
    // No format asked for: the context takes the process's default, as the first GPU
    // window will until it sets its own.
    QOpenGLContext ctx;
    if (!(steps.create ? steps.create(ctx) : ctx.create())) return {false, "contexte OpenGL impossible à créer"};
    QOffscreenSurface surface;
    // The surface takes the format the context really obtained, since makeCurrent needs the two to
    // be compatible.
    surface.setFormat(ctx.format());
    surface.create();
    if (!surface.isValid()) return {false, "contexte OpenGL impossible à activer"};
    if (!(steps.make_current ? steps.make_current(ctx, surface) : ctx.makeCurrent(&surface)))
      return {false, "contexte OpenGL impossible à activer"};
    // Declared after ctx and surface, so it is destroyed before them and releases the context
    // while both still exist.
    CurrentContext current(ctx);
    // Stops at the first program that fails. Each built program dies at the end of its turn, while
    // the context is still current, as freeing GL objects requires.
    for (const ProgramText& text : steps.programs) {
      BuiltProgram built = steps.build ? steps.build(text.fragment) : compile_program(text.fragment);
      if (!built.program) {
        const std::string log = built.log.trimmed().left(300).toStdString();
        return {false, std::string("shader « ") + text.nom + " » : " + log};
      }
    }
    // The renderer's name tells a processor rasteriser from a graphics card.
    std::string gl_renderer;
    // A null name leaves the string empty and does not make the answer unusable.
    if (const GLubyte* name = ctx.functions()->glGetString(GL_RENDERER))
      gl_renderer = reinterpret_cast<const char*>(name);
    return {true, "", gl_renderer};
  } catch (const std::exception& e) {
    return {false, kind_of(e) + " : " + e.what()};
  } catch (...) {
    return {false, "exception inconnue : ?"};
  }
}

OpenGlProbe sonder_opengl() {
  assert_gui_thread("gl_video::sonder_opengl");
  ProbeState& s = state();
  if (!s.sonde) {
    s.sonde = _sonder_opengl_une_fois(s.steps);
    if (!s.sonde->utilisable) spdlog::warn("[GLVideo] OpenGL inutilisable ici, rendu logiciel : {}", s.sonde->pourquoi);
  }
  return *s.sonde;
}

// On OpenGL ES, 16-bit textures need an extension of their own: ES 2 with only GL_EXT_texture_rg
// gives eight_bit true and sixteen_bit false. A missing has_extension counts as no extension.
YuvGpu yuv_gpu_possible(const ContextTraits& traits) {
  const bool version_3 = traits.major >= 3;
  const auto has = [&traits](const char* extension) { return traits.has_extension && traits.has_extension(extension); };
  YuvGpu answer;
  if (traits.gles) {
    answer.eight_bit = version_3 || has("GL_EXT_texture_rg");
    answer.sixteen_bit = answer.eight_bit && has("GL_EXT_texture_norm16");
  } else {
    answer.eight_bit = version_3 || has("GL_ARB_texture_rg");
    // On desktop GL the same feature brings both the 8-bit and the 16-bit one- and two-channel
    // formats, so one test settles both.
    answer.sixteen_bit = answer.eight_bit;
  }
  return answer;
}

YuvGpu yuv_gpu_possible(QOpenGLContext* ctx) {
  if (!ctx) return {};
  const QSurfaceFormat format = ctx->format();
  return yuv_gpu_possible(ContextTraits{format.majorVersion(), format.minorVersion(), ctx->isOpenGLES(),
                                        [ctx](const char* extension) { return ctx->hasExtension(extension); }});
}

std::string format_notice_key(QVideoFrameFormat::PixelFormat format) {
  // The prefix keeps these keys apart from the fixed notice keys, which share the same set.
  return "format " + std::to_string(static_cast<int>(format));
}

namespace detail {

bool first_notice(const std::string& cle) { return state().formats_signales.insert(cle).second; }

// The next sonder_opengl call probes again with these steps; the default argument brings back the
// real ones.
void reset_sonde(ProbeSteps steps) {
  state().sonde.reset();
  state().steps = std::move(steps);
}

void reset_formats_signales() { state().formats_signales.clear(); }

}  // namespace detail
}  // namespace tvx::gl_video
