// Who may join a shared session: the session code shown on the host, the proofs a
// hello carries (of the code, bound to the host's certificate and a fresh nonce) and
// the host's answer, the tokens a host issues to the machines its operator admitted,
// and the limits on connections that have not proven anything yet.
//
// Wire encodings, fixed for both ends: a nonce is 16 random bytes, a proof an
// HMAC-SHA256 (32 bytes), a token 32 random bytes, each sent as lowercase hexadecimal
// text. Pairing proof = HMAC-SHA256(key: the 12 normalised code characters, message:
// "tvx-pair-1" + the 32 fingerprint bytes + the 16 nonce bytes); host proof = the
// same with "tvx-host-1".
//
// Nothing here ever logs a code, token, nonce, proof or key.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/models/json_values.h"
#include "cowork/host_identity.h"

namespace tvx {

// Base 32 without the letters O, I and L; the digit 1 is left out too, so only the
// digit 0 of the look-alikes is shown, and an "O" typed for it is read as "0".
inline constexpr std::string_view SESSION_CODE_ALPHABET = "023456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr std::size_t SESSION_CODE_LENGTH = 12;  // 60 bits
inline constexpr std::size_t NONCE_BYTES = 16;
inline constexpr std::size_t PROOF_BYTES = 32;
inline constexpr std::size_t TOKEN_BYTES = 32;
inline constexpr std::string_view PAIR_PROOF_LABEL = "tvx-pair-1";
inline constexpr std::string_view HOST_PROOF_LABEL = "tvx-host-1";
// The "reason" of a "denied" for a hello that proves nothing.
inline constexpr std::string_view PAIRING_DENIED_REASON = "pairing";

inline constexpr std::size_t NONCES_REMEMBERED = 4096;
inline constexpr std::size_t FAILED_PROOFS_MAX = 5;       // per address within the window
inline constexpr double FAILED_PROOFS_WINDOW_S = 60.0;
inline constexpr double ADDRESS_LOCKOUT_S = 60.0;
inline constexpr std::size_t PENDING_CONNECTIONS_MAX = 16;  // waiting for hello or authorisation
inline constexpr std::size_t PENDING_PER_ADDRESS_MAX = 4;

// A new code from the system's CSPRNG, shown "ABCD-EFGH-JKMN". Throws
// std::runtime_error when the system has no randomness to give.
std::string make_session_code();
// What the operator typed as the 12 code characters: case and blanks and "-" do not
// matter, an "O" is read as "0"; a "1", "I" or "L" (never shown) or any other
// character, or another length, gives the empty text.
std::string normalise_session_code(std::string_view typed);

// A fresh nonce's text (the client's side of a first pairing). Throws as above.
std::string make_nonce();
// The proofs' texts for a typed code (normalised here) and a nonce's text; nothing
// when either is not valid.
std::optional<std::string> pairing_proof(std::string_view code, const Fingerprint& fingerprint,
                                         std::string_view nonce);
std::optional<std::string> host_proof(std::string_view code, const Fingerprint& fingerprint, std::string_view nonce);
// Whether `proof` is the host proof for that code, fingerprint and nonce, compared in
// constant time (the client's check of a "paired" answer).
bool host_proof_matches(std::string_view code, const Fingerprint& fingerprint, std::string_view nonce,
                        std::string_view proof);

// What the host remembers a grant under: "tok:" and the token's SHA-256 in lowercase
// hexadecimal, the hash HostTokens keeps. It names the token, never a machine a hello
// merely claims, and reveals nothing of the token.
std::string cowork_grant_key(std::string_view token);

// The machines a host has admitted, each with the SHA-256 of its token: tokens
// outlive a session code, so they are kept in a file of the data folder, written
// atomically and read tolerantly. The token itself is never kept.
//
// Threads: the host's network thread owns it.
class HostTokens {
 public:
  static constexpr std::string_view FILE_NAME = "cowork_tokens.json";

  // Reads `data_dir`'s file; a damaged one gives one log line and no tokens.
  explicit HostTokens(std::filesystem::path data_dir);

  // A new token's text for the machine, replacing the one it had; given once.
  // Throws std::runtime_error when the system has no randomness to give. A file that
  // cannot be written is logged: the token then serves this run only.
  std::string issue(std::string_view machine_id);
  void revoke(std::string_view machine_id);
  // The machine a token's text belongs to; every stored hash is compared, in
  // constant time.
  std::optional<std::string> machine_of(std::string_view token) const;
  bool has(std::string_view machine_id) const { return hashes_.find(machine_id) != hashes_.end(); }

 private:
  void save() const;

  std::filesystem::path path_;
  std::map<std::string, std::string, std::less<>> hashes_;  // machine id -> SHA-256 of its token, hexadecimal
};

// Seconds of a monotonic clock.
using PairingClock = std::function<double()>;

struct PairingLimits {
  std::size_t nonces_remembered = NONCES_REMEMBERED;
  std::size_t failed_proofs_max = FAILED_PROOFS_MAX;
  double failed_proofs_window_s = FAILED_PROOFS_WINDOW_S;
  double address_lockout_s = ADDRESS_LOCKOUT_S;
  std::size_t pending_max = PENDING_CONNECTIONS_MAX;
  std::size_t pending_per_address_max = PENDING_PER_ADDRESS_MAX;
};

struct PairingVerdict {
  enum class Kind {
    ProvenByCode,   // host_proof holds the answer for the "paired" message
    ProvenByToken,  // machine holds the machine the token was issued to
    Refused,        // reason holds PAIRING_DENIED_REASON
    Throttled,      // the address failed too often: refused without a look
  };
  Kind kind = Kind::Refused;
  std::string machine;
  std::string host_proof;
  std::string reason;
};

// The host's gate, one per host run: judges the proof a hello carries.
//
// Threads: the host's network thread owns it and calls it one message at a time.
class PairingGate {
 public:
  // `code` as make_session_code gave it; `tokens` is shared with whoever lists the
  // paired machines; `clock` is monotonic.
  PairingGate(std::string code, const Fingerprint& host_fingerprint, std::shared_ptr<HostTokens> tokens,
              PairingClock clock, PairingLimits limits = {});

  // The hello's "pair" object ({"nonce", "proof"}) is judged when present, else its
  // "token" text. A nonce seen before in this run, bad hexadecimal, a wrong proof or
  // an unknown token is refused and counts as a failure of `address`; after
  // failed_proofs_max failures within the window, the address is throttled for the
  // lockout time.
  PairingVerdict judge(const Json& hello, std::string_view address);

  // `code` as make_session_code gives it: the hellos judged from now on need it.
  void set_code(std::string_view code) { code_ = normalise_session_code(code); }
  std::string issue_token(std::string_view machine_id) { return tokens_->issue(machine_id); }
  void revoke_token(std::string_view machine_id) { tokens_->revoke(machine_id); }

 private:
  struct Failures {
    std::deque<double> times;
    double locked_until = -1.0;
  };

  PairingVerdict judge_pair(const Json& pair);
  PairingVerdict judge_token(const std::string& token) const;
  bool remember_nonce(const std::array<unsigned char, NONCE_BYTES>& nonce);
  void count_failure(const std::string& address, double now);
  void forget_stale(double now);

  std::string code_;
  Fingerprint fingerprint_;
  std::shared_ptr<HostTokens> tokens_;
  PairingClock clock_;
  PairingLimits limits_;
  std::set<std::array<unsigned char, NONCE_BYTES>> nonces_;
  std::deque<std::array<unsigned char, NONCE_BYTES>> nonce_order_;
  std::map<std::string, Failures> failures_;
};

// The connections that have not been admitted yet (waiting for their hello or their
// authorisation), counted in total and per address, and the machines whose
// authorisation is being asked.
//
// Threads: the host's network thread owns it.
class AdmissionCounts {
 public:
  explicit AdmissionCounts(PairingLimits limits = {}) : limits_(limits) {}

  // Whether a new connection from `address` may wait; when it may, it is counted
  // until leave(address).
  bool enter(std::string_view address);
  void leave(std::string_view address);
  std::size_t pending() const { return pending_; }
  std::size_t pending_from(std::string_view address) const;

  // True when no authorisation of this machine was being asked: the caller asks,
  // and ends it with end_authorisation. False when one already waits: the caller
  // waits for that same answer.
  bool begin_authorisation(std::string_view machine);
  void end_authorisation(std::string_view machine);
  bool authorisation_pending(std::string_view machine) const;

 private:
  PairingLimits limits_;
  std::size_t pending_ = 0;
  std::map<std::string, std::size_t, std::less<>> by_address_;
  std::set<std::string, std::less<>> authorising_;
};

}  // namespace tvx
