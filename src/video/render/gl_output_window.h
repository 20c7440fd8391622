// The GPU output window: the software window's public interface over the output-window
// contract, drawn with OpenGL. Frames are converted and uploaded at most once per paint,
// as raw YUV planes the video program converts or as one RGBA texture; the surface
// geometry is drawn from the very pieces, bands and mask layers the software window
// draws, turned into triangle meshes.
//
// The bodies are split by concern: gl_output_window.cpp (construction, hand-over,
// resources, helpers), gl_yuv_textures.cpp (the YUV path), gl_primitives.cpp (meshes,
// draws, computed textures), gl_painting.cpp (the frame and the preview).
//
// Threads: GUI thread only, like the contract; no lock. Every GL call runs with the
// window's context current (initializeGL, paintGL, _cleanup_gl, or after makeCurrent).
#pragma once

#include <QImage>
#include <QOpenGLWidget>
#include <QRect>
#include <QSize>
#include <QVideoFrame>
#include <QtGui/qopengl.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <variant>

#include "video/mapping/image_mask.h"
#include "video/mapping/pieces.h"
#include "video/mapping/shapes.h"
#include "video/mapping/warp_pieces.h"
#include "video/player/output_common.h"
#include "video/render/gl_programs.h"

class QOpenGLBuffer;
class QOpenGLFramebufferObject;
class QOpenGLFunctions;
class QOpenGLShaderProgram;
class QOpenGLTexture;

namespace tvx {

namespace gl_video {
class TexturesYuv;
}

// The fragment texts a window builds its three programs from; the defaults are the
// renderer's own (tests hand in a broken one to force a link failure).
struct GlProgramTexts {
  const char* video = gl_video::FRAG_SHADER;
  const char* surface = gl_video::FRAG_SURFACE;
  const char* noir = gl_video::FRAG_NOIR;
};

class GLVideoOutputWindow final : public QOpenGLWidget, public OutputCommonMixin {
  Q_OBJECT

 public:
  // A persistent mesh: its static buffer, its vertex count, the piece list it was built
  // from (held, so that the list's identity stays a valid cache key).
  struct MeshEntry {
    std::unique_ptr<QOpenGLBuffer> vbo;
    int nb = 0;
    SharedPieces ops;
  };
  // A texture laid at (x, y) of the window's drawing area, w x h pixels. The texture
  // belongs to the window's cache; valid until that entry is replaced.
  struct TextureLayer {
    QOpenGLTexture* texture = nullptr;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
  };
  // Keys of computed textures, compared by value: the image mask's (digest, sx, sy, sw,
  // sh); the shape mask's (forme, rotation, cotes, box, sx, sy, sw, sh, W, H).
  using ImageMaskKey = std::tuple<std::string, int, int, int, int>;
  using ShapeMaskKey = std::tuple<std::string, double, int, ShapeBox, int, int, int, int, int, int>;
  using TextureKey = std::variant<std::monostate, ImageMaskKey, ShapeMaskKey>;
  // A computed texture: its key, then its texture and placement, or no texture when the
  // factory had nothing for that key.
  struct MaskTextureEntry {
    TextureKey cle;
    std::unique_ptr<QOpenGLTexture> texture;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
  };
  // What a computed texture's factory gives: an RGBA8888 image (straight or
  // premultiplied) to lay at (x, y), or nothing.
  struct PlacedImage {
    QImage image;
    int x = 0;
    int y = 0;
  };
  using ImageMaker = std::function<std::optional<PlacedImage>()>;

  // Placed and shown when it returns; no GL resource exists before initializeGL.
  // Throws NoScreenError without a screen.
  explicit GLVideoOutputWindow(const OutputWindowArgs& args, OutputWindowServices services = {},
                               GlProgramTexts texts = {});
  ~GLVideoOutputWindow() override;

  // --- frame hand-over, current image, still images ---

  // Takes the pending frame: YUV planes when the fast path takes it, else an RGBA image
  // waiting for _upload_pending. Context current (paintGL).
  void _convertir_frame_en_attente() override;
  // The pending RGBA image into _texture (reallocated only on a size change).
  void _upload_pending();
  // A finished frame (a live input's) as the window's picture; repaints by default.
  void _commit_frame(const QImage& img, bool repeindre = true) override;
  // The accessor of the current image: a frame shown through the YUV path is converted
  // here, once, when first read; readers never get a premultiplied image.
  QImage current_image() const override;
  void set_current_image(const QImage& img) override;
  // A still picture; no pixel effect on this renderer.
  void set_static_image(const QImage& img) override;
  // Drops the picture and the RGBA image still waiting; the GL objects stay.
  void release_render_buffers() override;
  // The YUV fast path for one frame; false: the caller converts it with toImage.
  bool _televerser_yuv(const QVideoFrame& frame);

  // --- the decisions shared with the software window ---

  bool _sphere_active() const;
  bool _masque_actif() const;
  bool _plaquage_actif() const;
  SharedPieces _plaquage_ops(const VideoSurface& surface, int sw, int sh);
  SharedPieces _sphere_ops(const VideoSurface& surface, int sw, int sh, int iw, int ih);

  // --- GL resources and helpers ---

  // Releases every GL object once, with the context current; failures ignored.
  void _cleanup_gl();
  // A program from VERT_SHADER and frag, attributes bound; returned linked or not.
  std::unique_ptr<QOpenGLShaderProgram> _compiler(const char* frag, const char* nom);
  // True once initializeGL ran and the three programs linked.
  bool programs_linked() const { return _programs_linked; }
  // Why a program did not link; empty when they all did or GL never initialised.
  const QString& program_failure() const { return _program_failure; }
  // Initialises GL now when the toolkit has not yet (a window not yet exposed); true
  // when the context exists afterwards.
  bool initialise_gl();
  // Whether what the window draws can reach the screen: its context shares the one its
  // top-level composes the screen with. A context made without (GL initialised before
  // the window had its compositor) draws and grabs as any other, but nothing of it is
  // ever shown: its cue would play with no picture.
  bool reaches_the_screen() const;
  // The current source's size in pixels, never below 1 x 1.
  QSize _taille_source() const;
  // The picture's rectangle in an sw x sh surface, with the software window's rounding.
  QRect _rect_video(int sw, int sh) const;
  // The window's size in device pixels, never below 1 x 1.
  QSize _taille_device() const;
  // The widget's own framebuffer as the render target again, full viewport.
  void _cibler_ecran();
  // uCible of prog for a w x h target: the window (ecran) or an intermediate image.
  void _uniformes_cible(QOpenGLShaderProgram& prog, bool ecran, int w, int h);
  // The persistent intermediate image nom, exactly w x h (remade on a size change).
  QOpenGLFramebufferObject& _fbo(const std::string& nom, int w, int h);
  // Writes vertices into _vbo (grown to fit, never shrunk); returns the vertex count.
  int _vbo_dynamique(std::span<const float> data);

  // --- drawing primitives ---

  // The persistent mesh nom for ops; rebuilt only when ops is another list object.
  MeshEntry& _maillage(const std::string& nom, const SharedPieces& ops);
  // nb vertices of vbo as triangles with prog (bound, uniforms set); nothing for nb <= 0.
  void _tracer(QOpenGLShaderProgram& prog, QOpenGLBuffer& vbo, int nb);
  // The current frame (RGBA or YUV planes) through nb vertices of vbo onto a cw x ch target.
  void _dessiner_video(QOpenGLBuffer& vbo, int nb, bool ecran, int cw, int ch, double opacite);
  // An intermediate premultiplied tw x th texture through nb vertices of vbo, optionally
  // cut by a mask layer.
  void _dessiner_surface(GLuint tex_id, int tw, int th, QOpenGLBuffer& vbo, int nb, bool ecran, int cw, int ch,
                         double opacite, const std::optional<TextureLayer>& masque = std::nullopt);
  // The texture nom of a computed image, remade only when cle changes; nothing when the
  // factory had nothing for that key.
  std::optional<TextureLayer> _texture_image(const std::string& nom, const TextureKey& cle, const ImageMaker& fabrique);
  // The shape mask's cut-out layer and black layer, placed in window pixels.
  std::pair<std::optional<TextureLayer>, std::optional<TextureLayer>> _masques_forme(const VideoSurface& surf, int sx,
                                                                                     int sy, int sw, int sh, int W,
                                                                                     int H);

  // --- frame painting ---

  // The video alone in its rectangle inside the surface, clipped to the surface.
  void _peindre_direct(int sx, int sy, int sw, int sh, int iw, int ih, int W, int H, double opacite);
  // Surface image, shape mapping, pieces onto the output, mask; throws on failure.
  void _peindre_geometrie(bool has_warp, bool has_ks, int sx, int sy, int sw, int sh, int iw, int ih, int W, int H,
                          double opacite);
  // The edge-blend bands, in one draw, at the cue's opacity.
  void _peindre_blend(int sx, int sy, int sw, int sh, int W, int H, double opacite);
  // A layer laid as black on the window, at full opacity.
  void _poser_noir(const TextureLayer& calque, int W, int H);
  // The window as the preview monitor shows it, as the software window gives it: the
  // cue's layer on a transparent vw x vh image, without warp, keystone or blend bands,
  // with the surface's mask, at the cue's opacity; fully transparent without a picture
  // or a working GL. Throws when the layer cannot be drawn or read back.
  QImage render_preview(int vw, int vh) override;
  bool has_picture() const override;

  // --- own fields ---

  std::unique_ptr<QOpenGLShaderProgram> _program;       // video (FRAG_SHADER)
  std::unique_ptr<QOpenGLShaderProgram> _prog_surface;  // intermediate image (FRAG_SURFACE)
  std::unique_ptr<QOpenGLShaderProgram> _prog_noir;     // black layers (FRAG_NOIR)
  std::unique_ptr<QOpenGLTexture> _texture;             // the current RGBA image
  int _tex_w = 0;
  int _tex_h = 0;
  std::unique_ptr<QOpenGLBuffer> _vbo;  // the dynamic buffer of small drawings
  QImage _pending_image;                // RGBA8888 waiting for the next paint; null: none
  bool _pending_premult = false;        // the last RGBA image handed over is premultiplied
  bool _pending_decoded = false;        // the image waiting is a decoded frame's (counted at its upload)
  std::unique_ptr<gl_video::TexturesYuv> _yuv;  // made at the first YUV frame
  bool _yuv_8 = false;
  bool _yuv_16 = false;
  int _source = gl_video::SRC_RGBA;
  std::map<std::string, std::unique_ptr<QOpenGLFramebufferObject>> _fbos;
  std::map<std::string, MeshEntry> _maillages;
  std::map<std::string, MaskTextureEntry> _textures_masque;

  // Set later.
  std::unique_ptr<QOpenGLFunctions> _gl;  // initializeGL
  int _vbo_octets = 0;                    // initializeGL: 1024
  bool _gl_freed = false;                 // _cleanup_gl
  bool _geometrie_en_echec = false;       // the geometry path failed once in this window
  // The painting's geometry caches: warp and keystone lists, the image mask's text
  // and black layers, and the surface copy the warp builder completes (made once per
  // surface object, surfaces being replaced, never changed in place).
  WarpCache _warp_cache;
  MaskCache _mask_cache{1};
  MaskText _mask_text;
  // The preview's own mask at the monitor's size, apart from the frame's.
  MaskCache _preview_mask_cache{1};
  MaskText _preview_mask_text;
  UnreadableMaskNotice _mask_notice;  // a mask that cannot be read, said once
  std::shared_ptr<const VideoSurface> _warp_source;
  VideoSurface _warp_surface;
  // Tests: called in every draw once its program, buffer and textures are bound; a
  // throw stands for a draw the toolkit failed.
  std::function<void(const QOpenGLShaderProgram&)> draw_fault_for_tests;
  // The current image's storage (the accessor's): an image, or the frame shown through
  // the YUV path, converted when first read.
  mutable QImage _image_courante;
  mutable std::optional<QVideoFrame> _frame_affichee;

 signals:
  void closed();

 protected:
  void initializeGL() override;
  void paintGL() override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void emit_closed() override { emit closed(); }

 private:
  // The surface black where it asks for it, on its own rectangle only.
  void fill_surface_black(int sx, int sy, int sw, int sh);
  // Scissor box of the surface rectangle, in device pixels from the bottom-left.
  void scissor_to_surface(int sx, int sy, int sw, int sh);
  // Every piece of GL state a failed geometry pass may leave behind, back to the
  // frame's own: no program, buffer or texture bound, unit 0 active, premultiplied
  // blending, no scissor, the window's framebuffer and viewport.
  void restore_frame_gl_state();
  VideoSurface& completed_surface();

  GlProgramTexts _texts;
  QMetaObject::Connection _cleanup_connection;  // the context's aboutToBeDestroyed
  bool _programs_linked = false;
  QString _program_failure;
};

// The factory's GPU maker: a GLVideoOutputWindow whose GL is initialised; throws when
// a program does not link, so the factory falls back to the software window.
OutputWindowPtr make_gpu_window(const OutputWindowArgs& args, OutputWindowServices services = {},
                                GlProgramTexts texts = {});

}  // namespace tvx
