#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QDoubleSpinBox>
#include <QPointer>
#include <QTest>

#include "audio/console/console_clipboard.h"
#include "core/models/cue_control.h"
#include "../inspector_media/audio_page_fixture.h"
#include "media_info/peaks_cache.h"
#include "ui/waveform/waveform_view.h"
#include "ui/waveform/waveform_widget.h"
#include "waveform_fixture.h"

namespace tvx::ui {
namespace {

// The audio page with the real waveform over the peaks of its one-second file.
class AudioPageWaveform : public testing::AudioPageFixture {
 public:
  void SetUp() override {
    AudioPageFixture::SetUp();
    ASSERT_TRUE(media_info::PeaksCache::shared().store_received(FILE_PATH, std::vector<float>(400, 0.5f), 1.0));
    set_waveform_factory([this](QWidget* parent) {
      widget = new WaveformWidget(prompts, parent);
      return widget;
    });
  }
  WaveformWidget* widget = nullptr;
};

TEST_F(AudioPageWaveform, MarkerDragWritesTheStartTime) {
  auto cue = show();
  ASSERT_NE(widget, nullptr);
  WaveformView* view = widget->view();
  view->resize(400, 120);  // 2.5 ms a pixel
  ASSERT_DOUBLE_EQ(view->duration(), 1.0);

  tvx::testing::press(view, {0, 60});
  tvx::testing::move_to(view, {200, 60});
  tvx::testing::release(view, {200, 60});
  EXPECT_DOUBLE_EQ(cue->start_time, 0.5);
  EXPECT_DOUBLE_EQ(field<QDoubleSpinBox>("_audio_start")->value(), 0.5);

  // Frame k of the file holds (k + 1) / 100000: the first sound heard is from 0.5 s on.
  play(cue);
  float heard = 0.0f;
  for (int block = 0; block < 20 && heard == 0.0f; ++block) heard = pump_block().back();
  EXPECT_GT(heard, 0.24f);
  EXPECT_LT(heard, 0.25f);
}

// A page torn down lives on until the event loop deletes it: its view lets go of the
// playing cue first, whatever the panel shows next, and a later load finds it gone.
TEST_F(AudioPageWaveform, TheLeavingPagesViewStopsFollowingItsCue) {
  struct Case {
    const char* what;
    std::function<std::string(AudioPageWaveform&, const CuePtr& shown)> next;
  };
  const Case cases[] = {
      {"another audio cue",
       [](AudioPageWaveform& f, const CuePtr&) {
         auto other = std::make_shared<AudioCue>();
         other->file_path = FILE_PATH;
         f.session->cuelist()->add_cue(other);
         return other->id;
       }},
      {"a cue of another kind",
       [](AudioPageWaveform& f, const CuePtr&) {
         auto wait = std::make_shared<WaitCue>();
         f.session->cuelist()->add_cue(wait);
         return wait->id;
       }},
      {"the same cue again", [](AudioPageWaveform&, const CuePtr& shown) { return shown->id; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto cue = show();
    cue->_play_progress.store(0.5);
    cue->status.store(CueStatus::PLAYING);
    const QPointer<WaveformWidget> leaving = widget;
    ASSERT_TRUE(QTest::qWaitFor([&] { return leaving->view()->cursor_time() >= 0.0; }, 2000));

    const std::string next = c.next(*this, cue);
    panel->load_cue(next);
    ASSERT_FALSE(leaving.isNull());  // deleted at the next turn of the loop
    EXPECT_FALSE(leaving->cursor_running());
    EXPECT_LT(leaving->view()->cursor_time(), 0.0);
    cue->status.store(CueStatus::IDLE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(leaving.isNull());
    panel->load_cue(next);
  }
}

}  // namespace
}  // namespace tvx::ui
