// What the usage census asks of the machine, as the system and the package tell it;
// the census maps each fact onto its closed list of values.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tvx::usage {

struct PlatformFacts {
  std::string machine;  // the processor architecture as the system names it ("x86_64", "arm64"...)
  std::string channel;  // the installation channel the package wrote, "" when none
};

// Where the census reads the machine's facts; a test gives its own.
using PlatformFactsProvider = std::function<PlatformFacts()>;

// The one-line file the package installs beside the program, naming its channel.
inline constexpr std::string_view CHANNEL_FILE_NAME = "canal";

// The facts of this machine: Qt's name of the processor architecture, and the first
// line of the channel file in `program_folder` (the running program's folder when
// empty). Never throws; a fact that cannot be read is empty.
PlatformFacts read_platform_facts(const std::filesystem::path& program_folder = {});

}  // namespace tvx::usage
