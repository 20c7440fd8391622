#include "core/secret_names.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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
constexpr auto WHOLE_NAMES = std::to_array<Text>({
    "pwd", "secret", "signature", "jwt", "otp", "mdp", "senha", "psk",
    // The program's own secrets, as its languages label them (joined: "code de session"
    // is "codedesession"): the session code, the pairing code, a PIN, a passphrase, a
    // pre-shared key.
    "sessioncode", "codedesession", "sitzungscode", "códigodesesión", "codigodesesion", "codicedisessione",
    "códigodasessão", "códigodesessão", "codigodasessao", "codigodesessao", "세션코드",
    "pairingcode", "codedappairage", "codedejumelage", "kopplungscode", "códigodeemparejamiento",
    "codigodeemparejamiento", "codicediabbinamento", "códigodeemparelhamento", "codigodeemparelhamento", "페어링코드",
    "pincode", "codepin", "pinnummer", "códigopin", "codigopin", "codicepin", "pin코드", "pin码", "pin碼",
    "phrasesecrète", "phrasesecrete", "phrasedepasse", "passwortsatz", "frasesecreta", "frasesegreta",
    "cléprépartagée", "cleprepartagee", "claveprecompartida", "chiaveprecondivisa", "chaveprécompartilhada",
    "chaveprecompartilhada", "사전공유키",
    "parolachiave"});
// Written without letter case: found inside any token.
constexpr auto UNCASED_NAMES = std::to_array<Text>({"비밀번호", "패스워드", "암호", "비번", "토큰", "세션코드", "페어링코드",
                                                    "密码", "密碼", "口令", "令牌", "密钥", "密鑰", "秘钥", "凭证", "憑證",
                                                    "会话代码", "會話代碼", "配对码", "配對碼", "配对代码"});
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

// Every word above, with the lists it is in: one look finds them.
enum Kind : unsigned {
  ENDING = 1,
  WHOLE = 2,
  SHORT = 4,
  KEY = 8,
  OWNER = 16,
  OWNER_AFTER = 32,
  LINK = 64,
  SCHEME = 128,
};
constexpr unsigned NAME = ENDING | WHOLE;
constexpr unsigned ANY_NAME = ENDING | WHOLE | SHORT | KEY;

const std::unordered_map<Text, unsigned>& words() {
  // Never destroyed, as the other tables here: threads log until the process ends.
  static const auto& table = *new const std::unordered_map<Text, unsigned>([] {
    std::unordered_map<Text, unsigned> out;
    const auto add = [&](const auto& list, unsigned kind) {
      for (const Text word : list) out[word] |= kind;
    };
    add(ENDING_NAMES, ENDING);
    add(WHOLE_NAMES, WHOLE);
    add(SHORT_NAMES, SHORT);
    add(KEY_NAMES, KEY);
    add(OWNERS, OWNER);
    add(OWNERS_AFTER, OWNER_AFTER);
    add(LINKS, LINK);
    add(SCHEMES, SCHEME);
    return out;
  }());
  return table;
}

unsigned kind_of(Text word) {
  const auto& table = words();
  const auto it = table.find(word);
  return it == table.end() ? 0u : it->second;
}

// The kinds of `word` as a name: itself, or without a plural's "s".
unsigned name_kind(Text word) {
  unsigned kind = kind_of(word) & ANY_NAME;
  if (word.size() > 2 && word.back() == 's') kind |= kind_of(word.substr(0, word.size() - 1)) & ANY_NAME;
  return kind;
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

// `name` with every percent escape read, those an escape's own reading makes too
// ("%2574" is "%74", then "t"), in one pass.
Text percent_decoded(Text name, std::string& out) {
  out.clear();
  const auto ends_with_escape = [&] {
    const std::size_t n = out.size();
    return n >= 3 && out[n - 3] == '%' && hex_digit(out[n - 2]) >= 0 && hex_digit(out[n - 1]) >= 0;
  };
  for (const char c : name) {
    out += c;
    // Each reading shortens the text: the loop costs no more than the bytes read.
    while (ends_with_escape()) {
      const std::size_t n = out.size();
      const char decoded = static_cast<char>(hex_digit(out[n - 2]) * 16 + hex_digit(out[n - 1]));
      out.resize(n - 3);
      out += decoded;
    }
  }
  return out;
}

// A name's tokens: views into `text`, which holds them lowered one after the other.
struct Tokens {
  std::string text;
  std::vector<Text> words;
};

// The name's tokens in lower case, percent escapes read: cut at every byte that is no
// letter or digit, at a lower-case letter followed by a capital, before the last
// capital of a run followed by a lower-case letter ("APIKey": API, Key), and between
// letters and digits. Bytes of other characters are letters without case, those of the
// accented capitals of Latin scripts (UTF-8 "\xC3\x80" to "\xC3\x9E") lowered. The
// buffers are the thread's own, kept from one call to the next: names are judged by the
// thousand in a log.
const Tokens& tokens_of(Text written) {
  thread_local Tokens tokens;
  thread_local std::vector<std::pair<std::size_t, std::size_t>> spans;
  thread_local std::string decoded;
  const Text name = written.find('%') == Text::npos ? written : percent_decoded(written, decoded);
  tokens.text.clear();
  tokens.words.clear();
  spans.clear();
  std::size_t start = 0;
  const auto cut = [&] {
    if (tokens.text.size() > start) spans.emplace_back(start, tokens.text.size() - start);
    start = tokens.text.size();
  };
  char p = 0;  // the byte before, as written
  const std::size_t n = name.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = name[i];
    if (!(is_lower(c) || is_upper(c) || is_digit(c) || is_wide(c))) {
      cut();
      p = c;
      continue;
    }
    if (tokens.text.size() > start) {
      if (is_digit(c) != is_digit(p)) cut();
      else if (is_upper(c) && (is_lower(p) || is_wide(p))) cut();
      else if (is_upper(c) && is_upper(p) && i + 1 < n && is_lower(name[i + 1])) cut();
    }
    const auto byte = static_cast<unsigned char>(c);
    if (is_upper(c)) {
      tokens.text += static_cast<char>(c - 'A' + 'a');
    } else if (byte >= 0x80 && byte <= 0x9E && byte != 0x97 && p == '\xC3') {
      tokens.text += static_cast<char>(c + 0x20);
    } else {
      tokens.text += c;
    }
    p = c;
  }
  cut();
  for (const auto& [at, size] : spans) tokens.words.push_back(Text(tokens.text).substr(at, size));
  return tokens;
}

bool holds_uncased_name(Text token) {
  if (std::none_of(token.begin(), token.end(), is_wide)) return false;
  return std::any_of(UNCASED_NAMES.begin(), UNCASED_NAMES.end(),
                     [&](Text name) { return token.find(name) != Text::npos; });
}

// Bytes that begin a name: where a compound's name may begin.
const std::array<bool, 256>& name_starts() {
  static const std::array<bool, 256> starts = [] {
    std::array<bool, 256> out{};
    for (const auto& [word, kind] : words()) {
      if (kind & ANY_NAME) out[static_cast<unsigned char>(word.front())] = true;
    }
    return out;
  }();
  return starts;
}

// A word made of several: one of the longer names after anything ("mypassword",
// "accesstoken"), or any name after an owner ("apikey", "userpin", "clientsecret").
bool compound_name(Text token) {
  constexpr std::size_t LONGEST_OWNER = 12;
  // The longest name and a plural's "s": a longer end is none (and a word of any length
  // costs no more than its end).
  constexpr std::size_t LONGEST_END = 15;
  const std::array<bool, 256>& starts = name_starts();
  for (std::size_t k = token.size() > LONGEST_END ? token.size() - LONGEST_END : 1; k + 1 < token.size(); ++k) {
    if (!starts[static_cast<unsigned char>(token[k])]) continue;
    const unsigned rest = name_kind(token.substr(k));
    if (rest & ENDING) return true;
    if ((rest & ANY_NAME) && k <= LONGEST_OWNER && (kind_of(token.substr(0, k)) & OWNER)) return true;
  }
  return false;
}

}  // namespace

bool is_secret_name(std::string_view name) {
  const std::vector<Text>& t = tokens_of(name).words;
  const std::size_t n = t.size();
  if (n == 0) return false;
  // The longest name, in bytes ("códigodeemparejamiento"): joins longer than that cannot be one.
  constexpr std::size_t LONGEST = 24;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned kind = name_kind(t[i]);
    if ((kind & NAME) || holds_uncased_name(t[i]) || compound_name(t[i])) return true;
    // Several tokens that make one name: "mot_de_passe", "pass-word", "session_id".
    char joined[LONGEST + 1];
    std::size_t length = 0;
    for (std::size_t j = i; j < n && length + t[j].size() <= LONGEST; ++j) {
      std::copy(t[j].begin(), t[j].end(), joined + length);
      length += t[j].size();
      if (j > i && (name_kind(Text(joined, length)) & NAME)) return true;
    }
    if (!(kind & (SHORT | KEY))) continue;
    if (n == 1) return true;
    if (i + 1 == n && (kind_of(t[i - 1]) & OWNER)) return true;
    if ((kind & KEY) && i + 1 < n) {
      std::size_t next = i + 1;
      if ((kind_of(t[next]) & LINK) && next + 1 < n) ++next;
      if (kind_of(t[next]) & OWNER_AFTER) return true;
    }
  }
  return (n == 1 && t[0] == "cookie") || (n == 2 && t[0] == "set" && t[1] == "cookie");
}

bool is_secret_path(std::string_view path) {
  if (is_secret_name(path)) return true;
  if (path.find('/') == std::string_view::npos) return false;
  for (std::size_t at = 0; at < path.size();) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    if (end > at && is_secret_name(path.substr(at, end - at))) return true;
    at = end + 1;
  }
  return false;
}

bool is_lone_short_name(std::string_view name) {
  const std::vector<Text>& words = tokens_of(name).words;
  if (words.size() != 1) return false;
  const Text word = words[0];
  const unsigned kind = name_kind(word);
  return (kind & (SHORT | KEY)) && !(kind & NAME) && !compound_name(word);
}

bool is_auth_scheme(std::string_view word) {
  if (word.size() < 5 || word.size() > 9) return false;
  char lowered[9];
  for (std::size_t i = 0; i < word.size(); ++i) lowered[i] = is_upper(word[i]) ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
  return (kind_of(Text(lowered, word.size())) & SCHEME) != 0;
}

const std::vector<std::string>& secret_name_cues() {
  static const auto& cues = *new const std::vector<std::string>([] {
    std::vector<std::string> out{"pass",  "pw",    "token", "secr", "credential", "auth",   "key",
                                 "pin",   "sig",   "sid",   "sess", "cookie",    "jwt",    "otp",
                                 "mdp",   "jeton", "kennwort", "contrase", "senha", "clave", "chiave",
                                 "chave", "llave", "cle",   "cl\xC3\xA9", "cl\xC3\x89", "schl", "bearer",
                                 "basic", "digest", "negotiate",
                                 // The last words of the program's own labels: "code de session",
                                 // "código de sesión", "code d'appairage", "phrase secrète",
                                 // "frase segreta", "clé pré-partagée", "세션 코드", "암호 문구", "사전 공유 키".
                                 "code", "sesi", "appair", "jumel", "empareja", "emparelha", "abbina", "segret",
                                 "partag", "compart", "condivis", "psk", "코드", "문구",
                                 "키", "码", "碼",
                                 // A name written in percent escapes holds no letter of its own.
                                 "%"};
    for (const Text name : UNCASED_NAMES) out.emplace_back(name);
    return out;
  }());
  return cues;
}

}  // namespace tvx
