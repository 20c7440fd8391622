/*
 * Decides, for each output window, between GPU and software rendering, then builds the window. The
 * cheap tests on environment, settings, cue and surface run first, and OpenGL is probed only when
 * none of them gives a reason for software. The probe's verdict can still turn the choice to
 * software, and a GPU window that fails to build ends there too. make_output_window keeps that
 * verdict under a mutex, so that _should_use_gl can predict the same choice from another thread
 * without touching OpenGL.
 */
#include "video/player/window_factory.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>

#include "core/gui_thread.h"
#include "core/logging.h"
#include "core/models/cue_fields.h"
#include "video/mapping/geometry_state.h"
#include "video/mapping/image_mask.h"
#include "video/mapping/output_geometry.h"
#include "video/mapping/shapes.h"
#include "video/player/cue_geometry.h"
#include "video/player/plain_output_window.h"
#include "video/player/surfaces.h"

namespace tvx {

namespace {

std::string trimmed_lower(std::string_view text) {
  // The character functions are undefined for negative values, which a plain char can hold for
  // accented bytes, hence the unsigned char here and in the lowering below.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Minus zero is no rotation; a NaN is one.
bool rotated(double angle) { return !(angle == 0.0); }

// Has no lock: _noter_rendu writes it and dernier_rendu reads it, both on the GUI thread.
std::optional<RenderChoice> _dernier_rendu;

}  // namespace

std::optional<std::string> raison_rendu_logiciel(const Cue& cue, const VideoSurface* surface, bool preview,
                                                 bool preview_only, bool gpu_active) {
  // The first match wins, so the order of the tests decides which key is reported: a rotated cue
  // shown as a preview gives "apercu", not "rotation".
  if (!gpu_active) return "gpu_desactive";
  if (preview) return "apercu";
  if (preview_only) return "previsualisation";
  // A cue type without placement fields makes the cast null and skips the rotation test; the
  // effect test below works the same way.
  if (const auto* placed = dynamic_cast<const PlacementFields*>(&cue)) {
    if (rotated(placed->rot_x) || rotated(placed->rot_y) || rotated(placed->rot_z)) return "rotation";
  }
  if (cue.cue_type == CueType::TEXT) return "cue_texte";
  if (auto key = _raison_surface(surface)) return key;
  if (const auto* fx = dynamic_cast<const PictureEffectFields*>(&cue)) {
    if (fx->fx_enabled && fx->fx_type != FX_NONE) return "effet_video";
  }
  return std::nullopt;
}

bool _force_par_environnement() {
  const char* value = std::getenv("TVX_RENDU_LOGICIEL");
  if (!value) return false;
  const std::string v = trimmed_lower(value);
  // Any other value, "0" and the empty text included, leaves the choice to the settings. " Oui "
  // is trimmed and lowered to "oui", so it forces software.
  return v == "1" || v == "true" || v == "oui" || v == "yes";
}

std::optional<std::string> _raison_surface(const VideoSurface* surface) {
  if (!surface) return std::nullopt;
  // The results are thrown away: only whether reading them throws matters.
  try {
    // The GPU window reads these at every frame; what cannot be read goes to software.
    (void)etat_geometrie(surface);
    (void)_masque_image_de(surface);
    (void)surface->forme;
  } catch (...) {
    return "surface_illisible";
  }
  return std::nullopt;
}

std::string _nom_cue(const Cue& cue) {
  // The blank between the two is trimmed when one is empty: number "3" without a name gives "3".
  // When both are empty only the blank is left, and the id serves instead.
  const std::string joined = cue.number + " " + cue.name;
  const auto first = joined.find_first_not_of(" \t\r\n");
  if (first != std::string::npos) {
    const auto last = joined.find_last_not_of(" \t\r\n");
    return joined.substr(first, last - first + 1);
  }
  return cue.id.empty() ? "?" : cue.id;
}

bool software_rasteriser(std::string_view gl_renderer) {
  const std::string name = trimmed_lower(gl_renderer);
  // Searched for anywhere in the name, since a renderer string usually carries more than the
  // driver's name. An empty name matches none and so counts as a real GPU.
  for (const std::string_view known : {"llvmpipe", "softpipe", "swrast"}) {
    if (name.find(known) != std::string::npos) return true;
  }
  return false;
}

bool gpu_under_software_rasteriser(const VideoSurface* surface) {
  if (!surface) return false;
  const bool spherical =
      std::find(FORMES_SPHERIQUES.begin(), FORMES_SPHERIQUES.end(), surface->forme) != FORMES_SPHERIQUES.end();
  return spherical || _plaquage_actif(surface, SphereSettings{});
}

OpenGlProbe sonder_opengl() {
  assert_gui_thread("sonder_opengl");
  // The static's initialiser runs the probe and its warning on the first call only; a failure is
  // kept as well, so OpenGL is not tried again in this process.
  static const OpenGlProbe kept = [] {
    OpenGlProbe result;
    try {
      QOpenGLContext context;
      if (!context.create()) {
        result.pourquoi = "contexte OpenGL impossible à créer";
      } else {
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        if (!surface.isValid() || !context.makeCurrent(&surface)) {
          result.pourquoi = "contexte OpenGL impossible à activer";
        } else {
          // The name can only be asked for while the context is current. A null answer leaves
          // gl_renderer empty and the probe still succeeds.
          if (const GLubyte* name = context.functions()->glGetString(GL_RENDERER))
            result.gl_renderer = reinterpret_cast<const char*>(name);
          // The surface is declared after the context and so destroyed before it; the context must
          // let go of it first.
          context.doneCurrent();
          result.utilisable = true;
        }
      }
    } catch (const std::exception& e) {
      result.pourquoi = std::string("exception : ") + e.what();
    }
    if (!result.utilisable) spdlog::warn("[GLVideo] OpenGL inutilisable ici, rendu logiciel : {}", result.pourquoi);
    return result;
  }();
  return kept;
}

WindowFactory::WindowFactory(WindowMakers makers) : _makers(std::move(makers)) {
  // Empty software, probe and settings makers are filled in here, so the methods call them
  // unchecked. An empty GPU maker stays empty and is tested when a window is made.
  if (!_makers.software)
    _makers.software = [](const OutputWindowArgs& args) { return make_window_ptr<PlainOutputWindow>(args); };
  if (!_makers.probe) _makers.probe = [] { return sonder_opengl(); };
  if (!_makers.settings) _makers.settings = [] { return Settings::get().published(); };
}

bool WindowFactory::_gpu_active() const {
  if (_force_par_environnement()) return false;
  try {
    const auto settings = _makers.settings();
    // A null settings pointer counts as GPU off, like settings that throw.
    return settings && settings->gpu_rendering;
  } catch (...) {
    return false;
  }
}

std::optional<std::string> WindowFactory::_raison_rendu(const Cue& cue, const VideoSurface* surface,
                                                        bool preview, bool preview_only) const {
  // Tested before _gpu_active, which would also answer false and hide the cause under
  // "gpu_desactive", a key that _noter_rendu does not log.
  if (_force_par_environnement()) return "force_environnement";
  return raison_rendu_logiciel(cue, surface, preview, preview_only, _gpu_active());
}

bool WindowFactory::_should_use_gl(const Cue& cue, const VideoSurface* surface, bool preview,
                                   bool preview_only) const {
  if (_raison_rendu(cue, surface, preview, preview_only)) return false;
  std::lock_guard lock(_probe_mutex);
  // Before any probe the answer is optimistic: only the rule has spoken.
  if (!_probe_seen) return true;
  // Must stay in step with the tests in make_output_window. With "llvmpipe" and no surface, the
  // answer is false.
  return _probe_seen->utilisable &&
         !(software_rasteriser(_probe_seen->gl_renderer) && !gpu_under_software_rasteriser(surface));
}

OutputWindowPtr WindowFactory::make_output_window(const Cue& cue, const OutputWindowArgs& args) const {
  assert_gui_thread("make_output_window");
  // The window itself has its surface's mask made on workers (OutputCommonMixin).
  auto raison = _raison_rendu(cue, args.surface.get(), args.preview, args.preview_only);
  if (!raison) {
    try {
      // Without a GPU renderer there is nothing to probe OpenGL for.
      if (!_makers.gpu) throw std::runtime_error("aucun rendu GPU dans ce programme");
      const OpenGlProbe probe = _makers.probe();
      {
        // The lock covers only the copy, so a thread in _should_use_gl never waits for the probe
        // itself.
        std::lock_guard lock(_probe_mutex);
        _probe_seen = probe;
      }
      if (!probe.utilisable) throw std::runtime_error(probe.pourquoi);
      if (software_rasteriser(probe.gl_renderer) && !gpu_under_software_rasteriser(args.surface.get())) {
        // Not an error, so nothing is thrown: the reason is set and control falls through to the
        // software window below.
        raison = "rasteriseur_logiciel";
      } else {
        OutputWindowPtr window = _makers.gpu(args);
        if (!window) throw std::runtime_error("fenêtre GPU non construite");
        _noter_rendu(cue, std::nullopt, args.preview);
        return window;
      }
    } catch (const std::exception& e) {
      spdlog::warn(
          "[VideoEngine] fenêtre GPU (OpenGL) impossible à créer pour la cue {}, repli sur le rendu logiciel : {}",
          _nom_cue(cue), e.what());
    } catch (...) {
      spdlog::warn(
          "[VideoEngine] fenêtre GPU (OpenGL) impossible à créer pour la cue {}, repli sur le rendu logiciel : {}",
          _nom_cue(cue), "?");
    }
    // Still empty here only if something was thrown above; a reason already set by the rasteriser
    // test is kept.
    if (!raison) raison = "opengl_indisponible";
  }
  _noter_rendu(cue, raison, args.preview);
  return _makers.software(args);
}

void WindowFactory::_noter_rendu(const Cue& cue, const std::optional<std::string>& raison, bool preview) const {
  // Previews leave the record alone, so that opening one does not replace the choice made for a
  // real output.
  if (!preview) _dernier_rendu = raison ? RenderChoice{"logiciel", raison} : RenderChoice{"gpu", std::nullopt};
  if (!raison) {
    spdlog::info("[VideoEngine] rendu GPU pour la cue {}", _nom_cue(cue));
  } else if (*raison == "force_environnement") {
    spdlog::info("[VideoEngine] rendu logiciel pour la cue {} : forcé par TVX_RENDU_LOGICIEL=1", _nom_cue(cue));
  } else if (*raison != "gpu_desactive") {
    // Without GPU acceleration, software rendering is no fall-back: no line.
    spdlog::info("[VideoEngine] rendu logiciel pour la cue {}, accélération GPU activée mais non utilisée : {}",
                 _nom_cue(cue), *raison);
  }
}

std::optional<RenderChoice> dernier_rendu() { return _dernier_rendu; }

namespace detail {
void reset_dernier_rendu() { _dernier_rendu.reset(); }
}  // namespace detail

}  // namespace tvx
