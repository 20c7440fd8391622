/*
 * Enumerates cameras and sound inputs, and matches a configured video input to its settings record
 * and its sound device. Device lookups go through capture_devices_of or audio_devices_of, which
 * prefer the caller's DeviceLists to the machine's own enumeration. A failing enumeration throws
 * through the system functions and is stopped by the catch blocks of the listing and resolving
 * functions. A sound device's position in the enumerated vector is its identity, carried unchanged
 * into the resolved result.
 */
#include "video/live_inputs/input_devices.h"

#include <QCameraDevice>
#include <QMediaDevices>

#include <algorithm>
#include <exception>

#include "audio/backends/sound_inputs.h"
#include "core/settings.h"

namespace tvx {

namespace {

// A supplied function replaces the machine's list entirely: an empty vector from it stays empty
// and does not fall back to the system's.
std::vector<CaptureDeviceInfo> capture_devices_of(const DeviceLists& lists) {
  return lists.capture_devices ? lists.capture_devices() : system_capture_devices();
}

std::vector<InputDeviceInfo> audio_devices_of(const DeviceLists& lists) {
  return lists.audio_devices ? lists.audio_devices() : system_audio_devices();
}

int input_channels(const InputDeviceInfo& device) { return device.max_input_channels.value_or(0); }

// The camera description's words: brackets count as spaces, white space of the whole
// character set separates, pieces under three characters are left out.
std::vector<QString> description_tokens(const std::string& camera_desc) {
  QString text = QString::fromStdString(camera_desc);
  // "HD Cam (USB 2.0)" becomes "HD Cam  USB 2.0 " and yields Cam, USB and 2.0; HD is too short.
  text.replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '));
  std::vector<QString> tokens;
  QString piece;
  auto keep = [&] {
    // Length is counted in code points, so a character outside the basic plane counts once, not as
    // two UTF-16 units. Empty pieces from runs of spaces are dropped here too.
    if (piece.toUcs4().size() >= 3) tokens.push_back(piece);
    piece.clear();
  };
  for (const char32_t c : text.toUcs4()) {
    if (QChar::isSpace(c)) {
      keep();
    } else {
      piece += QString::fromUcs4(&c, 1);
    }
  }
  // The last word has no space after it to trigger keep, so it is flushed here.
  keep();
  return tokens;
}

// Callers have already checked that the device has an input, so the count is 1 or 2: a mono device
// gives 1, an eight-channel one 2.
ResolvedAudioInput resolved(int index, const InputDeviceInfo& device) {
  return {index, std::min(2, input_channels(device))};
}

}  // namespace

std::vector<CaptureDeviceInfo> system_capture_devices() {
  std::vector<CaptureDeviceInfo> devices;
  for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
    devices.push_back({device.id(), device.description()});
  }
  return devices;
}

std::vector<InputDeviceInfo> system_audio_devices() { return audio_devices_from(*system_sound_inputs()); }

std::vector<InputDeviceInfo> audio_devices_from(SoundInputs& inputs) {
  std::vector<InputDeviceInfo> devices;
  // Devices without inputs are kept, in order: _resolve_audio_input returns the position as the
  // device index, so a skipped or sorted entry would shift it to another device.
  for (const SoundInputInfo& info : inputs.devices()) {
    InputDeviceInfo entry;
    entry.name = info.name;
    entry.max_input_channels = info.max_input_channels;
    entry.default_sample_rate = info.default_sample_rate;
    entry.default_low_input_latency = info.default_low_input_latency;
    devices.push_back(std::move(entry));
  }
  return devices;
}

std::string capture_id_text(const QByteArray& id) { return QString::fromUtf8(id).toStdString(); }

std::vector<VideoDeviceEntry> list_video_devices(const DeviceLists& lists) {
  try {
    std::vector<VideoDeviceEntry> entries;
    for (const CaptureDeviceInfo& device : capture_devices_of(lists)) {
      entries.emplace_back(capture_id_text(device.id), device.description.toStdString());
    }
    return entries;
  } catch (...) {
    return {};  // never a partial list
  }
}

std::vector<AudioInputEntry> list_audio_input_devices(const DeviceLists& lists) {
  try {
    std::vector<AudioInputEntry> entries;
    for (const InputDeviceInfo& device : audio_devices_of(lists)) {
      const std::string name = device.name.value_or(std::string());
      if (input_channels(device) <= 0 || name.empty()) continue;
      // Several devices may share a name; one entry is enough, since the exact-name lookup takes
      // the first match anyway.
      const bool listed = std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
      if (!listed) entries.emplace_back(name, name);
    }
    return entries;
  } catch (...) {
    return {};
  }
}

std::optional<ResolvedAudioInput> _resolve_audio_input(const VideoInputDef& input_def, const std::string& camera_desc,
                                                       const DeviceLists& lists) {
  try {
    const std::string& wanted = input_def.audio_device;
    if (wanted.empty()) return std::nullopt;  // no sound: PortAudio is not asked
    const std::vector<InputDeviceInfo> devices = audio_devices_of(lists);
    if (wanted != "auto") {
      for (std::size_t i = 0; i < devices.size(); ++i) {
        // An absent name never equals the wanted text, and a namesake without input channels is
        // passed over in favour of a later one that can record.
        if (input_channels(devices[i]) > 0 && devices[i].name == wanted) {
          return resolved(static_cast<int>(i), devices[i]);
        }
      }
      return std::nullopt;  // a chosen microphone that is gone is not replaced
    }
    const std::vector<QString> tokens = description_tokens(camera_desc);
    if (tokens.empty()) return std::nullopt;
    int best_score = 0;
    std::optional<ResolvedAudioInput> best;
    for (std::size_t i = 0; i < devices.size(); ++i) {
      if (input_channels(devices[i]) <= 0) continue;
      const QString name = QString::fromStdString(devices[i].name.value_or(std::string())).toLower();
      // Each word found anywhere in the name, ignoring case, adds one. For the words USB, Camera
      // and 1080, "usb camera mono" scores 2 and "USB Audio" 1.
      const int score = static_cast<int>(
          std::count_if(tokens.begin(), tokens.end(), [&](const QString& t) { return name.contains(t.toLower()); }));
      // Strictly greater, so on a tie the device listed first stays chosen.
      if (score > 0 && score > best_score) {
        best_score = score;
        best = resolved(static_cast<int>(i), devices[i]);
      }
    }
    return best;
  } catch (...) {
    return std::nullopt;
  }
}

const VideoInputDef* _resolve_input_def(const std::string& input_id, const SettingsValues& settings) {
  for (const auto& def : settings.video_inputs) {
    // The pointer refers to the record held by the settings, not to a copy: it is valid only as
    // long as that record lives.
    if (def != nullptr && def->id == input_id) return def.get();
  }
  return nullptr;
}

const VideoInputDef* _resolve_input_def(const std::string& input_id) {
  try {
    return _resolve_input_def(input_id, Settings::get());
  } catch (...) {
    return nullptr;
  }
}

}  // namespace tvx
