// A theme change as the main window makes it: the new palette's style sheet built and
// set on the application, which restyles every widget of a window with 200 fields.
// Target: at most 50 ms per change.
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "ui/toolkit/stylesheet.h"

namespace tvx::ui {
namespace {

void BM_ThemeChange200Fields(benchmark::State& state) {
  ensure_app();
  auto window = std::make_unique<QWidget>();
  auto* form = new QFormLayout(window.get());
  for (int i = 0; i < state.range(0); ++i) form->addRow(new QLabel(QString::number(i)), new QLineEdit);
  apply_theme("dark");
  window->show();
  QApplication::processEvents();

  const char* themes[] = {"day", "grey", "dark"};
  int next = 0;
  for (auto _ : state) {
    const char* theme = themes[next++ % 3];
    set_theme(theme);
    qApp->setStyleSheet(get_stylesheet(theme));
    QApplication::processEvents();  // the layout and repaint the restyle asks for
  }
  window.reset();
  apply_theme("dark");
  qApp->setStyleSheet(QString());
}
BENCHMARK(BM_ThemeChange200Fields)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_GetStylesheet(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(get_stylesheet("day"));
}
BENCHMARK(BM_GetStylesheet)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tvx::ui
