/*
 * Reads two independent facts, each in its own try block, so a failure on one leaves it empty
 * without losing the other.
 */
#include "usage/platform_facts.h"

#include <QString>
#include <QSysInfo>

#include "core/user_file.h"

namespace tvx::usage {
namespace fs = std::filesystem;

namespace {

// The channel file holds a word; anything longer is no channel.
constexpr std::size_t MAX_CHANNEL_FILE_BYTES = 256;

// Resolves the link to the running executable. On failure the empty path makes the caller skip the
// channel file.
fs::path running_program_folder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program.parent_path();
}

}  // namespace

PlatformFacts read_platform_facts(const fs::path& program_folder) {
  PlatformFacts facts;
  try {
    facts.machine = QSysInfo::currentCpuArchitecture().toStdString();
  } catch (...) {
    facts.machine.clear();
  }
  try {
    const fs::path folder = program_folder.empty() ? running_program_folder() : program_folder;
    if (!folder.empty()) {
      std::string text = read_user_file(folder / CHANNEL_FILE_NAME, MAX_CHANNEL_FILE_BYTES);
      // Without a line break, find gives npos and the whole text is kept. "abc\r\n" becomes
      // "abc\r" here, then "abc" below.
      text = text.substr(0, text.find('\n'));
      if (!text.empty() && text.back() == '\r') text.pop_back();
      facts.channel = std::move(text);
    }
  } catch (...) {
    facts.channel.clear();
  }
  return facts;
}

}  // namespace tvx::usage
