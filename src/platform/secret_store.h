// Protection of the secrets kept in the machine settings (device passwords, access
// tokens): they are stored encrypted with a per-user key, never as plain text.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::platform {

// Marker that begins every protected value.
inline constexpr std::string_view SECRET_MARKER = "tvxsec1:";

// Whether a stored value is a protected text (as opposed to a plain legacy value).
bool is_protected(std::string_view stored);

// Any thread may call a store; calls are serialised inside it. The first call that
// needs the key may wait for the keyring, at most SecretStoreOptions::keyring_timeout.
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

  // Whether new values are protected with the key kept in the Secret Service (rather
  // than the key file). Asks the keyring on first use, like protect() would.
  virtual bool uses_keyring() = 0;
};

struct SecretStoreOptions {
  bool use_keyring = true;                          // try the Secret Service first
  std::chrono::milliseconds keyring_timeout{3000};  // a keyring that does not answer in time is treated as absent
};

// The store for this user: the key is looked up (or made) in the Secret Service when it
// answers, else in the 0600 file "torvaline_secret.key" of data_dir (made on first need,
// data_dir created with its parents).
std::unique_ptr<SecretStore> make_secret_store(std::filesystem::path data_dir, SecretStoreOptions options = {});

}  // namespace tvx::platform
