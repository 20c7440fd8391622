// What the output-window tests under the test script's X server share: the surface a
// test shows, and the windows of both renderers (the GPU one where OpenGL serves).
#pragma once

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "core/settings_surface.h"
#include "video/player/output_common.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_probe.h"
#include "video/render/software_output_window.h"

namespace tvx::xvfb_windows {

inline bool on_x_server() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

inline QRect screen_rect() { return QGuiApplication::primaryScreen()->geometry(); }

// A surface at `r` of its output that asks for black around its cues.
inline std::shared_ptr<VideoSurface> surface_at(const QRect& r) {
  auto s = std::make_shared<VideoSurface>();
  s->id = "scene";
  s->pos_x = r.x();
  s->pos_y = r.y();
  s->surf_w = r.width();
  s->surf_h = r.height();
  s->bg_black = true;
  return s;
}

struct Renderer {
  const char* name;
  std::function<OutputWindowPtr(const OutputWindowArgs&)> make;
};

// The software window, and the GPU window where OpenGL serves; windows made on
// `services` (the program's own when left empty).
inline std::vector<Renderer> renderers(OutputWindowServices services = {}) {
  std::vector<Renderer> all{
      {"logiciel", [services](const OutputWindowArgs& a) { return make_software_window(a, services); }}};
  if (gl_video::sonder_opengl().utilisable) {
    all.push_back({"gpu", [services](const OutputWindowArgs& a) { return make_gpu_window(a, services); }});
  }
  return all;
}

inline bool is_black(QRgb c) { return qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 0; }

}  // namespace tvx::xvfb_windows
