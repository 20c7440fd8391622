// The GPU window's fast path for decoded YUV frames: the planes go to persistent
// textures as stored (no colour conversion, no repacking, no copy of padded lines) and
// the video program converts them with the frame's parameters.
//
// GUI thread only, with the window's GL context current for every operation that
// touches a texture.
#pragma once

#include <QOpenGLTexture>
#include <QSize>
#include <QVideoFrameFormat>

#include <memory>
#include <optional>
#include <vector>

#include "video/render/gl_programs.h"
#include "video/render/yuv_conversion.h"

class QOpenGLShaderProgram;
class QVideoFrame;

namespace tvx::gl_video {

// The plane textures of the last uploaded frame and that frame's conversion
// parameters. Made without GL objects; its textures come with the first upload and
// stay until the frame's shape (pixel format, width, height) changes or detruire,
// which the owner calls with the context current before the context goes.
class TexturesYuv {
 public:
  struct Cle {
    QVideoFrameFormat::PixelFormat format = QVideoFrameFormat::Format_Invalid;
    int largeur = 0;
    int hauteur = 0;
    bool operator==(const Cle&) const = default;
  };

  TexturesYuv() = default;
  TexturesYuv(const TexturesYuv&) = delete;
  TexturesYuv& operator=(const TexturesYuv&) = delete;

  // Uploads the frame's planes and records its parameters. False when the frame has no
  // plane layout or refuses to map for reading (the next frame tries again); a texture
  // that cannot be allocated or a plane that cannot be read throws std::runtime_error,
  // the frame unmapped first.
  bool televerser(const QVideoFrame& frame);
  // Plane i on texture unit i, and off again.
  void lier() const;
  void delier() const;
  // The video program's source uniforms, for the source kind drawn (not necessarily
  // this set's own layout: an RGBA frame passes SRC_RGBA), on the bound program.
  void uniformes(QOpenGLShaderProgram& program, int source) const;
  // Frees the textures and forgets their shape; the parameters stay.
  void detruire();

  int disposition() const { return _disposition; }
  QSize taille() const { return _taille; }
  double echelle() const { return _echelle; }
  const yuv_gpu::Matrix3& matrice() const { return _matrice; }
  const yuv_gpu::Vector3& decalage() const { return _decalage; }

  const std::vector<std::unique_ptr<QOpenGLTexture>>& textures() const { return _tex; }
  const std::optional<Cle>& cle() const { return _cle; }
  // How many times the textures were (re)made: one per new frame shape.
  int allocation_count() const { return _allocation_count; }

 private:
  void _allouer(QVideoFrameFormat::PixelFormat format, int w, int h, int layout, int bits);

  std::vector<std::unique_ptr<QOpenGLTexture>> _tex;
  std::optional<Cle> _cle;
  int _disposition = SRC_RGBA;
  QSize _taille{1, 1};
  double _echelle = 1.0;
  yuv_gpu::Matrix3 _matrice{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  yuv_gpu::Vector3 _decalage{0, 0, 0};
  int _allocation_count = 0;
};

// Never given textures: its parameters stay the initial ones. The video drawing sets an
// RGBA frame's source uniforms with it when the window has no set of its own.
extern const TexturesYuv TEXTURES_VIDES;

}  // namespace tvx::gl_video
