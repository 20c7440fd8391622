// Linux secret store: one random key per user, kept in the Secret Service when a keyring
// answers, else in a 0600 file of the data folder; values sealed with XSalsa20-Poly1305.
// Stored form: SECRET_MARKER + key letter ('k' keyring, 'f' file) + ':' + base64(nonce ‖ box).
#include "platform/secret_store_linux.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <libsecret/secret.h>
#include <sodium.h>
#include <spdlog/spdlog.h>

namespace tvx::platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::string_view KEY_FILE_NAME = "torvaline_secret.key";
constexpr char KEYRING_LETTER = 'k';
constexpr char FILE_LETTER = 'f';
constexpr int BASE64_VARIANT = sodium_base64_VARIANT_ORIGINAL;
constexpr mode_t KEY_FILE_MODE = 0600;
// Time left to a cancelled keyring call to report back before it is abandoned.
constexpr std::chrono::milliseconds CANCEL_GRACE{200};

// A key that wipes itself when it goes.
struct SecretKey {
  std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
  bool present = false;

  SecretKey() = default;
  SecretKey(const SecretKey&) = default;
  SecretKey& operator=(const SecretKey&) = default;
  ~SecretKey() { clear(); }
  void clear() {
    sodium_memzero(bytes.data(), bytes.size());
    present = false;
  }
};

// ---- sealing ---------------------------------------------------------------------

std::string seal(const SecretKey& key, char letter, std::string_view plain) {
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
  randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), box.data(), key.bytes.data());
  std::string encoded(sodium_base64_ENCODED_LEN(box.size(), BASE64_VARIANT), '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), box.data(), box.size(), BASE64_VARIANT);
  encoded.pop_back();  // the terminating NUL
  std::string stored(SECRET_MARKER);
  stored += letter;
  stored += ':';
  return stored + encoded;
}

std::optional<std::string> open_sealed(const SecretKey& key, std::string_view encoded) {
  std::vector<unsigned char> box(encoded.size() / 4 * 3 + 3);
  size_t box_size = 0;
  // No end pointer: anything that is not base64 to the last character is refused.
  if (sodium_base642bin(box.data(), box.size(), encoded.data(), encoded.size(), nullptr, &box_size, nullptr,
                        BASE64_VARIANT) != 0) {
    return std::nullopt;
  }
  if (box_size < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
  std::string plain(box_size - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                 box.data() + crypto_secretbox_NONCEBYTES, box_size - crypto_secretbox_NONCEBYTES,
                                 box.data(), key.bytes.data()) != 0) {
    return std::nullopt;
  }
  return plain;
}

// ---- key file --------------------------------------------------------------------

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void throw_errno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

bool write_all(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool read_all(int fd, unsigned char* data, size_t size) {
  while (size > 0) {
    ssize_t got = ::read(fd, data, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    data += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// Reads the key file when there is one (false when there is none), narrowing wider
// permissions back to 0600. A damaged or unreadable file throws.
bool read_key_file(const fs::path& path, SecretKey& key) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return false;
    throw_errno(errno, "Fichier de clé illisible : " + path.string());
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw_errno(errno, "Fichier de clé illisible : " + path.string());
  if (!S_ISREG(info.st_mode)) throw std::runtime_error("Fichier de clé invalide : " + path.string());
  if ((info.st_mode & 07177) != 0) {  // readable or runnable by more than the owner
    if (::fchmod(fd.get(), KEY_FILE_MODE) != 0) throw_errno(errno, "Droits du fichier de clé : " + path.string());
    spdlog::warn("[Settings] Droits du fichier de clé ramenés à 0600 : {}", path.string());
  }
  if (info.st_size != static_cast<off_t>(key.bytes.size())) {
    throw std::runtime_error("Fichier de clé endommagé : " + path.string());
  }
  SecretKey read;
  if (!read_all(fd.get(), read.bytes.data(), read.bytes.size())) {
    throw std::runtime_error("Fichier de clé illisible : " + path.string());
  }
  key = read;
  key.present = true;
  return true;
}

// The key of the file, made when there is none. A new key goes to a private temporary
// file first and is linked into place, so that no one ever reads a half-written key and
// the loser of a race between two stores reads the winner's key.
void load_or_create_key_file(const fs::path& data_dir, SecretKey& key) {
  const fs::path path = data_dir / KEY_FILE_NAME;
  if (read_key_file(path, key)) return;
  fs::create_directories(data_dir);

  std::string temporary = (data_dir / (std::string(KEY_FILE_NAME) + ".XXXXXX")).string();
  FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));  // O_CREAT | O_EXCL, 0600
  if (fd.get() < 0) throw_errno(errno, "Création du fichier de clé impossible : " + path.string());
  SecretKey fresh;
  randombytes_buf(fresh.bytes.data(), fresh.bytes.size());
  const bool written = ::fchmod(fd.get(), KEY_FILE_MODE) == 0 &&
                       write_all(fd.get(), fresh.bytes.data(), fresh.bytes.size()) && ::fsync(fd.get()) == 0;
  const int write_error = errno;
  const bool linked = written && ::link(temporary.c_str(), path.c_str()) == 0;
  const int link_error = errno;
  ::unlink(temporary.c_str());
  if (!written) throw_errno(write_error, "Écriture du fichier de clé impossible : " + path.string());
  if (linked) {
    // The new name must last as long as the values sealed with the key it holds.
    FileDescriptor folder(::open(data_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
    key = fresh;
    key.present = true;
    return;
  }
  if (link_error != EEXIST) throw_errno(link_error, "Création du fichier de clé impossible : " + path.string());
  if (!read_key_file(path, key)) throw std::runtime_error("Fichier de clé disparu : " + path.string());
}

// ---- keyring ---------------------------------------------------------------------

const SecretSchema* settings_key_schema() {
  static const SecretSchema schema = [] {
    SecretSchema made{};  // the reserved members stay zero
    made.name = "org.torvaline.SettingsKey";
    made.flags = SECRET_SCHEMA_NONE;
    made.attributes[0] = {"application", SECRET_SCHEMA_ATTRIBUTE_STRING};
    made.attributes[1] = {"kind", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return made;
  }();
  return &schema;
}

// One result slot per call. A call abandoned after its deadline frees its slot itself
// if it ever reports.
struct PendingCall {
  GAsyncResult* result = nullptr;
  bool abandoned = false;

  static void on_ready(GObject*, GAsyncResult* result, gpointer data) {
    auto* pending = static_cast<PendingCall*>(data);
    if (pending->abandoned) {
      delete pending;
      return;
    }
    pending->result = G_ASYNC_RESULT(g_object_ref(result));
  }
};

// Runs libsecret's asynchronous calls on a private main context, so that a keyring that
// never answers (or waits on an unlock prompt nobody sees) costs at most the deadline.
class KeyringCalls {
 public:
  explicit KeyringCalls(Clock::time_point deadline)
      : deadline_(deadline), context_(g_main_context_new()), cancellable_(g_cancellable_new()) {
    g_main_context_push_thread_default(context_);
  }
  KeyringCalls(const KeyringCalls&) = delete;
  KeyringCalls& operator=(const KeyringCalls&) = delete;
  ~KeyringCalls() {
    // Lets GDBus run the clean-ups it posted here (signal subscriptions of the proxies
    // just released); this context is never iterated again.
    for (int i = 0; i < 100 && g_main_context_pending(context_); ++i) g_main_context_iteration(context_, FALSE);
    g_main_context_pop_thread_default(context_);
    g_object_unref(cancellable_);
    g_main_context_unref(context_);
  }

  GCancellable* cancellable() const { return cancellable_; }

  // Starts a call with start(callback, data) and returns its result (to unref), or
  // nullptr when it did not come before the deadline; the call is then cancelled.
  template <typename Start>
  GAsyncResult* run(Start&& start) {
    auto* pending = new PendingCall;
    start(&PendingCall::on_ready, pending);
    iterate_until(*pending, deadline_);
    if (!pending->result) {
      g_cancellable_cancel(cancellable_);
      iterate_until(*pending, Clock::now() + CANCEL_GRACE);
    }
    if (!pending->result) {
      pending->abandoned = true;
      return nullptr;
    }
    GAsyncResult* result = pending->result;
    delete pending;
    if (g_cancellable_is_cancelled(cancellable_)) {
      g_object_unref(result);
      return nullptr;
    }
    return result;
  }

 private:
  void iterate_until(const PendingCall& pending, Clock::time_point until) {
    bool expired = false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    GSource* timer = g_timeout_source_new(static_cast<guint>(std::max<decltype(left)>(left, 0)));
    g_source_set_callback(
        timer,
        [](gpointer flag) -> gboolean {
          *static_cast<bool*>(flag) = true;
          return G_SOURCE_REMOVE;
        },
        &expired, nullptr);
    g_source_attach(timer, context_);
    while (!pending.result && !expired) g_main_context_iteration(context_, TRUE);
    g_source_destroy(timer);
    g_source_unref(timer);
  }

  Clock::time_point deadline_;
  GMainContext* context_;
  GCancellable* cancellable_;
};

enum class KeyringAnswer { key, no_key, unavailable };

std::string take_error(GError* error, const char* fallback) {
  if (!error) return fallback;
  std::string message = error->message ? error->message : fallback;
  g_error_free(error);
  return message;
}

// Asks the Secret Service for the settings key; with create, a service that holds none
// gets a new random one. Why it was unavailable goes to reason (it never holds a secret).
KeyringAnswer fetch_keyring_key(SecretKey& key, bool create, std::chrono::milliseconds timeout,
                                std::string& reason) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) {
    reason = "pas de bus de session";
    return KeyringAnswer::unavailable;
  }
  KeyringCalls calls(Clock::now() + timeout);

  GAsyncResult* result = calls.run([&](GAsyncReadyCallback callback, gpointer data) {
    secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, calls.cancellable(), callback, data);
  });
  if (!result) {
    reason = "pas de réponse";
    return KeyringAnswer::unavailable;
  }
  GError* error = nullptr;
  SecretService* service = secret_service_open_finish(result, &error);
  g_object_unref(result);
  if (!service) {
    reason = take_error(error, "service absent");
    return KeyringAnswer::unavailable;
  }
  GHashTable* attributes =
      secret_attributes_build(settings_key_schema(), "application", "torvaline", "kind", "settings-key", nullptr);

  // Returns no_key when the keyring holds no key, unavailable when it holds a damaged one.
  auto lookup = [&]() -> KeyringAnswer {
    GAsyncResult* found = calls.run([&](GAsyncReadyCallback callback, gpointer data) {
      secret_service_lookup(service, settings_key_schema(), attributes, calls.cancellable(), callback, data);
    });
    if (!found) {
      reason = "pas de réponse";
      return KeyringAnswer::unavailable;
    }
    GError* lookup_error = nullptr;
    SecretValue* value = secret_service_lookup_finish(service, found, &lookup_error);
    g_object_unref(found);
    if (!value) {
      if (!lookup_error) return KeyringAnswer::no_key;
      reason = take_error(lookup_error, "recherche refusée");
      return KeyringAnswer::unavailable;
    }
    gsize size = 0;
    const gchar* text = secret_value_get(value, &size);
    SecretKey decoded;
    size_t decoded_size = 0;
    const bool valid = sodium_base642bin(decoded.bytes.data(), decoded.bytes.size(), text, size, nullptr,
                                         &decoded_size, nullptr, BASE64_VARIANT) == 0 &&
                       decoded_size == decoded.bytes.size();
    secret_value_unref(value);
    if (!valid) {
      reason = "clé du trousseau endommagée";
      return KeyringAnswer::unavailable;
    }
    key = decoded;
    key.present = true;
    return KeyringAnswer::key;
  };

  KeyringAnswer answer = lookup();
  if (answer == KeyringAnswer::no_key && create) {
    SecretKey fresh;
    randombytes_buf(fresh.bytes.data(), fresh.bytes.size());
    std::string text(sodium_base64_ENCODED_LEN(fresh.bytes.size(), BASE64_VARIANT), '\0');
    sodium_bin2base64(text.data(), text.size(), fresh.bytes.data(), fresh.bytes.size(), BASE64_VARIANT);
    SecretValue* value = secret_value_new(text.c_str(), -1, "text/plain");
    sodium_memzero(text.data(), text.size());
    GAsyncResult* stored = calls.run([&](GAsyncReadyCallback callback, gpointer data) {
      secret_service_store(service, settings_key_schema(), attributes, SECRET_COLLECTION_DEFAULT,
                           "Torvaline settings key", value, calls.cancellable(), callback, data);
    });
    secret_value_unref(value);
    if (!stored) {
      reason = "pas de réponse";
      answer = KeyringAnswer::unavailable;
    } else {
      GError* store_error = nullptr;
      const bool saved = secret_service_store_finish(service, stored, &store_error);
      g_object_unref(stored);
      if (saved) {
        // Read back: when two programs made a key at once, the one kept is the last stored.
        answer = lookup();
        if (answer == KeyringAnswer::no_key) {
          reason = "clé non conservée";
          answer = KeyringAnswer::unavailable;
        }
      } else {
        reason = take_error(store_error, "enregistrement refusé");
        answer = KeyringAnswer::unavailable;
      }
    }
  }
  g_hash_table_unref(attributes);
  g_object_unref(service);
  return answer;
}

// ---- the store -------------------------------------------------------------------

class LinuxSecretStore final : public SecretStore {
 public:
  LinuxSecretStore(fs::path data_dir, SecretStoreOptions options)
      : data_dir_(std::move(data_dir)), options_(options), sodium_ready_(sodium_init() >= 0) {}

  std::string protect(std::string_view plain) override {
    if (plain.empty()) return {};
    std::lock_guard lock(mutex_);
    if (!sodium_ready_) throw std::runtime_error("Chiffrement indisponible (libsodium)");
    if (keyring_key(true)) return seal(keyring_key_, KEYRING_LETTER, plain);
    if (!file_key_.present) load_or_create_key_file(data_dir_, file_key_);
    return seal(file_key_, FILE_LETTER, plain);
  }

  std::optional<std::string> unprotect(std::string_view stored) override {
    try {
      if (!is_protected(stored)) return std::string(stored);
      std::lock_guard lock(mutex_);
      if (!sodium_ready_) return std::nullopt;
      const std::string_view rest = stored.substr(SECRET_MARKER.size());
      if (rest.size() < 2 || rest[1] != ':') return std::nullopt;
      const SecretKey* key = nullptr;
      if (rest[0] == KEYRING_LETTER && keyring_key(false)) key = &keyring_key_;
      if (rest[0] == FILE_LETTER && file_key_for_reading()) key = &file_key_;
      if (!key) return std::nullopt;
      return open_sealed(*key, rest.substr(2));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  bool uses_keyring() override {
    std::lock_guard lock(mutex_);
    return keyring_key(true);
  }

 private:
  enum class KeyringState { untried, no_key, absent, ready };

  // The key kept in the Secret Service, asked for once; a keyring that answered without
  // a key is asked again only to make one. Caller holds mutex_.
  bool keyring_key(bool create) {
    if (!options_.use_keyring || keyring_state_ == KeyringState::absent) return false;
    if (keyring_state_ == KeyringState::ready) return true;
    if (keyring_state_ == KeyringState::no_key && !create) return false;
    std::string reason;
    switch (fetch_keyring_key(keyring_key_, create, options_.keyring_timeout, reason)) {
      case KeyringAnswer::key: keyring_state_ = KeyringState::ready; return true;
      case KeyringAnswer::no_key: keyring_state_ = KeyringState::no_key; return false;
      case KeyringAnswer::unavailable: break;
    }
    keyring_state_ = KeyringState::absent;
    spdlog::info("[Settings] Trousseau indisponible, clé locale utilisée");
    spdlog::debug("[Settings] Trousseau : {}", reason);
    return false;
  }

  // The file key for reading only: a missing or damaged file is no key, and none is made.
  bool file_key_for_reading() {
    if (file_key_.present) return true;
    try {
      return read_key_file(data_dir_ / KEY_FILE_NAME, file_key_);
    } catch (const std::exception&) {
      return false;
    }
  }

  const fs::path data_dir_;
  const SecretStoreOptions options_;
  const bool sodium_ready_;
  std::mutex mutex_;
  KeyringState keyring_state_ = KeyringState::untried;
  SecretKey keyring_key_;
  SecretKey file_key_;
};

}  // namespace

std::unique_ptr<SecretStore> make_secret_store(std::filesystem::path data_dir, SecretStoreOptions options) {
  return std::make_unique<LinuxSecretStore>(std::move(data_dir), options);
}

void install_secret_store() {
  install_secret_store_factory([](const std::filesystem::path& data_dir) -> std::shared_ptr<SecretStore> {
    return make_secret_store(data_dir);
  });
}

}  // namespace tvx::platform
