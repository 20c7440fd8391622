// What the log says about peers: their texts escaped so that no line can be forged or
// a terminal driven from outside, and the lines a flood would repeat written once per
// kind, peer and period, the rest counted.
//
// Threads: log_text is a pure function; a LogTally belongs to the thread that uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace tvx {

// The longest peer text written to the log, in characters.
inline constexpr std::size_t LOG_TEXT_MAX_CHARS = 64;

// `text` (UTF-8 from a peer) as one log line may hold it: printable characters kept,
// accents included; control and format characters (line breaks, escapes, direction
// overrides), the backslash and every invalid byte written as \xNN or \u{NNNN}; cut to
// `max_chars` characters with "..." after.
std::string log_text(std::string_view text, std::size_t max_chars = LOG_TEXT_MAX_CHARS);

// Repeated log lines, counted. note() says whether a line of that kind about that
// peer is to be written now (the first of the period); flush() hands each count of
// the lines left out and starts a new period. Bounded: past KEYS_MAX peers in one
// period the others are counted together.
class LogTally {
 public:
  static constexpr std::size_t KEYS_MAX = 512;

  // `kind`: a fixed text of the program; `peer`: already escaped.
  bool note(std::string_view kind, const std::string& peer);
  // `write(kind, peer, count)` for each count above zero; peer is empty for the
  // peers past the bound.
  void flush(const std::function<void(std::string_view kind, const std::string& peer, std::uint64_t count)>& write);

 private:
  std::map<std::pair<std::string, std::string>, std::uint64_t> left_out_;
  std::map<std::string, std::uint64_t> overflow_;  // by kind
};

}  // namespace tvx
