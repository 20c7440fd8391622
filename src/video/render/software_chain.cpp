#include "video/render/software_chain.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <thread>
#include <utility>

#include "video/mapping/geometry_state.h"
#include "video/mapping/shape_mapping_pieces.h"
#include "video/mapping/shape_mask.h"
#include "video/mapping/shapes.h"
#include "video/mapping/sphere_pieces.h"
#include "video/mapping/vector_state.h"
#include "core/row_pool.h"
#include "video/player/output_common.h"
#include "video/render/test_pattern_image.h"

namespace tvx {
namespace {

constexpr QImage::Format BUFFER_FORMAT = QImage::Format_ARGB32_Premultiplied;
constexpr int DEFAULT_REF_W = 1920;
constexpr int DEFAULT_REF_H = 1080;

// The software renderer's pool, shared by its windows (they paint on the GUI thread one
// after the other): one thread per core up to seven besides the caller, kept while a
// window holds it.
std::shared_ptr<RowPool> software_render_pool() {
  static std::mutex mutex;
  static std::weak_ptr<RowPool> kept;
  std::lock_guard lock(mutex);
  std::shared_ptr<RowPool> pool = kept.lock();
  if (!pool) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    pool = std::make_shared<RowPool>(std::clamp(cores - 1, 0, 7), "tvx-rows");
    kept = pool;
  }
  return pool;
}

// A buffer of exactly w x h, made again only when its size changed, then cleared.
void reuse_cleared(QImage& buffer, int w, int h) {
  if (buffer.isNull() || buffer.width() != w || buffer.height() != h) buffer = QImage(w, h, BUFFER_FORMAT);
  buffer.fill(Qt::transparent);
}

// max(1, trunc(side x percent / 100)), kept within int so an absurd scale cannot
// overflow the conversion.
int scaled_side(int side, double percent) {
  const double v = side * percent / 100.0;
  if (!(v >= 1.0)) return 1;
  return v >= double(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

double clamped_opacity(double opacity) { return std::max(0.0, std::min(1.0, opacity)); }

// The perspective rotation of a w x h picture about (cx, cy), viewed from d, enlarged
// by k about that centre before it turns.
QTransform rotation_about(double cx, double cy, double d, double k, double rx_deg, double ry_deg, double rz_deg) {
  constexpr double to_rad = std::numbers::pi / 180.0;
  const double rx = rx_deg * to_rad;
  const double ry = ry_deg * to_rad;
  const double rz = rz_deg * to_rad;
  const QTransform turn_z(std::cos(rz), std::sin(rz), 0, -std::sin(rz), std::cos(rz), 0, 0, 0, 1);
  const QTransform turn_y(std::cos(ry), 0, std::sin(ry) / d, 0, 1, 0, 0, 0, 1);
  const QTransform turn_x(1, 0, 0, 0, std::cos(rx), std::sin(rx) / d, 0, 0, 1);
  return QTransform::fromTranslate(-cx, -cy) * QTransform::fromScale(k, k) * turn_z * turn_y * turn_x *
         QTransform::fromTranslate(cx, cy);
}

// Saves a painter's state for the scope, restored also when drawing throws.
class SavedState {
 public:
  explicit SavedState(QPainter& painter) : _painter(painter) { _painter.save(); }
  ~SavedState() { _painter.restore(); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  QPainter& _painter;
};

}  // namespace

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
  _over_another_cue = window._over_another_cue();
  _geometry = &window._geometry;
}

void SoftwareComposer::release_buffers() {
  _current_image = QImage();
  _map_key.reset();
  _map_surface.reset();
  _map = SurfaceMap{};
  _map_frame = QImage();
  _surf_render_cache = QImage();
  _preview_render_cache = QImage();
  _plaquage_buf = QImage();
  _composition = QImage();
  _mask_canvas = QImage();
}

void SoftwareComposer::paint(QPainter& window_painter, QSize window_size, QRect surface_rect) {
  if (window_size.isEmpty()) return;
  SavedState window_state(window_painter);
  window_painter.setRenderHint(QPainter::SmoothPixmapTransform);
  _reference_size = surface_rect.size();

  const VideoSurface* surface = _surface.get();
  const GeometryState geo = etat_geometrie(surface);
  if (map_covers(geo)) {
    paint_mapped(window_painter, window_size, surface_rect, geo);
    return;
  }
  const bool needs_transparent_bg =
      geo.has_warp || geo.has_ks || geo.has_blend || _cue_opacity < 1.0 || _transparent_bg;

  std::optional<QPainter> buffer_painter;
  QPainter* p = &window_painter;
  if (needs_transparent_bg) {
    reuse_cleared(_composition, window_size.width(), window_size.height());
    buffer_painter.emplace(&_composition);
    buffer_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    p = &*buffer_painter;
  }
  // Black on this surface's rectangle only: another surface shown on the same output
  // by another window must stay visible through this one. The surface's black lies
  // under its cues: a cue over another on the surface lays none, and the one under it
  // shows around and through its picture.
  const bool has_rotation = _cue_rot_x != 0.0 || _cue_rot_y != 0.0 || _cue_rot_z != 0.0;
  const bool direct_path = !geo.has_warp && !geo.has_ks && !has_rotation && !_sphere_active() && !_masque_actif();
  // An opaque full-surface picture hides the black: a whole frame's fill saved per paint.
  const bool picture_hides_black = direct_path && _cue_fullscreen && !_current_image.isNull() &&
                                   !_current_image.hasAlphaChannel() && clamped_opacity(_cue_opacity) >= 1.0;
  if (surface && surface->bg_black && !_over_another_cue && !picture_hides_black)
    p->fillRect(surface_rect, Qt::black);

  if (!_current_image.isNull()) {
    p->setOpacity(clamped_opacity(_cue_opacity));
    const int sx = surface_rect.x();
    const int sy = surface_rect.y();
    const int sw = surface_rect.width();
    const int sh = surface_rect.height();
    if (direct_path) {
      SavedState direct(*p);
      p->setClipRect(sx, sy, sw, sh);
      if (_cue_fullscreen) {
        p->drawImage(QRect(sx, sy, sw, sh), _current_image);
      } else {
        const QRect target(sx + _cue_pos_x, sy + _cue_pos_y, scaled_side(sw, _cue_scale_x),
                           scaled_side(sh, _cue_scale_y));
        p->drawImage(target, _current_image);
      }
    } else {
      _peindre_surface(*p, surface, geo.has_warp, geo.has_ks, sx, sy, sw, sh);
    }
    if (geo.has_blend) _draw_blend(*p, *surface, sx, sy, sw, sh);
  }

  if (buffer_painter) {
    buffer_painter->end();
    window_painter.drawImage(0, 0, _composition);
  }
}

bool SoftwareComposer::map_covers(const GeometryState& geo) const {
  if (!_mapped_path || !_surface || _current_image.isNull() || !_test_pattern.empty()) return false;
  // Spherical media and the shape-mapping aid keep their painter pieces.
  if (_sphere_active() || _plaquage_actif()) return false;
  // Blend bands and masks over an unmoved picture cost the painter less: a copy and a
  // layer. The map pays where every pixel is resampled anyway.
  const bool rotated = _cue_rot_x != 0.0 || _cue_rot_y != 0.0 || _cue_rot_z != 0.0;
  return geo.has_warp || geo.has_ks || rotated;
}

QTransform SoftwareComposer::frame_to_surface(int sw, int sh) const {
  const double iw = _current_image.width();
  const double ih = _current_image.height();
  const bool rotated = _cue_rot_x != 0.0 || _cue_rot_y != 0.0 || _cue_rot_z != 0.0;
  if (_cue_fullscreen) {
    const QTransform scaled = QTransform::fromScale(sw / iw, sh / ih);
    return rotated ? scaled * _rotation_transform(sw, sh) : scaled;
  }
  const int vid_w = scaled_side(sw, _cue_scale_x);
  const int vid_h = scaled_side(sh, _cue_scale_y);
  const QTransform placed =
      QTransform::fromScale(vid_w / iw, vid_h / ih) * QTransform::fromTranslate(_cue_pos_x, _cue_pos_y);
  if (!rotated) return placed;
  const double cx = _cue_pos_x + vid_w / 2.0;
  const double cy = _cue_pos_y + vid_h / 2.0;
  return placed * _rotation_transform_centered(sw, sh, cx, cy, vid_w, vid_h);
}

SurfaceMapInputs SoftwareComposer::map_inputs(QSize window_size, QRect surface_rect, const GeometryState& geo) {
  const VideoSurface& surf = *_surface;
  const int sx = surface_rect.x();
  const int sy = surface_rect.y();
  const int sw = surface_rect.width();
  const int sh = surface_rect.height();
  SurfaceMapInputs in;
  in.window = window_size;
  in.surface_rect = surface_rect;
  in.frame = _current_image.size();
  in.surface_image = QSize(sw, sh);
  in.frame_to_surface = frame_to_surface(sw, sh);
  if (geo.has_warp) {
    clear_vector_upper_state();
    in.pieces = ops_warp(_warp_cache, completed_surface(surf), sx, sy, sw, sh, sw, sh, false, true);
  } else if (geo.has_ks) {
    in.pieces = ops_keystone(_warp_cache, surf, sx, sy, sw, sh, sw, sh);
  }
  const auto window_layer = [&](QImage::Format format) {
    QImage layer(window_size, format);
    layer.fill(Qt::transparent);
    return layer;
  };
  const std::string_view donnees = _masque_image_de(&surf);
  if (!donnees.empty()) {
    // As the painter chain's mask canvas: the picture never leaves the surface.
    in.clip_to_surface = true;
    const std::optional<QImage> calque = mask_layer(surf, donnees, sw, sh);
    if (calque) {
      in.black = window_layer(BUFFER_FORMAT);
      QPainter q(&*in.black);
      q.drawImage(sx, sy, *calque);
    }
  } else if (_masque_actif()) {
    const QPainterPath masque = _chemin_masque(surf, sx, sy, sw, sh);
    in.clip = window_layer(QImage::Format_Alpha8);
    {
      QPainter q(&*in.clip);
      q.fillPath(masque, Qt::black);
    }
    in.black = window_layer(BUFFER_FORMAT);
    QPainter q(&*in.black);
    fill_outside_shape(q, masque, QRectF(sx, sy, sw, sh));
  }
  if (geo.has_blend) in.bands = bandes_blend(surf, sx, sy, sw, sh);
  return in;
}

void SoftwareComposer::paint_mapped(QPainter& window_painter, QSize window_size, QRect surface_rect,
                                    const GeometryState& geo) {
  if (!_pool) _pool = software_render_pool();
  const MapKey key{_surface.get(), _surface_generation, window_size, surface_rect, _current_image.size(),
                   _cue_fullscreen, _cue_scale_x, _cue_scale_y, _cue_pos_x, _cue_pos_y, _cue_rot_x, _cue_rot_y,
                   _cue_rot_z, _cached_overscan};
  if (!_map_key || !(*_map_key == key)) {
    _map_key.reset();
    _map = build_surface_map(map_inputs(window_size, surface_rect, geo), *_pool);
    _map_key = key;
    _map_surface = _surface;
    ++_map_builds;
  }
  const QImage::Format format = _current_image.format();
  const QImage* frame = &_current_image;
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) {
    _map_frame = _current_image.convertToFormat(BUFFER_FORMAT);
    frame = &_map_frame;
  }
  const MapLook look{_cue_opacity, _surface->bg_black && !_over_another_cue, _over_another_cue};
  apply_surface_map(_map, *frame, _composition, look, *_pool);
  window_painter.drawImage(0, 0, _composition);
}

QImage SoftwareComposer::render_preview(int vw, int vh, std::optional<QSize> primary_screen) {
  if (vw <= 0 || vh <= 0) return {};
  if (_current_image.isNull()) {
    QImage canvas(vw, vh, BUFFER_FORMAT);
    canvas.fill(Qt::transparent);
    return canvas;
  }

  QSize ref(DEFAULT_REF_W, DEFAULT_REF_H);
  if (_surface) {
    ref = QSize(std::max(1, _surface->surf_w), std::max(1, _surface->surf_h));
  } else if (primary_screen && !primary_screen->isEmpty()) {
    ref = *primary_screen;
  }

  // The canvas stands for the whole surface: only pixel offsets need rescaling. The
  // swapped fields come back on every path, a throwing draw included.
  struct Restore {
    SoftwareComposer& c;
    int pos_x, pos_y;
    QSize reference;
    ~Restore() {
      std::swap(c._surf_render_cache, c._preview_render_cache);
      c._cue_pos_x = pos_x;
      c._cue_pos_y = pos_y;
      c._reference_size = reference;
    }
  } restore{*this, _cue_pos_x, _cue_pos_y, _reference_size};
  _cue_pos_x = static_cast<int>(_cue_pos_x * double(vw) / ref.width());
  _cue_pos_y = static_cast<int>(_cue_pos_y * double(vh) / ref.height());
  _reference_size = ref;
  std::swap(_surf_render_cache, _preview_render_cache);

  QImage& image = _render_video_in_surface(vw, vh);
  if (_masque_actif()) _appliquer_masque(image, *_surface);
  const double opacity = clamped_opacity(_cue_opacity);
  // An opaque cue's layer is the surface picture itself, handed out shared: the monitor
  // pulls five of them twenty times a second, and a copy costs a full frame's pass.
  if (opacity >= 1.0 && image.format() == BUFFER_FORMAT && image.size() == QSize(vw, vh)) return image;
  QImage canvas(vw, vh, BUFFER_FORMAT);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(opacity);
  painter.drawImage(0, 0, image);
  painter.end();
  return canvas;
}

bool SoftwareComposer::_sphere_active() const { return tvx::_sphere_active(_surface.get(), _geometry->_cue_sphere); }

bool SoftwareComposer::_masque_actif() const { return tvx::_masque_actif(_surface.get()); }

bool SoftwareComposer::_plaquage_actif() const {
  return tvx::_plaquage_actif(_surface.get(), _geometry->_cue_sphere);
}

QImage& SoftwareComposer::_render_video_in_surface(int sw, int sh, bool plaquer) {
  QImage& buffer = _surf_render_cache;
  reuse_cleared(buffer, sw, sh);
  if (_current_image.isNull()) return buffer;
  {
    QPainter painter(&buffer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (_sphere_active()) {
      painter.fillRect(buffer.rect(), Qt::black);
      _render_sphere(painter, _current_image, *_surface, sw, sh);
      return buffer;
    }
    const bool rotated = _cue_rot_x != 0.0 || _cue_rot_y != 0.0 || _cue_rot_z != 0.0;
    if (_cue_fullscreen) {
      if (rotated) painter.setTransform(_rotation_transform(sw, sh));
      painter.drawImage(QRect(0, 0, sw, sh), _current_image);
    } else {
      const int vid_w = scaled_side(sw, _cue_scale_x);
      const int vid_h = scaled_side(sh, _cue_scale_y);
      if (rotated) {
        const double cx = _cue_pos_x + vid_w / 2.0;
        const double cy = _cue_pos_y + vid_h / 2.0;
        painter.setTransform(_rotation_transform_centered(sw, sh, cx, cy, vid_w, vid_h));
      }
      painter.drawImage(QRect(_cue_pos_x, _cue_pos_y, vid_w, vid_h), _current_image);
    }
  }
  if (plaquer && _plaquage_actif()) return _plaquer(buffer);
  return buffer;
}

// On a render that stands for a surface of another size (a preview canvas), the
// rotation is the surface's own, stretched onto the canvas: the overscan was worked
// out for the surface's rectangle and covers it only there.
QTransform SoftwareComposer::_rotation_transform(int w, int h) const {
  if (_reference_size.isEmpty() || _reference_size == QSize(w, h)) {
    return rotation_about(w / 2.0, h / 2.0, 2.0 * std::max(w, h), _cached_overscan, _cue_rot_x, _cue_rot_y,
                          _cue_rot_z);
  }
  const double fx = double(_reference_size.width()) / w;
  const double fy = double(_reference_size.height()) / h;
  const double rw = _reference_size.width();
  const double rh = _reference_size.height();
  return QTransform::fromScale(fx, fy) *
         rotation_about(rw / 2.0, rh / 2.0, 2.0 * std::max(rw, rh), _cached_overscan, _cue_rot_x, _cue_rot_y,
                        _cue_rot_z) *
         QTransform::fromScale(1.0 / fx, 1.0 / fy);
}

QTransform SoftwareComposer::_rotation_transform_centered(int sw, int sh, double cx, double cy, double vw,
                                                          double vh) const {
  if (_reference_size.isEmpty() || _reference_size == QSize(sw, sh)) {
    return rotation_about(cx, cy, 2.0 * std::max(vw, vh), _cached_overscan, _cue_rot_x, _cue_rot_y, _cue_rot_z);
  }
  const double fx = double(_reference_size.width()) / sw;
  const double fy = double(_reference_size.height()) / sh;
  return QTransform::fromScale(fx, fy) *
         rotation_about(cx * fx, cy * fy, 2.0 * std::max(vw * fx, vh * fy), _cached_overscan, _cue_rot_x,
                        _cue_rot_y, _cue_rot_z) *
         QTransform::fromScale(1.0 / fx, 1.0 / fy);
}

void SoftwareComposer::_render_sphere(QPainter& painter, const QImage& img, const VideoSurface& surface, int sw,
                                      int sh) {
  tvx::_render_sphere(painter, img, *_geometry, surface, sw, sh);
}

QImage& SoftwareComposer::_plaquer(const QImage& img) {
  const int sw = img.width();
  const int sh = img.height();
  reuse_cleared(_plaquage_buf, sw, sh);
  QPainter painter(&_plaquage_buf);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!_surface) {
    painter.drawImage(0, 0, img);
    return _plaquage_buf;
  }
  const SharedPieces ops = _plaquage_ops(*_geometry, *_surface, sw, sh);
  for (const Morceau& m : *ops) {
    painter.setTransform(m.t);
    if (m.decoupe) painter.setClipPath(*m.decoupe, Qt::ReplaceClip);
    painter.drawImage(m.rect, img, m.rect);
    if (m.decoupe) painter.setClipping(false);
  }
  return _plaquage_buf;
}

void SoftwareComposer::_peindre_surface(QPainter& p, const VideoSurface* surf, bool has_warp, bool has_ks, int sx,
                                        int sy, int sw, int sh) {
  const std::string_view donnees = _masque_image_de(surf);
  if (!donnees.empty()) {
    _peindre_surface_masque_image(p, *surf, has_warp, has_ks, sx, sy, sw, sh, donnees);
    return;
  }
  std::optional<QPainterPath> masque;
  if (surf && _masque_actif()) masque = _chemin_masque(*surf, sx, sy, sw, sh);
  {
    // The clip is hard (no antialiasing): the black's smooth edge meets it.
    std::optional<SavedState> clipped;
    if (masque) {
      clipped.emplace(p);
      p.setClipPath(*masque, Qt::ReplaceClip);
    }
    const bool plaq = surf && _plaquage_actif() && !has_ks;
    QImage& surf_img = _render_video_in_surface(sw, sh, !plaq);
    if (has_warp || plaq) {
      _render_warp(p, surf_img, *surf, sx, sy, sw, sh, plaq, has_warp);
    } else if (has_ks) {
      _render_keystone(p, surf_img, *surf, sx, sy, sw, sh);
    } else {
      p.drawImage(sx, sy, surf_img);
    }
  }
  // Opaque whatever the cue's opacity: a fading cue never shows what the mask hides.
  if (masque) fill_outside_shape(p, *masque, QRectF(sx, sy, sw, sh));
  _poser_forme_mire(p, sx, sy, sw, sh);
}

void SoftwareComposer::take_mask_text(const VideoSurface& surface, std::string_view donnees) {
  // The window's own surface is known by its object; an editor's record, changed in
  // place, and any other surface by their text.
  if (&surface == _surface.get() && !_edited_in_place) {
    _mask_text.assign(shared_mask_text(_surface));
  } else {
    _mask_text.assign(donnees);
  }
}

std::optional<QImage> SoftwareComposer::mask_layer(const VideoSurface& surface, std::string_view donnees, int w,
                                                   int h) {
  std::string why;
  try {
    take_mask_text(surface, donnees);
    if (std::optional<QImage> layer = _mask_cache.noir(_mask_text, w, h)) return layer;
    why = _mask_cache.why_unreadable(_mask_text);
  } catch (const std::invalid_argument& e) {
    why = e.what();
  }
  // Unreadable mask data: the picture shows without a mask, as for an undecodable
  // image, and the log says so once.
  if (!why.empty()) {
    // A record changed in place is no longer known by its object.
    if (&surface == _surface.get() && !_edited_in_place) {
      _mask_notice.tell(_surface, why);
    } else {
      tell_unreadable_mask(surface, why);
    }
  }
  return std::nullopt;
}

void SoftwareComposer::_peindre_surface_masque_image(QPainter& p, const VideoSurface& surf, bool has_warp,
                                                     bool has_ks, int sx, int sy, int sw, int sh,
                                                     std::string_view donnees) {
  const std::optional<QImage> calque = mask_layer(surf, donnees, sw, sh);
  const bool plaq = _plaquage_actif() && !has_ks;
  QImage& surf_img = _render_video_in_surface(sw, sh, !plaq);
  if (has_warp || plaq || has_ks) {
    // The geometry is composed at full opacity on a canvas of the surface's size, so
    // what it pushes beyond the surface is cut off and the cue's opacity applies once.
    reuse_cleared(_mask_canvas, sw, sh);
    {
      QPainter q(&_mask_canvas);
      q.setRenderHint(QPainter::SmoothPixmapTransform);
      if (has_warp || plaq) {
        _render_warp(q, surf_img, surf, 0, 0, sw, sh, plaq, has_warp);
      } else {
        _render_keystone(q, surf_img, surf, 0, 0, sw, sh);
      }
    }
    p.drawImage(sx, sy, _mask_canvas);
  } else {
    // Without geometry the canvas would hold the surface picture unchanged.
    p.drawImage(sx, sy, surf_img);
  }
  if (calque) {
    SavedState full(p);
    p.setOpacity(1.0);
    p.drawImage(sx, sy, *calque);
  }
  _poser_forme_mire(p, sx, sy, sw, sh);
}

void SoftwareComposer::_render_warp(QPainter& painter, const QImage& surf_img, const VideoSurface& surface, int sx,
                                    int sy, int sw, int sh, bool plaquage, bool decalages) {
  clear_vector_upper_state();
  const SharedPieces ops = ops_warp(_warp_cache, completed_surface(surface), sx, sy, sw, sh, surf_img.width(),
                                    surf_img.height(), plaquage, decalages);
  _dessiner_ops(painter, surf_img, *ops);
}

void SoftwareComposer::_render_keystone(QPainter& painter, const QImage& surf_img, const VideoSurface& surface,
                                        int sx, int sy, int sw, int sh) {
  const SharedPieces ops = ops_keystone(_warp_cache, surface, sx, sy, sw, sh, surf_img.width(), surf_img.height());
  if (!ops) {
    painter.drawImage(sx, sy, surf_img);
    return;
  }
  _dessiner_ops(painter, surf_img, *ops);
}

void SoftwareComposer::_draw_blend(QPainter& painter, const VideoSurface& surface, int sx, int sy, int sw, int sh) {
  SavedState bands(painter);
  // Over another cue, the bands darken this picture alone: the one under has its own,
  // and the edge would be darkened twice while they cross-fade.
  if (_over_another_cue) painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  for (const BandeBlend& band : bandes_blend(surface, sx, sy, sw, sh)) draw_blend_band(painter, band);
}

void SoftwareComposer::_appliquer_masque(QImage& img, const VideoSurface& surface) {
  const std::string_view donnees = _masque_image_de(&surface);
  if (!donnees.empty()) {
    if (const std::optional<QImage> layer = mask_layer(surface, donnees, img.width(), img.height())) {
      QPainter painter(&img);
      painter.drawImage(0, 0, *layer);
    }
    return;
  }
  const QPainterPath dedans = _chemin_masque(surface, 0, 0, img.width(), img.height());
  QPainter painter(&img);
  fill_outside_shape(painter, dedans, QRectF(0, 0, img.width(), img.height()));
}

void SoftwareComposer::_poser_forme_mire(QPainter& p, double sx, double sy, double sw, double sh) {
  if (_test_pattern.empty() || !_mire_couleur_forme.isValid() || !_surface) return;
  _dessiner_forme_mire(p, *_surface, sx, sy, sw, sh, _mire_couleur_forme);
}

VideoSurface& SoftwareComposer::completed_surface(const VideoSurface& surface) {
  if (&surface == _surface.get()) {
    // Surfaces are shared read-only and replaced, never changed in place: the object
    // stands for its content.
    if (_warp_source != _surface) {
      _warp_surface = surface;
      _warp_source = _surface;
    }
    return _warp_surface;
  }
  _warp_source.reset();
  _warp_surface = surface;
  return _warp_surface;
}

}  // namespace tvx
