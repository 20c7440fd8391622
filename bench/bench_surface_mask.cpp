// The surface editor's mask shape while the operator drags a size:
// - BM_MaskPercentDrag: one pointer move of a drag on the shape's width field of a
//   1920 x 1080 surface whose test pattern runs, from the move event to the record
//   written, the pixel fields in step, the warp canvas repainted (1280 x 720, shown
//   beside the field) and the pattern's coalesced rebuild and repaint; the clock
//   given to the editor moves 17 ms a move, so every move is due a rebuild. Target at
//   most 16 ms, one frame.
#include <memory>

#include <QMouseEvent>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/settings.h"
#include "support/scripted_prompts.h"
#include "ui/surfaces/surface_editor.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "video/player/screens.h"

namespace tvx::ui {
namespace {

void BM_MaskPercentDrag(benchmark::State& state) {
  ensure_app();
  test::ScriptedPrompts prompts;
  auto settings = Settings::get().instantane();
  settings->video_outputs.clear();
  settings->video_surfaces.clear();
  auto output = std::make_shared<VideoOutput>();
  output->name = "Face";
  settings->video_outputs.push_back(output);
  auto surface = std::make_shared<VideoSurface>();
  surface->output_id = output->id;
  surface->forme = "boule";
  surface->forme_proportions = true;
  settings->video_surfaces.push_back(surface);
  auto screens = std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, 1920, 1080)});
  auto now = std::chrono::steady_clock::time_point(std::chrono::seconds(1000));

  std::unique_ptr<QWidget> canvas_window;  // outlives the editor, which points at it
  SurfaceEditor editor(SurfaceEditorServices{*settings, prompts, screens, [&now] { return now; }});
  editor.resize(1280, 1000);
  editor.show();
  editor.load_surface(surface);
  // The canvas shown beside the field, as its own window: its tab would hide it.
  canvas_window.reset(editor._warp_editor);
  canvas_window->setParent(nullptr);
  canvas_window->resize(1280, 720);
  canvas_window->show();
  editor._mire_btn->click();
  QCoreApplication::processEvents();
  const bool pattern = _active_surface_mires().get(surface->id) != nullptr;

  DragDoubleSpinBox& field = *editor._forme_largeur;
  const QPointF press(8.0, field.height() / 2.0);
  send_mouse(field, QEvent::MouseButtonPress, press, Qt::LeftButton);
  int step = 0;
  for (auto _ : state) {
    // A sawtooth over 100 px, a third of the drag travel: about 65 points of percent.
    const double dy = 10.0 + (step % 100);
    now += std::chrono::milliseconds(17);
    send_mouse(field, QEvent::MouseMove, press - QPointF(0.0, dy), Qt::LeftButton);
    // The paints of the field, the canvas and the pattern window, and any timer due.
    QCoreApplication::processEvents();
    ++step;
    benchmark::DoNotOptimize(surface->forme_largeur);
  }
  send_mouse(field, QEvent::MouseButtonRelease, press, Qt::NoButton);
  state.counters["pattern_running"] = pattern ? 1 : 0;
  (void)stop_all_mires();
}
BENCHMARK(BM_MaskPercentDrag)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
