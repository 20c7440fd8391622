// The common errors of the media library and of the system, as their libraries word
// them ("No such file or directory", "Invalid data found when processing input"), in
// the operator's language. The raw text stays for the log.
#pragma once

#include <string_view>

#include <QString>

namespace tvx::i18n {

// `raw` in the current language when it is one of the common errors, else `raw` as it
// is. System errors are recognised in the C library's own words, whatever its locale.
// Any thread.
QString error_reason(std::string_view raw);

}  // namespace tvx::i18n
