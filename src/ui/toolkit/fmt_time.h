// The one duration text of the interface: empty at zero or below (and for a value
// that is not a finite number), "5.0s" under a minute, "1:01.5" from a minute on.
// Pure; any thread.
#pragma once

#include <QString>

namespace tvx::ui {

QString fmt_time(double seconds);

}  // namespace tvx::ui
