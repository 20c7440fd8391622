/*
 * Copies a show's media into a folder sorted by kind, writes a show file there whose paths are
 * relative, and converts media paths between relative and absolute when shows are opened or
 * stored. prepare_bundle takes a snapshot of the project, and write_bundle then works from that
 * snapshot alone, first choosing a free name for each source, then copying it, then rewriting the
 * document. _cle_media supplies the key that ties these steps together: it removes duplicate media
 * during collection and later finds the copy for each "file_path". The show file comes last, so it
 * is written only once the copies it names are in place.
 */
#include "core/project_bundle.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <locale>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include "core/atomic_writer.h"
#include "core/models/cue_media.h"
#include "core/user_file.h"

namespace tvx {
namespace fs = std::filesystem;

namespace {

// Entries are lower case and keep their dot, because among() compares them exactly with the text
// that extension_dot and lower_ascii produce.
constexpr std::array<std::string_view, 9> EXT_AUDIO{".aac", ".aif", ".aiff", ".caf", ".flac",
                                                    ".m4a", ".mp3", ".ogg", ".wav"};
constexpr std::array<std::string_view, 8> EXT_VIDEO{".avi", ".m4v", ".mkv", ".mov",
                                                    ".mp4", ".mxf", ".webm", ".wmv"};
constexpr std::array<std::string_view, 8> EXT_IMAGE{".bmp", ".gif", ".jpeg", ".jpg",
                                                    ".png", ".tif", ".tiff", ".webp"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& set, std::string_view ext) {
  for (std::string_view item : set)
    if (item == ext) return true;
  return false;
}

// Position of the extension's dot in a file name, npos when it has none: dots
// that open the name (".hidden") start no extension.
std::size_t extension_dot(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return dot;
  if (name.find_first_not_of('.') > dot) return std::string_view::npos;
  return dot;
}

// Changes only A to Z, whatever the process locale, and leaves the bytes of non-ASCII characters
// as they are.
std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Lower case as the receiving machine's case-insensitive file systems see it, so
// that "Été.wav" and "été.wav" never share a name. Bytes that are not UTF-8 stay.
std::string fold_case(std::string_view text) {
  // Built once, on the first call. The locale is static as well because the facet pointer is valid
  // only while a locale holding it exists.
  static const std::ctype<wchar_t>* facet = []() -> const std::ctype<wchar_t>* {
    try {
      static const std::locale utf8("C.UTF-8");
      return &std::use_facet<std::ctype<wchar_t>>(utf8);
    } catch (const std::exception&) {
      return nullptr;  // no UTF-8 locale: ASCII only
    }
  }();
  if (!facet) return lower_ascii(text);

  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot start a
    // sequence, such as a stray continuation byte.
    const std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // The length is checked against the text first, so a sequence cut off at the end is never read
    // past it.
    bool valid = len != 0 && i + len <= text.size();
    char32_t cp = len == 1 ? lead : len == 2 ? (lead & 0x1F) : len == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; valid && k < len; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      valid = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Only one byte is passed through, so decoding resumes at the very next byte and a valid
    // character after a bad one is still folded.
    if (!valid) {
      out += text[i++];
      continue;
    }
    // The length is chosen again from the lowered code point, since the lower-case form may need a
    // different number of bytes.
    const auto low = static_cast<char32_t>(facet->tolower(static_cast<wchar_t>(cp)));
    if (low < 0x80) {
      out += static_cast<char>(low);
    } else if (low < 0x800) {
      out += static_cast<char>(0xC0 | (low >> 6));
      out += static_cast<char>(0x80 | (low & 0x3F));
    } else if (low < 0x10000) {
      out += static_cast<char>(0xE0 | (low >> 12));
      out += static_cast<char>(0x80 | ((low >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (low & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (low >> 18));
      out += static_cast<char>(0x80 | ((low >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((low >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (low & 0x3F));
    }
    i += len;
  }
  return out;
}

// Follows symbolic links. Any error, such as a missing file or a folder that cannot be entered,
// counts as "no" instead of throwing.
bool regular_file(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

// Owns one descriptor and closes it on every exit, exceptions included. Copying is disabled
// because two owners would close the same number twice; a negative value owns nothing.
struct FileDescriptor {
  int fd;
  explicit FileDescriptor(int value) : fd(value) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  // Hands the descriptor to the caller and leaves -1 behind, so the destructor does not close it
  // again.
  int release() { return std::exchange(fd, -1); }
};

[[noreturn]] void copy_failed(const fs::path& source, const fs::path& target, const std::string& why) {
  throw BundleError("Copie impossible de " + source.string() + " vers " + target.string() + " : " + why);
}
// Takes errno by value: the caller reads it before the message is built, and building strings
// could change it.
[[noreturn]] void copy_failed(const fs::path& source, const fs::path& target, int error) {
  copy_failed(source, target, std::system_category().message(error));
}

// File systems without Unix modes or times (a FAT memory stick) refuse them: the
// copy stands, with a warning.
void keep_metadata(int result, const char* what, const fs::path& source, const fs::path& target) {
  if (result == 0) return;
  // Saved at once, because logging may itself change errno.
  const int error = errno;
  if (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP) {
    spdlog::warn("[Bundle] {} de {} non conservés sur la copie {} : {}", what, source.string(), target.string(),
                 std::system_category().message(error));
    return;
  }
  copy_failed(source, target, error);
}

// Written beside the target and renamed over it once whole: a copy that fails leaves
// an earlier bundle's copy of that name as it was.
void copy_media(const fs::path& source, const fs::path& target) {
  // The checks and the copy below all use this one descriptor, so the file tested is the file
  // read, even if the path is replaced meanwhile.
  FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.fd < 0) copy_failed(source, target, errno);
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) copy_failed(source, target, errno);
  if (!S_ISREG(info.st_mode)) copy_failed(source, target, "ce n'est pas un fichier");

  struct stat existing {};
  // A show opened from this very bundle: its media are already the copies.
  if (::stat(target.c_str(), &existing) == 0 && existing.st_dev == info.st_dev && existing.st_ino == info.st_ino) {
    return;
  }

  // Created in the target's own folder because rename() is atomic only within one file system.
  // mkostemp replaces the X's in place, so `temporary` holds the real name afterwards.
  std::string temporary = (target.parent_path() / ".tvx-copie-XXXXXX").string();
  FileDescriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
  if (out.fd < 0) copy_failed(source, target, errno);
  // Removes the partial file when any later step throws. It is declared after `temporary`, so the
  // string it refers to is still alive when it runs.
  struct RemovedUnlessKept {
    const std::string& path;
    bool kept = false;
    ~RemovedUnlessKept() {
      if (!kept) ::unlink(path.c_str());
    }
  } partial{temporary};

  std::vector<char> buffer(1 << 20);
  for (;;) {
    // Returns 0 at the end of the file. A call interrupted by a signal before it read anything is
    // simply repeated.
    const ssize_t got = ::read(in.fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) copy_failed(source, target, errno);
    if (got == 0) break;
    // write() may accept fewer bytes than asked: with 1000 read and 600 written, the next turn
    // sends the remaining 400 from offset 600.
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out.fd, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) copy_failed(source, target, errno);
      done += put;
    }
  }
  // mkostemp creates the file for its owner alone, so the source's permission bits have to be set
  // explicitly.
  keep_metadata(::fchmod(out.fd, info.st_mode & 07777), "Droits", source, target);
  // These times come from the fstat made before the first read, so the access time is not the one
  // this copy causes. They are set after the last write, which would otherwise update the
  // modification time again.
  const struct timespec times[2] = {info.st_atim, info.st_mtim};
  keep_metadata(::futimens(out.fd, times), "Dates", source, target);
  // Network and removable file systems may report a failed write only here.
  if (::fsync(out.fd) != 0) copy_failed(source, target, errno);
  // Released before the result is known: a descriptor must not be closed a second time, even when
  // close() reports an error.
  if (::close(out.release()) != 0) copy_failed(source, target, errno);
  // Also over a read-only copy from an earlier bundle: the folder's rights decide.
  if (::rename(temporary.c_str(), target.c_str()) != 0) copy_failed(source, target, errno);
  partial.kept = true;
}

using PathTable = std::unordered_map<std::string, std::string>;

// Every "file_path" of the document, at any depth, that names a copied file.
void rewrite_paths(Json& node, const PathTable& table) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      Json& value = it.value();
      if (it.key() != "file_path" || !value.is_string()) {
        rewrite_paths(value, table);
        continue;
      }
      const auto& path = value.get_ref<const std::string&>();
      if (path.empty()) continue;
      if (has_nul(path)) continue;
      // Looked up by key, so "/m/./a.wav" and "/m/a.wav" both lead to the single copy made for
      // them.
      const auto found = table.find(_cle_media(path));
      std::error_code ignored;
      // The key is purely lexical, so a spelling such as "/m/gone/../a.wav" can match although the
      // system finds no file by it; the existence test leaves such a path alone.
      if (found != table.end() && fs::exists(path, ignored)) value = found->second;
    }
  } else if (node.is_array()) {
    for (Json& item : node) rewrite_paths(item, table);
  }
}

// Device and inode of an existing file.
using FileId = std::pair<dev_t, ino_t>;

// Follows symbolic links, so a link and its destination give the same identity. Any stat failure
// is reported as no file.
std::optional<FileId> file_id(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

// A null `cancel` means the call cannot be cancelled. `copied` counts finished copies only, for
// the message.
void check_cancel(const std::atomic<bool>* cancel, std::size_t copied, std::size_t total) {
  if (cancel && cancel->load()) {
    throw BundleCancelled("Bundle annulé après " + std::to_string(copied) + " média(s) copié(s) sur " +
                          std::to_string(total) + ".");
  }
}

}  // namespace

// The casts run on the cue's dynamic type. The pointer refers to a field inside the cue, so it is
// valid only as long as the cue is.
std::string* file_path_of(Cue& cue) {
  if (auto* media = dynamic_cast<MediaFileFields*>(&cue)) return &media->file_path;
  if (auto* image = dynamic_cast<ImageCue*>(&cue)) return &image->file_path;
  return nullptr;
}

// The cast away from const only reuses the lookup above, which writes nothing; callers get a
// pointer to const back.
const std::string* file_path_of(const Cue& cue) { return file_path_of(const_cast<Cue&>(cue)); }

// For example "/x/Clip.MOV" gives ".mov", hence "video". An unlisted extension goes to "autres",
// as does a name without one.
std::string _sous_dossier_bundle(std::string_view chemin) {
  const std::string name = fs::path(chemin).filename().string();
  const std::size_t dot = extension_dot(name);
  if (dot == std::string::npos) return "autres";
  const std::string ext = lower_ascii(std::string_view(name).substr(dot));
  if (among(EXT_AUDIO, ext)) return "audio";
  if (among(EXT_VIDEO, ext)) return "video";
  if (among(EXT_IMAGE, ext)) return "images";
  return "autres";
}

// Resolves "." and ".." as text, without following links: "/a/b/../c.wav" becomes "/a/c.wav". A
// relative path depends on the current directory, so keys agree only while that stays the same.
std::string _cle_media(std::string_view chemin) {
  std::error_code error;
  fs::path path = fs::absolute(fs::path(chemin), error);
  if (error) path = chemin;
  path = path.lexically_normal();
  // "a/b/" and "a/b" name the same entry.
  if (!path.has_filename() && path != path.root_path()) path = path.parent_path();
  return path.string();
}

std::vector<std::string> medias_du_projet(const Project& projet) {
  std::vector<std::string> medias;
  std::unordered_set<std::string> seen;
  projet.for_each_cue([&](const CuePtr& cue) {
    const std::string* path = file_path_of(*cue);
    if (!path || path->empty()) return;
    // The system would stop at the NUL and find another file than the path names.
    if (has_nul(*path)) {
      spdlog::warn("[Bundle] Média ignoré : le chemin de la cue \"{}\" contient un caractère nul", cue->id);
      return;
    }
    if (!regular_file(*path)) return;
    // The key decides whether a file is new, but the path is kept as stored, since that is the
    // text later opened for copying.
    if (seen.insert(_cle_media(*path)).second) medias.push_back(*path);
  });
  return medias;
}

// A refusal is stored rather than thrown, so that it surfaces from write_bundle together with the
// other errors of the bundle.
BundlePlan prepare_bundle(const Project& projet) {
  BundlePlan plan{projet.to_dict(), medias_du_projet(projet), std::nullopt};
  try {
    projet.check_reopens();
  } catch (const ProjectError& e) {
    plan.refusal = e;
  }
  return plan;
}

BundleResult write_bundle(const BundlePlan& plan, const fs::path& dossier, const std::string& nom_fichier,
                          const BundleLog& journal, const BundleProgress& progression,
                          const std::atomic<bool>* cancel) {
  const auto log = [&journal](const std::string& line) {
    if (journal) journal(line);
  };
  const auto progress = [&progression](int value) {
    if (progression) progression(value);
  };

  // A show that would not reopen copies nothing; the paths rewritten below change its
  // text little, so that is checked again as it is written.
  if (plan.refusal) throw *plan.refusal;
  (void)show_file_text(plan.document);

  // Progress runs from 5 after the folders, through 80 once the copies are done, to 85 once the
  // paths are rewritten.
  const std::size_t total = plan.medias.size();
  log("Medias trouves : " + std::to_string(total));
  for (std::string_view sub : SOUS_DOSSIERS_BUNDLE) fs::create_directories(dossier / sub);
  progress(5);

  // Media that already sit in the bundle (a show opened from it) are sources still to
  // be read: a copy of another file never lands on one of them.
  std::set<FileId> sources;
  // Collected before the first copy, while the files on disk are still those the plan refers to.
  for (const std::string& media : plan.medias) {
    if (auto id = file_id(media)) sources.insert(*id);
  }

  BundleResult result;
  result.tvx = dossier / nom_fichier;
  PathTable table;
  // Holds case-folded "sub/name" entries, so "Clip.wav" and "clip.wav" from two folders get
  // different names even though Linux would accept both.
  std::unordered_set<std::string> taken;
  for (std::size_t k = 1; k <= total; ++k) {
    // Called before copy k, when k - 1 copies are complete.
    check_cancel(cancel, k - 1, total);
    const std::string& source = plan.medias[k - 1];
    if (has_nul(source)) throw BundleError("Média refusé : son chemin contient un caractère nul.");
    const std::string sub = _sous_dossier_bundle(source);
    const std::string original = fs::path(source).filename().string();
    const std::size_t dot = extension_dot(original);
    // With no extension `dot` is npos, so the stem is the whole name and a numbered name becomes
    // "README_1".
    const std::string stem = original.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : original.substr(dot);

    const std::optional<FileId> own = file_id(source);
    // A name is refused when this run already used it, or when the file there is a source other
    // than this one. Any other existing file, such as a copy from an earlier bundle, may be
    // replaced. If the source itself sits there, its name is accepted and copy_media returns
    // without copying.
    const auto available = [&](const std::string& candidate) {
      if (taken.contains(fold_case(sub + "/" + candidate))) return false;
      const std::optional<FileId> there = file_id(dossier / sub / candidate);
      return !there || there == own || !sources.contains(*there);
    };
    std::string name = original;
    // The first free number wins: with "clip.wav" and "clip_1.wav" unavailable, the name becomes
    // "clip_2.wav".
    for (int n = 1; !available(name); ++n) name = stem + "_" + std::to_string(n) + ext;
    taken.insert(fold_case(sub + "/" + name));

    copy_media(source, dossier / sub / name);
    const std::string relative = sub + "/" + name;
    std::string key = _cle_media(source);
    table.emplace(key, relative);
    result.medias.set(key, relative);
    log("  ok [" + sub + "] " + name);
    // Integer division rounds down: with four media the values are 23, 42, 61 and 80.
    progress(5 + static_cast<int>(75 * k / std::max<std::size_t>(total, 1)));
  }
  // Last chance to cancel: from here on the show file is written without another look at the flag.
  check_cancel(cancel, total, total);

  // The plan is const, so the paths are rewritten in a copy and the plan's document keeps its
  // original ones.
  Json document = plan.document;
  rewrite_paths(document, table);
  progress(85);
  write_show_file(result.tvx, document);
  log("Projet : " + nom_fichier);
  return result;
}

BundleResult ecrire_bundle(const Project& projet, const fs::path& dossier, const std::string& nom_fichier,
                           const BundleLog& journal, const BundleProgress& progression,
                           const std::atomic<bool>* cancel) {
  return write_bundle(prepare_bundle(projet), dossier, nom_fichier, journal, progression, cancel);
}

void resoudre_chemins_relatifs(Project& projet, const fs::path& chemin_projet) {
  std::error_code error;
  // Made absolute first, so that a bare "show.tvx" yields the current directory as its folder and
  // not an empty path.
  fs::path absolute = fs::absolute(chemin_projet, error);
  if (error) absolute = chemin_projet;
  const fs::path folder = absolute.parent_path();

  projet.for_each_cue([&folder](const CuePtr& cue) {
    std::string* path = file_path_of(*cue);
    if (!path || path->empty()) return;
    if (std::optional<std::string> full = resolve_relative_media(*path, folder)) *path = std::move(*full);
  });
}

std::optional<std::string> resolve_relative_media(const std::string& path, const fs::path& show_folder) {
  if (path.empty() || has_nul(path) || is_network_url(path) || fs::path(path).is_absolute()) return std::nullopt;
  std::string slashes = path;
  std::replace(slashes.begin(), slashes.end(), '\\', '/');
  // The stored spelling is tried first because a backslash is a legal character in a Linux file
  // name. Only then is "media\a.wav" read as "media/a.wav".
  for (const std::string& candidate : {path, slashes}) {
    const fs::path full = (show_folder / candidate).lexically_normal();
    if (regular_file(full)) return full.string();
  }
  return std::nullopt;
}

std::string stored_media_path(const std::string& path, const fs::path& show_folder) {
  if (path.empty() || show_folder.empty() || has_nul(path) || is_network_url(path)) return path;
  const fs::path full(path);
  if (!full.is_absolute()) return path;
  fs::path folder = show_folder.lexically_normal();
  // A trailing slash leaves an empty last component, which would disturb the comparison below. The
  // has_relative_path test keeps the root "/" from being shortened.
  if (folder.filename().empty() && folder.has_relative_path()) folder = folder.parent_path();  // "dir/"
  // With the folder "/shows/a", "/shows/a/audio/x.wav" gives "audio/x.wav", while
  // "/shows/ab/x.wav" gives "../ab/x.wav" and is therefore kept whole. Comparing by component
  // avoids the false match that a plain text prefix would give. The result is empty when no
  // relative form exists, for instance when the show folder itself is relative.
  const fs::path inside = full.lexically_normal().lexically_relative(folder);
  // Outside the folder, or the folder itself: kept whole.
  if (inside.empty() || *inside.begin() == ".." || inside == ".") return path;
  return inside.generic_string();
}

// Edits the record in place. A "file_path" that holds an object or array is searched like any
// other member, and other non-text values are left alone.
void store_media_paths(Json& record, const fs::path& show_folder) {
  if (record.is_array()) {
    for (Json& item : record) store_media_paths(item, show_folder);
    return;
  }
  if (!record.is_object()) return;
  for (auto it = record.begin(); it != record.end(); ++it) {
    Json& value = it.value();
    if (it.key() == "file_path" && value.is_string()) {
      std::string& text = value.get_ref<std::string&>();
      std::string stored = stored_media_path(text, show_folder);
      if (stored != text) text = std::move(stored);
    } else if (value.is_structured()) {
      store_media_paths(value, show_folder);
    }
  }
}

}  // namespace tvx
