// The rows whose translations are given, through the service as a window asks for them.
#include <gtest/gtest.h>

#include "given_rows.h"
#include "i18n/catalogue.h"
#include "i18n/i18n.h"

namespace tvx::i18n {
namespace {

TEST(GivenRows, TranslateAsGivenInEveryLanguage) {
  ASSERT_EQ(std::size(testing::GIVEN_ROWS), 27u);
  for (const auto& row : testing::GIVEN_ROWS) {
    for (size_t lang = 0; lang < LANGUAGES.size(); ++lang) {
      EXPECT_EQ(tr(row.key, LANGUAGES[lang]).toStdString(), row.translations[lang])
          << LANGUAGES[lang] << ": " << row.key;
    }
    EXPECT_EQ(tr(row.key, "fr").toStdString(), row.key);
  }
}

}  // namespace
}  // namespace tvx::i18n
