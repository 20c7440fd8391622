#include "ui/cowork/message_box_prompt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

#include "cowork/vocabulary.h"
#include "i18n/i18n.h"
#include "ui/cowork/peer_text.h"

namespace tvx::ui {

namespace {

QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// The template filled in one pass, so that a name holding "{machine}" stays as it is.
QString fill(const QString& pattern, const std::vector<std::pair<QString, QString>>& values) {
  QString out;
  qsizetype at = 0;
  while (at < pattern.size()) {
    const auto value = std::find_if(values.begin(), values.end(),
                                    [&](const auto& v) { return pattern.mid(at, v.first.size()) == v.first; });
    if (value != values.end()) {
      out += value->second;
      at += value->first.size();
    } else {
      out += pattern[at++];
    }
  }
  return out;
}

// The question's text, the peer's texts made plain. The address is the one thing in it
// the peer did not declare.
QString authorisation_text(const AuthorisationRequest& request) {
  const QString machine = plain_peer_text(request.machine);
  const QString address = plain_peer_text(request.address);
  return fill(i18n::tr("« {name} » ({machine}, adresse {address}) souhaite rejoindre la session.\n"
                       "Quel niveau d'accès lui accorder ?"),
              {{QStringLiteral("{name}"), plain_peer_text(request.name)},
               {QStringLiteral("{machine}"), machine.isEmpty() ? QStringLiteral("?") : machine},
               {QStringLiteral("{address}"), address.isEmpty() ? QStringLiteral("?") : address}});
}

// The question box. It never takes the keyboard: shown without activation and
// refusing the focus, so that GO (Space), Stop All and the arrows stay with the
// window the operator works in; its buttons take no focus and no key answers it. It
// is answered with the pointer, above whatever is open: a modal window that comes up
// meanwhile becomes the box's transient parent, so that the box is neither blocked
// behind it nor hidden by it.
class QuestionBox final : public QMessageBox {
 public:
  explicit QuestionBox(QWidget* parent) : QMessageBox(parent) {
    // First: a message box's modality sets its window flags anew.
    setWindowModality(Qt::NonModal);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
  }

  // Each button answers by a click only.
  void keep_off_keys() {
    for (QAbstractButton* button : buttons()) {
      button->setFocusPolicy(Qt::NoFocus);
      if (auto* push = qobject_cast<QPushButton*>(button)) {
        push->setAutoDefault(false);
        push->setDefault(false);
      }
    }
  }

  // Above the modal window open now, if any.
  void rise_over_modal() {
    QWidget* modal = QApplication::activeModalWidget();
    QWindow* over = modal && modal != this ? modal->windowHandle() : nullptr;
    QWindow* own = windowHandle();
    if (!over || !own || own->transientParent() == over) return;
    QObject::disconnect(modal_watch_);
    own->setTransientParent(over);
    modal_watch_ = QObject::connect(over, &QWindow::visibleChanged, this, [this](bool visible) {
      if (!visible) back_to_parent();
    });
    raise();
  }

 protected:
  bool event(QEvent* event) override {
    // Blocked by a modal window opened after it: over that one, once the blocking is done.
    if (event->type() == QEvent::WindowBlocked) {
      QMetaObject::invokeMethod(this, [this] { rise_over_modal(); }, Qt::QueuedConnection);
    }
    return QMessageBox::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

 private:
  void back_to_parent() {
    QObject::disconnect(modal_watch_);
    QWindow* own = windowHandle();
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (own) own->setTransientParent(owner ? owner->windowHandle() : nullptr);
    // Another modal window may still be open below the one gone.
    QMetaObject::invokeMethod(this, [this] { rise_over_modal(); }, Qt::QueuedConnection);
  }

  QMetaObject::Connection modal_watch_;
};

}  // namespace

MessageBoxAuthorisationPrompt::~MessageBoxAuthorisationPrompt() {
  for (auto& [id, open] : open_) {
    QObject::disconnect(open.finished);
    delete open.box.data();
  }
}

int MessageBoxAuthorisationPrompt::open(QWidget* parent, const AuthorisationRequest& request,
                                        std::function<void(const QString& level)> answer) {
  const int id = ++next_id_;
  auto* box = new QuestionBox(parent);
  box->setWindowTitle(i18n::tr("Coworking : nouvelle connexion"));
  box->setTextFormat(Qt::PlainText);
  box->setText(authorisation_text(request));
  const QString full_control = i18n::tr("Donne le contrôle complet du spectacle et des appareils de cette machine.");
  box->setInformativeText(full_control);
  QPushButton* edit = box->addButton(i18n::tr("Édition complète"), QMessageBox::AcceptRole);
  edit->setToolTip(full_control);
  QPushButton* control = box->addButton(i18n::tr("Contrôle (GO/Stop)"), QMessageBox::AcceptRole);
  QPushButton* view = box->addButton(i18n::tr("Lecture seule"), QMessageBox::AcceptRole);
  box->addButton(i18n::tr("Refuser"), QMessageBox::RejectRole);
  // No key answers it: Space, Enter or Escape are the show's.
  box->keep_off_keys();
  Open& entry = open_[id];
  entry.box = box;
  // GUI thread: the box ended (a button, Escape, its close box); only an open
  // question's entry is still here, so the answer runs once.
  entry.finished = QObject::connect(box, &QMessageBox::finished, box, [this, id, box, edit, control, view,
                                                                      answer = std::move(answer)] {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    QObject::disconnect(it->second.finished);
    open_.erase(it);
    QAbstractButton* clicked = box->clickedButton();
    const QString level = clicked == edit      ? latin1(PERM_EDIT)
                          : clicked == control ? latin1(PERM_CONTROL)
                          : clicked == view    ? latin1(PERM_VIEW)
                                               : QString();
    box->deleteLater();
    if (answer) answer(level);
  });
  // Never modal: QDialog::open() would block the window behind it. Shown above
  // whatever the operator has open (the session dialog, where the code is read aloud,
  // the preferences), the keyboard left where it is.
  box->show();
  box->raise();
  box->rise_over_modal();
  return id;
}

void MessageBoxAuthorisationPrompt::close(int id) {
  auto it = open_.find(id);
  if (it == open_.end()) return;
  Open open = it->second;
  open_.erase(it);
  QObject::disconnect(open.finished);
  if (open.box) {
    open.box->hide();
    open.box->deleteLater();
  }
}

QMessageBox* MessageBoxAuthorisationPrompt::box(int id) const {
  auto it = open_.find(id);
  return it == open_.end() ? nullptr : it->second.box.data();
}

}  // namespace tvx::ui
