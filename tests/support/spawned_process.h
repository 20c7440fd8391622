// A child program started with posix_spawn, its output and errors kept in files.
//
// QProcess starts its child with a clone that shares the parent's memory until exec;
// ThreadSanitizer's clone hook then marks the shared state as "forked", and the test
// program dies at the next thread it starts. glibc's posix_spawn clones inside libc,
// out of the sanitizer's sight, and execs at once.
#pragma once

#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tvx::testing {

class SpawnedProcess {
 public:
  SpawnedProcess(const std::string& program, const std::vector<std::string>& args) {
    const std::string out = folder_.filePath(QStringLiteral("out")).toStdString();
    const std::string err = folder_.filePath(QStringLiteral("err")).toStdString();
    out_path_ = out;
    err_path_ = err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~SpawnedProcess() {
    if (running()) {
      ::kill(pid_, SIGCONT);
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  SpawnedProcess(const SpawnedProcess&) = delete;
  SpawnedProcess& operator=(const SpawnedProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Reaps the child once it ended.
  bool running() {
    if (pid_ <= 0 || ended_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return !ended_;
  }
  // Once ended: its exit status, or -1 when a signal ended it.
  int exit_code() const { return exit_code_; }
  void signal(int number) {
    if (running()) ::kill(pid_, number);
  }
  std::string output() const { return read(out_path_); }
  std::string errors() const { return read(err_path_); }

 private:
  static std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  QTemporaryDir folder_;
  std::string out_path_, err_path_;
  pid_t pid_ = -1;
  bool ended_ = false;
  int exit_code_ = -1;
};

}  // namespace tvx::testing
