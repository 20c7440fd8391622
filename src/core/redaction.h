// What a diagnostic archive must not carry: the user's account names, the machine's
// host name, the program's own secrets, the credentials of addresses and key-value
// pairs, profile paths and the maker's addresses, each replaced by a mark.
//
// Pure and thread-safe once built. No rule ever reaches past a line feed, so a text
// redacted in pieces that each end with a line feed gives the same result as a whole.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

inline constexpr std::string_view USER_MARK = "USER";
inline constexpr std::string_view HOST_MARK = "HOST";
inline constexpr std::string_view MAKER_URL_MARK = "<API_URL>";
inline constexpr std::string_view SECRET_MARK = "***";
// Names shorter than this are common words or letters: never matched.
inline constexpr std::size_t MIN_NAME_LENGTH = 3;
// Secrets shorter than this are matched on word boundaries only.
inline constexpr std::size_t MIN_ANYWHERE_SECRET = 4;

struct RedactionTerms {
  // The account's names: its home folder's name, its login, its full name.
  std::vector<std::string> user_names;
  std::vector<std::string> host_names;
  // The maker's web domain: its addresses become MAKER_URL_MARK.
  std::string maker_domain;
  // Every secret the program holds (tokens, device passwords and passcodes).
  std::vector<std::string> secrets;
};

class Redactor {
 public:
  explicit Redactor(RedactionTerms terms);

  // `text` with, in this order: the known secrets (and their percent-encoded and
  // JSON-escaped forms); the user and host names (any letter case, on word
  // boundaries); profile paths ("X:\Users\name", "/home/name", "/Users/name"); the
  // maker's addresses; the user information of any address; the values that a secret's
  // name (is_secret_name) or a scheme word announces, as redact_credentials masks them.
  std::string _redact(std::string_view text) const;

  const RedactionTerms& terms() const { return terms_; }

 private:
  struct Matchers;
  // Every rule in turn, on one line or more.
  std::string redact_line(std::string_view text) const;

  RedactionTerms terms_;
  std::shared_ptr<const Matchers> matchers_;
};

// `text` without the credentials the diagnostic archive hides whatever the machine:
// the user information of addresses, and the value after every secret's name
// (is_secret_name: "api_key", "mot de passe", "비밀번호" ...) in any notation
// (`name=value` as in a query, `name: value` as a header line, `"name": "value"`, a list's
// next item `["password", "…"]`), what follows a scheme word (`Authorization: Bearer …`,
// `["Authorization", "Bearer", "…"]`, a text that opens with one, "Bearer" anywhere). A
// short name alone is prose before " : " ("la session : fermée"). What every reader
// error quoting a value and every log line go through before they are shown or written.
std::string redact_credentials(std::string_view text);

}  // namespace tvx
