// Keeps a few keys with the focused control although the shortcuts are application
// wide: Space on a button reached with the keyboard (Tab) presses it instead of
// firing GO, Up and Down in a text, number or choice field act in the field instead
// of moving the playhead. A button focused by a mouse click leaves Space to GO (click
// a button, then launch the next cue), and keeps that origin when the focus comes
// back to it with its window (a dialog closed, another window left): the window's
// return is no keyboard gesture. It claims the key through the shortcut-override
// event and never consumes an event; Escape is never claimed.
//
// GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tvx::ui {

class GardeTouches : public QObject {
  Q_OBJECT

 public:
  // Follows the application's focus from now on; `parent` owns the guard.
  explicit GardeTouches(QObject* parent);

  // Slot of the application's focusChanged: remembers a control focused with a mouse
  // button down, and installs the guard once on every control that gets the focus.
  void _suivre_focus(QWidget* ancien, QWidget* nouveau);
  // The decision for one event sent to a guarded control; always false.
  bool _garde_touches_filtre(QObject* obj, QEvent* ev);

  // The control last focused while a mouse button was down, or null.
  QPointer<QWidget> bouton;

  // Set on every guarded control: the number of the guard that watches it, so that a
  // control outliving one main window (the start window's) is guarded by the next.
  static constexpr const char* MARK = "_tvx_garde_touches";
  // Set on the control that held the focus when its window lost it: whether a mouse
  // click had given it that focus. Read and cleared when the focus comes back.
  static constexpr const char* MOUSE_ORIGIN = "_tvx_focus_souris";

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override { return _garde_touches_filtre(obj, ev); }

 private:
  int serial_;
};

}  // namespace tvx::ui
