#include "core/models/cue_control.h"

#include <algorithm>

namespace tvx {
namespace {

double occupied(const Cue& child) { return child.armed ? std::max(0.0, child.duration()) : 0.0; }

std::optional<double> read_optional_decimal(const RecordReader& data, std::string_view key) {
  const Json* value = data.find(key);
  if (!value || value->is_null()) return std::nullopt;
  try {
    return finite_decimal(*value);
  } catch (const ValueError& e) {
    data.fail(key, e.what());
  }
}

Json optional_to_json(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

}  // namespace

// ---- GroupCue

GroupCue::GroupCue() : Cue(CueType::GROUP) {}

double GroupCue::duration() const {
  if (mode == GroupMode::SIMULTANEOUS) {
    double longest = 0.0;
    for (const CuePtr& child : children) {
      longest = std::max(longest, std::max(0.0, child->pre_wait) + occupied(*child));
    }
    return longest;
  }
  double cursor = 0.0;  // when the next child may start
  double latest_end = 0.0;
  for (const CuePtr& child : children) {
    if (child->cue_type == CueType::SEPARATOR) continue;
    const double start = cursor + std::max(0.0, child->pre_wait);
    const double length = occupied(*child);
    const double post = std::max(0.0, child->post_wait);
    latest_end = std::max(latest_end, start + length);
    cursor = child->auto_continue ? start + post : start + length + post;
  }
  return std::max(latest_end, cursor);
}

Json GroupCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "mode", to_value(mode));
  Json records = Json::array();
  records.get_ref<Json::array_t&>().reserve(children.size());
  for (const CuePtr& child : children) records.push_back(child->to_dict());
  put(record, "children", std::move(records));
  return record;
}

void GroupCue::_load_extra(const RecordReader& data) {
  if (const Json* value = data.find("mode")) {
    try {
      mode = from_json_value<GroupMode>(*value);
    } catch (const ValueError& e) {
      data.fail("mode", e.what());
    }
  }
  if (const Json* value = data.find("children")) {
    if (!value->is_array()) data.fail("children", describe(*value) + " n'est pas une liste de cues");
    children = read_cue_records(*value, "enfant");
  }
}

void GroupCue::_update_extra(const RecordReader& data) {
  mode = GroupMode::PLAYLIST;
  if (const Json* value = data.find("mode")) mode = from_json_value<GroupMode>(*value);
  CueVector updated;
  if (const Json* records = data.find("children")) {
    updated.reserve(records->size());
    for (const Json& record : *records) {
      const auto id = record.find("id");
      const auto kind = record.find("cue_type");
      CuePtr kept;
      if (id != record.end() && id->is_string() && kind != record.end()) {
        for (const CuePtr& child : children) {
          if (child->id == id->get_ref<const std::string&>() && to_value(child->cue_type) == *kind) {
            kept = child;
            break;
          }
        }
      }
      if (kept && std::find(updated.begin(), updated.end(), kept) == updated.end()) {
        kept->update_from_dict(record);
        updated.push_back(std::move(kept));
      } else {
        updated.push_back(Cue::from_dict(record));
      }
    }
  }
  children = std::move(updated);
}

// ---- FadeCue

FadeCue::FadeCue() : Cue(CueType::FADE) {}

double FadeCue::duration() const { return std::max(0.0, fade_duration); }

Json FadeCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "target_cue_id", target_cue_id);
  put(record, "fade_duration", fade_duration);
  put(record, "stop_target_when_done", stop_target_when_done);
  put(record, "target_master", optional_to_json(target_master));
  put(record, "target_faders", map_to_json(target_faders));
  put(record, "fade_opacity", fade_opacity);
  put(record, "target_opacity", target_opacity);
  put(record, "fade_scale", fade_scale);
  put(record, "target_scale_x", target_scale_x);
  put(record, "target_scale_y", target_scale_y);
  put(record, "lock_aspect", lock_aspect);
  put(record, "fade_pos", fade_pos);
  put(record, "target_pos_x", target_pos_x);
  put(record, "target_pos_y", target_pos_y);
  put(record, "fade_rot", fade_rot);
  put(record, "target_rot_x", target_rot_x);
  put(record, "target_rot_y", target_rot_y);
  put(record, "target_rot_z", target_rot_z);
  put(record, "fade_fx", fade_fx);
  put(record, "target_fx_amount", target_fx_amount);
  put(record, "fade_rate", fade_rate);
  put(record, "target_playback_rate", target_playback_rate);
  return record;
}

void FadeCue::_load_extra(const RecordReader& data) {
  target_cue_id = data.text("target_cue_id", "");
  fade_duration = data.decimal("fade_duration", 2.0);
  stop_target_when_done = data.boolean("stop_target_when_done", false);
  target_master = read_optional_decimal(data, "target_master");
  target_faders = data.decimal_map("target_faders");
  fade_volume = data.boolean("fade_volume", false);
  target_volume = data.decimal("target_volume", -60.0);
  // Older records faded the whole volume: that is a fade of the master.
  const bool master_unset = !target_master || *target_master == 0.0;
  if (fade_volume && master_unset && target_faders.empty()) target_master = target_volume;
  fade_opacity = data.boolean("fade_opacity", false);
  target_opacity = data.decimal("target_opacity", 1.0);
  fade_scale = data.boolean("fade_scale", false);
  target_scale_x = data.decimal("target_scale_x", 100.0);
  target_scale_y = data.decimal("target_scale_y", 100.0);
  lock_aspect = data.boolean("lock_aspect", true);
  fade_pos = data.boolean("fade_pos", false);
  target_pos_x = data.integer("target_pos_x", 0);
  target_pos_y = data.integer("target_pos_y", 0);
  fade_rot = data.boolean("fade_rot", false);
  target_rot_x = data.decimal("target_rot_x", 0.0);
  target_rot_y = data.decimal("target_rot_y", 0.0);
  target_rot_z = data.decimal("target_rot_z", 0.0);
  fade_fx = data.boolean("fade_fx", false);
  target_fx_amount = data.decimal("target_fx_amount", 100.0);
  fade_rate = data.boolean("fade_rate", false);
  target_playback_rate = data.decimal("target_playback_rate", 1.0);
}

// ---- StopCue

StopCue::StopCue() : Cue(CueType::STOP) {}

Json StopCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "target_cue_id", target_cue_id);
  put(record, "fade_duration", fade_duration);
  put(record, "target_cuelist_id", target_cuelist_id);
  return record;
}

void StopCue::_load_extra(const RecordReader& data) {
  target_cue_id = data.text("target_cue_id", "");
  fade_duration = data.decimal("fade_duration", 0.0);
  target_cuelist_id = data.text("target_cuelist_id", "");
}

// ---- WaitCue

WaitCue::WaitCue() : Cue(CueType::WAIT) {}

double WaitCue::duration() const { return std::max(0.0, wait_duration); }

Json WaitCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "wait_duration", wait_duration);
  return record;
}

void WaitCue::_load_extra(const RecordReader& data) { wait_duration = data.decimal("wait_duration", 1.0); }

// ---- GoToCue

GoToCue::GoToCue() : Cue(CueType::GO_TO) {}

Json GoToCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "target_cue_id", target_cue_id);
  return record;
}

void GoToCue::_load_extra(const RecordReader& data) { target_cue_id = data.text("target_cue_id", ""); }

// ---- PlayCue and PauseCue

PlayCue::PlayCue() : Cue(CueType::PLAY) {}

Json PlayCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "target_cue_id", target_cue_id);
  put(record, "target_cuelist_id", target_cuelist_id);
  return record;
}

void PlayCue::_load_extra(const RecordReader& data) {
  target_cue_id = data.text("target_cue_id", "");
  target_cuelist_id = data.text("target_cuelist_id", "");
}

PauseCue::PauseCue() : Cue(CueType::PAUSE) {}

Json PauseCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "target_cue_id", target_cue_id);
  put(record, "target_cuelist_id", target_cuelist_id);
  return record;
}

void PauseCue::_load_extra(const RecordReader& data) {
  target_cue_id = data.text("target_cue_id", "");
  target_cuelist_id = data.text("target_cuelist_id", "");
}

CuePtr GroupCue::clone() const { return CuePtr(new GroupCue(*this)); }
CuePtr FadeCue::clone() const { return CuePtr(new FadeCue(*this)); }
CuePtr StopCue::clone() const { return CuePtr(new StopCue(*this)); }
CuePtr WaitCue::clone() const { return CuePtr(new WaitCue(*this)); }
CuePtr GoToCue::clone() const { return CuePtr(new GoToCue(*this)); }
CuePtr PlayCue::clone() const { return CuePtr(new PlayCue(*this)); }
CuePtr PauseCue::clone() const { return CuePtr(new PauseCue(*this)); }

}  // namespace tvx
