#include "video/render/gl_output_window.h"

#include <QOpenGLBuffer>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include "video/render/gl_yuv_textures.h"

namespace tvx {

GLVideoOutputWindow::GLVideoOutputWindow(const OutputWindowArgs&, OutputWindowServices services, GlProgramTexts texts)
    : QOpenGLWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      OutputCommonMixin(this, std::move(services)),
      _texts(texts) {}
GLVideoOutputWindow::~GLVideoOutputWindow() = default;
void GLVideoOutputWindow::_convertir_frame_en_attente() {}
void GLVideoOutputWindow::_upload_pending() {}
void GLVideoOutputWindow::_commit_frame(const QImage&, bool) {}
QImage GLVideoOutputWindow::current_image() const { return _image_courante; }
void GLVideoOutputWindow::set_current_image(const QImage& img) { _image_courante = img; }
void GLVideoOutputWindow::set_static_image(const QImage&) {}
void GLVideoOutputWindow::release_render_buffers() {}
bool GLVideoOutputWindow::_sphere_active() const { return false; }
bool GLVideoOutputWindow::_masque_actif() const { return false; }
bool GLVideoOutputWindow::_plaquage_actif() const { return false; }
SharedPieces GLVideoOutputWindow::_plaquage_ops(const VideoSurface&, int, int) { return {}; }
SharedPieces GLVideoOutputWindow::_sphere_ops(const VideoSurface&, int, int, int, int) { return {}; }
void GLVideoOutputWindow::_cleanup_gl() {}
std::unique_ptr<QOpenGLShaderProgram> GLVideoOutputWindow::_compiler(const char*, const char*) { return {}; }
bool GLVideoOutputWindow::initialiser_gl() { return false; }
QSize GLVideoOutputWindow::_taille_source() const { return {1, 1}; }
QRect GLVideoOutputWindow::_rect_video(int sw, int sh) const { return {0, 0, sw, sh}; }
QSize GLVideoOutputWindow::_taille_device() const { return {1, 1}; }
void GLVideoOutputWindow::_cibler_ecran() {}
void GLVideoOutputWindow::_uniformes_cible(QOpenGLShaderProgram&, bool, int, int) {}
QOpenGLFramebufferObject& GLVideoOutputWindow::_fbo(const std::string& nom, int w, int h) {
  auto& fbo = _fbos[nom];
  if (!fbo) fbo = std::make_unique<QOpenGLFramebufferObject>(w, h);
  return *fbo;
}
int GLVideoOutputWindow::_vbo_dynamique(std::span<const float> data) { return static_cast<int>(data.size() / 9); }
void GLVideoOutputWindow::initializeGL() {}
void GLVideoOutputWindow::keyPressEvent(QKeyEvent* event) {
  if (!handle_key_press(event)) QOpenGLWidget::keyPressEvent(event);
}
void GLVideoOutputWindow::closeEvent(QCloseEvent* event) { handle_close(event); }

OutputWindowPtr make_gpu_window(const OutputWindowArgs& args, OutputWindowServices services, GlProgramTexts texts) {
  return make_window_ptr<GLVideoOutputWindow>(args, std::move(services), texts);
}

}  // namespace tvx
