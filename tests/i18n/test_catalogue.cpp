// The catalogue: its Linguist sources keep every row's invariants in every language,
// and the compiled files the program embeds hold exactly those translations.
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <QTranslator>
#include <gtest/gtest.h>

#include "given_rows.h"
#include "i18n/catalogue.h"
#include "i18n/i18n.h"
#include "ts_file.h"

namespace tvx::i18n {
namespace {

using testing::GIVEN_ROWS;

// Keys that stay as they are in every language: terms of the trade and console labels.
const std::set<std::string> SAME_IN_EVERY_LANGUAGE = {
    "GO", "In", "Out", "Master", "Patch", "BPM", "MIDI TCP", "DCA (1-8)",
    "Pad - CHANNEL", "Pad - LEVEL", "Pad - THRU", "Pad - CLEAR", "Pad - ENTER",
    "Stop / Back", "Pause / Resume", "Type (Fade, Cut, Stinger...)"};

// A multiset ignores order but counts repeats: "{a} / {b}" matches "{b}, {a}", while "{a} {a}"
// does not match "{a}".
std::multiset<std::string> placeholders(const std::string& text) {
  // Names cannot start with a digit, so "{0}" is not taken for a placeholder. Being static, the
  // expression is compiled once and not for each text.
  static const std::regex placeholder(R"(\{[A-Za-z_][A-Za-z0-9_]*\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
       it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

// Counts spaces only, not tabs or line breaks. A text made of nothing but spaces gives its whole
// length, and an empty one gives 0.
size_t leading_spaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text.size() : first;
}

bool ends_with_space(const std::string& text) { return !text.empty() && text.back() == ' '; }

// A given row may drop the key's trailing space (Chinese, after a full-width colon).
bool given_row_drops_trailing_space(const std::string& key, size_t lang) {
  // The index lang has to mean the same language here as in LANGUAGES. A key without a given row
  // gets no exemption.
  for (const auto& row : GIVEN_ROWS)
    if (row.key == key && !row.translations[lang].ends_with(' ')) return true;
  return false;
}

// The problems of one language's source file, empty when it keeps every invariant.
std::vector<std::string> problems(size_t lang, const std::vector<std::string>& keys) {
  std::vector<std::string> found;
  const testing::TsFile ts = testing::read_ts(testing::ts_path(LANGUAGES[lang]));
  // A file that cannot be read reports only that error, since otherwise every key would be listed
  // as missing too.
  if (!ts.error.empty()) return {ts.error};
  // The pointers lead into ts.messages, which must not change while the map is in use.
  std::map<std::string, const testing::TsMessage*> by_key;
  size_t unfinished = 0;
  for (const testing::TsMessage& message : ts.messages) {
    // emplace keeps the first entry of a repeated source, so the checks by key below look at that
    // one.
    if (!by_key.emplace(message.source, &message).second)
      found.push_back("twice: \"" + message.source + "\"");
    if (std::find(keys.begin(), keys.end(), message.source) == keys.end())
      found.push_back("not a key: \"" + message.source + "\"");
    if (message.unfinished || message.translation.empty()) ++unfinished;
  }
  if (unfinished > 0)
    found.push_back("incomplete: " + std::to_string(unfinished) + " of " +
                    std::to_string(keys.size()) + " entries unfinished");
  for (const std::string& key : keys) {
    const auto it = by_key.find(key);
    if (it == by_key.end()) {
      found.push_back("missing: \"" + key + "\"");
      continue;
    }
    const testing::TsMessage& message = *it->second;
    // Already counted above; comparing an empty or unfinished text would only add further problems
    // for the same entry.
    if (message.unfinished || message.translation.empty()) continue;
    const std::string& value = message.translation;
    const std::string row = "\"" + key + "\" -> \"" + value + "\"";
    if (placeholders(key) != placeholders(value)) found.push_back("placeholders differ: " + row);
    if (std::count(key.begin(), key.end(), '\n') != std::count(value.begin(), value.end(), '\n'))
      found.push_back("line breaks differ: " + row);
    if (leading_spaces(key) != leading_spaces(value)) found.push_back("leading spaces differ: " + row);
    if (ends_with_space(key) != ends_with_space(value) &&
        !given_row_drops_trailing_space(key, lang))
      found.push_back("trailing space differs: " + row);
    if (SAME_IN_EVERY_LANGUAGE.contains(key) && value != key)
      found.push_back("must stay as it is: " + row);
  }
  return found;
}

TEST(Catalogue, EveryLanguageHoldsEveryKeyWithItsInvariants) {
  const std::vector<std::string> keys = testing::catalogue_keys();
  // The exact count has to be updated whenever a key is added or removed. It also catches a key
  // list that comes back empty or cut short, with which the checks by key would have little to
  // compare.
  ASSERT_EQ(keys.size(), 1571u);
  ASSERT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  std::string report;
  for (size_t lang = 0; lang < LANGUAGES.size(); ++lang) {
    const std::vector<std::string> found = problems(lang, keys);
    if (found.empty()) continue;
    report += std::string(LANGUAGES[lang]) + ": " + std::to_string(found.size()) + " problems\n";
    // Lists at most ten problems per language; the line above gives the full number.
    for (size_t i = 0; i < std::min<size_t>(found.size(), 10); ++i) report += "  " + found[i] + "\n";
  }
  EXPECT_TRUE(report.empty()) << report;
}

// What the program loads is what the sources hold: a finished entry is its
// translation, an unfinished one stays French, and nothing else is there.
TEST(Catalogue, CompiledFilesHoldTheFinishedTranslations) {
  const Catalogue catalogue = load_catalogue();
  for (const std::string_view lang : LANGUAGES) {
    SCOPED_TRACE(std::string(lang));
    const Table* table = catalogue.find(lang);
    ASSERT_NE(table, nullptr);
    const testing::TsFile ts = testing::read_ts(testing::ts_path(lang));
    ASSERT_EQ(ts.error, "");
    size_t finished = 0;
    for (const testing::TsMessage& message : ts.messages) {
      const auto it = table->find(message.source);
      // An unfinished entry must be absent from the table, not present with an empty text.
      if (message.unfinished || message.translation.empty()) {
        EXPECT_EQ(it, table->end()) << message.source;
        continue;
      }
      ++finished;
      ASSERT_NE(it, table->end()) << message.source;
      EXPECT_EQ(it->second.toStdString(), message.translation);
    }
    // The loop finds only entries that are missing or wrong. Equal counts also rule out extra
    // ones: with 3 finished messages, a table of 4 fails here.
    EXPECT_EQ(table->size(), finished);
  }
  // French is the language of the keys themselves and has no table; the "EN" check below shows
  // that codes are matched with their case.
  EXPECT_EQ(catalogue.find("fr"), nullptr);
  EXPECT_EQ(catalogue.find("EN"), nullptr);
}

// Our reader of the compiled files agrees with Qt's own translator on every key.
TEST(Catalogue, ReaderAgreesWithQtTranslator) {
  const std::vector<std::string> keys = testing::catalogue_keys();
  const Catalogue catalogue = load_catalogue();
  for (const std::string_view lang : {"de", "zh"}) {
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/torvaline_%1.qm").arg(QLatin1String(lang))));
    const Table& table = *catalogue.find(lang);
    for (const std::string& key : keys) {
      const QString qt = translator.translate("tvx::i18n", key.c_str());
      const auto it = table.find(key);
      // The translator returns a null QString for a text it does not have, and that equals
      // QString(), so a key has to be absent on both sides to agree.
      EXPECT_EQ(it == table.end() ? QString() : it->second, qt) << lang << ": " << key;
    }
  }
}

TEST(Catalogue, ReaderRefusesWhatIsNotATranslationFile) {
  QFile file(":/i18n/torvaline_en.qm");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray whole = file.readAll();
  // The intact file has to be accepted first; otherwise the refusals below would prove nothing
  // about the damage done to it.
  ASSERT_TRUE(read_qm(whole).has_value());
  QByteArray bad_field = whole;
  // The first message's first field, just past the messages section's header.
  qsizetype messages = 16;
  // Sections start after the first 16 bytes, each with a one-byte tag and a four-byte length,
  // highest byte first. A section at 16 with length 8 puts the next one at 16 + 5 + 8 = 29. The
  // bytes are read as unsigned because a plain char of 0x80 or more could turn negative and spoil
  // the length.
  while (messages + 5 <= whole.size() && uchar(whole[messages]) != 0x69) {
    const auto* length = reinterpret_cast<const uchar*>(whole.constData() + messages + 1);
    messages += 5 + ((length[0] << 24) | (length[1] << 16) | (length[2] << 8) | length[3]);
  }
  // Makes sure that the walk stopped at the messages section and did not run off the end, so that
  // the write below stays inside the array.
  ASSERT_LT(messages + 5, whole.size());
  // Writing detaches this copy from whole, which the cases below still cut from undamaged.
  bad_field[messages + 5] = char(0x42);
  // The 18-byte cut leaves the first 16 bytes and two of the five bytes of the first section's
  // header.
  const struct {
    const char* name;
    QByteArray data;
  } cases[] = {
      {"empty", QByteArray()},
      {"not a qm file", QByteArray("<?xml version=\"1.0\"?><TS/>")},
      {"cut inside the messages", whole.left(whole.size() / 2)},
      {"cut inside a section header", whole.left(18)},
      {"unknown message field", bad_field},
  };
  for (const auto& c : cases) {
    // Declared anew for each case, so that a message left by an earlier one cannot pass for this
    // one's.
    std::string error;
    EXPECT_FALSE(read_qm(c.data, &error).has_value()) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace
}  // namespace tvx::i18n
