/*
 * Scans the constexpr table from its start, so the pointer returned stays valid for the whole run.
 */
#include "op_types/op_types.h"

namespace tvx {

const OpType* find_op_type(std::string_view type) noexcept {
  const auto* found =
      std::find_if(OP_TYPES.begin(), OP_TYPES.end(), [&](const OpType& candidate) { return candidate.name == type; });
  return found == OP_TYPES.end() ? nullptr : found;
}

}  // namespace tvx
