// The assistant server of a collaboration client, over a real host on the loopback:
// an edit the host would not take at the client's level is put back on the client
// and reported to the assistant, never left as a copy apart from the host's show.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <string>

#include "assistant/mcp_server.h"
#include "assistant/tools/show_tools.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/cowork_settings.h"
#include "support/osc_peer.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"

#include "../../assistant/mcp_fixture.h"

namespace tvx {
namespace {

using ui::CoworkController;

// Host and client share one process but hold separate sessions, so the same cue exists twice:
// `cue` on the host and `replica` on the client. The edit enters through the client's assistant
// server, as a real tool call would, and both copies are then checked.
TEST(CoworkAssistant, AnEditTheHostWouldNotTakeIsPutBackAndReported) {
  Settings& s = Settings::get();
  testing::reset_cowork_settings(s);
  test::ScriptedShowPrompts show_prompts;
  auto authorisation = std::make_shared<test::ScriptedAuthorisationPrompt>();
  ShowSession host_session{SessionServices(show_prompts, s)};
  CuePtr cue = create_cue(CueType::WAIT);
  cue->name = "Attente";
  host_session.cuelist()->add_cue(cue);
  testing::BareCoworkWindow host_window;
  CoworkController host(host_session, host_window, testing::quiet_cowork_services(authorisation));
  const int port = test::free_port(SOCK_STREAM);
  ASSERT_TRUE(host.start_cowork_host(port, QStringLiteral("Salle"), QStringLiteral("127.0.0.1")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.server() && host.server()->running(); }, 20'000));

  // The collaborator's machine: its own settings, its assistant server on.
  testing::TempFolder folder{"tvx-collaborator"};
  // Kept apart from the host's `Settings::get()`, so turning the assistant on here leaves the
  // host's settings alone.
  Settings settings{SettingsPaths::for_data_dir(folder.path())};
  settings.mcp_server_enabled = true;
  settings.mcp_server_interface = "127.0.0.1";
  // Port 0 lets the system pick a free port; the request below asks `server->port()` for the real
  // one.
  settings.mcp_server_port = 0;
  settings.mcp_server_token = test::TOKEN;
  McpServer* server = nullptr;
  SessionServices services(show_prompts, settings);
  // Ownership leaves with the returned pointer, so `server` only observes. It is captured by
  // reference and must outlive the factory's calls.
  services.make_assistant_server = [&server](ShowSession& session) {
    auto made = std::make_unique<McpServer>();
    assistant::register_show_tools(made->tools(), session);
    server = made.get();
    return made;
  };
  auto client_session = std::make_unique<ShowSession>(std::move(services));
  client_session->start_mcp_server_if_needed();
  ASSERT_TRUE(server && server->is_running());
  testing::BareCoworkWindow client_window;
  auto client = std::make_unique<CoworkController>(*client_session, client_window,
                                                   testing::quiet_cowork_services(nullptr));
  // Queued before the client connects, so the host's prompt already has its answer, "view", when
  // the request comes in.
  authorisation->immediate.push_back(QStringLiteral("view"));
  client->start_cowork_client(QStringLiteral("127.0.0.1"), port, host.session_code());
  ASSERT_TRUE(QTest::qWaitFor([&] { return client_session->cuelist()->get_by_id(cue->id) != nullptr; }, 20'000));
  const CuePtr replica = client_session->cuelist()->get_by_id(cue->id);
  // The whole record is kept, not just the name, so an edit undone only in part would still show.
  const Json before = replica->to_dict();

  const Json body{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "tools/call"},
                  {"params", {{"name", "update_cue"}, {"arguments", {{"cue_id", cue->id}, {"fields", {{"name", "Noir"}}}}}}}};
  const Json answer = test::body_json(test::post(server->port(), body.dump()));
  // A tool's failure comes inside `result` with `isError` set, not as a JSON-RPC `error`.
  EXPECT_EQ(answer["result"]["isError"], true) << answer.dump();
  // Nothing waits before this check: the old name must be back by the time the answer is read.
  EXPECT_EQ(replica->to_dict(), before);
  // Nothing was sent to the host either.
  EXPECT_EQ(cue->name, "Attente");

  // The controller was built on references to the session and window, so it goes first. `server`
  // must not be used after the session is reset.
  client.reset();
  client_session.reset();
  // No event loop runs after the test body, so objects left to `deleteLater` are destroyed here,
  // while the windows and the host still exist.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace tvx
