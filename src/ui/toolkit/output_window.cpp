#include "ui/toolkit/output_window.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>

#include <utility>

namespace tvx::ui {

namespace {

bool holds_output_window(const QWindow* window) {
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowHandle() == window) return is_output_window(w);
  }
  return false;
}

// The operator's window last focused, and whether an output window holds the focus.
class FocusKeeper final : public QObject {
 public:
  explicit FocusKeeper(QObject* parent) : QObject(parent) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FocusKeeper::follow);
    follow(QGuiApplication::focusWindow());
  }

  void leaving(const QWindow* window) {
    if (!window || !output_held_ || output_ != window) return;
    output_held_ = false;
    if (operator_ && operator_->isVisible()) operator_->requestActivate();
  }

 private:
  void follow(QWindow* now) {
    if (now) {
      output_held_ = holds_output_window(now);
      if (output_held_) {
        output_ = now;
      } else if (operator_ != now) {
        earlier_ = operator_;
        operator_ = now;
        watch_hiding(now);
      }
      return;
    }
    // The focus went nowhere. An output window still up was left for another program:
    // the operator chose that. One that is gone took the keyboard with it.
    const bool taken_away = std::exchange(output_held_, false) && (!output_ || !output_->isVisible());
    if (taken_away && operator_ && operator_->isVisible()) operator_->requestActivate();
  }

  // A dialog that closes while it holds the keyboard, with no window manager to pass it
  // on, leaves it to nobody (Qt reports no change): back to the window it was opened
  // from, so that Space is GO again.
  void watch_hiding(QWindow* window) {
    QObject::disconnect(hiding_);
    hiding_ = connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
      if (visible || operator_ != window || output_held_) return;
      // The keyboard already elsewhere (another program's window): left there.
      if (QWindow* focused = QGuiApplication::focusWindow(); focused && focused != window) return;
      QWindow* back = window->transientParent();
      if (!back || !back->isVisible()) back = earlier_;
      if (back && back != window && back->isVisible()) back->requestActivate();
    });
  }

  QPointer<QWindow> operator_;
  QPointer<QWindow> earlier_;  // the operator's window focused before operator_
  QMetaObject::Connection hiding_;
  QPointer<QWindow> output_;
  bool output_held_ = false;
};

QPointer<FocusKeeper>& keeper() {
  static QPointer<FocusKeeper> held;
  return held;
}

}  // namespace

void keep_the_keyboard() {
  if (!keeper() && qApp) keeper() = new FocusKeeper(qApp);
}

void mark_output_window(QWidget* window) {
  window->setProperty(OUTPUT_WINDOW_PROPERTY, true);
  keep_the_keyboard();
}

void hand_focus_back(const QWidget* leaving) {
  if (FocusKeeper* k = keeper().data()) k->leaving(leaving->windowHandle());
}

}  // namespace tvx::ui
