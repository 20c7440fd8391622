// The text that describes the machine to support: the program's version, the system,
// the processors and memory, the libraries this build links with the versions they
// report at run time, the screens and the sound devices. French whatever the
// interface's language; lines joined by line feeds, none after the last.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx {
class AudioBackend;
}

namespace tvx::diagnostics {

// One screen as Qt gives it: its geometry in device-independent pixels.
struct ScreenInfo {
  int width = 0;
  int height = 0;
  double device_pixel_ratio = 1.0;
};

struct SystemInfoSources {
  // Read on the GUI thread beforehand; none when the application object does not exist.
  std::optional<std::vector<ScreenInfo>> screens;
  // Makes the sound devices' back-end, on the thread that gathers; empty, or a null
  // back-end: no sound library, no audio lines.
  std::function<std::shared_ptr<AudioBackend>()> audio;
};

// One library line: its name and the version it reports (nullopt: "?"); a reader that
// throws means the library cannot be loaded (" : non installé").
struct LibraryVersion {
  std::string name;
  std::function<std::optional<std::string>()> version;
};

// The libraries of this build, in the order of the text.
std::vector<LibraryVersion> linked_libraries();

// Any thread but the audio ones; never throws.
std::string _gather_system_info(const SystemInfoSources& sources);
std::string _gather_system_info(const SystemInfoSources& sources, const std::vector<LibraryVersion>& libraries);

// The machine's own back-end (a JACK server's devices, then PortAudio's).
std::shared_ptr<AudioBackend> system_audio_backend();

}  // namespace tvx::diagnostics
