// Every character of the interface's texts, in every language, has an installed font to
// draw it: the font the application style sheet gives widgets, with Qt's own fallback to
// the other installed fonts. A character no font has shows as an empty box.
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QGlyphRun>
#include <QPushButton>
#include <QTextLayout>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "i18n/catalogue.h"
#include "ui/toolkit/stylesheet.h"

namespace tvx::ui {
namespace {

// The font a push button gets from the application style sheet of `theme`.
QFont styled_font(const char* theme) {
  apply_theme(theme);
  QPushButton probe(QStringLiteral("?"));
  probe.ensurePolished();
  QFont font = probe.font();
  apply_theme("dark");
  return font;
}

// Whether Qt's layout of `text` in `font` uses the missing-glyph box (glyph 0) anywhere.
bool draws_a_box(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(1e6);
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns())
    for (quint32 glyph : run.glyphIndexes())
      if (glyph == 0) return true;
  return false;
}

// The characters of `text` that come out as a box, each on its own: what a box in the
// whole text is owed to. Joiners and variation selectors only act on their neighbours.
std::vector<char32_t> boxed_characters(const QString& text, const QFont& font) {
  std::vector<char32_t> boxed;
  for (char32_t code : text.toUcs4()) {
    const auto category = QChar::category(code);
    if (QChar::isSpace(code) || category == QChar::Other_Control || category == QChar::Other_Format ||
        category == QChar::Mark_NonSpacing)
      continue;
    if (draws_a_box(QString::fromUcs4(&code, 1), font)) boxed.push_back(code);
  }
  return boxed;
}

std::string describe(const std::set<char32_t>& codes) {
  std::string out;
  for (char32_t code : codes) out += fmt::format(" U+{:04X} {}", static_cast<unsigned>(code), QString::fromUcs4(&code, 1).toStdString());
  return out;
}

TEST(Glyphs, ACharacterNoInstalledFontHasIsFound) {
  const QFont font = styled_font("dark");
  // The last code point of the second private-use plane: no font of the program has it.
  const QString unknown = QStringLiteral("Titre ") + QString::fromUcs4(U"\U0010FFFD", 1);
  EXPECT_TRUE(draws_a_box(unknown, font));
  EXPECT_EQ(boxed_characters(unknown, font), std::vector<char32_t>{U'\U0010FFFD'});
  EXPECT_FALSE(draws_a_box(QStringLiteral("Titre"), font));
}

TEST(Glyphs, EveryTextOfTheCatalogueDrawsInEveryLanguage) {
  const QFont font = styled_font("dark");
  ASSERT_TRUE(font.families().contains(QStringLiteral("Inter"))) << font.families().join(u',').toStdString();
  const i18n::Catalogue catalogue = i18n::load_catalogue();
  std::set<std::string> french;
  for (const i18n::LanguageTable& language : catalogue.languages) {
    SCOPED_TRACE(language.code);
    ASSERT_FALSE(language.table.empty());
    std::set<char32_t> missing;
    int texts_with_boxes = 0;
    for (const auto& [key, text] : language.table) {
      french.insert(key);
      if (!draws_a_box(text, font)) continue;
      ++texts_with_boxes;
      for (char32_t code : boxed_characters(text, font)) missing.insert(code);
    }
    EXPECT_EQ(texts_with_boxes, 0) << "characters without a font:" << describe(missing);
  }
  std::set<char32_t> missing;
  for (const std::string& key : french) {
    const QString text = QString::fromStdString(key);
    if (draws_a_box(text, font))
      for (char32_t code : boxed_characters(text, font)) missing.insert(code);
  }
  EXPECT_TRUE(missing.empty()) << "fr: characters without a font:" << describe(missing);
}

}  // namespace
}  // namespace tvx::ui
