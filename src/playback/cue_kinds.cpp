/*
 * Describes how each cue type is run, as a table with one row per CueType that cue_kind looks up.
 * A row holds plain function pointers: which engine of the set plays the cue, what the cue needs
 * before it may start, how it is readied ahead, or which control step carries it out. The small
 * functions come first, the row builders put them together, and make_table fills the array once,
 * on first use. After that the table is constant, and a cue's own state is passed in at each call.
 */
#include "playback/cue_kinds.h"

#include <array>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "playback/engine_core.h"

namespace tvx {
namespace {

// ---- engines of each family

std::shared_ptr<MediaEngine> audio_engine(const EngineSet& e) { return e.audio; }
// These accessors give the members of a family one common signature, so that a row can store any
// of them. The set is read at the call, not when the table is built, and an engine that is missing
// comes out as a null pointer.
std::shared_ptr<MediaEngine> video_engine(const EngineSet& e) { return e.video; }
std::shared_ptr<MediaEngine> image_engine(const EngineSet& e) { return e.image; }
std::shared_ptr<MediaEngine> invideo_engine(const EngineSet& e) { return e.invideo; }
std::shared_ptr<MediaEngine> inaudio_engine(const EngineSet& e) { return e.inaudio; }
std::shared_ptr<MediaEngine> text_engine(const EngineSet& e) { return e.text; }
std::shared_ptr<CommandEngine> midi_engine(const EngineSet& e) { return e.midi; }
std::shared_ptr<CommandEngine> osc_engine(const EngineSet& e) { return e.osc; }
std::shared_ptr<NetworkEngine> pjlink_engine(const EngineSet& e) { return e.pjlink; }
std::shared_ptr<NetworkEngine> http_engine(const EngineSet& e) { return e.http; }
std::shared_ptr<NetworkEngine> visca_engine(const EngineSet& e) { return e.visca; }
std::shared_ptr<NetworkEngine> onvif_engine(const EngineSet& e) { return e.onvif; }
std::shared_ptr<NetworkEngine> tcp_udp_engine(const EngineSet& e) { return e.tcp_udp; }
std::shared_ptr<NetworkEngine> mqtt_engine(const EngineSet& e) { return e.mqtt; }
// The seekers return the same engines as PausableEngine. They are separate functions because a
// function pointer's return type has to match exactly.
std::shared_ptr<PausableEngine> audio_seeker(const EngineSet& e) { return e.audio; }
std::shared_ptr<PausableEngine> video_seeker(const EngineSet& e) { return e.video; }

// ---- what each kind needs to start

bool audio_can_start(const Cue& cue) {
  const auto* audio = dynamic_cast<const AudioCue*>(&cue);
  return audio && !audio->file_path.empty();
}
// Asks for a surface but not for a file, unlike the image check. The STREAM row uses it too.
bool video_can_start(const Cue& cue) {
  const auto* video = dynamic_cast<const VideoCue*>(&cue);
  return video && !video->surface_id.empty();
}
// Needs both a place to show the picture and a file to read; a cue of another class fails the cast
// and can't start.
bool image_can_start(const Cue& cue) {
  const auto* image = dynamic_cast<const ImageCue*>(&cue);
  return image && !image->surface_id.empty() && !image->file_path.empty();
}
bool text_can_start(const Cue& cue) {
  const auto* text = dynamic_cast<const TextCue*>(&cue);
  return text && !text->surface_id.empty();
}
bool inaudio_can_start(const Cue& cue) {
  const auto* input = dynamic_cast<const InAudioCue*>(&cue);
  return input && !input->input_id.empty();
}
// A video input needs a surface as well as a source, where an audio input needs just the source.
bool invideo_can_start(const Cue& cue) {
  const auto* input = dynamic_cast<const InVideoCue*>(&cue);
  return input && !input->surface_id.empty() && !input->input_id.empty();
}
bool fade_can_start(const Cue& cue) {
  const auto* fade = dynamic_cast<const FadeCue*>(&cue);
  return fade && !fade->target_cue_id.empty();
}

// ---- readying under the playhead, readiness of a late player

void prepare_audio(const CuePtr& cue, const EngineSet& e) {
  const auto* audio = dynamic_cast<const AudioCue*>(cue.get());
  // Readying is optional work: without a path or an engine it is skipped and nothing is reported.
  if (audio && !audio->file_path.empty() && e.audio) e.audio->preload(audio->file_path);
}
void prepare_video(const CuePtr& cue, const EngineSet& e) {
  const auto* video = dynamic_cast<const VideoCue*>(cue.get());
  // The engine gets the live cue together with a snapshot taken at this moment.
  if (video && !video->file_path.empty() && e.video) e.video->preload_video(cue, cue->snapshot());
}
// Decoded ahead, at the size its surface shows it: the GO only puts the picture up.
void prepare_image(const CuePtr& cue, const EngineSet& e) {
  const auto* image = dynamic_cast<const ImageCue*>(cue.get());
  if (image && !image->file_path.empty() && e.image) e.image->prepare(cue, cue->snapshot());
}
// Without an audio engine the answer is "not ready", never a null access.
bool audio_player_ready(const Cue& cue, const EngineSet& e) { return e.audio && e.audio->player_ready(cue.id); }
// A video is ready once it plays and knows its position.
bool video_player_ready(const Cue& cue, const EngineSet&) {
  // Read from the cue itself, so the engine set is not needed. A negative position means not yet
  // known: -1.0 is not ready, 0.0 is.
  const auto* video = dynamic_cast<const VideoCue*>(&cue);
  return video && cue.status.load() == CueStatus::PLAYING && video->_play_position_sec.load() >= 0.0;
}

// ---- control cues

void group_step(PlaybackCore& c, const CuePtr& cue, const CueSnapshot& saved, Execution&, const RunCtx& ctx,
                std::optional<ChaineTemps>&, const std::optional<ChaineTemps>&) {
  // The steps share the ControlStep signature, so parameters a step has no use for stay unnamed.
  c.control()._exec_group(cue, saved, ctx);
}
void fade_step(PlaybackCore& c, const CuePtr& cue, const CueSnapshot& saved, Execution&, const RunCtx& ctx,
               std::optional<ChaineTemps>&, const std::optional<ChaineTemps>&) {
  // Fades have their own component; the other steps go to control().
  c.fades()._exec_fade(cue, saved, ctx);
}
void stop_step(PlaybackCore& c, const CuePtr& cue, const CueSnapshot& saved, Execution&, const RunCtx& ctx,
               std::optional<ChaineTemps>&, const std::optional<ChaineTemps>&) {
  c.control()._exec_stop(cue, saved, ctx);
}
void wait_step(PlaybackCore& c, const CuePtr& cue, const CueSnapshot& saved, Execution&, const RunCtx& ctx,
               std::optional<ChaineTemps>& ancre, const std::optional<ChaineTemps>& base) {
  // The one step that uses the chain: it hands base to the wait and stores the returned end in
  // ancre, so what follows can count from the planned end of the wait instead of the time it woke
  // up.
  ancre = c.control()._exec_wait(cue, saved, base, ctx);
}
void goto_step(PlaybackCore& c, const CuePtr& cue, const CueSnapshot& saved, Execution&, const RunCtx& ctx,
               std::optional<ChaineTemps>&, const std::optional<ChaineTemps>&) {
  c.control()._exec_goto(cue, saved, ctx);
}
void play_step(PlaybackCore& c, const CuePtr& cue, const CueSnapshot& saved, Execution&, const RunCtx& ctx,
               std::optional<ChaineTemps>&, const std::optional<ChaineTemps>&) {
  c.control()._exec_play(cue, saved, ctx);
}
void pause_step(PlaybackCore& c, const CuePtr& cue, const CueSnapshot& saved, Execution&, const RunCtx& ctx,
                std::optional<ChaineTemps>&, const std::optional<ChaineTemps>&) {
  c.control()._exec_pause_cue(cue, saved, ctx);
}

// ---- the rows

CueKind media_row(const char* family, std::shared_ptr<MediaEngine> (*engine)(const EngineSet&),
                  bool (*can_start)(const Cue&), FadeAdapter fade = {}) {
  // Sets what media kinds have in common. Ending, prepare and reports_duration keep their defaults
  // until make_table changes them.
  CueKind k;
  k.launch = Launch::MEDIA;
  k.family = family;
  k.media = engine;
  k.can_start = can_start;
  k.fade = fade;
  return k;
}
CueKind command_row(const char* family, std::shared_ptr<CommandEngine> (*engine)(const EngineSet&)) {
  CueKind k;
  k.launch = Launch::COMMAND;
  k.family = family;
  k.command = engine;
  return k;
}
CueKind network_row(const char* family, std::shared_ptr<NetworkEngine> (*engine)(const EngineSet&), bool calls_back) {
  CueKind k;
  k.launch = Launch::NETWORK;
  k.family = family;
  k.network = engine;
  // Chosen by each row: true for HTTP, TCP/UDP and MQTT, false for PJLink, VISCA and ONVIF.
  k.calls_back = calls_back;
  return k;
}
CueKind control_row(ControlStep step, bool (*can_start)(const Cue&) = nullptr) {
  CueKind k;
  k.launch = Launch::CONTROL;
  k.control = step;
  // Stays null for a control cue without a start condition, so callers must test the pointer
  // before calling it.
  k.can_start = can_start;
  return k;
}

// Taken from the enum's list of values, so a new type enlarges the table by itself, but its row
// stays at the defaults until make_table fills it.
constexpr std::size_t KIND_COUNT = EnumValues<CueType>::values.size();

std::array<CueKind, KIND_COUNT> make_table() {
  std::array<CueKind, KIND_COUNT> t{};
  // The enum value is the index, without a bounds check. The values must therefore run from 0 to
  // KIND_COUNT - 1 with no gaps.
  auto row = [&t](CueType type) -> CueKind& { return t[static_cast<std::size_t>(type)]; };

  row(CueType::AUDIO) = media_row("audio", audio_engine, audio_can_start,
                               {FadeSound::AUDIO, FadeRate::AUDIO, FadePicture::NONE});
  // Single fields are set after the row is assigned; the other way round, the assignment would
  // wipe them.
  row(CueType::AUDIO).ending = Ending::MEDIA;
  row(CueType::AUDIO).prepare = prepare_audio;

  row(CueType::VIDEO) = media_row("vidéo", video_engine, video_can_start,
                               {FadeSound::VIDEO, FadeRate::VIDEO, FadePicture::MOVING});
  row(CueType::VIDEO).reports_duration = true;
  row(CueType::VIDEO).ending = Ending::MEDIA;
  row(CueType::VIDEO).prepare = prepare_video;

  // Shares the engine, start check and preload of VIDEO, but only its picture can be faded, and
  // its ending stays at the default.
  row(CueType::STREAM) = media_row("vidéo", video_engine, video_can_start,
                                {FadeSound::NONE, FadeRate::NONE, FadePicture::MOVING});
  row(CueType::STREAM).reports_duration = true;
  row(CueType::STREAM).prepare = prepare_video;

  row(CueType::IMAGE) = media_row("image", image_engine, image_can_start,
                               {FadeSound::NONE, FadeRate::NONE, FadePicture::STILL});
  row(CueType::IMAGE).prepare = prepare_image;
  row(CueType::IN_VIDEO) = media_row("entrée vidéo", invideo_engine, invideo_can_start,
                                  {FadeSound::LIVE, FadeRate::NONE, FadePicture::STILL});
  row(CueType::IN_AUDIO) = media_row("entrée audio", inaudio_engine, inaudio_can_start,
                                  {FadeSound::LIVE, FadeRate::NONE, FadePicture::NONE});
  // No fade adapter is given, so the default one applies.
  row(CueType::TEXT) = media_row("texte", text_engine, text_can_start);
  row(CueType::TEXT).ending = Ending::DURATION;

  row(CueType::MIDI) = command_row("MIDI", midi_engine);
  row(CueType::OSC) = command_row("OSC", osc_engine);
  row(CueType::PJLINK) = network_row("PJLink", pjlink_engine, false);
  row(CueType::HTTP) = network_row("HTTP", http_engine, true);
  row(CueType::VISCA) = network_row("VISCA", visca_engine, false);
  row(CueType::ONVIF) = network_row("ONVIF", onvif_engine, false);
  row(CueType::TCP_UDP) = network_row("TCP/UDP", tcp_udp_engine, true);
  row(CueType::MQTT) = network_row("MQTT", mqtt_engine, true);

  row(CueType::GROUP) = control_row(group_step);
  row(CueType::GROUP).ending = Ending::DURATION;
  // The only control row with a start condition: a fade without a target id is refused.
  row(CueType::FADE) = control_row(fade_step, fade_can_start);
  row(CueType::STOP) = control_row(stop_step);
  row(CueType::WAIT) = control_row(wait_step);
  row(CueType::GO_TO) = control_row(goto_step);
  row(CueType::PLAY) = control_row(play_step);
  row(CueType::PAUSE) = control_row(pause_step);
  // SEPARATOR: nothing to run.

  // A late media is positioned through the audio engine unless its row says otherwise.
  for (CueKind& k : t) {
    // Written to all rows, control and network ones included, so these two pointers are never
    // null.
    k.player_ready = audio_player_ready;
    k.seeker = audio_seeker;
  }
  // Has to come after the loop, which would otherwise overwrite both fields with the audio
  // versions.
  row(CueType::VIDEO).player_ready = video_player_ready;
  row(CueType::VIDEO).seeker = video_seeker;
  return t;
}

}  // namespace

const CueKind& cue_kind(CueType type) {
  // Built by the first call; C++ makes other threads wait for that, and the returned references
  // stay valid until the program exits.
  static const std::array<CueKind, KIND_COUNT> table = make_table();
  const auto i = static_cast<std::size_t>(type);
  // A value outside the enum, such as KIND_COUNT itself, gets the SEPARATOR row, which has nothing
  // to run. A negative value becomes a huge index in the cast and ends up there too.
  return table[i < table.size() ? i : static_cast<std::size_t>(CueType::SEPARATOR)];
}

}  // namespace tvx
