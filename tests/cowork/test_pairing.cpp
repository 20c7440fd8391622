// Who may join a shared session: the session code, the proofs of a hello computed
// here independently with OpenSSL's one-shot HMAC, the tokens kept as hashes, the
// throttle of an address that guesses, and the limits on connections not yet proven.
// Every test's log is searched for the codes, nonces, proofs and tokens it used.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <spdlog/spdlog.h>

#include "core/settings.h"
#include "cowork/pairing.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Writes two lowercase digits per byte, high half first, so 0x3f becomes "3f". The case matters:
// the tests below expect an uppercase nonce or token to be refused.
std::string hex(const Bytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

// Byte i is first + 7 * i modulo 256, so 0x10 gives 10, 17, 1e and so on. The same start repeats
// the same bytes, and two different starts differ at every position, which lets a test rebuild a
// nonce or be sure of a new one.
Bytes filled(std::size_t size, unsigned char first) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(first + 7 * i);
  return bytes;
}

Fingerprint fingerprint_of(unsigned char first) {
  Fingerprint fingerprint{};
  const Bytes bytes = filled(FINGERPRINT_BYTES, first);
  std::copy(bytes.begin(), bytes.end(), fingerprint.begin());
  return fingerprint;
}

// The proof as the wire fixes it, written apart from the code under test.
std::string reference_proof(const std::string& label, const std::string& code12, const Fingerprint& fingerprint,
                            const Bytes& nonce) {
  // The label, the raw fingerprint and the raw nonce are joined in this order with no separator.
  // The key is the twelve characters of the code without dashes, and the nonce goes in as bytes,
  // not as its hex text.
  Bytes message(label.begin(), label.end());
  message.insert(message.end(), fingerprint.begin(), fingerprint.end());
  message.insert(message.end(), nonce.begin(), nonce.end());
  Bytes digest(EVP_MAX_MD_SIZE);
  unsigned int size = 0;
  HMAC(EVP_sha256(), code12.data(), static_cast<int>(code12.size()), message.data(), message.size(), digest.data(),
       &size);
  // The buffer has room for the largest digest, while SHA-256 fills 32 bytes. Without the cut the
  // unused zeros would be turned into hex as well and no proof would match.
  digest.resize(size);
  return hex(digest);
}

std::string without_dashes(std::string code) {
  code.erase(std::remove(code.begin(), code.end(), '-'), code.end());
  return code;
}

// Gives each test its own token folder, a host fingerprint and a clock moved by hand. The tests
// register what must stay out of the log through secret(), and the destructor searches the
// captured log once the test body is over, so a leak fails the test that caused it.
class CoworkPairing : public ::testing::Test {
 protected:
  CoworkPairing() {
    fs::create_directories(folder_);
    // Every level of logging on, as the diagnostic mode has it.
    previous_level_ = spdlog::default_logger()->level();
    // A leak in a trace or debug line would go unseen at a higher level, so the level is lowered
    // before the test body runs and put back in the destructor.
    spdlog::set_level(spdlog::level::trace);
  }
  ~CoworkPairing() override {
    spdlog::set_level(previous_level_);
    const std::string text = log_.text();
    for (const std::string& secret : secrets_) {
      EXPECT_EQ(text.find(secret), std::string::npos) << "in the log: " << secret;
      // A code may be logged with its dashes too.
      EXPECT_EQ(text.find(without_dashes(secret)), std::string::npos) << "in the log: " << secret;
    }
    // The overload with an error code does not throw when the removal fails; an exception leaving
    // a destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Hands back its own argument so that a value can be registered in the middle of an expression.
  // For a temporary the reference lasts only until the end of that full expression, so callers
  // copy the result or use it at once. An empty text must not be registered: find() reports it at
  // position 0 of any log.
  const std::string& secret(const std::string& text) {
    secrets_.push_back(text);
    return text;
  }
  // Each call builds a new store on the same folder, which is how the tests play a restarted host
  // that knows only what was saved to disk.
  std::shared_ptr<HostTokens> tokens() const { return std::make_shared<HostTokens>(folder_); }
  // Without a store the gate gets a newly built one. The clock it is given reads now_ through this
  // fixture, so a test moves time by assigning now_, and the gate must not outlive the fixture.
  PairingGate gate(const std::string& code, std::shared_ptr<HostTokens> store = nullptr) {
    return PairingGate(code, host_, store ? std::move(store) : tokens(), [this] { return now_; });
  }
  static Json pair_hello(const std::string& nonce, const std::string& proof) {
    return Json{{"type", "hello"}, {"pair", Json{{"nonce", nonce}, {"proof", proof}}}};
  }

  LogCapture log_;
  spdlog::level::level_enum previous_level_;
  std::vector<std::string> secrets_;
  // The random part of the name keeps tests that run at the same time from sharing a token file.
  fs::path folder_ = default_settings_paths().app_data / ("pairing-" + new_uuid4());
  Fingerprint host_ = fingerprint_of(0x3f);
  // Time in seconds as the gates see it. It stands still unless a test changes it, so the limits
  // can be checked exactly and without waiting.
  double now_ = 1000.0;
};

TEST_F(CoworkPairing, SessionCodesAreRandomAndTypedLooselyButStrictly) {
  // With 32 different characters each one carries 5 bits, so the twelve of a code carry 60.
  ASSERT_EQ(SESSION_CODE_ALPHABET.size(), 32u);
  EXPECT_EQ(std::set<char>(SESSION_CODE_ALPHABET.begin(), SESSION_CODE_ALPHABET.end()).size(), 32u);
  for (char lookalike : std::string("O1IL")) {
    EXPECT_EQ(SESSION_CODE_ALPHABET.find(lookalike), std::string_view::npos) << lookalike;
  }
  // 200 codes: each of the shape shown, all different, every character drawn.
  std::set<std::string> codes;
  std::set<char> seen;
  // 200 codes draw 2400 characters. With an even draw the chance that one of the 32 never appears
  // is about 3 in 10^32, and that of two equal codes about 2 in 10^14, so neither check fails by
  // bad luck.
  for (int i = 0; i < 200; ++i) {
    const std::string code = secret(make_session_code());
    ASSERT_EQ(code.size(), 14u) << code;
    EXPECT_EQ(code[4], '-');
    EXPECT_EQ(code[9], '-');
    EXPECT_EQ(normalise_session_code(code), without_dashes(code));
    seen.insert(code.begin(), code.end());
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), 200u);
  // The dashes went into the set along with the code's characters and would make the count 33.
  seen.erase('-');
  EXPECT_EQ(seen.size(), 32u) << "all 32 values of each 5 bits appear";

  struct Typed {
    const char* typed;
    const char* normalised;
  };
  const std::vector<Typed> table{
      {"ABCD-EFGH-JKMN", "ABCDEFGHJKMN"},  {"abcd efgh jkmn", "ABCDEFGHJKMN"},
      {" ab-cd\tEF gh-jk mn ", "ABCDEFGHJKMN"}, {"OOOO-2345-6789", "000023456789"},  // "O" read as the shown "0"
      {"1BCD-EFGH-JKMN", ""},             {"IBCD-EFGH-JKMN", ""},
      {"LBCD-EFGH-JKMN", ""},             {"lbcd-efgh-jkmn", ""},
      {"ABCD-EFGH-JKM", ""},              {"ABCD-EFGH-JKMNP", ""},
      {"ABCD-EFGH-JKM!", ""},             {"ABCD-EFGH-JKM\xc3\x89", ""},
      {"", ""},                           {"------------", ""},
  };
  for (const Typed& row : table) EXPECT_EQ(normalise_session_code(row.typed), row.normalised) << row.typed;
}

TEST_F(CoworkPairing, ProofsBindTheCodeTheFingerprintAndTheNonce) {
  const std::string code = secret(make_session_code());
  const std::string code12 = without_dashes(code);
  // Changes only the first character, to another one of the alphabet, so this is a well-formed
  // code and a mismatch comes from the key alone.
  const std::string other_code = secret(code12[0] == 'A' ? "B" + code12.substr(1) : "A" + code12.substr(1));
  PairingGate host = gate(code);

  const Bytes nonce = filled(NONCE_BYTES, 0x10);
  const std::string nonce_text = secret(hex(nonce));
  const std::string right = secret(reference_proof("tvx-pair-1", code12, host_, nonce));
  // The client's own computation, from the code as its operator types it.
  std::string typed = code;
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(pairing_proof(typed, host_, nonce_text), right);
  EXPECT_EQ(pairing_proof("not a code", host_, nonce_text), std::nullopt);
  // "10" is valid hex but a single byte; a nonce of the wrong length gives no proof at all.
  EXPECT_EQ(pairing_proof(code, host_, "10"), std::nullopt);

  // This admission also uses up the nonce, which the first row of the refused table below depends
  // on.
  const PairingVerdict admitted = host.judge(pair_hello(nonce_text, right), "10.0.0.1");
  ASSERT_EQ(admitted.kind, PairingVerdict::Kind::ProvenByCode);
  secret(admitted.host_proof);
  // The host's answer is bound to the client's nonce; the client checks it.
  EXPECT_EQ(admitted.host_proof, reference_proof("tvx-host-1", code12, host_, nonce));
  EXPECT_TRUE(host_proof_matches(code, host_, nonce_text, admitted.host_proof));
  EXPECT_FALSE(host_proof_matches(other_code, host_, nonce_text, admitted.host_proof));
  EXPECT_FALSE(host_proof_matches(code, fingerprint_of(0x40), nonce_text, admitted.host_proof));
  EXPECT_FALSE(host_proof_matches(code, host_, secret(hex(filled(NONCE_BYTES, 0x11))), admitted.host_proof));
  EXPECT_FALSE(host_proof_matches(code, host_, nonce_text, right)) << "a pairing proof is no host proof";

  auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  struct Row {
    const char* what;
    Json hello;
  };
  auto fresh = [&](unsigned char first) { return filled(NONCE_BYTES, first); };
  const Bytes n1 = fresh(0x21), n2 = fresh(0x22), n3 = fresh(0x23);
  // Most rows spoil one thing in a hello that would otherwise pass, so that each check is seen to
  // work by itself; the last ones have the wrong shape altogether. Calling fresh() twice with one
  // value gives the same nonce for the hello and for its proof.
  const std::vector<Row> refused{
      {"reused nonce", pair_hello(nonce_text, right)},
      {"another code", pair_hello(secret(hex(n1)), secret(reference_proof("tvx-pair-1", other_code, host_, n1)))},
      {"a relay's fingerprint",
       pair_hello(secret(hex(n2)), secret(reference_proof("tvx-pair-1", code12, fingerprint_of(0x40), n2)))},
      {"another nonce", pair_hello(secret(hex(n3)), right)},
      {"the host's label", pair_hello(secret(hex(fresh(0x24))),
                                      secret(reference_proof("tvx-host-1", code12, host_, fresh(0x24))))},
      {"odd-length nonce", pair_hello(nonce_text.substr(1), right)},
      {"non-hex nonce", pair_hello("zz" + nonce_text.substr(2), right)},
      {"uppercase nonce", pair_hello(upper(secret(hex(fresh(0x25)))),
                                     secret(reference_proof("tvx-pair-1", code12, host_, fresh(0x25))))},
      {"proof too long", pair_hello(secret(hex(fresh(0x26))),
                                    secret(reference_proof("tvx-pair-1", code12, host_, fresh(0x26))) + "00")},
      {"proof cut short", pair_hello(secret(hex(fresh(0x27))),
                                     secret(reference_proof("tvx-pair-1", code12, host_, fresh(0x27))).substr(2))},
      {"proof as a number", Json{{"pair", Json{{"nonce", hex(fresh(0x28))}, {"proof", 12}}}}},
      {"pair as a text", Json{{"pair", nonce_text + right}}},
      {"pair without proof", Json{{"pair", Json{{"nonce", hex(fresh(0x29))}}}}},
      {"no proof at all", Json{{"type", "hello"}, {"machine", "m"}}},
      {"token as a number", Json{{"token", 7}}},
      {"not an object", Json::array({1, 2})},
  };
  int address = 2;
  for (const Row& row : refused) {
    const PairingVerdict verdict = host.judge(row.hello, "10.0.0." + std::to_string(address++));
    EXPECT_EQ(verdict.kind, PairingVerdict::Kind::Refused) << row.what;
    // Every row gets the same reason and no host proof, so the answer does not tell which check
    // failed.
    EXPECT_EQ(verdict.reason, "pairing") << row.what;
    EXPECT_TRUE(verdict.host_proof.empty()) << row.what;
  }
  // The right code with a fresh nonce still passes after all that.
  const Bytes n4 = fresh(0x30);
  const Json again = pair_hello(secret(hex(n4)), secret(reference_proof("tvx-pair-1", code12, host_, n4)));
  EXPECT_EQ(host.judge(again, "10.0.0.1").kind, PairingVerdict::Kind::ProvenByCode);
}

TEST_F(CoworkPairing, TokensAreKeptOnlyAsHashesAndSurviveARestart) {
  const std::string code = secret(make_session_code());
  auto store = tokens();
  PairingGate first = gate(code, store);
  const std::string token_a = secret(first.issue_token({"machine-A", "A", "", "10.0.1.100"}));
  const std::string token_b = secret(first.issue_token({"machine-B", "B", "", "10.0.1.101"}));
  ASSERT_EQ(token_a.size(), 2 * TOKEN_BYTES);
  EXPECT_EQ(token_a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(token_a, token_b);
  // Each from its own address, so that the refusals never add up to a throttle.
  int address = 0;
  // The hello carries the token and no machine name, so a name in the verdict can only come from
  // the store.
  auto judged = [&address](PairingGate& host, const std::string& token) {
    return host.judge(Json{{"type", "hello"}, {"token", token}}, "10.0.1." + std::to_string(++address));
  };
  const PairingVerdict a = judged(first, token_a);
  EXPECT_EQ(a.kind, PairingVerdict::Kind::ProvenByToken);
  EXPECT_EQ(a.machine, "machine-A") << "the token names the machine, not the hello";

  const fs::path file = folder_ / HostTokens::FILE_NAME;
  std::string bytes = testing::read_file(file);
  EXPECT_EQ(bytes.find(token_a), std::string::npos);
  EXPECT_EQ(bytes.find(token_b), std::string::npos);
  EXPECT_NE(bytes.find("machine-A"), std::string::npos);

  // The next host run, with a new code: the tokens still open the door.
  PairingGate second = gate(secret(make_session_code()));
  EXPECT_EQ(judged(second, token_a).machine, "machine-A");
  EXPECT_EQ(judged(second, token_b).machine, "machine-B");
  // A token is revoked by its grant key, "tok:" followed by the hash, and not by the token itself;
  // the key can therefore be formed from what the file holds.
  second.revoke_token(cowork_grant_key(token_a));
  // A second pairing under B's name is a pairing of its own: B's first token stays.
  const std::string token_b2 = secret(second.issue_token({"machine-B", "B", "", "10.0.1.102"}));

  // Reads the file again, so the rows below also prove that the revocation and B's second token
  // were saved, not just held in memory by the gate before.
  PairingGate third = gate(secret(make_session_code()));
  struct Row {
    std::string what, token;
    PairingVerdict::Kind kind;
  };
  std::string upper_b2 = token_b2;
  for (char& c : upper_b2) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The row for the stored hash has no token here; the loop fills it in from the file. It shows
  // that reading the file is not enough to join, since the hash is not accepted in place of the
  // token.
  const std::vector<Row> table{
      {"revoked", token_a, PairingVerdict::Kind::Refused},
      {"another pairing of the same name", token_b, PairingVerdict::Kind::ProvenByToken},
      {"current", token_b2, PairingVerdict::Kind::ProvenByToken},
      {"uppercase", upper_b2, PairingVerdict::Kind::Refused},
      {"cut short", token_b2.substr(0, 63), PairingVerdict::Kind::Refused},
      {"its stored hash", std::string(), PairingVerdict::Kind::Refused},
      {"empty", "", PairingVerdict::Kind::Refused},
  };
  bytes = testing::read_file(file);
  for (const Row& row : table) {
    std::string token = row.token;
    // The searched text is 11 characters long, so the offset lands on the first of the 64 hex
    // digits. This relies on the file being written with one space after the colon.
    if (row.what == "its stored hash") token = bytes.substr(bytes.find("\"sha256\": \"") + 11, 64);
    EXPECT_EQ(judged(third, token).kind, row.kind) << row.what;
  }
  EXPECT_EQ(bytes.find(token_b2), std::string::npos);

  // A damaged file: one log line, no tokens, nothing thrown; good entries among bad
  // ones are kept.
  const std::string hash_b2 = cowork_grant_key(token_b2).substr(4);
  EXPECT_NE(bytes.find(hash_b2), std::string::npos);
  // The flag says whether B's token survives. The first four texts are unusable as a whole, the
  // empty file among them; the last one has three bad entries before a good one.
  const std::vector<std::pair<std::string, bool>> damaged{
      {"not json", false},
      {"[1, 2]", false},
      {R"({"tokens": 3})", false},
      {"", false},
      {R"({"tokens": [{"machine": 1, "sha256": "ab"}, {"machine": "m", "sha256": "zz"}, 4,
                      {"machine": "machine-B", "sha256": ")" + hash_b2 + "\"}]}",
       true},
  };
  for (const auto& [text, b_kept] : damaged) {
    testing::write_file(file, text);
    // Must exist before the store is built, because the file is read, and a damaged one reported,
    // during construction.
    LogCapture lines;
    HostTokens reread(folder_);
    EXPECT_EQ(reread.has("tok:" + hash_b2), b_kept) << text;
    EXPECT_EQ(reread.find(token_b2).has_value(), b_kept) << text;
    const std::string logged = lines.text();
    // An unusable file gives exactly one line, while bad entries beside a good one are skipped
    // without any.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), b_kept ? 0 : 1) << text << logged;
  }
}

TEST_F(CoworkPairing, FailedProofsThrottleAnAddressForAMinute) {
  const std::string code = secret(make_session_code());
  const std::string code12 = without_dashes(code);
  PairingGate host = gate(code);
  // Gives each attempt a nonce of its own; a repeated one would be refused for the reuse, whatever
  // the proof.
  unsigned char next = 0;
  auto proven = [&](const std::string& address, bool right) {
    const Bytes nonce = filled(NONCE_BYTES, ++next);
    // The wrong key contains "O", which the alphabet lacks, so it can never equal the random code
    // of this run.
    const std::string proof = secret(reference_proof("tvx-pair-1", right ? code12 : "WRONGWRONG22", host_, nonce));
    return host.judge(pair_hello(secret(hex(nonce)), proof), address).kind;
  };
  using Kind = PairingVerdict::Kind;

  // Four failures spread over more than a minute never lock.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(proven("10.0.2.1", false), Kind::Refused);
  // At exactly the length of the window the first four failures no longer count. The next four
  // therefore make four and not eight.
  now_ += FAILED_PROOFS_WINDOW_S;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(proven("10.0.2.1", false), Kind::Refused);
  // A success does not clear the count: one more failure after it is the fifth and locks the
  // address.
  EXPECT_EQ(proven("10.0.2.1", true), Kind::ProvenByCode);

  // The fifth within the minute locks the address for a minute, right code or not;
  // another address is served meanwhile.
  EXPECT_EQ(proven("10.0.2.1", false), Kind::Refused);
  const double locked_at = now_;
  // The fifth failure itself was still answered as refused; the lock shows from the next attempt
  // on, even with the right code.
  EXPECT_EQ(proven("10.0.2.1", true), Kind::Throttled);
  // A token is still judged: one that proves nothing is refused (and counted).
  EXPECT_EQ(host.judge(Json{{"token", "00"}}, "10.0.2.1").kind, Kind::Refused);
  EXPECT_EQ(proven("10.0.2.2", true), Kind::ProvenByCode);
  // Checks both sides of the limit: half a second before the end the address is still locked, and
  // at the exact end it is open again.
  now_ = locked_at + ADDRESS_LOCKOUT_S - 0.5;
  EXPECT_EQ(proven("10.0.2.1", true), Kind::Throttled);
  now_ = locked_at + ADDRESS_LOCKOUT_S;
  EXPECT_EQ(proven("10.0.2.1", true), Kind::ProvenByCode);
  // The lock counted nothing: four more failures still leave it open.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(proven("10.0.2.1", false), Kind::Refused);
  // Passes only if the failures from before the lock, the token's included, have stopped counting;
  // a single one left over would have made five with the four just sent.
  EXPECT_EQ(proven("10.0.2.1", true), Kind::ProvenByCode);
}

TEST_F(CoworkPairing, ConnectionsNotYetProvenAreBoundedInAllAndPerAddress) {
  AdmissionCounts counts;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(counts.enter("10.0.3.1"));
  EXPECT_FALSE(counts.enter("10.0.3.1")) << "a fifth from one address";
  // The refused fifth is not counted, so one leave() is enough to free a place.
  EXPECT_EQ(counts.pending_from("10.0.3.1"), PENDING_PER_ADDRESS_MAX);
  counts.leave("10.0.3.1");
  EXPECT_TRUE(counts.enter("10.0.3.1"));

  for (int address = 2; address <= 4; ++address) {
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(counts.enter("10.0.3." + std::to_string(address)));
  }
  EXPECT_EQ(counts.pending(), PENDING_CONNECTIONS_MAX);
  EXPECT_FALSE(counts.enter("10.0.3.9")) << "a seventeenth in all";
  counts.leave("10.0.3.9");  // never entered: gives nothing back
  EXPECT_EQ(counts.pending(), PENDING_CONNECTIONS_MAX);
  counts.leave("10.0.3.2");
  // This address had no connection of its own, so the refusal above came from the total alone, and
  // a place freed by another address lets it in.
  EXPECT_TRUE(counts.enter("10.0.3.9"));
  // Empties all addresses, including those that never entered, for which the loop does nothing.
  // The total must come back to exactly 0, or places would be lost for good.
  for (int n = 1; n <= 9; ++n) {
    const std::string address = "10.0.3." + std::to_string(n);
    while (counts.pending_from(address) > 0) counts.leave(address);
  }
  EXPECT_EQ(counts.pending(), 0u);
  EXPECT_TRUE(counts.enter("10.0.3.1"));

  // One authorisation asked per machine: a second connection waits for its answer.
  EXPECT_TRUE(counts.begin_authorisation("machine-A"));
  EXPECT_TRUE(counts.authorisation_pending("machine-A"));
  EXPECT_FALSE(counts.begin_authorisation("machine-A"));
  // Machines are tracked separately: B can ask while A waits, and ending A's request leaves B's
  // pending.
  EXPECT_TRUE(counts.begin_authorisation("machine-B"));
  counts.end_authorisation("machine-A");
  EXPECT_FALSE(counts.authorisation_pending("machine-A"));
  EXPECT_TRUE(counts.authorisation_pending("machine-B"));
  EXPECT_TRUE(counts.begin_authorisation("machine-A"));
}

}  // namespace
}  // namespace tvx
