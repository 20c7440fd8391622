// Conversions between JSON values and the typed fields of Torvaline's records.
//
// Every record (show file, settings, operation records, peer messages) is an
// ordered JSON object: key order is part of the file formats.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/models/json_fwd.h"

namespace tvx {

// Whether a value found under `name` may hold a secret: the name names one
// (is_secret_name: "password", "mot de passe", "pin_code", "/tvx/session_code"...), or it
// is a record's headers or body. The one judgement of every error and warning that tells
// of a value found under a name, made on the whole name before anything shortens it or
// names it by its length.
bool may_hold_secret(std::string_view name);

// A value that cannot be converted to the type a record expects. The message tells the
// value as describe() does ("4321 n'est pas un texte"); the error also keeps the same
// message with every value told by its kind alone ("un nombre n'est pas un texte"), for
// the place that finds it under a secret's name, whatever the value's type.
class ValueError : public std::runtime_error {
 public:
  // A problem that quotes no value ("SysEx vide").
  explicit ValueError(const std::string& problem);
  // `value`, and what is wrong with it (" n'est pas un texte").
  ValueError(const Json& value, std::string_view problem);
  // `message`, and the same message with every value it quotes told by its kind alone.
  static ValueError quoting(const std::string& message, std::string by_kind);

  // The same problem met under the key `key` of a map ("une clé de 12 caractères : ..."):
  // the key judged whole, then named as describe_key names it.
  ValueError at_key(std::string_view key) const;
  // The message as told of a value found under `name`: by kind alone when the name may
  // hold a secret.
  std::string under(std::string_view name) const;

 private:
  struct Forms {};
  ValueError(Forms, const std::string& message, std::string by_kind);

  std::string by_kind_;
};

// Parses a whole text as a decimal number: optional blanks around, an optional
// sign, digits with an optional fraction and exponent, or "inf", "infinity"
// and "nan" in any case. Nothing else (no hexadecimal, no trailing text).
std::optional<double> parse_decimal(std::string_view text);

// Parses a whole text as a whole decimal number, blanks around allowed.
std::optional<std::int64_t> parse_integer(std::string_view text);

// To a decimal: a number gives its value, a text is parsed; anything else
// throws ValueError. The result may be infinite or NaN ("inf" and "nan" texts).
double to_decimal(const Json& value);

// To an integer: a decimal is cut toward zero, a text must hold a whole number;
// anything else (and a value outside 64 bits) throws ValueError.
std::int64_t to_integer(const Json& value);

// Truth value: false, null, zero, an empty text, an empty list and an empty map
// are false; everything else is true.
bool truth(const Json& value) noexcept;

// The decimal number with `decimals` decimals nearest to the exact value of x;
// an exact tie goes to the even last digit (1.0625 -> 1.062, -6.125 -> -6.12).
// Non-finite values come back unchanged.
double round_half_even(double x, int decimals);

// Shortest text that reads back as the same double, in the usual notation of
// decimals: "12.0", "0.1", "1e-05", "1e+16", "inf", "nan".
std::string shortest_text(double x);

// Offset of the first byte that does not begin a well-formed UTF-8 sequence (no
// overlong forms, no surrogates, nothing above U+10FFFF); npos for a valid text.
std::size_t invalid_utf8_at(std::string_view text);

// Characters of a UTF-8 text (the bytes that begin one), counted up to `stop` at most,
// so that a huge text costs no more than its first `stop` characters.
std::size_t utf8_chars(std::string_view text, std::size_t stop = std::string_view::npos);

// The first `max` characters of a UTF-8 text, never cutting one in two.
std::string_view utf8_prefix(std::string_view text, std::size_t max);
// The longest start of a UTF-8 text within `max` bytes, never cutting a character in two.
std::string_view utf8_byte_prefix(std::string_view text, std::size_t max);

// What a reader's error says of a value it cannot use: a number, a boolean or null
// as JSON writes it; of anything else only its kind and size ("un texte de 12
// caractères", "un objet de 3 clés", "une liste de 2 éléments"), never what it holds:
// no list of secrets' names can tell every place one hides, and these texts reach the
// operator's box and the log. Costs no more than counting a text's characters.
std::string describe(const Json& value);
// The same for a text: "un texte de 12 caractères".
std::string describe_text(std::string_view text);
// How an error names a record by its id (a cue, a list): the id quoted when it reads as
// the ids the program makes (letters, digits, "-", "_" and ".", at most 64), else only
// its length ("de 12 caractères"): any other text may be anything.
std::string id_label(std::string_view id);
// A caller's text as an answer repeats it (an unknown id, kind or name): whole when it
// is at most 64 bytes, else only its length ("un texte de 12 caractères").
std::string echoed_text(std::string_view text);
// A cue list so named: "liste \"main\"", "liste (id de 12 caractères)".
std::string list_label(std::string_view id);
// How an error names a key of a value's map (a fader's channel, an argument's name):
// quoted as id_label quotes an id, else "une clé de N caractères".
std::string describe_key(std::string_view key);
// What a value is, without its size ("un objet", "une liste", "un texte"...): the
// error on a field that may hold a secret names no more than that.
std::string describe_kind(const Json& value);

// Whether `text` opens with what describe() or describe_kind() say of a value ("un
// nombre", "une liste de 2 éléments", "une clé de 12 caractères"): an error's words, where
// a secret's name stood before it, and no value.
bool opens_with_description(std::string_view text);

// A random version-4 UUID in its 36-character lowercase text form, from the
// system's random source.
std::string new_uuid4();

}  // namespace tvx
