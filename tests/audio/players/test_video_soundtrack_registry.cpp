// The registry through which stopping all video also stops every soundtrack.
#include <atomic>
#include <stdexcept>

#include <gtest/gtest.h>

#include "audio/players/video_soundtrack_registry.h"

namespace tvx {
namespace {

struct Soundtrack : VideoSoundtrack {
  std::atomic<int> stops{0};
  bool fail = false;
  void stop_soundtrack() override {
    ++stops;
    if (fail) throw std::runtime_error("drapeau inaccessible");
  }
};

TEST(VideoSoundtrackRegistry, StopAllReachesEveryRegisteredSoundtrack) {
  stop_all_video_streams();  // nothing registered: nothing happens
  auto failing = std::make_shared<Soundtrack>();
  failing->fail = true;
  auto orphan = std::make_shared<Soundtrack>();  // its video player is gone; its thread holds it
  auto twice = std::make_shared<Soundtrack>();
  _register_video_stream(failing);
  _register_video_stream(orphan);
  _register_video_stream(twice);
  _register_video_stream(twice);  // one entry
  EXPECT_EQ(registered_video_stream_count(), 3u);

  stop_all_video_streams();
  stop_all_video_streams();  // still registered until their threads end: set again, harmlessly
  EXPECT_EQ(failing->stops, 2);
  EXPECT_EQ(orphan->stops, 2);
  EXPECT_EQ(twice->stops, 2);

  for (const auto& sp : {failing, orphan, twice}) {
    _unregister_video_stream(sp.get());
    _unregister_video_stream(sp.get());
  }
  EXPECT_EQ(registered_video_stream_count(), 0u);
}

TEST(VideoSoundtrackRegistry, APlayerAlreadyGoneIsSkipped) {
  auto gone = std::make_shared<Soundtrack>();
  _register_video_stream(gone);
  const VideoSoundtrack* identity = gone.get();
  gone.reset();  // ended without unregistering
  EXPECT_NO_THROW(stop_all_video_streams());
  _unregister_video_stream(identity);
  EXPECT_EQ(registered_video_stream_count(), 0u);
}

}  // namespace
}  // namespace tvx
