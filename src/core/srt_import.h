// SubRip (".srt") import: subtitles become one playlist group of text cues, advanced
// by hand one text per GO. File times go to the notes only; every text holds until
// the next one. Plain functions, no state; read_subtitle_file alone touches the disk.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class GroupCue;

// One subtitle: times in seconds and the text, tags removed, lines joined by "\n";
// no empty line, no line with white space at either end.
struct SubtitleEntry {
  double start = 0.0;
  double end = 0.0;
  std::string text;
  friend bool operator==(const SubtitleEntry&, const SubtitleEntry&) = default;
};

// The timing line, found anywhere in a line, as the expression
//   (\d{1,2}):(\d{2}):(\d{2})[,.](\d{1,3})\s*-->\s*(\d{1,2}):(\d{2}):(\d{2})[,.](\d{1,3})
// would find it (digits are ASCII, white space is Unicode's).
struct TimingPattern {
  // Groups 1 to 8: hours, minutes, seconds and fraction of the start, then of the end.
  using Groups = std::array<std::string_view, 8>;
  std::optional<Groups> search(std::string_view line) const;
};
inline constexpr TimingPattern TS{};

// Formatting tags, as the case-insensitive expression </?(?:i|b|u|em|strong|font)[^>]*>
// matches them (so br and ul too; codes in braces are not tags).
struct TagPattern {
  // The line without any match, left to right.
  std::string sub(std::string_view line) const;
};
inline constexpr TagPattern TAGS{};

// Never fails: stray lines are passed over, blocks without text dropped.
std::vector<SubtitleEntry> parse_srt(std::string_view content);

// GUI thread (reads the settings through create_cue). A playlist group named
// group_name with one text cue per entry: hold time 0, the times in the notes, named
// by the first line (at most 40 code points), shown on surface_id, or on the first
// projection surface when surface_id is empty.
std::shared_ptr<GroupCue> build_text_group(const std::vector<SubtitleEntry>& entries, const std::string& group_name,
                                           const std::string& surface_id = "");

// Digit strings of one time; the fraction is padded on the right ("5" is 0.5 s).
double _ts_to_seconds(std::string_view h, std::string_view m, std::string_view sec, std::string_view ms);

// HH:MM:SS.ss, rounded to hundredths before the split, so never 60 seconds.
std::string _fmt_ts(double t);

// File bytes as UTF-8 text: as they are when valid UTF-8 (a leading byte-order mark
// dropped), otherwise read as Latin-1.
std::string decode_subtitle_bytes(std::string_view bytes);

// A subtitle file's text, decoded as decode_subtitle_bytes does. Only regular files
// of at most MAX_SUBTITLE_FILE_BYTES are read; throws UserFileError.
std::string read_subtitle_file(const std::filesystem::path& path);

}  // namespace tvx
