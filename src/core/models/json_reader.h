// A fast reader of JSON text into the ordered records of Torvaline.
//
// Show files hold tens of thousands of cue records: this reader walks the text once
// with a pointer and appends keys without the ordered map's search, which makes
// opening a large show several times faster than the general-purpose parser.
#pragma once

#include <stdexcept>
#include <string_view>

#include "core/models/json_values.h"

namespace tvx {

// Malformed JSON text; the message gives the line and column.
class JsonSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a whole JSON text (UTF-8, an optional byte-order mark first). Keys keep
// their order; a key given twice keeps its first place and its last value. Numbers
// become integers when they are whole and fit, decimals otherwise. Throws
// JsonSyntaxError for anything that is not valid JSON (invalid UTF-8 included) and
// for nesting deeper than 1,000 levels.
Json parse_json(std::string_view text);

}  // namespace tvx
