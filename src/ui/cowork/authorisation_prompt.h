// The host operator's question for a machine that asks to join: which level to grant.
// It never blocks: the window and the show go on while it is open, and the answer
// comes later through the callback. The program shows a non-modal message box; tests
// answer from a script.
//
// GUI thread only.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tvx::ui {

struct AuthorisationRequest {
  QString name;     // as the peer sent it: shown as plain text, control characters removed
  QString machine;  // empty: shown as "?"
  QString address;  // where the connection comes from, beside the names it declared
};

class AuthorisationPrompt {
 public:
  virtual ~AuthorisationPrompt() = default;
  // Opens one question over `parent` and returns its id. `answer` runs once with
  // "edit", "control" or "view", or an empty text for a refusal (the "Refuser" button,
  // Escape, the close box) — unless close() came first, after which it never runs.
  virtual int open(QWidget* parent, const AuthorisationRequest& request,
                   std::function<void(const QString& level)> answer) = 0;
  // Closes that question without answering; harmless for an id already answered.
  virtual void close(int id) = 0;
};

}  // namespace tvx::ui
