// A network namespace of a test's own: a thread enters a fresh one (a namespace is a
// thread's, and threads and programs it starts inherit it), configures its cards with
// iproute2's `ip` and runs the test's body there; the namespace and its cards go when
// the thread ends. Needs the right to make one (root, as CI runs); without it the
// test is skipped with the reason.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tvx::testing {

// `ip` with these arguments, its output dropped; its exit status, or -1.
inline int run_ip(std::vector<std::string> args) {
  args.insert(args.begin(), "ip");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "ip", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `body` on a thread of its own inside a fresh network namespace whose loopback
// is up. The body returns why it could not go on (a card `ip` would not make), or an
// empty text; so does this, with the reason a namespace could not be made.
inline std::string in_network_namespace(const std::function<std::string()>& body) {
  std::string skipped;
  std::thread([&] {
    if (::unshare(CLONE_NEWNET) != 0) {
      skipped = std::string("pas d'espace de noms réseau pour ce test (unshare : ") + std::strerror(errno) + ")";
      return;
    }
    if (run_ip({"link", "set", "lo", "up"}) != 0) {
      skipped = "la commande ip (iproute2) ne configure pas l'espace de noms";
      return;
    }
    skipped = body();
  }).join();
  return skipped;
}

// The LAN card of a namespace: one end of a veth pair holding `address` (with its
// prefix, "192.168.77.2/24"), both ends up; an empty text, or why it could not be made.
inline std::string add_lan_card(const std::string& address) {
  const bool made = run_ip({"link", "add", "tvx-lan", "type", "veth", "peer", "name", "tvx-peer"}) == 0 &&
                    run_ip({"addr", "add", address, "dev", "tvx-lan"}) == 0 &&
                    run_ip({"link", "set", "tvx-lan", "up"}) == 0 && run_ip({"link", "set", "tvx-peer", "up"}) == 0;
  return made ? std::string() : "pas de paire veth dans l'espace de noms (ip link add ... type veth)";
}

}  // namespace tvx::testing
