// The mDNS / DNS-SD responder through which the control server and a hosted session
// announce themselves, and the browser that lists what others announce. The Avahi
// implementations talk to the system's daemon; the OSC tests use a recording fake.
#pragma once

#include <functional>
#include <map>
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
  std::vector<std::string> txt;  // "key=value" entries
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
  // Owner's thread: hands one record to the responder and returns without waiting for
  // its probes on the network; throws std::runtime_error when the responder refuses
  // it at once. A refusal found later (the name taken) is logged.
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

// One resolved instance of a browsed type. Everything in it comes from the network:
// a hint, never a credential.
struct MdnsFound {
  std::string instance;  // the whole instance label, as the daemon unescaped it ("Salle 2.1")
  std::string address;   // the first IPv4 address, dotted
  int port = 0;
  std::map<std::string, std::string> txt;
};

// What a browser tells: called on the browser's own thread, one call at a time, never
// after close() has returned.
struct MdnsBrowseListener {
  std::function<void(const MdnsFound&)> found;          // appeared, or its record changed
  std::function<void(const std::string& instance)> lost;
};

class MdnsBrowser {
 public:
  virtual ~MdnsBrowser() = default;
  // Owner's thread: ends the browse and every resolution under way, and returns once no
  // callback runs or will run; never throws; safe to call again.
  virtual void close() noexcept = 0;
};

// How long one resolution may take before the instance is given up.
inline constexpr int kMdnsResolveTimeoutMs = 2000;

// How many instances one browser follows at once (resolved or not); more are ignored
// until some go. Under the daemon's own limit of objects per client (500).
inline constexpr std::size_t kMdnsBrowseLimit = 480;

// Browses `type` ("_torvaline._tcp.local.") through the Avahi daemon and resolves each
// instance over IPv4, giving up a resolution after kMdnsResolveTimeoutMs; an instance
// whose port is 0 or that has no IPv4 address is never found. Throws
// std::runtime_error when the daemon does not answer.
std::unique_ptr<MdnsBrowser> make_avahi_browser(const std::string& type, MdnsBrowseListener listener);

}  // namespace tvx
