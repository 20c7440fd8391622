// The "rainbow" test pattern: a sweep through the whole hue circle under the marks of
// the plain patterns, each mark drawn wide in black then narrow in white so that it
// reads over any hue. Free functions: no window, no shared state.
//
// Threads: any thread that may paint on a QImage; calls share nothing.
#pragma once

#include <QImage>
#include <QLinearGradient>

namespace tvx {

// The hue circle once along x from 0 to w: 13 stops, the same red at both ends.
QLinearGradient _rainbow_gradient(int w);
// A new opaque sw x sh image; the caller guarantees sw >= 1 and sh >= 1.
QImage _build_rainbow_pattern(int sw, int sh);

}  // namespace tvx
