// The playback engine: the one object through which every transport command reaches
// the running show (GO, a cue started by id, go-to, stops, pauses, play from a
// timeline cursor). Each started cue runs on a worker thread of its own that waits
// out its pre-wait on a cue clock, hands the cue to the engine of its kind, waits
// for its real end, runs its post-wait and chains the next GO.
//
// Threads: the object lives on the GUI thread and its methods are called there (a
// call from another thread is passed to the GUI thread). Cue lists are GUI objects:
// every GO, chained ones included, runs on the GUI thread, so the playhead has one
// writer. Workers, group runners and fades belong to the engine: shutdown() (also
// run by the destructor) stops them and joins them within a bounded wait.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "contract/engine_contract.h"
#include "contract/playback_transport.h"
#include "core/models/cue.h"
#include "core/project.h"
#include "core/settings.h"
#include "playback/horloge_cue.h"
#include "playback/state_observers.h"

namespace tvx {

// A cue that starts later than due by less than this counts as on time.
inline constexpr double RETARD_MIN = 0.25;
// A media started late is never placed closer than this to the end of its span.
inline constexpr double MARGE_FIN = 0.1;
// Unit of the settling pause of play from cursor.
inline constexpr double PAS_ATTENTE_ARRET = 0.05;
// Whether the cue would already be over `retard` seconds after its deadline.
bool deja_termine(const Cue& cue, double retard);
// First step (0 .. pas - 1) of a fade of `duree` seconds in `pas` steps started `retard` seconds late.
int etape_depart_fondu(double retard, double duree, int pas);
// Label of a cue in log lines: "number name", else its id, else "?".
std::string _libelle_cue(const Cue& cue);

// Time source and pacing of one engine; tests shorten them.
struct PlaybackTiming {
  TimeSource maintenant = monotonic_seconds;  // every cue clock, the guard and the paces
  double wait_slice = PAS_ATTENTE;            // longest real sleep of a wait pass (s)
  double ready_step = 0.02;                   // readiness poll of a late media (s)
  double ready_timeout = 3.0;                 // bound on that wait (s of the time source)
  double video_sound_step = 0.05;             // poll for a video's sound before a fade (s)
  int video_sound_tries = 100;                // bound on that poll
  double gui_step_timeout = 0.5;              // real wait for one GUI step of a fade (s)
  double shutdown_timeout = 2.0;              // real bound on joining threads at shutdown (s)
};

class PlaybackCore;

class PlaybackEngine : public QObject, public PlaybackTransport {
  Q_OBJECT

 public:
  // Made on the GUI thread with the shown list and the engines (any slot may be empty).
  // The engines come wired to each other (see make_default_engines). `settings` gives
  // the anti-bounce guard and the Stop All mode; empty: the published machine settings.
  explicit PlaybackEngine(CueListPtr cuelist, EngineSet engines = {}, PlaybackTiming timing = {},
                          SettingsProvider settings = {}, QObject* parent = nullptr);
  ~PlaybackEngine() override;
  PlaybackEngine(const PlaybackEngine&) = delete;
  PlaybackEngine& operator=(const PlaybackEngine&) = delete;

  // The list shown to the operator and driven by GO.
  const CueListPtr& cuelist() const;
  void set_cuelist(CueListPtr cuelist);
  // Every list of the project (the project's own map, which must outlive the engine
  // or be unset); cross-list targets are looked up there.
  CueListMap* all_cuelists() const;
  void set_all_cuelists(CueListMap* cuelists);
  // Any thread: registers an observer called after every change of a cue's status,
  // progress or wait, from whichever thread made it: it must be cheap and safe from
  // any thread. It stays registered while the returned handle lives; the engine stops
  // calling every observer when destroyed.
  [[nodiscard]] Subscription add_state_observer(std::function<void()> observer);

  const std::shared_ptr<AudioEngineContract>& audio() const;
  const std::shared_ptr<CommandEngine>& midi() const;
  const std::shared_ptr<CommandEngine>& osc() const;
  const std::shared_ptr<VideoEngineContract>& video() const;
  const std::shared_ptr<MediaEngine>& image() const;
  const std::shared_ptr<LiveInputEngineContract>& invideo() const;
  const std::shared_ptr<LiveInputEngineContract>& inaudio() const;
  const std::shared_ptr<MediaEngine>& text() const;
  const std::shared_ptr<NetworkEngine>& pjlink() const;
  const std::shared_ptr<NetworkEngine>& http() const;
  const std::shared_ptr<NetworkEngine>& visca() const;
  const std::shared_ptr<NetworkEngine>& onvif() const;
  const std::shared_ptr<NetworkEngine>& tcp_udp() const;
  const std::shared_ptr<NetworkEngine>& mqtt() const;
  // What the engines tell the operator (null when the set has none).
  const std::shared_ptr<EngineNotices>& notices() const;

  // GO on the playhead cue of the shown list. `manuel` false skips the anti-bounce
  // guard; `chaine` is the anchor the started cue counts its pre-wait from.
  void go() override;
  void go(bool manuel, std::optional<ChaineTemps> chaine = std::nullopt);
  // Starts the cue on a worker of its own, in the current run, without the playhead.
  void go_cue(const CuePtr& cue) override;
  // The cue the shown list's playhead rests on made ready for its GO, as each GO readies
  // the next one (a video's window with its first picture, an image decoded, a sound
  // read): the show's first GO, or one after a move of the playhead, is then as quick.
  void prepare_playhead();
  // Puts the shown list's playhead on that top-level cue.
  void go_to_cue(const std::string& cue_id);
  void stop_cue(const std::string& cue_id) override;
  void stop_cue(const std::string& cue_id, double fade, const std::string& cuelist_id = "");
  void stop_all() override;
  void stop_all(double fade);
  // Plays the block headed by `cue_id` as if `t` seconds had passed since its GO.
  bool lire_depuis(const std::string& cue_id, double t, bool rejouer_commandes = false);
  void shutdown();
  void pause_all() override;
  void resume_all() override;
  void toggle_pause_all() override;
  void pause_cue(const std::string& cue_id) override;
  void pause_cue(const std::string& cue_id, const std::string& cuelist_id);
  void resume_cue(const std::string& cue_id) override;

  // --- Live changes: an edit made while a cue plays, handed to the engine of the cue's
  // family, which ignores a cue it holds no player for (a paused cue follows too). Any
  // thread unless a line says otherwise; each returns at once. A cue whose family has
  // no such change, or whose engine slot is empty, is ignored.
  // Master and channel levels (dB) of the cue's sound: an audio player, a video's or a
  // stream's soundtrack, a live input's sound. The rate and the effect stay.
  void update_mix(const Cue& cue, double master_db, const OrderedMap<double>& faders);
  // Playback rate of an audio player, or of a video's picture and soundtrack.
  void update_rate(const Cue& cue, double rate);
  // The sound effect of an audio player, or of a video's or a stream's soundtrack.
  void update_effect(const Cue& cue, const EffectChoice& effect);
  // GUI thread: placement, surface, sphere and picture effect of a video, stream, image
  // or live video cue, on its window and its preview's.
  void update_geometry(const CuePtr& cue);
  // GUI thread: a text cue's shown text drawn again from its fields.
  void refresh(const CuePtr& cue);
  // GUI thread: a video or stream cue played as it is now in its preview window; and
  // the end of that preview.
  void preview(const CuePtr& cue);
  void stop_preview(const Cue& cue);
  // Every running player of that live video input takes the new audio-video offset.
  void apply_av_offset_for_input(const std::string& input_id, int offset_ms);
  // The configured sound outputs open in the background and stay open between cues.
  void open_persistent_streams();

  // Ids of the cues counting their pre-wait now (any thread).
  std::set<std::string> cues_en_prewait() const;
  // The cues this engine started that may still be playing, loading or paused: every
  // cue that is, among others (any thread).
  CueVector started_cues();
  // The current run: Stop All, play from cursor and shutdown each begin a new one.
  std::uint64_t generation() const;
  const PlaybackTiming& timing() const;

 private:
  std::shared_ptr<PlaybackCore> core_;
};

}  // namespace tvx
