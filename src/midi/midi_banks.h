// The console MIDI command banks: for each supported mixing console, its preset
// commands (scene recall, mutes) with their parameters, and the builders that turn
// the parameter values into the console's exact MIDI messages. Bank keys, command
// keys and parameter names are stored in show files: they never change.
//
// Threads: the tables are constant once the program runs and are read without a lock
// from any thread; every build makes its own result.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tvx {

// One parameter of a device command, as the cue page shows it.
struct BankParam {
  std::string name;   // the key under which the cue holds the value
  std::string label;
  std::string type;   // "int" in every MIDI bank
  std::string default_value;  // the default integer, as text
};

struct BankCommand {
  std::string key;
  std::string label;
  std::vector<BankParam> params;
};

struct DeviceBank {
  std::string name;
  std::string category;             // "" for the selector entry
  std::optional<int> default_port;  // TCP port of MIDI over TCP, when the console has one
  std::vector<BankCommand> commands;
};

using BankEntry = std::pair<std::string, const DeviceBank*>;

// One parameter value as a cue gives it: nothing, a whole number, a decimal, a truth
// value or a text.
using BankParamValue = std::variant<std::monostate, std::int64_t, double, bool, std::string>;
using BankParams = std::map<std::string, BankParamValue, std::less<>>;

// One MIDI message, status byte first.
using MidiBytes = std::vector<std::uint8_t>;

// The messages of a console command in sending order; empty when the table holds no
// such bank and command. Throws ValueError (core) when a present parameter cannot be
// read as an integer; out-of-range values are clamped, never refused.
std::vector<MidiBytes> build_midi_bytes(const std::string& bank_key, const std::string& command_key,
                                        const BankParams& params = {});

// Every bank in table order, the selector entry (empty key) first.
const std::vector<std::pair<std::string, DeviceBank>>& MIDI_BANKS();

namespace midi_banks {

// Category keys of the bank selector, in order, and their labels.
const std::vector<std::string>& CATEGORIES();
const std::map<std::string, std::string>& CATEGORY_LABELS();

struct BankGroup {
  std::string category;  // "" for the selector entry's group
  std::string label;
  std::vector<BankEntry> banks;  // pointers into MIDI_BANKS()
};

// The groups of the bank selector: the selector entry alone, then each category's
// banks sorted by name, case ignored.
std::vector<BankGroup> banks_grouped();

}  // namespace midi_banks
}  // namespace tvx
