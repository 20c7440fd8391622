#include "video/render/gl_yuv_textures.h"

#include <QDebug>
#include <QMetaEnum>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLPixelTransferOptions>
#include <QOpenGLShaderProgram>
#include <QVector3D>
#include <QVideoFrame>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>

#include "video/render/gl_output_window.h"
#include "video/render/gl_probe.h"

namespace tvx::gl_video {

namespace {

QVector3D vecteur(const yuv_gpu::Vector3& v) {
  return QVector3D(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

std::string nom_format(QOpenGLTexture::TextureFormat format) {
  const char* key = QMetaEnum::fromType<QOpenGLTexture::TextureFormat>().valueToKey(format);
  return key ? key : std::to_string(static_cast<int>(format));
}

// Drops the errors raised before, so that the one read after a call is that call's. A
// lost context may report errors for ever, hence the bound.
void oublier_erreurs_gl(QOpenGLFunctions& gl) {
  int restantes = 32;
  while (restantes-- > 0 && gl.glGetError() != GL_NO_ERROR) continue;
}

// Unmaps on every way out of the upload, a throwing one included.
class MappedFrame {
 public:
  explicit MappedFrame(QVideoFrame& frame) : frame_(frame), mapped_(frame.map(QVideoFrame::ReadOnly)) {}
  ~MappedFrame() {
    if (mapped_) frame_.unmap();
  }
  MappedFrame(const MappedFrame&) = delete;
  MappedFrame& operator=(const MappedFrame&) = delete;
  bool mapped() const { return mapped_; }

 private:
  QVideoFrame& frame_;
  bool mapped_;
};

// One plane's texture: its size, storage format and the form its samples upload in.
struct PlanYuv {
  QSize taille;
  QOpenGLTexture::TextureFormat format = QOpenGLTexture::R8_UNorm;
  QOpenGLTexture::PixelFormat format_envoi = QOpenGLTexture::Red;
  int composantes = 1;  // 2 for the interleaved Cb, Cr plane
};

// The planes of a w × h frame of that layout and depth, in plane order; the 4:2:0
// chroma planes are (w + 1) / 2 × (h + 1) / 2, so odd sizes lose no column.
std::vector<PlanYuv> plans_yuv(int layout, int bits, int w, int h) {
  const QSize luma(w, h);
  const QSize chroma((w + 1) / 2, (h + 1) / 2);
  if (layout == yuv_gpu::PLANAIRE) {
    // No planar format of the table is deeper than 8 bits.
    return {{luma, QOpenGLTexture::R8_UNorm, QOpenGLTexture::Red, 1},
            {chroma, QOpenGLTexture::R8_UNorm, QOpenGLTexture::Red, 1},
            {chroma, QOpenGLTexture::R8_UNorm, QOpenGLTexture::Red, 1}};
  }
  const bool deep = bits > 8;
  return {{luma, deep ? QOpenGLTexture::R16_UNorm : QOpenGLTexture::R8_UNorm, QOpenGLTexture::Red, 1},
          {chroma, deep ? QOpenGLTexture::RG16_UNorm : QOpenGLTexture::RG8_UNorm, QOpenGLTexture::RG, 2}};
}

// Pixels per stored line of a plane: the upload's row length, which lets a padded line
// upload in place.
int longueur_ligne(int octets_par_ligne, int bits, int composantes) {
  const int octets_par_echantillon = bits > 8 ? 2 : 1;
  return octets_par_ligne / (octets_par_echantillon * composantes);
}

}  // namespace

const TexturesYuv TEXTURES_VIDES;

bool TexturesYuv::televerser(const QVideoFrame& frame_in) {
  const QVideoFrameFormat fmt = frame_in.surfaceFormat();
  const std::optional<yuv_gpu::PlaneLayout> layout = yuv_gpu::disposition(fmt);
  if (!layout) return false;
  const int w = frame_in.width();
  const int h = frame_in.height();
  if (w < 1 || h < 1) return false;
  const Cle cle{fmt.pixelFormat(), w, h};
  const std::vector<PlanYuv> plans = plans_yuv(layout->layout, layout->bits, w, h);
  // A refused texture leaves the former key with only the textures made before it.
  if (cle != _cle || _tex.size() != plans.size()) _allouer(cle.format, w, h, layout->layout, layout->bits);

  QVideoFrame frame = frame_in;  // shares the buffer; map() is not const
  {
    MappedFrame mapping(frame);
    if (!mapping.mapped()) return false;
    const auto type = layout->bits > 8 ? QOpenGLTexture::UInt16 : QOpenGLTexture::UInt8;
    const int octets_par_echantillon = layout->bits > 8 ? 2 : 1;
    if (frame.planeCount() < static_cast<int>(plans.size()))
      throw std::runtime_error("frame de " + std::to_string(frame.planeCount()) + " plans au lieu de " +
                               std::to_string(plans.size()));
    for (std::size_t i = 0; i < plans.size(); ++i) {
      const PlanYuv& plan = plans[i];
      const int plane = static_cast<int>(i);
      const uchar* data = frame.bits(plane);
      const int octets_par_ligne = frame.bytesPerLine(plane);
      const int octets_utiles = plan.taille.width() * octets_par_echantillon * plan.composantes;
      const int octets_mappes = frame.mappedBytes(plane);
      // GL would read past a line shorter than the texture, or from a null plane.
      if (!data || octets_par_ligne < octets_utiles || octets_mappes < octets_utiles)
        throw std::runtime_error("plan " + std::to_string(i) + " illisible (" + std::to_string(octets_par_ligne) +
                                 " octets par ligne, " + std::to_string(octets_mappes) + " octets)");
      QOpenGLPixelTransferOptions options;
      options.setAlignment(1);
      options.setRowLength(longueur_ligne(octets_par_ligne, layout->bits, plan.composantes));
      const int w_plan = plan.taille.width();
      const int h_plan = plan.taille.height();
      const int lignes = std::min(h_plan, (octets_mappes - octets_utiles) / octets_par_ligne + 1);
      QOpenGLTexture& texture = *_tex[i];
      if (lignes == h_plan) {
        texture.setData(plan.format_envoi, type, data, &options);
        continue;
      }
      // Some buffers hold h / 2 chroma lines of an odd-height frame, where the texture
      // has (h + 1) / 2: the missing line repeats the last one held, never reading past
      // the plane.
      texture.setData(0, 0, 0, w_plan, lignes, 1, plan.format_envoi, type, data, &options);
      const uchar* derniere = data + static_cast<std::ptrdiff_t>(lignes - 1) * octets_par_ligne;
      for (int ligne = lignes; ligne < h_plan; ++ligne)
        texture.setData(0, ligne, 0, w_plan, 1, 1, plan.format_envoi, type, derniere, &options);
    }
  }

  const yuv_gpu::ParametresYuv parametres = yuv_gpu::parametres(fmt);
  _disposition = layout->layout;
  _taille = QSize(w, h);
  _echelle = yuv_gpu::echelle_echantillon(layout->bits > 8 ? 16 : 8, layout->bits);
  _matrice = parametres.matrice;
  _decalage = parametres.decalage;
  return true;
}

void TexturesYuv::_allouer(QVideoFrameFormat::PixelFormat format, int w, int h, int layout, int bits) {
  for (auto& texture : _tex) texture->destroy();
  _tex.clear();
  ++_nb_allocations;
  QOpenGLContext* contexte = QOpenGLContext::currentContext();
  for (const PlanYuv& plan : plans_yuv(layout, bits, w, h)) {
    auto texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    texture->setFormat(plan.format);
    texture->setSize(plan.taille.width(), plan.taille.height());
    // The shader relies on linear filtering to interpolate the half-size chroma.
    texture->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    // Qt marks the storage allocated even when GL refused it (a size beyond the
    // context's maximum, memory): the GL error tells.
    QOpenGLFunctions* gl = contexte ? contexte->functions() : nullptr;
    if (gl) oublier_erreurs_gl(*gl);
    texture->allocateStorage();
    if (!texture->isStorageAllocated() || !gl || gl->glGetError() != GL_NO_ERROR)
      throw std::runtime_error("texture " + nom_format(plan.format) + " " + std::to_string(plan.taille.width()) +
                               "x" + std::to_string(plan.taille.height()) + " refusée");
    _tex.push_back(std::move(texture));
  }
  _cle = Cle{format, w, h};
}

void TexturesYuv::lier() const {
  for (std::size_t i = 0; i < _tex.size(); ++i) _tex[i]->bind(static_cast<uint>(i), QOpenGLTexture::ResetTextureUnit);
}

void TexturesYuv::delier() const {
  for (std::size_t i = 0; i < _tex.size(); ++i) _tex[i]->release(static_cast<uint>(i), QOpenGLTexture::ResetTextureUnit);
}

void TexturesYuv::uniformes(QOpenGLShaderProgram& program, int source) const {
  program.setUniformValue("uTex", UNITE_TEX);
  program.setUniformValue("uTexC1", UNITE_TEX_C1);
  program.setUniformValue("uTexC2", UNITE_TEX_C2);
  program.setUniformValue("uYuv", source);
  program.setUniformValue("uYuvEchelle", static_cast<float>(_echelle));
  program.setUniformValue("uYuvOff", vecteur(_decalage));
  program.setUniformValue("uYuvR", vecteur(_matrice[0]));
  program.setUniformValue("uYuvG", vecteur(_matrice[1]));
  program.setUniformValue("uYuvB", vecteur(_matrice[2]));
}

void TexturesYuv::detruire() {
  for (auto& texture : _tex) texture->destroy();
  _tex.clear();
  _cle.reset();
}

}  // namespace tvx::gl_video

namespace tvx {

namespace {

// The enumerator's own name ("Format_BGRA8888"), as Qt's debug stream writes it.
std::string nom_pixel_format(QVideoFrameFormat::PixelFormat format) {
  QString text;
  QDebug(&text).nospace() << format;
  return text.trimmed().toStdString();
}

}  // namespace

bool GLVideoOutputWindow::_televerser_yuv(const QVideoFrame& frame) {
  using namespace gl_video;
  if (!_yuv_8) return false;
  const QVideoFrameFormat fmt = frame.surfaceFormat();
  const std::optional<yuv_gpu::PlaneLayout> layout = yuv_gpu::disposition(fmt);
  if (!layout) {
    _signaler_une_fois(cle_format(fmt.pixelFormat()),
                       "[GLVideo] format {} converti par toImage (pas de conversion GPU pour ce format)",
                       nom_pixel_format(fmt.pixelFormat()));
    return false;
  }
  // Raw planes would give R'G'B' still in PQ or HLG: toImage is the only HDR conversion.
  if (std::find(TRANSFERTS_HDR.begin(), TRANSFERTS_HDR.end(), fmt.colorTransfer()) != TRANSFERTS_HDR.end())
    return false;
  if (layout->bits > 8 && !_yuv_16) {
    _signaler_une_fois(CLE_16_BITS, "[GLVideo] textures 16 bits indisponibles, vidéo 10 bits convertie par toImage");
    return false;
  }
  try {
    if (!_yuv) _yuv = std::make_unique<TexturesYuv>();
    if (!_yuv->televerser(frame)) return false;
  } catch (const std::exception& e) {
    // For the rest of this window's life: a context that refused once would again.
    _yuv_8 = false;
    _yuv_16 = false;
    spdlog::warn("[GLVideo] conversion YUV sur GPU abandonnée, retour à toImage : {}", e.what());
    return false;
  }
  _source = _yuv->disposition();
  _pending_image = QImage();  // the new frame replaces an RGBA image still waiting
  _image_courante = QImage();
  _frame_affichee = frame;
  return true;
}

}  // namespace tvx
