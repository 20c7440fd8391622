/*
 * Follows a subtitle file from raw bytes to a playlist of text cues: bytes become UTF-8, timing
 * lines and tags are matched, times are read and printed, and the entries turn into cues. TS and
 * TAGS are compared with std::regex on single lines, parse_srt is checked on whole texts. The
 * group tests change the shared list in Settings::get(), so a fixture puts it back, and the locale
 * test restores the process-wide number locale before it compares.
 */
#include "core/srt_import.h"

#include <clocale>
#include <regex>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "core/user_file.h"
#include "support/test_files.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using Entries = std::vector<SubtitleEntry>;

// A block opens at a timing line and ends at a blank line or at the next timing line; text after a
// blank line is dropped until then, as "perdu" shows. Without a blank line the next index cannot
// be told from text, so the first entry keeps it as a second line, "A" then "2". Blocks left empty
// once tags and white space are gone yield no entry.
TEST(SubRip, ParsesTolerantly) {
  const struct {
    const char* what;
    std::string content;
    Entries expected;
  } cases[] = {
      {"plain", "1\n00:00:01,000 --> 00:00:02,500\n<i>Bonjour</i>\n", {{1.0, 2.5, "Bonjour"}}},
      {"byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,500\n<i>Bonjour</i>\n", {{1.0, 2.5, "Bonjour"}}},
      {"CR LF", "1\r\n00:00:01,000 --> 00:00:02,500\r\n<i>Bonjour</i>\r\n\r\n", {{1.0, 2.5, "Bonjour"}}},
      {"lone CR", "1\r00:00:01,000 --> 00:00:02,500\r<i>Bonjour</i>\r", {{1.0, 2.5, "Bonjour"}}},
      {"no index", "00:00:01,000 --> 00:00:02,500\nBonjour", {{1.0, 2.5, "Bonjour"}}},
      {"lines kept, white space stripped",
       "1\n00:00:01,000 --> 00:00:02,000\n  Ligne un \t\n\xC2\xA0<b> Ligne deux </b>\xE2\x80\x83\n\n",
       {{1.0, 2.0, "Ligne un\nLigne deux"}}},
      {"blocks without a blank line",
       "00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> 00:00:04,000\nB\n",
       {{1.0, 2.0, "A\n2"}, {3.0, 4.0, "B"}}},
      {"blank line inside a block",
       "00:00:01,000 --> 00:00:02,000\nA\n   \nperdu\n00:00:03,000 --> 00:00:04,000\nB\n",
       {{1.0, 2.0, "A"}, {3.0, 4.0, "B"}}},
      {"a line of no-break spaces is blank", "00:00:01,000 --> 00:00:02,000\nA\n\xC2\xA0\nperdu\n", {{1.0, 2.0, "A"}}},
      {"tag-only block and empty blocks",
       "1\n00:00:01,000 --> 00:00:02,000\n<b></b>\n\n2\n00:00:03,000 --> 00:00:04,000\n\n"
       "3\n00:00:05,000 --> 00:00:06,000\nC\n\n4\n00:00:07,000 --> 00:00:08,000",
       {{5.0, 6.0, "C"}}},
      {"tags of any case and attributes",
       "00:00:01,000 --> 00:00:02,000\n<B>Gras</B> <font color=\"#ff0000\">rouge</Font><I/>\nun<br>deux <ul>x</UL>\n"
       "{\\an8}Haut <span>s</span>",
       {{1.0, 2.0, "Gras rouge\nundeux x\n{\\an8}Haut <span>s</span>"}}},
      {"one-digit hours and points", "0:00:01.5 --> 1:00:02.25\nX", {{1.5, 3602.25, "X"}}},
      {"text around the times", "Dialogue: 00:00:01,000-->00:00:02,000 X1:100 X2:200 Y1:10\nX", {{1.0, 2.0, "X"}}},
      {"no hours is no timing line", "00:01,000 --> 00:02,000\nTexte\n\n00:00:03,000 --> 00:00:04,000\nB", {{3.0, 4.0, "B"}}},
      {"times out of range and order", "00:75:00,000 --> 00:00:00,000\nX", {{4500.0, 0.0, "X"}}},
      {"no timing line at all", "Bonjour\n\nle monde\n", {}},
      {"empty", "", {}},
  };
  // Times are kept as written, neither clamped nor reordered: 00:75:00,000 gives 75 * 60 = 4500
  // seconds, with an end of 0 before it.
  for (const auto& test : cases) EXPECT_EQ(parse_srt(test.content), test.expected) << test.what;
}

// The hand-written matchers against the expressions they stand for.
TEST(SubRip, MatchersBehaveAsTheExpressions) {
  // Groups 1 to 4 are the start, 5 to 8 the end. The search is not anchored and hours take two
  // digits at most, so 100:00:01,000 matches from its second digit. A fourth fraction digit breaks
  // the match before the arrow, but not at the end.
  const std::regex ts(R"((\d{1,2}):(\d{2}):(\d{2})[,.](\d{1,3})\s*-->\s*(\d{1,2}):(\d{2}):(\d{2})[,.](\d{1,3}))");
  // Nothing has to end the tag name, so a br tag matches as b followed by r, and ul as u followed
  // by l, while span stays. The rest of a tag may hold further opening brackets, up to the first
  // closing one.
  const std::regex tags("</?(?:i|b|u|em|strong|font)[^>]*>", std::regex::icase);
  const char* lines[] = {
      "00:00:01,000 --> 00:00:02,000",
      "100:00:01,000 --> 00:00:02,000",
      "123:00:01,000 --> 00:00:02,000",
      "00:00:01,0000 --> 00:00:02,000",
      "00:00:01,000 --> 00:00:02,0000",
      "00:00:01,000 --> 00:00:02,",
      "1:2:3,4 --> 1:02:03,4",
      "x00:00:01,000-->00:00:02,000y",
      "00:00:01,000 -> 00:00:02,000",
      "00:00:01,000 --> 00:00:02,000 --> 00:00:03,000",
      "12:34:56.7 \t-->  1:02:03,45 ",
      "99:99:99,999 --> 99:99:99,999",
      "00:00:01,000 -- > 00:00:02,000",
      "0:00:00:01,000 --> 00:00:02,000",
      "00:00:01;000 --> 00:00:02,000",
      "00:01,000 --> 00:02,000",
      "<i>a</i> <I>b</I > <b<i>x <br/> <ul> <UL>",
      "< b>x <span>y</span> </> <s> <st> <e> <em <emph> a<b>b>c",
      "<font color='r'>x</FONT> <STRONG>y</strong> <Strike> {\\an8}",
      "",
  };
  for (const char* line : lines) {
    std::cmatch m;
    const auto found = TS.search(line);
    ASSERT_EQ(found.has_value(), std::regex_search(line, m, ts)) << line;
    // TS numbers its groups from 0 while m[0] is the whole match, hence the shift; testing found
    // keeps an empty result from being read.
    for (std::size_t g = 0; found && g < 8; ++g) EXPECT_EQ((*found)[g], m[g + 1].str()) << line << " group " << g + 1;
    EXPECT_EQ(TAGS.sub(line), std::regex_replace(line, tags, "")) << line;
  }
}

// Long runs are matched in one pass: rescanning a run at each of its positions
// would take the better part of an hour on these lines.
TEST(SubRip, LongLinesAreReadInLinearTime) {
  const std::string digits(2'000'000, '7');
  EXPECT_FALSE(TS.search(digits));
  EXPECT_TRUE(parse_srt(digits + "\n").empty());
  // The hours must touch the colon and hold two digits at most, so the match starts at the last
  // two of the two million digits.
  const auto found = TS.search(digits + ":00:01,5 --> 0:00:02,25");
  ASSERT_TRUE(found);
  EXPECT_EQ((*found)[0], "77");

  std::string opened;
  for (int i = 0; i < 2'000'000; ++i) opened += "<b";
  EXPECT_EQ(TAGS.sub(opened), opened);
  // The single closing bracket ends the tag begun by the first opening, which takes in the rest of
  // the run; then the i tag goes too.
  EXPECT_EQ(TAGS.sub(opened + ">x<i>y"), "xy");
}

TEST(SubRip, ReadsAFileOnlyWhenItIsARegularOne) {
  testing::TempFolder folder("tvx-srt");
  testing::write_file(folder / "a.srt", "1\n0:00:01,000 --> 0:00:02,000\n\xE9t\xE9\n");
  EXPECT_EQ(read_subtitle_file(folder / "a.srt"), "1\n0:00:01,000 --> 0:00:02,000\n\xC3\xA9t\xC3\xA9\n");
  // Opening a pipe for reading normally waits for a writer, and there is none here: a reader that
  // did not check the file type first would hang.
  ASSERT_EQ(::mkfifo((folder / "pipe.srt").c_str(), 0600), 0);
  EXPECT_THROW(read_subtitle_file(folder / "pipe.srt"), UserFileError);
}

TEST(SubRip, ReadsAndFormatsTimes) {
  const struct {
    // The last part stays text because its digits are a decimal fraction, not a count: 5 is 0.5 s,
    // 05 is 0.05 s, 005 is 0.005 s.
    const char *h, *m, *s, *ms;
    double seconds;
  } readings[] = {
      {"0", "00", "01", "5", 1.5},      {"00", "00", "01", "05", 1.05},    {"00", "00", "01", "005", 1.005},
      {"01", "02", "03", "456", 3723.456}, {"0", "75", "00", "0", 4500.0}, {"99", "99", "99", "999", 362439.999},
  };
  for (const auto& r : readings) EXPECT_DOUBLE_EQ(_ts_to_seconds(r.h, r.m, r.s, r.ms), r.seconds) << r.ms;

  // Rounding to hundredths comes before the split into fields, so 59.999 prints as 00:01:00.00 and
  // not with 60 seconds. Hours may pass two digits: 362439.999 rounds to 362440 = 100 * 3600 + 40
  // * 60 + 40. The double nearest 1.005 lies just below it, hence 1.00.
  const std::pair<double, const char*> clocks[] = {
      {3723.456, "01:02:03.46"}, {0.5, "00:00:00.50"},      {0.0, "00:00:00.00"},
      {3725.0, "01:02:05.00"},   {59.994, "00:00:59.99"},    {59.999, "00:01:00.00"},
      {3599.996, "01:00:00.00"}, {362439.999, "100:40:40.00"}, {1.005, "00:00:01.00"},
  };
  for (const auto& [t, text] : clocks) EXPECT_EQ(_fmt_ts(t), text) << t;
}

// The program runs in the user's locale (Qt sets it): a decimal comma must not reach the clock.
TEST(SubRip, FormatsTimesWhateverTheNumberLocale) {
  // Copied into a string, since a later setlocale call may overwrite the buffer returned here.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  bool comma = false;
  for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
    if (std::setlocale(LC_NUMERIC, name)) {
      comma = true;
      break;
    }
  }
  if (!comma) TVX_MISSING("no locale with a decimal comma, fr_FR.UTF-8 (locales)");
  std::string text;
  // An exception must not skip the call that restores the locale; its text then fails the
  // comparison instead.
  try {
    text = _fmt_ts(3723.456);
  } catch (const std::exception& e) {
    text = e.what();
  }
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(text, "01:02:03.46");
}

TEST(SubRip, DecodesFileBytes) {
  // Valid UTF-8 passes through without its leading mark. In the other rows each byte is taken as
  // the code point of the same value: C0 80 becomes U+00C0 U+0080, written C3 80 C2 80.
  const std::pair<std::string, std::string> cases[] = {
      {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAD", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAD"},
      {"\xEF\xBB\xBFSc\xC3\xA8ne", "Sc\xC3\xA8ne"},
      {"\xE9t\xE9 \xE0 l'op\xE9ra", "\xC3\xA9t\xC3\xA9 \xC3\xA0 l'op\xC3\xA9ra"},
      {"\xC0\x80", "\xC3\x80\xC2\x80"},              // overlong
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // surrogate
      {"a\xE2\x82", "a\xC3\xA2\xC2\x82"},            // cut short
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},  // past U+10FFFF
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(decode_subtitle_bytes(bytes), text) << bytes;

  const Entries latin = parse_srt(decode_subtitle_bytes("1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>D\xE9j\xE0</i>\r\n"));
  EXPECT_EQ(latin, (Entries{{1.0, 2.0, "D\xC3\xA9j\xC3\xA0"}}));
}

class SubRipGroup : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = Settings::get().video_surfaces; }
  // Runs even when an ASSERT leaves the test early, so the changed list does not reach later
  // tests.
  void TearDown() override { Settings::get().video_surfaces = saved_; }
  RecordList<VideoSurface> saved_;
};

TEST_F(SubRipGroup, BuildsPlaylistOfTexts) {
  // accents40 is 40 characters but 60 bytes, so a limit counted in bytes would cut it. One
  // character more and the name is cut to 37 plus three dots, 40 again.
  std::string accents40, accents41;
  for (int i = 0; i < 40; ++i) accents40 += (i % 2 ? "\xC3\xA9" : "a");  // é and a
  accents41 = accents40 + "\xC3\xA0";
  std::string kept37;
  for (int i = 0; i < 37; ++i) kept37 += (i % 2 ? "\xC3\xA9" : "a");

  const Entries entries{{3723.456, 3725.0, accents40},
                        {0.5, 59.999, accents41 + "\nseconde ligne"},
                        {1.0, 2.0, "Court"}};
  Settings::get().video_surfaces.clear();
  const auto group = build_text_group(entries, "Acte I");
  EXPECT_EQ(group->name, "Acte I");
  EXPECT_EQ(group->mode, GroupMode::PLAYLIST);
  EXPECT_FALSE(group->auto_continue);
  ASSERT_EQ(group->children.size(), 3u);

  const struct {
    std::string name, notes;
  } expected[] = {
      {accents40, "01:02:03.46 --> 01:02:05.00"},
      {kept37 + "...", "00:00:00.50 --> 00:01:00.00"},
      {"Court", "00:00:01.00 --> 00:00:02.00"},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* text = dynamic_cast<const TextCue*>(group->children[i].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name, expected[i].name);
    EXPECT_EQ(text->notes, expected[i].notes);
    EXPECT_EQ(text->text, entries[i].text);
    EXPECT_EQ(text->hold_time, 0.0);
    EXPECT_EQ(text->surface_id, "");
    EXPECT_EQ(text->font_size, 48);
    EXPECT_EQ(text->pre_wait, 0.0);
  }

  EXPECT_TRUE(build_text_group({}, "Vide")->children.empty());
  EXPECT_EQ(build_text_group({}, "Vide")->mode, GroupMode::PLAYLIST);
}

// An id that was asked for is passed on even if no such surface is configured, as with "S" and an
// empty list. An empty one falls back to the first surface, or stays empty when there is none.
TEST_F(SubRipGroup, ChoosesTheSurface) {
  auto first = std::make_shared<VideoSurface>();
  auto second = std::make_shared<VideoSurface>();
  const struct {
    RecordList<VideoSurface> surfaces;
    std::string asked, expected;
  } cases[] = {
      {{}, "", ""},
      {{}, "S", "S"},
      {{first, second}, "", first->id},
      {{first, second}, second->id, second->id},
  };
  for (const auto& test : cases) {
    Settings::get().video_surfaces = test.surfaces;
    const auto group = build_text_group({{1.0, 2.0, "a"}, {2.0, 3.0, "b"}}, "G", test.asked);
    for (const CuePtr& cue : group->children) EXPECT_EQ(static_cast<const TextCue&>(*cue).surface_id, test.expected);
  }
}

}  // namespace
}  // namespace tvx
