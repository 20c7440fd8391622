// The cue table's colours for the active theme, as brushes kept until the theme
// changes: a rebuild asks for the same few colours for every cell, and a shared brush
// costs no allocation per cell. GUI thread.
#pragma once

#include <string_view>

#include <QBrush>

namespace tvx::ui {

// texte_lisible of a colour text.
const QBrush& readable_colour(std::string_view colour);
// texte_lisible of a palette key's colour.
const QBrush& readable_palette(std::string_view key);
// A palette key's colour as it stands.
const QBrush& palette_qcolor(std::string_view key);

}  // namespace tvx::ui
