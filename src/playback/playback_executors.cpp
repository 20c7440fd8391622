// Executors of media and device cues: each checks what its cue needs, hands it to the
// engine of its kind and, for media, waits for the real end.
#include "playback/playback_core.h"
#include "core/logging.h"
#include "core/models/cue_media.h"

namespace tvx {

void PlaybackCore::en_erreur(const CuePtr& cue, const RunCtx& ctx) {
  // The status is written through toucher with the run's context, and observers are notified only
  // if it returns true. A refused write therefore raises no notice.
  if (toucher(ctx, [&] { cue->status = CueStatus::ERROR; })) _notify();
}

void PlaybackCore::moteur_absent(const CuePtr& cue, const char* famille, const RunCtx& ctx) {
  // The missing engine is logged as well as shown on the cue, since the ERROR status alone does
  // not tell it from an incomplete cue.
  spdlog::warn("[Playback] pas de moteur {} : la cue {} ne peut pas partir", famille, _libelle_cue(*cue));
  en_erreur(cue, ctx);
}

void PlaybackCore::_exec_media(const CuePtr& cue, Execution& ex, const RunCtx& ctx,
                               const std::shared_ptr<MediaEngine>& moteur, const char* famille, bool duree) {
  if (!moteur) {
    moteur_absent(cue, famille, ctx);
    return;
  }
  CueCallback on_duration;
  if (duree) {
    // The engine may keep this callback for a while. A weak pointer avoids a cycle, as the core
    // owns the engines, and makes a late call do nothing once the core is gone.
    on_duration = [faible = weak_from_this()](const CuePtr&) {
      if (auto core = faible.lock()) core->_notify();
    };
  }
  // The lambda captures locals by reference, so it must be run before this call returns and never
  // be stored. on_duration is empty when duree is false.
  _lancer_et_attendre(cue, ex, ctx,
                      [&](CueCallback on_finish) { moteur->play(cue, std::move(on_finish), on_duration); });
}

void PlaybackCore::_exec_audio(const CuePtr& cue, Execution& ex, const RunCtx& ctx) {
  const auto* audio = dynamic_cast<const AudioCue*>(cue.get());
  // The cue's fields are tested before the engine slot, so an incomplete cue ends in ERROR without
  // the missing-engine warning.
  if (!audio || audio->file_path.empty()) return en_erreur(cue, ctx);
  _exec_media(cue, ex, ctx, engines.audio, "audio", false);
}

void PlaybackCore::_exec_image(const CuePtr& cue, Execution& ex, const RunCtx& ctx) {
  const auto* image = dynamic_cast<const ImageCue*>(cue.get());
  if (!image || image->surface_id.empty() || image->file_path.empty()) return en_erreur(cue, ctx);
  _exec_media(cue, ex, ctx, engines.image, "image", false);
}

void PlaybackCore::_exec_text(const CuePtr& cue, Execution& ex, const RunCtx& ctx) {
  const auto* texte = dynamic_cast<const TextCue*>(cue.get());
  if (!texte || texte->surface_id.empty()) return en_erreur(cue, ctx);
  _exec_media(cue, ex, ctx, engines.text, "texte", false);
}

void PlaybackCore::_exec_inaudio(const CuePtr& cue, Execution& ex, const RunCtx& ctx) {
  const auto* entree = dynamic_cast<const InAudioCue*>(cue.get());
  if (!entree || entree->input_id.empty()) return en_erreur(cue, ctx);
  _exec_media(cue, ex, ctx, engines.inaudio, "entrée audio", false);
}

void PlaybackCore::_exec_invideo(const CuePtr& cue, Execution& ex, const RunCtx& ctx) {
  const auto* entree = dynamic_cast<const InVideoCue*>(cue.get());
  if (!entree || entree->surface_id.empty() || entree->input_id.empty()) return en_erreur(cue, ctx);
  _exec_media(cue, ex, ctx, engines.invideo, "entrée vidéo", false);
}

void PlaybackCore::_exec_video(const CuePtr& cue, Execution& ex, const RunCtx& ctx) {
  const auto* video = dynamic_cast<const VideoCue*>(cue.get());
  if (!video || video->surface_id.empty()) return en_erreur(cue, ctx);
  // Passes true, so observers are notified again when the engine reports the duration.
  _exec_media(cue, ex, ctx, engines.video, "vidéo", true);
}

void PlaybackCore::_exec_commande(const CuePtr& cue, const std::shared_ptr<CommandEngine>& moteur, const char* famille,
                                  const RunCtx& ctx) {
  if (!moteur) return moteur_absent(cue, famille, ctx);
  // Sent on this thread: a send can block, so no lock of the engine is held across it.
  if (!vivant(ctx)) return;
  moteur->send(cue);
  _notify();
}

void PlaybackCore::_exec_reseau(const CuePtr& cue, const std::shared_ptr<NetworkEngine>& moteur, const char* famille,
                                bool rappel, const RunCtx& ctx) {
  if (!moteur) return moteur_absent(cue, famille, ctx);
  CueCallback on_done;
  if (rappel) {
    on_done = [faible = weak_from_this()](const CuePtr&) {
      if (auto core = faible.lock()) core->_notify();
    };
  }
  {
    // Shared, so several network cues can send at once. While it is held nobody can take the gate
    // exclusively, which makes the liveness test and the send one step for such a holder; testing
    // before locking would lose that.
    std::shared_lock porte(porte_lancement);
    if (!vivant(ctx)) return;
    moteur->send(cue, std::move(on_done));
  }
  // Called after the gate is released, so observers never run while this thread holds it.
  _notify();
}

}  // namespace tvx
