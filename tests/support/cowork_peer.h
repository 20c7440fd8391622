// A collaborator's machine in the test's own process: its own settings and known hosts,
// one link to a host on the loopback, and what the host sent it.
#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "cowork/client_link.h"
#include "cowork/known_hosts.h"
#include "platform/secret_store_linux.h"

namespace tvx::testing {

class CoworkPeer : public QObject {
 public:
  explicit CoworkPeer(QString machine) : machine_(std::move(machine)) {
    settings_ = std::make_unique<Settings>(SettingsPaths::for_data_dir(folder_.path().toStdString()), secrets_);
    settings_->load();
    known_ = std::make_unique<KnownHosts>(*settings_);
  }
  ~CoworkPeer() override {
    if (link) link->stop();
  }
  // `app_version` empty: the program's own.
  void join(int port, const QString& code, std::string app_version = {}) {
    CoworkClientConfig config;
    config.app_version = std::move(app_version);
    config.host = QStringLiteral("127.0.0.1");
    config.port = static_cast<quint16>(port);
    config.name = QStringLiteral("Régie ") + machine_;
    config.machine = machine_;
    config.session_code = code.toStdString();
    config.timings = timings;
    link = std::make_unique<CoworkClient>(config, known_.get());
    joined = false;
    lost = 0;
    // Connected before the start: the first attempt's end is never missed.
    connect(link.get(), &CoworkClient::disconnected, this, [this](const QString& reason) { lost += !reason.isEmpty(); });
    connect(link.get(), &CoworkClient::denied, this, [this](const QString&, const QString&) { ++lost; });
    connect(link.get(), &CoworkClient::level_changed, this, [this](const QString& l) { level = l; });
    connect(link.get(), &CoworkClient::runtime_received, this, [this](const Json& s) { runtimes.push_back(s); });
    connect(link.get(), &CoworkClient::console_received, this, [this](const Json& s) { consoles.push_back(s); });
    connect(link.get(), &CoworkClient::routing_received, this, [this](const Json& s) { routings.push_back(s); });
    connect(link.get(), &CoworkClient::snapshot_received, this, [this](const CoworkSnapshotPtr&) { joined = true; });
    connect(link.get(), &CoworkClient::asset_received, this, [this](const Json& asset) {
      assets.insert({asset.value("kind", ""), asset.value("path", "")});
    });
    link->start();
  }

  CoworkClientTimings timings;  // of the next join
  std::unique_ptr<CoworkClient> link;
  QString level;
  bool joined = false;  // the host's snapshot came
  int lost = 0;         // since join(): connections that ended or were refused before stop()
  std::vector<Json> runtimes, consoles, routings;
  std::set<std::pair<std::string, std::string>> assets;  // kind and path of each asset received

 private:
  QString machine_;
  QTemporaryDir folder_;
  std::shared_ptr<SecretStore> secrets_ =
      platform::make_secret_store(folder_.path().toStdString(), {.use_keyring = false});
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<KnownHosts> known_;
};

}  // namespace tvx::testing
