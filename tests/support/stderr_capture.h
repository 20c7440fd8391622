// Captures what the process writes to its standard error (descriptor 2, as libraries
// write it) while it lives.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tvx::testing {

class StderrCapture {
 public:
  StderrCapture() {
    char path[] = "/tmp/tvx-stderr-XXXXXX";
    fd_ = mkstemp(path);
    if (fd_ < 0) return;
    path_ = path;
    std::fflush(stderr);
    saved_ = dup(2);
    dup2(fd_, 2);
  }
  ~StderrCapture() {
    restore();
    if (!path_.empty()) unlink(path_.c_str());
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // What was written meanwhile; standard error is back in place from then on.
  std::string text() {
    restore();
    std::string written;
    if (FILE* f = std::fopen(path_.c_str(), "r")) {
      for (int c; (c = std::fgetc(f)) != EOF;) written += static_cast<char>(c);
      std::fclose(f);
    }
    return written;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    close(fd_);
    saved_ = -1;
  }
  int fd_ = -1;
  int saved_ = -1;
  std::string path_;
};

}  // namespace tvx::testing
