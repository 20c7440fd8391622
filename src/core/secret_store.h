// Protection of the secrets kept in the machine settings (device passwords, access
// tokens): they are stored encrypted with a per-user key, never as plain text. The
// core sees only this interface; the program installs the system's implementation.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// Marker that begins every protected value.
inline constexpr std::string_view SECRET_MARKER = "tvxsec1:";

// Whether a stored value is a protected text (as opposed to a plain legacy value).
bool is_protected(std::string_view stored);

// Any thread may call a store; calls are serialised inside it. The first call that
// needs the key may wait for the key's keeper (a keyring), within a bound of its own.
class SecretStore {
 public:
  virtual ~SecretStore() = default;

  // The protected text of a plain value ("" stays ""). Throws std::runtime_error when
  // no key can be had: the caller then refuses to save rather than write the secret in clear.
  virtual std::string protect(std::string_view plain) = 0;

  // A text without the marker is a plain legacy value and comes back unchanged; a
  // protected text comes back decrypted, or nullopt when it cannot be (wrong key,
  // damaged, key unavailable). Never throws.
  virtual std::optional<std::string> unprotect(std::string_view stored) = 0;

  // Whether new values are protected with the key kept in the system's keyring (rather
  // than the key file). Asks the keyring on first use, like protect() would.
  virtual bool uses_keyring() = 0;
};

// Makes the user's store for a data folder. Installed once by the program at start
// (GUI thread, before the settings load); without one, every store refuses to protect
// and reads protected values as unreadable, so nothing is ever written in clear.
using SecretStoreFactory = std::function<std::shared_ptr<SecretStore>(const std::filesystem::path& data_dir)>;
void install_secret_store_factory(SecretStoreFactory factory);
std::shared_ptr<SecretStore> make_user_secret_store(const std::filesystem::path& data_dir);

}  // namespace tvx
