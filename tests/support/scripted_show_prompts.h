// The open show's prompts answered from a script: each question takes the next
// scripted answer (-1, as a closed box, once the script is spent), each file or
// folder dialog the next path (empty, as cancelled) and each naming dialog the next
// names (none, as cancelled). Everything asked is recorded for the test to check.
// `while_open`, when set, runs while each box or dialog is open, as a modal one lets
// the loop run ("ask", "message", "open", "save", "folder", "names").
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "session/show_prompts.h"

namespace tvx::test {

class ScriptedShowPrompts final : public ShowPrompts {
 public:
  struct Shown {
    ShowQuestion::Icon icon;
    QString title;
    QString text;
  };
  struct FileAsked {
    QString kind;  // "open", "save" or "folder"
    QString caption;
    QString folder;
    QString filter;
    QString default_suffix;
  };

  std::deque<int> answers;
  std::deque<QString> paths;
  std::deque<std::optional<BundleNames>> names;
  std::vector<ShowQuestion> questions;
  std::vector<Shown> messages;
  std::vector<FileAsked> files;
  std::vector<BundleNames> names_proposed;
  std::function<void(const char* kind)> while_open;

  int ask(const ShowQuestion& question) override {
    questions.push_back(question);
    opened("ask");
    return take(answers, -1);
  }
  void message(ShowQuestion::Icon icon, const QString& title, const QString& text) override {
    messages.push_back({icon, title, text});
    opened("message");
  }
  QString open_file(const QString& caption, const QString& folder, const QString& filter) override {
    files.push_back({"open", caption, folder, filter, {}});
    opened("open");
    return take(paths, QString());
  }
  QString save_file_with_suffix(const QString& caption, const QString& folder, const QString& filter,
                                const QString& default_suffix) override {
    files.push_back({"save", caption, folder, filter, default_suffix});
    opened("save");
    return take(paths, QString());
  }
  QString existing_folder(const QString& caption, const QString& folder) override {
    files.push_back({"folder", caption, folder, {}, {}});
    opened("folder");
    return take(paths, QString());
  }
  std::optional<BundleNames> bundle_names(const BundleNames& proposed) override {
    names_proposed.push_back(proposed);
    opened("names");
    return take(names, std::optional<BundleNames>());
  }

 private:
  void opened(const char* kind) {
    if (while_open) while_open(kind);
  }

  template <class T>
  static T take(std::deque<T>& script, T spent) {
    if (script.empty()) return spent;
    T next = script.front();
    script.pop_front();
    return next;
  }
};

}  // namespace tvx::test
