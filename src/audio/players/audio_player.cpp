/*
 * Plays one cue on each output its routing reaches, with one voice per output, and reports a
 * single end for the whole run. begin() hands over at once the outputs whose sound is ready and
 * leaves the others to setup_job() on a pool thread, which decodes or streams and then calls
 * hand(). Each output ends once through output_ended(), which counts left_ down; the last one
 * leads to finish(), where the cue's status is written and on_finish is called. Outputs, levels
 * and error flags are shared under mutex_, while stop and pause reach the voices through the flags
 * in run_.
 */
#include "audio/players/audio_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>
#include <utility>

#include "audio/decoding/decode.h"
#include "audio/players/rt_log.h"
#include "audio/backends/setup.h"
#include "audio/players/stream_player.h"
#include "audio/players/video_soundtrack_player.h"
#include "core/logging.h"
#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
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
  // `flag` is raised for the new run and lowered for the run it replaces.
  std::uint64_t claim(const Cue* cue, const std::shared_ptr<std::atomic<bool>>& flag) {
    std::lock_guard lock(mutex_);
    const std::uint64_t generation = ++next_;
    // The first claim of a cue inserts an empty entry here, so its flag may be null and is tested
    // before it is lowered.
    Claim& claim = current_[cue];
    if (claim.flag) claim.flag->store(false);
    claim = Claim{generation, flag};
    flag->store(true);
    return generation;
  }
  // Runs the write only if this generation still holds the cue. If run 7 is replaced by run 8, a
  // late write from 7 finds 8 and does nothing. The write runs under mutex_, which keeps a newer
  // claim from slipping in between the test and the write; it must therefore not call back into
  // this class.
  template <class F>
  void write_if_current(const Cue* cue, std::uint64_t generation, F&& write) {
    std::lock_guard lock(mutex_);
    auto it = current_.find(cue);
    if (it != current_.end() && it->second.generation == generation) write();
  }
  // Removes the claim only if it is still this run's own, so an old run that ends late leaves the
  // newer run's claim and flag as they are.
  void release(const Cue* cue, std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    auto it = current_.find(cue);
    if (it != current_.end() && it->second.generation == generation) {
      it->second.flag->store(false);
      current_.erase(it);
    }
  }

 private:
  struct Claim {
    std::uint64_t generation = 0;
    std::shared_ptr<std::atomic<bool>> flag;
  };
  std::mutex mutex_;
  std::map<const Cue*, Claim> current_;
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

// A provider that throws or gives null falls back to the overload without settings. An exception
// from the routing itself is passed on, and the callers handle it.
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

DecodedAudioPtr AudioServices::cached(const std::string& path, int rate) const {
  return cache ? cache->_get_cached(path, rate) : nullptr;
}

DecodedAudioPtr AudioServices::decode(const std::string& path, int rate, const std::atomic<bool>* cancel) const {
  // With the cache's own reader, through the cache: decoded once for every cue and
  // preload that wants it, and kept.
  if (cache && rate > 0 && !reader) return cache->load_now(path, rate, cancel);
  // Reached with a custom reader, without a cache or with a rate of 0 or less; the result is not
  // stored in the cache here.
  return reader ? reader(path, cancel, rate) : _read_audio_data(path, cancel, rate);
}

AudioPlayer::AudioPlayer(CuePtr cue, CueSnapshot saved, std::shared_ptr<const AudioServices> services,
                         Options options)
    : cue_(std::move(cue)),
      saved_(std::move(saved)),
      services_(std::move(services)),
      options_(std::move(options)),
      run_(options_.run ? options_.run : std::make_shared<RunFlags>()) {
  // Levels start from the saved snapshot, not the live cue, so an edit of the live cue after the
  // snapshot was taken does not change them.
  if (const auto* mixer = dynamic_cast<const MixerFields*>(saved_.get())) {
    current_volume_ = mixer->volume;
    current_faders_ = mixer->faders;
  }
  current_rate_ = rate_of_cue();
  current_effect_ = effect_of_cue();
  effect_ = std::make_shared<audio_effects::EffectControl>(settings_of(current_effect_));
  try {
    current_configs_ = services_->resolve(routing_input(*saved_, current_volume_, current_faders_));
  } catch (...) {
    routed_ = false;  // begin() resolves again and reports the failure
  }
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

double AudioPlayer::rate_of_cue() const {
  const auto* media = dynamic_cast<const MediaFileFields*>(saved_.get());
  return media ? live_rate(media->playback_rate) : 1.0;
}

// Writes to the live cue go through here, so that a soundtrack player writes nothing and a
// replaced run no longer touches the fields of the run that follows it.
template <class F>
void AudioPlayer::write_cue(F&& write) {
  if (options_.soundtrack) return;
  cue_runs().write_if_current(cue_.get(), generation_, std::forward<F>(write));
}

// Works once per player: the exchange makes a second call return at once. The cue is claimed
// before begin(), because the LOADING status written there is dropped for a run that holds no
// claim.
void AudioPlayer::start() {
  if (started_.exchange(true)) return;
  run_->stop.store(false);
  run_->pause.store(false);
  if (!options_.soundtrack) generation_ = cue_runs().claim(cue_.get(), current_);
  try {
    begin();
  } catch (const std::exception& e) {
    spdlog::info("{}Setup error: {}", AUDIO_LOG_PREFIX, e.what());
    std::lock_guard lock(mutex_);
    error_ = true;
    // With left_ at 0 no output end is still to come that would call finish(), for instance when
    // the routing threw before outputs_ was filled, so the end is posted from here.
    if (left_ == 0) post([self = shared_from_this()] { self->finish(); });
  }
}

// ------------------------------------------------------------------ set-up

void AudioPlayer::begin() {
  // Marks the thread that is inside begin(), so that output_ended() can tell when it runs on the
  // caller of start(). The guard below resets the mark on each way out, exceptions included; a
  // default id matches no running thread.
  begin_thread_.store(std::this_thread::get_id());
  struct Done {
    std::atomic<std::thread::id>& id;
    ~Done() { id.store(std::thread::id()); }
  } done{begin_thread_};
  const auto* media = dynamic_cast<const MediaFileFields*>(saved_.get());
  file_path_ = media ? media->file_path : std::string();
  video_ = !file_path_.empty() && _is_video_file(file_path_);
  const std::shared_ptr<OutputDevices>& devices = services_->devices;

  // Ends a run that has no output to wait for: it records the outcome, then posts finish() so that
  // the caller of start() is normally not called back from within its own call.
  auto end_now = [&](Outcome outcome) {
    {
      std::lock_guard lock(mutex_);
      error_ = error_ || outcome == Outcome::ERROR;
      broken_ = broken_ || outcome == Outcome::BROKEN;
    }
    post([self = shared_from_this()] { self->finish(); });
  };
  if (!services_->sound_available()) return end_now(Outcome::ERROR);

  std::vector<std::size_t> served, pending;
  {
    std::lock_guard lock(mutex_);
    if (!routed_) {
      // The routing could not be resolved at construction: once more, to say why.
      current_configs_ = services_->resolve(routing_input(*saved_, current_volume_, current_faders_));
      routed_ = true;
    }
    if (current_configs_.empty()) {
      broken_ = true;
    } else if (!video_ && file_path_.empty()) {
      broken_ = true;
    } else {
      for (const RoutingConfig& config : current_configs_) {
        Output output;
        output.config = config;
        output.key = OutputKey{config.device, std::max(1, config.total_ch)};
        outputs_.push_back(std::move(output));
      }
      // One count per output, set before any voice exists, because a voice can end as soon as it
      // is made.
      left_ = outputs_.size();
    }
  }
  if (outputs_.empty()) return end_now(Outcome::BROKEN);

  // An open output whose decode is cached at its rate plays from its next block.
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    // A rate of 0 sends the output to pending. Video files always take that way, since their sound
    // is streamed by a voice that setup_job() makes.
    const int rate = video_ ? 0 : devices->samplerate(outputs_[i].key);
    DecodedAudioPtr audio;
    if (rate > 0) {
      // Preloaded sound is used only at the output's own rate: a buffer at 44100 is passed over
      // for an output at 48000, and the cache is asked instead.
      audio = options_.preloaded && options_.preloaded->sample_rate() == rate ? options_.preloaded
                                                                                : services_->cached(file_path_, rate);
    }
    if (audio) {
      make_memory_voice(i, audio, rate);
      served.push_back(i);
    } else if (FilePagerPtr pager = rate > 0 && services_->cache ? services_->cache->find_pager(file_path_, rate) : nullptr;
               pager && make_paged_voice(i, pager, rate, true)) {
      served.push_back(i);  // a long file whose head at the cue's start is decoded
    } else {
      pending.push_back(i);
    }
  }
  if (!pending.empty()) {
    // Written before the job is queued: the job may hand over its voices and write PLAYING from
    // another thread at once, and a later LOADING would overwrite that.
    write_cue([&] { cue_->status = CueStatus::LOADING; });
    const bool queued = services_->pool && services_->pool->start("audio-setup",
        [self = shared_from_this(), pending](std::stop_token stop) { self->setup_job(pending, stop); });
    if (!queued) {
      // No thread will ever serve these outputs, so they end in error here; otherwise left_ would
      // not reach 0 and the run would never finish.
      for (std::size_t i : pending) output_ended(i, VoiceEnd::STOPPED, Outcome::ERROR);
    }
  }
  // An output whose span was empty is in this list too, but it has already ended and hand()
  // returns without doing anything.
  for (std::size_t i : served) hand(i);
}

// Serves the outputs in whatever order they open. Each pending output leaves this loop either with
// a voice or through output_ended(), which the count in left_ relies on.
void AudioPlayer::setup_job(std::vector<std::size_t> pending, std::stop_token stop) {
  const auto* media = dynamic_cast<const MediaFileFields*>(saved_.get());
  // Each output says its rate once it is open (or 0 when it cannot open now).
  struct Opened {
    std::mutex mutex;
    std::condition_variable cond;
    std::vector<std::pair<std::size_t, int>> ready;
  };
  auto opened = std::make_shared<Opened>();
  for (std::size_t i : pending) {
    // The callback shares ownership of opened and not of this job's stack, so it may still fire
    // after the job has returned on a shutdown.
    services_->devices->when_open(outputs_[i].key, [opened, i](int rate) {
      {
        std::lock_guard lock(opened->mutex);
        opened->ready.emplace_back(i, rate);
      }
      opened->cond.notify_all();
    });
  }
  std::map<int, DecodedAudioPtr> decoded;  // by rate, shared by the outputs of one rate
  std::optional<std::optional<double>> streamed;  // the file's length when it streams; asked once
  bool failed = false;
  std::size_t left = pending.size();
  while (left > 0) {
    std::pair<std::size_t, int> next;
    {
      std::unique_lock lock(opened->mutex);
      while (opened->ready.empty()) {
        if (stop.stop_requested()) {
          lock.unlock();
          // The engine shuts down: the outputs still waiting end here.
          std::vector<std::size_t> waiting;
          {
            std::lock_guard guard(mutex_);
            for (std::size_t i : pending) {
              // An output with neither a voice nor an end has not been served yet. Those with a
              // voice are left out, since their own voice or hand() brings their end.
              if (!outputs_[i].voice && !outputs_[i].ended) waiting.push_back(i);
            }
          }
          for (std::size_t i : waiting) output_ended(i, VoiceEnd::STOPPED);
          return;
        }
        // The stop token does not wake this condition, so the wait is cut into slices of 100 ms
        // and the token is read between them.
        opened->cond.wait_for(lock, 100ms);
      }
      next = opened->ready.back();
      opened->ready.pop_back();
    }
    --left;
    const auto [i, rate] = next;
    if (rate <= 0) {
      output_ended(i, VoiceEnd::FAILED);
      continue;
    }
    // After a stop or a first failure the remaining outputs are ended without another decode. The
    // error noted for the first failure stays in error_, so the run still finishes in error.
    if (run_->stop.load() || failed) {
      output_ended(i, VoiceEnd::STOPPED);
      continue;
    }
    if (video_) {
      make_streamed_voice(i, rate);
      continue;
    }
    try {
      // A reference into the map, so that what is found or decoded below is kept for the next
      // output of that rate. Two outputs at 48000 and one at 44100 need at most two decodes. The
      // sources are tried from cheapest to dearest: preloaded, cached, paged, streamed, then
      // decoded whole.
      DecodedAudioPtr& audio = decoded[rate];
      if (!audio && options_.preloaded && options_.preloaded->sample_rate() == rate) audio = options_.preloaded;
      if (!audio) audio = services_->cached(file_path_, rate);
      if (!audio && services_->cache) {
        // A long file streams from its head; only a short one is decoded whole.
        if (FilePagerPtr pager = services_->cache->open_pager(file_path_, rate, media ? media->start_time : 0.0)) {
          if (make_paged_voice(i, pager, rate, false)) {
            // If the span was empty there is no voice: both calls then return at once, as the
            // output has already ended.
            wait_for_head(i, pager, stop);
            hand(i);
          }
          continue;
        }
      }
      if (!audio && services_->cache) {
        // A long file FFmpeg reads streams while it plays, as a video's sound does.
        if (!streamed) streamed = services_->cache->streamed_length(file_path_);
        if (*streamed) {
          write_file_duration(**streamed);
          make_streamed_voice(i, rate);
          continue;
        }
      }
      // The run's stop flag serves as the cancel flag, so stop(0) can break off a long decode.
      if (!audio) audio = services_->decode(file_path_, rate, &run_->stop);
      if (!audio) throw AudioDecodeError("Flux audio vide");
      make_memory_voice(i, audio, rate);
      hand(i);
    } catch (const std::exception& e) {
      failed = true;
      if (!run_->stop.load()) spdlog::info("{}Setup error: {}", AUDIO_LOG_PREFIX, e.what());
      // A decode broken off by a stop also arrives here as an exception; it counts as a normal
      // end, not as an error of the cue.
      output_ended(i, VoiceEnd::STOPPED, run_->stop.load() ? Outcome::PLAYED : Outcome::ERROR);
    }
  }
}

void AudioPlayer::make_memory_voice(std::size_t i, const DecodedAudioPtr& audio, int rate) {
  const auto* media = dynamic_cast<const MediaFileFields*>(saved_.get());
  const auto* audio_cue = dynamic_cast<const AudioCue*>(saved_.get());
  std::optional<MemorySpan> span =
      select_span(audio, media ? media->start_time : 0.0, media ? media->end_time : -1.0,
                  audio_cue ? audio_cue->fade_in : 0.0, audio_cue ? audio_cue->fade_out : 0.0);
  make_span_voice(i, std::move(span), audio->frames(), rate);
}

// Returns false only when only_if_ready is set and the first frame of the span is not decoded yet;
// no voice is made then, and begin() leaves the output to setup_job(). An empty span returns true,
// because make_span_voice() has dealt with the output by ending it.
bool AudioPlayer::make_paged_voice(std::size_t i, const FilePagerPtr& pager, int rate, bool only_if_ready) {
  const auto* media = dynamic_cast<const MediaFileFields*>(saved_.get());
  const auto* audio_cue = dynamic_cast<const AudioCue*>(saved_.get());
  std::optional<MemorySpan> span =
      select_span(pager, media ? media->start_time : 0.0, media ? media->end_time : -1.0,
                  audio_cue ? audio_cue->fade_in : 0.0, audio_cue ? audio_cue->fade_out : 0.0);
  if (span) {
    // The head of this cue's span stays decoded for its next GO and its loops.
    pager->pin(span->first, services_->cache->head_frames(pager->sample_rate()));
    if (only_if_ready && !pager->has(span->first)) return false;
  }
  make_span_voice(i, std::move(span), pager->frames(), rate);
  return true;
}

// Waits without holding mutex_, in slices of 50 ms, so that a stop, a shutdown or a failed pager
// is noticed between two slices. It reports nothing: the caller calls hand() in each case, and
// hand() ends the output if the run was stopped.
void AudioPlayer::wait_for_head(std::size_t i, const FilePagerPtr& pager, const std::stop_token& stop) {
  std::size_t first = 0;
  {
    std::lock_guard lock(mutex_);
    auto* voice = dynamic_cast<StreamPlayer*>(outputs_[i].voice.get());
    if (!voice) return;
    first = voice->span().first;
  }
  // A page or two at the decoders' first turn: the voice then plays from its first frame.
  while (!pager->wait_for_page(first, 0.05)) {
    if (pager->failed() || stop.stop_requested() || run_->stop.load()) return;
  }
}

void AudioPlayer::write_file_duration(double seconds) {
  if (auto* fields = dynamic_cast<MediaFileFields*>(cue_.get()); fields && !options_.soundtrack) {
    write_cue([&] { fields->_file_duration = seconds; });
  }
}

void AudioPlayer::make_span_voice(std::size_t i, std::optional<MemorySpan> span, std::size_t file_frames, int rate) {
  const int sr = span ? span->samplerate() : 0;
  // The length is that of the whole file, not of the span between start and end: 2646000 frames at
  // 44100 give 60 s.
  if (sr > 0) write_file_duration(static_cast<double>(file_frames) / sr);
  if (!span) {
    // No frame lies between the cue's start and end.
    output_ended(i, VoiceEnd::STOPPED, Outcome::BROKEN);
    return;
  }
  if (i == 0 && options_.position) options_.position->set_gone();  // a voice in memory tells no position
  // The levels are read and the voice is stored under one lock. A mix change thus comes either
  // before, and is in the parameters, or after, and finds the voice in outputs_; none falls in
  // between.
  std::lock_guard lock(mutex_);
  StreamPlayer::Params params(common_params_locked());
  params.config = outputs_[i].config;
  params.span = std::move(*span);
  params.samplerate = rate;
  auto voice = std::make_shared<StreamPlayer>(std::move(params));
  apply_to_voice_locked(*voice);
  outputs_[i].voice = std::move(voice);
}

void AudioPlayer::make_streamed_voice(std::size_t i, int rate) {
  const auto* media = dynamic_cast<const MediaFileFields*>(saved_.get());
  const auto* audio_cue = dynamic_cast<const AudioCue*>(saved_.get());
  std::shared_ptr<StreamPlayerStreaming> voice;
  {
    std::lock_guard lock(mutex_);
    StreamPlayerStreaming::Params params(common_params_locked());
    params.config = outputs_[i].config;
    params.file_path = file_path_;
    params.samplerate = rate;
    params.start_time = media ? std::max(0.0, media->start_time) : 0.0;
    params.end_time = media ? media->end_time : -1.0;
    if (audio_cue) {
      params.fade_in = audio_cue->fade_in;
      params.fade_out = audio_cue->fade_out;
    }
    params.counters = services_->counters;
    // Only the first output feeds the shared position, so several outputs of one run do not write
    // it against each other.
    if (i == 0) params.position = options_.position;
    // The player owns the voice through outputs_, so a strong pointer in the voice's callback
    // would form a cycle and neither would be freed.
    params.on_ready = [weak = weak_from_this(), i] {
      if (auto self = weak.lock()) self->hand(i);
    };
    voice = std::make_shared<StreamPlayerStreaming>(std::move(params));
    apply_to_voice_locked(*voice);
    outputs_[i].voice = voice;
  }
  // Started after mutex_ is released, because on_ready leads to hand(), which takes it. The pool
  // exists here, since this runs within one of its jobs.
  if (!voice->start(*services_->pool)) output_ended(i, VoiceEnd::STOPPED);
}

CueStreamParams AudioPlayer::common_params_locked() const {
  const auto* media = dynamic_cast<const MediaFileFields*>(saved_.get());
  CueStreamParams common;
  common.master_lin = db_to_linear(current_volume_);
  common.rate = current_rate_;
  common.loop = media && media->loop;
  common.loop_count = media ? media->loop_count : 0;
  common.run = run_;
  common.effect = effect_;
  // The envelope is read from the live cue at every block, so an edit is heard at
  // once: it is the one saved field published whole, as an immutable snapshot.
  if (const auto* live = dynamic_cast<const MediaFileFields*>(cue_.get())) {
    // live points into the cue, so the closure also holds the cue itself and the pointer stays
    // valid as long as a voice can call it.
    common.env = [owner = cue_, live] { return live->volume_env.get(); };
  }
  common.counters = services_->counters;
  if (!options_.soundtrack) {
    common.progress_cue = cue_;
    common.current = current_;
  }
  return common;
}

// Gives a voice to its output's mix at most once; an output that was handed, has ended or has no
// voice is skipped. The calls that lead back to output_ended() are made after mutex_ is released,
// as that method takes it too.
void AudioPlayer::hand(std::size_t i) {
  std::shared_ptr<CueStream> voice;
  OutputKey key;
  bool all_handed = false;
  {
    std::lock_guard lock(mutex_);
    Output& output = outputs_[i];
    if (output.handed || output.ended || !output.voice) return;
    if (run_->stop.load()) {
      voice = nullptr;
    } else {
      output.handed = true;
      voice = output.voice;
      key = output.key;
      // A fading stop may have come while the sound was loading. stop_fade_ kept it, so the voice
      // enters the mix with its fade already under way.
      if (stop_fade_ > 0.0) voice->fade_out(stop_fade_);
      // Outputs that ended earlier count as done, so one that could not open does not hold back
      // PLAYING when the last of the others is handed over.
      all_handed = std::all_of(outputs_.begin(), outputs_.end(), [](const Output& o) { return o.handed || o.ended; });
      if (all_handed) playing_written_ = true;
    }
  }
  if (!voice) {
    output_ended(i, VoiceEnd::STOPPED);
    return;
  }
  if (all_handed) {
    write_cue([&] {
      // A pause given while the run was loading holds, and its status with it.
      CueStatus s = cue_->status.load();
      // If the status changes between the load and the exchange, the exchange fails and s gets the
      // new value. A change from LOADING to PAUSED with the pause flag raised thus ends the loop
      // and stays; PAUSED without the flag is replaced by PLAYING.
      while (!(s == CueStatus::PAUSED && run_->pause.load()) && !cue_->status.compare_exchange_weak(s, CueStatus::PLAYING)) {
      }
      cue_->_loops_done = 0;
    });
  }
  // Called after PLAYING is written, since a very short voice may end at once and its final status
  // must come last. The callback holds the player, which keeps it alive until the voice ends.
  services_->devices->add_voice(key, voice, [self = shared_from_this(), i](VoiceEnd why) { self->output_ended(i, why); },
                                options_.start);
  std::lock_guard lock(mutex_);
  outputs_[i].in_mix = true;
}

void AudioPlayer::output_ended(std::size_t i, VoiceEnd why, Outcome outcome) {
  std::shared_ptr<CueStream> voice;
  bool last = false;
  bool lost = false;
  {
    std::lock_guard lock(mutex_);
    Output& output = outputs_[i];
    // A second report for the same output stops here, so left_ drops once per output: with two
    // outputs it goes 2, 1, 0, and exactly one caller sees last as true.
    if (output.ended) return;
    output.ended = true;
    voice = output.voice;
    if (why == VoiceEnd::FAILED && !run_->stop.load()) {
      error_ = true;
      // Only the first lost output sets lost: if two outputs fail, both are logged, but
      // on_output_lost is called once.
      lost = !std::exchange(output_lost_told_, true);
      spdlog::warn("{}Sortie {} perdue ou indisponible : la cue {} s'arrête en erreur", AUDIO_LOG_PREFIX,
                   services_->devices->describe(output.key), CueList::label(*saved_));
    }
    // Streamed material that could not be read on: the cue ends in error.
    if (auto* played = dynamic_cast<StreamPlayer*>(voice.get()); played && played->failed() && !run_->stop.load()) {
      outcome = Outcome::ERROR;
    }
    error_ = error_ || outcome == Outcome::ERROR;
    broken_ = broken_ || outcome == Outcome::BROKEN;
    last = left_ > 0 && --left_ == 0;
  }
  if (i == 0 && options_.position) options_.position->set_gone();
  if (lost && options_.on_output_lost) {
    try {
      options_.on_output_lost();
    } catch (...) {
      spdlog::info("{}on_output_lost: erreur", AUDIO_LOG_PREFIX);
    }
  }
  if (auto streamed = std::dynamic_pointer_cast<StreamPlayerStreaming>(voice)) streamed->end_decoding();
  if (!last) return;
  // Never on the thread that called start(): its caller (a GO) must not be called back.
  if (begin_thread_.load() == std::this_thread::get_id()) {
    post([self = shared_from_this()] { self->finish(); });
  } else {
    finish();
  }
}

void AudioPlayer::finish() {
  if (finished_.load()) return;
  if (options_.position) options_.position->set_gone();
  bool error, broken;
  {
    std::lock_guard lock(mutex_);
    error = error_;
    broken = broken_;
  }
  // An error outranks a broken cue, and both outrank IDLE. Progress and loop count are reset only
  // on a normal end.
  write_cue([&] {
    if (error) {
      cue_->status = CueStatus::ERROR;
    } else if (broken) {
      cue_->status = CueStatus::BROKEN;
    } else {
      cue_->status = CueStatus::IDLE;
      cue_->_play_progress = 0.0;
      cue_->_loops_done = 0;
    }
  });
  rt_log_drain();
  if (effect_->take_reset_report()) spdlog::warn("{}", effect_->reset_log_line(saved_->id));
  // Released after the last status write, because write_if_current() drops writes from a run
  // without a claim.
  if (!options_.soundtrack) cue_runs().release(cue_.get(), generation_);
  {
    std::lock_guard lock(done_mutex_);
    // Set under done_mutex_ so that join_for() cannot test the flag, miss the notification and
    // then sleep until its timeout.
    finished_.store(true);
  }
  done_cond_.notify_all();
  // Called with no lock held and after finished_ is set. Exceptions are caught and logged, so they
  // do not reach the thread that ran finish().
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

// Prefers the device layer, then a pool thread; the work runs on the calling thread only if there
// are no devices and the pool is absent or refuses it.
void AudioPlayer::post(std::function<void()> work) {
  if (services_->devices) {
    services_->devices->post(std::move(work));
  } else if (!services_->pool || !services_->pool->start("audio-end", [work](std::stop_token) { work(); })) {
    work();
  }
}

// ------------------------------------------------------------------ control

void AudioPlayer::stop(double fade) {
  // Written as a negation so that a NaN is an immediate stop too, like zero and negative values.
  if (!(fade > 0.0)) {
    // Each voice sees the flag at its next block, ramps out over a few milliseconds
    // (no click) and leaves its mix.
    run_->stop.store(true);
    return;
  }
  std::vector<std::shared_ptr<CueStream>> voices;
  {
    std::lock_guard lock(mutex_);
    // The first fade is kept for voices that are not handed over yet: after stop(3) and stop(1)
    // they get 3, while voices that already exist receive both calls. run_->stop stays down during
    // a fade, so loading goes on.
    if (!(stop_fade_ > 0.0)) stop_fade_ = fade;
    for (auto& output : outputs_) {
      if (output.voice) voices.push_back(output.voice);
    }
  }
  for (auto& voice : voices) voice->fade_out(fade);
}

void AudioPlayer::pause() { run_->pause.store(true); }

void AudioPlayer::resume() { run_->pause.store(false); }

void AudioPlayer::seek(double t_seconds) {
  for (auto& stream : streams()) stream->seek(t_seconds);
}

void AudioPlayer::update_mix(double master_db, const OrderedMap<double>& faders, std::optional<EffectChoice> effect,
                             std::optional<double> rate) {
  // Without a rate the cue's saved rate applies, not the current one; without an effect the
  // current one stays.
  const double new_rate = rate ? live_rate(*rate) : rate_of_cue();
  std::lock_guard lock(mutex_);
  const EffectChoice choice = effect ? std::move(*effect) : current_effect_;
  apply_mix_locked(master_db, faders, choice, new_rate);
}

// Brings a voice to the current state; the caller holds mutex_. If the last routing could not be
// resolved, the voice keeps its channel gains and only master, speed and effect are set.
void AudioPlayer::apply_to_voice_locked(CueStream& voice) {
  voice.live().set_master(db_to_linear(current_volume_));
  voice.live().set_rate(current_rate_);
  if (routed_) {
    auto it = std::find_if(current_configs_.begin(), current_configs_.end(),
                           [&](const RoutingConfig& c) { return c.device == voice.device(); });
    if (it != current_configs_.end()) {
      voice.live().set_routing(*it);
    } else {
      // The routing no longer reaches this voice's device: it plays nothing.
      RoutingConfig silent;
      silent.device = voice.device();
      voice.live().set_routing(silent);
    }
  }
  if (settings_of(current_effect_).active()) voice.prepare_effect();
}

void AudioPlayer::apply_mix_locked(double master_db, const OrderedMap<double>& faders, const EffectChoice& effect,
                                   double rate) {
  // Only a change is published: a publication makes every channel recompute its
  // coefficients on the render thread, and fades change the levels many times a second.
  if (!(effect == current_effect_)) effect_->publish(settings_of(effect));
  current_volume_ = master_db;
  current_faders_ = faders;
  current_rate_ = rate;
  current_effect_ = effect;
  try {
    current_configs_ = services_->resolve(routing_input(*saved_, master_db, faders));
    routed_ = true;
  } catch (...) {
    routed_ = false;  // levels, effect and speed still change; the channel gains stay
  }
  // While no output has a voice yet, the new levels are just stored: the voices pick them up when
  // they are made, and no notice about unserved devices is logged.
  bool any = false;
  for (auto& output : outputs_) {
    if (!output.voice) continue;
    any = true;
    apply_to_voice_locked(*output.voice);
  }
  if (!routed_ || !any) return;
  for (const RoutingConfig& config : current_configs_) {
    const bool served = std::any_of(outputs_.begin(), outputs_.end(),
                                    [&](const Output& output) { return output.config.device == config.device; });
    if (served || std::find(unserved_devices_.begin(), unserved_devices_.end(), config.device) != unserved_devices_.end()) {
      continue;
    }
    // Remembered so that the notice appears once per device and player, even when a fade calls
    // this many times a second.
    unserved_devices_.push_back(config.device);
    spdlog::info("{}Sortie {} atteinte par un changement de mixage de la cue {} : elle n'a pas de flux dans cette "
                 "lecture et reste muette jusqu'au prochain GO",
                 AUDIO_LOG_PREFIX, device_text(config.device), CueList::label(*saved_));
  }
}

void AudioPlayer::update_rate(double rate) {
  std::lock_guard lock(mutex_);
  // Copies, because apply_mix_locked() takes references and assigns to these very members. The
  // lock covers the reads and the change, so a fader move from another thread is not undone.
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

MixLevels AudioPlayer::levels() const {
  std::lock_guard lock(mutex_);
  return MixLevels{current_volume_, current_faders_, current_rate_};
}

bool AudioPlayer::streams_ready() const {
  std::lock_guard lock(mutex_);
  // An output that ended counts as settled, but at least one must be in a mix: one in the mix and
  // one ended give true, two ended give false. The first test is needed because all_of is true for
  // an empty list.
  return !outputs_.empty() &&
         std::all_of(outputs_.begin(), outputs_.end(), [](const Output& o) { return o.in_mix || o.ended; }) &&
         std::any_of(outputs_.begin(), outputs_.end(), [](const Output& o) { return o.in_mix; });
}

std::vector<std::shared_ptr<CueStream>> AudioPlayer::streams() const {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<CueStream>> voices;
  for (const auto& output : outputs_) {
    if (output.voice) voices.push_back(output.voice);
  }
  return voices;
}

bool AudioPlayer::join_for(double seconds) {
  std::unique_lock lock(done_mutex_);
  // A negative time becomes 0, which makes this a plain check. The result tells whether the run
  // has finished, not whether the time was used up.
  return done_cond_.wait_for(lock, std::chrono::duration<double>(std::max(seconds, 0.0)),
                             [&] { return finished_.load(); });
}

}  // namespace tvx
