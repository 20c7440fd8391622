// Counts the paint events a widget gets, without changing how it paints.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tvx::testing {

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace tvx::testing
