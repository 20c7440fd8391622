/*
 * Decides each join request in order: a request carrying a revoked key is dropped, a key with a
 * remembered level is admitted at once, and anything else joins an open question or opens a new
 * one. The operator's answer completes the waiting result slots, and a repeating timer closes
 * questions whose slots have stopped pending. Connection signals then maintain the peer list,
 * while level changes and revocations update the stored grants. Prompt callbacks and the timer
 * hold a raw pointer to the object, so open prompts are closed before it goes away.
 */
#include "ui/cowork/cowork_authorisation.h"

#include <QTimer>

#include <spdlog/spdlog.h>

#include <algorithm>

#include "cowork/vocabulary.h"
#include "i18n/i18n.h"
#include "ui/cowork/peer_text.h"

namespace tvx::ui {

// A value matching none of the three levels is shown as received, after the same cleaning as peer
// names.
QString level_label(const QString& level) {
  if (level == QLatin1String(PERM_VIEW.data())) return i18n::tr("Lecture seule");
  if (level == QLatin1String(PERM_CONTROL.data())) return i18n::tr("Contrôle");
  if (level == QLatin1String(PERM_EDIT.data())) return i18n::tr("Édition");
  return plain_peer_text(level);
}

CoworkAuthorisation::CoworkAuthorisation(CoworkGrants& grants, AuthorisationPrompt& prompt, Hooks hooks)
    : grants_(grants), prompt_(prompt), hooks_(std::move(hooks)) {}

// Each open prompt holds a callback capturing this object; close() guarantees that it never runs
// afterwards.
CoworkAuthorisation::~CoworkAuthorisation() {
  sweep_.reset();
  for (const auto& [key, question] : questions_) prompt_.close(question.id);
}

void CoworkAuthorisation::on_authorize(const QString& name, const QString& machine, const CoworkResultSlotPtr& slot,
                                       const QString& grant_key, const QString& address,
                                       const QString& installation) {
  if (!slot) return;
  const QString shown = plain_peer_text(name);
  // An empty key, as a first pairing carries, never matches here because revoke() turns empty keys
  // away.
  if (revoked_.count(grant_key) != 0) {
    // Judged before its token was revoked and closed by the revocation: asking about it
    // would leave a question whose answer reaches no one, and that the machine's next
    // pairing would wait behind.
    spdlog::info("[cowork] demande de « {} » au jeton révoqué ignorée", shown.toStdString());
    return;
  }
  if (const auto level = grants_.level(grant_key)) {
    // A false return means the slot did not take the level, so no reconnection is announced.
    if (slot->complete(Json(*level))) {
      // Both values go through one arg() call: with chained calls, a peer name containing "%2"
      // would itself be substituted.
      hooks_.status(i18n::tr("Coworking : %1 reconnecté (%2)").arg(shown, QString::fromStdString(*level)));
    }
    return;
  }
  // As the server shares its answers: what a hello declares proves nothing, so only
  // a token, or one installation from one address, shares a question.
  const QString key = !grant_key.isEmpty()      ? grant_key
                      : !installation.isEmpty() ? QStringLiteral("code:%1@%2").arg(installation, address)
                                                : QStringLiteral("#%1").arg(++anonymous_);
  // Examples of the key: installation A from address B gives "code:A@B", so its second attempt
  // finds the first one's question. Requests with neither token nor installation get "#1", then
  // "#2", and so never share one.
  if (auto it = questions_.find(key); it != questions_.end()) {
    // Asked already: this attempt takes the same answer.
    it->second.waiting.push_back(slot);
    return;
  }
  // This reference is valid only until open() is called: an answer given inside it erases the
  // entry.
  OpenQuestion& question = questions_[key];
  question.name = shown;
  question.grant_key = grant_key;
  question.waiting.push_back(slot);
  // Registered before open(): a prompt may answer from inside it (a scripted one does).
  const int id = prompt_.open(hooks_.parent ? hooks_.parent() : nullptr,
                              AuthorisationRequest{shown, plain_peer_text(machine), plain_peer_text(address)},
                              [this, key](const QString& level) { answered(key, level); });
  // Looked up again instead of using the reference, since an immediate answer has already removed
  // the entry and its id is then not needed.
  if (auto open = questions_.find(key); open != questions_.end()) open->second.id = id;
  if (!questions_.empty()) {
    if (!sweep_) {
      sweep_ = std::make_unique<QTimer>();
      QObject::connect(sweep_.get(), &QTimer::timeout, [this] { close_ended_questions(); });
    }
    // Left alone when already running: restarting it at each request would push the next sweep
    // back, and frequent requests could delay it indefinitely.
    if (!sweep_->isActive()) sweep_->start(hooks_.sweep_ms);
  }
}

// One pending slot is enough to keep a question. With two attempts waiting, one timed out and one
// pending, the prompt stays open for the second.
void CoworkAuthorisation::close_ended_questions() {
  for (auto it = questions_.begin(); it != questions_.end();) {
    const bool waited = std::any_of(it->second.waiting.begin(), it->second.waiting.end(), [](const auto& slot) {
      return slot->state() == CoworkResultSlot::State::Pending;
    });
    if (waited) {
      ++it;
      continue;
    }
    // Moved out before the erase because the id and name are still needed below; erase() returns
    // the next entry, so the walk goes on.
    const OpenQuestion question = std::move(it->second);
    it = questions_.erase(it);
    prompt_.close(question.id);
    hooks_.status(i18n::tr("Coworking : la demande de {nom} n'attend plus de réponse")
                      .replace(QStringLiteral("{nom}"), question.name));
  }
  // The next question opened by on_authorize starts the timer again.
  if (questions_.empty() && sweep_) sweep_->stop();
}

// Turns one answer into a result for every waiting attempt: "edit" completes each slot with
// "edit", while an empty or unknown level completes them with a null Json, the refusal.
void CoworkAuthorisation::answered(const QString& machine_key, const QString& level) {
  const auto it = questions_.find(machine_key);
  // The entry is gone once the question was answered, swept or reset, so a late answer changes
  // nothing.
  if (it == questions_.end()) return;
  OpenQuestion question = std::move(it->second);
  questions_.erase(it);
  const bool granted = is_level(level.toStdString());
  bool taken = false;
  for (const CoworkResultSlotPtr& slot : question.waiting) {
    // complete() stands left of the || on purpose: the other way round, the first success would
    // short-circuit and leave the remaining slots unanswered.
    taken = slot->complete(granted ? Json(level.toStdString()) : Json()) || taken;
  }
  if (!taken) {
    // The server stopped waiting (its time limit, the connection gone): not used, not kept.
    hooks_.status(i18n::tr("Coworking : réponse pour %1 arrivée trop tard, ignorée").arg(question.name));
    return;
  }
  // A token shown before: its grant is kept now. A first pairing's is kept once its
  // token exists (on_connected).
  if (granted) {
    if (auto error = grants_.remember(question.grant_key, level.toStdString())) {
      spdlog::warn("[cowork] niveau accordé non enregistré : {}", *error);
    }
  }
  hooks_.status(granted ? i18n::tr("Coworking : %1 admis (%2)").arg(question.name, level)
                        : i18n::tr("Coworking : %1 refusé").arg(question.name));
}

// Entries are keyed by connection, so one pairing connected twice has two entries with the same
// grant key.
void CoworkAuthorisation::on_connected(const QString& name, const QString& machine, const QString& level,
                                       std::uint64_t connection, const QString& grant_key, bool paired_now) {
  peers_[connection] = CoworkPeer{plain_peer_text(name), machine, level, grant_key};
  if (paired_now) {
    if (auto error = grants_.remember(grant_key, level.toStdString())) {
      spdlog::warn("[cowork] niveau accordé non enregistré : {}", *error);
    }
  }
  hooks_.status(i18n::tr("Coworking : %1 connecté (%2)").arg(plain_peer_text(name), level));
  if (hooks_.peers_changed) hooks_.peers_changed();
}

// Only the connection's entry goes; the remembered grant stays, which lets the machine return
// without a question.
void CoworkAuthorisation::on_disconnected(const QString& name, const QString&, std::uint64_t connection) {
  peers_.erase(connection);
  hooks_.status(i18n::tr("Coworking : %1 déconnecté").arg(plain_peer_text(name)));
  if (hooks_.peers_changed) hooks_.peers_changed();
}

void CoworkAuthorisation::on_level(const QString& key, const QString& level) {
  // Without this check, an empty key would match every peer entry whose grant key is empty.
  if (key.isEmpty()) return;
  for (auto& [connection, peer] : peers_) {
    if (peer.grant_key == key) peer.level = level;
  }
  // Kept for the token: a demoted machine comes back at its new level.
  if (auto error = grants_.remember(key, level.toStdString())) {
    spdlog::warn("[cowork] niveau modifié non enregistré : {}", *error);
  }
  if (hooks_.peers_changed) hooks_.peers_changed();
}

void CoworkAuthorisation::change_level(const QString& key, const QString& level) {
  if (key.isEmpty() || !is_level(level.toStdString())) return;
  // One live connection of the pairing is enough to take the server's route; the list and the
  // stored grant then change in on_level, not here.
  const bool connected =
      std::any_of(peers_.begin(), peers_.end(), [&](const auto& entry) { return entry.second.grant_key == key; });
  if (connected) {
    // The server changes it live, and its answer (on_level) keeps it.
    if (hooks_.set_level) hooks_.set_level(key, level);
    return;
  }
  if (auto error = grants_.remember(key, level.toStdString())) {
    spdlog::warn("[cowork] niveau modifié non enregistré : {}", *error);
  }
  if (hooks_.peers_changed) hooks_.peers_changed();
}

// Blocks the key for this session, forgets its grant, then has the pairing revoked. Peer entries
// are not removed here: each goes when on_disconnected reports its connection.
void CoworkAuthorisation::revoke(const QString& key) {
  if (key.isEmpty()) return;
  QString name;
  for (const auto& [connection, peer] : peers_) {
    if (peer.grant_key == key) name = peer.name;
  }
  if (name.isEmpty() && hooks_.paired_name) name = plain_peer_text(hooks_.paired_name(key));
  // Marked before the pairing is revoked, so a request arriving from then on is already ignored by
  // on_authorize.
  revoked_.insert(key);
  if (auto error = grants_.forget(key)) spdlog::warn("[cowork] révocation non enregistrée : {}", *error);
  if (hooks_.revoke_pairing) hooks_.revoke_pairing(key);
  hooks_.status(i18n::tr("Coworking : accès de %1 révoqué").arg(name.isEmpty() ? QStringLiteral("?") : name));
  if (hooks_.peers_changed) hooks_.peers_changed();
}

QString CoworkAuthorisation::remembered_level(const QString& key) const {
  const auto level = grants_.level(key);
  return level ? QString::fromStdString(*level) : QString();
}

void CoworkAuthorisation::reset() {
  // Emptied before the prompts close, so that any answer arriving meanwhile finds no question. The
  // clear() that follows is needed because a moved-from map has no guaranteed content. A running
  // sweep timer stops itself at its next tick.
  std::map<QString, OpenQuestion> open = std::move(questions_);
  questions_.clear();
  for (const auto& [key, question] : open) prompt_.close(question.id);
  peers_.clear();
  revoked_.clear();
  if (hooks_.peers_changed) hooks_.peers_changed();
}

}  // namespace tvx::ui
