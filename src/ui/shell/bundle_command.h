// The bundle command: asks the bundle's names and parent folder (and, when that folder
// exists and holds files, whether to write into it), then copies the show and its
// media on a worker thread while a progress window shows the log and the bar. The
// transport keeps working meanwhile; the copy can be cancelled. The open show is not
// changed: it stays bound to its own file and paths.
//
// GUI thread, except where a method says otherwise.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "core/owned_thread.h"
#include "core/project.h"

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QWidget;

namespace tvx::ui {

class Prompts;

class BundleCommand final : public QObject {
  Q_OBJECT

 public:
  struct Names {
    QString folder;
    QString file;
  };

  BundleCommand(QWidget* window, Prompts& prompts, std::filesystem::path assets);
  ~BundleCommand() override;

  // The naming dialog, given the proposed names; none when it was not accepted.
  // The real dialog unless a test sets it.
  std::function<std::optional<Names>(const Names& proposed)> ask_names;

  // The names proposed for a show bound to that file ("" for none).
  static Names proposed_names(const QString& current_project_path);
  // The names used: trimmed, empty fields replaced, ".tvx" ensured on the file name.
  static Names final_names(const Names& typed, const Names& proposed);

  // Asks, then starts the copy; false when it ended before anything was written.
  bool run(const Project& project, const QString& current_project_path);
  bool running() const { return running_; }
  // Stops the copy before its next file.
  void cancel();

  QDialog* progress_window() const { return progress_; }
  QLabel* status_label() const { return status_; }
  QProgressBar* progress_bar() const { return bar_; }
  QTextEdit* log_view() const { return log_; }
  QPushButton* close_button() const { return close_btn_; }
  QPushButton* cancel_button() const { return cancel_btn_; }
  const std::filesystem::path& bundle_folder() const { return folder_; }

 signals:
  // Emitted on the GUI thread (from the poll timer), in the order the worker made them.
  void progressed(int percent);
  void logged(const QString& line);
  void finished(bool ok, const QString& error);

 private:
  std::optional<Names> run_naming_dialog(const Names& proposed);
  bool confirm_existing_folder(const std::filesystem::path& folder);
  void show_progress_window();
  void on_finished(bool ok, const QString& error);
  // GUI thread: hands on what the worker has queued.
  void poll();
  // Worker thread: the whole bundle; touches only the job and the file system.
  static void work(const std::shared_ptr<struct BundleJob>& job);

  QWidget* window_;
  Prompts& prompts_;
  std::filesystem::path assets_;
  std::filesystem::path folder_;
  bool running_ = false;
  std::shared_ptr<struct BundleJob> job_;
  OwnedThread thread_;
  static constexpr int POLL_MS = 30;
  QTimer poll_;
  QPointer<QDialog> progress_;
  QLabel* status_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QTextEdit* log_ = nullptr;
  QPushButton* close_btn_ = nullptr;
  QPushButton* cancel_btn_ = nullptr;
};

// The bundle's "README.txt" text (lines ending in "\n").
std::string bundle_readme(const std::string& file_name, std::size_t media_count, int year);

}  // namespace tvx::ui
