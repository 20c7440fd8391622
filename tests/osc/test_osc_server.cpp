// The control server against real peers on free loopback ports: oscsend over UDP and
// TCP (size prefix), a raw socket for SLIP and the stream limits, curl for OSC Query,
// and a recording mDNS responder.
#include <QCoreApplication>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <regex>

#include <gtest/gtest.h>

#include "net/log_throttle.h"
#include "osc/osc_query.h"
#include "osc/osc_server.h"
#include "support/comma_locale.h"
#include "support/connection_flood.h"
#include "support/osc_peer.h"
#include "support/log_capture.h"
#include "support/net_namespace.h"
#include "support/need_program.h"
#include "support/secret_name_lines.h"

namespace tvx {
namespace {

// Runs the GUI thread's events until `done` or 10 s.
template <class F>
bool pump_until(F done) {
  for (int i = 0; i < 1000 && !done(); ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  return done();
}

struct Recorder {
  std::vector<std::string> calls;
  bool off_gui_thread = false;
  void attach(OscServer& s) {
    auto rec = [this](std::string what) {
      if (QThread::currentThread() != QCoreApplication::instance()->thread()) off_gui_thread = true;
      calls.push_back(std::move(what));
    };
    s.on_go = [rec] { rec("go"); };
    s.on_stop = [rec] { rec("stop"); };
    s.on_pause = [rec] { rec("pause"); };
    s.on_resume = [rec] { rec("resume"); };
    s.on_next = [rec] { rec("next"); };
    s.on_prev = [rec] { rec("prev"); };
    s.on_cue_go = [rec](const std::string& n) { rec("cue_go " + n); };
    s.on_cue_stop = [rec](const std::string& n) { rec("cue_stop " + n); };
  }
};

class RecordingResponder : public MdnsResponder {
 public:
  explicit RecordingResponder(std::vector<std::string>* log) : log_(log) {}
  void register_service(const MdnsService& s) override {
    log_->push_back(fmt::format("register {} {} {}:{} {}", s.type, s.name, s.address, s.port, s.server));
  }
  void unregister_service(const MdnsService& s) noexcept override { log_->push_back("unregister " + s.type); }
  void close() noexcept override { log_->push_back("close"); }

 private:
  std::vector<std::string>* log_;
};

OscServer::Options fake_mdns(std::vector<std::string>* log) {
  OscServer::Options o;
  o.make_responder = [log] { return std::make_unique<RecordingResponder>(log); };
  return o;
}

void send_all(int fd, const OscBytes& bytes) { ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size())); }

// Whether the peer closed the connection (waits up to 5 s).
bool closed_by_peer(int fd) {
  timeval tv{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  char b;
  return ::recv(fd, &b, 1, 0) == 0;
}

// Sends a byte a second until the peer closes; false when it has not closed within
// 15 s (three request time-outs).
bool closed_while_dripping(int fd) {
  timeval tv{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  for (int second = 0; second < 15; ++second) {
    const char e = 'E';
    if (::send(fd, &e, 1, MSG_NOSIGNAL) < 0) return true;  // reset: closed
    char b;
    const ssize_t got = ::recv(fd, &b, 1, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return true;
  }
  return false;
}

std::string run_capture(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

// Starts `server` on a port found free for UDP, TCP and the OSC Query endpoint after
// it, and finds another when a process took one of them before the server bound it.
int start_on_a_free_port(OscServer& server, const std::string& host, bool tcp) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int port = test::free_server_port();
    server.start(host, port, tcp);
    if (server.is_running() && server.query_port() && (!tcp || server.tcp_listening())) return port;
    server.stop();
  }
  ADD_FAILURE() << "no free port for the OSC server";
  return 0;
}

TEST(OscServer, OscsendOverUdpReachesTheCallbacksOnTheGuiThread) {
  OscServer server;
  Recorder rec;
  rec.attach(server);
  const int port = start_on_a_free_port(server, "127.0.0.1", false);
  ASSERT_TRUE(server.is_running());
  const std::string p = std::to_string(port);
  for (const char* a : {"/tvx/go", "/tvx/stop", "/tvx/pause", "/tvx/resume", "/tvx/next", "/tvx/prev"}) {
    EXPECT_EQ(test::run_program({"oscsend", "127.0.0.1", p, a}), 0);
  }
  test::run_program({"oscsend", "127.0.0.1", p, "/tvx/cue/go", "f", "6.1"});
  test::run_program({"oscsend", "127.0.0.1", p, "/tvx/cue/stop", "s", " 12 "});
  test::run_program({"oscsend", "127.0.0.1", p, "/tvx/cue/go"});  // no number: nothing
  test::run_program({"oscsend", "127.0.0.1", p, "/tvx/go", "iis", "1", "2", "x"});
  ASSERT_TRUE(pump_until([&] { return rec.calls.size() >= 9; }));
  QThread::msleep(100);
  QCoreApplication::processEvents();
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"go", "stop", "pause", "resume", "next", "prev", "cue_go 6.1",
                                                 "cue_stop 12", "go"}));
  EXPECT_FALSE(rec.off_gui_thread);
}

// Qt gives the program the user's locale: on a French machine a cue number sent as a
// float must still find cue 6.1, not "6" or "6,1".
TEST(OscServer, GoByFloatNumberWhateverTheNumberLocale) {
  test::CommaLocale french;
  if (!french.active()) TVX_MISSING("no fr_FR.UTF-8 locale (locales)");
  OscServer server;
  Recorder rec;
  rec.attach(server);
  const int port = start_on_a_free_port(server, "127.0.0.1", false);
  ASSERT_TRUE(server.is_running());
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  for (double number : {6.1, 12.25, 0.000015}) {
    const OscBytes b = encode_osc_message({"/tvx/cue/go", {number}});
    test::send_datagram(fd, port, b.data(), b.size());
  }
  ::close(fd);
  ASSERT_TRUE(pump_until([&] { return rec.calls.size() >= 3; }));
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"cue_go 6.1", "cue_go 12.25", "cue_go 0.000015"}));
}

// Datagrams are handled one after another on the serving thread: a burst keeps its order.
TEST(OscServer, DatagramBurstKeepsItsOrder) {
  OscServer server;
  Recorder rec;
  rec.attach(server);
  const int port = start_on_a_free_port(server, "127.0.0.1", false);
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  std::vector<std::string> expected;
  for (int i = 1; i <= 200; ++i) {
    const OscBytes b = encode_osc_message({"/tvx/cue/go", {std::int64_t{i}}});
    test::send_datagram(fd, port, b.data(), b.size());
    expected.push_back("cue_go " + std::to_string(i));
    if (i % 50 == 0) QThread::msleep(5);
  }
  ::close(fd);
  ASSERT_TRUE(pump_until([&] { return rec.calls.size() >= 200; }));
  EXPECT_EQ(rec.calls, expected);
}

// Addresses whose wildcards made a backtracking matcher run for minutes: "*" and
// empty "{,}" groups that can never match, since the level ends in "!".
std::string crafted_address(std::string_view unit, int count) {
  std::string address = "/";
  for (int i = 0; i < count; ++i) address += unit;
  return address + "!";
}

void send_udp(int port, const OscBytes& bytes) { test::send_datagram(port, bytes.data(), bytes.size()); }

// Runs `call` on `owner`'s object on a thread of its own; false when it has not
// returned within 10 s (the object is then left to that thread).
template <class T, class F>
bool returns_within_10s(std::unique_ptr<T>& owner, F call) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread t([object = owner.get(), call, done] {
    call(*object);
    done->store(true);
  });
  for (int i = 0; i < 1000 && !done->load(); ++i) QThread::msleep(10);
  if (!done->load()) {
    t.detach();
    (void)owner.release();
    return false;
  }
  t.join();
  return true;
}

bool stops_within_10s(std::unique_ptr<OscServer>& server) {
  return returns_within_10s(server, [](OscServer& s) { s.stop(); });
}

// A stop closes the open connections itself, which leaves them in TIME_WAIT on the
// port: a restart (preferences applied) must listen on TCP again all the same.
TEST(OscServer, RestartAfterClosingConnectionsListensOnTcpAgain) {
  OscServer server;
  const int port = start_on_a_free_port(server, "127.0.0.1", true);
  ASSERT_TRUE(server.tcp_listening());
  std::vector<int> clients;
  for (int i = 0; i < 4; ++i) {
    clients.push_back(test::connect_loopback(port));
    send_all(clients.back(), slip_encode(encode_osc_message({"/tvx/go", {}})));
  }
  QThread::msleep(100);
  server.start("127.0.0.1", port, false);  // another triple: a full stop, then UDP alone
  server.start("127.0.0.1", port, true);
  EXPECT_TRUE(server.tcp_listening()) << server.tcp_error();
  // Reuse never lets a second listener take the port.
  EXPECT_THROW(OscTcpListener("127.0.0.1", port, std::make_shared<OscDispatcher>()), std::runtime_error);
  for (int fd : clients) ::close(fd);
}

// Crafted patterns over UDP and on 16 TCP connections: the next command is handled at
// once, and the server stops with the hostile connections still open.
TEST(OscServer, CraftedPatternsNeitherStallControlNorStop) {
  auto server = std::make_unique<OscServer>();
  Recorder rec;
  rec.attach(*server);
  const int port = start_on_a_free_port(*server, "127.0.0.1", true);
  ASSERT_TRUE(server->tcp_listening());
  const OscBytes stars = encode_osc_message({crafted_address("*{,}", 24), {}});
  const OscBytes groups = encode_osc_message({crafted_address("{,}", 34), {}});
  const OscBytes longer = encode_osc_message({crafted_address("*{,}", 51), {}});
  EXPECT_EQ(stars.size(), 104u);
  EXPECT_EQ(longer.size(), 212u);
  for (const OscBytes& packet : {stars, groups, longer}) send_udp(port, packet);
  send_udp(port, encode_osc_message({"/tvx/next", {}}));
  EXPECT_TRUE(pump_until([&] { return rec.calls.size() >= 1; }));
  std::vector<int> hostile;
  for (int i = 0; i < 16; ++i) {
    hostile.push_back(test::connect_loopback(port));
    send_all(hostile.back(), slip_encode(i % 2 ? longer : groups));
  }
  QThread::msleep(100);
  send_udp(port, encode_osc_message({"/tvx/go", {}}));
  EXPECT_TRUE(pump_until([&] { return rec.calls.size() >= 2; }));
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"next", "go"}));
  EXPECT_TRUE(stops_within_10s(server));
  for (int fd : hostile) ::close(fd);
}

TEST(OscServer, TcpBothFramingsLimitsAndTimeouts) {
  OscServer::Options options;
  options.tcp.detection_timeout = std::chrono::milliseconds(300);
  OscServer server(options);
  Recorder rec;
  rec.attach(server);
  LogCapture log;
  const int port = start_on_a_free_port(server, "127.0.0.1", true);
  ASSERT_TRUE(server.tcp_listening());
  // Size-prefixed, from liblo.
  EXPECT_EQ(test::run_program({"oscsend", "osc.tcp://127.0.0.1:" + std::to_string(port), "/tvx/go"}), 0);
  ASSERT_TRUE(pump_until([&] { return rec.calls.size() >= 1; }));
  // SLIP, split inside an escape: the cue number's bytes are 00 00 C0 DB.
  const int slip = test::connect_loopback(port);
  const OscBytes frame = slip_encode(encode_osc_message({"/tvx/cue/go", {std::int64_t{0xC0DB}}}));
  const std::size_t esc = std::find(frame.begin() + 1, frame.end(), 0xDB) - frame.begin();
  send_all(slip, OscBytes(frame.begin(), frame.begin() + static_cast<long>(esc) + 1));
  QThread::msleep(50);
  send_all(slip, OscBytes(frame.begin() + static_cast<long>(esc) + 1, frame.end()));
  ASSERT_TRUE(pump_until([&] { return rec.calls.size() >= 2; }));
  EXPECT_EQ(rec.calls[1], "cue_go 49371");
  // An announced size beyond 65536 cuts the connection.
  const int big = test::connect_loopback(port);
  send_all(big, {0x00, 0x01, 0x00, 0x01});
  EXPECT_TRUE(closed_by_peer(big));
  ::close(big);
  // A first byte of no framing ("G" of an HTTP request) is refused.
  const int http = test::connect_loopback(port);
  send_all(http, {'G', 'E', 'T', ' '});
  EXPECT_TRUE(closed_by_peer(http));
  ::close(http);
  // Quiet since, the SLIP connection keeps its place: its next packet plays.
  send_all(slip, slip_encode(encode_osc_message({"/tvx/stop", {}})));
  ASSERT_TRUE(pump_until([&] { return rec.calls.size() >= 3; }));
  EXPECT_EQ(rec.calls[2], "stop");
  ::close(slip);
  const std::string text = log.text();
  EXPECT_NE(text.find(" : OSC 1.0 (taille + paquet)"), std::string::npos);
  EXPECT_NE(text.find(" : OSC 1.1 (SLIP)"), std::string::npos);
  EXPECT_NE(text.find("flux invalide (paquet annoncé de 65537 octets (maximum 65536)), connexion fermée."), std::string::npos);
  EXPECT_NE(text.find("premier octet 0x47 inconnu (ni OSC 1.0 ni SLIP/OSC 1.1), connexion fermée."), std::string::npos);
}

TEST(OscServer, SeventeenthConnectionIsRefused) {
  OscServer server;
  LogCapture log;
  const int port = start_on_a_free_port(server, "127.0.0.1", true);
  // Clients that have each sent a whole packet: none of them makes room for another.
  std::vector<int> open;
  for (int i = 0; i < 16; ++i) {
    open.push_back(test::connect_loopback(port));
    send_all(open.back(), slip_encode(encode_osc_message({"/tvx/served", {}})));
  }
  QThread::msleep(200);
  const int extra = test::connect_loopback(port);
  EXPECT_TRUE(closed_by_peer(extra));
  ::close(extra);
  EXPECT_NE(log.text().find("refusée : 16 connexions déjà ouvertes."), std::string::npos);
  // One slot freed: a new connection is admitted and served.
  ::close(open.back());
  open.pop_back();
  QThread::msleep(200);
  Recorder rec;
  rec.attach(server);
  const int again = test::connect_loopback(port);
  send_all(again, slip_encode(encode_osc_message({"/tvx/next", {}})));
  EXPECT_TRUE(pump_until([&] { return rec.calls.size() == 1; }));
  ::close(again);
  server.stop();  // closes the 15 idle connections and returns
  for (int fd : open) {
    EXPECT_TRUE(closed_by_peer(fd));
    ::close(fd);
  }
}

TEST(OscServer, OscQueryAnswersCurl) {
  OscServer server;
  const int port = start_on_a_free_port(server, "127.0.0.1", false);
  ASSERT_EQ(server.query_port(), port + 1);
  const std::string base = "http://127.0.0.1:" + std::to_string(port + 1);
  auto get = [&](const std::string& target) { return run_capture("curl -s -i --max-time 10 '" + base + target + "'"); };
  const std::string type = get("/tvx/cue/go?TYPE");
  EXPECT_EQ(type.substr(0, type.find("\r\n")), "HTTP/1.0 200 OK");
  EXPECT_NE(type.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
  EXPECT_NE(type.find("\r\nContent-Length: 17\r\n"), std::string::npos);
  EXPECT_NE(type.find("\r\nAccess-Control-Allow-Origin: *\r\n"), std::string::npos);
  EXPECT_EQ(type.substr(type.find("\r\n\r\n") + 4), "{\n  \"TYPE\": \"f\"\n}");
  const std::string prev = get("/tvx/prev");
  EXPECT_NE(prev.find("\r\nContent-Length: 111\r\n"), std::string::npos);
  EXPECT_EQ(prev.size() - prev.find("\r\n\r\n") - 4, 111u);
  for (const auto& [target, status] : std::vector<std::pair<std::string, std::string>>{
           {"/tvx/go?VALUE", "HTTP/1.0 204 No Content"}, {"/tvx/go?LISTEN", "HTTP/1.0 400 Bad Request"},
           {"/tvx/go?tags", "HTTP/1.0 400 Bad Request"}, {"/TVX", "HTTP/1.0 404 Not Found"},
           {"/tvx/go/extra", "HTTP/1.0 404 Not Found"}}) {
    const std::string reply = get(target);
    EXPECT_EQ(reply.substr(0, reply.find("\r\n")), status) << target;
    EXPECT_NE(reply.find("\r\nContent-Length: 0\r\n"), std::string::npos) << target;
    EXPECT_EQ(reply.find("Content-Type"), std::string::npos) << target;
  }
  const std::string info = get("/nope?HOST_INFO");
  EXPECT_NE(info.find("\"OSC_PORT\": " + std::to_string(port) + ",\n  \"OSC_TRANSPORT\": \"UDP\""), std::string::npos);
  // A client that never finishes its request does not hold the endpoint beyond its time-out.
  OscServer::Options quick;
  quick.query_read_timeout = std::chrono::milliseconds(200);
  OscServer other(quick);
  const int port2 = start_on_a_free_port(other, "127.0.0.1", false);
  const int silent = test::connect_loopback(port2 + 1);
  send_all(silent, {'G', 'E'});
  EXPECT_TRUE(closed_by_peer(silent));
  ::close(silent);
  const std::string after = run_capture("curl -s -i --max-time 10 'http://127.0.0.1:" + std::to_string(port2 + 1) + "/tvx'");
  EXPECT_EQ(after.substr(0, after.find("\r\n")), "HTTP/1.0 200 OK");
}

// Peers that drip bytes without ever completing another packet after a first whole
// one (so none is closed to make room): a packet begun and fed a byte at a time, and
// SLIP ends that begin none. They lose their slots and a new client is served, while
// none of them is ever quiet.
TEST(OscServer, DrippingTcpClientsLoseTheirSlots) {
  OscServer::Options options;
  options.tcp.frame_timeout = std::chrono::milliseconds(1000);
  OscServer server(options);
  Recorder rec;
  rec.attach(server);
  LogCapture log;
  const int port = start_on_a_free_port(server, "127.0.0.1", true);
  std::vector<int> drippers;
  for (int i = 0; i < 16; ++i) {
    drippers.push_back(test::connect_loopback(port));
    OscBytes first = slip_encode(encode_osc_message({"/tvx/served", {}}));
    first.push_back(i % 2 ? std::uint8_t{0xC0} : std::uint8_t{'/'});
    send_all(drippers.back(), first);
  }
  QThread::msleep(300);  // each whole first packet read
  std::atomic<bool> dripping{true};
  std::thread drip([&] {
    while (dripping) {
      for (std::size_t i = 0; i < drippers.size(); ++i) {
        const std::uint8_t b = i % 2 ? 0xC0 : 'x';
        ::send(drippers[i], &b, 1, MSG_NOSIGNAL);
      }
      QThread::msleep(200);
    }
  });
  // While the drippers hold every slot a new client is refused; it is served once they lose them.
  for (int attempt = 0; attempt < 40 && rec.calls.empty(); ++attempt) {
    const int fd = test::connect_loopback(port);
    send_all(fd, slip_encode(encode_osc_message({"/tvx/next", {}})));
    for (int i = 0; i < 50 && rec.calls.empty(); ++i) {
      QCoreApplication::processEvents();
      QThread::msleep(10);
    }
    ::close(fd);
  }
  dripping = false;
  drip.join();
  EXPECT_EQ(rec.calls, std::vector<std::string>{"next"});
  EXPECT_NE(log.text().find(" : aucun paquet complet en 1 s, connexion fermée."), std::string::npos);
  for (int fd : drippers) ::close(fd);
}

// Connections that drip a request: each holds only its own thread, so a real client
// is answered at once; with as many as the answered places, a request still has its own.
TEST(OscServer, OscQueryServesAClientBesideDrippingConnections) {
  // The endpoint alone, on a TCP port found free (another one when it was taken meanwhile).
  std::unique_ptr<OscQueryServer> made;
  int query = 0;
  for (int attempt = 0; attempt < 20 && !made; ++attempt) {
    query = test::free_port(SOCK_STREAM);
    try {
      made = std::make_unique<OscQueryServer>("127.0.0.1", query, query - 1);
    } catch (const std::runtime_error&) {
    }
  }
  ASSERT_TRUE(made);
  OscQueryServer& server = *made;
  server.start();
  const std::string url = "'http://127.0.0.1:" + std::to_string(query) + "/tvx/go?TYPE'";
  std::vector<int> drippers;
  for (int i = 0; i < 6; ++i) {
    drippers.push_back(test::connect_loopback(query));
    send_all(drippers.back(), {'G'});
  }
  // One at a time, this client waited behind 6 x 5 s of dripping.
  const std::string reply = run_capture("curl -s -i --max-time 4 " + url);
  EXPECT_EQ(reply.substr(0, reply.find("\r\n")), "HTTP/1.0 200 OK");
  // curl may have its reply before the server has closed its side.
  ASSERT_TRUE(pump_until([&] { return server.connections() == 6; }));
  for (int i = 0; i < 2; ++i) {
    drippers.push_back(test::connect_loopback(query));
    send_all(drippers.back(), {'G'});
  }
  ASSERT_TRUE(pump_until([&] { return server.connections() == OscQueryServer::MAX_CONNECTIONS; }));
  const std::string full = run_capture("curl -s -i --max-time 4 " + url);
  EXPECT_EQ(full.substr(0, full.find("\r\n")), "HTTP/1.0 200 OK");
  EXPECT_TRUE(closed_by_peer(drippers.front()));  // at its deadline
  // Dripping does not stretch the request time-out: each is closed although it goes on
  // dripping a byte a second (a time-out counted from the last byte would never come).
  for (int fd : drippers) {
    EXPECT_TRUE(closed_while_dripping(fd));
    ::close(fd);
  }
  const std::string after = run_capture("curl -s -i --max-time 4 " + url);
  EXPECT_EQ(after.substr(0, after.find("\r\n")), "HTTP/1.0 200 OK");
}

std::string since_text(std::chrono::steady_clock::time_point start) {
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                            .count()) +
         " ms";
}

// A real OSC Query client: connects, sends its GET at once, reads the answer to the end
// (10 s at most: only a hang, or a client locked out behind the others, waits that long).
// "" when answered, else what it met.
std::string query_client_outcome(int port) {
  const auto start = std::chrono::steady_clock::now();
  const int http = test::connect_loopback(port);
  if (http < 0) return std::string("connect: ") + std::strerror(errno);
  const std::string get = "GET /tvx/go?TYPE HTTP/1.0\r\n\r\n";
  ::send(http, get.data(), get.size(), MSG_NOSIGNAL);
  const timeval cap{10, 0};
  ::setsockopt(http, SOL_SOCKET, SO_RCVTIMEO, &cap, sizeof cap);
  std::string reply;
  char buf[512];
  ssize_t n;
  while ((n = ::recv(http, buf, sizeof buf, 0)) > 0) reply.append(buf, static_cast<std::size_t>(n));
  const int error = errno;
  ::close(http);
  if (reply.rfind("HTTP/1.0 200 OK", 0) == 0 && reply.find("\"TYPE\": \"N\"") != std::string::npos) return "";
  if (!reply.empty()) return "answered \"" + reply.substr(0, reply.find("\r\n")) + "\" after " + since_text(start);
  return (n < 0 ? std::string("no answer (") + std::strerror(error) + ")" : std::string("closed unanswered")) +
         " after " + since_text(start);
}

bool query_client_served(int port) { return query_client_outcome(port).empty(); }

// Connections that send part of a request and then wait, 8, 50 or 200 of them: a
// real client is answered time after time, each time with a fresh batch of them in the
// table.
TEST(OscQuery, SlowHeadsNeverLockOutARealClient) {
  // Slow heads held 120 s, far past the client's 10 s wait: one locked out behind them
  // is never answered, however busy the machine; no time of a served one is judged.
  OscQueryServer query("127.0.0.1", 0, 9000, std::chrono::seconds(120));
  query.start();
  ASSERT_GT(query.port(), 0);
  const std::string partial = "GET /tvx/go?TYPE HTTP/1.0\r\nHost: 127.0";
  for (const int slow : {8, 50, 200}) {
    std::vector<int> held;
    int answered = 0;
    for (int call = 0; call < 4; ++call) {
      for (int i = 0; i < slow; ++i) {
        const int fd = test::connect_loopback(query.port());
        if (fd < 0) continue;
        ::send(fd, partial.data(), partial.size(), MSG_NOSIGNAL);
        held.push_back(fd);
      }
      const bool served = query_client_served(query.port());
      EXPECT_TRUE(served) << slow << " slow connections, call " << call;
      answered += served;
    }
    EXPECT_EQ(answered, 4) << slow << " slow connections";
    for (const int fd : held) ::close(fd);
  }
  query.stop();
}

// Floods a peer can send at will leave a few lines, and what a peer wrote reaches the
// log with its control characters escaped.
TEST(OscServer, PeerFloodsLeaveFewLinesAndPeerTextIsEscaped) {
  OscServer server;
  LogCapture log;
  const int port = start_on_a_free_port(server, "127.0.0.1", true);
  // 200 KB of frames that are not OSC, on one connection.
  const int bad = test::connect_loopback(port);
  OscBytes frames{0xC0};
  while (frames.size() < 200 * 1024) frames.insert(frames.end(), {'x', 0xC0});
  send_all(bad, frames);
  // 16 connections held open, then 300 refused.
  std::vector<int> held;
  for (int i = 0; i < 15; ++i) {
    held.push_back(test::connect_loopback(port));
    send_all(held.back(), {0xC0});
  }
  QThread::msleep(300);
  for (int i = 0; i < 300; ++i) ::close(test::connect_loopback(port));
  // One more bad frame, past the throttle's interval: its line tells what was held back.
  QThread::msleep(1100);
  send_all(bad, {'x', 0xC0});
  EXPECT_TRUE(pump_until([&] { return log.text().find("ligne(s) semblable(s) omise(s))") != std::string::npos; }));
  send_udp(port, encode_osc_message({"/evil\n12:00:00 [INFO] forged", {std::string("\x1b[31mred")}}));
  ASSERT_TRUE(pump_until([&] { return log.text().find("RX inconnu: /evil") != std::string::npos; }));
  ::close(bad);
  for (int fd : held) ::close(fd);
  server.stop();
  const std::string text = log.text();
  const auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  // One line a second of each kind at most (a loaded machine may stretch the run).
  EXPECT_LE(count("paquet OSC ignoré"), 20u);  // 102,401 frames
  EXPECT_GE(count("paquet OSC ignoré"), 1u);
  EXPECT_LE(count("connexions déjà ouvertes."), 20u);  // 300 refusals
  EXPECT_NE(text.find("RX inconnu: /evil\\x0A12:00:00 [INFO] forged ('\\x1B[31mred',)"), std::string::npos);
  EXPECT_EQ(text.find("\n12:00:00 [INFO] forged"), std::string::npos);
}

// The listening interface may be an IPv6 literal or a host name, as it may be IPv4.
TEST(OscServer, ListensOnIpv6AndHostNames) {
  std::vector<std::string> mdns;
  OscServer server(fake_mdns(&mdns));
  Recorder rec;
  rec.attach(server);
  const int port = start_on_a_free_port(server, "::1", true);
  ASSERT_TRUE(server.is_running());
  EXPECT_TRUE(server.tcp_listening());
  EXPECT_EQ(server.query_error(), "");
  // liblo here is built without IPv6: raw sockets stand in for oscsend.
  sockaddr_in6 to{};
  to.sin6_family = AF_INET6;
  to.sin6_port = htons(static_cast<std::uint16_t>(port));
  to.sin6_addr = in6addr_loopback;
  const int udp = ::socket(AF_INET6, SOCK_DGRAM, 0);
  const OscBytes go = encode_osc_message({"/tvx/go", {}});
  ::sendto(udp, go.data(), go.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  ::close(udp);
  ASSERT_TRUE(pump_until([&] { return rec.calls.size() >= 1; }));
  const int tcp = ::socket(AF_INET6, SOCK_STREAM, 0);
  ASSERT_EQ(::connect(tcp, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  send_all(tcp, size_prefix(encode_osc_message({"/tvx/stop", {}})));
  EXPECT_TRUE(pump_until([&] { return rec.calls.size() >= 2; }));
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"go", "stop"}));
  ::close(tcp);
  const std::string reply =
      run_capture("curl -s -i --max-time 4 'http://[::1]:" + std::to_string(port + 1) + "/tvx/go?TYPE'");
  EXPECT_EQ(reply.substr(0, reply.find("\r\n")), "HTTP/1.0 200 OK");
  EXPECT_TRUE(mdns.empty());  // loopback: nothing announced
  server.stop();
  // A host name: the machine's own, when it resolves to one of its addresses.
  const std::string name = machine_host_name();
  server.start(name, port, false);
  if (!server.is_running()) GTEST_SKIP() << name << " does not resolve to an address of this machine";
  const ListenAddress resolved = listen_address(name, port);
  if (is_loopback_host(resolved.numeric_host())) {
    EXPECT_TRUE(mdns.empty()) << "a name for loopback is not announced";
  } else {
    ASSERT_FALSE(mdns.empty());
    EXPECT_NE(mdns.front().find(" " + resolved.numeric_host() + ":"), std::string::npos);
  }
}

TEST(OscLog, PeerTextIsEscapedAndCut) {
  const std::string long_text(300, 'a');
  const std::string straddling = std::string(255, 'a') + "é";
  const std::vector<std::pair<std::string, std::string>> table{
      {"/tvx/go", "/tvx/go"},
      {"a\nb\r", "a\\x0Ab\\x0D"},
      {"a\\b", "a\\\\b"},
      {"é\x1b[0m\x7f", "é\\x1B[0m\\x7F"},
      {long_text, std::string(256, 'a') + "… (300 octets)"},
      {straddling, std::string(255, 'a') + "… (257 octets)"}};
  for (const auto& [text, safe] : table) EXPECT_EQ(log_safe(text), safe) << text;
}

// The announcement goes out on the interface that holds the listening address; a
// wildcard address is announced on every interface.
TEST(OscServer, AnnouncesOnTheListeningInterface) {
  const std::vector<InterfaceAddress> interfaces{
      {1, "127.0.0.1"}, {1, "::1"}, {2, "192.168.1.20"}, {2, "fe80::1%eth0"}, {3, "10.0.0.5"}, {3, "fd00::2"}};
  const std::vector<std::pair<std::string, unsigned>> table{
      {"0.0.0.0", 0},  {"::", 0},          {"192.168.1.20", 2}, {"10.0.0.5", 3},
      {"fd00::2", 3},  {"fe80::1%eth0", 2}, {"fe80::1", 2},      {"172.16.0.1", 0}};
  for (const auto& [address, index] : table) EXPECT_EQ(announce_interface(address, interfaces), index) << address;
  // This machine's own interfaces: each address is found on its interface.
  for (const InterfaceAddress& i : machine_interfaces()) {
    EXPECT_NE(announce_interface(i.address, machine_interfaces()), 0u) << i.address;
  }
}

// A connection whose packet's handler does not return holds fermer_tout 2 s, not for
// ever; its thread, left running, keeps the dispatcher and the listener's state.
TEST(OscTcpListener, CloseAllWaitsForAStuckConnectionTwoSecondsAtMost) {
  auto entered = std::make_shared<std::atomic<bool>>(false);
  auto release = std::make_shared<std::atomic<bool>>(false);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  auto dispatcher = std::make_shared<OscDispatcher>();
  dispatcher->map("/block", [entered, release, finished](const std::string&, const std::vector<OscValue>&) {
    entered->store(true);
    while (!release->load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    finished->store(true);
  });
  const int port = test::free_server_port();
  auto listener = std::make_unique<OscTcpListener>("127.0.0.1", port, dispatcher);
  dispatcher.reset();
  listener->start();
  const int fd = test::connect_loopback(port);
  send_all(fd, slip_encode(encode_osc_message({"/block", {}})));
  ASSERT_TRUE(pump_until([&] { return entered->load(); }));
  EXPECT_TRUE(returns_within_10s(listener, [](OscTcpListener& l) { l.fermer_tout(); }));
  listener.reset();
  EXPECT_FALSE(finished->load());
  release->store(true);
  EXPECT_TRUE(pump_until([&] { return finished->load(); }));
  ::close(fd);
}

// A real OSC over TCP client: it connects and sends `address` at once. "" when its
// packet was dispatched before the listener closed it (10 s at most: only a hang waits
// that long), else what it met.
std::string osc_client_outcome(int port, const std::atomic<int>& served, const std::string& address = "/tvx/next") {
  const auto start = std::chrono::steady_clock::now();
  const int before = served.load();
  const int fd = test::connect_loopback(port);
  if (fd < 0) return std::string("connect: ") + std::strerror(errno);
  const OscBytes packet = slip_encode(encode_osc_message({address, {}}));
  ::send(fd, packet.data(), packet.size(), MSG_NOSIGNAL);
  const auto until = start + std::chrono::seconds(10);
  bool closed = false;
  while (served.load() == before && !closed && std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    char b;
    closed = ::poll(&p, 1, 2) == 1 && ::recv(fd, &b, 1, MSG_DONTWAIT) <= 0;
  }
  ::close(fd);
  // A packet dispatched just before a close is served all the same.
  if (served.load() > before) return "";
  return (closed ? "closed unserved" : "not served") + std::string(" after ") + since_text(start);
}

bool osc_client_served(int port, const std::atomic<int>& served, const std::string& address = "/tvx/next") {
  return osc_client_outcome(port, served, address).empty();
}

// A real client that comes back when it is told to (a 503 answer: the server is busy)
// or when its own machine had no connection to give (its connect failed), 100 ms
// later, for 10 s. "" once `attempt` is served, else what the last attempt met and how
// many were made: a flood that locks a real client out meets every one of them.
std::string comes_back(const std::function<std::string()>& attempt) {
  const auto start = std::chrono::steady_clock::now();
  int attempts = 0;
  while (true) {
    const std::string why = attempt();
    ++attempts;
    if (why.empty()) return "";
    const bool told_to = why.rfind("connect: ", 0) == 0 || why.rfind("answered \"HTTP/1.0 503 ", 0) == 0;
    if (!told_to || std::chrono::steady_clock::now() - start >= std::chrono::seconds(10)) {
      return why + " (" + std::to_string(attempts) + " attempt(s))";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// Both endpoints a real client reaches, on loopback: OSC over TCP, whose "/tvx/next",
// "/tvx/go" and "/tvx/flood" packets are counted, on a clock the test moves on, and
// OSC Query.
struct RealEndpoints {
  explicit RealEndpoints(TcpListenerOptions options = {})
      : tcp("127.0.0.1", 0, dispatcher, with_clock(std::move(options), skipped_ms)) {
    tcp.start();
    query.start();
  }
  ~RealEndpoints() {
    tcp.fermer_tout();
    query.stop();
  }
  // The listener's clock moves on by `by`: every connection has been quiet that long.
  void move_clock(std::chrono::milliseconds by) { *skipped_ms += by.count(); }

  // Shared with the handler and the clock: a connection's thread left running may
  // outlive the test.
  std::shared_ptr<std::atomic<int>> served = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<int>> gos = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<int>> flood = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<long>> skipped_ms = std::make_shared<std::atomic<long>>(0);
  std::shared_ptr<OscDispatcher> dispatcher = [served = served, gos = gos, flood = flood] {
    auto d = std::make_shared<OscDispatcher>();
    for (const auto& [address, count] :
         {std::pair{"/tvx/next", served}, std::pair{"/tvx/go", gos}, std::pair{"/tvx/flood", flood}}) {
      d->map(address, [count = count](const std::string&, const std::vector<OscValue>&) { ++*count; });
    }
    return d;
  }();
  OscTcpListener tcp;
  OscQueryServer query{"127.0.0.1", 0, 9000};

 private:
  static TcpListenerOptions with_clock(TcpListenerOptions options, std::shared_ptr<std::atomic<long>> skipped) {
    options.clock = [skipped] { return std::chrono::steady_clock::now() + std::chrono::milliseconds(skipped->load()); };
    return options;
  }
};

// Whether the peer has closed `fd` (or reset it), without waiting.
bool closed_now(int fd) {
  char b;
  const ssize_t n = ::recv(fd, &b, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

int count_closed(const std::vector<int>& fds) {
  return static_cast<int>(std::count_if(fds.begin(), fds.end(), closed_now));
}

// Loops of connections in every form a local program can take, 16 and 64 of them, on
// OSC Query (whole requests read once, to the end or never, silent connections,
// dripped heads) and on OSC over TCP (streams no client speaks, silent connections,
// SLIP ends dripped without a packet): every real client of either is served. Whole
// requests are no flood OSC Query can tell from a client's: on a loaded machine a
// client may be told to come back (503) while the table drains, and comes back.
TEST(OscServer, FloodsNeverLockOutARealClient) {
  RealEndpoints endpoints;
  OscTcpListener& tcp = endpoints.tcp;
  OscQueryServer& query = endpoints.query;
  const std::atomic<int>& served = *endpoints.served;
  ASSERT_GT(tcp.port(), 0);
  ASSERT_GT(query.port(), 0);
  using test::FloodForm;
  struct Row {
    bool on_tcp;
    FloodForm form;
  };
  const std::vector<Row> rows{{false, FloodForm::ReadOnce}, {false, FloodForm::ReadToEnd}, {false, FloodForm::NeverRead},
                              {false, FloodForm::Silent},   {false, FloodForm::Dripped},   {true, FloodForm::ReadOnce},
                              {true, FloodForm::NeverRead}, {true, FloodForm::Silent},     {true, FloodForm::Dripped}};
  for (const Row& row : rows) {
    for (const int loops : {16, 64}) {
      const std::string what = std::string(row.on_tcp ? "OSC over TCP, " : "OSC Query, ") +
                               test::flood_name(row.form) + ", " + std::to_string(loops) + " loops";
      // OSC over TCP: an HTTP request is a stream of no framing; SLIP ends begin no packet.
      test::ConnectionFlood flood(row.on_tcp ? tcp.port() : query.port(), row.form, loops,
                                  "GET /nope HTTP/1.0\r\n\r\n",
                                  row.on_tcp ? std::string("\xC0") : std::string("GET /tvx HTTP/1.0\r\nX-Pad: aaaa"));
      const bool whole = row.form != FloodForm::Silent && row.form != FloodForm::Dripped;
      pump_until([&] { return flood.connects() >= (whole ? 20L : 1L) * loops; });
      int ok = 0;
      std::string met;
      for (int client = 0; client < 5; ++client) {
        const std::string why = comes_back([&] {
          return row.on_tcp ? osc_client_outcome(tcp.port(), served) : query_client_outcome(query.port());
        });
        ok += why.empty();
        if (!why.empty()) met += "\n  client " + std::to_string(client) + ": " + why;
      }
      EXPECT_EQ(ok, 5) << what << met;
    }
  }
}

// "127.0.0.1:port" of a connection's own end: how the listener names its peer.
std::string local_end(int fd) {
  sockaddr_in local{};
  socklen_t size = sizeof local;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0) return "?";
  return "127.0.0.1:" + std::to_string(ntohs(local.sin_port));
}

// A controller waits minutes between cues. Quiet past a minute on the listener's clock,
// and in real time past every limit the listener has (a silent connection and a packet
// left half-sent beside it are closed meanwhile), its next GO plays.
TEST(OscServer, AControllerQuietPastAMinuteStillPlaysItsGo) {
  TcpListenerOptions options;
  options.detection_timeout = std::chrono::milliseconds(200);
  options.frame_timeout = std::chrono::milliseconds(200);
  options.grace = std::chrono::milliseconds(200);
  RealEndpoints endpoints(options);
  const int port = endpoints.tcp.port();
  const std::atomic<int>& gos = *endpoints.gos;
  LogCapture log;
  const OscBytes go = slip_encode(encode_osc_message({"/tvx/go", {}}));
  const int controller = test::connect_loopback(port);
  send_all(controller, go);
  ASSERT_TRUE(pump_until([&] { return gos == 1; }));
  endpoints.move_clock(std::chrono::seconds(61));
  const int silent = test::connect_loopback(port);
  const int half = test::connect_loopback(port);
  send_all(half, OscBytes(go.begin(), go.end() - 1));
  EXPECT_TRUE(pump_until([&] { return closed_now(silent) && closed_now(half); }));
  EXPECT_FALSE(closed_now(controller));
  send_all(controller, go);
  EXPECT_TRUE(pump_until([&] { return gos == 2; }));
  EXPECT_FALSE(closed_now(controller));
  const std::string text = log.text();
  EXPECT_NE(text.find(" : aucun paquet complet en 0.2 s, connexion fermée."), std::string::npos) << text;
  EXPECT_EQ(text.find("TCP " + local_end(controller) + " : OSC 1.1 (SLIP)\n"), text.rfind("TCP " + local_end(controller)))
      << "nothing but its framing is logged of the controller\n" << text;
  for (const int fd : {controller, silent, half}) ::close(fd);
}

// Sixteen controllers hold every place, quiet past a minute, or half of them with a
// packet begun; or 64 connect and the 48 beyond are refused. A newcomer's GO is refused
// and logged, so is a connection that sends nothing, and every holder keeps its place:
// its next GO plays.
TEST(OscServer, SixteenServedKeepTheirPlacesAndANewcomerIsRefused) {
  const OscBytes go = slip_encode(encode_osc_message({"/tvx/go", {}}));
  const OscBytes packet = slip_encode(encode_osc_message({"/tvx/flood", {}}));
  const OscBytes begun(packet.begin(), packet.end() - 1);  // all but its closing END
  struct Row {
    int loops;
    bool begun;
  };
  for (const Row row : {Row{16, false}, Row{64, false}, Row{16, true}}) {
    const std::string what = std::to_string(row.loops) + (row.begun ? " with packets begun" : " quiet");
    TcpListenerOptions options;
    options.frame_timeout = std::chrono::seconds(120);  // a packet begun stays begun through the row
    RealEndpoints endpoints(options);
    const int port = endpoints.tcp.port();
    const std::atomic<int>& flood = *endpoints.flood;
    const std::atomic<int>& gos = *endpoints.gos;
    LogCapture log;
    std::vector<int> peers;
    for (int i = 0; i < row.loops; ++i) {
      peers.push_back(test::connect_loopback(port));
      OscBytes first = packet;
      if (row.begun && i % 2) first.insert(first.end(), begun.begin(), begun.end());
      send_all(peers.back(), first);
    }
    // Every packet read: 16 dispatched, the others refused.
    ASSERT_TRUE(pump_until([&] { return flood + count_closed(peers) == row.loops && flood == 16; })) << what;
    std::vector<int> holders;
    std::copy_if(peers.begin(), peers.end(), std::back_inserter(holders), [](int fd) { return !closed_now(fd); });
    ASSERT_EQ(holders.size(), 16u) << what;
    endpoints.move_clock(std::chrono::seconds(61));
    const int silent = test::connect_loopback(port);
    EXPECT_FALSE(osc_client_served(port, gos, "/tvx/go")) << what;
    EXPECT_TRUE(pump_until([&] { return closed_now(silent); })) << what;
    EXPECT_EQ(gos, 0) << what;
    const std::string text = log.text();
    EXPECT_NE(text.find("refusée : 16 connexions déjà ouvertes."), std::string::npos) << what;
    EXPECT_EQ(text.find("pour admettre"), std::string::npos) << what << "\n" << text;
    // Each holder's next GO plays; one with a packet begun ends it first.
    for (const int fd : holders) {
      OscBytes next = go;
      if (row.begun) next.insert(next.begin(), 0xC0);
      send_all(fd, next);
    }
    EXPECT_TRUE(pump_until([&] { return gos == 16; })) << what << ": " << gos;
    EXPECT_EQ(flood, row.begun ? 24 : 16) << what;
    EXPECT_EQ(count_closed(holders), 0) << what;
    for (const int fd : peers) ::close(fd);
    ::close(silent);
  }
}

// The listener's end of a loopback connection whose own end is `client`, among this
// process's sockets; -1 while there is none.
int listener_end(int client) {
  sockaddr_in mine{}, theirs{};
  socklen_t size = sizeof mine;
  if (::getsockname(client, reinterpret_cast<sockaddr*>(&mine), &size) != 0) return -1;
  size = sizeof theirs;
  if (::getpeername(client, reinterpret_cast<sockaddr*>(&theirs), &size) != 0) return -1;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_in local{}, peer{};
    socklen_t local_size = sizeof local, peer_size = sizeof peer;
    if (fd == client || ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_size) != 0 ||
        ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_size) != 0 || local.sin_family != AF_INET ||
        peer.sin_family != AF_INET) {
      continue;
    }
    if (local.sin_port == theirs.sin_port && peer.sin_port == mine.sin_port) return fd;
  }
  return -1;
}

// SO_KEEPALIVE, TCP_KEEPIDLE, TCP_KEEPINTVL and TCP_KEEPCNT of a socket.
std::vector<int> keep_alive_of(int fd) {
  std::vector<int> values;
  const std::pair<int, int> options[] = {
      {SOL_SOCKET, SO_KEEPALIVE}, {IPPROTO_TCP, TCP_KEEPIDLE}, {IPPROTO_TCP, TCP_KEEPINTVL}, {IPPROTO_TCP, TCP_KEEPCNT}};
  for (const auto& [level, name] : options) {
    int value = -1;
    socklen_t size = sizeof value;
    ::getsockopt(fd, level, name, &value, &size);
    values.push_back(value);
  }
  return values;
}

// A controller's machine that vanishes never closes its end: every connection, served
// or still before its first packet, carries keep-alive probing after 30 s of silence,
// 10 s apart, three times, so that its place frees in about a minute.
TEST(OscServer, EveryConnectionCarriesKeepAlive) {
  RealEndpoints endpoints;
  const int served = test::connect_loopback(endpoints.tcp.port());
  send_all(served, slip_encode(encode_osc_message({"/tvx/go", {}})));
  ASSERT_TRUE(pump_until([&] { return *endpoints.gos == 1; }));
  const int waiting = test::connect_loopback(endpoints.tcp.port());
  const std::vector<int> expected{1, 30, 10, 3};
  for (const int client : {served, waiting}) {
    int end = -1;
    pump_until([&] { return (end = listener_end(client)) >= 0 && keep_alive_of(end) == expected; });
    ASSERT_GE(end, 0);
    EXPECT_EQ(keep_alive_of(end), expected) << (client == served ? "served" : "before its first packet");
  }
  ::close(served);
  ::close(waiting);
}

// A packet begun and left unfinished, by a connection that sent a whole one or as its
// first bytes, in either framing, is closed at the frame time-out.
TEST(OscServer, AHalfSentPacketIsClosedAtTheFrameTimeout) {
  TcpListenerOptions options;
  options.frame_timeout = std::chrono::milliseconds(300);
  RealEndpoints endpoints(options);
  LogCapture log;
  const OscMessage go{"/tvx/go", {}};
  const OscBytes slip = slip_encode(encode_osc_message(go));
  const OscBytes sized = size_prefix(encode_osc_message(go));
  const auto cat = [](OscBytes a, const OscBytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::pair<std::string, OscBytes>> table{
      {"SLIP, after a whole packet", cat(slip, OscBytes(slip.begin(), slip.end() - 1))},
      {"SLIP, as its first bytes", OscBytes(slip.begin(), slip.begin() + 4)},
      {"size prefix, inside the size", cat(sized, {0x00, 0x00})},
      {"size prefix, inside the body", cat(sized, OscBytes(sized.begin(), sized.begin() + 6))},
      {"size prefix, as its first bytes", OscBytes(sized.begin(), sized.begin() + 6)}};
  std::vector<int> fds;
  for (const auto& [what, bytes] : table) {
    fds.push_back(test::connect_loopback(endpoints.tcp.port()));
    send_all(fds.back(), bytes);
  }
  pump_until([&] { return count_closed(fds) == static_cast<int>(fds.size()); });
  for (std::size_t i = 0; i < fds.size(); ++i) {
    EXPECT_TRUE(closed_now(fds[i])) << table[i].first;
    ::close(fds[i]);
  }
  EXPECT_EQ(*endpoints.gos, 3);  // the three whole packets
  EXPECT_NE(log.text().find(" : aucun paquet complet en 0.3 s, connexion fermée."), std::string::npos);
}

// Peers that come back as soon as they are dropped, written in Python as an
// independent client would be: sixteen OSC over TCP peers that send one SLIP END and
// wait to be closed, and thirty-two OSC Query peers that drip a request that never
// ends. While they churn, every real client of either endpoint is served: it sends
// at once, and a whole packet or request, read or not, is never closed for another.
TEST(OscServer, ReturningPeersNeverLockOutARealClient) {
  TVX_NEED_PROGRAM("python3", "python3");
  RealEndpoints endpoints;
  OscTcpListener& tcp = endpoints.tcp;
  OscQueryServer& query = endpoints.query;
  const std::atomic<int>& served = *endpoints.served;
  ASSERT_GT(tcp.port(), 0);
  ASSERT_GT(query.port(), 0);

  static constexpr const char* PEERS = R"(
import socket, sys, threading, time
tcp, query = int(sys.argv[1]), int(sys.argv[2])
ready = threading.Barrier(16 + 32 + 1)
def returning():
    first = True
    while True:
        try:
            with socket.create_connection(("127.0.0.1", tcp)) as s:
                s.sendall(b"\xc0")
                if first:
                    first = False
                    ready.wait()
                while s.recv(64):
                    pass
        except OSError:
            time.sleep(0.001)
def dripping():
    first = True
    while True:
        try:
            with socket.create_connection(("127.0.0.1", query)) as s:
                s.settimeout(0.1)
                s.sendall(b"G")
                if first:
                    first = False
                    ready.wait()
                while True:
                    try:
                        if not s.recv(64):
                            break
                    except socket.timeout:
                        s.sendall(b"E")
        except OSError:
            time.sleep(0.001)
for body, count in ((returning, 16), (dripping, 32)):
    for _ in range(count):
        threading.Thread(target=body, daemon=True).start()
ready.wait()
print("ready", flush=True)
while True:
    time.sleep(1)
)";
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t peers = ::fork();
  if (peers == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::execlp("python3", "python3", "-c", PEERS, std::to_string(tcp.port()).c_str(),
             std::to_string(query.port()).c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(peers, 0);
  ::close(out[1]);
  struct Stop {
    pid_t pid;
    int fd;
    ~Stop() {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      ::close(fd);
    }
  } stop{peers, out[0]};
  pollfd p{out[0], POLLIN, 0};
  char line[16] = {};
  ASSERT_EQ(::poll(&p, 1, 10000), 1) << "the peers never all connected";
  ASSERT_GT(::read(out[0], line, sizeof line - 1), 0);
  ASSERT_EQ(std::string(line).rfind("ready", 0), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // both tables full and churning

  int tcp_served = 0, query_served = 0;
  for (int client = 0; client < 10; ++client) {
    tcp_served += osc_client_served(tcp.port(), served);
    query_served += query_client_served(query.port());
  }
  EXPECT_EQ(tcp_served, 10);
  EXPECT_EQ(query_served, 10);
}

TEST(OscQuery, AnswersAndCommandList) {
  const auto cmds = commandes_osc();
  ASSERT_EQ(cmds.size(), 8u);
  EXPECT_EQ(cmds[0].address, "/tvx/go");
  EXPECT_EQ(cmds[6].type, "f");
  EXPECT_EQ(cmds[7].address, "/tvx/cue/stop");
  EXPECT_EQ(osc_query_answer("/", 1).body.substr(0, 36), "{\n  \"DESCRIPTION\": \"root node\",\n  \"F");
  EXPECT_EQ(osc_query_answer("//tvx", 1).body, osc_query_answer("/tvx/", 1).body);
  EXPECT_EQ(osc_query_answer("/tvx/go?type=1&x=2", 1).body, "{\n  \"TYPE\": \"N\"\n}");
  EXPECT_EQ(osc_query_answer("/?TYPE", 1).code, 204);
  EXPECT_EQ(osc_query_answer("/?CONTENTS", 1).code, 200);
}

// HTTP dates are English whatever the user's locale: a French one must not give "lun., 05 févr.".
TEST(OscQuery, ReplyDateIsInEnglishWhateverTheLocale) {
  test::CommaLocale french;
  if (!french.active()) TVX_MISSING("no fr_FR.UTF-8 locale (locales)");
  const std::string bytes = http_reply_bytes({200, "{}"});
  const std::regex date("\r\nDate: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-3][0-9] "
                        "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-6][0-9] GMT\r\n");
  EXPECT_TRUE(std::regex_search(bytes, date)) << bytes;
}

TEST(OscQuery, NumeroOsc) {
  const std::vector<std::pair<OscValue, std::string>> table{
      {6.099999904632568, "6.1"}, {8.300000190734863, "8.3"}, {6.0, "6"},     {12.25, "12.25"},
      {100.0, "100"},             {1.4999999621068127e-05, "0.000015"},       {-0.0, "-0"},
      {std::int64_t{7}, "7"},     {std::string(" 12 "), "12"},                {true, "True"},
      {std::nan(""), ""},         {HUGE_VAL, ""},                             {1e39, "1e+39"}};
  for (const auto& [value, text] : table) EXPECT_EQ(numero_osc(value), text) << text;
}

TEST(OscServer, AnnouncesOnlyBeyondLoopback) {
  // The server takes the port after its own for OSC Query: another program may take
  // either between two starts, and then the case runs again on another pair.
  for (int attempt = 0; attempt < 20; ++attempt) {
    std::vector<std::string> mdns;
    OscServer server(fake_mdns(&mdns));
    const int port = start_on_a_free_port(server, "127.0.0.1", true);
    ASSERT_TRUE(server.is_running());
    EXPECT_TRUE(mdns.empty());
    const auto whole = [&server] { return server.is_running() && server.query_port() && server.tcp_listening(); };
    server.start("localhost", port, true);
    if (!whole()) continue;
    EXPECT_TRUE(mdns.empty());
    server.start("0.0.0.0", port, true);
    if (!whole()) continue;
    const std::string host = machine_host_name();
    ASSERT_EQ(mdns.size(), 3u);
    EXPECT_NE(mdns[0].find("register _oscjson._tcp.local. Torvaline-" + host + "._oscjson._tcp.local. "),
              std::string::npos);
    EXPECT_EQ(server.query_port(), port + 1);
    EXPECT_NE(mdns[0].find(":" + std::to_string(port + 1) + " " + host + ".local."), std::string::npos);
    EXPECT_NE(mdns[1].find("register _osc._udp.local. "), std::string::npos);
    EXPECT_NE(mdns[2].find("register _osc._tcp.local. "), std::string::npos);
    server.stop();
    EXPECT_EQ(std::vector<std::string>(mdns.begin() + 3, mdns.end()),
              (std::vector<std::string>{"unregister _oscjson._tcp.local.", "unregister _osc._udp.local.",
                                        "unregister _osc._tcp.local.", "close"}));
    return;
  }
  FAIL() << "no pair of free ports held through three starts";
}

// A server on every interface is announced with an address its peers can reach: in a
// network namespace of the test's own, none with the loopback alone (never
// "127.0.0.1"), the LAN card's on a show network without a gateway.
TEST(OscServer, AWildcardServerIsAnnouncedOnlyWithAReachableAddress) {
  TVX_NEED_PROGRAM("ip", "iproute2");
  std::vector<std::string> loopback_only, lan_without_route;
  std::string log_text;
  const std::string skipped = testing::in_network_namespace([&]() -> std::string {
    LogCapture log;
    {
      OscServer server(fake_mdns(&loopback_only));
      server.start("0.0.0.0", test::free_server_port(), false);
      if (!server.is_running()) return "pas de serveur OSC dans l'espace de noms";
    }
    log_text = log.text();
    if (std::string refused = testing::add_lan_card("192.168.77.2/24"); !refused.empty()) return refused;
    OscServer server(fake_mdns(&lan_without_route));
    server.start("0.0.0.0", test::free_server_port(), false);
    return {};
  });
  if (!skipped.empty()) GTEST_SKIP() << skipped;
  EXPECT_EQ(loopback_only, std::vector<std::string>{}) << "nothing announced";
  EXPECT_NE(log_text.find("[OscServer] annonce mDNS indisponible : aucune adresse sur le réseau local"),
            std::string::npos);
  ASSERT_FALSE(lan_without_route.empty());
  EXPECT_NE(lan_without_route.front().find(" 192.168.77.2:"), std::string::npos) << lan_without_route.front();
}

// This process's threads, by id: their names.
std::map<std::string, std::string> thread_names() {
  std::map<std::string, std::string> names;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    std::getline(comm, line);
    names[task.path().filename().string()] = line;
  }
  return names;
}

// Every thread the server starts (UDP, TCP accept and connection, OSC Query accept and
// request) carries the program's prefix, as a per-thread view of the process shows.
TEST(OscServer, EveryThreadItStartsIsNamedForTheProgram) {
  // A sanitizer's runtime starts a helper thread of its own with the process's first
  // thread: one made and joined here first leaves only the server's to count.
  std::thread([] {}).join();
  const std::map<std::string, std::string> before = thread_names();
  std::vector<std::string> mdns;
  OscServer server(fake_mdns(&mdns));
  Recorder rec;
  rec.attach(server);
  const int port = start_on_a_free_port(server, "127.0.0.1", true);
  ASSERT_TRUE(server.tcp_listening());
  const int tcp = test::connect_loopback(port);
  send_all(tcp, slip_encode(encode_osc_message({"/tvx/go", {}})));
  ASSERT_TRUE(pump_until([&] { return !rec.calls.empty(); }));
  const int query = test::connect_loopback(port + 1);
  send_all(query, {'G', 'E'});  // a request begun: its thread waits for the rest
  std::vector<std::string> others;
  // A thread names itself as it starts: those just made may not have yet.
  pump_until([&] {
    others.clear();
    for (const auto& [id, name] : thread_names()) {
      if (!before.count(id) && !name.starts_with("tvx-")) others.push_back(id + " " + name);
    }
    return others.empty() && thread_names().size() >= before.size() + 5;
  });
  EXPECT_EQ(others, std::vector<std::string>{});
  EXPECT_GE(thread_names().size(), before.size() + 5);
  ::close(tcp);
  ::close(query);
}

TEST(OscServer, FailedStartLeavesNothingOpen) {
  const int port = test::free_server_port();
  {
    OscServer::Options options;
    options.after_bind = [] { throw std::runtime_error("boom"); };
    OscServer server(options);
    LogCapture log;
    server.start("127.0.0.1", port, true);
    EXPECT_FALSE(server.is_running());
    EXPECT_EQ(server.query_port(), std::nullopt);
    EXPECT_NE(log.text().find("[WARNING] [OscServer] Impossible de démarrer (127.0.0.1:" + std::to_string(port) + "): boom"),
              std::string::npos);
  }
  // The port is free again: a blocker takes it, and a server then fails to bind.
  const int blocker = ::socket(AF_INET, SOCK_DGRAM, 0);
  const sockaddr_in addr = test::loopback_address(port);
  ASSERT_EQ(::bind(blocker, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  OscServer server;
  server.start("127.0.0.1", port, true);
  EXPECT_FALSE(server.is_running());
  EXPECT_FALSE(server.tcp_listening());
  EXPECT_EQ(server.tcp_error(), "");
  EXPECT_EQ(server.query_error(), "");
  ::close(blocker);
  // Same triple again: not running, so it tries again and now serves.
  server.start("127.0.0.1", port, true);
  EXPECT_TRUE(server.is_running());
  EXPECT_TRUE(server.tcp_listening());
}

// An unknown address that names a secret, in any of its parts and however long, is
// logged with its arguments told by their kind alone.
TEST(OscServer, AnUnknownAddressNamingASecretIsLoggedWithoutItsArguments) {
  struct Case {
    std::string address;
    std::vector<OscValue> args;
    std::string logged;  // the line's end
  };
  const std::string long_address = "/console/" + std::string(300, 'a') + "/password";
  std::vector<Case> cases{
      {"/tvx/session_code", {std::int64_t{73914286}}, "/tvx/session_code (<entier>,)"},
      {"/device/pin", {std::string("S3CR3T")}, "/device/pin (<texte>,)"},
      {"/régie/mot_de_passe", {0.5, std::string("S3CR3T"), true}, "/régie/mot_de_passe (<décimal>, <texte>, <booléen>)"},
      {long_address, {std::string("S3CR3T")}, "(<texte>,)"},
      {"/tvx/keyboard", {std::int64_t{7}}, "/tvx/keyboard (7,)"},  // no secret's name
  };
  // Every secret's name the readers know, as a part of an address.
  for (const char* name : testing::SECRET_NAMES) {
    const std::string address = "/tvx/" + std::string(name) + "/set";
    cases.push_back({address, {std::int64_t{73914286}}, address + " (<entier>,)"});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address.substr(0, 40));
    OscServer server;  // a first message is always logged
    LogCapture log;
    const int port = start_on_a_free_port(server, "127.0.0.1", false);
    send_udp(port, encode_osc_message({c.address, c.args}));
    const std::string start = "[OscServer] RX inconnu: " + c.address.substr(0, 20);
    ASSERT_TRUE(pump_until([&] { return log.text().find(start) != std::string::npos; }));
    server.stop();
    const std::string text = log.text();
    const std::size_t at = text.find(start);
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_TRUE(line.ends_with(c.logged)) << line;
    EXPECT_EQ(text.find("73914286"), std::string::npos) << text;
    EXPECT_EQ(text.find("S3CR3T"), std::string::npos) << text;
  }
}

TEST(OscServer, RepeatedStartChangesNothingAndUnknownAddressesAreLogged) {
  OscServer server;
  LogCapture log;
  const int port = start_on_a_free_port(server, "127.0.0.1", false);
  server.start("127.0.0.1", port, false);
  const std::string text = log.text();
  EXPECT_EQ(text.find("OSC UDP sur"), text.rfind("OSC UDP sur"));
  QThread::msleep(250);  // past the throttle
  test::run_program({"oscsend", "127.0.0.1", std::to_string(port), "/other", "is", "1", "a"});
  EXPECT_TRUE(pump_until([&] { return log.text().find("[OscServer] RX inconnu: /other (1, 'a')") != std::string::npos; }));
}

}  // namespace
}  // namespace tvx
