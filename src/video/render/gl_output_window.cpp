#include "video/render/gl_output_window.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QSurfaceFormat>
#include <QVector4D>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "video/mapping/output_geometry.h"
#include "video/mapping/shape_mapping_pieces.h"
#include "video/mapping/sphere_pieces.h"
#include "video/player/surfaces.h"
#include "video/render/gl_probe.h"
#include "video/render/test_pattern_hook.h"
#include "video/render/gl_yuv_textures.h"

namespace tvx {

namespace {

// QOpenGLWidget reads the default format in its constructor, so it is set before.
QWidget* with_swap_interval_format() {
  QSurfaceFormat format;
  format.setSwapInterval(1);
  QSurfaceFormat::setDefaultFormat(format);
  return nullptr;
}

bool is_rgba8888(const QImage& img) {
  return img.format() == QImage::Format_RGBA8888 || img.format() == QImage::Format_RGBA8888_Premultiplied;
}

// Vertex and fragment shader, attributes bound; linked only when both compiled, so a
// fragment text that does not compile never links as a vertex-only program.
std::unique_ptr<QOpenGLShaderProgram> build_program(const char* frag, bool& linked) {
  auto program = std::make_unique<QOpenGLShaderProgram>();
  const bool vert_ok = program->addShaderFromSourceCode(QOpenGLShader::Vertex, gl_video::VERT_SHADER);
  const bool frag_ok = program->addShaderFromSourceCode(QOpenGLShader::Fragment, frag);
  program->bindAttributeLocation("aPos", 0);
  program->bindAttributeLocation("aTex", 1);
  program->bindAttributeLocation("aBorne", 2);
  linked = vert_ok && frag_ok && program->link();
  return program;
}

}  // namespace

GLVideoOutputWindow::GLVideoOutputWindow(const OutputWindowArgs& args, OutputWindowServices services,
                                         GlProgramTexts texts)
    : QOpenGLWidget(with_swap_interval_format(), Qt::Window | Qt::FramelessWindowHint),
      OutputCommonMixin(this, std::move(services)),
      _texts(texts) {
  // The black background tells output windows by this title's beginning.
  setWindowTitle("Torvaline Output (GPU)");
  _init_cue_geometry(args.surface, args.on_close, args.preview, args.preview_only);
  _setup_media_pipeline();
  set_stage_place(args.stage);
  place_real_output(args.screen_index, args.screen_rect, args.prepared);
}

GLVideoOutputWindow::~GLVideoOutputWindow() {
  // The context dies with the QOpenGLWidget base, after this object's members: release
  // the GL objects now, and keep the context's signal off the members already gone.
  QObject::disconnect(_cleanup_connection);
  _cleanup_gl();
}

void GLVideoOutputWindow::_convertir_frame_en_attente() {
  const auto frame = _prendre_frame_en_attente();
  if (!frame) return;
  if (_televerser_yuv(*frame)) {
    FrameCounters::add(counters().uploaded_on_gui);
    FrameCounters::add(counters().shown);
    return;
  }
  const bool ours_current = context() && QOpenGLContext::currentContext() == context();
  FrameCounters::add(counters().converted_on_gui);
  QImage img = frame->toImage();
  // Qt may convert on the GPU in a context of its own and leave that one current: the
  // paint goes on in the window's, with its framebuffer bound again.
  if (ours_current && QOpenGLContext::currentContext() != context()) makeCurrent();
  // A frame that does not convert is dropped: the previous picture stays.
  if (img.isNull()) return;
  signaler_hdr_non_converti(frame->surfaceFormat(), img);
  if (!is_rgba8888(img)) img = img.convertToFormat(QImage::Format_RGBA8888);
  // Premultiplied is the form of Qt's GPU conversion (the HDR one); the program divides.
  _pending_premult = img.format() == QImage::Format_RGBA8888_Premultiplied;
  _pending_image = img;
  _pending_decoded = true;
  set_current_image(img);
  FrameCounters::add(counters().shown);
}

void GLVideoOutputWindow::_upload_pending() {
  if (_pending_image.isNull()) return;
  const QImage img = std::exchange(_pending_image, QImage());
  if (std::exchange(_pending_decoded, false)) FrameCounters::add(counters().uploaded_on_gui);
  _source = gl_video::SRC_RGBA;
  const int w = img.width();
  const int h = img.height();
  if (!_texture || _tex_w != w || _tex_h != h) {
    _texture.reset();
    auto texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
    texture->setSize(w, h);
    texture->setMipLevels(1);
    texture->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    texture->allocateStorage();
    _texture = std::move(texture);
    _tex_w = w;
    _tex_h = h;
  }
  // RGBA8888 lines are exactly w x 4 bytes: no row length to give.
  _texture->setData(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, img.constBits());
}

void GLVideoOutputWindow::_commit_frame(const QImage& img, bool repeindre) {
  // A live input's finished frame takes the RGBA path like a converted frame.
  if (img.isNull()) return;
  QImage rgba = is_rgba8888(img) ? img : img.convertToFormat(QImage::Format_RGBA8888);
  _current_image_raw = img;
  _pending_premult = rgba.format() == QImage::Format_RGBA8888_Premultiplied;
  _pending_image = rgba;
  _pending_decoded = false;
  set_current_image(rgba);
  if (repeindre) update();
}

QImage GLVideoOutputWindow::current_image() const {
  if (_frame_affichee) {
    const QVideoFrame frame = *std::exchange(_frame_affichee, std::nullopt);
    _image_courante = frame.toImage();
  }
  if (_image_courante.format() == QImage::Format_RGBA8888_Premultiplied)
    _image_courante = _image_courante.convertToFormat(QImage::Format_RGBA8888);
  return _image_courante;
}

void GLVideoOutputWindow::set_current_image(const QImage& img) {
  _image_courante = img;
  _frame_affichee.reset();
}

void GLVideoOutputWindow::set_static_image(const QImage& img) {
  if (img.isNull()) return;
  const QImage rgba = img.format() == QImage::Format_RGBA8888 ? img : img.convertToFormat(QImage::Format_RGBA8888);
  _pending_premult = false;
  _pending_image = rgba;
  _pending_decoded = false;
  set_current_image(rgba);
  update();
}

void GLVideoOutputWindow::release_render_buffers() {
  OutputCommonMixin::release_render_buffers();
  _pending_image = QImage();
}

bool GLVideoOutputWindow::_sphere_active() const { return tvx::_sphere_active(_surface.get(), _geometry._cue_sphere); }

bool GLVideoOutputWindow::_masque_actif() const { return tvx::_masque_actif(_surface.get()); }

bool GLVideoOutputWindow::_plaquage_actif() const {
  return tvx::_plaquage_actif(_surface.get(), _geometry._cue_sphere);
}

SharedPieces GLVideoOutputWindow::_plaquage_ops(const VideoSurface& surface, int sw, int sh) {
  return tvx::_plaquage_ops(_geometry, surface, sw, sh);
}

SharedPieces GLVideoOutputWindow::_sphere_ops(const VideoSurface& surface, int sw, int sh, int iw, int ih) {
  return tvx::_sphere_ops(_geometry, surface, sw, sh, iw, ih);
}

void GLVideoOutputWindow::initializeGL() {
  // A context made anew (the window moved to another screen's context) has resources
  // of its own to release.
  _gl_freed = false;
  _gl = std::make_unique<QOpenGLFunctions>(context());
  _gl->initializeOpenGLFunctions();
  _program_failure.clear();
  bool video_ok = false;
  _program = build_program(_texts.video, video_ok);
  if (!video_ok) {
    spdlog::warn("[GLVideo] link shader échoué : {}", _program->log().toStdString());
    _program_failure = QStringLiteral("vidéo : ") + _program->log();
  }
  _prog_surface = _compiler(_texts.surface, "image de surface");
  _prog_noir = _compiler(_texts.noir, "calques noirs");
  _programs_linked = video_ok && _prog_surface->isLinked() && _prog_noir->isLinked();

  const gl_video::YuvGpu yuv = gl_video::yuv_gpu_possible(context());
  _yuv_8 = yuv.eight_bit;
  _yuv_16 = yuv.sixteen_bit;
  if (!_yuv_8)
    gl_video::_signaler_une_fois(gl_video::NOTICE_CONTEXT,
                                 "[GLVideo] contexte OpenGL sans textures R/RG : vidéos converties par toImage");

  _vbo = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
  _vbo->create();
  _vbo->bind();
  _vbo->setUsagePattern(QOpenGLBuffer::DynamicDraw);
  _vbo->allocate(1024);
  _vbo->release();
  _vbo_octets = 1024;

  QObject::disconnect(_cleanup_connection);
  _cleanup_connection = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
                                &GLVideoOutputWindow::_cleanup_gl, Qt::DirectConnection);
}

std::unique_ptr<QOpenGLShaderProgram> GLVideoOutputWindow::_compiler(const char* frag, const char* nom) {
  bool linked = false;
  auto program = build_program(frag, linked);
  if (!linked) {
    const QString log = program->log();
    spdlog::warn("[GLVideo] shader {} : édition de liens échouée : {}", nom, log.toStdString());
    if (_program_failure.isEmpty()) _program_failure = QString::fromUtf8(nom) + QStringLiteral(" : ") + log;
  }
  return program;
}

void GLVideoOutputWindow::_cleanup_gl() {
  if (_gl_freed) return;
  _gl_freed = true;
  try {
    makeCurrent();
    _texture.reset();
    if (_yuv) {
      _yuv->detruire();
      _yuv.reset();
    }
    if (_vbo) {
      _vbo->destroy();
      _vbo.reset();
    }
    for (auto& [nom, entry] : _maillages)
      if (entry.vbo) entry.vbo->destroy();
    _maillages.clear();
    for (auto& [nom, entry] : _textures_masque)
      if (entry.texture) entry.texture->destroy();
    _textures_masque.clear();
    _fbos.clear();
    _program.reset();
    _prog_surface.reset();
    _prog_noir.reset();
    doneCurrent();
  } catch (...) {
    // Releasing never stops a show; the window stays marked as released.
  }
}

bool GLVideoOutputWindow::initialise_gl() {
  // The toolkit initialises at the first show of a window with a native handle; a
  // framebuffer grab initialises a window not yet exposed.
  if (!isValid()) grabFramebuffer();
  return isValid();
}

bool GLVideoOutputWindow::reaches_the_screen() const {
  return context() != nullptr && context()->shareContext() != nullptr;
}

QSize GLVideoOutputWindow::_taille_source() const {
  if (_source != gl_video::SRC_RGBA && _yuv) return _yuv->taille();
  return {std::max(1, _tex_w), std::max(1, _tex_h)};
}

QRect GLVideoOutputWindow::_rect_video(int sw, int sh) const {
  if (_cue_fullscreen) return {0, 0, sw, sh};
  // The software window's rounding: both renderers put the picture on the same pixels.
  const int w = std::max(1, static_cast<int>(std::trunc(sw * _cue_scale_x / 100.0)));
  const int h = std::max(1, static_cast<int>(std::trunc(sh * _cue_scale_y / 100.0)));
  return {_cue_pos_x, _cue_pos_y, w, h};
}

QSize GLVideoOutputWindow::_taille_device() const {
  const double dpr = devicePixelRatioF();
  // nearbyint: halves to the even neighbour, under the default rounding mode.
  const int w = static_cast<int>(std::nearbyint(width() * dpr));
  const int h = static_cast<int>(std::nearbyint(height() * dpr));
  return {std::max(1, w), std::max(1, h)};
}

void GLVideoOutputWindow::_cibler_ecran() {
  // The widget draws into its own framebuffer object, not framebuffer 0.
  _gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
  const QSize device = _taille_device();
  _gl->glViewport(0, 0, device.width(), device.height());
}

void GLVideoOutputWindow::_uniformes_cible(QOpenGLShaderProgram& prog, bool ecran, int w, int h) {
  const float sx = 2.0f / static_cast<float>(w);
  const float sy = 2.0f / static_cast<float>(h);
  // The window's row 0 is its top; an intermediate image's row 0 is its texture row 0,
  // so it is read back without a flip.
  const QVector4D cible = ecran ? QVector4D(sx, -sy, -1.0f, 1.0f) : QVector4D(sx, sy, -1.0f, -1.0f);
  prog.setUniformValue(prog.uniformLocation("uCible"), cible);
}

QOpenGLFramebufferObject& GLVideoOutputWindow::_fbo(const std::string& nom, int w, int h) {
  auto& slot = _fbos[nom];
  if (slot && slot->width() == w && slot->height() == h) return *slot;
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
  format.setInternalTextureFormat(GL_RGBA8);
  auto fbo = std::make_unique<QOpenGLFramebufferObject>(w, h, format);
  // The surface program filters by itself: one texel per read.
  _gl->glBindTexture(GL_TEXTURE_2D, fbo->texture());
  _gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  _gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  _gl->glBindTexture(GL_TEXTURE_2D, 0);
  slot = std::move(fbo);
  return *slot;
}

int GLVideoOutputWindow::_vbo_dynamique(std::span<const float> data) {
  const int octets = static_cast<int>(data.size_bytes());
  _vbo->bind();
  // Grown to the largest drawing, never shrunk: later drawings only overwrite it.
  if (octets > _vbo_octets) {
    _vbo->allocate(octets);
    _vbo_octets = octets;
  }
  _vbo->write(0, data.data(), octets);
  _vbo->release();
  return static_cast<int>(data.size() / FLOTTANTS_PAR_SOMMET);
}

bool GLVideoOutputWindow::event(QEvent* event) {
  if (handle_window_event(event)) return true;
  return QOpenGLWidget::event(event);
}

void GLVideoOutputWindow::keyPressEvent(QKeyEvent* event) {
  if (!handle_key_press(event)) QOpenGLWidget::keyPressEvent(event);
}

void GLVideoOutputWindow::closeEvent(QCloseEvent* event) { handle_close(event); }

OutputWindowPtr make_gpu_window(const OutputWindowArgs& args, OutputWindowServices services, GlProgramTexts texts) {
  OutputWindowPtr window = make_window_ptr<GLVideoOutputWindow>(args, with_test_patterns_hook(std::move(services)), texts);
  auto* gl = static_cast<GLVideoOutputWindow*>(window.get());
  // A window that cannot draw goes before anything is shown in it: the factory then
  // makes a software window. Hidden, not closed, so that the cue's close callback stays.
  const auto refuse = [&](const std::string& why) {
    gl->_arreter_conversion();
    gl->hide();
    throw std::runtime_error(why);
  };
  if (!gl->initialise_gl()) refuse("contexte OpenGL de la fenêtre non créé");
  if (!gl->programs_linked()) refuse("programme non lié : " + gl->program_failure().toStdString());
  if (!gl->reaches_the_screen()) refuse("contexte OpenGL de la fenêtre sans lien avec sa composition à l'écran");
  return window;
}

}  // namespace tvx
