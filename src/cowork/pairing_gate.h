// The session server's gate built on the pairing rules: the session code and the
// tokens of this host, the failed-proof throttle per address and the limits on
// connections that have proven nothing yet.
//
// Threads: the host's network thread judges; the operator may revoke a machine's
// token or give a new code from the GUI thread, so every call takes the gate's lock.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "cowork/handshake_gate.h"
#include "cowork/pairing.h"

namespace tvx {

class PairingHandshakeGate final : public HandshakeGate {
 public:
  PairingHandshakeGate(std::string code, const Fingerprint& host_fingerprint, std::shared_ptr<HostTokens> tokens,
                       PairingClock clock, PairingLimits limits = {});

  bool enter(std::string_view address) override;
  void leave(std::string_view address) override;
  HelloProof judge(const Json& hello, std::string_view address, const PairingClaim& claim) override;
  std::string issue_token(const PairingClaim& claim) override;
  void revoke_token(std::string_view key) override;
  void set_code(std::string code) override;
  // Connections waiting for their hello or authorisation.
  std::size_t waiting();

 private:
  std::mutex mutex_;
  PairingGate gate_;
  AdmissionCounts counts_;
};

}  // namespace tvx
