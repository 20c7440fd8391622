// The pictures an image engine decodes ahead of their cues' GO: each kept with the
// hidden window it is put in once decoded, so that the GO only shows that window.
//
// Threads: GUI thread only; the decodes run on the decoder's threads and land there.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/models/cue.h"
#include "video/image_text/picture_decode.h"
#include "video/image_text/picture_decoder.h"
#include "video/player/cue_player.h"

namespace tvx {

// Oldest first, a few at most; a picture that cannot be read gets no window.
class PreparedPictures : public std::enable_shared_from_this<PreparedPictures> {
 public:
  // The next cue, and one or two the operator went past.
  static constexpr std::size_t KEPT = 3;

  explicit PreparedPictures(OpenCueWindow open_window);
  // Closes the hidden windows.
  ~PreparedPictures();
  PreparedPictures(const PreparedPictures&) = delete;
  PreparedPictures& operator=(const PreparedPictures&) = delete;

  // Keeps a decode of `key` for the cue whose saved fields are `saved`: the one kept
  // already when it has that key, else a new one on the decoder's preparation lane.
  void offer(const std::string& cue_id, CueSnapshot saved, bool preview_only, const PictureKey& key,
             PictureDecoder& decoder);

  struct Taken {
    std::shared_ptr<PictureJob> job;  // null: nothing kept for that key
    OutputWindowPtr window;           // hidden, the picture in it; null: none fits
  };
  // The cue's kept decode when it has `key`, with its window when that was made in the
  // same preview-only mode and stands as a window made now for `saved` (the GO's
  // fields) would: its surface's record as it is now, on its screen. The entry goes
  // either way.
  Taken take(const Cue& saved, const PictureKey& key, bool preview_only);
  void clear();
  std::size_t size() const { return entries_.size(); }
  // Whether the cue's kept decode has landed (and its window been made when it could).
  bool landed(const std::string& cue_id) const;

 private:
  struct Entry;
  void open_hidden(Entry& entry);
  static void drop(Entry& entry);

  const OpenCueWindow open_window_;
  std::vector<std::shared_ptr<Entry>> entries_;
};

// GUI thread: closes a window that was never shown to the operator; its last holder's
// release deletes it.
void close_unshown(const OutputWindowPtr& window);

}  // namespace tvx
