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

#include "diagnostics/linked_libraries.h"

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

// Any thread but the audio ones; never throws.
std::string _gather_system_info(const SystemInfoSources& sources);
// One line per library: its name and version; " : non installé" when its reader throws.
std::string _gather_system_info(const SystemInfoSources& sources, const std::vector<LinkedLibrary>& libraries);

// The machine's own back-end (a JACK server's devices, then PortAudio's).
std::shared_ptr<AudioBackend> system_audio_backend();

}  // namespace tvx::diagnostics
