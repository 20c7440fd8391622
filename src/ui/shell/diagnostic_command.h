// The diagnostic archive from the interface: the screens and the settings' secrets
// read on the GUI thread, the archive made on a worker thread, then its message shown
// over the given window.
//
// GUI thread only.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "diagnostics/diagnostic_export.h"

class QObject;
class QWidget;

namespace tvx {
class Settings;
}

namespace tvx::ui {

class Prompts;

// The application's screens in Qt's order; none without an application object.
std::optional<std::vector<diagnostics::ScreenInfo>> diagnostic_screens();

// Starts the export of `request`; when it is done, shows its message (naming
// `support_email`, when there is one) over `parent` through `prompts`, then calls
// `finished`. Nothing runs after `context` is gone.
void run_diagnostic_export(diagnostics::ExportRequest request, Prompts& prompts, QWidget* parent, QObject* context,
                           std::string support_email, std::function<void()> finished = {});

// The program's export: the machine's request with the secrets of `settings`.
diagnostics::ExportRequest program_diagnostic_request(const Settings& settings);

}  // namespace tvx::ui
