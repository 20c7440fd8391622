// The table of cue kinds that every cue view and the add-cue actions read: each kind's
// three-character tag, long tag, colour and tint. Plain data, fixed for the life of the
// process; the interface writes a kind's colour as text through texte_lisible.
#pragma once

#include <array>
#include <string_view>

namespace tvx {

struct Tint {
  int red, green, blue, alpha;
};

// One cue kind's look: a three-character tag, a long tag, its colour (meant for a
// dark background: written as text only through texte_lisible) and the translucent
// background laid under its rows.
struct CueTypeData {
  std::string_view kind;  // the cue kind's stored value ("Audio", "TCP/UDP"...)
  std::string_view short_tag;
  std::string_view long_tag;
  std::string_view colour;
  Tint tint;
};

// Twenty kinds; "Stream", "VISCA" and "ONVIF" have none, so users look kinds up with
// a fallback of their own.
extern const std::array<CueTypeData, 20> CUE_TYPE_DATA;

// The entry of `kind`, or nullptr for a kind without one.
const CueTypeData* find_cue_type(std::string_view kind);

}  // namespace tvx
