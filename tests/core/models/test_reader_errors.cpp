// What a reader's error says of a field that may hold a secret: its key and what the
// value is, never the value. The log and the operator's box read these texts.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

#include "core/models/cue.h"
#include "core/models/json_values.h"
#include "core/models/record.h"
#include "core/project.h"
#include "core/redaction.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tvx {
namespace {

std::string reading_error(const Json& record) {
  try {
    (void)Cue::from_dict(record);
  } catch (const ReadError& e) {
    return e.what();
  }
  return "";
}

TEST(ReaderErrors, NeverQuoteASecretField) {
  const auto http = [](const char* key, Json value) {
    Json record{{"cue_type", "HTTP"}, {"name", "Lumières"}};
    record[key] = std::move(value);
    return record;
  };
  const struct {
    const char* what;
    Json record;
    const char* secret;
    const char* said;  // what the error still tells
  } cases[] = {
      {"headers as an object", http("headers", Json{{"Authorization", "Bearer SECRET-1"}}), "SECRET-1",
       "un objet n'est pas une liste"},
      {"a header that is no pair", http("headers", Json::array({Json::array({"X-Api-Key", "SECRET-2", "en trop"})})),
       "SECRET-2", "une liste n'est pas une paire nom, valeur"},
      {"a body that is no text", http("body", Json{{"password", "SECRET-3"}}), "SECRET-3", "un objet"},
      {"an address with a password, in a list", http("url", Json::array({"http://régie:SECRET-4@10.0.0.2/on"})),
       "SECRET-4", "10.0.0.2"},
  };
  for (const auto& c : cases) {
    const std::string error = reading_error(c.record);
    ASSERT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(error.find(c.secret), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
  }

  // A password field read by any reader: named, its value kept out.
  const Json slot{{"password", Json{{"v", "SECRET-5"}}}};
  try {
    (void)RecordReader(slot).text("password", "");
    ADD_FAILURE() << "an object read as a text";
  } catch (const ReadError& e) {
    EXPECT_EQ(std::string(e.what()).find("SECRET-5"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("password"), std::string::npos) << e.what();
  }

  // Fields that hold no secret still show what was wrong.
  const std::string name_error = reading_error(Json{{"cue_type", "Wait"}, {"name", Json{{"lu", "visible"}}}});
  EXPECT_NE(name_error.find("visible"), std::string::npos) << name_error;
}

// What a show file opened by the operator says of a cue that does not read: the
// reader's error, as the box shows it.
std::string opening_error(const testing::TempFolder& folder, const Json& cue) {
  const auto path = folder / "show.tvx";
  testing::write_file(path, Json{{"cuelists", {{"main", {{"cues", Json::array({cue})}}}}}}.dump());
  try {
    (void)Project::load(path);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// The field as a text quotes it: a log line, or the show file's line in a log that
// goes into the diagnostic archive.
std::string member_text(const char* key, const Json& value) {
  return std::string("\"") + key + "\": " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Whatever the type of the field, and wherever a secret sits in the value, the error
// names the key and tells what was wrong, and the secret stays out of it, of the log and
// of the diagnostic archive: one judgement of what names a secret, in every language the
// program speaks, whether the name is a key, a parameter of an address, a header line or
// an item of a list.
TEST(ReaderErrors, NeverQuoteASecretWhateverItsType) {
  // Short enough to stand whole within what a description quotes.
  const std::string secret = "S3CR3T-t0k3n";
  const auto cue = [](const char* kind, const char* key, Json value) {
    Json record{{"cue_type", kind}, {"name", "Régie"}};
    record[key] = std::move(value);
    return record;
  };
  const auto keyed = [](const char* name, const std::string& value) {
    Json record = Json::object();
    record[name] = value;
    return record;
  };
  const struct {
    const char* what;
    Json record;
    const char* key;
    const char* secret = "S3CR3T";
  } cases[] = {
      // The three shapes seen in the field.
      {"an Authorization record for a decimal", cue("HTTP", "retry_delay", Json{{"Authorization", "Bearer " + secret}}),
       "retry_delay"},
      {"a header pair for a decimal", cue("HTTP", "timeout", Json::array({"Authorization", "Bearer " + secret})),
       "timeout"},
      {"an address with a token, in a list", cue("HTTP", "url", Json::array({"https://régie.example/on?token=" + secret})),
       "url"},
      // Their kin.
      {"a password field in a record, for a volume", cue("Audio", "volume", Json{{"password", secret}}), "volume"},
      {"an API key's record, for a name", cue("Audio", "name", Json{{"x-api-key", secret}}), "name"},
      {"a credential deep in records and lists", cue("Wait", "pre_wait", Json{{"a", {{"b", {{{"token", secret}}}}}}}),
       "pre_wait"},
      {"headers of a record, for a colour", cue("Wait", "color", Json{{"headers", {{"Authorization", "Bearer " + secret}}}}),
       "color"},
      {"a bearer value, for a port", cue("OSC", "port", "Bearer " + secret), "port"},
      {"a form's token, for a count", cue("Audio", "loop_count", "user=régie&access_token=" + secret), "loop_count"},
      {"an address's password, for a time", cue("Audio", "fade_in", "rtsp://régie:" + secret + "@10.0.0.2/live"),
       "fade_in"},
      {"an address's password, in a record", cue("Audio", "faders", Json{{"1", "http://u:" + secret + "@h/x"}}), "faders"},
      {"a secret after a long first field", cue("Wait", "post_wait", Json{{"note", std::string(50, 'n')}, {"token", secret}}),
       "post_wait"},
      {"a kind that is a bearer value", Json{{"cue_type", "Bearer " + secret}}, "cue_type"},
      {"a huge list of header pairs", cue("HTTP", "body", Json(std::vector<Json>(1000, Json::array({"Cookie", secret})))),
       "body"},
      // Names and shapes beyond the first five names.
      {"an API key in a query, in a list", cue("HTTP", "url", Json::array({"https://api.example/?api_key=APIKEYURL05"})),
       "url", "APIKEYURL05"},
      {"an access key in a query, for a time", cue("Wait", "wait_duration", "https://u.example/?access_key=ACCKEY16"),
       "wait_duration", "ACCKEY16"},
      {"a header split over a list", cue("HTTP", "timeout", Json::array({"Authorization", "Bearer", "SPLITSECRET09"})),
       "timeout", "SPLITSECRET09"},
      {"a French password's record", cue("HTTP", "retry_delay", Json{{"mot_de_passe", "MDPSECRET08"}}), "retry_delay",
       "MDPSECRET08"},
      {"a password's name in a list", cue("Wait", "pre_wait", Json::array({"password", secret, "x"})), "pre_wait"},
      {"a scheme word first in a list", cue("Wait", "pre_wait", Json::array({"Token", secret})), "pre_wait"},
      {"a scheme word after a token's name", cue("Wait", "pre_wait", Json::array({"jeton", "basic", secret})),
       "pre_wait"},
      {"a header line", cue("Wait", "post_wait", "X-Api-Key: " + secret), "post_wait"},
      {"a header line with a scheme", cue("Wait", "post_wait", "Proxy-Authorization: Digest " + secret), "post_wait"},
      {"a session in a fragment", cue("Wait", "pre_wait", "https://h.example/cb#sessionId=" + secret), "pre_wait"},
      {"a password in a query", cue("Wait", "pre_wait", "rtsp://cam.local/live?pwd=" + secret + "&ch=1"), "pre_wait"},
      {"an encoded key's name", cue("Wait", "pre_wait", "http://h/?api%5Fkey=" + secret), "pre_wait"},
  };
  // Its name in every language the program speaks, with any separator and in any case.
  const char* const names[] = {"motDePasse", "mot de passe", "MOTDEPASSE", "mdp", "Passwort", "Kennwort",
                               "contraseña", "CONTRASEÑA", "contrasena", "clave", "senha", "비밀번호", "암호",
                               "密码", "密碼", "口令", "令牌", "토큰", "jeton", "clé_api", "api-Schlüssel",
                               "chiave", "chave-de-acesso", "client_secret", "PrivateKey", "otp", "x-auth"};
  std::vector<std::pair<std::string, Json>> named;
  for (const char* name : names) named.emplace_back(name, cue("HTTP", "retry_delay", keyed(name, secret)));
  LogCapture log;
  testing::TempFolder folder("tvx-reader-errors");
  const Redactor archive(RedactionTerms{});
  const auto check = [&](const std::string& what, const Json& record, const char* key, const char* hidden) {
    SCOPED_TRACE(what);
    for (const std::string& error : {reading_error(record), opening_error(folder, record)}) {
      ASSERT_FALSE(error.empty());
      EXPECT_EQ(error.find(hidden), std::string::npos) << error;
      EXPECT_NE(error.find(std::string("\"") + key + "\""), std::string::npos) << error;
      EXPECT_LT(error.size(), 400u) << "a value's description stays short";
    }
    // A settings file's reading takes the default and logs why: no secret there either.
    const LenientReading lenient;
    Json slot{{"retry", record.contains(key) ? record[key] : Json()}};
    (void)RecordReader(slot).decimal("retry", 0.0);
    (void)RecordReader(slot).text("retry", "");
    // The field quoted whole, as a line of the log and of the archive.
    const std::string member = member_text(key, slot["retry"]);
    EXPECT_EQ(archive._redact(member).find(hidden), std::string::npos) << archive._redact(member).substr(0, 300);
    EXPECT_EQ(redact_credentials(member).find(hidden), std::string::npos) << redact_credentials(member).substr(0, 300);
    spdlog::warn("[TVX] Lu : {}", member);
  };
  for (const auto& c : cases) check(c.what, c.record, c.key, c.secret);
  for (const auto& [name, record] : named) check("named " + name, record, "retry_delay", "S3CR3T");
  const std::string logged = log.text();
  for (const auto& c : cases) {
    const std::size_t at = logged.find(c.secret);
    EXPECT_EQ(at, std::string::npos) << c.what << ": " << logged.substr(at == std::string::npos ? 0 : at - std::min<std::size_t>(at, 150), 300);
  }

  // Still told: what the value was, where no secret is, even when a name holds a
  // secret's name as a part of a word.
  const struct {
    const char* what;
    Json value;
    const char* shown;
  } plain[] = {
      {"a plain record", Json{{"lu", "visible"}}, "visible"},
      {"a keyboard", Json{{"keyboard", "visible"}}, "visible"},
      {"a passage", Json{{"passage", "visible"}}, "visible"},
      {"an author", Json{{"author", "visible"}}, "visible"},
      {"a monkey", Json{{"monkey", "visible"}}, "visible"},
      {"a key light", Json{{"Key light", "visible"}}, "visible"},
      {"a cookie policy", Json{{"Cookies-Policy", "visible"}}, "visible"},
      {"a session's name", Json{{"session_name", "visible"}}, "visible"},
      {"a list of ordinary words", Json::array({"keyboard", "visible"}), "visible"},
      {"an address's plain query", "https://h.example/?monkey=visible&author=visible", "monkey=visible&author=visible"},
  };
  for (const auto& p : plain) {
    SCOPED_TRACE(p.what);
    const std::string error = reading_error(cue("Wait", "pre_wait", p.value));
    EXPECT_NE(error.find(p.shown), std::string::npos) << error;
    EXPECT_NE(error.find("n'est pas un nombre"), std::string::npos) << error;
    const std::string member = member_text("pre_wait", p.value);
    EXPECT_EQ(archive._redact(member), member);
    EXPECT_EQ(redact_credentials(member), member);
  }
}

// A text of any size is described by its start, and the description never cuts a
// character in two.
TEST(ReaderErrors, DescribeAValueOfAnySizeByItsStart) {
  const std::string huge(10'000'000, 'a');
  EXPECT_LT(describe(Json(huge)).size(), 80u);
  EXPECT_LT(describe(Json{{"k", huge}, {"l", Json::array({huge, huge})}}).size(), 80u);
  EXPECT_LT(describe_text(huge).size(), 80u);
  const std::string accents = describe(Json(std::string(100, 'e') + std::string(200, '\xC3')));
  EXPECT_EQ(invalid_utf8_at(accents), std::string::npos) << accents;
  EXPECT_EQ(invalid_utf8_at(describe(Json(std::string(59, 'x') + "é…é"))), std::string::npos);
}

}  // namespace
}  // namespace tvx
