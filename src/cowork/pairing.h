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
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
// The "reason" of a "denied" for a hello whose address is locked out after too many
// wrong proofs: not looked at, and nothing said of its token.
inline constexpr std::string_view THROTTLED_DENIED_REASON = "throttled";
// The "reason" of a "denied" when the host's operator left the question unanswered:
// the machine may ask again.
inline constexpr std::string_view UNANSWERED_DENIED_REASON = "unanswered";
// The message a host sends its admitted collaborators as it ends the session: they
// stop, rather than retry a host that is gone.
inline constexpr std::string_view SESSION_ENDED_MESSAGE = "session_ended";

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

// A client installation's own identifier, made once on the client and sent with each
// hello: 16 random bytes in lowercase hexadecimal. Throws as make_nonce.
std::string make_installation_id();

// What a hello declares about the machine behind it, and where it came from: texts of
// a peer, cut to their limits by the caller.
struct PairingClaim {
  std::string machine;
  std::string name;
  std::string installation;
  std::string address;
};

// One pairing: the token a host issued after its operator's first grant, named by its
// key, with what its machine declared when it paired (the name and address: when it
// last showed the token).
struct PairedMachine {
  std::string key;  // cowork_grant_key of the token
  std::string machine;
  std::string name;
  std::string installation;  // empty: paired by an older version
  std::string address;
  // Seconds since the epoch (UTC); none when not known (kept by an older version).
  std::optional<std::int64_t> paired_at;
  std::optional<std::int64_t> last_contact;
};

// Seconds since the epoch, UTC.
using WallClock = std::function<std::int64_t()>;

// The pairings of a host, one per token: tokens outlive a session code, so they are
// kept in a file of the data folder, written atomically and read tolerantly. The token
// itself is never kept, only its SHA-256. Two machines that declare the same name are
// two pairings; nothing ever replaces a pairing but its revocation. The file of the
// previous version (one entry per declared machine) is read as one pairing each.
//
// Threads: the host's network thread judges and issues; the GUI thread lists and
// revokes, at any time; every call takes the store's lock.
class HostTokens {
 public:
  static constexpr std::string_view FILE_NAME = "cowork_tokens.json";
  // At most this many pairings are kept: past it, the one whose last contact is the
  // oldest goes (logged).
  static constexpr std::size_t PAIRINGS_MAX = 1000;

  // Reads `data_dir`'s file; a damaged one gives one log line and no tokens. `clock`:
  // the system's by default.
  explicit HostTokens(std::filesystem::path data_dir, WallClock clock = {});

  // A new token's text for a new pairing; given once. Throws std::runtime_error when
  // the system has no randomness to give. A file that cannot be written is logged: the
  // token then serves this run only.
  std::string issue(const PairingClaim& claim);
  // True when that pairing was there (and is no more).
  bool revoke(std::string_view key);
  // The pairing a token's text belongs to; every stored hash is compared, in constant
  // time.
  std::optional<PairedMachine> find(std::string_view token) const;
  // The same, and the pairing's last contact is now, its address and name `claim`'s.
  std::optional<PairedMachine> contact(std::string_view token, const PairingClaim& claim);
  bool has(std::string_view key) const;
  // Every pairing, the most recent contact first.
  std::vector<PairedMachine> list() const;

 private:
  std::optional<std::size_t> index_of(std::string_view token) const;
  void save() const;
  std::int64_t now() const;

  std::filesystem::path path_;
  WallClock clock_;
  mutable std::mutex mutex_;
  std::vector<PairedMachine> pairings_;  // in the order they were made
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
    ProvenByToken,  // machine holds the machine of the token's pairing, key its key
    Refused,        // reason holds PAIRING_DENIED_REASON
    Throttled,      // a code proof from an address that failed too often: refused
                    // without a look; reason holds THROTTLED_DENIED_REASON
  };
  Kind kind = Kind::Refused;
  std::string machine;
  std::string key;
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
  // lockout time: its code proofs are refused unread. A valid token is never
  // throttled (others behind the same address may guess; it proves its pairing),
  // and its pairing records `claim` as its last contact.
  PairingVerdict judge(const Json& hello, std::string_view address, const PairingClaim& claim = {});

  // `code` as make_session_code gives it: the hellos judged from now on need it.
  void set_code(std::string_view code) { code_ = normalise_session_code(code); }
  std::string issue_token(const PairingClaim& claim) { return tokens_->issue(claim); }
  void revoke_token(std::string_view key) { tokens_->revoke(key); }

 private:
  struct Failures {
    std::deque<double> times;
    double locked_until = -1.0;
  };

  PairingVerdict judge_pair(const Json& pair);
  PairingVerdict judge_token(const std::string& token, const PairingClaim& claim);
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
