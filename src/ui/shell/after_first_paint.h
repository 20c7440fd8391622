// Runs a step once a widget has painted: what an opening can leave for later waits
// until the operator sees the table. GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tvx::ui {

class AfterFirstPaint final : public QObject {
 public:
  // A paint that never comes (a minimised window) holds the step no longer than this.
  static constexpr int LONGEST_WAIT_MS = 1000;

  explicit AfterFirstPaint(QObject* parent = nullptr);

  // `step` runs once, at the next turn of the event loop after `widget`'s next paint,
  // or at once when the widget is not on screen; a step still waiting runs first.
  void run_after_paint(QWidget* widget, std::function<void()> step);
  // The waiting step, now.
  void run_now();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void stop_watching();

  QPointer<QWidget> watched_;
  std::function<void()> step_;
  QTimer turn_;
  QTimer longest_;
};

}  // namespace tvx::ui
