#include <QOpenGLBuffer>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include "video/render/gl_output_window.h"

namespace tvx {

GLVideoOutputWindow::MeshEntry& GLVideoOutputWindow::_maillage(const std::string& nom, const SharedPieces&) {
  return _maillages[nom];
}

void GLVideoOutputWindow::_tracer(QOpenGLShaderProgram&, QOpenGLBuffer&, int) {}

void GLVideoOutputWindow::_dessiner_video(QOpenGLBuffer&, int, bool, int, int, double) {}

void GLVideoOutputWindow::_dessiner_surface(GLuint, int, int, QOpenGLBuffer&, int, bool, int, int, double,
                                            const std::optional<Calque>&) {}

std::optional<GLVideoOutputWindow::Calque> GLVideoOutputWindow::_texture_image(const std::string&,
                                                                               const CleTexture&,
                                                                               const FabriqueImage&) {
  return std::nullopt;
}

std::pair<std::optional<GLVideoOutputWindow::Calque>, std::optional<GLVideoOutputWindow::Calque>>
GLVideoOutputWindow::_masques_forme(const VideoSurface&, int, int, int, int, int, int) {
  return {};
}

}  // namespace tvx
