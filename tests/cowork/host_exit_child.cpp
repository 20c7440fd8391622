// A program that ends while the host it has just stopped is still busy on its network
// thread: a collaborator's hello holds that thread (its gate answers late), a socket
// whose upgrade request never ends waits at the door, and the main thread stops the host and
// lets its application object go at once. Prints "left" once the host is stopped; its
// exit status is the parent's verdict (6: the host's thread outlived that object).
#include <QCoreApplication>

#include <QSslSocket>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "core/logging.h"
#include "host_fixture.h"
#include "platform/secret_store_linux.h"
#include "support/cowork_peer.h"

namespace {

using namespace tvx;
namespace t = tvx::testing;

// The test's gate, but a proven hello waits a second before it is let in.
class LateGate : public HandshakeGate {
 public:
  explicit LateGate(std::shared_ptr<HandshakeGate> inner) : inner_(std::move(inner)) {}
  bool enter(std::string_view address) override {
    entered = true;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return inner_->enter(address);
  }
  void leave(std::string_view address) override { inner_->leave(address); }
  HelloProof judge(const Json& hello, std::string_view address, const PairingClaim& claim) override {
    return inner_->judge(hello, address, claim);
  }
  std::string issue_token(const PairingClaim& claim) override { return inner_->issue_token(claim); }
  void revoke_token(std::string_view key) override { inner_->revoke_token(key); }
  void set_code(std::string code) override { inner_->set_code(std::move(code)); }

  std::atomic<bool> entered{false};

 private:
  std::shared_ptr<HandshakeGate> inner_;
};

// A loopback connection whose TLS is done and whose upgrade request never ends.
std::unique_ptr<QSslSocket> slow_upgrade(int port) {
  auto socket = std::make_unique<QSslSocket>();
  socket->setPeerVerifyMode(QSslSocket::VerifyNone);
  socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
  if (!t::pump_until([&] { return socket->isEncrypted(); }, 30.0)) return nullptr;
  socket->write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  socket->flush();
  return socket;
}

// The host started, a slow upgrade at its door and a hello held on its thread; then
// stopped, and the application object goes as main returns.
int run(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  t::TestGate gates;
  auto gate = std::make_shared<LateGate>(gates.gate);
  t::HostUnderTest host(gate);
  host.start();
  if (host.port == 0) return 3;
  const std::unique_ptr<QSslSocket> slow = slow_upgrade(host.port);
  if (!slow) return 4;
  t::CoworkPeer client(QStringLiteral("late"));
  client.join(host.port, QString::fromLatin1(t::SHOWN_CODE), "1.4.0");
  if (!t::pump_until([&] { return gate->entered.load(); }, 60.0)) return 5;
  host.server->stop();
  std::puts("left");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  tvx::init_logging();
  tvx::platform::install_secret_store();
  const int status = run(argc, argv);
  std::fflush(stdout);
  if (status != 0) return status;
  // Past here no event reaches it, and the TLS back-end it closes its sockets with is gone.
  if (t::threads_named("tvx-cowork-host") > 0) {
    std::puts("the host's network thread outlived the application object");
    return 6;
  }
  return 0;
}
