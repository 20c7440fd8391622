// What the session dialog asks of the window's collaboration: which role runs, the
// starts and the stop, and what the operator reads off to pair machines (the session
// code and the certificate fingerprints).
//
// GUI thread only.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "core/subscription.h"

namespace tvx::ui {

class CoworkSessionActions {
 public:
  virtual ~CoworkSessionActions() = default;

  virtual bool cowork_active() const = 0;
  // While active: hosting (else joined as a client).
  virtual bool cowork_hosting() const = 0;

  // Stops a running session first. `port` none or 0: COWORK_PORT; `session_name`
  // empty: this machine's host name; `listen_address` empty: the LAN address,
  // "0.0.0.0": every interface. True once the server runs.
  virtual bool start_cowork_host(std::optional<int> port = std::nullopt, const QString& session_name = {},
                                 const QString& listen_address = {}) = 0;
  // Stops a running session first. `host` trimmed, empty: "127.0.0.1"; `port` none or
  // 0: COWORK_PORT. `session_code` (a secret, never logged) is needed only for a host
  // this machine holds no token for.
  virtual void start_cowork_client(const QString& host, std::optional<int> port = std::nullopt,
                                   const QString& session_code = {}) = 0;
  // Harmless when no session runs.
  virtual void stop_cowork() = 0;

  // Hosting: the code collaborators type ("ABCD-EFGH-JKMN") and this host's
  // certificate fingerprint, short form; empty otherwise.
  virtual QString session_code() const = 0;
  virtual QString host_fingerprint() const = 0;
  // Hosting: a fresh code for the pairings to come; paired machines keep their tokens.
  virtual void renew_session_code() = 0;
  // Joined: "address:port" of the host, and the fingerprint it showed (short form),
  // empty until the link is up.
  virtual QString joined_host() const = 0;
  virtual QString joined_host_fingerprint() const = 0;

  // Hosting: what the start asked for, the port the server listens on (0 until it does)
  // and, when it could not listen, why (empty otherwise).
  struct HostListening {
    int wanted_port = 0;
    int port = 0;
    QString failure;
    QString session_name;
    QString address;
  };
  virtual HostListening host_listening() const = 0;
  // The last hosting asked for (its port, name and address), kept once the session
  // ended: the next one starts where the collaborators look for it. wanted_port 0:
  // none this run.
  virtual HostListening last_host_choice() const { return {}; }
  // Why the last joined session ended without this machine's operator (the host
  // refused it, left its question unanswered, or closed the session); empty while a
  // session runs and after one closed from here.
  virtual QString session_end() const { return {}; }

  // The addresses a host may listen on, the LAN address first ("0.0.0.0" not included).
  virtual QStringList listen_addresses() const = 0;

  // Called after any change of the above (a start, a stop, a new code, the host's
  // fingerprint learnt); kept while the handle is held.
  [[nodiscard]] virtual Subscription subscribe_changes(std::function<void()> listener) = 0;
};

}  // namespace tvx::ui
