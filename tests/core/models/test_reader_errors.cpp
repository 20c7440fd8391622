// What a reader's error says of a field that may hold a secret: its key and what the
// value is, never the value. The log and the operator's box read these texts.
#include <string>

#include <gtest/gtest.h>

#include "core/models/cue.h"
#include "core/models/json_values.h"
#include "core/models/record.h"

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

}  // namespace
}  // namespace tvx
