// The "OSC" tab of a real client's remote routing window, joined to a real host over
// wss on the loopback in one process: a server port typed on the client (after a
// mistyped one, refused) moves the host's incoming OSC server there with one restart,
// and liblo's oscsend reaches it; an outgoing patch edited on the client sends the
// host's OSC cue to liblo's oscdump at its new destination.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/models/cue_messages.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "osc/osc_engine.h"
#include "osc/osc_server.h"
#include "platform/mdns.h"
#include "playback/playback_engine.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/cowork_settings.h"
#include "support/osc_peer.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/cowork/cowork_host_side.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_osc_tab.h"

#include "routing_collaborator.h"

namespace tvx::ui {
namespace {

using Collaborator = testing::RoutingCollaborator;

// No announcement of the host's OSC server on the network.
class SilentResponder final : public MdnsResponder {
 public:
  void register_service(const MdnsService&) override {}
  void unregister_service(const MdnsService&) noexcept override {}
  void close() noexcept override {}
};

class RemoteRoutingOsc : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = Settings::get();
    testing::reset_cowork_settings(s);
    saved_patches_ = s.osc_patches;
    saved_server_ = {s.osc_server_port, s.osc_server_interface};
    // The first slot points nowhere yet: no interface, no destination.
    slot = std::make_shared<OscPatch>(1);
    slot->name = "Régie";
    slot->bank = "qlab";
    slot->interface = "none";
    slot->destination.clear();
    slot->port = test::free_port(SOCK_DGRAM);
    s.osc_patches = {slot};
    s.osc_server_enabled = true;
    s.osc_server_interface = "127.0.0.1";
    s.osc_server_port = test::free_server_port();
    s.publish();

    SessionServices services(show_prompts, s);
    services.make_engines = [] {
      EngineSet set;
      set.osc = std::make_shared<OscEngine>();
      return set;
    };
    services.make_osc_server = [this] {
      OscServer::Options osc;
      osc.make_responder = [] { return std::make_unique<SilentResponder>(); };
      osc.after_bind = [this] { ++osc_binds; };
      return std::make_unique<OscServer>(std::move(osc));
    };
    host_session = std::make_unique<ShowSession>(std::move(services));
    host_session->start_osc_server_if_needed();
    ASSERT_TRUE(host_session->osc_server().is_running());
    host = std::make_unique<CoworkController>(*host_session, host_window,
                                              testing::quiet_cowork_services(authorisation));
    port = test::free_port(SOCK_STREAM);
    ASSERT_TRUE(testing::serve_on_loopback(*host, port));
  }
  void TearDown() override {
    testing::leave(client);
    host.reset();
    host_session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settings& s = Settings::get();
    s.osc_patches = saved_patches_;
    s.osc_server_enabled = false;
    std::tie(s.osc_server_port, s.osc_server_interface) = saved_server_;
    s.publish();
  }

  bool wait(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20'000); }

  // The collaborator admitted at "edit", its routing window open on the tab "OSC",
  // clicked as a hand does, showing the host's slot and server.
  RoutingOscTab& join_on_osc_tab() {
    client = testing::join_host(show_prompts, *authorisation, *host, port, QStringLiteral("edit"), "osc_patches",
                                testing::quiet_cowork_services(nullptr));
    CoworkRoutingDialog* dialog = client->controller->routing_dialog();
    testing::click_routing_tab(*dialog, 2);
    RoutingOscTab& tab = *dialog->osc_tab();
    const int host_port = Settings::get().osc_server_port;
    EXPECT_TRUE(wait([&] { return tab._osc_row_widgets.size() == 1 && tab._osc_srv_port->value() == host_port; }));
    return tab;
  }
  CoworkRoutingDialog& dialog() { return *client->controller->routing_dialog(); }

  // Replaces the field's text by typing, the keyboard focus in it, and leaves it for
  // the server's switch.
  static void type_and_leave(QWidget* field, QWidget* next, const QString& text) {
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    next->setFocus();
    QCoreApplication::processEvents();
  }

  test::ScriptedShowPrompts show_prompts;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> authorisation =
      std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::shared_ptr<OscPatch> slot;
  std::atomic<int> osc_binds{0};
  std::unique_ptr<ShowSession> host_session;
  testing::BareCoworkWindow host_window;
  std::unique_ptr<CoworkController> host;
  int port = 0;
  std::unique_ptr<Collaborator> client;

 private:
  RecordList<OscPatch> saved_patches_;
  std::pair<int, std::string> saved_server_;
};

TEST_F(RemoteRoutingOsc, ServerPortFromTheClientAnswersAfterOneRestart) {
  RoutingOscTab& tab = join_on_osc_tab();
  QSignalSpy ops(&dialog(), &CoworkRoutingDialog::op_submitted);
  const int binds_before = osc_binds.load();
  const int new_port = test::free_server_port();
  ASSERT_NE(new_port, Settings::get().osc_server_port);

  // A mistyped port is refused where it was typed: the host is not asked to move.
  type_and_leave(tab._osc_srv_port, tab._osc_srv_enabled, QStringLiteral("70000"));
  EXPECT_TRUE(marked_invalid(tab._osc_srv_port));
  EXPECT_TRUE(ops.isEmpty()) << "the mistyped port left as " << ops.at(0).at(0).value<Json>().dump();

  type_and_leave(tab._osc_srv_port, tab._osc_srv_enabled, QString::number(new_port));
  EXPECT_FALSE(marked_invalid(tab._osc_srv_port));
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(ops.at(0).at(0).value<Json>()["port"], new_port);
  ASSERT_TRUE(wait([&] { return Settings::get().osc_server_port == new_port && osc_binds.load() > binds_before; }))
      << "the host's server never restarted";
  EXPECT_EQ(host_session->osc_server().start_error(), "");

  // The host's server answers on the new port.
  QSignalSpy gos(&host_session->osc_server(), &OscServer::sig_go);
  ASSERT_EQ(test::run_program({"oscsend", "127.0.0.1", std::to_string(new_port), "/tvx/go"}), 0);
  ASSERT_TRUE(wait([&] { return gos.count() >= 1; })) << "nothing answers on port " << new_port;
  // Past the restart interval: no second restart follows the one operation.
  QTest::qWait(CoworkHostSide::OSC_RESTART_INTERVAL_MS + 300);
  EXPECT_EQ(osc_binds.load(), binds_before + 1);
  EXPECT_TRUE(wait([&] { return tab._osc_srv_port->value() == new_port; }));
  EXPECT_EQ(ops.size(), 1);
}

TEST_F(RemoteRoutingOsc, PatchEditedOnTheClientSendsTheHostsCueThere) {
  RoutingOscTab& tab = join_on_osc_tab();
  const int dump_port = test::free_port(SOCK_DGRAM);
  test::OscDump dump("osc.udp://:" + std::to_string(dump_port));

  const RoutingOscTab::OscRowWidgets& row = tab._osc_row_widgets.at(0);
  EXPECT_EQ(row.iface->currentData().toString(), "none");
  const int loopback = row.iface->findData(QStringLiteral("127.0.0.1"));
  ASSERT_GE(loopback, 0);
  row.iface->setCurrentIndex(loopback);
  type_and_leave(row.dest, row.port, QStringLiteral("127.0.0.1"));
  type_and_leave(row.port, tab._osc_srv_enabled, QString::number(dump_port));
  ASSERT_TRUE(wait([&] {
    const auto published = Settings::get().published();
    const auto& patch = published->osc_patches.at(0);
    return patch->interface == "127.0.0.1" && patch->destination == "127.0.0.1" && patch->port == dump_port;
  })) << "the host never took the patch";
  EXPECT_EQ(Settings::get().osc_patches.at(0)->bank, "qlab") << "the bank shown went back as it was";
  EXPECT_EQ(Settings::get().osc_patches.at(0)->name, "Régie");

  // The host's cue on that slot goes to the new destination.
  auto cue = std::make_shared<OscCue>();
  cue->patch_id = slot->id;
  cue->bank_action = "go";
  host_session->cuelist()->add_cue(cue);
  host_session->engine()->go();
  const auto lines = dump.lines(1);
  ASSERT_EQ(lines.size(), 1u) << "the cue never reached oscdump";
  EXPECT_EQ(lines[0].rfind("/go", 0), 0u) << lines[0];
  EXPECT_TRUE(wait([&] { return cue->status.load() == CueStatus::DONE; }));
}

}  // namespace
}  // namespace tvx::ui
