// Finds the literal texts source code hands to the status line and to message boxes
// without going through the catalogue: the arguments of those calls, less what i18n::tr
// (or a helper that passes its first argument to it) translates, less placeholders
// ("{nom}"), colours and single technical words.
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

// The calls whose arguments the operator reads: the show's and the window's status
// line, the prompts' message boxes, Qt's own boxes, a panel's status label.
inline constexpr std::string_view SHOWN_CALLS[] = {"status", "showMessage", "message", "_set_status",
                                                   "warning", "information", "critical", "question"};
// Calls that translate their first argument themselves.
inline constexpr std::string_view TRANSLATING_CALLS[] = {"i18n::tr", "with_error"};

// The end of the parenthesised argument list opened at `open` (its ")"), strings
// and characters skipped; npos when it does not close.
inline size_t closing_paren(std::string_view source, size_t open) {
  int depth = 0;
  for (size_t at = open; at < source.size(); ++at) {
    const char c = source[at];
    if (c == '"' || c == '\'') {
      for (++at; at < source.size() && source[at] != c; ++at) {
        if (source[at] == '\\') ++at;
      }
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

// Whether a literal reads as words: three letters in a row, and a space or a letter
// beyond ASCII, once its placeholders are gone.
inline bool reads_as_words(std::string_view literal) {
  std::string text;
  for (size_t at = 0; at < literal.size(); ++at) {
    if (literal[at] == '{') {
      const size_t end = literal.find('}', at);
      if (end != std::string_view::npos) {
        at = end;
        continue;
      }
    }
    text += literal[at];
  }
  if (!text.empty() && text[0] == '#') return false;  // a colour
  int run = 0;
  bool letters = false;
  bool spaced_or_accented = false;
  for (unsigned char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
    run = letter ? run + 1 : 0;
    letters = letters || run >= 3;
    spaced_or_accented = spaced_or_accented || c == ' ' || (c >= 0xc3 && c <= 0xc5);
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
      for (size_t quote = arguments.find('"'); quote != std::string::npos; quote = arguments.find('"', quote + 1)) {
        if (quote > 0 && arguments[quote - 1] == '\'') continue;  // the character '"'
        size_t end = quote + 1;
        while (end < arguments.size() && arguments[end] != '"') end += arguments[end] == '\\' ? 2 : 1;
        const std::string literal = arguments.substr(quote + 1, end - quote - 1);
        if (reads_as_words(literal)) {
          const int line = 1 + static_cast<int>(std::count(source.begin(), source.begin() + static_cast<long>(at), '\n'));
          found.push_back({line, literal});
        }
        quote = end;
      }
    }
  }
  return found;
}

}  // namespace tvx::i18n::testing
