// The loosely typed values of a decoded workspace turned into the show's types: texts,
// numbers, levels in decibels and the address and arguments of an OSC message. None of
// these fails: a value of an unexpected type gives a fixed default.
//
// Threads: pure functions of their arguments, called on the import's worker thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/models/cue_messages.h"
#include "import/decoded_value.h"

namespace tvx {

// Bounds of every imported level, in dB. A damaged gain (1e300, "inf") would otherwise
// reach the mixer as hundreds of decibels.
inline constexpr double PLANCHER_DB = -60.0;
inline constexpr double CEILING_DB = 12.0;

// The number-text grammar of the workspace's texts, independent of the locale: blanks
// around, an optional sign, decimal digits with single underscores between them.
// An integer: digits only; nullopt beyond 64 bits.
std::optional<std::int64_t> parse_integer_text(std::string_view text);
// A real: digits with a decimal point, an exponent or both, or digits alone, or inf,
// infinity and nan in any letter case. Overflow gives an infinity, underflow zero.
std::optional<double> parse_real_text(std::string_view text);

// `text` without the white space (spaces, tabs, line breaks) at both ends.
std::string_view strip_blanks(std::string_view text);

// The text v holds; the empty text for any other value.
std::string _texte(const DecodedValue* v);
inline std::string _texte(const DecodedPtr& v) { return _texte(v.get()); }

// v as a real when it is an integer or a finite real (never a boolean, never a text);
// `defaut` otherwise. A non-finite real counts as absent: it would become a wait, a
// time or an opacity that no engine can use.
double _nombre(const DecodedValue* v, double defaut = 0.0);
inline double _nombre(const DecodedPtr& v, double defaut = 0.0) { return _nombre(v.get(), defaut); }

// _nombre, within 0..MAX_CUE_SECONDS: seconds of a wait, a duration, a start or an end time.
double seconds_value(const DecodedValue* v, double defaut);
// _nombre, within 0..1: an opacity.
double opacity_value(const DecodedValue* v, double defaut);

// The truth of a decoded value: null, false, zero, an empty text, bytes, list or record
// are false; everything else (NaN and dates included) is true.
bool truthy(const DecodedValue* v);

// A linear gain (a number, a boolean as 1 or 0, or a number text) in dB, rounded to one
// decimal half to even, within PLANCHER_DB..CEILING_DB; 0.0 for a value that is no gain
// at all (null, a text that spells no number, a list, a record).
double gain_vers_db(const DecodedValue* gain);
inline double gain_vers_db(const DecodedPtr& gain) { return gain_vers_db(gain.get()); }

// The master cell (row 0, column 0) of a level matrix: its "initialLevel" ("levels" of a
// cue) or its "endValue" ("fade" of a fade cue) as stored; null when the matrix is not a
// record, no cell matches, or the first matching cell has no such value.
DecodedPtr _niveau_maitre(const DecodedValue* niveaux);
DecodedPtr _cible_fondu(const DecodedValue* fondu);

// The address (first token, unchanged) and the arguments of an OSC text: each further
// token, without the double quotes at its ends, is an INT, else a FLOAT, else a STRING.
// An integer beyond 64 bits becomes a FLOAT. Quotes do not group words. Within the cue
// model's bounds: at most MAX_OSC_ARGS arguments, a STRING of at most
// MAX_OSC_TEXT_CHARS characters; `cut`, when given, tells whether either was cut. The
// address is whole: its caller bounds it.
std::pair<std::string, std::vector<OscArg>> _parser_osc(std::string_view texte, bool* cut = nullptr);

}  // namespace tvx
