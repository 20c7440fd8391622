// The system's secret store: a libsodium secretbox with a per-user key kept in the
// Secret Service (libsecret) when it answers, else in a private key file.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "core/secret_store.h"

namespace tvx::platform {

struct SecretStoreOptions {
  bool use_keyring = true;                          // try the Secret Service first
  std::chrono::milliseconds keyring_timeout{3000};  // a keyring that does not answer in time is treated as absent
};

// The store for this user: the key is looked up (or made) in the Secret Service when it
// answers, else in the 0600 file "torvaline_secret.key" of data_dir (made on first need,
// data_dir created with its parents).
std::unique_ptr<SecretStore> make_secret_store(std::filesystem::path data_dir, SecretStoreOptions options = {});

// Installs make_secret_store as the process's secret store factory.
void install_secret_store();

}  // namespace tvx::platform
