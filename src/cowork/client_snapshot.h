// The whole show as a host's "snapshot" message gives it to a joining client, read
// and checked completely by the show-file reader's rules (its caps on cues and
// nesting) before anything of the replica changes.
//
// Threads: read on the client's network thread into fresh objects that nothing else
// holds; handed whole to the GUI thread, which owns it from then on.
#pragma once

#include <QMetaType>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/models/json_values.h"
#include "core/project.h"

namespace tvx {

struct CoworkSnapshot {
  std::int64_t revision = 0;
  // The host's cue lists and its main list; name and notes stay the defaults.
  Project document;
  // The list the host shows: one of document.cuelists when active_cuelist_id names
  // it (the same object), else a list of its own.
  CueListPtr cuelist;
  std::optional<std::string> active_cuelist_id;
  // Whether the message carried a library ("cuelists" not empty); without one,
  // `document` holds the shown list alone, as its main list.
  bool has_library = false;
  // "main_cuelist_id" as sent, empty when absent (document.main_cuelist_id falls back
  // to the first list when it names none).
  std::string sent_main_cuelist_id;
  // The snapshot's "level" as sent, judged by the link: nothing when absent; a value
  // that is no text reads as the empty text, which is no level.
  std::optional<std::string> level;
  // The host's RoutingState; null when the snapshot carries none.
  Json routing;
};

using CoworkSnapshotPtr = std::shared_ptr<CoworkSnapshot>;

// The lengths of the media files the host's cues know, which no cue record carries:
// {cue id: seconds, 2 decimals} for every audio and video cue of `project`'s lists
// (in groups too) whose length is known. The host adds it to its snapshot as
// "media_lengths"; a reader that knows nothing of it ignores it.
Json collect_media_lengths(const Project& project);

// Reads a "snapshot" message. Its "media_lengths", when present, give the cues they
// name a length they lack; an entry that is no positive number of at most 10⁷ seconds,
// or a member that is no object, is ignored. Throws ProjectError or ReadError (whose text names what
// could not be read) for a message the show-file reader would refuse, and
// std::invalid_argument for fields of the wrong type.
CoworkSnapshot read_snapshot(const Json& message);

}  // namespace tvx

Q_DECLARE_METATYPE(tvx::CoworkSnapshotPtr)
