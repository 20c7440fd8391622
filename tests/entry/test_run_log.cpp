// The run's log: pruning, the record lines of the standard-stream sinks, whole records
// from many threads, errors nothing caught, and crash reports of real child processes.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QtGlobal>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "core/models/json_values.h"
#include "entry/crash_capture.h"
#include "entry/run_log.h"
#include "support/test_files.h"

// Runs setup_logging_in inside the test process, writes through std::cout, std::cerr, qWarning and
// spdlog, then compares the files on disk with the expected text. The stream buffers and spdlog's
// default logger belong to the whole process, so each set-up has to be closed before the next one,
// and the fixture puts the streams back. A fatal signal would end the test program too, so crash
// cases go through run_child, which starts a separate program, waits for its end and reads the
// files it left.
extern char** environ;

namespace tvx::entry {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// Fixed values make the file names predictable: with these two, the log is
// tvx_20260102_030405_4242.log.
constexpr long PID = 4242;
constexpr const char* STAMP = "20260102_030405";

// Times of day in the log made comparable: "12:34:56 [INFO] x" -> "T [INFO] x".
std::string without_times(const std::string& text) {
  // The group keeps the newline before the time and $1 puts it back. Only a time at the start of a
  // line and followed by " [" is replaced, so the further lines of a record stay as they are.
  static const std::regex time(R"((^|\n)\d\d:\d\d:\d\d \[)");
  return std::regex_replace(text, time, "$1T [");
}

// A set, because a directory listing has no defined order. Folders count as entries too, and
// nothing below them is listed.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// A standard stream's stand-in that takes any number of threads and keeps nothing.
class NullBuffer : public std::streambuf {
 protected:
  // Reporting the full count tells the stream that all was written; a smaller one would set its
  // error state and stop later output.
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  // not_eof turns even the end-of-file value into another one, so a single character is never
  // reported as failed.
  int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
};

// Set-up in a temporary folder, with the standard streams first pointed at `out` and
// `err` (the streams the sinks then replace); everything is put back afterwards.
class RunLogFixture : public ::testing::Test {
 protected:
  // The buffers go in before the set-up, so that the sinks wrap the test's buffers and not the
  // terminal's.
  void set_up_log(std::streambuf* out, std::streambuf* err) {
    saved_out_ = std::cout.rdbuf(out);
    saved_err_ = std::cerr.rdbuf(err);
    files_ = setup_logging_in(folder_.path(), STAMP, PID);
  }
  // The log is closed first, while its sinks may still stand in for the streams. Buffers local to
  // a test body no longer exist here, so the streams must get their own back. A null pointer means
  // that the test never swapped them.
  void TearDown() override {
    close_log();
    disable_crash_capture();
    if (saved_out_) std::cout.rdbuf(saved_out_);
    if (saved_err_) std::cerr.rdbuf(saved_err_);
  }
  // Records may still wait in the file's buffer, so they are flushed before the file is read from
  // disk.
  std::string log_text() {
    spdlog::default_logger()->flush();
    return read_file(files_.log_file);
  }

  TempFolder folder_{"tvx-runlog"};
  RunLogFiles files_;
  std::streambuf* saved_out_ = nullptr;
  std::streambuf* saved_err_ = nullptr;
};

// With 12 matching entries the nine newest stay and 00, 01 and 02 go. If 00 cannot be deleted, 01
// and 02 still go and no newer entry is removed in its place.
TEST_F(RunLogFixture, PruningKeepsTheNineNewestMatchingEntriesBeforeTheNewPair) {
  struct Case {
    int matching;
    bool oldest_undeletable;
    std::set<std::string> deleted;
  };
  const std::vector<Case> cases = {
      {12, false, {"tvx_00.log", "tvx_01.log", "tvx_02.log"}},
      {12, true, {"tvx_01.log", "tvx_02.log"}},  // a non-empty folder named like a log stays
      {9, false, {}},
      {3, false, {}},
  };
  // Near misses of the pattern: wrong extension, no prefix, a further suffix, capitals. They are
  // dated older than the matching logs, so a pruning that looked at age alone would take them
  // first.
  const std::set<std::string> others = {"tvx_note.txt", "run.log", "tvx_.log.bak", "TVX_00.log"};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.matching << " matching, undeletable oldest: " << c.oldest_undeletable);
    TempFolder folder("tvx-prune");
    // Entry i is dated base plus i minutes, which makes tvx_00 the oldest; the whole range lies in
    // the past.
    const auto base = fs::file_time_type::clock::now() - std::chrono::hours(100);
    std::set<std::string> made;
    // Created newest first, so that listing order and age disagree.
    for (int i = c.matching - 1; i >= 0; --i) {
      const std::string name = std::string("tvx_") + (i < 10 ? "0" : "") + std::to_string(i) + ".log";
      if (i == 0 && c.oldest_undeletable) {
        fs::create_directory(folder / name);
        write_file(folder / name / "inside", "x");
      } else {
        write_file(folder / name, "old");
      }
      // Set last, because writing a file, or creating "inside" in the folder, renews the
      // modification time.
      fs::last_write_time(folder / name, base + std::chrono::minutes(i));
      made.insert(name);
    }
    for (const std::string& name : others) {
      write_file(folder / name, "other");
      fs::last_write_time(folder / name, base - std::chrono::hours(1));
    }

    files_ = setup_logging_in(folder.path(), STAMP, PID);
    std::set<std::string> expected = others;
    for (const std::string& name : made) {
      if (!c.deleted.count(name)) expected.insert(name);
    }
    expected.insert("tvx_" + std::string(STAMP) + "_4242.log");
    expected.insert("tvx_" + std::string(STAMP) + "_4242_fault.log");
    EXPECT_EQ(names_in(folder.path()), expected);
    // Closed in each round, since the next one sets up again and this round's folder is about to
    // be removed.
    close_log();
    disable_crash_capture();
  }
}

TEST_F(RunLogFixture, AnEntryGoneSinceTheListingDoesNotCostTheRunItsLog) {
  // A dangling link stands for a log another run deleted between listing and reading.
  fs::create_symlink(folder_ / "deleted-meanwhile", folder_ / "tvx_gone.log");
  // The link's name matches the pruned pattern but its target does not exist, so asking for its
  // age fails. That must not end the set-up.
  files_ = setup_logging_in(folder_.path(), STAMP, PID);
  EXPECT_FALSE(files_.log_file.empty());
  EXPECT_TRUE(fs::exists(files_.log_file));
}

// A path below a plain file cannot be created whatever the user's rights, so the case also holds
// for root, where a read-only folder would not.
TEST_F(RunLogFixture, AFolderThatCannotBeMadeLeavesTheLoggerAlone) {
  write_file(folder_ / "plain", "a file, not a folder");
  const auto before = spdlog::default_logger();
  files_ = setup_logging_in(folder_ / "plain" / "logs", STAMP, PID);
  EXPECT_TRUE(files_.log_file.empty());
  EXPECT_TRUE(files_.fault_file.empty());
  // Compares the pointers: the very same logger object must still be installed.
  EXPECT_EQ(spdlog::default_logger(), before);
}

TEST_F(RunLogFixture, WritesBecomeRecordsWithTheTextUnchanged) {
  std::stringbuf out;
  std::stringbuf err;
  set_up_log(&out, &err);
  ASSERT_EQ(files_.log_file, folder_ / ("tvx_" + std::string(STAMP) + "_4242.log"));
  ASSERT_EQ(files_.fault_file, folder_ / ("tvx_" + std::string(STAMP) + "_4242_fault.log"));

  std::cout << "word\n";
  // Leading blanks stay and trailing ones are cut from the record. The %s, {} and 100% show that
  // written text is never taken as a format.
  std::cout << "  leading kept %s {} 100%\t \n";
  std::cout << "two\nlines\n";
  // Only blanks, so it gives no record; the replaced stream still receives it.
  std::cout << " \n\t ";
  // std::endl sends its newline apart from the text, and this must not add an empty record.
  std::cout << "piece" << std::endl;
  std::cerr << "went wrong {0}\n";
  qWarning("qt says %s", "hello");
  _excepthook(std::make_exception_ptr(std::runtime_error("disk {0} at 100%")));
  // A thrown value that is no std::exception has no message, so its record holds only the type's
  // name.
  _excepthook(std::make_exception_ptr(42));

  const std::string first = "T [INFO] [TVX] Log démarré : " + files_.log_file.string() + "\n";
  EXPECT_EQ(without_times(log_text()),
            first +
                "T [INFO] word\n"
                "T [INFO]   leading kept %s {} 100%\n"
                "T [INFO] two\nlines\n"
                "T [INFO] piece\n"
                "T [ERROR] went wrong {0}\n"
                "T [WARNING] [Qt] qt says hello\n"
                "T [ERROR] Exception non gérée :\nstd::runtime_error: disk {0} at 100%\n"
                "T [ERROR] Exception non gérée :\nint\n");
  // The replaced streams still get every text as it was written.
  EXPECT_EQ(out.str(), "[TVX] Log démarré : " + files_.log_file.string() +
                           "\nword\n  leading kept %s {} 100%\t \ntwo\nlines\n \n\t piece\n");
  // The Qt warning and both exception reports are in the log alone; neither reaches the replaced
  // error stream.
  EXPECT_EQ(err.str(), "went wrong {0}\n");
  EXPECT_EQ(read_file(files_.fault_file), "");
}

TEST_F(RunLogFixture, SixteenThreadsWritingAtOnceGiveWholeRecords) {
  NullBuffer sink;
  set_up_log(&sink, &sink);
  constexpr int THREADS = 16;
  constexpr int LINES = 200;
  const std::string padding(120, 'x');
  std::vector<std::thread> writers;
  for (int t = 0; t < THREADS; ++t) {
    writers.emplace_back([t, &padding] {
      for (int i = 0; i < LINES; ++i) {
        // The text is joined into one string first, but the newline is a second write, so another
        // thread's output can fall between the two.
        std::cout << "thread " + std::to_string(t) + " line " + std::to_string(i) + " " + padding << '\n';
      }
    });
  }
  for (auto& writer : writers) writer.join();

  std::istringstream lines(log_text());
  std::string line;
  std::getline(lines, line);  // the start record
  const std::regex record(R"(\d\d:\d\d:\d\d \[INFO\] thread (\d+) line (\d+) x{120})");
  // Each thread and line number gives one pair, 16 x 200 = 3200 in all; a lost line leaves the set
  // smaller.
  std::set<std::pair<int, int>> seen;
  while (std::getline(lines, line)) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, record)) << line;
    seen.emplace(static_cast<int>(*parse_integer(match.str(1))), static_cast<int>(*parse_integer(match.str(2))));
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(THREADS * LINES));
}

// A flood of records (a peer sending garbage for minutes) cannot fill the disk: the
// file is rotated at its cap under the names the pruning of the next start counts,
// the newest records are in the file of the run's own name, and no record is cut.
TEST_F(RunLogFixture, AFloodOfRecordsIsRotatedAtTheCap) {
  NullBuffer sink;
  // Swapped by hand, because set_up_log takes no limits; TearDown restores them the same way.
  saved_out_ = std::cout.rdbuf(&sink);
  saved_err_ = std::cerr.rdbuf(&sink);
  // 64 << 10 is 65536 bytes. With two older files kept beside the current one, the logs together
  // stay within 196608 bytes.
  constexpr std::size_t CAP = 64 << 10;
  files_ = setup_logging_in(folder_.path(), STAMP, PID, LogLimits{CAP, 2});
  const std::string padding(100, 'x');
  constexpr int LINES = 40000;  // about 5 MB of records
  for (int i = 0; i < LINES; ++i) {
    // Odd numbers go straight to spdlog and even ones through the replaced std::cout, so both ways
    // in meet the rotation.
    if (i % 2) {
      spdlog::warn("[OscServer] trame {} {}", i, padding);
    } else {
      std::cout << "[OscServer] trame " + std::to_string(i) + " " + padding << '\n';
    }
  }
  spdlog::default_logger()->flush();

  const std::string base = "tvx_" + std::string(STAMP) + "_4242";
  EXPECT_EQ(names_in(folder_.path()),
            (std::set<std::string>{base + ".log", base + ".1.log", base + ".2.log", base + "_fault.log"}));
  std::uintmax_t total = 0;
  // The start record does not fit this pattern; by now it must have been rotated away with the
  // oldest records.
  const std::regex record(R"(\d\d:\d\d:\d\d \[(INFO|WARNING)\] \[OscServer\] trame (\d+) x{100})");
  for (const std::string& name : {base + ".2.log", base + ".1.log", base + ".log"}) {
    const fs::path path = folder_ / name;
    EXPECT_LE(fs::file_size(path), CAP) << name;
    total += fs::file_size(path);
    std::istringstream lines(read_file(path));
    std::string line;
    while (std::getline(lines, line)) ASSERT_TRUE(std::regex_match(line, record)) << name << ": " << line;
  }
  EXPECT_LE(total, 3 * CAP);
  // The last number is 39999; the space after it keeps a longer number from matching.
  EXPECT_NE(log_text().find("trame " + std::to_string(LINES - 1) + " "), std::string::npos);
  EXPECT_EQ(files_.log_file, fs::absolute(folder_ / (base + ".log")));
}

// ---------------------------------------------------------------- child processes

struct ChildEnd {
  // Stays -1 when the child could not be started or died of a signal, so neither can pass for a
  // normal exit with 0.
  int exit_code = -1;
  int signal = 0;
  std::string log;
  std::string fault;
};

// The folder must be fresh: each file whose name does not end in _fault.log is taken as the log,
// and a second one would replace the first.
ChildEnd run_child(const fs::path& folder, const std::string& mode) {
  const std::string program = TVX_CRASH_CHILD;
  const std::string where = folder.string();
  // posix_spawn wants pointers to non-const characters but leaves the strings unchanged. The list
  // must end with a null pointer.
  std::vector<char*> args = {const_cast<char*>(program.c_str()), const_cast<char*>(where.c_str()),
                             const_cast<char*>(mode.c_str()), nullptr};
  pid_t pid = 0;
  ChildEnd end;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ) != 0) return end;
  int status = 0;
  // Blocks until the child has ended, so its files are complete when they are read.
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) end.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    (name.ends_with("_fault.log") ? end.fault : end.log) = read_file(entry.path());
  }
  return end;
}

TEST(CrashCapture, AChildThatDiesOfAFaultLeavesItsStacksInTheFaultFile) {
  struct Case {
    std::string mode;
    int signal;
    std::vector<std::string> in_fault;
    std::string in_log;
  };
  const std::vector<Case> cases = {
      {"segv", SIGSEGV, {"SIGSEGV", "crash_child_fault_here", "tvx-idle", "crash_child_idle_wait"}, ""},
      {"abort", SIGABRT, {"SIGABRT", "(abort+", "crash_child_abort_here", "tvx-idle", "crash_child_idle_wait"}, ""},
      {"throw", SIGABRT, {"SIGABRT", "crash_child_throw_here", "tvx-idle"}, "[ERROR] Exception non gérée :\nstd::logic_error: nothing catches this\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TempFolder folder("tvx-crash");
    const ChildEnd end = run_child(folder.path(), c.mode);
    // The child must still die of the signal itself: writing the report may not turn a crash into
    // an ordinary exit.
    EXPECT_EQ(end.signal, c.signal);
    for (const std::string& text : c.in_fault) EXPECT_NE(end.fault.find(text), std::string::npos) << text << "\n" << end.fault;
    // The crashing thread's own stack comes first, before the list of threads.
    EXPECT_LT(end.fault.find("the crashing thread (most recent call first):\n"), end.fault.find("Threads of the process:"));
    EXPECT_NE(end.log.find(c.in_log), std::string::npos) << end.log;
  }
}

// A thread that runs out of its own stack still reports: each thread the program
// starts has a spare stack for the handler, the main thread as much as the others.
TEST(CrashCapture, AStackOverflowOnAnyThreadIsWritten) {
  const struct {
    std::string mode;
    std::string thread;  // the crashing thread's name in the report
  } cases[] = {
      {"overflow-owned", "tvx-deep"},
      {"overflow-group", "tvx-deep-jobs"},
      {"overflow-main", "tvx_crash_child"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    TempFolder folder("tvx-crash");
    const ChildEnd end = run_child(folder.path(), c.mode);
    EXPECT_EQ(end.signal, SIGSEGV);
    // The closing line proves that the handler reached its end on the spare stack and did not
    // fault halfway.
    for (const std::string& text :
         {std::string("SIGSEGV"), "(" + c.thread + "), the crashing thread (most recent call first):\n",
          std::string("crash_child_recurse"), std::string("tvx-idle"), std::string("crash_child_idle_wait"),
          std::string("End of the report.")}) {
      EXPECT_NE(end.fault.find(text), std::string::npos) << text << "\n" << end.fault.substr(0, 2000);
    }
  }
}

TEST(CrashCapture, ARunWithoutFaultLeavesAnEmptyFaultFileAndErrorsOfEventsAreLogged) {
  for (const std::string mode : {"none", "notify"}) {
    SCOPED_TRACE(mode);
    TempFolder folder("tvx-crash");
    const ChildEnd end = run_child(folder.path(), mode);
    // This also rules out a signal, which would have left -1.
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_EQ(end.fault, "");
    // The first nine characters are the time and a blank, as in "12:34:56 ". They are taken from
    // the log itself, so only the text after them is really compared.
    EXPECT_TRUE(end.log.starts_with(end.log.substr(0, 9) + "[INFO] [TVX] Log démarré : " + folder.path().string() + "/tvx_")) << end.log;
    if (mode == "notify") {
      EXPECT_NE(end.log.find("[ERROR] Exception non gérée :\nstd::runtime_error: escaped {} 100%\n"), std::string::npos) << end.log;
      // The child's own output, logged like any other: the event whose handler threw counts as not
      // handled, and the run still ends with 0.
      EXPECT_NE(end.log.find("[INFO] handled: no\n"), std::string::npos) << end.log;
    }
  }
}

}  // namespace
}  // namespace tvx::entry
