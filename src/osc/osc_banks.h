// The OSC device banks: for each show-control device the system drives, its preset
// commands (an address template and typed arguments), and the builder that turns one
// preset and the operator's values into an OSC address and its arguments. Bank keys,
// command keys and parameter names are stored in settings and show files: they never
// change.
//
// Threads: the table is constant once built and is read without a lock from any
// thread; every build makes its own result.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/models/ordered_map.h"
#include "osc/osc_codec.h"

namespace tvx::osc {

struct BankParam {
  std::string name;   // the key under which the cue holds the value
  std::string label;
  std::string type;   // "str", "int" or "float"
  std::string default_value;
  // A free name of the device (a scene, a source, a parameter path) that may hold
  // address levels and blanks when it fills a placeholder.
  bool path = false;
};

// One argument sent: a parameter's value (`key`) or a constant (`value`).
struct BankArg {
  std::string type;  // "str", "int", "float" or "db_x32"
  std::string key;
  std::string value;
};

struct BankCommand {
  std::string key;
  std::string label;
  std::string address;  // "{name}" is the placeholder of a parameter
  std::vector<BankParam> params;
  std::vector<BankArg> args;
};

struct DeviceBank {
  std::string name;
  std::string category;  // "" for the selector entry
  std::optional<int> default_port;
  std::vector<BankCommand> commands;
};

// A value the bank cannot put into a message (refused placeholder text, a non-finite
// integer); the cue that carries it ends in error.
class BankValueError : public OscError {
 public:
  using OscError::OscError;
};

struct BuiltMessage {
  std::string address;  // empty when the bank or the command is not in the table
  std::vector<OscValue> args;
};

// Every bank in table order, the selector entry (empty key) first.
const std::vector<std::pair<std::string, DeviceBank>>& OSC_BANKS();

// The address and arguments of one preset. A missing or empty value takes the
// parameter's default. Placeholders are filled in one pass, each value checked
// against its parameter; throws BankValueError for a value that cannot go there.
BuiltMessage build_osc_message(const std::string& bank_key, const std::string& action_key,
                               const OrderedMap<std::string>& params);

// X32 fader law: a level in dB to one of the 1024 fader positions, 0 to 1.
double x32_db_to_float(double db);

// The bank's commands; an empty list for a key not in the table.
const std::vector<BankCommand>& get_bank_commands(const std::string& bank_key);

const std::vector<std::string>& CATEGORIES();
const std::map<std::string, std::string>& CATEGORY_LABELS();

struct BankGroup {
  std::string category;  // "" for the selector entry's group
  std::string label;
  std::vector<std::pair<std::string, const DeviceBank*>> banks;
};

// The groups of the bank selector: the selector entry alone, then each category's
// banks sorted by name, case ignored.
std::vector<BankGroup> banks_grouped();

}  // namespace tvx::osc
