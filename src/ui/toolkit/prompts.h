// Every modal question, message and file dialog of the interface goes through this
// interface: the program shows real dialogs, tests answer from a script, so no test
// ever waits on a modal box.
#pragma once

#include <memory>
#include <vector>

#include <QColor>
#include <QMessageBox>
#include <QSize>
#include <QString>
#include <QStringList>

class QFileDialog;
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
  bool plain_text = false;  // the text holds names from outside: never read as markup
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
  // Several files at once, in the dialog's order; empty when cancelled. Here: open_file.
  virtual QStringList open_files(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter);
  virtual QString existing_folder(QWidget* parent, const QString& caption, const QString& folder) = 0;
  // A save dialog that gives a name typed without extension `default_suffix` before it
  // asks whether to replace an existing file, so that question names the real file.
  // Here: save_file, then the suffix added to a name without one.
  virtual QString save_file_with_suffix(QWidget* parent, const QString& caption, const QString& folder,
                                        const QString& filter, const QString& default_suffix);
  // A colour, starting from `initial`; an invalid colour when cancelled.
  virtual QColor choose_color(QWidget* parent, const QColor& initial, const QString& title) = 0;
};

// The entry of a file chooser's filter that lists every file, in the interface's language.
QString all_files_filter();

// The real, modal dialogs of Qt.
class WidgetPrompts final : public Prompts {
 public:
  int ask(QWidget* parent, const Question& question) override;
  void message(QWidget* parent, PromptIcon icon, const QString& title, const QString& text) override;
  QString open_file(QWidget* parent, const QString& caption, const QString& folder,
                    const QString& filter) override;
  QString save_file(QWidget* parent, const QString& caption, const QString& folder,
                    const QString& filter) override;
  QStringList open_files(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
  QString existing_folder(QWidget* parent, const QString& caption, const QString& folder) override;
  QColor choose_color(QWidget* parent, const QColor& initial, const QString& title) override;
  QString save_file_with_suffix(QWidget* parent, const QString& caption, const QString& folder,
                                const QString& filter, const QString& default_suffix) override;
  // The first size of the file choosers, less where the screen is smaller.
  static constexpr QSize FILE_DIALOG_SIZE{900, 560};
  // The file chooser every file question runs: its list's sizes and dates in the
  // interface language's format, opened at FILE_DIALOG_SIZE.
  static std::unique_ptr<QFileDialog> make_file_dialog(QWidget* parent, const QString& caption, const QString& folder,
                                                       const QString& filter);
  // The dialog save_file_with_suffix runs.
  static std::unique_ptr<QFileDialog> make_save_dialog(QWidget* parent, const QString& caption, const QString& folder,
                                                       const QString& filter, const QString& default_suffix);
};

}  // namespace tvx::ui
