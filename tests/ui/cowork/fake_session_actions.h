// The window's collaboration as the session dialog sees it, recording every call; a
// host start succeeds (and the session then runs) unless told otherwise.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>
#include <vector>

#include "core/subscription.h"
#include "ui/cowork/cowork_actions.h"

// Failures print texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace tvx::ui::testing {

struct FakeSessionActions final : CoworkSessionActions {
  struct HostCall {
    std::optional<int> port;
    QString name;
    QString address;
    bool operator==(const HostCall&) const = default;
  };
  struct ClientCall {
    QString host;
    std::optional<int> port;
    QString code;
    bool operator==(const ClientCall&) const = default;
  };

  bool active = false;
  bool hosting = false;
  bool host_starts = true;
  QString code = QStringLiteral("ABCD-EFGH-JKMN");
  QString fingerprint = QStringLiteral("1A:2B:3C:4D");
  QString joined;
  QString joined_fingerprint;
  QStringList addresses{QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.7")};
  std::vector<HostCall> hosts;
  std::vector<ClientCall> clients;
  int stops = 0;
  int renewals = 0;
  HostListening listening;
  ListenerList<> changes;

  void changed() { changes.notify(); }

  bool cowork_active() const override { return active; }
  bool cowork_hosting() const override { return active && hosting; }
  bool start_cowork_host(std::optional<int> port, const QString& session_name, const QString& listen_address) override {
    hosts.push_back({port, session_name, listen_address});
    listening = HostListening{port.value_or(0), 0, {}, session_name, listen_address};
    if (!host_starts) return false;
    active = hosting = true;
    changed();
    return true;
  }
  void start_cowork_client(const QString& host, std::optional<int> port, const QString& session_code) override {
    clients.push_back({host, port, session_code});
  }
  void stop_cowork() override {
    ++stops;
    active = hosting = false;
    changed();
  }
  QString session_code() const override { return cowork_hosting() ? code : QString(); }
  QString host_fingerprint() const override { return cowork_hosting() ? fingerprint : QString(); }
  void renew_session_code() override {
    ++renewals;
    code = QStringLiteral("WXYZ-2345-6789");
    changed();
  }
  QString joined_host() const override { return active && !hosting ? joined : QString(); }
  QString joined_host_fingerprint() const override { return active && !hosting ? joined_fingerprint : QString(); }
  QStringList listen_addresses() const override { return addresses; }
  HostListening host_listening() const override { return cowork_hosting() ? listening : HostListening{}; }
  Subscription subscribe_changes(std::function<void()> listener) override { return changes.add(std::move(listener)); }
};

}  // namespace tvx::ui::testing
