#include "ui/cowork/cowork_host_side.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/project_bundle.h"
#include "core/settings.h"
#include "cowork/assets/asset_service.h"
#include "cowork/client_snapshot.h"
#include "cowork/command_age.h"
#include "cowork/console_state.h"
#include "cowork/host_server.h"
#include "cowork/peer_json.h"
#include "cowork/peer_log.h"
#include "cowork/routing_ops.h"
#include "cowork/routing_state.h"
#include "cowork/runtime_state.h"
#include "cowork/vocabulary.h"
#include "i18n/i18n.h"
#include "playback/playback_engine.h"
#include "session/show_records.h"
#include "session/show_session.h"
#include "session/show_file.h"
#include "session/show_edits.h"
#include "ui/cowork/peer_text.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "video/render/software_output_window.h"

namespace tvx::ui {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

std::string text_or_empty(const Json& record, std::string_view key) {
  return record.is_object() ? peer::text(record, key).value_or("") : std::string();
}

// The kinds of a collaborator's refusals the log counts.
constexpr std::string_view REFUSED_RECORDS = "opération(s) refusée(s)";
constexpr std::string_view REFUSED_ROUTING = "opération(s) de routing refusée(s)";
constexpr std::string_view REFUSED_COMMANDS = "commande(s) refusée(s)";
constexpr std::string_view LATE_TOGGLES_PAUSED = "bascule(s) de pause reçue(s) en retard, exécutée(s)";
constexpr std::string_view LATE_TOGGLES_REFUSED = "bascule(s) de pause reçue(s) en retard, non jouée(s)";

std::unique_ptr<QTimer> single_shot(int interval_ms, std::function<void()> fire) {
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  timer->setInterval(interval_ms);
  QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(fire));
  return timer;
}

}  // namespace

CoworkHostSide::CoworkHostSide(ShowSession& session, CoworkServer& server, CoworkHostHooks hooks)
    : session_(session), server_(server), hooks_(std::move(hooks)) {
  assets_ = std::make_unique<AssetService>([server = &server_](const Json& asset) { server->publish_asset(asset); });
  publish_timer_ = std::make_unique<QTimer>();
  publish_timer_->setInterval(PUBLISH_INTERVAL_MS);
  QObject::connect(publish_timer_.get(), &QTimer::timeout, publish_timer_.get(), [this] { publish_tick(); });
  // Ends the interval after a restart: a change that came meanwhile restarts once more,
  // with the values the last valid operation left.
  osc_timer_ = single_shot(OSC_RESTART_INTERVAL_MS, [this] {
    if (std::exchange(osc_restart_pending_, false)) restart_osc_server();
  });
  save_timer_ = single_shot(SETTINGS_SAVE_INTERVAL_MS, [this] { flush_settings(); });
  console_echo_timer_ = single_shot(CONSOLE_ECHO_INTERVAL_MS, [this] {
    if (!console_echo_pending_) return;
    console_echo_pending_ = false;
    _cowork_publish_console();
    console_echo_timer_->start();
  });
  refusal_timer_ = std::make_unique<QTimer>();
  refusal_timer_->setInterval(REFUSAL_LOG_PERIOD_MS);
  QObject::connect(refusal_timer_.get(), &QTimer::timeout, refusal_timer_.get(), [this] { flush_refusals(); });
  refusal_timer_->start();
}

CoworkHostSide::~CoworkHostSide() {
  publish_timer_->stop();
  osc_timer_->stop();
  console_echo_timer_->stop();
  refusal_timer_->stop();
  flush_refusals();
  assets_.reset();
  flush_settings();
}

void CoworkHostSide::start_publishing() {
  // Every record published here, the operator's and the collaborators', goes to
  // everyone, with its media paths as the snapshots give them.
  published_hook_ = session_.records().on_published([this](const Json& op, std::int64_t revision) {
    publish_op(op, revision);
  });
  publish_timer_->start();
}

bool CoworkHostSide::log_refusal(std::string_view kind, const QString& name) {
  return refusals_.note(kind, "« " + log_text(name.toStdString()) + " »");
}

void CoworkHostSide::flush_refusals() {
  refusals_.flush([](std::string_view kind, const std::string& peer, std::uint64_t count) {
    spdlog::info("[cowork] {} : {} autre(s) {}", peer.empty() ? std::string("autres collaborateurs") : peer, count,
                 kind);
  });
}

void CoworkHostSide::refuse(const QString& action, const QString& name, const std::string& reason) {
  const bool command = action.startsWith(QLatin1String("mire:")) || action.startsWith(QLatin1String("seek:"));
  if (log_refusal(command ? REFUSED_COMMANDS : REFUSED_RECORDS, name)) {
    spdlog::info("[cowork] requête de « {} » refusée ({}) : {}", log_text(name.toStdString()),
                 log_text(action.toStdString()), log_text(reason, 160));
  }
  session_.status(i18n::tr("Coworking : action '%1' refusée pour %2 (%3)")
                      .arg(plain_peer_text(action), plain_peer_text(name), q(reason)),
                  0);
}

// ---- snapshot -------------------------------------------------------------------------

std::filesystem::path CoworkHostSide::show_folder() const {
  const QString show_file = session_.file().path();
  return show_file.isEmpty() ? std::filesystem::path()
                             : std::filesystem::path(QFileInfo(show_file).absolutePath().toStdString());
}

void CoworkHostSide::_on_cowork_snapshot_requested(const CoworkResultSlotPtr& slot) {
  if (!slot) return;
  // A client without the files would show no length until each cue played here. The
  // lengths change without a record (a probe ends), so they join the document here.
  Json extra = Json::object();
  if (Json lengths = collect_media_lengths(session_.project()); !lengths.empty()) {
    extra["media_lengths"] = std::move(lengths);
  }
  // One document per state of the show, its paths as the show file writes them, put
  // together off this thread; the network thread makes its text once per document.
  session_.records().shared_snapshot_then(
      show_folder(), std::move(extra),
      [slot, routing = collect_routing_state(session_.settings())](std::shared_ptr<const Json> document) mutable {
        if (document) slot->complete_snapshot(std::move(document), std::move(routing));
      });
}

namespace {

// Whether a "file_path" of `record`, at any depth, is written otherwise for a peer.
bool names_media_otherwise(const Json& record, const std::filesystem::path& folder) {
  if (record.is_array()) {
    return std::any_of(record.begin(), record.end(), [&](const Json& item) { return names_media_otherwise(item, folder); });
  }
  if (!record.is_object()) return false;
  for (auto it = record.begin(); it != record.end(); ++it) {
    const Json& value = it.value();
    if (it.key() == "file_path" && value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      if (stored_media_path(text, folder) != text) return true;
    } else if (value.is_structured() && names_media_otherwise(value, folder)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void CoworkHostSide::publish_op(const Json& op, qint64 revision) {
  const std::filesystem::path folder = show_folder();
  // Most records name no media: copied only when a path is written otherwise.
  if (folder.empty() || !names_media_otherwise(op, folder)) {
    server_.publish_op(op, revision);
    return;
  }
  Json sent = op;
  store_media_paths(sent, folder);
  server_.publish_op(sent, revision);
}

void CoworkHostSide::on_routing_requested(const CoworkResultSlotPtr& slot) {
  if (slot) slot->complete(collect_routing_state(session_.settings()));
}

// ---- document and transport -----------------------------------------------------------

namespace {

// Relative media paths of a peer's record (as snapshots send them) back to the files
// beside the show, as at its opening; a path naming no file there stays as sent.
void resolve_media_paths(Json& record, const std::filesystem::path& folder) {
  if (record.is_array()) {
    for (Json& item : record) resolve_media_paths(item, folder);
    return;
  }
  if (!record.is_object()) return;
  for (auto it = record.begin(); it != record.end(); ++it) {
    Json& value = it.value();
    if (it.key() == "file_path" && value.is_string()) {
      if (auto full = resolve_relative_media(value.get_ref<const std::string&>(), folder)) value = std::move(*full);
    } else if (value.is_structured()) {
      resolve_media_paths(value, folder);
    }
  }
}

}  // namespace

void CoworkHostSide::_on_cowork_remote_op(const Json& op, const QString& name, quint64 connection,
                                          const Json& edit) {
  const std::optional<EditNumber> number = read_edit_number(edit);
  if (number) {
    // Sent again after a reconnection: its answer was lost with the link.
    if (const std::optional<CoworkEditLedger::Outcome> before = edits_.answered(*number)) {
      server_.answer_edit(connection, edit_answer(number->seq, before->done, before->reason));
      return;
    }
  }
  // How late the network thread heard a transport command, when it did.
  const Json* late = edit.is_object() ? peer::member(edit, LATE_MEMBER) : nullptr;
  if (late && !late->is_number_integer()) late = nullptr;
  std::optional<Json> resolved;
  if (late && text_or_empty(op, "type") == "toggle_pause_all") {
    const auto late_ms = late->get<std::int64_t>();
    // Heard late, the toggle is judged by what it would do now: a resume starts the
    // show again at the wrong time, as a late GO would; a pause still holds it.
    const bool resumes = toggle_pause_resumes();
    if (log_refusal(resumes ? LATE_TOGGLES_REFUSED : LATE_TOGGLES_PAUSED, name)) {
      spdlog::warn("[cowork] {}", late_line("« " + log_text(name.toStdString()) + " »", "toggle_pause_all", late_ms,
                                            resumes ? "non joué (il reprendrait)" : "exécuté (il met en pause)"));
    }
    if (resumes) {
      if (!number) return;
      CoworkEditLedger::Outcome outcome{false, late_reason(late_ms)};
      Json answer = edit_answer(number->seq, false, outcome.reason);
      answer[LATE_MEMBER] = late_ms;
      server_.answer_edit(connection, answer);
      edits_.record(*number, std::move(outcome));
      return;
    }
    // A pause, whatever the engine finds paused by the time it runs it.
    resolved = op;
    (*resolved)["type"] = "pause_all";
  }
  // The session checks the record as it checks its own, pushes a playing cue's new
  // values to its engine and tells the views; a refused one changes nothing.
  if (const std::filesystem::path folder = show_folder(); !folder.empty()) {
    if (!resolved) resolved = op;
    resolve_media_paths(*resolved, folder);
  }
  const bool applied = session_.edits().apply_op(resolved ? *resolved : op, EditOrigin::RemotePeer);
  if (!applied) refuse(q(text_or_empty(op, "type")), name, "invalide");
  if (!number) return;
  CoworkEditLedger::Outcome outcome{applied, applied ? std::string() : std::string("invalide")};
  // After the echo, which the bus published while applying: the client hears it first.
  Json answer = edit_answer(number->seq, outcome.done, outcome.reason);
  // A stop or a pause that came late ran all the same: its sender is told how late.
  if (late) answer[LATE_MEMBER] = *late;
  server_.answer_edit(connection, answer);
  edits_.record(*number, std::move(outcome));
}

bool CoworkHostSide::toggle_pause_resumes() const {
  // As the engine's toggle decides: it resumes when a cue of the shown list is paused.
  const CueListPtr& list = session_.cuelist();
  return list && std::any_of(list->cues.begin(), list->cues.end(),
                             [](const CuePtr& cue) { return cue->status.load() == CueStatus::PAUSED; });
}

// ---- routing --------------------------------------------------------------------------

void CoworkHostSide::_on_cowork_routing_op(const Json& op, quint64 connection, const QString& name) {
  // The sender's window is told, no one else.
  if (RoutingResult result = apply_routing_op(session_.settings(), op, RoutingSave::Later, RoutingRefusalLog::ByCaller);
      !result) {
    if (log_refusal(REFUSED_ROUTING, name)) {
      const std::string type = text_or_empty(op, "type");
      spdlog::warn("[cowork] opération de routing de « {} » refusée ({}) : {}", log_text(name.toStdString()),
                   is_routing_op(type) ? type : std::string("?"), log_text(result.reason, 160));
    }
    server_.refuse_routing_op(connection, op, result.reason);
    return;
  }
  schedule_settings_save();
  const std::string type = text_or_empty(op, "type");
  _refresh_live_mire_for_op(op);
  if (type == "update_osc_server") schedule_osc_restart();
  // Every applied operation is answered, changed or not: its sender's window shows
  // the host's values again.
  publish_routing_if_changed(true);
  session_.status(i18n::tr("Coworking : routing mis à jour (%1)").arg(q(type)), 0);
  if (hooks_.routing_applied) hooks_.routing_applied(op);
}

void CoworkHostSide::_refresh_live_mire_for_op(const Json& op) {
  const std::string type = text_or_empty(op, "type");
  // An output edited (its screen) takes the patterns of every surface along.
  const bool outputs = type == "update_output" || type == "add_output" || type == "remove_output";
  if (type != "update_surface" && !outputs) return;
  const std::string id = outputs ? std::string() : text_or_empty(op, "id");
  for (const auto& surface : session_.settings().video_surfaces) {
    if (!outputs && surface->id != id) continue;
    QWidget* window = _active_surface_mires().get(surface->id);
    if (!window) continue;
    // The operation changed the live record in place; the window draws a copy of its own.
    (void)show_surface_on_test_pattern(*surface, session_.settings(), window);
    window->update();
  }
}

void CoworkHostSide::schedule_osc_restart() {
  // At once when none came within the interval; else once at its end.
  if (osc_timer_->isActive()) {
    osc_restart_pending_ = true;
    return;
  }
  restart_osc_server();
}

void CoworkHostSide::restart_osc_server() {
  osc_timer_->start();
  session_.start_osc_server_if_needed();
}

void CoworkHostSide::schedule_settings_save() {
  settings_unsaved_ = true;
  if (!save_timer_->isActive()) save_timer_->start();
}

void CoworkHostSide::flush_settings() {
  save_timer_->stop();
  if (!std::exchange(settings_unsaved_, false)) return;
  if (const auto error = session_.settings().save()) {
    session_.status(i18n::tr("Coworking : réglages non enregistrés (%1)").arg(q(*error)), 0);
  }
}

// ---- test patterns --------------------------------------------------------------------

void CoworkHostSide::_on_cowork_surface_cmd(const Json& cmd, const QString& name) {
  const std::string type = text_or_empty(cmd, "type");
  const QString action = QStringLiteral("mire:") + q(type);
  const std::string surface_id = text_or_empty(cmd, "surface_id");
  const auto& surfaces = session_.settings().video_surfaces;
  const auto it = std::find_if(surfaces.begin(), surfaces.end(), [&](const auto& s) { return s->id == surface_id; });
  if (surface_id.empty() || it == surfaces.end()) return refuse(action, name, "surface inconnue");
  const std::shared_ptr<VideoSurface> surface = *it;
  const QString surface_name = plain_peer_text(q(surface->name));

  if (type == "start_mire") {
    std::string pattern = "dark";
    if (const Json* given = peer::member(cmd, "pattern"); given && !given->is_null()) {
      if (!given->is_string()) return refuse(action, name, "mire inconnue");
      if (!given->get<std::string>().empty()) pattern = given->get<std::string>();
    }
    if (!is_known_pattern(pattern)) return refuse(action, name, "mire inconnue");
    try {
      open_surface_test_pattern(surface, session_.settings(), surface->output_id, pattern, hooks_.patterns);
    } catch (const std::exception& e) {
      spdlog::warn("[cowork] mire impossible à ouvrir : {}", e.what());
      session_.status(i18n::tr("Coworking : mire impossible sur '%1'").arg(surface_name), 0);
      return;
    }
    session_.status(i18n::tr("Coworking : mire lancée sur '%1' (demande distante)").arg(surface_name), 0);
  } else if (type == "stop_mire") {
    close_surface_test_pattern(surface_id);
    session_.status(i18n::tr("Coworking : mire arrêtée sur '%1' (demande distante)").arg(surface_name), 0);
  } else {
    refuse(action, name, "commande inconnue");
  }
}

// ---- console and seeks ----------------------------------------------------------------

void CoworkHostSide::_on_cowork_console_cmd(const Json& cmd) {
  // Checked and logged there; a refused command changes nothing.
  if (!apply_console_cmd(cmd)) return;
  // The one who moves the fader sees the host's gain follow within a few milliseconds;
  // a drag's moves in between are folded into the next echo.
  if (console_echo_timer_->isActive()) {
    console_echo_pending_ = true;
    return;
  }
  if (server_.counters().consoles_open.load() > 0) _cowork_publish_console();
  console_echo_timer_->start();
}

void CoworkHostSide::_on_cowork_seek_cmd(const Json& cmd, const QString& name) {
  const std::string kind = text_or_empty(cmd, "kind");
  const QString action = QStringLiteral("seek:") + q(kind);
  if (kind != "audio" && kind != "video") return refuse(action, name, "type inconnu");
  const Json* t_value = peer::member(cmd, "t");
  if (!t_value || !t_value->is_number()) return refuse(action, name, "position invalide");
  double t = t_value->get<double>();
  if (!std::isfinite(t)) return refuse(action, name, "position invalide");

  const std::string cue_id = text_or_empty(cmd, "cue_id");
  const CuePtr cue = session_.cuelist() && !cue_id.empty() ? session_.cuelist()->get_by_id(cue_id) : nullptr;
  const CueType wanted = kind == "audio" ? CueType::AUDIO : CueType::VIDEO;
  if (!cue || cue->cue_type != wanted) return refuse(action, name, "cue inconnue");
  const CueStatus status = cue->status.load();
  if (status != CueStatus::PLAYING && status != CueStatus::PAUSED) return refuse(action, name, "cue arrêtée");
  PlaybackEngine* engine = session_.engine();
  if (!engine) return;

  t = std::max(t, 0.0);
  if (const auto* media = dynamic_cast<const MediaFileFields*>(cue.get())) {
    const double duration = media->_file_duration.load();
    if (duration > 0.0) t = std::min(t, duration);
  }
  try {
    if (wanted == CueType::AUDIO) {
      if (engine->audio()) engine->audio()->seek(cue->id, t);
    } else if (engine->video()) {
      engine->video()->seek(cue->id, t);
    }
  } catch (const std::exception& e) {
    spdlog::warn("[cowork] déplacement de la cue \"{}\" impossible : {}", cue->id, e.what());
  }
}

// ---- mirrors --------------------------------------------------------------------------

void CoworkHostSide::publish_tick() {
  const int admitted = server_.counters().admitted.load();
  const int consoles = server_.counters().consoles_open.load();
  // A collaborator who has just joined, or just opened its console, gets the state as
  // it stands, even when nothing moves on the host (a paused cue, an idle console).
  if (admitted > admitted_seen_) runtime_last_.reset();
  if (consoles > consoles_seen_) console_last_.reset();
  admitted_seen_ = admitted;
  consoles_seen_ = consoles;
  if (admitted <= 0) return;
  _cowork_publish_runtime();
  _cowork_publish_console();
  publish_routing_if_changed();
}

void CoworkHostSide::publish_routing_if_changed(bool even_unchanged) {
  Json state;
  try {
    state = collect_routing_state(session_.settings());
  } catch (const std::exception&) {
    debug_log("collect_routing_state (coworking) a échoué");
    return;
  }
  if (!even_unchanged && routing_last_ && *routing_last_ == state) return;
  routing_last_ = std::move(state);
  server_.publish_routing(*routing_last_);
}

void CoworkHostSide::_cowork_publish_runtime() {
  Json state;
  try {
    if (!session_.cuelist()) return;
    state = collect_runtime_state(*session_.cuelist());
  } catch (const std::exception&) {
    debug_log("collect_runtime_state (coworking) a échoué");
    return;
  }
  if (runtime_last_ && *runtime_last_ == state) return;
  runtime_last_ = std::move(state);
  server_.publish_runtime(*runtime_last_);
}

void CoworkHostSide::_cowork_publish_console() {
  Json state;
  try {
    state = collect_console_state();
  } catch (const std::exception&) {
    debug_log("collect_console_state (coworking) a échoué");
    return;
  }
  if (console_last_ && *console_last_ == state) return;
  console_last_ = std::move(state);
  server_.publish_console(*console_last_);
}

}  // namespace tvx::ui

namespace tvx::ui {

void CoworkHostSide::_on_cowork_asset_request(const Json& request) {
  const std::string kind = text_or_empty(request, "kind");
  const std::string path = text_or_empty(request, "path");
  if (path.empty() || !server_.running()) return;
  // Relative media paths resolve beside the show file, as at its opening.
  // Checked against the show as it stands now, before any file is touched.
  const MediaLookup found = look_up_media(session_.project(), path, show_folder());
  if (found.verdict == MediaVerdict::NotInShow) {
    static const QElapsedTimer clock = [] {
      QElapsedTimer started;
      started.start();
      return started;
    }();
    const qint64 now = clock.elapsed();
    if (asset_refused_at_ms_ < 0 || now - asset_refused_at_ms_ >= ASSET_REFUSAL_NOTICE_MS) {
      asset_refused_at_ms_ = now;
      session_.status(i18n::tr("Coworking : demande d'asset refusée (fichier hors projet)"), 0);
    }
    return;
  }
  if (found.verdict == MediaVerdict::NotOnDisk) return;  // missing here: nothing to say
  assets_->request(kind, found.media);
}

}  // namespace tvx::ui
