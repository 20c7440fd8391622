// The client link under test with its signals recorded and its replica kept as the
// main window will keep it (the snapshot's document swapped in whole, the host's
// operations replayed through a real bus); a real host server on a real bus; and the
// scripted host of cowork_host.py for what our server would never send.
#pragma once

#include <QObject>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bus/ops.h"
#include "core/project.h"
#include "core/settings.h"
#include "cowork/client_link.h"
#include "cowork/host_server.h"
#include "cowork/known_hosts.h"
#include "host_fixture.h"
#include "platform/secret_store_linux.h"
#include "support/cue_shapes.h"
#include "support/event_pump.h"
#include "support/spawned_process.h"
#include "support/tls_peer.h"

#ifndef TVX_COWORK_HOST
#error "TVX_COWORK_HOST names the scripted host"
#endif

namespace tvx::testing {

inline std::string fingerprint_hex_of(const std::string& certificate_path) {
  return fingerprint_hex(*certificate_fingerprint(read_text(certificate_path)));
}
inline std::string fingerprint_short_of(const std::string& certificate_path) {
  return fingerprint_short(*certificate_fingerprint(read_text(certificate_path)));
}

// The client machine's settings in a data folder of the test's own, its secrets
// protected by the system's store with a key file there.
struct ClientMachine {
  ClientMachine() : settings(std::make_unique<Settings>(paths(), secrets)), known(*settings) {}
  SettingsPaths paths() const { return SettingsPaths::for_data_dir(folder.path().toStdString()); }
  // The settings as the next start of the program reads them.
  std::unique_ptr<Settings> reloaded() const {
    auto fresh = std::make_unique<Settings>(paths(), secrets);
    fresh->load();
    return fresh;
  }
  std::string file_bytes() const { return read_text(paths().settings_path.string()); }

  QTemporaryDir folder;
  std::shared_ptr<SecretStore> secrets =
      platform::make_secret_store(folder.path().toStdString(), {.use_keyring = false});
  std::unique_ptr<Settings> settings;
  KnownHosts known;
};

// Short waits, so that retries and time limits show within a test.
inline CoworkClientTimings quick_timings() {
  CoworkClientTimings t;
  t.retry_s = 0.2;
  t.retry_step_ms = 20;
  t.open_timeout_ms = 5'000;
  return t;
}

// A client and everything it told the GUI thread, with the replica it keeps.
class ClientUnderTest : public QObject {
 public:
  ClientUnderTest(int port, KnownHosts* known, std::string code = {}, CoworkClientTimings timings = quick_timings()) {
    Settings::get();  // loaded on the GUI thread, as the program does before any session
    CoworkClientConfig config;
    config.host = QStringLiteral("127.0.0.1");
    config.port = static_cast<quint16>(port);
    config.name = QStringLiteral("Régie lumière");
    config.machine = QStringLiteral("m-client");
    config.app_version = "1.4.0";
    config.session_code = std::move(code);
    config.timings = timings;
    client = std::make_unique<CoworkClient>(std::move(config), known);
    const auto note = [this](std::string event) { events.push_back(std::move(event)); };
    connect(client.get(), &CoworkClient::connected, this, [note] { note("connected"); });
    connect(client.get(), &CoworkClient::disconnected, this, [this, note](const QString& reason) {
      note(reason.isEmpty() ? "disconnected" : "disconnected:failure");
      if (!reason.isEmpty()) failures.push_back(reason.toStdString());
    });
    connect(client.get(), &CoworkClient::error, this, [note](const QString& m) { note("error:" + m.toStdString()); });
    connect(client.get(), &CoworkClient::snapshot_received, this, [this, note](CoworkSnapshotPtr snapshot) {
      note("snapshot:" + std::to_string(snapshot->revision));
      adopt(*snapshot);
    });
    connect(client.get(), &CoworkClient::op_received, this, [this, note](const Json& op, qint64 revision) {
      note("op:" + std::to_string(revision));
      try {
        bus.apply_op(op, true);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "the replica's bus threw: " << e.what();
      }
    });
    connect(client.get(), &CoworkClient::level_changed, this,
            [note](const QString& level) { note("level:" + level.toStdString()); });
    connect(client.get(), &CoworkClient::denied, this, [note](const QString& reason, const QString& version) {
      note("denied:" + reason.toStdString() + ":" + version.toStdString());
    });
    connect(client.get(), &CoworkClient::runtime_received, this, [note](const Json&) { note("runtime"); });
    connect(client.get(), &CoworkClient::routing_received, this, [note](const Json&) { note("routing"); });
    connect(client.get(), &CoworkClient::routing_refused, this, [note](const QString& op, const QString& reason) {
      note("routing_refused:" + op.toStdString() + "|" + reason.toStdString());
    });
    connect(client.get(), &CoworkClient::console_received, this, [note](const Json&) { note("console"); });
    connect(client.get(), &CoworkClient::asset_received, this, [note](const Json&) { note("asset"); });
    connect(client.get(), &CoworkClient::host_identified, this, [note](const QString& shown, bool known_host) {
      note("host:" + shown.toStdString() + (known_host ? ":known" : ":new"));
    });
    connect(client.get(), &CoworkClient::paired, this, [note](const QString& shown) { note("paired:" + shown.toStdString()); });
    connect(client.get(), &CoworkClient::host_untrusted, this, [note](const QString& shown, const QString& reason) {
      note("untrusted:" + shown.toStdString() + ":" + reason.toStdString());
    });
    // A client's own edits go to the host, as the main window installs it.
    forward_ = bus.set_forward([this](const Json& op) { client->send_op(op); });
  }

  void adopt(CoworkSnapshot& snapshot) {
    replica.cuelists = std::move(snapshot.document.cuelists);
    replica.main_cuelist_id = snapshot.document.main_cuelist_id;
    bus.set_context(snapshot.cuelist, nullptr, &replica.cuelists, replica.main_cuelist_id);
  }

  int count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  bool wait_for(const std::string& event, int times = 1, double timeout_s = 20.0) {
    return pump_until([&] { return count(event) >= times; }, timeout_s);
  }
  // The events that start with `prefix`, in order.
  std::vector<std::string> with_prefix(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
  }
  std::string shape() const { return bus.cuelist() ? shape_of(bus.cuelist()->cues) : std::string("<none>"); }

  std::unique_ptr<CoworkClient> client;
  std::vector<std::string> events;
  std::vector<std::string> failures;
  Project replica;
  OpBus bus;

 private:
  Subscription forward_;
};

// A host's show on a real bus, as the host's main window holds it.
struct HostShow {
  explicit HostShow(const std::string& shape) {
    project.cuelists.set("main", list_of(shape));
    bus.set_context(*project.cuelists.find("main"), &engine, &project.cuelists, "main");
  }
  Project project;
  FakeTransport engine;
  OpBus bus;
};

// The real host server on loopback, wired to a show's bus as the main window will
// wire it: the operator grants `grant`, snapshots come from the bus, accepted records
// are applied through it, and what it applies is published.
class RealHost : public QObject {
 public:
  RealHost(HostShow& show, std::shared_ptr<HandshakeGate> gate, quint16 port = 0) : show_(show) {
    Settings::get();
    CoworkServerConfig config;
    config.address = QStringLiteral("127.0.0.1");
    config.port = port;
    config.certificate_pem = read_text(test::test_certs().server_cert);
    config.private_key_pem = read_text(test::test_certs().server_key);
    config.host_version = "1.4.0";
    config.gate = std::move(gate);
    server = std::make_unique<CoworkServer>(std::move(config));
    connect(server.get(), &CoworkServer::started, this, [this](const QString&, int p) { this->port = p; });
    connect(server.get(), &CoworkServer::authorize_requested, this,
            [this](const QString&, const QString& machine, CoworkResultSlotPtr slot) {
              asked.push_back(machine.toStdString());
              slot->complete(Json(grant));
            });
    connect(server.get(), &CoworkServer::snapshot_requested, this, [this](CoworkResultSlotPtr slot) {
      ++snapshots;
      slot->complete(show_.bus.snapshot());
    });
    connect(server.get(), &CoworkServer::client_disconnected, this, [this](const QString&, const QString&) { ++left; });
    connect(server.get(), &CoworkServer::client_connected, this,
            [this](const QString&, const QString&, const QString&, quint64, const QString& key) {
              pairing_keys.push_back(key);
            });
    connect(server.get(), &CoworkServer::remote_op, this, [this](const Json& op) {
      try {
        show_.bus.apply_op(op, true);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "the host's bus threw: " << e.what();
      }
    });
    connect(&show_.bus, &OpBus::op_applied, server.get(),
            [this](const Json& op, qint64 revision) { server->publish_op(op, revision); });
  }
  void start() {
    server->start();
    ASSERT_TRUE(pump_until([this] { return port != 0; })) << "the host never listened";
  }
  // Stops the client, then the host once it saw the client leave, as two machines would.
  void stop_after(CoworkClient& client) {
    const int before = left;
    client.stop();
    EXPECT_TRUE(pump_until([&] { return left > before; })) << "the host never saw the client leave";
    server->stop();
  }

  std::unique_ptr<CoworkServer> server;
  std::string grant = "edit";  // the operator's answer to every machine
  int port = 0;
  int snapshots = 0;
  int left = 0;  // clients that left
  std::vector<std::string> asked;
  std::vector<QString> pairing_keys;  // of each admission, in order

 private:
  HostShow& show_;
};

// One run of the scripted host.
class ScriptedHost {
 public:
  explicit ScriptedHost(Json script, const std::string& cert = test::test_certs().server_cert,
                        const std::string& key = test::test_certs().server_key)
      : script_path_(write_script(folder_, with_identity(std::move(script), cert, key))),
        process_("/usr/bin/python3", {TVX_COWORK_HOST, script_path_}) {}

  // The port, once the host listens (after it made every message its script sends);
  // 0 when it never did.
  int listen() {
    pump_until([this] { return port_of() != 0 || !process_.running(); }, 60);
    return port_of();
  }
  std::vector<Json> events() const {
    std::vector<Json> out;
    std::istringstream lines(process_.output());
    for (std::string line; std::getline(lines, line);) {
      Json e = Json::parse(line, nullptr, false);
      if (e.is_object()) out.push_back(std::move(e));
    }
    return out;
  }
  int count(const std::string& event) const {
    int n = 0;
    for (const Json& e : events()) n += e.value("event", "") == event;
    return n;
  }
  bool wait_for(const std::string& event, int times = 1, double timeout_s = 20.0) {
    return pump_until([&] { return count(event) >= times; }, timeout_s);
  }
  // What the client sent on connection `conn`.
  std::vector<Json> received(int conn) const {
    std::vector<Json> out;
    for (const Json& e : events()) {
      if (e.value("event", "") == "recv" && e.value("conn", -1) == conn) out.push_back(e["msg"]);
    }
    return out;
  }
  // When the host got each message of that type on connection `conn`, in seconds.
  std::vector<double> times_of(int conn, const std::string& type) const {
    std::vector<double> out;
    for (const Json& e : events()) {
      if (e.value("event", "") == "recv" && e.value("conn", -1) == conn && e["msg"].value("type", "") == type) {
        out.push_back(e.value("t", 0.0));
      }
    }
    return out;
  }
  std::optional<int> close_code(int conn) const {
    for (const Json& e : events()) {
      if (e.value("event", "") == "closed" && e.value("conn", -1) == conn && e["code"].is_number_integer()) {
        return e["code"].get<int>();
      }
    }
    return std::nullopt;
  }
  std::string errors() const { return process_.errors(); }

 private:
  // In a file: a script may carry messages larger than a command line takes.
  static std::string write_script(const QTemporaryDir& folder, const Json& script) {
    const std::string path = folder.filePath(QStringLiteral("script.json")).toStdString();
    std::ofstream(path) << script.dump();
    return path;
  }
  static Json with_identity(Json script, const std::string& cert, const std::string& key) {
    script["cert"] = cert;
    script["key"] = key;
    return script;
  }
  int port_of() const {
    for (const Json& e : events()) {
      if (e.value("event", "") == "listening") return e.value("port", 0);
    }
    return 0;
  }
  QTemporaryDir folder_;
  std::string script_path_;
  mutable SpawnedProcess process_;
};

// A token as a host issues them, for a host this machine joined before.
inline const std::string KNOWN_TOKEN(64, 'c');

}  // namespace tvx::testing
