// The waveform panel of a two-hour file (4,000 peaks) under an envelope of 500 points:
// - BM_WaveformPaint/<width>: one paint of the view in envelope mode, a point selected,
//   alternately fitted and zoomed in to 1/20 of the media; target at most 3 ms a paint
//   (counters: the mean of each state);
// - BM_EnvelopeDragStep: one pointer move of a point drag on the audio page of the main
//   window, from the move event to the page's write of the new list into the cue and
//   the window's record of the edit; target at most 1 ms.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/models/cue_media.h"
#include "media_info/peaks_cache.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/inspector_media/waveform_interface.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/toolkit/palette.h"
#include "ui/waveform/envelope_editor.h"
#include "ui/waveform/waveform_view.h"
#include "ui/waveform/waveform_widget.h"

namespace tvx::ui {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double TWO_HOURS = 7200.0;
constexpr int ENVELOPE_POINTS = 500;

std::vector<float> two_hour_peaks() {
  std::vector<float> peaks(4000);
  for (std::size_t i = 0; i < peaks.size(); ++i) peaks[i] = 0.5f + 0.5f * static_cast<float>(std::sin(0.01 * double(i)));
  return peaks;
}

EnvPoints long_envelope() {
  EnvPoints points;
  for (int i = 0; i < ENVELOPE_POINTS; ++i) {
    points.push_back({TWO_HOURS * (i + 0.5) / ENVELOPE_POINTS, (i % 2) ? -6.0 : -20.0});
  }
  return points;
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void BM_WaveformPaint(benchmark::State& state) {
  ensure_app();
  set_theme("dark");
  const int width = static_cast<int>(state.range(0));
  WaveformView view;
  view.resize(width, 160);
  view.load_peaks(std::make_shared<const std::vector<float>>(two_hour_peaks()), TWO_HOURS);
  view.set_markers(600.0, 6600.0);
  view.set_cursor(3600.0);
  view.set_envelope_mode(true);
  view.set_envelope(long_envelope());
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  for (int i = 0; i < ENVELOPE_POINTS / 2; ++i) QApplication::sendEvent(&view, &right);  // mid-media point
  QImage image(width, 160, QImage::Format_ARGB32_Premultiplied);

  std::vector<double> fitted, zoomed;
  bool zoomed_in = false;
  for (auto _ : state) {
    state.PauseTiming();
    if (zoomed_in) {
      view.fit();
    } else {
      view.zoom_by(0.05);
    }
    zoomed_in = !zoomed_in;
    state.ResumeTiming();
    const auto t0 = Clock::now();
    view.render(&image);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    (zoomed_in ? zoomed : fitted).push_back(ms);
  }
  state.counters["fitted_p50_ms"] = percentile(fitted, 0.5);
  state.counters["zoomed_p50_ms"] = percentile(zoomed, 0.5);
  std::vector<double> all = fitted;
  all.insert(all.end(), zoomed.begin(), zoomed.end());
  state.counters["p99_ms"] = percentile(all, 0.99);
}
BENCHMARK(BM_WaveformPaint)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_EnvelopeDragStep(benchmark::State& state) {
  ensure_app();
  set_theme("dark");
  register_media_pages();
  test::ScriptedPrompts prompts;
  set_waveform_factory([&prompts](QWidget* parent) { return new WaveformWidget(prompts, parent); });
  const std::string path = "/bench/two-hours.wav";
  media_info::PeaksCache::shared().store_received(path, two_hour_peaks(), TWO_HOURS);

  auto open_show = std::make_unique<OpenShow>(prompts, quiet_window_settings());
  MainWindowServices services{open_show->prompts(), quiet_window_settings()};
  services.close_midi_inputs = [] {};
  services.panels.inspector = [&prompts](ShowSession& session) { return make_inspector_panel(session, prompts); };
  auto* window = open_show->open(std::move(services));
  window->resize(1600, 900);
  window->show();
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = path;
  cue->volume_env.set(long_envelope());
  window->session().cuelist()->cues.push_back(cue);
  window->session().cuelist()->_renumber();
  QApplication::processEvents();
  auto* panel = dynamic_cast<InspectorPanel*>(window->layout()._inspector.get());
  panel->load_cue(cue->id);
  QApplication::processEvents();
  auto* widget = dynamic_cast<WaveformWidget*>(panel->page_widget("_waveform"));
  WaveformView* view = widget->view();
  widget->envelope_button()->setChecked(true);
  QApplication::processEvents();

  // Point 250 grabbed where it is drawn, then moved back and forth within its room.
  const QPoint grab = view->envelope_editor()._env_xy(ENVELOPE_POINTS / 2);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(grab), view->mapToGlobal(QPointF(grab)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &press);
  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    ++step;
    const QPointF at(grab.x() + (step % 2 ? 1 : -1), grab.y() + (step % 3) * 4);
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    const auto t0 = Clock::now();
    QApplication::sendEvent(view, &move);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    // A paint and the window's deferred listeners run between two moves, as they do
    // between two pointer events.
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["p50_ms"] = percentile(times, 0.50);
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["points_in_cue"] = static_cast<double>(cue->volume_env.get()->size());
  window->_shutdown_cleanup();
  delete window;
  QApplication::processEvents();
  set_waveform_factory({});
}
BENCHMARK(BM_EnvelopeDragStep)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace tvx::ui
