// The one judgement of what names a secret, for every place that shows, writes or
// sends on a text from outside (reader errors, log lines, the diagnostic archive, the
// records collaborators and the assistant see): a name holds a secret whether it stands
// as a key, a parameter of an address, a header's name or an item of a list.
//
// Names are compared as whole name tokens, never as parts of words: the name is cut at
// separators, at a change of letter case (camelCase) and between letters and digits,
// after every percent escape is read ("%74%6F%6B%65%6E" is "token", "%2574oken" too), in
// any letter case. "api_key", "X-Api-Key", "apiKey" and
// "mot de passe" hold a secret; "keyboard", "monkey", "passage", "author", "Key light"
// do not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tvx {

// Whether `name` names a secret. A name holds a secret when one of its tokens (or
// several tokens joined: "mot_de_passe", "pass-word") is
// - a secret's name: password, passwd, pwd, passcode, passphrase, token, secret,
//   credential, authorization, signature, apikey, sessionid, jwt, otp, and the names the
//   program's languages give them (mot de passe, mdp, jeton, Passwort, Kennwort,
//   contraseña, senha, palavra-passe, 비밀번호, 암호, 토큰, 密码, 密碼, 口令, 令牌, 密钥 ...),
//   psk, and the program's own secrets as each of its languages labels them: the
//   session code ("code de session", "Sitzungscode", "세션 코드", "会话代码" ...), the
//   pairing code ("code d'appairage", "Kopplungscode" ...), a PIN ("pin_code",
//   "code PIN" ...), a passphrase ("phrase secrète" ...), a pre-shared key ("clé
//   pré-partagée" ...), and parola chiave;
//   a plural counts, and so does a word that ends with one of the longer names
//   ("mypassword", "accesstoken");
// - a short name that is a secret's only when it stands alone or after a word that says
//   whose key it is: key, pass, pw, pin, auth, sig, sid, session ("key", "api_key",
//   "x-auth", "user_pin", "apikey", "privateKey"), and clé, clave, chiave, chave,
//   Schlüssel, llave, which also stand before that word ("clé_api", "chave de acesso");
// - the whole name cookie or set-cookie.
bool is_secret_name(std::string_view name);

// Whether `path` names a secret as a whole, or one of its parts between slashes does
// as a name standing alone ("/tvx/session_code", "/device/pin"): an address's.
bool is_secret_path(std::string_view path);

// Whether `name` is one of the short names above standing alone ("key", "Pin",
// "session"): a key in a record or an address, but also a word of prose, where
// "la session : fermée" names no secret.
bool is_lone_short_name(std::string_view name);

// Bearer, Basic, Digest, Token, Negotiate, in any letter case: a word that says that
// the credential follows it.
bool is_auth_scheme(std::string_view word);

// Texts of which every secret's name and every scheme word holds one, in lower case
// (ASCII letters), the last word of a name of several words included, and "%" for a
// name written in escapes: a text that holds none of them, in any letter case, names no
// secret.
const std::vector<std::string>& secret_name_cues();

}  // namespace tvx
