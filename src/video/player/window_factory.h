// The renderer choice and the one factory of every window that shows a cue: the GPU
// window or the software window by one rule, a fall-back to software when the GPU
// window cannot be made, and the last choice kept for the preferences.
//
// Threads: the rule and its helpers may run on any thread (they touch no Qt object);
// the factory, the probe and dernier_rendu run on the GUI thread.
#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/models/cue.h"
#include "core/settings.h"
#include "video/player/output_common.h"

namespace tvx {

// Why a window is rendered in software, in order of precedence. The last two are found
// by the factory only, once it has probed OpenGL.
inline constexpr std::array<std::string_view, 10> RAISONS_RENDU_LOGICIEL{
    "force_environnement", "gpu_desactive",       "apercu",      "previsualisation",
    "rotation",            "cue_texte",           "surface_illisible", "effet_video",
    "opengl_indisponible", "rasteriseur_logiciel"};

// A renderer chosen for a window: "gpu" without reason, or "logiciel" with its key.
struct RenderChoice {
  std::string renderer;
  std::optional<std::string> reason;
  bool operator==(const RenderChoice&) const = default;
};

// The rule, keys 2 to 8; none for the GPU. Pure: reads only its arguments.
std::optional<std::string> raison_rendu_logiciel(const Cue& cue, const VideoSurface* surface, bool preview,
                                                 bool preview_only, bool gpu_active);
// TVX_RENDU_LOGICIEL is "1", "true", "oui" or "yes" (any case, blanks around), read at each call.
bool _force_par_environnement();
// "surface_illisible" when the surface's settings cannot be read; none otherwise.
std::optional<std::string> _raison_surface(const VideoSurface* surface);
// The text log lines name a cue by: "number name", else its id, else "?".
std::string _nom_cue(const Cue& cue);

// The OpenGL probe: whether OpenGL can carry a GPU window and, if not, why.
struct OpenGlProbe {
  OpenGlProbe() = default;
  OpenGlProbe(bool usable, std::string reason, std::string renderer = {})
      : utilisable(usable), pourquoi(std::move(reason)), gl_renderer(std::move(renderer)) {}
  bool utilisable = false;
  std::string pourquoi;
  std::string gl_renderer;  // the context's GL_RENDERER; empty when unknown
};

// Whether an OpenGL renderer name is Mesa's rasteriser on the processor (llvmpipe,
// softpipe, swrast), any case: the GPU window's work then falls on the processor.
bool software_rasteriser(std::string_view gl_renderer);
// Under such a rasteriser, whether the GPU window still draws this surface for less:
// spherical media and the shape-mapping aid, which the software window draws piece by
// piece. Every other surface, plain, warped, blended or masked, costs less in the
// software window, which carries its geometry through one map a pixel.
bool gpu_under_software_rasteriser(const VideoSurface* surface);
using OpenGlProber = std::function<OpenGlProbe()>;

// GUI thread. The program's probe: an OpenGL context made current on an offscreen
// surface, once per process (later calls give the kept result); an unusable OpenGL is
// logged once. The GPU renderer adds its shader programs to what it checks.
OpenGlProbe sonder_opengl();

// What the factory builds windows with. Each maker builds one kind of window from the
// contract's arguments, or throws.
using WindowMaker = std::function<OutputWindowPtr(const OutputWindowArgs& args)>;
struct WindowMakers {
  WindowMaker software;  // the software window; empty: the plain window
  WindowMaker gpu;       // the GPU window; empty: none can be made here
  OpenGlProber probe;    // empty: sonder_opengl
  SettingsProvider settings;  // empty: the published settings
};

class WindowFactory {
 public:
  explicit WindowFactory(WindowMakers makers = {});

  // Any thread: false when the environment forces software, else gpu_rendering
  // (false when the settings cannot be had).
  bool _gpu_active() const;
  // Keys 1 to 8, or none for the GPU.
  std::optional<std::string> _raison_rendu(const Cue& cue, const VideoSurface* surface, bool preview,
                                           bool preview_only) const;
  // Any thread: whether make_output_window would give a GPU window now, the probe's
  // verdict included once a window has asked for it (a preloaded window whose kind
  // this contradicts is thrown away at its GO).
  bool _should_use_gl(const Cue& cue, const VideoSurface* surface, bool preview, bool preview_only) const;

  // GUI thread: a new window for the cue, already placed by its constructor. The cue
  // serves the choice and the log lines only. A failing software window reaches the
  // caller; a failing GPU window falls back to software ("opengl_indisponible"). An
  // OpenGL drawn by the processor gives the software window where it is the faster
  // ("rasteriseur_logiciel").
  OutputWindowPtr make_output_window(const Cue& cue, const OutputWindowArgs& args) const;

 private:
  void _noter_rendu(const Cue& cue, const std::optional<std::string>& raison, bool preview) const;

  WindowMakers _makers;
  // The probe's verdict as make_output_window last met it (GUI thread writes, any reads).
  mutable std::mutex _probe_mutex;
  mutable std::optional<OpenGlProbe> _probe_seen;
};

// GUI thread: the renderer of the last non-preview output window made; none before.
std::optional<RenderChoice> dernier_rendu();

namespace detail {
// Tests: as at process start.
void reset_dernier_rendu();
}  // namespace detail

}  // namespace tvx
