#include "ui/toolkit/fmt_time.h"

#include <charconv>
#include <cmath>

namespace tvx::ui {
namespace {

// Fixed-point text of the stored value (nearest, exact ties to even) with a decimal
// point whatever the locale: Qt gives the process the user's, and a French one writes
// commas.
QString fixed(double x, int decimals) {
  char text[330];  // the largest double written in full, with its decimals
  const auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals).ptr;
  return QString::fromLatin1(text, end - text);
}

}  // namespace

QString fmt_time(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return {};
  if (seconds < 60.0) return fixed(seconds, 1) + u's';
  double minutes = std::floor(seconds / 60.0);
  QString part = fixed(seconds - 60.0 * minutes, 1);
  if (part == QLatin1String("60.0")) {
    minutes += 1.0;
    part = QStringLiteral("0.0");
  }
  return fixed(minutes, 0) + u':' + part.rightJustified(4, u'0');
}

}  // namespace tvx::ui
