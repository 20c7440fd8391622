#include "diagnostics/redaction.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#ifndef TVX_MAKER_DOMAIN
#define TVX_MAKER_DOMAIN ""
#endif

namespace tvx::diagnostics {
namespace {

using Text = std::string_view;
constexpr std::size_t npos = std::string_view::npos;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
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
bool is_key_char(char c) { return is_alpha(c) || is_digit(c) || c == '_' || c == '-' || c == '.'; }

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

// The next place of `lowered` in `text` from `from`, in any ASCII letter case.
std::size_t find_any_case(Text text, Text lowered, std::size_t from) {
  const char first_lower = lowered.front();
  const char first_upper = upper(first_lower);
  while (from < text.size()) {
    const char* base = text.data() + from;
    const std::size_t left = text.size() - from;
    const void* a = std::memchr(base, first_lower, left);
    const void* b = first_upper == first_lower ? nullptr : std::memchr(base, first_upper, left);
    const char* hit = static_cast<const char*>(!a ? b : !b ? a : std::min(a, b));
    if (!hit) return npos;
    const std::size_t at = static_cast<std::size_t>(hit - text.data());
    if (equals_lowered(text, at, lowered)) return at;
    from = at + 1;
  }
  return npos;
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

// Every whole-word place of one of `names` (lower case, longest first), any letter case.
bool replace_names(Text in, std::string& out, const std::vector<std::string>& names, Text mark) {
  if (names.empty()) return false;
  std::string current;
  std::string next;
  bool changed = false;
  Text text = in;
  for (const std::string& name : names) {
    Rewrite rewrite{text, next};
    for (std::size_t at = find_any_case(text, name, 0); at != npos; at = find_any_case(text, name, at)) {
      const std::size_t end = at + name.size();
      if (on_boundaries(text, at, end)) {
        rewrite.replace(at, end, mark);
        at = end;
      } else {
        at += 1;
      }
    }
    if (rewrite.finish()) {
      current.swap(next);
      text = current;
      changed = true;
    }
  }
  if (changed) out = std::move(current);
  return changed;
}

// Each place of a secret (every form, longest first): anywhere, or on word boundaries
// for a short one.
bool replace_secrets(Text in, std::string& out, const std::vector<std::string>& secrets) {
  std::string current;
  std::string next;
  bool changed = false;
  Text text = in;
  for (const std::string& secret : secrets) {
    const bool whole_words = secret.size() < MIN_ANYWHERE_SECRET;
    Rewrite rewrite{text, next};
    for (std::size_t at = text.find(secret); at != npos; at = text.find(secret, at)) {
      const std::size_t end = at + secret.size();
      if (!whole_words || on_boundaries(text, at, end)) {
        rewrite.replace(at, end, SECRET_MARK);
        at = end;
      } else {
        at += 1;
      }
    }
    if (rewrite.finish()) {
      current.swap(next);
      text = current;
      changed = true;
    }
  }
  if (changed) out = std::move(current);
  return changed;
}

std::size_t run_end(Text text, std::size_t from) {
  while (from < text.size() && !ends_run(text[from])) ++from;
  return from;
}

// A letter, ":\Users\", then the name up to a separator, a blank, a quote or the line end.
bool replace_windows_profiles(Text in, std::string& out) {
  constexpr Text marker = ":\\Users\\";
  Rewrite rewrite{in, out};
  for (std::size_t at = in.find(marker); at != npos; at = in.find(marker, at + 1)) {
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
  for (std::size_t at = in.find(prefix); at != npos;) {
    const std::size_t name = at + prefix.size();
    const std::size_t end = run_end(in, name);
    rewrite.replace(name, end, USER_MARK);
    // The separator that ended the name may begin the next prefix ("/home/a/home/b").
    at = in.find(prefix, end);
  }
  return rewrite.finish();
}

// Where an address's run of characters ends: a blank, a quote or the line end.
std::size_t address_end(Text text, std::size_t from) {
  while (from < text.size() && !is_space(text[from]) && !is_quote(text[from])) ++from;
  return from;
}

// "http://" or "https://" and the run after it, when the run holds the maker's domain.
bool replace_maker_urls(Text in, std::string& out, Text domain) {
  if (domain.empty()) return false;
  Rewrite rewrite{in, out};
  std::size_t from = 0;
  for (std::size_t sep = in.find("://"); sep != npos; sep = in.find("://", from)) {
    from = sep + 3;
    std::size_t begin = npos;
    if (sep >= 5 && in.substr(sep - 5, 5) == "https") begin = sep - 5;
    else if (sep >= 4 && in.substr(sep - 4, 4) == "http") begin = sep - 4;
    if (begin == npos || begin < rewrite.done) continue;
    const std::size_t end = address_end(in, sep + 3);
    if (in.substr(sep + 3, end - sep - 3).find(domain) == npos) continue;
    rewrite.replace(begin, end, MAKER_URL_MARK);
    from = end;
  }
  return rewrite.finish();
}

// "scheme://user[:password]@" becomes "scheme://***@". The authority ends at a slash, a
// backslash, a blank, a quote or an angle bracket; its last "@" ends the user information.
bool replace_user_info(Text in, std::string& out) {
  Rewrite rewrite{in, out};
  std::size_t from = 0;
  for (std::size_t sep = in.find("://"); sep != npos; sep = in.find("://", from)) {
    from = sep + 3;
    std::size_t scheme = sep;
    while (scheme > 0 && is_scheme_char(in[scheme - 1])) --scheme;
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

constexpr std::array<Text, 5> SECRET_KEYS{"token", "password", "passcode", "secret", "authorization"};
constexpr std::array<Text, 4> AUTH_SCHEMES{"bearer", "basic", "digest", "negotiate"};

bool starts_key(char c) {
  const char l = lower(c);
  return l == 't' || l == 'p' || l == 's' || l == 'a';
}

std::size_t keyword_at(Text text, std::size_t at) {
  for (const Text key : SECRET_KEYS) {
    if (equals_lowered(text, at, key)) return key.size();
  }
  return 0;
}

// Where a bare value ends.
bool ends_bare(char c) {
  return is_space(c) || is_quote(c) || c == ',' || c == ';' || c == '&' || c == ')' || c == '}' || c == ']' ||
         c == '<' || c == '>';
}

struct ValueSpan {
  std::size_t begin = npos;
  std::size_t end = npos;
};

// The value after a key that ends at `key_end`, when a separator follows it.
ValueSpan value_after_key(Text text, std::size_t key_end) {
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
  while (j < n && is_blank(text[j])) ++j;
  if (j >= n) return {};
  const char sep = text[j];
  if (sep == ':') {
    if (j + 1 < n && (text[j + 1] == '/' || text[j + 1] == ':')) return {};  // an address, a scope
  } else if (sep != '=' && !(sep == ',' && quoted_key)) {
    return {};
  }
  ++j;
  while (j < n && is_blank(text[j])) ++j;
  if (j >= n || text[j] == '\n' || text[j] == '\r') return {};
  if (sep == ',' && !(text[j] == '"' || text[j] == '\'' || (text[j] == '\\' && j + 1 < n && text[j + 1] == '"'))) {
    return {};
  }
  const auto line_end = [&](std::size_t from) {
    while (from < n && text[from] != '\n') ++from;
    return from;
  };
  if (text[j] == '\\' && j + 1 < n && text[j + 1] == '"') {
    const std::size_t begin = j + 2;
    const std::size_t close = text.find("\\\"", begin);
    const std::size_t end = std::min(close == npos ? n : close, line_end(begin));
    return {begin, end};
  }
  if (text[j] == '"') {
    std::size_t k = j + 1;
    while (k < n && text[k] != '"' && text[k] != '\n') k += (text[k] == '\\' && k + 1 < n && text[k + 1] != '\n') ? 2 : 1;
    return {j + 1, std::min(k, n)};
  }
  if (text[j] == '\'') {
    std::size_t k = j + 1;
    while (k < n && text[k] != '\'' && text[k] != '\n') ++k;
    return {j + 1, k};
  }
  std::size_t k = j;
  while (k < n && !ends_bare(text[k])) ++k;
  // "Authorization: Bearer <credentials>": the scheme stays, what follows it goes.
  const Text word = text.substr(j, k - j);
  for (const Text scheme : AUTH_SCHEMES) {
    if (word.size() == scheme.size() && equals_lowered(text, j, scheme)) {
      std::size_t v = k;
      while (v < n && is_blank(text[v])) ++v;
      if (v == k || v >= n || text[v] == '\n') break;
      std::size_t e = v;
      while (e < n && !ends_bare(text[e])) ++e;
      return {v, e};
    }
  }
  return {j, k};
}

bool replace_key_values(Text in, std::string& out) {
  Rewrite rewrite{in, out};
  const std::size_t n = in.size();
  std::size_t i = 0;
  while (i < n) {
    if (!starts_key(in[i])) {
      ++i;
      continue;
    }
    const std::size_t length = keyword_at(in, i);
    if (length == 0) {
      ++i;
      continue;
    }
    std::size_t key_end = i + length;
    while (key_end < n && is_key_char(in[key_end])) ++key_end;
    const ValueSpan value = value_after_key(in, key_end);
    if (value.begin == npos || value.end <= value.begin ||
        in.substr(value.begin, value.end - value.begin) == SECRET_MARK) {
      i = key_end;
      continue;
    }
    rewrite.replace(value.begin, value.end, SECRET_MARK);
    i = value.end;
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

Redactor::Redactor(RedactionTerms terms)
    : terms_(std::move(terms)),
      user_names_(usable_names(terms_.user_names)),
      host_names_(usable_names(terms_.host_names)),
      secrets_(secret_forms(terms_.secrets)) {}

std::string Redactor::_redact(std::string_view text) const {
  std::string current(text);
  std::string next;
  const auto apply = [&](bool changed) {
    if (changed) current.swap(next);
  };
  // The secrets first: a later rule could cut one apart (a password holding the user
  // name) and leave the rest of it behind.
  apply(replace_secrets(current, next, secrets_));
  apply(replace_names(current, next, user_names_, USER_MARK));
  apply(replace_windows_profiles(current, next));
  apply(replace_path_names(current, next, "/home/"));
  apply(replace_path_names(current, next, "/Users/"));
  apply(replace_maker_urls(current, next, terms_.maker_domain));
  apply(replace_user_info(current, next));
  apply(replace_key_values(current, next));
  apply(replace_names(current, next, host_names_, HOST_MARK));
  return current;
}

RedactionTerms machine_redaction_terms(std::vector<std::string> secrets) {
  RedactionTerms terms;
  terms.user_names.push_back(QFileInfo(QDir::homePath()).fileName().toStdString());
  if (const passwd* entry = getpwuid(getuid())) {
    if (entry->pw_name) terms.user_names.emplace_back(entry->pw_name);
    if (entry->pw_gecos) {
      std::string full = entry->pw_gecos;
      full = full.substr(0, full.find(','));
      terms.user_names.push_back(full);
    }
  }
  if (const char* user = std::getenv("USER")) terms.user_names.emplace_back(user);
  terms.host_names.push_back(QSysInfo::machineHostName().toStdString());
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) {
    const std::string name = host;
    terms.host_names.push_back(name);
    terms.host_names.push_back(name.substr(0, name.find('.')));
  }
  terms.maker_domain = TVX_MAKER_DOMAIN;
  terms.secrets = std::move(secrets);
  return terms;
}

}  // namespace tvx::diagnostics
