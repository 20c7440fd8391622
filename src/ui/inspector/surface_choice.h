// The projection-surface list of the pages whose cues show pictures: the surfaces an
// operator may choose, and the cue's own surface kept even when it is not among them,
// so that a save of the page never silently drops the cue's surface.
//
// GUI thread only.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/json_fwd.h"

class QComboBox;

namespace tvx {
struct VideoSurface;
}

namespace tvx::ui {

struct SurfaceItem {
  QString text;
  std::string id;  // empty: no surface
};

struct SurfaceChoices {
  std::vector<SurfaceItem> items;
  int current = 0;
};

// The items of the list and the one to select. With `host_routing` (a collaboration
// client: the host's routing, an empty map until it arrives) the host's surfaces are
// listed, never the local ones, and entries without an "id" are left out, since the
// host would not know a made-up one, and so are entries that cannot be read; otherwise
// the surfaces of `local`.
SurfaceChoices surface_choices(std::string_view current_id, const Json* host_routing,
                               const std::vector<std::shared_ptr<VideoSurface>>& local);

// Empties `combo` and fills it with surface_choices over the machine's settings.
void populate_surface_combo(QComboBox* combo, std::string_view current_id, const Json* host_routing = nullptr);

}  // namespace tvx::ui
