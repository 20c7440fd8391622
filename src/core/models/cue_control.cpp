/*
 * Works out how long group, fade and wait cues last, and turns the seven control cues into records
 * and back. Each class has one field table, a generic lambda that with_fields runs to write the
 * record and read_fields runs to load it, so a key, its member, its default and its conversion are
 * stated once. A group goes further: its length is computed from its children, and an in-place
 * update matches records to the children it already holds. The clone() overrides at the end serve
 * Cue::snapshot.
 */
#include "core/models/cue_control.h"
#include "core/models/text_caps.h"

#include "core/models/geometry_ranges.h"
#include "core/models/cue_ranges.h"

#include <algorithm>

namespace tvx {

bool is_fade_target_type(CueType type) {
  return std::find(FADE_TARGET_TYPES.begin(), FADE_TARGET_TYPES.end(), type) != FADE_TARGET_TYPES.end();
}

// The atomics are loaded one after another, not as one instant, so the result suits display only.
// A fade with progress 1.0 still shows PLAYING while its pre-wait flag is set.
CueStatus shown_status(const Cue& cue) {
  const CueStatus status = cue.status.load();
  if (cue.cue_type == CueType::FADE && status == CueStatus::PLAYING &&
      cue._play_progress.load(std::memory_order_relaxed) >= 1.0 &&
      !cue._pre_wait_active.load(std::memory_order_relaxed))
    return CueStatus::IDLE;
  return status;
}

namespace {

// Disarming removes only the action's length: GroupCue::duration still counts the child's pre-wait
// and post-wait.
double occupied(const Cue& child) { return child.armed ? std::max(0.0, child.duration()) : 0.0; }

// A decimal or nothing, written as null when unset.
struct OptionalDecimal {
  void write(Json& record, std::string_view key, const std::optional<double>& value) const {
    put(record, key, value ? Json(*value) : Json(nullptr));
  }
  // Clearing first makes an absent key and a null both mean unset, even on a cue that held a
  // value. 0.0 is a value of its own and stays distinct from unset.
  void read(const RecordReader& data, std::string_view key, std::optional<double>& member) const {
    member = std::nullopt;
    const Json* value = data.find(key);
    if (!value || value->is_null()) return;
    try {
      member = finite_decimal(*value);
    } catch (const ValueError& e) {
      data.fail(key, e);
    }
  }
};
constexpr OptionalDecimal OPTIONAL_DECIMAL{};

// GroupCue::_update_extra reads these same keys by hand, so a key added here needs a line there
// too.
constexpr auto GROUP_FIELDS = [](auto& field) {
  field("mode", &GroupCue::mode, GroupMode::PLAYLIST, ENUM_VALUE);
  field("children", &GroupCue::children, {}, CueRecords{"enfant"});
};

// The defaults repeat the member initialisers in cue_control.h. Keep both equal, or a fade read
// from a record lacking a key differs from a new one.
constexpr auto FADE_FIELDS = [](auto& field) {
  field("target_cue_id", &FadeCue::target_cue_id, "", SHORT_TEXT);
  field("fade_duration", &FadeCue::fade_duration, 2.0, InRange{ranges::SECONDS});
  field("stop_target_when_done", &FadeCue::stop_target_when_done, false);
  field("target_master", &FadeCue::target_master, {}, OPTIONAL_DECIMAL);
  field("target_faders", &FadeCue::target_faders);
  // _load_extra turns this older pair into target_master.
  field.older("fade_volume", &FadeCue::fade_volume, false);
  field.older("target_volume", &FadeCue::target_volume, -60.0);
  field("fade_opacity", &FadeCue::fade_opacity, false);
  field("target_opacity", &FadeCue::target_opacity, 1.0);
  field("fade_scale", &FadeCue::fade_scale, false);
  field("target_scale_x", &FadeCue::target_scale_x, 100.0, InRange{ranges::SCALE});
  field("target_scale_y", &FadeCue::target_scale_y, 100.0, InRange{ranges::SCALE});
  field("lock_aspect", &FadeCue::lock_aspect, true);
  field("fade_pos", &FadeCue::fade_pos, false);
  field("target_pos_x", &FadeCue::target_pos_x, 0, InRange{ranges::POSITION});
  field("target_pos_y", &FadeCue::target_pos_y, 0, InRange{ranges::POSITION});
  field("fade_rot", &FadeCue::fade_rot, false);
  field("target_rot_x", &FadeCue::target_rot_x, 0.0, InRange{ranges::TURN});
  field("target_rot_y", &FadeCue::target_rot_y, 0.0, InRange{ranges::TURN});
  field("target_rot_z", &FadeCue::target_rot_z, 0.0, InRange{ranges::TURN});
  field("fade_fx", &FadeCue::fade_fx, false);
  field("target_fx_amount", &FadeCue::target_fx_amount, 100.0);
  field("fade_rate", &FadeCue::fade_rate, false);
  field("target_playback_rate", &FadeCue::target_playback_rate, 1.0);
};

constexpr auto STOP_FIELDS = [](auto& field) {
  field("target_cue_id", &StopCue::target_cue_id, "", SHORT_TEXT);
  field("fade_duration", &StopCue::fade_duration, 0.0, InRange{ranges::SECONDS});
  field("target_cuelist_id", &StopCue::target_cuelist_id, "", SHORT_TEXT);
};

constexpr auto WAIT_FIELDS = [](auto& field) {
  field("wait_duration", &WaitCue::wait_duration, 1.0, InRange{ranges::SECONDS});
};

constexpr auto GO_TO_FIELDS = [](auto& field) { field("target_cue_id", &GoToCue::target_cue_id, "", SHORT_TEXT); };

constexpr auto PLAY_FIELDS = [](auto& field) {
  field("target_cue_id", &PlayCue::target_cue_id, "", SHORT_TEXT);
  field("target_cuelist_id", &PlayCue::target_cuelist_id, "", SHORT_TEXT);
};

constexpr auto PAUSE_FIELDS = [](auto& field) {
  field("target_cue_id", &PauseCue::target_cue_id, "", SHORT_TEXT);
  field("target_cuelist_id", &PauseCue::target_cuelist_id, "", SHORT_TEXT);
};

}  // namespace

// ---- GroupCue

GroupCue::GroupCue() : Cue(CueType::GROUP) {}

// Simultaneous children all start from zero, so the longest pre-wait plus length wins and
// post-waits do not count: 1 + 4 s beside 0 + 3 s gives 5 s. Nested groups recurse through the
// child's duration().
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
    // A separator is skipped whole, so waits stored on one do not shift the children after it.
    if (child->cue_type == CueType::SEPARATOR) continue;
    const double start = cursor + std::max(0.0, child->pre_wait);
    const double length = occupied(*child);
    const double post = std::max(0.0, child->post_wait);
    latest_end = std::max(latest_end, start + length);
    // Say A has pre-wait 1, length 4, post-wait 2 and auto-continue, then B lasts 3. A starts at 1
    // and ends at 5, but the cursor goes to 3; B runs from 3 to 6, so the group lasts 6. Without
    // auto-continue the cursor would be 7 and the group would last 10.
    cursor = continues_at_start(*child) ? start + post : start + length + post;
  }
  // Either can be larger: latest_end when an auto-continuing child outlasts its successors, the
  // cursor when the last child has a post-wait.
  return std::max(latest_end, cursor);
}

Json GroupCue::to_dict() const { return with_fields(Cue::to_dict(), *this, GROUP_FIELDS); }

void GroupCue::_load_extra(const RecordReader& data) { read_fields(data, *this, GROUP_FIELDS); }

// The new list is built beside the old one, which must stay whole because every record searches
// it. A record without "children" empties the group, and one without "mode" makes it a playlist.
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
          // The kind must match as well as the id, because cue_type is const and update_from_dict
          // refuses a record of another kind. Such a record gets a new object instead.
          if (child->id == id->get_ref<const std::string&>() && to_value(child->cue_type) == *kind) {
            kept = child;
            break;
          }
        }
      }
      // If two records carry the same id, the first keeps the object and the second gets a new
      // one. Otherwise the list would hold one cue twice, with the second record's values
      // overwriting the first's.
      if (kept && std::find(updated.begin(), updated.end(), kept) == updated.end()) {
        // For a child that is itself a group, this updates its own children in place too.
        kept->update_from_dict(record);
        updated.push_back(std::move(kept));
      } else {
        updated.push_back(Cue::from_dict(record));
      }
    }
  }
  // Children that no record claimed leave the group here; an object lives on only if something
  // else still holds it.
  children = std::move(updated);
}

// ---- FadeCue

FadeCue::FadeCue() : Cue(CueType::FADE) {}

double FadeCue::duration() const { return std::max(0.0, fade_duration); }

Json FadeCue::to_dict() const { return with_fields(Cue::to_dict(), *this, FADE_FIELDS); }

void FadeCue::_load_extra(const RecordReader& data) {
  read_fields(data, *this, FADE_FIELDS);
  // Older records faded the whole volume: that is a fade of the master.
  const bool master_unset = !target_master || *target_master == 0.0;
  // Example: fade_volume true, target_volume -20 and no target_master gives a master target of -20
  // dB. A target_master of 0.0 counts as unset here, while -6 is kept, and a single entry in
  // target_faders also blocks the conversion.
  if (fade_volume && master_unset && target_faders.empty()) target_master = target_volume;
}

// ---- StopCue

StopCue::StopCue() : Cue(CueType::STOP) {}

Json StopCue::to_dict() const { return with_fields(Cue::to_dict(), *this, STOP_FIELDS); }

void StopCue::_load_extra(const RecordReader& data) { read_fields(data, *this, STOP_FIELDS); }

// ---- WaitCue

WaitCue::WaitCue() : Cue(CueType::WAIT) {}

double WaitCue::duration() const { return std::max(0.0, wait_duration); }

Json WaitCue::to_dict() const { return with_fields(Cue::to_dict(), *this, WAIT_FIELDS); }

void WaitCue::_load_extra(const RecordReader& data) { read_fields(data, *this, WAIT_FIELDS); }

// ---- GoToCue

GoToCue::GoToCue() : Cue(CueType::GO_TO) {}

Json GoToCue::to_dict() const { return with_fields(Cue::to_dict(), *this, GO_TO_FIELDS); }

void GoToCue::_load_extra(const RecordReader& data) { read_fields(data, *this, GO_TO_FIELDS); }

// ---- PlayCue and PauseCue

PlayCue::PlayCue() : Cue(CueType::PLAY) {}

Json PlayCue::to_dict() const { return with_fields(Cue::to_dict(), *this, PLAY_FIELDS); }

void PlayCue::_load_extra(const RecordReader& data) { read_fields(data, *this, PLAY_FIELDS); }

PauseCue::PauseCue() : Cue(CueType::PAUSE) {}

Json PauseCue::to_dict() const { return with_fields(Cue::to_dict(), *this, PAUSE_FIELDS); }

void PauseCue::_load_extra(const RecordReader& data) { read_fields(data, *this, PAUSE_FIELDS); }

// Each override names its own class, so a snapshot keeps its real type and its virtual duration()
// and to_dict(). The group's copy has its own vector of the same pointers: adding or removing a
// child later does not change it, but editing a child shows through.
CuePtr GroupCue::clone() const { return CuePtr(new GroupCue(*this)); }
CuePtr FadeCue::clone() const { return CuePtr(new FadeCue(*this)); }
CuePtr StopCue::clone() const { return CuePtr(new StopCue(*this)); }
CuePtr WaitCue::clone() const { return CuePtr(new WaitCue(*this)); }
CuePtr GoToCue::clone() const { return CuePtr(new GoToCue(*this)); }
CuePtr PlayCue::clone() const { return CuePtr(new PlayCue(*this)); }
CuePtr PauseCue::clone() const { return CuePtr(new PauseCue(*this)); }

}  // namespace tvx
