#include "diagnostics/archive_writer.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>

namespace tvx::diagnostics {
namespace fs = std::filesystem;

namespace {

constexpr int MAX_NAMES = 10000;

std::string system_text(int error) { return std::error_code(error, std::generic_category()).message(); }

zip_t* as_zip(void* archive) { return static_cast<zip_t*>(archive); }

class TextSource final : public EntrySource {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  std::size_t read(char* data, std::size_t size) override {
    const std::size_t count = std::min(size, text_.size() - done_);
    std::memcpy(data, text_.data() + done_, count);
    done_ += count;
    return count;
  }

 private:
  std::string text_;
  std::size_t done_ = 0;
};

// Gives the archive its name without ever replacing a file: false when `target` exists.
bool claim_name(const fs::path& from, const fs::path& target) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) throw ArchiveError(system_text(errno) + " : " + target.string());
  // A file system without the exclusive rename: a link fails on a taken name too.
  if (::link(from.c_str(), target.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EPERM && errno != ENOTSUP) throw ArchiveError(system_text(errno) + " : " + target.string());
  // Neither (a FAT disk): the name is checked, then taken.
  std::error_code error;
  if (fs::exists(target, error)) return false;
  fs::rename(from, target, error);
  if (error) throw ArchiveError(error.message() + " : " + target.string());
  return true;
}

}  // namespace

struct ArchiveWriter::Entry {
  std::unique_ptr<EntrySource> source;
  std::time_t mtime = 0;
  zip_error_t error{};
  std::string fault;  // the source's own message

  ~Entry() { zip_error_fini(&error); }

  static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* entry = static_cast<Entry*>(state);
    switch (command) {
      case ZIP_SOURCE_OPEN:
      case ZIP_SOURCE_CLOSE:
      case ZIP_SOURCE_FREE:  // the writer owns the entry
        return 0;
      case ZIP_SOURCE_READ:
        try {
          return static_cast<zip_int64_t>(entry->source->read(static_cast<char*>(data), static_cast<std::size_t>(length)));
        } catch (const std::exception& e) {
          entry->fault = e.what();
        } catch (...) {
          entry->fault = "erreur de lecture";
        }
        zip_error_set(&entry->error, ZIP_ER_READ, EIO);
        return -1;
      case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &entry->error);
        if (!stat) return -1;
        zip_stat_init(stat);
        stat->mtime = entry->mtime;
        stat->valid |= ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&entry->error, data, length);
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
      default:
        zip_error_set(&entry->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }
};

ArchiveWriter::ArchiveWriter(fs::path folder, std::string base_name)
    : folder_(std::move(folder)), base_name_(std::move(base_name)) {
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) throw ArchiveError(error.message() + " : " + folder_.string());
  // Hidden, and reserved at once: a folder that cannot be written fails here, before
  // anything is read or compressed.
  std::string pattern = (folder_ / ("." + base_name_ + ".zip.XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw ArchiveError(system_text(errno) + " : " + folder_.string());
  ::close(fd);
  temporary_ = pattern;
  int code = 0;
  archive_ = zip_open(temporary_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive_) {
    zip_error_t zip_error;
    zip_error_init_with_code(&zip_error, code);
    const std::string message = zip_error_strerror(&zip_error);
    zip_error_fini(&zip_error);
    discard();
    throw ArchiveError(message);
  }
}

ArchiveWriter::~ArchiveWriter() { discard(); }

void ArchiveWriter::discard() noexcept {
  if (archive_) {
    zip_discard(as_zip(archive_));
    archive_ = nullptr;
  }
  if (!temporary_.empty()) {
    std::error_code ignored;
    fs::remove(temporary_, ignored);
    temporary_.clear();
  }
}

void ArchiveWriter::add(const std::string& name, std::unique_ptr<EntrySource> source, std::time_t mtime) {
  if (!archive_) throw ArchiveError("archive fermée");
  auto entry = std::make_unique<Entry>();
  entry->source = std::move(source);
  entry->mtime = mtime;
  zip_error_init(&entry->error);
  Entry* state = entry.get();
  // Kept from here on: the archive may call the source until it is closed or discarded.
  entries_.push_back(std::move(entry));
  zip_t* za = as_zip(archive_);
  zip_source_t* source_handle = zip_source_function(za, &Entry::callback, state);
  if (!source_handle) throw ArchiveError(zip_strerror(za));
  const zip_int64_t index = zip_file_add(za, name.c_str(), source_handle, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source_handle);
    throw ArchiveError(zip_strerror(za));
  }
  const auto at = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(za, at, ZIP_CM_DEFLATE, 0) != 0 || zip_file_set_mtime(za, at, mtime, 0) != 0) {
    throw ArchiveError(zip_strerror(za));
  }
}

fs::path ArchiveWriter::commit() {
  if (!archive_) throw ArchiveError("archive fermée");
  if (zip_close(as_zip(archive_)) != 0) {
    std::string message = zip_strerror(as_zip(archive_));
    for (const auto& entry : entries_) {
      if (!entry->fault.empty()) message = entry->fault;
    }
    discard();
    throw ArchiveError(message);
  }
  archive_ = nullptr;
  try {
    for (int n = 1; n <= MAX_NAMES; ++n) {
      const std::string suffix = n == 1 ? "" : "_" + std::to_string(n);
      const fs::path target = folder_ / (base_name_ + suffix + ".zip");
      if (claim_name(temporary_, target)) {
        temporary_.clear();
        return target;
      }
    }
    throw ArchiveError("aucun nom libre pour " + base_name_ + ".zip");
  } catch (...) {
    discard();
    throw;
  }
}

std::unique_ptr<EntrySource> text_source(std::string text) { return std::make_unique<TextSource>(std::move(text)); }

}  // namespace tvx::diagnostics
