// The vendor's runtime through dlopen. Its C interface is declared here with only
// the fields we use: the library is closed and no package ships its headers.
#include "platform/ndi_runtime.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <utility>

namespace tvx::platform {

namespace {

// The vendor's C types (their enums are int-sized).
struct CSource {
  // Borrowed pointers: copying the struct copies addresses, not text, so names() and find() build
  // std::string values before they return.
  const char* p_ndi_name;
  const char* p_url_address;
};
// The library reads this struct through a pointer, so the order and types of its fields are a
// binary contract. A reordered field would still compile and shift the ones after it; the same
// holds for the other C structs here.
struct CFindCreate {
  bool show_local_sources;
  const char* p_groups;
  const char* p_extra_ips;
};
struct CRecvCreateV3 {
  CSource source_to_connect_to;
  int color_format;
  int bandwidth;
  bool allow_video_fields;
  const char* p_ndi_recv_name;
};
// Filled by a capture and handed back whole to the matching free call, so nothing may alter its
// fields in between.
struct CVideoFrameV2 {
  int xres;
  int yres;
  int fourcc;
  int frame_rate_n;
  int frame_rate_d;
  float picture_aspect_ratio;
  int frame_format_type;
  std::int64_t timecode;
  std::uint8_t* p_data;
  int line_stride_in_bytes;
  const char* p_metadata;
  std::int64_t timestamp;
};
struct CAudioFrameV2 {
  int sample_rate;
  int no_channels;
  int no_samples;
  std::int64_t timecode;
  float* p_data;
  int channel_stride_in_bytes;
  const char* p_metadata;
  std::int64_t timestamp;
};

constexpr int COLOR_BGRX_BGRA = 0;
constexpr int BANDWIDTH_AUDIO_ONLY = 10;
constexpr int BANDWIDTH_HIGHEST = 100;
constexpr int FRAME_PROGRESSIVE = 1;

// The library's entry points, filled once by bind_all() and then shared as const. Whatever owns a
// vendor handle also reaches this table through a shared pointer, so the destroy functions stay
// callable until the last handle is gone.
struct Api {
  bool (*initialize)();
  void* (*find_create_v2)(const CFindCreate*);
  void (*find_destroy)(void*);
  const CSource* (*find_get_current_sources)(void*, std::uint32_t*);
  bool (*find_wait_for_sources)(void*, std::uint32_t);
  void* (*recv_create_v3)(const CRecvCreateV3*);
  void (*recv_destroy)(void*);
  void (*recv_connect)(void*, const CSource*);
  void* (*framesync_create)(void*);
  void (*framesync_destroy)(void*);
  void (*framesync_capture_video)(void*, CVideoFrameV2*, int);
  void (*framesync_free_video)(void*, CVideoFrameV2*);
  void (*framesync_capture_audio)(void*, CAudioFrameV2*, int, int, int);
  void (*framesync_free_audio)(void*, CAudioFrameV2*);
  int (*framesync_audio_queue_depth)(void*);
};

// F is deduced from the slot, so the symbol is cast to whatever type Api declares. Neither
// compiler nor linker compares that type with the library's real function.
template <typename F>
void bind(void* lib, const char* name, F& slot) {
  void* sym = dlsym(lib, name);
  if (!sym) throw NdiError(std::string("fonction absente de la bibliothèque NDI : ") + name);
  slot = reinterpret_cast<F>(sym);
}

// All or nothing: one missing symbol throws and load() closes the library, which is why the slots
// are called elsewhere without a null check.
Api bind_all(void* lib) {
  Api a{};
  bind(lib, "NDIlib_initialize", a.initialize);
  bind(lib, "NDIlib_find_create_v2", a.find_create_v2);
  bind(lib, "NDIlib_find_destroy", a.find_destroy);
  bind(lib, "NDIlib_find_get_current_sources", a.find_get_current_sources);
  bind(lib, "NDIlib_find_wait_for_sources", a.find_wait_for_sources);
  bind(lib, "NDIlib_recv_create_v3", a.recv_create_v3);
  bind(lib, "NDIlib_recv_destroy", a.recv_destroy);
  bind(lib, "NDIlib_recv_connect", a.recv_connect);
  bind(lib, "NDIlib_framesync_create", a.framesync_create);
  bind(lib, "NDIlib_framesync_destroy", a.framesync_destroy);
  bind(lib, "NDIlib_framesync_capture_video", a.framesync_capture_video);
  bind(lib, "NDIlib_framesync_free_video", a.framesync_free_video);
  bind(lib, "NDIlib_framesync_capture_audio", a.framesync_capture_audio);
  bind(lib, "NDIlib_framesync_free_audio", a.framesync_free_audio);
  bind(lib, "NDIlib_framesync_audio_queue_depth", a.framesync_audio_queue_depth);
  return a;
}

// Owns one vendor finder handle. A null handle means closed: names(), find() and wait_for_change()
// then throw, while close() does nothing.
class Finder final : public NdiFinder {
 public:
  Finder(std::shared_ptr<const Api> api, void* handle) : api_(std::move(api)), handle_(handle) {}
  ~Finder() override { close(); }

  std::vector<std::string> names() override {
    std::vector<std::string> out;
    // A source without a name is listed as an empty string, yet find() skips it, so looking up
    // that empty string does not return it.
    for (const CSource& s : current()) out.emplace_back(s.p_ndi_name ? s.p_ndi_name : "");
    return out;
  }
  std::optional<NdiSourceRef> find(const std::string& name) override {
    for (const CSource& s : current())
      if (s.p_ndi_name && name == s.p_ndi_name) return NdiSourceRef{name, s.p_url_address ? s.p_url_address : ""};
    return std::nullopt;
  }
  bool wait_for_change(double seconds) override {
    if (!handle_) throw NdiError("recherche NDI fermée");
    // Seconds become whole milliseconds, the fraction being dropped: 0.25 gives 250, 0.0004 gives
    // 0.
    return api_->find_wait_for_sources(handle_, static_cast<std::uint32_t>(seconds * 1000.0));
  }
  void close() override {
    // The handle is cleared as it is handed over, so the destructor running after an explicit
    // close() does not destroy it twice.
    if (handle_) api_->find_destroy(std::exchange(handle_, nullptr));
  }

 private:
  std::vector<CSource> current() {
    if (!handle_) throw NdiError("recherche NDI fermée");
    std::uint32_t n = 0;
    const CSource* list = api_->find_get_current_sources(handle_, &n);
    // A null list gives an empty vector whatever the count. The copy is shallow: its name and URL
    // pointers still refer to the library's text.
    return list ? std::vector<CSource>(list, list + n) : std::vector<CSource>{};
  }

  std::shared_ptr<const Api> api_;
  void* handle_;
};

// The receiver's instance, shared by the receiver and its synchroniser so that it
// is destroyed after the synchroniser and the frames that the synchroniser filled.
struct RecvHandle {
  RecvHandle(std::shared_ptr<const Api> a, void* h) : api(std::move(a)), handle(h) {}
  ~RecvHandle() { api->recv_destroy(handle); }
  std::shared_ptr<const Api> api;
  void* handle;
};

// Owns the synchroniser. The destructor body destroys it first, and only then is the recv member
// released, which may destroy the receiver. Frames hold this handle, so they can outlive the
// FrameSync and Receiver objects they came from.
struct SyncHandle {
  SyncHandle(std::shared_ptr<RecvHandle> r, void* h) : recv(std::move(r)), handle(h) {}
  ~SyncHandle() { recv->api->framesync_destroy(handle); }
  std::shared_ptr<RecvHandle> recv;
  void* handle;
};

// One reusable picture slot. captured_ records that the library has a buffer to get back, so each
// capture is matched by exactly one free, at the next capture or on destruction.
class VideoFrame final : public NdiVideoFrame {
 public:
  explicit VideoFrame(std::shared_ptr<SyncHandle> sync) : sync_(std::move(sync)) {}
  ~VideoFrame() override { release(); }
  NdiVideoView view() const override {
    if (!frame_.p_data || frame_.xres <= 0 || frame_.yres <= 0) return {};
    // Without a stride from the library, rows are taken as tightly packed: 1920 pixels give 7680
    // bytes, and 1080 rows give a size of 8294400.
    const auto stride = frame_.line_stride_in_bytes > 0 ? frame_.line_stride_in_bytes : frame_.xres * 4;
    return {frame_.xres, frame_.yres, stride, frame_.p_data,
            static_cast<std::size_t>(stride) * static_cast<std::size_t>(frame_.yres)};
  }
  void capture() {
    // The old buffer goes back before the struct is overwritten, since its pointer would otherwise
    // be lost. Views taken earlier dangle from here on.
    release();
    sync_->recv->api->framesync_capture_video(sync_->handle, &frame_, FRAME_PROGRESSIVE);
    captured_ = true;
  }

 private:
  void release() {
    if (captured_) sync_->recv->api->framesync_free_video(sync_->handle, &frame_);
    captured_ = false;
    // Zeroed so that view() reports no picture rather than a freed pointer.
    frame_ = {};
  }
  std::shared_ptr<SyncHandle> sync_;
  CVideoFrameV2 frame_{};
  bool captured_ = false;
};

class AudioFrame final : public NdiAudioFrame {
 public:
  explicit AudioFrame(std::shared_ptr<SyncHandle> sync) : sync_(std::move(sync)) {}
  ~AudioFrame() override { release(); }
  // Before the first capture: one channel at 48 kHz, so that the first queue depth
  // counts frames and the first block is taken.
  NdiAudioView view() const override {
    NdiAudioView v;
    v.channels = captured_ ? frame_.no_channels : 1;
    v.sample_rate = captured_ ? frame_.sample_rate : 48000;
    // A capture that brought no samples still reports the library's channel count and rate, with
    // zero rows and null data.
    if (!captured_ || !frame_.p_data || frame_.no_channels <= 0 || frame_.no_samples <= 0) return v;
    // Planar: one row per channel.
    v.rows = frame_.no_channels;
    v.cols = frame_.no_samples;
    // The library gives bytes but the view counts floats: a stride of 4096 bytes becomes 1024.
    // Mono sound comes out as a single row with one_dimensional left false.
    v.row_stride = frame_.channel_stride_in_bytes / static_cast<int>(sizeof(float));
    v.data = frame_.p_data;
    return v;
  }
  // Unlike view(), never returns 0: audio_queue_depth() multiplies by this, and a zero factor
  // would make a filled queue look empty.
  int channels() const { return captured_ && frame_.no_channels > 0 ? frame_.no_channels : 1; }
  void capture(int frames) {
    release();
    // 0 rate and 0 channels: the source's own format.
    sync_->recv->api->framesync_capture_audio(sync_->handle, &frame_, 0, 0, frames);
    captured_ = true;
  }

 private:
  void release() {
    if (captured_) sync_->recv->api->framesync_free_audio(sync_->handle, &frame_);
    captured_ = false;
    frame_ = {};
  }
  std::shared_ptr<SyncHandle> sync_;
  CAudioFrameV2 frame_{};
  bool captured_ = false;
};

class FrameSync final : public NdiFrameSync {
 public:
  explicit FrameSync(std::shared_ptr<SyncHandle> sync) : sync_(std::move(sync)) {}
  std::shared_ptr<NdiVideoFrame> attach_video_frame() override { return std::make_shared<VideoFrame>(sync_); }
  std::shared_ptr<NdiAudioFrame> attach_audio_frame() override {
    auto frame = std::make_shared<AudioFrame>(sync_);
    // Remembers the latest attached frame for its channel count; attaching another replaces it.
    // The reference is weak, so the caller alone decides how long the frame lives.
    audio_ = frame;
    return frame;
  }
  // The cast is unchecked: the frame must come from attach_video_frame() of this implementation.
  // The capture goes through the synchroniser the frame was attached to, not through this object's
  // own.
  void capture_video(NdiVideoFrame& frame) override { static_cast<VideoFrame&>(frame).capture(); }
  // The vendor counts frames per channel; callers count samples of all channels.
  int audio_queue_depth() override {
    const auto audio = audio_.lock();
    // With 480 frames queued and a stereo frame attached this returns 960. Once that frame is gone
    // the factor falls back to 1.
    return sync_->recv->api->framesync_audio_queue_depth(sync_->handle) * (audio ? audio->channels() : 1);
  }
  void capture_audio(NdiAudioFrame& frame, int frames) override { static_cast<AudioFrame&>(frame).capture(frames); }

 private:
  std::shared_ptr<SyncHandle> sync_;
  std::weak_ptr<AudioFrame> audio_;
};

class Receiver final : public NdiReceiver {
 public:
  explicit Receiver(std::shared_ptr<RecvHandle> recv) : recv_(std::move(recv)) {}
  std::shared_ptr<NdiFrameSync> frame_sync() override {
    // Created on first request, then the same object is returned. A failed creation stores
    // nothing, so the next call tries again.
    if (!sync_) {
      void* h = recv_->api->framesync_create(recv_->handle);
      if (!h) throw NdiError("synchroniseur NDI impossible à créer");
      sync_ = std::make_shared<FrameSync>(std::make_shared<SyncHandle>(recv_, h));
    }
    return sync_;
  }
  void connect(const NdiSourceRef& source) override {
    // The struct points into source's strings, which stay alive for the duration of the call. An
    // empty URL is passed as null, leaving only the name.
    const CSource s{source.name.c_str(), source.url.empty() ? nullptr : source.url.c_str()};
    recv_->api->recv_connect(recv_->handle, &s);
  }
  // A null source drops the connection but keeps the receiver, so connect() can follow.
  void disconnect() override { recv_->api->recv_connect(recv_->handle, nullptr); }

 private:
  std::shared_ptr<RecvHandle> recv_;
  std::shared_ptr<FrameSync> sync_;
};

class Runtime final : public NdiRuntime {
 public:
  explicit Runtime(std::shared_ptr<const Api> api) : api_(std::move(api)) {}
  std::shared_ptr<NdiFinder> open_finder() override {
    const CFindCreate create{true, nullptr, nullptr};
    void* h = api_->find_create_v2(&create);
    if (!h) throw NdiError("recherche NDI impossible à ouvrir");
    return std::make_shared<Finder>(api_, h);
  }
  std::shared_ptr<NdiReceiver> create_receiver(NdiBandwidth bandwidth) override {
    // Zeroed fields leave the source null, so the receiver starts unconnected until connect() is
    // called.
    CRecvCreateV3 create{};
    create.color_format = COLOR_BGRX_BGRA;
    create.bandwidth = bandwidth == NdiBandwidth::audio_only ? BANDWIDTH_AUDIO_ONLY : BANDWIDTH_HIGHEST;
    create.allow_video_fields = false;
    void* h = api_->recv_create_v3(&create);
    if (!h) throw NdiError("récepteur NDI impossible à créer");
    return std::make_shared<Receiver>(std::make_shared<RecvHandle>(api_, h));
  }

 private:
  std::shared_ptr<const Api> api_;
};

// The vendor's library names, newest first, looked up through the system library path.
constexpr const char* SYSTEM_NAMES[] = {"libndi.so.6", "libndi.so.5", "libndi.so"};

// Loads at most one runtime. runtime_ is set only after binding and initialisation both succeed,
// so a failure leaves it null.
class SystemLoader final : public NdiRuntimeLoader {
 public:
  explicit SystemLoader(std::string configured) : configured_(std::move(configured)) {}

  std::shared_ptr<NdiRuntime> load() override {
    // Held for the whole load, so simultaneous first callers wait and then share one runtime.
    std::lock_guard lock(mutex_);
    if (runtime_) return runtime_;
    void* lib = open_library();
    std::shared_ptr<const Api> api;
    try {
      api = std::make_shared<const Api>(bind_all(lib));
      if (!api->initialize()) throw NdiError("la bibliothèque NDI refuse de s'initialiser (processeur non pris en charge ?)");
    } catch (...) {
      // No finder or receiver exists yet, so nothing can still call into the library when it is
      // closed.
      dlclose(lib);
      throw;
    }
    // Stays loaded for the life of the process.
    runtime_ = std::make_shared<Runtime>(std::move(api));
    return runtime_;
  }

 private:
  // A configured path is exclusive: if it is refused or fails to open, the system names are not
  // tried.
  void* open_library() const {
    if (!configured_.empty()) {
      if (configured_.front() != '/')
        throw NdiError("chemin de la bibliothèque NDI refusé, il doit être absolu : " + configured_);
      // RTLD_NOW makes unresolved functions fail here rather than at a later call; RTLD_LOCAL
      // keeps the library's symbols from resolving those of libraries loaded afterwards.
      if (void* lib = dlopen(configured_.c_str(), RTLD_NOW | RTLD_LOCAL)) return lib;
      throw NdiError("bibliothèque NDI introuvable : " + last_dl_error());
    }
    for (const char* name : SYSTEM_NAMES)
      if (void* lib = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return lib;
    throw NdiError("bibliothèque NDI absente (libndi.so), le runtime NDI du fabricant n'est pas installé");
  }
  static std::string last_dl_error() {
    // Read once into a variable, because dlerror() clears the error and a second call would return
    // null.
    const char* e = dlerror();
    return e ? e : "erreur inconnue";
  }

  const std::string configured_;
  std::mutex mutex_;
  std::shared_ptr<NdiRuntime> runtime_;
};

}  // namespace

// Only stores the path; a bad one is reported by load(), not here.
std::shared_ptr<NdiRuntimeLoader> make_system_ndi_loader(std::string configured_path) {
  return std::make_shared<SystemLoader>(std::move(configured_path));
}

std::shared_ptr<NdiRuntimeLoader> make_system_ndi_loader_from_environment() {
  const char* configured = std::getenv(NDI_RUNTIME_ENV);
  // An unset variable and an empty one both select the system names.
  return make_system_ndi_loader(configured ? configured : "");
}

}  // namespace tvx::platform
