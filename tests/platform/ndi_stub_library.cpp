// A stand-in for the vendor's network video library with its C entry points, built
// as a shared library so that the loader's dlopen and the adapter run for real.
#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct Source {
  const char* name;
  const char* url;
};
struct RecvCreate {
  Source source;
  int color_format;
  int bandwidth;
  bool allow_video_fields;
  const char* recv_name;
};
struct VideoFrame {
  int xres, yres, fourcc, rate_n, rate_d;
  float aspect;
  int format;
  std::int64_t timecode;
  std::uint8_t* data;
  int line_stride;
  const char* metadata;
  std::int64_t timestamp;
};
struct AudioFrame {
  int sample_rate, channels, samples;
  std::int64_t timecode;
  float* data;
  int channel_stride;
  const char* metadata;
  std::int64_t timestamp;
};

int g_finder, g_recv, g_sync;
const Source g_sources[] = {{"Studio (Cam 2)", "10.0.0.2"}, {"Studio (Cam 1)", "10.0.0.1"}};
std::uint8_t g_pixels[12 * 2];
float g_samples[2 * 4096];

}  // namespace

// What the stub saw, read by the test through dlsym.
struct NdiStubState {
  int finders_destroyed;
  int color_format;
  int bandwidth;
  char connected[64];
  int video_frees;
  int audio_frees;
  int recv_destroyed;
  int sync_destroyed;
};
extern "C" {
NdiStubState ndi_stub_state{};
}

extern "C" {
bool NDIlib_initialize() { return true; }
void* NDIlib_find_create_v2(const void*) { return &g_finder; }
void NDIlib_find_destroy(void*) { ++ndi_stub_state.finders_destroyed; }
const Source* NDIlib_find_get_current_sources(void*, std::uint32_t* n) {
  *n = 2;
  return g_sources;
}
bool NDIlib_find_wait_for_sources(void*, std::uint32_t) { return false; }
void* NDIlib_recv_create_v3(const RecvCreate* c) {
  ndi_stub_state.color_format = c->color_format;
  ndi_stub_state.bandwidth = c->bandwidth;
  return &g_recv;
}
void NDIlib_recv_destroy(void*) { ++ndi_stub_state.recv_destroyed; }
void NDIlib_recv_connect(void*, const Source* s) {
  std::strncpy(ndi_stub_state.connected, s ? s->name : "", sizeof ndi_stub_state.connected - 1);
}
void* NDIlib_framesync_create(void*) { return &g_sync; }
void NDIlib_framesync_destroy(void*) { ++ndi_stub_state.sync_destroyed; }
// A 2 × 2 picture whose rows are padded to 12 bytes.
void NDIlib_framesync_capture_video(void*, VideoFrame* f, int) {
  *f = {};
  f->xres = 2;
  f->yres = 2;
  f->line_stride = 12;
  for (int i = 0; i < 24; ++i) g_pixels[i] = static_cast<std::uint8_t>(i);
  f->data = g_pixels;
}
void NDIlib_framesync_free_video(void*, VideoFrame*) { ++ndi_stub_state.video_frees; }
// Planar stereo at 44.1 kHz: sample (channel c, frame i) is c * 10000 + i.
void NDIlib_framesync_capture_audio(void*, AudioFrame* f, int, int, int samples) {
  *f = {};
  f->sample_rate = 44100;
  f->channels = 2;
  f->samples = samples;
  f->channel_stride = samples * 4;
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < samples; ++i) g_samples[c * samples + i] = static_cast<float>(c * 10000 + i);
  f->data = g_samples;
}
void NDIlib_framesync_free_audio(void*, AudioFrame*) { ++ndi_stub_state.audio_frees; }
int NDIlib_framesync_audio_queue_depth(void*) { return 1600; }
}
