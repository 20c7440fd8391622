/*
 * Decodes a workspace in two stages: the outer archive gives the texts and settings, and the bytes
 * under its "cueLists" are decoded as an archive of their own. Reading from disk only adds the
 * file handling and ends in the same decoding, under the same size bound. Unusable content ends in
 * ClasseurIllisible and a failed system call in filesystem_error, while optional pieces that are
 * absent stay empty.
 */
#include "import/workspace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "core/user_file.h"

namespace tvx {

namespace {

std::string size_refusal(std::uint64_t size) {
  return "fichier trop gros (" + std::to_string(size) + " octets ; au plus " +
         std::to_string(MAX_WORKSPACE_BYTES >> 20) + " Mio)";
}

// A missing key and a value that is no text both give the empty string. The result is a copy, so
// it outlives the decoded tree.
std::string text_or_empty(const DecodedRecord& record, std::string_view key) {
  const DecodedValue* value = record.find(key);
  const std::string* text = value != nullptr ? value->text() : nullptr;
  return text != nullptr ? *text : std::string();
}

// Closes the descriptor on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  ~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  // A copy would close the same descriptor twice.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return _fd; }

 private:
  int _fd;
};

// Reads errno, so nothing that may change it can come between the failed call and this one.
[[noreturn]] void io_error(const char* what, const std::filesystem::path& path) {
  throw std::filesystem::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

}  // namespace

Classeur lire_classeur(std::span<const std::uint8_t> octets) {
  if (octets.size() > MAX_WORKSPACE_BYTES) throw ClasseurIllisible(size_refusal(octets.size()));
  Classeur classeur;
  DecodedPtr inner;
  {
    // The outer tree (which holds a copy of the inner archive's bytes) goes before the
    // inner one is decoded, so the two never stand in memory at once.
    const DecodedPtr outer = desarchiver(octets);
    const DecodedRecord* root = outer->record();
    const DecodedValue* cue_lists = root != nullptr ? root->find("cueLists") : nullptr;
    if (cue_lists == nullptr)
      throw ClasseurIllisible("pas de listes de cues : ce n'est pas un classeur QLab 5");
    const DecodedBytes* inner_bytes = cue_lists->bytes();
    if (inner_bytes == nullptr) throw ClasseurIllisible("\"cueLists\" ne contient pas d'archive");
    classeur.nom = text_or_empty(*root, "workspaceName");
    classeur.version = text_or_empty(*root, "QLabShortVersionString");
    if (const DecodedValue* settings = root->find("settings"); settings != nullptr && settings->record() != nullptr)
      classeur.reglages = *settings->record();
    inner = desarchiver(*inner_bytes);
  }
  // Two shapes are accepted: a record with the lists under "cues", or a bare list. Any other shape
  // leaves this null and gives a workbook without lists, not an error.
  const DecodedList* lists = nullptr;
  if (const DecodedRecord* record = inner->record()) {
    if (const DecodedValue* cues = record->find("cues")) lists = cues->list();
  } else {
    lists = inner->list();
  }
  if (lists != nullptr) {
    for (const DecodedPtr& list : *lists)
      if (list->record() != nullptr) classeur.listes.push_back(list);
  }
  return classeur;
}

Classeur lire_fichier(const std::filesystem::path& chemin) {
  // Only a regular file is opened and read: a named pipe or a device in its place
  // cannot hold the caller.
  const FileDescriptor fd([&] {
    try {
      return open_regular_file(chemin);
    } catch (const UserFileError& e) {
      if (e.reason() == UserFileError::Reason::NulInPath) throw ClasseurIllisible(e.what());
      if (e.reason() != UserFileError::Reason::System || e.system_error() == EISDIR) {
        throw ClasseurIllisible("ce n'est pas un fichier ordinaire");
      }
      // Put back for io_error, since errno may have changed while the exception travelled.
      errno = e.system_error();
      io_error("ouverture impossible", chemin);
    }
  }());
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) io_error("lecture impossible", chemin);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // Checked before the buffer is allocated, as the size comes from the file.
  if (size > MAX_WORKSPACE_BYTES) throw ClasseurIllisible(size_refusal(size));
  std::vector<std::uint8_t> bytes(size);
  std::size_t done = 0;
  // One read may return fewer bytes than asked, so each continues at `done`. Bytes appended after
  // fstat are not read.
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      io_error("lecture impossible", chemin);
    }
    if (n == 0) break;  // shortened while being read: what was there is parsed
    done += static_cast<std::size_t>(n);
  }
  // Drops the unread tail: with 1000 bytes announced and 600 read, 600 are decoded.
  bytes.resize(done);
  return lire_classeur(bytes);
}

}  // namespace tvx
