// A window's shared sessions: the window is solo, hosts a session or has joined one,
// and this object switches it between the three. It owns the session server or the
// client link, wires them to the open show (its bus, its status line) and to the
// window through CoworkWindowInterface, asks the host's operator who may join, and
// lists who is connected. What a host does with its collaborators' requests and what
// a client does with the host's show live in collaborators of their own.
//
// GUI thread only; the server and the client run their network threads behind their
// facades.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/subscription.h"
#include "cowork/client_link.h"
#include "cowork/host_server.h"
#include "ui/panels/panel_interfaces.h"
#include "ui/cowork/authorisation_prompt.h"
#include "ui/cowork/cowork_actions.h"
#include "ui/cowork/cowork_authorisation.h"
#include "ui/cowork/cowork_grants.h"
#include "ui/cowork/cowork_peers_dialog.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/surfaces/surface_test_pattern.h"

namespace tvx {
class CoworkAdvertiser;
class HostIdentity;
class HostTokens;
class KnownHosts;
class PairingHandshakeGate;
class SecretStore;
class ShowSession;
}  // namespace tvx

namespace tvx::ui {

class CoworkClientSide;
class CoworkHostSide;
class CoworkSessionDialog;

struct CoworkControllerServices {
  // The host's question for joining machines; the program's shows a non-modal box.
  std::shared_ptr<AuthorisationPrompt> authorisation;
  // The store that protects the host's private key; empty: the user's.
  std::function<std::shared_ptr<SecretStore>()> secrets;
  // The environment, read by start_from_environment; empty: the process's.
  std::function<QString(const char* name)> environment;
  // Runs the session dialog; empty: the real one, not modal (a joining machine's
  // question must stay answerable while it is open).
  std::function<void(CoworkSessionActions& actions, QWidget* parent)> run_session_dialog;
  // Where a collaborator's test patterns open (tests give their screens).
  SurfacePatternServices test_patterns;
  // The client's remote routing window: its questions and timers; empty: the real ones.
  RoutingDialogServices routing_dialog;
  // Announces hosted sessions on the local network (off in tests that need no daemon).
  bool announce = true;
  CoworkServerTimings server_timings;
  // How often a join question nobody waits for any more is looked for, to close it.
  int question_sweep_ms = 1000;
  CoworkClientTimings client_timings;
};

class CoworkController final : public QObject, public CoworkInterface, public CoworkSessionActions {
  Q_OBJECT

 public:
  CoworkController(ShowSession& session, CoworkWindowInterface& window, CoworkControllerServices services);
  ~CoworkController() override;

  // CoworkInterface
  void show_session_dialog() override;
  bool is_client() const override { return client_ != nullptr; }
  bool is_active() const override { return cowork_active(); }
  void stop_cowork() override;
  void start_from_environment() override;
  void console_window_changed(bool open) override;
  void cue_selected(const std::string& cue_id) override;

  // CoworkSessionActions
  bool cowork_active() const override { return server_ || client_; }
  bool cowork_hosting() const override { return server_ != nullptr; }
  bool start_cowork_host(std::optional<int> port = std::nullopt, const QString& session_name = {},
                         const QString& listen_address = {}) override;
  void start_cowork_client(const QString& host, std::optional<int> port = std::nullopt,
                           const QString& session_code = {}) override;
  QString session_code() const override;
  QString host_fingerprint() const override;
  void renew_session_code() override;
  QString joined_host() const override { return client_ ? joined_host_ : QString(); }
  QString joined_host_fingerprint() const override { return client_ ? joined_fingerprint_ : QString(); }
  QStringList listen_addresses() const override;
  HostListening host_listening() const override { return server_ ? listening_ : HostListening{}; }
  HostListening last_host_choice() const override { return last_host_; }
  QString session_end() const override { return client_ ? QString() : session_end_; }
  [[nodiscard]] Subscription subscribe_changes(std::function<void()> listener) override {
    return changes_.add(std::move(listener));
  }

  // The "Collaborateurs" panel of a host: made at its first opening, kept for the window.
  void _show_cowork_peers();
  // A client's editor of the host's routing: made at its first opening, kept for the
  // window across sessions, given the host's last routing at each opening.
  void _show_cowork_routing();
  // The port an environment start uses: TVX_COWORK_PORT when it is a whole number from
  // 1 to 65535, else (and logged when it was set) COWORK_PORT.
  static int port_from_environment(const QString& value, bool set);

  // For tests and the benchmark.
  CoworkServer* server() const { return server_.get(); }
  CoworkClient* client() const { return client_.get(); }
  CoworkClientSide* client_side() const { return client_side_.get(); }
  CoworkHostSide* host_side() const { return host_side_.get(); }
  CoworkAuthorisation& authorisation() { return *authorisation_; }
  CoworkPeersDialog* peers_dialog() const { return peers_dialog_; }
  CoworkRoutingDialog* routing_dialog() const { return routing_dialog_; }
  CoworkSessionDialog* session_dialog() const;
  const CoworkAdvertiser* advertiser() const { return advertiser_.get(); }

 private:
  void wire_host(CoworkServer& server);
  // The server could not listen (or stopped): nothing is hosted, and nothing announced.
  void on_host_failed(const QString& reason);
  void wire_client(CoworkClient& client, const QString& host, int port);
  const HostIdentity* identity();
  void status(const QString& text);
  // Every connection, then every pairing not connected now.
  std::vector<CoworkPeerRow> peer_rows();
  void refresh_peers_dialog();
  // The host's pairings, read at the first need and kept for the window (the server's
  // gate shares them); null when the data folder cannot be read.
  HostTokens* host_tokens();
  void on_cowork_denied(const QString& reason, const QString& host_version);
  // The link stopped for good on the host's word: the session ends here too (title,
  // editing, the dialog), with `why` for the operator. Queued: it deletes the link
  // whose signal tells it.
  void end_client_session(const QString& why);
  void on_cowork_level_changed(const QString& level);
  // Why a record of that type from this client would not reach the host's show now.
  std::optional<QString> client_refusal(std::string_view op_type) const;
  // Why this client's controls for records of that type are off: the level refuses them.
  std::optional<QString> client_unavailable(std::string_view op_type) const;
  QString env(const char* name) const;
  // A record of this client as the operator names it: what it does to which cue.
  QString edit_label(const Json& op) const;

  ShowSession& session_;
  CoworkWindowInterface& window_;
  CoworkControllerServices services_;
  CoworkGrants grants_;
  std::unique_ptr<CoworkAuthorisation> authorisation_;
  std::unique_ptr<KnownHosts> known_hosts_;
  std::unique_ptr<HostIdentity> identity_;
  std::shared_ptr<HostTokens> host_tokens_;

  // The receiver of the running link's signals: deleted at the stop, with whatever the
  // link's thread had queued for it.
  std::unique_ptr<QObject> link_context_;
  // Host.
  std::unique_ptr<CoworkServer> server_;
  std::shared_ptr<PairingHandshakeGate> gate_;
  std::unique_ptr<CoworkAdvertiser> advertiser_;
  std::unique_ptr<CoworkHostSide> host_side_;
  std::string code_;  // secret: never logged
  HostListening listening_;
  HostListening last_host_;
  QPointer<QAbstractButton> peers_btn_;
  QPointer<CoworkPeersDialog> peers_dialog_;
  QPointer<CoworkSessionDialog> session_dialog_;
  // A code the environment gave for automated starts; empty: a fresh one each host.
  std::string code_from_environment_;

  // Client.
  std::unique_ptr<CoworkClient> client_;
  Subscription forward_hook_;
  Subscription role_hook_;  // what the session lets this window do while a session runs
  // The link is up and the host's snapshot is in.
  bool client_link_up_ = false;
  std::unique_ptr<CoworkClientSide> client_side_;
  QString joined_host_;
  QString joined_fingerprint_;
  QString session_end_;
  QPointer<QAbstractButton> routing_btn_;
  QPointer<CoworkRoutingDialog> routing_dialog_;
  // The access level the host gave this machine; "view" until it says.
  QString client_level_;

  bool stop_threads_quietly_ = false;
  ListenerList<> changes_{"[cowork] écouteur de session"};
};

// The controller as the window's factory makes it, with the program's services.
std::unique_ptr<CoworkInterface> make_cowork_controller(ShowSession& session, CoworkWindowInterface& window);

}  // namespace tvx::ui
