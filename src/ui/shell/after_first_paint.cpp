#include "ui/shell/after_first_paint.h"

#include <QEvent>

#include <utility>

namespace tvx::ui {

AfterFirstPaint::AfterFirstPaint(QObject* parent) : QObject(parent) {
  // A timer, not a queued call: it fires after the posted paint and its flush.
  turn_.setSingleShot(true);
  turn_.setInterval(0);
  connect(&turn_, &QTimer::timeout, this, &AfterFirstPaint::run_now);
  longest_.setSingleShot(true);
  longest_.setInterval(LONGEST_WAIT_MS);
  connect(&longest_, &QTimer::timeout, this, &AfterFirstPaint::run_now);
}

void AfterFirstPaint::run_after_paint(QWidget* widget, std::function<void()> step) {
  run_now();
  step_ = std::move(step);
  if (!widget || !widget->isVisible()) {
    run_now();
    return;
  }
  watched_ = widget;
  widget->installEventFilter(this);
  longest_.start();
}

void AfterFirstPaint::run_now() {
  stop_watching();
  if (!step_) return;
  const std::function<void()> step = std::move(step_);
  step_ = nullptr;
  step();
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
  // Seen before the widget paints: the step waits for the next turn.
  if (watched == watched_ && event->type() == QEvent::Paint) {
    stop_watching();
    turn_.start();
  }
  return QObject::eventFilter(watched, event);
}

void AfterFirstPaint::stop_watching() {
  if (watched_) watched_->removeEventFilter(this);
  watched_ = nullptr;
  longest_.stop();
}

}  // namespace tvx::ui
