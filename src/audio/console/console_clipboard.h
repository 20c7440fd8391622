// The console settings last copied for pasting into a cue's mixer: one record for the
// process, empty until the output console copies, replaced whole at each copy and
// outliving every console window. GUI thread only (the console writes it, the
// inspector's mixer section reads it at each paste).
#pragma once

#include <array>

#include "audio/console/console.h"

namespace tvx {

struct ConsoleClipboard {
  bool filled = false;
  double master = 1.0;  // linear gain, 0 (silence) to 1 (unity)
  std::array<double, CONSOLE_CHANNELS> channels{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};  // channels 1 to 10

  double channel(int n) const { return n >= 1 && n <= CONSOLE_CHANNELS ? channels[static_cast<std::size_t>(n - 1)] : 1.0; }
};

// The process's record. Empty (`filled` false) until the first copy.
ConsoleClipboard& CONSOLE_CLIPBOARD();

}  // namespace tvx
