// Shared pieces of the audio player tests: machine settings with outputs and a
// patch, generated sound, an engine on the offline back-end whose device streams the
// test pumps (by hand, block by block, or from a thread of its own that plays the
// part of a running device).
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio/players/audio_engine.h"
#include "audio/players/audio_player.h"
#include "audio/backends/backend_offline.h"
#include "audio/console/console.h"
#include "audio/players/stream_player.h"
#include "core/models/cue_media.h"
#include "core/settings.h"

namespace tvx::testing {

// One output per entry (device index, channels); patch channel p goes to the routes given.
struct OutputSpec {
  int device = -1;
  int channels = 2;
};
struct Route {
  int patch;
  std::size_t output;  // index into the outputs
  int ch;
};

inline std::shared_ptr<SettingsValues> make_settings(const std::vector<OutputSpec>& outputs,
                                                     const std::vector<Route>& routes) {
  auto settings = std::make_shared<SettingsValues>();
  for (const auto& wanted : outputs) {
    auto out = std::make_shared<AudioOutput>();
    out->device_index = wanted.device;
    out->num_channels = wanted.channels;
    settings->audio_outputs.push_back(out);
  }
  for (auto& channel : settings->audio_patch) channel.clear();
  for (const auto& r : routes) {
    settings->audio_patch[static_cast<std::size_t>(r.patch - 1)].push_back(
        {settings->audio_outputs[r.output]->id, r.ch});
  }
  return settings;
}

// Interleaved frames × channels made by `f(frame, channel)`.
inline DecodedAudioPtr make_audio(std::size_t frames, int channels, int rate,
                                  const std::function<float(std::size_t, int)>& f) {
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = f(i, c);
  }
  return DecodedAudio::from_samples(samples.data(), frames, channels, rate);
}

inline bool wait_until(const std::function<bool()>& condition, double seconds = 5.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline std::shared_ptr<AudioCue> audio_cue(const std::string& path, OrderedMap<double> faders = {{"1", 0.0}, {"2", 0.0}}) {
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = path;
  cue->faders = std::move(faders);
  return cue;
}

// An audio engine on the offline back-end whose "files" are generated sound.
class OfflineEngine {
 public:
  explicit OfflineEngine(std::shared_ptr<SettingsValues> settings,
                         std::shared_ptr<OfflineAudioBackend> backend = std::make_shared<OfflineAudioBackend>())
      : backend(std::move(backend)), settings_(std::move(settings)) {
    AudioEngine::Options options;
    options.settings = [s = settings_] { return std::shared_ptr<const SettingsValues>(s); };
    options.reader = [this](const std::string& path, const std::atomic<bool>*, int) -> DecodedAudioPtr {
      std::lock_guard lock(mutex_);
      auto it = files_.find(path);
      if (it == files_.end()) throw AudioDecodeError("fichier illisible : " + path);
      return it->second;
    };
    engine = std::make_shared<AudioEngine>(this->backend, options);
  }
  ~OfflineEngine() {
    engine->shutdown();
    console_state().reset_for_tests();
  }

  void add_file(const std::string& path, DecodedAudioPtr audio) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(audio);
  }
  // Opens the configured outputs and waits until they are open.
  void warm_up(std::size_t outputs = 1) {
    engine->open_persistent_streams();
    wait_until([&] { return engine->devices().open_outputs().size() >= outputs; });
  }
  // The cue's in-memory voices, once its player has handed every one to its output.
  std::vector<std::shared_ptr<StreamPlayer>> streams(const std::string& cue_id, std::size_t count = 1) {
    std::vector<std::shared_ptr<StreamPlayer>> found;
    wait_until([&] {
      auto player = engine->player(cue_id);
      if (!player || !player->streams_ready()) return false;
      found.clear();
      for (auto& s : player->streams()) {
        if (auto sp = std::dynamic_pointer_cast<StreamPlayer>(s)) found.push_back(sp);
      }
      return found.size() >= count;
    });
    return found;
  }

  std::shared_ptr<OfflineAudioBackend> backend;
  std::shared_ptr<AudioEngine> engine;

 private:
  std::shared_ptr<SettingsValues> settings_;
  std::mutex mutex_;
  std::map<std::string, DecodedAudioPtr> files_;
};

// The open stream of the offline device `device` with `channels` channels.
inline std::shared_ptr<OfflineAudioBackend::Stream> device_stream(OfflineAudioBackend& backend,
                                                                 std::optional<int> device, int channels = 2) {
  std::shared_ptr<OfflineAudioBackend::Stream> found;
  wait_until([&] {
    for (auto& s : backend.open_streams()) {
      if (s->config().device == device && s->config().channels == channels) found = s;
    }
    return found != nullptr;
  });
  return found;
}

// Plays the part of running devices: pumps every open stream of the offline back-end
// a block at a time until destroyed. Never together with pumps by hand.
class DevicePump {
 public:
  explicit DevicePump(std::shared_ptr<OfflineAudioBackend> backend)
      : thread_([backend = std::move(backend)](std::stop_token stop) {
          std::vector<float> out;
          while (!stop.stop_requested()) {
            for (auto& stream : backend->open_streams()) stream->pump(out, 256);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
          }
        }) {}

 private:
  std::jthread thread_;
};

// Channel `c` of interleaved blocks.
inline std::vector<float> channel_of(const std::vector<float>& interleaved, int channels, int c) {
  std::vector<float> out;
  for (std::size_t i = static_cast<std::size_t>(c); i < interleaved.size(); i += static_cast<std::size_t>(channels)) {
    out.push_back(interleaved[i]);
  }
  return out;
}

}  // namespace tvx::testing
