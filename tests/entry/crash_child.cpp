// A program that sets up the run's log in the folder it is given and then ends as asked,
// so that tests can watch a real crash from outside:
//   crash_child FOLDER none|segv|abort|throw|notify|overflow-main|overflow-owned|overflow-group
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

#include <QEvent>
#include <QObject>

#include "core/owned_thread.h"
#include "entry/application.h"
#include "entry/run_log.h"

namespace {

std::atomic<bool> idle_started{false};
std::atomic<bool> idle_stop{false};

class ThrowingObject : public QObject {
 public:
  bool event(QEvent*) override { throw std::runtime_error("escaped {} 100%"); }
};

}  // namespace

// Exported names, so that the fault report can show them.
extern "C" __attribute__((noinline)) void crash_child_idle_wait() {
  idle_started = true;
  while (!idle_stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The calls come before a return path of their own, so that the return address they
// leave on the stack still lies inside the function that the report must name.
std::atomic<bool> really{true};

extern "C" __attribute__((noinline)) void crash_child_abort_here() {
  if (really) std::abort();
}

extern "C" __attribute__((noinline)) void crash_child_throw_here() {
  if (really) throw std::logic_error("nothing catches this");
}

extern "C" __attribute__((noinline)) void crash_child_fault_here() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 42;
}

// Runs out of the calling thread's stack: each frame keeps a kilobyte of its own.
extern "C" __attribute__((noinline)) int crash_child_recurse(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (really) return crash_child_recurse(depth + 1) + frame[0];
  return frame[0];
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  const std::string mode = argv[2];
  tvx::entry::setup_logging_in(argv[1], tvx::entry::run_stamp(), static_cast<long>(getpid()));

  std::thread idle(crash_child_idle_wait);
  pthread_setname_np(idle.native_handle(), "tvx-idle");
  while (!idle_started) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  if (mode == "segv") {
    std::thread(crash_child_fault_here).join();
  } else if (mode == "overflow-main") {
    crash_child_recurse(0);
  } else if (mode == "overflow-owned") {
    tvx::OwnedThread deep("tvx-deep", [] { crash_child_recurse(0); });
    deep.join_for(60.0);
  } else if (mode == "overflow-group") {
    tvx::ThreadGroup group("[Test] ", 0, "tvx-deep-jobs");
    group.start("deep", [](std::stop_token) { crash_child_recurse(0); });
    group.join_all();
  } else if (mode == "abort") {
    crash_child_abort_here();
  } else if (mode == "throw") {
    crash_child_throw_here();
  } else if (mode == "notify") {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    tvx::entry::Application app(argc, argv);
    ThrowingObject target;
    QEvent event(QEvent::User);
    const bool handled = QCoreApplication::sendEvent(&target, &event);
    std::cout << (handled ? "handled: yes\n" : "handled: no\n");
  }
  idle_stop = true;
  idle.join();
  tvx::entry::close_log();
  return 0;
}
