// What the engines' send paths share: the cue's saved fields read as its kind, a
// settings record found by its id, and the guard around a command engine's send.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/models/cue.h"

namespace tvx {

// The saved fields of a cue of kind C; std::invalid_argument "la cue n'est pas une
// cue <kind>" for a cue of another kind.
template <class C>
const C& saved_fields(const CueSnapshot& saved, std::string_view kind) {
  if (const auto* fields = dynamic_cast<const C*>(saved.get())) return *fields;
  throw std::invalid_argument("la cue n'est pas une cue " + std::string(kind));
}

// The first record of a settings list (device slots, patches, brokers) whose id is
// `id`, or null.
template <class Records>
typename Records::value_type find_by_id(const Records& records, std::string_view id) {
  for (const auto& record : records) {
    if (record && record->id == id) return record;
  }
  return nullptr;
}

// The send of a command engine (MIDI, OSC), on the caller's thread: `body` gives the
// cue's status, or nothing when it leaves the cue to another path (then nothing is
// set and the result is false). What it throws is logged as "<prefix> Error: <text>"
// and gives "error". The live cue, when given, takes the status. Never throws.
bool guarded_send(const CuePtr& cue, std::string_view prefix, const std::function<std::optional<CueStatus>()>& body);

}  // namespace tvx
