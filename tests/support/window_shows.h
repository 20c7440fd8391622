// Every window shown while one of these watches: a control shown before it has a parent
// opens as a window of its own on the operator's screen, if only for a moment.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <string>
#include <vector>

namespace tvx::testing {

class WindowShows : public QObject {
 public:
  WindowShows() { qApp->installEventFilter(this); }
  ~WindowShows() override { qApp->removeEventFilter(this); }
  WindowShows(const WindowShows&) = delete;
  WindowShows& operator=(const WindowShows&) = delete;

  // Class names of the windows shown, in order.
  std::vector<std::string> shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && w && w->isWindow()) shown.emplace_back(w->metaObject()->className());
    return false;
  }
};

}  // namespace tvx::testing
