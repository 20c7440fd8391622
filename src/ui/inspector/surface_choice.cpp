/*
 * Builds the list of projection surfaces from the host's routing or the machine's settings, finds
 * the item for the cue's current id and loads the result into a combo box. surface_choices decides
 * without touching a widget; populate_surface_combo hands it the settings and stores each id as
 * item data. A host routing, even an empty one, replaces the local list.
 */
#include "ui/inspector/surface_choice.h"

#include <QComboBox>

#include "core/models/json_values.h"
#include "core/models/record.h"
#include "core/settings.h"
#include "core/settings_surface.h"
#include "i18n/i18n.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {

namespace {

QString qt_text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void add_host_surfaces(const Json& routing, std::vector<SurfaceItem>& items) {
  if (!routing.is_object()) return;
  const auto list = routing.find("video_surfaces");
  if (list == routing.end() || !list->is_array()) return;
  for (const Json& entry : *list) {
    if (!entry.is_object() || !entry.contains("id")) continue;
    // Caught per entry, so the entries after a damaged one are still listed.
    try {
      const VideoSurface surface = VideoSurface::from_dict(entry);
      items.push_back({record_name(surface.name), surface.id});
    } catch (const ReadError&) {
      // A damaged entry from the host offers nothing rather than a surface it does not know.
    }
  }
}

}  // namespace

SurfaceChoices surface_choices(std::string_view current_id, const Json* host_routing,
                               const std::vector<std::shared_ptr<VideoSurface>>& local) {
  SurfaceChoices choices;
  choices.items.push_back({i18n::tr("(aucune)"), {}});
  if (host_routing) {
    add_host_surfaces(*host_routing, choices.items);
  } else {
    for (const auto& surface : local)
      if (surface) choices.items.push_back({record_name(surface->name), surface->id});
  }
  // The search includes the empty-id item, so an empty current_id selects index 0. With local ids
  // "a" and "b", "b" gives index 2, while an unknown "z" becomes a fourth item at index 3.
  for (std::size_t i = 0; i < choices.items.size(); ++i) {
    if (choices.items[i].id == current_id) {
      choices.current = static_cast<int>(i);
      return choices;
    }
  }
  // Kept through an extra item, so that the page's next save does not drop it.
  if (!current_id.empty()) {
    choices.items.push_back({i18n::tr("(surface non locale)"), std::string(current_id)});
    choices.current = static_cast<int>(choices.items.size()) - 1;
  }
  return choices;
}

void populate_surface_combo(QComboBox* combo, std::string_view current_id, const Json* host_routing) {
  const SurfaceChoices choices = surface_choices(current_id, host_routing, Settings::get().video_surfaces);
  // Clearing, filling and selecting can each emit currentIndexChanged, so a page that has already
  // connected the signal must ignore it meanwhile.
  combo->clear();
  for (const SurfaceItem& item : choices.items) combo->addItem(item.text, qt_text(item.id));
  combo->setCurrentIndex(choices.current);
}

}  // namespace tvx::ui
