#include "core/srt_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/json_values.h"
#include "core/user_file.h"

namespace tvx {

namespace {

constexpr std::size_t NAME_MAX_CODE_POINTS = 40;
constexpr std::size_t NAME_KEPT_CODE_POINTS = 37;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

unsigned char byte_at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Bytes of the white-space character that starts at i (the characters Unicode and
// the regular-expression \s call white space), 0 when there is none.
std::size_t space_at(std::string_view s, std::size_t i) {
  if (i >= s.size()) return 0;
  const unsigned char c = byte_at(s, i);
  if ((c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20)) return 1;
  if (c == 0xC2 && i + 1 < s.size()) {
    const unsigned char d = byte_at(s, i + 1);
    return d == 0x85 || d == 0xA0 ? 2 : 0;
  }
  if (i + 2 >= s.size()) return 0;
  const unsigned char d = byte_at(s, i + 1);
  const unsigned char e = byte_at(s, i + 2);
  const bool wide = (c == 0xE1 && d == 0x9A && e == 0x80)  // U+1680
                    || (c == 0xE2 && d == 0x80 && ((e >= 0x80 && e <= 0x8A) || e == 0xA8 || e == 0xA9 || e == 0xAF))
                    || (c == 0xE2 && d == 0x81 && e == 0x9F)   // U+205F
                    || (c == 0xE3 && d == 0x80 && e == 0x80);  // U+3000
  return wide ? 3 : 0;
}

std::size_t skip_spaces(std::string_view s, std::size_t i) {
  while (std::size_t n = space_at(s, i)) i += n;
  return i;
}

std::string_view strip(std::string_view s) {
  s.remove_prefix(skip_spaces(s, 0));
  for (;;) {
    // The last character is one of 1, 2 or 3 bytes; white space begins with a lead byte.
    std::size_t len = 0;
    for (std::size_t n = 1; n <= 3 && n <= s.size() && len == 0; ++n) {
      if (space_at(s, s.size() - n) == n) len = n;
    }
    if (len == 0) return s;
    s.remove_suffix(len);
  }
}

// Digits at i, counted up to `most`: the matcher needs no more, and counting a long
// run at each of its positions would make a line of digits quadratic.
std::size_t digit_run(std::string_view s, std::size_t i, std::size_t most) {
  std::size_t n = 0;
  while (n < most && i + n < s.size() && is_digit(s[i + n])) ++n;
  return n;
}

// H:MM:SS[,.]F at i into groups[0..3]; for the start time the fraction must be
// followed by "\s*-->\s*", which is consumed too. Returns the end, or npos.
std::size_t match_clock(std::string_view s, std::size_t i, std::string_view* groups, bool start) {
  constexpr auto none = std::string_view::npos;
  const std::size_t hours = digit_run(s, i, 3);
  if (hours < 1 || hours > 2 || i + hours >= s.size() || s[i + hours] != ':') return none;
  groups[0] = s.substr(i, hours);
  i += hours + 1;
  for (int part = 1; part <= 2; ++part) {
    if (i + 2 >= s.size() || !is_digit(s[i]) || !is_digit(s[i + 1])) return none;
    const char sep = s[i + 2];
    if (part == 1 ? sep != ':' : sep != ',' && sep != '.') return none;
    groups[part] = s.substr(i, 2);
    i += 3;
  }
  const std::size_t fraction = digit_run(s, i, 4);
  if (fraction < 1) return none;
  groups[3] = s.substr(i, std::min<std::size_t>(fraction, 3));
  i += groups[3].size();
  if (!start) return i;
  i = skip_spaces(s, i);
  if (s.substr(i, 3) != "-->") return none;
  return skip_spaces(s, i + 3);
}

bool starts_with_ci(std::string_view s, std::size_t i, std::string_view word) {
  if (i + word.size() > s.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    char c = s[i + k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[k]) return false;
  }
  return true;
}

// End of the tag that starts at i, or npos. `close` caches the position of a '>'
// found earlier (npos: none is left), so that a line of "<b<b<b..." without one is
// scanned once, not once per '<'.
std::size_t tag_end(std::string_view s, std::size_t i, std::size_t& close) {
  if (s[i] != '<') return std::string_view::npos;
  std::size_t name = i + 1;
  if (name < s.size() && s[name] == '/') ++name;
  std::size_t length = 0;
  for (std::string_view word : {"i", "b", "u", "em", "strong", "font"}) {
    if (starts_with_ci(s, name, word)) {
      length = word.size();
      break;
    }
  }
  if (length == 0) return std::string_view::npos;
  const std::size_t from = name + length;
  if (close != std::string_view::npos && close < from) close = s.find('>', from);
  return close == std::string_view::npos ? close : close + 1;
}

long long whole_number(std::string_view digits) {
  long long value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

long long floor_div(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr std::string_view BOM = "\xEF\xBB\xBF";

}  // namespace

std::optional<TimingPattern::Groups> TimingPattern::search(std::string_view line) const {
  Groups groups;
  for (std::size_t p = 0; p < line.size(); ++p) {
    if (!is_digit(line[p])) continue;
    const std::size_t end = match_clock(line, p, groups.data(), true);
    if (end != std::string_view::npos && match_clock(line, end, groups.data() + 4, false) != std::string_view::npos) {
      return groups;
    }
  }
  return std::nullopt;
}

std::string TagPattern::sub(std::string_view line) const {
  std::string out;
  out.reserve(line.size());
  std::size_t kept = 0;  // start of the text not yet copied
  std::size_t close = 0;  // a '>' to look for from 0 on
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t end = tag_end(line, i, close);
    if (end == std::string_view::npos) {
      ++i;
      continue;
    }
    out.append(line.substr(kept, i - kept));
    kept = i = end;
  }
  out.append(line.substr(kept));
  return out;
}

std::vector<SubtitleEntry> parse_srt(std::string_view content) {
  while (content.starts_with(BOM)) content.remove_prefix(BOM.size());
  std::string text;
  text.reserve(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] != '\r') {
      text += content[i];
    } else {
      text += '\n';
      if (i + 1 < content.size() && content[i + 1] == '\n') ++i;
    }
  }
  std::vector<std::string_view> lines;
  for (std::size_t from = 0;;) {
    const std::size_t cut = text.find('\n', from);
    lines.push_back(std::string_view(text).substr(from, cut == std::string::npos ? std::string::npos : cut - from));
    if (cut == std::string::npos) break;
    from = cut + 1;
  }

  std::vector<SubtitleEntry> entries;
  std::size_t i = 0;
  while (i < lines.size()) {
    const auto timing = TS.search(lines[i]);
    ++i;
    if (!timing) continue;
    const auto& g = *timing;
    SubtitleEntry entry{_ts_to_seconds(g[0], g[1], g[2], g[3]), _ts_to_seconds(g[4], g[5], g[6], g[7]), {}};
    // A blank line or the next timing line ends the block.
    while (i < lines.size() && !strip(lines[i]).empty() && !TS.search(lines[i])) {
      const std::string line = TAGS.sub(lines[i]);
      const std::string_view kept = strip(line);
      if (!kept.empty()) {
        if (!entry.text.empty()) entry.text += '\n';
        entry.text += kept;
      }
      ++i;
    }
    if (!entry.text.empty()) entries.push_back(std::move(entry));
  }
  return entries;
}

std::shared_ptr<GroupCue> build_text_group(const std::vector<SubtitleEntry>& entries, const std::string& group_name,
                                           const std::string& surface_id) {
  auto group = std::static_pointer_cast<GroupCue>(create_cue(CueType::GROUP));
  group->name = group_name;
  group->mode = GroupMode::PLAYLIST;
  for (const SubtitleEntry& entry : entries) {
    auto cue = std::static_pointer_cast<TextCue>(create_cue(CueType::TEXT));
    std::string_view first = std::string_view(entry.text).substr(0, entry.text.find('\n'));
    // Code points are counted by their first bytes: a cut never splits a character.
    std::size_t points = 0;
    std::size_t cut = first.size();
    for (std::size_t k = 0; k < first.size(); ++k) {
      if ((byte_at(first, k) & 0xC0) == 0x80) continue;
      if (points == NAME_KEPT_CODE_POINTS) cut = k;
      ++points;
    }
    cue->name = points > NAME_MAX_CODE_POINTS ? std::string(first.substr(0, cut)) + "..." : std::string(first);
    cue->text = entry.text;
    if (!surface_id.empty()) cue->surface_id = surface_id;
    cue->hold_time = 0.0;
    cue->notes = _fmt_ts(entry.start) + " --> " + _fmt_ts(entry.end);
    group->children.push_back(std::move(cue));
  }
  return group;
}

double _ts_to_seconds(std::string_view h, std::string_view m, std::string_view sec, std::string_view ms) {
  std::string fraction(ms);
  if (fraction.size() < 3) fraction.append(3 - fraction.size(), '0');
  const long long whole = whole_number(h) * 3600 + whole_number(m) * 60 + whole_number(sec);
  return static_cast<double>(whole) + static_cast<double>(whole_number(fraction)) / 1000.0;
}

std::string _fmt_ts(double t) {
  // Beyond this, hundredths no longer fit the integer split (and no show lasts so long).
  if (!std::isfinite(t) || std::fabs(t) >= 1e13) return "--:--:--.--";
  // to_chars rounds the exact value of t, whatever the process locale (printf would
  // write a decimal comma under Qt's); taking its hundredths before the split keeps
  // 59.999 from showing as 00:00:60.00.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, t, std::chars_format::fixed, 2);
  std::string digits(text, written.ptr);
  digits.erase(digits.find('.'), 1);
  long long hundredths = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), hundredths);
  const long long hours = floor_div(hundredths, 360000);
  const long long rest = hundredths - hours * 360000;
  return fmt::format("{:02}:{:02}:{:02}.{:02}", hours, rest / 6000, rest % 6000 / 100, rest % 100);
}

std::string decode_subtitle_bytes(std::string_view bytes) {
  // A mark says the writer meant UTF-8; the text after it is still checked.
  if (bytes.starts_with(BOM)) bytes.remove_prefix(BOM.size());
  if (invalid_utf8_at(bytes) == std::string_view::npos) return std::string(bytes);
  std::string text;
  text.reserve(bytes.size() * 2);
  for (char byte : bytes) {
    const unsigned char c = static_cast<unsigned char>(byte);
    if (c < 0x80) {
      text += byte;
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

std::string read_subtitle_file(const std::filesystem::path& path) {
  return decode_subtitle_bytes(read_user_file(path, MAX_SUBTITLE_FILE_BYTES));
}

}  // namespace tvx
