// The service: French passes through, a missing text falls back to French with one
// warning per (language, text), and the language is read whole from any thread.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "i18n/i18n.h"
#include "i18n/quoted.h"
#include "support/log_capture.h"

namespace tvx::i18n {
namespace {

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each test leaves French current, as the program starts.
class Service : public ::testing::Test {
 protected:
  void TearDown() override { set_language("fr"); }
  LogCapture log_;
};

TEST_F(Service, FrenchPassesThroughWithoutLookUpOrWarning) {
  set_language("fr");
  EXPECT_EQ(get_language(), "fr");
  EXPECT_EQ(tr("Annuler"), "Annuler");
  EXPECT_EQ(tr("pas une clé du tout"), "pas une clé du tout");
  EXPECT_EQ(tr("Annuler", "fr"), "Annuler");
  set_language("en");
  EXPECT_EQ(tr("Annuler", "fr"), "Annuler");
  EXPECT_EQ(log_.text(), "");
}

TEST_F(Service, CurrentOrGivenLanguage) {
  set_language("en");
  EXPECT_EQ(get_language(), "en");
  EXPECT_EQ(tr("Annuler"), "Cancel");
  EXPECT_EQ(tr("Annuler", "de"), "Abbrechen");
  // Templates come back with their placeholders, for the caller to fill.
  EXPECT_EQ(tr("Écran {n} (non connecté)"), "Screen {n} (not connected)");
  // The match is exact: both colon forms are keys, the bare word is neither.
  EXPECT_EQ(tr("Vitesse:"), "Speed:");
  EXPECT_EQ(tr("Vitesse :"), "Speed:");
  EXPECT_EQ(log_.text(), "");
}

TEST_F(Service, MissingTextFallsBackToFrenchWithOneWarningPerPair) {
  set_language("en");
  EXPECT_EQ(tr("Vitesse"), "Vitesse");
  EXPECT_EQ(tr("Vitesse"), "Vitesse");
  const std::string warning_en = "i18n : clé manquante pour 'en' : 'Vitesse'";
  EXPECT_EQ(count(log_.text(), warning_en), 1u) << log_.text();
  EXPECT_EQ(count(log_.text(), "clé manquante"), 1u) << log_.text();

  EXPECT_EQ(tr("Vitesse", "de"), "Vitesse");
  EXPECT_EQ(count(log_.text(), "i18n : clé manquante pour 'de' : 'Vitesse'"), 1u);
  // The warned pairs outlive a change of language.
  set_language("de");
  set_language("en");
  tr("Vitesse");
  tr("Vitesse", "de");
  EXPECT_EQ(count(log_.text(), "clé manquante"), 2u) << log_.text();
}

TEST_F(Service, UnknownCodesAreKeptAndShowFrench) {
  set_language("ja");
  EXPECT_EQ(get_language(), "ja");
  EXPECT_EQ(tr("Annuler"), "Annuler");
  EXPECT_EQ(tr("Annuler"), "Annuler");
  // Codes compare exactly: "FR" is not French.
  EXPECT_EQ(tr("Effacer", "FR"), "Effacer");
  // An empty text is looked up like any other.
  EXPECT_EQ(tr("", "ja"), "");
  const std::string text = log_.text();
  EXPECT_EQ(count(text, "i18n : clé manquante pour 'ja' : 'Annuler'"), 1u) << text;
  EXPECT_EQ(count(text, "i18n : clé manquante pour 'FR' : 'Effacer'"), 1u) << text;
  EXPECT_EQ(count(text, "i18n : clé manquante pour 'ja' : ''"), 1u) << text;
}

TEST_F(Service, ConcurrentMissesWarnOnce) {
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i)
        if (tr("Texte oublié par tous", "it") != "Texte oublié par tous") ++wrong;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(count(log_.text(), "clé manquante pour 'it' : 'Texte oublié par tous'"), 1u);
}

TEST_F(Service, LanguageSwitchIsSeenWholeFromAnotherThread) {
  std::atomic<int> torn{0};
  std::atomic<bool> saw_german{false};
  std::thread reader([&] {
    // Bounded so that a fault fails the test instead of hanging it.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!saw_german.load() && std::chrono::steady_clock::now() < give_up) {
      const std::string code = get_language();
      const QString text = tr("Annuler");
      if (code != "fr" && code != "en" && code != "de") ++torn;
      if (text != "Annuler" && text != "Cancel" && text != "Abbrechen") ++torn;
      if (code == "de" && text == "Abbrechen") saw_german = true;
    }
  });
  for (int i = 0; i < 2000; ++i) set_language(i % 2 ? "en" : "fr");
  set_language("de");
  reader.join();
  EXPECT_TRUE(saw_german.load());
  EXPECT_EQ(torn.load(), 0);
}

// The file chooser's kinds of entry follow the interface, though Qt's catalogues leave
// them in English; Qt's own texts still come from its catalogue.
TEST_F(Service, TheFileModelsKindsFollowTheLanguage) {
  const auto folder = [] {
    return QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
  };
  set_language("fr");
  EXPECT_EQ(folder(), "Dossier");
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Drive"), "Lecteur");
  EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Name"), "Nom");
  set_language("de");
  EXPECT_NE(folder(), "Folder");  // Qt's German catalogue has its own word, and it stands
  set_language("en");
  EXPECT_EQ(folder(), "Folder");
  set_language("fr");
  EXPECT_EQ(folder(), "Dossier");
}

TEST(Quoted, WritesTextsAsQuotedLiterals) {
  const struct {
    std::string text;
    std::string written;
  } cases[] = {
      {"Vitesse :", "'Vitesse :'"},
      {"", "''"},
      {"l'écran", "\"l'écran\""},
      {"l'écran \"x\"", "'l\\'écran \"x\"'"},
      {"a\\b", "'a\\\\b'"},
      {"ligne 1\nligne 2\r\tfin", "'ligne 1\\nligne 2\\r\\tfin'"},
      {"🔒 Verrouillé ⏱", "'🔒 Verrouillé ⏱'"},
      {"\x01 \x7f", "'\\x01 \\x7f'"},
      {"insécable\u00a0ici", "'insécable\\xa0ici'"},
      {"zéro\u200bchasse", "'zéro\\u200bchasse'"},
      {"privé \U000F0000", "'privé \\U000f0000'"},
  };
  for (const auto& c : cases) EXPECT_EQ(quoted_literal(c.text), c.written) << c.text;
}

}  // namespace
}  // namespace tvx::i18n
