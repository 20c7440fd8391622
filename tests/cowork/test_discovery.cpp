// Session discovery against a real Avahi daemon and a peer written apart from our
// code (Python's zeroconf), in a private network namespace (support/mdns_world.h).
#include <QObject>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cowork/discovery.h"
#include "support/log_capture.h"
#include "support/mdns_world.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using namespace tvx::testing;

// What a browser reported, as a session dialog keeps it.
struct Listing {
  explicit Listing(CoworkBrowser& browser) {
    QObject::connect(&browser, &CoworkBrowser::service_found, &context,
                     [this](const QString& name, const QString& address, int port) {
                       off_gui_thread += QThread::currentThread() != context.thread();
                       sessions[name.toStdString()] = {address.toStdString(), port};
                       most = std::max(most, sessions.size());
                       ++reports;
                     }, Qt::DirectConnection);
    QObject::connect(
        &browser, &CoworkBrowser::service_lost, &context,
        [this](const QString& name) {
          off_gui_thread += QThread::currentThread() != context.thread();
          sessions.erase(name.toStdString());
          lost.push_back(name.toStdString());
          ++reports;
        },
        Qt::DirectConnection);
  }
  bool has(const std::string& name) const { return sessions.count(name) > 0; }

  QObject context;
  std::map<std::string, std::pair<std::string, int>> sessions;
  std::vector<std::string> lost;
  int reports = 0;
  int off_gui_thread = 0;
  std::size_t most = 0;  // the longest the list has been  // direct connections: a signal emitted on another thread counts
};

class CoworkDiscovery : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string lacking = MdnsWorld::missing(); !lacking.empty()) TVX_MISSING(lacking);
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
    ASSERT_TRUE(peer->withdraw()) << peer->errors();
    ASSERT_TRUE(pump_until([&] { return !listing.lost.empty(); }, 20));
    EXPECT_EQ(listing.lost, std::vector<std::string>{"Salle 2.1"});
    EXPECT_EQ(listing.sessions.size(), 2u) << "neither the 200-character name nor the port 0";
    EXPECT_TRUE(listing.has("Salle 2.2"));
    EXPECT_EQ(listing.off_gui_thread, 0);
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
  // (An earlier row's goodbye may still take its entry away meanwhile.)
  ASSERT_TRUE(pump_until([&] { return listing.most >= kBrowsedSessionsMax; }, 60)) << listing.most;
  testing::pump_for(1.0);
  EXPECT_EQ(listing.most, kBrowsedSessionsMax);
  EXPECT_LE(browser.session_count(), kBrowsedSessionsMax);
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
    if (round == 10) {
      ASSERT_TRUE(peer->withdraw()) << peer->errors();
    }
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
