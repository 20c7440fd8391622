// Every modal question, message and file dialog of the interface goes through this
// interface: the program shows real dialogs, tests answer from a script, so no test
// ever waits on a modal box.
#pragma once

#include <vector>

#include <QMessageBox>
#include <QString>

class QWidget;

namespace tvx::ui {

enum class PromptIcon { None, Information, Warning, Critical, Question };

struct PromptButton {
  QString text;
  QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
};

struct Question {
  QString title;
  QString text;
  std::vector<PromptButton> buttons;  // in the order shown
  int default_button = -1;            // index into buttons, -1 for the box's choice
  PromptIcon icon = PromptIcon::None;
};

// GUI thread only.
class Prompts {
 public:
  virtual ~Prompts() = default;

  // Asks `question` modally; the index of the button clicked, or -1 when the box was
  // closed without one (Escape with no button taking it, the box's close button).
  virtual int ask(QWidget* parent, const Question& question) = 0;
  // A message with one OK button.
  virtual void message(QWidget* parent, PromptIcon icon, const QString& title, const QString& text) = 0;
  // File dialogs; an empty text when cancelled.
  virtual QString open_file(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) = 0;
  virtual QString save_file(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) = 0;
  virtual QString existing_folder(QWidget* parent, const QString& caption, const QString& folder) = 0;
};

// The real, modal dialogs of Qt.
class WidgetPrompts final : public Prompts {
 public:
  int ask(QWidget* parent, const Question& question) override;
  void message(QWidget* parent, PromptIcon icon, const QString& title, const QString& text) override;
  QString open_file(QWidget* parent, const QString& caption, const QString& folder,
                    const QString& filter) override;
  QString save_file(QWidget* parent, const QString& caption, const QString& folder,
                    const QString& filter) override;
  QString existing_folder(QWidget* parent, const QString& caption, const QString& folder) override;
};

}  // namespace tvx::ui
