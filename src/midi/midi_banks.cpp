/*
 * Turns a bank key, a command key and loosely typed parameter values into the MIDI messages of a
 * mixing console. A table built on first use holds the banks to display and, under "bank.command",
 * the builder of each command, which build_midi_bytes looks up and runs. Builders read numbers
 * through param, which clamps, or low_bit, which keeps the parity; a value that cannot be read
 * throws ValueError. A new command needs an entry in both halves of the table, under matching
 * keys.
 */
#include "midi/midi_banks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string_view>

#include "core/models/json_values.h"

namespace tvx {
namespace {

using Builder = std::function<std::vector<MidiBytes>(const BankParams&)>;

// Both ends are included; lo must not exceed hi, as std::clamp requires.
struct Range {
  std::int64_t lo;
  std::int64_t hi;
};

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view s) {
  // isspace needs an unsigned char value: a byte of an accented UTF-8 letter can be negative as a
  // plain char, which is undefined there.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A text holding a whole base-10 number, blanks around and a sign allowed. The value
// saturates instead of overflowing: only the clamp to a small range follows.
struct TextInteger {
  // Kept apart from the magnitude, so that a huge number still tells which end of the range it
  // saturates to.
  bool negative = false;
  bool huge = false;       // beyond 18 digits of magnitude
  std::int64_t value = 0;  // magnitude, valid when not huge
  // Parity of the last digit, valid for huge numbers too.
  bool odd = false;
};

// " +007 " gives 7; an empty text, a lone sign, "12.5" and "0x10" all throw.
TextInteger parse_text_integer(std::string_view name, const std::string& text) {
  std::string_view s = trimmed(text);
  TextInteger out;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    out.negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) throw ValueError("paramètre \"" + std::string(name) + "\" : \"" + text + "\" n'est pas un nombre entier");
  for (char c : s) {
    if (c < '0' || c > '9') {
      throw ValueError("paramètre \"" + std::string(name) + "\" : \"" + text + "\" n'est pas un nombre entier");
    }
    if (!out.huge) {
      out.value = out.value * 10 + (c - '0');
      // Growth stops from 10^17 on, so the multiplication above starts from less than that and
      // stays within 64 bits. The loop still runs to the end, so a letter after many digits is
      // refused.
      if (out.value >= 1'000'000'000'000'000'000LL / 10) out.huge = true;
    }
  }
  out.odd = ((s.back() - '0') % 2) != 0;
  return out;
}

// Null means the parameter is absent and the fallback applies. A parameter that is present but
// holds nothing gives a pointer to monostate, which both readers refuse with ValueError. The
// pointer lives as long as the map's entry.
const BankParamValue* find_value(const BankParams& values, std::string_view name) {
  auto it = values.find(name);
  return it == values.end() ? nullptr : &it->second;
}

// A decimal is cut toward zero and clamped in the decimals' own domain, so that a
// value beyond 64 bits is never cast; a non-finite one is refused.
double finite_or_throw(std::string_view name, double d) {
  if (!std::isfinite(d)) {
    throw ValueError("paramètre \"" + std::string(name) + "\" : valeur non finie (" + shortest_text(d) + ")");
  }
  return std::trunc(d);
}

// The parameter `name` as an integer clamped to `range`; `fallback` when absent.
std::int64_t param(const BankParams& values, std::string_view name, std::int64_t fallback, Range range) {
  // With a range of 1 to 300, 12.9 gives 12, 400 gives 300, and "-5" and false give 1.
  const BankParamValue* v = find_value(values, name);
  auto clamp = [&](std::int64_t x) { return std::clamp(x, range.lo, range.hi); };
  // The fallback is clamped as well, so the result is in range on this path too.
  if (!v) return clamp(fallback);
  return std::visit(
      [&](const auto& x) -> std::int64_t {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          throw ValueError("paramètre \"" + std::string(name) + "\" : valeur vide");
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return clamp(x);
        } else if constexpr (std::is_same_v<T, double>) {
          const double t = finite_or_throw(name, x);
          if (t <= static_cast<double>(range.lo)) return range.lo;
          if (t >= static_cast<double>(range.hi)) return range.hi;
          return static_cast<std::int64_t>(t);
        } else if constexpr (std::is_same_v<T, bool>) {
          return clamp(x ? 1 : 0);
        } else {
          const TextInteger t = parse_text_integer(name, x);
          // The magnitude is not complete here; the sign alone picks the end of the range.
          if (t.huge) return t.negative ? range.lo : range.hi;
          return clamp(t.negative ? -t.value : t.value);
        }
      },
      *v);
}

// The lowest bit of the parameter as a two's-complement integer; `fallback` when absent.
int low_bit(const BankParams& values, std::string_view name, std::int64_t fallback) {
  // Nothing is clamped here: 2 and 2.9 read as 0, while 3, -1 and "7" read as 1.
  const BankParamValue* v = find_value(values, name);
  if (!v) return static_cast<int>(fallback & 1);
  return std::visit(
      [&](const auto& x) -> int {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          throw ValueError("paramètre \"" + std::string(name) + "\" : valeur vide");
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return static_cast<int>(x & 1);
        } else if constexpr (std::is_same_v<T, double>) {
          // fmod keeps the sign of its first operand, so -3 leaves -1: the test is against zero,
          // not against 1.
          return std::fmod(finite_or_throw(name, x), 2.0) != 0.0 ? 1 : 0;
        } else if constexpr (std::is_same_v<T, bool>) {
          return x ? 1 : 0;
        } else {
          return parse_text_integer(name, x).odd ? 1 : 0;  // parity is the same for -n
        }
      },
      *v);
}

// The cast also lets 64-bit results stand in the byte lists below, where a narrowing conversion
// would not compile.
std::uint8_t u8(std::int64_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

// Bank select (coarse only), then program change: scenes count from 1, programs from 0.
Builder scene_recall(std::int64_t last_scene, std::int64_t default_channel) {
  return [=](const BankParams& v) {
    // Scene 300 on channel 1: i is 299 = 2 * 128 + 43, giving B0 00 02 then C0 2B. The bank must
    // go first, because a program change picks within the bank already selected.
    const std::int64_t s = param(v, "scene", 1, {1, last_scene});
    const std::int64_t c = param(v, "channel", default_channel, {1, 16}) - 1;
    const std::int64_t i = s - 1;
    return std::vector<MidiBytes>{{u8(0xB0 | c), 0x00, u8(i / 128)}, {u8(0xC0 | c), u8(i % 128)}};
  };
}

std::vector<MidiBytes> _sq_scene_recall(const BankParams& v) { return scene_recall(300, 1)(v); }
std::vector<MidiBytes> _yamaha_scene_recall(const BankParams& v) { return scene_recall(500, 1)(v); }
// The fallback channel 12 matches the default of BASE_CHANNEL and gives status bytes BB and CB.
std::vector<MidiBytes> _ah_scene_recall_500(const BankParams& v) { return scene_recall(500, 12)(v); }

// NRPN parameter (mb, lb), data entry MSB 0 and LSB the mute state; no NRPN reset.
Builder _sq_mute(std::int64_t mb, std::int64_t lb) {
  // Captured by value, since the table keeps the builder long after this call has returned.
  return [=](const BankParams& v) {
    const int st = low_bit(v, "state", 1);
    const std::uint8_t cc = u8(0xB0 | (param(v, "channel", 1, {1, 16}) - 1));
    // The parameter number must precede the data entry that applies to it. Muting LR (0x00, 0x44)
    // on channel 1 gives B0 63 00, B0 62 44, B0 06 00, B0 26 01.
    return std::vector<MidiBytes>{
        {cc, 0x63, u8(mb & 0x7F)}, {cc, 0x62, u8(lb & 0x7F)}, {cc, 0x06, 0x00}, {cc, 0x26, u8(st)}};
  };
}

// Strips have consecutive parameter numbers from lb0: aux 12 is 0x45 + 11 = 0x50. The lambda keeps
// `strip` as a bare pointer, so it must be a literal or outlive the builder.
Builder sq_strip_mute(const char* strip, std::int64_t count, std::int64_t mb, std::int64_t lb0) {
  return [=](const BankParams& v) {
    const std::int64_t n = param(v, strip, 1, {1, count});
    return _sq_mute(mb, lb0 + (n - 1))(v);
  };
}

// Two note-ons, each with its own status byte: the console needs no running status.
std::vector<MidiBytes> _ah_mute_input_runstat(std::int64_t n_channel, std::int64_t ch_note, std::int64_t state) {
  const std::uint8_t status = u8(0x90 | (n_channel & 0x0F));
  // Velocity carries the state: input 5 on channel 12 gives 9B 04 7F to mute and 9B 04 3F to
  // unmute, both followed by 9B 04 00, a note-on that MIDI reads as a release.
  const std::uint8_t velocity = state != 0 ? 0x7F : 0x3F;
  return {{status, u8(ch_note & 0x7F), velocity}, {status, u8(ch_note & 0x7F), 0x00}};
}

Builder ah_mute_input(std::int64_t inputs) {
  return [=](const BankParams& v) {
    const std::int64_t n = param(v, "input", 1, {1, inputs});
    const int st = low_bit(v, "state", 1);
    // The number shown counts from 1, while the status byte and the note count from 0, hence the
    // two subtractions below.
    const std::int64_t b = param(v, "channel", 12, {1, 12});
    return _ah_mute_input_runstat(b - 1, n - 1, st);
  };
}

// `def` is the default in the displayed description. The builders carry their own fallback for a
// missing value, so a change of default has to be made in both places.
BankParam int_param(std::string name, std::string label, std::string def = "1") {
  return {std::move(name), std::move(label), "int", std::move(def)};
}

const BankParam STATE = int_param("state", "Mute (0=OFF, 1=ON)");
const BankParam CHANNEL16 = int_param("channel", "MIDI Channel (1-16)");
const BankParam BASE_CHANNEL = int_param("channel", "Base MIDI Channel (1-12)", "12");

// `banks` is a vector because its order is the display order; `builders` is searched by the joined
// key.
struct Tables {
  std::vector<std::pair<std::string, DeviceBank>> banks;
  std::map<std::string, Builder, std::less<>> builders;
};

const Tables& tables() {
  // A local static is built once even when several threads arrive together, and is constant from
  // then on.
  static const Tables t = [] {
    Tables t;
    // The selector entry has an empty key and no commands, so it has no builder either.
    t.banks.emplace_back("", DeviceBank{"(sélectionner une banque)", "", std::nullopt, {}});
    t.banks.emplace_back(
        "ah_sq",
        DeviceBank{"Allen & Heath SQ (MIDI sur TCP)", "son", 51325,
                   {
                       {"scene_recall", "Rappel de scène", {int_param("scene", "N° de scène (1-300)"), CHANNEL16}},
                       {"mute_input", "Mute canal d'entrée", {int_param("input", "Canal (1-48)"), STATE, CHANNEL16}},
                       {"mute_lr", "Mute LR (sortie principale)", {STATE, CHANNEL16}},
                       {"mute_aux", "Mute bus Aux", {int_param("aux", "Aux (1-12)"), STATE, CHANNEL16}},
                       {"mute_group", "Mute Group", {int_param("group", "Group (1-12)"), STATE, CHANNEL16}},
                       {"mute_dca", "Mute DCA", {int_param("dca", "DCA (1-8)"), STATE, CHANNEL16}},
                       {"mute_mgrp", "Mute Mute Group (MGRP)", {int_param("mgrp", "Mute Group (1-8)"), STATE, CHANNEL16}},
                   }});
    t.banks.emplace_back(
        "ah_dlive",
        DeviceBank{"Allen & Heath dLive (MIDI sur TCP)", "son", 51325,
                   {
                       {"scene_recall", "Rappel de scène", {int_param("scene", "N° de scène (1-500)"), BASE_CHANNEL}},
                       {"mute_input", "Mute canal d'entrée",
                        {int_param("input", "Canal entrée (1-128)"), STATE, BASE_CHANNEL}},
                   }});
    t.banks.emplace_back(
        "yamaha_cl_ql_tf",
        DeviceBank{"Yamaha CL/QL/TF/Rivage/DM7 (via Program Change)", "son", std::nullopt,
                   {
                       {"scene_recall", "Rappel de scène (Program Change)",
                        {int_param("scene", "N° de scène (1-500, défaut usine = 1-à-1)"), CHANNEL16}},
                   }});
    t.banks.emplace_back(
        "ah_avantis",
        DeviceBank{"Allen & Heath Avantis (MIDI sur TCP)", "son", 51325,
                   {
                       {"scene_recall", "Rappel de scène", {int_param("scene", "N° de scène (1-500)"), BASE_CHANNEL}},
                       {"mute_input", "Mute canal d'entrée",
                        {int_param("input", "Canal entrée (1-64)"), STATE, BASE_CHANNEL}},
                   }});

    // Under mb 0x00, inputs take lb 00 to 2F, groups 30 to 3B, LR 44 and aux 45 to 50. Raising a
    // count can run into its neighbour: a 49th input would address the first group.
    t.builders = {
        {"ah_sq.scene_recall", _sq_scene_recall},
        {"ah_sq.mute_input", sq_strip_mute("input", 48, 0x00, 0x00)},
        {"ah_sq.mute_lr", _sq_mute(0x00, 0x44)},
        {"ah_sq.mute_aux", sq_strip_mute("aux", 12, 0x00, 0x45)},
        {"ah_sq.mute_group", sq_strip_mute("group", 12, 0x00, 0x30)},
        {"ah_sq.mute_dca", sq_strip_mute("dca", 8, 0x02, 0x00)},
        {"ah_sq.mute_mgrp", sq_strip_mute("mgrp", 8, 0x04, 0x00)},
        {"ah_dlive.scene_recall", _ah_scene_recall_500},
        {"ah_dlive.mute_input", ah_mute_input(128)},
        {"yamaha_cl_ql_tf.scene_recall", _yamaha_scene_recall},
        {"ah_avantis.scene_recall", _ah_scene_recall_500},
        {"ah_avantis.mute_input", ah_mute_input(64)},
    };
    return t;
  }();
  return t;
}

}  // namespace

std::vector<MidiBytes> build_midi_bytes(const std::string& bank_key, const std::string& command_key,
                                        const BankParams& params) {
  const auto& builders = tables().builders;
  auto it = builders.find(bank_key + "." + command_key);
  // An empty list stands for an unknown command; MidiEngine::messages_of relies on it to report an
  // error.
  if (it == builders.end()) return {};
  return it->second(params);
}

const std::vector<std::pair<std::string, DeviceBank>>& MIDI_BANKS() { return tables().banks; }

namespace midi_banks {

// Sets the order of the groups; a bank whose category is not listed here does not appear in
// banks_grouped.
const std::vector<std::string>& CATEGORIES() {
  static const std::vector<std::string> keys{"son"};
  return keys;
}

const std::map<std::string, std::string>& CATEGORY_LABELS() {
  static const std::map<std::string, std::string> labels{{"son", "Console son"}};
  return labels;
}

// The entries point into the static table, so they stay valid after the returned vector is gone.
std::vector<BankGroup> banks_grouped() {
  std::vector<BankGroup> groups;
  const auto& banks = MIDI_BANKS();
  for (const auto& [key, bank] : banks) {
    if (key.empty()) {
      groups.push_back({"", "", {{key, &bank}}});
      break;
    }
  }
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  for (const std::string& category : CATEGORIES()) {
    std::vector<BankEntry> members;
    for (const auto& [key, bank] : banks) {
      if (!key.empty() && bank.category == category) members.emplace_back(key, &bank);
    }
    // A category without banks gets no group.
    if (members.empty()) continue;
    // Table order SQ, dLive, Yamaha, Avantis becomes Avantis, dLive, SQ, Yamaha.
    std::stable_sort(members.begin(), members.end(),
                     [&](const BankEntry& a, const BankEntry& b) { return lower(a.second->name) < lower(b.second->name); });
    auto label = CATEGORY_LABELS().find(category);
    groups.push_back({category, label == CATEGORY_LABELS().end() ? "" : label->second, std::move(members)});
  }
  return groups;
}

}  // namespace midi_banks
}  // namespace tvx
