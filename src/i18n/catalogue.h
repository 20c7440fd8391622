// The translations, read from the compiled Qt translation files (.qm) that the build
// embeds as resources: one hash table per language, built once, read-only after.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <QByteArray>
#include <QString>

namespace tvx::i18n {

// The translated languages, in the catalogue's order.
inline constexpr std::array<std::string_view, 7> LANGUAGES = {"en", "ko", "zh", "es",
                                                              "de", "it", "pt"};

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};

// French text (UTF-8) to its translation.
using Table = std::unordered_map<std::string, QString, TextHash, std::equal_to<>>;

struct LanguageTable {
  std::string code;
  Table table;
};

struct Catalogue {
  std::array<LanguageTable, LANGUAGES.size()> languages;

  // The table of `code`, or null when the catalogue has none (French included).
  const Table* find(std::string_view code) const;
};

// Reads the messages of a .qm file: source text to translation, whatever their context.
// Messages without a translation are left out. Nothing when the data is not a .qm file
// or is cut short; `error` then says why.
std::optional<Table> read_qm(const QByteArray& data, std::string* error = nullptr);

// Builds the catalogue from the embedded ":/i18n/torvaline_<lang>.qm" files. A file
// that is missing or unreadable leaves its language empty and is logged.
Catalogue load_catalogue();

}  // namespace tvx::i18n
