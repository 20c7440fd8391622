// The machine's network interfaces that a device may be reached from: every IPv4
// address of an interface that is up and not the loopback, each once, in the order
// the system lists them. Read from the interfaces themselves: the machine's own host
// name often resolves to a loopback alias only and misses the real network cards.
#pragma once

#include <string>
#include <vector>

namespace tvx::platform {

std::vector<std::string> local_ipv4_addresses();

}  // namespace tvx::platform
