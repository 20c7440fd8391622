#include "audio/warm_streams.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "audio/cache.h"
#include "audio/routing.h"
#include "audio/rt_log.h"
#include "core/logging.h"
#include "core/models/cue.h"
#include "core/models/cue_fields.h"
#include "core/settings.h"

namespace tvx {

// ------------------------------------------------------------------ WarmStream

struct WarmStream::Link {
  CueCallback callback;
  CueEndHook fin_cue;
  LinkId id;
};

// The device callback. The carried cue is one atomic pointer, so handing a stream
// over and its end are single atomic steps; the device thread never takes a lock,
// never frees a link (the owner does, once no callback can still use it: `calls` is
// odd while a block runs) and never logs (failures go to the real-time log queue).
class WarmStream::Master final : public StreamCallback {
 public:
  explicit Master(const AudioBackend* clock) : clock_(clock) {}

  CallbackResult process(AudioBlock& block) noexcept override {
    block_thread.store(std::this_thread::get_id());  // before the count: read after it
    calls.fetch_add(1);
    dernier_rappel.store(clock_->now());
    ready.store(true);
    Link* link = current.load();
    if (!link) {
      block.fill_silence();
    } else {
      bool ended = false;
      try {
        ended = link->callback(block) != CallbackResult::Continue;
      } catch (const std::exception& e) {
        ended = true;
        rt_log_post("[AudioEngine] Callback de cue en erreur : ", e.what());
      } catch (...) {
        ended = true;
        rt_log_post("[AudioEngine] Callback de cue en erreur : ", "erreur inconnue");
      }
      if (ended) {
        block.fill_silence();
        Link* expected = link;
        // Only the pair still attached ends: a cue assigned meanwhile stays.
        if (current.compare_exchange_strong(expected, nullptr) && link->fin_cue) {
          try {
            link->fin_cue();
          } catch (...) {
          }
        }
      }
    }
    calls.fetch_add(1);
    return CallbackResult::Continue;
  }

  std::atomic<Link*> current{nullptr};
  std::atomic<std::uint64_t> calls{0};
  std::atomic<std::thread::id> block_thread{};  // the thread of the latest block
  std::atomic<double> dernier_rappel{0.0};
  std::atomic<bool> ready{false};

 private:
  const AudioBackend* clock_;
};

WarmStream::WarmStream(std::shared_ptr<AudioBackend> backend, std::optional<int> device, int channels, int samplerate)
    : backend_(std::move(backend)), device_(device), master_(std::make_shared<Master>(backend_.get())) {
  stream_ = backend_->open_output_stream({.device = device, .channels = channels, .sample_rate = samplerate}, master_);
}

WarmStream::~WarmStream() { close(); }

void WarmStream::wait_ready(double timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  while (!master_->ready.load() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool WarmStream::has_run() const { return master_->ready.load(); }

bool WarmStream::vivant() const {
  rt_log_drain();
  collect_links();
  if (!master_->ready.load()) return false;
  try {
    if (!stream_->is_active()) return false;
  } catch (...) {
    return false;
  }
  return backend_->now() - master_->dernier_rappel.load() < SILENCE_MAX;
}

bool WarmStream::is_ready() const { return master_->ready.load() && vivant(); }

std::uint64_t WarmStream::sweep_links_locked(std::vector<std::unique_ptr<Link>>& freed) const {
  const Link* current = master_->current.load();
  const std::uint64_t calls = master_->calls.load();
  std::uint64_t waiting = 0;  // the last block a link still waits for, 0: none
  std::erase_if(links_, [&](auto& entry) {
    auto& [link, stamp] = entry;
    if (link.get() == current) return false;
    bool done = closed_ || (!stamp && calls % 2 == 0);  // no block can be using it
    if (!done && !stamp) stamp = calls;  // a block was running when it left: wait for that block's end
    if (!done) done = master_->calls.load() > *stamp;
    if (done) {
      freed.push_back(std::move(link));
    } else {
      waiting = std::max(waiting, *stamp);
    }
    return done;
  });
  return waiting;
}

void WarmStream::collect_links() const {
  // Freed outside the lock: a link holds its cue's player, whose end may reach here.
  std::vector<std::unique_ptr<Link>> freed;
  std::uint64_t waiting;
  {
    std::lock_guard lock(links_mutex_);
    waiting = sweep_links_locked(freed);
  }
  // A cue's own callback that lets go of a cue cannot wait for its own block.
  if (waiting == 0 || master_->block_thread.load() == std::this_thread::get_id()) return;
  // A device block is short: the link that left during one goes now, not at the next
  // assignment, so that a finished cue does not keep its player alive. A device that
  // hangs inside a block leaves it to a later collection (or to close()).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(BLOCK_WAIT_MAX);
  while (master_->calls.load() <= waiting && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  std::lock_guard lock(links_mutex_);
  sweep_links_locked(freed);
}

WarmStream::LinkId WarmStream::assign(CueCallback callback, CueEndHook fin_cue) {
  if (!callback) throw std::invalid_argument("rappel de cue vide");
  LinkId id;
  {
    std::lock_guard lock(links_mutex_);
    id = next_link_++;
    links_.emplace_back(std::make_unique<Link>(Link{std::move(callback), std::move(fin_cue), id}), std::nullopt);
    master_->current.store(links_.back().first.get());
  }
  collect_links();
  return id;
}

std::optional<WarmStream::LinkId> WarmStream::try_assign(CueCallback callback, CueEndHook fin_cue) {
  if (!callback) throw std::invalid_argument("rappel de cue vide");
  if (!is_ready()) return std::nullopt;
  std::lock_guard lock(links_mutex_);
  if (closed_) return std::nullopt;
  auto link = std::make_unique<Link>(Link{std::move(callback), std::move(fin_cue), next_link_});
  Link* expected = nullptr;
  if (!master_->current.compare_exchange_strong(expected, link.get())) return std::nullopt;
  links_.emplace_back(std::move(link), std::nullopt);
  return next_link_++;
}

void WarmStream::release() {
  master_->current.store(nullptr);
  collect_links();
}

bool WarmStream::release(LinkId id) {
  bool released = false;
  {
    std::lock_guard lock(links_mutex_);
    Link* current = master_->current.load();
    if (current && current->id == id) released = master_->current.compare_exchange_strong(current, nullptr);
  }
  collect_links();
  return released;
}

bool WarmStream::carries_cue() const { return master_->current.load() != nullptr; }

bool WarmStream::carries(LinkId id) const {
  std::lock_guard lock(links_mutex_);
  const Link* current = master_->current.load();
  return current && current->id == id;
}

void WarmStream::close() {
  stream_->close();  // no block runs once it returns
  decltype(links_) freed;
  std::lock_guard lock(links_mutex_);
  closed_ = true;
  master_->current.store(nullptr);
  freed.swap(links_);
}

// ------------------------------------------------------------------ WarmStreams

WarmStreams::WarmStreams(std::shared_ptr<AudioBackend> backend, Options options)
    : backend_(std::move(backend)), options_(std::move(options)) {}

WarmStreams::WarmStreams(std::shared_ptr<AudioBackend> backend) : WarmStreams(std::move(backend), Options{}) {}

WarmStreams::~WarmStreams() { close_all(); }

std::shared_ptr<const SettingsValues> WarmStreams::settings() const {
  if (options_.settings) return options_.settings();
  return Settings::get().published();
}

WarmStreams::Slot* WarmStreams::find_locked(const WarmKey& key) {
  for (auto& slot : map_) {
    if (slot.key == key) return &slot;
  }
  return nullptr;
}

void WarmStreams::store_opened(const WarmKey& key, std::uint64_t mark, std::shared_ptr<WarmStream> stream) {
  {
    std::lock_guard lock(map_mutex_);
    Slot* slot = find_locked(key);
    if (slot && !slot->stream && slot->opening == mark) {
      slot->stream = std::move(stream);
      slot->opening = 0;
      return;
    }
  }
  // The map let go of this opening (closed meanwhile): nobody owns the stream.
  stream->close();
}

void WarmStreams::drop_mark(const WarmKey& key, std::uint64_t mark) {
  std::lock_guard lock(map_mutex_);
  std::erase_if(map_, [&](const Slot& slot) { return slot.key == key && !slot.stream && slot.opening == mark; });
}

bool WarmStreams::open_missing(const WarmKey& key) {
  std::uint64_t mark;
  {
    std::lock_guard lock(map_mutex_);
    if (closed_ || find_locked(key)) return false;  // open, or being opened by another thread
    mark = next_mark_++;
    map_.push_back({key, nullptr, mark});
  }
  std::shared_ptr<WarmStream> stream;
  try {
    stream = std::make_shared<WarmStream>(backend_, key.device, key.channels, key.samplerate);
  } catch (...) {
    drop_mark(key, mark);
    throw;
  }
  store_opened(key, mark, std::move(stream));
  return true;
}

void WarmStreams::open_persistent_streams() {
  if (!options_.audio_available || !backend_->available()) return;
  start_background([this] {
    try {
      auto values = settings();
      if (!values) throw std::runtime_error("réglages indisponibles");
      for (const auto& out : values->audio_outputs) {
        if (!out) continue;
        WarmKey key;
        if (out->device_index >= 0) key.device = out->device_index;
        key.channels = std::max(1, out->num_channels);
        for (int rate : {48000, 44100}) {
          key.samplerate = rate;
          try {
            open_missing(key);
          } catch (...) {
          }
        }
      }
    } catch (const std::exception& e) {
      spdlog::info("{}open_persistent_streams: {}", AUDIO_LOG_PREFIX, e.what());
    }
  });
}

void WarmStreams::warm_up_for_cue(CueSnapshot cue) {
  if (!options_.audio_available || !backend_->available() || !cue) return;
  start_background([this, cue] {
    try {
      int rate = 48000;
      std::string path;
      if (const auto* media = dynamic_cast<const MediaFileFields*>(cue.get())) path = media->file_path;
      if (options_.cache) {
        if (DecodedAudioPtr cached = options_.cache->_get_cached(path)) rate = cached->sample_rate();
      }
      auto values = settings();
      if (!values) throw std::runtime_error("réglages indisponibles");
      for (const RoutingConfig& config : _resolve_routing(routing_input(*cue), *values)) {
        const WarmKey key{config.device, std::max(1, config.total_ch), rate};
        try {
          open_missing(key);
        } catch (const std::exception& e) {
          spdlog::info("{}warm_up device={}: {}", AUDIO_LOG_PREFIX, device_text(key.device), e.what());
        }
      }
    } catch (const std::exception& e) {
      spdlog::info("{}warm_up_for_cue: {}", AUDIO_LOG_PREFIX, e.what());
    }
  });
}

std::shared_ptr<WarmStream> WarmStreams::get_warm_stream(std::optional<int> device, int channels, int sr) {
  const WarmKey key{device, channels, sr};
  std::shared_ptr<WarmStream> stream;
  {
    std::lock_guard lock(map_mutex_);
    Slot* slot = find_locked(key);
    if (!slot || !slot->stream) return nullptr;  // never opened, or still opening
    stream = slot->stream;
  }
  if (stream->is_ready()) return stream->carries_cue() ? nullptr : stream;
  if (!stream->has_run()) return nullptr;  // its device has not called it yet
  std::uint64_t mark;
  {
    // Only the lookup that takes this very stream out replaces it.
    std::lock_guard lock(map_mutex_);
    Slot* slot = find_locked(key);
    if (!slot || slot->stream != stream) return nullptr;
    mark = next_mark_++;
    slot->stream = nullptr;
    slot->opening = mark;
  }
  spdlog::info("{}Sortie {} muette depuis plus de {} s : liaison rouverte", AUDIO_LOG_PREFIX, device_text(device),
               WarmStream::SILENCE_MAX);
  stream->close();
  start_background([this, key, mark] { _rouvrir_warm(key, mark); });
  return nullptr;
}

void WarmStreams::_rouvrir_warm(WarmKey key, std::uint64_t mark) {
  std::shared_ptr<WarmStream> stream;
  try {
    stream = std::make_shared<WarmStream>(backend_, key.device, key.channels, key.samplerate);
  } catch (const std::exception& e) {
    drop_mark(key, mark);
    spdlog::info("{}Réouverture de la sortie {} : {}", AUDIO_LOG_PREFIX, device_text(key.device), e.what());
    return;
  }
  store_opened(key, mark, std::move(stream));
}

void WarmStreams::close_all() {
  std::vector<std::shared_ptr<WarmStream>> streams;
  {
    std::lock_guard lock(map_mutex_);
    closed_ = true;
    for (auto& slot : map_) {
      if (slot.stream) streams.push_back(std::move(slot.stream));
    }
    map_.clear();
  }
  for (auto& stream : streams) stream->close();
  wait_background();
}

std::vector<WarmKey> WarmStreams::keys() const {
  std::lock_guard lock(map_mutex_);
  std::vector<WarmKey> out;
  for (const auto& slot : map_) out.push_back(slot.key);
  return out;
}

std::shared_ptr<WarmStream> WarmStreams::peek(const WarmKey& key) const {
  std::lock_guard lock(map_mutex_);
  for (const auto& slot : map_) {
    if (slot.key == key) return slot.stream;
  }
  return nullptr;
}

void WarmStreams::start_background(std::function<void()> work) {
  background_.start("warm streams", [work = std::move(work)](std::stop_token) { work(); });
}

void WarmStreams::wait_background() { background_.join_all(); }

}  // namespace tvx
