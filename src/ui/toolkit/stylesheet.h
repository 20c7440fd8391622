// The application's one Qt style sheet, built from a palette, and the active theme
// applied to the whole application. GUI thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "ui/toolkit/palette.h"

namespace tvx::ui {

// The style sheet for `p`. Throws std::invalid_argument naming the first key the
// rules use that `p` lacks; no sheet is produced then.
QString _build_stylesheet(const Palette& p);

// The style sheet of the palette named `theme`, the "dark" one for any other name.
// Built anew at each call; the active theme plays no part.
QString get_stylesheet(std::string_view theme = "dark");

// The palette keys the rules use, each once, in order of first use.
const std::vector<std::string>& stylesheet_keys();

// Makes `theme` active (set_theme) and gives the application its style sheet, as the
// application does at start and after a theme change. A name that is no palette
// leaves the active theme as it was and applies that theme's sheet.
void apply_theme(std::string_view theme);

}  // namespace tvx::ui
