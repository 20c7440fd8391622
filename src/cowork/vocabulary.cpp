/*
 * Looks a text up in the constant word tables by exact, case-sensitive match: "View" or an empty
 * text is refused.
 */
#include "cowork/vocabulary.h"

#include <algorithm>

namespace tvx {

bool is_level(std::string_view text) noexcept {
  return std::find(PERM_LEVELS.begin(), PERM_LEVELS.end(), text) != PERM_LEVELS.end();
}

bool is_routing_op(std::string_view type) noexcept {
  return std::find(ROUTING_OPS.begin(), ROUTING_OPS.end(), type) != ROUTING_OPS.end();
}

}  // namespace tvx
