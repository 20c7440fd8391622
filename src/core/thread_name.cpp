#include "core/thread_name.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace tvx {

namespace {

pthread_key_t stack_key;
bool stack_key_made = false;
pthread_once_t stack_key_once = PTHREAD_ONCE_INIT;

std::size_t page_bytes() {
  const long page = sysconf(_SC_PAGESIZE);
  return page > 0 ? static_cast<std::size_t>(page) : 4096;
}

std::size_t stack_bytes() {
  std::size_t wanted = SIGNAL_STACK_BYTES;
#ifdef _SC_SIGSTKSZ
  if (const long least = sysconf(_SC_SIGSTKSZ); least > 0) wanted = std::max(wanted, static_cast<std::size_t>(least));
#endif
  const std::size_t page = page_bytes();
  return (wanted + page - 1) / page * page;
}

// The thread's end: its stack is no longer its signal stack, then it goes. `mapping`
// starts with the guard page.
void release_stack(void* mapping) {
  const std::size_t page = page_bytes();
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && current.ss_sp == static_cast<char*>(mapping) + page &&
      (current.ss_flags & SS_ONSTACK) == 0) {
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
  }
  munmap(mapping, page + stack_bytes());
}

void make_stack_key() { stack_key_made = pthread_key_create(&stack_key, &release_stack) == 0; }

// Library threads (JACK's) may be cancelled at any instruction: the stack is set up
// with cancellation held off, so that it is either wholly made or not at all.
class NoCancel {
 public:
  NoCancel() { pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &previous_); }
  ~NoCancel() { pthread_setcancelstate(previous_, nullptr); }
  NoCancel(const NoCancel&) = delete;
  NoCancel& operator=(const NoCancel&) = delete;

 private:
  int previous_ = PTHREAD_CANCEL_ENABLE;
};

}  // namespace

void name_this_thread(std::string_view name) {
  const NoCancel held;
  char cut[THREAD_NAME_MAX + 1] = {};
  name.substr(0, THREAD_NAME_MAX).copy(cut, THREAD_NAME_MAX);
  (void)pthread_setname_np(pthread_self(), cut);
  give_this_thread_a_signal_stack();
}

std::string this_thread_name() {
  char name[THREAD_NAME_MAX + 1] = {};
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return {};
  return name;
}

bool this_thread_has_a_signal_stack() {
  stack_t current{};
  return sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0;
}

void give_this_thread_a_signal_stack() {
  const NoCancel held;
  if (this_thread_has_a_signal_stack()) return;
  pthread_once(&stack_key_once, &make_stack_key);
  // Without the key the stack could never be given back: none at all.
  if (!stack_key_made) return;
  const std::size_t page = page_bytes();
  const std::size_t size = stack_bytes();
  void* mapping = mmap(nullptr, page + size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (mapping == MAP_FAILED) return;
  // A guard page below: a handler that overflows this stack too faults at once rather
  // than writing over whatever lies beneath.
  mprotect(mapping, page, PROT_NONE);
  stack_t stack{};
  stack.ss_sp = static_cast<char*>(mapping) + page;
  stack.ss_size = size;
  if (sigaltstack(&stack, nullptr) != 0) {
    munmap(mapping, page + size);
    return;
  }
  if (pthread_setspecific(stack_key, mapping) != 0) {
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    munmap(mapping, page + size);
  }
}

}  // namespace tvx
