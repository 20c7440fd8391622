/*
 * Plays one run of a cue on its own set-up thread, which resolves the routing, obtains the sound,
 * starts one stream per output and waits for them all to end before reporting the run finished.
 * Control calls come from other threads: stop and pause go through the flags in run_, which the
 * streams share, while level, speed and effect changes are recorded in the player and pushed to
 * the streams. mutex_ guards the recorded levels and the stream list, done_mutex_ the count of
 * streams still running, threads_mutex_ the threads. A player is started once and must be held by
 * a shared_ptr, since its threads keep it alive.
 */
#include "audio/audio_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

#include "audio/decode.h"
#include "audio/rt_log.h"
#include "audio/setup.h"
#include "audio/stream_player.h"
#include "audio/video_soundtrack_player.h"
#include "core/logging.h"
#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"
#include "core/settings.h"

namespace tvx {

using namespace std::chrono_literals;

namespace {

// Which run of each cue is its current one: only that run writes the cue's runtime
// fields, so a run that is still ending never overwrites what a newer run wrote. A
// claim lives from a run's start to its end; the run holds the cue alive meanwhile,
// so the cue's address names it.
class CueRuns {
 public:
  // Replaces any earlier claim on the cue. If a run holds 7 and the cue is started again, the new
  // run gets 8 and whatever the first one still tries to write is dropped.
  std::uint64_t claim(const Cue* cue) {
    std::lock_guard lock(mutex_);
    const std::uint64_t generation = ++next_;
    current_[cue] = generation;
    return generation;
  }
  template <class F>
  void write_if_current(const Cue* cue, std::uint64_t generation, F&& write) {
    // The write happens under the lock, so a newer run cannot claim the cue between the check and
    // the write. The callback must therefore stay short and never call back into this class, whose
    // mutex is not recursive.
    std::lock_guard lock(mutex_);
    auto it = current_.find(cue);
    if (it != current_.end() && it->second == generation) write();
  }
  void release(const Cue* cue, std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    auto it = current_.find(cue);
    // An older run that ends late finds a newer generation here and must leave that entry alone,
    // or the newer run would lose its right to write.
    if (it != current_.end() && it->second == generation) current_.erase(it);
  }

 private:
  std::mutex mutex_;
  std::map<const Cue*, std::uint64_t> current_;
  std::uint64_t next_ = 0;
};

CueRuns& cue_runs() {
  static CueRuns* runs = new CueRuns();  // outlives every player thread
  return *runs;
}

audio_effects::EffectSettings settings_of(const EffectChoice& choice) {
  return audio_effects::EffectSettings::from_cue(choice.afx_enabled, choice.afx_type, choice.afx_params);
}

}  // namespace

// Falls back to the routing without settings when there is no provider, when it throws or when it
// returns null. An exception from the routing itself does reach the caller: it ends a set-up in
// error, while a mix change keeps the channel gains it had.
std::vector<RoutingConfig> AudioServices::resolve(const RoutingInput& input) const {
  if (settings) {
    std::shared_ptr<const SettingsValues> values;
    try {
      values = settings();
    } catch (...) {
    }
    if (values) return _resolve_routing(input, *values);
  }
  return _resolve_routing(input);
}

// Levels, speed, effect and file come from the saved snapshot; cue_ is the live object that
// receives status and progress. Flags given in the options are shared with whoever supplied them,
// so a stop or pause set there acts on this run too.
AudioPlayer::AudioPlayer(CuePtr cue, CueSnapshot saved, std::shared_ptr<const AudioServices> services,
                         Options options)
    : cue_(std::move(cue)),
      saved_(std::move(saved)),
      services_(std::move(services)),
      options_(std::move(options)),
      run_(options_.run ? options_.run : std::make_shared<RunFlags>()) {
  if (const auto* mixer = dynamic_cast<const MixerFields*>(saved_.get())) {
    current_volume_ = mixer->volume;
    current_faders_ = mixer->faders;
  }
  current_rate_ = rate_of_cue();
  current_effect_ = effect_of_cue();
  effect_ = std::make_shared<audio_effects::EffectControl>(settings_of(current_effect_));
}

AudioPlayer::AudioPlayer(CuePtr cue, CueSnapshot saved, std::shared_ptr<const AudioServices> services)
    : AudioPlayer(std::move(cue), std::move(saved), std::move(services), Options{}) {}

AudioPlayer::~AudioPlayer() = default;

bool AudioPlayer::_is_video_file(std::string_view file_path) { return is_video_file(file_path); }

EffectChoice AudioPlayer::effect_of_cue() const {
  EffectChoice choice;
  if (const auto* fx = dynamic_cast<const AudioEffectFields*>(saved_.get())) {
    choice.afx_enabled = fx->afx_enabled;
    choice.afx_type = fx->afx_type;
    choice.afx_params = fx->afx_params;
  }
  return choice;
}

// Read from the saved snapshot, so an edit to the live cue does not change it. A cue without media
// fields runs at 1.0.
double AudioPlayer::rate_of_cue() const {
  const auto* media = dynamic_cast<const MediaFileFields*>(saved_.get());
  return media ? live_rate(media->playback_rate) : 1.0;
}

// A soundtrack run never claims the cue, so it must not touch its fields either. For other runs
// the write is silently dropped once a newer run has claimed the cue.
template <class F>
void AudioPlayer::write_cue(F&& write) {
  if (options_.soundtrack) return;
  cue_runs().write_if_current(cue_.get(), generation_, std::forward<F>(write));
}

void AudioPlayer::start() {
  if (started_.exchange(true)) return;
  run_->stop.store(false);
  run_->pause.store(false);
  // Claimed before the thread exists, so the set-up's first write already carries a valid
  // generation and an older run of the cue is shut out from this point.
  if (!options_.soundtrack) generation_ = cue_runs().claim(cue_.get());
  std::lock_guard lock(threads_mutex_);
  setup_thread_ = OwnedThread([self = shared_from_this()] { self->_setup(); });
}

// ------------------------------------------------------------------ set-up

struct AudioPlayer::Material {
  bool video = false;
  int samplerate = 48000;
  std::optional<MemorySpan> span;
};

// Returns true once all the streams have ended, false after marking the cue BROKEN; other failures
// are thrown to _setup. Streams are added to the caller's list as they start, so that after an
// exception _setup still knows which ones to stop and wait for.
bool AudioPlayer::run_setup(std::vector<std::shared_ptr<CueStream>>& started) {
  const auto* media = dynamic_cast<const MediaFileFields*>(saved_.get());
  const auto* audio_cue = dynamic_cast<const AudioCue*>(saved_.get());
  const std::string file_path = media ? media->file_path : std::string();
  const bool is_video = !file_path.empty() && _is_video_file(file_path);

  double master_db;
  OrderedMap<double> faders;
  double rate;
  {
    // Copied out so that the slow part, routing and decoding, runs without the lock and control
    // calls are not held up by it.
    std::lock_guard lock(mutex_);
    master_db = current_volume_;
    faders = current_faders_;
    rate = current_rate_;
  }
  const std::vector<RoutingConfig> configs = services_->resolve(routing_input(*saved_, master_db, faders));
  if (configs.empty()) {
    write_cue([&] { cue_->status = CueStatus::BROKEN; });
    return false;
  }
  const double start_time = media ? media->start_time : 0.0;

  // What every stream of the run shares; each gets its own device's routing.
  CueStreamParams common;
  common.master_lin = db_to_linear(master_db);
  common.rate = rate;
  common.loop = media && media->loop;
  common.loop_count = media ? media->loop_count : 0;
  common.run = run_;
  // The player holds its streams, so a strong reference in their callback would form a cycle that
  // keeps both alive.
  common.on_done = [weak = weak_from_this()] {
    if (auto self = weak.lock()) {
      std::lock_guard lock(self->done_mutex_);
      --self->pending_;
      self->done_cond_.notify_all();
    }
  };
  common.effect = effect_;
  // The envelope is read from the live cue at every block, so an edit is heard at
  // once: it is the one saved field published whole, as an immutable snapshot.
  if (const auto* live = dynamic_cast<const MediaFileFields*>(cue_.get())) {
    // The captured owner keeps the cue alive for as long as a stream may call this, since the
    // other capture is a bare pointer into it.
    common.env = [owner = cue_, live] { return live->volume_env.get(); };
  }
  common.backend = services_->backend;
  common.counters = services_->counters;
  common.audio_available = services_->sound_available();

  std::vector<std::shared_ptr<CueStream>> streams;
  if (is_video) {
    write_cue([&] { cue_->status = CueStatus::LOADING; });
    const int sr = services_->video_samplerate ? services_->video_samplerate(file_path)
                                               : _get_video_samplerate(file_path);
    for (const RoutingConfig& config : configs) {
      StreamPlayerStreaming::Params params(common);
      params.config = config;
      params.file_path = file_path;
      params.samplerate = sr;
      params.start_time = std::max(0.0, start_time);
      params.end_time = media->end_time;
      if (audio_cue) {
        params.fade_in = audio_cue->fade_in;
        params.fade_out = audio_cue->fade_out;
      }
      streams.push_back(std::make_shared<StreamPlayerStreaming>(std::move(params)));
    }
  } else {
    DecodedAudioPtr decoded = options_.preloaded;
    if (!decoded) {
      write_cue([&] { cue_->status = CueStatus::LOADING; });
      if (file_path.empty()) {
        write_cue([&] { cue_->status = CueStatus::BROKEN; });
        return false;
      }
      // The address of the stop flag goes with the read, so a stop can be noticed during a long
      // decode.
      decoded = services_->reader ? services_->reader(file_path, &run_->stop, 0) : _read_audio_data(file_path, &run_->stop);
    }
    const int sr = decoded->sample_rate();
    if (auto* fields = dynamic_cast<MediaFileFields*>(cue_.get()); fields && !options_.soundtrack && sr > 0) {
      // Duration of the whole file, before the start and end times are applied: 66150 frames at
      // 44100 Hz give 1.5 s.
      write_cue([&] { fields->_file_duration = static_cast<double>(decoded->frames()) / sr; });
    }
    std::optional<MemorySpan> span =
        select_span(decoded, start_time, media ? media->end_time : -1.0, audio_cue ? audio_cue->fade_in : 0.0,
                    audio_cue ? audio_cue->fade_out : 0.0);
    // Start and end times that leave nothing to play mark the cue as broken instead of opening a
    // stream.
    if (!span) {
      write_cue([&] { cue_->status = CueStatus::BROKEN; });
      return false;
    }
    for (const RoutingConfig& config : configs) {
      std::shared_ptr<WarmStream> warm;
      if (services_->warm) warm = services_->warm->get_warm_stream(config.device, std::max(1, config.total_ch), sr);
      StreamPlayer::Params params(common);
      params.config = config;
      params.span = *span;
      params.warm_stream = std::move(warm);
      streams.push_back(std::make_shared<StreamPlayer>(std::move(params)));
    }
  }

  write_cue([&] { cue_->status = CueStatus::PLAYING; });
  {
    std::lock_guard lock(done_mutex_);
    // Must be set before any stream starts. With two streams, if the first ended before this line
    // the count would go to -1 and then be overwritten with 2, and the wait below would never
    // finish.
    pending_ = static_cast<int>(streams.size());
  }
  {
    // Published and brought to the levels recorded meanwhile in one step, so that a
    // mix change made while the set-up ran is not lost.
    std::lock_guard lock(mutex_);
    streams_ = streams;
    const double volume = current_volume_;
    const OrderedMap<double> recorded = current_faders_;
    // Resolves the routing a second time, because the configurations above were built from levels
    // read before the decoding. Passing the current effect back compares equal, so nothing is
    // published for it.
    apply_mix_locked(volume, recorded, current_effect_, current_rate_);
  }
  for (auto& stream : streams) {
    stream->start();
    // Added only after start() returns, so a stream whose start throws is not in the list that
    // _setup waits for.
    started.push_back(stream);
  }
  write_cue([&] { cue_->_loops_done = 0; });

  // Wait for the end of every stream, copying the progress into the cue meanwhile.
  for (;;) {
    {
      std::unique_lock lock(done_mutex_);
      // Wakes as soon as the last stream reports, otherwise every 100 ms, so the cue's progress is
      // refreshed about ten times a second.
      if (done_cond_.wait_for(lock, 100ms, [&] { return pending_ <= 0; })) break;
    }
    write_cue([&] {
      cue_->_loops_done = run_->loops.load();
      cue_->_play_progress = std::clamp(run_->progress.load(), 0.0, 1.0);
    });
    rt_log_drain();
    if (effect_->take_reset_report()) spdlog::warn("{}", effect_->reset_log_line(saved_->id));
  }
  return true;
}

// Body of the set-up thread. A run that reached its end leaves the cue IDLE, an exception or
// missing sound output leaves ERROR, and a false result keeps the BROKEN already written. The
// finish callback, when set, is called in each of these cases.
void AudioPlayer::_setup() {
  std::vector<std::shared_ptr<CueStream>> started;
  bool failed = false;
  if (!services_->sound_available()) {
    write_cue([&] { cue_->status = CueStatus::ERROR; });
  } else {
    try {
      if (run_setup(started)) {
        write_cue([&] {
          cue_->status = CueStatus::IDLE;
          cue_->_play_progress = 0.0;
          cue_->_loops_done = 0;
        });
      }
    } catch (const std::exception& e) {
      failed = true;
      spdlog::info("{}Setup error: {}", AUDIO_LOG_PREFIX, e.what());
      write_cue([&] { cue_->status = CueStatus::ERROR; });
    } catch (...) {
      failed = true;
      spdlog::info("{}Setup error: erreur inconnue", AUDIO_LOG_PREFIX);
      write_cue([&] { cue_->status = CueStatus::ERROR; });
    }
  }
  // Streams already running when the set-up failed end before the run is reported.
  if (failed && !started.empty()) run_->stop.store(true);
  for (auto& stream : started) stream->wait_finished(2.0);
  // The wait loop leaves before its own drain on the last turn, so what was logged at the very end
  // is collected here.
  rt_log_drain();
  if (effect_->take_reset_report()) spdlog::warn("{}", effect_->reset_log_line(saved_->id));
  // Released before the callback, so this run can no longer write to the cue when its owner
  // reacts, for instance by starting it again. finished_ is also set first, so the callback
  // already sees the run as ended.
  if (!options_.soundtrack) cue_runs().release(cue_.get(), generation_);
  finished_.store(true);
  if (options_.on_finish) {
    try {
      options_.on_finish(cue_);
    } catch (const std::exception& e) {
      spdlog::info("{}on_finish: {}", AUDIO_LOG_PREFIX, e.what());
    } catch (...) {
      spdlog::info("{}on_finish: erreur inconnue", AUDIO_LOG_PREFIX);
    }
  }
}

// ------------------------------------------------------------------ control

void AudioPlayer::stop(double fade) {
  // Written as a negation so that NaN, like zero and negative values, stops at once.
  if (!(fade > 0.0)) {
    run_->stop.store(true);
    return;
  }
  std::lock_guard lock(threads_mutex_);
  // Threads of earlier fades that have already ended are dropped here, so repeated stops do not
  // pile them up.
  std::erase_if(fade_threads_, [](OwnedThread& t) { return t.join_for(0.0); });
  fade_threads_.emplace_back([self = shared_from_this(), fade] { self->_fade_out(fade); });
}

// Lowers the level in a straight line in decibels, about 20 steps a second, down to -60 dB, then
// stops the run. A 2 s fade has 40 steps of 50 ms and 1.5 dB: step 20 is at -30 dB, a factor of
// about 0.032, and the last at 0.001. A fade shorter than 50 ms still gets one step.
void AudioPlayer::_fade_out(double duration) {
  const int steps = std::max(1, static_cast<int>(duration * 20.0));
  const auto dt = std::chrono::duration<double>(duration / steps);
  std::vector<std::pair<std::shared_ptr<CueStream>, float>> snapshot;
  {
    std::lock_guard lock(mutex_);
    // Each step scales the level the stream had when the fade began, so the attenuations do not
    // multiply each other. A level set by a mix change during the fade lasts only until the next
    // step. With no stream published yet, the fade merely delays the stop.
    for (auto& stream : streams_) snapshot.emplace_back(stream, stream->live().master());
  }
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < steps && !run_->stop.load(); ++i) {
    const double att = std::pow(10.0, (-60.0 * (i + 1) / steps) / 20.0);
    for (auto& [stream, master] : snapshot) stream->live().set_master(master * att);
    // Each wake-up is counted from the beginning, so a late step does not lengthen the whole fade.
    std::this_thread::sleep_until(begin + dt * (i + 1));
  }
  // The sound mixed ahead of the device still has to be heard down to the last step.
  double ahead = 0.0;
  for (auto& [stream, master] : snapshot) ahead = std::max(ahead, stream->premix_latency());
  // Waits for the stream with the most sound mixed ahead, but for at most 0.5 s, and gives up as
  // soon as another stop arrives.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::min(ahead, 0.5));
  while (!run_->stop.load() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(2ms);
  run_->stop.store(true);
}

void AudioPlayer::pause() { run_->pause.store(true); }

void AudioPlayer::resume() { run_->pause.store(false); }

void AudioPlayer::seek(double t_seconds) {
  // Works on a copy of the list, so no lock is held while streams seek. Before the set-up has
  // published its streams the list is empty and the request has no effect.
  for (auto& stream : streams()) stream->seek(t_seconds);
}

// A missing effect keeps the current one, but a missing rate goes back to the cue's saved rate,
// not the live one. Callers that want to keep a changed speed have to pass it.
void AudioPlayer::update_mix(double master_db, const OrderedMap<double>& faders, std::optional<EffectChoice> effect,
                             std::optional<double> rate) {
  const double new_rate = rate ? live_rate(*rate) : rate_of_cue();
  std::lock_guard lock(mutex_);
  const EffectChoice choice = effect ? std::move(*effect) : current_effect_;
  apply_mix_locked(master_db, faders, choice, new_rate);
}

// The caller must hold mutex_. Values are recorded even when there are no streams yet, which is
// how a change made during the set-up reaches them once they are published.
void AudioPlayer::apply_mix_locked(double master_db, const OrderedMap<double>& faders, const EffectChoice& effect,
                                   double rate) {
  const audio_effects::EffectSettings fx = settings_of(effect);
  // Only a change is published: a publication makes every channel recompute its
  // coefficients on the render thread, and fades change the levels many times a second.
  if (!(effect == current_effect_)) effect_->publish(fx);
  current_volume_ = master_db;
  current_faders_ = faders;
  current_rate_ = rate;
  current_effect_ = effect;
  const double master_lin = db_to_linear(master_db);
  std::vector<RoutingConfig> configs;
  bool routed = true;
  try {
    configs = services_->resolve(routing_input(*saved_, master_db, faders));
  } catch (...) {
    routed = false;  // levels, effect and speed still change; the channel gains stay
  }
  for (auto& stream : streams_) {
    stream->live().set_master(master_lin);
    stream->live().set_rate(rate);
    if (!routed) continue;
    // Streams are matched to configurations by device. None is opened here, so an output that the
    // new routing adds stays silent for this run.
    auto same_device = [&](const RoutingConfig& c) { return c.device == stream->device(); };
    auto it = std::find_if(configs.begin(), configs.end(), same_device);
    if (it != configs.end()) {
      stream->live().set_routing(*it);
    } else {
      // The routing no longer reaches this stream's device: it plays nothing.
      RoutingConfig silent;
      silent.device = stream->device();
      stream->live().set_routing(silent);
    }
    if (fx.active()) stream->prepare_effect();
  }
  if (!routed || streams_.empty()) return;
  for (const RoutingConfig& config : configs) {
    const bool served = std::any_of(streams_.begin(), streams_.end(),
                                    [&](const auto& stream) { return stream->device() == config.device; });
    // Each unserved output is remembered, so a fade that changes the mix many times a second logs
    // it once per run.
    if (served || std::find(unserved_devices_.begin(), unserved_devices_.end(), config.device) != unserved_devices_.end()) {
      continue;
    }
    unserved_devices_.push_back(config.device);
    spdlog::info("{}Sortie {} atteinte par un changement de mixage de la cue {} : elle n'a pas de flux dans cette "
                 "lecture et reste muette jusqu'au prochain GO",
                 AUDIO_LOG_PREFIX, device_text(config.device), saved_->id);
  }
}

void AudioPlayer::update_rate(double rate) {
  std::lock_guard lock(mutex_);
  // The other levels are passed back as they are, so only the speed changes.
  const double volume = current_volume_;
  const OrderedMap<double> faders = current_faders_;
  const EffectChoice effect = current_effect_;
  apply_mix_locked(volume, faders, effect, live_rate(rate));
}

void AudioPlayer::update_effect(const EffectChoice& effect) {
  std::lock_guard lock(mutex_);
  const double volume = current_volume_;
  const OrderedMap<double> faders = current_faders_;
  apply_mix_locked(volume, faders, effect, current_rate_);
}

// Gives the last recorded levels as one consistent set. A fade-out acts on the streams alone, so
// the volume returned here does not fall with it.
MixLevels AudioPlayer::levels() const {
  std::lock_guard lock(mutex_);
  return MixLevels{current_volume_, current_faders_, current_rate_};
}

// Becomes true when the set-up publishes its streams, just before it starts them.
bool AudioPlayer::streams_ready() const {
  std::lock_guard lock(mutex_);
  return !streams_.empty();
}

std::vector<std::shared_ptr<CueStream>> AudioPlayer::streams() const {
  std::lock_guard lock(mutex_);
  return streams_;
}

// The time given is shared by the set-up thread, the streams and the fades: of 0.5 s, if the
// set-up takes 0.3 s the rest have 0.2 s. Returns true only if all of them ended in time.
bool AudioPlayer::join_for(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  auto left = [&] { return std::max(0.0, std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count()); };
  std::lock_guard lock(threads_mutex_);
  bool all = setup_thread_.join_for(left());
  // The wait stands to the left of the && so that it is still carried out after an earlier one has
  // failed.
  for (auto& stream : streams()) all = stream->wait_finished(left()) && all;
  for (auto& fade : fade_threads_) all = fade.join_for(left()) && all;
  return all;
}

}  // namespace tvx
