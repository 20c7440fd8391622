// What a reader's error says of a field that may hold a secret: its key and what the
// value is, never the value. The log and the operator's box read these texts.
#include <string>

#include <gtest/gtest.h>

#include "core/models/cue.h"
#include "core/models/json_values.h"
#include "core/models/record.h"
#include "support/log_capture.h"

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

// Whatever the type of the field, and wherever a secret sits in the value, the error
// names the key and tells what was wrong, and the secret stays out of it and of the log.
TEST(ReaderErrors, NeverQuoteASecretWhateverItsType) {
  // Short enough to stand whole within what a description quotes.
  const std::string secret = "S3CR3T-t0k3n";
  const auto cue = [](const char* kind, const char* key, Json value) {
    Json record{{"cue_type", kind}, {"name", "Régie"}};
    record[key] = std::move(value);
    return record;
  };
  const struct {
    const char* what;
    Json record;
    const char* key;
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
  };
  LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = reading_error(c.record);
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.find("S3CR3T"), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("\"") + c.key + "\""), std::string::npos) << error;
    EXPECT_LT(error.size(), 400u) << "a value's description stays short";
    // A settings file's reading takes the default and logs why: no secret there either.
    const LenientReading lenient;
    Json slot{{"retry", c.record.contains(c.key) ? c.record[c.key] : Json()}};
    (void)RecordReader(slot).decimal("retry", 0.0);
    (void)RecordReader(slot).text("retry", "");
  }
  EXPECT_EQ(log.text().find("S3CR3T"), std::string::npos) << log.text();

  // Still told: what the value was, where no secret is.
  const std::string plain = reading_error(cue("Wait", "pre_wait", Json{{"lu", "visible"}}));
  EXPECT_NE(plain.find("visible"), std::string::npos) << plain;
  EXPECT_NE(plain.find("n'est pas un nombre"), std::string::npos) << plain;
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
