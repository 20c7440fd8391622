#include "cowork/inventory.h"

namespace tvx {

// Placeholder until the inventory lands: empty lists.
void set_screen_provider(ScreenProvider) {}
Json enumerate_screens() { return Json::array(); }
void set_inventory_audio_backend(AudioBackend*) {}
Json enumerate_audio_devices() { return Json::array(); }
void invalidate_audio_devices_cache() {}
Json cached_audio_devices() { return Json::array(); }
std::vector<std::string> enumerate_local_ips() { return {}; }

}  // namespace tvx
