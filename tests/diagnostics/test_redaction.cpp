// The redaction of what goes into a diagnostic archive, rule by rule, as one table of
// lines in and out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "diagnostics/redaction.h"
#include "support/secret_name_lines.h"

namespace tvx::diagnostics {
namespace {

RedactionTerms table_terms() {
  RedactionTerms terms;
  terms.user_names = {"marguerite", "al"};  // "al" is too short to be matched
  terms.host_names = {"studio-7"};
  terms.maker_domain = "kestrovane.com";
  terms.secrets = {"s3cr3t-T0ken", "pw!2", "42"};
  return terms;
}

struct Row {
  const char* in;
  const char* out;
};

TEST(DiagnosticRedaction, RulesStopAtBoundariesAsOneTable) {
  const Redactor redactor(table_terms());
  const std::vector<Row> rows = {
      // The original cases that still hold.
      {R"(Ouverture de C:\Users\Public\Documents\show.tvx)", R"(Ouverture de C:\Users\USER\Documents\show.tvx)"},
      {R"(d:\Users\bob\show.tvx)", R"(d:\Users\USER\show.tvx)"},
      {"/home/bob/shows/a.tvx", "/home/USER/shows/a.tvx"},
      {"/Users/bob/Music/a.wav", "/Users/USER/Music/a.wav"},
      {"/home/a/home/b/x", "/home/USER/home/USER/x"},
      {R"(url="https://api.kestrovane.com/v1/check?x=1" ok)", R"(url="<API_URL>" ok)"},
      {"voir https://www.kestrovane.com/torvaline puis", "voir <API_URL> puis"},
      {"'http://kestrovane.com'", "'<API_URL>'"},
      {"https://example.org/page reste", "https://example.org/page reste"},
      {"marguerite a ouvert le show", "USER a ouvert le show"},
      // Paths stop at a separator, a blank, a quote or the line end (they used to run on).
      {"dossier : /home/bob\nligne suivante intacte", "dossier : /home/USER\nligne suivante intacte"},
      {"C:\\Users\\bob\nC:\\Temp\\x", "C:\\Users\\USER\nC:\\Temp\\x"},
      {"'/home/bob' et \"/Users/eve\" puis", "'/home/USER' et \"/Users/USER\" puis"},
      {"/home/bob fin", "/home/USER fin"},
      // The user name: any letter case, whole words only, never a name too short.
      {"Marguerite et MARGUERITE", "USER et USER"},
      {"marguerites xmarguerite marguerite_2", "marguerites xmarguerite marguerite_2"},
      {"marguerite.local, marguerite@poste", "USER.local, USER@poste"},
      {"alpha al balle", "alpha al balle"},
      // The user information of any address.
      {"rtsp://admin:pa55@10.0.0.5:554/live", "rtsp://***@10.0.0.5:554/live"},
      {"mqtt://opérateur@broker:1883", "mqtt://***@broker:1883"},
      {"http://hote/chemin@pas-un-utilisateur", "http://hote/chemin@pas-un-utilisateur"},
      {"srt://h:1?passphrase=x@y", "srt://***@y"},
      // Values of secret keys: key=value, key: value, JSON members and header pairs.
      {"token=abc123 suite", "token=*** suite"},
      {R"({"password": "hunter 2", "x": 1})", R"({"password": "***", "x": 1})"},
      {R"({\"passcode\":\"9876\"})", R"({\"passcode\":\"***\"})"},
      {"Authorization: Bearer eyJhbGciOi.x.y", "Authorization: Bearer ***"},
      {R"(["Authorization", "Basic dXNlcjpwYXNz"])", R"(["Authorization", "***"])"},
      {"mcp_server_token=ff00aa; next", "mcp_server_token=***; next"},
      {"secret = 'abc def' fin", "secret = '***' fin"},
      {"X-Auth-Token: t0k", "X-Auth-Token: ***"},
      {R"({"clientSecret": "c5", "apiToken": "t6"})", R"({"clientSecret": "***", "apiToken": "***"})"},
      {"libsecret : 0.20.5", "libsecret : 0.20.5"},
      {"token::parse() et mot de passe oublié", "token::parse() et mot de passe oublié"},
      {"voir https://secret.example.com/page", "voir https://secret.example.com/page"},
      {"password:\nsuite", "password:\nsuite"},
      // One judgement of a secret's name, whole name tokens in the program's languages, as
      // a key, a query's parameter, a header line or a list's item; scheme words.
      {"GET https://api.example/?api_key=k1&page=2", "GET https://api.example/?api_key=***&page=2"},
      {R"({"mot_de_passe": "m2", "motDePasse": "m3", "비밀번호": "m4", "密码": "m5"})",
       R"({"mot_de_passe": "***", "motDePasse": "***", "비밀번호": "***", "密码": "***"})"},
      {"mot de passe: m6, Kennwort=m7, contraseña: m8", "mot de passe: ***, Kennwort=***, contraseña: ***"},
      {R"(["Authorization", "Bearer", "m9"] ["password", "m10"] ["Token", "m11"])",
       R"(["Authorization", "Bearer", "***"] ["password", "***"] ["Token", "***"])"},
      {"X-Api-Key: m12", "X-Api-Key: ***"},
      {R"("Bearer m13" et Authorization: token m14)", R"("Bearer ***" et Authorization: token ***)"},
      {"keyboard=a monkey=b passage: c author=d Key light: e", "keyboard=a monkey=b passage: c author=d Key light: e"},
      {"fermeture de la session : modifiée, la clé : refusée", "fermeture de la session : modifiée, la clé : refusée"},
      {"session=m15 pin: m16", "session=*** pin: ***"},
      // The host name, like a user name.
      {"connecté à studio-7.local (STUDIO-7)", "connecté à HOST.local (HOST)"},
      {"studio-77", "studio-77"},
      // Known secrets wherever they are, in their encoded forms too; a short one as a word.
      {"clé s3cr3t-T0kenXYZ", "clé ***XYZ"},
      {"rtsp://cam/live?k=pw%212&b=pw%212", "rtsp://cam/live?k=***&b=***"},
      {"code 42 mais 1420", "code *** mais 1420"},
      // Together: the secret goes first, so nothing of it is left once the name is gone.
      {"rtsp://marguerite:s3cr3t-T0ken@cam/", "rtsp://***@cam/"},
      {"file:///home/marguerite/a.mp4", "file:///home/USER/a.mp4"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(redactor._redact(row.in), row.out) << "in: " << row.in;
  }
  for (const testing::MaskedLine& row : testing::SECRET_NAME_LINES) {
    EXPECT_EQ(redactor._redact(row.in), row.out) << "in: " << row.in;
  }
}

TEST(DiagnosticRedaction, RedactingLineByLineGivesTheWholeResult) {
  const Redactor redactor(table_terms());
  const std::string text =
      "10:00:00 [INFO] /home/marguerite\n"
      "rtsp://a:b@c token=1 \"password\": \"x\n"
      "\"suite\" studio-7\n"
      "C:\\Users\\x\n"
      "fin sans saut";
  std::string pieces;
  std::size_t from = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
    pieces += redactor._redact(std::string_view(text).substr(from, end + 1 - from));
    from = end + 1;
  }
  pieces += redactor._redact(std::string_view(text).substr(from));
  EXPECT_EQ(pieces, redactor._redact(text));
  // An unclosed quote stops at the line end: the next line keeps its words.
  EXPECT_NE(redactor._redact(text).find("\"suite\" HOST\n"), std::string::npos) << redactor._redact(text);
}

}  // namespace
}  // namespace tvx::diagnostics
