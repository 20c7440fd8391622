#include "ui/shell/key_guard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tvx::ui {

namespace {

int next_serial = 0;

// Whether the focus moved from one control to another of the same window, as opposed
// to leaving a window or coming back with one.
bool within_one_window(const QWidget* ancien, const QWidget* nouveau) {
  return ancien && nouveau && ancien->window() == nouveau->window();
}

}  // namespace

GardeTouches::GardeTouches(QObject* parent) : QObject(parent), serial_(++next_serial) {
  connect(qApp, &QApplication::focusChanged, this, &GardeTouches::_suivre_focus);
}

void GardeTouches::_suivre_focus(QWidget* ancien, QWidget* nouveau) {
  // A window that comes back (a dialog closed, another window left) gives the focus
  // back to the control it held: no keyboard gesture, so that control keeps the
  // origin it had when its window lost the focus.
  const bool moved_within = within_one_window(ancien, nouveau);
  if (ancien && !moved_within) ancien->setProperty(MOUSE_ORIGIN, ancien == bouton.data());
  bool returned_from_click = false;
  if (nouveau && !moved_within) {
    returned_from_click = nouveau->property(MOUSE_ORIGIN).toBool();
    nouveau->setProperty(MOUSE_ORIGIN, QVariant());
  }
  if (QApplication::mouseButtons() != Qt::NoButton || returned_from_click) {
    bouton = nouveau;
  } else if (bouton.data() != nouveau) {
    bouton = nullptr;
  }
  if (nouveau && nouveau->property(MARK).toInt() != serial_) {
    nouveau->setProperty(MARK, serial_);
    nouveau->installEventFilter(this);
  }
}

bool GardeTouches::_garde_touches_filtre(QObject* obj, QEvent* ev) {
  if (ev->type() != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(ev);
  if (key->modifiers() != Qt::NoModifier) return false;
  if (key->key() == Qt::Key_Space && qobject_cast<QAbstractButton*>(obj) && obj != bouton.data()) {
    ev->accept();
  } else if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
             (qobject_cast<QLineEdit*>(obj) || qobject_cast<QTextEdit*>(obj) || qobject_cast<QPlainTextEdit*>(obj) ||
              qobject_cast<QAbstractSpinBox*>(obj) || qobject_cast<QComboBox*>(obj))) {
    ev->accept();
  }
  return false;
}

}  // namespace tvx::ui
