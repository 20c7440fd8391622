// The host's admission of joining machines and its list of who is connected: asks the
// operator, without blocking, which level a new machine gets (one question per token,
// or per installation and address for a first pairing: that installation's other
// attempts wait for the same answer, and a name declared by another gets nothing of
// it), admits a token it granted before without asking, remembers each grant and each
// later change per token, and revokes a pairing, connected or not.
//
// GUI thread only: the server's signals reach it queued.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "cowork/result_slot.h"
#include "ui/cowork/authorisation_prompt.h"
#include "ui/cowork/cowork_grants.h"

class QTimer;
class QWidget;

namespace tvx::ui {

struct CoworkPeer {
  QString name;
  QString machine;
  QString level;
  QString grant_key;  // its pairing's key
};

class CoworkAuthorisation {
 public:
  struct Hooks {
    std::function<QWidget*()> parent;               // the prompts' window
    std::function<void(const QString&)> status;     // a line of the status bar
    std::function<void()> peers_changed;            // the list below changed
    // The running server's level change (every connection of the pairing), and the
    // revocation of a pairing, whether a server runs or not.
    std::function<void(const QString& key, const QString& level)> set_level;
    std::function<void(const QString& key)> revoke_pairing;
    // The name a pairing was last seen under, for a pairing not connected now.
    std::function<QString(const QString& key)> paired_name;
    // How often the questions nobody waits for are looked for.
    int sweep_ms = 1000;
  };

  CoworkAuthorisation(CoworkGrants& grants, AuthorisationPrompt& prompt, Hooks hooks);
  ~CoworkAuthorisation();

  // The server's signals.
  void on_authorize(const QString& name, const QString& machine, const CoworkResultSlotPtr& slot,
                    const QString& grant_key, const QString& address = {}, const QString& installation = {});
  void on_connected(const QString& name, const QString& machine, const QString& level, std::uint64_t connection,
                    const QString& grant_key, bool paired_now);
  void on_disconnected(const QString& name, const QString& machine, std::uint64_t connection);
  void on_level(const QString& key, const QString& level);

  // The operator's choices in the peers dialog, for a pairing by its key: a pairing not
  // connected keeps the level for its next connection.
  void change_level(const QString& key, const QString& level);
  void revoke(const QString& key);
  // The level remembered for a pairing; empty when none is.
  QString remembered_level(const QString& key) const;

  // Closes every open question unanswered and forgets the connected machines (the
  // session ends); answers that come later are neither used nor stored.
  void reset();

  // Closes the questions nobody waits for any more (the server's time limit, the
  // machine gone): an answer would reach no one. Run every sweep_ms while one is open.
  void close_ended_questions();

  const std::map<std::uint64_t, CoworkPeer>& peers() const { return peers_; }
  std::size_t open_questions() const { return questions_.size(); }

 private:
  struct OpenQuestion {
    int id = 0;
    QString name;
    QString grant_key;
    std::vector<CoworkResultSlotPtr> waiting;
  };
  void answered(const QString& machine_key, const QString& level);

  CoworkGrants& grants_;
  AuthorisationPrompt& prompt_;
  Hooks hooks_;
  // Keyed by token, or by installation and address (or by the request itself for a
  // code proof that declared no installation).
  std::map<QString, OpenQuestion> questions_;
  std::uint64_t anonymous_ = 0;
  std::map<std::uint64_t, CoworkPeer> peers_;
  // Grant keys of the tokens revoked in this session: the server refuses them from now
  // on, so a request still carrying one was already under way.
  std::set<QString> revoked_;
  std::unique_ptr<QTimer> sweep_;
};

// The status bar's label of a level, as the operator reads it.
QString level_label(const QString& level);

}  // namespace tvx::ui
