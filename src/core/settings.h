// The machine settings: the one object per process that describes this computer and
// its operator's preferences (outputs, patch, surfaces, inputs, device slots, servers,
// console state, shortcuts), kept in "torvaline_settings.json" in the data folder.
//
// Threads: the GUI thread owns Settings. Only the GUI thread reads or writes its
// fields, loads, saves, snapshots and restores it. Worker and audio threads never
// touch the live object: they read published(), an immutable deep copy that the
// owner republishes after every load, save, restore and import (and by publish()
// after a change it does not save yet).
#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/record.h"
#include "core/settings_records.h"
#include "core/settings_surface.h"
#include "core/subscription.h"

namespace tvx {

class SecretStore;

template <class R>
using RecordList = std::vector<std::shared_ptr<R>>;

inline constexpr int PATCH_CHANNELS = 10;
// Records read per list of the settings file (outputs, surfaces, inputs): far above
// any machine, and a bound on what a damaged file can make the program hold.
inline constexpr std::size_t MAX_SETTINGS_RECORDS = 1000;

// Where a patch channel sounds: a channel (from 1) of an audio output.
struct PatchDestination {
  std::string output_id;
  int ch = 1;
  friend bool operator==(const PatchDestination&, const PatchDestination&) = default;
};

// Every saved setting, in the order of the settings file. Records in lists are
// shared objects, so that a cancel restores them in place.
struct SettingsValues {
  // Interface and rendering
  std::string theme = "dark";  // "dark", "day" or "grey"
  std::string language = "fr";
  bool gpu_rendering = true;
  bool cuelist_drag_locked = false;
  bool click_sets_playhead = false;
  bool timeline_visible = false;
  bool timeline_cumulative = true;

  // Autosave, collaboration and playback
  bool autosave_enabled = false;
  double autosave_delay_s = 15.0;
  OrderedMap<std::string> cowork_perms;  // "tok:" + a client token's SHA-256 to "view", "control" or "edit"
  // Joined hosts: certificate fingerprint (hexadecimal) to the token that host issued.
  // Secret: protected in the file, never logged.
  OrderedMap<std::string> cowork_tokens;
  // This installation's identifier, shown to the hosts it joins; made once.
  std::string cowork_installation;
  bool tremble_enabled = false;
  double tremble_time = 0.5;
  std::string stop_all_mode = "immediate";  // or "fade_out"
  double stop_all_fade_time = 2.0;

  // Audio
  int audio_output_index = -1;   // older single-device layout, kept as read
  std::string audio_output_name;  // likewise
  RecordList<AudioOutput> audio_outputs;
  std::array<std::vector<PatchDestination>, PATCH_CHANNELS> audio_patch;  // index: channel - 1
  std::array<std::string, PATCH_CHANNELS> patch_names;
  int audio_channels = 2;  // older layout
  // Budget of the decoded-audio cache (whole short files, heads of long ones), in MiB.
  int audio_cache_mb = 500;

  // Video and live inputs
  RecordList<VideoOutput> video_outputs;
  RecordList<VideoSurface> video_surfaces;
  RecordList<VideoInputDef> video_inputs;
  RecordList<AudioInputDef> audio_inputs;

  // Device slots (fixed lengths)
  RecordList<OscPatch> osc_patches;
  RecordList<PJLinkTarget> pjlink_targets;
  RecordList<ViscaTarget> visca_targets;
  RecordList<OnvifTarget> onvif_targets;
  RecordList<MqttBroker> mqtt_brokers;
  RecordList<MidiTcpPatch> midi_tcp_patches;

  // Incoming and default OSC
  std::string osc_default_host = "127.0.0.1";
  int osc_default_port = 53025;
  bool osc_server_enabled = false;
  bool osc_server_autostart = false;
  int osc_server_port = 53026;
  bool osc_tcp_enabled = false;
  std::string osc_server_interface = "127.0.0.1";

  // Windows and test pattern
  std::array<int, 2> prefs_dialog_size{0, 0};
  std::string mire_pattern = "dark";

  // MIDI and output console
  std::string midi_default_port;
  std::array<std::string, 4> midi_output_ports;
  std::array<std::string, 4> midi_input_ports;
  OrderedMap<double> mixer_gains;          // "master", "1".."10" to a linear gain 0..1
  OrderedMap<int> mixer_midi_assignments;  // "0".."10" to a control number 0..127

  // Assistant server
  bool mcp_server_enabled = false;
  bool mcp_server_autostart = false;
  bool mcp_allow_transport = false;  // the assistant may start and stop playback
  int mcp_server_port = 53020;
  std::string mcp_server_interface = "127.0.0.1";
  std::string mcp_server_token;  // 64 lowercase hexadecimal characters once made

  // Recent projects and shortcuts
  std::vector<std::string> recent_projects;  // newest first
  OrderedMap<std::string> shortcuts;         // action to key sequences ("A;Ctrl+B")
  OrderedMap<Json> midi_shortcuts;           // action to {"type", "channel", "number"}

  // Diagnostics
  bool debug_mode = false;
  bool usage_stats_enabled = true;
  // The user's answer to the start window's usage question: "oui", "non", or "" (not
  // asked yet). Only "oui" lets the usage signal leave.
  std::string usage_stats_consent;

  const std::vector<PatchDestination>& patch_channel(int channel) const {
    return audio_patch.at(static_cast<std::size_t>(channel - 1));
  }
};

// A field of SettingsValues by its name in the settings file, with the copy of its
// value from one object to another.
struct SettingsField {
  std::string_view key;
  void (*copy)(SettingsValues& to, const SettingsValues& from);
};

template <auto Member>
void copy_setting(SettingsValues& to, const SettingsValues& from) {
  to.*Member = from.*Member;
}

// Where the machine's files live.
struct SettingsPaths {
  std::filesystem::path app_data;              // the data folder
  std::filesystem::path settings_path;         // its "torvaline_settings.json"
  std::filesystem::path legacy_settings_path;  // beside the program, from older versions

  static SettingsPaths for_data_dir(const std::filesystem::path& app_data);
};

// The process's paths, worked out once: TVX_DATA_DIR when set and not empty, else
// "Torvaline" in the user's data folder ($XDG_DATA_HOME, or ~/.local/share).
const SettingsPaths& default_settings_paths();

// The log folder ("Torvaline/logs" in the user's data folder, whatever TVX_DATA_DIR
// says); not created here.
std::filesystem::path get_log_dir();

// An error the preferences show to the operator (portable export and import).
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an import of a portable export would do, found without changing anything.
struct PortableCheck {
  // A setting the file gives in the wrong kind or out of its range: kept as it is.
  std::vector<std::string> rejected;
  // A change of how a server is reachable (enabled, autostart, interface) or of whether
  // the assistant may drive playback, in the order of the settings file: key, current
  // value, value of the file, as JSON texts.
  struct Change {
    std::string key, current, proposed;
  };
  std::vector<Change> exposure;
};

// Where a component reads the machine settings it needs (any thread); the program's
// default reads the published settings, a test injects its own values.
using SettingsProvider = std::function<std::shared_ptr<const SettingsValues>()>;

class Settings : public SettingsValues {
 public:
  static constexpr std::string_view FILE_NAME = "torvaline_settings.json";
  // The names of the records a fresh settings object makes, stored as written.
  static constexpr std::string_view DEFAULT_AUDIO_OUTPUT_NAME = "Sortie LR";
  static constexpr std::string_view DEFAULT_SCREEN_NAME = "Écran par défaut";
  static constexpr std::string_view DEFAULT_SURFACE_NAME = "Surface principale";
  static constexpr std::string_view MARQUEUR_GPU_DEFAUT = "gpu_defaut_2026_10";
  static constexpr int EXPORT_FORMAT_VERSION = 1;
  static constexpr std::string_view EXPORT_MARKER = "_torvaline_settings_export";
  static constexpr std::array<std::string_view, 29> PORTABLE_FIELDS{
      "theme", "language", "gpu_rendering", "cuelist_drag_locked", "click_sets_playhead",
      "timeline_visible", "timeline_cumulative", "autosave_enabled", "autosave_delay_s",
      "tremble_enabled", "tremble_time", "stop_all_mode", "stop_all_fade_time", "patch_names",
      "osc_default_host", "osc_default_port", "osc_server_enabled", "osc_server_autostart",
      "osc_server_port", "osc_tcp_enabled", "osc_server_interface", "midi_default_port",
      "mcp_server_enabled", "mcp_server_autostart", "mcp_allow_transport", "mcp_server_port",
      "mcp_server_interface", "mixer_gains", "mixer_midi_assignments"};
  // Fields a cancel of the preferences leaves alone: restaurer copies exactly these
  // from the live object, so adding a line here is all a new such field needs.
#define TVX_KEPT(name) SettingsField{#name, &copy_setting<&SettingsValues::name>}
  static constexpr std::array HORS_ANNULATION{
      TVX_KEPT(mixer_gains),     TVX_KEPT(mixer_midi_assignments), TVX_KEPT(prefs_dialog_size),
      TVX_KEPT(recent_projects), TVX_KEPT(mcp_server_token),       TVX_KEPT(cowork_perms),
      TVX_KEPT(cowork_tokens),   TVX_KEPT(cowork_installation), TVX_KEPT(usage_stats_consent)};
#undef TVX_KEPT

  // The process's settings, created and loaded by the first call (on the GUI thread,
  // at start). Later calls return the same object from any thread.
  static Settings& get();

  // A settings object holding the defaults; nothing is read or written. Secrets are
  // protected by the given store, or by the user's own (made on first need).
  explicit Settings(SettingsPaths paths = default_settings_paths(),
                    std::shared_ptr<SecretStore> secrets = nullptr);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Fills the object from the settings file. Never throws. A value that cannot be
  // read gives its field the default of a missing key, with a warning naming the key;
  // a list element that is no record is left out (a slot becomes an empty one). A file
  // that cannot be read at all (not JSON, not an object, too large, memory exhausted)
  // is moved aside as "torvaline_settings.json.bad-<date-time>" (never to be
  // overwritten), what was read before the fault is kept and the rest stays default.
  // Loading never writes the file: a value it makes (the assistant token) is written
  // by the next save, which first moves aside a file whose values were not all read.
  void load();

  // Writes every setting atomically. Returns the error text on failure (also logged);
  // nothing on success. A snapshot's save writes nothing.
  [[nodiscard]] std::optional<std::string> save();

  // Any thread: the settings as last published.
  std::shared_ptr<const SettingsValues> published() const;
  // GUI thread: publishes the current fields to the other threads.
  void publish();
  // GUI thread: `listener` runs on the GUI thread after each publish, until the handle
  // goes (what prepared a picture ahead of its GO from the settings looks again).
  [[nodiscard]] Subscription when_published(std::function<void()> listener);

  // Writes the settings that do not depend on this machine's hardware. Passwords,
  // passcodes and the token stay out of the file, which only its owner can read.
  // Throws SettingsError.
  void export_portable(const std::filesystem::path& path) const;
  // Reads an export, checks it whole, then applies it in one step and saves. A setting
  // of the wrong kind or range keeps its value and is named in the result; a damaged
  // record refuses the whole file. With `keep_exposure` the server exposure settings
  // (PortableCheck::exposure) keep their values. Throws SettingsError with a text for
  // the operator; on error nothing has changed.
  PortableCheck import_portable(const std::filesystem::path& path, bool keep_exposure = false);
  // What import_portable would do with that file; changes nothing. Throws as it does.
  PortableCheck check_portable(const std::filesystem::path& path) const;

  // A detached deep copy for the preferences' cancel; its save writes nothing.
  std::unique_ptr<Settings> instantane() const;
  // Puts this object back into the state of a snapshot, in place (records and
  // containers keep their identity), except the fields of HORS_ANNULATION.
  void restaurer(const Settings& snap);

  bool is_snapshot() const { return snapshot_; }
  const SettingsPaths& paths() const { return paths_; }

 private:
  struct SnapshotTag {};
  Settings(SnapshotTag, const Settings& live);

  SecretStore& secrets();
  void move_unreadable_file_aside(const std::string& reason);
  // The file's values over a copy of this object's, each checked; throws SettingsError.
  SettingsValues read_portable(const std::filesystem::path& path, PortableCheck& check) const;
  // Renames the file to "<name>.bad-<date-time>"; false (and the file blocked) when it
  // cannot be renamed.
  bool move_file_aside();

  SettingsPaths paths_;
  std::shared_ptr<SecretStore> secrets_;
  std::atomic<std::shared_ptr<const SettingsValues>> published_;
  ListenerList<> published_listeners_{"[Settings] Abonné aux réglages publiés en échec (ignoré)"};
  bool snapshot_ = false;
  // A file that could not be read and could not be moved aside: never overwritten.
  bool file_blocked_ = false;
  // Some values of the file could not be read: the file is moved aside before the
  // first save writes over it.
  bool aside_before_save_ = false;
  // Protected secrets that could not be turned back (another machine, a keyring
  // not answering): written back unchanged until the operator types a new value.
  std::map<std::string, std::string> unreadable_secrets_;
  // Snapshot only: each copied record to the live record it came from.
  std::map<const void*, std::shared_ptr<void>> _originaux;
};

// Four MIDI port names from any stored value (an older file's single name first).
std::array<std::string, 4> _quatre_ports(const Json& valeur);
// The stored console gains and MIDI assignments, cleaned of anything malformed.
OrderedMap<double> _gains_console(const Json& valeur);
OrderedMap<int> _assignations_console(const Json& valeur);

// Inside a catch block of best-effort code: logs the exception being handled with
// `context` when the diagnostic mode is on. Any thread.
void debug_log(std::string_view context = "exception silencieuse");

}  // namespace tvx
