// The machine's capture devices and sound-card inputs, and how a configured live video
// input finds them again. Devices are kept by persistent texts (a capture device's
// identifier text, a sound input's PortAudio name), never by index, and looked up
// afresh at every call: nothing is cached.
//
// None of these functions throws or logs: a failed enumeration is an empty list, a
// failed resolution an absent result; the caller decides what that means.
//
// Threads: GUI thread (the preferences' input tabs, the live video player's set-up).
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/settings_records.h"

namespace tvx {

struct SettingsValues;
class SoundInputs;

// One capture device as the multimedia layer reports it.
struct CaptureDeviceInfo {
  QByteArray id;
  QString description;
};

// One sound input device, at its position in the machine's list (PortAudio's global
// device list, every host API, then the sending clients of a JACK server).
// A missing name or input channel count reads as empty or 0.
struct InputDeviceInfo {
  std::optional<std::string> name;
  std::optional<int> max_input_channels;
  double default_sample_rate = 0.0;
  double default_low_input_latency = 0.0;
};

// Where the device lists come from; each may throw, which the callers turn into an
// empty list or an absent result. Empty members take the machine's own.
struct DeviceLists {
  std::function<std::vector<CaptureDeviceInfo>()> capture_devices;  // Qt Multimedia's videoInputs()
  std::function<std::vector<InputDeviceInfo>()> audio_devices;      // the sound inputs' list
};

// The machine's lists: Qt Multimedia and the sound inputs, reached only when called.
std::vector<CaptureDeviceInfo> system_capture_devices();
std::vector<InputDeviceInfo> system_audio_devices();
// The list of these sound inputs; throws what their list throws.
std::vector<InputDeviceInfo> audio_devices_from(SoundInputs& inputs);

// The persistent text of a capture device: its identifier's bytes as UTF-8, each
// malformed sequence replaced by U+FFFD. The device list and the player share it.
std::string capture_id_text(const QByteArray& id);

// (identifier text, description)
using VideoDeviceEntry = std::pair<std::string, std::string>;
// (name, name): the PortAudio name is both the label and the key.
using AudioInputEntry = std::pair<std::string, std::string>;
// (PortAudio device index, channel count 1 or 2)
using ResolvedAudioInput = std::pair<int, int>;

std::vector<VideoDeviceEntry> list_video_devices(const DeviceLists& lists = {});
std::vector<AudioInputEntry> list_audio_input_devices(const DeviceLists& lists = {});

// The sound-card input that goes with a "device" input: its `audio_device` by exact
// name, or for "auto" the input device whose name shares most of the camera
// description's words of three characters or more. Absent for no sound.
std::optional<ResolvedAudioInput> _resolve_audio_input(const VideoInputDef& input_def, const std::string& camera_desc,
                                                       const DeviceLists& lists = {});

// The settings' own record of the video input with this id (the first of equal ids),
// or null. The second form reads the process's settings.
const VideoInputDef* _resolve_input_def(const std::string& input_id, const SettingsValues& settings);
const VideoInputDef* _resolve_input_def(const std::string& input_id);

}  // namespace tvx
