// A fast reader of JSON text into the ordered records of Torvaline.
//
// Show files hold tens of thousands of cue records: this reader walks the text once
// with a pointer and appends keys without the ordered map's search, which makes
// opening a large show several times faster than the general-purpose parser.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <stdexcept>
#include <string_view>

#include "core/models/json_values.h"

namespace tvx {

// Malformed JSON text. The message gives the line and column ("JSON invalide, ligne 3,
// colonne 7 : échappement inconnu"); line(), column() (from 1, in characters) and
// problem() (one of JSON_PROBLEMS) let a box word it in the operator's language.
class JsonSyntaxError : public std::runtime_error {
 public:
  explicit JsonSyntaxError(const std::string& text) : std::runtime_error(text) {}
  JsonSyntaxError(int line, int column, std::string_view problem);

  int line() const { return line_; }      // 0 when the error has no place
  int column() const { return column_; }
  const std::string& problem() const { return problem_; }

 private:
  int line_ = 0;
  int column_ = 0;
  std::string problem_;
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

// What a syntax error says of its place: French texts that are also the catalogue's keys.
inline constexpr std::string_view JSON_EXTRA_TEXT = "texte en trop après la valeur";
inline constexpr std::string_view JSON_UNKNOWN_VALUE = "valeur inconnue";
inline constexpr std::string_view JSON_VALUE_AT_END = "valeur attendue, fin du texte";
inline constexpr std::string_view JSON_VALUE_EXPECTED = "valeur attendue";
inline constexpr std::string_view JSON_TOO_DEEP = "imbrication trop profonde";
inline constexpr std::string_view JSON_KEY_EXPECTED = "clé attendue";
inline constexpr std::string_view JSON_COLON_EXPECTED = "« : » attendu";
inline constexpr std::string_view JSON_OBJECT_GOES_ON = "« , » ou « } » attendu";
inline constexpr std::string_view JSON_LIST_GOES_ON = "« , » ou « ] » attendu";
inline constexpr std::string_view JSON_SHORT_ESCAPE = "échappement \\u incomplet";
inline constexpr std::string_view JSON_BAD_ESCAPE = "échappement \\u invalide";
inline constexpr std::string_view JSON_BAD_UTF8 = "texte UTF-8 invalide";
inline constexpr std::string_view JSON_OPEN_TEXT = "texte non terminé";
inline constexpr std::string_view JSON_CONTROL_CHARACTER = "caractère de contrôle dans un texte";
inline constexpr std::string_view JSON_LONE_SURROGATE = "demi-caractère UTF-16 isolé";
inline constexpr std::string_view JSON_UNKNOWN_ESCAPE = "échappement inconnu";
inline constexpr std::string_view JSON_BAD_NUMBER = "nombre invalide";
inline constexpr std::string_view JSON_HUGE_NUMBER = "nombre trop grand";
inline constexpr std::array<std::string_view, 18> JSON_PROBLEMS{
    JSON_EXTRA_TEXT,    JSON_UNKNOWN_VALUE,  JSON_VALUE_AT_END,  JSON_VALUE_EXPECTED,    JSON_TOO_DEEP,
    JSON_KEY_EXPECTED,  JSON_COLON_EXPECTED, JSON_OBJECT_GOES_ON, JSON_LIST_GOES_ON,     JSON_SHORT_ESCAPE,
    JSON_BAD_ESCAPE,    JSON_BAD_UTF8,       JSON_OPEN_TEXT,     JSON_CONTROL_CHARACTER, JSON_LONE_SURROGATE,
    JSON_UNKNOWN_ESCAPE, JSON_BAD_NUMBER,    JSON_HUGE_NUMBER};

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
