#include "video/render/gl_yuv_textures.h"

#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include "video/render/gl_output_window.h"

namespace tvx {

TexturesYuv::TexturesYuv() = default;
TexturesYuv::~TexturesYuv() = default;

bool TexturesYuv::televerser(const QVideoFrame&) { return false; }
void TexturesYuv::lier() {}
void TexturesYuv::delier() {}
void TexturesYuv::uniformes(QOpenGLShaderProgram&, int) const {}
void TexturesYuv::detruire() {
  _tex.clear();
  _cle.reset();
}
void TexturesYuv::_allouer(QVideoFrameFormat::PixelFormat, int, int, int, int) {}

const TexturesYuv& _TEXTURES_VIDES() {
  static const TexturesYuv vides;
  return vides;
}

bool GLVideoOutputWindow::_televerser_yuv(const QVideoFrame&) { return false; }

}  // namespace tvx
