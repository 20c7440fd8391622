// A large host machine for the routing benchmarks: 10 video outputs on two screens, 10
// surfaces with 16 x 16 warp grids bent off the flat grid (289 points each), 8 audio
// outputs of 8 named channels patched, a PJLink password; its settings in a folder of
// its own, removed at the end.
#pragma once

#include <filesystem>
#include <string>

#include "core/settings.h"
#include "cowork/inventory.h"
#include "platform/secret_store_linux.h"

namespace tvx {

struct LargeMachine {
  // `mask_bytes`: the Base64 mask picture of every surface, none when 0.
  explicit LargeMachine(std::size_t mask_bytes = 0) {
    std::filesystem::create_directories(folder);
    set_screen_provider([] {
      return Json::parse(R"([{"index": 0, "name": "HDMI-1", "w": 1920, "h": 1080},
                             {"index": 1, "name": "DP-1", "w": 1920, "h": 1080}])");
    });
    settings.video_outputs.clear();
    settings.video_surfaces.clear();
    settings.audio_outputs.clear();
    for (int i = 0; i < 10; ++i) {
      auto output = std::make_shared<VideoOutput>();
      output->name = "Sortie " + std::to_string(i + 1);
      output->screen_index = i % 2;
      settings.video_outputs.push_back(output);
      auto surface = std::make_shared<VideoSurface>();
      surface->name = "Surface " + std::to_string(i + 1);
      surface->output_id = output->id;
      surface->warp_enabled = true;
      surface->warp_cols = MAX_WARP_CELLS;
      surface->warp_rows = MAX_WARP_CELLS;
      surface->warp_force = 0.4;
      surface->spherize(surface->warp_force);  // 289 points off the flat grid
      surface->masque_image = std::string(mask_bytes, 'A');
      settings.video_surfaces.push_back(surface);
    }
    for (int i = 0; i < 8; ++i) {
      auto output = std::make_shared<AudioOutput>();
      output->name = "Sortie audio " + std::to_string(i + 1);
      output->num_channels = 8;
      for (int ch = 1; ch <= 8; ++ch) output->channel_names[ch] = "Canal " + std::to_string(ch);
      settings.audio_outputs.push_back(output);
    }
    for (int ch = 1; ch <= PATCH_CHANNELS; ++ch) {
      settings.audio_patch[static_cast<std::size_t>(ch - 1)] = {{settings.audio_outputs[0]->id, 1 + (ch - 1) % 8}};
    }
    settings.pjlink_targets[0]->password = "projecteur";
    (void)settings.save();
  }
  ~LargeMachine() {
    set_screen_provider(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder = default_settings_paths().app_data / ("bench-routing-" + new_uuid4());
  Settings settings{SettingsPaths::for_data_dir(folder), platform::make_secret_store(folder, {.use_keyring = false})};
};

}  // namespace tvx
