// A log's bytes as the archive carries them: UTF-8 in which every byte sequence that
// is not UTF-8 became one U+FFFD (the longest start of a valid sequence counting as
// one), and every line end (CR LF, a lone CR) a line feed.
//
// Threads: one decoder per thread.
#pragma once

#include <string>
#include <string_view>

namespace tvx::diagnostics {

class LogTextDecoder {
 public:
  // Appends the text of `bytes` to `out`. The start of a sequence cut at the end of
  // `bytes` waits for the next call.
  void feed(std::string_view bytes, std::string& out);
  // The end of the bytes: a sequence left unfinished becomes U+FFFD.
  void finish(std::string& out);

 private:
  void decode(std::string_view data, bool last, std::string& out);

  std::string pending_;       // the start of a sequence, at most three bytes
  bool after_cr_ = false;     // a CR was the last byte seen: a line feed next is its pair
  std::string joined_;        // pending_ and the next bytes, reused
};

// The whole text of `bytes` at once.
std::string decode_log_text(std::string_view bytes);

}  // namespace tvx::diagnostics
