// The show's credentials on the link: a real host on a real bus, our client and a
// collaborator written apart from our code, both admitted at "view".
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_fixture.h"
#include "core/credential_mask.h"
#include "core/models/cue_devices.h"
#include "core/models/cue_media.h"
#include "host_fixture.h"
#include "support/event_pump.h"

namespace tvx::testing {
namespace {

const std::string STREAM_URL = "rtsp://regie:Pw-9f3k@cam.local/live";
const std::string PASSWORD = "Pw-9f3k";
const std::string BEARER = "Bearer tok-7Q2x";
const std::vector<HttpHeader> HEADERS{{"Authorization", BEARER}, {"Accept", "text/plain"}};
// A key in the address's query and a password in the body, where services put them too.
const std::string HTTP_URL = "https://api.example/go?api_key=" + PASSWORD + "&cue=1";
const std::string HTTP_BODY = R"({"user": "regie", "password": ")" + PASSWORD + R"("})";

bool holds_secret(const std::string& text) {
  return text.find(PASSWORD) != std::string::npos || text.find("tok-7Q2x") != std::string::npos;
}

TEST(CoworkMasking, ViewClientsNeverReceiveCredentials) {
  HostShow show("a b");
  auto stream = std::make_shared<StreamCue>();
  stream->id = "s";
  stream->file_path = STREAM_URL;
  auto http = std::make_shared<HttpCue>();
  http->id = "h";
  http->url = HTTP_URL;
  http->headers = HEADERS;
  http->body = HTTP_BODY;
  ASSERT_TRUE(show.bus.add_cue(stream));
  ASSERT_TRUE(show.bus.add_cue(http));

  TestGate gate;
  RealHost host(show, gate.gate);
  host.grant = "view";
  host.start();

  // Everything our client was told, as text: the document of each snapshot and each
  // record its signals carried.
  ClientMachine machine;
  ClientUnderTest client(host.port, &machine.known, CODE);
  std::vector<std::string> snapshots, received;
  QObject::connect(client.client.get(), &CoworkClient::snapshot_received, &client, [&](CoworkSnapshotPtr snapshot) {
    std::string text = snapshot->cuelist ? snapshot->cuelist->to_dict().dump() : "";
    for (const auto& [id, list] : snapshot->document.cuelists) text += list->to_dict().dump();
    snapshots.push_back(text + snapshot->routing.dump());
  });
  const auto keep = [&](const Json& record) { received.push_back(record.dump()); };
  QObject::connect(client.client.get(), &CoworkClient::op_received, &client,
                   [&](const Json& op, qint64) { received.push_back(op.dump()); });
  QObject::connect(client.client.get(), &CoworkClient::runtime_received, &client, keep);
  QObject::connect(client.client.get(), &CoworkClient::routing_received, &client, keep);
  QObject::connect(client.client.get(), &CoworkClient::asset_received, &client, keep);
  QObject::connect(client.client.get(), &CoworkClient::console_received, &client, keep);
  client.client->start();
  ASSERT_TRUE(pump_until([&] { return snapshots.size() == 1; })) << ::testing::PrintToString(client.events);
  EXPECT_EQ(client.client->level(), "view");
  EXPECT_FALSE(holds_secret(snapshots[0])) << snapshots[0];
  EXPECT_NE(snapshots[0].find("rtsp://********@cam.local/live"), std::string::npos) << snapshots[0];

  // The raw collaborator: paired, its snapshot, then the four records published below.
  Json steps = Json::array({Json{{"hello", Json{{"v", 1}, {"app_version", "1.4.0"}, {"name", "raw"}, {"machine", "m-raw"}}},
                                 {"pair", Json::object()}},
                            Json{{"recv", 5}, {"timeout", 30}}});
  Peer raw(Json{{"url", "wss://127.0.0.1:" + std::to_string(host.port)},
                {"code", CODE},
                {"steps", steps},
                {"watch", Json::array({PASSWORD, "tok-7Q2x", "********"})}});
  ASSERT_TRUE(pump_until([&] { return host.snapshots == 2; }));

  // An edit on the host, published to both.
  stream->name = "Caméra";
  ASSERT_TRUE(show.bus.update_cue(*stream));
  ASSERT_TRUE(client.wait_for("op:" + std::to_string(show.bus.revision())));
  EXPECT_EQ(client.bus.cuelist()->get_by_id("s")->name, "Caméra");

  // Raised to "edit", our client gets the whole show afresh.
  ASSERT_FALSE(host.pairing_keys.empty());
  host.server->set_client_level(host.pairing_keys.front(), QStringLiteral("edit"));
  ASSERT_TRUE(pump_until([&] { return snapshots.size() == 2; })) << ::testing::PrintToString(client.events);
  EXPECT_EQ(client.client->level(), "edit");
  EXPECT_NE(snapshots[1].find(PASSWORD), std::string::npos) << snapshots[1];
  EXPECT_NE(snapshots[1].find(BEARER), std::string::npos) << snapshots[1];
  for (const std::string& text : received) EXPECT_FALSE(holds_secret(text)) << text;
  received.clear();

  // It saves back the masked values with its edits: the host's values stay.
  for (const CuePtr& cue : std::vector<CuePtr>{stream, http}) {
    Json data = masked_credentials(cue->to_dict());
    data["name"] = "Edited " + cue->id;
    client.client->send_op(Json{{"type", "update_cue"}, {"cue_id", cue->id}, {"data", data}});
  }
  ASSERT_TRUE(pump_until([&] { return http->name == "Edited h"; })) << "the edits never reached the host";
  EXPECT_EQ(stream->name, "Edited s");
  EXPECT_EQ(stream->file_path, STREAM_URL);
  EXPECT_EQ(http->headers, HEADERS);
  EXPECT_EQ(http->url, HTTP_URL);
  EXPECT_EQ(http->body, HTTP_BODY);
  // Its echo, as an edit collaborator gets it, carries the values the host kept.
  ASSERT_TRUE(client.wait_for("op:" + std::to_string(show.bus.revision())));
  EXPECT_EQ(std::static_pointer_cast<StreamCue>(client.bus.cuelist()->get_by_id("s"))->file_path, STREAM_URL);
  EXPECT_EQ(std::static_pointer_cast<HttpCue>(client.bus.cuelist()->get_by_id("h"))->headers, HEADERS);

  ASSERT_TRUE(raw.wait(30)) << raw.errors();
  const std::vector<Json> events = raw.events();
  // Each raw text as it came, by the words found in it.
  std::vector<std::string> seen;
  for (const Json& e : events) {
    if (e.value("event", "") != "recv") continue;
    std::string line = e["msg"].value("type", "");
    for (const Json& word : e["found"]) line += " " + word.get<std::string>();
    seen.push_back(line);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"paired", "snapshot ********", "op ********", "op ********",
                                            "op ********"}))
      << raw.errors();
  host.stop_after(*client.client);
}

}  // namespace
}  // namespace tvx::testing
