// Session discovery against a real Avahi daemon and a peer written apart from our
// code (Python's zeroconf), in a private network namespace: our card 192.168.77.2 and
// the peer's 192.168.77.3 are the two ends of one veth pair; the daemon, on a system
// bus of the test's own, listens on our card only.
#include <QObject>
#include <QSysInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/json_values.h"
#include "cowork/discovery.h"
#include "support/event_pump.h"
#include "support/log_capture.h"
#include "support/net_namespace.h"
#include "support/spawned_process.h"

#ifndef TVX_MDNS_PEER
#error "TVX_MDNS_PEER names the zeroconf peer"
#endif

namespace tvx {
namespace {

using testing::pump_until;
using testing::SpawnedProcess;

constexpr const char* kOurAddress = "192.168.77.2";
constexpr const char* kPeerAddress = "192.168.77.3";
const std::string kFullType = "._torvaline._tcp.local.";

// libdbus reads the system bus's address once per process: every world puts its bus
// at this one path, and without a world nothing listens there.
const std::string& bus_folder() {
  static QTemporaryDir folder(QStringLiteral("/tmp/tvx-mdns-XXXXXX"));
  static const std::string path = [] {
    const std::string p = folder.path().toStdString();
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + p + "/bus").c_str(), 1);
    return p;
  }();
  return path;
}

void write_file(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

bool file_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// One announcement of the peer, with its instance label as raw bytes.
Json announcement(const std::string& label, int port, std::vector<std::string> txt = {"v=1"},
                  bool resolvable = true, bool withdraw = false) {
  Json entries = Json::array();
  for (const auto& t : txt) entries.push_back(hex(t));
  return Json{{"label", hex(label)}, {"port", port}, {"txt", entries}, {"resolvable", resolvable}, {"withdraw", withdraw}};
}

class MdnsWorld {
 public:
  // An empty text when the namespace, the bus and the daemon run; else why not.
  std::string open() {
    for (const char* program : {"/usr/bin/dbus-daemon", "/usr/sbin/avahi-daemon", "/usr/bin/unshare", "/usr/bin/python3"}) {
      if (::access(program, X_OK) != 0) return std::string("absent : ") + program + " (scripts/install-deps.sh)";
    }
    const std::string folder = bus_folder();
    std::string why = testing::in_network_namespace([&]() -> std::string {
      if (std::string card = testing::add_lan_card(std::string(kOurAddress) + "/24"); !card.empty()) return card;
      if (testing::run_ip({"addr", "add", std::string(kPeerAddress) + "/24", "dev", "tvx-peer"}) != 0) {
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

  // A program started inside the namespace.
  std::unique_ptr<SpawnedProcess> spawn(const std::string& program, const std::vector<std::string>& args) {
    std::unique_ptr<SpawnedProcess> process;
    std::thread([&] {
      if (::setns(ns_, CLONE_NEWNET) == 0) process = std::make_unique<SpawnedProcess>(program, args);
    }).join();
    if (process && !process->started()) process.reset();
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
  void withdraw() { process_->signal(SIGUSR1); }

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

// What a browser reported, as a session dialog keeps it.
struct Listing {
  explicit Listing(CoworkBrowser& browser) {
    QObject::connect(&browser, &CoworkBrowser::service_found, &context,
                     [this](const QString& name, const QString& address, int port) {
                       sessions[name.toStdString()] = {address.toStdString(), port};
                       ++reports;
                     });
    QObject::connect(&browser, &CoworkBrowser::service_lost, &context, [this](const QString& name) {
      sessions.erase(name.toStdString());
      lost.push_back(name.toStdString());
      ++reports;
    });
  }
  bool has(const std::string& name) const { return sessions.count(name) > 0; }

  QObject context;
  std::map<std::string, std::pair<std::string, int>> sessions;
  std::vector<std::string> lost;
  int reports = 0;
};

class CoworkDiscovery : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string why = world_.open(); !why.empty()) GTEST_SKIP() << why;
  }
  MdnsWorld world_;
};

bool found_named(const Json& e, const std::string& name) {
  return e.value("event", "") == "found" && e.value("name", "") == name + kFullType;
}

TEST_F(CoworkDiscovery, SessionsAreFoundByTheirFullNamesBothWays) {
  {
    // The peer's, seen by ours: each by its full name; a name no label can hold and a
    // port of 0 give nothing; a withdrawal gives the full name back.
    CoworkBrowser browser;
    Listing listing(browser);
    browser.start();
    ASSERT_TRUE(browser.browsing());
    auto peer = Peer::announcing(world_, Json::array({
                                             announcement("Salle 2.1", 4001, {"v=1"}, true, true),
                                             announcement("Salle 2.2", 4002),
                                             announcement("Régie\\B", 4003),
                                             announcement(std::string(200, 'n'), 4004),
                                             announcement("Port zéro", 0),
                                         }));
    ASSERT_TRUE(peer->started());
    ASSERT_TRUE(pump_until([&] { return listing.has("Salle 2.1") && listing.has("Salle 2.2") && listing.has("Régie\\B"); }, 20))
        << peer->errors();
    EXPECT_EQ(listing.sessions["Salle 2.1"], std::make_pair(std::string(kPeerAddress), 4001));
    EXPECT_EQ(listing.sessions["Salle 2.2"], std::make_pair(std::string(kPeerAddress), 4002));
    EXPECT_EQ(listing.sessions["Régie\\B"], std::make_pair(std::string(kPeerAddress), 4003));
    peer->withdraw();
    ASSERT_TRUE(pump_until([&] { return !listing.lost.empty(); }, 20));
    EXPECT_EQ(listing.lost, std::vector<std::string>{"Salle 2.1"});
    EXPECT_EQ(listing.sessions.size(), 2u) << "neither the 200-character name nor the port 0";
    EXPECT_TRUE(listing.has("Salle 2.2"));
  }
  // Ours, seen by the peer: the whole name, the port, our address and "v=1"; a long
  // name cut to 63 characters.
  {
    auto peer = Peer::browsing(world_);
    ASSERT_TRUE(peer->started());
    CoworkAdvertiser dotted(QStringLiteral("Régie 3.1"), 53101, QString::fromLatin1(kOurAddress));
    CoworkAdvertiser wide(QString(70, QLatin1Char('x')), 53102);
    dotted.start();
    wide.start();
    ASSERT_TRUE(dotted.announced());
    ASSERT_TRUE(wide.announced());
    const auto seen = peer->wait_event([](const Json& e) { return found_named(e, "Régie 3.1"); });
    ASSERT_TRUE(seen) << peer->errors();
    EXPECT_EQ((*seen)["port"], 53101);
    EXPECT_EQ((*seen)["addresses"], Json::array({kOurAddress}));
    EXPECT_EQ((*seen)["txt"], Json({{"v", "1"}}));
    EXPECT_TRUE(peer->wait_event([](const Json& e) { return found_named(e, std::string(63, 'x')); }));
  }
}

TEST_F(CoworkDiscovery, HostOnLoopbackOnlyIsNeverAnnounced) {
  auto peer = Peer::browsing(world_);
  ASSERT_TRUE(peer->started());
  LogCapture log;
  for (const char* loopback : {"127.0.0.1", "localhost", "::1"}) {
    CoworkAdvertiser advertiser(QStringLiteral("Boucle"), 53201, QString::fromLatin1(loopback));
    advertiser.start();
    EXPECT_FALSE(advertiser.announced()) << loopback;
    advertiser.stop();
    advertiser.stop();
  }
  EXPECT_NE(log.text().find("l'hôte n'écoute que sur la boucle locale"), std::string::npos);
  // A witness on every card: seen at our card's address, never at a loopback one, and
  // the loopback host never at all.
  CoworkAdvertiser witness(QStringLiteral("Témoin"), 53202, QStringLiteral("0.0.0.0"));
  witness.start();
  ASSERT_TRUE(witness.announced());
  const auto seen = peer->wait_event([](const Json& e) { return found_named(e, "Témoin"); });
  ASSERT_TRUE(seen) << peer->errors();
  EXPECT_EQ((*seen)["addresses"], Json::array({kOurAddress}));
  for (const Json& e : peer->events()) EXPECT_NE(e.value("name", ""), "Boucle" + kFullType);
}

TEST_F(CoworkDiscovery, HostileAnnouncementsGiveTheExpectedEntriesOrNone) {
  struct Case {
    const char* what;
    Json services;                     // the row's announcements, a witness last
    std::set<std::string> expected;    // the row's entries beside its witness
  };
  const std::string nul("Nul\0Octet", 9);
  std::vector<Case> cases = {
      {"a name of 300 bytes", Json::array({announcement(std::string(300, 'a'), 4101)}), {}},
      {"invalid UTF-8", Json::array({announcement("Salle \xff\xfe", 4102)}), {}},
      {"a NUL in a name", Json::array({announcement(nul, 4103)}), {}},
      {"port 0", Json::array({announcement("Zéro", 0)}), {}},
      {"TXT without v, and v=2", Json::array({announcement("Sans v", 4104, {}), announcement("Version 2", 4105, {"v=2"})}),
       {"Sans v", "Version 2"}},
      {"a record that never resolves", Json::array({announcement("Jamais", 4106, {"v=1"}, false)}), {}},
  };
  int row = 0;
  std::set<std::string> earlier;  // still in the daemon's cache for a moment
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string witness = "Témoin " + std::to_string(++row);
    c.services.push_back(announcement(witness, 4200 + row));
    CoworkBrowser browser;
    Listing listing(browser);
    EXPECT_NO_THROW(browser.start());
    auto peer = Peer::announcing(world_, c.services);
    ASSERT_TRUE(peer->started());
    ASSERT_TRUE(pump_until([&] { return listing.has(witness); }, 20)) << peer->errors();
    // What came before the witness has been resolved or refused by now; a resolution
    // that hangs is given up after 2 s.
    testing::pump_for(kMdnsResolveTimeoutMs / 1000.0 + 0.5);
    std::set<std::string> got;
    for (const auto& [name, where] : listing.sessions) {
      if (name != witness && !earlier.count(name)) got.insert(name);
      earlier.insert(name);
    }
    EXPECT_EQ(got, c.expected);
    browser.stop();
  }
  // 300 at once: the list stops at 256.
  Json many = Json::array();
  for (int i = 0; i < 300; ++i) many.push_back(announcement("Foule " + std::to_string(i), 5000 + i));
  CoworkBrowser browser;
  Listing listing(browser);
  browser.start();
  auto peer = Peer::announcing(world_, many);
  ASSERT_TRUE(pump_until([&] { return browser.session_count() >= kBrowsedSessionsMax; }, 60)) << browser.session_count();
  testing::pump_for(1.0);
  EXPECT_EQ(browser.session_count(), kBrowsedSessionsMax);
  EXPECT_LE(listing.sessions.size(), kBrowsedSessionsMax);
}

// The browser started and stopped again and again while the peer's sessions come and
// go: nothing reported after a stop, nothing left running (ThreadSanitizer watches).
TEST_F(CoworkDiscovery, StartAndStopWhileAnnouncementsComeAndGo) {
  Json services = Json::array();
  for (int i = 0; i < 20; ++i) services.push_back(announcement("Va-et-vient " + std::to_string(i), 6000 + i, {"v=1"}, true, i % 2 == 0));
  auto peer = Peer::announcing(world_, services);
  ASSERT_TRUE(peer->started());
  CoworkBrowser browser;
  Listing listing(browser);
  for (int round = 0; round < 30; ++round) {
    browser.start();
    ASSERT_TRUE(browser.browsing());
    if (round == 10) peer->withdraw();
    testing::pump_for(0.002 * (round % 7));
    browser.stop();
    const int after_stop = listing.reports;
    testing::pump_for(0.02);
    ASSERT_EQ(listing.reports, after_stop) << "a signal after stop, round " << round;
  }
  // Still working after all that: the sessions that stayed are found.
  browser.start();
  EXPECT_TRUE(pump_until([&] { return listing.has("Va-et-vient 1"); }, 20));
  browser.stop();
}

// No daemon answers (nothing listens on the system bus): one line each, no exception,
// and joining by address is left as it was.
TEST(CoworkDiscoveryWithoutDaemon, OneLineEachAndStopStaysSafe) {
  bus_folder();
  LogCapture log;
  CoworkBrowser browser;
  EXPECT_NO_THROW(browser.start());
  EXPECT_FALSE(browser.browsing());
  EXPECT_NO_THROW(browser.stop());
  EXPECT_NO_THROW(browser.stop());
  CoworkAdvertiser advertiser(QString(), 53301);
  EXPECT_NO_THROW(advertiser.start());
  EXPECT_FALSE(advertiser.announced());
  advertiser.stop();
  const std::string text = log.text();
  EXPECT_NE(text.find("[cowork] découverte réseau indisponible (client) : "), std::string::npos) << text;
  EXPECT_NE(text.find("[cowork] découverte réseau indisponible (hôte) : "), std::string::npos) << text;
  EXPECT_EQ(advertiser.name(), session_name_cut(QSysInfo::machineHostName()));
}

}  // namespace
}  // namespace tvx
