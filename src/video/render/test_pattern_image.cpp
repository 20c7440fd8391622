#include "video/render/test_pattern_image.h"

#include <QPainter>

namespace tvx {

std::optional<PatternImage> build_pattern_image(std::string_view, int, int) { return std::nullopt; }

void _dessiner_forme_mire(QPainter&, const VideoSurface&, double, double, double, double, const QColor&) {}

}  // namespace tvx
