// The bundle command without its windows: asks the bundle's names and parent folder
// (and, when that folder exists and holds files, whether to write into it), then
// copies the show and its media on a worker thread and reports the log and progress
// by signals, so that the transport keeps working meanwhile and a window may follow.
// The copy can be cancelled. The open show is not changed: it stays bound to its own
// file and paths.
//
// GUI thread, except where a method says otherwise.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "core/owned_thread.h"
#include "session/show_prompts.h"

namespace tvx {

class Project;

class ShowBundle final : public QObject {
  Q_OBJECT

 public:
  ShowBundle(ShowPrompts& prompts, std::filesystem::path assets);
  // Cancels a copy under way and waits for it a while; a copy still running then
  // ends on its own (it holds all it uses).
  ~ShowBundle() override;
  ShowBundle(const ShowBundle&) = delete;
  ShowBundle& operator=(const ShowBundle&) = delete;

  // The names proposed for a show bound to that file ("" for none).
  static BundleNames proposed_names(const QString& current_project_path);
  // The names used: trimmed, empty fields replaced, ".tvx" ensured on the file name.
  static BundleNames final_names(const BundleNames& typed, const BundleNames& proposed);

  // Asks, then starts the copy; false when it ended before anything was written.
  bool run(const Project& project, const QString& current_project_path);
  bool running() const { return running_; }
  // Stops the copy before its next file.
  void cancel();
  // The folder of the last copy started.
  const std::filesystem::path& bundle_folder() const { return folder_; }

 signals:
  // Emitted by run() once the copy is about to start.
  void started(const QString& folder);
  // Emitted on the GUI thread (from the poll timer), in the order the worker made them;
  // the last line logged says where the bundle was made, or the error.
  void progressed(int percent);
  void logged(const QString& line);
  void finished(bool ok, const QString& error);

 private:
  struct Job;

  bool confirm_existing_folder(const std::filesystem::path& folder);
  void on_finished(bool ok, const QString& error);
  // GUI thread: hands on what the worker has queued.
  void poll();
  // Worker thread: the whole bundle; touches only the job and the file system.
  static void work(const std::shared_ptr<Job>& job);

  ShowPrompts& prompts_;
  std::filesystem::path assets_;
  std::filesystem::path folder_;
  bool running_ = false;
  std::shared_ptr<Job> job_;
  OwnedThread thread_;
  static constexpr int POLL_MS = 30;
  QTimer poll_;
};

// The bundle's "README.txt" text (lines ending in "\n").
std::string bundle_readme(const std::string& file_name, std::size_t media_count, int year);

}  // namespace tvx
