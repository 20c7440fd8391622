// The engine contract: everything the playback engine asks of the engines that play
// cues. The audio, video, image, text, live-input, MIDI, OSC and network engines
// implement these interfaces; a slot left empty makes its cues fail as a failed
// dispatch does (status "error", logged).
//
// Threads: unless a line says otherwise, every operation may be called from any
// thread (the GUI thread, a cue worker, a fade thread) and returns at once.
//
// Cues: an engine is given the cue twice. The snapshot (`saved`, taken on the GUI
// thread at GO) is where it reads every saved field: file, trim, levels, patch,
// effect, addresses, messages. The live cue is only for its runtime fields (status,
// progress, loops, the learnt file length, a device report) and for the volume
// envelope, an immutable snapshot the cue swaps whole. An edit made while the cue
// plays reaches its player only through an update call below, never by a re-read.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/models/cue.h"
#include "contract/engine_notices.h"
#include "core/models/ordered_map.h"

namespace tvx {

// Callbacks of the engines, each called with the live cue from any thread; the
// playback engine's never wait (they set a flag, post to the GUI thread or start a
// thread of their own, and ask for a refresh).
// A media player has really ended (its end, a stop, a replacement, a failure).
using FinishCallback = std::function<void(const CuePtr&)>;
// A media's length became known (the live cue's _file_duration holds it).
using DurationCallback = std::function<void(const CuePtr&)>;
// A network exchange has ended and the live cue's status (and report) are written.
using DoneCallback = std::function<void(const CuePtr&)>;

// What a player applies now: master and patch-channel levels in dB, playback rate.
struct MixLevels {
  double master_db = 0.0;
  OrderedMap<double> faders;  // patch channel "1".."10" to dB
  double rate = 1.0;
};

// The effect of a cue's audio player.
struct EffectChoice {
  bool afx_enabled = false;
  std::string afx_type = "none";
  OrderedMap<double> afx_params;

  friend bool operator==(const EffectChoice&, const EffectChoice&) = default;
};

// Picture fields of a cue on its output window; each takes effect at the next repaint.
struct PictureFields {
  bool fullscreen = false;
  double opacity = 1.0;  // 0 to 1
  double scale_x = 100.0;  // percent
  double scale_y = 100.0;
  int pos_x = 0;  // pixels
  int pos_y = 0;
  double rot_x = 0.0;  // degrees
  double rot_y = 0.0;
  double rot_z = 0.0;
  bool fx_enabled = false;
  std::string fx_type = "none";
  OrderedMap<double> fx_params;  // "amount" is the one fades move
};

// The output window of one playing cue, as fades and Stop All see it.
// Threads: GUI thread only (implementations check it with assert_gui_thread). The
// engine that owns the window keeps it alive while a caller holds it; a closed window
// ignores what it is given.
class PictureTarget {
 public:
  virtual ~PictureTarget();
  virtual PictureFields picture() const = 0;
  // Takes the fields whole and schedules a repaint.
  virtual void set_picture(const PictureFields& fields) = 0;
  // Computes a still picture again with the current effect settings (a video picks them up itself).
  virtual void refresh_fx() = 0;
  // Playback rate of the window's media player; 0.0 when it has none.
  virtual double media_rate() const = 0;
};

// What the preview monitor asks of an engine whose players show pictures
// (contract/previewed_engine.h).
class PreviewedEngine;

// A media engine keeps one player per cue id.
class MediaEngine {
 public:
  virtual ~MediaEngine();

  // Stops any player the engine still has for the same id, starts a new one from
  // `saved` and returns without waiting for the media. Calls on_finish(cue) exactly
  // once when that player has really ended, whatever the reason (its end, a stop, a
  // replacement, a failure, no output route), from any thread, possibly before play
  // returns. on_duration (may be empty) is called when the media's length becomes known.
  virtual void play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
                    DurationCallback on_duration) = 0;
  // As play, for a cue that its predecessor's end started (an auto-follow with no
  // post-wait): where the engine can, its sound starts on the very frame where the
  // sound ending on the same output ends, so that a chain neither gaps nor drifts.
  // Every other start goes through play and is heard from the output's next block.
  virtual void play_following(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
                              DurationCallback on_duration) {
    play(cue, saved, std::move(on_finish), std::move(on_duration));
  }
  // Readies, in the background, what the cue's next GO needs (a picture decoded ahead)
  // and returns at once; a GO that finds nothing ready, or a cue changed since, plays
  // as without it. The engines with nothing to ready ignore it.
  virtual void prepare(const CuePtr& cue, const CueSnapshot& saved);
  // Removes and stops the cue's player; an id without a player is ignored. Only the
  // audio engine uses `fade` (seconds of fade-out); a text leaves with its own fade-out.
  virtual void stop(const std::string& cue_id, double fade) = 0;
  // Every player: the audio engine fades over `fade`, the others stop at once.
  virtual void stop_all(double fade) = 0;
  // A fading Stop All that fades this player's pictures out fades its sound over the
  // same `seconds` (a video's soundtrack), so the sound is not cut at the fade's end.
  // Any thread; an id without a player, or without sound, is ignored.
  virtual void fade_out_sound(const std::string& cue_id, double seconds);
  // The ids the engine keeps players for now (a copy).
  virtual std::vector<std::string> player_ids() const = 0;
  // GUI thread: the output window of the cue's player; null without player or window.
  virtual std::shared_ptr<PictureTarget> picture_target(const std::string& cue_id);
  // GUI thread (it reads the edited cue's fields): the cue's placement, surface, sphere
  // and picture effect as edited now, on the window of its player and of its preview.
  // An id without a player is ignored; so do the engines without pictures.
  virtual void update_geometry(const CuePtr& cue);
  // GUI thread (it reads the edited cue's fields): the content the cue's player shows,
  // drawn again from its edited fields (a text's words, font and colours). An id without
  // a player is ignored; so do the engines whose content is not drawn from the cue.
  virtual void refresh(const CuePtr& cue);
  // Stops everything and releases what the engine keeps open between cues.
  virtual void shutdown();
  // The engine as the preview monitor reaches it, alive as long as the engine; null
  // for the engines whose players show no picture.
  virtual PreviewedEngine* previewed();
};

// Audio and video players pause, resume and seek; an id without a player is ignored.
class PausableEngine : public MediaEngine {
 public:
  virtual void pause(const std::string& cue_id) = 0;
  virtual void resume(const std::string& cue_id) = 0;
  // Moves the player to `t_seconds` of source-file time.
  virtual void seek(const std::string& cue_id, double t_seconds) = 0;
};

// An output the operator must hear of: lost, or wanted and not opening.
struct OutputAlert {
  std::string output;  // the names the settings give it ("Sortie LR"), or empty
  std::string device;  // the device as the sound library names it ("system, JACK"), or its index
  int channels = 0;
  bool lost = false;   // it played, then stopped; false: it has not opened yet
  std::string reason;  // why it does not open, when known
  friend bool operator==(const OutputAlert&, const OutputAlert&) = default;
};

class AudioEngineContract : public PausableEngine {
 public:
  // New levels for the cue's player at once. Levels only: the player keeps its current rate.
  virtual void update_faders(const std::string& cue_id, double master_db, const OrderedMap<double>& faders) = 0;
  virtual void update_rate(const std::string& cue_id, double rate) = 0;
  // A new effect (or effect settings) for the cue's player; levels and rate stay.
  virtual void update_effect(const std::string& cue_id, const EffectChoice& effect) = 0;
  // What the cue's player applies now; nullopt without a player.
  virtual std::optional<MixLevels> levels(const std::string& cue_id) const = 0;
  // Whether the cue's player has opened its output streams (a seek can land).
  virtual bool player_ready(const std::string& cue_id) const = 0;
  // Decodes the file into the cache in the background.
  virtual void preload(const std::string& file_path) = 0;
  // Any thread, never waits: the outputs lost or not opening now; empty while every
  // output plays.
  virtual std::vector<OutputAlert> output_alerts() const { return {}; }
  // Returns at once: the streams of every configured output open in the background and
  // stay open between cues, so that a GO finds its outputs ready.
  virtual void open_persistent_streams() {}
};

// Where the sound of a playing video stands.
enum class Soundtrack {
  NO_PLAYER,  // the engine has no player for the id
  STARTING,   // the player runs and its sound is not running yet
  RUNNING,    // its sound plays
  NONE,       // the media has no sound: none will come
};

// The soundtrack of every video plays through the audio engine the video engine is
// built with.
class VideoEngineContract : public PausableEngine {
 public:
  // Levels of the soundtrack only: its rate stays.
  virtual void update_video_faders(const std::string& cue_id, double master_db,
                                   const OrderedMap<double>& faders) = 0;
  // Rate of picture and soundtrack; 0 or less reads as 1.0.
  virtual void update_playback_rate(const std::string& cue_id, double rate) = 0;
  // A new effect (or effect settings) for the soundtrack; its levels and rate stay. An
  // id without a player or without sound is ignored.
  virtual void update_video_effect(const std::string& cue_id, const EffectChoice& effect) {
    (void)cue_id;
    (void)effect;
  }
  // Master and channel levels of the soundtrack; (0.0, empty) without player or sound.
  virtual MixLevels get_audio_snapshot(const std::string& cue_id) const = 0;
  virtual Soundtrack soundtrack(const std::string& cue_id) const = 0;
  // Prepares a player for the cue ahead of its GO, from its saved fields.
  virtual void preload_video(const CuePtr& cue, const CueSnapshot& saved) = 0;
  // GUI thread (it copies the edited cue): plays the cue as it is now in a preview
  // window, never full screen, beside its player if it has one; its position and
  // progress go to the cue. A new preview of the cue replaces the last.
  virtual void preview(const CuePtr& cue) { (void)cue; }
  // The cue's preview ends; a cue without one is ignored.
  virtual void stop_preview(const std::string& cue_id) { (void)cue_id; }
};

// Live video and live audio inputs.
class LiveInputEngineContract : public MediaEngine {
 public:
  // New levels for the input's sound; an id without a player or without sound is ignored.
  virtual void update_audio_mix(const std::string& cue_id, double volume_db, const OrderedMap<double>& faders) = 0;
  // Returns at once: every running player of that input (by its id, exactly) takes the
  // new audio-video offset on the GUI thread, without a restart; a positive offset holds
  // the sound back, a negative one the picture. An input that no cue plays is ignored,
  // and so is every input by the live audio engine, whose inputs carry no offset.
  virtual void apply_av_offset_for_input(const std::string& input_id, int offset_ms) {
    (void)input_id;
    (void)offset_ms;
  }
};

// MIDI and OSC output.
class CommandEngine {
 public:
  virtual ~CommandEngine();
  // Sends what `saved` says on the caller's thread and returns when sent; sets the
  // cue's status to "done" or "error", logs its own line, never throws.
  virtual void send(const CuePtr& cue, const CueSnapshot& saved) = 0;
  // The GO's own thread, never waits: sends at once when the cue's destination is open
  // and takes its bytes without waiting, setting the status as send does. False, with
  // nothing sent, when the cue must go through send on a worker.
  virtual bool send_now(const CuePtr& cue, const CueSnapshot& saved) {
    (void)cue;
    (void)saved;
    return false;
  }
  // Closes every port and connection, or drops the cached senders.
  virtual void close_all() = 0;
};

// HTTP, TCP/UDP, MQTT, PJLink, VISCA and ONVIF.
class NetworkEngine {
 public:
  virtual ~NetworkEngine();
  // Starts the exchange `saved` describes on a thread of the engine and returns at
  // once. At its end the cue's status becomes "idle" or "error" (HTTP, TCP/UDP and
  // MQTT fill the cue's report first) and on_done(cue), when given, is called on that
  // thread; the PJLink, VISCA and ONVIF engines take no callback and ignore it.
  virtual void send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done) = 0;
};

// How Stop All, the pauses and shutdown treat one media family.
struct MediaSlot {
  std::shared_ptr<MediaEngine> engine;
  bool fades_itself = false;   // a fading Stop All hands it the fade (audio)
  bool has_pictures = false;   // a fading Stop All fades its windows out, then stops its players
  bool stops_each = false;     // its players leave one by one, each with its own fade-out (text)
  bool has_resources = false;  // shutdown() releases what it keeps open between cues; the others just stop
};

// The engines of one playback engine, one slot per family in creation order. A slot
// may stay empty until the family's engine exists. A new family fills a slot and
// joins the ranges below; the transport walks the ranges.
struct EngineSet {
  std::shared_ptr<AudioEngineContract> audio;
  std::shared_ptr<CommandEngine> midi;
  std::shared_ptr<CommandEngine> osc;
  std::shared_ptr<VideoEngineContract> video;
  std::shared_ptr<MediaEngine> image;
  std::shared_ptr<LiveInputEngineContract> invideo;
  std::shared_ptr<LiveInputEngineContract> inaudio;
  std::shared_ptr<MediaEngine> text;
  std::shared_ptr<NetworkEngine> pjlink;
  std::shared_ptr<NetworkEngine> http;
  std::shared_ptr<NetworkEngine> visca;
  std::shared_ptr<NetworkEngine> onvif;
  std::shared_ptr<NetworkEngine> tcp_udp;
  std::shared_ptr<NetworkEngine> mqtt;
  // What the engines tell the operator; shared by those that post (may be null).
  std::shared_ptr<EngineNotices> notices;
  // GUI thread: closes the test patterns on screen, which Stop All takes down with the
  // cues; how many it closed. Empty: no test pattern can run.
  std::function<std::size_t()> close_test_patterns;

  // The filled media slots, with how the transport treats each.
  std::vector<MediaSlot> media() const;
  // The filled slots whose players pause, resume and seek.
  std::vector<std::shared_ptr<PausableEngine>> pausable() const;
  // The filled MIDI and OSC slots.
  std::vector<std::shared_ptr<CommandEngine>> commands() const;
};

}  // namespace tvx
