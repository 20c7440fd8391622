// A fast reader of JSON text into the ordered records of Torvaline.
//
// Show files hold tens of thousands of cue records: this reader walks the text once
// with a pointer and appends keys without the ordered map's search, which makes
// opening a large show several times faster than the general-purpose parser.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "core/models/json_values.h"

namespace tvx {

// Malformed JSON text; the message gives the line and column.
class JsonSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text holding more values than a reader accepts (a subclass, so that a caller
// catching syntax errors catches it too).
class JsonTooLargeError : public JsonSyntaxError {
 public:
  using JsonSyntaxError::JsonSyntaxError;
};

// Nesting deeper than a reader accepts (a subclass too: a syntax error for whoever
// does not tell them apart).
class JsonTooDeepError : public JsonSyntaxError {
 public:
  using JsonSyntaxError::JsonSyntaxError;
};

// Most values (objects, lists, texts, numbers... each counted once) one text may hold:
// far above any show or settings file, and a bound on the memory of the tree (about
// 80 bytes a value), whatever the text's size.
inline constexpr std::size_t MAX_JSON_VALUES = 4'000'000;

// Deepest nesting of objects and lists a reader accepts, and the bound of every walk
// over a record that came from outside.
inline constexpr int MAX_RECORD_DEPTH = 1000;

// Parses a whole JSON text (UTF-8, an optional byte-order mark first). Keys keep
// their order; a key given twice keeps its first place and its last value. Numbers
// become integers when they are whole and fit, decimals otherwise. Throws
// JsonSyntaxError for anything that is not valid JSON (invalid UTF-8 included);
// JsonTooLargeError beyond `max_values`; JsonTooDeepError for nesting deeper than
// `max_depth` levels (at most MAX_RECORD_DEPTH), found before the deeper levels are
// read.
Json parse_json(std::string_view text, std::size_t max_values = MAX_JSON_VALUES, int max_depth = MAX_RECORD_DEPTH);

}  // namespace tvx
