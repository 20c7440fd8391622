#include "core/credential_mask.h"
#include "core/redaction.h"
#include "core/secret_names.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace tvx {
namespace {

TEST(CredentialMask, MasksTheUserInformationOfAddressesOnly) {
  const struct {
    std::string text;
    std::optional<std::string> expected;
  } cases[] = {
      {"rtsp://user:pw@cam.local:554/live", "rtsp://********@cam.local:554/live"},
      {"rtsp://user@cam/x", "rtsp://********@cam/x"},
      {"HTTPS://a:b@h", "HTTPS://********@h"},
      {"srt+tls://a:b@h?mode=caller", "srt+tls://********@h?mode=caller"},
      {"http://u:p@[::1]:8080/x", "http://********@[::1]:8080/x"},
      {"http://a@b:c@h/x", "http://********@h/x"},  // the last "@" of the host part ends it
      {"  rtsp://u:p@h", "  rtsp://********@h"},    // leading blanks that a reader may trim
      {"rtsp://********@h/x", "rtsp://********@h/x"},
      {"http://h/path@x", std::nullopt},
      {"http://h?q=a@b", std::nullopt},
      {"http://h#a@b", std::nullopt},
      {"http://h\\a@b", std::nullopt},
      {"http://[::1]/a@b", std::nullopt},
      {"http://@h/x", std::nullopt},
      {"user:pw@host/x", std::nullopt},
      {"mailto:someone@example.org", std::nullopt},
      {"/home/me/a@b.wav", std::nullopt},
      {"1http://u@h", std::nullopt},
      {"://u@h", std::nullopt},
      {"rtsp:/u@h", std::nullopt},
      {"", std::nullopt},
      {"http://" + std::string(1 << 20, 'a') + "@h/x", "http://********@h/x"},
      {"http://" + std::string(1 << 20, 'a'), std::nullopt},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(masked_address(c.text), c.expected) << c.text.substr(0, 40);
  }
}

TEST(CredentialMask, AddressesGoToTheLogWithoutTheirUserInformation) {
  const std::pair<std::string, std::string> cases[] = {
      {"rtsp://admin:pw@cam.local:554/live", "rtsp://cam.local:554/live"},
      {"http://a@b:c@h/x?token=1", "http://h/x?token=1"},
      {"http://h/path@x", "http://h/path@x"},
      {"/home/me/a@b.wav", "/home/me/a@b.wav"},
      {"", ""},
  };
  for (const auto &[text, expected] : cases) EXPECT_EQ(address_for_log(text), expected) << text;
}

TEST(CredentialMask, KnowsTheSensitiveHeaderNames) {
  for (const char *name : {"Authorization", "AUTHORIZATION", " Proxy-Authorization ", "cookie", "X-Auth-Token",
                           "X-Api-Key", "client_secret", "X-Password"}) {
    EXPECT_TRUE(is_sensitive_header(name)) << name;
  }
  for (const char *name : {"Content-Type", "Accept", "X-Request-Id", "Cookies-Policy", ""}) {
    EXPECT_FALSE(is_sensitive_header(name)) << name;
  }
}

TEST(CredentialMask, KnowsTheSensitiveParameterNames) {
  for (const char *name : {"token", "access_token", "API-KEY", "apikey", "client_secret", "password", "passwd", "pwd",
                           "pass", "PIN", "auth", "sig", "Signature", "sid", "session_id", "jwt", "otp", "api%5Fkey",
                           "X-Auth-Token", "credentials", " passcode ",
                           // Whole name tokens, cut at separators, capitals and digits.
                           "access_key", "secretKey", "APIKey", "x-auth", "user_pin", "sessionId", "refresh-token2",
                           "mypassword", "pass-word", "Set-Cookie",
                           // In the program's languages.
                           "mot_de_passe", "motDePasse", "Mot de passe", "MDP", "jeton", "clé", "CLÉ_API",
                           "Passwort", "Kennwort", "api-Schlüssel", "contraseña", "CONTRASEÑA", "contrasena", "clave",
                           "chiave", "senha", "palavra-passe", "chave de acesso", "비밀번호", "토큰", "관리자암호",
                           "密码", "密碼", "口令", "令牌", "api密钥",
                           // Every percent escape read, an escape's own reading too.
                           "%74%6F%6B%65%6E", "t%6Fken", "%2574oken", "mot%20de%20passe",
                           // The program's own secrets as its languages label them.
                           "pin_code", "PIN-Code", "code PIN", "wpa_psk", "psk", "passphrase", "phrase secrète",
                           "code de session", "session_code", "Sitzungscode", "código de sesión",
                           "codice di sessione", "código da sessão", "세션 코드", "会话代码", "code d'appairage",
                           "pairingCode", "Kopplungscode", "código de emparejamiento", "페어링 코드", "配对码",
                           "clé pré-partagée", "clave precompartida", "사전 공유 키", "parola_chiave"}) {
    EXPECT_TRUE(is_sensitive_parameter(name)) << name;
    EXPECT_TRUE(is_sensitive_header(name)) << name;
  }
  for (const char *name : {"user", "username", "id", "cmd", "volume", "page", "signal", "author", "passage", "cookies",
                           "pinned", "session_name2x", "", "keyboard", "monkey", "turkey", "hotkey", "Key light",
                           "key_frame", "libsecret", "secretary", "compass", "bypass", "auth_user", "tokenizer",
                           "palabra clave", "authors", "spinner", "design", "inside", "article", "passe",
                           "codec", "timecode", "barcode", "code", "%6Donkey", "encoder"}) {
    EXPECT_FALSE(is_sensitive_parameter(name)) << name;
  }
  // A name of any length is judged by its tokens, in one pass.
  std::string keyboards;
  for (int i = 0; i < 500'000; ++i) keyboards += "keyboard";
  EXPECT_FALSE(is_sensitive_parameter(keyboards));
  EXPECT_TRUE(is_sensitive_parameter(keyboards + "_password"));
  EXPECT_EQ(redact_credentials(keyboards + "=visible"), keyboards + "=visible");
  for (const char *word : {"Bearer", "basic", "DIGEST", "Token", "negotiate"}) EXPECT_TRUE(is_auth_scheme(word)) << word;
  for (const char *word : {"Bear", "tokens", "Bearer ", "Basically", ""}) EXPECT_FALSE(is_auth_scheme(word)) << word;
}

TEST(CredentialMask, MasksSecretsInQueryStringsAndBodies) {
  const struct {
    const char *what;
    std::string text;
    std::string as_address;  // masked_text
    std::string as_body;     // masked_body
  } cases[] = {
      {"a token in the query", "https://api.example/go?token=abc&x=1", "https://api.example/go?token=********&x=1",
       "https://api.example/go?token=********&x=1"},
      {"several, with user information", "http://u:p@h/x?user=a&password=s3&api_key=k;sig=z",
       "http://********@h/x?user=a&password=********&api_key=********;sig=********",
       "http://********@h/x?user=a&password=********&api_key=********;sig=********"},
      {"in the fragment", "https://h/cb#access_token=t1&state=9", "https://h/cb#access_token=********&state=9",
       "https://h/cb#access_token=********&state=9"},
      {"an escaped name", "http://h/?api%5Fkey=k", "http://h/?api%5Fkey=********", "http://h/?api%5Fkey=********"},
      {"names in escapes, and the program's own secrets", "http://h/?%2574oken=a&pin_code=1&wpa_psk=2&codec=3",
       "http://h/?%2574oken=********&pin_code=********&wpa_psk=********&codec=3",
       "http://h/?%2574oken=********&pin_code=********&wpa_psk=********&codec=3"},
      {"an empty value and a name alone", "http://h/?token=&password", "http://h/?token=&password",
       "http://h/?token=&password"},
      {"masked already", "http://h/?token=********", "http://h/?token=********", "http://h/?token=********"},
      {"nothing sensitive", "http://h/a?b=c&d=e#f", "http://h/a?b=c&d=e#f", "http://h/a?b=c&d=e#f"},
      {"no address: a query alone is left", "?token=abc", "?token=abc", "?token=********"},
      {"a form", "user=regie&password=s3cr%C3%A9t&go=1", "user=regie&password=s3cr%C3%A9t&go=1",
       "user=regie&password=********&go=1"},
      {"one pair a line", "user = regie\npassword = s3\r\nmode=on", "user = regie\npassword = s3\r\nmode=on",
       "user = regie\npassword = ********\r\nmode=on"},
      {"JSON", R"({"user": "regie", "password": "s3", "pin": 1234, "keep": null, "on": true})",
       R"({"user": "regie", "password": "s3", "pin": 1234, "keep": null, "on": true})",
       R"({"user": "regie", "password": "********", "pin": "********", "keep": null, "on": true})"},
      {"JSON nested, and a list under a secret name",
       R"([{"auth": {"token": "t\"1", "user": "u"}, "keys": ["a", 2], "n": [1]}])",
       R"([{"auth": {"token": "t\"1", "user": "u"}, "keys": ["a", 2], "n": [1]}])",
       R"([{"auth": {"token": "********", "user": "********"}, "keys": ["********", "********"], "n": [1]}])"},
      {"JSON with an address inside", R"({"cb": "http://u:p@h/?sid=9"})", R"({"cb": "http://u:p@h/?sid=9"})",
       R"({"cb": "http://********@h/?sid=********"})"},
      {"JSON cut short", R"({"password": "s3", "token": )", R"({"password": "s3", "token": )",
       R"({"password": "********", "token": )"},
      {"XML", R"(<login user="regie" password="s3"><pwd>x</pwd><name>n</name><key/></login>)",
       R"(<login user="regie" password="s3"><pwd>x</pwd><name>n</name><key/></login>)",
       R"(<login user="regie" password="********"><pwd>********</pwd><name>n</name><key/></login>)"},
      {"JSON lists: the item after a secret's name, after its scheme word",
       R"({"h": ["Authorization", "Bearer", "t1", "x"], "p": ["mot_de_passe", 42], "k": ["keyboard", "a"]})",
       R"({"h": ["Authorization", "Bearer", "t1", "x"], "p": ["mot_de_passe", 42], "k": ["keyboard", "a"]})",
       R"({"h": ["Authorization", "Bearer", "********", "x"], "p": ["mot_de_passe", "********"], "k": ["keyboard", "a"]})"},
      {"names in other languages and cases", "motDePasse=a&Passwort=b&clave=c&monkey=d",
       "motDePasse=a&Passwort=b&clave=c&monkey=d", "motDePasse=********&Passwort=********&clave=********&monkey=d"},
      {"plain text", "GO cue 3 with key change", "GO cue 3 with key change", "GO cue 3 with key change"},
      {"empty", "", "", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(masked_text(c.text), c.as_address) << c.what;
    EXPECT_EQ(masked_body(c.text), c.as_body) << c.what;
    // What was masked is left as it is the second time.
    EXPECT_EQ(masked_body(c.as_body), c.as_body) << c.what;
  }

  // In a record: the address of every text, the "body" of every record.
  const Json cue = {{"cue_type", "HTTP"},
                    {"id", "h"},
                    {"url", "https://api.example/x?api_key=k1&q=1"},
                    {"body", R"({"password": "s3"})"},
                    {"notes", "password=rien ici"},
                    {"children", Json::array({{{"body", "token=t2"}}})}};
  ASSERT_TRUE(holds_credentials(cue));
  const Json masked = masked_credentials(cue);
  EXPECT_EQ(masked["url"], "https://api.example/x?api_key=********&q=1");
  EXPECT_EQ(masked["body"], R"({"password": "********"})");
  EXPECT_EQ(masked["notes"], cue["notes"]) << "only bodies are read as bodies";
  EXPECT_EQ(masked["children"][0]["body"], "token=********");
  EXPECT_FALSE(holds_credentials(masked));
  // Saved back unchanged, the stored values come back; an edited body keeps its mask.
  EXPECT_EQ(restore_masked_credentials(masked, cue).dump(), cue.dump());
  Json edited = masked;
  edited["body"] = R"({"password": "********", "extra": 1})";
  EXPECT_EQ(restore_masked_credentials(edited, cue)["body"], edited["body"]);
}

// Header pairs as the HTTP cue writes them (braces alone would make an object).
Json pairs(std::initializer_list<std::pair<std::string, std::string>> list) {
  Json out = Json::array();
  for (const auto &[name, value] : list) out.push_back(Json::array({name, value}));
  return out;
}

Json http_cue(const std::string &id, const std::string &url, Json headers) {
  return {{"cue_type", "Http"}, {"id", id}, {"name", "appel à api@example (mail)"}, {"url", url}, {"headers", headers}};
}

Json stream_cue(const std::string &id, const std::string &path) {
  return {{"cue_type", "Video"}, {"id", id}, {"file_path", path}, {"notes", "mot de passe : rien ici"}};
}

// A group holding both kinds, as a snapshot or an operation record carries it.
Json show_group() {
  return {{"cue_type", "Group"},
          {"id", "G"},
          {"children", Json::array({stream_cue("s", "rtsp://user:pw@cam.local/live"),
                                    http_cue("h", "https://me:secret1@api.example/x?u=a@b",
                                             pairs({{"Authorization", "Bearer abc"},
                                                    {"Content-Type", "application/json"},
                                                    {"Cookie", "c1"},
                                                    {"cookie", "c2"},
                                                    {"X-Api-Key", "k1"},
                                                    {"Referer", "http://ref:refpw@site/"}}))})}};
}

TEST(CredentialMask, MasksEveryCredentialOfARecordAndNothingElse) {
  const Json op = {{"type", "replace_cuelist"}, {"cuelist", {{"cues", Json::array({show_group()})}}}};
  ASSERT_TRUE(holds_credentials(op));
  Json expected = op;
  Json &children = expected["cuelist"]["cues"][0]["children"];
  children[0]["file_path"] = "rtsp://********@cam.local/live";
  children[1]["url"] = "https://********@api.example/x?u=a@b";
  children[1]["headers"] = pairs({{"Authorization", "********"},
                                  {"Content-Type", "application/json"},
                                  {"Cookie", "********"},
                                  {"cookie", "********"},
                                  {"X-Api-Key", "********"},
                                  {"Referer", "http://********@site/"}});
  const Json masked = masked_credentials(op);
  EXPECT_EQ(masked.dump(), expected.dump());
  EXPECT_FALSE(holds_credentials(masked));
  for (const char *secret : {"pw@", "secret1", "Bearer abc", "c1", "c2", "k1", "refpw"}) {
    EXPECT_EQ(masked.dump().find(secret), std::string::npos) << secret;
  }

  // Headers that are not a list of pairs are only walked for addresses.
  const Json odd = {{"headers", Json::array({Json::array({"Authorization"}), Json::array({1, "x"}), "Cookie",
                                             Json::array({"Cookie", 5})})}};
  const Json odd_masked = masked_credentials(odd);
  EXPECT_EQ(odd_masked["headers"][3][1], "********");
  EXPECT_EQ(odd_masked["headers"][0], odd["headers"][0]);
  EXPECT_TRUE(holds_credentials(odd));
}

TEST(CredentialMask, LeavesARecordWithoutCredentialsAsItIs) {
  const Json record = {{"type", "update_cue"},
                       {"cue_id", "h"},
                       {"data", http_cue("h", "https://api.example/x@y",
                                         pairs({{"Content-Type", "text/plain"}, {"Authorization", "********"}}))},
                       {"values", {1, 2.5, nullptr, true, "rtsp://********@h"}}};
  EXPECT_FALSE(holds_credentials(record));
  EXPECT_EQ(masked_credentials(record).dump(), record.dump());
  EXPECT_FALSE(holds_credentials(Json()));
  EXPECT_FALSE(holds_credentials(Json("plain")));
}

TEST(CredentialMask, HostileNestingIsCutNotWalked) {
  Json deep = "rtsp://u:p@h/x";
  for (int i = 0; i < 3000; ++i) deep = i % 2 ? Json{{"k", std::move(deep)}} : Json::array({std::move(deep)});
  EXPECT_TRUE(holds_credentials(deep));
  const Json masked = masked_credentials(deep);
  EXPECT_EQ(masked.dump().find("u:p"), std::string::npos);
  EXPECT_FALSE(holds_credentials(masked));
  const Json restored = restore_masked_credentials(masked, deep);
  EXPECT_EQ(restored.dump().find("u:p"), std::string::npos);
}

TEST(CredentialMask, RestoresWhatStillReadsAsTheMask) {
  const Json stored = show_group();
  const Json masked = masked_credentials(stored);
  // Saved back unchanged, the mask gives the stored record whole.
  EXPECT_EQ(restore_masked_credentials(masked, stored).dump(), stored.dump());

  const auto edited = [&](auto &&change) {
    Json record = masked;
    change(record);
    return restore_masked_credentials(record, stored);
  };
  const struct {
    const char *what;
    Json result;
    const char *pointer;
    Json expected;
  } cases[] = {
      {"children moved, matched by id", edited([](Json &r) { std::swap(r["children"][0], r["children"][1]); }),
       "/children/0/url", "https://me:secret1@api.example/x?u=a@b"},
      {"another host keeps the mask",
       edited([](Json &r) { r["children"][0]["file_path"] = "rtsp://********@other/live"; }), "/children/0/file_path",
       "rtsp://********@other/live"},
      {"new credentials are taken",
       edited([](Json &r) { r["children"][0]["file_path"] = "rtsp://new:pw2@cam.local/live"; }),
       "/children/0/file_path", "rtsp://new:pw2@cam.local/live"},
      {"the mask on a cue of another id stays", edited([](Json &r) { r["children"][0]["id"] = "t"; }),
       "/children/0/file_path", "rtsp://********@cam.local/live"},
      {"a header's name in another case", edited([](Json &r) { r["children"][1]["headers"][0][0] = "authorization"; }),
       "/children/1/headers/0/1", "Bearer abc"},
      {"a renamed header keeps the mask", edited([](Json &r) { r["children"][1]["headers"][0][0] = "X-Token"; }),
       "/children/1/headers/0/1", "********"},
      {"headers of one name by rank", edited([](Json &r) { r["children"][1]["headers"].erase(0); }),
       "/children/1/headers/2/1", "c2"},
      {"a new value is taken", edited([](Json &r) { r["children"][1]["headers"][4][1] = "k2"; }),
       "/children/1/headers/4/1", "k2"},
      {"a header that is not sensitive keeps the text",
       edited([](Json &r) { r["children"][1]["headers"][1][1] = "********"; }), "/children/1/headers/1/1", "********"},
      {"a header added with the mask", edited([](Json &r) {
         r["children"][1]["headers"].push_back(Json::array({"X-Secret", "********"}));
       }),
       "/children/1/headers/6/1", "********"},
      {"a key the stored record lacks", edited([](Json &r) { r["children"][1]["proxy"] = "http://********@p"; }),
       "/children/1/proxy", "http://********@p"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.result.at(Json::json_pointer(c.pointer)), c.expected) << c.what;
  }

  // Against a stored record of another shape, nothing is taken and nothing
  // throws.
  EXPECT_EQ(restore_masked_credentials(masked, Json("text")).dump(), masked.dump());
  EXPECT_EQ(restore_masked_credentials(masked, Json::array({1, {{"children", 3}}})).dump(), masked.dump());
}

}  // namespace
}  // namespace tvx
