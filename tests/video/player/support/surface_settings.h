// Settings with outputs and surfaces for the video tests, built in a few lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"

namespace tvx::test {

struct SurfaceSettings {
  SettingsValues values;

  // An output on screen `screen_index`, with the given id.
  void output(const std::string& id, int screen_index) {
    auto out = std::make_shared<VideoOutput>();
    out->id = id;
    out->screen_index = screen_index;
    values.video_outputs.push_back(out);
  }
  // A surface on output `output_id`, spread over `extra` when that is not empty.
  std::shared_ptr<VideoSurface> surface(const std::string& id, const std::string& output_id,
                                        std::vector<std::string> extra = {}, bool multiscreen = false) {
    auto surface = std::make_shared<VideoSurface>();
    surface->id = id;
    surface->output_id = output_id;
    surface->extra_output_ids = std::move(extra);
    surface->multiscreen = multiscreen;
    values.video_surfaces.push_back(surface);
    return surface;
  }
};

}  // namespace tvx::test
