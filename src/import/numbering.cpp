#include "import/numbering.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tvx {

std::vector<std::pair<CuePtr, std::string>> numeroter(const CueVector& cues) {
  std::unordered_set<std::string> pris;
  for (const auto& cue : cues) {
    if (cue && !cue->number.empty()) pris.insert(cue->number);
  }
  // Taken numbers only grow, so the search for one prefix goes on where it last stopped:
  // a long run of unnumbered cues costs linear time, not quadratic.
  std::unordered_map<std::string, long long> next;
  std::vector<std::pair<CuePtr, std::string>> left;
  std::string precedent = "0";
  std::size_t precedent_chars = 1;
  for (const auto& cue : cues) {
    if (!cue) continue;
    if (!cue->number.empty()) {
      precedent = cue->number;
      precedent_chars = utf8_chars(precedent, MAX_CUE_NUMBER_CHARS + 1);
      continue;
    }
    long long& k = next.try_emplace(precedent, 1).first->second;
    std::string number;
    for (;; ++k) {
      const std::string suffix = "." + std::to_string(k);
      // Beyond the bound the show file's reader would cut it, and cut numbers meet.
      if (precedent_chars + suffix.size() > MAX_CUE_NUMBER_CHARS) break;
      if (!pris.contains(precedent + suffix)) {
        number = precedent + suffix;
        break;
      }
    }
    if (number.empty()) {
      left.emplace_back(cue, precedent);
      continue;
    }
    ++k;
    pris.insert(number);
    cue->number = std::move(number);
  }
  return left;
}

}  // namespace tvx
