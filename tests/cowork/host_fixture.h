// The real host server on a free loopback port, its operator scripted (which level to
// grant, whether to answer at all), and the scripted collaborator of cowork_peer.py
// run as a child process.
#pragma once

#include <QObject>
#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "cowork/host_identity.h"
#include "cowork/host_server.h"
#include "cowork/pairing_gate.h"
#include "support/event_pump.h"
#include "support/spawned_process.h"
#include "support/tls_peer.h"

#ifndef TVX_COWORK_PEER
#error "TVX_COWORK_PEER names the scripted collaborator"
#endif

namespace tvx::testing {

inline std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The code as the host shows it, and its 12 characters as a collaborator types them.
inline constexpr const char* SHOWN_CODE = "K7QM-2XHT-9WCE";
inline constexpr const char* CODE = "K7QM2XHT9WCE";

// The real pairing gate on the test certificate, its tokens in a folder of its own.
struct TestGate {
  explicit TestGate(PairingLimits limits = {}, PairingClock clock = nullptr) {
    if (!clock) {
      clock = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      };
    }
    const auto fingerprint = certificate_fingerprint(read_text(test::test_certs().server_cert));
    tokens = std::make_shared<HostTokens>(folder.path().toStdString());
    gate = std::make_shared<PairingHandshakeGate>(SHOWN_CODE, *fingerprint, tokens, std::move(clock), limits);
  }
  QTemporaryDir folder;
  std::shared_ptr<HostTokens> tokens;
  std::shared_ptr<PairingHandshakeGate> gate;
};

// One client_connected, as the host told it.
struct Joined {
  std::string name, machine, level;
  quint64 connection = 0;
  std::string grant_key;
  bool paired_now = false;
};

// The operator's side of the host, and everything the host told it.
class HostUnderTest : public QObject {
 public:
  explicit HostUnderTest(std::shared_ptr<HandshakeGate> gate, CoworkServerTimings timings = {}) {
    Settings::get();  // loaded on the GUI thread, as the program does before any host
    CoworkServerConfig config;
    config.address = QStringLiteral("127.0.0.1");
    config.port = 0;
    config.certificate_pem = read_text(test::test_certs().server_cert);
    config.private_key_pem = read_text(test::test_certs().server_key);
    config.host_version = "1.4.0";
    config.gate = std::move(gate);
    config.timings = std::move(timings);
    server = std::make_unique<CoworkServer>(std::move(config));
    connect(server.get(), &CoworkServer::started, this, [this](const QString& a, int p) {
      address = a.toStdString();
      port = p;
    });
    connect(server.get(), &CoworkServer::stopped, this, [this] { ++stopped; });
    connect(server.get(), &CoworkServer::authorize_requested, this,
            [this](const QString& name, const QString& machine, CoworkResultSlotPtr slot, const QString& key,
                   const QString& address, const QString& installation) {
              asked.push_back(machine.toStdString());
              asked_keys.push_back(key.toStdString());
              asked_from.push_back(address.toStdString() + "|" + installation.toStdString());
              (void)name;
              if (answer_authorisation) {
                slot->complete(grant ? Json(*grant) : Json(nullptr));
              } else {
                pending.push_back(slot);
              }
            });
    connect(server.get(), &CoworkServer::snapshot_requested, this, [this](CoworkResultSlotPtr slot) {
      snapshot_times.push_back(std::chrono::steady_clock::now());
      if (snapshot) slot->complete(snapshot());
    });
    connect(server.get(), &CoworkServer::op_denied, this, [this](const QString& name, const QString& detail) {
      denied.push_back(name.toStdString() + "|" + detail.toStdString());
    });
    connect(server.get(), &CoworkServer::client_connected, this,
            [this](const QString& name, const QString& machine, const QString& level, quint64 connection,
                   const QString& key, bool paired_now) {
              connected.push_back(name.toStdString());
              joined.push_back({name.toStdString(), machine.toStdString(), level.toStdString(), connection,
                                key.toStdString(), paired_now});
            });
    connect(server.get(), &CoworkServer::client_disconnected, this,
            [this](const QString& name, const QString&, quint64 connection) {
              disconnected.push_back(name.toStdString());
              left.push_back(connection);
            });
    connect(server.get(), &CoworkServer::client_level_changed, this, [this](const QString& machine, const QString& level) {
      level_changes.push_back(machine.toStdString() + "|" + level.toStdString());
    });
    const auto keep = [this](std::string kind) {
      return [this, kind](const Json& record) { received.push_back(kind + ":" + record.dump()); };
    };
    connect(server.get(), &CoworkServer::remote_op, this, keep("op"));
    connect(server.get(), &CoworkServer::routing_op_received, this, keep("routing"));
    connect(server.get(), &CoworkServer::surface_cmd_received, this, keep("surface"));
    connect(server.get(), &CoworkServer::console_cmd_received, this, keep("console"));
    connect(server.get(), &CoworkServer::seek_cmd_received, this, keep("seek"));
    connect(server.get(), &CoworkServer::asset_requested, this, keep("asset"));
  }

  void start() {
    server->start();
    ASSERT_TRUE(pump_until([this] { return port != 0; })) << "the host never listened";
  }

  std::string url() const { return "wss://127.0.0.1:" + std::to_string(port); }

  std::unique_ptr<CoworkServer> server;
  std::string address;  // as `started` told it
  int port = 0;
  int stopped = 0;
  std::optional<std::string> grant{"edit"};
  bool answer_authorisation = true;
  std::function<Json()> snapshot = [] { return Json{{"revision", 0}, {"cuelist", nullptr}}; };
  std::vector<std::string> asked;       // machines the operator was asked about
  std::vector<std::string> asked_keys;  // and the grant key each question carried
  std::vector<std::string> asked_from;  // and "address|installation"
  std::vector<CoworkResultSlotPtr> pending;
  std::vector<std::chrono::steady_clock::time_point> snapshot_times;
  std::vector<std::string> denied, connected, disconnected, received, level_changes;
  std::vector<Joined> joined;
  std::vector<quint64> left;  // the connections client_disconnected named
};

// This process's threads that bear `name`, as the system lists them.
inline int threads_named(const std::string& name) {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string comm = read_text((task.path() / "comm").string());
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    count += comm == name;
  }
  return count;
}

// One run of the scripted collaborator.
class Peer {
 public:
  explicit Peer(const Json& script) : process_("/usr/bin/python3", {TVX_COWORK_PEER, script.dump()}) {}
  ~Peer() { thaw(); }
  bool wait(double timeout_s = 20.0) {
    return pump_until([this] { return !process_.running(); }, timeout_s);
  }
  // Every event the collaborator printed, once it ended.
  std::vector<Json> events() {
    std::vector<Json> out;
    std::istringstream lines(process_.output());
    for (std::string line; std::getline(lines, line);) {
      if (line.find_first_not_of(" \t\r") != std::string::npos) out.push_back(Json::parse(line, nullptr, false));
    }
    return out;
  }
  std::string errors() { return process_.errors(); }
  // What it printed so far (the last line may be partial).
  std::string output() { return process_.output(); }
  // Waits until it has received a message of `type`.
  bool received(const std::string& type, double timeout_s = 20.0) {
    return pump_until([&] {
      for (const Json& e : events()) {
        if (e.is_object() && e.value("event", "") == "recv" && e["msg"].value("type", "") == type) return true;
      }
      return false;
    }, timeout_s);
  }
  // The collaborator stops reading altogether (its process frozen), or goes on.
  void freeze() { process_.signal(SIGSTOP); }
  void thaw() { process_.signal(SIGCONT); }

 private:
  SpawnedProcess process_;
};

// The events as short texts: "open", "recv:paired", "recv:denied:pairing", "closed:1000".
inline std::vector<std::string> outline(const std::vector<Json>& events) {
  std::vector<std::string> out;
  for (const Json& e : events) {
    const std::string kind = e.value("event", "");
    if (kind == "recv") {
      std::string line = "recv:" + e["msg"].value("type", "");
      if (e["msg"].contains("reason")) line += ":" + e["msg"]["reason"].get<std::string>();
      out.push_back(line);
    } else if (kind == "closed") {
      out.push_back("closed:" + std::to_string(e.value("code", 0)));
    } else if (kind == "rejected") {
      out.push_back("rejected:" + std::to_string(e.value("status", 0)));
    } else if (kind != "proof") {
      out.push_back(kind);
    }
  }
  return out;
}

inline const Json* first_message(const std::vector<Json>& events, std::string_view type) {
  for (const Json& e : events) {
    if (e.value("event", "") == "recv" && e["msg"].value("type", "") == type) return &e["msg"];
  }
  return nullptr;
}

}  // namespace tvx::testing
