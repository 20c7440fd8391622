#include "entry/crash_capture.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <ctime>
#include <iterator>

// Everything reached from the two handlers below is async-signal-safe: raw write, open,
// read, close, getdents64, tgkill, nanosleep, sigaction and lock-free atomics. backtrace
// is the one exception in principle; it is called once at set-up so that it never has
// to load its unwinder inside a handler, and it then allocates nothing.

namespace tvx::entry {
namespace {

constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int MAX_FRAMES = 128;
// How long a thread asked for its stack may take to answer, in 1 ms steps.
constexpr int ANSWER_WAIT_MS = 500;
constexpr int WRITING_WAIT_MS = 2000;
// The thread writing a report when another thread faults as well waits this long
// before giving up and dying of its own fault.
constexpr int REPORT_WAIT_MS = 30000;

// The main thread's alternate stack, so that a stack overflow there can still report;
// every other thread gets its own as it is named (name_this_thread).
alignas(16) char alt_stack[128 * 1024];

std::atomic<int> fault_fd{-1};
bool enabled = false;
struct sigaction previous_fault[std::size(FAULT_SIGNALS)];
struct sigaction previous_dump;
stack_t previous_alt_stack;
int dump_signal = 0;

// The thread that writes the report (0 while no fault happened).
std::atomic<long> reporter{0};
// Stack request to one other thread: its id while asked, ANSWERING while it writes,
// 0 when nobody is asked.
constexpr long ANSWERING = -1;
std::atomic<long> request{0};

long current_tid() { return syscall(SYS_gettid); }

void sleep_ms(long ms) {
  timespec pause{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&pause, nullptr);
}

std::size_t length(const char* text) {
  std::size_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

void put(int fd, const char* text, std::size_t n) {
  while (n > 0) {
    const ssize_t done = write(fd, text, n);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return;
    text += done;
    n -= static_cast<std::size_t>(done);
  }
}

void put(int fd, const char* text) { put(fd, text, length(text)); }

// Writes `value` in `base` into `out` (at least 24 characters), returns its length.
std::size_t format_number(unsigned long long value, unsigned base, char* out) {
  char reversed[24];
  std::size_t n = 0;
  do {
    reversed[n++] = "0123456789abcdef"[value % base];
    value /= base;
  } while (value != 0 && n < sizeof reversed);
  for (std::size_t i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  out[n] = '\0';
  return n;
}

void put_number(int fd, unsigned long long value, unsigned base = 10) {
  char text[25];
  put(fd, text, format_number(value, base, text));
}

const char* signal_name(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGABRT: return "SIGABRT (abort)";
    default: return "signal";
  }
}

// Writes " (name)" of thread `tid` as the system names it.
void put_thread_name(int fd, long tid) {
  char path[64] = "/proc/self/task/";
  std::size_t n = length(path);
  n += format_number(static_cast<unsigned long long>(tid), 10, path + n);
  const char tail[] = "/comm";
  for (std::size_t i = 0; i < sizeof tail; ++i) path[n + i] = tail[i];
  const int comm = open(path, O_RDONLY | O_CLOEXEC);
  if (comm < 0) return;
  char name[32];
  const ssize_t got = read(comm, name, sizeof name);
  close(comm);
  if (got <= 0) return;
  std::size_t size = static_cast<std::size_t>(got);
  while (size > 0 && (name[size - 1] == '\n' || name[size - 1] == '\0')) --size;
  put(fd, " (");
  put(fd, name, size);
  put(fd, ")");
}

void put_stack(int fd) {
  void* frames[MAX_FRAMES];
  const int count = backtrace(frames, MAX_FRAMES);
  backtrace_symbols_fd(frames, count, fd);
}

// Asks thread `tid` to write its own stack and waits, bounded, for it to finish.
void put_other_stack(int fd, long tid) {
  request.store(tid);
  if (syscall(SYS_tgkill, getpid(), tid, dump_signal) != 0) {
    request.store(0);
    put(fd, "  (no stack: the thread could not be signalled)\n");
    return;
  }
  for (int waited = 0; waited < ANSWER_WAIT_MS && request.load() != 0; ++waited) sleep_ms(1);
  long asked = tid;
  if (request.compare_exchange_strong(asked, 0)) {
    put(fd, "  (no stack: the thread did not answer)\n");
    return;
  }
  // The thread is writing: give it time to finish before the next one starts.
  for (int waited = 0; waited < WRITING_WAIT_MS && request.load() != 0; ++waited) sleep_ms(1);
}

struct DirEntry64 {
  unsigned long long d_ino;
  long long d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[1];
};

void put_threads(int fd, long self) {
  put(fd, "\nThreads of the process:\n");
  const int task = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (task < 0) {
    put(fd, "  (the thread list could not be read)\n");
    return;
  }
  alignas(8) char buffer[4096];
  for (;;) {
    const long got = syscall(SYS_getdents64, task, buffer, sizeof buffer);
    if (got <= 0) break;
    for (long offset = 0; offset < got;) {
      const auto* entry = reinterpret_cast<const DirEntry64*>(buffer + offset);
      offset += entry->d_reclen;
      long tid = 0;
      const char* digit = entry->d_name;
      if (*digit == '\0') continue;
      for (; *digit >= '0' && *digit <= '9'; ++digit) tid = tid * 10 + (*digit - '0');
      if (*digit != '\0' || tid == 0) continue;  // "." and ".."
      put(fd, "\nThread ");
      put_number(fd, static_cast<unsigned long long>(tid));
      put_thread_name(fd, tid);
      if (tid == self) {
        put(fd, ": the crashing thread, above\n");
        continue;
      }
      put(fd, ":\n");
      put_other_stack(fd, tid);
    }
  }
  close(task);
}

void put_report(int fd, int signal, const siginfo_t* info, long self) {
  put(fd, "Fatal signal ");
  put_number(fd, static_cast<unsigned long long>(signal));
  put(fd, ": ");
  put(fd, signal_name(signal));
  if (info && (signal == SIGSEGV || signal == SIGBUS)) {
    put(fd, " at address 0x");
    put_number(fd, reinterpret_cast<unsigned long long>(info->si_addr), 16);
  }
  put(fd, "\n\nThread ");
  put_number(fd, static_cast<unsigned long long>(self));
  put_thread_name(fd, self);
  put(fd, ", the crashing thread (most recent call first):\n");
  put_stack(fd);
  put_threads(fd, self);
  put(fd, "\nEnd of the report.\n");
}

// Back to the default action, then the same signal again: it stays pending while this
// handler runs and kills the process with it as soon as the handler returns.
void die_of(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  syscall(SYS_tgkill, getpid(), current_tid(), signal);
}

void on_fault(int signal, siginfo_t* info, void*) {
  const int saved_errno = errno;
  const long self = current_tid();
  long none = 0;
  if (!reporter.compare_exchange_strong(none, self)) {
    // Another thread writes the report and ends the process; a fault of the reporter
    // itself inside its report ends it at once.
    if (none != self) {
      for (int waited = 0; waited < REPORT_WAIT_MS; waited += 10) sleep_ms(10);
    }
    die_of(signal);
    errno = saved_errno;
    return;
  }
  const int fd = fault_fd.load();
  if (fd >= 0) put_report(fd, signal, info, self);
  die_of(signal);
  errno = saved_errno;
}

// A thread asked by the reporter writes its own stack; otherwise the signal is ignored.
void on_dump_request(int, siginfo_t*, void*) {
  const int saved_errno = errno;
  long asked = current_tid();
  if (request.compare_exchange_strong(asked, ANSWERING)) {
    const int fd = fault_fd.load();
    if (fd >= 0) put_stack(fd);
    request.store(0);
  }
  errno = saved_errno;
}

}  // namespace

int open_fault_file(const std::filesystem::path& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

bool enable_crash_capture(int fd) {
  if (fd < 0) return false;
  if (enabled) disable_crash_capture();
  void* warm_up[4];
  backtrace(warm_up, 4);

  stack_t stack{};
  stack.ss_sp = alt_stack;
  stack.ss_size = sizeof alt_stack;
  if (sigaltstack(&stack, &previous_alt_stack) != 0) previous_alt_stack.ss_flags = SS_DISABLE;
  fault_fd.store(fd);
  reporter.store(0);
  request.store(0);

  dump_signal = SIGRTMIN + 6;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  action.sa_sigaction = on_dump_request;
  bool ok = sigaction(dump_signal, &action, &previous_dump) == 0;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  action.sa_sigaction = on_fault;
  for (std::size_t i = 0; i < std::size(FAULT_SIGNALS); ++i) {
    ok = ok && sigaction(FAULT_SIGNALS[i], &action, &previous_fault[i]) == 0;
  }
  enabled = true;
  if (!ok) {
    disable_crash_capture();
    return false;
  }
  return true;
}

void disable_crash_capture() {
  if (!enabled) return;
  enabled = false;
  for (std::size_t i = 0; i < std::size(FAULT_SIGNALS); ++i) sigaction(FAULT_SIGNALS[i], &previous_fault[i], nullptr);
  sigaction(dump_signal, &previous_dump, nullptr);
  sigaltstack(&previous_alt_stack, nullptr);
  const int fd = fault_fd.exchange(-1);
  if (fd >= 0) close(fd);
}

}  // namespace tvx::entry
