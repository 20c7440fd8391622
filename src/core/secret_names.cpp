#include "core/secret_names.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tvx {
namespace {

using Text = std::string_view;

// Names a token may be: the secret's name itself. The longer ones also end a word
// made of several ("mypassword", "accesstoken"); the others only stand whole.
constexpr std::array<Text, 21> ENDING_NAMES{
    "password",   "passwd",     "passcode",     "passphrase",    "passwort", "kennwort", "motdepasse",
    "contraseña", "contrasena", "palavrapasse", "token",         "jeton",    "credential",
    "authorization", "authorisation", "apikey", "sessionid",  "sessiontoken", "accesskey", "secretkey",
    "privatekey"};
constexpr std::array<Text, 7> WHOLE_NAMES{"pwd", "secret", "signature", "jwt", "otp", "mdp", "senha"};
// Written without letter case: found inside any token.
constexpr std::array<Text, 14> UNCASED_NAMES{"비밀번호", "패스워드", "암호", "비번", "토큰", "密码", "密碼",
                                             "口令",     "令牌",     "密钥", "密鑰", "秘钥", "凭证", "憑證"};
// A secret's only when alone, or after a word that says whose key it is.
constexpr std::array<Text, 8> SHORT_NAMES{"key", "pass", "pw", "pin", "auth", "sig", "sid", "session"};
// The same, in languages that put that word after it ("clé API", "chave de acesso").
constexpr std::array<Text, 9> KEY_NAMES{"clé", "cle", "clef", "clave", "chiave", "chave", "schlüssel", "schluessel",
                                        "llave"};
// Words that say whose key or pass it is.
constexpr std::array<Text, 46> OWNERS{
    "api",     "access",   "secret",   "private",  "client",     "app",     "application", "auth",
    "session", "master",   "admin",    "root",     "user",       "db",      "database",    "ssh",
    "wifi",    "wpa",      "license",  "licence",  "encryption", "signing", "shared",      "subscription",
    "account", "device",   "broker",   "mqtt",     "x",          "my",      "consumer",    "refresh",
    "id",      "bearer",   "service",  "login",    "sas",        "proxy",   "host",        "server",
    "zugang",  "zugangs",  "geheim",   "geheimer", "utilisateur", "benutzer"};
// After a key's name, in the languages that put its owner after it.
constexpr std::array<Text, 24> OWNERS_AFTER{
    "api",    "accès",   "acces",   "acceso",  "acesso",  "accesso", "secrète", "secrete",
    "secret", "secreta", "secreto", "segreta", "segreto", "privée",  "privee",  "privé",
    "prive",  "privada", "privado", "privata", "privato", "usuario", "utente",  "utilisateur"};
constexpr std::array<Text, 7> LINKS{"de", "d", "di", "da", "del", "du", "do"};
constexpr std::array<Text, 5> SCHEMES{"bearer", "basic", "digest", "token", "negotiate"};

template <std::size_t N>
bool among(Text word, const std::array<Text, N>& list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// `word`, or `word` without a plural's "s".
template <std::size_t N>
bool among_or_plural(Text word, const std::array<Text, N>& list) {
  if (among(word, list)) return true;
  return word.size() > 2 && word.back() == 's' && among(word.substr(0, word.size() - 1), list);
}

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_wide(char c) { return static_cast<unsigned char>(c) >= 0x80; }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string unescaped(Text name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '%' && i + 2 < name.size() && hex_digit(name[i + 1]) >= 0 && hex_digit(name[i + 2]) >= 0) {
      out += static_cast<char>(hex_digit(name[i + 1]) * 16 + hex_digit(name[i + 2]));
      i += 2;
    } else {
      out += name[i];
    }
  }
  return out;
}

// The name's tokens in lower case: cut at every byte that is no letter or digit, at a
// lower-case letter followed by a capital, before the last capital of a run followed by
// a lower-case letter ("APIKey": API, Key), and between letters and digits. Bytes of
// other characters are letters without case, those of the accented capitals of Latin
// scripts (UTF-8 "\xC3\x80" to "\xC3\x9E") lowered.
std::vector<std::string> tokens_of(Text name) {
  const std::string text = unescaped(name);
  std::vector<std::string> tokens;
  std::string token;
  const auto cut = [&] {
    if (!token.empty()) tokens.push_back(std::move(token));
    token.clear();
  };
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (!(is_lower(c) || is_upper(c) || is_digit(c) || is_wide(c))) {
      cut();
      continue;
    }
    if (i > 0 && !token.empty()) {
      const char p = text[i - 1];
      const bool letter = !is_digit(c), was_letter = !is_digit(p);
      if (letter != was_letter) cut();
      else if (is_upper(c) && (is_lower(p) || is_wide(p))) cut();
      else if (is_upper(c) && is_upper(p) && i + 1 < n && is_lower(text[i + 1])) cut();
    }
    if (is_upper(c)) {
      token += static_cast<char>(c - 'A' + 'a');
    } else if (static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) <= 0x9E && !token.empty() &&
               token.back() == '\xC3' && c != '\x97') {
      token += static_cast<char>(c + 0x20);
    } else {
      token += c;
    }
  }
  cut();
  return tokens;
}

bool holds_uncased_name(Text token) {
  if (std::none_of(token.begin(), token.end(), is_wide)) return false;
  return std::any_of(UNCASED_NAMES.begin(), UNCASED_NAMES.end(),
                     [&](Text name) { return token.find(name) != Text::npos; });
}

bool ends_with_name(Text token) {
  return std::any_of(ENDING_NAMES.begin(), ENDING_NAMES.end(), [&](Text name) {
    return token.size() > name.size() && (token.ends_with(name) || (token.back() == 's' &&
                                                                    token.substr(0, token.size() - 1).ends_with(name)));
  });
}

bool is_name(Text token) { return among_or_plural(token, ENDING_NAMES) || among_or_plural(token, WHOLE_NAMES); }

bool is_short_name(Text token) { return among_or_plural(token, SHORT_NAMES) || among_or_plural(token, KEY_NAMES); }

// One token made of an owner and a name: "apikey", "userpin", "clientsecret".
bool owner_and_name(Text token) {
  for (const Text owner : OWNERS) {
    if (token.size() > owner.size() && token.starts_with(owner)) {
      const Text rest = token.substr(owner.size());
      if (is_name(rest) || is_short_name(rest)) return true;
    }
  }
  return false;
}

}  // namespace

bool is_secret_name(std::string_view name) {
  const std::vector<std::string> tokens = tokens_of(name);
  const std::size_t n = tokens.size();
  if (n == 0) return false;
  // The longest name, in bytes: joins longer than that cannot be one.
  constexpr std::size_t LONGEST = 16;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& t = tokens[i];
    if (is_name(t) || holds_uncased_name(t) || ends_with_name(t) || owner_and_name(t)) return true;
    // Several tokens that make one name: "mot_de_passe", "pass-word", "session_id".
    std::string joined = t;
    for (std::size_t j = i + 1; j < n && joined.size() <= LONGEST; ++j) {
      joined += tokens[j];
      if (is_name(joined)) return true;
    }
    if (!is_short_name(t)) continue;
    if (n == 1) return true;
    if (i + 1 == n && among(tokens[i - 1], OWNERS)) return true;
    if (among_or_plural(t, KEY_NAMES) && i + 1 < n) {
      std::size_t next = i + 1;
      if (among(tokens[next], LINKS) && next + 1 < n) ++next;
      if (among(tokens[next], OWNERS_AFTER)) return true;
    }
  }
  if (n <= 2) {
    const std::string whole = n == 1 ? tokens[0] : tokens[0] + tokens[1];
    if (whole == "cookie" || whole == "setcookie") return true;
  }
  return false;
}

bool is_lone_short_name(std::string_view name) {
  const std::vector<std::string> tokens = tokens_of(name);
  return tokens.size() == 1 && is_short_name(tokens[0]) && !is_name(tokens[0]) && !owner_and_name(tokens[0]);
}

bool is_auth_scheme(std::string_view word) {
  if (word.size() < 5 || word.size() > 9) return false;
  std::string lowered(word);
  for (char& c : lowered) {
    if (is_upper(c)) c = static_cast<char>(c - 'A' + 'a');
  }
  return among(Text(lowered), SCHEMES);
}

const std::vector<std::string>& secret_name_cues() {
  static const std::vector<std::string> cues = [] {
    std::vector<std::string> out{"pass",  "pw",    "token", "secret", "credential", "auth",   "key",
                                 "pin",   "sig",   "sid",   "session", "cookie",    "jwt",    "otp",
                                 "mdp",   "jeton", "kennwort", "contrase", "senha", "clave", "chiave",
                                 "chave", "llave", "cle",   "cl\xC3\xA9", "cl\xC3\x89", "schl", "bearer",
                                 "basic", "digest", "negotiate"};
    for (const Text name : UNCASED_NAMES) out.emplace_back(name);
    return out;
  }();
  return cues;
}

}  // namespace tvx
