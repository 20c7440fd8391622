/*
 * Carries live sound from source threads to the output devices through one bounded ring per
 * device. A push copies frames in and advances w_, the device callback mixes them out and advances
 * r_, and discard_to_ lets the pushing side skip old frames without touching r_. Each stream has a
 * thread that only opens the device stream, waits for a stop or a retirement, and closes it. The
 * player above publishes its current streams as one immutable set, so an ordinary push takes no
 * player lock; lock_ covers remaking the set and changing the mix.
 */
#include "audio/live_audio_player.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "audio/console.h"
#include "audio/ring.h"
#include "audio/setup.h"
#include "core/logging.h"

namespace tvx {

using namespace std::chrono_literals;

// ------------------------------------------------------------------ StreamPlayerLive

class StreamPlayerLive::OwnCallback final : public StreamCallback {
 public:
  // The callback shares ownership of the player, so the ring and mixer stay alive for as long as
  // the device stream holds the callback.
  explicit OwnCallback(std::shared_ptr<StreamPlayerLive> player) : player_(std::move(player)) {}
  CallbackResult process(AudioBlock& block) noexcept override { return player_->process(block); }

 private:
  std::shared_ptr<StreamPlayerLive> player_;
};

// The later initialisers read params_ because params has already been moved from. held_ has room
// for the same 4096 frames that are given to mixer_, since process() copies up to
// mixer_.max_frames() into it at a time.
StreamPlayerLive::StreamPlayerLive(Params params)
    : params_(std::move(params)),
      device_(params_.config.device),
      n_out_(std::max(1, params_.config.total_ch)),
      live_(params_.config, params_.master_lin, 1.0),
      mixer_(n_out_, 4096),
      buf_(std::make_unique<float[]>(CAPACITY * static_cast<std::size_t>(std::max(1, params_.channels)))),
      held_(4096 * static_cast<std::size_t>(std::max(1, params_.channels))) {
  blocks_.reserve(64);
  console_state();  // made here if need be, never by the device thread
}

// w_ is read first, so a push and a device block may move r_ past that value before it is loaded;
// the comparison then gives 0 instead of a wrapped unsigned difference.
std::size_t StreamPlayerLive::queued_frames() const {
  const std::uint64_t w = w_.load();
  const std::uint64_t start = std::max(r_.load(), discard_to_.load());
  return w > start ? static_cast<std::size_t>(w - start) : 0;
}

void StreamPlayerLive::push(const float* block, std::size_t frames, int channels) {
  if (channels != params_.channels || frames == 0) return;
  const std::size_t ch = static_cast<std::size_t>(channels);
  std::lock_guard lock(push_mutex_);
  // Room is counted from r_ and not from discard_to_: the device may still be copying frames that
  // were just discarded, so they can't be overwritten until it has moved r_.
  const std::uint64_t r = r_.load(std::memory_order_acquire);
  const std::uint64_t w = w_.load();
  // Only the room the device has already read may be written; when the device has
  // stalled, the newest frames are the ones kept.
  const std::size_t room = CAPACITY - static_cast<std::size_t>(w - r);
  if (frames > room) {
    // Skips the start of the block. With 16000 frames unread of 16384, a push of 512 has room for
    // 384 and loses its first 128.
    block += (frames - room) * ch;
    frames = room;
  }
  if (frames == 0) return;
  ring_copy_in(buf_.get(), CAPACITY, channels, w, block, frames);
  // Published after the copy: the release pairs with the acquire in process(), so the device never
  // reads frames that are not yet written.
  w_.store(w + frames, std::memory_order_release);
  blocks_.push_back({w, frames});
  // Drop the oldest blocks while more than MAX_SAMPLES frames and more than one block wait.
  const std::uint64_t start = std::max(r, discard_to_.load());
  // Forgets blocks the device has wholly read or that were already discarded; one read in part
  // stays, and only its unread frames count below.
  std::erase_if(blocks_, [&](const Block& b) { return b.at + b.frames <= start; });
  const std::uint64_t end = w + frames;
  // With blocks of 1024 and a stalled device, the fifth makes 5120 frames wait, so the first goes
  // and discard_to_ becomes 1024; 4096 is not above the limit and the loop ends. The last block
  // stays even when it alone is longer.
  while (blocks_.size() > 1 && end - std::max(start, blocks_.front().at) > MAX_SAMPLES) {
    blocks_.erase(blocks_.begin());
    discard_to_.store(blocks_.front().at, std::memory_order_release);
  }
}

CallbackResult StreamPlayerLive::process(AudioBlock& block) noexcept {
  block.fill_silence();
  std::uint64_t r = r_.load();
  // Loaded before w_: push stores discard_to_ after w_, so the acquire here ensures that the later
  // load of w_ is not behind it and that w_ - r can't wrap.
  const std::uint64_t to = discard_to_.load(std::memory_order_acquire);
  if (to > r) r = to;
  const std::size_t n_out = static_cast<std::size_t>(n_out_);
  mixer_.begin(live_, nullptr, console_state());
  std::size_t done = 0;
  while (done < block.frames) {
    // Reloaded for each piece, so frames pushed during this block can still be used. With 200
    // frames waiting for a block of 512, the other 312 stay silent.
    const std::size_t avail = static_cast<std::size_t>(w_.load(std::memory_order_acquire) - r);
    const std::size_t take = std::min({block.frames - done, avail, mixer_.max_frames()});
    if (take == 0) break;  // a short supply is silence
    ring_copy_out(buf_.get(), CAPACITY, params_.channels, r, held_.data(), take);
    mixer_.mix(held_.data(), params_.channels, take, nullptr, block.data + done * n_out, nullptr, console_state());
    r += take;
    done += take;
  }
  // Only now is the room given back to push, once every copy out of the ring is done.
  r_.store(r, std::memory_order_release);
  return CallbackResult::Continue;
}

void StreamPlayerLive::start() {
  // The object must already be owned by a shared_ptr. The thread's function holds a reference, so
  // the stream outlives its owner's until run() is done.
  thread_ = OwnedThread([self = shared_from_this()] { self->run(); });
}

void StreamPlayerLive::run() {
  if (!params_.audio_available || !params_.backend || !params_.backend->available()) return;
  try {
    const OutputStreamConfig config{.device = device_,
                                    .channels = n_out_,
                                    .sample_rate = params_.samplerate,
                                    .block_frames = DEVICE_BLOCK,
                                    .latency = StreamLatency::Low};
    auto stream = params_.backend->open_output_stream(config, std::make_shared<OwnCallback>(shared_from_this()));
    while (!params_.stop->load() && !retired_.load()) std::this_thread::sleep_for(50ms);
    stream->close();
  } catch (const std::exception& e) {
    spdlog::info("{}StreamPlayerLive ({}): {}", AUDIO_LOG_PREFIX, device_text(device_), e.what());
    // The flag is shared by the whole source: one device that fails to open ends the other streams
    // too, and the player ignores later pushes.
    params_.stop->store(true);
  }
}

// ------------------------------------------------------------------ LiveAudioPlayer

LiveAudioPlayer::LiveAudioPlayer(CueSnapshot cue, std::shared_ptr<const AudioServices> services)
    : cue_(std::move(cue)), services_(std::move(services)) {
  const RoutingInput input = routing_input(*cue_);
  current_volume_ = input.volume;
  current_faders_ = input.faders;
}

LiveAudioPlayer::~LiveAudioPlayer() {
  stop();
  std::vector<std::shared_ptr<StreamPlayerLive>> streams;
  {
    std::lock_guard lock(lock_);
    streams.swap(all_streams_);
  }
  // One deadline for all streams: if the first takes 1.5 s to finish, the rest have 0.5 s between
  // them.
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  for (auto& stream : streams) {
    stream->wait_finished(std::max(0.0, std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count()));
  }
}

// Called with lock_ held, which guards the recorded mix and all_streams_.
std::shared_ptr<const LiveAudioPlayer::StreamSet> LiveAudioPlayer::make_set(int samplerate, int channels) {
  auto set = std::make_shared<StreamSet>();
  set->samplerate = samplerate;
  set->channels = channels;
  try {
    const double master = db_to_linear(current_volume_);
    for (const RoutingConfig& config : services_->resolve(routing_input(*cue_, current_volume_, current_faders_))) {
      StreamPlayerLive::Params params;
      params.samplerate = samplerate;
      params.channels = channels;
      params.config = config;
      params.master_lin = master;
      params.stop = stop_;
      params.backend = services_->backend;
      params.audio_available = services_->audio_available && services_->backend;
      auto stream = std::make_shared<StreamPlayerLive>(std::move(params));
      set->streams.push_back(stream);
      // Retired streams stay in this list too, so that the destructor can wait for their threads.
      all_streams_.push_back(stream);
      stream->start();
    }
  } catch (const std::exception& e) {
    spdlog::info("{}LiveAudioPlayer: {}", AUDIO_LOG_PREFIX, e.what());
    // Ends the streams already started. The set returned keeps its rate and width, so push finds a
    // match and doesn't try again at every block.
    for (auto& stream : set->streams) stream->retire();
    set->streams.clear();  // silent until the source changes or the player stops
  }
  return set;
}

void LiveAudioPlayer::push(const float* chunk, std::size_t frames, int channels, int samplerate) {
  if (!services_->audio_available || !services_->backend || stop_->load() || channels < 1) return;
  std::shared_ptr<const StreamSet> set = set_.load();
  if (!set || set->samplerate != samplerate || set->channels != channels) {
    std::lock_guard lock(lock_);
    if (stop_->load()) return;
    // Checked again under the lock, as another source thread may have made the set while this one
    // waited.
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

// Before the first block there is no set, and the values wait for make_set. Holding lock_ keeps a
// set being made from missing the change.
void LiveAudioPlayer::update_mix(double master_db, const OrderedMap<double>& faders) {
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
    // changes.
    routed = false;
  }
  for (const auto& stream : set.streams) {
    stream->live().set_master(master);
    if (!routed) continue;
    auto it = std::find_if(configs.begin(), configs.end(), [&](const RoutingConfig& c) { return c.device == stream->device(); });
    // A stream whose device has left the routing gets a default config naming just that device. A
    // device new to the routing gets no stream here; that waits until the set is made again.
    RoutingConfig silent;
    silent.device = stream->device();
    stream->live().set_routing(it != configs.end() ? *it : silent);
  }
}

void LiveAudioPlayer::stop() {
  // The flag is what ends the streams; the empty set only drops the player's published references
  // to them.
  stop_->store(true);
  set_.store(std::make_shared<const StreamSet>());
}

MixLevels LiveAudioPlayer::levels() const {
  std::lock_guard lock(lock_);
  return MixLevels{current_volume_, current_faders_, 1.0};
}

std::vector<std::shared_ptr<StreamPlayerLive>> LiveAudioPlayer::streams() const {
  auto set = set_.load();
  return set ? set->streams : std::vector<std::shared_ptr<StreamPlayerLive>>{};
}

}  // namespace tvx
