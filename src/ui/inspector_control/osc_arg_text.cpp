/*
 * Turns typed text into typed OSC arguments and writes stored values back as text. The argument
 * line is cut at blanks, and each token is tried as a truth value, then as a 64-bit integer, then
 * as a decimal, and stays a string when none of these fits. That order decides the type: 1 becomes
 * an integer, 1.0 a decimal. In the other direction, one visitor writes an argument's value, the
 * codec's wider value type forwards to it, and the results are joined with blanks.
 */
#include "ui/inspector_control/osc_arg_text.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <cstdint>
#include <system_error>
#include <type_traits>
#include <variant>

#include "core/models/json_values.h"

namespace tvx::ui {
namespace {

// The cast matters for UTF-8 text: std::isspace is undefined for negative values, which bytes
// above 127 have where char is signed.
bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Removes one sign at most: "+-5" leaves "-5", which neither all_digits nor read_decimal accepts,
// so the token stays a string.
std::string_view without_sign(std::string_view s, bool& negative) {
  negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  return s;
}

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Optional sign, digits with an optional fraction and exponent, or inf, infinity, nan.
bool read_decimal(std::string_view token, double& out) {
  bool negative = false;
  const std::string_view body = without_sign(token, negative);
  if (body.empty()) return false;
  const std::string word = lower(body);
  if (word == "inf" || word == "infinity" || word == "nan") {
    out = word == "nan" ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
    if (negative) out = -out;
    return true;
  }
  // Only the forms written above: no hexadecimal, no nan(...) payload.
  for (char c : body) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return false;
  }
  if (!std::isdigit(static_cast<unsigned char>(body.front())) && body.front() != '.') return false;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  // The number must use up the whole body: in "1.5.2" from_chars stops after 1.5, so the token is
  // refused.
  if (end != body.data() + body.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    // Python reads overflow as inf and underflow as zero; from_chars leaves both to us.
    const auto e = body.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && body.substr(e + 1).starts_with('-');
    // For example, "1e400" gives infinity, and "-1e-400" gives negative zero once the sign is put
    // back below.
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (ec != std::errc{}) {
    return false;
  }
  out = negative ? -value : value;
  return true;
}

}  // namespace

OscArg infer_osc_arg(std::string_view token) {
  std::string_view trimmed = token;
  while (!trimmed.empty() && is_blank(trimmed.front())) trimmed.remove_prefix(1);
  while (!trimmed.empty() && is_blank(trimmed.back())) trimmed.remove_suffix(1);
  const std::string low = lower(trimmed);
  if (low == "true" || low == "false") return OscArg(OscArgType::BOOL, low == "true");

  bool negative = false;
  const std::string_view digits = without_sign(trimmed, negative);
  if (all_digits(digits)) {
    std::int64_t value = 0;
    // std::from_chars takes a minus but no plus, so a leading plus is skipped. front() is valid
    // because all_digits has already refused an empty token. 9223372036854775808 overflows here,
    // fails the check on ec and is then read as a decimal.
    const auto [end, ec] = std::from_chars(trimmed.data() + (trimmed.front() == '+' ? 1 : 0),
                                           trimmed.data() + trimmed.size(), value);
    if (ec == std::errc{} && end == trimmed.data() + trimmed.size()) return OscArg(OscArgType::INT, value);
  }
  if (double value = 0.0; read_decimal(trimmed, value)) return OscArg(OscArgType::FLOAT, value);
  // Built from the token as passed, not from the trimmed copy.
  return OscArg(OscArgType::STRING, std::string(token));
}

std::vector<OscArg> infer_osc_args(std::string_view text) {
  std::vector<OscArg> args;
  std::size_t at = 0;
  // "1  2.0 on" yields the integer 1, the decimal 2.0 and the string "on". Blanks at the end of
  // the text leave end equal to at, so they add no empty argument.
  while (at < text.size()) {
    while (at < text.size() && is_blank(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !is_blank(text[end])) ++end;
    if (end > at) args.push_back(infer_osc_arg(text.substr(at, end - at)));
    at = end;
  }
  return args;
}

std::string osc_value_text(const OscArg::Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return std::to_string(v);
        } else if constexpr (std::is_same_v<T, double>) {
          return shortest_text(v);
        } else {
          return v;
        }
      },
      value);
}

std::string osc_value_text(const OscValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, double> ||
                      std::is_same_v<T, std::string>) {
          return osc_value_text(OscArg::Value(v));
        } else {
          return {};  // nil and blobs: no bank command sends them
        }
      },
      value);
}

std::string osc_args_text(const std::vector<OscArg>& args) {
  std::string out;
  for (const OscArg& arg : args) {
    if (!out.empty()) out += ' ';
    out += osc_value_text(arg.value);
  }
  return out;
}

}  // namespace tvx::ui
