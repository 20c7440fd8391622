// The program's question for a machine that asks to join: a non-modal message box
// over the given window, so that the show and the window go on while it is open.
//
// GUI thread only. Owns the boxes it opened until they are answered or closed; the
// destructor closes the ones still open without answering.
#pragma once

#include <QMetaObject>
#include <QPointer>

#include <map>

#include "ui/cowork/authorisation_prompt.h"

class QMessageBox;

namespace tvx::ui {

class MessageBoxAuthorisationPrompt final : public AuthorisationPrompt {
 public:
  MessageBoxAuthorisationPrompt() = default;
  ~MessageBoxAuthorisationPrompt() override;
  MessageBoxAuthorisationPrompt(const MessageBoxAuthorisationPrompt&) = delete;
  MessageBoxAuthorisationPrompt& operator=(const MessageBoxAuthorisationPrompt&) = delete;

  int open(QWidget* parent, const AuthorisationRequest& request,
           std::function<void(const QString& level)> answer) override;
  void close(int id) override;

  // The box of an open question, else null.
  QMessageBox* box(int id) const;

 private:
  struct Open {
    QPointer<QMessageBox> box;
    QMetaObject::Connection finished;
  };

  std::map<int, Open> open_;
  int next_id_ = 0;
};

}  // namespace tvx::ui
