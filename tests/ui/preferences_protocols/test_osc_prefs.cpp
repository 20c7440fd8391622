// The OSC tab: the outgoing patches' reactions and what Apply stores for them, the
// incoming server's interface and transport line, and the test ping received by
// liblo's oscdump (UDP) and a TCP listener of the test.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

#include <atomic>
#include <mutex>

#include "osc/osc_banks.h"
#include "osc/osc_codec.h"
#include "support/event_pump.h"
#include "support/net_peers.h"
#include "support/osc_peer.h"
#include "protocol_fixture.h"

namespace tvx::ui {
namespace {

using testing::pump_until;

QLineEdit* edit(SlotTable& t, int row, const std::string& key) { return qobject_cast<QLineEdit*>(t.cell(row, key)); }
QComboBox* combo(SlotTable& t, int row, const std::string& key) { return qobject_cast<QComboBox*>(t.cell(row, key)); }

TEST_F(OscPrefs, ServerNeverWidensToAllInterfaces) {
  settings.osc_server_interface = "172.16.9.9";  // a card removed since
  open();
  EXPECT_NE(osc()._osc_srv_iface_combo->currentData().toString(), "0.0.0.0");
  EXPECT_TRUE(osc()._osc_srv_expose_warn->isHidden());
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(settings.osc_server_interface, "172.16.9.9");
  // Chosen on purpose, all interfaces shows its warning.
  osc()._osc_srv_iface_combo->setCurrentIndex(osc()._osc_srv_iface_combo->findData("0.0.0.0"));
  EXPECT_FALSE(osc()._osc_srv_expose_warn->isHidden());
}

TEST_F(OscPrefs, MissingInterfaceKeepsDestinationAndPasscode) {
  auto& unassigned = *settings.osc_patches[1];
  unassigned.interface = "none";
  unassigned.destination = "10.0.0.9";
  unassigned.port = 8000;
  unassigned.passcode = "1234";
  auto& missing = *settings.osc_patches[2];
  missing.interface = "172.16.9.9";
  missing.destination = "10.0.0.8";
  missing.passcode = "5678";
  open();
  EXPECT_FALSE(edit(osc().patches(), 1, "dest")->isEnabled());
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(unassigned.interface, "none");
  EXPECT_EQ(unassigned.destination, "10.0.0.9");
  EXPECT_EQ(unassigned.port, 8000);
  EXPECT_EQ(unassigned.passcode, "1234");
  EXPECT_EQ(missing.interface, "172.16.9.9");
  EXPECT_EQ(missing.destination, "10.0.0.8");
  EXPECT_EQ(missing.passcode, "5678");
}

TEST_F(OscPrefs, PatchRowsReactAndApplyNormalises) {
  settings.osc_patches[3]->protocol = "SCTP";
  settings.osc_patches[3]->bank = "no-such-bank";
  open();
  SlotTable& t = osc().patches();
  // Headings cannot be chosen; a bank with a default port writes it at once.
  QComboBox* bank = combo(t, 0, "bank");
  auto* model = qobject_cast<QStandardItemModel*>(bank->model());
  int headings = 0, with_port = -1, port = 0;
  for (int i = 0; i < bank->count(); ++i) {
    if (model->item(i)->flags() == Qt::NoItemFlags) ++headings;
    for (const auto& [key, device] : osc::OSC_BANKS()) {
      if (with_port < 0 && device.default_port && bank->itemData(i).toString().toStdString() == key) {
        with_port = i;
        port = *device.default_port;
      }
    }
  }
  EXPECT_GT(headings, 0);
  ASSERT_GE(with_port, 0);
  bank->setCurrentIndex(with_port);
  EXPECT_EQ(edit(t, 0, "port")->text(), QString::number(port));
  // Assigning row 2 enables its fields; empty ones store the defaults.
  QComboBox* iface = combo(t, 1, "iface");
  iface->setCurrentIndex(iface->findData("192.168.1.20"));
  EXPECT_TRUE(edit(t, 1, "dest")->isEnabled());
  edit(t, 1, "port")->setText("letters");
  combo(t, 2, "iface")->setCurrentIndex(1);
  edit(t, 2, "port")->setText(" 9000 ");
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(settings.osc_patches[1]->destination, "127.0.0.1");
  EXPECT_EQ(settings.osc_patches[1]->port, 53025);
  EXPECT_EQ(settings.osc_patches[2]->port, 9000);
  EXPECT_EQ(settings.osc_patches[0]->port, port);
  // A protocol or bank this program does not know shows, and stores, the first choice.
  EXPECT_EQ(settings.osc_patches[3]->protocol, "UDP");
  EXPECT_EQ(settings.osc_patches[3]->bank, "");
}

TEST_F(OscPrefs, TransportLineNamesEachState) {
  struct Case {
    bool tcp;
    std::string tcp_error, query_error;
    QString expected;
  };
  const std::vector<Case> cases{
      {false, "refused", "", "Transport : UDP uniquement"},
      {true, "", "", "Transport : UDP et TCP"},
      {true, "Address in use", "", "Transport : UDP uniquement (TCP indisponible : Address in use)"},
      {true, "", "busy",
       "Transport : UDP et TCP\nOSC Query indisponible sur le port 9001 (busy) : choisir un autre port OSC."},
  };
  for (const Case& c : cases) EXPECT_EQ(osc_transport_line(c.tcp, c.tcp_error, c.query_error, 9001), c.expected);
}

TEST_F(OscPrefs, TransportLineFollowsTheServerAfterApply) {
  std::string tcp_error;
  links.osc_transport = [&tcp_error] { return OscTransportStatus{tcp_error, {}, 0}; };
  settings.osc_tcp_enabled = true;
  open();
  EXPECT_EQ(osc()._osc_transport_label->text(), "Transport : UDP et TCP");
  tcp_error = "Address in use";  // what the restarted server reports
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_TRUE(pump_until([this] { return osc()._osc_transport_label->text().contains("Address in use"); }));
}


TEST_F(OscPrefs, PingReachesOscdump) {
  open();
  SlotTable& t = osc().patches();
  // UDP: liblo's oscdump receives the ping.
  const int udp_port = test::free_port(SOCK_DGRAM);
  test::OscDump dump("osc.udp://:" + std::to_string(udp_port));
  edit(t, 0, "port")->setText(QString::number(udp_port));
  osc()._test_osc_patch();
  ASSERT_TRUE(pump_until([this] { return osc()._osc_test_btn->isEnabled(); }));
  EXPECT_EQ(osc()._osc_test_result_lbl->text(),
            QString::fromUtf8("OK - Message test envoyé → UDP 127.0.0.1:%1  /torva_line/ping").arg(udp_port));
  const auto lines = dump.lines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "/torva_line/ping i 1");
  // TCP: a listener that reads the stream, framed as the OSC output frames it.
  std::mutex mutex;
  std::string received;
  test::TcpPeer peer([&](int fd) {
    const std::string bytes = test::read_all(fd, 5.0);
    std::lock_guard lock(mutex);
    received += bytes;
  });
  combo(t, 0, "proto")->setCurrentIndex(1);
  edit(t, 0, "port")->setText(QString::number(peer.port()));
  osc()._test_osc_patch();
  ASSERT_TRUE(pump_until([this] { return osc()._osc_test_btn->isEnabled(); }));
  EXPECT_TRUE(osc()._osc_test_result_lbl->text().startsWith(QString::fromUtf8("OK - Message test envoyé → TCP")));
  ASSERT_TRUE(pump_until([&] {
    std::lock_guard lock(mutex);
    return received.size() >= 2 && received.back() == '\xC0';
  }));
  std::string packet;
  {
    std::lock_guard lock(mutex);
    packet = received;
  }
  // SLIP: END, the packet (no escapes in this one), END.
  ASSERT_EQ(packet.front(), '\xC0');
  const std::string body = packet.substr(1, packet.size() - 2);
  const auto messages = decode_osc_packet(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].address, "/torva_line/ping");
  // Nothing listening, and a patch without an interface.
  edit(t, 0, "port")->setText(QString::number(test::free_port(SOCK_STREAM)));
  osc()._test_osc_patch();
  ASSERT_TRUE(pump_until([this] { return osc()._osc_test_btn->isEnabled(); }));
  EXPECT_TRUE(osc()._osc_test_result_lbl->text().startsWith("Erreur: "));
  combo(t, 0, "iface")->setCurrentIndex(0);
  osc()._test_osc_patch();
  EXPECT_EQ(osc()._osc_test_result_lbl->text(), "Patch non configuré (interface = Aucune)");
}

TEST_F(OscPrefs, PingNeverBlocksTheGuiThread) {
  open();
  SlotTable& t = osc().patches();
  test::FullBacklog stalled;  // a listener whose connections never complete
  combo(t, 0, "proto")->setCurrentIndex(1);
  edit(t, 0, "port")->setText(QString::number(stalled.port()));
  osc().ping_limit_ms = 300;
  std::atomic<int> turns{0};
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
  ticker.start(1);
  osc()._test_osc_patch();
  // The click returned before any outcome: the button waits, the loop turns.
  EXPECT_FALSE(osc()._osc_test_btn->isEnabled());
  EXPECT_TRUE(osc()._osc_test_result_lbl->text().isEmpty());
  EXPECT_TRUE(pump_until([&turns] { return turns > 3; }));
  ASSERT_TRUE(pump_until([this] { return osc()._osc_test_btn->isEnabled(); }));
  EXPECT_TRUE(osc()._osc_test_result_lbl->text().startsWith("Erreur: ")) << osc()._osc_test_result_lbl->text().toStdString();
}

}  // namespace
}  // namespace tvx::ui
