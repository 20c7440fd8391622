// The network video runtime loader: where it may load the vendor's library from, and
// the adapter over the library's C entry points (a stub library built beside).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

#include "platform/ndi_runtime.h"

namespace tvx::platform {
namespace {

std::string load_failure(const std::string& configured) {
  try {
    make_system_ndi_loader(configured)->load();
  } catch (const NdiError& e) {
    return e.what();
  }
  return {};
}

TEST(NdiRuntimeLoader, OnlyAnAbsolutePathIsLoadedAndAFailureSaysWhy) {
  struct Case {
    std::string configured, says;
  };
  const std::vector<Case> cases = {
      // A relative path could name the working folder or a show folder.
      {"libndi.so.6", "chemin de la bibliothèque NDI refusé, il doit être absolu : libndi.so.6"},
      {"./" TVX_NDI_STUB_NAME, "il doit être absolu"},
      {"/nonexistent/libndi.so.6", "bibliothèque NDI introuvable : "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured);
    const std::string why = load_failure(c.configured);
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

struct StubState {
  int finders_destroyed;
  int color_format;
  int bandwidth;
  char connected[64];
  int video_frees;
  int audio_frees;
  int recv_destroyed;
  int sync_destroyed;
};

TEST(NdiRuntimeLoader, TheAdapterDrivesTheVendorsEntryPoints) {
  const auto loader = make_system_ndi_loader(TVX_NDI_STUB_PATH);
  const auto runtime = loader->load();
  ASSERT_TRUE(runtime);
  EXPECT_EQ(loader->load(), runtime);  // stays loaded
  void* lib = dlopen(TVX_NDI_STUB_PATH, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr);
  const auto* state = static_cast<const StubState*>(dlsym(lib, "ndi_stub_state"));
  ASSERT_NE(state, nullptr);

  {
    const auto finder = runtime->open_finder();
    EXPECT_EQ(finder->names(), (std::vector<std::string>{"Studio (Cam 2)", "Studio (Cam 1)"}));
    EXPECT_FALSE(finder->find("studio (cam 1)"));
    const auto found = finder->find("Studio (Cam 1)");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->url, "10.0.0.1");
    EXPECT_FALSE(finder->wait_for_change(0.0));
    finder->close();
    finder->close();
    EXPECT_EQ(state->finders_destroyed, 1);

    const auto receiver = runtime->create_receiver(NdiBandwidth::audio_only);
    EXPECT_EQ(state->color_format, 0);  // BGRX/BGRA
    EXPECT_EQ(state->bandwidth, 10);
    receiver->connect(*found);
    EXPECT_STREQ(state->connected, "Studio (Cam 1)");

    const auto sync = receiver->frame_sync();
    const auto video = sync->attach_video_frame();
    EXPECT_EQ(video->view().width, 0);  // nothing before the first capture
    sync->capture_video(*video);
    sync->capture_video(*video);
    EXPECT_EQ(state->video_frees, 1);  // each capture frees the one before
    const NdiVideoView v = video->view();
    EXPECT_EQ(v.width, 2);
    EXPECT_EQ(v.height, 2);
    EXPECT_EQ(v.line_stride, 12);
    EXPECT_EQ(v.size, 24u);

    const auto audio = sync->attach_audio_frame();
    EXPECT_GT(audio->view().channels, 0);  // positive before the first capture
    EXPECT_GT(audio->view().sample_rate, 0);
    EXPECT_EQ(sync->audio_queue_depth(), 1600);
    sync->capture_audio(*audio, 1600);
    EXPECT_EQ(sync->audio_queue_depth(), 3200);  // all channels counted
    const NdiAudioView a = audio->view();
    EXPECT_EQ(a.channels, 2);
    EXPECT_EQ(a.sample_rate, 44100);
    EXPECT_FALSE(a.one_dimensional);
    ASSERT_EQ(a.rows, 2);  // channels first
    ASSERT_EQ(a.cols, 1600);
    EXPECT_EQ(a.data[a.row_stride + 5], 10005.0f);
    receiver->disconnect();
    EXPECT_STREQ(state->connected, "");
  }
  // Frames, synchroniser and receiver are released, the receiver last.
  EXPECT_EQ(state->video_frees, 2);
  EXPECT_EQ(state->audio_frees, 1);
  EXPECT_EQ(state->sync_destroyed, 1);
  EXPECT_EQ(state->recv_destroyed, 1);
  dlclose(lib);
}

}  // namespace
}  // namespace tvx::platform
