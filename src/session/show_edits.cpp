#include "session/show_edits.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>
#include <utility>

#include <spdlog/spdlog.h>

#include "bus/ops.h"
#include "core/models/cue_control.h"
#include "core/models/cue_fields.h"
#include "core/models/json_values.h"
#include "core/project.h"
#include "i18n/i18n.h"
#include "playback/playback_engine.h"
#include "session/collaboration_role.h"
#include "session/undo_history.h"

namespace tvx {

namespace {

std::string text_at(const Json& op, const char* key) {
  const auto it = op.find(key);
  return it != op.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> texts_at(const Json& op, const char* key) {
  std::vector<std::string> out;
  const auto it = op.find(key);
  if (it == op.end() || !it->is_array()) return out;
  for (const Json& value : *it) {
    if (value.is_string()) out.push_back(value.get<std::string>());
  }
  return out;
}

std::string cue_id_in(const Json& op, const char* key) {
  const auto it = op.find(key);
  return it != op.end() && it->is_object() ? text_at(*it, "id") : std::string();
}

// What a document record changed; none for the records other events carry (a new
// list, the library's lists) and for transport.
std::optional<CueChange> change_of(const Json& op) {
  using Kind = CueChange::Kind;
  const std::string type = text_at(op, "type");
  CueChange change;
  if (type == "update_cue") {
    change.kind = Kind::Edited;
    change.cue_ids = {text_at(op, "cue_id")};
  } else if (type == "add_cue") {
    change.kind = Kind::Added;
    change.cue_ids = {cue_id_in(op, "cue")};
  } else if (type == "remove_cues") {
    change.kind = Kind::Removed;
    change.cue_ids = texts_at(op, "cue_ids");
  } else if (type == "group_cues") {
    change.kind = Kind::Moved;
    change.cue_ids = texts_at(op, "cue_ids");
    change.cue_ids.insert(change.cue_ids.begin(), cue_id_in(op, "group"));
  } else if (type == "move_cue_cross_list") {
    change.kind = Kind::Moved;
    change.cue_ids = {text_at(op, "cue_id")};
  } else if (type == "reorder") {
    change.kind = Kind::Moved;
  } else if (type == "set_playhead") {
    change.kind = Kind::Playhead;
  } else {
    return std::nullopt;
  }
  std::erase(change.cue_ids, std::string());
  return change;
}

// A transport command, or a list made or renamed: no cue record of the shown list
// changes, and the history keeps sharing every one it holds.
bool leaves_the_cues_as_they_are(const Json& op) {
  const std::string type = text_at(op, "type");
  return op_in(TRANSPORT_OPS, type) || type == "create_cuelist" || type == "rename_cuelist";
}

// `slot` holds `value` for the scope, back as it was when the scope ends, also by an exception.
template <class T>
class ScopedValue {
 public:
  ScopedValue(T& slot, T value) : slot_(slot), outer_(std::exchange(slot, std::move(value))) {}
  ~ScopedValue() { slot_ = std::move(outer_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& slot_;
  T outer_;
};

bool has_player(const Cue& cue) {
  const CueStatus status = cue.status.load();
  return status == CueStatus::PLAYING || status == CueStatus::PAUSED || status == CueStatus::LOADING;
}

// Playing, paused, loading or counting its pre-wait: a stop has something to stop.
bool is_running(const Cue& cue) { return has_player(cue) || cue._pre_wait_active.load(); }

template <class Visit>
void for_each_cue(const CueVector& cues, Visit&& visit) {
  for (const CuePtr& cue : cues) {
    visit(cue);
    if (const CueVector* children = children_of(*cue)) for_each_cue(*children, visit);
  }
}

// Cues and levels of a tree: `count` every cue, `height` the deepest nesting (1: no group).
void measure(const CueVector& cues, std::size_t& count, int& height, int level = 1) {
  for (const CuePtr& cue : cues) {
    ++count;
    height = std::max(height, level);
    if (const CueVector* children = children_of(*cue)) measure(*children, count, height, level + 1);
  }
}

// The fields of a cue that its player takes while it plays, as the cue's record has them.
constexpr std::array<std::string_view, 14> LIVE_KEYS{"volume", "faders",  "fullscreen", "opacity", "scale_x",
                                                     "scale_y", "pos_x",  "pos_y",      "rot_x",   "rot_y",
                                                     "rot_z",   "fx_enabled", "fx_type", "fx_params"};

Json live_part(const Cue& cue) {
  const Json record = cue.to_dict();
  Json live = Json::object();
  for (std::string_view key : LIVE_KEYS) {
    if (const auto it = record.find(std::string(key)); it != record.end()) live[std::string(key)] = *it;
  }
  return live;
}

}  // namespace

bool CueChange::names(const std::string& cue_id) const {
  return std::find(cue_ids.begin(), cue_ids.end(), cue_id) != cue_ids.end();
}

ShowEdits::ShowEdits(Hooks hooks) : hooks_(std::move(hooks)) {}

ShowEdits::~ShowEdits() = default;

Subscription ShowEdits::on_cue_changed(std::function<void(const CueChange&)> listener) {
  return cue_changed_.add(std::move(listener));
}

// ---- who may change -----------------------------------------------------------------

std::optional<QString> ShowEdits::refusal(EditOrigin origin, std::string_view op_type) const {
  if (origin == EditOrigin::RemotePeer) return std::nullopt;
  return hooks_.role->refusal(op_type);
}

bool ShowEdits::accepts(EditOrigin origin, std::string_view op_type, const std::vector<std::string>& cue_ids) {
  const std::optional<QString> why = refusal(origin, op_type);
  if (!why) return true;
  hooks_.status(*why, 0);
  publish(CueChange{CueChange::Kind::Refused, cue_ids, origin, {}});
  return false;
}

bool ShowEdits::accepts_command(std::string_view op_type) {
  const std::optional<QString> why = refusal(EditOrigin::ThisWindow, op_type);
  if (!why) return true;
  hooks_.status(*why, 0);
  return false;
}

// ---- verbs --------------------------------------------------------------------------

bool ShowEdits::as_edit(EditOrigin origin, const std::function<bool()>& call, std::optional<CueChange> forwarded) {
  const std::optional<EditOrigin> outer = edit_origin_;
  edit_origin_ = origin;
  OpBus& bus = *hooks_.bus;
  const std::int64_t revision = bus.revision();
  bool done = false;
  try {
    done = call();
  } catch (...) {
    edit_origin_ = outer;
    throw;
  }
  edit_origin_ = outer;
  // A collaboration client hands its records to the host: the change it made in place
  // is told here, once, since no record of its own is published.
  if (done && bus.revision() == revision && forwarded) {
    forwarded->origin = origin;
    publish(std::move(*forwarded));
  }
  return done;
}

bool ShowEdits::change_cue(const std::string& cue_id, const std::function<void(Cue&)>& change, EditOrigin origin,
                           UndoStep step) {
  const CuePtr cue = find_cue(cue_id);
  if (!cue || !accepts(origin, "update_cue", {cue_id})) return false;
  if (step == UndoStep::Burst) {
    hooks_.undo->settle();  // the burst's starting point is the cue as it is now
  } else if (step != UndoStep::Joined) {
    hooks_.undo->before_mutation(*cue);
  }
  // A client's record may not go out (its link): the cue is put back, so that a change
  // made is always a change recorded. Alone or hosting, a record always goes out.
  const std::optional<Json> before = hooks_.bus->forwards() ? std::optional<Json>(cue->to_dict()) : std::nullopt;
  change(*cue);
  if (record_edit(cue, origin, step)) return true;
  if (before) cue->update_from_dict(*before);
  publish(CueChange{CueChange::Kind::Refused, {cue_id}, origin, {}});
  return false;
}

CuePtr ShowEdits::find_cue(std::string_view cue_id) const {
  if (editing_ && editing_->id == cue_id) return editing_;
  const CueListPtr& list = hooks_.shown();
  return list ? list->get_by_id(cue_id) : nullptr;
}

bool ShowEdits::record_edit(const CuePtr& cue, EditOrigin origin, UndoStep step) {
  const std::string& cue_id = cue->id;
  const bool done = as_edit(origin,
                            [&] {
                              // Its record names this cue, which the history is told of below;
                              // whoever hears the record finds the cue without a search.
                              const ScopedValue<CuePtr> recording(editing_, cue);
                              return hooks_.bus->update_cue(*cue);
                            },
                            CueChange{CueChange::Kind::Edited, {cue_id}, origin, {}});
  if (step == UndoStep::Announced || step == UndoStep::Joined) {
    hooks_.undo->changed(*cue);  // within the step opened above, or the caller's
  } else {
    hooks_.undo->on_change(*cue);
  }
  return done;
}

bool ShowEdits::add_cue(const CuePtr& cue, std::optional<int> index, const std::string& group_id, EditOrigin origin) {
  if (!cue || !accepts(origin, "add_cue") || over_caps({cue})) return false;
  hooks_.undo->before_mutation();
  const bool done = as_edit(origin, [&] { return hooks_.bus->add_cue(cue, index, group_id); }, {});
  hooks_.undo->commit();  // the step ends with the addition
  return done;
}

bool ShowEdits::add_cues(const CueVector& cues, std::optional<int> index, const std::string& group_id,
                         EditOrigin origin) {
  if (cues.empty() || std::find(cues.begin(), cues.end(), nullptr) != cues.end()) return false;
  if (!accepts(origin, "add_cue") || over_caps(cues)) return false;
  hooks_.undo->before_mutation();
  bool added = false;
  int offset = 0;
  for (const CuePtr& cue : cues) {
    const std::optional<int> at = index ? std::optional<int>(*index + offset) : std::nullopt;
    added = as_edit(origin, [&] { return hooks_.bus->add_cue(cue, at, group_id); }, {}) || added;
    ++offset;
  }
  hooks_.undo->commit();  // one step for the whole addition
  return added;
}

bool ShowEdits::remove_cues(const std::vector<std::string>& cue_ids, EditOrigin origin) {
  if (cue_ids.empty() || !accepts(origin, "remove_cues", cue_ids)) return false;
  if (origin == EditOrigin::ThisWindow) {
    CueVector roots;
    for (const std::string& id : cue_ids) {
      if (CuePtr cue = hooks_.shown()->get_by_id(id)) roots.push_back(std::move(cue));
    }
    stop_running(roots);
  }
  hooks_.undo->before_mutation();
  const bool done = as_edit(origin, [&] { return hooks_.bus->remove_cues(cue_ids); }, {});
  hooks_.undo->commit();
  return done;
}

bool ShowEdits::group_cues(const CuePtr& group, const std::vector<std::string>& cue_ids, EditOrigin origin) {
  if (!group || cue_ids.empty() || !accepts(origin, "group_cues", cue_ids)) return false;
  hooks_.undo->before_mutation();
  // One record: a client sends it whole and the host applies it, so no cue leaves the
  // client's list before the host's echo puts them in the group.
  const bool done = as_edit(origin, [&] { return hooks_.bus->group_cues(group, cue_ids); }, {});
  hooks_.undo->commit();
  return done;
}

bool ShowEdits::reorder(const Rearrange& rearrange, EditOrigin origin) {
  const CueListPtr list = hooks_.shown();
  if (!list || !accepts(origin, "reorder")) return false;
  const int head_before = list->playhead_index();
  if (!rearrange(*list, [this] { hooks_.undo->before_mutation(); })) return false;
  return as_edit(
      origin,
      [&] {
        const bool recorded = hooks_.bus->record_reorder();
        // The order travels without the playhead; peers learn where it went.
        if (list->playhead_index() != head_before) hooks_.bus->set_playhead(list->playhead_index());
        return recorded;
      },
      CueChange{CueChange::Kind::Moved, {}, origin, {}});
}

bool ShowEdits::set_playhead(int index, EditOrigin origin) {
  if (!accepts(origin, "set_playhead")) return false;
  return as_edit(origin, [&] { return hooks_.bus->set_playhead(index); }, {});
}

// ---- lists --------------------------------------------------------------------------

bool ShowEdits::create_list(const std::string& cuelist_id, const std::string& name, const CueVector& cues,
                            EditOrigin origin) {
  if (!accepts(origin, "create_cuelist") || over_caps(cues)) return false;
  return as_edit(origin, [&] { return hooks_.bus->create_cuelist(cuelist_id, name, cues); }, {});
}

bool ShowEdits::rename_list(const std::string& cuelist_id, const std::string& name, EditOrigin origin) {
  if (!accepts(origin, "rename_cuelist")) return false;
  return as_edit(origin, [&] { return hooks_.bus->rename_cuelist(cuelist_id, name); }, {});
}

bool ShowEdits::delete_list(const std::string& cuelist_id, EditOrigin origin) {
  if (!accepts(origin, "delete_cuelist")) return false;
  return as_edit(origin, [&] { return hooks_.bus->delete_cuelist(cuelist_id); }, {});
}

bool ShowEdits::move_cues(const std::string& source_id, const std::vector<CueMove>& moves,
                          const std::string& cuelist_id, const std::optional<std::string>& group_id,
                          EditOrigin origin) {
  std::vector<std::string> ids;
  for (const CueMove& move : moves) ids.push_back(move.cue_id);
  if (moves.empty() || !accepts(origin, "move_cue_cross_list", ids)) return false;
  const CueListPtr* source = hooks_.project().cuelists.find(source_id);
  if (!source) return false;
  const std::string shown = shown_id();
  const bool in_history = source_id == shown || cuelist_id == shown;
  if (in_history) hooks_.undo->before_mutation();
  if (cuelist_id != source_id) {
    CueVector roots;
    for (const std::string& id : ids) {
      if (CuePtr cue = (*source)->get_by_id(id)) roots.push_back(std::move(cue));
    }
    stop_running(roots);
  }
  bool moved = false;
  for (const CueMove& move : moves) {
    moved = as_edit(origin,
                    [&] {
                      return hooks_.bus->move_cue_cross_list(move.cue_id, source_id, cuelist_id, group_id, move.index);
                    },
                    {}) ||
            moved;
  }
  if (in_history) hooks_.undo->commit();
  return moved;
}

std::string ShowEdits::shown_id() const {
  const CueListPtr& shown = hooks_.shown();
  for (const auto& [id, list] : hooks_.project().cuelists) {
    if (list == shown) return id;
  }
  return {};
}

bool ShowEdits::over_caps(const CueVector& more) {
  if (more.empty()) return false;
  std::size_t count = 0;
  int height = 0;
  measure(more, count, height);
  std::size_t in_show = 0;
  int show_height = 0;
  for (const auto& [id, list] : hooks_.project().cuelists) measure(list->cues, in_show, show_height);
  if (in_show + count <= MAX_SHOW_CUES && height <= MAX_CUE_DEPTH) return false;
  QString text = height > MAX_CUE_DEPTH
                     ? i18n::tr("Ajout refusé : des groupes seraient imbriqués sur plus de {max} niveaux")
                     : i18n::tr("Ajout refusé : le show passerait les {max} cues qu'il peut contenir");
  text.replace(QStringLiteral("{max}"), QString::number(height > MAX_CUE_DEPTH ? static_cast<qulonglong>(MAX_CUE_DEPTH)
                                                                                  : static_cast<qulonglong>(MAX_SHOW_CUES)));
  spdlog::warn("[ShowEdits] {}", text.toStdString());
  hooks_.status(text, 0);
  return true;
}

bool ShowEdits::transport(std::string_view op_type, std::string_view cue_id) {
  return hooks_.bus->transport(op_type, cue_id);
}

void ShowEdits::stop_running(const CueVector& roots) {
  std::unordered_set<std::string> stopped;
  for_each_cue(roots, [&](const CuePtr& cue) {
    // Through the bus, so that a client's host stops them too.
    if (is_running(*cue) && stopped.insert(cue->id).second) hooks_.bus->transport("stop_cue", cue->id);
  });
}

bool ShowEdits::apply_op(const Json& op, EditOrigin origin) {
  if (origin == EditOrigin::RemotePeer) return as_edit(origin, [&] { return hooks_.bus->apply_op(op, true); }, {});
  const auto type = op.find("type");
  const std::string kind = type != op.end() && type->is_string() ? type->get<std::string>() : std::string();
  if (!accepts(origin, kind)) return false;
  // This program's own record (the assistant's): one undo step of its own, opened once
  // the door accepted it.
  hooks_.undo->before_mutation();
  const bool done = as_edit(origin, [&] { return hooks_.bus->apply_op(op, false); }, {});
  hooks_.undo->commit();
  return done;
}

// ---- what the bus applied -----------------------------------------------------------

void ShowEdits::note_applied(const Json& op) {
  std::optional<CueChange> change = change_of(op);
  if (!leaves_the_cues_as_they_are(op)) note_for_undo(change);
  if (!change) return;
  change->origin = edit_origin_.value_or(hooks_.bus->applying_remote() ? EditOrigin::RemotePeer
                                                                        : EditOrigin::ThisWindow);
  // A page of this window sends what it changes to the playing cue itself, as the
  // operator drags; a peer's edit reaches it here. The assistant's reaches it only when
  // the operator lets it drive playback, which its tool decides.
  // The cue the door records now is handed to the views, which need not look it up.
  if (change->kind == CueChange::Kind::Edited && editing_ && change->cue_ids.size() == 1 &&
      change->cue_ids.front() == editing_->id) {
    change->cues = {editing_};
  }
  if (change->kind == CueChange::Kind::Edited && change->origin == EditOrigin::RemotePeer) {
    const CueListPtr& list = hooks_.shown();
    for (const std::string& id : change->cue_ids) {
      if (const CuePtr cue = list->get_by_id(id); cue && has_player(*cue)) push_live(cue);
    }
  }
  publish(std::move(*change));
}

void ShowEdits::note_for_undo(const std::optional<CueChange>& change) {
  // A record that changes cues in place names them: the history takes those again, and
  // reuses what it holds of every other; any other record retakes the whole list. The
  // door's own update_cue has named its cue already.
  if (change && change->kind == CueChange::Kind::Playhead) return;
  if (change && change->kind == CueChange::Kind::Edited && editing_) return;
  if (change && change->kind == CueChange::Kind::Edited) {
    const CueListPtr& list = hooks_.shown();
    for (const std::string& id : change->cue_ids) {
      const CuePtr cue = list ? list->get_by_id(id) : nullptr;
      if (!cue) {
        hooks_.undo->changed_whole();
        return;
      }
      hooks_.undo->changed(*cue);
    }
    return;
  }
  hooks_.undo->changed_whole();
}

void ShowEdits::publish(CueChange change) { cue_changed_.notify(change); }

// ---- live part ----------------------------------------------------------------------

void ShowEdits::push_live(const CuePtr& cue, LiveParts parts) {
  PlaybackEngine* engine = hooks_.engine();
  if (!engine || !cue) return;
  // Each engine ignores an id it holds no player for.
  try {
    push_live_values(*engine, cue, parts);
  } catch (const std::exception& e) {
    spdlog::warn("[ShowSession] changement en direct de la cue \"{}\" non transmis : {}", cue->id, e.what());
  }
}

void ShowEdits::note_live_before_restore() {
  auto before = std::make_unique<Json>(Json::object());
  for_each_cue(hooks_.shown()->cues, [&before](const CuePtr& cue) {
    if (has_player(*cue)) (*before)[cue->id] = live_part(*cue);
  });
  live_before_restore_ = std::move(before);
}

void ShowEdits::push_live_after_restore() {
  const std::unique_ptr<Json> before = std::move(live_before_restore_);
  if (!before || before->empty()) return;
  for_each_cue(hooks_.shown()->cues, [this, &before](const CuePtr& cue) {
    const auto was = before->find(cue->id);
    // Only what the restore changed: a fade moving the same player goes on.
    if (was != before->end() && has_player(*cue) && *was != live_part(*cue)) push_live(cue);
  });
}

}  // namespace tvx
