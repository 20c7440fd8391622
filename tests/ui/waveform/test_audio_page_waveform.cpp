#include <gtest/gtest.h>

#include <vector>

#include <QDoubleSpinBox>

#include "audio/console_clipboard.h"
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

}  // namespace
}  // namespace tvx::ui
