// The library and active-media panels as the main window takes them: each made with
// the open show, following it by subscription.
#pragma once

#include <memory>

#include "ui/panels/panel_interfaces.h"

namespace tvx::ui {

class Prompts;

std::unique_ptr<CueListLibraryPanelInterface> make_cuelist_library_panel(ShowSession& session, Prompts& prompts);
std::unique_ptr<ActiveMediaPanelInterface> make_active_media_panel(ShowSession& session);

}  // namespace tvx::ui
