/*
 * Builds the table that says, for each CueType, how a cue is launched, on which engine, what it
 * needs to start and how it ends, fades and is positioned when late. Rows hold pointers to the
 * small functions above them, which pick an engine out of an EngineSet, test or preload a cue, or
 * forward a control cue to the part of PlaybackCore that runs it. Four helpers each fill a row for
 * one launch family, and faire_table then sets the fields particular to a type. The table is built
 * on the first call of cue_kind and is constant afterwards.
 */
#include "playback/playback_cue_kinds.h"

#include <array>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "playback/playback_core.h"

namespace tvx {
namespace {

// ---- engines of each family

std::shared_ptr<MediaEngine> moteur_audio(const EngineSet& e) { return e.audio; }
// The engine is looked up in the set passed at each call, not when the table is built, so the
// single static table holds no engine and keeps none alive.
std::shared_ptr<MediaEngine> moteur_video(const EngineSet& e) { return e.video; }
std::shared_ptr<MediaEngine> moteur_image(const EngineSet& e) { return e.image; }
std::shared_ptr<MediaEngine> moteur_invideo(const EngineSet& e) { return e.invideo; }
std::shared_ptr<MediaEngine> moteur_inaudio(const EngineSet& e) { return e.inaudio; }
std::shared_ptr<MediaEngine> moteur_texte(const EngineSet& e) { return e.text; }
std::shared_ptr<CommandEngine> moteur_midi(const EngineSet& e) { return e.midi; }
std::shared_ptr<CommandEngine> moteur_osc(const EngineSet& e) { return e.osc; }
std::shared_ptr<NetworkEngine> moteur_pjlink(const EngineSet& e) { return e.pjlink; }
std::shared_ptr<NetworkEngine> moteur_http(const EngineSet& e) { return e.http; }
std::shared_ptr<NetworkEngine> moteur_visca(const EngineSet& e) { return e.visca; }
std::shared_ptr<NetworkEngine> moteur_onvif(const EngineSet& e) { return e.onvif; }
std::shared_ptr<NetworkEngine> moteur_tcp_udp(const EngineSet& e) { return e.tcp_udp; }
std::shared_ptr<NetworkEngine> moteur_mqtt(const EngineSet& e) { return e.mqtt; }
// The audio and video engines are exposed twice: as MediaEngine for launching, and here as
// PausableEngine, the side used to seek a late media.
std::shared_ptr<PausableEngine> positionneur_audio(const EngineSet& e) { return e.audio; }
std::shared_ptr<PausableEngine> positionneur_video(const EngineSet& e) { return e.video; }

// ---- what each kind needs to start

bool audio_peut_partir(const Cue& cue) {
  // The cast gives null when the object is not of the expected class, so a type tag that disagrees
  // with the object answers false instead of reading a field that is not there. The tests below
  // rely on the same rule.
  const auto* audio = dynamic_cast<const AudioCue*>(&cue);
  return audio && !audio->file_path.empty();
}
bool video_peut_partir(const Cue& cue) {
  // Only the surface is required here, not a file path, unlike for an image; the STREAM row uses
  // this same test.
  const auto* video = dynamic_cast<const VideoCue*>(&cue);
  return video && !video->surface_id.empty();
}
bool image_peut_partir(const Cue& cue) {
  const auto* image = dynamic_cast<const ImageCue*>(&cue);
  return image && !image->surface_id.empty() && !image->file_path.empty();
}
bool texte_peut_partir(const Cue& cue) {
  const auto* texte = dynamic_cast<const TextCue*>(&cue);
  return texte && !texte->surface_id.empty();
}
bool inaudio_peut_partir(const Cue& cue) {
  const auto* entree = dynamic_cast<const InAudioCue*>(&cue);
  return entree && !entree->input_id.empty();
}
bool invideo_peut_partir(const Cue& cue) {
  const auto* entree = dynamic_cast<const InVideoCue*>(&cue);
  return entree && !entree->surface_id.empty() && !entree->input_id.empty();
}
bool fondu_peut_partir(const Cue& cue) {
  // A fade without a target has nothing to act on, so it is refused before its step is called.
  const auto* fondu = dynamic_cast<const FadeCue*>(&cue);
  return fondu && !fondu->target_cue_id.empty();
}

// ---- readying under the playhead, readiness of a late player

void preparer_audio(const CuePtr& cue, const EngineSet& e) {
  const auto* audio = dynamic_cast<const AudioCue*>(cue.get());
  // Readying is optional: with no path or no engine it does nothing and reports nothing.
  if (audio && !audio->file_path.empty() && e.audio) e.audio->preload(audio->file_path);
}
void preparer_video(const CuePtr& cue, const EngineSet& e) {
  const auto* video = dynamic_cast<const VideoCue*>(cue.get());
  // The video engine is handed the whole cue rather than its path, so the CuePtr itself must be
  // passed on. STREAM rows come through here too, and are skipped when file_path is empty.
  if (video && !video->file_path.empty() && e.video) e.video->preload_video(cue);
}
bool lecteur_audio_pret(const Cue& cue, const EngineSet& e) { return e.audio && e.audio->player_ready(cue.id); }
// A video is ready once it plays and knows its position.
bool lecteur_video_pret(const Cue& cue, const EngineSet&) {
  const auto* video = dynamic_cast<const VideoCue*>(&cue);
  // A player that is PLAYING with a position of -1 is still not ready; the seek of a late start
  // waits until the position reaches 0 or more.
  return video && cue.status.load() == CueStatus::PLAYING && video->_play_position_sec.load() >= 0.0;
}

// ---- control cues

void etape_groupe(PlaybackCore& c, const CuePtr& cue, Execution&, const RunCtx& ctx, std::optional<ChaineTemps>&,
                  const std::optional<ChaineTemps>&) {
  // The control steps share one signature so that a single pointer type in the table can hold
  // them; most ignore the execution and the anchors.
  c.control()._exec_group(cue, ctx);
}
void etape_fondu(PlaybackCore& c, const CuePtr& cue, Execution&, const RunCtx& ctx, std::optional<ChaineTemps>&,
                 const std::optional<ChaineTemps>&) {
  c.fades()._exec_fade(cue, ctx);
}
void etape_stop(PlaybackCore& c, const CuePtr& cue, Execution&, const RunCtx& ctx, std::optional<ChaineTemps>&,
                const std::optional<ChaineTemps>&) {
  c.control()._exec_stop(cue, ctx);
}
void etape_attente(PlaybackCore& c, const CuePtr& cue, Execution&, const RunCtx& ctx,
                   std::optional<ChaineTemps>& ancre, const std::optional<ChaineTemps>& base) {
  // The one step that uses `base` and writes `ancre`: the caller's anchor is replaced by the clock
  // and date that _exec_wait returns.
  ancre = c.control()._exec_wait(cue, base, ctx);
}
void etape_goto(PlaybackCore& c, const CuePtr& cue, Execution&, const RunCtx& ctx, std::optional<ChaineTemps>&,
                const std::optional<ChaineTemps>&) {
  c.control()._exec_goto(cue, ctx);
}
void etape_play(PlaybackCore& c, const CuePtr& cue, Execution&, const RunCtx& ctx, std::optional<ChaineTemps>&,
                const std::optional<ChaineTemps>&) {
  c.control()._exec_play(cue, ctx);
}
void etape_pause(PlaybackCore& c, const CuePtr& cue, Execution&, const RunCtx& ctx, std::optional<ChaineTemps>&,
                 const std::optional<ChaineTemps>&) {
  c.control()._exec_pause_cue(cue, ctx);
}

// ---- the rows

CueKind media(const char* famille, std::shared_ptr<MediaEngine> (*moteur)(const EngineSet&),
              bool (*peut_partir)(const Cue&), FadeAdapter fade = {}) {
  // Fields not set here keep the defaults of CueKind; the end, the duration flag and the preload
  // are added by faire_table for the types that need them.
  CueKind k;
  k.launch = Launch::MEDIA;
  k.famille = famille;
  k.media = moteur;
  k.peut_partir = peut_partir;
  k.fade = fade;
  return k;
}
CueKind commande(const char* famille, std::shared_ptr<CommandEngine> (*moteur)(const EngineSet&)) {
  CueKind k;
  k.launch = Launch::COMMAND;
  k.famille = famille;
  k.command = moteur;
  return k;
}
CueKind reseau(const char* famille, std::shared_ptr<NetworkEngine> (*moteur)(const EngineSet&), bool rappel) {
  CueKind k;
  k.launch = Launch::NETWORK;
  k.famille = famille;
  k.network = moteur;
  k.rappel = rappel;
  return k;
}
CueKind controle(ControlStep etape, bool (*peut_partir)(const Cue&) = nullptr) {
  CueKind k;
  k.launch = Launch::CONTROL;
  k.control = etape;
  // Null unless a test is given, and FADE is the only control row that gives one, so the pointer
  // must be checked before it is called.
  k.peut_partir = peut_partir;
  return k;
}

// Rows are found by the numeric value of the enumerator, so CueType has to count from 0 without
// gaps. A value equal to or above this size would make `rang` write past the array.
constexpr std::size_t NB_TYPES = EnumValues<CueType>::values.size();

std::array<CueKind, NB_TYPES> faire_table() {
  // Every type starts with a default row, so one that is not assigned below can still be looked
  // up.
  std::array<CueKind, NB_TYPES> t{};
  auto rang = [&t](CueType type) -> CueKind& { return t[static_cast<std::size_t>(type)]; };

  rang(CueType::AUDIO) = media("audio", moteur_audio, audio_peut_partir,
                               {FadeSound::AUDIO, FadeRate::AUDIO, FadePicture::NONE});
  // Must follow the assignment from media(), which replaces the whole row and would wipe this
  // field. The same order holds for the other rows completed field by field.
  rang(CueType::AUDIO).fin = Ending::MEDIA;
  rang(CueType::AUDIO).preparer = preparer_audio;

  rang(CueType::VIDEO) = media("vidéo", moteur_video, video_peut_partir,
                               {FadeSound::VIDEO, FadeRate::VIDEO, FadePicture::MOVING});
  rang(CueType::VIDEO).duree = true;
  rang(CueType::VIDEO).fin = Ending::MEDIA;
  rang(CueType::VIDEO).preparer = preparer_video;

  // Shares the engine, start test and preload of VIDEO, but sets no ending and fades the picture
  // alone, without sound or rate.
  rang(CueType::STREAM) = media("vidéo", moteur_video, video_peut_partir,
                                {FadeSound::NONE, FadeRate::NONE, FadePicture::MOVING});
  rang(CueType::STREAM).duree = true;
  rang(CueType::STREAM).preparer = preparer_video;

  rang(CueType::IMAGE) = media("image", moteur_image, image_peut_partir,
                               {FadeSound::NONE, FadeRate::NONE, FadePicture::STILL});
  // A live input has sound to fade but no rate, and its picture is handled as a still one.
  rang(CueType::IN_VIDEO) = media("entrée vidéo", moteur_invideo, invideo_peut_partir,
                                  {FadeSound::LIVE, FadeRate::NONE, FadePicture::STILL});
  rang(CueType::IN_AUDIO) = media("entrée audio", moteur_inaudio, inaudio_peut_partir,
                                  {FadeSound::LIVE, FadeRate::NONE, FadePicture::NONE});
  // No fade adapter is passed, so text keeps the default one.
  rang(CueType::TEXT) = media("texte", moteur_texte, texte_peut_partir);
  rang(CueType::TEXT).fin = Ending::DURATION;

  rang(CueType::MIDI) = commande("MIDI", moteur_midi);
  rang(CueType::OSC) = commande("OSC", moteur_osc);
  rang(CueType::PJLINK) = reseau("PJLink", moteur_pjlink, false);
  rang(CueType::HTTP) = reseau("HTTP", moteur_http, true);
  rang(CueType::VISCA) = reseau("VISCA", moteur_visca, false);
  rang(CueType::ONVIF) = reseau("ONVIF", moteur_onvif, false);
  rang(CueType::TCP_UDP) = reseau("TCP/UDP", moteur_tcp_udp, true);
  rang(CueType::MQTT) = reseau("MQTT", moteur_mqtt, true);

  rang(CueType::GROUP) = controle(etape_groupe);
  // A group is dated by its own duration, so a delay that reaches it counts the group as over.
  rang(CueType::GROUP).fin = Ending::DURATION;
  rang(CueType::FADE) = controle(etape_fondu, fondu_peut_partir);
  rang(CueType::STOP) = controle(etape_stop);
  rang(CueType::WAIT) = controle(etape_attente);
  rang(CueType::GO_TO) = controle(etape_goto);
  rang(CueType::PLAY) = controle(etape_play);
  rang(CueType::PAUSE) = controle(etape_pause);
  // SEPARATOR: nothing to run.

  // A late media is positioned through the audio engine unless its row says otherwise.
  for (CueKind& k : t) {
    // Applied to all rows, control and network ones included, so neither pointer is null whatever
    // the type.
    k.lecteur_pret = lecteur_audio_pret;
    k.positionneur = positionneur_audio;
  }
  // Has to stay after the loop, which would otherwise put the audio functions back. Readiness and
  // seeking are changed together, so that the player being polled is the one that is then moved.
  rang(CueType::VIDEO).lecteur_pret = lecteur_video_pret;
  rang(CueType::VIDEO).positionneur = positionneur_video;
  return t;
}

}  // namespace

const CueKind& cue_kind(CueType type) {
  // A local static is initialised once even if several threads make the first call together, and
  // the references handed out stay valid until the program exits.
  static const std::array<CueKind, NB_TYPES> table = faire_table();
  const auto i = static_cast<std::size_t>(type);
  // A value outside the enumeration, such as one cast from a bad number, gets the SEPARATOR row,
  // which runs nothing, instead of reading past the table.
  return table[i < table.size() ? i : static_cast<std::size_t>(CueType::SEPARATOR)];
}

}  // namespace tvx
