// The machine's network interfaces that a device may be reached from: every IPv4
// address of an interface that is up and not the loopback, each once, in the order
// the system lists them. Read from the interfaces themselves: the machine's own host
// name often resolves to a loopback alias only and misses the real network cards.
//
// Threads: any thread; each call reads the interfaces of the calling thread's network.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tvx::platform {

std::vector<std::string> local_ipv4_addresses();

// The address this machine is reached at on its local network: the one of
// local_ipv4_addresses() that the system's route towards the outside goes from, found
// without sending anything. None when there is no such route, or when the route goes
// from an address that is not one of them (the loopback, for one): a caller never
// announces an address its peers cannot reach.
std::optional<std::string> lan_ip();

}  // namespace tvx::platform
