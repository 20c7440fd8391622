// What the GPU window's YUV path needs that is not OpenGL: which decoded frames upload
// their planes as stored, how those planes are laid out, and the matrix, offsets and
// sample scale the video shader turns them into R'G'B' with. Qt's own frame-to-image
// conversion is the reference for the colours, so both agree to within rounding.
//
// Pure functions over constant tables: any thread, no state, cheap enough for every
// uploaded frame.
#pragma once

#include <QVideoFrameFormat>

#include <array>
#include <optional>

namespace tvx::yuv_gpu {

// Plane layouts; the same values as the GPU window's source kinds.
inline constexpr int SEMI_PLANAIRE = 1;  // luma plane, then one plane of Cb, Cr pairs
inline constexpr int PLANAIRE = 2;       // three planes: Y, Cb, Cr

struct PlaneLayout {
  int layout = SEMI_PLANAIRE;
  int bits = 8;  // depth of one code value; deeper codes sit in the top of 16-bit words
  bool operator==(const PlaneLayout&) const = default;
};

struct FormatEntry {
  QVideoFrameFormat::PixelFormat pixel_format;
  PlaneLayout layout;
};

// The pixel formats whose planes go to the GPU unchanged, all 4:2:0. Every other
// format is converted to an image by Qt first.
inline constexpr std::array<FormatEntry, 3> FORMATS{{
    {QVideoFrameFormat::Format_NV12, {SEMI_PLANAIRE, 8}},
    {QVideoFrameFormat::Format_P010, {SEMI_PLANAIRE, 10}},
    {QVideoFrameFormat::Format_YUV420P, {PLANAIRE, 8}},
}};

using Matrix3 = std::array<std::array<double, 3>, 3>;
using Vector3 = std::array<double, 3>;

// R'G'B' = matrice · (yuv − decalage), with yuv each code over the depth's largest
// code; gamma-encoded, nominally 0 to 1, not clamped here (the shader clamps).
struct YuvParameters {
  Matrix3 matrice{};   // rows for R', G', B'
  Vector3 decalage{};  // (oy, oc, oc)
};

// BT.601, BT.709 or BT.2020: the frame's own space when it is one of them, BT.601 for
// Adobe RGB, and otherwise Qt's rule by height (above 576 lines is HD, BT.709).
QVideoFrameFormat::ColorSpace espace_effectif(const QVideoFrameFormat& fmt);

// The layout and depth of fmt's pixel format, none outside FORMATS.
std::optional<PlaneLayout> disposition(const QVideoFrameFormat& fmt);

// The factor taking a texture sample of a bits_stockes-wide word to code / (2^bits − 1):
// 65535 / 65472 for 10-bit codes shifted into 16-bit words, 1.0 when the widths agree.
double echelle_echantillon(int bits_stockes, int bits);

// The conversion for fmt's space, range and depth. Any range but full counts as
// limited, and a pixel format outside FORMATS as 8 bits.
YuvParameters parametres(const QVideoFrameFormat& fmt);

}  // namespace tvx::yuv_gpu
