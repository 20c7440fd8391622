// Every text the sources pass to i18n::tr is a key of the catalogue: a typo would
// otherwise show French in every language without a word. The OSC bank labels reach
// i18n::tr as table data, so the table is checked the same way.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "osc/osc_banks.h"
#include "tr_literals.h"
#include "ts_file.h"

namespace tvx::i18n::testing {
namespace {

TEST(SourceKeys, ReaderFindsTheLiteralsPassedToTr) {
  const TrLiterals found = find_tr_literals(R"cpp(
    label->setText(i18n::tr("Annuler"));
    auto a = tvx::i18n::tr( "Vitesse :" , "de");
    auto b = i18n::tr("Cliquer pour saisir une valeur dB\n"
                      "20 = -20dB, +5 = +5dB");
    auto c = i18n::tr(u8"Supprimer définitivement « {name} » ?");
    auto d = i18n::tr("Il dit \"oui\" \\ non");
    auto e = i18n::tr(text_from_a_variable);
    auto f = QObject::tr("not ours");
    auto g = i18n::tr("\x41");
  )cpp");
  const std::vector<std::string> expected = {
      "Annuler", "Vitesse :", "Cliquer pour saisir une valeur dB\n20 = -20dB, +5 = +5dB",
      "Supprimer définitivement « {name} » ?", "Il dit \"oui\" \\ non"};
  EXPECT_EQ(found.texts, expected);
  ASSERT_EQ(found.unreadable.size(), 1u);  // the hex escape
}

TEST(SourceKeys, EveryLiteralPassedToTrIsAKey) {
  const std::vector<std::string> list = catalogue_keys();
  const std::set<std::string> keys(list.begin(), list.end());
  std::vector<std::string> unknown;
  std::vector<std::string> unreadable;
  size_t files = 0;
  size_t texts = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(source_path("src"))) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream content;
    content << in.rdbuf();
    const TrLiterals found = find_tr_literals(content.str());
    texts += found.texts.size();
    for (const std::string& text : found.texts)
      if (!keys.contains(text)) unknown.push_back(entry.path().string() + ": \"" + text + "\"");
    for (const std::string& call : found.unreadable)
      unreadable.push_back(entry.path().string() + ": " + call);
  }
  EXPECT_GT(files, 50u);  // the scan really reached the sources
  EXPECT_TRUE(unknown.empty()) << ::testing::PrintToString(unknown);
  EXPECT_TRUE(unreadable.empty()) << ::testing::PrintToString(unreadable);
  RecordProperty("texts", static_cast<int>(texts));
}

// A bank label is a key, or the command key or param name made readable ("Seq goback"
// for seq_goback), which stands where no French label was written.
TEST(SourceKeys, EveryOscBankLabelIsAKeyOrItsReadableName) {
  const std::vector<std::string> list = catalogue_keys();
  const std::set<std::string> keys(list.begin(), list.end());
  const auto readable = [](std::string text) {
    for (char& c : text) {
      if (c == '_') c = ' ';
    }
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
  };
  std::vector<std::string> unknown;
  size_t labels = 0;
  for (const auto& [bank_key, bank] : osc::OSC_BANKS()) {
    for (const osc::BankCommand& command : bank.commands) {
      ++labels;
      if (!keys.contains(command.label) && command.label != readable(command.key))
        unknown.push_back(bank_key + "/" + command.key + ": \"" + command.label + "\"");
      for (const osc::BankParam& param : command.params) {
        ++labels;
        if (!keys.contains(param.label) && param.label != readable(param.name))
          unknown.push_back(bank_key + "/" + command.key + " " + param.name + ": \"" + param.label + "\"");
      }
    }
  }
  EXPECT_EQ(labels, 300u + 289u);
  EXPECT_TRUE(unknown.empty()) << ::testing::PrintToString(unknown);
}

}  // namespace
}  // namespace tvx::i18n::testing
