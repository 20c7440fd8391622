#include "ui/cowork/message_box_prompt.h"

#include <QMessageBox>
#include <QPushButton>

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
  auto* box = new QMessageBox(parent);
  box->setWindowTitle(i18n::tr("Coworking : nouvelle connexion"));
  box->setTextFormat(Qt::PlainText);
  box->setText(authorisation_text(request));
  const QString full_control = i18n::tr("Donne le contrôle complet du spectacle et des appareils de cette machine.");
  box->setInformativeText(full_control);
  QPushButton* edit = box->addButton(i18n::tr("Édition complète"), QMessageBox::AcceptRole);
  edit->setToolTip(full_control);
  QPushButton* control = box->addButton(i18n::tr("Contrôle (GO/Stop)"), QMessageBox::AcceptRole);
  QPushButton* view = box->addButton(i18n::tr("Lecture seule"), QMessageBox::AcceptRole);
  QPushButton* refuse = box->addButton(i18n::tr("Refuser"), QMessageBox::RejectRole);
  // Enter or Escape pressed by a hand on its way to GO grants nothing.
  box->setDefaultButton(refuse);
  box->setEscapeButton(refuse);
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
  // Never modal: QDialog::open() would block the window behind it.
  box->setWindowModality(Qt::NonModal);
  box->show();
  // Above whatever the operator has open (the session dialog, where the code is read
  // aloud), with the keyboard.
  box->raise();
  box->activateWindow();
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
