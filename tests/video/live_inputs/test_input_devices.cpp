/*
 * Checks how devices are listed and how a video input's sound setting is turned into a device
 * number and a channel count, without any hardware. The device lists are functions supplied
 * through DeviceLists, so a test can return chosen records, count the calls or throw as a failing
 * back-end would. Expected device numbers are positions in the supplied list, with skipped devices
 * still counted. The last test needs no devices: it looks up input definitions in the settings.
 */
#include "video/live_inputs/input_devices.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/settings.h"

namespace tvx {
namespace {

// A null name leaves the field unset, which is a different case from an empty name; the list must
// drop both.
InputDeviceInfo device(const char* name, int inputs, double rate = 48000.0) {
  InputDeviceInfo d;
  if (name != nullptr) d.name = name;
  d.max_input_channels = inputs;
  d.default_sample_rate = rate;
  return d;
}

// The returned function owns its records and gives out a copy at each call. The counter is only
// pointed to, so it must outlive the lists.
DeviceLists audio_lists(std::vector<InputDeviceInfo> devices, int* calls = nullptr) {
  DeviceLists lists;
  lists.audio_devices = [devices = std::move(devices), calls] {
    if (calls != nullptr) ++*calls;
    return devices;
  };
  return lists;
}

// Two cameras with the same description both stay, since the id tells them apart.
TEST(InputDevices, CaptureListKeepsEveryDeviceAndIsEmptyOnFailure) {
  DeviceLists lists;
  lists.capture_devices = [] {
    return std::vector<CaptureDeviceInfo>{{QByteArray("/dev/video0"), "HD Webcam C270"},
                                          {QByteArray("/dev/video2"), "HD Webcam C270"},
                                          {QByteArray("cam\xff\xfe-1"), "Capture"}};
  };
  const auto entries = list_video_devices(lists);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], VideoDeviceEntry("/dev/video0", "HD Webcam C270"));
  EXPECT_EQ(entries[1], VideoDeviceEntry("/dev/video2", "HD Webcam C270"));
  // Malformed bytes become U+FFFD, and the same text finds the device again.
  EXPECT_NE(entries[2].first.find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_EQ(entries[2].first.rfind("cam", 0), 0u);
  EXPECT_EQ(entries[2].first, capture_id_text(QByteArray("cam\xff\xfe-1")));

  // A back-end that throws gives an empty list; the exception does not reach the caller.
  lists.capture_devices = []() -> std::vector<CaptureDeviceInfo> { throw std::runtime_error("no back-end"); };
  EXPECT_TRUE(list_video_devices(lists).empty());
}

// Of six records two remain. A repeated name keeps its first place, and both halves of an entry
// are the name, which is also what the setting stores.
TEST(InputDevices, SoundListKeepsNamedInputsOnceInDeviceOrder) {
  const auto entries = list_audio_input_devices(audio_lists({
      device("HDA Intel: Mic", 2),
      device("Speakers", 0),   // output only
      device(nullptr, 2),      // no name
      device("", 2),
      device("USB Audio", 1),
      device("HDA Intel: Mic", 2),  // the same device through another host API
  }));
  EXPECT_EQ(entries, (std::vector<AudioInputEntry>{{"HDA Intel: Mic", "HDA Intel: Mic"}, {"USB Audio", "USB Audio"}}));

  DeviceLists failing;
  failing.audio_devices = []() -> std::vector<InputDeviceInfo> { throw std::runtime_error("PortAudio"); };
  EXPECT_TRUE(list_audio_input_devices(failing).empty());
}

// A named device must match exactly and have inputs. With "auto", the camera's description is
// split into lower-case words, words under three characters are dropped, and the device whose name
// contains the most of them wins.
TEST(InputDevices, SoundInputOfAVideoInput) {
  struct Case {
    const char* what;
    std::string audio_device;
    std::string camera;
    std::vector<InputDeviceInfo> devices;
    // Device number, then channels, which are limited to two: an interface with eight inputs gives
    // 2, a microphone with one gives 1.
    std::optional<ResolvedAudioInput> expected;
  };
  // Scores for "USB Camera USB": "Camera Mic" gets 1 and "USB Audio" gets 2, so number 1 wins. For
  // "USB Camera" both get 1 and the lower number stays. In "Éé Cam" the first word has four bytes
  // but two characters, so it is dropped and only "cam" counts.
  const std::vector<Case> cases = {
      {"exact name, case-sensitive", "Microphone (USB)", "", {device("microphone (usb)", 2)}, std::nullopt},
      {"exact name skips an output-only namesake",
       "USB Mic",
       "",
       {device("USB Mic", 0), device("USB Mic", 1)},
       ResolvedAudioInput{1, 1}},
      {"eight channels capture two", "Interface", "", {device("Interface", 8)}, ResolvedAudioInput{0, 2}},
      {"a named device that is gone is not replaced by auto",
       "Gone",
       "HD Webcam C270",
       {device("Microphone (HD Webcam C270)", 1)},
       std::nullopt},
      {"auto: every token of the camera",
       "auto",
       "HD Webcam C270",
       {device("Built-in", 2), device("Microphone (HD Webcam C270)", 1)},
       ResolvedAudioInput{1, 1}},
      {"auto: a token matches inside a word", "auto", "HD Cam", {device("Webcam Microphone", 2)},
       ResolvedAudioInput{0, 2}},
      {"auto: no token of three characters", "auto", "HD", {device("HD Audio", 2)}, std::nullopt},
      {"auto: empty description", "auto", "", {device("HD Audio", 2)}, std::nullopt},
      {"auto: the lower index wins a tie",
       "auto",
       "USB Camera",
       {device("USB Audio", 2), device("Camera Mic", 2)},
       ResolvedAudioInput{0, 2}},
      {"auto: a repeated token counts twice",
       "auto",
       "USB Camera USB",
       {device("Camera Mic", 2), device("USB Audio", 2)},
       ResolvedAudioInput{1, 2}},
      {"auto: output-only devices are skipped", "auto", "Webcam", {device("Webcam out", 0)}, std::nullopt},
      {"auto: lower case of the whole character set",
       "auto",
       "Caméra ÉLITE",
       {device("élite micro", 2)},
       ResolvedAudioInput{0, 2}},
      {"auto: length counts characters, not bytes",
       "auto",
       "Éé Cam",
       {device("éé sound", 2), device("cam", 1)},
       ResolvedAudioInput{1, 1}},
      {"auto: any white space separates",
       "auto",
       "Big\u00A0Cam",
       {device("cam", 1)},
       ResolvedAudioInput{0, 1}},
  };
  for (const Case& c : cases) {
    VideoInputDef def;
    def.audio_device = c.audio_device;
    EXPECT_EQ(_resolve_audio_input(def, c.camera, audio_lists(c.devices)), c.expected) << c.what;
  }
}

// An empty setting must return before the device list is asked for, which the call counter proves.
// A list that throws under "auto" counts as no device.
TEST(InputDevices, NoSoundSettingAsksNothingAndFailuresAreAbsent) {
  VideoInputDef def;
  def.audio_device = "";
  int calls = 0;
  EXPECT_EQ(_resolve_audio_input(def, "HD Webcam C270", audio_lists({device("Webcam", 2)}, &calls)), std::nullopt);
  EXPECT_EQ(calls, 0);

  def.audio_device = "auto";
  DeviceLists failing;
  failing.audio_devices = []() -> std::vector<InputDeviceInfo> { throw std::runtime_error("PortAudio"); };
  EXPECT_EQ(_resolve_audio_input(def, "HD Webcam C270", failing), std::nullopt);
}

TEST(InputDevices, InputDefinitionIsTheSettingsOwnFirstRecord) {
  SettingsValues settings;
  for (const char* name : {"A", "B", "C"}) {
    auto def = std::make_shared<VideoInputDef>();
    // Gives A the id "cam-0" and both B and C the id "cam-1", so the lookup has a duplicate to
    // decide.
    def->id = name[0] == 'C' ? "cam-1" : std::string("cam-") + (name[0] == 'A' ? "0" : "1");
    def->name = name;
    settings.video_inputs.push_back(def);
  }
  // Pointers are compared, so the result must be the record held by the settings and not an equal
  // copy. B comes before C and wins.
  EXPECT_EQ(_resolve_input_def("cam-1", settings), settings.video_inputs[1].get());
  EXPECT_EQ(_resolve_input_def("cam-0", settings), settings.video_inputs[0].get());
  EXPECT_EQ(_resolve_input_def("cam-9", settings), nullptr);
  EXPECT_EQ(_resolve_input_def("", settings), nullptr);
}

}  // namespace
}  // namespace tvx
