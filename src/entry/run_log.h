// The run's log: one log file and one fault file per run in the log folder, standard
// output and standard error turned into records, Qt's messages and errors that nothing
// caught logged, and native crashes reported into the fault file.
#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <streambuf>
#include <string>

#include <spdlog/common.h>

namespace tvx::entry {

// Stands in for a standard stream: every write is one record on the process-wide log
// (trailing white space removed, the text itself unchanged), then goes on unchanged to
// the stream it replaced, if any, whose errors are ignored. No buffer, no state.
class LogStream : public std::streambuf {
 public:
  LogStream(spdlog::level::level_enum lvl, std::streambuf* original);

 protected:
  // Any thread; touches only the process-wide logger, which is thread-safe.
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int_type overflow(int_type ch) override;
  int sync() override;

 private:
  spdlog::level::level_enum _lvl;
  std::streambuf* _original;
};

// Deletes all but the nine newest entries named "tvx_*.log" of `folder` (oldest by
// modification time first); an entry that cannot be deleted is passed over. False when
// the folder or a modification time cannot be read (nothing is deleted then).
bool prune_logs(const std::filesystem::path& folder);

// The local date and time now as "YYYYMMDD_HHMMSS".
std::string run_stamp();

// Caps of the run's log, so that a flood of records cannot fill the disk: a file that
// would pass file_bytes is renamed "<name>.1.log" (the older one "<name>.2.log"...), the
// oldest beyond rotated_files is deleted, and records go on in a new file of the
// same name. A run thus keeps at most (rotated_files + 1) * file_bytes of log.
struct LogLimits {
  std::size_t file_bytes = std::size_t{10} << 20;
  std::size_t rotated_files = 2;
};

struct RunLogFiles {
  std::filesystem::path log_file;    // empty when the log could not be opened
  std::filesystem::path fault_file;  // empty when crash capture is not in place
};

// Main thread, before other threads: the set-up steps into `folder`, the files being
// named after `stamp` and `pid`. Never throws; a failing step ends the set-up there and
// leaves the earlier steps in place.
RunLogFiles setup_logging_in(const std::filesystem::path& folder, const std::string& stamp, long pid,
                             const LogLimits& limits = {});

// The run's set-up in the user's log folder; never fails towards its caller.
void _setup_logging();

// Logs an error that nothing caught as one ERROR record: "Exception non gérée :", then
// the error's kind and message on the following line. Any thread.
void _excepthook(std::exception_ptr error);

// Main thread, at the very end: flushes the log and puts back the logger, the standard
// streams, Qt's message handler and the termination handler found at set-up. Crash
// capture stays, so that a fault while the process ends is still reported.
void close_log();

}  // namespace tvx::entry
