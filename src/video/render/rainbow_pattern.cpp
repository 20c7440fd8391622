#include "video/render/rainbow_pattern.h"

namespace tvx {

QLinearGradient _rainbow_gradient(int w) { return QLinearGradient(0, 0, w, 0); }

QImage _build_rainbow_pattern(int sw, int sh) { return QImage(sw, sh, QImage::Format_RGB32); }

}  // namespace tvx
