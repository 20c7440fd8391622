// The GPU window's plane textures of the last YUV frame, with that frame's conversion
// parameters: kept from frame to frame, reallocated only when the pixel format or the
// size changes. Plane i is bound to texture unit i.
//
// Threads: GUI thread, with the window's context current for every operation.
#pragma once

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "video/render/gl_programs.h"
#include "video/render/yuv_conversion.h"

class QOpenGLShaderProgram;
class QOpenGLTexture;

namespace tvx {

class TexturesYuv {
 public:
  using Cle = std::tuple<QVideoFrameFormat::PixelFormat, int, int>;

  TexturesYuv();
  ~TexturesYuv();
  TexturesYuv(const TexturesYuv&) = delete;
  TexturesYuv& operator=(const TexturesYuv&) = delete;

  // Uploads the frame's planes and records its conversion parameters; false when the
  // frame cannot be mapped for reading. Allocation or upload failures throw.
  bool televerser(const QVideoFrame& frame);
  void lier();
  void delier();
  // The video program's source uniforms, for the source kind `source`.
  void uniformes(QOpenGLShaderProgram& program, int source) const;
  // Destroys the textures and forgets the shape; the parameters stay.
  void detruire();

  std::vector<std::unique_ptr<QOpenGLTexture>> _tex;
  std::optional<Cle> _cle;
  int disposition = gl_video::SRC_RGBA;
  std::pair<int, int> taille{1, 1};
  double echelle = 1.0;
  yuv_gpu::Matrix3 matrice{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};
  yuv_gpu::Vector3 decalage{0.0, 0.0, 0.0};

  // Replaces the textures by new ones for that shape; throws when one is refused.
  void _allouer(QVideoFrameFormat::PixelFormat format, int w, int h, int layout, int bits);
};

// Never given textures: the source uniforms of an RGBA frame when a window has no set.
const TexturesYuv& _TEXTURES_VIDES();

}  // namespace tvx
