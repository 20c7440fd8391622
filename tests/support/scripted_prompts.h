// Prompts answered from a script: each question takes the next scripted answer (-1,
// as a closed box, once the script is spent) and each file dialog the next path
// (empty, as cancelled). Everything asked is recorded for the test to check.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <QColor>
#include <QString>
#include <QStringList>

#include "ui/toolkit/prompts.h"

// Only the programs that link the collaboration interface see its question.
#if __has_include("ui/cowork/authorisation_prompt.h")
#include "ui/cowork/authorisation_prompt.h"
#define TVX_SCRIPTED_AUTHORISATION_PROMPT 1
#endif

namespace tvx::test {

class ScriptedPrompts final : public ui::Prompts {
 public:
  struct Asked {
    QWidget* parent;
    ui::Question question;
  };
  struct Shown {
    QWidget* parent;
    ui::PromptIcon icon;
    QString title;
    QString text;
  };
  struct FileAsked {
    QString kind;  // "open", "open_files", "save" or "folder"
    QWidget* parent;
    QString caption;
    QString folder;
    QString filter;
  };
  struct ColorAsked {
    QWidget* parent;
    QColor initial;
    QString title;
  };

  std::deque<int> answers;
  std::deque<QString> paths;
  std::deque<QStringList> path_lists;  // the answers of the multiple-file dialog
  std::vector<Asked> questions;
  std::vector<Shown> messages;
  std::vector<FileAsked> files;
  std::deque<QColor> colors;  // spent: cancelled
  std::vector<ColorAsked> colors_asked;

  int ask(QWidget* parent, const ui::Question& question) override {
    questions.push_back({parent, question});
    return take(answers, -1);
  }
  void message(QWidget* parent, ui::PromptIcon icon, const QString& title, const QString& text) override {
    messages.push_back({parent, icon, title, text});
  }
  QString open_file(QWidget* parent, const QString& caption, const QString& folder,
                    const QString& filter) override {
    files.push_back({"open", parent, caption, folder, filter});
    return take(paths, QString());
  }
  QString save_file(QWidget* parent, const QString& caption, const QString& folder,
                    const QString& filter) override {
    files.push_back({"save", parent, caption, folder, filter});
    return take(paths, QString());
  }
  QStringList open_files(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override {
    files.push_back({"open_files", parent, caption, folder, filter});
    return take(path_lists, QStringList());
  }
  QString existing_folder(QWidget* parent, const QString& caption, const QString& folder) override {
    files.push_back({"folder", parent, caption, folder, {}});
    return take(paths, QString());
  }
  QColor choose_color(QWidget* parent, const QColor& initial, const QString& title) override {
    colors_asked.push_back({parent, initial, title});
    return take(colors, QColor());
  }

 private:
  template <class T>
  static T take(std::deque<T>& script, T spent) {
    if (script.empty()) return spent;
    T next = script.front();
    script.pop_front();
    return next;
  }
};

#ifdef TVX_SCRIPTED_AUTHORISATION_PROMPT
// The question for a joining machine, answered by the test: every request is recorded
// (open until answered or closed) and answered later with answer(), or at once, inside
// open(), from `immediate` while it holds answers.
class ScriptedAuthorisationPrompt final : public ui::AuthorisationPrompt {
 public:
  struct Request {
    int id = 0;
    QWidget* parent = nullptr;
    ui::AuthorisationRequest request;
    bool open = true;
    std::function<void(const QString& level)> answer;
  };

  std::vector<Request> requests;
  std::deque<QString> immediate;  // "edit", "control", "view", or empty for a refusal

  int open(QWidget* parent, const ui::AuthorisationRequest& request,
           std::function<void(const QString& level)> answer) override {
    const int id = static_cast<int>(requests.size()) + 1;
    requests.push_back({id, parent, request, true, std::move(answer)});
    if (!immediate.empty()) {
      const QString level = immediate.front();
      immediate.pop_front();
      this->answer(requests.size() - 1, level);
    }
    return id;
  }
  void close(int id) override {
    for (Request& r : requests) {
      if (r.id == id) r.open = false;
    }
  }
  // Answers the request at `index` with `level`; false (and nothing called) when it is
  // no longer open.
  bool answer(std::size_t index, const QString& level) {
    if (index >= requests.size() || !requests[index].open) return false;
    requests[index].open = false;
    // A copy: the answer may open another request, which moves the vector.
    auto callback = requests[index].answer;
    if (callback) callback(level);
    return true;
  }
  std::size_t open_count() const {
    std::size_t n = 0;
    for (const Request& r : requests) n += r.open;
    return n;
  }
};
#endif

}  // namespace tvx::test
