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

QVector3D vec3(const yuv_gpu::Vector3& v) {
  return QVector3D(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

std::string texture_format_name(QOpenGLTexture::TextureFormat format) {
  const char* key = QMetaEnum::fromType<QOpenGLTexture::TextureFormat>().valueToKey(format);
  return key ? key : std::to_string(static_cast<int>(format));
}

// Drops the errors raised before, so that the one read after a call is that call's. A
// lost context may report errors for ever, hence the bound.
void drain_gl_errors(QOpenGLFunctions& gl) {
  int left = 32;
  while (left-- > 0 && gl.glGetError() != GL_NO_ERROR) continue;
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
struct YuvPlane {
  QSize taille;
  QOpenGLTexture::TextureFormat format = QOpenGLTexture::R8_UNorm;
  QOpenGLTexture::PixelFormat upload_format = QOpenGLTexture::Red;
  int components = 1;  // 2 for the interleaved Cb, Cr plane
};

// The planes of a w × h frame of that layout and depth, in plane order; the 4:2:0
// chroma planes are (w + 1) / 2 × (h + 1) / 2, so odd sizes lose no column.
std::vector<YuvPlane> yuv_planes(int layout, int bits, int w, int h) {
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
int row_length(int bytes_per_line, int bits, int components) {
  const int bytes_per_sample = bits > 8 ? 2 : 1;
  return bytes_per_line / (bytes_per_sample * components);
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
  const std::vector<YuvPlane> planes = yuv_planes(layout->layout, layout->bits, w, h);
  // A refused texture leaves the former key with only the textures made before it.
  if (cle != _cle || _tex.size() != planes.size()) _allouer(cle.format, w, h, layout->layout, layout->bits);

  QVideoFrame frame = frame_in;  // shares the buffer; map() is not const
  {
    MappedFrame mapping(frame);
    if (!mapping.mapped()) return false;
    const auto type = layout->bits > 8 ? QOpenGLTexture::UInt16 : QOpenGLTexture::UInt8;
    const int bytes_per_sample = layout->bits > 8 ? 2 : 1;
    if (frame.planeCount() < static_cast<int>(planes.size()))
      throw std::runtime_error("frame de " + std::to_string(frame.planeCount()) + " plans au lieu de " +
                               std::to_string(planes.size()));
    for (std::size_t i = 0; i < planes.size(); ++i) {
      const YuvPlane& tex_plane = planes[i];
      const int plane = static_cast<int>(i);
      const uchar* data = frame.bits(plane);
      const int bytes_per_line = frame.bytesPerLine(plane);
      const int used_bytes = tex_plane.taille.width() * bytes_per_sample * tex_plane.components;
      const int mapped_bytes = frame.mappedBytes(plane);
      // GL would read past a line shorter than the texture, or from a null plane.
      if (!data || bytes_per_line < used_bytes || mapped_bytes < used_bytes)
        throw std::runtime_error("plan " + std::to_string(i) + " illisible (" + std::to_string(bytes_per_line) +
                                 " octets par ligne, " + std::to_string(mapped_bytes) + " octets)");
      QOpenGLPixelTransferOptions options;
      options.setAlignment(1);
      options.setRowLength(row_length(bytes_per_line, layout->bits, tex_plane.components));
      const int plane_w = tex_plane.taille.width();
      const int plane_h = tex_plane.taille.height();
      const int rows_held = std::min(plane_h, (mapped_bytes - used_bytes) / bytes_per_line + 1);
      QOpenGLTexture& texture = *_tex[i];
      if (rows_held == plane_h) {
        texture.setData(tex_plane.upload_format, type, data, &options);
        continue;
      }
      // Some buffers hold h / 2 chroma lines of an odd-height frame, where the texture
      // has (h + 1) / 2: the missing line repeats the last one held, never reading past
      // the plane.
      texture.setData(0, 0, 0, plane_w, rows_held, 1, tex_plane.upload_format, type, data, &options);
      const uchar* last_held = data + static_cast<std::ptrdiff_t>(rows_held - 1) * bytes_per_line;
      for (int row = rows_held; row < plane_h; ++row)
        texture.setData(0, row, 0, plane_w, 1, 1, tex_plane.upload_format, type, last_held, &options);
    }
  }

  const yuv_gpu::YuvParameters parametres = yuv_gpu::parametres(fmt);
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
  ++_allocation_count;
  QOpenGLContext* context = QOpenGLContext::currentContext();
  for (const YuvPlane& tex_plane : yuv_planes(layout, bits, w, h)) {
    auto texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    texture->setFormat(tex_plane.format);
    texture->setSize(tex_plane.taille.width(), tex_plane.taille.height());
    // The shader relies on linear filtering to interpolate the half-size chroma.
    texture->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    // Qt marks the storage allocated even when GL refused it (a size beyond the
    // context's maximum, memory): the GL error tells.
    QOpenGLFunctions* gl = context ? context->functions() : nullptr;
    if (gl) drain_gl_errors(*gl);
    texture->allocateStorage();
    if (!texture->isStorageAllocated() || !gl || gl->glGetError() != GL_NO_ERROR)
      throw std::runtime_error("texture " + texture_format_name(tex_plane.format) + " " +
                               std::to_string(tex_plane.taille.width()) + "x" +
                               std::to_string(tex_plane.taille.height()) + " refusée");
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
  program.setUniformValue("uTex", TEX_UNIT);
  program.setUniformValue("uTexC1", TEX_UNIT_C1);
  program.setUniformValue("uTexC2", TEX_UNIT_C2);
  program.setUniformValue("uYuv", source);
  program.setUniformValue("uYuvEchelle", static_cast<float>(_echelle));
  program.setUniformValue("uYuvOff", vec3(_decalage));
  program.setUniformValue("uYuvR", vec3(_matrice[0]));
  program.setUniformValue("uYuvG", vec3(_matrice[1]));
  program.setUniformValue("uYuvB", vec3(_matrice[2]));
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
std::string pixel_format_name(QVideoFrameFormat::PixelFormat format) {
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
    _signaler_une_fois(format_notice_key(fmt.pixelFormat()),
                       "[GLVideo] format {} converti par toImage (pas de conversion GPU pour ce format)",
                       pixel_format_name(fmt.pixelFormat()));
    return false;
  }
  // Raw planes would give R'G'B' still in PQ or HLG: toImage is the only HDR conversion.
  if (std::find(TRANSFERTS_HDR.begin(), TRANSFERTS_HDR.end(), fmt.colorTransfer()) != TRANSFERTS_HDR.end())
    return false;
  if (layout->bits > 8 && !_yuv_16) {
    _signaler_une_fois(NOTICE_16_BITS, "[GLVideo] textures 16 bits indisponibles, vidéo 10 bits convertie par toImage");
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
