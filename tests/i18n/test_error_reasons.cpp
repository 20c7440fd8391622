// The common errors of the media library and of the system read in the operator's
// language; anything else is kept as its library words it.
#include <cerrno>
#include <system_error>

#include <gtest/gtest.h>

#include "i18n/error_reasons.h"
#include "i18n/i18n.h"

namespace tvx::i18n {
namespace {

TEST(ErrorReasons, CommonErrorsAreWordedInTheInterfaceLanguage) {
  const std::string missing = std::generic_category().message(ENOENT);
  const std::string refused = std::generic_category().message(ECONNREFUSED);
  struct Case {
    std::string raw;
    const char* french;
    const char* english;
  };
  const Case cases[] = {
      {missing, "fichier ou dossier introuvable", "no such file or folder"},
      {refused, "connexion refusée", "connection refused"},
      {"Invalid data found when processing input", "données illisibles : fichier endommagé ou format inconnu",
       "unreadable data: damaged file or unknown format"},
      {"Server returned 404 Not Found", "introuvable sur le serveur (404)", "not found on the server (404)"},
      // Not a common one: as it came.
      {"Something odd happened", "Something odd happened", "Something odd happened"},
      {missing + " (extra)", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    const QString raw = QString::fromStdString(c.raw);
    EXPECT_EQ(error_reason(c.raw), c.french ? QString::fromUtf8(c.french) : raw);
    set_language("en");
    const QString english = error_reason(c.raw);
    set_language(FRENCH);
    EXPECT_EQ(english, c.english ? QString::fromUtf8(c.english) : raw);
  }
}

}  // namespace
}  // namespace tvx::i18n
