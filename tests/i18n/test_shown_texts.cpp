// What the status line and the message boxes show goes through the catalogue: a literal
// handed to them stays French in every language.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shown_literals.h"
#include "ts_file.h"

namespace tvx::i18n::testing {
namespace {

TEST(Catalogue, TheShownTextReaderFindsLiteralsOutsideTheCatalogue) {
  const std::vector<ShownLiteral> found = find_shown_literals(R"cpp(
    hooks_.status(QStringLiteral("Enregistre : ") + path, 0);
    status(i18n::tr("Serveur MCP : {erreur}").replace(QStringLiteral("{erreur}"), text));
    prompts.message(this, PromptIcon::Warning, i18n::tr("Export"),
                    with_error("Échec de l'export : {error}", e.what()));
    statusBar()->showMessage(QStringLiteral("Lecture depuis ") + when, 5000);
    _set_status(QStringLiteral("CC%1 assigné ✓").arg(cc), QStringLiteral("#4aff9a"));
    // status(QStringLiteral("in a comment"));
    spdlog::warn("[X] message({})", "du journal");
    box.setText(QStringLiteral("PJLink"));
    const auto m = e.message();
  )cpp");
  std::vector<std::string> texts;
  for (const ShownLiteral& literal : found) texts.push_back(literal.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Enregistre : ", "Lecture depuis ", "CC%1 assigné ✓"}));
}

TEST(Catalogue, EveryStatusTextGoesThroughTheCatalogue) {
  const std::string root = source_path("");
  std::vector<std::string> outside;
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source_path("src"))) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    ++files;
    std::ifstream in(entry.path());
    std::stringstream content;
    content << in.rdbuf();
    for (const ShownLiteral& literal : find_shown_literals(content.str()))
      outside.push_back(relative + ":" + std::to_string(literal.line) + ": \"" + literal.text + "\"");
  }
  EXPECT_GT(files, 50u);  // the scan really reached the sources
  EXPECT_TRUE(outside.empty()) << ::testing::PrintToString(outside);
}

}  // namespace
}  // namespace tvx::i18n::testing
