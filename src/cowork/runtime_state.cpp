#include "cowork/runtime_state.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"
#include "cowork/peer_json.h"
#include "cowork/peer_message.h"

namespace tvx {
namespace {

// Host side: a value the engines left non-finite would make every client drop the
// whole record; it is sent as the field's default instead.
double finite_or(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

void collect_cues(const CueVector& cues, Json& out) {
  for (const CuePtr& cue : cues) {
    const CueStatus status = cue->status.load(std::memory_order_relaxed);
    if (status != CueStatus::IDLE) {
      const auto* video = dynamic_cast<const VideoCue*>(cue.get());
      const auto* media = dynamic_cast<const MediaFileFields*>(cue.get());
      const double position = video ? finite_or(video->_play_position_sec.load(std::memory_order_relaxed), -1.0) : -1.0;
      const double file = media ? finite_or(media->_file_duration.load(std::memory_order_relaxed), 0.0) : 0.0;
      Json entry = Json::object();
      entry["st"] = to_value(status);
      entry["pr"] = round_half_even(finite_or(cue->_play_progress.load(std::memory_order_relaxed), 0.0), 4);
      entry["pos"] = round_half_even(position, 2);
      entry["el"] = round_half_even(finite_or(cue->_elapsed.load(std::memory_order_relaxed), 0.0), 2);
      entry["fd"] = round_half_even(file, 2);
      const int loops = cue->_loops_done.load(std::memory_order_relaxed);
      if (loops > 0) entry["lp"] = loops;
      out[cue->id] = std::move(entry);
    }
    if (const CueVector* children = children_of(*cue)) collect_cues(*children, out);
  }
}

// One checked entry, in the cue's own units.
struct Entry {
  CueStatus status = CueStatus::IDLE;
  double progress = 0.0;
  double position = -1.0;
  double elapsed = 0.0;
  double file_duration = 0.0;
  int loops = 0;
};

// A received record, checked whole before anything is written. The ids view the
// record's own texts, which outlive the application.
struct CheckedState {
  std::unordered_map<std::string_view, Entry> entries;
  std::optional<std::int64_t> playhead;
};

// A number where one is due: absent gives `fallback`, anything but a finite JSON
// number is a fault.
bool read_number(const Json& entry, std::string_view key, double fallback, double& out) {
  const Json* value = peer::member(entry, key);
  if (!value) {
    out = fallback;
    return true;
  }
  const std::optional<double> number = peer::number(entry, key);
  if (!number) return false;
  out = *number;
  return true;
}

std::optional<Entry> check_entry(const Json& record, std::string& why) {
  if (!record.is_object()) {
    why = "une entrée n'est pas un objet";
    return std::nullopt;
  }
  Entry entry;
  if (const Json* st = peer::member(record, "st")) {
    if (!st->is_string()) {
      why = "\"st\" n'est pas un texte";
      return std::nullopt;
    }
    entry.status = find_value<CueStatus>(st->get_ref<const std::string&>()).value_or(CueStatus::IDLE);
  }
  for (auto [key, fallback, out] : {std::tuple{"pr", 0.0, &entry.progress}, std::tuple{"pos", -1.0, &entry.position},
                                    std::tuple{"el", 0.0, &entry.elapsed}, std::tuple{"fd", 0.0, &entry.file_duration}}) {
    if (!read_number(record, key, fallback, *out)) {
      why = fmt::format("\"{}\" n'est pas un nombre fini", key);
      return std::nullopt;
    }
  }
  entry.progress = std::clamp(entry.progress, 0.0, 1.0);
  entry.elapsed = std::max(entry.elapsed, 0.0);
  entry.file_duration = std::max(entry.file_duration, 0.0);
  if (entry.position < 0.0) entry.position = -1.0;
  if (const Json* lp = peer::member(record, "lp"); lp && !lp->is_null() && !(lp->is_boolean() && !lp->get<bool>())) {
    const std::optional<std::int64_t> loops = peer::integer(record, "lp");
    if (!loops || *loops < 0 || *loops > INT_MAX) {
      why = "\"lp\" n'est pas un entier positif ou nul";
      return std::nullopt;
    }
    entry.loops = static_cast<int>(*loops);
  }
  return entry;
}

std::optional<CheckedState> check_state(const Json& state, std::string& why) {
  if (!state.is_object()) {
    why = "l'état n'est pas un objet";
    return std::nullopt;
  }
  CheckedState checked;
  if (const Json* cues = peer::member(state, "cues")) {
    if (!cues->is_object()) {
      why = "\"cues\" n'est pas un objet";
      return std::nullopt;
    }
    checked.entries.reserve(cues->size());
    for (const auto& [id, record] : cues->items()) {
      std::optional<Entry> entry = check_entry(record, why);
      if (!entry) return std::nullopt;
      checked.entries.insert_or_assign(std::string_view(id), *entry);
    }
  }
  // Not an integer (2.5, a text): the playhead stays where it is.
  checked.playhead = peer::integer(state, "playhead");
  return checked;
}

// Writes one entry. With an unchanged status a value reported slightly behind (the
// client advances its counters between two records) does not move a counter back;
// a larger step back (a restart, a seek) is taken.
void apply_entry(Cue& cue, const Entry& entry) {
  const CueStatus before = cue.status.load();
  cue.status.store(entry.status);
  const bool same = entry.status == before;
  double progress = entry.progress;
  int loops = entry.loops;
  const int current_loops = cue._loops_done.load();
  // The host is a loop behind the client's own count: keep the client's pass.
  if (same && loops == current_loops - 1) {
    loops = current_loops;
    progress = cue._play_progress.load();
  }
  cue._loops_done.store(loops);
  double elapsed = entry.elapsed;
  if (same) {
    const double current_progress = cue._play_progress.load();
    if (progress >= current_progress - 0.02) progress = std::max(progress, current_progress);
    const double current_elapsed = cue._elapsed.load();
    if (elapsed >= current_elapsed - 1.0) elapsed = std::max(elapsed, current_elapsed);
  }
  cue._play_progress.store(progress);
  cue._elapsed.store(elapsed);
  if (auto* video = dynamic_cast<VideoCue*>(&cue)) {
    const double current = video->_play_position_sec.load();
    double position = entry.position;
    if (same && position >= 0.0 && current >= 0.0 && position >= current - 1.0) position = std::max(position, current);
    video->_play_position_sec.store(position);
  }
  if (auto* media = dynamic_cast<MediaFileFields*>(&cue)) media->_file_duration.store(entry.file_duration);
}

void apply_cues(const CueVector& cues, const CheckedState& state) {
  for (const CuePtr& cue : cues) {
    const auto found = state.entries.find(cue->id);
    if (found != state.entries.end()) {
      apply_entry(*cue, found->second);
    } else if (cue->status.load() != CueStatus::IDLE) {
      // Absent from the record: idle. Elapsed time, position and file length stay shown.
      cue->status.store(CueStatus::IDLE);
      cue->_play_progress.store(0.0);
      cue->_loops_done.store(0);
    }
    if (const CueVector* children = children_of(*cue)) apply_cues(*children, state);
  }
}

}  // namespace

Json collect_runtime_state(const CueList& cuelist) {
  Json cues = Json::object();
  collect_cues(cuelist.cues, cues);
  Json state = Json::object();
  state["playhead"] = cuelist.playhead_index();
  state["cues"] = std::move(cues);
  return state;
}

bool apply_runtime_state(CueList& cuelist, const Json& state) {
  std::string why;
  const std::optional<CheckedState> checked = check_state(state, why);
  if (!checked) {
    spdlog::warn("[cowork] état de lecture reçu ignoré : {}", why);
    return false;
  }
  apply_cues(cuelist.cues, *checked);
  if (checked->playhead) {
    // Written as the host has it, without the setter's moves off separators and
    // disarmed cues; the end position is allowed.
    const auto count = static_cast<std::int64_t>(cuelist.cues.size());
    cuelist._playhead_index = static_cast<int>(std::clamp<std::int64_t>(*checked->playhead, 0, count));
  }
  return true;
}

bool apply_runtime_message(CueList& cuelist, std::string_view text) {
  const std::optional<Json> message = parse_peer_message(text, "runtime");
  if (!message) return false;
  const Json* state = peer::member(*message, "state");
  if (!state) {
    spdlog::warn("[cowork] état de lecture reçu ignoré : le message n'en porte pas");
    return false;
  }
  return apply_runtime_state(cuelist, *state);
}

}  // namespace tvx
