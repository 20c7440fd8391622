/*
 * Matches decoded MIDI messages to stored assignments, words those assignments, and decides which
 * messages count as a trigger. The detector remembers the last value and time of each controller,
 * so it must see the low values too, not just the high ones.
 */
#include "shortcuts/midi_learn.h"

#include <chrono>

#include <nlohmann/json.hpp>

namespace tvx::shortcuts {

MonotonicClock steady_seconds() {
  return [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
}

namespace {

// The assignment's value under `key`; a missing key reads as null.
const Json& field(const Json& assignation, const char* key) {
  static const Json null_value;
  if (!assignation.is_object()) return null_value;
  const auto it = assignation.find(key);
  return it == assignation.end() ? null_value : *it;
}

}  // namespace

// A missing key reads as null, which never equals the message's text or numbers, so an incomplete
// assignment matches nothing.
bool correspond(const DecodedMidiMessage& msg, const Json& assignation) {
  return field(assignation, "type") == Json(msg.type) && field(assignation, "number") == Json(msg.number) &&
         field(assignation, "channel") == Json(msg.channel);
}

std::string texte_midi(const Json* assignation) {
  if (!assignation || !assignation->is_object() || assignation->empty()) return "-";
  const auto num = [](const Json& v) { return v.is_number() ? v.dump() : (v.is_string() ? v.get<std::string>() : v.dump()); };
  const std::string kind = field(*assignation, "type") == Json("cc") ? "CC" : "Note";
  return kind + num(field(*assignation, "number")) + " Ch" + num(field(*assignation, "channel"));
}

// Values 50, 70, 80 and 90 at 0, 0.1, 0.2 and 0.6 s give no, yes, no, yes: 70 crosses 64, 80
// follows too soon, and 90 comes after 0.4 s of quiet.
bool DetecteurMidi::doit_declencher(const DecodedMidiMessage& msg, double instant) {
  if (msg.type == "note") return msg.value > 0;
  if (msg.type != "cc") return false;
  const std::pair<int, int> key{msg.channel, msg.number};
  const auto [it, first] = _dernier.try_emplace(key, msg.value, instant);
  if (first) return msg.value >= 64;
  // Copied, not referenced, because the next line overwrites the stored pair.
  const auto [previous_value, previous_instant] = it->second;
  it->second = {msg.value, instant};
  if (msg.value < 64) return false;
  return previous_value < 64 || instant - previous_instant > SILENCE;
}

MidiLearnState& MIDI_LEARN() {
  static MidiLearnState state;
  return state;
}

bool is_midi_learn_active() { return MIDI_LEARN().active(); }

}  // namespace tvx::shortcuts
