// What the open show asks the operator: unsaved changes, files and folders, errors,
// the bundle's names. The interface answers with its dialogs, tests from a script, so
// no test waits on a modal box.
//
// GUI thread only.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace tvx {

struct ShowQuestion {
  enum class Role { Accept, Destructive, Reject };
  enum class Icon { None, Information, Warning, Critical, Question };
  struct Button {
    QString text;
    Role role = Role::Accept;
  };

  QString title;
  QString text;
  std::vector<Button> buttons;  // in the order shown
  int default_button = -1;      // index into buttons, -1 for the box's choice
  Icon icon = Icon::None;
  bool plain_text = false;  // the text holds names from outside: never read as markup
};

// The bundle's folder and show-file names.
struct BundleNames {
  QString folder;
  QString file;
};

class ShowPrompts {
 public:
  virtual ~ShowPrompts() = default;

  // The index of the button clicked, or -1 when the box was closed without one.
  virtual int ask(const ShowQuestion& question) = 0;
  // A message with one OK button.
  virtual void message(ShowQuestion::Icon icon, const QString& title, const QString& text) = 0;
  // File dialogs; an empty text when cancelled. The save dialog adds `default_suffix`
  // to a name typed without one before it asks whether to replace an existing file.
  virtual QString open_file(const QString& caption, const QString& folder, const QString& filter) = 0;
  virtual QString save_file_with_suffix(const QString& caption, const QString& folder, const QString& filter,
                                        const QString& default_suffix) = 0;
  virtual QString existing_folder(const QString& caption, const QString& folder) = 0;
  // The bundle's names, given the proposed ones; none when the operator cancelled.
  virtual std::optional<BundleNames> bundle_names(const BundleNames& proposed) = 0;
};

}  // namespace tvx
