// A ZIP archive that appears under its name only once complete: written to a hidden
// temporary file in its folder, then given the first free name, never replacing a
// file; on any failure the temporary file is removed. Each entry is pulled from its
// source piece by piece and compressed with Deflate at zlib's default level (6), the
// entries side by side on threads of their own, into unnamed temporary files that the
// archive then copies: memory stays bounded whatever the size of an entry.
//
// Threads: one writer per thread; at the commit each source is read on a thread of its
// own ("tvx-diag-zip", at most one per processor), at a lower priority than the show's
// threads; the commit returns once they have all ended.
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx::diagnostics {

class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The content of one entry, read once while the archive is written.
class EntrySource {
 public:
  virtual ~EntrySource() = default;
  // Up to `size` next bytes into `data`; 0 at the end. Throws on a fault, which fails
  // the archive. Called from one thread at a time.
  virtual std::size_t read(char* data, std::size_t size) = 0;
};

class ArchiveWriter {
 public:
  // Creates `folder` when missing and the temporary file in it. Throws ArchiveError.
  ArchiveWriter(std::filesystem::path folder, std::string base_name);
  // An archive not committed leaves nothing behind.
  ~ArchiveWriter();
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  // An entry at the root of the archive, in the order of the calls. Throws ArchiveError.
  void add(const std::string& name, std::unique_ptr<EntrySource> source, std::time_t mtime);

  // Writes the archive, readable by its owner only, and names it base_name + ".zip",
  // else base_name + "_2.zip", "_3.zip"..., the first that no file has; returns its
  // path. Throws ArchiveError after removing the temporary file.
  std::filesystem::path commit();

  const std::filesystem::path& temporary_path() const { return temporary_; }

 private:
  struct Entry;
  void discard() noexcept;
  void compress_entries();

  std::filesystem::path folder_;
  std::string base_name_;
  std::filesystem::path temporary_;
  void* archive_ = nullptr;  // zip_t
  std::vector<std::unique_ptr<Entry>> entries_;
};

// An entry's whole content given at once.
std::unique_ptr<EntrySource> text_source(std::string text);

}  // namespace tvx::diagnostics
