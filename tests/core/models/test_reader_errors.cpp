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
#include "support/secret_name_lines.h"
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
       "SECRET-4", "une liste de 1 élément n'est pas un texte"},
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

  // Fields that hold no secret tell what was wrong by the kind and size of the value
  // found, never by what it holds: no list of names knows every place a secret hides.
  const std::string name_error = reading_error(Json{{"cue_type", "Wait"}, {"name", Json{{"lu", "visible"}}}});
  EXPECT_EQ(name_error, "clé \"name\" : un objet de 1 clé n'est pas un texte");
}

// What a show file opened by the operator says of a cue that does not read: the
// reader's error, as the box shows it.
std::string opening_error(const testing::TempFolder& folder, const Json& cue, const std::string& list = "main") {
  const auto path = folder / "show.tvx";
  Json lists = Json::object();
  lists[list] = Json{{"cues", Json::array({cue})}};
  testing::write_file(path, Json{{"cuelists", lists}}.dump());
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
  const auto with_id = [](Json record, const std::string& id) {
    record["id"] = id;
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
      // A name wholly in escapes, and its kin.
      {"a name wholly in escapes, in a list",
       cue("HTTP", "url", Json::array({"https://régie.example/on?%74%6F%6B%65%6E=" + secret})), "url"},
      {"a name wholly in escapes, for a time", cue("Wait", "pre_wait", "?%74%6F%6B%65%6E=" + secret), "pre_wait"},
      {"a name in escapes of escapes", cue("Wait", "pre_wait", "?%2574%256F%256B%2565%256E=" + secret), "pre_wait"},
      {"a name with one letter escaped", cue("Wait", "post_wait", "p%61ssword=" + secret), "post_wait"},
      {"a name in escapes, as a record's key", cue("Audio", "volume", Json{{"%70%61%73%73%77%6F%72%64", secret}}),
       "volume"},
      // The program's own secrets, under the names it gives them.
      {"a PIN code's record", cue("HTTP", "retry_delay", Json{{"pin_code", secret}}), "retry_delay"},
      {"a PIN code as a number", cue("HTTP", "retry_delay", Json{{"pin_code", 481516}}), "retry_delay", "481516"},
      {"a Wi-Fi key's record", cue("Audio", "volume", Json{{"wpa_psk", secret}}), "volume"},
      {"the session code's French label", cue("Wait", "pre_wait", "code de session : " + secret), "pre_wait"},
      {"the session code's German label", cue("HTTP", "timeout", Json{{"Sitzungscode", 73914286}}), "timeout",
       "73914286"},
      {"an Italian key word", cue("Audio", "name", Json{{"parola_chiave", secret}}), "name"},
      // A number or a boolean under a secret's name that reads as no id, a name then told
      // by its length: judged before, and told by its kind.
      {"a number under a French password, in a bank's parameters",
       cue("OSC", "bank_params", Json{{"mot de passe", 58132134}}), "bank_params", "58132134"},
      {"a number under a Korean password", cue("OSC", "bank_params", Json{{"비밀번호", 58132134}}), "bank_params",
       "58132134"},
      {"a number under a PIN's Spanish label", cue("OSC", "bank_params", Json{{"código pin", 58132134}}),
       "bank_params", "58132134"},
      {"a number past 64 bits under a passphrase, in a MIDI bank",
       cue("MIDI", "midi_params", Json{{"phrase secrète", 5.8132134e30}}), "midi_params", "8132134"},
      {"a boolean under a session code, in a MIDI bank", cue("MIDI", "midi_params", Json{{"code de session", true}}),
       "midi_params", "true"},
      {"a boolean under a pairing code, for a fader", cue("Audio", "faders", Json{{"code d'appairage", false}}),
       "faders", "false"},
      // A cue's id is how the error names the cue: quoted only when it reads as an id.
      {"a cue id that is a bearer value", with_id(cue("Wait", "pre_wait", "x"), "Bearer " + secret), "pre_wait"},
      {"a cue id with an account's password", with_id(cue("Wait", "pre_wait", "x"), "régie:" + secret + "@10.0.0.2"),
       "pre_wait"},
  };
  std::vector<std::pair<std::string, Json>> named;
  for (const char* name : testing::SECRET_NAMES) named.emplace_back(name, cue("HTTP", "retry_delay", keyed(name, secret)));
  // A number under each of them, where a map of texts expects a text.
  std::vector<std::pair<std::string, Json>> numbered;
  for (const char* name : testing::SECRET_NAMES) {
    Json params = Json::object();
    params[name] = 73914286;
    numbered.emplace_back(name, cue("OSC", "bank_params", params));
  }
  LogCapture log;
  testing::TempFolder folder("tvx-reader-errors");
  const Redactor archive(RedactionTerms{});
  // What kind of value an error says it found: under a secret's name, nothing is quoted.
  const auto kind_of = [](const Json& value) { return describe_kind(value); };
  const auto check = [&](const std::string& what, const Json& record, const char* key, const char* hidden) {
    SCOPED_TRACE(what);
    const std::string opening = opening_error(folder, record);
    for (const std::string& error : {reading_error(record), opening}) {
      ASSERT_FALSE(error.empty());
      EXPECT_EQ(error.find(hidden), std::string::npos) << error;
      const std::string named = std::string("clé \"") + key + "\" : ";
      const std::size_t at = error.find(named);
      ASSERT_NE(at, std::string::npos) << error;
      // The kind of the value, or of the entry of its map named first, by its key
      // ("clé \"faders\" : \"1\" : un texte") or by its length ("une clé de 12 caractères : un nombre").
      ASSERT_TRUE(record.contains(key));
      std::string found = error.substr(at + named.size());
      const Json* value = &record.at(key);
      while (value->is_object() && (found.starts_with('"') || found.starts_with("une clé "))) {
        const std::size_t close = found.find(" : ");
        ASSERT_NE(close, std::string::npos) << error;
        const auto entry = found.starts_with('"') ? value->find(found.substr(1, close - 2)) : value->begin();
        ASSERT_NE(entry, value->end()) << error;
        ASSERT_TRUE(found.starts_with('"') || value->size() == 1) << error;
        value = &*entry;
        found = found.substr(close + 3);
      }
      EXPECT_TRUE(found.starts_with(kind_of(*value))) << error;
      EXPECT_LT(error.size(), 400u) << "a value's description stays short";
    }
    // The box names the list and the cue; the log, as the session writes it beside the
    // box, gives the box's very text.
    EXPECT_TRUE(opening.starts_with("liste \"main\", cue en position 1")) << opening;
    spdlog::warn("[MainWindow] ouverture refusée : show.tvx ({})", opening);
    EXPECT_NE(log.text().find("ouverture refusée : show.tvx (" + opening + ")\n"), std::string::npos) << opening;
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
  for (const auto& [name, record] : numbered) check("a number named " + name, record, "bank_params", "73914286");
  // The log, and the archive that carries it.
  const std::string logged = log.text();
  const std::string archived = archive._redact(logged);
  for (const auto& c : cases) {
    for (const std::string& text : {logged, archived}) {
      const std::size_t at = text.find(c.secret);
      EXPECT_EQ(at, std::string::npos) << c.what << ": " << text.substr(at == std::string::npos ? 0 : at - std::min<std::size_t>(at, 150), 300);
    }
  }
  EXPECT_EQ(logged.find("73914286"), std::string::npos);
  EXPECT_EQ(archived.find("73914286"), std::string::npos);

  // A number under a secret's name is a secret too: told by its kind only, in the error
  // and in the warning of a settings file's reading.
  for (const char* name : {"pin_code", "PIN", "wpa_psk", "psk", "passphrase", "Sitzungscode", "code de session",
                           "parola_chiave", "%74%6F%6B%65%6E", "%2574oken"}) {
    SCOPED_TRACE(name);
    Json slot = Json::object();
    slot[name] = 48151623;
    try {
      (void)RecordReader(slot).text(name, "");
      ADD_FAILURE() << "a number read as a text";
    } catch (const ReadError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("clé \"") + name + "\" : un nombre n'est pas un texte");
    }
    const LenientReading lenient;
    (void)RecordReader(slot).text(name, "");
  }
  EXPECT_EQ(log.text().find("48151623"), std::string::npos) << log.text();

  // Every value is told by its kind and size, where no secret is too, even when a name
  // holds a secret's name as a part of a word; the log and the archive leave such lines
  // as they are.
  const struct {
    const char* what;
    Json value;
    const char* told;
  } plain[] = {
      {"a plain record", Json{{"lu", "visible"}}, "un objet de 1 clé"},
      {"a keyboard", Json{{"keyboard", "visible"}}, "un objet de 1 clé"},
      {"a passage", Json{{"passage", "visible"}}, "un objet de 1 clé"},
      {"an author", Json{{"author", "visible"}}, "un objet de 1 clé"},
      {"a monkey", Json{{"monkey", "visible"}}, "un objet de 1 clé"},
      {"a key light", Json{{"Key light", "visible"}}, "un objet de 1 clé"},
      {"a cookie policy", Json{{"Cookies-Policy", "visible"}}, "un objet de 1 clé"},
      {"a session's name", Json{{"session_name", "visible"}}, "un objet de 1 clé"},
      {"a codec and a time code", Json{{"codec", "visible"}, {"timecode", "visible"}}, "un objet de 2 clés"},
      {"a list of ordinary words", Json::array({"keyboard", "visible"}), "une liste de 2 éléments"},
      {"an address's plain query", "https://h.example/?monkey=visible&author=visible", "un texte de 48 caractères"},
      {"an escaped plain name", "?%6Donkey=visible", "un texte de 17 caractères"},
      {"a session in prose", "la session : visible", "un texte de 20 caractères"},
      {"a share in prose", "100 % visible", "un texte de 13 caractères"},
  };
  for (const auto& p : plain) {
    SCOPED_TRACE(p.what);
    const std::string error = reading_error(cue("Wait", "pre_wait", p.value));
    EXPECT_EQ(error, std::string("clé \"pre_wait\" : ") + p.told + " n'est pas un nombre décimal");
    const std::string member = member_text("pre_wait", p.value);
    EXPECT_EQ(archive._redact(member), member);
    EXPECT_EQ(redact_credentials(member), member);
  }
}

// The whole message of a reader's error, as the opening's box shows it: the list, the
// cue, the key, what was expected and the kind of value found; a value quoted only when
// it is a number, a boolean or null. A cue or a list is named by its id only when the id
// reads as one.
TEST(ReaderErrors, NameTheListTheCueTheKeyAndTheKindFound) {
  testing::TempFolder folder("tvx-reader-messages");
  const auto wait = [](const std::string& id, Json pre_wait) {
    return Json{{"id", id}, {"cue_type", "Wait"}, {"pre_wait", std::move(pre_wait)}};
  };
  const struct {
    const char* what;
    Json cue;
    std::string list;
    const char* said;
  } cases[] = {
      {"a text", wait("x2", "code de session : 4815"), "main",
       R"(liste "main", cue en position 1 (id "x2"), clé "pre_wait" : un texte de 22 caractères n'est pas un nombre décimal)"},
      {"an object, in a cue whose id is a bearer value", wait("Bearer S3CR3T-t0k3n", Json{{"Sitzungscode", 481516}}),
       "main",
       R"(liste "main", cue en position 1 (id de 19 caractères), clé "pre_wait" : un objet de 1 clé n'est pas un nombre décimal)"},
      {"a list, in a list whose id holds a password", wait("c1", Json::array({1, 2})), "régie:S3CR3T-t0k3n@10.0.0.2",
       R"(liste (id de 27 caractères), cue en position 1 (id "c1"), clé "pre_wait" : une liste de 2 éléments n'est pas un nombre décimal)"},
      {"an empty text", wait("c1", ""), "main",
       R"(liste "main", cue en position 1 (id "c1"), clé "pre_wait" : un texte de 0 caractère n'est pas un nombre décimal)"},
      {"a boolean", Json{{"id", "c1"}, {"cue_type", "Wait"}, {"name", true}}, "main",
       R"(liste "main", cue en position 1 (id "c1"), clé "name" : true n'est pas un texte)"},
      {"null", Json{{"id", "c1"}, {"cue_type", "Wait"}, {"name", nullptr}}, "main",
       R"(liste "main", cue en position 1 (id "c1"), clé "name" : null n'est pas un texte)"},
      {"a number", Json{{"id", "c1"}, {"cue_type", "Wait"}, {"name", 12.5}}, "main",
       R"(liste "main", cue en position 1 (id "c1"), clé "name" : 12.5 n'est pas un texte)"},
      {"a kind", Json{{"id", "c1"}, {"cue_type", "Bearer S3CR3T-t0k3n"}}, "main",
       R"(liste "main", cue en position 1 (id "c1"), clé "cue_type" : un texte de 19 caractères n'est pas un type de cue)"},
      {"a map's key that is no name", Json{{"id", "c1"}, {"cue_type", "Audio"}, {"faders", {{"régie:S3CR3T@h", "fort"}}}},
       "main",
       R"(liste "main", cue en position 1 (id "c1"), clé "faders" : une clé de 14 caractères : un texte de 4 caractères n'est pas un nombre décimal)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(opening_error(folder, c.cue, c.list), c.said) << c.what;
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
