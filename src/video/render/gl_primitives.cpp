// The GPU window's drawing primitives: static meshes kept by the identity of their
// piece list, the draws of the frame and of intermediate images, and textures of
// images computed on the CPU, remade only when their key changes.
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLPixelTransferOptions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QVector2D>
#include <QVector4D>

#include <stdexcept>
#include <vector>

#include "video/mapping/shape_mask.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_yuv_textures.h"
#include "video/render/gpu_meshes.h"

namespace tvx {

using gl_video::MASK_TEX_UNIT;
using gl_video::SRC_RGBA;
using gl_video::TEX_UNIT;

// Returns the entry called nom, uploading vertices only when ops is not the list stored with it. A
// null list counts as an empty one: the entry is kept with zero vertices, and asking again with
// null returns it at once.
GLVideoOutputWindow::MeshEntry& GLVideoOutputWindow::_maillage(const std::string& nom, const SharedPieces& ops) {
  auto it = _maillages.find(nom);
  // The list's identity is the key: producers hand back the same list while nothing changed.
  if (it != _maillages.end() && it->second.vbo && it->second.ops == ops) return it->second;

  const std::vector<float> vertices = ops ? sommets_ops(*ops) : std::vector<float>{};
  // A changed list keeps its buffer object and only replaces the contents. The buffer is created
  // before the map is touched, so a failed creation throws with the map unchanged.
  if (it == _maillages.end() || !it->second.vbo) {
    auto vbo = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
    if (!vbo->create()) throw std::runtime_error("tampon de maillage « " + nom + " » impossible à créer");
    vbo->setUsagePattern(QOpenGLBuffer::StaticDraw);
    it = _maillages.insert_or_assign(nom, MeshEntry{std::move(vbo), 0, nullptr}).first;
  }
  MeshEntry& entry = it->second;
  entry.vbo->bind();
  // A buffer never has zero size, even for a list without triangles.
  if (vertices.empty()) {
    // The contents of these four bytes do not matter: nb becomes 0 below, and _tracer returns
    // before reading the buffer.
    entry.vbo->allocate(4);
  } else {
    entry.vbo->allocate(vertices.data(), static_cast<int>(vertices.size() * sizeof(float)));
  }
  entry.vbo->release();
  entry.nb = static_cast<int>(vertices.size() / FLOTTANTS_PAR_SOMMET);
  entry.ops = ops;
  return entry;
}

// Draws nb vertices as triangles. The caller has already bound prog and set its uniforms; the
// buffer is bound and released here, and attributes are disabled again so that none stays enabled
// for the next draw.
void GLVideoOutputWindow::_tracer(QOpenGLShaderProgram& prog, QOpenGLBuffer& vbo, int nb) {
  if (nb <= 0) return;
  vbo.bind();
  // setAttributeBuffer takes its offsets in the buffer bound at that moment, so the bind above has
  // to come before this loop.
  for (const VertexAttribute& a : VERTEX_ATTRIBUTES) {
    prog.enableAttributeArray(a.location);
    prog.setAttributeBuffer(a.location, GL_FLOAT, a.offset_bytes, a.floats, VERTEX_STRIDE_BYTES);
  }
  if (draw_fault_for_tests) draw_fault_for_tests(prog);
  // The count is in vertices, three per triangle: nb = 6 draws two triangles.
  _gl->glDrawArrays(GL_TRIANGLES, 0, nb);
  for (const VertexAttribute& a : VERTEX_ATTRIBUTES) prog.disableAttributeArray(a.location);
  vbo.release();
}

// Draws the current frame, from its YUV planes when there are some, otherwise from the single RGBA
// texture. With neither it draws nothing and leaves the GL state alone.
void GLVideoOutputWindow::_dessiner_video(QOpenGLBuffer& vbo, int nb, bool ecran, int cw, int ch, double opacite) {
  const bool planes = _source != SRC_RGBA && _yuv;
  if (!planes && !_texture) return;
  const QSize source = _taille_source();
  QOpenGLShaderProgram& prog = *_program;
  prog.bind();
  if (planes) {
    _yuv->lier();
    _yuv->uniformes(prog, _source);
  } else {
    // Uniform values stay in a program from one draw to the next, so the RGBA path goes through
    // uniformes too, even when no YUV textures exist.
    _texture->bind(TEX_UNIT);
    (_yuv ? *_yuv : gl_video::TEXTURES_VIDES).uniformes(prog, SRC_RGBA);
  }
  _uniformes_cible(prog, ecran, cw, ch);
  // The vertices carry texture coordinates in texels, which the shader multiplies by this inverse:
  // with a source 1920 wide, x = 960 samples at 0.5.
  prog.setUniformValue("uTexInv", QVector2D(1.0f / float(source.width()), 1.0f / float(source.height())));
  prog.setUniformValue("uPremult", !planes && _pending_premult ? 1 : 0);
  prog.setUniformValue("uOpacity", float(opacite));
  _tracer(prog, vbo, nb);
  if (planes) {
    _yuv->delier();
  } else {
    _texture->release(TEX_UNIT);
  }
  prog.release();
}

// Draws a texture known only by its GL name, scaled by opacite and, when masque is given, by the
// alpha of that mask. The caller keeps ownership of tex_id. tw and th are divisors and must not be
// zero.
void GLVideoOutputWindow::_dessiner_surface(GLuint tex_id, int tw, int th, QOpenGLBuffer& vbo, int nb, bool ecran,
                                            int cw, int ch, double opacite, const std::optional<TextureLayer>& masque) {
  QOpenGLShaderProgram& prog = *_prog_surface;
  prog.bind();
  _gl->glActiveTexture(GL_TEXTURE0);
  _gl->glBindTexture(GL_TEXTURE_2D, tex_id);
  prog.setUniformValue("uTex", TEX_UNIT);
  _uniformes_cible(prog, ecran, cw, ch);
  prog.setUniformValue("uTexInv", QVector2D(1.0f / float(tw), 1.0f / float(th)));
  prog.setUniformValue("uOpacity", float(opacite));
  // Set on each draw, because a 1 left by a masked draw would make the next unmasked one sample a
  // mask that is no longer bound.
  prog.setUniformValue("uMasque", masque ? 1 : 0);
  if (masque) {
    masque->texture->bind(MASK_TEX_UNIT);
    prog.setUniformValue("uMasqueTex", MASK_TEX_UNIT);
    // Origin and inverse size, so the shader gets mask coordinates with one subtraction and one
    // product. For x = 100 and w = 200, position 150 gives 0.25, while 300 gives 1.0, which counts
    // as outside.
    prog.setUniformValue("uMasqueRect", QVector4D(float(masque->x), float(masque->y), 1.0f / float(masque->w),
                                                  1.0f / float(masque->h)));
  }
  _tracer(prog, vbo, nb);
  if (masque) {
    masque->texture->release(MASK_TEX_UNIT);
    // The mask calls leave another texture unit active, and the glBindTexture below acts on the
    // active unit: without this line tex_id would stay bound on unit 0.
    _gl->glActiveTexture(GL_TEXTURE0);
  }
  _gl->glBindTexture(GL_TEXTURE_2D, 0);
  prog.release();
}

// Returns the layer stored under nom while cle is unchanged, otherwise calls fabrique and uploads
// its image. The layer points to a texture owned by the entry, so it must not be kept past the
// next remake under that name. Textures are created and destroyed here, which needs a current
// context.
std::optional<GLVideoOutputWindow::TextureLayer> GLVideoOutputWindow::_texture_image(const std::string& nom,
                                                                                     const TextureKey& cle,
                                                                                     const ImageMaker& fabrique) {
  auto it = _textures_masque.find(nom);
  if (it != _textures_masque.end() && it->second.cle == cle) {
    const MaskTextureEntry& e = it->second;
    // An entry without a texture records that the factory had no image for this key, so the
    // factory is not run again until the key changes.
    if (!e.texture) return std::nullopt;
    return TextureLayer{e.texture.get(), e.x, e.y, e.w, e.h};
  }
  // The old texture goes with its entry before the factory runs: a factory or an upload
  // that fails then leaves no entry, never one whose texture is destroyed.
  if (it != _textures_masque.end()) _textures_masque.erase(it);

  std::optional<PlacedImage> made = fabrique();
  if (!made) {
    MaskTextureEntry vide;
    vide.cle = cle;
    _textures_masque.insert_or_assign(nom, std::move(vide));
    return std::nullopt;
  }
  const QImage image = made->image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  // Catches an empty image from the factory as well as a failed conversion. Nothing is recorded,
  // so the next call tries again.
  if (image.isNull()) throw std::runtime_error("texture « " + nom + " » : image vide");

  auto texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
  texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
  texture->setSize(image.width(), image.height());
  texture->setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
  texture->setWrapMode(QOpenGLTexture::ClampToEdge);
  texture->allocateStorage();
  if (!texture->isStorageAllocated()) throw std::runtime_error("texture « " + nom + " » refusée par OpenGL");
  QOpenGLPixelTransferOptions options;
  options.setAlignment(1);
  // The row length is counted in pixels of four bytes: a line of 20 bytes gives 5. It comes from
  // bytesPerLine rather than the width, so padded rows would still be read correctly.
  options.setRowLength(static_cast<int>(image.bytesPerLine() / 4));
  texture->setData(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, image.constBits(), &options);

  MaskTextureEntry& e = _textures_masque[nom];
  e.cle = cle;
  e.texture = std::move(texture);
  e.x = made->x;
  e.y = made->y;
  e.w = image.width();
  e.h = image.height();
  return TextureLayer{e.texture.get(), e.x, e.y, e.w, e.h};
}

std::pair<std::optional<GLVideoOutputWindow::TextureLayer>, std::optional<GLVideoOutputWindow::TextureLayer>>
GLVideoOutputWindow::_masques_forme(const VideoSurface& surf, int sx, int sy, int sw, int sh, int W, int H) {
  // One key serves both textures. Anything the layers come to depend on has to be part of it, or a
  // stale mask would be returned.
  const TextureKey cle = ShapeMaskKey{
      surf.forme, surf.forme_rotation, surf.forme_cotes, boite_surface(surf, sw, sh), sx, sy, sw, sh, W, H};
  // One computation of the two layers serves both textures, and only when one is remade.
  std::optional<std::optional<MaskLayers>> memo;
  // The outer optional tells whether the computation has run, the inner one whether it gave any
  // layers. A result without layers is therefore remembered too and not computed twice.
  auto calques = [&]() -> const std::optional<MaskLayers>& {
    if (!memo) memo = calques_masque_forme(surf, sx, sy, sw, sh, QRect(0, 0, W, H));
    return *memo;
  };
  auto fabrique = [&](int i) -> ImageMaker {
    // i is copied because the parameter is gone once fabrique returns; calques is held by
    // reference, so these makers must not outlive this call.
    return [&calques, i]() -> std::optional<PlacedImage> {
      const std::optional<MaskLayers>& c = calques();
      if (!c) return std::nullopt;
      return PlacedImage{i == 0 ? c->laisse : c->noir, c->x, c->y};
    };
  };
  std::optional<TextureLayer> decoupe = _texture_image("decoupe", cle, fabrique(0));
  std::optional<TextureLayer> noir = _texture_image("noir", cle, fabrique(1));
  return {decoupe, noir};
}

}  // namespace tvx
