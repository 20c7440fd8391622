// The GPU window's frame: the cue's picture through the software chain's steps (surface
// image, shape mapping, warp or keystone, mask, blend bands) drawn from the same pieces,
// bands and mask layers, and the preview read back from the framebuffer.
#include <QOpenGLBuffer>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QPainter>
#include <QVector2D>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/exception_text.h"
#include "video/mapping/geometry_state.h"
#include "video/mapping/image_mask.h"
#include "video/mapping/shape_mask.h"
#include "video/mapping/vector_state.h"
#include "video/mapping/warp_pieces.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_yuv_textures.h"
#include "video/render/gpu_meshes.h"

namespace tvx {
namespace {

using gl_video::SRC_RGBA;

// Nearest integer, halves to even (the default rounding mode).
GLint round_px(double v) { return static_cast<GLint>(std::nearbyint(v)); }

void clear_to(QOpenGLFunctions& gl, float alpha) {
  gl.glClearColor(0.0f, 0.0f, 0.0f, alpha);
  gl.glClear(GL_COLOR_BUFFER_BIT);
}

// The window's intermediate image as the render target, cleared.
void cibler(QOpenGLFunctions& gl, QOpenGLFramebufferObject& fbo, float alpha) {
  if (!fbo.bind()) throw std::runtime_error("image intermédiaire impossible à lier");
  gl.glViewport(0, 0, fbo.width(), fbo.height());
  clear_to(gl, alpha);
}

}  // namespace

void GLVideoOutputWindow::paintGL() {
  _painted_on_output();
  const VideoSurface* surface = _surface.get();
  const GeometryState geo = etat_geometrie(surface);
  const double opacite = std::clamp(_cue_opacity, 0.0, 1.0);
  const QRect rect = _surface_rect();
  const int sx = rect.x();
  const int sy = rect.y();
  const int sw = std::max(1, rect.width());
  const int sh = std::max(1, rect.height());

  // As on the software window: transparent everywhere, black only on this surface's
  // rectangle, only when it asks for it and no other cue's window of the surface lies
  // under this one, so what lies under stays visible through this one.
  clear_to(*_gl, 0.0f);
  if (_lays_surface_black()) fill_surface_black(sx, sy, sw, sh);
  // Nothing of the picture shows before its mask.
  if (_mask_pending()) return;

  _convertir_frame_en_attente();
  _upload_pending();
  const bool planes = _source != SRC_RGBA && _yuv;
  if (!_program || (!planes && !_texture)) return;

  const int W = std::max(1, width());
  const int H = std::max(1, height());
  const QSize source = _taille_source();
  const int iw = source.width();
  const int ih = source.height();

  _gl->glEnable(GL_BLEND);
  _gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  bool use_geometry = geo.has_warp || geo.has_ks || _masque_actif() || _plaquage_actif() || _sphere_active();
  if (use_geometry) {
    try {
      _peindre_geometrie(geo.has_warp, geo.has_ks, sx, sy, sw, sh, iw, ih, W, H, opacite);
    } catch (...) {
      if (!_geometrie_en_echec) {
        _geometrie_en_echec = true;
        spdlog::warn(
            "[GLVideo] géométrie de surface sur GPU impossible, vidéo posée sans warp, keystone ni masque : {}",
            exception_text(std::current_exception()));
      }
      restore_frame_gl_state();
      use_geometry = false;
    }
  }
  if (!use_geometry) _peindre_direct(sx, sy, sw, sh, iw, ih, W, H, opacite);
  if (geo.has_blend) _peindre_blend(sx, sy, sw, sh, W, H, opacite);
}

void GLVideoOutputWindow::fill_surface_black(int sx, int sy, int sw, int sh) {
  scissor_to_surface(sx, sy, sw, sh);
  clear_to(*_gl, 1.0f);
  _gl->glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  _gl->glDisable(GL_SCISSOR_TEST);
}

void GLVideoOutputWindow::scissor_to_surface(int sx, int sy, int sw, int sh) {
  const double dpr = devicePixelRatioF();
  const int dh = _taille_device().height();
  _gl->glEnable(GL_SCISSOR_TEST);
  _gl->glScissor(round_px(sx * dpr), round_px(dh - (sy + sh) * dpr), round_px(sw * dpr), round_px(sh * dpr));
}

void GLVideoOutputWindow::restore_frame_gl_state() {
  _gl->glUseProgram(0);
  _gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
  for (const VertexAttribute& a : VERTEX_ATTRIBUTES) _gl->glDisableVertexAttribArray(a.location);
  // The video program reads units 0 to 2; unit 0 is left active.
  for (int unit = gl_video::TEX_UNIT_C2; unit >= gl_video::TEX_UNIT; --unit) {
    _gl->glActiveTexture(GL_TEXTURE0 + unit);
    _gl->glBindTexture(GL_TEXTURE_2D, 0);
  }
  _gl->glEnable(GL_BLEND);
  _gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _gl->glDisable(GL_SCISSOR_TEST);
  _gl->glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  _cibler_ecran();
}

void GLVideoOutputWindow::_peindre_direct(int sx, int sy, int sw, int sh, int iw, int ih, int W, int H,
                                          double opacite) {
  const QRect v = _rect_video(sw, sh);
  const int nb = _vbo_dynamique(sommets_rect(sx + v.x(), sy + v.y(), sx + v.x() + v.width(), sy + v.y() + v.height(),
                                             0, 0, iw, ih));
  // A picture moved partly out of the surface is cut at the surface's edge.
  scissor_to_surface(sx, sy, sw, sh);
  _dessiner_video(*_vbo, nb, true, W, H, opacite);
  _gl->glDisable(GL_SCISSOR_TEST);
}

VideoSurface& GLVideoOutputWindow::completed_surface() {
  // Surfaces are shared read-only and replaced, never changed in place: the object
  // stands for its content, so the copy the warp builder completes is made once.
  if (_warp_source != _surface) {
    _warp_surface = *_surface;
    _warp_source = _surface;
  }
  return _warp_surface;
}

void GLVideoOutputWindow::_peindre_geometrie(bool has_warp, bool has_ks, int sx, int sy, int sw, int sh, int iw,
                                             int ih, int W, int H, double opacite) {
  if (!_surface) throw std::logic_error("géométrie sans surface");
  const VideoSurface& surface = *_surface;
  QOpenGLFunctions& gl = *_gl;

  // A. The picture in an image of the surface's size.
  QOpenGLFramebufferObject* source = &_fbo("surface", sw, sh);
  if (_sphere_active()) {
    QOpenGLFramebufferObject& video = _fbo("video", iw, ih);
    cibler(gl, video, 0.0f);
    _dessiner_video(*_vbo, _vbo_dynamique(sommets_rect(0, 0, iw, ih, 0, 0, iw, ih)), false, iw, ih, 1.0);
    // Outside the ball or cylinder the surface image is black, as the software chain fills it.
    cibler(gl, *source, 1.0f);
    gl.glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    MeshEntry& sphere = _maillage("sphere", _sphere_ops(surface, sw, sh, iw, ih));
    _dessiner_surface(video.texture(), iw, ih, *sphere.vbo, sphere.nb, false, sw, sh, 1.0);
  } else {
    cibler(gl, *source, 0.0f);
    const QRect v = _rect_video(sw, sh);
    const int nb = _vbo_dynamique(sommets_rect(v.x(), v.y(), v.x() + v.width(), v.y() + v.height(), 0, 0, iw, ih));
    _dessiner_video(*_vbo, nb, false, sw, sh, 1.0);
  }

  // B. Shape mapping: carried by the warp grid, except under a keystone, which cannot.
  const bool plaquage = _plaquage_actif();
  const bool plaq = plaquage && !has_ks;
  if (plaquage && has_ks) {
    QOpenGLFramebufferObject& bent = _fbo("plaquage", sw, sh);
    cibler(gl, bent, 0.0f);
    MeshEntry& m = _maillage("plaquage", _plaquage_ops(surface, sw, sh));
    _dessiner_surface(source->texture(), sw, sh, *m.vbo, m.nb, false, sw, sh, 1.0);
    source = &bent;
  }

  // C, D. The pieces onto the output; into a surface-size image first under an image mask.
  _cibler_ecran();
  const std::string_view donnees = _masque_image_de(&surface);
  const int ox = donnees.empty() ? sx : 0;
  const int oy = donnees.empty() ? sy : 0;
  SharedPieces pieces;
  if (has_warp || plaq) {
    clear_vector_upper_state();
    pieces = ops_warp(_warp_cache, completed_surface(), ox, oy, sw, sh, sw, sh, plaq, has_warp);
  } else if (has_ks) {
    pieces = ops_keystone(_warp_cache, surface, ox, oy, sw, sh, sw, sh);
  }
  QOpenGLBuffer* buffer = _vbo.get();
  int nb = 0;
  if (pieces) {
    MeshEntry& m = _maillage("final", pieces);
    buffer = m.vbo.get();
    nb = m.nb;
  } else {
    nb = _vbo_dynamique(sommets_rect(ox, oy, ox + sw, oy + sh, 0, 0, sw, sh));
  }

  // E. Image mask: what the warp pushes beyond the surface is cut off, the cue's opacity
  // applies once, and the mask's black is laid at full opacity. No shape mask then.
  if (!donnees.empty()) {
    QOpenGLFramebufferObject& calque = _fbo("calque", sw, sh);
    cibler(gl, calque, 0.0f);
    _dessiner_surface(source->texture(), sw, sh, *buffer, nb, false, sw, sh, 1.0);
    _cibler_ecran();
    const int n = _vbo_dynamique(sommets_rect(sx, sy, sx + sw, sy + sh, 0, 0, sw, sh));
    _dessiner_surface(calque.texture(), sw, sh, *_vbo, n, true, W, H, opacite);

    // Unreadable mask data shows the picture without its black, as on the software
    // window, and the log says so once.
    std::optional<TextureLayer> noir;
    try {
      _mask_text.assign(shared_mask_text(_surface));
      const TextureKey cle = ImageMaskKey{_mask_text.key(), sx, sy, sw, sh};
      noir = _texture_image("noir_image", cle, [&]() -> std::optional<PlacedImage> {
        std::optional<QImage> layer = _mask_cache.noir(_mask_text, sw, sh);
        if (!layer) {
          if (std::string why = _mask_cache.why_unreadable(_mask_text); !why.empty()) _mask_notice.tell(_surface, why);
          return std::nullopt;
        }
        // Black throughout, so its bytes read the same in the texture's order: it goes up
        // as it is, unconverted (the cache keeps its pixels while they are uploaded).
        const QImage as_texture(layer->constBits(), layer->width(), layer->height(), layer->bytesPerLine(),
                                QImage::Format_RGBA8888_Premultiplied);
        return PlacedImage{as_texture, sx, sy};
      });
    } catch (const std::invalid_argument& e) {
      _mask_notice.tell(_surface, e.what());
    }
    if (noir) _poser_noir(*noir, W, H);
    return;
  }

  // F. Shape mask, or none: the final image at the cue's opacity, where the cut-out lets it.
  std::optional<TextureLayer> decoupe;
  std::optional<TextureLayer> noir;
  if (_masque_actif()) {
    std::tie(decoupe, noir) = _masques_forme(surface, sx, sy, sw, sh, W, H);
    if (!decoupe) return;  // nothing of the surface is visible in the window
  }
  _dessiner_surface(source->texture(), sw, sh, *buffer, nb, true, W, H, opacite, decoupe);
  if (noir) _poser_noir(*noir, W, H);
}

void GLVideoOutputWindow::_poser_noir(const TextureLayer& calque, int W, int H) {
  const int nb = _vbo_dynamique(
      sommets_rect(calque.x, calque.y, calque.x + calque.w, calque.y + calque.h, 0, 0, calque.w, calque.h));
  QOpenGLShaderProgram& prog = *_prog_noir;
  prog.bind();
  calque.texture->bind(gl_video::TEX_UNIT);
  prog.setUniformValue("uTex", gl_video::TEX_UNIT);
  prog.setUniformValue("uCalque", 1);
  prog.setUniformValue("uTexInv", QVector2D(1.0f / float(calque.w), 1.0f / float(calque.h)));
  _uniformes_cible(prog, true, W, H);
  // Full opacity whatever the cue's: a fading cue never shows what the mask hides.
  prog.setUniformValue("uOpacity", 1.0f);
  _tracer(prog, *_vbo, nb);
  calque.texture->release(gl_video::TEX_UNIT);
  prog.release();
}

void GLVideoOutputWindow::_peindre_blend(int sx, int sy, int sw, int sh, int W, int H, double opacite) {
  if (!_surface) return;
  std::vector<float> vertices;
  for (const BandeBlend& b : bandes_blend(*_surface, sx, sy, sw, sh)) {
    const std::vector<float> band_vertices = sommets_degrade(b.x0, b.y0, b.x1, b.y1, b.vertical, b.a0, b.a1);
    vertices.insert(vertices.end(), band_vertices.begin(), band_vertices.end());
  }
  if (vertices.empty()) return;
  const int nb = _vbo_dynamique(vertices);
  QOpenGLShaderProgram& prog = *_prog_noir;
  prog.bind();
  _uniformes_cible(prog, true, W, H);
  prog.setUniformValue("uCalque", 0);
  prog.setUniformValue("uOpacity", float(opacite));
  // Over another cue, the bands darken this picture alone (source atop): the one under
  // has its own, and the edge would be darkened twice while they cross-fade.
  if (_over_another_cue()) _gl->glBlendFuncSeparate(GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  _tracer(prog, *_vbo, nb);
  _gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  prog.release();
}

QImage GLVideoOutputWindow::render_preview(int vw, int vh) {
  if (vw <= 0 || vh <= 0) return {};
  const auto transparent = [vw, vh] {
    QImage canvas(vw, vh, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
  };
  if (!initialise_gl() || !_programs_linked || _mask_pending()) return transparent();
  makeCurrent();
  _convertir_frame_en_attente();
  _upload_pending();
  const bool planes = _source != SRC_RGBA && _yuv;
  if (!has_picture() || !_program || (!planes && !_texture)) {
    doneCurrent();
    return transparent();
  }

  // The canvas stands for the whole surface, as on the software window: only the pixel
  // offsets are rescaled. The position and the GL state come back on every path.
  QSize ref(1920, 1080);
  if (_surface) {
    ref = QSize(std::max(1, _surface->surf_w), std::max(1, _surface->surf_h));
  } else if (const QRect primary = screens().primary_geometry(); !primary.isEmpty()) {
    ref = primary.size();
  }
  struct Restore {
    GLVideoOutputWindow& w;
    int pos_x, pos_y;
    ~Restore() {
      w._cue_pos_x = pos_x;
      w._cue_pos_y = pos_y;
      try {
        w.restore_frame_gl_state();
        w.doneCurrent();
      } catch (...) {
      }
    }
  } restore{*this, _cue_pos_x, _cue_pos_y};
  _cue_pos_x = static_cast<int>(_cue_pos_x * double(vw) / ref.width());
  _cue_pos_y = static_cast<int>(_cue_pos_y * double(vh) / ref.height());

  QOpenGLFunctions& gl = *_gl;
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const QSize source = _taille_source();
  const int iw = source.width();
  const int ih = source.height();

  // The cue's picture in an image of the canvas's size: placed, or on its ball or
  // cylinder (black around it, as the software chain fills it), then bent onto the
  // surface's shape. No warp, keystone or blend band: the monitor shows the picture,
  // not the projector's correction.
  QOpenGLFramebufferObject* layer = &_fbo("preview", vw, vh);
  if (_sphere_active() && _surface) {
    QOpenGLFramebufferObject& video = _fbo("video", iw, ih);
    cibler(gl, video, 0.0f);
    _dessiner_video(*_vbo, _vbo_dynamique(sommets_rect(0, 0, iw, ih, 0, 0, iw, ih)), false, iw, ih, 1.0);
    cibler(gl, *layer, 1.0f);
    gl.glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    MeshEntry& sphere = _maillage("preview_sphere", _sphere_ops(*_surface, vw, vh, iw, ih));
    _dessiner_surface(video.texture(), iw, ih, *sphere.vbo, sphere.nb, false, vw, vh, 1.0);
  } else {
    cibler(gl, *layer, 0.0f);
    const QRect v = _rect_video(vw, vh);
    const int nb = _vbo_dynamique(sommets_rect(v.x(), v.y(), v.x() + v.width(), v.y() + v.height(), 0, 0, iw, ih));
    _dessiner_video(*_vbo, nb, false, vw, vh, 1.0);
  }
  if (_plaquage_actif() && _surface) {
    QOpenGLFramebufferObject& bent = _fbo("preview_plaquage", vw, vh);
    cibler(gl, bent, 0.0f);
    MeshEntry& m = _maillage("preview_plaquage", _plaquage_ops(*_surface, vw, vh));
    _dessiner_surface(layer->texture(), vw, vh, *m.vbo, m.nb, false, vw, vh, 1.0);
    layer = &bent;
  }
  // An intermediate image's row 0 is its top (see _uniformes_cible): read as it lies.
  QImage image = layer->toImage(false).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) throw std::runtime_error("image de l'aperçu illisible");

  if (_masque_actif() && _surface) {
    const std::string_view donnees = _masque_image_de(_surface.get());
    if (!donnees.empty()) {
      try {
        _preview_mask_text.assign(shared_mask_text(_surface));
        _preview_mask_cache.appliquer(image, _preview_mask_text);
        if (std::string why = _preview_mask_cache.why_unreadable(_preview_mask_text); !why.empty())
          _mask_notice.tell(_surface, why);
      } catch (const std::invalid_argument& e) {
        // Unreadable mask data: the picture stays unmasked, as on the software window.
        _mask_notice.tell(_surface, e.what());
      }
    } else {
      QPainter masking(&image);
      fill_outside_shape(masking, _chemin_masque(*_surface, 0, 0, vw, vh), QRectF(0, 0, vw, vh));
    }
  }
  const double opacity = std::clamp(_cue_opacity, 0.0, 1.0);
  if (opacity >= 1.0) return image;
  QImage canvas = transparent();
  QPainter painter(&canvas);
  painter.setOpacity(opacity);
  painter.drawImage(0, 0, image);
  painter.end();
  return canvas;
}

bool GLVideoOutputWindow::has_picture() const { return _frame_affichee.has_value() || !_image_courante.isNull(); }

}  // namespace tvx
