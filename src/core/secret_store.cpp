/*
 * Hands out the store that encrypts the machine's secrets without knowing which system provides
 * it. make_user_secret_store runs the factory installed at start, and falls back on a store that
 * refuses to protect when there is no factory or the factory returns null.
 */
#include "core/secret_store.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace tvx {
namespace {

// Without the system's store nothing can be protected, and nothing protected read.
class NoSecretStore final : public SecretStore {
 public:
  std::string protect(std::string_view plain) override {
    if (plain.empty()) return {};
    throw std::runtime_error("aucun coffre à secrets n'est installé");
  }
  std::optional<std::string> unprotect(std::string_view stored) override {
    if (!is_protected(stored)) return std::string(stored);
    return std::nullopt;
  }
  bool uses_keyring() override { return false; }
};

std::mutex factory_mutex;
SecretStoreFactory installed_factory;

}  // namespace

bool is_protected(std::string_view stored) { return stored.starts_with(SECRET_MARKER); }

void install_secret_store_factory(SecretStoreFactory factory) {
  std::lock_guard lock(factory_mutex);
  installed_factory = std::move(factory);
}

std::shared_ptr<SecretStore> make_user_secret_store(const std::filesystem::path& data_dir) {
  SecretStoreFactory factory;
  {
    // The factory is copied under the lock and run after its release, so a slow one holds up no
    // other caller.
    std::lock_guard lock(factory_mutex);
    factory = installed_factory;
  }
  if (factory) {
    if (auto store = factory(data_dir)) return store;
  }
  return std::make_shared<NoSecretStore>();
}

}  // namespace tvx
