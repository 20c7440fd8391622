/*
 * Turns a stored preset and the operator's texts into an OSC address and typed arguments.
 * build_osc_message finds the command in the constant table, fill_address puts checked values into
 * the template, and convert_arg types each argument. Declared parameters go through value_of on
 * both paths, so an empty field gives the same default in the address and in the arguments. The
 * selector's groups hold pointers into the table, not copies.
 */
#include "osc/osc_banks.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/models/json_values.h"

namespace tvx::osc {
namespace {

const BankCommand* find_command(const std::string& bank_key, const std::string& action_key) {
  for (const auto& [key, bank] : OSC_BANKS()) {
    if (key != bank_key) continue;
    for (const BankCommand& cmd : bank.commands) {
      if (cmd.key == action_key) return &cmd;
    }
    return nullptr;
  }
  return nullptr;
}

const BankParam* find_param(const BankCommand& cmd, std::string_view name) {
  for (const BankParam& p : cmd.params) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// The operator's value, or the default when the field was left empty or is missing.
const std::string& value_of(const BankParam& param, const OrderedMap<std::string>& params) {
  const std::string* given = params.find(param.name);
  // The result refers into params or into the table, so it must not outlive params.
  return (given && !given->empty()) ? *given : param.default_value;
}

// Characters that would change what an address means: levels, patterns, blanks.
bool refused_in_level(char c, bool path) {
  // Without the cast, a UTF-8 byte such as 0xC3 is negative where char is signed and would be
  // refused as a control character.
  if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  switch (c) {
    case '{': case '}': case '#': case ',': case '*': case '?': case '[': case ']': return true;
    case '/': case ' ': case '\t': return !path;
    default: return false;
  }
}

void check_placeholder(const BankParam& param, const std::string& value) {
  bool ok = !value.empty();
  if (ok && (param.type == "int" || param.type == "float")) {
    // The text itself goes into the address, not the number read from it, so a blank anywhere in
    // it is refused too.
    const std::optional<double> number = parse_decimal(value);
    ok = number && std::isfinite(*number) &&
         std::none_of(value.begin(), value.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  }
  if (ok) {
    ok = std::none_of(value.begin(), value.end(), [&](char c) { return refused_in_level(c, param.path); });
  }
  if (!ok) {
    throw BankValueError(fmt::format("valeur refusée pour le paramètre {} ({}) : '{}'", param.name, param.type, value));
  }
}

// One pass over the template: an inserted value is never read again as a template.
std::string fill_address(const BankCommand& cmd, const OrderedMap<std::string>& params) {
  const std::string& tpl = cmd.address;
  std::string out;
  out.reserve(tpl.size() + 16);
  std::size_t i = 0;
  while (i < tpl.size()) {
    if (tpl[i] == '{') {
      const std::size_t close = tpl.find('}', i);
      if (close != std::string::npos) {
        // For "/ch/{n}/on" and the value 5, the brace is at 4 and its end at 6: the output gains
        // "5" and reading resumes at 7. A brace that is unclosed or names no parameter is copied
        // as plain text.
        if (const BankParam* param = find_param(cmd, std::string_view(tpl).substr(i + 1, close - i - 1))) {
          const std::string& value = value_of(*param, params);
          check_placeholder(*param, value);
          out += value;
          i = close + 1;
          continue;
        }
      }
    }
    out += tpl[i++];
  }
  return out;
}

OscValue convert_arg(const BankArg& arg, const std::string& raw, const std::string& name) {
  const std::string type = arg.type.empty() ? "str" : arg.type;
  if (type != "int" && type != "float" && type != "db_x32") return raw;
  const std::optional<double> number = parse_decimal(raw);
  // Text that is not a number goes out as a string argument; it is not an error.
  if (!number) return raw;
  if (type == "float") return *number;
  if (!std::isfinite(*number)) {
    if (type == "db_x32") return raw;
    throw BankValueError(fmt::format("valeur non finie pour l'argument entier {} : '{}'", name, raw));
  }
  if (type == "db_x32") return x32_db_to_float(*number);
  const double whole = std::trunc(*number);
  // The test comes before the cast because converting a double outside the int64 range is
  // undefined. The upper bound is 2^63 itself, hence >=; -2^63 still fits.
  if (whole < -9.2233720368547758e18 || whole >= 9.2233720368547758e18) {
    throw BankValueError(fmt::format("entier hors limites pour l'argument {} : '{}'", name, raw));
  }
  return static_cast<std::int64_t>(whole);
}

}  // namespace

BuiltMessage build_osc_message(const std::string& bank_key, const std::string& action_key,
                               const OrderedMap<std::string>& params) {
  const BankCommand* cmd = find_command(bank_key, action_key);
  if (!cmd) return {};
  BuiltMessage built;
  built.address = fill_address(*cmd, params);
  built.args.reserve(cmd->args.size());
  for (const BankArg& arg : cmd->args) {
    if (!arg.key.empty()) {
      const BankParam* param = find_param(*cmd, arg.key);
      const std::string* given = params.find(arg.key);
      // A key with no declared parameter takes the given text even when it is empty, and falls
      // back on the constant if it is missing.
      const std::string& raw = param ? value_of(*param, params) : (given ? *given : arg.value);
      built.args.push_back(convert_arg(arg, raw, arg.key));
    } else {
      built.args.push_back(convert_arg(arg, arg.value.empty() ? std::string("0") : arg.value, arg.type));
    }
  }
  return built;
}

double x32_db_to_float(double db) {
  const double d = std::max(std::min(db, 10.0), -90.0);
  double f;
  // The four segments meet at their bounds: -60 dB gives 0.0625 from either side, -30 gives 0.25
  // and -10 gives 0.5.
  if (d < -60.0) {
    f = (d + 90.0) / 480.0;
  } else if (d < -30.0) {
    f = (d + 70.0) / 160.0;
  } else if (d < -10.0) {
    f = (d + 50.0) / 80.0;
  } else {
    f = (d + 30.0) / 40.0;
  }
  // Snaps to a step of 1/1023: 0 dB gives 0.75, then floor(767.625) = 767, so 767/1023. At 10 dB,
  // floor(1023.5) = 1023 gives exactly 1.
  return std::floor(f * 1023.5) / 1023.0;
}

const std::vector<BankCommand>& get_bank_commands(const std::string& bank_key) {
  static const std::vector<BankCommand> none;
  for (const auto& [key, bank] : OSC_BANKS()) {
    if (key == bank_key) return bank.commands;
  }
  return none;
}

const std::vector<std::string>& CATEGORIES() {
  static const std::vector<std::string> categories{"regie", "son", "lumiere", "video_mapping", "logiciel"};
  return categories;
}

const std::map<std::string, std::string>& CATEGORY_LABELS() {
  static const std::map<std::string, std::string> labels{
      {"regie", "Logiciel de régie"},       {"son", "Console son"},
      {"lumiere", "Console lumière"},       {"video_mapping", "Serveur vidéo / mapping"},
      {"logiciel", "Logiciel de spectacle"}};
  return labels;
}

std::vector<BankGroup> banks_grouped() {
  std::vector<BankGroup> groups;
  for (const auto& [key, bank] : OSC_BANKS()) {
    if (key.empty()) groups.push_back({"", "", {{key, &bank}}});
  }
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  for (const std::string& category : CATEGORIES()) {
    // at() throws for a category without a label, so an entry added to CATEGORIES needs one in
    // CATEGORY_LABELS.
    BankGroup group{category, CATEGORY_LABELS().at(category), {}};
    for (const auto& [key, bank] : OSC_BANKS()) {
      // A bank whose category is not in CATEGORIES lands in no group.
      if (!key.empty() && bank.category == category) group.banks.emplace_back(key, &bank);
    }
    std::stable_sort(group.banks.begin(), group.banks.end(),
                     [&](const auto& a, const auto& b) { return lower(a.second->name) < lower(b.second->name); });
    if (!group.banks.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace tvx::osc
