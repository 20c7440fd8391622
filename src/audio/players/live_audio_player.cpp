/*
 * Plays a live input on the outputs its cue is routed to. Each push hands a block to one
 * StreamPlayerLive per output, which converts it to that output's rate and queues it in a ring;
 * the device thread empties the ring in render, through the mixer. The streams of one source
 * format form a set, swapped whole through an atomic pointer and rebuilt when the rate or channel
 * count changes. The stop flag and the record of failed outputs are co-owned by the device
 * callbacks, so a late voice end never touches the player itself.
 */
#include "audio/players/live_audio_player.h"

#include <algorithm>
#include <string>

#include "audio/console/console.h"
#include "audio/decoding/ffmpeg.h"
#include "audio/players/ring.h"
#include "audio/backends/setup.h"
#include "core/logging.h"
#include "core/models/cuelist.h"

namespace tvx {

// ------------------------------------------------------------------ StreamPlayerLive

StreamPlayerLive::StreamPlayerLive(Params params)
    : params_(std::move(params)),
      device_(params_.config.device),
      n_out_(std::max(1, params_.config.total_ch)),
      live_(params_.config, params_.master_lin, 1.0),
      output_rate_(params_.output_rate),
      mixer_(n_out_, 4096),
      held_(4096 * static_cast<std::size_t>(std::max(1, params_.channels))),
      buf_(std::make_unique<float[]>(CAPACITY * static_cast<std::size_t>(std::max(1, params_.channels)))) {
  blocks_.reserve(64);
  console_state();  // made here if need be, never by the audio thread
}

StreamPlayerLive::~StreamPlayerLive() { swr_free(&swr_); }

// The write position is read first. Whatever the device consumes meanwhile can only lower the
// result, and a start that has passed w gives 0 instead of wrapping. With w = 5000, r = 3000 and a
// discard point of 4000, 1000 frames are queued.
std::size_t StreamPlayerLive::queued_frames() const {
  const std::uint64_t w = w_.load();
  const std::uint64_t start = std::max(r_.load(), discard_to_.load());
  return w > start ? static_cast<std::size_t>(w - start) : 0;
}

void StreamPlayerLive::push(const float* block, std::size_t frames, int channels) {
  if (channels != params_.channels || frames == 0 || ended()) return;
  const int out_rate = output_rate();
  if (out_rate <= 0) return;  // the device is not open yet: nothing can play this block
  // Guards the resampler, the conversion buffer and the block list, which render never touches;
  // the device thread therefore never waits on this lock.
  std::lock_guard lock(push_mutex_);
  if (out_rate == params_.samplerate) {
    queue_locked(block, frames);
    return;
  }
  // The resampler is kept from block to block because it holds filter history; a new one per block
  // would break the sound at every boundary. Only a change of output rate rebuilds it.
  if (!swr_ || swr_rate_ != out_rate) {
    swr_free(&swr_);
    swr_rate_ = 0;
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, channels);
    int err = swr_alloc_set_opts2(&swr_, &layout, AV_SAMPLE_FMT_FLT, out_rate, &layout, AV_SAMPLE_FMT_FLT,
                                  params_.samplerate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    if (err >= 0) err = ffmpeg::init_resampler(swr_);
    if (err < 0) {
      swr_free(&swr_);
      spdlog::warn("{}Entrée live ({}) : conversion de {} Hz vers {} Hz impossible : {}", AUDIO_LOG_PREFIX,
                   device_text(device_), params_.samplerate, out_rate, ffmpeg::error_text(err));
      set_end(VoiceEnd::FAILED);
      remove();
      return;
    }
    swr_rate_ = out_rate;
  }
  const int in = static_cast<int>(std::min<std::size_t>(frames, 1u << 20));
  // An upper bound that includes frames the resampler still holds. The actual count comes from
  // swr_convert and may be 0 while its filter fills, which is not an error.
  const int room = swr_get_out_samples(swr_, in);
  if (room <= 0) return;
  converted_.resize(static_cast<std::size_t>(room) * static_cast<std::size_t>(channels));
  auto* dst = reinterpret_cast<uint8_t*>(converted_.data());
  const auto* src = reinterpret_cast<const uint8_t*>(block);
  const int got = swr_convert(swr_, &dst, room, &src, in);
  if (got > 0) queue_locked(converted_.data(), static_cast<std::size_t>(got));
}

void StreamPlayerLive::queue_locked(const float* block, std::size_t frames) {
  const std::size_t ch = static_cast<std::size_t>(params_.channels);
  const std::uint64_t r = r_.load(std::memory_order_acquire);
  const std::uint64_t w = w_.load();
  // Only the room the device has already read may be written; when the device has
  // stalled, the newest frames are the ones kept.
  const std::size_t room = CAPACITY - static_cast<std::size_t>(w - r);
  // Keeps the tail of the block: with 500 frames for a room of 300, the first 200 are skipped.
  // Room is counted from r_ and not from the discard point, since the device may still be copying
  // frames that were just discarded.
  if (frames > room) {
    block += (frames - room) * ch;
    frames = room;
  }
  if (frames == 0) return;
  ring_copy_in(buf_.get(), CAPACITY, params_.channels, w, block, frames);
  // Published after the copy, with release, so that a device thread that sees the new position
  // also sees the samples below it.
  w_.store(w + frames, std::memory_order_release);
  blocks_.push_back({w, frames});
  // Drop the oldest blocks while more than MAX_SAMPLES frames and more than one block wait.
  const std::uint64_t start = std::max(r, discard_to_.load());
  std::erase_if(blocks_, [&](const Block& b) { return b.at + b.frames <= start; });
  const std::uint64_t end = w + frames;
  // Bounds the delay of the live sound. If MAX_SAMPLES were 1000, with blocks of 480 frames at 0,
  // 480 and 960 and start at 200, 1240 frames wait; the first block goes, the discard point
  // becomes 480 and 960 remain. The newest block stays even when it alone exceeds the limit.
  while (blocks_.size() > 1 && end - std::max(start, blocks_.front().at) > MAX_SAMPLES) {
    blocks_.erase(blocks_.begin());
    discard_to_.store(blocks_.front().at, std::memory_order_release);
  }
}

bool StreamPlayerLive::render(const VoiceBlock& block) noexcept {
  if ((params_.stop && params_.stop->load()) || retired_.load()) return false;
  if (block.channels != n_out_) return true;  // never: the output is opened at the routing's width
  std::uint64_t r = r_.load();
  // Read before w_ below. The discard point is stored after the write position that covers it, so
  // this acquire guarantees w_ is at least r and the subtraction for avail can't wrap.
  const std::uint64_t to = discard_to_.load(std::memory_order_acquire);
  if (to > r) r = to;
  const std::size_t n_out = static_cast<std::size_t>(n_out_);
  mixer_.begin(live_, nullptr, console_state());
  std::size_t done = 0;
  while (done < block.frames) {
    const std::size_t avail = static_cast<std::size_t>(w_.load(std::memory_order_acquire) - r);
    const std::size_t take = std::min({block.frames - done, avail, mixer_.max_frames()});
    if (take == 0) break;  // a short supply is silence
    ring_copy_out(buf_.get(), CAPACITY, params_.channels, r, held_.data(), take);
    mixer_.mix(held_.data(), params_.channels, take, nullptr, block.out + done * n_out, nullptr, console_state());
    r += take;
    done += take;
  }
  // Released only once every copy is done: the writer takes its room from r_, so an earlier store
  // would let it overwrite frames still being read.
  r_.store(r, std::memory_order_release);
  return true;
}

// ------------------------------------------------------------------ LiveAudioPlayer

struct LiveAudioPlayer::Shared {
  std::string cue_label;
  std::weak_ptr<OutputDevices> devices;  // names the outputs in log lines
  std::shared_ptr<std::atomic<bool>> stop;
  std::mutex mutex;  // what follows
  std::vector<std::optional<int>> failed;  // outputs lost or that could not open: never played again
  std::vector<std::optional<int>> routed;  // the outputs of the latest routing

  std::string described(const OutputKey& key) const {
    const auto outputs = devices.lock();
    return outputs ? outputs->describe(key) : device_text(key.device);
  }

  bool has_failed(const std::optional<int>& device) {
    std::lock_guard lock(mutex);
    return std::find(failed.begin(), failed.end(), device) != failed.end();
  }

  // Device thread: the voice has left its mix (or never could join it).
  void ended(StreamPlayerLive& voice, VoiceEnd why) {
    voice.set_end(why);
    // Only a true failure condemns the output. A voice retired by a change of source format must
    // not bar its successor from the same device.
    if (why != VoiceEnd::FAILED || stop->load() || voice.retired()) return;
    std::lock_guard lock(mutex);
    // One entry, and so one log line, per device, even if several of its voices fail.
    if (std::find(failed.begin(), failed.end(), voice.device()) != failed.end()) return;
    failed.push_back(voice.device());
    const OutputKey key{voice.device(), voice.channels()};
    spdlog::warn("{}Sortie {} perdue ou indisponible : l'entrée live de la cue {} n'y joue plus", AUDIO_LOG_PREFIX,
                 described(key), cue_label);
  }
};

LiveAudioPlayer::LiveAudioPlayer(CueSnapshot cue, std::shared_ptr<const AudioServices> services)
    : cue_(std::move(cue)), services_(std::move(services)), shared_(std::make_shared<Shared>()) {
  const RoutingInput input = routing_input(*cue_);
  current_volume_ = input.volume;
  current_faders_ = input.faders;
  shared_->cue_label = CueList::label(*cue_);
  if (services_) shared_->devices = services_->devices;
  shared_->stop = stop_;
}

LiveAudioPlayer::~LiveAudioPlayer() { stop(); }

// Called with lock_ held, as it reads the current levels. Every stream is built before the first
// one is offered to a device, so an exception during routing leaves no voice half joined.
std::shared_ptr<const LiveAudioPlayer::StreamSet> LiveAudioPlayer::make_set(int samplerate, int channels) {
  auto set = std::make_shared<StreamSet>();
  set->samplerate = samplerate;
  set->channels = channels;
  std::vector<std::pair<std::shared_ptr<StreamPlayerLive>, OutputKey>> made;
  try {
    const double master = db_to_linear(current_volume_);
    const auto configs = services_->resolve(routing_input(*cue_, current_volume_, current_faders_));
    {
      std::lock_guard lock(shared_->mutex);
      // Recorded before failed outputs are skipped, because stopped() compares this full list with
      // the failed one.
      shared_->routed.clear();
      for (const RoutingConfig& config : configs) shared_->routed.push_back(config.device);
    }
    for (const RoutingConfig& config : configs) {
      if (shared_->has_failed(config.device)) continue;
      StreamPlayerLive::Params params;
      params.samplerate = samplerate;
      params.channels = channels;
      params.config = config;
      params.master_lin = master;
      // Each voice watches the player's own flag, so render ends it after a stop even if nothing
      // removes it.
      params.stop = stop_;
      auto stream = std::make_shared<StreamPlayerLive>(std::move(params));
      set->streams.push_back(stream);
      // The same floor of 1 as the stream's n_out_, so the device opens at the width render
      // expects.
      made.emplace_back(stream, OutputKey{config.device, std::max(1, config.total_ch)});
    }
  } catch (const std::exception& e) {
    spdlog::info("{}LiveAudioPlayer: {}", AUDIO_LOG_PREFIX, e.what());
    // The set keeps its format, so later pushes match it and don't resolve the routing again for
    // every block.
    set->streams.clear();  // silent until the source changes or the player stops
    return set;
  }
  // Each voice joins its device's mix once the device is open (at once when it is),
  // at the rate it is open at. The device thread calls back; it outlives its requests.
  OutputDevices* devices = services_->devices.get();
  for (auto& [stream, key] : made) {
    devices->when_open(key, [devices, shared = shared_, stream = stream, key = key](int rate) {
      if (rate <= 0) {
        shared->ended(*stream, VoiceEnd::FAILED);
        return;
      }
      // The player may have stopped, or the source changed format, while the device was opening.
      if (shared->stop->load() || stream->retired()) {
        stream->set_end(VoiceEnd::STOPPED);
        return;
      }
      // Until the rate is set, push drops this stream's blocks, so nothing recorded while the
      // device was opening is played late.
      stream->set_output_rate(rate);
      devices->add_voice(key, stream, [shared, stream](VoiceEnd why) { shared->ended(*stream, why); },
                         DeviceMixer::Start::NEXT_BLOCK);
    });
  }
  return set;
}

void LiveAudioPlayer::push(const float* chunk, std::size_t frames, int channels, int samplerate) {
  if (!services_->sound_available() || stop_->load() || channels < 1 || samplerate <= 0) return;
  std::shared_ptr<const StreamSet> set = set_.load();
  // The usual push takes no player lock. The format is tested again under lock_, since another
  // thread may have built the matching set in between.
  if (!set || set->samplerate != samplerate || set->channels != channels) {
    std::lock_guard lock(lock_);
    if (stop_->load()) return;
    set = set_.load();
    if (!set || set->samplerate != samplerate || set->channels != channels) {
      started_.store(true);
      if (set) {
        for (auto& stream : set->streams) stream->retire();
      }
      set = make_set(samplerate, channels);
      set_.store(set);
    }
  }
  for (auto& stream : set->streams) stream->push(chunk, frames, channels);
}

void LiveAudioPlayer::update_mix(double master_db, const OrderedMap<double>& faders) {
  // The same lock covers building and storing a set, so a new set either starts from these levels
  // or receives them here.
  std::lock_guard lock(lock_);
  current_volume_ = master_db;
  current_faders_ = faders;
  if (auto set = set_.load()) apply_mix(*set);
}

void LiveAudioPlayer::apply_mix(const StreamSet& set) {
  const double master = db_to_linear(current_volume_);
  std::vector<RoutingConfig> configs;
  bool routed = true;
  try {
    configs = services_->resolve(routing_input(*cue_, current_volume_, current_faders_));
  } catch (...) {
    // When the routing can't be resolved, the streams keep their last one and only the master
    // level changes.
    routed = false;
  }
  for (const auto& stream : set.streams) {
    stream->live().set_master(master);
    if (!routed) continue;
    auto it = std::find_if(configs.begin(), configs.end(), [&](const RoutingConfig& c) { return c.device == stream->device(); });
    // A stream whose device has left the routing stays in the set, so a later update can bring it
    // back. A newly routed device gets no stream here; it has to wait for the next set.
    RoutingConfig silent;
    silent.device = stream->device();
    stream->live().set_routing(it != configs.end() ? *it : silent);
  }
}

void LiveAudioPlayer::stop() {
  // Raised before the set is taken, so pushes that start from now on return early. An empty set
  // replaces the old one, which makes a second call, such as the destructor's, harmless.
  stop_->store(true);
  auto set = set_.exchange(std::make_shared<const StreamSet>());
  if (set) {
    for (auto& stream : set->streams) stream->remove();
  }
}

bool LiveAudioPlayer::stopped() const {
  if (stop_->load()) return true;
  std::lock_guard lock(shared_->mutex);
  // Before the first set there is no routing, and all_of on an empty list would report a stop.
  // With outputs 1 and 2 routed, losing 1 alone gives false; losing both gives true.
  if (shared_->routed.empty()) return false;
  return std::all_of(shared_->routed.begin(), shared_->routed.end(), [&](const std::optional<int>& device) {
    return std::find(shared_->failed.begin(), shared_->failed.end(), device) != shared_->failed.end();
  });
}

MixLevels LiveAudioPlayer::levels() const {
  std::lock_guard lock(lock_);
  // The rate is fixed at 1.0, as a live input has no playback speed to change.
  return MixLevels{current_volume_, current_faders_, 1.0};
}

std::vector<std::shared_ptr<StreamPlayerLive>> LiveAudioPlayer::streams() const {
  auto set = set_.load();
  return set ? set->streams : std::vector<std::shared_ptr<StreamPlayerLive>>{};
}

}  // namespace tvx
