/*
 * Builds the table of outside libraries, pairing each name, licence and holder with a reader that
 * fetches the version only when called. Building the table asks just FFmpeg, for its licence; the
 * version readers run later, when the holder of the list calls them. Readers of C strings pass
 * through one helper that turns null or empty text into nullopt, which leaves the caller to mark
 * an unknown version. Where a library has no run-time version, the reader formats constants from
 * its headers.
 */
#include "diagnostics/linked_libraries.h"

#include <avahi-client/client.h>
#include <avahi-common/simple-watch.h>
#include <alsa/asoundlib.h>
#include <curl/curl.h>
#include <glib.h>
#include <jack/jack.h>
#include <libsecret/secret.h>
#include <openssl/crypto.h>
#include <portaudio.h>
#include <sndfile.h>
#include <sodium.h>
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

#include <QtGlobal>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/version.h>

namespace tvx::diagnostics {
namespace {

// FFmpeg packs a version into one integer, major, then eight bits of minor and eight of micro:
// 0x3C1F66 comes out as 60.31.102.
std::string av_version(const char* name, unsigned version) {
  return fmt::format("{} {}.{}.{}", name, AV_VERSION_MAJOR(version), AV_VERSION_MINOR(version),
                     AV_VERSION_MICRO(version));
}

// Copies the text, so the result outlives the library's buffer; avahi_version relies on this, as
// it frees the client straight after.
std::optional<std::string> text_or_none(const char* text) {
  if (!text || !*text) return std::nullopt;
  return std::string(text);
}

// The Avahi daemon's version, asked of the daemon itself; none when it does not answer.
std::optional<std::string> avahi_version() {
  // The client must be attached to a poll object, but no loop is run here: the version is fetched
  // by a blocking call.
  AvahiSimplePoll* poll = avahi_simple_poll_new();
  if (!poll) return std::nullopt;
  int error = 0;
  // AVAHI_CLIENT_NO_FAIL is not among the flags, so creation returns null when no daemon runs, and
  // the version stays nullopt.
  AvahiClient* client = avahi_client_new(
      avahi_simple_poll_get(poll), static_cast<AvahiClientFlags>(0), [](AvahiClient*, AvahiClientState, void*) {},
      nullptr, &error);
  std::optional<std::string> version;
  if (client) {
    version = text_or_none(avahi_client_get_version_string(client));
    avahi_client_free(client);
  }
  // Freed after the client, which keeps its watches registered in this poll until it goes.
  avahi_simple_poll_free(poll);
  return version;
}

// Returns an optional only to fit the reader's type; it always holds a value.
std::optional<std::string> built_in(int major, int minor, int patch) {
  return fmt::format("{}.{}.{}", major, minor, patch);
}

// FFmpeg says itself which licence its build falls under (Debian's is built with GPL
// parts).
std::string ffmpeg_licence() {
  const char* licence = avcodec_license();
  return licence && *licence ? licence : "LGPL v2.1";
}

}  // namespace

std::vector<LinkedLibrary> linked_libraries() {
  return {
      {"Qt", [] { return text_or_none(qVersion()); }, "LGPL v3", "Qt Company"},
      {"PortAudio",
       []() -> std::optional<std::string> {
         // PortAudio answers this without Pa_Initialize, so no sound device is opened for it.
         const PaVersionInfo* info = Pa_GetVersionInfo();
         return info ? text_or_none(info->versionText) : std::nullopt;
       },
       "MIT", "Ross Bencina, Phil Burk"},
      {"libsndfile", [] { return text_or_none(sf_version_string()); }, "LGPL v2.1", "Erik de Castro Lopo"},
      {"FFmpeg",
       []() -> std::optional<std::string> {
         // The release name comes first, then each component's own number, because the components
         // are separate shared libraries with separate versions.
         return fmt::format("{} ({}, {}, {}, {}, {})", av_version_info(), av_version("libavformat", avformat_version()),
                            av_version("libavcodec", avcodec_version()), av_version("libavutil", avutil_version()),
                            av_version("libswresample", swresample_version()),
                            av_version("libswscale", swscale_version()));
       },
       ffmpeg_licence(), "FFmpeg developers"},
      {"RtMidi", []() -> std::optional<std::string> { return RtMidi::getVersion(); }, "MIT", "Gary P. Scavone"},
      {"JACK", [] { return text_or_none(jack_get_version_string()); }, "LGPL v2.1", "JACK developers"},
      {"ALSA", [] { return text_or_none(snd_asoundlib_version()); }, "LGPL v2.1", "ALSA project"},
      {"OpenSSL", [] { return text_or_none(OpenSSL_version(OPENSSL_VERSION)); }, "Apache 2.0", "OpenSSL Project"},
      {"libcurl",
       []() -> std::optional<std::string> {
         // CURLVERSION_NOW tells the library which layout of the structure these headers know.
         const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
         return info ? text_or_none(info->version) : std::nullopt;
       },
       "curl", "Daniel Stenberg"},
      {"Avahi", avahi_version, "LGPL v2.1", "Avahi project"},
      {"libsodium", [] { return text_or_none(sodium_version_string()); }, "ISC", "Frank Denis"},
      // libsecret reports no version at run time: the one built against.
      {"libsecret", [] { return built_in(SECRET_MAJOR_VERSION, SECRET_MINOR_VERSION, SECRET_MICRO_VERSION); },
       "LGPL v2.1", "GNOME project"},
      {"GLib",
       [] {
         // The lower-case names are variables of the loaded GLib, so this is the run-time version;
         // the upper-case macros would give the one built against.
         return built_in(static_cast<int>(glib_major_version), static_cast<int>(glib_minor_version),
                         static_cast<int>(glib_micro_version));
       },
       "LGPL v2.1", "GNOME project"},
      {"libzip", [] { return text_or_none(zip_libzip_version()); }, "BSD 3-clause", "Dieter Baron, Thomas Klausner"},
      {"zlib", [] { return text_or_none(zlibVersion()); }, "zlib", "Jean-loup Gailly, Mark Adler"},
      // spdlog and fmt report no version at run time, and nlohmann-json is compiled in:
      // the versions built against.
      {"spdlog", [] { return built_in(SPDLOG_VER_MAJOR, SPDLOG_VER_MINOR, SPDLOG_VER_PATCH); }, "MIT",
       "Gabi Melman"},
      {"fmt", [] { return built_in(FMT_VERSION / 10000, FMT_VERSION / 100 % 100, FMT_VERSION % 100); }, "MIT",
       "Victor Zverovich"},
      {"nlohmann-json",
       [] { return built_in(NLOHMANN_JSON_VERSION_MAJOR, NLOHMANN_JSON_VERSION_MINOR, NLOHMANN_JSON_VERSION_PATCH); },
       "MIT", "Niels Lohmann"},
  };
}

}  // namespace tvx::diagnostics
