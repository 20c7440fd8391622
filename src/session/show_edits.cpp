// The open show's edit path: the verbs every source of an edit calls, the one event
// every view listens to, and the live part of an edit sent to what plays.
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include <spdlog/spdlog.h>

#include "bus/ops.h"
#include "core/models/cue_fields.h"
#include "core/models/json_values.h"
#include "session/live_values.h"
#include "session/show_session.h"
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

bool has_player(const Cue& cue) {
  const CueStatus status = cue.status.load();
  return status == CueStatus::PLAYING || status == CueStatus::PAUSED || status == CueStatus::LOADING;
}

template <class Visit>
void for_each_cue(const CueVector& cues, Visit&& visit) {
  for (const CuePtr& cue : cues) {
    visit(cue);
    if (const CueVector* children = children_of(*cue)) for_each_cue(*children, visit);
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

Subscription ShowSession::on_cue_changed(std::function<void(const CueChange&)> listener) {
  return cue_changed_.add(std::move(listener));
}

// ---- verbs --------------------------------------------------------------------------

bool ShowSession::as_edit(EditOrigin origin, const std::function<bool()>& call, CueChange forwarded) {
  const std::optional<EditOrigin> outer = edit_origin_;
  edit_origin_ = origin;
  const std::int64_t revision = op_bus_->revision();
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
  if (done && op_bus_->revision() == revision && !forwarded.cue_ids.empty()) {
    forwarded.origin = origin;
    publish_change(std::move(forwarded));
  }
  return done;
}

bool ShowSession::edit_cue(const std::string& cue_id, EditOrigin origin, UndoStep step) {
  const CuePtr cue = cuelist_ ? cuelist_->get_by_id(cue_id) : nullptr;
  if (!cue) return false;
  const bool done = as_edit(origin, [&] { return op_bus_->update_cue(*cue); },
                            CueChange{CueChange::Kind::Edited, {cue_id}, origin});
  if (step == UndoStep::Burst) undo_->on_change();
  return done;
}

bool ShowSession::add_cue(const CuePtr& cue, std::optional<int> index, const std::string& group_id,
                          EditOrigin origin) {
  if (!cue) return false;
  undo_->before_mutation();
  const bool done = as_edit(origin, [&] { return op_bus_->add_cue(cue, index, group_id); }, {});
  undo_->commit();  // the step ends with the addition
  return done;
}

bool ShowSession::remove_cues(const std::vector<std::string>& cue_ids, EditOrigin origin) {
  if (cue_ids.empty()) return false;
  undo_->before_mutation();
  const bool done = as_edit(origin, [&] { return op_bus_->remove_cues(cue_ids); }, {});
  undo_->commit();
  return done;
}

bool ShowSession::apply_op(const Json& op, EditOrigin origin) {
  return as_edit(origin, [&] { return op_bus_->apply_op(op, origin == EditOrigin::RemotePeer); }, {});
}

// ---- what the bus applied -----------------------------------------------------------

void ShowSession::on_record_applied(const Json& op) {
  std::optional<CueChange> change = change_of(op);
  if (!change) return;
  change->origin = edit_origin_.value_or(op_bus_->applying_remote() ? EditOrigin::RemotePeer : EditOrigin::ThisWindow);
  // A page of this window sends what it changes to the playing cue itself, as the
  // operator drags; an edit from elsewhere reaches it here.
  if (change->kind == CueChange::Kind::Edited && change->origin != EditOrigin::ThisWindow) {
    for (const std::string& id : change->cue_ids) {
      if (const CuePtr cue = cuelist_->get_by_id(id); cue && has_player(*cue)) push_live(cue);
    }
  }
  publish_change(std::move(*change));
}

void ShowSession::publish_change(CueChange change) { cue_changed_.notify(change); }

// ---- live part ----------------------------------------------------------------------

void ShowSession::push_live(const CuePtr& cue) {
  PlaybackEngine* engine = engine_.get();
  if (!engine || !cue) return;
  // Each engine ignores an id it holds no player for; a failure costs the live change
  // only, never the edit.
  try {
    push_live_values(*engine, cue);
  } catch (const std::exception& e) {
    spdlog::warn("[ShowSession] changement en direct de la cue \"{}\" non transmis : {}", cue->id, e.what());
  }
}

void ShowSession::note_live_before_restore() {
  auto before = std::make_unique<Json>(Json::object());
  for_each_cue(cuelist_->cues, [&before](const CuePtr& cue) {
    if (has_player(*cue)) (*before)[cue->id] = live_part(*cue);
  });
  live_before_restore_ = std::move(before);
}

void ShowSession::push_live_after_restore() {
  const std::unique_ptr<Json> before = std::move(live_before_restore_);
  if (!before || before->empty()) return;
  for_each_cue(cuelist_->cues, [this, &before](const CuePtr& cue) {
    const auto was = before->find(cue->id);
    // Only what the restore changed: a fade moving the same player goes on.
    if (was != before->end() && has_player(*cue) && *was != live_part(*cue)) push_live(cue);
  });
}

}  // namespace tvx
