// The names the program gives things itself, as the operator reads them: a cue kind, a
// copy of a cue, and the records a fresh settings object makes. What is stored stays as
// written; only what is shown follows the interface's language.
//
// Any thread: they only read the catalogue.
#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "core/models/cue.h"

namespace tvx::ui {

// A cue kind's name in the interface language ("Texte"); protocol and transport names
// ("OSC", "Stop") as they are.
QString kind_name(CueType kind);

// The name of a copy of what is named `name`: "Intro (copie)".
QString copy_name(const QString& name);
// The name of a copy of a cue named `name`, or of kind `kind` when it has none:
// "Intro (copie)", "Vidéo (copie)".
QString copy_name(std::string_view name, CueType kind);

// A record's stored name as shown: the first screen's, surface's and audio output's
// names that the settings made themselves in the interface's language (the operator
// never chose them), any other name as stored.
QString record_name(std::string_view stored);
// What a name field showing `shown` stores for the record named `stored`: that stored
// name while the field still shows it as record_name does, so a default name stays as
// the settings file holds it; else the field's text.
std::string stored_record_name(const QString& shown, const std::string& stored);

}  // namespace tvx::ui
