// The zoom icons of the timeline bar, drawn as shapes at the screen's pixel density
// in the theme's text colour: no font or emoji shows a magnifier with a sign in it
// the same way everywhere, and a drawing follows the theme.
//
// GUI thread only.
#pragma once

#include <QIcon>
#include <QString>

namespace tvx::ui {

// A magnifier with "+" or "-" in its lens, a bare lens for any other sign. An empty
// colour is the palette's "text_pri"; a pixel ratio of 0 is the application's.
QIcon icone_loupe(const QString& signe, const QString& couleur = {}, int taille = 16, double dpr = 0.0);
// Two arrows pointing apart between two upright bars: fit everything.
QIcon icone_ajuster(const QString& couleur = {}, int taille = 16, double dpr = 0.0);

}  // namespace tvx::ui
