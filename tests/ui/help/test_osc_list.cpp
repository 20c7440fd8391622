// The OSC command list: its lines for every state of the server, one per address of
// the machine in a network namespace with two cards, and on the real main window with
// the real control server: the transport with TCP on and off, the OSC Query address
// that curl reads, its error when the port is taken, and the example line that
// liblo's oscsend sends to the address shown.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "core/models/cue_control.h"
#include "help_window_fixture.h"
#include "i18n/i18n.h"
#include "osc/osc_query.h"
#include "osc/osc_server.h"
#include "platform/network_interfaces.h"
#include "session/show_records.h"
#include "support/event_pump.h"
#include "support/net_namespace.h"
#include "support/osc_peer.h"
#include "ui/help/osc_commands_dialog.h"
#include "session/show_commands.h"
#include "support/need_program.h"

namespace tvx::ui {
namespace {

using testing::pump_until;

// Settings::get() is one object shared by the whole test process, so each test here writes the
// server settings it needs before it opens the window, and TearDown puts them back. `port` holds
// the command port a test chose; OSC Query is expected on the port after it.
class HelpOscList : public HelpWindowTest {
 protected:
  // The base class deletes the window first, so the settings change back only once no window is
  // left. Without the reset, the next test would open its window with this one's port, interface
  // and autostart.
  void TearDown() override {
    HelpWindowTest::TearDown();
    Settings& s = Settings::get();
    s.osc_server_enabled = false;
    s.osc_server_autostart = false;
    s.osc_tcp_enabled = false;
    s.osc_server_interface = "127.0.0.1";
    s.osc_server_port = 53026;
  }

  // The window with its control server on a free port of `host`.
  MainWindow& serving(const std::string& host = "127.0.0.1", bool tcp = false) {
    // The settings have to be written before open(): the server is expected to be running as soon
    // as the window is built, and nothing here starts it afterwards.
    port = test::free_server_port();
    Settings& s = Settings::get();
    s.osc_server_enabled = true;
    s.osc_server_autostart = true;
    s.osc_server_port = port;
    s.osc_server_interface = host;
    s.osc_tcp_enabled = tcp;
    MainWindow& w = open();
    EXPECT_TRUE(w.session().osc_server().is_running());
    return w;
  }

  // The list the window opens now.
  OscDialog& list() {
    // The fixture's run() shows the dialog and returns at once, so the new dialog can be fetched
    // on the next line. Each call builds another one, which is how the tests read the lines again
    // after a change to the server.
    window->_show_osc_help();
    OscDialog* dialog = latest<OscDialog>(HelpWindowKind::OscCommands);
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }

  // With a single address the order is fixed: index 0 is the UDP line and index 1 the transport.
  // With several addresses the transport moves down by one line for each extra address.
  static QStringList lines(const OscDialog& dialog) { return dialog.infos->text().split('\n'); }

  int port = 0;
};

// `command`'s output.
std::string run_capture(const std::string& command) {
  // Only standard output is collected, and the exit status is dropped: a command that fails to
  // start or prints nothing gives an empty string, which the caller's checks on the text then
  // report. The call blocks until the command closes its output.
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    ::pclose(pipe);
  }
  return out;
}

// A TCP socket bound and listening on 127.0.0.1:port, as another program would hold it.
int hold_tcp_port(int port) {
  // The caller owns the returned descriptor and has to close it to free the port. A failed bind or
  // listen gives -1, which callers rule out before going on. Nothing accepts connections; holding
  // the port is enough.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in addr = test::loopback_address(port);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 1) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The expected sentences are spelled out in French here rather than taken from the code under
// test, so a change of wording there makes these tests fail.
QString udp(const std::string& at) { return "Envoyer les commandes en UDP à " + QString::fromStdString(at) + "."; }
QString query(const std::string& url) { return "Liste lisible aussi en OSC Query : " + QString::fromStdString(url); }
const QString LOCAL_ONLY =
    "Il n'écoute que sur cet ordinateur : pour piloter depuis le réseau, choisir une autre interface dans "
    "Préférences > OSC.";
const QString STOPPED = "Le serveur OSC entrant est arrêté : l'activer dans Préférences > OSC.";

TEST_F(HelpOscList, LinesForEachStateOfTheServer) {
  // The port is left at its default in each state, hence 53026 for the commands and 53026 + 1 =
  // 53027 for OSC Query in the lines below.
  const auto state = [](std::string interface, bool enabled, std::vector<std::string> lan = {}) {
    OscListState s;
    s.interface = std::move(interface);
    s.enabled = enabled;
    s.lan_addresses = std::move(lan);
    return s;
  };
  OscListState query_failed = state("127.0.0.1", true);
  query_failed.query_error = "port occupé";
  // TCP is both asked for and in error here, so the transport line has to give the reason;
  // `tcp_on` differs only by having no error.
  OscListState tcp_failed = state("192.168.1.20", true);
  tcp_failed.tcp_enabled = true;
  tcp_failed.tcp_error = "Address already in use";
  OscListState tcp_on = state("192.168.1.20", true);
  tcp_on.tcp_enabled = true;
  const struct {
    const char* what;
    OscListState state;
    QStringList lines;
  } cases[] = {
      {"every interface of a machine with two cards",
       state("0.0.0.0", true, {"192.168.1.20", "10.0.0.5"}),
       {udp("192.168.1.20:53026"), udp("10.0.0.5:53026"), "Transport : UDP uniquement",
        query("http://192.168.1.20:53027/"), query("http://10.0.0.5:53027/")}},
      {"every interface, no card", state("0.0.0.0", true),
       {udp("127.0.0.1:53026"), "Transport : UDP uniquement", query("http://127.0.0.1:53027/")}},
      {"this computer only", state("127.0.0.1", true),
       {udp("127.0.0.1:53026"), "Transport : UDP uniquement", query("http://127.0.0.1:53027/"), LOCAL_ONLY}},
      {"localhost", state("localhost", true),
       {udp("localhost:53026"), "Transport : UDP uniquement", query("http://localhost:53027/"), LOCAL_ONLY}},
      {"the name in capitals is another interface", state("LOCALHOST", true),
       {udp("LOCALHOST:53026"), "Transport : UDP uniquement", query("http://LOCALHOST:53027/")}},
      {"stopped, even on this computer only", state("127.0.0.1", false),
       {udp("127.0.0.1:53026"), query("http://127.0.0.1:53027/"), STOPPED}},
      {"OSC Query failed",
       query_failed,
       {udp("127.0.0.1:53026"), "Transport : UDP uniquement",
        "OSC Query indisponible sur le port 53027 (port occupé) : choisir un autre port OSC.", LOCAL_ONLY}},
      {"TCP asked for and failed", tcp_failed,
       {udp("192.168.1.20:53026"), "Transport : UDP uniquement (TCP indisponible : Address already in use)",
        query("http://192.168.1.20:53027/")}},
      {"TCP on", tcp_on,
       {udp("192.168.1.20:53026"), "Transport : UDP et TCP", query("http://192.168.1.20:53027/")}},
  };
  for (const auto& c : cases) EXPECT_EQ(osc_info_lines(c.state), c.lines) << c.what;

  // In English each line is the translation with its values filled in afterwards.
  i18n::set_language("en");
  // The language is read when the lines are built, so it is switched around this one call. It has
  // to be put back here because this fixture's TearDown does not touch it.
  const QStringList english = osc_info_lines(cases[0].state);
  i18n::set_language(i18n::FRENCH);
  EXPECT_EQ(english[0], i18n::tr("Envoyer les commandes en UDP à {adresse}.", "en")
                            .replace("{adresse}", "192.168.1.20:53026"));
  // Guards against a missing translation: if tr() gave back the French text, the comparison above
  // would still pass.
  EXPECT_NE(english[0], cases[0].lines[0]);
}

TEST_F(HelpOscList, OneLinePerAddressOfTheMachineInANetworkNamespace) {
  TVX_NEED_PROGRAM("ip", "iproute2");
  QStringList shown;
  std::vector<std::string> addresses;
  // The callback returns why it could not run, or an empty string once it has collected its
  // results. The checks come after it, since gtest's ASSERT macros cannot be used in a function
  // that returns a string.
  const std::string skipped = testing::in_network_namespace([&]() -> std::string {
    // Both ends of a veth pair stay here: two cards up, each with its own network.
    if (std::string refused = testing::add_lan_card("192.168.77.2/24"); !refused.empty()) return refused;
    if (testing::run_ip({"addr", "add", "10.77.0.2/24", "dev", "tvx-peer"}) != 0) return "pas de seconde adresse";
    SettingsValues settings;
    settings.osc_server_interface = "0.0.0.0";
    settings.osc_server_enabled = true;
    // No server is passed, so the lines come from the settings and the machine's addresses alone.
    const OscListState state = osc_list_state(settings, nullptr);
    addresses = state.lan_addresses;
    shown = osc_info_lines(state);
    return {};
  });
  if (!skipped.empty()) GTEST_SKIP() << skipped;
  // In the order the system lists its cards.
  ASSERT_EQ(std::set<std::string>(addresses.begin(), addresses.end()),
            (std::set<std::string>{"192.168.77.2", "10.77.0.2"}));
  // The set comparison above settles which addresses are found; this list reuses their order, so
  // the UDP lines and the OSC Query lines must both follow it.
  QStringList expected;
  for (const std::string& ip : addresses) expected << udp(ip + ":53026");
  expected << "Transport : UDP uniquement";
  for (const std::string& ip : addresses) expected << query("http://" + ip + ":53027/");
  EXPECT_EQ(shown, expected);
}

TEST_F(HelpOscList, TheRealServerOnLoopbackAndEveryInterfaceWithTcpAndOscQuery) {
  MainWindow& w = serving();
  OscDialog& dialog = list();
  EXPECT_EQ(dialog.parent(), &w);
  EXPECT_EQ(dialog.windowTitle(), i18n::tr("Commandes OSC"));
  EXPECT_EQ(dialog.size(), QSize(OscDialog::WIDTH, OscDialog::HEIGHT));
  const std::string at = "127.0.0.1:" + std::to_string(port);
  const std::string url = "http://127.0.0.1:" + std::to_string(port + 1) + "/";
  EXPECT_EQ(lines(dialog), (QStringList{udp(at), "Transport : UDP uniquement", query(url), LOCAL_ONLY}));
  // The OSC Query address shown answers with the namespace.
  const std::string reply = run_capture("curl -s -i --max-time 10 '" + url + "'");
  // curl's -i puts the response headers first, so the text up to the first line break is the
  // status line. This thread is blocked while curl runs, so the reply cannot depend on its event
  // loop.
  EXPECT_EQ(reply.substr(0, reply.find("\r\n")), "HTTP/1.0 200 OK") << reply;
  EXPECT_NE(reply.find("\"/tvx/cue/go\""), std::string::npos) << reply;
  EXPECT_EQ(dialog.infos->textInteractionFlags(), Qt::TextSelectableByMouse);

  // The table: the server's commands, each with its argument and example.
  const std::vector<OscCommandEntry> commands = commandes_osc();
  QTableWidget& table = *dialog.table;
  ASSERT_EQ(table.rowCount(), 8);
  ASSERT_EQ(table.rowCount(), static_cast<int>(commands.size()));
  ASSERT_EQ(table.columnCount(), 4);
  EXPECT_EQ(table.horizontalHeaderItem(3)->text(), i18n::tr("Exemple"));
  EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(2), QHeaderView::Stretch);
  EXPECT_EQ(table.accessibleName(), i18n::tr("Commandes OSC"));
  for (int r = 0; r < table.rowCount(); ++r) {
    const OscCommandEntry& c = commands[static_cast<std::size_t>(r)];
    // The type "N" marks a command without argument: its example is the bare address, while the
    // others add the cue number 3.
    const bool numbered = c.type != "N";
    EXPECT_EQ(table.item(r, 0)->text().toStdString(), c.address);
    EXPECT_EQ(table.item(r, 1)->text(), numbered ? "numéro de cue" : "aucun") << c.address;
    EXPECT_EQ(table.item(r, 2)->text(), i18n::tr(c.description));
    EXPECT_EQ(table.item(r, 3)->text().toStdString(), numbered ? c.address + " 3" : c.address);
  }
  // A literal check beside the loop, whose expected values come from the same command list as the
  // table.
  EXPECT_EQ(table.item(6, 3)->text(), "/tvx/cue/go 3");

  // TCP on: both transports, the same port.
  Settings& s = Settings::get();
  s.osc_tcp_enabled = true;
  // The running server does not pick up the new setting by itself in this test: it is stopped
  // first so that the start call opens it again with TCP.
  w.session().osc_server().stop();
  w.session().start_osc_server_if_needed();
  ASSERT_TRUE(w.session().osc_server().tcp_listening());
  EXPECT_EQ(lines(list())[1], "Transport : UDP et TCP");

  // Another program holds the TCP port first: UDP only, and why.
  w.session().osc_server().stop();
  // The port can be taken only between the stop and the start. UDP and TCP ports are separate, so
  // the server can still bind its UDP port while this socket holds the TCP one.
  const int held = hold_tcp_port(port);
  ASSERT_GE(held, 0);
  w.session().start_osc_server_if_needed();
  const std::string tcp_error = w.session().osc_server().tcp_error();
  ::close(held);
  ASSERT_FALSE(tcp_error.empty());
  // The list is opened after the port was released and still shows the error, because it reports
  // what happened at the start and does not try again.
  EXPECT_EQ(lines(list())[1], "Transport : UDP uniquement (TCP indisponible : " + QString::fromStdString(tcp_error) + ")");

  // Every interface: one line per address of this machine.
  s.osc_tcp_enabled = false;
  s.osc_server_interface = "0.0.0.0";
  w.session().osc_server().stop();
  w.session().start_osc_server_if_needed();
  ASSERT_TRUE(w.session().osc_server().is_running());
  std::vector<std::string> addresses = platform::local_ipv4_addresses();
  // Follows the list's own fallback, so the test also holds on a machine with no network card.
  if (addresses.empty()) addresses = {"127.0.0.1"};
  QStringList expected;
  for (const std::string& ip : addresses) expected << udp(ip + ":" + std::to_string(port));
  expected << "Transport : UDP uniquement";
  for (const std::string& ip : addresses) expected << query("http://" + ip + ":" + std::to_string(port + 1) + "/");
  EXPECT_EQ(lines(list()), expected);
}

TEST_F(HelpOscList, TheOscQueryErrorWhenItsPortIsTakenFirst) {
  port = test::free_server_port();
  // serving() is not used here because the OSC Query port has to be taken after the port is chosen
  // and before the window starts its server.
  const int held = hold_tcp_port(port + 1);
  ASSERT_GE(held, 0);
  Settings& s = Settings::get();
  s.osc_server_enabled = true;
  s.osc_server_autostart = true;
  s.osc_server_port = port;
  MainWindow& w = open();
  // Losing OSC Query does not stop the command server, so the UDP line stays valid and only the
  // query line turns into an error.
  ASSERT_TRUE(w.session().osc_server().is_running());
  const std::string reason = w.session().osc_server().query_error();
  ASSERT_FALSE(reason.empty());
  const QStringList shown = lines(list());
  ::close(held);
  EXPECT_EQ(shown, (QStringList{udp("127.0.0.1:" + std::to_string(port)), "Transport : UDP uniquement",
                                "OSC Query indisponible sur le port " + QString::number(port + 1) + " (" +
                                    QString::fromStdString(reason) + ") : choisir un autre port OSC.",
                                LOCAL_ONLY}));
  // An address that does not answer must not be offered.
  EXPECT_FALSE(shown.join('\n').contains("http://"));
}

TEST_F(HelpOscList, ExampleLineSentToTheShownAddressRunsItsCommand) {
  MainWindow& w = serving();
  std::vector<CuePtr> cues;
  for (const char* number : {"1", "2", "3"}) {
    auto wait = std::make_shared<WaitCue>();
    wait->number = number;
    // Long enough for the cue to be still playing when its status is read.
    wait->wait_duration = 60.0;
    cues.push_back(wait);
    ASSERT_TRUE(w.session().edits().add_cue(wait));
  }
  OscDialog& dialog = list();
  // Where to send, read off the first line as an operator would copy it.
  const QRegularExpressionMatch where =
      QRegularExpression(R"(UDP à (\S+):(\d+)\.$)").match(lines(dialog).front());
  ASSERT_TRUE(where.hasMatch()) << lines(dialog).front().toStdString();
  const std::string host = where.captured(1).toStdString();
  const std::string shown_port = where.captured(2).toStdString();
  EXPECT_EQ(shown_port, std::to_string(port));

  // Each example line as oscsend takes it: the address, then the argument's type and value.
  const std::vector<OscCommandEntry> commands = commandes_osc();
  const auto send_example = [&](const std::string& address) -> Json {
    for (int r = 0; r < dialog.table->rowCount(); ++r) {
      const QStringList example = dialog.table->item(r, 3)->text().split(' ');
      // The whole address is compared, so "/tvx/go" does not pick the row of "/tvx/cue/go".
      if (example.front().toStdString() != address) continue;
      std::vector<std::string> argv{"oscsend", host, shown_port, address};
      if (example.size() > 1) {
        // Table rows and `commands` share the same order, so the row number finds the argument's
        // type, which the example text does not show.
        argv.push_back(commands[static_cast<std::size_t>(r)].type);
        argv.push_back(example[1].toStdString());
      }
      // Read before sending, or a command that ran quickly would already be counted and the wait
      // would time out. oscsend's success proves only that it sent the message; the new record
      // proves that the command ran. A timeout returns null, which the callers check.
      const auto before = w.session().records().revision();
      EXPECT_EQ(test::run_program(argv), 0);
      if (!pump_until([&] { return w.session().records().revision() > before; }, 5.0)) return nullptr;
      return w.session().records().log().back();
    }
    ADD_FAILURE() << "no example for " << address;
    return nullptr;
  };
  const Json numbered = send_example("/tvx/cue/go");
  ASSERT_FALSE(numbered.is_null()) << "the server ran nothing";
  EXPECT_EQ(numbered.at("type"), "go_cue");
  // The example's number 3 has to reach the cue numbered "3", the third one added.
  EXPECT_EQ(numbered.at("cue_id"), cues[2]->id);
  EXPECT_TRUE(pump_until([&] { return cues[2]->status.load() == CueStatus::PLAYING; }));
  EXPECT_EQ(w.session().cuelist()->playhead_index(), 0);  // by number: the playhead stays

  // With the playhead still on index 0, a plain go starts the first cue, which confirms that the
  // numbered go did not move it.
  const Json go = send_example("/tvx/go");
  ASSERT_FALSE(go.is_null());
  EXPECT_EQ(go.at("type"), "go");
  EXPECT_TRUE(pump_until([&] { return cues[0]->status.load() == CueStatus::PLAYING; }));
  // Both waits still have most of their minute left, so they are stopped before the window is torn
  // down.
  w.session().commands().stop_all();
}

}  // namespace
}  // namespace tvx::ui
