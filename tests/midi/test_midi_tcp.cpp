// MIDI over TCP against a console made of a loopback listener that records the bytes:
// raw bytes on one shared connection, a console restart mended by a reconnection, a
// message lost while it stays away ending its cue in "error" (one warning per outage),
// connects that never hold up another console, time-outs and refusals.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "midi/midi_engine.h"
#include "midi/midi_tcp_output.h"
#include "support/free_port.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

// A console on 127.0.0.1: accepts connections and keeps every byte received.
class LoopbackConsole {
 public:
  // On a port that no outgoing connection takes while the console is away.
  LoopbackConsole() { start(test::free_port()); }
  // A std::thread destroyed while still joinable ends the program, so the server thread is joined
  // here. After an explicit stop() this call finds nothing left to do.
  ~LoopbackConsole() { stop(); }

  int port() const { return port_; }
  // Stops listening and drops every connection, as a console switched off.
  void stop() {
    // The order matters: the flag goes down first, shutdown wakes the poll in serve(), and the
    // listener is closed only after the join. Closed earlier, its number could be given to another
    // socket while the thread still polls it.
    running_ = false;
    if (listener_ >= 0) shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
  }
  // Starts again on the same port.
  void restart() {
    // start() overwrites the listener and the thread, so the old ones must be gone first. The
    // bytes and the connection count are kept, and tests compare totals across restarts.
    stop();
    start(port_);
  }
  std::vector<std::uint8_t> bytes() {
    // Returns a copy made under the lock, because the server thread may be appending at the same
    // moment.
    std::lock_guard lock(mutex_);
    return bytes_;
  }
  int accepted() const { return accepted_.load(); }
  // Waits until `n` bytes came in (or 10 s passed).
  bool wait_bytes(std::size_t n) {
    for (int i = 0; i < 2000; ++i) {
      if (bytes().size() >= n) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

 private:
  void start(int port) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Lets restart() bind the same port again while connections of the previous run linger in
    // TIME_WAIT.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ADD_FAILURE() << "bind";
    listen(listener_, 8);
    socklen_t len = sizeof addr;
    // Reads back the port really bound, which restart() uses again.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Must be set before the thread starts, otherwise serve() could see false and return at once.
    running_ = true;
    thread_ = std::thread([this] { serve(); });
  }
  // Runs on its own thread and alone owns the accepted connections. The poll list is rebuilt each
  // turn, so a connection accepted in one turn is read from the next turn on.
  void serve() {
    std::vector<int> conns;
    while (running_) {
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      for (int c : conns) fds.push_back({c, POLLIN, 0});
      // The 20 ms limit makes the loop look at running_ again even when nothing arrives.
      if (poll(fds.data(), fds.size(), 20) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        const int c = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c >= 0) {
          conns.push_back(c);
          accepted_++;
        }
      }
      // Starts at 1 because entry 0 is the listener.
      for (std::size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
        std::uint8_t buf[4096];
        const ssize_t n = recv(fds[i].fd, buf, sizeof buf, 0);
        if (n > 0) {
          std::lock_guard lock(mutex_);
          bytes_.insert(bytes_.end(), buf, buf + n);
        }
      }
    }
    // This is where the peers lose their connections when the console is switched off.
    for (int c : conns) close(c);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> running_{false};
  std::atomic<int> accepted_{0};
  std::thread thread_;
  // Guards bytes_, which the server thread fills and the test thread reads.
  std::mutex mutex_;
  std::vector<std::uint8_t> bytes_;
};

class MidiTcpTest : public ::testing::Test {
 protected:
  std::shared_ptr<MidiCue> cue(const std::string& host, int port) {
    auto c = std::make_shared<MidiCue>();
    c->transport = "tcp";
    c->tcp_host = host;
    c->tcp_port = port;
    c->midi_bank = "ah_sq";
    c->midi_action = "scene_recall";
    c->midi_params.set("scene", std::int64_t{129});
    return c;
  }
  // The status is set to LOADING first, so the DONE or ERROR returned comes from this send and not
  // from an earlier one of the same cue.
  CueStatus go(const std::shared_ptr<MidiCue>& c) {
    c->status = CueStatus::LOADING;
    engine->send(c, c->snapshot());
    return c->status.load();
  }
  static std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  LoopbackConsole console;
  // Half a second for connecting and for sending keeps the tests that run into a time-out short.
  MidiEngine::Options options = [] {
    MidiEngine::Options o;
    o.connect_timeout_s = 0.5;
    o.send_timeout_s = 0.5;
    return o;
  }();
  // Declared after the options it is built from, and after the console, so it is destroyed while
  // the console still exists. A test that changes the options has to build a new engine.
  std::unique_ptr<MidiEngine> engine = std::make_unique<MidiEngine>(options);
};

// Scenes count from 1 and go out as a bank and a program: 129 - 1 = 128, which is bank 1, program
// 0. The first three bytes select the bank, the last two the program.
const std::vector<std::uint8_t> SCENE_129{0xB0, 0x00, 0x01, 0xC0, 0x00};

TEST_F(MidiTcpTest, BytesGoUnframedOnOneSharedConnection) {
  EXPECT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::DONE);
  auto raw = cue("127.0.0.1", console.port());
  // With no bank named, the cue sends its own messages instead of the scene recall.
  raw->midi_bank.clear();
  MidiMessage sx;
  sx.msg_type = MidiMessageType::SYSEX;
  sx.sysex_data = "F0 7E 7F 06 01 F7";
  raw->messages = {sx};
  EXPECT_EQ(go(raw), CueStatus::DONE);
  std::vector<std::uint8_t> expected = SCENE_129;
  expected.insert(expected.end(), {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
  ASSERT_TRUE(console.wait_bytes(expected.size()));
  EXPECT_EQ(console.bytes(), expected);
  // Both cues went to the same host and port, so the second one used the connection of the first.
  EXPECT_EQ(console.accepted(), 1);

  // A value above a byte, or a status byte inside the message (FF resets the console):
  // refused before anything is written, the connection stays.
  const struct {
    const char* text;
    const char* logged;
  } refusals[] = {
      {"F0 1FF F7", "[MidiEngine] TCP send error: SysEx : la valeur 1FF "},
      {"F0 1FFF F7", "[MidiEngine] TCP send error: SysEx : la valeur 1FFF "},
      {"F01FFFF7", "[MidiEngine] TCP send error: SysEx : l'octet FF entre F0 et F7"},
  };
  // With spaces each group is one value, so 1FF is above a byte. Without spaces the digits are
  // read in pairs: F01FFFF7 is F0 1F FF F7, where FF stands inside the message.
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.text);
    LogCapture log;
    raw->messages[0].sysex_data = refusal.text;
    EXPECT_EQ(go(raw), CueStatus::ERROR);
    EXPECT_NE(log.text().find(refusal.logged), std::string::npos) << log.text();
  }
  EXPECT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::DONE);
  // The 11 bytes from before plus the 5 of this scene; the refused cues add nothing to the total.
  ASSERT_TRUE(console.wait_bytes(expected.size() + 5));
  EXPECT_EQ(console.accepted(), 1);
}

TEST_F(MidiTcpTest, ARestartedConsoleIsReconnectedAndGetsTheNextCue) {
  ASSERT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::DONE);
  ASSERT_TRUE(console.wait_bytes(5));
  console.restart();
  EXPECT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::DONE);
  ASSERT_TRUE(console.wait_bytes(10));
  // One connection before the restart and one after it, as the count is not reset.
  EXPECT_EQ(console.accepted(), 2);
  const auto bytes = console.bytes();
  // The first 5 bytes belong to the cue sent before the restart. What follows is one whole scene
  // recall, neither cut nor sent twice.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 5, bytes.end()), SCENE_129);
}

TEST_F(MidiTcpTest, AMessageLostWhileTheConsoleIsAwayFailsItsCueWithOneWarningPerOutage) {
  LogCapture log;
  ASSERT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::DONE);
  console.stop();
  EXPECT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::ERROR);
  EXPECT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::ERROR);
  // Two cues failed but the outage is one, so the loss is reported once, while each cue still logs
  // its own send error.
  EXPECT_EQ(count(log.text(), "liaison perdue"), 1u) << log.text();
  EXPECT_EQ(count(log.text(), "[MidiEngine] TCP send error: TCP 127.0.0.1:"), 2u);

  console.restart();
  EXPECT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::DONE);
  EXPECT_NE(log.text().find("liaison rétablie"), std::string::npos);
  console.stop();
  EXPECT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::ERROR);
  // The log covers the whole test: the reconnection ended the first outage, so this loss is a new
  // one and brings the total to 2.
  EXPECT_EQ(count(log.text(), "liaison perdue"), 2u);
}

TEST_F(MidiTcpTest, AConsoleStillConnectingNeverHoldsUpAnother) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> connecting{false};
  // Stands in for the real connect: one host name blocks until the test lets it go, any other gets
  // a true TCP output.
  options.tcp_connect = [&](const std::string& host, int port) -> std::shared_ptr<MidiOutput> {
    if (host == "console-lente") {
      connecting = true;
      released.wait();
      // Ends the blocked connect as a time-out would, which is why the slow cue is expected to end
      // in ERROR.
      throw MidiConnectError("délai de connexion dépassé");
    }
    return std::make_shared<MidiTcpOutput>(host, port);
  };
  engine = std::make_unique<MidiEngine>(options);
  std::atomic<bool> slow_done{false};
  std::thread slow([&] {
    EXPECT_EQ(go(cue("console-lente", 51325)), CueStatus::ERROR);
    slow_done = true;
  });
  while (!connecting) std::this_thread::yield();
  EXPECT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::DONE);
  // Still false, so the other cue was delivered while the first connect was blocked.
  EXPECT_FALSE(slow_done.load());
  // Has to come before the join, since the slow thread waits for it.
  release.set_value();
  slow.join();
}

TEST_F(MidiTcpTest, UnreachableConsolesFailTheCueAndAreTriedAgain) {
  LogCapture log;
  const int closed_port = console.port();
  console.stop();
  EXPECT_EQ(go(cue("127.0.0.1", closed_port)), CueStatus::ERROR);
  EXPECT_EQ(go(cue("127.0.0.1", closed_port)), CueStatus::ERROR);
  // One line per cue: a failed connect is not remembered, and the second cue tries again.
  EXPECT_EQ(count(log.text(), "[MidiEngine] TCP 127.0.0.1:" + std::to_string(closed_port) + " injoignable : "), 2u)
      << log.text();
  // An empty host or a port of 0 fails with a message of its own, so neither adds to the
  // "injoignable" count below.
  EXPECT_EQ(go(cue("", 51325)), CueStatus::ERROR);
  EXPECT_EQ(go(cue("127.0.0.1", 0)), CueStatus::ERROR);
  EXPECT_EQ(count(log.text(), "[MidiEngine] transport=tcp sans host/port"), 2u);
  // The .invalid domain is reserved and never resolves, so this fails in the name lookup. It is
  // the third "injoignable", after the two refused connects.
  EXPECT_EQ(go(cue("nom-introuvable.invalid", 51325)), CueStatus::ERROR);
  EXPECT_EQ(count(log.text(), "injoignable"), 3u);
}

TEST_F(MidiTcpTest, AListenerThatNeverAcceptsTimesTheConnectOut) {
  // A listener whose queue is full drops new handshakes: connects hang until their time-out.
  const int full = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(full, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  listen(full, 0);
  socklen_t len = sizeof addr;
  getsockname(full, reinterpret_cast<sockaddr*>(&addr), &len);
  std::vector<int> fillers;
  bool hangs = false;
  for (int i = 0; i < 8 && !hangs; ++i) {
    // Non-blocking, so connect returns at once and the poll below tells whether the handshake
    // completes.
    const int c = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    pollfd p{c, POLLOUT, 0};
    // No answer within 200 ms means the queue is full, which ends the loop. The fillers stay open
    // until the cue has been tried, to keep it full.
    hangs = poll(&p, 1, 200) == 0;
    fillers.push_back(c);
  }
  if (!hangs) GTEST_SKIP() << "this system completes every handshake";
  LogCapture log;
  EXPECT_EQ(go(cue("127.0.0.1", ntohs(addr.sin_port))), CueStatus::ERROR);
  EXPECT_NE(log.text().find("injoignable : délai de connexion dépassé"), std::string::npos) << log.text();
  for (int c : fillers) close(c);
  close(full);
}

TEST_F(MidiTcpTest, DestinationComesFromTheConsoleSlotElseFromTheCue) {
  auto settings = std::make_shared<SettingsValues>();
  auto slot = std::make_shared<MidiTcpPatch>(1);
  slot->destination = "127.0.0.1";
  slot->port = console.port();
  auto blank = std::make_shared<MidiTcpPatch>(2);
  settings->midi_tcp_patches = {slot, blank};
  // Handed over as a function, so the engine asks for the settings instead of holding its own list
  // of slots.
  options.settings = [settings] { return std::shared_ptr<const SettingsValues>(settings); };
  engine = std::make_unique<MidiEngine>(options);

  // The cue's own destination is one that does not lead to the console, so DONE can only come from
  // the slot's address.
  auto c = cue("ailleurs", 1);
  c->tcp_patch_id = slot->id;
  EXPECT_EQ(engine->_resolve_tcp_destination(*c), (std::pair<std::string, int>{"127.0.0.1", console.port()}));
  EXPECT_EQ(go(c), CueStatus::DONE);
  // A slot without a destination, like an id that matches no slot, falls back to the host and port
  // of the cue.
  c->tcp_patch_id = blank->id;
  EXPECT_EQ(engine->_resolve_tcp_destination(*c), (std::pair<std::string, int>{"ailleurs", 1}));
  c->tcp_patch_id = "plus-là";
  EXPECT_EQ(engine->_resolve_tcp_destination(*c), (std::pair<std::string, int>{"ailleurs", 1}));
}

TEST_F(MidiTcpTest, ClosedConnectionsOpenAgainAtTheNextCue) {
  ASSERT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::DONE);
  engine->close_tcp_output("127.0.0.1", console.port());
  ASSERT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::DONE);
  engine->close_all();
  ASSERT_EQ(go(cue("127.0.0.1", console.port())), CueStatus::DONE);
  ASSERT_TRUE(console.wait_bytes(15));
  // One connection for each of the three cues, as each of the two closes made the next cue connect
  // again.
  EXPECT_EQ(console.accepted(), 3);

  // An output closed by hand reconnects at its next message.
  MidiTcpOutput out("127.0.0.1", console.port());
  out.close_port();
  out.send_message(SCENE_129);
  EXPECT_TRUE(console.wait_bytes(20));
  EXPECT_EQ(console.accepted(), 5);  // its own connection, then the new one
}

}  // namespace
}  // namespace tvx
