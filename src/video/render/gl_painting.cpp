#include <QImage>

#include "video/render/gl_output_window.h"

namespace tvx {

void GLVideoOutputWindow::paintGL() {}

void GLVideoOutputWindow::_peindre_direct(int, int, int, int, int, int, int, int, double) {}

void GLVideoOutputWindow::_peindre_geometrie(bool, bool, int, int, int, int, int, int, int, int, double) {}

void GLVideoOutputWindow::_peindre_blend(int, int, int, int, int, int, double) {}

void GLVideoOutputWindow::_poser_noir(const Calque&, int, int) {}

QImage GLVideoOutputWindow::render_preview(int vw, int vh) {
  QImage black(vw, vh, QImage::Format_ARGB32_Premultiplied);
  black.fill(Qt::black);
  return black;
}

}  // namespace tvx
