// A collaboration controller's services as tests and benchmarks run it: nothing
// announced on the network, and the host's private key kept in a file of the data
// folder rather than in the user's keyring.
#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "core/settings.h"
#include "platform/secret_store_linux.h"
#include "ui/cowork/cowork_controller.h"

namespace tvx::testing {

inline ui::CoworkControllerServices quiet_cowork_services(std::shared_ptr<ui::AuthorisationPrompt> authorisation = {}) {
  ui::CoworkControllerServices made;
  made.authorisation = std::move(authorisation);
  made.announce = false;
  const std::filesystem::path data = Settings::get().paths().app_data;
  made.secrets = [data] {
    return std::shared_ptr<SecretStore>(platform::make_secret_store(data, {.use_keyring = false}));
  };
  return made;
}

}  // namespace tvx::testing
