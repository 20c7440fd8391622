#include "playback/playback_engine.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>

#include "playback/playback_core.h"
#include "core/logging.h"
#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/settings.h"

namespace tvx {

const char* nom_statut(CueStatus status) {
  static constexpr const char* noms[] = {"IDLE", "LOADING", "READY", "PLAYING", "PAUSED", "DONE", "ERROR", "BROKEN"};
  const auto i = static_cast<std::size_t>(status);
  return i < std::size(noms) ? noms[i] : "?";
}

std::string _libelle_cue(const Cue& cue) {
  std::string texte = CueList::display_number(cue) + " " + cue.name;
  constexpr std::string_view blancs = " \t\n\r\f\v";
  const auto debut = texte.find_first_not_of(blancs);
  if (debut == std::string::npos) return cue.id.empty() ? "?" : cue.id;
  const auto fin = texte.find_last_not_of(blancs);
  return texte.substr(debut, fin - debut + 1);
}

// ---------------------------------------------------------------- core

PlaybackCore::PlaybackCore(CueListPtr liste, EngineSet moteurs, PlaybackTiming temps)
    : engines(std::move(moteurs)), timing(std::move(temps)), dispatcher(Dispatcher::instance()),
      cuelist(std::move(liste)) {}

void PlaybackCore::_notify() {
  if (muet.load()) return;
  const auto rappel = on_state_change.load();
  if (!rappel || !*rappel) return;
  try {
    (*rappel)();
  } catch (const std::exception& e) {
    spdlog::error("Notification de l'interface en échec (ignorée) : {}", e.what());
  } catch (...) {
    spdlog::error("Notification de l'interface en échec (ignorée)");
  }
}

std::shared_ptr<HorlogeCue> PlaybackCore::_nouvelle_horloge(double decalage, const std::shared_ptr<HorlogeCue>& parent,
                                                           double ecoule, std::optional<double> lecture) {
  return std::make_shared<HorlogeCue>(timing.maintenant, decalage, parent ? parent->rejouer_commandes : true,
                                      timing.pas_attente, ecoule, lecture);
}

CueListPtr PlaybackCore::_resolve_cuelist(const std::string& cuelist_id) const {
  if (!cuelist_id.empty() && all_cuelists) {
    if (const CueListPtr* liste = all_cuelists->find(cuelist_id); liste && *liste) return *liste;
  }
  return cuelist;
}

CuePtr PlaybackCore::_find_cue_anywhere(const std::string& cue_id) const {
  return find_cue_anywhere(cuelist, all_cuelists, cue_id);
}

void PlaybackCore::poster(std::function<void()> fn) {
  dispatcher.call_in_main([core = shared_from_this(), fn = std::move(fn)] {
    if (!core->_ferme) fn();
  });
}

namespace {

// A call handed to the GUI thread by a worker that waits for it. The worker may give
// up (its run ended); the GUI side then skips the call, which refers to its stack.
struct AppelGui {
  std::mutex mutex;
  std::condition_variable cond;
  bool abandonne = false;
  bool fait = false;
  bool execute = false;
};

}  // namespace

bool PlaybackCore::executer_sur_gui(const std::function<void()>& fn, const RunCtx& ctx) {
  if (sur_gui()) {
    if (!vivant(ctx) || _ferme) return false;
    fn();
    return true;
  }
  auto appel = std::make_shared<AppelGui>();
  dispatcher.call_in_main([core = shared_from_this(), appel, &fn, ctx] {
    std::lock_guard verrou(appel->mutex);
    if (!appel->abandonne && !core->_ferme && core->vivant(ctx)) {
      appel->execute = true;
      try {
        fn();
      } catch (...) {
        appel->fait = true;
        appel->cond.notify_all();
        throw;
      }
    }
    appel->fait = true;
    appel->cond.notify_all();
  });
  std::unique_lock verrou(appel->mutex);
  while (!appel->fait) {
    appel->cond.wait_for(verrou, std::chrono::duration<double>(timing.pas_attente));
    if (!appel->fait && (ctx.stop.stop_requested() || !vivant(ctx))) {
      appel->abandonne = true;
      return false;
    }
  }
  return appel->execute;
}

bool PlaybackCore::vivant(const RunCtx& ctx) const {
  return !ctx.stop.stop_requested() && generation.load() == ctx.generation &&
         !(ctx.annulation && ctx.annulation->annulee());
}

RunCtx PlaybackCore::ctx_courant(Origine origine) const {
  RunCtx ctx;
  ctx.generation = generation.load();
  ctx.origine = std::move(origine);
  return ctx;
}

std::uint64_t PlaybackCore::nouvelle_generation(bool nettoyer) {
  std::unique_lock porte(porte_lancement);
  std::lock_guard verrou(m);
  const std::uint64_t nouvelle = generation.load() + 1;
  generation.store(nouvelle);
  if (nettoyer) {
    for (const auto& [id, cue] : _cues_en_prewait) {
      const CueStatus status = cue->status.load();
      if (status == CueStatus::LOADING || status == CueStatus::PAUSED) cue->status = CueStatus::IDLE;
      cue->_play_progress = 0.0;
      cue->_pre_wait_active = false;
      cue->_pre_wait_horloge.store(nullptr);
    }
    for (const auto& [id, cue] : _post_waits) {
      if (cue->status.load() == CueStatus::PAUSED) cue->status = CueStatus::IDLE;
      cue->_post_wait_active = false;
      cue->_post_wait_progress = 0.0;
      cue->_post_wait_horloge.store(nullptr);
    }
  }
  _cues_en_prewait.clear();
  _post_waits.clear();
  _cancelled_cues.clear();
  _media_en_pause.clear();
  _annulations.clear();
  return nouvelle;
}

bool PlaybackCore::est_annulee(const std::string& cue_id) const {
  std::lock_guard verrou(m);
  return _cancelled_cues.contains(cue_id);
}

RunCtx PlaybackCore::contexte_annulable(const std::string& cue_id, const RunCtx& ctx) {
  RunCtx enfant = ctx;
  enfant.annulation = std::make_shared<Annulation>(ctx.annulation);
  enfant.jeton_surtitres = nullptr;
  enfant.surtitres_avances = nullptr;
  std::lock_guard verrou(m);
  auto [debut, fin] = _annulations.equal_range(cue_id);
  for (auto it = debut; it != fin;) it = it->second.expired() ? _annulations.erase(it) : std::next(it);
  _annulations.emplace(cue_id, enfant.annulation);
  return enfant;
}

void PlaybackCore::annuler_runs(const std::string& cue_id) {
  std::lock_guard verrou(m);
  auto [debut, fin] = _annulations.equal_range(cue_id);
  for (auto it = debut; it != fin; ++it) {
    if (auto annulation = it->second.lock()) annulation->drapeau = true;
  }
  _annulations.erase(cue_id);
}

std::uint64_t PlaybackCore::dernier_lancement(const std::string& cue_id) const {
  std::lock_guard verrou(m);
  auto it = _lancements.find(cue_id);
  return it == _lancements.end() ? 0 : it->second;
}

bool PlaybackCore::attendre_evenement(Evenement& ev, const RunCtx& ctx, double borne_s) {
  const auto debut = std::chrono::steady_clock::now();
  for (;;) {
    double pas = timing.pas_attente;
    if (borne_s >= 0.0) {
      const double reste = borne_s - std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
      if (reste <= 0.0) return ev.est_pose();
      pas = std::min(pas, reste);
    }
    if (ev.attendre_pour(pas)) return true;
    if (!vivant(ctx)) return false;
  }
}

bool PlaybackCore::dormir(double secondes, const RunCtx& ctx) {
  const double fin = timing.maintenant() + secondes;
  for (;;) {
    if (!vivant(ctx)) return false;
    const double reste = fin - timing.maintenant();
    if (reste <= 0.0) return true;
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(reste, timing.pas_attente)));
  }
}

bool PlaybackCore::lancer_worker(const CuePtr& cue, std::optional<ChaineTemps> chaine, RunCtx ctx) {
  return threads.lancer("cue", [core = shared_from_this(), cue, chaine = std::move(chaine),
                                ctx = std::move(ctx)](std::stop_token arret) mutable {
    ctx.stop = arret;
    core->_execute_cue(cue, false, chaine, ctx);
    if (ctx.jeton_surtitres) core->_avancer_apres_surtitres(cue, ctx);
  });
}

bool PlaybackCore::est_groupe_surtitres(const Cue& cue) {
  if (cue.cue_type != CueType::GROUP || cue.auto_continue) return false;
  const auto* groupe = dynamic_cast<const GroupCue*>(&cue);
  if (!groupe || groupe->mode != GroupMode::PLAYLIST || groupe->children.empty()) return false;
  return std::all_of(groupe->children.begin(), groupe->children.end(),
                     [](const CuePtr& enfant) { return enfant && enfant->cue_type == CueType::TEXT; });
}

// ---------------------------------------------------------------- GO (GUI thread)

void PlaybackCore::preparer(const CuePtr& cue) {
  if (!cue) return;
  if (cue->cue_type == CueType::AUDIO) {
    const auto* audio = dynamic_cast<const AudioCue*>(cue.get());
    if (audio && !audio->file_path.empty() && engines.audio) engines.audio->preload(audio->file_path);
  } else if (const auto* video = dynamic_cast<const VideoCue*>(cue.get())) {
    if (!video->file_path.empty() && engines.video) engines.video->preload_video(cue);
  }
}

void PlaybackCore::go_liste(const CueListPtr& liste, bool manuel, std::optional<ChaineTemps> chaine) {
  if (_ferme || !liste) return;
  if (manuel) {
    const Settings& reglages = Settings::get();
    if (reglages.tremble_enabled) {
      const double maintenant = timing.maintenant();
      if (_last_go_time && maintenant - *_last_go_time < reglages.tremble_time) return;
      _last_go_time = maintenant;
    }
  }
  CuePtr cue = liste->get_playhead_cue();
  if (!cue) return;
  while (cue->cue_type == CueType::SEPARATOR) {
    liste->advance_playhead();
    _notify();
    CuePtr suivante = liste->get_playhead_cue();
    if (!suivante || suivante == cue) return;
    cue = std::move(suivante);
  }
  if (est_groupe_surtitres(*cue)) {
    auto groupe = std::static_pointer_cast<GroupCue>(cue);
    if (groupe->status.load() == CueStatus::PLAYING) {
      // A step: the text shown goes, and the group's run shows the next one.
      for (const CuePtr& enfant : groupe->children) {
        const CueStatus s = enfant->status.load();
        if (s == CueStatus::PLAYING || s == CueStatus::PAUSED || s == CueStatus::LOADING) {
          _arreter_une(enfant, 0.0);
          _notify();
          return;
        }
      }
      return;
    }
    lancer_surtitres(groupe, Origine{liste, true});
    _notify();
    return;
  }
  liste->advance_playhead();
  _notify();
  preparer(liste->get_playhead_cue());
  lancer_worker(cue, std::move(chaine), ctx_courant(Origine{liste, true}));
}

void PlaybackCore::lancer_surtitres(const std::shared_ptr<GroupCue>& groupe, Origine origine) {
  RunCtx ctx = ctx_courant(std::move(origine));
  ctx.jeton_surtitres = std::make_shared<const int>(0);
  ctx.surtitres_avances = std::make_shared<std::atomic<bool>>(false);
  _surtitres_en_cours[groupe->id] = ctx.jeton_surtitres;
  lancer_worker(groupe, std::nullopt, std::move(ctx));
}

void PlaybackCore::_avancer_apres_surtitres(const CuePtr& groupe, const RunCtx& ctx) {
  if (!ctx.jeton_surtitres || !ctx.surtitres_avances || ctx.surtitres_avances->exchange(true)) return;
  if (!ctx.origine.par_go) return;
  // Also after a Stop All: the playhead leaves the group unless a newer run of it started.
  poster([core = shared_from_this(), groupe, ctx] {
    auto it = core->_surtitres_en_cours.find(groupe->id);
    if (it == core->_surtitres_en_cours.end() || it->second != ctx.jeton_surtitres) return;
    core->_surtitres_en_cours.erase(it);
    const CueListPtr& liste = ctx.origine.liste;
    if (liste && liste->get_playhead_cue() == groupe) {
      liste->advance_playhead();
      core->_notify();
    }
  });
}

void PlaybackCore::go_cue(const CuePtr& cue) {
  if (_ferme || !cue) return;
  spdlog::info("[Playback] go_cue {} (statut avant : {})", _libelle_cue(*cue), nom_statut(cue->status.load()));
  lancer_worker(cue, std::nullopt, ctx_courant(Origine{}));
}

namespace {

// The list holding the cue at its top level, and its position there: the shown list first.
std::pair<CueListPtr, int> liste_de(const CueListPtr& montree, const CueListMap* toutes, const std::string& cue_id) {
  if (montree) {
    if (int i = montree->get_index(cue_id); i >= 0) return {montree, i};
  }
  if (toutes) {
    for (const auto& [id, liste] : *toutes) {
      if (!liste || liste == montree) continue;
      if (int i = liste->get_index(cue_id); i >= 0) return {liste, i};
    }
  }
  return {nullptr, -1};
}

}  // namespace

void PlaybackCore::_go_chaine(const RunCtx& ctx, const CuePtr& fini, std::optional<ChaineTemps> suite) {
  if (_ferme || generation.load() != ctx.generation) return;
  if (ctx.origine.par_go) {
    go_liste(ctx.origine.liste ? ctx.origine.liste : cuelist, false, std::move(suite));
    return;
  }
  // Started by id: the chain goes on after that cue in its own list, and no playhead moves.
  auto [liste, index] = liste_de(cuelist, all_cuelists, fini->id);
  if (!liste) return;
  int suivant = index + 1;
  if (fini->cue_type == CueType::GO_TO) {
    const auto* goto_cue = dynamic_cast<const GoToCue*>(fini.get());
    if (goto_cue) {
      if (int cible = liste->get_index(goto_cue->target_cue_id); cible >= 0) suivant = cible;
    }
  }
  const int n = static_cast<int>(liste->cues.size());
  while (suivant < n && CueList::_playhead_skips(*liste->cues[static_cast<std::size_t>(suivant)])) ++suivant;
  if (suivant >= n) return;
  const CuePtr cue = liste->cues[static_cast<std::size_t>(suivant)];
  if (est_groupe_surtitres(*cue)) {
    if (cue->status.load() != CueStatus::PLAYING) {
      lancer_surtitres(std::static_pointer_cast<GroupCue>(cue), Origine{liste, false});
      _notify();
    }
    return;
  }
  lancer_worker(cue, std::move(suite), ctx_courant(Origine{liste, false}));
}

// ---------------------------------------------------------------- the engine object

PlaybackEngine::PlaybackEngine(CueListPtr cuelist, EngineSet engines, PlaybackTiming timing, QObject* parent)
    : QObject(parent) {
  Dispatcher::instance();  // made here, on the GUI thread
  if (engines.video && engines.audio) engines.video->set_audio_engine(engines.audio);
  core_ = std::make_shared<PlaybackCore>(std::move(cuelist), std::move(engines), std::move(timing));
}

PlaybackEngine::~PlaybackEngine() {
  shutdown();
  // A thread left running by shutdown, or an engine's late on_finish, must not call
  // into an owner that may go with the engine.
  core_->muet = true;
}

const CueListPtr& PlaybackEngine::cuelist() const { return core_->cuelist; }
void PlaybackEngine::set_cuelist(CueListPtr cuelist) { core_->cuelist = std::move(cuelist); }
CueListMap* PlaybackEngine::all_cuelists() const { return core_->all_cuelists; }
void PlaybackEngine::set_all_cuelists(CueListMap* cuelists) { core_->all_cuelists = cuelists; }

std::function<void()> PlaybackEngine::on_state_change() const {
  const auto rappel = core_->on_state_change.load();
  return rappel ? *rappel : std::function<void()>{};
}

void PlaybackEngine::set_on_state_change(std::function<void()> callback) {
  core_->on_state_change = callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
}

const std::shared_ptr<AudioEngineContract>& PlaybackEngine::audio() const { return core_->engines.audio; }
const std::shared_ptr<CommandEngine>& PlaybackEngine::midi() const { return core_->engines.midi; }
const std::shared_ptr<CommandEngine>& PlaybackEngine::osc() const { return core_->engines.osc; }
const std::shared_ptr<VideoEngineContract>& PlaybackEngine::video() const { return core_->engines.video; }
const std::shared_ptr<MediaEngine>& PlaybackEngine::image() const { return core_->engines.image; }
const std::shared_ptr<LiveInputEngineContract>& PlaybackEngine::invideo() const { return core_->engines.invideo; }
const std::shared_ptr<LiveInputEngineContract>& PlaybackEngine::inaudio() const { return core_->engines.inaudio; }
const std::shared_ptr<MediaEngine>& PlaybackEngine::text() const { return core_->engines.text; }
const std::shared_ptr<NetworkEngine>& PlaybackEngine::pjlink() const { return core_->engines.pjlink; }
const std::shared_ptr<NetworkEngine>& PlaybackEngine::http() const { return core_->engines.http; }
const std::shared_ptr<NetworkEngine>& PlaybackEngine::visca() const { return core_->engines.visca; }
const std::shared_ptr<NetworkEngine>& PlaybackEngine::onvif() const { return core_->engines.onvif; }
const std::shared_ptr<NetworkEngine>& PlaybackEngine::tcp_udp() const { return core_->engines.tcp_udp; }
const std::shared_ptr<NetworkEngine>& PlaybackEngine::mqtt() const { return core_->engines.mqtt; }

namespace {

// Every command runs on the GUI thread: a call from elsewhere is queued there.
template <class Commande>
void commander(const std::shared_ptr<PlaybackCore>& core, Commande commande) {
  if (core->sur_gui()) {
    commande(*core);
  } else {
    core->poster([core, commande = std::move(commande)] { commande(*core); });
  }
}

}  // namespace

void PlaybackEngine::go() { go(true, std::nullopt); }

void PlaybackEngine::go(bool manuel, std::optional<ChaineTemps> chaine) {
  commander(core_, [manuel, chaine = std::move(chaine)](PlaybackCore& c) { c.go_liste(c.cuelist, manuel, chaine); });
}

void PlaybackEngine::go_cue(const CuePtr& cue) {
  commander(core_, [cue](PlaybackCore& c) { c.go_cue(cue); });
}

void PlaybackEngine::go_to_cue(const std::string& cue_id) {
  commander(core_, [cue_id](PlaybackCore& c) { c.go_to_cue(c.cuelist, cue_id); });
}

void PlaybackEngine::stop_cue(const std::string& cue_id) { stop_cue(cue_id, 0.0, ""); }

void PlaybackEngine::stop_cue(const std::string& cue_id, double fade, const std::string& cuelist_id) {
  commander(core_, [cue_id, fade, cuelist_id](PlaybackCore& c) { c.stop_cue(cue_id, fade, cuelist_id); });
}

void PlaybackEngine::stop_all() { stop_all(0.0); }

void PlaybackEngine::stop_all(double fade) {
  commander(core_, [fade](PlaybackCore& c) { c.stop_all(fade); });
}

bool PlaybackEngine::lire_depuis(const std::string& cue_id, double t, bool rejouer_commandes) {
  return core_->lire_depuis(cue_id, t, rejouer_commandes);
}

void PlaybackEngine::shutdown() { core_->shutdown(); }

void PlaybackEngine::pause_all() {
  commander(core_, [](PlaybackCore& c) { c.pause_all(); });
}

void PlaybackEngine::resume_all() {
  commander(core_, [](PlaybackCore& c) { c.resume_all(); });
}

void PlaybackEngine::toggle_pause_all() {
  commander(core_, [](PlaybackCore& c) { c.toggle_pause_all(); });
}

void PlaybackEngine::pause_cue(const std::string& cue_id) { pause_cue(cue_id, ""); }

void PlaybackEngine::pause_cue(const std::string& cue_id, const std::string& cuelist_id) {
  commander(core_, [cue_id, cuelist_id](PlaybackCore& c) { c.pause_cue(cue_id, cuelist_id); });
}

void PlaybackEngine::resume_cue(const std::string& cue_id) {
  commander(core_, [cue_id](PlaybackCore& c) { c.resume_cue(cue_id); });
}

std::set<std::string> PlaybackEngine::cues_en_prewait() const {
  std::lock_guard verrou(core_->m);
  std::set<std::string> ids;
  for (const auto& [id, cue] : core_->_cues_en_prewait) ids.insert(id);
  return ids;
}

std::uint64_t PlaybackEngine::generation() const { return core_->generation.load(); }

const PlaybackTiming& PlaybackEngine::timing() const { return core_->timing; }

}  // namespace tvx
