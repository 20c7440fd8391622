// One collaborator's machine for the remote routing sessions: its own settings folder
// (so its own known hosts, and no token of another collaborator), its open show and
// its collaboration controller, which the test makes.
#pragma once

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

#include "core/settings.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/remote_routing/routing_dialog.h"

namespace tvx::testing {

struct RoutingCollaborator {
  TempFolder folder{"tvx-collaborator"};
  Settings settings{SettingsPaths::for_data_dir(folder.path())};
  std::unique_ptr<ShowSession> session;
  BareCoworkWindow window;
  std::unique_ptr<ui::CoworkController> controller;
  std::shared_ptr<test::ScriptedPrompts> prompts = std::make_shared<test::ScriptedPrompts>();
};

// The host's session served on the loopback `port`, once its server runs.
inline bool serve_on_loopback(ui::CoworkController& host, int port) {
  return host.start_cowork_host(port, QStringLiteral("Salle"), QStringLiteral("127.0.0.1")) &&
         QTest::qWaitFor([&] { return host.server() && host.server()->running(); }, 20'000);
}

// The collaborator's session ended, then its show closed, before the host's go.
inline void leave(std::unique_ptr<RoutingCollaborator>& client) {
  if (client) {
    client->controller.reset();
    client->session.reset();
  }
  client.reset();
}

// A collaborator joined to the host listening on the loopback `port` and admitted at
// `level` by the host's operator, once the host's routing holding `part` has reached
// it, its routing window shown. `linked`, when given, runs as soon as its link exists.
inline std::unique_ptr<RoutingCollaborator> join_host(
    ShowPrompts& show_prompts, test::ScriptedAuthorisationPrompt& authorisation, ui::CoworkController& host,
    int port, const QString& level, const char* part, ui::CoworkControllerServices services,
    const std::function<void(ui::CoworkController&)>& linked = {}) {
  auto made = std::make_unique<RoutingCollaborator>();
  made->session = std::make_unique<ShowSession>(SessionServices(show_prompts, made->settings));
  services.routing_dialog.prompts = made->prompts;
  made->controller = std::make_unique<ui::CoworkController>(*made->session, made->window, std::move(services));
  authorisation.immediate.push_back(level);
  made->controller->start_cowork_client(QStringLiteral("127.0.0.1"), port, host.session_code());
  ui::CoworkController& c = *made->controller;
  if (linked) linked(c);
  EXPECT_TRUE(QTest::qWaitFor([&] { return c.client_side() && c.client_side()->host_routing().contains(part); },
                              20'000))
      << "the host's routing never reached the client at " << level.toStdString();
  c._show_cowork_routing();
  EXPECT_NE(c.routing_dialog(), nullptr);
  if (c.routing_dialog()) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(c.routing_dialog(), 10'000));
  }
  return made;
}

// The tab at `index` of the routing window clicked, as a hand does.
inline void click_routing_tab(ui::CoworkRoutingDialog& dialog, int index) {
  QTabBar* bar = dialog.tabs()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
  EXPECT_EQ(dialog.tabs()->currentIndex(), index);
}

}  // namespace tvx::testing
