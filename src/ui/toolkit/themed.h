// What a widget's own look takes from the active theme: colours baked into its own style
// sheet kept in step with theme changes, and a logo whose grey wordmark stays readable
// on the theme's background. GUI thread.
#pragma once

#include <functional>
#include <string_view>

#include <QImage>
#include <QString>

class QObject;
class QWidget;

namespace tvx::ui {

// Calls `restyle` when `watched` is first polished (shown) and again whenever the
// application's style changes afterwards, as a new application style sheet after a
// theme change does. So a widget built while another theme was active, or kept across a
// theme change, reads its colours from the palette active at that moment. `restyle`
// may set the style sheets of `watched`'s children, never `watched`'s own (that would
// change its style again). The watch ends with `context`, the owner of what `restyle`
// touches, as a connection's context does.
void follow_theme(QWidget* watched, QObject* context, std::function<void()> restyle);

// Gives `widget` the style sheet `sheet` builds now, and again each time its style
// changes, as `follow_theme` does; the sheet is set only when its text differs, so
// setting it does not start another round.
void follow_theme_sheet(QWidget* widget, std::function<QString()> sheet);

// `logo` with its grey pixels (the wordmark; the coloured mark stays as it is) moved to
// a readable grey of the same kind when they do not reach CONTRASTE_TEXTE against
// `background`: the colour `lisible` gives for them on the active palette. `logo`
// itself when they read already, or when it has no opaque grey pixel. Throws as
// `contraste` does when `background` is not a colour.
QImage readable_wordmark(const QImage& logo, std::string_view background);

}  // namespace tvx::ui
