#include "core/redaction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/models/json_values.h"
#include "core/secret_names.h"

namespace tvx {
namespace {

using Text = std::string_view;
constexpr std::size_t npos = std::string_view::npos;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// A byte of a word: letters, digits, the underscore and every byte of a non-ASCII character.
bool is_word(char c) { return is_alpha(c) || is_digit(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_quote(char c) { return c == '"' || c == '\''; }
// Where a name in a path or an address run ends.
bool ends_run(char c) { return c == '\\' || c == '/' || is_space(c) || is_quote(c); }
bool is_scheme_char(char c) { return is_alpha(c) || is_digit(c) || c == '+' || c == '-' || c == '.'; }

bool on_boundaries(Text text, std::size_t begin, std::size_t end) {
  return (begin == 0 || !is_word(text[begin - 1])) && (end == text.size() || !is_word(text[end]));
}

bool equals_lowered(Text text, std::size_t at, Text lowered) {
  if (at + lowered.size() > text.size()) return false;
  for (std::size_t i = 0; i < lowered.size(); ++i) {
    if (lower(text[at + i]) != lowered[i]) return false;
  }
  return true;
}

// Appends what lies between the last change and `at`, then `mark`.
struct Rewrite {
  Text in;
  std::string& out;
  std::size_t done = 0;
  bool changed = false;

  void replace(std::size_t begin, std::size_t end, Text mark) {
    if (!changed) {
      out.clear();
      out.reserve(in.size() + 64);
      changed = true;
    }
    out.append(in.substr(done, begin - done));
    out.append(mark);
    done = end;
  }
  bool finish() {
    if (changed) out.append(in.substr(done));
    return changed;
  }
};

// Finds many terms in one pass: a table of the terms' first two bytes tells at a
// glance whether a place can start one, so that each byte of the text costs one look.
class TermMatcher {
 public:
  struct Term {
    std::string text;  // lower case when the letter case does not count
    bool any_case = false;
    int mark = 0;  // which mark replaces it
  };

  TermMatcher(const std::vector<std::string>& terms, bool any_case) : TermMatcher(as_terms(terms, any_case)) {}

  explicit TermMatcher(std::vector<Term> terms) : terms_(std::move(terms)) {
    const bool folds = std::any_of(terms_.begin(), terms_.end(), [](const Term& t) { return t.any_case; });
    for (int c = 0; c < 256; ++c) fold_[c] = static_cast<unsigned char>(folds ? lower(static_cast<char>(c)) : c);
    for (std::size_t t = 0; t < terms_.size(); ++t) {
      const std::string& term = terms_[t].text;
      if (term.empty()) continue;
      const unsigned char first = fold_[static_cast<unsigned char>(term[0])];
      if (term.size() == 1) {
        // Any byte may follow a term of one byte.
        for (std::uint32_t second = 0; second < 256; ++second) set_pair(static_cast<std::uint32_t>(first) << 8 | second);
        singles_.emplace_back(first, t);
      } else {
        const std::uint32_t k = static_cast<std::uint32_t>(first) << 8 | fold_[static_cast<unsigned char>(term[1])];
        set_pair(k);
        buckets_.emplace_back(k, t);
      }
    }
    // Longest first at a place, in the order of the terms otherwise.
    std::stable_sort(buckets_.begin(), buckets_.end(), [&](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first < b.first;
      return terms_[a.second].text.size() > terms_[b.second].text.size();
    });
  }

  bool empty() const { return buckets_.empty() && singles_.empty(); }

  // The first place from `from` on where a term may start (`size` when none): the
  // pair of bytes at each place, looked up in the table.
  std::size_t next_candidate(const unsigned char* text, std::size_t from, std::size_t size) const {
    if (from >= size) return size;
    std::uint32_t k = fold_[text[from]];
    for (std::size_t i = from + 1; i < size; ++i) {
      k = ((k << 8) | fold_[text[i]]) & 0xFFFFu;
      if (pair_bit(k)) return i - 1;
    }
    return pair_bit((k << 8) & 0xFFFFu) ? size - 1 : size;
  }

  // The term that starts at `at`, longest first, for which `accept` holds; npos when none.
  template <class Accept>
  std::size_t term_at(Text text, std::size_t at, const Accept& accept) const {
    const auto first = fold_[static_cast<unsigned char>(text[at])];
    const auto second = at + 1 < text.size() ? fold_[static_cast<unsigned char>(text[at + 1])] : 0;
    const std::uint32_t k = static_cast<std::uint32_t>(first) << 8 | second;
    auto it = std::lower_bound(buckets_.begin(), buckets_.end(), std::make_pair(k, std::size_t{0}));
    for (; it != buckets_.end() && it->first == k; ++it) {
      const Term& term = terms_[it->second];
      if (matches(text, at, term) && accept(text, at, at + term.text.size())) return it->second;
    }
    for (const auto& [byte, index] : singles_) {
      if (byte == first && matches(text, at, terms_[index]) && accept(text, at, at + 1)) return index;
    }
    return npos;
  }

  const std::string& term(std::size_t index) const { return terms_[index].text; }
  int mark(std::size_t index) const { return terms_[index].mark; }

 private:
  bool pair_bit(std::uint32_t k) const { return ((pairs_[k >> 6] >> (k & 63)) & 1u) != 0; }
  void set_pair(std::uint32_t k) { pairs_[k >> 6] |= std::uint64_t{1} << (k & 63); }
  static std::vector<Term> as_terms(const std::vector<std::string>& texts, bool any_case) {
    std::vector<Term> terms;
    for (const std::string& text : texts) terms.push_back({text, any_case});
    return terms;
  }
  static bool matches(Text text, std::size_t at, const Term& term) {
    if (at + term.text.size() > text.size()) return false;
    if (!term.any_case) return text.compare(at, term.text.size(), term.text) == 0;
    return equals_lowered(text, at, term.text);
  }

  std::vector<Term> terms_;
  std::array<std::uint64_t, 1024> pairs_{};  // one bit per pair of first bytes
  std::array<unsigned char, 256> fold_{};    // lower case when the letter case does not count
  std::vector<std::pair<std::uint32_t, std::size_t>> buckets_;  // (first two bytes, term), sorted
  std::vector<std::pair<unsigned char, std::size_t>> singles_;  // (byte, term) of one-byte terms
};

// Every place of a term, left to right, the longest at a place, where `accept` holds.
template <class Accept>
bool replace_terms(Text in, std::string& out, const TermMatcher& matcher, std::initializer_list<Text> marks,
                   const Accept& accept) {
  if (matcher.empty()) return false;
  Rewrite rewrite{in, out};
  const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
  const std::size_t size = in.size();
  for (std::size_t at = 0; at < size;) {
    at = matcher.next_candidate(bytes, at, size);
    if (at >= size) break;
    const std::size_t found = matcher.term_at(in, at, accept);
    if (found == npos) {
      ++at;
      continue;
    }
    const std::size_t end = at + matcher.term(found).size();
    rewrite.replace(at, end, marks.begin()[matcher.mark(found)]);
    at = end;
  }
  return rewrite.finish();
}

// The next place of `needle` from `from` (glibc's memmem: far quicker than a search on
// the needle's first byte when that byte is a common one, as ':' and '/' are in logs).
std::size_t find_text(Text text, Text needle, std::size_t from) {
  if (from >= text.size()) return npos;
  const void* hit = ::memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
  return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : npos;
}

std::size_t run_end(Text text, std::size_t from) {
  while (from < text.size() && !ends_run(text[from])) ++from;
  return from;
}

// A letter, ":\Users\", then the name up to a separator, a blank, a quote or the line end.
bool replace_windows_profiles(Text in, std::string& out) {
  constexpr Text marker = ":\\Users\\";
  Rewrite rewrite{in, out};
  for (std::size_t at = find_text(in, marker, 0); at != npos; at = find_text(in, marker, at + 1)) {
    if (at == 0 || !is_alpha(in[at - 1])) continue;
    const std::size_t name = at + marker.size();
    const std::size_t end = run_end(in, name);
    rewrite.replace(name, end, USER_MARK);
    at = end - 1;
  }
  return rewrite.finish();
}

// `prefix` ("/home/", "/Users/") then the name up to a separator, a blank, a quote or the line end.
bool replace_path_names(Text in, std::string& out, Text prefix) {
  Rewrite rewrite{in, out};
  for (std::size_t at = find_text(in, prefix, 0); at != npos;) {
    const std::size_t name = at + prefix.size();
    const std::size_t end = run_end(in, name);
    rewrite.replace(name, end, USER_MARK);
    // The separator that ended the name may begin the next prefix ("/home/a/home/b").
    at = find_text(in, prefix, end);
  }
  return rewrite.finish();
}

// Where an address's run of characters ends: a blank, a quote or the line end.
std::size_t address_end(Text text, std::size_t from) {
  while (from < text.size() && !is_space(text[from]) && !is_quote(text[from])) ++from;
  return from;
}

// At each "://": "http://" or "https://" and the run after it, when the run holds the
// maker's domain, become MAKER_URL_MARK; else "scheme://user[:password]@" becomes
// "scheme://***@" (the authority ends at a slash, a backslash, a blank, a quote or an
// angle bracket; its last "@" ends the user information). One pass gives what the two
// rules one after the other give: a maker's address is replaced to the end of its run.
bool replace_addresses(Text in, std::string& out, Text domain) {
  Rewrite rewrite{in, out};
  std::size_t from = 0;
  for (std::size_t sep = find_text(in, "://", 0); sep != npos; sep = find_text(in, "://", from)) {
    from = sep + 3;
    if (!domain.empty()) {
      std::size_t begin = npos;
      if (sep >= 5 && in.substr(sep - 5, 5) == "https") begin = sep - 5;
      else if (sep >= 4 && in.substr(sep - 4, 4) == "http") begin = sep - 4;
      if (begin != npos && begin >= rewrite.done) {
        const std::size_t end = address_end(in, sep + 3);
        if (in.substr(sep + 3, end - sep - 3).find(domain) != npos) {
          rewrite.replace(begin, end, MAKER_URL_MARK);
          from = end;
          continue;
        }
      }
    }
    std::size_t scheme = sep;
    while (scheme > rewrite.done && is_scheme_char(in[scheme - 1])) --scheme;
    while (scheme < sep && !is_alpha(in[scheme])) ++scheme;
    if (scheme == sep) continue;
    const std::size_t begin = sep + 3;
    std::size_t at = npos;
    for (std::size_t i = begin; i < in.size(); ++i) {
      const char c = in[i];
      if (c == '/' || c == '\\' || is_space(c) || is_quote(c) || c == '<' || c == '>') break;
      if (c == '@') at = i;
    }
    if (at == npos || at == begin || in.substr(begin, at - begin) == SECRET_MARK) continue;
    rewrite.replace(begin, at, SECRET_MARK);
    from = at + 1;
  }
  return rewrite.finish();
}

// The cues of every secret's name, in any letter case: where a name may stand.
const TermMatcher& name_cues() {
  // Never destroyed: a thread may log while the process's statics are destroyed.
  static const TermMatcher& cues = *new const TermMatcher(secret_name_cues(), true);
  return cues;
}

// A byte of a name: letters, digits, "_", "-", ".", a percent escape's "%" and every
// byte of a non-ASCII character.
bool is_name_char(char c) {
  return is_alpha(c) || is_digit(c) || c == '_' || c == '-' || c == '.' || c == '%' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Where a bare value ends.
bool ends_bare(char c) {
  return is_space(c) || is_quote(c) || c == ',' || c == ';' || c == '&' || c == ')' || c == '}' || c == ']' ||
         c == '<' || c == '>';
}

struct ValueSpan {
  std::size_t begin = npos;
  std::size_t end = npos;
  bool quoted = false;  // between quotes, which stay
  std::size_t after = npos;  // past its closing quote, when quoted
};

std::size_t line_end(Text text, std::size_t from) {
  while (from < text.size() && text[from] != '\n') ++from;
  return from;
}

// The quoted value that opens at `j` ("…", \"…\" or '…'), up to its closing quote or
// the line end; none when no quote opens there.
ValueSpan quoted_at(Text text, std::size_t j) {
  const std::size_t n = text.size();
  if (j >= n) return {};
  if (text[j] == '\\' && j + 1 < n && text[j + 1] == '"') {
    const std::size_t begin = j + 2;
    const std::size_t close = text.find("\\\"", begin);
    // The line's end looked for before the close only: a line of many such values
    // is read once, not once for each of them.
    const std::size_t end = line_end(text.substr(0, close == npos ? n : close), begin);
    return {begin, end, true, end < n && end == close ? end + 2 : end};
  }
  if (text[j] == '"') {
    std::size_t k = j + 1;
    while (k < n && text[k] != '"' && text[k] != '\n') k += (text[k] == '\\' && k + 1 < n && text[k + 1] != '\n') ? 2 : 1;
    k = std::min(k, n);
    return {j + 1, k, true, k < n && text[k] == '"' ? k + 1 : k};
  }
  if (text[j] == '\'') {
    std::size_t k = j + 1;
    while (k < n && text[k] != '\'' && text[k] != '\n') ++k;
    return {j + 1, k, true, k < n && text[k] == '\'' ? k + 1 : k};
  }
  return {};
}

std::size_t bare_end(Text text, std::size_t from) {
  while (from < text.size() && !ends_bare(text[from])) ++from;
  return from;
}

// The credential after a scheme word that ends at `at` ("Bearer <credential>"): the
// bare run after the blanks; none when no blank or nothing follows.
ValueSpan after_scheme(Text text, std::size_t at) {
  std::size_t v = at;
  while (v < text.size() && is_blank(text[v])) ++v;
  if (v == at || v >= text.size() || text[v] == '\n') return {};
  const std::size_t e = bare_end(text, v);
  if (e == v) return {};
  return {v, e};
}

// The list item after the one that ends at `at` (past its closing quote): a quoted text,
// or a bare number or word; none when no "," follows.
ValueSpan next_item(Text text, std::size_t at) {
  const std::size_t n = text.size();
  std::size_t j = at;
  while (j < n && is_blank(text[j])) ++j;
  if (j >= n || text[j] != ',') return {};
  ++j;
  while (j < n && is_blank(text[j])) ++j;
  if (j >= n || text[j] == '\n') return {};
  if (const ValueSpan quoted = quoted_at(text, j); quoted.begin != npos) return quoted;
  const std::size_t e = bare_end(text, j);
  if (e == j) return {};
  return {j, e};
}

bool is_scheme_at(Text text, const ValueSpan& span) {
  return span.begin != npos && is_auth_scheme(text.substr(span.begin, span.end - span.begin));
}

// The value after a secret's name that ends at `key_end`, when a separator follows it:
// "name=value", "name: value", "\"name\": \"value\"", a list's next item
// ["name", "value"]; after a scheme word ("Bearer <credential>", ["Authorization",
// "Bearer", "<credential>"]), what follows it. A short name alone is a word of prose
// before " : " (a blank, then the colon, as French writes it) unless it is quoted.
ValueSpan value_after_key(Text text, std::size_t key_end, bool lone_short_name) {
  const std::size_t n = text.size();
  std::size_t j = key_end;
  bool quoted_key = false;
  if (j + 1 < n && text[j] == '\\' && text[j + 1] == '"') {
    j += 2;
    quoted_key = true;
  } else if (j < n && is_quote(text[j])) {
    j += 1;
    quoted_key = true;
  }
  const std::size_t before_blanks = j;
  while (j < n && is_blank(text[j])) ++j;
  if (j >= n) return {};
  const char sep = text[j];
  if (sep == ':') {
    if (j + 1 < n && (text[j + 1] == '/' || text[j + 1] == ':')) return {};  // an address, a scope
    if (lone_short_name && !quoted_key && j != before_blanks) return {};
  } else if (sep == ',' && quoted_key) {
    // The next item of a list.
    const ValueSpan item = next_item(text, before_blanks);
    if (item.begin == npos || (!item.quoted && !is_digit(text[item.begin]) && text[item.begin] != '-')) return {};
    if (item.quoted && is_scheme_at(text, item)) return next_item(text, item.after);
    return item;
  } else if (sep != '=') {
    return {};
  }
  ++j;
  while (j < n && is_blank(text[j])) ++j;
  if (j >= n || text[j] == '\n' || text[j] == '\r') return {};
  if (const ValueSpan quoted = quoted_at(text, j); quoted.begin != npos) return quoted;
  // A reader's error tells the value under a secret's name by its kind alone: no value.
  if (opens_with_description(text.substr(j))) return {};
  const std::size_t k = bare_end(text, j);
  // "Authorization: Bearer <credentials>": the scheme stays, what follows it goes.
  if (is_auth_scheme(text.substr(j, k - j))) {
    const ValueSpan credential = after_scheme(text, k);
    if (credential.begin != npos) return credential;
  }
  return {j, k};
}

bool is_mark(Text text, const ValueSpan& value) {
  return text.substr(value.begin, value.end - value.begin) == SECRET_MARK;
}

// Whether a value's separator (":", "=", or "," after a quoted name) follows a name that
// ends at `at`: the cheap look before the name is judged.
bool separator_follows(Text text, std::size_t at) {
  const std::size_t n = text.size();
  if (at + 1 < n && text[at] == '\\' && text[at + 1] == '"') at += 2;
  else if (at < n && is_quote(text[at])) ++at;
  while (at < n && is_blank(text[at])) ++at;
  return at < n && (text[at] == ':' || text[at] == '=' || text[at] == ',');
}

// Every value that a secret's name or a scheme word announces, as SECRET_MARK.
bool replace_key_values(Text in, std::string& out) {
  const TermMatcher& cues = name_cues();
  const auto any = [](Text, std::size_t, std::size_t) { return true; };
  const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
  Rewrite rewrite{in, out};
  const std::size_t n = in.size();
  std::size_t i = 0;
  const auto mask = [&](const ValueSpan& value, std::size_t next) {
    if (value.begin == npos || value.end <= value.begin || value.begin < rewrite.done || is_mark(in, value)) {
      i = next;
      return;
    }
    rewrite.replace(value.begin, value.end, SECRET_MARK);
    i = std::max(next, value.end);
  };
  while (i < n) {
    i = cues.next_candidate(bytes, i, n);
    if (i >= n) break;
    if (cues.term_at(in, i, any) == npos) {
      ++i;
      continue;
    }
    // The whole name the cue stands in, judged whole: "api_key" is a secret's,
    // "keyboard" is not.
    std::size_t begin = i;
    while (begin > rewrite.done && is_name_char(in[begin - 1])) --begin;
    std::size_t end = i;
    while (end < n && is_name_char(in[end])) ++end;
    const Text word = in.substr(begin, end - begin);
    // Most cues stand in words of prose that nothing follows as a value does: judged
    // only where a separator follows.
    if (!separator_follows(in, end) && !is_auth_scheme(word)) {
      i = end;
      continue;
    }
    std::size_t from = begin;
    ValueSpan value;
    if (is_secret_name(word)) value = value_after_key(in, end, is_lone_short_name(word));
    // A name of several words: "mot de passe", "code d'appairage", and "code de session",
    // whose last word alone is prose before " : ".
    for (int words = 0; value.begin == npos && words < 2; ++words) {
      if (from < 2 || !(is_blank(in[from - 1]) || in[from - 1] == '\'') || !is_name_char(in[from - 2]) ||
          from - 1 <= rewrite.done) {
        break;
      }
      std::size_t w = from - 1;
      while (w > rewrite.done && is_name_char(in[w - 1])) --w;
      from = w;
      const Text name = in.substr(from, end - from);
      if (is_secret_name(name)) value = value_after_key(in, end, is_lone_short_name(name));
    }
    if (value.begin != npos) {
      mask(value, end);
      continue;
    }
    if (is_auth_scheme(word)) {
      // A scheme word that opens a text or a list item, or "Bearer" anywhere.
      const bool opens = begin == 0 || is_quote(in[begin - 1]) || in[begin - 1] == '(' || in[begin - 1] == '[' ||
                         (begin >= 2 && in[begin - 2] == ':' && is_blank(in[begin - 1]));
      const bool quoted = begin > 0 && is_quote(in[begin - 1]) && end < n && in[end] == in[begin - 1];
      if (quoted) {
        mask(next_item(in, end + 1), end);
        continue;
      }
      if (opens || equals_lowered(in, begin, "bearer")) {
        mask(after_scheme(in, end), end);
        continue;
      }
    }
    i = end;
  }
  return rewrite.finish();
}

std::vector<std::string> usable_names(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& name : names) {
    if (name.size() < MIN_NAME_LENGTH || name.find('\n') != std::string::npos) continue;
    std::string lowered = name;
    for (char& c : lowered) c = lower(c);
    if (std::find(out.begin(), out.end(), lowered) == out.end()) out.push_back(std::move(lowered));
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return out;
}

std::string percent_encoded(Text text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    if (is_alpha(c) || is_digit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += HEX[byte >> 4];
      out += HEX[byte & 0xF];
    }
  }
  return out;
}

std::string json_escaped(Text text) {
  std::string out;
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char HEX[] = "0123456789abcdef";
      out += "\\u00";
      out += HEX[(c >> 4) & 0xF];
      out += HEX[c & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> secret_forms(const std::vector<std::string>& secrets) {
  std::vector<std::string> out;
  const auto add = [&](std::string form) {
    if (form.empty() || form.find('\n') != std::string::npos) return;
    if (std::find(out.begin(), out.end(), form) == out.end()) out.push_back(std::move(form));
  };
  for (const std::string& secret : secrets) {
    add(secret);
    add(percent_encoded(secret));
    std::string lower_hex = percent_encoded(secret);
    for (std::size_t i = 0; i + 2 < lower_hex.size(); ++i) {
      if (lower_hex[i] == '%') {
        lower_hex[i + 1] = lower(lower_hex[i + 1]);
        lower_hex[i + 2] = lower(lower_hex[i + 2]);
      }
    }
    add(std::move(lower_hex));
    add(json_escaped(secret));
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return out;
}

}  // namespace

struct Redactor::Matchers {
  TermMatcher secrets;
  TermMatcher names;  // the user's (USER_MARK) and the host's (HOST_MARK)
  // Whatever can start a change by any rule: a line holding none is left as it is.
  TermMatcher triggers;
};

namespace {

TermMatcher trigger_matcher(const std::vector<std::string>& secrets, const std::vector<std::string>& user_names,
                            const std::vector<std::string>& host_names) {
  std::vector<TermMatcher::Term> triggers;
  for (const std::string& secret : secrets) triggers.push_back({secret, false});
  for (const std::string& name : user_names) triggers.push_back({name, true});
  for (const std::string& name : host_names) triggers.push_back({name, true});
  for (const std::string& cue : secret_name_cues()) triggers.push_back({cue, true});
  for (const Text marker : {Text(":\\Users\\"), Text("/home/"), Text("/Users/"), Text("://")}) {
    triggers.push_back({std::string(marker), false});
  }
  return TermMatcher(std::move(triggers));
}

}  // namespace

Redactor::Redactor(RedactionTerms terms) : terms_(std::move(terms)) {
  std::vector<std::string> secrets = secret_forms(terms_.secrets);
  std::vector<std::string> user_names = usable_names(terms_.user_names);
  std::vector<std::string> host_names = usable_names(terms_.host_names);
  TermMatcher triggers = trigger_matcher(secrets, user_names, host_names);
  std::vector<TermMatcher::Term> names;
  for (const std::string& name : user_names) names.push_back({name, true, 0});
  for (const std::string& name : host_names) names.push_back({name, true, 1});
  matchers_ = std::make_shared<const Matchers>(
      Matchers{TermMatcher(secrets, false), TermMatcher(std::move(names)), std::move(triggers)});
}

std::string Redactor::_redact(std::string_view text) const {
  // Most lines hold nothing to hide: one look at each byte finds the lines that may,
  // and only those go through the rules (which never reach past a line feed).
  const TermMatcher& triggers = matchers_->triggers;
  const auto any = [](Text, std::size_t, std::size_t) { return true; };
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::string out;
  std::size_t done = 0;  // copied or redacted up to here
  std::size_t block = 0, block_end = 0;  // lines found to redact, not yet redacted
  const auto flush = [&] {
    if (block_end == block) return;
    if (out.empty()) out.reserve(size + 64);
    out.append(text.substr(done, block - done));
    out.append(redact_line(text.substr(block, block_end - block)));
    done = block_end;
  };
  for (std::size_t at = 0; at < size;) {
    at = triggers.next_candidate(bytes, at, size);
    if (at >= size) break;
    if (triggers.term_at(text, at, any) == npos) {
      ++at;
      continue;
    }
    const void* before = at > block_end ? ::memrchr(text.data() + block_end, '\n', at - block_end) : nullptr;
    const std::size_t line =
        before ? static_cast<std::size_t>(static_cast<const char*>(before) - text.data()) + 1 : block_end;
    const void* after = ::memchr(text.data() + at, '\n', size - at);
    const std::size_t end = after ? static_cast<std::size_t>(static_cast<const char*>(after) - text.data()) + 1 : size;
    // Lines one after the other go through the rules together.
    if (line != block_end) {
      flush();
      block = line;
    }
    block_end = at = end;
  }
  flush();
  if (done == 0 && out.empty()) return std::string(text);
  out.append(text.substr(done));
  return out;
}

std::string Redactor::redact_line(std::string_view text) const {
  std::string current(text);
  std::string next;
  const auto apply = [&](bool changed) {
    if (changed) current.swap(next);
  };
  // The secrets first: a later rule could cut one apart (a password holding the user
  // name) and leave the rest of it behind.
  const Matchers& m = *matchers_;
  apply(replace_terms(current, next, m.secrets, {SECRET_MARK}, [](Text in, std::size_t begin, std::size_t end) {
    return end - begin >= MIN_ANYWHERE_SECRET || on_boundaries(in, begin, end);
  }));
  const auto whole_words = [](Text in, std::size_t begin, std::size_t end) { return on_boundaries(in, begin, end); };
  // User and host names in one pass: a name is a whole word, in any letter case.
  apply(replace_terms(current, next, m.names, {USER_MARK, HOST_MARK}, whole_words));
  apply(replace_windows_profiles(current, next));
  apply(replace_path_names(current, next, "/home/"));
  apply(replace_path_names(current, next, "/Users/"));
  apply(replace_addresses(current, next, terms_.maker_domain));
  apply(replace_key_values(current, next));
  return current;
}

std::string redact_credentials(std::string_view text) {
  // Rule by rule on the whole text: none of them reaches past a line feed.
  std::string current(text);
  std::string next;
  if (replace_addresses(current, next, {})) current.swap(next);
  if (replace_key_values(current, next)) current.swap(next);
  return current;
}

}  // namespace tvx
