// The system information text: its lines in order, each optional piece guarded on
// its own, and the sound devices of a real JACK server.
#include <jack/jack.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "audio/backends/backend_offline.h"
#include "diagnostics/system_info.h"

namespace tvx::diagnostics {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (const QString& line : QString::fromStdString(text).split('\n')) lines.push_back(line.toStdString());
  return lines;
}

std::shared_ptr<OfflineAudioBackend> backend_with(std::vector<AudioDeviceInfo> devices) {
  auto backend = std::make_shared<OfflineAudioBackend>();
  backend->set_devices(std::move(devices), std::nullopt);
  return backend;
}

AudioDeviceInfo device(std::string name, int in, int out) {
  AudioDeviceInfo info;
  info.name = std::move(name);
  info.max_input_channels = in;
  info.max_output_channels = out;
  return info;
}

// A back-end whose listing fails.
class FailingBackend final : public AudioBackend {
 public:
  bool available() const override { return true; }
  std::vector<AudioDeviceInfo> output_devices() override { throw AudioBackendError("liste illisible"); }
  std::optional<int> default_output_device() override { return std::nullopt; }
  std::unique_ptr<OutputStream> open_output_stream(const OutputStreamConfig&, std::shared_ptr<StreamCallback>) override {
    throw AudioBackendError("aucun flux");
  }
  double now() const noexcept override { return 0.0; }
};

TEST(DiagnosticSystemInfo, LinesInOrderWithEachPieceGuarded) {
  const std::vector<LinkedLibrary> libraries = {
      {"Qt", [] { return std::optional<std::string>("6.4.2"); }, "LGPL v3", "Qt Company"},
      {"Muette", [] { return std::optional<std::string>(); }, "MIT", "?"},
      {"Absente", []() -> std::optional<std::string> { throw std::runtime_error("introuvable"); }, "MIT", "?"},
  };
  SystemInfoSources sources;
  sources.screens = std::vector<ScreenInfo>{{2560, 1440, 1.5}, {1920, 1080, 1.0}};
  sources.audio = [] { return backend_with({device("Carte USB", 2, 8), device("Micro", 1, 0)}); };
  const std::vector<std::string> lines = lines_of(_gather_system_info(sources, libraries));
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0], "=== Torvaline - informations système ===");
  EXPECT_EQ(lines[1], "Version Torvaline : 1.1.0");
  EXPECT_TRUE(lines[2].starts_with("OS : ")) << lines[2];
  EXPECT_TRUE(lines[3].starts_with("Architecture : ")) << lines[3];
  EXPECT_TRUE(lines[4].starts_with("C++ : GCC ")) << lines[4];
  EXPECT_TRUE(lines[5].starts_with("CPU (logique) : ")) << lines[5];
  EXPECT_TRUE(lines[6].starts_with("RAM totale : ") && lines[6].ends_with(" Go")) << lines[6];
  const std::vector<std::string> rest(lines.begin() + 7, lines.end());
  EXPECT_EQ(rest, (std::vector<std::string>{"Qt : 6.4.2", "Muette : ?", "Absente : non installé",
                                            "Écran 1 : 2560x1440 @ 1.50x", "Écran 2 : 1920x1080 @ 1.00x",
                                            "--- Périphériques audio ---", "  Carte USB (in=2, out=8)",
                                            "  Micro (in=1, out=0)"}));

  // No application object, no sound library: neither block.
  SystemInfoSources bare;
  bare.audio = [] {
    auto backend = backend_with({device("Carte USB", 2, 8)});
    backend->set_available(false);
    return backend;
  };
  const std::string without = _gather_system_info(bare, libraries);
  EXPECT_EQ(without.find("Écran"), std::string::npos);
  EXPECT_EQ(without.find("Périphériques audio"), std::string::npos);
  EXPECT_TRUE(without.ends_with("Absente : non installé")) << "no line feed after the last line";

  // A listing that fails keeps the heading.
  SystemInfoSources failing;
  failing.audio = [] { return std::make_shared<FailingBackend>(); };
  EXPECT_TRUE(_gather_system_info(failing, libraries).ends_with("\n--- Périphériques audio ---"));

  // The build's own libraries, each with a version of its own.
  const std::string real = _gather_system_info(SystemInfoSources{});
  for (const char* name : {"Qt", "PortAudio", "libsndfile", "FFmpeg", "RtMidi", "OpenSSL", "libcurl", "Avahi", "libzip"}) {
    EXPECT_NE(real.find(std::string("\n") + name + " : "), std::string::npos) << name << " in\n" << real;
  }
  EXPECT_EQ(real.find("non installé"), std::string::npos) << real;
}

std::size_t jack_port_count(jack_client_t* client, const char* pattern) {
  const char** ports = jack_get_ports(client, pattern, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical);
  std::size_t count = 0;
  while (ports && ports[count]) ++count;
  jack_free(ports);
  return count;
}

TEST(JackDiagnosticSystemInfo, ListsTheServersDeviceWithItsChannels) {
  jack_status_t status{};
  jack_client_t* probe = jack_client_open("tvx-diag-probe", JackNoStartServer, &status);
  if (!probe) GTEST_SKIP() << "no JACK server";
  const std::size_t out = jack_port_count(probe, "^system:playback_");
  const std::size_t in = jack_port_count(probe, "^system:capture_");
  jack_client_close(probe);
  SystemInfoSources sources;
  sources.audio = system_audio_backend;
  const std::string text = _gather_system_info(sources);
  const std::string line = "\n  system (in=" + std::to_string(in) + ", out=" + std::to_string(out) + ")";
  EXPECT_NE(text.find("\n--- Périphériques audio ---\n"), std::string::npos) << text;
  EXPECT_NE(text.find(line), std::string::npos) << "no" << line << " in\n" << text;
}

}  // namespace
}  // namespace tvx::diagnostics
