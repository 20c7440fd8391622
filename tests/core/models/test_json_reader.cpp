#include "core/models/json_reader.h"

#include <random>
#include <string_view>

#include <gtest/gtest.h>

namespace tvx {
namespace {

// The reader must read exactly what the general-purpose parser reads.
void expect_same(const std::string& text) {
  Json expected;
  try {
    expected = Json::parse(text);
  } catch (const Json::exception&) {
    EXPECT_THROW(parse_json(text), JsonSyntaxError) << text;
    return;
  }
  const Json read = parse_json(text);
  EXPECT_EQ(read, expected) << text;
  EXPECT_EQ(read.dump(), expected.dump()) << text;  // the same kinds of numbers, the same key order
}

TEST(JsonReader, ReadsWhatTheGeneralParserReads) {
  const char* texts[] = {
      R"({"b": 1, "a": [true, false, null], "c": {"x": -2.5e3, "y": ""}})",
      "  \n\t[1, -1, 0, -0, 1.0, 1e5, 1E-5, 9223372036854775807, 9223372036854775808, 18446744073709551616] ",
      R"(["\"\\\/\b\f\n\r\t", "\u00e9\u20ac\ud83c\udfb5", "é€🎵", "\u0000"])",
      "\xEF\xBB\xBF{\"bom\": 1}",
      R"({"k": 1, "k": 2, "z": 0, "k": 3})",
      R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"a":10})",
      "{}", "[]", "\"text\"", "12", "null", "[[[[]]]]", "1e-400", "[0.1, 2.5e-308, 1.7976931348623157e308]",
  };
  for (const char* text : texts) expect_same(text);
}

TEST(JsonReader, RefusesWhatIsNotJson) {
  const char* texts[] = {
      "", "{", "[1,]", "{\"a\" 1}", "{\"a\":1,}", "01", "-", "1.", ".5", "1e", "+1", "tru", "nul", "[1] x",
      "\"\\x\"", "\"\\u12\"", "\"\\ud83c\"", "\"\\udfb5\"", "\"a\nb\"", "\"\xff\"", "\"\xc3\"", "\"\xe0\x80\x80\"",
      "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "{'a': 1}", "1e400", "[1 2]", "{1: 2}", "\"unterminated",
  };
  for (const char* text : texts) {
    EXPECT_THROW(Json::parse(text), Json::exception) << text;
    EXPECT_THROW(parse_json(text), JsonSyntaxError) << text;
  }
  // A raw NUL ends the text for the general parser; here it is a fault like any stray byte.
  EXPECT_THROW(parse_json(std::string_view("1\0x", 3)), JsonSyntaxError);
  EXPECT_THROW(parse_json(std::string_view("[1]\0", 4)), JsonSyntaxError);
  try {
    parse_json("{\n  \"a\": [1,\n  x]\n}");
    FAIL();
  } catch (const JsonSyntaxError& e) {
    EXPECT_EQ(std::string(e.what()), "JSON invalide, ligne 3, colonne 3 : valeur attendue");
  }
  EXPECT_THROW(parse_json(std::string(5000, '[') + std::string(5000, ']')), JsonTooDeepError);
  // A reader's own depth: the level past it is refused, the level at it is read.
  const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  EXPECT_NO_THROW(parse_json(nested(256), MAX_JSON_VALUES, 256));
  EXPECT_THROW(parse_json(nested(257), MAX_JSON_VALUES, 256), JsonTooDeepError);
  EXPECT_THROW(parse_json(nested(MAX_RECORD_DEPTH + 1), MAX_JSON_VALUES, MAX_RECORD_DEPTH * 2), JsonTooDeepError);
}

// Random documents, written in every layout the program writes, read back equal.
Json random_json(std::mt19937& random, int depth) {
  std::uniform_int_distribution<int> kind(0, depth > 4 ? 5 : 7);
  switch (kind(random)) {
    case 0: return nullptr;
    case 1: return random() % 2 == 0;
    case 2: return static_cast<std::int64_t>(random()) - (1ll << 31);
    case 3: return std::ldexp(static_cast<double>(random()), static_cast<int>(random() % 80) - 60);
    case 4:
    case 5: {
      std::string text;
      const char* pieces[] = {"a", "é", "🎵", "\"", "\\", "\n", "\x01", " ", "clé", "€"};
      for (unsigned n = random() % 6; n > 0; --n) text += pieces[random() % 10];
      return text;
    }
    case 6: {
      Json list = Json::array();
      for (unsigned n = random() % 5; n > 0; --n) list.push_back(random_json(random, depth + 1));
      return list;
    }
    default: {
      Json object = Json::object();
      for (unsigned n = random() % 5; n > 0; --n) object["k" + std::to_string(random() % 7)] = random_json(random, depth + 1);
      return object;
    }
  }
}

// A repeated key is placed by a hash of the keys: searching the ordered object for
// each of a million keys would take the better part of an hour.
TEST(JsonReader, AManyKeyedObjectWithARepeatReadsInLinearTime) {
  std::string text = "{";
  for (int k = 0; k < 1000000; ++k) text += "\"k" + std::to_string(k) + "\":" + std::to_string(k) + ",";
  text += "\"k0\":-1}";
  const Json object = parse_json(text);
  ASSERT_EQ(object.size(), 1000000u);
  EXPECT_EQ(object.begin().key(), "k0");  // its first place, its last value
  EXPECT_EQ(object.begin().value(), -1);
  EXPECT_EQ((++object.begin()).value(), 1);
}

TEST(JsonReader, RandomDocumentsRoundTrip) {
  std::mt19937 random(20261217);
  for (int i = 0; i < 2000; ++i) {
    const Json document = random_json(random, 0);
    for (const std::string& text : {document.dump(), document.dump(2), document.dump(2, ' ', true)}) {
      const Json read = parse_json(text);
      ASSERT_EQ(read, document) << text;
      ASSERT_EQ(read.dump(), document.dump()) << text;  // the same kinds of numbers
    }
  }
}

}  // namespace
}  // namespace tvx
