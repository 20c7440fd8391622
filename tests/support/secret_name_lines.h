// Lines whose secrets only their names announce, as the log and the diagnostic archive
// must both mask them: names judged with every percent escape read, the program's own
// secrets under every label its languages give them, and words that only look alike.
#pragma once

namespace tvx::testing {

struct MaskedLine {
  const char* in;
  const char* out;
};

inline constexpr MaskedLine SECRET_NAME_LINES[] = {
    {"?%74%6F%6B%65%6E=m1&t%6Fken=m2&%2574oken=m3&%6Donkey=m4",
     "?%74%6F%6B%65%6E=***&t%6Fken=***&%2574oken=***&%6Donkey=m4"},
    {"code de session : m5, Sitzungscode=m6, codice di sessione: m7, código de sesión: m8, session_code=m9",
     "code de session : ***, Sitzungscode=***, codice di sessione: ***, código de sesión: ***, session_code=***"},
    {R"({"pin_code": 4815, "wpa_psk": "m10", "parola_chiave": "m11", "code d'appairage": "m12"})",
     R"({"pin_code": ***, "wpa_psk": "***", "parola_chiave": "***", "code d'appairage": "***"})"},
    {"phrase secrète: m13 clé pré-partagée: m14 Kopplungscode: m15 code PIN: m16",
     "phrase secrète: *** clé pré-partagée: *** Kopplungscode: *** code PIN: ***"},
    {"세션 코드: m17 配对码=m18 사전 공유 키: m19 PIN码=m20", "세션 코드: *** 配对码=*** 사전 공유 키: *** PIN码=***"},
    {"codec=h264 timecode: 10:00:01 barcode=5 le code : 7 la session : ouverte 100 % fait",
     "codec=h264 timecode: 10:00:01 barcode=5 le code : 7 la session : ouverte 100 % fait"},
    // A reader's error tells a secret's value by its kind alone: its words stay.
    {R"(clé "bank_params" : "mdp" : un nombre n'est pas un texte, "pin" : une liste n'est pas un texte)",
     R"(clé "bank_params" : "mdp" : un nombre n'est pas un texte, "pin" : une liste n'est pas un texte)"},
};

// A secret's name in every language the program speaks, with any separator and in any
// case, as a key of a record, of a map, or a part of an address.
inline constexpr const char* SECRET_NAMES[] = {
    "motDePasse", "mot de passe", "MOTDEPASSE", "mdp", "Passwort", "Kennwort",
    "contraseña", "CONTRASEÑA", "contrasena", "clave", "senha", "비밀번호", "암호",
    "密码", "密碼", "口令", "令牌", "토큰", "jeton", "clé_api", "api-Schlüssel",
    "chiave", "chave-de-acesso", "client_secret", "PrivateKey", "otp", "x-auth",
    // Written in escapes.
    "%74%6F%6B%65%6E", "t%6Fken", "%2574oken", "mot%20de%20passe",
    // The program's own secrets in each of its languages: the session code,
    "code de session", "Code de session", "session code", "sessionCode", "Sitzungscode",
    "código de sesión", "codice di sessione", "código da sessão", "세션 코드", "会话代码",
    // the pairing code,
    "code d'appairage", "pairing code", "Kopplungscode", "código de emparejamiento",
    "codice di abbinamento", "código de emparelhamento", "페어링 코드", "配对码",
    // a PIN,
    "pin_code", "PIN-Code", "code PIN", "código PIN", "PIN 코드", "PIN码",
    // a passphrase,
    "passphrase", "phrase secrète", "Passwortsatz", "frase secreta", "frase segreta",
    "암호 문구", "密码短语",
    // a pre-shared key,
    "psk", "wpa_psk", "WPA-PSK", "clé pré-partagée", "Pre-Shared-Key", "clave precompartida",
    "chiave precondivisa", "chave pré-compartilhada", "사전 공유 키", "预共享密钥",
    "parola_chiave",
};

}  // namespace tvx::testing
