#include "diagnostics/system_info.h"

#include <avahi-client/client.h>
#include <avahi-common/simple-watch.h>
#include <alsa/asoundlib.h>
#include <curl/curl.h>
#include <gnu/libc-version.h>
#include <jack/jack.h>
#include <openssl/crypto.h>
#include <portaudio.h>
#include <sndfile.h>
#include <sodium.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <RtMidi.h>

#include <exception>
#include <thread>

#include <QString>
#include <QSysInfo>
#include <QtGlobal>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/version.h>

#include "audio/backend.h"
#include "audio/backend_system.h"
#include "core/version.h"

namespace tvx::diagnostics {
namespace {

std::string av_version(const char* name, unsigned version) {
  return fmt::format("{} {}.{}.{}", name, AV_VERSION_MAJOR(version), AV_VERSION_MINOR(version),
                     AV_VERSION_MICRO(version));
}

std::optional<std::string> text_or_none(const char* text) {
  if (!text || !*text) return std::nullopt;
  return std::string(text);
}

// The Avahi daemon's version, asked of the daemon itself; none when it does not answer.
std::optional<std::string> avahi_version() {
  AvahiSimplePoll* poll = avahi_simple_poll_new();
  if (!poll) return std::nullopt;
  int error = 0;
  AvahiClient* client = avahi_client_new(
      avahi_simple_poll_get(poll), static_cast<AvahiClientFlags>(0), [](AvahiClient*, AvahiClientState, void*) {},
      nullptr, &error);
  std::optional<std::string> version;
  if (client) {
    version = text_or_none(avahi_client_get_version_string(client));
    avahi_client_free(client);
  }
  avahi_simple_poll_free(poll);
  return version;
}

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
  if (uname(&names) == 0 && names.machine[0]) return names.machine;
  return QSysInfo::currentCpuArchitecture().toStdString();
}

std::string runtime_line() {
  return fmt::format("C++ : GCC {}.{}.{} (C++{}), glibc {}", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__,
                     __cplusplus / 100 % 100, gnu_get_libc_version());
}

std::optional<double> total_memory_gib() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return std::nullopt;
  return static_cast<double>(pages) * static_cast<double>(page_size) / 1073741824.0;
}

}  // namespace

std::vector<LibraryVersion> linked_libraries() {
  return {
      {"Qt", [] { return text_or_none(qVersion()); }},
      {"PortAudio",
       []() -> std::optional<std::string> {
         const PaVersionInfo* info = Pa_GetVersionInfo();
         return info ? text_or_none(info->versionText) : std::nullopt;
       }},
      {"libsndfile", [] { return text_or_none(sf_version_string()); }},
      {"FFmpeg",
       []() -> std::optional<std::string> {
         return fmt::format("{} ({}, {}, {}, {}, {})", av_version_info(), av_version("libavformat", avformat_version()),
                            av_version("libavcodec", avcodec_version()), av_version("libavutil", avutil_version()),
                            av_version("libswresample", swresample_version()),
                            av_version("libswscale", swscale_version()));
       }},
      {"RtMidi", []() -> std::optional<std::string> { return RtMidi::getVersion(); }},
      {"JACK", [] { return text_or_none(jack_get_version_string()); }},
      {"ALSA", [] { return text_or_none(snd_asoundlib_version()); }},
      {"OpenSSL", [] { return text_or_none(OpenSSL_version(OPENSSL_VERSION)); }},
      {"libcurl",
       []() -> std::optional<std::string> {
         const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
         return info ? text_or_none(info->version) : std::nullopt;
       }},
      {"Avahi", avahi_version},
      {"libsodium", [] { return text_or_none(sodium_version_string()); }},
      {"libzip", [] { return text_or_none(zip_libzip_version()); }},
      {"zlib", [] { return text_or_none(zlibVersion()); }},
      // Header-only libraries: the version built in is the one that runs.
      {"spdlog",
       []() -> std::optional<std::string> {
         return fmt::format("{}.{}.{}", SPDLOG_VER_MAJOR, SPDLOG_VER_MINOR, SPDLOG_VER_PATCH);
       }},
      {"fmt",
       []() -> std::optional<std::string> {
         return fmt::format("{}.{}.{}", FMT_VERSION / 10000, FMT_VERSION / 100 % 100, FMT_VERSION % 100);
       }},
      {"nlohmann-json",
       []() -> std::optional<std::string> {
         return fmt::format("{}.{}.{}", NLOHMANN_JSON_VERSION_MAJOR, NLOHMANN_JSON_VERSION_MINOR,
                            NLOHMANN_JSON_VERSION_PATCH);
       }},
  };
}

std::string _gather_system_info(const SystemInfoSources& sources) {
  return _gather_system_info(sources, linked_libraries());
}

std::string _gather_system_info(const SystemInfoSources& sources, const std::vector<LibraryVersion>& libraries) {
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
  if (const unsigned count = std::thread::hardware_concurrency(); count > 0) {
    lines.push_back(fmt::format("CPU (logique) : {}", count));
  }
  if (const auto memory = total_memory_gib()) lines.push_back(fmt::format("RAM totale : {:.1f} Go", *memory));
  for (const LibraryVersion& library : libraries) {
    try {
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
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

std::shared_ptr<AudioBackend> system_audio_backend() {
  return std::make_shared<SystemAudioBackend>(SystemAudioBackend::Options{.defer_start = true});
}

}  // namespace tvx::diagnostics
