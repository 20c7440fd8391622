/*
 * Converts the loosely typed values of a decoded workspace into the plain texts, numbers, decibels
 * and OSC arguments that cues hold. A value that is absent or of the wrong kind gives a default,
 * an empty result or null rather than an error. The two text parsers share one digit reader and
 * demand that the whole text be consumed; the gain and OSC conversions build on them. The two
 * level readers look up the same matrix cell and differ only in the field they take from it.
 */
#include "import/values.h"

#include "core/models/cue_ranges.h"
#include "core/models/text_caps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/models/json_values.h"

namespace tvx {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// digit (_? digit)* at `at`, its digits appended to `out`; false when no digit starts
// there. An underscore not between two digits ends the part, and the caller then finds
// it left over.
bool digit_part(std::string_view s, std::size_t& at, std::string& out) {
  if (at >= s.size() || !is_digit(s[at])) return false;
  out += s[at++];
  while (at < s.size()) {
    if (is_digit(s[at])) {
      out += s[at++];
    } else if (s[at] == '_' && at + 1 < s.size() && is_digit(s[at + 1])) {
      // Takes the underscore and the digit after it together: "1_000" gives "1000", while "1__0"
      // stops after the 1.
      out += s[at + 1];
      at += 2;
    } else {
      break;
    }
  }
  return true;
}

// `lower` must already be in lower case, since only `a` is folded. Only ASCII letters are folded,
// whatever the locale.
bool equals_folded(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// An integer or a real that equals 0 (booleans are not numbers here).
bool is_zero(const DecodedValue* v) {
  if (v == nullptr) return false;
  if (const auto* whole = v->integer()) return *whole == 0;
  if (const auto* real = v->real()) return *real == 0.0;
  return false;
}

// Returns the `level_key` value of the first cell whose row and column are both 0. The cells may
// come as a record, whose keys are ignored, or as a list. A cell lacking either coordinate does
// not match.
DecodedPtr master_cell(const DecodedValue* matrix, std::string_view level_key) {
  const DecodedRecord* record = matrix ? matrix->record() : nullptr;
  if (record == nullptr) return nullptr;
  const DecodedValue* entries = record->find("entries");
  if (entries == nullptr) return nullptr;
  auto matching = [&](const DecodedPtr& cell) -> const DecodedRecord* {
    const DecodedRecord* fields = cell ? cell->record() : nullptr;
    if (fields == nullptr || !is_zero(fields->find("row")) || !is_zero(fields->find("column"))) return nullptr;
    return fields;
  };
  const DecodedRecord* found = nullptr;
  if (const auto* cells = entries->record()) {
    for (const auto& entry : cells->entries()) {
      if ((found = matching(entry.value))) break;
    }
  } else if (const auto* cells = entries->list()) {
    for (const auto& cell : *cells) {
      if ((found = matching(cell))) break;
    }
  }
  if (found == nullptr) return nullptr;
  // Only the first matching cell counts: if its level is absent or null the result is null, and
  // later cells are not tried.
  DecodedPtr level = found->get(level_key);
  return level && !level->is_null() ? level : nullptr;
}

}  // namespace

std::string_view strip_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::int64_t> parse_integer_text(std::string_view text) {
  text = strip_blanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::string digits;
  std::size_t at = 0;
  // The sign is already gone, so a lone "-" or a "+ 5" fails here for want of a leading digit, and
  // "12a" fails on its leftover.
  if (!digit_part(text, at, digits) || at != text.size()) return std::nullopt;
  // This is 2^63, one more than the largest positive value, because the most negative integer has
  // that magnitude.
  constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
  std::uint64_t magnitude = 0;
  for (char c : digits) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so the sum never passes `limit`. With 922337203685477580 read so
    // far, a next digit 8 is accepted and lands exactly on `limit`; a 9 lowers the quotient to
    // 922337203685477579 and is refused.
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  if (negative) {
    // The magnitude 2^63 has no positive signed form to negate, so the minimum is returned
    // directly.
    return magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude == limit) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

std::optional<double> parse_real_text(std::string_view text) {
  text = strip_blanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (equals_folded(text, "inf") || equals_folded(text, "infinity")) {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  // A sign before "nan" is accepted and has no effect.
  if (equals_folded(text, "nan")) return std::numeric_limits<double>::quiet_NaN();
  // The same text without underscores, which the core's C-locale reader then converts.
  std::string clean;
  std::size_t at = 0;
  const bool whole = digit_part(text, at, clean);
  bool fraction = false;
  if (at < text.size() && text[at] == '.') {
    clean += '.';
    ++at;
    fraction = digit_part(text, at, clean);
  }
  // Digits on one side of the point are enough: "1." and ".5" pass, "." and "e5" do not.
  if (!whole && !fraction) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    clean += 'e';
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) clean += text[at++];
    if (!digit_part(text, at, clean)) return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  const std::optional<double> value = parse_decimal(clean);
  if (!value) return std::nullopt;
  // The sign was kept out of `clean` and is applied here, so "-0.0" keeps its negative zero.
  return negative ? -*value : *value;
}

std::string _texte(const DecodedValue* v) {
  const std::string* text = v ? v->text() : nullptr;
  return text ? *text : std::string();
}

// Numeric texts are not parsed and booleans are not numbers here: both give `defaut`, as do NaN
// and the infinities.
double _nombre(const DecodedValue* v, double defaut) {
  if (v == nullptr) return defaut;
  if (const auto* whole = v->integer()) return static_cast<double>(*whole);
  if (const auto* real = v->real()) return std::isfinite(*real) ? *real : defaut;
  return defaut;
}

// The default passes through the clamp as well, so a negative one becomes 0.
double seconds_value(const DecodedValue* v, double defaut) {
  return std::clamp(_nombre(v, defaut), 0.0, MAX_CUE_SECONDS);
}

double opacity_value(const DecodedValue* v, double defaut) { return std::clamp(_nombre(v, defaut), 0.0, 1.0); }

// Zero and empty values are false, but a text is judged by its length alone: "0" is true.
bool truthy(const DecodedValue* v) {
  if (v == nullptr) return false;
  return std::visit(
      [](const auto& held) -> bool {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return false;
        } else if constexpr (std::is_same_v<T, bool>) {
          return held;
        } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) {
          return held != 0;  // NaN is true
        } else if constexpr (std::is_same_v<T, PlistDate>) {
          return true;
        } else {
          // The remaining kinds are judged by emptiness, so a kind added to the variant needs an
          // empty() or a branch of its own.
          return !held.empty();
        }
      },
      v->data);
}

// Converts a linear gain to decibels, kept to one decimal. A missing gain, an unreadable text or a
// kind that is no number counts as unchanged level, 0 dB, not as silence. A gain of 0.5 gives
// about -6.02, rounded to -6.0.
double gain_vers_db(const DecodedValue* gain) {
  if (gain == nullptr) return 0.0;
  double g = 0.0;
  if (const auto* flag = gain->boolean()) {
    g = *flag ? 1.0 : 0.0;
  } else if (const auto* whole = gain->integer()) {
    g = static_cast<double>(*whole);
  } else if (const auto* real = gain->real()) {
    g = *real;
  } else if (const auto* text = gain->text()) {
    const std::optional<double> parsed = parse_real_text(*text);
    if (!parsed) return 0.0;
    g = *parsed;
  } else {
    return 0.0;
  }
  // Must come before the logarithm: a negative gain would yield NaN, which clamp does not bring
  // into range.
  if (std::isnan(g) || g <= 0.0) return PLANCHER_DB;
  return std::clamp(round_half_even(20.0 * std::log10(g), 1), PLANCHER_DB, CEILING_DB);
}

DecodedPtr _niveau_maitre(const DecodedValue* niveaux) { return master_cell(niveaux, "initialLevel"); }

DecodedPtr _cible_fondu(const DecodedValue* fondu) { return master_cell(fondu, "endValue"); }

// Splits on blanks: the first word is the address, kept as written, and each later one becomes an
// argument of the narrowest kind that fits. The text /a "12" 0.5 go gives address /a, then integer
// 12, real 0.5 and text go. Quotes are stripped from the ends of a word but neither hold words
// together nor keep a number as text.
std::pair<std::string, std::vector<OscArg>> _parser_osc(std::string_view texte, bool* cut) {
  std::pair<std::string, std::vector<OscArg>> result;
  bool first = true;
  std::size_t at = 0;
  if (cut) *cut = false;
  while (at < texte.size()) {
    while (at < texte.size() && is_blank(texte[at])) ++at;
    if (at == texte.size()) break;
    // Tested once another word is known to follow, so trailing blanks after the last permitted
    // argument do not report a cut.
    if (result.second.size() == MAX_OSC_ARGS) {
      // A text of any length makes no more arguments than a cue holds.
      if (cut) *cut = true;
      break;
    }
    const std::size_t start = at;
    while (at < texte.size() && !is_blank(texte[at])) ++at;
    std::string_view token = texte.substr(start, at - start);
    if (first) {
      result.first = std::string(token);
      first = false;
      continue;
    }
    while (!token.empty() && token.front() == '"') token.remove_prefix(1);
    while (!token.empty() && token.back() == '"') token.remove_suffix(1);
    const std::string_view kept = utf8_prefix(token, MAX_OSC_TEXT_CHARS);
    OscArg arg(OscArgType::STRING, std::string(kept));
    // A word too long stays a shortened text and is not tried as a number.
    if (kept.size() < token.size()) {
      if (cut) *cut = true;
    } else if (const auto whole = parse_integer_text(token)) {
      // Integers go first because the real parser would accept them too. One beyond 64 bits is
      // refused here and left to the real parser.
      arg = OscArg(OscArgType::INT, *whole);
    } else if (const auto real = parse_real_text(token)) {
      arg = OscArg(OscArgType::FLOAT, *real);
    }
    result.second.push_back(std::move(arg));
  }
  return result;
}

}  // namespace tvx
