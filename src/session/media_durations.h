// Media lengths and files checked in the background: the audio and video cues of a
// freshly opened show know their file's length only after playing, so the views would
// draw them as instantaneous; and a missing, unreadable or foreign file would only show
// at GO. One worker thread, owned here (JobQueue), reads only the headers, one file
// after another, whatever the size of the show; each distinct file once per request.
// It writes each cue's length and file verdict, which the cue table reads.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/job_queue.h"
#include "core/models/cue.h"
#include "media_info/media_probe.h"

namespace tvx {

// Seconds of a local media file as its header announces them; 0 when unknown.
// Throws when the file cannot be read as media.
double probe_media_header(const std::string& path);

// The program's reading of one file for a cue of `kind`: an image as a picture (by
// its header, as the image engine decodes it), audio and video as media (the process's
// header cache). Never throws. Blocks on a stalled share: never on the GUI thread.
media_info::HeaderReading read_media_header(const std::string& path, CueType kind);

class MediaDurationProber {
 public:
  // What one file for a cue of `kind` holds; may throw (the cue then stays as it
  // was). Called on the worker thread.
  using Probe = std::function<media_info::HeaderReading(const std::string& path, CueType kind)>;
  // Called on the worker thread with the number of cues whose length changed or whose
  // file became faulty, changed fault or became sound again, or at once on the
  // caller's thread with 0 when no cue needed probing.
  using Done = std::function<void(int changed)>;

  // How long stop() waits for a file being read before leaving the worker to end alone.
  static constexpr double STOP_WAIT_S = 2.0;

  static constexpr const char* THREAD_NAME = "tvx-media-probe";

  // By default read_media_header: regular local files only, the decoders' opening.
  explicit MediaDurationProber(Probe probe = read_media_header);
  ~MediaDurationProber();
  MediaDurationProber(const MediaDurationProber&) = delete;
  MediaDurationProber& operator=(const MediaDurationProber&) = delete;

  // GUI thread: queues the audio and video cues among `cues` and inside their groups
  // (media_info::cues_needing_probe) that have a local file and no length yet. Returns
  // how many were queued.
  std::size_t probe_cues_async(const CueVector& cues, Done on_done);
  // GUI thread: the audio, video and image cues among `cues` themselves (not inside
  // groups) with a local file are read again whatever is known of them: a file put
  // back, or removed, since it was last read. Returns how many were queued.
  std::size_t check_cues_async(const CueVector& cues, Done on_done);

  // GUI thread: from the next request on, a file that cannot be read here keeps the
  // length its cue knows (a collaboration client's media live on the host, which gave
  // their lengths); false by default: an unreadable file has no length.
  void set_keep_unreadable_lengths(bool keep) { keep_unreadable_lengths_ = keep; }

  // GUI thread: drops what is queued and joins the worker within STOP_WAIT_S (a file
  // being read on a stalled share is left to end on its own). Later requests are
  // refused. Idempotent.
  void stop();

 private:
  struct Item {
    CuePtr cue;
    std::string path;  // copied on the GUI thread: the worker never reads the cue's fields
    CueType kind;
    bool keep_length = false;  // an unreadable file leaves the cue's length as it is
  };
  using Probed = std::map<std::pair<std::string, bool>, media_info::HeaderReading>;
  // The cues and files of the requests not yet taken by the worker, each as often as
  // queued. Shared with the worker, which may outlive the prober after a bounded stop.
  struct Waiting {
    std::mutex mutex;
    std::multiset<std::pair<CuePtr, std::string>> items;
  };

  std::size_t queue(const CueVector& found, Done on_done);
  // Worker thread: one request, from its taking off the waiting list to its report.
  static void probe_request(JobQueue::Run& run, const Probe& probe, Waiting& waiting, const std::vector<Item>& items,
                            const Done& on_done);
  // Worker thread: reads one item (or takes the reading of its file in `probed`) and
  // writes the cue's length and verdict. True when what the views show changed.
  static bool take(const Probe& probe, const Item& item, Probed& probed);

  const std::shared_ptr<const Probe> probe_;
  const std::shared_ptr<Waiting> waiting_;
  bool keep_unreadable_lengths_ = false;  // GUI thread; copied into each item
  JobQueue jobs_{"[MediaProbe] ", THREAD_NAME};  // its worker made at the first request
};

}  // namespace tvx
