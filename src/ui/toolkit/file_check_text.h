// Why a media file cannot be played, as the operator reads it: the cue table's
// tooltip on a marked row and the line under a media page's file field say the same.
// GUI thread (reads the interface language).
#pragma once

#include <QString>

#include "core/models/cue_fields.h"

namespace tvx::ui {

// The translated reason for a fault; the empty text for a file not read yet or playable.
QString file_check_text(FileCheck check);

}  // namespace tvx::ui
