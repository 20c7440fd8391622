/*
 * Routes what the process prints, Qt's messages and uncaught errors into one rotating log file per
 * run. setup_logging_in first undoes any earlier set-up, then prunes old files, installs the
 * logger, and only then redirects the streams and handlers that feed it. What each step replaced
 * is kept in a single Replaced state, which close_log uses to put things back. Records reach the
 * file through the process-wide default logger, so the logger must be in place before its sources.
 */
#include "entry/run_log.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <vector>

#include <QtGlobal>
#include <QString>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include "core/logging.h"
#include "core/settings.h"
#include "entry/crash_capture.h"

namespace tvx::entry {
namespace fs = std::filesystem;

namespace {

// Counts files, not runs: a run's log, its rotated files and its fault file each take a place.
constexpr std::size_t KEPT_LOGS = 9;
constexpr std::string_view WHITE_SPACE = " \t\n\r\f\v";

// The text is passed as plain data, not as a format string, so braces in a printed line or an
// error message stay as they are.
void log_text(spdlog::level::level_enum level, std::string_view text) {
  if (auto* logger = spdlog::default_logger_raw()) logger->log(spdlog::source_loc{}, level, text);
}

// Also accepts fault files ("tvx_..._fault.log") and rotated ones ("tvx_....1.log"). The shortest
// match is "tvx_.log", eight characters.
bool is_run_log_name(const std::string& name) {
  return name.size() >= 8 && name.starts_with("tvx_") && name.ends_with(".log");
}

// What set-up replaced, put back by close_log.
struct Replaced {
  // Each flag, like a non-null `out` or `err`, says that its step was done. A null previous
  // handler is a valid value to put back, so the pointer alone could not tell.
  bool logger = false;
  std::shared_ptr<spdlog::logger> previous_logger;
  std::unique_ptr<LogStream> out;
  std::unique_ptr<LogStream> err;
  std::streambuf* previous_out = nullptr;
  std::streambuf* previous_err = nullptr;
  bool qt = false;
  QtMessageHandler previous_qt = nullptr;
  bool terminate = false;
  std::terminate_handler previous_terminate = nullptr;
};

Replaced& replaced() {
  static Replaced state;
  return state;
}

// A record that cannot be written is reported on the process's own standard error
// descriptor, never through the redirected streams, so it cannot loop into the log.
void on_log_write_error(const std::string& message) {
  const std::string line = "[TVX] Écriture du log impossible : " + message + "\n";
  [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

// Any thread: Qt's own messages as records of the run's log.
void on_qt_message(QtMsgType type, const QMessageLogContext&, const QString& message) {
  spdlog::level::level_enum level = spdlog::level::debug;
  switch (type) {
    case QtDebugMsg: level = spdlog::level::debug; break;
    case QtInfoMsg: level = spdlog::level::info; break;
    case QtWarningMsg: level = spdlog::level::warn; break;
    case QtCriticalMsg: level = spdlog::level::err; break;
    // Qt ends the process itself once the handler returns from a fatal message; here it is only
    // recorded.
    case QtFatalMsg: level = spdlog::level::critical; break;
  }
  log_text(level, "[Qt] " + message.toStdString());
}

// An error that escaped everything: logged, then abort, so that the fault file gets
// the stack of the thread where it happened.
[[noreturn]] void on_terminate() {
  // Terminate can also be called with no exception in flight, for example when a joinable thread
  // is destroyed; then nothing is logged before the abort.
  if (std::exception_ptr error = std::current_exception()) _excepthook(error);
  if (auto* logger = spdlog::default_logger_raw()) logger->flush();
  std::abort();
}

// Gives a type only while an exception is being handled, so describe calls it from inside its
// catch blocks.
std::string current_exception_type() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (!type) return "unknown";
  int status = 0;
  char* readable = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type->name();
  // The demangled name is allocated with malloc and must be freed here; on failure the pointer is
  // null, which free accepts.
  std::free(readable);
  return name;
}

// Rethrows the error to learn its type: a std::runtime_error holding "disk full" gives
// "std::runtime_error: disk full". Something thrown that is not a std::exception gives its type
// alone.
std::string describe(const std::exception_ptr& error) {
  if (!error) return "unknown";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    return current_exception_type() + ": " + caught.what();
  } catch (...) {
    return current_exception_type();
  }
}

}  // namespace

LogStream::LogStream(spdlog::level::level_enum lvl, std::streambuf* original) : _lvl(lvl), _original(original) {}

// "  ready\n" becomes the record "  ready", while the original stream gets all eight characters. A
// write of white space alone, such as the line end of std::endl, makes no record but is still
// passed on. The full count is returned whatever happened, so a failing log or terminal never puts
// the stream in an error state.
std::streamsize LogStream::xsputn(const char* text, std::streamsize count) {
  const std::string_view whole(text, static_cast<std::size_t>(count));
  const std::size_t last = whole.find_last_not_of(WHITE_SPACE);
  if (last != std::string_view::npos) {
    try {
      log_text(_lvl, whole.substr(0, last + 1));
    } catch (...) {
    }
  }
  if (_original) {
    try {
      _original->sputn(text, count);
    } catch (...) {
    }
  }
  return count;
}

// With no buffer set, each single character put into the stream lands here and is handled as a
// write of length one.
LogStream::int_type LogStream::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  const char one = traits_type::to_char_type(ch);
  xsputn(&one, 1);
  return ch;
}

int LogStream::sync() {
  if (_original) {
    try {
      _original->pubsync();
    } catch (...) {
    }
  }
  return 0;
}

// The whole list is gathered before the first removal, which is why an early return deletes
// nothing.
bool prune_logs(const fs::path& folder) {
  std::error_code error;
  std::vector<std::pair<fs::file_time_type, fs::path>> logs;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!is_run_log_name(it->path().filename().string())) continue;
    const fs::file_time_type time = fs::last_write_time(it->path(), error);
    // Gone since the listing (another run pruning at the same moment): nothing to keep.
    if (error == std::errc::no_such_file_or_directory) {
      error.clear();
      continue;
    }
    if (error) return false;
    logs.emplace_back(time, it->path());
  }
  if (error) return false;
  if (logs.size() <= KEPT_LOGS) return true;
  std::stable_sort(logs.begin(), logs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // With 12 files, i + 9 < 12 holds for i = 0, 1 and 2, so the three oldest go.
  for (std::size_t i = 0; i + KEPT_LOGS < logs.size(); ++i) {
    std::error_code ignored;
    fs::remove(logs[i].second, ignored);
  }
  return true;
}

std::string run_stamp() { return local_file_stamp(); }

RunLogFiles setup_logging_in(const fs::path& folder, const std::string& stamp, long pid, const LogLimits& limits) {
  RunLogFiles files;
  try {
    // A second set-up without this would save the first one's LogStreams as the originals, then
    // destroy them while the new ones still write to them.
    close_log();
    Replaced& state = replaced();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return files;
    // Runs before this run's own files exist, so they come on top of the nine kept.
    if (!prune_logs(folder)) return files;

    const std::string base = "tvx_" + stamp + "_" + std::to_string(pid);
    const fs::path log_file = fs::absolute(folder / (base + ".log"));
    // Appends to a file of the same name, as a second start within the second does.
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
        log_file.string(), std::max<std::size_t>(limits.file_bytes, 1), limits.rotated_files, false);
    auto logger = std::make_shared<spdlog::logger>("tvx");
    logger->set_level(spdlog::level::debug);
    // Every record is on disk once logged: a crash right after loses nothing.
    logger->flush_on(spdlog::level::trace);
    logger->set_error_handler(on_log_write_error);
    state.previous_logger = spdlog::default_logger();
    spdlog::set_default_logger(logger);
    state.logger = true;
    add_log_sink(std::move(sink));
    files.log_file = log_file;

    state.previous_out = std::cout.rdbuf();
    state.out = std::make_unique<LogStream>(spdlog::level::info, state.previous_out);
    std::cout.rdbuf(state.out.get());
    state.previous_err = std::cerr.rdbuf();
    state.err = std::make_unique<LogStream>(spdlog::level::err, state.previous_err);
    std::cerr.rdbuf(state.err.get());
    state.previous_qt = qInstallMessageHandler(on_qt_message);
    state.qt = true;

    state.previous_terminate = std::set_terminate(on_terminate);
    state.terminate = true;

    const fs::path fault_file = fs::absolute(folder / (base + "_fault.log"));
    // Without crash capture the log stays in use, but fault_file stays empty and the start line
    // below is not written.
    if (!enable_crash_capture(open_fault_file(fault_file))) return files;
    files.fault_file = fault_file;

    // Joined into one string because each << would otherwise make its own record.
    std::cout << "[TVX] Log démarré : " + log_file.string() + "\n" << std::flush;
  } catch (...) {
  }
  return files;
}

void _setup_logging() {
  try {
    // The folder and the stamp are worked out before setup_logging_in is entered, so its own catch
    // would not cover an error there.
    setup_logging_in(get_log_dir(), run_stamp(), static_cast<long>(getpid()));
  } catch (...) {
  }
}

void _excepthook(std::exception_ptr error) {
  try {
    log_text(spdlog::level::err, "Exception non gérée :\n" + describe(error));
  } catch (...) {
  }
}

void close_log() {
  Replaced& state = replaced();
  if (auto* logger = spdlog::default_logger_raw()) logger->flush();
  // The streams must let go of the LogStreams before the reset at the end destroys them. With
  // nothing set up, only the flush has an effect, so calling this twice does no harm.
  if (state.out) std::cout.rdbuf(state.previous_out);
  if (state.err) std::cerr.rdbuf(state.previous_err);
  if (state.qt) qInstallMessageHandler(state.previous_qt);
  if (state.terminate) std::set_terminate(state.previous_terminate);
  if (state.logger) spdlog::set_default_logger(state.previous_logger);
  state = Replaced{};
}

}  // namespace tvx::entry
