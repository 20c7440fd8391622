/*
 * Turns one JSON text into an ordered record by recursive descent, in a single forward pass over
 * the caller's bytes. A single pointer is the shared state: each method starts with it on the
 * first byte of its construct and leaves it just past the last one. Control goes from the whole
 * document to a value, which recurses through objects and lists, while counters bound the number
 * of values and the nesting. Object members gather in a buffer per level before they become a
 * record, so that repeated keys can be settled first. Any failure throws, and the place of a
 * syntax error is worked out only then.
 */
#include "core/models/json_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <locale.h>

namespace tvx {

JsonSyntaxError::JsonSyntaxError(int line, int column, std::string_view problem)
    : std::runtime_error("JSON invalide, ligne " + std::to_string(line) + ", colonne " + std::to_string(column) +
                         " : " + std::string(problem)),
      line_(line),
      column_(column),
      problem_(problem) {}

namespace {

using Member = std::pair<std::string, Json>;

// Serves one text only: the depth, the value count and the pointer are never reset, and an
// exception leaves them as they stood. It points into the text without copying it, so the text
// must outlive the reader.
class Reader {
 public:
  // A max_depth of 5000 becomes MAX_RECORD_DEPTH, and a negative one becomes 0, which still
  // accepts a lone text, number or word but no object or list.
  Reader(std::string_view text, std::size_t max_values, int max_depth)
      : begin_(text.data()),
        p_(text.data()),
        end_(text.data() + text.size()),
        max_values_(max_values),
        max_depth_(std::clamp(max_depth, 0, MAX_RECORD_DEPTH)) {}

  Json document() {
    if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
    skip_blanks();
    Json result = value();
    skip_blanks();
    if (p_ != end_) fail(JSON_EXTRA_TEXT);
    return result;
  }

 private:
  template <class Error = JsonSyntaxError>
  [[noreturn]] void fail(std::string_view what) const {
    int line = 1;
    int column = 1;
    for (const char* c = begin_; c < p_ && c < end_; ++c) {
      if (*c == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) {
        // UTF-8 continuation bytes are passed over, so an accented letter of two bytes counts as
        // one column.
        ++column;
      }
    }
    throw Error(line, column, what);
  }

  void skip_blanks() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // p_ moves only on a full match, so a failure points at the word's first letter. Text stuck to
  // the word, as in "truex", is left for the caller to refuse.
  void expect_word(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
      fail(JSON_UNKNOWN_VALUE);
    }
    p_ += word.size();
  }

  Json value() {
    if (p_ == end_) fail(JSON_VALUE_AT_END);
    // Counted before reading, so exactly max_values values pass. "[1,2]" costs three, and object
    // keys cost nothing because object() reads them through string() directly.
    if (++values_ > max_values_) {
      throw JsonTooLargeError("plus de " + std::to_string(max_values_) + " valeurs");
    }
    switch (*p_) {
      case '{': return object();
      case '[': return array();
      case '"': return Json(string());
      case 't': expect_word("true"); return Json(true);
      case 'f': expect_word("false"); return Json(false);
      case 'n': expect_word("null"); return Json(nullptr);
      default:
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return number();
        fail(JSON_VALUE_EXPECTED);
    }
  }

  // Called with p_ still on the opening bracket, which is where the error then points. Since every
  // level is also a level of C++ recursion, this bound limits the stack used too.
  void enter() {
    if (++depth_ > max_depth_) fail<JsonTooDeepError>(JSON_TOO_DEEP);
  }

  Json object() {
    enter();
    ++p_;  // '{'
    // Depth 1 uses buffer 0. Lists take a level as well, so the buffers may grow by more than one
    // at a time.
    if (members_.size() < static_cast<std::size_t>(depth_)) members_.resize(static_cast<std::size_t>(depth_));
    members_[static_cast<std::size_t>(depth_ - 1)].clear();
    skip_blanks();
    if (p_ < end_ && *p_ == '}') {
      ++p_;
    } else {
      for (;;) {
        skip_blanks();
        if (p_ == end_ || *p_ != '"') fail(JSON_KEY_EXPECTED);
        std::string key = string();
        skip_blanks();
        if (p_ == end_ || *p_ != ':') fail(JSON_COLON_EXPECTED);
        ++p_;
        skip_blanks();
        Json item = value();
        // value() may have grown members_ for deeper levels: take the level again.
        members_[static_cast<std::size_t>(depth_ - 1)].emplace_back(std::move(key), std::move(item));
        skip_blanks();
        if (p_ < end_ && *p_ == ',') {
          ++p_;
          // Back to the key check, so a comma just before the closing brace is refused.
          continue;
        }
        if (p_ < end_ && *p_ == '}') {
          ++p_;
          break;
        }
        fail(JSON_OBJECT_GOES_ON);
      }
    }
    Json result = build_object(members_[static_cast<std::size_t>(depth_ - 1)]);
    --depth_;
    return result;
  }

  // Keys are appended without searching; a repeated key keeps its first place and
  // its last value, as the general reader does.
  static Json build_object(std::vector<Member>& members) {
    Json result(Json::value_t::object);
    // The ordered map is a vector of pairs underneath: emplace_back adds without looking for an
    // equal key, so repeats must be gone before this point.
    auto& target = result.get_ref<Json::object_t&>();
    if (has_duplicate(members)) {
      // Found by a hash of the keys: the ordered map's own search would make an
      // object with many keys and one repeat quadratic.
      std::unordered_map<std::string_view, std::size_t> first_place;
      // The views point at the keys inside members, so no key may be moved until this loop is
      // over.
      first_place.reserve(members.size());
      std::vector<std::size_t> kept;
      kept.reserve(members.size());
      for (std::size_t i = 0; i < members.size(); ++i) {
        auto [it, fresh] = first_place.try_emplace(members[i].first, i);
        if (fresh) {
          kept.push_back(i);
        } else {
          // For {"a":1,"b":2,"a":3}, the third member finds "a" at place 0 and puts 3 there; kept
          // stays 0, 1 and the result is {"a":3,"b":2}.
          members[it->second].second = std::move(members[i].second);
        }
      }
      target.reserve(kept.size());
      for (std::size_t i : kept) target.emplace_back(std::move(members[i].first), std::move(members[i].second));
    } else {
      target.reserve(members.size());
      for (auto& [key, item] : members) target.emplace_back(std::move(key), std::move(item));
    }
    // Empties the buffer but keeps its capacity for the next object at this level.
    members.clear();
    return result;
  }

  static bool has_duplicate(const std::vector<Member>& members) {
    const std::size_t n = members.size();
    if (n < 2) return false;
    // Up to 8 members, at most 28 comparisons settle it without allocating; larger objects sort
    // views of their keys, leaving the members in order.
    if (n <= 8) {
      for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
          if (members[i].first == members[j].first) return true;
        }
      }
      return false;
    }
    std::vector<std::string_view> keys;
    keys.reserve(n);
    for (const auto& member : members) keys.emplace_back(member.first);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
  }

  Json array() {
    enter();
    ++p_;  // '['
    Json result(Json::value_t::array);
    auto& items = result.get_ref<Json::array_t&>();
    skip_blanks();
    if (p_ < end_ && *p_ == ']') {
      ++p_;
    } else {
      for (;;) {
        skip_blanks();
        // After a comma a value is required, so "[1,]" fails on the bracket.
        items.push_back(value());
        skip_blanks();
        if (p_ < end_ && *p_ == ',') {
          ++p_;
          continue;
        }
        if (p_ < end_ && *p_ == ']') {
          ++p_;
          break;
        }
        fail(JSON_LIST_GOES_ON);
      }
    }
    --depth_;
    return result;
  }

  unsigned hex4() {
    // One length check covers the four reads below.
    if (end_ - p_ < 4) fail(JSON_SHORT_ESCAPE);
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *p_++;
      code <<= 4;
      if (c >= '0' && c <= '9') {
        code |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        fail(JSON_BAD_ESCAPE);
      }
    }
    return code;
  }

  // Expects a code point up to 0x10FFFF that is not a surrogate, which string() ensures. 0xE9
  // gives the bytes C3 A9.
  static void append_utf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // One UTF-8 sequence beginning at p_ (a byte of 0x80 or more): checked and skipped.
  void skip_utf8_sequence() {
    const auto* s = reinterpret_cast<const unsigned char*>(p_);
    const auto left = static_cast<std::size_t>(end_ - p_);
    auto continuation = [&](std::size_t i) { return i < left && (s[i] & 0xC0) == 0x80; };
    const unsigned char b0 = s[0];
    std::size_t length = 0;
    // C0 and C1 could only begin overlong forms. The second-byte tests below refuse the other
    // overlong forms (E0, F0), encoded surrogates (ED) and code points above 0x10FFFF (F4).
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      if (left < 2 || (b0 == 0xE0 && s[1] < 0xA0) || (b0 == 0xED && s[1] > 0x9F)) fail(JSON_BAD_UTF8);
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      if (left < 2 || (b0 == 0xF0 && s[1] < 0x90) || (b0 == 0xF4 && s[1] > 0x8F)) fail(JSON_BAD_UTF8);
    } else {
      fail(JSON_BAD_UTF8);
    }
    for (std::size_t i = 1; i < length; ++i) {
      if (!continuation(i)) fail(JSON_BAD_UTF8);
    }
    p_ += length;
  }

  // Copies plain stretches in one append each and stops only at a quote, a backslash, a control
  // character or the end.
  std::string string() {
    ++p_;  // opening quote
    std::string out;
    for (;;) {
      const char* run = p_;
      while (p_ < end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"' || c == '\\' || c < 0x20) break;
        if (c < 0x80) {
          ++p_;
        } else {
          skip_utf8_sequence();
        }
      }
      out.append(run, static_cast<std::size_t>(p_ - run));
      if (p_ == end_) fail(JSON_OPEN_TEXT);
      const char c = *p_;
      if (c == '"') {
        ++p_;
        return out;
      }
      if (c != '\\') fail(JSON_CONTROL_CHARACTER);
      ++p_;
      if (p_ == end_) fail(JSON_OPEN_TEXT);
      switch (*p_++) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned code = hex4();
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') fail(JSON_LONE_SURROGATE);
            p_ += 2;
            const unsigned low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) fail(JSON_LONE_SURROGATE);
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            fail(JSON_LONE_SURROGATE);
          }
          append_utf8(out, code);
          break;
        }
        default:
          // Steps back so that the error points at the unknown letter.
          --p_;
          fail(JSON_UNKNOWN_ESCAPE);
      }
    }
  }

  Json number() {
    const char* start = p_;
    if (*p_ == '-') ++p_;
    if (p_ == end_ || *p_ < '0' || *p_ > '9') fail(JSON_BAD_NUMBER);
    // A leading zero ends the whole part: in "012" the 1 is left over and the caller refuses it.
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    bool whole = true;
    if (p_ < end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') fail(JSON_BAD_NUMBER);
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') fail(JSON_BAD_NUMBER);
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    // Signed is tried first, then unsigned: 9223372036854775808 fits only the latter. A whole
    // number too large for both, such as 18446744073709551616, falls through to a decimal.
    if (whole) {
      std::int64_t integer = 0;
      if (auto [ptr, ec] = std::from_chars(start, p_, integer); ec == std::errc{} && ptr == p_) return Json(integer);
      std::uint64_t natural = 0;
      if (auto [ptr, ec] = std::from_chars(start, p_, natural); ec == std::errc{} && ptr == p_) return Json(natural);
    }
    double decimal = 0.0;
    auto [ptr, ec] = std::from_chars(start, p_, decimal);
    if (ec == std::errc::result_out_of_range) {
      // Beyond the range of a double: too large fails, too small reads as zero.
      static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
      // from_chars reports both extremes with the same code, so strtod_l tells them apart: 1e400
      // gives infinity and fails, 1e-400 gives zero. It needs a terminated copy, and the "C"
      // locale keeps the point as decimal separator.
      const std::string copy(start, p_);
      decimal = strtod_l(copy.c_str(), nullptr, c_locale);
      if (std::isinf(decimal)) fail(JSON_HUGE_NUMBER);
    } else if (ec != std::errc{} || ptr != p_) {
      fail(JSON_BAD_NUMBER);
    }
    return Json(decimal);
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  int depth_ = 0;
  std::size_t max_values_;
  int max_depth_;
  std::size_t values_ = 0;
  std::vector<std::vector<Member>> members_;  // one buffer per nesting level, reused
};

}  // namespace

// The result owns its texts, so the input may be released once this returns.
Json parse_json(std::string_view text, std::size_t max_values, int max_depth) {
  return Reader(text, max_values, max_depth).document();
}

}  // namespace tvx
