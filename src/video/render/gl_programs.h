// The GPU renderer's fixed material: the GLSL 1.20 texts of its three programs (video,
// surface image, black layers), the uniform and attribute contract they share with the
// window, and the source kinds of the frame texture.
//
// Every program outputs premultiplied colour, to be blended with (GL_ONE,
// GL_ONE_MINUS_SRC_ALPHA). The raw GL calls use the GL headers' own enumerations
// (GL_ONE, GL_TRIANGLES, GL_BLEND, GL_SCISSOR_TEST, GL_TEXTURE_2D, GL_FLOAT, ...).
//
// Building a program needs a current context; everything else here is constant.
#pragma once

#include <QString>
#include <QVideoFrameFormat>

#include <array>
#include <memory>

#include "video/render/gpu_meshes.h"
#include "video/render/yuv_conversion.h"

class QOpenGLShaderProgram;

namespace tvx::gl_video {

// What the frame texture holds; the values of the video program's uYuv.
inline constexpr int SRC_RGBA = 0;
inline constexpr int SRC_SEMI_PLANAIRE = yuv_gpu::SEMI_PLANAIRE;  // Y plane, CbCr plane
inline constexpr int SRC_PLANAIRE = yuv_gpu::PLANAIRE;            // Y, Cb, Cr planes
static_assert(SRC_SEMI_PLANAIRE == 1 && SRC_PLANAIRE == 2);

// Frames with these transfer functions never take the YUV texture path.
inline constexpr std::array<QVideoFrameFormat::ColorTransfer, 2> TRANSFERTS_HDR{
    QVideoFrameFormat::ColorTransfer_ST2084, QVideoFrameFormat::ColorTransfer_STD_B67};

// Attributes, bound by name before linking (locations 0, 1, 2; see VERTEX_ATTRIBUTES):
//   aPos   vec2  target pixels, x right, y down from the target's first row
//   aTex   vec3  source pixels in homogeneous form (s·w, t·w, w)
//   aBorne vec4  readable texels x0, y0, x1, y1, inclusive (surface program only)
//
// Uniforms:
//   all      uCible (vec4: NDC = aPos * uCible.xy + uCible.zw; window (2/w, -2/h, -1, 1),
//            offscreen image (2/w, 2/h, -1, -1)), uTexInv (vec2, 1 / source size in
//            texels), uTex (sampler, unit 0), uOpacity (float)
//   video    uTexC1 (unit 1: CbCr or Cb), uTexC2 (unit 2: Cr), uYuv (int, source kind),
//            uYuvEchelle (float), uYuvOff (vec3), uYuvR, uYuvG, uYuvB (vec3, matrix rows),
//            uPremult (int, 1: the RGBA texture is premultiplied)
//   surface  uMasque (int), uMasqueTex (unit 1, alpha = coverage), uMasqueRect (vec4:
//            x, y, 1/width, 1/height in target pixels); uTex read with nearest filtering
//   black    uCalque (int, 1: coverage from uTex's alpha; 0: from vTex.x / vTex.z)
inline constexpr int TEX_UNIT = 0;
inline constexpr int TEX_UNIT_C1 = 1;
inline constexpr int TEX_UNIT_C2 = 2;
inline constexpr int MASK_TEX_UNIT = 1;

// The shared vertex shader: copies the attributes and maps target pixels through uCible.
extern const char* const VERT_SHADER;
// The current frame: an RGBA texture (un-premultiplied when uPremult) or YUV planes
// converted with the uYuv* parameters; colour times uOpacity, alpha uOpacity.
extern const char* const FRAG_SHADER;
// An intermediate premultiplied image through a mesh: bounded bilinear filtering in the
// shader (weights in steps of 1/256), optional shape mask.
extern const char* const FRAG_SURFACE;
// Premultiplied black, coverage from a mask texture or from the interpolated value.
extern const char* const FRAG_NOIR;

struct ProgramText {
  const char* nom;  // the name the probe reports a failure under
  const char* fragment;
};
// The three programs, in the order they are built.
inline const std::array<ProgramText, 3>& program_texts() {
  static const std::array<ProgramText, 3> list{{
      {"vidéo", FRAG_SHADER},
      {"image de surface", FRAG_SURFACE},
      {"calques noirs", FRAG_NOIR},
  }};
  return list;
}

// A program built from VERT_SHADER and a fragment text, with the attributes bound.
struct BuiltProgram {
  std::unique_ptr<QOpenGLShaderProgram> program;  // linked; null on failure
  QString log;                                    // the compiler's or linker's log on failure
};

// Needs a current context. Both shaders are added even when the first fails; linking
// is tried only when both compiled.
BuiltProgram compile_program(const char* fragment);

}  // namespace tvx::gl_video
