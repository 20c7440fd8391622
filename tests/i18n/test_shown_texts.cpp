// What the operator reads goes through the catalogue: a literal handed to a status line,
// a message box, a file chooser, a label or button, a placeholder or tooltip, a menu or
// list, or a painter stays French in every language.
#include <filesystem>
#include <fstream>
#include <set>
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
    prompts_->open_file(QStringLiteral("Ouvrir projet"), QString(), QStringLiteral("Torvaline (*.tvx);;Tous (*)"));
    prompts_->open_file(i18n::tr("Fichier Image"), QString(), i18n::tr("Images") + QStringLiteral(" (*.png *.jpg)"));
    form->addRow(QStringLiteral("Durée:"), hold_);
    auto* label = new QLabel(QString::fromUtf8("⬆  ") + version, this);
    edit->setPlaceholderText(QStringLiteral(R"({"on": true, "bri": 255})"));
    edit->setPlaceholderText(QStringLiteral("Ch %1  (ex: Face L, Retour)"));
    menu->addAction(QStringLiteral("Placer ici"))->setData(1);
    result->setText(QStringLiteral("SubRip (*.srt);;") + QStringLiteral("  /tvx/go ") + QStringLiteral("\\"));
    prompts_->open_file(title, QString(), QStringLiteral("Audio (") + patterns + QStringLiteral(");;Tous (*)"));
    painter.drawText(rect, Qt::AlignCenter, QStringLiteral("Aucune vidéo"));
    link->setToolTip(QStringLiteral("Lier Ch %1 et Ch %2").arg(a).arg(b));
    combo->addItem("Patch OSC " + QString::number(n), n - 1);
  )cpp");
  std::vector<std::string> texts;
  for (const ShownLiteral& literal : found) texts.push_back(literal.text);
  std::sort(texts.begin(), texts.end());
  std::vector<std::string> expected = {"Enregistre : ", "Lecture depuis ", "CC%1 assigné ✓", "Ouvrir projet",
                                       "Torvaline (*.tvx);;Tous (*)", "Audio (", ");;Tous (*)", "Durée:",
                                       "Ch %1  (ex: Face L, Retour)", "Placer ici", "Aucune vidéo",
                                       "Lier Ch %1 et Ch %2", "Patch OSC "};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(texts, expected);
}

// Shown as written in every language: names of products, of the program's own windows
// and of protocols, terms of the trade, and an address.
const std::set<std::string> KEPT_AS_WRITTEN = {
    "Show Control Software  ·  v",  // the product's line under its logo
    "</b> (QLab ",                  // the name of the program a workspace comes from
    // the output windows' titles, by which the program tells them from its interface
    "Torvaline Output", "Torvaline Output (GPU)", "Torvaline Preview",
    "TCP / UDP", "MIDI Learn", "Byte 1:", "Byte 2:", "NRPN MSB:", "NRPN LSB:", "Data MSB:", "Data LSB:",
    "127.0.0.1  (localhost)"};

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
      if (!KEPT_AS_WRITTEN.contains(literal.text))
        outside.push_back(relative + ":" + std::to_string(literal.line) + ": \"" + literal.text + "\"");
  }
  EXPECT_GT(files, 50u);  // the scan really reached the sources
  std::string report;
  for (const std::string& line : outside) report += line + "\n";
  EXPECT_TRUE(outside.empty()) << outside.size() << " texts outside the catalogue:\n" << report;
}

}  // namespace
}  // namespace tvx::i18n::testing
