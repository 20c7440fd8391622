// Certificates made at test time (a test CA, a server certificate for "localhost"
// signed by it, and a self-signed one nobody trusts), and the server side of TLS for
// the loopback peers. The test CA becomes the process's trusted store (SSL_CERT_FILE)
// before any TLS client context exists.
#pragma once

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tvx::test {

struct TestCerts {
  std::filesystem::path dir;
  std::string ca;            // CA certificate (trusted)
  std::string server_cert;   // for DNS:localhost, signed by the CA
  std::string server_key;
  std::string rogue_cert;    // self-signed for localhost, not trusted
  std::string rogue_key;
};

inline const TestCerts& test_certs() {
  static const TestCerts certs = [] {
    TestCerts c;
    c.dir = std::filesystem::temp_directory_path() / ("tvx-certs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(c.dir);
    const std::string d = c.dir.string();
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    const std::string script =
        "cd '" + d + "' && "
        "openssl req -x509" + ec + "-keyout ca.key -out ca.pem -days 2 -subj /CN=tvx-test-ca 2>/dev/null && "
        "openssl req" + ec + "-keyout server.key -out server.csr -subj /CN=localhost 2>/dev/null && "
        "printf 'subjectAltName=DNS:localhost\\n' > san.ext && "
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 "
        "-extfile san.ext 2>/dev/null && "
        "openssl req -x509" + ec + "-keyout rogue.key -out rogue.pem -days 2 -subj /CN=localhost "
        "-addext subjectAltName=DNS:localhost 2>/dev/null && chmod 644 *.key";
    if (std::system(script.c_str()) != 0) throw std::runtime_error("openssl could not make the test certificates");
    c.ca = d + "/ca.pem";
    c.server_cert = d + "/server.pem";
    c.server_key = d + "/server.key";
    c.rogue_cert = d + "/rogue.pem";
    c.rogue_key = d + "/rogue.key";
    ::setenv("SSL_CERT_FILE", c.ca.c_str(), 1);
    return c;
  }();
  return certs;
}

inline SSL_CTX* server_context(const std::string& cert, const std::string& key) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  SSL_CTX_use_certificate_chain_file(ctx, cert.c_str());
  SSL_CTX_use_PrivateKey_file(ctx, key.c_str(), SSL_FILETYPE_PEM);
  return ctx;
}

// A peer's side of one connection: plain, or TLS over it.
class PeerStream {
 public:
  PeerStream(int fd, SSL_CTX* ctx) : fd_(fd) {
    if (!ctx) return;
    ssl_ = SSL_new(ctx);
    SSL_set_fd(ssl_, fd);
    if (SSL_accept(ssl_) != 1) failed_ = true;
  }
  ~PeerStream() {
    if (ssl_) SSL_free(ssl_);
  }
  bool failed() const { return failed_; }
  // One read (waits at most `seconds`); empty on close or time-out.
  std::string read(double seconds = 3.0) {
    if (failed_) return {};
    if (!ssl_ || SSL_pending(ssl_) == 0) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return {};
    }
    char buf[8192];
    const int n = ssl_ ? SSL_read(ssl_, buf, sizeof buf) : static_cast<int>(::recv(fd_, buf, sizeof buf, 0));
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  }
  void write(const std::string& data) {
    if (failed_) return;
    if (ssl_) SSL_write(ssl_, data.data(), static_cast<int>(data.size()));
    else ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
  }

 private:
  int fd_;
  SSL* ssl_ = nullptr;
  bool failed_ = false;
};

}  // namespace tvx::test
