/*
 * Holds the renderer's GLSL texts and links them into programs. One vertex shader serves the three
 * fragment shaders: it places each vertex with uCible and passes on texture coordinates, position
 * and texel bounds, of which a fragment shader declares only what it uses. compile_program pairs
 * it with the fragment text it is given and fixes the attribute locations, so one vertex layout
 * fits every program. A failed build comes back as a log with no program.
 */
#include "video/render/gl_programs.h"

#include <QOpenGLShader>
#include <QOpenGLShaderProgram>

namespace tvx::gl_video {

// All three texts are GLSL 1.20, so that the contexts Qt gives by default (desktop 2.1
// compatibility, 3.x compatibility, Mesa's llvmpipe) run them unchanged. Varyings are
// interpolated in window space (w = 1); the projective division is done per fragment.

const char* const VERT_SHADER = R"(#version 120
attribute vec2 aPos;
attribute vec3 aTex;
attribute vec4 aBorne;
uniform vec4 uCible;
varying vec3 vTex;
varying vec2 vPos;
varying vec4 vBorne;
void main() {
  vTex = aTex;
  vPos = aPos;
  vBorne = aBorne;
  gl_Position = vec4(aPos * uCible.xy + uCible.zw, 0.0, 1.0);
}
)";

// Samples the frame as RGB when uYuv is 0, with chroma in one two-channel texture when it is 1,
// and in two textures otherwise. The scaled YUV sample, less its offset, is multiplied by the
// three matrix rows. Undoing premultiplication turns 0.25 at alpha 0.5 back into 0.5. Opacity
// scales all four channels, so the output is premultiplied.
const char* const FRAG_SHADER = R"(#version 120
uniform sampler2D uTex;
uniform sampler2D uTexC1;
uniform sampler2D uTexC2;
uniform vec2 uTexInv;
uniform int uYuv;
uniform float uYuvEchelle;
uniform vec3 uYuvOff;
uniform vec3 uYuvR;
uniform vec3 uYuvG;
uniform vec3 uYuvB;
uniform int uPremult;
uniform float uOpacity;
varying vec3 vTex;

vec3 echantillon(vec2 tc) {
  if (uYuv == 0) {
    vec4 texel = texture2D(uTex, tc);
    // A frame converted by Qt is premultiplied; its alpha never reaches the output.
    if (uPremult != 0) return (texel.a > 0.0) ? clamp(texel.rgb / texel.a, 0.0, 1.0) : vec3(0.0);
    return texel.rgb;
  }
  float y = texture2D(uTex, tc).r;
  vec2 cbcr;
  if (uYuv == 1) {
    cbcr = texture2D(uTexC1, tc).rg;
  } else {
    cbcr = vec2(texture2D(uTexC1, tc).r, texture2D(uTexC2, tc).r);
  }
  vec3 c = vec3(y, cbcr) * uYuvEchelle - uYuvOff;
  // Codes below black or above white saturate rather than wrap.
  return clamp(vec3(dot(uYuvR, c), dot(uYuvG, c), dot(uYuvB, c)), 0.0, 1.0);
}

void main() {
  gl_FragColor = vec4(echantillon(vTex.xy / vTex.z * uTexInv), 1.0) * uOpacity;
}
)";

// At texel coordinate 10.75, q is 10.25: texels 10 and 11 are mixed with weights 0.75 and 0.25. If
// the bound stops at 10, both reads fall on texel 10, so nothing bleeds in from beyond the piece.
// The 0.5 added in texel() aims at texel centres. Outside the mask rectangle the surface is cut
// entirely.
const char* const FRAG_SURFACE = R"(#version 120
uniform sampler2D uTex;
uniform vec2 uTexInv;
uniform float uOpacity;
uniform int uMasque;
uniform sampler2D uMasqueTex;
uniform vec4 uMasqueRect;
varying vec3 vTex;
varying vec2 vPos;
varying vec4 vBorne;

vec4 texel(vec2 ij) {
  return texture2D(uTex, (ij + 0.5) * uTexInv);
}

void main() {
  // Bilinear filtering by hand, with the weights the software painter uses (steps of
  // 1/256) and both samples kept inside the piece's readable texels.
  vec2 q = vTex.xy / vTex.z - 0.5;
  vec2 i0 = floor(q);
  vec2 f = floor((q - i0) * 256.0) / 256.0;
  vec2 a = clamp(i0, vBorne.xy, vBorne.zw);
  vec2 b = clamp(i0 + 1.0, vBorne.xy, vBorne.zw);
  vec4 c = mix(mix(texel(a), texel(vec2(b.x, a.y)), f.x),
               mix(texel(vec2(a.x, b.y)), texel(b), f.x), f.y);
  float laisse = 1.0;
  if (uMasque != 0) {
    vec2 m = (vPos - uMasqueRect.xy) * uMasqueRect.zw;
    if (m.x < 0.0 || m.y < 0.0 || m.x >= 1.0 || m.y >= 1.0) {
      laisse = 0.0;
    } else {
      laisse = texture2D(uMasqueTex, m).a;
    }
  }
  gl_FragColor = c * (uOpacity * laisse);
}
)";

// Paints black whose alpha comes from the layer texture, or, when uCalque is 0, straight from the
// interpolated coordinate: x = 0.5 with z = 1 and opacity 0.5 gives alpha 0.25.
const char* const FRAG_NOIR = R"(#version 120
uniform sampler2D uTex;
uniform vec2 uTexInv;
uniform float uOpacity;
uniform int uCalque;
varying vec3 vTex;
void main() {
  float a = (uCalque != 0) ? texture2D(uTex, vTex.xy / vTex.z * uTexInv).a : vTex.x / vTex.z;
  gl_FragColor = vec4(0.0, 0.0, 0.0, a * uOpacity);
}
)";

// Needs a current context. On failure program stays null and log holds the messages, so callers
// test the pointer.
BuiltProgram compile_program(const char* fragment) {
  BuiltProgram built;
  auto program = std::make_unique<QOpenGLShaderProgram>();
  // Both texts are compiled, so the log names every fault of a failing pair.
  const bool vertex_ok = program->addShaderFromSourceCode(QOpenGLShader::Vertex, VERT_SHADER);
  const bool fragment_ok = program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment);
  // Locations take effect only at link time, so they are bound before link(). Otherwise the linker
  // would choose them, and the fixed locations used when drawing could feed the wrong attributes.
  for (const VertexAttribute& attribute : VERTEX_ATTRIBUTES)
    program->bindAttributeLocation(attribute.name, attribute.location);
  if (vertex_ok && fragment_ok && program->link()) {
    built.program = std::move(program);
  } else {
    built.log = program->log();
  }
  return built;
}

}  // namespace tvx::gl_video
