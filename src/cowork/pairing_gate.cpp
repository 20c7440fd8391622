/*
 * Serialises a PairingGate and an AdmissionCounts, neither of which locks for itself, behind one
 * mutex. Each call holds it while forwarding to one of the two, so a revocation or a new code
 * lands before or after a judgement and not in the middle of one. judge also translates the gate's
 * verdict into the HelloProof its caller gets.
 */
#include "cowork/pairing_gate.h"

#include <utility>


namespace tvx {

// `limits` goes to both members, so the throttle and the connection counts work from the same
// values.
PairingHandshakeGate::PairingHandshakeGate(std::string code, const Fingerprint& host_fingerprint,
                                           std::shared_ptr<HostTokens> tokens, PairingClock clock,
                                           PairingLimits limits)
    : gate_(std::move(code), host_fingerprint, std::move(tokens), std::move(clock), limits), counts_(limits) {}

bool PairingHandshakeGate::enter(std::string_view address) {
  std::lock_guard lock(mutex_);
  return counts_.enter(address);
}

void PairingHandshakeGate::leave(std::string_view address) {
  std::lock_guard lock(mutex_);
  counts_.leave(address);
}

HelloProof PairingHandshakeGate::judge(const Json& hello, std::string_view address, const PairingClaim& claim) {
  std::lock_guard lock(mutex_);
  PairingVerdict verdict = gate_.judge(hello, address, claim);
  switch (verdict.kind) {
    case PairingVerdict::Kind::ProvenByCode:
      return {HelloProof::Kind::Code, {}, std::move(verdict.host_proof), {}};
    case PairingVerdict::Kind::ProvenByToken:
      return {HelloProof::Kind::Token, std::move(verdict.machine), {}, std::move(verdict.key)};
    case PairingVerdict::Kind::Throttled:
      return {HelloProof::Kind::Throttled, {}, {}, {}};
    // A refusal leaves the switch for the default HelloProof, so that type's defaults must mean
    // "not proven".
    case PairingVerdict::Kind::Refused:
      break;
  }
  return {};
}

std::string PairingHandshakeGate::issue_token(const PairingClaim& claim) {
  std::lock_guard lock(mutex_);
  return gate_.issue_token(claim);
}

void PairingHandshakeGate::revoke_token(std::string_view key) {
  std::lock_guard lock(mutex_);
  gate_.revoke_token(key);
}

void PairingHandshakeGate::set_code(std::string code) {
  std::lock_guard lock(mutex_);
  // The gate keeps the normalised form: "abcd-efgh-jkmn" and "ABCDEFGHJKMN" set the same code.
  gate_.set_code(code);
}

std::size_t PairingHandshakeGate::waiting() {
  std::lock_guard lock(mutex_);
  return counts_.pending();
}

}  // namespace tvx
