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
};

}  // namespace tvx::testing
