#include "support/compositor.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace tvx::test {
namespace {

bool owns_selection() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  bool owned = false;
  if (!xcb_connection_has_error(c)) {
    const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof(name) - 1, name), nullptr);
    if (atom) {
      xcb_get_selection_owner_reply_t* owner =
          xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
      owned = owner && owner->owner != XCB_NONE;
      std::free(owner);
    }
    std::free(atom);
  }
  xcb_disconnect(c);
  return owned;
}

}  // namespace

Compositor::Compositor() {
  if (std::system("command -v xcompmgr >/dev/null 2>&1") != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::execlp("xcompmgr", "xcompmgr", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Composing once it owns the selection, however long a busy machine takes; one that
  // failed exits.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pid_ > 0 && !owns_selection()) {
    if (::waitpid(pid_, nullptr, WNOHANG) != 0) {
      pid_ = -1;
    } else if (std::chrono::steady_clock::now() > limit) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

Compositor::~Compositor() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

bool Compositor::running() {
  if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) != 0) pid_ = -1;
  return pid_ > 0;
}

}  // namespace tvx::test
