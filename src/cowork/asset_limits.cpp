#include "cowork/asset_limits.h"

namespace tvx {

bool asset_autorise(CoworkPeerRecord& infos, std::string_view kind, std::string_view path, double maintenant) {
  AssetHistory& history = infos.assets_vus;
  auto key = std::make_pair(std::string(kind), std::string(path));
  auto found = history.find(key);
  // An interval of exactly ASSET_REPETITION_SEC counts as elapsed.
  if (found != history.end() && maintenant - found->second < ASSET_REPETITION_SEC) return false;
  if (history.size() >= ASSET_SUIVI_MAX) {
    std::erase_if(history, [&](const auto& entry) { return maintenant - entry.second >= ASSET_REPETITION_SEC; });
    found = history.find(key);
    // A remembered pair never needs a free place; only a new one is refused.
    if (found == history.end() && history.size() >= ASSET_SUIVI_MAX) return false;
  }
  if (found != history.end()) {
    found->second = maintenant;
  } else {
    history.emplace(std::move(key), maintenant);
  }
  return true;
}

}  // namespace tvx
