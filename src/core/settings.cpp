/*
 * Loads, saves and publishes the machine settings. Constructing the object fills in defaults and
 * publishes them, load() then overwrites the fields one by one from the JSON file, and save()
 * writes them back through the same field table. The GUI thread edits the live fields, while other
 * threads see only the deep copy that publish() swaps in, so a change stays invisible to them
 * until the next publish. Three members carry the outcome of a load to later saves: the secrets
 * that could not be read, the request to move the file aside, and the block on overwriting it.
 */
#include "core/settings.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <new>
#include <typeinfo>

#include <cxxabi.h>
#include <pwd.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include "core/atomic_writer.h"
#include "core/gui_thread.h"
#include "core/models/json_reader.h"
#include "core/secret_store.h"
#include "core/settings_file.h"

namespace tvx {
namespace fs = std::filesystem;

using settings_file::deep_copy;
using settings_file::default_shortcuts;
using settings_file::Field;
using settings_file::file_fields;
using settings_file::new_token;
using settings_file::read_whole_file;
using settings_file::SecretContext;

// ---------------------------------------------------------------- paths

namespace {

std::string env(const char* name) {
  // A variable that is unset and one set to nothing both come back as an empty text, which the
  // callers below treat as not set.
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

fs::path home_dir() {
  if (std::string home = env("HOME"); !home.empty()) return home;
  // getpwuid returns null when the user has no account entry, hence the last resort of the working
  // folder.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return fs::current_path();
}

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
fs::path user_data_dir() {
  fs::path xdg = env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.is_absolute()) return xdg;
  return home_dir() / ".local" / "share";
}

fs::path program_dir() {
  std::error_code error;
  // On Linux this link leads to the running executable, so the result is its folder wherever the
  // program was started from.
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : exe.parent_path();
}

// Copies a settings file kept beside the program by older versions, once.
void migrate_legacy_settings(const SettingsPaths& paths) {
  std::error_code error;
  // An existing settings file ends the migration at once, so an old copy beside the program never
  // replaces newer settings.
  if (fs::is_regular_file(paths.settings_path, error) || !fs::is_regular_file(paths.legacy_settings_path, error)) {
    return;
  }
  fs::create_directories(paths.app_data, error);
  if (error) return;
  fs::copy_file(paths.legacy_settings_path, paths.settings_path, fs::copy_options::skip_existing, error);
  if (error) return;
  // The copy keeps the legacy file's time and permissions.
  if (auto time = fs::last_write_time(paths.legacy_settings_path, error); !error) {
    fs::last_write_time(paths.settings_path, time, error);
  }
  if (auto status = fs::status(paths.legacy_settings_path, error); !error) {
    fs::permissions(paths.settings_path, status.permissions(), error);
  }
}

std::string now_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The format gives 15 characters and a terminator, well within the buffer. Its resolution is one
  // second, so two calls can return the same text.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d_%H%M%S", &local);
  return text;
}

}  // namespace

SettingsPaths SettingsPaths::for_data_dir(const fs::path& app_data) {
  return {app_data, app_data / Settings::FILE_NAME, program_dir() / Settings::FILE_NAME};
}

const SettingsPaths& default_settings_paths() {
  static const SettingsPaths paths = [] {
    // The override is the data folder itself: with /srv/show the file is
    // /srv/show/torvaline_settings.json, with no "Torvaline" folder added.
    std::string override_dir = env("TVX_DATA_DIR");
    return SettingsPaths::for_data_dir(override_dir.empty() ? user_data_dir() / "Torvaline" : fs::path(override_dir));
  }();
  return paths;
}

fs::path get_log_dir() { return user_data_dir() / "Torvaline" / "logs"; }

// ---------------------------------------------------------------- the object

Settings::Settings(SettingsPaths paths, std::shared_ptr<SecretStore> secrets)
    : paths_(std::move(paths)), secrets_(std::move(secrets)) {
  auto output = std::make_shared<AudioOutput>();
  output->name = DEFAULT_AUDIO_OUTPUT_NAME;
  output->device_index = -1;
  output->num_channels = 2;
  audio_outputs = {output};

  auto screen = std::make_shared<VideoOutput>();
  screen->name = DEFAULT_SCREEN_NAME;
  screen->screen_index = 1;
  video_outputs = {screen};

  auto surface = std::make_shared<VideoSurface>();
  surface->name = DEFAULT_SURFACE_NAME;
  // Records refer to each other by id, so the screen has to exist before the surface can name it,
  // as the audio output must before the patch below.
  surface->output_id = screen->id;
  surface->surf_w = 1920;
  surface->surf_h = 1080;
  video_surfaces = {surface};

  // The index is the patch channel minus one and ch counts from 1: patch channel 1 sounds on
  // output channel 1, patch channel 2 on output channel 2.
  audio_patch[0] = {{output->id, 1}};
  audio_patch[1] = {{output->id, 2}};

  for (int n = 1; n <= 6; ++n) {
    auto patch = std::make_shared<OscPatch>(n);
    if (n > 1) {  // blank slots, not in use
      patch->name.clear();
      patch->interface = "none";
      patch->destination.clear();
    }
    osc_patches.push_back(patch);
  }
  for (int n = 1; n <= 10; ++n) {
    pjlink_targets.push_back(std::make_shared<PJLinkTarget>(n));
    visca_targets.push_back(std::make_shared<ViscaTarget>(n));
    onvif_targets.push_back(std::make_shared<OnvifTarget>(n));
    mqtt_brokers.push_back(std::make_shared<MqttBroker>(n));
    auto console = std::make_shared<MidiTcpPatch>(n);
    console->name.clear();
    midi_tcp_patches.push_back(console);
  }
  shortcuts = default_shortcuts();
  // Publishing the defaults here means published() is not null once the object exists, even while
  // load() is still running. It also ties construction to the GUI thread, which publish() asserts.
  publish();
}

Settings::Settings(SnapshotTag, const Settings& live)
    : SettingsValues(deep_copy(live)), paths_(live.paths_), secrets_(live.secrets_), snapshot_(true) {
  // Link each copied record to the live record it came from.
  const SettingsValues& copy = *this;
  const SettingsValues& source = live;
  // Pairs records by position, which relies on deep_copy keeping the order and length of each
  // list. The map holds shared pointers, so a live record removed from its list after the snapshot
  // still exists when it is looked up here.
  auto link = [this](const auto& copied, const auto& original) {
    for (std::size_t i = 0; i < copied.size(); ++i) _originaux[copied[i].get()] = original[i];
  };
  link(copy.audio_outputs, source.audio_outputs);
  link(copy.video_outputs, source.video_outputs);
  link(copy.video_surfaces, source.video_surfaces);
  link(copy.video_inputs, source.video_inputs);
  link(copy.audio_inputs, source.audio_inputs);
  link(copy.osc_patches, source.osc_patches);
  link(copy.pjlink_targets, source.pjlink_targets);
  link(copy.visca_targets, source.visca_targets);
  link(copy.onvif_targets, source.onvif_targets);
  link(copy.mqtt_brokers, source.mqtt_brokers);
  link(copy.midi_tcp_patches, source.midi_tcp_patches);
  publish();
}

Settings::~Settings() = default;

Settings& Settings::get() {
  // Only the pointer is atomic; creation takes no lock. The first call must therefore be made on
  // the GUI thread, before other threads ask for the settings.
  static std::atomic<Settings*> instance{nullptr};
  static std::unique_ptr<Settings> owner;
  if (Settings* settings = instance.load(std::memory_order_acquire)) return *settings;
  owner = std::make_unique<Settings>();
  // Stored before loading: whatever asks for the settings while they load gets this one.
  instance.store(owner.get(), std::memory_order_release);
  owner->load();
  return *owner;
}

SecretStore& Settings::secrets() {
  // Made on first need and then kept, so settings that hold no secret need not open the user's
  // store.
  if (!secrets_) secrets_ = make_user_secret_store(paths_.app_data);
  return *secrets_;
}

std::shared_ptr<const SettingsValues> Settings::published() const {
  return published_.load(std::memory_order_acquire);
}

void Settings::publish() {
  assert_gui_thread("Settings::publish");
  // The deep copy cuts the link with the live records: later edits do not reach readers, and a
  // reader still holding the previous copy keeps it alive. Listeners run after the swap, so
  // published() already gives them the new values.
  published_.store(std::make_shared<const SettingsValues>(deep_copy(*this)), std::memory_order_release);
  published_listeners_.notify();
}

Subscription Settings::when_published(std::function<void()> listener) {
  return published_listeners_.add(std::move(listener));
}

bool Settings::move_file_aside() {
  fs::path aside = paths_.settings_path;
  aside += ".bad-" + now_stamp();
  std::error_code error;
  // rename replaces an existing target on POSIX, so a free name is sought first. A second file set
  // aside within the same second gets the suffix "-2", the next one "-3".
  for (int n = 2; fs::exists(aside, error); ++n) {
    aside = paths_.settings_path;
    aside += ".bad-" + now_stamp() + "-" + std::to_string(n);
  }
  fs::rename(paths_.settings_path, aside, error);
  if (error) {
    // From here on save() refuses to write, since writing would destroy the only copy of the
    // operator's file.
    file_blocked_ = true;
    spdlog::error("[Settings] Fichier de réglages illisible et impossible à mettre de côté ({}) : il ne sera pas "
                  "écrasé",
                  error.message());
    return false;
  }
  spdlog::warn("[Settings] Fichier de réglages illisible mis de côté : {}", aside.string());
  return true;
}

void Settings::move_unreadable_file_aside(const std::string& reason) {
  spdlog::warn("[Settings] Erreur chargement: {}", reason);
  (void)move_file_aside();
}

void Settings::load() {
  assert_gui_thread("Settings::load");
  migrate_legacy_settings(paths_);
  std::error_code error;
  if (fs::is_regular_file(paths_.settings_path, error)) {
    // The store is passed as a function, so it is made only if a field asks for it during the
    // reading.
    SecretContext ctx{[this]() -> SecretStore& { return secrets(); }, &unreadable_secrets_, false};
    try {
      const Json data = parse_json(read_whole_file(paths_.settings_path));
      if (!data.is_object()) throw std::runtime_error("le fichier ne contient pas un objet JSON");
      RecordReader reader(data);
      // A named object, so that it lasts for the whole loop; an unnamed temporary would be gone
      // before the first field is read.
      const LenientReading lenient;
      for (const Field& field : file_fields()) {
        // One value that cannot be read costs its own field only, which takes the
        // default of a missing key; the rest of the file is read.
        const auto unreadable = [&](const std::string& why) {
          spdlog::warn("[Settings] Valeur illisible pour la clé \"{}\" ({}) : valeur par défaut", field.key, why);
          // Should this second reading throw as well, the exception leaves the inner handlers and
          // the outer ones give up on the whole file.
          field.read(*this, nullptr, ctx);
          // The first save would replace the operator's value with the default: the
          // file as it stands is kept aside before that.
          aside_before_save_ = true;
        };
        try {
          field.read(*this, reader.find(field.key), ctx);
        } catch (const std::bad_alloc&) {
          // Memory exhaustion is not the fault of one value: it is passed on to the outer handler,
          // which abandons the file. This clause has to precede the one for std::exception, its
          // base class.
          throw;
        } catch (const ValueError& e) {
          unreadable(e.under(field.key));
        } catch (const std::exception& e) {
          unreadable(e.what());
        }
      }
    } catch (const std::bad_alloc&) {
      move_unreadable_file_aside("mémoire insuffisante");
    } catch (const std::exception& e) {
      move_unreadable_file_aside(e.what());
    }
  }
  // Every machine gets its assistant token once; one that cannot be read here is kept.
  // Loading never writes the file: the token goes in with the next save.
  if (mcp_server_token.empty() && !unreadable_secrets_.contains("mcp_server_token")) mcp_server_token = new_token();
  // Runs whether the file was read, damaged or absent, so other threads get the final fields, the
  // new token included.
  publish();
}

std::optional<std::string> Settings::save() {
  assert_gui_thread("Settings::save");
  // Reported as a success, so code handed a snapshot can call save() without a special case.
  if (snapshot_) return std::nullopt;
  try {
    // If the file has disappeared since the load there is nothing left to preserve, and the save
    // goes on.
    if (std::error_code missing; aside_before_save_ && fs::exists(paths_.settings_path, missing)) {
      spdlog::warn("[Settings] Des valeurs du fichier de réglages étaient illisibles : il est mis de côté avant "
                   "d'être récrit");
      (void)move_file_aside();
    }
    aside_before_save_ = false;
    // Covers a failed move just above as well as one during the load. The flag stays set, so later
    // saves fail here too.
    if (file_blocked_) throw std::runtime_error("le fichier de réglages illisible n'a pas pu être mis de côté");
    SecretContext ctx{[this]() -> SecretStore& { return secrets(); }, &unreadable_secrets_, false};
    Json data = new_record(file_fields().size());
    // All values are built in memory first: if one cannot be written, for instance a secret
    // without a key, the exception comes before anything is written to the settings path.
    for (const Field& field : file_fields()) put(data, field.key, field.write(*this, ctx));
    fs::create_directories(paths_.app_data);
    write_atomically(paths_.settings_path, data.dump(2, ' ', true));
  } catch (const std::exception& e) {
    spdlog::warn("[Settings] Erreur sauvegarde: {}", e.what());
    return std::string(e.what());
  }
  // Reached only after a successful write. When the save fails, other threads keep the earlier
  // values although the live fields have already changed.
  publish();
  return std::nullopt;
}

// ---------------------------------------------------------------- diagnostics

void debug_log(std::string_view context) {
  // Reads the published copy rather than the live field, because this function may run on any
  // thread.
  if (!Settings::get().published()->debug_mode) return;
  std::string description = "aucune exception en cours";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      // Rethrowing is the way to get at the type and message of an exception known only by its
      // pointer; one not derived from std::exception ends in the catch-all below.
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      int status = 0;
      // The demangled name is allocated with malloc and must be released with free. On failure the
      // pointer is null, the raw type name is used, and free does nothing.
      char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
      description = std::string(status == 0 && name ? name : typeid(e).name()) + ": " + e.what();
      std::free(name);
    } catch (...) {
      description = "exception inconnue";
    }
  }
  spdlog::error("{}\n{}", context, description);
}

}  // namespace tvx
