/*
 * Looks a cue up by id, list by list, and defines the transport interface's destructor.
 */
#include "contract/playback_transport.h"

#include "core/models/cuelist.h"

namespace tvx {

CuePtr find_cue_anywhere(const CueListPtr& shown, const CueListMap* all, std::string_view cue_id) {
  if (cue_id.empty()) return nullptr;
  if (shown) {
    if (CuePtr cue = shown->get_by_id(cue_id)) return cue;
  }
  if (!all) return nullptr;
  for (const auto& [id, list] : *all) {
    // The shown list was already searched above; null entries in the map are passed over.
    if (!list || list == shown) continue;
    if (CuePtr cue = list->get_by_id(cue_id)) return cue;
  }
  return nullptr;
}

PlaybackTransport::~PlaybackTransport() = default;

}  // namespace tvx
