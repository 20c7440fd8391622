// Vertex arrays for the GPU window, drawn as plain triangles without an index buffer:
// geometry pieces (the very ones the software window paints), textured rectangles and
// edge-blend bands. Each vertex carries its target position, its source position
// multiplied by a homogeneous weight, so that the fragment stage recovers a true
// projective mapping inside every quadrilateral, and the texels its piece may read.
//
// Pure functions: no GL context, no state; called on the GUI thread.
#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <array>
#include <optional>
#include <vector>

#include "video/mapping/pieces.h"

namespace tvx {

// A vertex: x, y (target pixels, y down); s·w, t·w, w (source pixels); x0, y0, x1, y1
// (first and last readable texel column and row, inclusive). Tightly packed floats.
inline constexpr int FLOTTANTS_PAR_SOMMET = 9;

struct VertexAttribute {
  const char* name;
  int location;
  int floats;
  int offset_bytes;
};

// How the shader programs read a vertex.
inline constexpr std::array<VertexAttribute, 3> VERTEX_ATTRIBUTES{{
    {"aPos", 0, 2, 0},
    {"aTex", 1, 3, 8},
    {"aBorne", 2, 4, 20},
}};
inline constexpr int VERTEX_STRIDE_BYTES = FLOTTANTS_PAR_SOMMET * 4;

using TexelBound = std::array<double, 4>;  // x0, y0, x1, y1
// Never clamps inside an image of any realistic size.
inline constexpr TexelBound SANS_BORNE{-1000000.0, -1000000.0, 1000000.0, 1000000.0};

// The triangles of every piece, in list order. A piece whose transform has no inverse,
// or whose clipped region has no area left, gives nothing; the others are unaffected.
std::vector<float> sommets_ops(const PieceList& ops);

// Two triangles covering the target rectangle (x0, y0)-(x1, y1), sampling the source
// rectangle (s0, t0)-(s1, t1) with w = 1.
std::vector<float> sommets_rect(double x0, double y0, double x1, double y1, double s0, double t0,
                                double s1, double t1, const TexelBound& borne = SANS_BORNE);

// Two triangles covering the target rectangle, carrying a0 at its starting edge and a1
// at its far edge (left to right, or top to bottom when vertical) in the first source
// slot, for the black layer's linear gradient.
std::vector<float> sommets_degrade(double x0, double y0, double x1, double y1, bool vertical,
                                   double a0, double a1);

// The source points of what a piece paints: its rectangle's corners clockwise from the
// top-left, or their intersection with the clip path, without a closing repeat.
QPolygonF _polygone_source(const QRectF& rect, const std::optional<QPainterPath>& decoupe);

}  // namespace tvx
