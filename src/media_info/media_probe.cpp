/*
 * Tells whether a local media file can be played and how long it lasts, from its header.
 * read_header runs file_fault, takes the file's stamp, answers from the cache when path and stamp
 * both match, and otherwise tries two readers in an order set by the extension. Only a positive
 * length is cached, under mutex_, which is free while files are read, so two threads may read the
 * same file at once and the later result replaces the earlier. The two cue functions walk the cue
 * tree and pick the cues whose files are still to be read.
 */
#include "media_info/media_probe.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <array>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "audio/decoding/ffmpeg.h"
#include "core/logging.h"
#include "core/user_file.h"
#include "core/models/cue_media.h"
#include "media_info/peaks.h"

namespace tvx::media_info {

namespace {

using Reader = double (*)(const std::string&);

struct NamedReader {
  const char* name;
  Reader read;
};

}  // namespace

DurationCache& DurationCache::shared() {
  static DurationCache cache;
  return cache;
}

std::optional<FileCheck> file_fault(const std::string& path) {
  // The system would stop at the NUL and look at another path: no file has that name.
  if (path.empty() || path.find('\0') != std::string::npos) return FileCheck::MISSING;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // A path that runs through a plain file, such as a.wav/b.wav, gives ENOTDIR and counts as
    // missing; a folder that may not be searched gives EACCES, so the file may well exist and is
    // called unreadable.
    return errno == ENOENT || errno == ENOTDIR ? FileCheck::MISSING : FileCheck::UNREADABLE;
  }
  // A FIFO would block the thread, a folder or a device holds no media; the opening
  // itself checks again, without waiting, whatever stands at the path by then.
  if (!S_ISREG(info.st_mode)) return FileCheck::UNREADABLE;
  try {
    ::close(open_regular_file(std::filesystem::path(path)));
  } catch (const UserFileError&) {
    return FileCheck::UNREADABLE;
  }
  return std::nullopt;
}

double DurationCache::probe_duration(const std::string& path) { return read_header(path).seconds; }

HeaderReading DurationCache::read_header(const std::string& path) {
  if (path.empty() || is_network_url(path)) return {};
  // Only a regular local file is opened; a miss is not kept, so a file copied in
  // later is seen.
  if (const std::optional<FileCheck> fault = file_fault(path)) return {*fault, 0.0};
  // Taken before the readers run: if the file is rewritten during the reading, the entry carries
  // the older stamp, no longer matches, and the next call reads again.
  const std::optional<FileStamp> stamp = regular_file_stamp(path);
  if (!stamp) return {FileCheck::MISSING, 0.0};  // gone since
  {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(path);
    if (it != entries_.end() && it->second.stamp == *stamp) return {FileCheck::PLAYABLE, it->second.seconds};
  }
  static constexpr NamedReader FFMPEG{"_probe_with_ffmpeg", _probe_with_ffmpeg};
  static constexpr NamedReader SNDFILE{"_probe_with_sndfile", _probe_with_sndfile};
  const bool container_first = uses_container_path(path);
  const std::array<NamedReader, 2> order = container_first ? std::array{FFMPEG, SNDFILE} : std::array{SNDFILE, FFMPEG};
  double seconds = 0.0;
  bool understood = false;  // a reader opened it, whatever length it found
  for (const NamedReader& reader : order) {
    try {
      seconds = reader.read(path);
      understood = true;
    } catch (const std::exception& e) {
      spdlog::debug("sondage {} par {} : {}", path, reader.name, e.what());
    }
    // A reader that opens the file without a usable length does not end the search: the other is
    // tried too, and understood stays true even if that one throws.
    if (seconds > 0.0 && std::isfinite(seconds)) break;
    seconds = 0.0;
  }
  if (!understood) return {FileCheck::NOT_MEDIA, 0.0};
  if (seconds > 0.0) {
    std::lock_guard lock(mutex_);
    entries_[path] = Entry{seconds, *stamp};
  }
  return {FileCheck::PLAYABLE, seconds};
}

std::size_t DurationCache::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

double probe_duration(const std::string& path) { return DurationCache::shared().probe_duration(path); }

double header_seconds(const AVFormatContext& format) {
  // AV_TIME_BASE counts microseconds: 2500000 gives 2.5 s. An unset duration is negative, so this
  // test passes over it.
  if (format.duration > 0) return static_cast<double>(format.duration) / AV_TIME_BASE;
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    const AVStream& stream = *format.streams[i];
    if (stream.duration > 0 && stream.time_base.num != 0 && stream.time_base.den != 0) {
      return static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    }
  }
  return 0.0;
}

double _probe_with_ffmpeg(const std::string& path) {
  // The decoder's own opening: protocol "file" only, real media demuxers only.
  const ffmpeg::Format format = ffmpeg::open_container(path, nullptr);
  return header_seconds(*format);
}

double _probe_with_sndfile(const std::string& path) {
  SF_INFO info{};
  std::string error;
  SNDFILE* file = open_sound_file(path, info, error);
  if (!file) throw std::runtime_error(error);
  // Closed before the rate is tested, so the throw below leaves no open handle; info keeps its
  // values.
  sf_close(file);
  if (info.samplerate < 1) throw std::runtime_error("fréquence d'échantillonnage invalide");
  return static_cast<double>(info.frames) / info.samplerate;
}

CueVector cues_needing_probe(const CueVector& cues, int depth) {
  CueVector out;
  for (const CuePtr& cue : cues) {
    if (!cue) continue;
    // Top-level cues are at depth 0; the children of a group at depth 16 are not visited, which
    // bounds the recursion.
    if (depth < PROFONDEUR_MAX) {
      if (const CueVector* children = children_of(*cue); children && !children->empty()) {
        CueVector inner = cues_needing_probe(*children, depth + 1);
        out.insert(out.end(), inner.begin(), inner.end());
      }
    }
    MediaFileFields* media = nullptr;
    // cue_type alone decides the cast, so it must agree with the object's real class.
    if (cue->cue_type == CueType::AUDIO) media = static_cast<AudioCue*>(cue.get());
    if (cue->cue_type == CueType::VIDEO) media = static_cast<VideoCue*>(cue.get());
    if (!media || media->file_path.empty() || is_network_url(media->file_path)) continue;
    if (media->_file_duration.load() > 0.0) continue;  // the engine's value prevails
    out.push_back(cue);
  }
  return out;
}

CueVector cues_needing_check(const CueVector& cues, int depth) {
  CueVector out;
  for (const CuePtr& cue : cues) {
    if (!cue) continue;
    if (depth < PROFONDEUR_MAX) {
      if (const CueVector* children = children_of(*cue); children && !children->empty()) {
        CueVector inner = cues_needing_check(*children, depth + 1);
        out.insert(out.end(), inner.begin(), inner.end());
      }
    }
    const FileCheckField* check = file_check_of(*cue);
    const std::string* path = checked_file_path(*cue);
    if (!check || !path || path->empty() || is_network_url(*path)) continue;
    // Null for a cue without media fields, such as an image, which is then judged by its verdict
    // alone.
    const auto* media = dynamic_cast<const MediaFileFields*>(cue.get());
    const bool unknown_length = media && !(media->_file_duration.load() > 0.0);
    if (unknown_length || check->for_path(*path) != FileCheck::PLAYABLE) out.push_back(cue);
  }
  return out;
}

}  // namespace tvx::media_info
