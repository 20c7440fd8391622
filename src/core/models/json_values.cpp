/*
 * Turns JSON values and texts into numbers, truth values and back, checks and cuts UTF-8, words
 * the French descriptions used in errors, and makes random ids. The two text parsers answer a bad
 * text with nullopt, which to_decimal and to_integer turn into a ValueError. A ValueError carries
 * two wordings of one problem, built from describe and describe_kind, and under() picks one by the
 * name the value was found under. State kept between calls is limited to a C locale made once and
 * one pool of random bytes per thread.
 */
#include "core/models/json_values.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <limits>
#include <random>
#include <system_error>
#include <utility>

#include <locale.h>

#if defined(__linux__)
#include <sys/random.h>
#endif

#include "core/secret_names.h"

namespace tvx {
namespace {

// The six ASCII blanks, compared directly so that the process locale has no say, as it would with
// isspace.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// strtod in the C locale whatever the process locale is (Qt sets the user's).
double strtod_c(const std::string& text, char** end) {
  // Made on the first call and kept for the life of the process; initialization of a local static
  // is thread-safe.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(text.c_str(), end, c_locale);
}

}  // namespace

std::optional<double> parse_decimal(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  std::string_view body = text;
  // from_chars reads a '-' but refuses a '+', so the sign is taken off by hand and put back at the
  // end.
  if (body.front() == '+' || body.front() == '-') {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  // With one sign removed, from_chars would still accept a second '-', and "+-5" would read as -5.
  if (body.empty() || body.front() == '+' || body.front() == '-') return std::nullopt;
  // from_chars would accept "nan(...)"; hexadecimal is never a decimal text.
  for (char c : body) {
    if (c == '(' || c == 'x' || c == 'X') return std::nullopt;
  }
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value,
                                   std::chars_format::general);
  // The whole text must be used: "12abc" stops at the 'a' and is refused. A text with no number at
  // all stops at its first byte and is refused here too.
  if (ptr != body.data() + body.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Overflow gives an infinity and underflow zero, as the usual readers do.
    std::string copy(body);
    char* end = nullptr;
    // from_chars leaves value untouched when out of range, so the text is read again: "1e999"
    // gives infinity, "1e-999" gives 0.
    value = strtod_c(copy, &end);
  } else if (ec != std::errc{}) {
    return std::nullopt;
  }
  // Negating the double, not the digits, keeps the sign of zero: "-0" gives -0.0.
  return negative ? -value : value;
}

std::optional<std::int64_t> parse_integer(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  // Read unsigned because the lowest 64-bit integer has a magnitude of 9223372036854775808, one
  // more than the largest positive value.
  std::uint64_t magnitude = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (negative) {
    if (magnitude > max + 1) return std::nullopt;
    // The magnitude max + 1 has no positive signed form to negate, so the minimum is returned
    // directly.
    return magnitude == max + 1 ? std::numeric_limits<std::int64_t>::min()
                                : -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > max) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

double to_decimal(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_integer:
      // Beyond 2^53 a double cannot hold every integer, so large values come back as a nearby
      // double.
      return static_cast<double>(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return static_cast<double>(value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return value.get<double>();
    case Json::value_t::string:
      // A text that does not parse leaves the switch and meets the same throw as a boolean, null,
      // list or object.
      if (auto parsed = parse_decimal(value.get_ref<const std::string&>())) return *parsed;
      break;
    default:
      break;
  }
  throw ValueError(value, " n'est pas un nombre décimal");
}

std::int64_t to_integer(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_integer:
      return value.get<std::int64_t>();
    // The JSON parser stores non-negative whole numbers as unsigned, so this is the usual case for
    // a positive number read from a text. Values above the signed maximum fall to the throw.
    case Json::value_t::number_unsigned: {
      auto v = value.get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(v);
      }
      break;
    }
    case Json::value_t::number_float: {
      // 2.9 becomes 2 and -2.9 becomes -2. The range is checked before the cast because casting a
      // double that does not fit, or a NaN, is undefined behaviour.
      double v = std::trunc(value.get<double>());
      // 2^63 is exactly representable; anything at or above it overflows.
      if (std::isfinite(v) && v >= -9223372036854775808.0 && v < 9223372036854775808.0) {
        return static_cast<std::int64_t>(v);
      }
      break;
    }
    case Json::value_t::string:
      // Stricter than the number case: the number 2.5 gives 2, but the text "2.5" is refused
      // because parse_integer stops at the point.
      if (auto parsed = parse_integer(value.get_ref<const std::string&>())) return *parsed;
      break;
    default:
      break;
  }
  throw ValueError(value, " n'est pas un nombre entier");
}

bool truth(const Json& value) noexcept {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      return false;
    case Json::value_t::boolean:
      return value.get<bool>();
    case Json::value_t::number_integer:
      return value.get<std::int64_t>() != 0;
    case Json::value_t::number_unsigned:
      return value.get<std::uint64_t>() != 0;
    case Json::value_t::number_float:
      return value.get<double>() != 0.0;  // NaN is true, as elsewhere
    case Json::value_t::string:
      // Only emptiness counts, not meaning: the texts "0" and "false" are both true.
      return !value.get_ref<const std::string&>().empty();
    case Json::value_t::array:
    case Json::value_t::object:
    case Json::value_t::binary:
      return !value.empty();
  }
  return false;
}

double round_half_even(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  // Printing with a fixed number of decimals rounds the exact binary value,
  // ties to even; reading the text back gives the nearest double.
  std::array<char, 400> buffer{};
  // The largest double has 309 digits before the point; with a sign and the point, 400 characters
  // leave room for 89 decimals. If the text does not fit, x comes back unrounded. Ties are judged
  // on the stored value: 2.675 is held slightly below the tie, so two decimals give 2.67.
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                 std::chars_format::fixed, decimals);
  if (ec != std::errc{}) return x;
  double result = x;
  std::from_chars(buffer.data(), end, result);
  return result;
}

std::string shortest_text(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  if (x == 0.0) return std::signbit(x) ? "-0.0" : "0.0";

  // Shortest digits and exponent: "d.ddde+XX".
  std::array<char, 64> buffer{};
  // Without a precision, to_chars writes the fewest digits that read back as the same double: at
  // most 17, so 24 characters with sign, point and exponent.
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                 std::chars_format::scientific);
  std::string_view sci(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  std::string sign;
  if (sci.front() == '-') {
    sign = "-";
    sci.remove_prefix(1);
  }
  const auto e_pos = sci.find('e');
  std::string digits;
  // Only the digits are kept, and the point is placed again below: "1.25e+02" gives "125".
  for (char c : sci.substr(0, e_pos)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  std::string_view exp_text = sci.substr(e_pos + 1);
  // from_chars refuses a leading '+', while it reads "-05" as -5.
  if (!exp_text.empty() && exp_text.front() == '+') exp_text.remove_prefix(1);
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);

  const int ndigits = static_cast<int>(digits.size());
  // For 125.0 the exponent is 2, so decpt is 3. Zero or less means that the number starts with
  // "0.".
  const int decpt = exponent + 1;  // digits before the decimal point
  std::string out = sign;
  // Plain notation runs from 0.0001 (decpt -3) to below 1e16: 1e15 has decpt 16 and is written
  // out, while 1e16 has 17 and 1e-05 has -4, so both take an exponent.
  if (decpt > -4 && decpt <= 16) {
    if (decpt <= 0) {
      // 0.00125 has digits "125" and decpt -2: two zeros go between "0." and the digits.
      out += "0." + std::string(static_cast<std::size_t>(-decpt), '0') + digits;
    } else if (decpt >= ndigits) {
      // 1200 has digits "12" and decpt 4: two zeros are added, then ".0", giving "1200.0".
      out += digits + std::string(static_cast<std::size_t>(decpt - ndigits), '0') + ".0";
    } else {
      // 12.5 has digits "125" and decpt 2: the point goes after the second digit.
      out += digits.substr(0, static_cast<std::size_t>(decpt)) + "." +
             digits.substr(static_cast<std::size_t>(decpt));
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (ndigits > 1) out += "." + digits.substr(1);
  const int e = decpt - 1;
  out += e < 0 ? "e-" : "e+";
  const int magnitude = e < 0 ? -e : e;
  // The exponent has at least two digits: "1e-05", but "1e+100".
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

std::size_t invalid_utf8_at(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;  // range of the second byte
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    // They end in the last branch with stray continuation bytes and everything from 0xF5 up.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      // After 0xE0 a second byte below 0xA0 would spell a character that fits in two bytes; the
      // 0xF0 limit below does the same for three.
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
      return i;
    }
    // A sequence cut off by the end of the text is reported at its first byte. This check also
    // keeps the reads below inside the text.
    if (text.size() - i < length) return i;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return i;
    for (std::size_t k = 2; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

// Continuation bytes (10xxxxxx) are skipped and every other byte counts as one character, so a
// malformed text still gets a count. With stop at 0 the result is 0.
std::size_t utf8_chars(std::string_view text, std::size_t stop) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size() && chars < stop; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++chars;
  }
  return chars;
}

std::string_view utf8_prefix(std::string_view text, std::size_t max) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cut falls on the byte that begins character max + 1, so the continuation bytes before it
    // stay with their character. For "été" and a max of 1, it stops at the 't' and returns the two
    // bytes of "é".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == max) return text.substr(0, i);
  }
  return text;
}

namespace {

// "un texte de 12 caractères": French counts 0 and 1 in the singular.
std::string counted(std::string_view kind, std::size_t count, std::string_view one, std::string_view many) {
  std::string text(kind);
  text += " de ";
  text += std::to_string(count);
  text += ' ';
  text += count < 2 ? one : many;
  return text;
}

bool is_id_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.';
}

// An id as the program makes them (a UUID, "main", "c2"): nothing from outside hides in
// one, and it tells the operator which record it is.
std::optional<std::string> quoted_id(std::string_view id) {
  constexpr std::size_t MAX_QUOTED_ID = 64;
  // The limit is in bytes, which here equals characters, since is_id_char lets only ASCII through.
  // An empty id is not quoted either, so its callers give its length instead.
  if (id.empty() || id.size() > MAX_QUOTED_ID || !std::all_of(id.begin(), id.end(), is_id_char)) return std::nullopt;
  std::string quoted = "\"";
  quoted += id;
  quoted += '"';
  return quoted;
}

// "de 12 caractères".
std::string length_of(std::string_view text) {
  const std::size_t chars = utf8_chars(text);
  return "de " + std::to_string(chars) + (chars < 2 ? " caractère" : " caractères");
}

}  // namespace

std::string_view utf8_byte_prefix(std::string_view text, std::size_t max) {
  if (text.size() <= max) return text;
  // text[end] is the first byte left out. While it is a continuation byte the cut would split a
  // character, so it moves back: "aé" within 2 bytes gives "a".
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return counted("un objet", value.size(), "clé", "clés");
    case Json::value_t::array:
      return counted("une liste", value.size(), "élément", "éléments");
    case Json::value_t::string:
      return describe_text(value.get_ref<const std::string&>());
    case Json::value_t::binary:
      return counted("des données", value.get_binary().size(), "octet", "octets");
    default:
      // A number, a boolean or null shows what was wrong; under a secret's name, the error
      // tells it by its kind only (ValueError::under).
      return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

std::string describe_text(std::string_view text) { return "un texte " + length_of(text); }

std::string id_label(std::string_view id) { return quoted_id(id).value_or(length_of(id)); }

std::string echoed_text(std::string_view text) {
  constexpr std::size_t MAX_ECHOED = 64;
  // The limit is in bytes but the description counts characters: 40 times "é" makes 80 bytes and
  // is told as "un texte de 40 caractères".
  return text.size() <= MAX_ECHOED ? std::string(text) : describe_text(text);
}

std::string list_label(std::string_view id) {
  if (auto quoted = quoted_id(id)) return "liste " + *quoted;
  return "liste (id " + length_of(id) + ")";
}

std::string describe_key(std::string_view key) { return quoted_id(key).value_or("une clé " + length_of(key)); }

bool may_hold_secret(std::string_view name) { return name == "headers" || name == "body" || is_secret_path(name); }

// No value is quoted here, so the same text serves as both wordings. A caller that puts a value in
// `problem` would have it shown even under a secret's name.
ValueError::ValueError(const std::string& problem) : ValueError(Forms{}, problem, problem) {}

// For the text "abc" the message reads "un texte de 3 caractères n'est pas un nombre entier", and
// the wording by kind "un texte n'est pas un nombre entier".
ValueError::ValueError(const Json& value, std::string_view problem)
    : ValueError(Forms{}, describe(value).append(problem), describe_kind(value).append(problem)) {}

// The Forms tag keeps this constructor apart from the one taking a Json, which a string converts
// to implicitly.
ValueError::ValueError(Forms, const std::string& message, std::string by_kind)
    : std::runtime_error(message), by_kind_(std::move(by_kind)) {}

ValueError ValueError::quoting(const std::string& message, std::string by_kind) {
  return ValueError(Forms{}, message, std::move(by_kind));
}

// The new message already goes by kind if this key may hold a secret. The second wording is
// carried along, so an outer name can still make the same choice later. For true under "ch1", the
// two read "\"ch1\" : true n'est pas..." and "\"ch1\" : un booléen n'est pas...".
ValueError ValueError::at_key(std::string_view key) const {
  const std::string named = describe_key(key) + " : ";
  return quoting(named + under(key), named + by_kind_);
}

std::string ValueError::under(std::string_view name) const { return may_hold_secret(name) ? by_kind_ : what(); }

std::string describe_kind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return "un objet";
    case Json::value_t::array:
      return "une liste";
    case Json::value_t::string:
      return "un texte";
    case Json::value_t::boolean:
      return "un booléen";
    case Json::value_t::null:
      return "null";
    default:
      return "un nombre";
  }
}

bool opens_with_description(std::string_view text) {
  constexpr std::array<std::string_view, 7> KINDS{"un nombre", "un texte", "un objet", "une liste",
                                                  "un booléen", "des données", "une clé"};
  return std::any_of(KINDS.begin(), KINDS.end(), [&](std::string_view kind) {
    if (!text.starts_with(kind)) return false;
    const std::string_view rest = text.substr(kind.size());
    // The kind must end as a word: "un texte de 3 caractères" matches, "un textes" does not.
    return rest.empty() || rest.front() == ' ' || rest.front() == ',' || rest.front() == ')';
  });
}

namespace {

// Random bytes from the system's source, fetched a page at a time: ids are made
// by the thousand when a show is read.
class RandomPool {
 public:
  void fill(unsigned char* out, std::size_t count) {
    // A request larger than what is left in the pool is served in pieces, with a refill between
    // them. used_ moves past every byte handed out, so none is given twice before a refill.
    while (count > 0) {
      if (used_ == bytes_.size()) refill();
      const std::size_t n = std::min(count, bytes_.size() - used_);
      std::memcpy(out, bytes_.data() + used_, n);
      used_ += n;
      out += n;
      count -= n;
    }
  }

 private:
  void refill() {
    std::size_t filled = 0;
#if defined(__linux__)
    while (filled < bytes_.size()) {
      // getrandom may return fewer bytes than asked, or be interrupted by a signal (EINTR), hence
      // the loop.
      ssize_t n = getrandom(bytes_.data() + filled, bytes_.size() - filled, 0);
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      filled += static_cast<std::size_t>(n);
    }
#endif
    // Takes over on other platforms, or for the bytes still missing after getrandom fails.
    if (filled < bytes_.size()) {
      std::random_device device;
      for (std::size_t i = filled; i < bytes_.size(); ++i) bytes_[i] = static_cast<unsigned char>(device());
    }
    used_ = 0;
  }

  std::array<unsigned char, 4096> bytes_{};
  // Starts at the end, as if all were used, so that the first fill() fetches real bytes instead of
  // handing out zeros.
  std::size_t used_ = bytes_.size();
};

}  // namespace

std::string new_uuid4() {
  // One pool per thread needs no lock. Its 4096 bytes make 256 ids between refills.
  thread_local RandomPool pool;
  std::array<unsigned char, 16> bytes{};
  pool.fill(bytes.data(), bytes.size());
  // The low four bits stay random: 0xA7 becomes 0x47, so the third group of the text begins with
  // '4'.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  // Sets the top two bits to 10: 0xFF becomes 0xBF, so the fourth group begins with 8, 9, a or b.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

  static constexpr char hex[] = "0123456789abcdef";
  std::array<char, 36> text{};
  std::size_t pos = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits; 32 digits and 4 dashes
    // fill the 36 characters exactly.
    if (i == 4 || i == 6 || i == 8 || i == 10) text[pos++] = '-';
    text[pos++] = hex[bytes[i] >> 4];
    text[pos++] = hex[bytes[i] & 0x0F];
  }
  return std::string(text.data(), text.size());
}

}  // namespace tvx
