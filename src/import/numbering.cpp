#include "import/numbering.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tvx {

void numeroter(const CueVector& cues) {
  std::unordered_set<std::string> pris;
  for (const auto& cue : cues) {
    if (cue && !cue->number.empty()) pris.insert(cue->number);
  }
  // Taken numbers only grow, so the search for one prefix goes on where it last stopped:
  // a long run of unnumbered cues costs linear time, not quadratic.
  std::unordered_map<std::string, long long> next;
  std::string precedent = "0";
  for (const auto& cue : cues) {
    if (!cue) continue;
    if (!cue->number.empty()) {
      precedent = cue->number;
      continue;
    }
    long long& k = next.try_emplace(precedent, 1).first->second;
    std::string number;
    for (;; ++k) {
      number = precedent + "." + std::to_string(k);
      if (!pris.contains(number)) break;
    }
    ++k;
    pris.insert(number);
    cue->number = std::move(number);
  }
}

}  // namespace tvx
