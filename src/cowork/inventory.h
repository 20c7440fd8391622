// What only the host machine knows, for a collaborator editing its routing: its
// screens, its audio output devices (read once and cached until invalidated) and its
// network interface addresses.
//
// Threads: the screens and the cached device list are read on the GUI thread;
// invalidate_audio_devices_cache may be called from any thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/models/json_values.h"

namespace tvx {

class AudioBackend;

// The screens as the windowing system lists them: {"index", "name", "w", "h"}. The
// module needs no Qt Gui: the program installs a provider reading the application's
// screens; without one the list is empty.
using ScreenProvider = std::function<Json()>;
void set_screen_provider(ScreenProvider provider);
Json enumerate_screens();

// The audio back-end the device list is read through; without one the list is empty.
// The caller keeps the back-end alive while it is installed.
void set_inventory_audio_backend(AudioBackend* backend);
// Every output-capable device: {"index", "name", "max_output_channels"}, read now.
Json enumerate_audio_devices();
void invalidate_audio_devices_cache();
// The device list, enumerated on the first read after an invalidation.
Json cached_audio_devices();

// The machine's IPv4 interface addresses, loopback excluded.
std::vector<std::string> enumerate_local_ips();

}  // namespace tvx
