/*
 * Copies the surfaces and outputs into two small tables, then returns a function that looks a
 * surface id up in them. The lookup goes from the surface to its output ids, and from each of
 * these to a screen number.
 */
#include "ui/timeline/surface_resolver.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/settings.h"

namespace tvx::ui {

namespace {

struct SurfaceEntry {
  std::string id;
  std::string name;
  std::vector<std::string> output_ids;  // main output first
};

struct ResolverTables {
  std::vector<SurfaceEntry> surfaces;  // settings order: the first of equal ids wins
  std::unordered_map<std::string, int> screen_of_output;
};

}  // namespace

SurfaceResolver resolveur_surfaces(const Settings& settings) {
  auto tables = std::make_shared<ResolverTables>();
  for (const auto& output : settings.video_outputs) {
    // try_emplace keeps the first output of a repeated id, as the surface search does.
    if (output) tables->screen_of_output.try_emplace(output->id, output->screen_index);
  }
  for (const auto& surface : settings.video_surfaces) {
    if (!surface) continue;
    SurfaceEntry entry{surface->id, surface->name, {surface->output_id}};
    if (surface->multiscreen) {
      entry.output_ids.insert(entry.output_ids.end(), surface->extra_output_ids.begin(),
                              surface->extra_output_ids.end());
    }
    tables->surfaces.push_back(std::move(entry));
  }
  // Holding the shared pointer keeps the tables alive as long as the resolver or a copy of it.
  return [tables](const std::string& surface_id) -> std::optional<SurfaceScreens> {
    const auto& surfaces = tables->surfaces;
    const auto it = std::find_if(surfaces.begin(), surfaces.end(),
                                 [&](const SurfaceEntry& s) { return s.id == surface_id; });
    if (it == surfaces.end()) return std::nullopt;
    SurfaceScreens answer{it->name.empty() ? surface_id : it->name, {}};
    for (const auto& output_id : it->output_ids) {
      if (output_id.empty()) continue;
      const auto screen = tables->screen_of_output.find(output_id);
      // Unknown outputs are passed over, so a known surface may answer with no screens, while an
      // unknown surface answers nullopt.
      if (screen == tables->screen_of_output.end()) continue;
      // Keeps the first appearance, main output first: screens 1, 0, 1 become 1, 0.
      if (std::find(answer.ecrans.begin(), answer.ecrans.end(), screen->second) == answer.ecrans.end()) {
        answer.ecrans.push_back(screen->second);
      }
    }
    return answer;
  };
}

}  // namespace tvx::ui
