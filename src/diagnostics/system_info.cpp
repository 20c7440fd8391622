/*
 * Collects the report as a list of lines, from program and system to libraries, screens and sound
 * devices, then joins them. A memory size or processor count that cannot be had drops its line,
 * while a library without a version keeps its line with a mark. Version readers and the sound
 * back-end run on the calling thread, each caught separately so that one failure does not cost the
 * other lines. Screens arrive already measured.
 */
#include "diagnostics/system_info.h"

#include <gnu/libc-version.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <exception>
#include <thread>

#include <QString>
#include <QSysInfo>

#include <fmt/format.h>

#include "audio/backends/backend.h"
#include "audio/backends/backend_system.h"
#include "core/version.h"

namespace tvx::diagnostics {
namespace {

std::string system_line() {
  std::string text = QSysInfo::prettyProductName().toStdString();
  utsname names{};
  if (uname(&names) == 0) {
    text += fmt::format(" - {} {} {}", names.sysname, names.release, names.version);
  }
  return text;
}

std::string architecture() {
  utsname names{};
  // An empty machine field counts as a failure too, and Qt's name for the processor takes its
  // place.
  if (uname(&names) == 0 && names.machine[0]) return names.machine;
  return QSysInfo::currentCpuArchitecture().toStdString();
}

std::string runtime_line() {
  // The compiler and language versions are fixed at build time, while glibc's is the running one.
  // 202002 / 100 % 100 gives C++20.
  return fmt::format("C++ : GCC {}.{}.{} (C++{}), glibc {}", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__,
                     __cplusplus / 100 % 100, gnu_get_libc_version());
}

std::optional<double> total_memory_gib() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGE_SIZE);
  // sysconf returns -1 for a value it cannot tell.
  if (pages <= 0 || page_size <= 0) return std::nullopt;
  // Multiplied as doubles, so the product cannot overflow a long: 4194304 pages of 4096 bytes give
  // 16.0.
  return static_cast<double>(pages) * static_cast<double>(page_size) / 1073741824.0;
}

}  // namespace

std::string _gather_system_info(const SystemInfoSources& sources) {
  return _gather_system_info(sources, linked_libraries());
}

std::string _gather_system_info(const SystemInfoSources& sources, const std::vector<LinkedLibrary>& libraries) {
  std::vector<std::string> lines;
  lines.emplace_back("=== Torvaline - informations système ===");
  lines.push_back("Version Torvaline : " + std::string(VERSION));
  try {
    lines.push_back("OS : " + system_line());
  } catch (...) {
    lines.emplace_back("OS : ?");
  }
  lines.push_back("Architecture : " + architecture());
  lines.push_back(runtime_line());
  // Zero means the count is unknown.
  if (const unsigned count = std::thread::hardware_concurrency(); count > 0) {
    lines.push_back(fmt::format("CPU (logique) : {}", count));
  }
  if (const auto memory = total_memory_gib()) lines.push_back(fmt::format("RAM totale : {:.1f} Go", *memory));
  for (const LinkedLibrary& library : libraries) {
    try {
      // An empty reader is tested first: calling it would throw and be reported as not installed
      // instead of "?".
      const std::optional<std::string> version = library.version ? library.version() : std::nullopt;
      lines.push_back(library.name + " : " + version.value_or("?"));
    } catch (...) {
      lines.push_back(library.name + " : non installé");
    }
  }
  if (sources.screens) {
    int number = 1;
    for (const ScreenInfo& screen : *sources.screens) {
      lines.push_back(fmt::format("Écran {} : {}x{} @ {:.2f}x", number++, screen.width, screen.height,
                                  screen.device_pixel_ratio));
    }
  }
  std::shared_ptr<AudioBackend> audio;
  try {
    if (sources.audio) audio = sources.audio();
  } catch (...) {
    // A back-end that fails to build is treated as none, and the text ends without a sound
    // section.
    audio.reset();
  }
  if (audio && audio->available()) {
    lines.emplace_back("--- Périphériques audio ---");
    try {
      for (const AudioDeviceInfo& device : audio->output_devices()) {
        lines.push_back(fmt::format("  {} (in={}, out={})", device.name, device.max_input_channels,
                                    device.max_output_channels));
      }
    } catch (...) {
      // The lines listed so far stay.
    }
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The separator goes before each line but the first, which leaves none at the end.
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

std::shared_ptr<AudioBackend> system_audio_backend() {
  return std::make_shared<SystemAudioBackend>(SystemAudioBackend::Options{.defer_start = true});
}

}  // namespace tvx::diagnostics
