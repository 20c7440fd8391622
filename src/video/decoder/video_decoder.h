// The program's own video decoder: one source (a local file or a network address)
// opened, decoded and presented against a clock on a thread of its own, with FFmpeg.
// Each picture is handed to the listener when the clock reaches it; after the source
// opens and after every seek, the picture at the position sought is handed over at
// once, whatever the clock does, so that a held player already shows it. At most a
// few pictures are decoded ahead (each buffer finished as soon as it is written); a
// late one is passed over for the next that is due, and the listener told.
//
// Threads: the owner's thread constructs, seeks, wakes, aborts and destroys; the
// decoding thread ("tvx-video-dec") opens, reads, decodes and calls the listener,
// which must outlive the decoder. The destructor aborts and joins: every blocking
// read is interrupted, so it waits no longer than one picture's decoding.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/decoding/stream_probe.h"
#include "core/owned_thread.h"
#include "video/decoder/media_clock.h"
#include "video/decoder/picture.h"

namespace tvx {

// What an opened source holds.
struct MediaInfo {
  std::int64_t duration_ms = 0;  // 0: not known, or a live stream
  bool has_video = false;
  bool has_audio = false;
  bool seekable = false;
  double frame_rate = 0.0;  // pictures a second; 0.0 when not known
};

// Why a decoder stops: a reason in French with named places ("ouverture impossible :
// {raison}"), which is also the key of its translation, and what fills each place.
// Neither says the address.
struct DecoderFailure {
  std::string reason;
  std::vector<std::pair<std::string, std::string>> values;  // {"raison", "No such file or directory"}
  // The reason with its places filled, as the log says it.
  std::string text() const;
};

// Every reason a decoder may give, each a key of the interface's catalogue.
const std::vector<std::string_view>& decoder_reasons();

// The decoder's owner, called on the decoding thread: `loaded` or `failed` first, then
// pictures and ends until the decoder is aborted; nothing follows `failed`. The
// allocator gives the memory every picture is written into.
class DecoderListener : public PictureAllocator {
 public:
  // Decoding thread: the source is open.
  virtual void loaded(const MediaInfo& info) = 0;
  // Decoding thread, once: the source does not open, or its picture cannot go on.
  virtual void failed(const DecoderFailure& failure) = 0;
  // Decoding thread: the picture to show now; `epoch` is that of the seek it follows.
  virtual void present(Picture picture, std::uint64_t epoch) = 0;
  // Decoding thread: the clock has reached the end of the media; once per epoch.
  virtual void ended(std::uint64_t epoch) = 0;
  // Decoding thread: `count` decoded pictures were passed over, late, never presented.
  virtual void passed_over(int count) { (void)count; }
  // Decoding thread, once: the picture track came to its end without a picture (none
  // could be decoded, or it holds none); what follows plays on the clock alone.
  virtual void no_pictures() {}
};

struct DecoderShared;  // what the owner and the decoding thread share, internal

class VideoDecoder {
 public:
  struct Options {
    // A network source that says nothing for that long fails (opening, then reading).
    std::chrono::milliseconds network_timeout = STREAM_CHECK_TIMEOUT;
    std::size_t frames_ahead = 3;
    // FFmpeg's own decoding threads for one picture stream.
    int codec_threads = 4;
  };

  // Starts the decoding thread, which opens `source` and then shows the picture at
  // `start_ms` under `epoch`.
  VideoDecoder(std::string source, std::shared_ptr<const MediaClock> clock, DecoderListener& listener,
               std::int64_t start_ms, std::uint64_t epoch, Options options);
  VideoDecoder(std::string source, std::shared_ptr<const MediaClock> clock, DecoderListener& listener)
      : VideoDecoder(std::move(source), std::move(clock), listener, 0, 0, Options{}) {}
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Owner's thread: the picture at `ms` next (shown at once), what follows tagged
  // `epoch`; the last seek wins. Also before the source has opened.
  void seek(std::int64_t ms, std::uint64_t epoch);
  // Owner's thread: the clock was run, held or changed its rate.
  void wake();
  // Any thread: a blocked open or read breaks at once, nothing more is reported and
  // the thread ends.
  void abort();
  // Any thread: the decoding thread has ended (aborted, or failed).
  bool finished() const;

 private:
  std::shared_ptr<DecoderShared> shared_;
  OwnedThread thread_;
};

}  // namespace tvx
