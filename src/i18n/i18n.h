// The interface's language. French is the source: every French text is its own key,
// and a text with no translation is shown in French.
//
// Always call it qualified, i18n::tr(...): inside a QObject an unqualified tr binds to
// QObject::tr, which knows none of these texts and returns the French.
// Texts with placeholders are translated as templates ("Écran {n} (non connecté)") and
// filled afterwards: every translation keeps its key's placeholders.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace tvx::i18n {

// The source language; also the language before any set_language.
inline constexpr std::string_view FRENCH = "fr";

// Makes `code` the current language, unchecked and exactly as given ("FR" is not
// French; a code without a table shows everything in French). Qt's own texts (standard
// buttons, the file chooser) follow it too, from the catalogues installed with Qt, once
// the application object exists.
// GUI thread; the current language is the module's, read by every thread.
void set_language(std::string_view code);

// The current language as last set ("fr" before any call). Any thread.
std::string get_language();

// `text` in the current language, or in `lang`; the French text itself when there is
// no translation, reported once per (language, text) at the warning level.
// Any thread; the catalogue is read-only once loaded.
QString tr(std::string_view text);
QString tr(std::string_view text, std::string_view lang);

// `text` isolated from what surrounds it in one line (U+2068 FIRST STRONG ISOLATE ...
// U+2069 POP DIRECTIONAL ISOLATE): where a cue's number and its name, or any text from
// outside, are joined with others, a right-to-left mark or override inside one can
// reorder only itself, never its neighbours. Empty stays empty.
QString isolated(const QString& text);
QString isolated(std::string_view text);
inline QString isolated(const char* text) { return isolated(std::string_view(text)); }

}  // namespace tvx::i18n
