#include "cowork/inventory.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <string_view>
#include <utility>

#include <spdlog/spdlog.h>

#include "audio/backends/backend.h"
#include "platform/network_interfaces.h"

namespace tvx {
namespace {

struct Inventory {
  std::mutex screens_mutex;
  ScreenProvider screens;  // under screens_mutex
  std::atomic<AudioBackend*> backend{nullptr};
  // Set by an invalidation from any thread, taken by the next read: an invalidation
  // during an enumeration makes the read after it enumerate again.
  std::atomic<bool> devices_stale{true};
  std::mutex devices_mutex;
  Json devices = Json::array();  // under devices_mutex
};

Inventory& inventory() {
  static Inventory state;
  return state;
}

// A device name goes into every routing message: bytes that are not UTF-8 (a driver's
// own encoding) would make the message unwritable.
std::string valid_utf8(std::string_view text) {
  std::string out;
  for (std::size_t bad; (bad = invalid_utf8_at(text)) != std::string_view::npos; text.remove_prefix(bad + 1)) {
    out.append(text.substr(0, bad));
    out.append("\xEF\xBF\xBD");
  }
  out.append(text);
  return out;
}

}  // namespace

void set_screen_provider(ScreenProvider provider) {
  Inventory& state = inventory();
  std::lock_guard lock(state.screens_mutex);
  state.screens = std::move(provider);
}

Json enumerate_screens() {
  Inventory& state = inventory();
  ScreenProvider provider;
  {
    std::lock_guard lock(state.screens_mutex);
    provider = state.screens;
  }
  if (!provider) return Json::array();
  try {
    Json screens = provider();
    return screens.is_array() ? screens : Json::array();
  } catch (const std::exception& e) {
    spdlog::warn("[cowork] écrans illisibles : {}", e.what());
    return Json::array();
  }
}

void set_inventory_audio_backend(AudioBackend* backend) {
  Inventory& state = inventory();
  state.backend.store(backend);
  state.devices_stale.store(true);
  // The list read through the back-end that goes away goes with it.
  std::lock_guard lock(state.devices_mutex);
  state.devices = Json::array();
}

Json enumerate_audio_devices() {
  Json list = Json::array();
  AudioBackend* backend = inventory().backend.load();
  if (!backend) return list;
  try {
    for (const AudioDeviceInfo& device : backend->output_devices()) {
      if (device.max_output_channels <= 0 || device.index < 0) continue;
      Json entry = Json::object();
      entry["index"] = device.index;
      entry["name"] = device.name.empty() ? "Device " + std::to_string(device.index) : valid_utf8(device.name);
      entry["max_output_channels"] = device.max_output_channels;
      list.push_back(std::move(entry));
    }
  } catch (const std::exception& e) {
    // No sound library, or one that fails: the devices listed so far (none).
    spdlog::debug("[cowork] interfaces audio illisibles : {}", e.what());
  } catch (...) {
    spdlog::debug("[cowork] interfaces audio illisibles");
  }
  return list;
}

void invalidate_audio_devices_cache() { inventory().devices_stale.store(true); }

Json cached_audio_devices() {
  Inventory& state = inventory();
  std::lock_guard lock(state.devices_mutex);
  if (state.devices_stale.exchange(false)) state.devices = enumerate_audio_devices();
  return state.devices;
}

std::vector<std::string> enumerate_local_ips() {
  try {
    return platform::local_ipv4_addresses();
  } catch (...) {
    return {};
  }
}

std::optional<std::string> lan_ip() {
  try {
    return platform::lan_ip();
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace tvx
