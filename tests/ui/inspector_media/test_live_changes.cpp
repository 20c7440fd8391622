// What plays hears a live change at once, through the playback engine's contract: an
// effect chosen on the page of a playing video cue and of a playing stream cue is in
// the next block the offline device renders, and a live input's audio-video offset
// edited in the preferences holds its sound back at once, until Cancel takes it back.
// Real engines (video on software windows, the live video input over a generated
// camera and sound card) on the offline device, the real pages offscreen.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QSpinBox>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../../video/live_inputs/generated_capture.h"
#include "core/models/cue_media.h"
#include "support/http_peer.h"
#include "ui/inspector/effects_section.h"
#include "ui/preferences/live_inputs_page.h"
#include "ui/preferences/settings_dialog.h"
#include "video/live_inputs/in_video_engine.h"
#include "video/live_inputs/input_devices.h"
#include "video/player/plain_output_window.h"
#include "video_page_fixture.h"

namespace tvx::ui::testing {
namespace {

using namespace std::chrono_literals;

const CaptureDeviceInfo STAGE_CAM{QByteArray("usb-stage"), "Stage Cam"};
constexpr const char* SOUND_CARD = "Carte Son In";
constexpr float INPUT_LEVEL = 0.25f;

// The offset delay's clock, held still: a sound held back stays held until the delay
// goes back to 0.
class StillClock final : public MonotonicClock {
 public:
  double now() const override { return 100.0; }
};

float peak(const std::vector<float>& block) {
  float p = 0.0f;
  for (const float v : block) p = std::max(p, std::abs(v));
  return p;
}

// The clip as a broadcast stream (MPEG-TS), read whole for the loopback server. The
// picture headers the MP4 keeps apart go into the stream itself, as a broadcast sends
// them: without them no decoder can read a single picture.
std::string stream_bytes() {
  static tvx::testing::TempFolder dir{"tvx-live-stream"};
  const std::string ts = (dir.path() / "clip.ts").string();
  const std::string command = "ffmpeg -nostdin -v error -y -i \"" + test_clip() +
                              "\" -c:v copy -bsf:v dump_extra -c:a copy -f mpegts \"" + ts + "\"";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire le flux");
  std::ifstream in(ts, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SessionEdits : public VideoPageFixture {
 public:
  void SetUp() override {
    Settings& s = Settings::get();
    s.video_inputs.clear();
    auto cam = std::make_shared<VideoInputDef>();
    cam->id = "in-stage";
    cam->name = "Plateau";
    cam->device_id = capture_id_text(STAGE_CAM.id);
    cam->audio_device = SOUND_CARD;
    s.video_inputs.push_back(cam);

    sound_card->list = {SoundInputInfo{SOUND_CARD, 2, 48000.0, 0.01}};
    InVideoEngine::Services services;
    services.player.windows.call_in_main = [](std::function<void()> fn) {
      Dispatcher::instance().call_in_main(std::move(fn));
    };
    services.player.windows.open_window = [](const Cue&, bool preview_only, std::function<void()> on_close) {
      OutputWindowArgs args;
      args.preview_only = preview_only;
      args.on_close = std::move(on_close);
      return make_window_ptr<PlainOutputWindow>(args);
    };
    services.player.capture = std::make_shared<tvx::testing::GeneratedCaptureBackend>(
        std::vector<CaptureDeviceInfo>{STAGE_CAM});
    services.player.inputs = sound_card;
    services.player.input_def = [](const std::string& id) { return _resolve_input_def(id, Settings::get()); };
    services.player.audio = offline.engine->services();
    services.player.clock = std::make_shared<StillClock>();
    inputs = std::make_shared<InVideoEngine>(std::move(services));
    VideoPageFixture::SetUp();
  }
  EngineSet engines() override {
    EngineSet set = VideoPageFixture::engines();
    set.invideo = inputs;
    return set;
  }
  void TearDown() override {
    if (dialog) delete dialog.data();
    inputs->stop_all();
    tvx::testing::pump_until([&] { return inputs->player_count() == 0; }, 10.0);
    Settings::get().video_inputs.clear();
    VideoPageFixture::TearDown();
  }

  // One block of the device, every channel.
  std::vector<float> pump_block() {
    auto device = tvx::testing::device_stream(*offline.backend, std::nullopt);
    std::vector<float> block;
    device->pump(block);
    return block;
  }
  // The levels of the device's next blocks. The clip's sound varies by a few per cent
  // from block to block.
  std::vector<float> next_blocks(int count = 8) {
    std::vector<float> levels;
    for (int i = 0; i < count; ++i) levels.push_back(peak(pump_block()));
    return levels;
  }
  // Once the cue's sound flows and has settled (a stream opens with a few blocks of
  // near silence).
  std::vector<float> settled_blocks() {
    for (int i = 0; i < 400 && peak(pump_block()) < 0.05f; ++i) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(1ms);
    }
    next_blocks(16);
    return next_blocks();
  }

  // The camera's sound card: what it captures now, heard within a moment, or nothing.
  std::vector<float> input_level(double seconds) {
    // What was heard before is played out first.
    for (int i = 0; i < 64; ++i) {
      if (peak(pump_block()) == 0.0f) break;
    }
    const std::vector<float> block(512 * 2, INPUT_LEVEL);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      sound_card->streams.back()->callback->captured(block.data(), 512);
      std::this_thread::sleep_for(2ms);  // the feeder thread hands it on
      QCoreApplication::processEvents();
      const float p = std::max(peak(pump_block()), peak(pump_block()));
      if (p > 0.01f) return {p};
    }
    return {0.0f};
  }

  std::shared_ptr<VideoCue> play_video(std::shared_ptr<VideoCue> cue, const std::string& path) {
    cue->file_path = path;
    cue->fullscreen = false;
    cue->faders = {{"1", 0.0}, {"2", 0.0}};
    show(cue);
    play(cue);
    cue->status.store(CueStatus::PLAYING);
    return cue;
  }
  std::shared_ptr<InVideoCue> play_input() {
    auto cue = std::make_shared<InVideoCue>();
    cue->input_id = "in-stage";
    cue->faders = {{"1", 0.0}, {"2", 0.0}};
    session->cuelist()->add_cue(cue);
    inputs->play(cue, cue->snapshot(), {});
    EXPECT_TRUE(tvx::testing::pump_until([&] { return !sound_card->streams.empty(); }, 10.0));
    return cue;
  }

  // The preferences, as the window opens them: the offset goes live through the link
  // to the open show's engine.
  void open_preferences() {
    PreferencesServices services(prompts, Settings::get());
    services.links.av_offset = [&session = *session](const std::string& input_id, int offset_ms) {
      if (PlaybackEngine* engine = session.engine()) engine->apply_av_offset_for_input(input_id, offset_ms);
    };
    pages.add(PreferencesTab::Video, [](PreferencesContext& context) {
      return std::make_unique<VideoInputsPage>(context, InputListers{[] { return Entries{}; }, [] { return Entries{}; }, {}},
                                               live_av_offset(context));
    });
    services.pages = &pages;
    services.screen = [] { return std::optional<QRect>(QRect(0, 0, 1920, 1040)); };
    dialog = new SettingsDialog(std::move(services));
  }

  using Entries = std::vector<std::pair<std::string, std::string>>;
  std::shared_ptr<tvx::testing::FakeSoundInputs> sound_card = std::make_shared<tvx::testing::FakeSoundInputs>();
  std::shared_ptr<InVideoEngine> inputs;
  PreferencesPages pages;
  QPointer<SettingsDialog> dialog;
};

// Each row starts its cue, listens (the levels the device renders), makes the edit,
// listens again from the device's next block, takes the edit back and listens a third
// time; every level after the edit and after taking it back is compared with the mean
// of the first.
TEST_F(SessionEdits, LiveChangesReachWhatPlays) {
  struct Range {
    double low, high;
  };
  struct Case {
    const char* name;
    std::function<void(SessionEdits&)> start;
    std::function<std::vector<float>(SessionEdits&)> listen_first;
    std::function<std::vector<float>(SessionEdits&)> listen;
    std::function<void(SessionEdits&)> edit;
    Range after_edit;  // each level, as a share of the first
    std::function<void(SessionEdits&)> take_back;
    Range after_take_back;
  };
  // The delay's line starts empty: from its first block the clip is heard at its dry
  // share, 1 - mix (the default mix, 30 %).
  const auto choose_delay = [](const char* prefix) {
    return [prefix](SessionEdits& f) {
      auto* effects = f.field<EffectsSection>(std::string(prefix) + "_afx");
      ASSERT_NE(effects, nullptr);
      effects->combo()->setCurrentIndex(effects->combo()->findData(QStringLiteral("delay")));
      effects->enabled_check()->setChecked(true);
    };
  };
  const auto switch_off = [](const char* prefix) {
    return [prefix](SessionEdits& f) {
      f.field<EffectsSection>(std::string(prefix) + "_afx")->enabled_check()->setChecked(false);
    };
  };
  const auto offset_row = [](SessionEdits& f) -> VideoInputsPage::Row& {
    return static_cast<VideoInputsPage&>(*f.dialog->page(PreferencesTab::Video))._vinput_rows.at(0);
  };
  const auto settled = [](SessionEdits& f) { return f.settled_blocks(); };
  const auto next = [](SessionEdits& f) { return f.next_blocks(); };
  const auto fed_now = [](SessionEdits& f) { return f.input_level(2.0); };
  std::unique_ptr<tvx::test::HttpPeer> server;
  const std::vector<Case> cases = {
      {"an effect on a playing video cue's page",
       [](SessionEdits& f) { f.play_video(std::make_shared<VideoCue>(), test_clip()); }, settled, next,
       choose_delay("_vid"), {0.6, 0.8}, switch_off("_vid"), {0.9, 1.1}},
      {"an effect on a playing stream cue's page",
       [&server](SessionEdits& f) {
         const std::string body = stream_bytes();
         server = std::make_unique<tvx::test::HttpPeer>([body](const tvx::test::HttpRequest&) {
           return tvx::test::http_answer(200, "OK", body, "Content-Type: video/mp2t\r\n");
         });
         const std::string url = "http://127.0.0.1:" + std::to_string(server->port()) + "/clip.ts";
         f.play_video(std::make_shared<StreamCue>(), url);
       },
       settled, next, choose_delay("_strm"), {0.6, 0.8}, switch_off("_strm"), {0.9, 1.1}},
      {"a live input's offset edited in the preferences",
       [](SessionEdits& f) {
         f.play_input();
         f.open_preferences();
       },
       fed_now, fed_now,
       [&offset_row](SessionEdits& f) {
         offset_row(f).offset_spin->setValue(500);  // the sound held back by half a second
         ASSERT_TRUE(tvx::testing::pump_until([&] {
           const auto player = f.inputs->player(f.inputs->player_ids().at(0));
           return player && player->_audio_delay() == 0.5;
         }));
       },
       {0.0, 0.05},
       [](SessionEdits& f) { f.dialog->reject(); }, {0.9, 1.1}},
  };
  const auto expect_within = [](const std::vector<float>& levels, double first, Range range, const char* when) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_GE(levels[i] / first, range.low) << when << ", block " << i;
      EXPECT_LE(levels[i] / first, range.high) << when << ", block " << i;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.start(*this);
    if (HasFatalFailure()) return;
    const std::vector<float> before = c.listen_first(*this);
    const double first = std::accumulate(before.begin(), before.end(), 0.0) / static_cast<double>(before.size());
    ASSERT_GT(first, 0.01) << "nothing heard before the edit";
    c.edit(*this);
    if (HasFatalFailure()) return;
    expect_within(c.listen(*this), first, c.after_edit, "after the edit");
    c.take_back(*this);
    expect_within(c.listen(*this), first, c.after_take_back, "taken back");
    video->stop_all(0.0);
    inputs->stop_all();
    tvx::testing::pump_for(0.1);
  }
  EXPECT_EQ(Settings::get().video_inputs.at(0)->av_offset_ms, 0) << "Cancel leaves the stored offset as it was";
}

}  // namespace
}  // namespace tvx::ui::testing
