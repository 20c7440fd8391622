// A text written as a quoted literal for the log, so that spaces, line breaks and
// invisible characters of a missing key show: 'Vitesse :' or "l'écran", with
// backslash escapes (\n, \t, \\, \x.., \u...., \U........) for what cannot be printed.
#pragma once

#include <string>
#include <string_view>

namespace tvx::i18n {

// `text` is UTF-8; accented letters and other printable characters stand as they are.
std::string quoted_literal(std::string_view text);

}  // namespace tvx::i18n
