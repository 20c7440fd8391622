// The host's judge of who may join, as the session server sees it: the limits on
// connections that have proven nothing yet, the proof a hello carries (the session
// code or a token), and the token given with the operator's first grant.
//
// Threads: the host's network thread judges one message at a time; the operator's
// revocations and new codes come from the GUI thread, so an implementation locks.
#pragma once

#include <string>
#include <string_view>

#include "core/models/json_values.h"
#include "cowork/pairing.h"

namespace tvx {

struct HelloProof {
  // Throttled: a code proof from an address locked out after too many wrong ones.
  enum class Kind { Code, Token, Refused, Throttled };
  Kind kind = Kind::Refused;
  std::string machine;     // Token: the machine of the token's pairing
  std::string host_proof;  // Code: the host's answer for the "paired" message
  std::string grant_key;   // Token: cowork_grant_key of the token shown, its pairing's key
};

class HandshakeGate {
 public:
  virtual ~HandshakeGate() = default;
  // Whether a new connection from `address` may wait for its hello and authorisation;
  // when it may, it is counted until leave(address).
  virtual bool enter(std::string_view address) = 0;
  virtual void leave(std::string_view address) = 0;
  // `claim`: what the hello declares, cut to its limits, and the peer's address; a
  // valid token's pairing records it as its last contact.
  virtual HelloProof judge(const Json& hello, std::string_view address, const PairingClaim& claim) = 0;
  // The token of a new pairing (its hash kept, the text given once). May throw when
  // the system has no randomness; the server then refuses the connection.
  virtual std::string issue_token(const PairingClaim& claim) = 0;
  // Any thread: the pairing of that key (cowork_grant_key) is no more; its machine's
  // next hello needs the code again.
  virtual void revoke_token(std::string_view key) = 0;
  // GUI thread: the hellos judged from now on need `code` (as make_session_code gives
  // it); the tokens stay valid.
  virtual void set_code(std::string code) = 0;
};

}  // namespace tvx
