/*
 * Builds the record a cue would have after an assistant's edit, without touching the cue. Each
 * field is screened on its own, then the merged record goes through the cue reader and back to
 * prove that the new values survive. Work is done on a copy, so a throw at any step leaves nothing
 * half applied.
 */
#include "assistant/tools/cue_update.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/tools/show_tools.h"
#include "core/credential_mask.h"
#include "core/models/cue.h"

namespace tvx::assistant {

namespace {

constexpr std::array<std::string_view, 4> PROTECTED{"id", "cue_type", "status", "children"};

bool is_protected(const std::string& key) {
  if (key.empty() || key.front() == '_') return true;
  for (std::string_view p : PROTECTED) {
    if (key == p) return true;
  }
  return false;
}

// The depth limit bounds the recursion: a value nested more than 64 levels down counts as not
// finite and is refused with that text.
bool all_finite(const Json& value, int depth = 0) {
  if (depth > 64) return false;
  if (value.is_number_float()) return std::isfinite(value.get<double>());
  if (value.is_structured()) {
    for (const Json& item : value) {
      if (!all_finite(item, depth + 1)) return false;
    }
  }
  return true;
}

// The field's type as a reader of French would name it; empty when `value` fits.
std::string_view type_misfit(const Json& stored, const Json& value) {
  if (stored.is_null()) return {};  // an optional field: the reader decides
  // Integers and floats are interchangeable here; if the reader then alters the number, the
  // comparison after the round trip catches it.
  if (stored.is_number()) return value.is_number() ? std::string_view() : "un nombre";
  if (stored.is_string()) return value.is_string() ? std::string_view() : "un texte";
  if (stored.is_boolean()) return value.is_boolean() ? std::string_view() : "un booléen";
  if (stored.is_array()) return value.is_array() ? std::string_view() : "une liste";
  if (stored.is_object()) return value.is_object() ? std::string_view() : "un objet";
  return {};
}

std::string refused(const std::string& key, std::string_view why) {
  return "Valeur refusée pour « " + key + " » : " + std::string(why) + ".";
}

}  // namespace

Json updated_record(const Json& current, const Json& fields) {
  Json merged = current;
  std::vector<std::string> set;
  if (fields.is_object()) {
    for (const auto& [key, value] : fields.items()) {
      // Tested before the lookup, so a protected key is refused even when the record lacks it.
      if (is_protected(key)) throw ToolError("Le champ « " + key + " » ne peut pas être modifié par l'assistant.");
      const auto stored = current.find(key);
      if (stored == current.end()) continue;  // no such field: skipped, as the tool says
      if (!all_finite(value)) throw ToolError(refused(key, "nombre non fini"));
      if (const std::string_view expected = type_misfit(*stored, value); !expected.empty()) {
        throw ToolError(refused(key, std::string(expected) + " est attendu"));
      }
      merged[key] = value;
      set.push_back(key);
    }
  }
  // The masks an assistant was shown, sent back, change nothing.
  merged = restore_masked_credentials(merged, current);
  Json kept;
  try {
    // The reader may throw or adjust a value; both become a ToolError.
    kept = Cue::from_dict(merged)->to_dict();
  } catch (const std::exception& e) {
    throw ToolError(std::string("Valeur refusée : ") + e.what());
  }
  for (const std::string& key : set) {
    // Compared with merged, not with the fields sent, as a restored credential differs from its
    // mask. A key the reader dropped reads as null. If it brought 200 down to 100, the two differ
    // and the edit is refused.
    if (kept.value(key, Json()) != merged[key]) throw ToolError(refused(key, "hors des limites du champ"));
  }
  // The merged record, not the reader's version, so that keys nobody set keep their stored form.
  return merged;
}

}  // namespace tvx::assistant
