// The mDNS / DNS-SD responder through which the control server announces itself.
// The Avahi implementation talks to the system's daemon; tests use a recording fake.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tvx {

struct MdnsService {
  std::string type;      // "_osc._udp.local."
  std::string name;      // instance + "." + type
  std::string address;   // dotted IPv4
  int port = 0;
  std::string server;    // host name + ".local."
  unsigned interface_index = 0;  // the interface announced on; 0: every interface
};

// One address of one network interface of the machine.
struct InterfaceAddress {
  unsigned index = 0;
  std::string address;  // digits: "192.168.1.20", "fe80::1"
};

// Every address of every interface that is up.
std::vector<InterfaceAddress> machine_interfaces();

class MdnsResponder {
 public:
  virtual ~MdnsResponder() = default;
  // Owner's thread: registers one record and returns once it is registered; throws
  // std::runtime_error when the responder refuses it.
  virtual void register_service(const MdnsService& service) = 0;
  // Owner's thread: withdraws one record; never throws.
  virtual void unregister_service(const MdnsService& service) noexcept = 0;
  // Owner's thread: withdraws everything and closes; never throws.
  virtual void close() noexcept = 0;
};

// Makes a responder; throws when the facility is not available.
using MdnsResponderFactory = std::function<std::unique_ptr<MdnsResponder>()>;

// Through the Avahi daemon; throws std::runtime_error when the daemon does not answer.
std::unique_ptr<MdnsResponder> make_avahi_responder();

}  // namespace tvx
