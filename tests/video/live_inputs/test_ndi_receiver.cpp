// Network video reception against the scripted runtime: the search, the teardown at
// every stage, pictures as the frame object holds them, and sound blocks.
#include <gtest/gtest.h>

#include <QColor>

#include <dlfcn.h>

#include <optional>

#include "playback/dispatcher.h"
#include "support/fake_ndi_runtime.h"
#include "video/live_inputs/ndi_receiver.h"

namespace tvx {
namespace {

using testing::FakeAudioLayout;
using testing::FakeNdiLoader;
using testing::pump_until;

// What one source handed its owner.
struct Received {
  std::vector<QImage> frames;
  std::vector<std::string> errors;
  // The second of the pair is the sample rate handed over with the block.
  std::vector<std::pair<NdiAudioBlock, int>> blocks;
};

// Each test gets its own scripted network through loader_. Its sources write into the one got_, so
// a test that runs several cases empties got_ between them.
class NdiReceiverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dispatcher::instance();  // made on the GUI thread
    set_ndi_runtime_loader(loader_);
  }
  void TearDown() override {
    // The order matters: stopping the sources lets their connection jobs end, the wait below sees
    // the finders opened and closed balance, and only then is the scripted loader taken away.
    for (const auto& s : sources_) s->stop();
    // Every connection job has closed the finder it opened.
    EXPECT_TRUE(pump_until([&] { return net().read([&] { return n().finders_opened == n().finders_closed; }); }));
    set_ndi_runtime_loader(nullptr);
  }

  // The same object as net(). The tests use this short form inside the functions they hand to
  // net().read(), since connection jobs may be using the network at the same time.
  testing::FakeNdiNetwork& n() { return *loader_->net; }
  testing::FakeNdiNetwork& net() { return *loader_->net; }

  // The source is given a way to run functions on the GUI thread through the dispatcher, so its
  // reports arrive while pump_until runs. Keeping it in sources_ lets TearDown stop it even when
  // an assertion ends the test early.
  std::shared_ptr<NDIReceiverSource> make(const std::string& name, bool audio_only = false) {
    auto s = std::make_shared<NDIReceiverSource>(
        name, audio_only, [](std::function<void()> fn) { Dispatcher::instance().call_in_main(std::move(fn)); });
    sources_.push_back(s);
    return s;
  }
  // A callback that is not wanted stays an empty std::function, which is how an owner tells the
  // source it takes no pictures or no sound.
  void start(NDIReceiverSource& s, bool with_frames = true, bool with_audio = true) {
    NDIReceiverSource::FrameCallback on_frame;
    NDIReceiverSource::AudioCallback on_audio;
    if (with_frames) on_frame = [this](const QImage& i) { got_.frames.push_back(i); };
    if (with_audio) on_audio = [this](const NdiAudioBlock& b, int sr) { got_.blocks.emplace_back(b, sr); };
    s.start(on_frame, [this](const std::string& e) { got_.errors.push_back(e); }, on_audio);
  }
  // A source named "Cam" found at once and polled from here on by hand.
  std::shared_ptr<NDIReceiverSource> connected(bool audio_only = false, bool with_audio = true) {
    // The name must be there before start(), so that the search ends at its first check without a
    // wait.
    net().read([&] { return n().names = {"Cam"}; });
    auto s = make("Cam", audio_only);
    start(*s, !audio_only, with_audio);
    EXPECT_TRUE(pump_until([&] { return s->polling(); }));
    return s;
  }

  std::shared_ptr<FakeNdiLoader> loader_ = std::make_shared<FakeNdiLoader>();
  std::vector<std::shared_ptr<NDIReceiverSource>> sources_;
  Received got_;
};

TEST_F(NdiReceiverTest, TheSearchEndsOnTheExactNameOrAfterSixteenQuietWaits) {
  struct Case {
    std::vector<std::string> names;
    int changes;
    std::string sought;
    bool found;
    int waits;
  };
  // In the last case 20 waits see a change and 16 more see none, which makes 36 before the search
  // gives up.
  const std::vector<Case> cases = {
      {{"Cam A", "Cam B"}, 0, "Cam B", true, 0},   // found at the first check: no wait
      {{"Cam A"}, 0, "cam a", false, 16},          // case differs: not the same source
      {{}, 20, "Cam A", false, 36},                // waits that saw a change do not count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sought + " changes " + std::to_string(c.changes));
    // One network serves all the cases, so the wait count and the receiver list are cleared before
    // each; otherwise the exact counts below would include the preceding search.
    net().read([&] {
      n().names = c.names;
      n().changes_left = c.changes;
      n().waits = 0;
      n().receivers.clear();
      return 0;
    });
    got_ = {};
    auto s = make(c.sought);
    start(*s);
    // Either outcome ends the wait, so a search that ends the wrong way fails on the expectations
    // below and not on a timeout.
    ASSERT_TRUE(pump_until([&] { return s->polling() || !got_.errors.empty(); }));
    EXPECT_EQ(net().read([&] { return n().waits; }), c.waits);
    if (c.found) {
      EXPECT_TRUE(got_.errors.empty());
      EXPECT_EQ(net().read([&] { return n().connected_to; }), c.sought);
    } else {
      EXPECT_EQ(got_.errors, std::vector<std::string>{"Source NDI introuvable sur le réseau : " + c.sought});
      EXPECT_EQ(net().read([&] { return n().receivers.size(); }), 0u);
    }
    s->stop();
  }
}

// The counters of the network run on through the whole test: the finders closed reach 1 and then
// 2, the disconnects 1 and then 2, each stage adding its own.
TEST_F(NdiReceiverTest, StopEndsTheSourceAtEveryStageWithoutAReport) {
  // Before start, twice: a later start opens a finder, sees the stop and ends.
  auto early = make("Cam");
  early->stop();
  early->stop();
  start(*early);
  ASSERT_TRUE(pump_until([&] { return net().read([&] { return n().finders_closed == 1; }); }));

  // During the search: the thread leaves at the end of its wait.
  net().read([&] { return n().hold_waits = true; });
  auto searching = make("Cam");
  start(*searching);
  ASSERT_TRUE(pump_until([&] { return net().read([&] { return n().waiting == 1; }); }));
  searching->stop();
  net().release();
  ASSERT_TRUE(pump_until([&] { return net().read([&] { return n().finders_closed == 2; }); }));

  // While connecting: the receiver published after the stop is disconnected.
  net().read([&] {
    n().names = {"Cam"};
    return n().hold_connect = true;
  });
  auto connecting = make("Cam");
  start(*connecting);
  ASSERT_TRUE(pump_until([&] { return net().read([&] { return n().connecting == 1; }); }));
  connecting->stop();
  net().release();
  ASSERT_TRUE(pump_until([&] { return net().read([&] { return n().disconnects == 1; }); }));

  // While polling: everything goes, and no tick delivers afterwards.
  auto polled = connected();
  // A picture is ready before the stop, so the empty frame list at the end shows that the poll was
  // refused, not that there was nothing to deliver.
  testing::fake_picture(net(), 2, 2, 8, 16);
  polled->stop();
  polled->_poll();
  EXPECT_EQ(net().read([&] { return n().disconnects; }), 2);

  // Only the connecting and the polled source got as far as a receiver; the first two ended in
  // their search.
  EXPECT_EQ(net().read([&] { return n().receivers.size(); }), 2u);
  EXPECT_FALSE(connecting->polling());
  EXPECT_TRUE(got_.errors.empty());
  EXPECT_TRUE(got_.frames.empty());
}

TEST_F(NdiReceiverTest, AConnectionFailureReachesTheOwnerWithItsOwnText) {
  struct Case {
    std::string loader, finder, receiver, expected;
  };
  // One case for each step that can fail, in order: loading the runtime, opening the finder,
  // creating the receiver. The text must reach the owner unchanged.
  const std::vector<Case> cases = {
      {"bibliothèque NDI absente", "", "", "bibliothèque NDI absente"},
      {"", "recherche impossible", "", "recherche impossible"},
      {"", "", "récepteur refusé", "récepteur refusé"},
  };
  net().read([&] { return n().names = {"Cam"}; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // All three settings are written for every case, so the failure of the preceding case does not
    // carry over.
    net().read([&] {
      loader_->failure = c.loader;
      n().fail_open_finder = c.finder;
      n().fail_receiver = c.receiver;
      return 0;
    });
    got_ = {};
    auto s = make("Cam");
    start(*s);
    ASSERT_TRUE(pump_until([&] { return !got_.errors.empty(); }));
    EXPECT_EQ(got_.errors, std::vector<std::string>{c.expected});
    EXPECT_FALSE(s->polling());
  }
}

TEST_F(NdiReceiverTest, PicturesAreCopiedRowByRowWithTheirOwnStride) {
  struct Case {
    const char* what;
    int w, h, stride;
    std::size_t size;
    bool delivered;
  };
  // A picture needs stride * (h - 1) + 4 * w bytes. For 4 x 3 with stride 24 that is 48 + 16 = 64,
  // so the padding of the last row may be missing; for 4 x 2 with stride 16 it is 32, and 31 is
  // refused.
  const std::vector<Case> cases = {
      {"no picture yet", 0, 0, 0, 0, false},
      {"packed rows", 4, 2, 16, 32, true},
      {"one byte short", 4, 2, 16, 31, false},
      {"padded rows", 4, 3, 24, 72, true},
      {"padded rows, last one unpadded", 4, 3, 24, 64, true},
      {"stride shorter than a row", 4, 2, 12, 32, false},
      {"a new size", 2, 5, 8, 40, true},
  };
  // One source takes all the cases in turn, so a refused picture must not stop the ones after it,
  // and a change of size must be followed.
  auto s = connected();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::fake_picture(net(), c.w, c.h, c.stride, c.size);
    got_.frames.clear();
    s->_poll();
    ASSERT_EQ(got_.frames.size(), c.delivered ? 1u : 0u);
    if (!c.delivered) continue;
    const QImage& img = got_.frames.front();
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    ASSERT_EQ(img.size(), QSize(c.w, c.h));
    // The scripted picture holds its row in green and its column in blue, so rows read at a wrong
    // stride show up as wrong values.
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) EXPECT_EQ(img.pixel(x, y), qRgb(0x55, y, x)) << x << "," << y;
  }
  EXPECT_TRUE(got_.errors.empty());
}

TEST_F(NdiReceiverTest, AFailureOutOfACallbackIsReportedOnceAndPollingGoesOn) {
  net().read([&] { return n().names = {"Cam"}; });
  int calls = 0;
  auto s = make("Cam");
  // Started directly, since the fixture's own frame callback does not throw.
  s->start([&](const QImage&) { ++calls; throw std::runtime_error("fenêtre fermée"); },
           [&](const std::string& e) { got_.errors.push_back(e); });
  ASSERT_TRUE(pump_until([&] { return s->polling(); }));
  testing::fake_picture(net(), 2, 2, 8, 16);
  s->_poll();
  s->_poll();
  // The second call shows that the exception did not end the polling; the single error shows that
  // the same failure is not reported at each tick.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(got_.errors, std::vector<std::string>{"fenêtre fermée"});
}

// Sound is queued only once a source is connected, so that no tick of its timer
// takes it before the test's own.
TEST_F(NdiReceiverTest, AudioOnlyCapturesNoPictureAndNoAudioCallbackCapturesNoSound) {
  auto audio_only = connected(/*audio_only=*/true);
  net().read([&] { return n().queued_frames = 4000; });
  audio_only->_poll();
  // Stopped before the next source starts, so that it cannot take sound queued for that one.
  audio_only->stop();
  EXPECT_EQ(net().read([&] { return n().receivers.back(); }), platform::NdiBandwidth::audio_only);
  // The sum is zero only if no video frame was attached and none was captured.
  EXPECT_EQ(net().read([&] { return n().video_frames_attached + n().video_captures; }), 0);
  EXPECT_EQ(got_.blocks.size(), 2u);

  auto silent = connected(false, /*with_audio=*/false);
  // The captures of the first source are cleared, and sound is queued again: an empty list then
  // means that the sound was there and left alone.
  net().read([&] {
    n().audio_captures.clear();
    return n().queued_frames = 4000;
  });
  silent->_poll();
  EXPECT_EQ(net().read([&] { return n().receivers.back(); }), platform::NdiBandwidth::highest);
  EXPECT_TRUE(net().read([&] { return n().audio_captures.empty(); }));
}

TEST_F(NdiReceiverTest, QueuedSoundIsTrimmedThenDeliveredInBlocks) {
  struct Case {
    int queued, initial_channels, initial_rate;
    std::vector<int> captures;
    // Blocks handed to the owner, and frames still queued after one poll.
    int delivered, left;
  };
  // A block is 1600 frames. From 6000, two blocks are captured and dropped, which leaves 2800; one
  // more is delivered and 1200 stay. From 4000 nothing is dropped: two blocks go out and 800 stay.
  // 1599 is one frame short of a block.
  const std::vector<Case> cases = {
      {6000, 2, 48000, {1600, 1600, 1600}, 1, 1200},  // two blocks of the oldest sound go
      {4000, 2, 48000, {1600, 1600}, 2, 800},
      {1599, 2, 48000, {}, 0, 1599},
      {4000, 0, 48000, {}, 0, 4000},  // no channel count yet
      {4000, 2, 0, {}, 0, 4000},      // no sample rate yet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queued);
    // Set before connecting, because these are the values the frame object starts with.
    net().read([&] {
      n().initial_channels = c.initial_channels;
      n().initial_sample_rate = c.initial_rate;
      return n().audio_captures.clear();
    });
    got_ = {};
    auto s = connected();
    net().read([&] { return n().queued_frames = c.queued; });
    s->_poll();
    EXPECT_EQ(net().read([&] { return n().audio_captures; }), c.captures);
    EXPECT_EQ(got_.blocks.size(), static_cast<std::size_t>(c.delivered));
    EXPECT_EQ(net().read([&] { return n().queued_frames; }), c.left);
    s->stop();
  }
}

TEST_F(NdiReceiverTest, SoundBlocksArriveInterleavedFramesByChannels) {
  struct Case {
    FakeAudioLayout layout;
    int channels;
  };
  const std::vector<Case> cases = {
      {FakeAudioLayout::one_dimensional, 1},
      {FakeAudioLayout::channels_first, 2},
      {FakeAudioLayout::frames_first, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    // next_frame goes back to 0 so that the sample values checked below count from the start of
    // this case's block.
    net().read([&] {
      n().layout = c.layout;
      n().channels = n().initial_channels = c.channels;
      return n().next_frame = 0;
    });
    got_ = {};
    auto s = connected();
    net().read([&] { return n().queued_frames = 1600; });
    s->_poll();
    ASSERT_EQ(got_.blocks.size(), 1u);
    const NdiAudioBlock& b = got_.blocks[0].first;
    EXPECT_EQ(b.frames, 1600);
    ASSERT_EQ(b.channels, c.channels);
    ASSERT_EQ(b.samples.size(), 1600u * c.channels);
    // Each sample is worth channel * 100000 + frame. In stereo, frame 1599 of channel 1 sits at
    // index 3199 and must be 101599; a block left channel by channel would hold 1 at index 1 in
    // place of 100000.
    for (int i : {0, 1, 1599})
      for (int ch = 0; ch < c.channels; ++ch)
        EXPECT_EQ(b.samples[static_cast<std::size_t>(i) * c.channels + ch], static_cast<float>(ch * 100000 + i));
    s->stop();
  }
}

TEST_F(NdiReceiverTest, SoundStartsInTheFormatOfTheFirstCapturedBlock) {
  // The frame object starts as stereo 48 kHz; the source is mono 44.1 kHz.
  net().read([&] {
    n().initial_channels = 2;
    n().initial_sample_rate = 48000;
    n().channels = 1;
    n().sample_rate = 44100;
    return n().layout = FakeAudioLayout::one_dimensional;
  });
  auto s = connected();
  net().read([&] { return n().queued_frames = 4000; });
  s->_poll();
  ASSERT_FALSE(got_.blocks.empty());
  // The rate must come from the captured block; the starting value would give 48000.
  EXPECT_EQ(got_.blocks.front().second, 44100);
  EXPECT_EQ(got_.blocks.front().first.channels, 1);
}

// The same set-up under another name, for the functions that list sources and tell whether the
// runtime is there.
class NdiSourcesTest : public NdiReceiverTest {};

TEST_F(NdiSourcesTest, ListedSortedByCharacterCodeAndEmptyOnAnyFailure) {
  // Capitals sort before small letters, and the name present twice is listed twice.
  net().read([&] { return n().names = {"b", "A", "a", "b"}; });
  EXPECT_EQ(list_ndi_sources(0.1), (std::vector<std::string>{"A", "a", "b", "b"}));
  EXPECT_TRUE(ndi_available());
  EXPECT_EQ(ndi_unavailable_reason(), "");

  net().read([&] { return n().fail_wait = "réseau coupé"; });
  EXPECT_TRUE(list_ndi_sources(0.1).empty());
  EXPECT_EQ(net().read([&] { return n().finders_closed; }), 2);  // closed in every case

  net().read([&] { return loader_->failure = "libndi.so.6 absente"; });
  EXPECT_TRUE(list_ndi_sources(0.1).empty());
  EXPECT_FALSE(ndi_available());
  EXPECT_EQ(ndi_unavailable_reason(), "libndi.so.6 absente");
  // After a failure each call tries to load again.
  net().read([&] { return loader_->failure = ""; });
  EXPECT_TRUE(ndi_available());
}

// The machine's own loader: CI has no vendor runtime (no package ships it).
TEST_F(NdiSourcesTest, WithoutTheVendorsRuntimeNoSourceIsListedAndTheReasonIsSaid) {
  for (const char* name : {"libndi.so.6", "libndi.so.5", "libndi.so"})
    if (dlopen(name, RTLD_LAZY | RTLD_LOCAL)) GTEST_SKIP() << "the vendor's runtime is installed here";
  // Takes the place of the scripted loader. The scripted network then opens no finder, so the
  // balance checked in TearDown holds at 0.
  set_ndi_runtime_loader(platform::make_system_ndi_loader());
  EXPECT_FALSE(ndi_available());
  EXPECT_NE(ndi_unavailable_reason().find("runtime NDI du fabricant n'est pas installé"), std::string::npos);
  EXPECT_TRUE(list_ndi_sources(0.1).empty());

  std::string error;
  // Not made through make(), so TearDown does not know it: the test stops it itself, while the
  // string its error callback writes to still exists.
  auto s = std::make_shared<NDIReceiverSource>(
      "Cam", false, [](std::function<void()> fn) { Dispatcher::instance().call_in_main(std::move(fn)); });
  s->start({}, [&](const std::string& e) { error = e; });
  ASSERT_TRUE(pump_until([&] { return !error.empty(); }));
  EXPECT_EQ(error, ndi_unavailable_reason());
  s->stop();
}

}  // namespace
}  // namespace tvx
