// One collaborator's machine for the remote routing sessions: its own settings folder
// (so its own known hosts, and no token of another collaborator), its open show and
// its collaboration controller, which the test makes.
#pragma once

#include <memory>

#include "core/settings.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/cowork/cowork_controller.h"

namespace tvx::testing {

struct RoutingCollaborator {
  TempFolder folder{"tvx-collaborator"};
  Settings settings{SettingsPaths::for_data_dir(folder.path())};
  std::unique_ptr<ShowSession> session;
  BareCoworkWindow window;
  std::unique_ptr<ui::CoworkController> controller;
  std::shared_ptr<test::ScriptedPrompts> prompts = std::make_shared<test::ScriptedPrompts>();
};

}  // namespace tvx::testing
