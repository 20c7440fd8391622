// The shape of a cue effect's catalogue row, shared by the sound and picture effects so
// that one inspector routine builds the controls of both.
#pragma once

#include <span>
#include <string_view>

namespace tvx {

struct EffectParamDef {
  std::string_view key;    // key in the cue's parameter map (file format)
  std::string_view label;  // French caption, ends in " :"
  double minimum;
  double maximum;
  double default_value;    // also the value used when the cue's map lacks the key
  std::string_view unit;   // shown after the value, begins with a space
  int decimals;
};

struct EffectDef {
  std::string_view type;   // the effect's type value, stored in show files
  std::string_view label;  // French display name, translated where shown
  std::span<const EffectParamDef> params;
};

}  // namespace tvx
