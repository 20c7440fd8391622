// Finds the texts that source code passes to i18n::tr as string literals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tvx::i18n::testing {

struct TrLiterals {
  std::vector<std::string> texts;     // decoded, adjacent literals joined
  std::vector<std::string> unreadable;  // calls whose literal this reader cannot decode
};

inline bool decode_escape(std::string_view source, size_t& at, std::string& out) {
  switch (source[at]) {
    case 'n': out += '\n'; break;
    case 't': out += '\t'; break;
    case 'r': out += '\r'; break;
    case '\\': out += '\\'; break;
    case '"': out += '"'; break;
    case '\'': out += '\''; break;
    case '?': out += '?'; break;
    default: return false;
  }
  ++at;
  return true;
}

// Reads the literals after each "i18n::tr(": one or more adjacent "..." (or u8"...")
// literals. A call whose first argument is not a literal (a variable) is skipped.
inline TrLiterals find_tr_literals(std::string_view source) {
  TrLiterals found;
  constexpr std::string_view CALL = "i18n::tr(";
  for (size_t call = source.find(CALL); call != std::string_view::npos;
       call = source.find(CALL, call + 1)) {
    size_t at = call + CALL.size();
    std::string text;
    bool any = false;
    bool readable = true;
    while (readable) {
      at = source.find_first_not_of(" \t\r\n", at);
      if (at == std::string_view::npos) break;
      if (source.substr(at, 3) == "u8\"") at += 2;
      if (source[at] != '"') break;
      any = true;
      ++at;
      while (at < source.size() && source[at] != '"' && readable) {
        if (source[at] == '\n') readable = false;
        else if (source[at] != '\\') text += source[at++];
        else if (++at >= source.size() || !decode_escape(source, at, text)) readable = false;
      }
      if (at >= source.size()) readable = false;
      ++at;
    }
    if (!readable) found.unreadable.push_back(std::string(source.substr(call, 60)));
    else if (any) found.texts.push_back(text);
  }
  return found;
}

}  // namespace tvx::i18n::testing
