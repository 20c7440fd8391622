#include "video/render/gl_yuv_textures.h"

#include <QMetaEnum>
#include <QOpenGLPixelTransferOptions>
#include <QOpenGLShaderProgram>
#include <QVector3D>
#include <QVideoFrame>

#include <stdexcept>
#include <string>

#include "video/render/gl_output_window.h"

namespace tvx::gl_video {

namespace {

QVector3D vecteur(const yuv_gpu::Vector3& v) {
  return QVector3D(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

std::string nom_format(QOpenGLTexture::TextureFormat format) {
  const char* key = QMetaEnum::fromType<QOpenGLTexture::TextureFormat>().valueToKey(format);
  return key ? key : std::to_string(static_cast<int>(format));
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

}  // namespace

const TexturesYuv TEXTURES_VIDES;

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

int longueur_ligne(int octets_par_ligne, int bits, int composantes) {
  const int octets_par_echantillon = bits > 8 ? 2 : 1;
  return octets_par_ligne / (octets_par_echantillon * composantes);
}

bool TexturesYuv::televerser(const QVideoFrame& frame_in) {
  const QVideoFrameFormat fmt = frame_in.surfaceFormat();
  const std::optional<yuv_gpu::PlaneLayout> layout = yuv_gpu::disposition(fmt);
  if (!layout) return false;
  const int w = frame_in.width();
  const int h = frame_in.height();
  const Cle cle{fmt.pixelFormat(), w, h};
  if (cle != _cle) _allouer(cle.format, w, h, layout->layout, layout->bits);

  QVideoFrame frame = frame_in;  // shares the buffer; map() is not const
  {
    MappedFrame mapping(frame);
    if (!mapping.mapped()) return false;
    const std::vector<PlanYuv> plans = plans_yuv(layout->layout, layout->bits, w, h);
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
      // GL would read past a line shorter than the texture, or from a null plane.
      if (!data || octets_par_ligne < plan.taille.width() * octets_par_echantillon * plan.composantes)
        throw std::runtime_error("plan " + std::to_string(i) + " illisible (" + std::to_string(octets_par_ligne) +
                                 " octets par ligne)");
      QOpenGLPixelTransferOptions options;
      options.setAlignment(1);
      options.setRowLength(longueur_ligne(octets_par_ligne, layout->bits, plan.composantes));
      _tex[i]->setData(plan.format_envoi, type, data, &options);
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
  for (const PlanYuv& plan : plans_yuv(layout, bits, w, h)) {
    auto texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    texture->setFormat(plan.format);
    texture->setSize(plan.taille.width(), plan.taille.height());
    // The shader relies on linear filtering to interpolate the half-size chroma.
    texture->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    texture->allocateStorage();
    if (!texture->isStorageAllocated())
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

// Stub until the YUV path's own body: every frame goes through toImage.
bool GLVideoOutputWindow::_televerser_yuv(const QVideoFrame&) { return false; }

}  // namespace tvx
