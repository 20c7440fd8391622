// Writing a file so that it is never left half-written: the path holds either the
// complete old content or the complete new content at every instant.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/models/json_values.h"

namespace tvx {

// A write that failed: the system's error as code() (an errno of the generic
// category) and the step it failed at, for a caller that words it for the operator.
class AtomicWriteError : public std::filesystem::filesystem_error {
 public:
  enum class Step {
    CreateTemporary,  // no new file in the target's folder
    Write,            // writing, forcing to the device or closing the new file
    Replace,          // renaming the new file over the target
  };

  AtomicWriteError(Step step, const std::string& what, const std::filesystem::path& path, std::error_code code)
      : std::filesystem::filesystem_error(what, path, code), step_(step) {}

  Step step() const { return step_; }

 private:
  Step step_;
};

// Replaces a file in one step: the text goes to a new temporary file in the target's
// folder, is forced to the storage device, takes the target's permission bits (or
// 0666 less the umask for a new file) and is renamed over the target, following
// symbolic links (a dangling link creates its target). On failure the target is
// untouched, the temporary file is removed and the error (AtomicWriteError, or
// another std::system_error) propagates. After a save, temporary files that killed
// saves of the same file left behind are removed.
// `to_device` false leaves the new content in the system's cache before the rename,
// for a small file that is rewritten often and whose loss in a power cut costs
// nothing (a reader still never sees it half-written).
void write_atomically(const std::filesystem::path& path, std::string_view text, bool to_device = true);

// The standard pretty JSON form of the show and warp files: two-space indent, ": "
// after keys, characters outside ASCII as themselves, no final line break.
std::string pretty_json(const Json& data);

// Writes a JSON document atomically in the form of pretty_json.
void ecrire_atomique(const std::filesystem::path& path, const Json& data);

namespace atomic_writer_detail {
// The rename step, replaceable by tests that simulate a target held open.
using RenameFunction = std::function<int(const char* from, const char* to)>;
void set_rename_for_tests(RenameFunction rename);
}  // namespace atomic_writer_detail

}  // namespace tvx
