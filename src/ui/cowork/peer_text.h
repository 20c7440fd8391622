// Texts that come from other machines (session names, peer names, machine
// identifiers) as the interface shows them: never markup, never a control character
// that could break a line or turn the text around, never longer than a label holds.
#pragma once

#include <QString>

namespace tvx::ui {

// The longest peer text shown, in characters.
inline constexpr int kPeerTextMax = 64;

// `text` without control characters (Unicode categories Cc and Cf, the line and
// paragraph separators), trimmed, cut to kPeerTextMax characters.
QString plain_peer_text(const QString& text);

// A tooltip that shows `text` literally: Qt takes a tooltip that looks like markup for
// rich text, so the text goes escaped inside a paragraph of its own.
QString plain_peer_tooltip(const QString& text);

// Orders texts character by character by code point (QString's own order compares
// UTF-16 units, which puts characters beyond U+FFFF before U+E000..U+FFFF).
bool code_point_less(const QString& a, const QString& b);

}  // namespace tvx::ui
