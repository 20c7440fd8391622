#include "ui/toolkit/fmt_time.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace tvx::ui {

QString fmt_time(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return {};
  char text[48];
  if (seconds < 60.0) {
    std::snprintf(text, sizeof text, "%.1fs", seconds);
    return QString::fromLatin1(text);
  }
  double minutes = std::floor(seconds / 60.0);
  char part[16];
  std::snprintf(part, sizeof part, "%.1f", seconds - 60.0 * minutes);
  if (std::strcmp(part, "60.0") == 0) {
    minutes += 1.0;
    std::strcpy(part, "0.0");
  }
  std::snprintf(text, sizeof text, "%.0f:", minutes);
  return QString::fromLatin1(text) + QString::fromLatin1(part).rightJustified(4, u'0');
}

}  // namespace tvx::ui
