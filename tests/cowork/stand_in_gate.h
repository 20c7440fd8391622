// A stand-in for the host's pairing gate, with the same wire rules (HMAC-SHA256 of the
// session code over "tvx-pair-1", the certificate's fingerprint and a fresh nonce;
// tokens kept as SHA-256), so the server's handshake can be driven end to end.
#pragma once

#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "cowork/handshake_gate.h"
#include "cowork/peer_json.h"

namespace tvx::testing {

inline std::string hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += DIGITS[bytes[i] >> 4];
    out += DIGITS[bytes[i] & 15];
  }
  return out;
}

inline std::string unhex(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
  return out;
}

inline std::string hmac_hex(const std::string& key, const std::string& message) {
  unsigned char digest[32];
  unsigned int size = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
       message.size(), digest, &size);
  return hex(digest, size);
}

inline std::string sha_hex(const std::string& text) {
  unsigned char digest[32];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return hex(digest, 32);
}

class StandInGate final : public HandshakeGate {
 public:
  StandInGate(std::string code, const std::array<unsigned char, 32>& fingerprint)
      : code_(std::move(code)), fingerprint_(reinterpret_cast<const char*>(fingerprint.data()), fingerprint.size()) {}

  bool enter(std::string_view address) override {
    std::lock_guard lock(mutex_);
    if (pending_ >= 16 || by_address_[std::string(address)] >= 4) return false;
    ++pending_;
    ++by_address_[std::string(address)];
    return true;
  }
  void leave(std::string_view address) override {
    std::lock_guard lock(mutex_);
    --pending_;
    --by_address_[std::string(address)];
  }
  HelloProof judge(const Json& hello, std::string_view) override {
    std::lock_guard lock(mutex_);
    if (const Json* pair = peer::object(hello, "pair")) {
      const std::string nonce = peer::text(*pair, "nonce").value_or("");
      const std::string proof = peer::text(*pair, "proof").value_or("");
      if (nonce.size() != 32 || proof.size() != 64 || !nonces_.insert(nonce).second) return {};
      const std::string expected = hmac_hex(code_, "tvx-pair-1" + fingerprint_ + unhex(nonce));
      if (CRYPTO_memcmp(expected.data(), proof.data(), 64) != 0) return {};
      return {HelloProof::Kind::Code, {}, hmac_hex(code_, "tvx-host-1" + fingerprint_ + unhex(nonce))};
    }
    const std::string token = peer::text(hello, "token").value_or("");
    for (const auto& [machine, hash] : tokens_) {
      if (!token.empty() && hash == sha_hex(token)) return {HelloProof::Kind::Token, machine, {}};
    }
    return {};
  }
  std::string issue_token(std::string_view machine) override {
    std::lock_guard lock(mutex_);
    unsigned char bytes[32];
    RAND_bytes(bytes, 32);
    const std::string token = hex(bytes, 32);
    tokens_[std::string(machine)] = sha_hex(token);
    return token;
  }
  void revoke(const std::string& machine) { std::lock_guard lock(mutex_); tokens_.erase(machine); }
  std::size_t pending() const { std::lock_guard lock(mutex_); return pending_; }

 private:
  mutable std::mutex mutex_;  // the test thread revokes while the host runs
  std::string code_;
  std::string fingerprint_;
  std::set<std::string> nonces_;
  std::map<std::string, std::string> tokens_;
  std::size_t pending_ = 0;
  std::map<std::string, std::size_t> by_address_;
};

}  // namespace tvx::testing
