#include "cowork/client_snapshot.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/models/cue.h"
#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"
#include "core/models/record.h"
#include "cowork/peer_json.h"

namespace tvx {

namespace {

CueListPtr read_list(const Json& data, const std::string& id) {
  try {
    if (!data.is_object()) throw ReadError("", describe(data) + " n'est pas une liste de cues");
    return std::make_shared<CueList>(CueList::from_dict(data));
  } catch (const ReadError& e) {
    throw e.within(list_label(id));
  }
}

// A text member, nothing when absent or null; any other type is refused.
std::optional<std::string> optional_text(const Json& message, std::string_view key) {
  const Json* value = peer::member(message, key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string()) throw std::invalid_argument(std::string(key) + " : " + describe(*value) + " n'est pas un texte");
  return value->get<std::string>();
}

void read_lists(const Json& message, CoworkSnapshot& snapshot) {
  const Json* lists = peer::member(message, "cuelists");
  const Json* shown = peer::member(message, "cuelist");
  if (shown && !shown->is_null() && !shown->is_object()) {
    throw ProjectError("Liste montrée illisible : " + describe(*shown), ProjectError::Kind::BadContent);
  }
  Project& document = snapshot.document;
  if (!lists || lists->is_null() || (lists->is_object() && lists->empty())) {
    // A host without a library of lists: the shown list is the show, as in older files.
    const std::string main_id(Project::MAIN_ID);
    document.cuelists = {};
    document.cuelists.set(main_id, read_list(shown && shown->is_object() ? *shown : Json::object(), main_id));
    document.main_cuelist_id = main_id;
    snapshot.cuelist = *document.cuelists.find(main_id);
    snapshot.active_cuelist_id.reset();
    return;
  }
  if (!lists->is_object()) {
    throw ProjectError("Liste des cues illisible : " + describe(*lists), ProjectError::Kind::BadContent);
  }
  snapshot.has_library = true;
  CueListMap table;
  table.reserve(lists->size());
  for (const auto& item : lists->items()) table.set(item.key(), read_list(item.value(), item.key()));
  document.cuelists = std::move(table);
  if (!document.cuelists.contains(document.main_cuelist_id)) {
    document.main_cuelist_id = document.cuelists.begin()->first;
  }
  if (snapshot.active_cuelist_id && document.cuelists.contains(*snapshot.active_cuelist_id)) {
    // The host sends the shown list twice; the library's copy is read once.
    snapshot.cuelist = *document.cuelists.find(*snapshot.active_cuelist_id);
    return;
  }
  snapshot.active_cuelist_id.reset();
  snapshot.cuelist = shown && shown->is_object() ? read_list(*shown, "cuelist")
                                                 : *document.cuelists.find(document.main_cuelist_id);
}

// The object's members by key: an ordered record finds a key by reading them all,
// which a large show's thousands of lengths cannot afford.
using LengthIndex = std::unordered_map<std::string, std::size_t>;

void collect_lengths(const CueVector& cues, Json::object_t& out, LengthIndex& index) {
  for (const CuePtr& cue : cues) {
    if (!cue) continue;
    if (const auto* media = dynamic_cast<const MediaFileFields*>(cue.get())) {
      const double length = media->_file_duration.load(std::memory_order_relaxed);
      if (std::isfinite(length) && length > 0.0) {
        const Json value = round_half_even(length, 2);
        if (const auto [at, added] = index.try_emplace(cue->id, out.size()); added) {
          out.emplace_back(cue->id, value);
        } else {
          // A repeated id keeps its first place, as a keyed write does.
          (out.begin() + static_cast<std::ptrdiff_t>(at->second))->second = value;
        }
      }
    }
    if (const CueVector* children = children_of(*cue)) collect_lengths(*children, out, index);
  }
}

// Longer than any media file: a peer's larger value is not a length.
constexpr double MAX_MEDIA_LENGTH_S = 1e7;

void give_lengths(const CueVector& cues, const Json& lengths) {
  for (const CuePtr& cue : cues) {
    if (!cue) continue;
    if (auto* media = dynamic_cast<MediaFileFields*>(cue.get()); media && !(media->_file_duration.load() > 0.0)) {
      const std::optional<double> length = peer::number(lengths, cue->id);
      if (length && *length > 0.0 && *length <= MAX_MEDIA_LENGTH_S) media->_file_duration.store(*length);
    }
    if (const CueVector* children = children_of(*cue)) give_lengths(*children, lengths);
  }
}

}  // namespace

Json collect_media_lengths(const Project& project) {
  Json out = Json::object();
  LengthIndex index;
  for (const auto& [id, list] : project.cuelists) {
    if (list) collect_lengths(list->cues, out.get_ref<Json::object_t&>(), index);
  }
  return out;
}

CoworkSnapshot read_snapshot(const Json& message) {
  CoworkSnapshot snapshot;
  if (peer::member(message, "revision")) {
    const std::optional<std::int64_t> revision = peer::integer(message, "revision");
    if (!revision || *revision < 0) throw std::invalid_argument("révision illisible");
    snapshot.revision = *revision;
  }
  if (const Json* level = peer::member(message, "level"); level && !level->is_null()) {
    snapshot.level = level->is_string() ? level->get<std::string>() : std::string();
  }
  if (const Json* routing = peer::member(message, "routing"); routing && !routing->is_null()) {
    if (!routing->is_object()) throw std::invalid_argument("routage : " + describe(*routing) + " n'est pas un objet");
    snapshot.routing = *routing;
  }
  snapshot.sent_main_cuelist_id = optional_text(message, "main_cuelist_id").value_or("");
  snapshot.document.main_cuelist_id = snapshot.sent_main_cuelist_id;
  snapshot.active_cuelist_id = optional_text(message, "active_cuelist_id");

  // The show-file reader's own caps: a crafted snapshot of tiny records cannot take
  // the machine's memory, and a show that would not reopen is not taken either.
  const CueCountLimit limit(MAX_SHOW_CUES);
  const ShowFileReading show_file;
  try {
    read_lists(message, snapshot);
  } catch (const TooManyCuesError& e) {
    throw ProjectError("Instantané illisible : " + std::string(e.what()), ProjectError::Kind::TooLarge);
  }
  if (const Json* lengths = peer::member(message, "media_lengths"); lengths && lengths->is_object()) {
    for (const auto& [id, list] : snapshot.document.cuelists) {
      if (list) give_lengths(list->cues, *lengths);
    }
    // The shown list may be a list of its own, outside the library.
    give_lengths(snapshot.cuelist->cues, *lengths);
  }
  return snapshot;
}

}  // namespace tvx
