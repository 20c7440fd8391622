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
}

GardeTouches::GardeTouches(QObject* parent) : QObject(parent), serial_(++next_serial) {
  connect(qApp, &QApplication::focusChanged, this, &GardeTouches::_suivre_focus);
}

void GardeTouches::_suivre_focus(QWidget*, QWidget* nouveau) {
  if (QApplication::mouseButtons() != Qt::NoButton) {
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
