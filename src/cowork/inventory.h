// What only the host machine knows, for a collaborator editing its routing: its
// screens, its audio output devices (read once and cached until invalidated) and its
// network interface addresses.
//
// Threads: the screens and the cached device list are read on the GUI thread;
// invalidate_audio_devices_cache may be called from any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/models/json_values.h"

namespace tvx {

class AudioBackend;

// The screens as the windowing system lists them: {"index", "name", "w", "h"}. The
// module needs no Qt Gui: the program installs a provider reading the application's
// screens; without one the list is empty.
using ScreenProvider = std::function<Json()>;
// GUI thread; an empty provider uninstalls.
void set_screen_provider(ScreenProvider provider);
// GUI thread: asks the provider now; an array whatever it gives (empty when it fails).
Json enumerate_screens();

// The audio back-end the device list is read through; without one the list is empty.
// The caller keeps the back-end alive while it is installed, and uninstalls it (null)
// before destroying it. GUI thread; the cached list is read afresh at the next read.
void set_inventory_audio_backend(AudioBackend* backend);
// Every output-capable device: {"index", "name", "max_output_channels"}, read now, in
// the back-end's order; "index" is the back-end's device index (an audio output's
// `device_index`), so the indexes may have gaps. A failing back-end ends the list.
Json enumerate_audio_devices();
// Any thread (the host's network thread when it admits a client, the preferences):
// the next read enumerates the devices again. Never waits on an enumeration.
void invalidate_audio_devices_cache();
// GUI thread: the device list, enumerated on the first read after an invalidation
// (at most once between two invalidations); an empty list is a list like another.
Json cached_audio_devices();

// The machine's IPv4 interface addresses, loopback excluded.
std::vector<std::string> enumerate_local_ips();
// The machine's address on the local network, one of enumerate_local_ips(); none
// without a route out (never a loopback address). Any thread.
std::optional<std::string> lan_ip();

}  // namespace tvx
