/*
 * Opens the input ports whose stable names match the chosen devices, reads their queues in bounded
 * batches and offers messages to a list of listeners. The stable name computed at opening travels
 * with each message, so listeners see the same device name even when the system renumbers its
 * port. ouvrir records both the choice and the full port list; verifier_branchements compares a
 * fresh list with that record and reopens on a difference. lire and distribuer are separate steps,
 * joined by the caller.
 */
#include "midi/midi_input_hub.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/logging.h"

namespace tvx {
namespace {

bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Removes "<blanks><digits>" at the end, when there is such an ending.
std::string_view drop_blank_number(std::string_view s) {
  std::size_t i = s.size();
  while (i > 0 && digit(s[i - 1])) --i;
  // Only a number set off by blanks goes: "Pad 2" becomes "Pad", while "Pad2" and "2" come back
  // whole.
  if (i == s.size() || i == 0 || !blank(s[i - 1])) return s;
  while (i > 0 && blank(s[i - 1])) --i;
  return s.substr(0, i);
}

// Removes "<blanks><digits>:<digits>" at the end (ALSA's client:port).
std::string_view drop_client_port(std::string_view s) {
  std::size_t i = s.size();
  while (i > 0 && digit(s[i - 1])) --i;
  if (i == s.size() || i == 0 || s[i - 1] != ':') return s;
  --i;
  const std::size_t colon = i;
  while (i > 0 && digit(s[i - 1])) --i;
  // "Synth MIDI 1 24:0" loses " 24:0" and keeps its own "1"; without digits before the colon, as
  // in "Synth:0", or without a blank before them, nothing is cut.
  if (i == colon || i == 0 || !blank(s[i - 1])) return s;
  while (i > 0 && blank(s[i - 1])) --i;
  return s.substr(0, i);
}

// The port name as a quoted literal, for the log.
std::string quoted(const std::string& s) {
  const bool dq = s.find('\'') != std::string::npos && s.find('"') == std::string::npos;
  const char q = dq ? '"' : '\'';
  std::string out(1, q);
  for (unsigned char c : s) {
    if (c == '\\' || c == static_cast<unsigned char>(q)) {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      // A control byte becomes two hex digits, so a line feed is logged as \x0a and cannot split
      // the line; bytes from 0x80 up pass unchanged, which keeps UTF-8 names readable.
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += q;
  return out;
}

}  // namespace

std::string nom_peripherique(std::string_view port, std::string_view plateforme) {
  const std::string_view platform = plateforme.empty() ? std::string_view("linux") : plateforme;
  std::string_view name = port;
  while (!name.empty() && blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  if (platform.starts_with("win")) {
    name = drop_blank_number(name);
  } else if (platform.starts_with("linux")) {
    name = drop_client_port(name);
  }
  return std::string(name);
}

std::optional<DecodedMidiMessage> decode_msg(std::span<const std::uint8_t> data) {
  if (data.size() < 3) return std::nullopt;
  // The status byte carries the kind in its high half and the channel, counted from 0, in its low
  // half: 0x92 is a note on for channel 3.
  const int kind = data[0] & 0xF0;
  const int channel = (data[0] & 0x0F) + 1;
  switch (kind) {
    case 0xB0: return DecodedMidiMessage{"cc", channel, data[1], data[2]};
    case 0x90: return DecodedMidiMessage{"note", channel, data[1], data[2]};
    // The release velocity is replaced by 0, so two releases of one note compare equal however
    // fast the key came up.
    case 0x80: return DecodedMidiMessage{"note_off", channel, data[1], 0};
    default: return std::nullopt;
  }
}

HubMidi::HubMidi(MidiApi api)
    : lister([api] { return list_input_ports(api); }),
      api_(api),
      _ecouteurs(std::make_shared<const std::vector<Listener>>()) {
  scratch_.reserve(1024);
}

HubMidi::~HubMidi() { fermer(); }

std::unique_ptr<MidiInputPort> HubMidi::_nouveau() {
  if (fabrique) return fabrique();
  return make_midi_input(api_, QUEUE_SIZE);
}

void HubMidi::ouvrir(const std::vector<std::string>& choisis) {
  fermer();
  _choisis.clear();
  for (const std::string& c : choisis) {
    if (!c.empty()) _choisis.push_back(c);
  }
  // A whole port name chosen by an older setting matches its device, too.
  std::set<std::string, std::less<>> wanted;
  for (const std::string& c : _choisis) wanted.insert(nom_peripherique(c));
  try {
    _liste = lister ? lister() : std::vector<std::string>{};
  } catch (...) {
    // An unreadable list counts as empty: nothing opens now, and the next check that reads a
    // non-empty list sees a difference and reopens.
    _liste.clear();
  }
  for (std::size_t i = 0; i < _liste.size(); ++i) {
    const std::string& name = _liste[i];
    std::string stable = nom_peripherique(name);
    if (!wanted.empty() && !wanted.contains(stable)) continue;
    try {
      std::unique_ptr<MidiInputPort> port = _nouveau();
      if (!port) throw std::runtime_error("aucun port créé");
      // The index is the place in the full list, skipped ports included, because open checks the
      // name found there.
      port->open(static_cast<unsigned>(i), name);
      port->ignore_system_messages();
      // Stored only after both calls succeed, so _ports holds opened ports alone; a failure
      // destroys this port and the loop goes on to the next.
      _ports.push_back({std::move(port), name, std::make_shared<const std::string>(std::move(stable))});
    } catch (const std::exception& e) {
      spdlog::info("[MidiInput] port {} : {}", quoted(name), e.what());
    } catch (...) {
      spdlog::info("[MidiInput] port {} : erreur inconnue", quoted(name));
    }
  }
  // Room for a full read of every port: the 5 ms reads then allocate nothing.
  last_read_.reserve(_ports.size() * MAX_PAR_LECTURE);
}

void HubMidi::fermer() {
  for (Port& p : _ports) {
    try {
      p.port->close();
    } catch (...) {
    }
  }
  _ports.clear();
}

bool HubMidi::verifier_branchements() {
  std::vector<std::string> now;
  try {
    if (!lister) return false;
    now = lister();
  } catch (...) {
    return false;
  }
  if (now == _liste) return false;
  // ouvrir clears _choisis before it reads its argument, so passing the member itself would lose
  // the choice; hence the copy.
  ouvrir(std::vector<std::string>(_choisis));
  return true;
}

const std::vector<HubMessage>& HubMidi::lire() {
  last_read_.clear();
  for (Port& p : _ports) {
    for (std::size_t k = 0; k < MAX_PAR_LECTURE; ++k) {
      bool got = false;
      try {
        got = p.port->take(scratch_);
      } catch (...) {
        got = false;
      }
      if (!got) break;
      // A skipped message still counts towards MAX_PAR_LECTURE, so a flood of long ones cannot
      // hold the loop.
      if (scratch_.size() > 3) continue;  // not a channel message: never handed on
      HubMessage& m = last_read_.emplace_back();
      std::copy(scratch_.begin(), scratch_.end(), m.bytes.begin());
      m.size = static_cast<std::uint8_t>(scratch_.size());
      m.device = p.stable;
    }
  }
  return last_read_;
}

bool HubMidi::distribuer(std::span<const std::uint8_t> data, const std::string& dev) {
  // Over a snapshot: a listener may add or remove listeners while it runs.
  const std::shared_ptr<const std::vector<Listener>> listeners = _ecouteurs;
  for (const Listener& l : *listeners) {
    try {
      // The first true ends the round; a listener that throws counts as not having consumed the
      // message, and the next one is tried.
      if (l.fn(data, dev)) return true;
    } catch (const std::exception& e) {
      spdlog::info("[MidiInput] écouteur : {}", e.what());
    } catch (...) {
      spdlog::info("[MidiInput] écouteur : erreur inconnue");
    }
  }
  return false;
}

void HubMidi::ajouter_ecouteur(ListenerId id, MidiListener fn) {
  const auto& current = *_ecouteurs;
  if (std::any_of(current.begin(), current.end(), [&](const Listener& l) { return l.id == id; })) return;
  // A published list is replaced by a changed copy and not modified, so a distribution in progress
  // can go on iterating over its own.
  auto next = std::make_shared<std::vector<Listener>>(current);
  next->push_back({id, std::move(fn)});
  _ecouteurs = std::move(next);
}

void HubMidi::retirer_ecouteur(ListenerId id) {
  auto next = std::make_shared<std::vector<Listener>>();
  for (const Listener& l : *_ecouteurs) {
    if (!(l.id == id)) next->push_back(l);
  }
  _ecouteurs = std::move(next);
}

std::vector<std::string> HubMidi::peripheriques_ouverts() const {
  std::vector<std::string> names;
  for (const Port& p : _ports) names.push_back(*p.stable);
  return names;
}

HubMidi& HUB() {
  // Never destroyed: its ports close with the process, not during static destruction.
  static HubMidi* hub = new HubMidi();
  return *hub;
}

}  // namespace tvx
