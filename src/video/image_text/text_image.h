// A text cue as one still picture: the cue's text laid out in its style, centred
// between side margins and placed at the top, middle or bottom, on a transparent (or
// coloured) image that an ordinary output window then shows like any still image.
//
// Threads: GUI thread (Qt's text layout); keeps no state between calls.
#pragma once

#include <QImage>

namespace tvx {

class TextCue;

inline constexpr int TEXT_MIN_IMAGE_SIDE = 2;
inline constexpr int TEXT_MIN_FONT_SIZE = 6;
inline constexpr int TEXT_MIN_SIDE_MARGIN = 8;
inline constexpr const char* TEXT_DEFAULT_COLOUR = "#ffffff";

// The side margin of an image `w` pixels wide: 4 % of it, at least 8 pixels.
int text_side_margin(int w);

// A new max(2, w) x max(2, h) premultiplied-ARGB image of the cue's text. Colours
// that do not parse as colours take their defaults (white glyphs, no highlight, a
// transparent fill); they reach the layout as text formats, never as markup, and
// the text itself is shown literally.
QImage render_text_image(const TextCue& cue, int w, int h);

}  // namespace tvx
