// A private mDNS world for tests and benchmarks: a network namespace whose one veth
// pair carries our card (192.168.77.2) and a peer's (192.168.77.3), a system bus of its
// own and a real avahi-daemon on our card only; the thread that opens it works inside
// it until the world goes. The peer is Python's zeroconf (TVX_MDNS_PEER, the script
// tests/cowork/mdns_peer.py), an mDNS stack written apart from ours. Needs root (the
// namespace, the daemon's private /run); without it, open() says why.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <thread>
#include <vector>

#include <QTemporaryDir>

#include "core/models/json_values.h"
#include "platform/mdns.h"
#include "support/event_pump.h"
#include "support/net_namespace.h"
#include "support/spawned_process.h"
#include "support/need_program.h"

#ifndef TVX_MDNS_PEER
#error "TVX_MDNS_PEER names the zeroconf peer"
#endif

namespace tvx::testing {

inline constexpr const char* kOurAddress = "192.168.77.2";
inline constexpr const char* kPeerAddress = "192.168.77.3";
inline const std::string kFullType = "._torvaline._tcp.local.";

// libdbus reads the system bus's address once per process: every world puts its bus
// at this one path, and without a world nothing listens there.
inline const std::string& bus_folder() {
  static QTemporaryDir folder(QStringLiteral("/tmp/tvx-mdns-XXXXXX"));
  static const std::string path = [] {
    const std::string p = folder.path().toStdString();
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + p + "/bus").c_str(), 1);
    return p;
  }();
  return path;
}

inline void write_file(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

inline bool file_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

inline std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// One announcement of the peer, with its instance label as raw bytes.
inline Json announcement(const std::string& label, int port, std::vector<std::string> txt = {"v=1"},
                  bool resolvable = true, bool withdraw = false) {
  Json entries = Json::array();
  for (const auto& t : txt) entries.push_back(hex(t));
  return Json{{"label", hex(label)}, {"port", port}, {"txt", entries}, {"resolvable", resolvable}, {"withdraw", withdraw}};
}

class MdnsWorld {
 public:
  // What the world is made with and this machine lacks, with its package ("no
  // /usr/sbin/avahi-daemon (avahi-daemon)"); an empty text when nothing is missing.
  static std::string missing() {
    const std::pair<const char*, const char*> needed[] = {
        {"/usr/bin/dbus-daemon", "dbus-daemon"},   {"/usr/sbin/avahi-daemon", "avahi-daemon"},
        {"/usr/bin/unshare", "util-linux"},        {"/usr/bin/setpriv", "util-linux"},
        {"/usr/bin/python3", "python3"},           {"ip", "iproute2"},
        {"/usr/lib/python3/dist-packages/zeroconf/__init__.py", "python3-zeroconf"},
    };
    for (const auto& [what, package] : needed) {
      const bool there = std::string_view(what).ends_with(".py") ? ::access(what, R_OK) == 0 : program_on_path(what);
      if (!there) return no_program(what, package);
    }
    return {};
  }

  // An empty text when the namespace, the bus and the daemon run; else why not.
  std::string open() {
    if (std::string lacking = missing(); !lacking.empty()) return lacking;
    const std::string folder = bus_folder();
    std::string why = in_network_namespace([&]() -> std::string {
      if (std::string card = add_lan_card(std::string(kOurAddress) + "/24"); !card.empty()) return card;
      if (run_ip({"addr", "add", std::string(kPeerAddress) + "/24", "dev", "tvx-peer"}) != 0) {
        return "pas d'adresse pour le pair (ip addr add)";
      }
      // Both ends are ours: packets from the peer's address are local, and would be
      // dropped as martians without accept_local.
      for (const char* card : {"all", "tvx-lan", "tvx-peer"}) {
        write_file(std::string("/proc/sys/net/ipv4/conf/") + card + "/accept_local", "1");
        write_file(std::string("/proc/sys/net/ipv4/conf/") + card + "/rp_filter", "0");
      }
      ns_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);  // keeps the namespace
      return ns_ < 0 ? "l'espace de noms ne se garde pas (/proc/thread-self/ns/net)" : "";
    });
    if (!why.empty()) return why;
    // This thread too, so that our advertiser sees the namespace's cards; it goes back
    // to its own network at the end.
    home_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (home_ < 0 || ::setns(ns_, CLONE_NEWNET) != 0) return "setns refusé : " + std::string(std::strerror(errno));
    const std::string bus = folder + "/bus";
    ::unlink(bus.c_str());
    write_file(folder + "/bus.conf",
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>system</type>"
               "<listen>unix:path=" + bus + "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow user=\"*\"/><allow own=\"*\"/><allow send_destination=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>\n");
    write_file(folder + "/avahi.conf",
               "[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=tvx-lan\nenable-dbus=yes\n"
               "ratelimit-interval-usec=1000000\nratelimit-burst=100000\n[wide-area]\nenable-wide-area=no\n"
               "[publish]\npublish-hinfo=no\npublish-workstation=no\npublish-aaaa-on-ipv4=no\n");
    bus_ = spawn("/usr/bin/dbus-daemon", {"--config-file=" + folder + "/bus.conf", "--nofork", "--nopidfile"});
    if (!bus_ || !pump_until([&] { return file_exists(bus) || !bus_->running(); }, 15) || !bus_->running()) {
      return "dbus-daemon ne démarre pas : " + (bus_ ? bus_->errors() : std::string());
    }
    // Its own mount namespace gives the daemon a /run/avahi-daemon of its own (pid file,
    // socket), so several worlds never meet there.
    avahi_ = spawn("/usr/bin/unshare",
                   {"-m", "/bin/sh", "-c",
                    "mkdir -p /run/avahi-daemon && mount -t tmpfs tmpfs /run/avahi-daemon && "
                    "exec /usr/sbin/avahi-daemon --no-drop-root --no-chroot --no-rlimits -f \"$0\"",
                    folder + "/avahi.conf"});
    // Ready once a client of ours finds it running (its own log is buffered); asked
    // every 100 ms, not to flood the bus.
    const auto answers = [] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      try {
        make_avahi_browser("_tvx-probe._tcp.local.", {})->close();
        return true;
      } catch (const std::exception&) {
        return false;
      }
    };
    if (!avahi_ || !pump_until([&] { return !avahi_->running() || answers(); }, 20) || !avahi_->running()) {
      return "avahi-daemon ne démarre pas : " + (avahi_ ? avahi_->output() + avahi_->errors() : std::string());
    }
    return {};
  }

  ~MdnsWorld() {
    avahi_.reset();
    bus_.reset();
    ::unlink((bus_folder() + "/bus").c_str());
    if (home_ >= 0) {
      ::setns(home_, CLONE_NEWNET);
      ::close(home_);
    }
    if (ns_ >= 0) ::close(ns_);
  }

  // A program started inside the namespace, from the opening thread (which is in it).
  // Killed when that thread ends, so that a test program that dies (a sanitizer's
  // halt) leaves no daemon or peer behind.
  std::unique_ptr<SpawnedProcess> spawn(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> all{"--pdeathsig", "KILL", program};
    all.insert(all.end(), args.begin(), args.end());
    auto process = std::make_unique<SpawnedProcess>("/usr/bin/setpriv", all);
    if (!process->started()) process.reset();
    return process;
  }

 private:
  int ns_ = -1;
  int home_ = -1;  // this thread's own network
  std::unique_ptr<SpawnedProcess> bus_, avahi_;
};

// The zeroconf peer, its events read back as JSON lines.
class Peer {
 public:
  Peer(MdnsWorld& world, const std::vector<std::string>& args) {
    std::vector<std::string> all{TVX_MDNS_PEER, kPeerAddress};
    all.insert(all.end(), args.begin(), args.end());
    process_ = world.spawn("/usr/bin/python3", all);
  }
  static std::unique_ptr<Peer> browsing(MdnsWorld& world) {
    return std::make_unique<Peer>(world, std::vector<std::string>{"browse", "_torvaline._tcp.local."});
  }
  static std::unique_ptr<Peer> announcing(MdnsWorld& world, const Json& services) {
    static int count = 0;
    const std::string spec = bus_folder() + "/spec" + std::to_string(++count) + ".json";
    write_file(spec, services.dump());
    return std::make_unique<Peer>(world, std::vector<std::string>{"announce", spec});
  }
  ~Peer() {
    // SIGTERM first: the peer says goodbye for what it still announces.
    if (process_) {
      process_->signal(SIGTERM);
      pump_until([&] { return !process_->running(); }, 5);
    }
  }

  bool started() const { return process_ != nullptr; }
  // Sent once the peer announces: its handler for the signal is set by then, and a
  // signal before it would end the peer. False when it never announced.
  bool withdraw() {
    if (!wait_event([](const Json& e) { return e.value("event", "") == "announced"; }, 60)) return false;
    process_->signal(SIGUSR1);
    return true;
  }

  std::vector<Json> events() const {
    std::vector<Json> out;
    std::istringstream lines(process_->output());
    for (std::string line; std::getline(lines, line);) {
      Json event = Json::parse(line, nullptr, false);
      if (!event.is_discarded()) out.push_back(std::move(event));
    }
    return out;
  }
  // The first event that `pred` accepts, waited for.
  std::optional<Json> wait_event(const std::function<bool(const Json&)>& pred, double timeout_s = 20) const {
    std::optional<Json> hit;
    pump_until([&] {
      for (const Json& e : events()) {
        if (pred(e)) {
          hit = e;
          return true;
        }
      }
      return !process_->running();
    }, timeout_s);
    return hit;
  }
  std::string errors() const { return process_ ? process_->errors() : std::string(); }

 private:
  std::unique_ptr<SpawnedProcess> process_;
};

}  // namespace tvx::testing
