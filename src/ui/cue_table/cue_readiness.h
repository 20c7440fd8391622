// Whether a cue lacks what it needs to be started (a surface, a file, a target, a
// device...), as the translated message the cue table shows; a media file found
// missing, unreadable or foreign by the background check (the cue's runtime verdict)
// counts too. Display only: nothing is blocked by it. Looks at the cue object alone
// (no settings, no file system). GUI thread (reads the interface language).
#pragma once

#include <QString>

namespace tvx {
class Cue;
}

namespace tvx::ui {

// The readiness message, or the empty text when nothing is missing.
QString _cue_missing_data(const Cue& cue);

}  // namespace tvx::ui
