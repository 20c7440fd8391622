#include "video/render/software_chain.h"

#include <QPainter>

#include "video/player/output_common.h"

namespace tvx {

void SoftwareComposer::take_cue_fields(OutputCommonMixin& window) {
  _current_image = window.current_image();
  _surface = window._surface;
  _cue_fullscreen = window._cue_fullscreen;
  _cue_scale_x = window._cue_scale_x;
  _cue_scale_y = window._cue_scale_y;
  _cue_pos_x = window._cue_pos_x;
  _cue_pos_y = window._cue_pos_y;
  _cue_rot_x = window._cue_rot_x;
  _cue_rot_y = window._cue_rot_y;
  _cue_rot_z = window._cue_rot_z;
  _cue_opacity = window._cue_opacity;
  _cached_overscan = window._cached_overscan;
  _geometry = &window._geometry;
}

void SoftwareComposer::release_buffers() {
  _current_image = QImage();
  _surf_render_cache = QImage();
  _preview_render_cache = QImage();
  _plaquage_buf = QImage();
  _composition = QImage();
}

// Stubs until the drawing chain lands.
void SoftwareComposer::paint(QPainter&, QSize, QRect) {}
QImage SoftwareComposer::render_preview(int, int, std::optional<QSize>) { return {}; }
bool SoftwareComposer::_sphere_active() const { return false; }
bool SoftwareComposer::_masque_actif() const { return false; }
bool SoftwareComposer::_plaquage_actif() const { return false; }
QImage SoftwareComposer::_render_video_in_surface(int, int, bool) { return {}; }
QTransform SoftwareComposer::_rotation_transform(int, int) const { return {}; }
QTransform SoftwareComposer::_rotation_transform_centered(int, int, double, double, double, double) const {
  return {};
}
void SoftwareComposer::_render_sphere(QPainter&, const QImage&, const VideoSurface&, int, int) {}
QImage SoftwareComposer::_plaquer(const QImage& img) { return img; }
void SoftwareComposer::_peindre_surface(QPainter&, const VideoSurface&, bool, bool, int, int, int, int) {}
void SoftwareComposer::_peindre_surface_masque_image(QPainter&, const VideoSurface&, bool, bool, int, int, int, int,
                                                     std::string_view) {}
void SoftwareComposer::_render_warp(QPainter&, const QImage&, const VideoSurface&, int, int, int, int, bool, bool) {}
void SoftwareComposer::_render_keystone(QPainter&, const QImage&, const VideoSurface&, int, int, int, int) {}
void SoftwareComposer::_draw_blend(QPainter&, const VideoSurface&, int, int, int, int) {}
void SoftwareComposer::_appliquer_masque(QImage&, const VideoSurface&) {}
void SoftwareComposer::_poser_forme_mire(QPainter&, double, double, double, double) {}

}  // namespace tvx
