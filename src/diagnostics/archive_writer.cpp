#include "diagnostics/archive_writer.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <stdio.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "core/owned_thread.h"

namespace tvx::diagnostics {
namespace fs = std::filesystem;

namespace {

constexpr int MAX_NAMES = 10000;
constexpr int DEFLATE_LEVEL = 6;  // zlib's default level
constexpr int BACKGROUND_NICE = 10;
constexpr std::size_t READ_PIECE = std::size_t{1} << 20;
constexpr std::size_t WRITE_PIECE = std::size_t{256} << 10;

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
  // The entry's raw Deflate stream, made before the archive is written.
  std::FILE* compressed = nullptr;
  zip_uint64_t size = 0;
  zip_uint64_t compressed_size = 0;
  zip_uint32_t crc = 0;
  zip_error_t error{};
  std::string fault;  // what failed while compressing or reading back

  ~Entry() {
    if (compressed) std::fclose(compressed);
    zip_error_fini(&error);
  }

  // A compression thread: the source through Deflate into an unnamed temporary file.
  void compress() {
    compressed = std::tmpfile();
    if (!compressed) throw ArchiveError(system_text(errno) + " (fichier temporaire)");
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw ArchiveError("zlib : initialisation impossible");
    }
    struct End {
      z_stream& stream;
      ~End() { deflateEnd(&stream); }
    } end{stream};
    std::vector<char> in(READ_PIECE);
    std::vector<unsigned char> out(WRITE_PIECE);
    uLong sum = crc32(0L, Z_NULL, 0);
    bool last = false;
    while (!last) {
      const std::size_t got = source->read(in.data(), in.size());
      last = got == 0;
      sum = crc32(sum, reinterpret_cast<const Bytef*>(in.data()), static_cast<uInt>(got));
      size += got;
      stream.next_in = reinterpret_cast<Bytef*>(in.data());
      stream.avail_in = static_cast<uInt>(got);
      int status = Z_OK;
      do {
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) throw ArchiveError("zlib : compression impossible");
        const std::size_t produced = out.size() - stream.avail_out;
        if (produced > 0 && std::fwrite(out.data(), 1, produced, compressed) != produced) {
          throw ArchiveError(system_text(errno) + " (fichier temporaire)");
        }
        compressed_size += produced;
      } while (stream.avail_out == 0 || (last && status != Z_STREAM_END));
    }
    crc = static_cast<zip_uint32_t>(sum);
    if (std::fflush(compressed) != 0) throw ArchiveError(system_text(errno) + " (fichier temporaire)");
    source.reset();  // its file and buffers go now
  }

  // The archive's reads: the compressed stream as it is, described as already deflated.
  static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* entry = static_cast<Entry*>(state);
    switch (command) {
      case ZIP_SOURCE_OPEN:
        if (!entry->compressed || std::fseek(entry->compressed, 0, SEEK_SET) != 0) {
          zip_error_set(&entry->error, ZIP_ER_OPEN, errno);
          return -1;
        }
        return 0;
      case ZIP_SOURCE_CLOSE:
      case ZIP_SOURCE_FREE:  // the writer owns the entry
        return 0;
      case ZIP_SOURCE_READ: {
        const std::size_t got = std::fread(data, 1, static_cast<std::size_t>(length), entry->compressed);
        if (got == 0 && std::ferror(entry->compressed)) {
          entry->fault = system_text(errno) + " (fichier temporaire)";
          zip_error_set(&entry->error, ZIP_ER_READ, errno);
          return -1;
        }
        return static_cast<zip_int64_t>(got);
      }
      case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &entry->error);
        if (!stat) return -1;
        zip_stat_init(stat);
        stat->mtime = entry->mtime;
        stat->size = entry->size;
        stat->comp_size = entry->compressed_size;
        stat->crc = entry->crc;
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->valid |= ZIP_STAT_MTIME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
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
  if (zip_set_file_compression(za, at, ZIP_CM_DEFLATE, DEFLATE_LEVEL) != 0 || zip_file_set_mtime(za, at, mtime, 0) != 0) {
    throw ArchiveError(zip_strerror(za));
  }
}

void ArchiveWriter::compress_entries() {
  const std::size_t count = entries_.size();
  const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(count, 1));
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const auto work = [&] {
    for (std::size_t i = next++; i < count && !failed; i = next++) {
      Entry& entry = *entries_[i];
      try {
        entry.compress();
      } catch (const std::exception& e) {
        entry.fault = e.what();
        failed = true;
      } catch (...) {
        entry.fault = "erreur de lecture";
        failed = true;
      }
    }
  };
  // The helpers use this writer and the caller's frame: every one has ended when the
  // group is left.
  ThreadGroup helpers{"[Diagnostic] ", 0, "tvx-diag-zip"};
  std::size_t started = 0;
  try {
    for (; started < threads; ++started) {
      helpers.start("compression", [&](std::stop_token) {
        // Below the show's own threads: an export never takes their processors.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), BACKGROUND_NICE);
        work();
      });
    }
  } catch (...) {
    // No more threads to be had: those made go on; with none, the caller compresses alone.
  }
  if (started == 0) work();
  helpers.join_all();
  for (const auto& entry : entries_) {
    if (!entry->fault.empty()) throw ArchiveError(entry->fault);
  }
}

fs::path ArchiveWriter::commit() {
  if (!archive_) throw ArchiveError("archive fermée");
  try {
    compress_entries();
  } catch (...) {
    discard();
    throw;
  }
  const int closed = zip_close(as_zip(archive_));
  // libzip names its own temporary file from OpenSSL's generator, which keeps state for
  // this thread until the thread ends, and the caller's thread may live on after it.
  OPENSSL_thread_stop();
  if (closed != 0) {
    std::string message = zip_strerror(as_zip(archive_));
    for (const auto& entry : entries_) {
      if (!entry->fault.empty()) message = entry->fault;
    }
    discard();
    throw ArchiveError(message);
  }
  archive_ = nullptr;
  try {
    // What support receives is the owner's to send: nobody else on the machine reads it.
    std::error_code error;
    fs::permissions(temporary_, fs::perms::owner_read | fs::perms::owner_write, error);
    if (error) throw ArchiveError(error.message() + " : " + temporary_.string());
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
