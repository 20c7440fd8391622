// Naming the fields of a window for screen readers when it is shown: 200 fields laid
// out as the preferences are, half in a table (one row per device) and half in form
// rows, some of them boxes inside a form row. Each iteration names a fresh window.
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/toolkit/accessible_names.h"

namespace tvx::ui {
namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "tvx_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication app(argc, argv);
  return app;
}

// 25 table rows of 4 fields, then 100 fields in form rows (every other row a box
// holding a line edit and a spin box).
std::unique_ptr<QWidget> window_of_200_fields() {
  auto root = std::make_unique<QWidget>();
  auto* outer = new QVBoxLayout(root.get());
  auto* table = new QTableWidget(25, 4);
  const char* headers[] = {"Nom :", "Adresse :", "Port :", "Actif"};
  for (int c = 0; c < 4; ++c) table->setHorizontalHeaderItem(c, new QTableWidgetItem(headers[c]));
  for (int r = 0; r < 25; ++r) {
    table->setCellWidget(r, 0, new QLineEdit);
    table->setCellWidget(r, 1, new QLineEdit);
    table->setCellWidget(r, 2, new QSpinBox);
    auto* cell = new QWidget;
    (new QHBoxLayout(cell))->addWidget(new QCheckBox);
    table->setCellWidget(r, 3, cell);
  }
  outer->addWidget(table);
  auto* form = new QFormLayout;
  outer->addLayout(form);
  for (int i = 0; i < 50; ++i) {
    const QString label = QStringLiteral("Réglage %1 :").arg(i);
    if (i % 2 == 0) {
      auto* box = new QHBoxLayout;
      box->addWidget(new QLineEdit);
      box->addWidget(new QSpinBox);
      form->addRow(new QLabel(label), box);
    } else {
      form->addRow(new QLabel(label), new QComboBox);
      form->addRow(new QLabel(label + QStringLiteral(" bis")), new QLineEdit);
    }
  }
  return root;
}

void BM_NommerChamps200Fields(benchmark::State& state) {
  application();
  for (auto _ : state) {
    state.PauseTiming();
    auto window = window_of_200_fields();
    state.ResumeTiming();
    accessibility::nommer_champs(window.get());
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NommerChamps200Fields)->Unit(benchmark::kMillisecond);

// The pass at a later show: every field already named.
void BM_NommerChamps200FieldsAlreadyNamed(benchmark::State& state) {
  application();
  auto window = window_of_200_fields();
  accessibility::nommer_champs(window.get());
  for (auto _ : state) accessibility::nommer_champs(window.get());
}
BENCHMARK(BM_NommerChamps200FieldsAlreadyNamed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
