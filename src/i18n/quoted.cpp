/*
 * Renders a UTF-8 text as one quoted, escaped literal. quoted_literal picks the quote mark, then
 * walks the decoded code points, and printable decides by Unicode category which of them become
 * numeric escapes.
 */
#include "i18n/quoted.h"

#include <QChar>
#include <QList>
#include <QString>
#include <spdlog/fmt/fmt.h>

namespace tvx::i18n {

namespace {

bool printable(char32_t c) {
  // The plain space has the category Separator_Space too, so it is accepted before the switch
  // refuses the others: U+00A0 comes out as \xa0.
  if (c == U' ') return true;
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Separator_Space:
      return false;
    default:
      return true;
  }
}

}  // namespace

std::string quoted_literal(std::string_view text) {
  const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // A text with both marks keeps single quotes, and its apostrophes are escaped.
  const bool double_quoted = text.find('\'') != std::string_view::npos &&
                             text.find('"') == std::string_view::npos;
  const char quote = double_quoted ? '"' : '\'';
  std::string out(1, quote);
  // Whole code points, not UTF-16 units, so a character past U+FFFF gets one \U escape.
  for (const char32_t c : decoded.toUcs4()) {
    if (c == U'\\') out += "\\\\";
    else if (c == static_cast<char32_t>(quote)) (out += '\\') += quote;
    else if (c == U'\n') out += "\\n";
    else if (c == U'\r') out += "\\r";
    else if (c == U'\t') out += "\\t";
    else if (printable(c)) out += QString::fromUcs4(&c, 1).toStdString();
    else if (c < 0x100) out += fmt::format("\\x{:02x}", static_cast<unsigned>(c));
    else if (c < 0x10000) out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
    else out += fmt::format("\\U{:08x}", static_cast<unsigned>(c));
  }
  out += quote;
  return out;
}

}  // namespace tvx::i18n
