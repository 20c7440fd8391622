// The process's JACK client on a private server (dummy driver) that a test kills,
// restarts and freezes, in a child process of its own (the process has one link):
// units come back on the client of a restarted server or are told their client ended,
// another client of the process opening meanwhile harms nothing, and nothing waits
// on a frozen server.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "jack/jack_link.h"
#include "support/child_scenario.h"
#include "support/jack_recorder.h"
#include "support/log_capture.h"
#include "support/stderr_capture.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using testing::Checks;
using testing::eventually;

// One audio port; counts what the link does with it.
class CountingUnit : public jack::Unit {
 public:
  CountingUnit(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

  bool register_ports(jack_client_t* client) override {
    port_ = jack::Link::instance().take_port(client, name_, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    if (port_) ++registered;
    return port_ != nullptr;
  }
  void connect(jack_client_t*, const jack::PortLists&) override {}
  void process(jack_nframes_t) noexcept override { cycles.fetch_add(1); }
  void release_ports(jack_client_t* client) noexcept override {
    jack::Link::instance().give_back_port(client, port_);
    port_ = nullptr;
    (client ? released_live : told_ended)++;
  }
  bool persistent() const override { return persistent_; }

  std::atomic<int> registered{0};
  std::atomic<int> released_live{0};
  std::atomic<int> told_ended{0};
  std::atomic<std::uint64_t> cycles{0};

 private:
  const std::string name_;
  const bool persistent_;
  jack_port_t* port_ = nullptr;
};

bool runs(const CountingUnit& unit) {
  const std::uint64_t from = unit.cycles.load();
  return eventually([&] { return unit.cycles.load() > from + 2; });
}

bool runs_on(const jack::Link& link) {
  const std::uint64_t from = link.cycles();
  return eventually([&] { return link.cycles() > from + 2; });
}

// A private server, and the process's link started on it.
jack::Link& link_on_private_server(Checks& check, std::optional<testing::PrivateJackServer>& server,
                                   const std::string& client_name = {}) {
  server.emplace(testing::PRIVATE_SERVER);
  if (!check.expect(server->ready(), "le serveur JACK privé démarre")) check.finish();
  setenv("JACK_DEFAULT_SERVER", testing::PRIVATE_SERVER, 1);
  jack::Link& link = jack::Link::instance();
  if (!client_name.empty()) link.set_client_name(client_name);
  link.start(jack::Link::FIRST_JOIN_WAIT_S);
  return link;
}

void restarts_scenario() {
  Checks check;
  std::optional<testing::PrivateJackServer> server;
  jack::Link& link = link_on_private_server(check, server, "tvx-lien-" + std::to_string(getpid()));
  auto kept = std::make_shared<CountingUnit>("garde", true);
  auto ended = std::make_shared<CountingUnit>("fin", false);
  link.add(kept);
  link.add(ended);
  check.expect(runs(*kept) && runs(*ended), "les deux éléments tournent");
  const std::uint64_t first = link.generation();
  for (int restart = 1; restart <= 5; ++restart) {
    const std::string round = " (redémarrage " + std::to_string(restart) + ")";
    server->stop(SIGKILL);
    // Another client of the process tries to join at once: libjack then deletes every
    // client the process still has on the dead server, the link's among them.
    jack_status_t status{};
    jack_client_t* other = jack_client_open("tvx-autre", JackNoStartServer, &status);
    check.expect(other == nullptr, "aucun serveur pour l'autre client" + round);
    check.expect(eventually([&] { return !link.up(); }), "le lien voit le serveur parti" + round);
    server.emplace(testing::PRIVATE_SERVER);
    if (!check.expect(server->ready(), "le serveur JACK privé redémarre" + round)) break;
    check.expect(eventually([&] { return link.up(); }), "le lien rejoint le serveur" + round);
    check.expect(link.generation() == first + static_cast<std::uint64_t>(restart), "un client par serveur" + round);
    check.expect(runs(*kept), "l'élément durable tourne de nouveau" + round);
    check.expect(kept->registered.load() == restart + 1, "ses ports sont refaits" + round);
  }
  check.expect(ended->told_ended.load() == 1 && ended->registered.load() == 1,
               "l'élément lié au premier client apprend sa fin, une fois, et ne revient pas");
  link.remove(kept);
  check.expect(eventually([&] { return kept->released_live.load() == 1; }), "ses ports sont rendus");
  server.reset();
  check.finish();
}

// A client of the process beside the link (a test's probe) outlives its server: when
// the link's next client opens, libjack deletes it under its owner, whose close later
// must not reach the deleted client (libjack may even have given its address to the
// link's new client). One that no cleanup took is closed for real.
void bystander_scenario() {
  Checks check;
  std::optional<testing::PrivateJackServer> server;
  jack::Link& link = link_on_private_server(check, server);
  check.expect(eventually([&] { return link.up(); }), "le lien rejoint le serveur");
  for (int restart = 1; restart <= 3; ++restart) {
    const std::string round = " (redémarrage " + std::to_string(restart) + ")";
    jack_status_t status{};
    jack_client_t* beside = jack_client_open("tvx-voisin", JackNoStartServer, &status);
    const std::uint64_t seen = jack::libjack_deletions_at_last_open();
    if (!check.expect(beside != nullptr, "le client voisin s'ouvre" + round)) break;
    server->stop(SIGKILL);
    check.expect(eventually([&] { return !link.up(); }), "le lien voit le serveur parti" + round);
    server.emplace(testing::PRIVATE_SERVER);
    if (!check.expect(server->ready(), "le serveur JACK privé redémarre" + round)) break;
    check.expect(eventually([&] { return link.up(); }), "le lien rejoint le serveur" + round);
    check.expect(jack::close_unless_deleted(beside, seen) == 0, "le client voisin se ferme" + round);
    check.expect(runs_on(link), "le client du lien tourne toujours" + round);
  }
  const auto exact = static_cast<jack_options_t>(JackNoStartServer | JackUseExactName);
  jack_status_t status{};
  jack_client_t* kept = jack_client_open("tvx-voisin", exact, &status);
  const std::uint64_t seen = jack::libjack_deletions_at_last_open();
  check.expect(kept != nullptr && jack::close_unless_deleted(kept, seen) == 0, "un voisin que rien n'a effacé se ferme");
  jack_client_t* again = jack_client_open("tvx-voisin", exact, &status);
  check.expect(again != nullptr, "son nom est libre de nouveau : il a bien été fermé");
  if (again) jack_client_close(again);
  server.reset();
  check.finish();
}

void frozen_scenario() {
  Checks check;
  std::optional<testing::PrivateJackServer> server;
  jack::Link& link = link_on_private_server(check, server);
  auto unit = std::make_shared<CountingUnit>("gel", false);
  link.add(unit);
  check.expect(runs(*unit), "l'élément tourne");
  server->signal(SIGSTOP);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Removed and replaced while the server is frozen: neither waits for it (the test
  // thaws the server only after both calls returned).
  link.remove(unit);
  auto next = std::make_shared<CountingUnit>("gel2", false);
  link.add(next);
  check.expect(unit->released_live.load() == 0, "ses ports restent jusqu'au dégel");
  server->signal(SIGCONT);
  check.expect(eventually([&] { return unit->released_live.load() == 1; }), "ses ports sont rendus après le dégel");
  check.expect(runs(*next), "le nouvel élément tourne après le dégel");
  check.expect(link.up(), "le lien reste sur le serveur");
  link.remove(next);
  server.reset();
  check.finish();
}

// libjack walks its client's list of ports on its notification thread, unlocked, at
// every latency update, which any change of the server's graph brings: a port
// unregistered under that walk was read after it was freed. Units come and go here
// while another client connects and disconnects as fast as it can: no port of the
// link's client is ever unregistered while it runs, a released one serves the next
// unit under its name, and the client keeps no more ports than it ever used at once.
void ports_kept_scenario() {
  Checks check;
  std::optional<testing::PrivateJackServer> server;
  jack::Link& link = link_on_private_server(check, server, "tvx-ports-" + std::to_string(getpid()));
  if (!check.expect(eventually([&] { return link.up(); }), "le lien rejoint le serveur")) check.finish();

  static std::atomic<int> unregistered{0};
  jack_status_t status{};
  jack_client_t* churn = jack_client_open("tvx-remous", JackNoStartServer, &status);
  if (!check.expect(churn != nullptr, "le client qui remue le graphe s'ouvre")) check.finish();
  jack_set_port_registration_callback(
      churn, [](jack_port_id_t, int registered, void*) { unregistered += registered ? 0 : 1; }, nullptr);
  jack_port_t* out = jack_port_register(churn, "sortie", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
  jack_port_t* in = jack_port_register(churn, "entree", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  check.expect(out && in && jack_activate(churn) == 0, "ses ports tournent");
  std::atomic<bool> done{false};
  std::thread churning([&] {
    while (!done.load()) {
      jack_connect(churn, jack_port_name(out), jack_port_name(in));
      jack_disconnect(churn, jack_port_name(out), jack_port_name(in));
    }
  });

  const std::string ours = link.client_name() + ":";
  for (int round = 0; round < 60; ++round) {
    auto unit = std::make_shared<CountingUnit>("tour" + std::to_string(round), false);
    link.add(unit);
    if (!check.expect(runs(*unit), "l'élément " + std::to_string(round) + " tourne")) break;
    check.expect(jack_port_by_name(churn, (ours + "tour" + std::to_string(round)).c_str()) != nullptr,
                 "son port porte son nom (" + std::to_string(round) + ")");
    link.remove(unit);
    check.expect(eventually([&] { return unit->released_live.load() == 1; }), "ses ports sont rendus");
  }
  done.store(true);
  churning.join();
  const char** mine = jack_get_ports(churn, ours.c_str(), nullptr, 0);
  int count = 0;
  for (const char** p = mine; p && *p; ++p) ++count;
  jack_free(mine);
  check.expect(count == 1, "un seul port pour soixante éléments l'un après l'autre : " + std::to_string(count));
  check.expect(unregistered.load() == 0,
               "aucun port désinscrit sous le client qui tourne : " + std::to_string(unregistered.load()));
  jack_client_close(churn);
  server.reset();
  check.finish();
}

// No server answers to the name: libjack says the same lines at every attempt to join
// it, the link's and the test's own, from before the link exists on. Each distinct line
// reaches the log once (once a minute), none reaches standard error.
void absent_server_scenario() {
  Checks check;
  const std::string name = "tvx-test-absent-" + std::to_string(getpid());
  setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
  std::string written;
  std::map<std::string, int> lines;
  {
    LogCapture log;
    testing::StderrCapture err;
    check.expect(!testing::jack_server_answers(name.c_str()), "aucun serveur sous ce nom");
    jack::Link& link = jack::Link::instance();
    link.start(jack::Link::FIRST_JOIN_WAIT_S);
    for (int attempt = 0; attempt < 20; ++attempt) {
      testing::jack_server_answers(name.c_str());
      link.settle(5.0);
    }
    written = err.text();
    std::istringstream text(log.text());
    for (std::string line; std::getline(text, line);) {
      const auto at = line.find("[JACK] ");
      if (at != std::string::npos && line.find("aucun serveur ne répond") == std::string::npos) ++lines[line.substr(at)];
    }
  }
  check.expect(written.empty(), "rien sur la sortie d'erreur :\n" + written);
  check.expect(!lines.empty(), "les messages de libjack sont dans le journal");
  for (const auto& [line, count] : lines) check.expect(count == 1, std::to_string(count) + " fois : " + line);
  check.finish();
}

// A client's notification thread that lost its server says so, then ends by returning,
// and libjack cancels it asynchronously when the client is closed. Cancelled while
// glibc freed its thread caches, it kept the allocator's lock and the close joined it
// forever. Each thread here does what libjack's does (the message, then allocations
// and frees as its end makes) while this one cancels and joins it.
void ending_thread_cancelled_scenario() {
  Checks check;
  jack::Link::instance();  // libjack's message hooks
  alarm(30);               // a lost lock hangs a join: the scenario ends by its signal
  static void* volatile kept = nullptr;
  const auto ending = [](void* said) -> void* {
    pthread_setcanceltype(PTHREAD_CANCEL_ASYNCHRONOUS, nullptr);  // as libjack's threads run
    jack_error_callback("JackSocketClientChannel read fail");
    static_cast<std::atomic<bool>*>(said)->store(true);
    for (int i = 0; i < 20000; ++i) {
      kept = std::malloc(static_cast<std::size_t>(2048 + i % 4096));  // past the lock-free caches
      std::free(kept);
    }
    return nullptr;
  };
  for (int round = 0; round < 200; ++round) {
    std::atomic<bool> said{false};
    pthread_t thread{};
    if (!check.expect(pthread_create(&thread, nullptr, ending, &said) == 0, "un fil démarre")) break;
    while (!said.load()) std::this_thread::yield();
    pthread_cancel(thread);
    pthread_join(thread, nullptr);
  }
  check.finish();
}

TEST(JackLink, AClientThreadEndingAfterItsServerCanBeCancelledAndJoined) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ending_thread_cancelled_scenario(), ::testing::ExitedWithCode(0), "");
}

TEST(JackLink, LibjackMessagesReachTheLogOnceAMinuteAndNeverStandardError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(absent_server_scenario(), ::testing::ExitedWithCode(0), "");
}

TEST(JackLink, UnitsComeBackOnTheClientOfEachRestartedServerEvenWhenAnotherClientOpensMeanwhile) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(restarts_scenario(), ::testing::ExitedWithCode(0), "");
}

TEST(JackLink, AClientDeletedByLibjackWithItsLostServerIsClosedWithoutBeingTouched) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(bystander_scenario(), ::testing::ExitedWithCode(0), "");
}

TEST(JackLink, PortsAreNeverUnregisteredUnderARunningClientAndServeTheNextUnit) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ports_kept_scenario(), ::testing::ExitedWithCode(0), "");
}

TEST(JackLink, NothingWaitsOnAFrozenServer) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(frozen_scenario(), ::testing::ExitedWithCode(0), "");
}

// Two runs ask for the same server name at once: the second takes its turn only once
// the first has let it go. A turn asked again in a process that holds it does not wait.
TEST(PrivateServerTurn, RunsThatShareANameTakeItOneAfterTheOther) {
  const std::string name = "tvx-test-tour-" + std::to_string(getpid());
  const std::string journal = "/tmp/tvx-test-tour-" + std::to_string(getpid()) + ".txt";
  unlink(journal.c_str());
  const auto run = [&](char who) {
    const pid_t pid = fork();
    if (pid == 0) {
      {
        testing::PrivateServerTurn turn(name);
        testing::PrivateServerTurn nested(name);
        const int fd = open(journal.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
        const char begin[2] = {who, '<'};
        const char end[2] = {who, '>'};
        bool written = write(fd, begin, 2) == 2;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        written = write(fd, end, 2) == 2 && written;
        close(fd);
        if (!written) _exit(1);
      }
      _exit(0);
    }
    return pid;
  };
  const pid_t first = run('a');
  const pid_t second = run('b');
  for (const pid_t pid : {first, second}) {
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string order;
  if (FILE* f = std::fopen(journal.c_str(), "r")) {
    for (int c; (c = std::fgetc(f)) != EOF;) order += static_cast<char>(c);
    std::fclose(f);
  }
  unlink(journal.c_str());
  unlink(testing::private_server_lock_path(name).c_str());
  EXPECT_TRUE(order == "a<a>b<b>" || order == "b<b>a<a>") << order;
}

}  // namespace
}  // namespace tvx
