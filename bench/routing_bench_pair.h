// A real host and a real client at "edit" in one process on the loopback, the client's
// routing window shown at 960 x 680: what the remote routing benchmarks share. Host and
// client share the process's GUI thread here; on two machines each has its own.
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include <functional>
#include <memory>
#include <string>

#include "core/settings.h"
#include "cowork_bench.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/net_peers.h"
#include "support/scripted_prompts.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/remote_routing/routing_dialog.h"

namespace tvx::bench {

struct RoutingBenchPair {
  // The host on the machine settings `s` (`host_ready`, when given, runs on its session
  // first); the client joins and opens its window once the host's routing holds `part`.
  // False, with `error` saying why, when a step fails.
  bool start(Settings& s, const char* part, const std::function<void(ShowSession&)>& host_ready = {}) {
    host_session = std::make_unique<ShowSession>(SessionServices(prompts, s));
    if (host_ready) host_ready(*host_session);
    host = std::make_unique<ui::CoworkController>(*host_session, host_window,
                                                  testing::quiet_cowork_services(authorisation));
    const int port = test::free_port();
    if (!host->start_cowork_host(port, QStringLiteral("Salle"), QStringLiteral("127.0.0.1")) ||
        !run_until([&] { return host->server()->running(); })) {
      error = "the host did not start";
      return false;
    }
    client_session = std::make_unique<ShowSession>(SessionServices(prompts, s));
    ui::CoworkControllerServices services = testing::quiet_cowork_services(nullptr);
    services.routing_dialog.prompts = dialog_prompts;
    client = std::make_unique<ui::CoworkController>(*client_session, client_window, std::move(services));
    authorisation->immediate.push_back(QStringLiteral("edit"));
    client->start_cowork_client(QStringLiteral("127.0.0.1"), port, host->session_code());
    if (!run_until([&] { return client->client_side() && client->client_side()->host_routing().contains(part); })) {
      error = "the host's routing never reached the client";
      return false;
    }
    client->_show_cowork_routing();
    dialog = client->routing_dialog();
    dialog->resize(960, 680);
    return true;
  }
  ~RoutingBenchPair() {
    client.reset();
    client_session.reset();
    host.reset();
    host_session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QuietLog quiet;
  SilentShowPrompts prompts;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> authorisation =
      std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::shared_ptr<test::ScriptedPrompts> dialog_prompts = std::make_shared<test::ScriptedPrompts>();
  std::unique_ptr<ShowSession> host_session;
  testing::BareCoworkWindow host_window;
  std::unique_ptr<ui::CoworkController> host;
  std::unique_ptr<ShowSession> client_session;
  testing::BareCoworkWindow client_window;
  std::unique_ptr<ui::CoworkController> client;
  ui::CoworkRoutingDialog* dialog = nullptr;
  std::string error;
};

}  // namespace tvx::bench
