// Finds the literal texts source code hands to what the operator reads without going
// through the catalogue: the arguments of those calls (status lines, message boxes, file
// choosers, labels, placeholders, menus, painted texts), less what i18n::tr (or a helper
// that passes its first argument to it) translates, less placeholders ("{nom}"), colours,
// file patterns and format names, addresses, symbols and single technical words.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::i18n::testing {

struct ShownLiteral {
  int line = 0;
  std::string text;
};

// The calls whose arguments the operator reads.
inline constexpr std::string_view SHOWN_CALLS[] = {
    // the show's and the window's status line, the prompts' and Qt's boxes, a panel's status label
    "status", "showMessage", "message", "_set_status", "warning", "information", "critical", "question",
    // file and colour choosers: their titles and the names of their filters
    "open_file", "open_files", "save_file", "save_file_with_suffix", "existing_folder", "choose_color",
    "getOpenFileName", "getOpenFileNames", "getSaveFileName", "getExistingDirectory",
    // labels, buttons, group titles, form rows, tabs, window titles, placeholders, tooltips,
    // menus and lists with their entries, painted texts
    "QLabel", "QPushButton", "QCheckBox", "QGroupBox", "setText", "setTitle", "addRow", "addTab",
    "setWindowTitle", "setPlaceholderText", "setToolTip", "QMenu", "addMenu", "QAction", "addAction",
    "addItem", "drawText"};
// Calls that translate their first argument themselves.
inline constexpr std::string_view TRANSLATING_CALLS[] = {"i18n::tr", "with_error"};

// Where the string or character literal opened at `at` (its quote) ends (its closing
// quote); a raw string R"delim(...)delim" ends at its last quote. npos when it does not end.
inline size_t literal_end(std::string_view source, size_t at) {
  const char quote = source[at];
  if (quote == '"' && at > 0 && source[at - 1] == 'R') {
    const size_t open = source.find('(', at);
    if (open == std::string_view::npos) return open;
    const std::string closing = ")" + std::string(source.substr(at + 1, open - at - 1)) + "\"";
    const size_t end = source.find(closing, open);
    return end == std::string_view::npos ? end : end + closing.size() - 1;
  }
  for (++at; at < source.size() && source[at] != quote; ++at) {
    if (source[at] == '\\') ++at;
  }
  return at < source.size() ? at : std::string_view::npos;
}

// The end of the parenthesised argument list opened at `open` (its ")"), strings
// and characters skipped; npos when it does not close.
inline size_t closing_paren(std::string_view source, size_t open) {
  int depth = 0;
  for (size_t at = open; at < source.size(); ++at) {
    const char c = source[at];
    if (c == '"' || c == '\'') {
      at = literal_end(source, at);
      if (at == std::string_view::npos) return at;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return at;
    }
  }
  return std::string_view::npos;
}

inline bool word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// `text` with every call of a translating function blanked out.
inline std::string without_translated(std::string text) {
  for (std::string_view name : TRANSLATING_CALLS) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
      if (at > 0 && (word_char(text[at - 1]) || text[at - 1] == ':')) continue;
      const size_t open = text.find_first_not_of(" \t\r\n", at + name.size());
      if (open == std::string::npos || text[open] != '(') continue;
      const size_t close = closing_paren(text, open);
      if (close == std::string::npos) continue;
      text.replace(at, close + 1 - at, std::string(close + 1 - at, ' '));
    }
  }
  return text;
}

// Names of formats and products that a file chooser's filter shows as they are.
inline constexpr std::string_view FORMAT_NAMES[] = {"Torvaline", "SubRip", "JSON", "QLab 5"};

// Whether a file chooser's filter ("Images (*.png *.jpg);;Tous (*)", or a piece of one)
// names an entry in words: any entry's name but a format's.
inline bool filter_names_in_words(std::string_view filter) {
  for (size_t start = 0; start <= filter.size();) {
    const size_t end = std::min(filter.find(";;", start), filter.size());
    const std::string_view entry = filter.substr(start, end - start);
    const std::string_view name = entry.substr(0, entry.find("(*"));
    const size_t first = name.find_first_not_of(" ()");
    if (first != std::string_view::npos) {
      const std::string_view trimmed = name.substr(first, name.find_last_not_of(" ()") + 1 - first);
      if (std::find(std::begin(FORMAT_NAMES), std::end(FORMAT_NAMES), trimmed) == std::end(FORMAT_NAMES)) return true;
    }
    start = end + 2;
  }
  return false;
}

// The code point of the UTF-8 sequence at `at`, which moves past it.
inline char32_t next_code_point(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(i < text.size() ? text[i] : 0); };
  const unsigned char lead = byte(at);
  const size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
  char32_t point = length == 1 ? lead : lead & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) point = (point << 6) | (byte(at + i) & 0x3f);
  at += length;
  return point;
}

// A letter of a Latin script: ASCII or accented (Latin-1 and Latin Extended-A and B, less × and ÷).
inline bool latin_letter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xc0 && c <= 0x24f && c != 0xd7 && c != 0xf7);
}

// Whether a literal reads as words: three letters in a row, and a space or an accented
// letter, once its placeholders and addresses ("/tvx/go") are gone; symbols and
// pictographs are no letters. A file chooser's filter reads as words when it names an
// entry other than a format.
inline bool reads_as_words(std::string_view literal) {
  if (literal.find("(*") != std::string_view::npos) return filter_names_in_words(literal);
  std::string text;
  for (size_t at = 0; at < literal.size(); ++at) {
    const char c = literal[at];
    size_t end = std::string_view::npos;
    if (c == '{') end = literal.find('}', at);
    else if (c == '/' && (at == 0 || literal[at - 1] == ' ')) end = std::min(literal.find(' ', at), literal.size()) - 1;
    if (end != std::string_view::npos) {
      at = end;
      continue;
    }
    text += c;
  }
  if (!text.empty() && text[0] == '#') return false;  // a colour
  int run = 0;
  bool letters = false;
  bool spaced_or_accented = false;
  for (size_t at = 0; at < text.size();) {
    const char32_t c = next_code_point(text, at);
    const bool letter = latin_letter(c);
    run = letter ? run + 1 : 0;
    letters = letters || run >= 3;
    spaced_or_accented = spaced_or_accented || c == U' ' || (letter && c >= 0xc0);
  }
  return letters && spaced_or_accented;
}

// Every literal that reads as words among the arguments of the shown calls, with its
// line. Comment lines are passed over; so are log lines (spdlog's calls are not shown).
inline std::vector<ShownLiteral> find_shown_literals(std::string_view source) {
  std::vector<ShownLiteral> found;
  for (std::string_view name : SHOWN_CALLS) {
    for (size_t at = source.find(name); at != std::string_view::npos; at = source.find(name, at + 1)) {
      if (at > 0 && word_char(source[at - 1])) continue;
      const size_t open = at + name.size();
      if (open >= source.size() || source[open] != '(') continue;
      const size_t line_start = source.rfind('\n', at) + 1;
      const std::string_view before = source.substr(line_start, at - line_start);
      if (before.find("//") != std::string_view::npos || before.find("spdlog") != std::string_view::npos) continue;
      const size_t close = closing_paren(source, open);
      if (close == std::string_view::npos) continue;
      const std::string arguments = without_translated(std::string(source.substr(open + 1, close - open - 1)));
      for (size_t quote = arguments.find_first_of("\"'"); quote != std::string::npos;
           quote = arguments.find_first_of("\"'", quote + 1)) {
        const size_t end = literal_end(arguments, quote);
        if (end == std::string::npos) break;
        if (arguments[quote] == '"') {
          const bool raw = quote > 0 && arguments[quote - 1] == 'R';
          const size_t body = raw ? arguments.find('(', quote) + 1 : quote + 1;
          const size_t body_end = raw ? arguments.rfind(')', end) : end;
          const std::string literal = arguments.substr(body, body_end - body);
          if (reads_as_words(literal)) {
            const auto upto = source.begin() + static_cast<long>(at);
            const int line = 1 + static_cast<int>(std::count(source.begin(), upto, '\n'));
            found.push_back({line, literal});
          }
        }
        quote = end;
      }
    }
  }
  return found;
}

}  // namespace tvx::i18n::testing
