/*
 * Lets two machines prove to each other that they know the session code without sending it, and
 * lets a paired machine come back with a token. PairingGate::judge takes a hello and checks either
 * its code proof or, through HostTokens, its token; failures are counted per address. HostTokens
 * keeps hashes of the tokens, never their text, and rewrites its file after each change, under its
 * mutex. The gate and AdmissionCounts take no lock, so their calls must not overlap.
 */
#include "cowork/pairing.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <spdlog/spdlog.h>

#include "core/atomic_writer.h"
#include "cowork/peer_json.h"
#include "cowork/peer_log.h"
#include "cowork/wire_hex.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using Nonce = std::array<unsigned char, NONCE_BYTES>;
using Proof = std::array<unsigned char, PROOF_BYTES>;

// 2: one entry per pairing, with what its machine declared and when it was seen;
// 1, still read: one entry per declared machine, its name and hash only.
constexpr int TOKENS_FORMAT = 2;
// Compared with the file's size before anything is parsed, so an oversized file is never loaded
// into memory.
constexpr std::uintmax_t TOKENS_FILE_MAX = 4 * 1024 * 1024;

// Throws instead of leaving the buffer as it was: codes, nonces, tokens and installation
// identifiers all come from here, and zeros would otherwise pass for random bytes.
void random_bytes(std::span<unsigned char> out) {
  if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
    throw std::runtime_error("aucun aléa disponible pour le coworking");
  }
}

// Keyed with the code, over label, fingerprint and nonce in that order; both ends must build the
// same bytes. The label separates a client's proof from the host's answer, the fingerprint ties
// the proof to one certificate, and the nonce makes it differ from one attempt to the next. The
// code must already be normalised, or a dash typed at one end would change the key.
Proof proof_of(std::string_view label, std::string_view normalised_code, const Fingerprint& fingerprint,
               const Nonce& nonce) {
  std::vector<unsigned char> message(label.begin(), label.end());
  message.insert(message.end(), fingerprint.begin(), fingerprint.end());
  message.insert(message.end(), nonce.begin(), nonce.end());
  Proof proof{};
  unsigned int size = 0;
  HMAC(EVP_sha256(), normalised_code.data(), static_cast<int>(normalised_code.size()), message.data(),
       message.size(), proof.data(), &size);
  return proof;
}

// Gives nothing, instead of a proof that could not match, when the code does not normalise or the
// nonce is not NONCE_BYTES of hexadecimal.
std::optional<std::string> proof_text(std::string_view label, std::string_view code, const Fingerprint& fingerprint,
                                      std::string_view nonce_text) {
  const std::string normalised = normalise_session_code(code);
  const std::optional<Nonce> nonce = wire::from_hex<NONCE_BYTES>(nonce_text);
  if (normalised.empty() || !nonce) return std::nullopt;
  return wire::to_hex(proof_of(label, normalised, fingerprint, *nonce));
}

// CRYPTO_memcmp takes the same time wherever the first difference lies; the array's == may stop
// there and so tell how many leading bytes were right.
template <std::size_t N>
bool same_bytes(const std::array<unsigned char, N>& a, const std::array<unsigned char, N>& b) {
  return CRYPTO_memcmp(a.data(), b.data(), N) == 0;
}

std::string sha256_hex(std::string_view text) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return wire::to_hex(digest);
}

// One reason text for every refusal, so the answer does not tell which check failed.
PairingVerdict refused() { return {PairingVerdict::Kind::Refused, {}, {}, {}, std::string(PAIRING_DENIED_REASON)}; }

}  // namespace

// ---------------------------------------------------------------- code and proofs

std::string make_session_code() {
  // 64 random bits, used five per character: enough for 12 characters (60 bits). A longer code
  // would run out of random bits.
  std::array<unsigned char, 8> bytes{};
  random_bytes(bytes);
  std::uint64_t bits = 0;
  for (unsigned char b : bytes) bits = bits << 8 | b;
  std::string code;
  for (std::size_t i = 0; i < SESSION_CODE_LENGTH; ++i) {
    // A dash goes before characters 4, 8 and so on, counted from 0, never at the start: eight
    // characters read as XXXX-XXXX. normalise_session_code drops the dashes again.
    if (i > 0 && i % 4 == 0) code += '-';
    // The low five bits pick one of 32 characters, each equally likely: bits of 37 give index 5,
    // and the shift leaves 1 for the next. The alphabet must therefore hold at least 32
    // characters.
    code += SESSION_CODE_ALPHABET[bits & 31];
    bits >>= 5;
  }
  return code;
}

std::string normalise_session_code(std::string_view typed) {
  std::string code;
  for (char c : typed) {
    if (c == ' ' || c == '\t' || c == '-') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // After the upper-casing, so a typed "o" becomes a zero as well.
    if (c == 'O') c = '0';
    // Tested before the append, so overlong input stops at the first character too many.
    // Separators were skipped earlier, so a space after a complete code does no harm.
    if (SESSION_CODE_ALPHABET.find(c) == std::string_view::npos || code.size() == SESSION_CODE_LENGTH) return {};
    code += c;
  }
  // Too short is a failure too; the empty string is the one sign of failure callers test for.
  return code.size() == SESSION_CODE_LENGTH ? code : std::string();
}

std::string make_nonce() {
  Nonce nonce{};
  random_bytes(nonce);
  return wire::to_hex(nonce);
}

std::optional<std::string> pairing_proof(std::string_view code, const Fingerprint& fingerprint,
                                         std::string_view nonce) {
  return proof_text(PAIR_PROOF_LABEL, code, fingerprint, nonce);
}

std::optional<std::string> host_proof(std::string_view code, const Fingerprint& fingerprint, std::string_view nonce) {
  return proof_text(HOST_PROOF_LABEL, code, fingerprint, nonce);
}

// The counterpart of the answer made in judge_pair: same label, code, fingerprint and nonce. Any
// malformed input is a plain mismatch.
bool host_proof_matches(std::string_view code, const Fingerprint& fingerprint, std::string_view nonce,
                        std::string_view proof) {
  const std::string normalised = normalise_session_code(code);
  const std::optional<Nonce> nonce_bytes = wire::from_hex<NONCE_BYTES>(nonce);
  const std::optional<Proof> received = wire::from_hex<PROOF_BYTES>(proof);
  if (normalised.empty() || !nonce_bytes || !received) return false;
  return same_bytes(proof_of(HOST_PROOF_LABEL, normalised, fingerprint, *nonce_bytes), *received);
}

// ---------------------------------------------------------------- tokens

std::string cowork_grant_key(std::string_view token) { return "tok:" + sha256_hex(token); }

std::string make_installation_id() {
  std::array<unsigned char, 16> bytes{};
  random_bytes(bytes);
  return wire::to_hex(bytes);
}

namespace {

std::int64_t system_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A time written as text or as a fraction counts as unknown; it is not converted.
std::optional<std::int64_t> seconds_in(const Json& entry, std::string_view key) {
  const Json* value = peer::member(entry, key);
  if (!value || !value->is_number_integer()) return std::nullopt;
  return value->get<std::int64_t>();
}

// An unknown time is stored as null, which seconds_in reads back as unknown.
Json seconds_or_null(const std::optional<std::int64_t>& value) { return value ? Json(*value) : Json(nullptr); }

// The key of a stored hash: the grant key of its token.
std::string key_of_hash(const std::string& hash) { return "tok:" + hash; }

}  // namespace

HostTokens::HostTokens(fs::path data_dir, WallClock clock)
    : path_(std::move(data_dir) / FILE_NAME), clock_(clock ? std::move(clock) : WallClock(&system_seconds)) {
  std::error_code error;
  // This overload reports an error through its argument instead of throwing, so a path that cannot
  // be examined counts as no file, and the list starts empty.
  if (!fs::exists(path_, error)) return;
  try {
    if (fs::file_size(path_) > TOKENS_FILE_MAX) throw std::runtime_error("fichier trop grand");
    std::ifstream in(path_, std::ios::binary);
    const Json data = Json::parse(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const Json* list = peer::array(data, "tokens");
    if (!list) throw std::runtime_error("pas de liste \"tokens\"");
    std::set<std::string> seen;
    for (const Json& entry : *list) {
      std::optional<std::string> hash = peer::text(entry, "sha256");
      // Skips the entry alone, not the whole file. Of two entries with the same hash the first is
      // kept, and the length check ensures that index_of can decode each key read here.
      if (!hash || !wire::from_hex<SHA256_DIGEST_LENGTH>(*hash) || !seen.insert(*hash).second) continue;
      // The previous version kept one entry per machine, with its name only: each is
      // a pairing of its own, its contacts unknown.
      std::optional<std::string> machine = peer::text(entry, "machine");
      if (!machine) continue;
      PairedMachine pairing;
      pairing.key = key_of_hash(*hash);
      pairing.machine = std::move(*machine);
      // Falls back on pairing.machine, not on the local, whose text was moved away just above.
      pairing.name = peer::text(entry, "name").value_or(pairing.machine);
      pairing.installation = peer::text(entry, "installation").value_or("");
      pairing.address = peer::text(entry, "address").value_or("");
      pairing.paired_at = seconds_in(entry, "paired_at");
      pairing.last_contact = seconds_in(entry, "last_contact");
      pairings_.push_back(std::move(pairing));
    }
  } catch (const std::exception& e) {
    // The error may come after some entries were read; they are dropped, so the list is either the
    // whole file or empty.
    pairings_.clear();
    spdlog::warn("[cowork] jetons des machines appairées illisibles ({}) : aucun jeton retenu", e.what());
  }
}

std::int64_t HostTokens::now() const { return clock_(); }

// The returned text is the only copy of the token: the pairing holds its hash, so a lost token
// cannot be given again, only replaced by a new pairing.
std::string HostTokens::issue(const PairingClaim& claim) {
  std::array<unsigned char, TOKEN_BYTES> bytes{};
  random_bytes(bytes);
  std::string token = wire::to_hex(bytes);
  PairedMachine pairing;
  pairing.key = cowork_grant_key(token);
  pairing.machine = claim.machine;
  pairing.name = claim.name;
  pairing.installation = claim.installation;
  pairing.address = claim.address;
  pairing.paired_at = now();
  pairing.last_contact = pairing.paired_at;
  // Taken once the random bytes are there, so a throw from random_bytes leaves the list untouched.
  std::lock_guard lock(mutex_);
  pairings_.push_back(std::move(pairing));
  // One entry is added per call, so removing one is enough. An unknown last contact counts as 0
  // and goes first; on equal times the earlier entry goes, which spares the one just added.
  if (pairings_.size() > PAIRINGS_MAX) {
    const auto oldest = std::min_element(pairings_.begin(), pairings_.end(), [](const auto& a, const auto& b) {
      return a.last_contact.value_or(0) < b.last_contact.value_or(0);
    });
    // Logged before the erase, which invalidates `oldest`.
    spdlog::warn("[cowork] plus de {} machines appairées : « {} » ({}), sans contact depuis le plus longtemps, retirée",
                 PAIRINGS_MAX, log_text(oldest->name), log_text(oldest->machine));
    pairings_.erase(oldest);
  }
  save();
  return token;
}

// An unknown key returns false without writing the file. Once the entry is gone, index_of no
// longer finds its token.
bool HostTokens::revoke(std::string_view key) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(pairings_.begin(), pairings_.end(), [&](const auto& p) { return p.key == key; });
  if (it == pairings_.end()) return false;
  pairings_.erase(it);
  save();
  return true;
}

// The caller holds mutex_, and the index is good only until it is released: an erase by another
// thread would shift the entries.
std::optional<std::size_t> HostTokens::index_of(std::string_view token) const {
  if (!wire::from_hex<TOKEN_BYTES>(token)) return std::nullopt;
  // Hashes the token's text as received, not its decoded bytes, just as cowork_grant_key does when
  // the token is issued. sha256_hex always gives a full digest, so the result can be dereferenced.
  const auto received = *wire::from_hex<SHA256_DIGEST_LENGTH>(sha256_hex(token));
  // Every hash is compared, so the time taken tells nothing of which one matched.
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < pairings_.size(); ++i) {
    // Drops the four characters of "tok:" to get at the hash.
    const auto stored = wire::from_hex<SHA256_DIGEST_LENGTH>(std::string_view(pairings_[i].key).substr(4));
    if (stored && same_bytes(*stored, received)) found = i;
  }
  return found;
}

// Returns a copy and, unlike contact, records nothing.
std::optional<PairedMachine> HostTokens::find(std::string_view token) const {
  std::lock_guard lock(mutex_);
  const std::optional<std::size_t> at = index_of(token);
  if (!at) return std::nullopt;
  return pairings_[*at];
}

std::optional<PairedMachine> HostTokens::contact(std::string_view token, const PairingClaim& claim) {
  std::lock_guard lock(mutex_);
  const std::optional<std::size_t> at = index_of(token);
  if (!at) return std::nullopt;
  PairedMachine& pairing = pairings_[*at];
  // The token proves the pairing, not what the hello declares: the machine stays the
  // one it was given to, and the installation the one it paired from (an older
  // version's pairing learns it now). Only the name shown follows the hello.
  if (!claim.name.empty()) pairing.name = claim.name;
  if (pairing.installation.empty()) pairing.installation = claim.installation;
  if (!claim.address.empty()) pairing.address = claim.address;
  // Saved at each accepted token because this time decides which pairing is dropped when the list
  // is full.
  pairing.last_contact = now();
  save();
  return pairing;
}

bool HostTokens::has(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return std::any_of(pairings_.begin(), pairings_.end(), [&](const auto& p) { return p.key == key; });
}

std::vector<PairedMachine> HostTokens::list() const {
  std::vector<PairedMachine> out;
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock and sorted outside it, so a long list does not hold up the other
    // threads.
    out = pairings_;
  }
  std::stable_sort(out.begin(), out.end(), [](const PairedMachine& a, const PairedMachine& b) {
    // Most recent first. An unknown time counts as -1, so it comes after even a time of 0; equal
    // times keep their stored order.
    return a.last_contact.value_or(-1) > b.last_contact.value_or(-1);
  });
  return out;
}

// The caller holds mutex_, as issue, revoke and contact do. A failure is only logged: the change
// stands in memory, and the next save that works writes the whole list.
void HostTokens::save() const {
  Json list = Json::array();
  for (const PairedMachine& p : pairings_) {
    // Only the hash is written, without the prefix that key_of_hash puts back on loading.
    list.push_back(Json{{"sha256", p.key.substr(4)},
                        {"machine", p.machine},
                        {"name", p.name},
                        {"installation", p.installation},
                        {"address", p.address},
                        {"paired_at", seconds_or_null(p.paired_at)},
                        {"last_contact", seconds_or_null(p.last_contact)}});
  }
  try {
    fs::create_directories(path_.parent_path());
    write_atomically(path_, Json{{"format", TOKENS_FORMAT}, {"tokens", list}}.dump(2));
  } catch (const std::exception& e) {
    spdlog::warn("[cowork] jetons des machines appairées non enregistrés : {}", e.what());
  }
}

// ---------------------------------------------------------------- the gate

PairingGate::PairingGate(std::string code, const Fingerprint& host_fingerprint, std::shared_ptr<HostTokens> tokens,
                         PairingClock clock, PairingLimits limits)
    : code_(normalise_session_code(code)),
      fingerprint_(host_fingerprint),
      tokens_(std::move(tokens)),
      clock_(std::move(clock)),
      limits_(limits) {}

// A hello with both "pair" and "token" is judged on "pair" alone. One with neither keeps the
// initial refusal and counts as a failure.
PairingVerdict PairingGate::judge(const Json& hello, std::string_view address_view, const PairingClaim& claim) {
  const double now = clock_();
  // Must come before the lookup: it erases entries, which could invalidate the iterator, and it
  // ends the lockouts whose time is over.
  forget_stale(now);
  const std::string address(address_view);
  const auto failed = failures_.find(address);
  const bool locked = failed != failures_.end() && now < failed->second.locked_until;
  PairingVerdict verdict = refused();
  if (const Json* pair = peer::object(hello, "pair")) {
    // Only guesses of the code are throttled: a code proof from a locked address is
    // not read, and counts for nothing.
    if (locked) return {PairingVerdict::Kind::Throttled, {}, {}, {}, std::string(THROTTLED_DENIED_REASON)};
    verdict = judge_pair(*pair);
  } else if (std::optional<std::string> token = peer::text(hello, "token")) {
    verdict = judge_token(*token, claim);
  }
  // Wrong tokens count here as well as wrong code proofs, even from an address already locked. A
  // throttled attempt has returned earlier and does not prolong the lockout.
  if (verdict.kind == PairingVerdict::Kind::Refused) count_failure(address, now);
  return verdict;
}

PairingVerdict PairingGate::judge_pair(const Json& pair) {
  const std::optional<std::string> nonce_text = peer::text(pair, "nonce");
  const std::optional<std::string> proof_text = peer::text(pair, "proof");
  const std::optional<Nonce> nonce = nonce_text ? wire::from_hex<NONCE_BYTES>(*nonce_text) : std::nullopt;
  const std::optional<Proof> proof = proof_text ? wire::from_hex<PROOF_BYTES>(*proof_text) : std::nullopt;
  // A host whose code is not valid (never so when made here) admits nobody by code.
  if (!nonce || !proof || code_.empty()) return refused();
  // Recorded before the proof is checked, so a nonce serves for one attempt, right or wrong.
  // Malformed input was turned away above and uses none up.
  if (!remember_nonce(*nonce)) return refused();
  if (!same_bytes(proof_of(PAIR_PROOF_LABEL, code_, fingerprint_, *nonce), *proof)) return refused();
  // Made only once the client's proof has matched, so a client that does not know the code gets
  // nothing computed from it.
  const Proof answer = proof_of(HOST_PROOF_LABEL, code_, fingerprint_, *nonce);
  return {PairingVerdict::Kind::ProvenByCode, {}, {}, wire::to_hex(answer), {}};
}

PairingVerdict PairingGate::judge_token(const std::string& token, const PairingClaim& claim) {
  // Without a token store every token is refused. A match also updates the pairing's name, address
  // and last contact.
  std::optional<PairedMachine> pairing = tokens_ ? tokens_->contact(token, claim) : std::nullopt;
  if (!pairing) return refused();
  return {PairingVerdict::Kind::ProvenByToken, std::move(pairing->machine), std::move(pairing->key), {}, {}};
}

// The set answers whether a nonce was seen, the queue which is oldest; both must change together.
// With room for 3, the fourth nonce pushes out the first.
bool PairingGate::remember_nonce(const Nonce& nonce) {
  if (!nonces_.insert(nonce).second) return false;
  nonce_order_.push_back(nonce);
  while (nonce_order_.size() > limits_.nonces_remembered) {
    nonces_.erase(nonce_order_.front());
    nonce_order_.pop_front();
  }
  return true;
}

void PairingGate::count_failure(const std::string& address, double now) {
  Failures& failures = failures_[address];
  failures.times.push_back(now);
  // Reaching the limit clears the count, so the address starts from zero after the lockout. With a
  // limit of 5, the fifth failure inside the window locks it.
  if (failures.times.size() >= limits_.failed_proofs_max) {
    failures.times.clear();
    failures.locked_until = now + limits_.address_lockout_s;
    spdlog::warn("[cowork] {} preuves d'appairage fausses depuis {} : adresse refusée pendant {} s",
                 limits_.failed_proofs_max, address, limits_.address_lockout_s);
  }
}

// Times are added in clock order, so the oldest is in front. With a window of 60 s, a failure at
// 10 is dropped at 70.
void PairingGate::forget_stale(double now) {
  for (auto it = failures_.begin(); it != failures_.end();) {
    std::deque<double>& times = it->second.times;
    while (!times.empty() && now - times.front() >= limits_.failed_proofs_window_s) times.pop_front();
    // An entry with no times left stays while its lockout runs, or the address would be freed
    // early. erase gives the next iterator, so the loop must not advance again.
    it = times.empty() && now >= it->second.locked_until ? failures_.erase(it) : std::next(it);
  }
}

// ---------------------------------------------------------------- admission counts

bool AdmissionCounts::enter(std::string_view address) {
  auto it = by_address_.find(address);
  const std::size_t from_address = it == by_address_.end() ? 0 : it->second;
  // Both limits are tested before anything is counted, so a refused enter changes nothing and must
  // not be followed by leave.
  if (pending_ >= limits_.pending_max || from_address >= limits_.pending_per_address_max) return false;
  ++pending_;
  if (it == by_address_.end()) {
    by_address_.emplace(std::string(address), 1);
  } else {
    ++it->second;
  }
  return true;
}

// Call once per successful enter. A second call would give back the place of another connection
// from the same address, if one is waiting.
void AdmissionCounts::leave(std::string_view address) {
  auto it = by_address_.find(address);
  if (it == by_address_.end()) return;  // never entered: nothing to give back
  --pending_;
  // Removed at zero, so the map holds only addresses with someone waiting, and pending_ stays the
  // sum of its counts.
  if (--it->second == 0) by_address_.erase(it);
}

std::size_t AdmissionCounts::pending_from(std::string_view address) const {
  auto it = by_address_.find(address);
  return it == by_address_.end() ? 0 : it->second;
}

// False when a request for that machine is already open, so the caller can tell the first from
// those that join it.
bool AdmissionCounts::begin_authorisation(std::string_view machine) {
  return authorising_.emplace(std::string(machine)).second;
}

// Ending a request that is not open does nothing.
void AdmissionCounts::end_authorisation(std::string_view machine) {
  if (auto it = authorising_.find(machine); it != authorising_.end()) authorising_.erase(it);
}

bool AdmissionCounts::authorisation_pending(std::string_view machine) const {
  return authorising_.find(machine) != authorising_.end();
}

}  // namespace tvx
