#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "ui/toolkit/cue_colours.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

// The theme and the readable-colour cache are the process's: every test starts on
// "dark" with an empty cache and leaves "dark" behind.
class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_theme("dark");
    clear_readable_cache();
  }
  void TearDown() override {
    set_theme("dark");
    clear_readable_cache();
  }
};

TEST_F(PaletteTest, ThemesAndKeys) {
  EXPECT_EQ(current_theme(), "dark");
  EXPECT_EQ(c("orange"), "#F5A623");
  EXPECT_EQ(c("bg_base"), "#0B0B0B");
  set_theme("day");
  EXPECT_EQ(current_theme(), "day");
  EXPECT_EQ(c("orange"), "#925200");
  set_theme("blue");
  EXPECT_EQ(current_theme(), "day");
  set_theme("Grey");
  EXPECT_EQ(current_theme(), "day");
  EXPECT_EQ(c("no_such_key"), "#FF00FF");
  EXPECT_EQ(&current_palette(), &PALETTES()[1].second);
}

TEST_F(PaletteTest, PalettesShareTheirKeysInOrder) {
  ASSERT_EQ(PALETTES().size(), 3u);
  const auto& dark = PALETTES()[0].second.colours;
  EXPECT_EQ(dark.size(), 25u);
  for (const auto& [name, palette] : PALETTES()) {
    ASSERT_EQ(palette.colours.size(), dark.size()) << name;
    for (std::size_t i = 0; i < dark.size(); ++i) {
      EXPECT_EQ(palette.colours[i].first, dark[i].first) << name;
      // Every "#" colour is readable by the luminance (btn_pressed is a style-sheet function).
      if (palette.colours[i].first != "btn_pressed") {
        EXPECT_NO_THROW(_luminance(palette.colours[i].second));
      }
    }
  }
}

TEST_F(PaletteTest, LuminanceAndContrast) {
  EXPECT_DOUBLE_EQ(contraste("#000000", "#ffffff"), 21.0);
  EXPECT_DOUBLE_EQ(contraste("#FFFFFF", "#000"), 21.0);
  EXPECT_DOUBLE_EQ(contraste("#4aff9a", "#4aff9a"), 1.0);
  EXPECT_DOUBLE_EQ(_luminance("#abc"), _luminance("#aabbcc"));
  EXPECT_DOUBLE_EQ(_luminance("##aabbcc"), _luminance("aabbcc"));
  EXPECT_DOUBLE_EQ(_luminance("#aabbccdd"), _luminance("#aabbcc"));
  EXPECT_DOUBLE_EQ(_luminance("#000000"), 0.0);
  EXPECT_DOUBLE_EQ(_luminance("#ffffff"), 1.0);
  // Below the WCAG threshold 0.03928 the channel is linear: 10/255 = 0.0392...
  EXPECT_DOUBLE_EQ(_luminance("#0a0a0a"), 10.0 / 255.0 / 12.92);
  for (const char* bad : {"", "#", "#12", "#12345", "#gg0000", "#12 456", "rgba(0,0,0,50)"})
    EXPECT_THROW(_luminance(bad), std::invalid_argument) << bad;
}

// The worked examples: theme, function, colour, extra backgrounds, result.
TEST_F(PaletteTest, ReadableColourExamples) {
  struct Case {
    const char* theme;
    bool row_text;  // texte_lisible, else lisible
    const char* colour;
    std::vector<std::string> extra;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"grey", false, "#ff6666", {}, "#ff6a6a"},         // three steps
      {"grey", false, "#9a9a9a", {}, "#9b9b9b"},         // one step, grey has no hue
      {"day", false, "#4aff9a", {}, "#007333"},          // 168 steps darker
      {"dark", false, "#4aff9a", {}, "#4aff9a"},         // already readable
      {"dark", false, "#4AFF9A", {}, "#4AFF9A"},         // returned as given
      {"dark", false, "#aa66ff", {}, "#aa66ff"},
      {"day", false, "#4aff9a", {"#000000"}, "#000000"}, // nothing reaches 4.5: darkest
      {"dark", false, "#4aff9a", {"#ffffff"}, "#ffffff"},  // direction from bg_base only
      {"dark", true, "#4aff9a", {}, "#4aff9a"},
      {"day", true, "#4aff9a", {}, "#005927"},
      {"dark", true, "#4a9eff", {}, "#6aafff"},  // the "playing" background gives 3.7:1
      {"dark", true, "#aa66ff", {}, "#c596ff"},
      {"grey", true, "#aa66ff", {}, "#c596ff"},
      // A channel of the last candidate lands on an exact half: it goes to the even integer.
      {"day", false, "#d782a7", {}, "#ac376a"},
      {"day", false, "#d8008d", {}, "#be007c"},
      {"day", false, "#fcea69", {}, "#706302"},
      {"grey", false, "#7a28a4", {}, "#c082e0"},
  };
  for (const auto& k : cases) {
    set_theme(k.theme);
    clear_readable_cache();
    const std::string got = k.row_text ? texte_lisible(k.colour) : lisible(k.colour, k.extra);
    EXPECT_EQ(got, k.expected) << k.theme << (k.row_text ? " texte_lisible " : " lisible ") << k.colour;
    const std::vector<std::string>& extra = k.extra;
    if (!k.row_text && extra.empty() && got != "#ffffff" && got != "#000000") {
      std::vector<std::string> backgrounds;
      for (auto key : FONDS_TEXTE) backgrounds.emplace_back(c(key));
      for (const auto& b : backgrounds) EXPECT_GE(contraste(got, b), CONTRASTE_TEXTE) << got << " on " << b;
    }
  }
  // The lighter grey backgrounds move a colour the dark ones leave alone.
  set_theme("grey");
  EXPECT_NE(lisible("#aa66ff"), "#aa66ff");
}

TEST_F(PaletteTest, CacheIgnoresTheCaseOfTheColourAndKeepsTheFirstText) {
  EXPECT_EQ(lisible("#4AFF9A"), "#4AFF9A");
  EXPECT_EQ(lisible("#4aff9a"), "#4AFF9A");
  // The backgrounds are part of the key: another theme computes afresh.
  set_theme("day");
  EXPECT_EQ(lisible("#4aff9a"), "#007333");
  EXPECT_EQ(readable_cache_size(), 2u);
}

TEST_F(PaletteTest, CacheIsBoundedAndDropsTheLeastRecentlyUsed) {
  EXPECT_EQ(lisible("#4AFF9A"), "#4AFF9A");  // will be dropped
  EXPECT_EQ(lisible("#F5A623"), "#F5A623");  // kept in use
  for (std::size_t i = 0; i < READABLE_CACHE_MAX + 100; ++i) {
    lisible(fmt::format("#{:06x}", 0x808080 + i));
    lisible("#F5A623");
    ASSERT_LE(readable_cache_size(), READABLE_CACHE_MAX);
  }
  EXPECT_EQ(readable_cache_size(), READABLE_CACHE_MAX);
  EXPECT_EQ(lisible("#f5a623"), "#F5A623");  // still the stored text
  EXPECT_EQ(lisible("#4aff9a"), "#4aff9a");  // computed again from this text
}

TEST_F(PaletteTest, UnreadableColoursFailAndCacheNothing) {
  EXPECT_THROW(lisible("#zz0000"), std::invalid_argument);
  EXPECT_THROW(lisible("#4aff9a", {"#12"}), std::invalid_argument);
  EXPECT_THROW(texte_lisible("teal"), std::invalid_argument);
  EXPECT_EQ(readable_cache_size(), 0u);
}

}  // namespace
}  // namespace tvx::ui
