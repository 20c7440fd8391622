// The cue table's colours for the active theme, as QColor, kept until the theme
// changes: a rebuild asks for the same few colours for every cell. GUI thread.
#pragma once

#include <string_view>

#include <QColor>

namespace tvx::ui {

// texte_lisible of a colour text.
const QColor& readable_colour(std::string_view colour);
// texte_lisible of a palette key's colour.
const QColor& readable_palette(std::string_view key);
// A palette key's colour as it stands.
const QColor& palette_qcolor(std::string_view key);

}  // namespace tvx::ui
