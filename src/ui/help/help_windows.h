// The factory of the "?" menu's windows that the program gives the main window
// (PanelFactories::help): each window built over the links' parent, run modally.
#pragma once

#include <memory>

#include "ui/panels/panel_interfaces.h"

namespace tvx::ui {

// GUI thread. The show gives the settings and the OSC server of that moment.
std::unique_ptr<HelpWindowInterface> make_help_window(HelpWindowKind kind, ShowSession& session,
                                                      const HelpWindowLinks& links);

}  // namespace tvx::ui
