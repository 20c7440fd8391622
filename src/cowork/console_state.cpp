/*
 * Turns the console into a JSON record, and applies such a record to a mirror or a fader command
 * to the console, limiting each number before it is stored. On the host, collect_console_state
 * reads the console and apply_console_cmd drives its setters; on a client, apply_console_state
 * fills a copy of the mirror and commits it last. The two functions that take message text only
 * parse it, take out the inner value and pass it on.
 */
#include "cowork/console_state.h"

#include <algorithm>
#include <optional>
#include <string>

#include <spdlog/spdlog.h>

#include "cowork/peer_json.h"
#include "cowork/peer_message.h"

namespace tvx {
namespace {

// Gives false in every case, so a caller can log the refusal and leave in one statement.
bool refuse(std::string_view why) {
  spdlog::warn("[cowork] apply_console_cmd a échoué : commande refusée, {}", why);
  return false;
}

// Reads the members "from".."to" of an inner record into `values`, each through
// `limit`; false for a member that is no finite number.
template <class Limit>
bool read_meters(const Json& record, int from, int to, std::array<double, CONSOLE_CHANNELS + 1>& values, Limit limit) {
  // An absent key leaves its slot as it was. On a bad member the slots before it are already
  // written, so the caller must pass arrays it can throw away.
  for (int k = from; k <= to; ++k) {
    const std::string key = std::to_string(k);
    if (!peer::member(record, key)) continue;
    const std::optional<double> value = peer::number(record, key);
    if (!value) return false;
    values[static_cast<std::size_t>(k)] = limit(*value);
  }
  return true;
}

// A gain of 1.7 becomes 1.0 and -0.2 becomes 0.0. A NaN would pass through both limits unchanged,
// so they take only values that peer::number has accepted.
double gain_limit(double gain) { return std::clamp(gain, 0.0, 1.0); }
double peak_limit(double level) { return std::max(level, 0.0); }

}  // namespace

Json collect_console_state(const ConsoleState& console) {
  Json channels = Json::object();
  for (int channel = 1; channel <= CONSOLE_CHANNELS; ++channel) {
    channels[std::to_string(channel)] = static_cast<double>(console.channel_gain(channel));
  }
  // peak(), not take_peaks(): the host's console window resets its own meters.
  Json peaks = Json::object();
  // Starts at 0, the master's meter, so there is one more peak than there are channel gains.
  for (int meter = 0; meter <= CONSOLE_CHANNELS; ++meter) {
    peaks[std::to_string(meter)] = static_cast<double>(console.peak(meter));
  }
  Json state = Json::object();
  state["master"] = static_cast<double>(console.master());
  state["channels"] = std::move(channels);
  state["peaks"] = std::move(peaks);
  return state;
}

bool apply_console_cmd(const Json& cmd, ConsoleState& console) {
  const std::optional<std::string> kind = peer::text(cmd, "kind");
  // A missing kind is an empty optional, which differs from both words and is refused by the same
  // test.
  if (kind != "master" && kind != "channel") return refuse("genre inconnu");
  // A missing gain is refused, never read as full gain.
  const std::optional<double> gain = peer::number(cmd, "gain");
  if (!gain) return refuse("gain absent ou non numérique");
  std::optional<std::int64_t> channel;
  if (kind == "channel") {
    channel = peer::integer(cmd, "channel");
    // The range is tested on the 64-bit value, so the later cast to int cannot wrap a huge number
    // into a valid channel.
    if (!channel || *channel < 1 || *channel > CONSOLE_CHANNELS) return refuse("canal hors de 1 à 10");
  }
  const double limited = gain_limit(*gain);
  try {
    // For a master command `channel` has stayed empty, and that alone selects the setter.
    if (channel) {
      console.set_channel_gain(static_cast<int>(*channel), limited);
    } else {
      console.set_global_master(limited);
    }
  } catch (const std::exception& e) {
    spdlog::warn("[cowork] apply_console_cmd a échoué : {}", e.what());
    return false;
  }
  return true;
}

bool apply_console_cmd_message(std::string_view text, ConsoleState& console) {
  const std::optional<Json> message = parse_peer_message(text, "console_cmd");
  if (!message) return false;
  const Json* cmd = peer::object(*message, "cmd");
  if (!cmd) return refuse("le message ne porte pas d'objet \"cmd\"");
  return apply_console_cmd(*cmd, console);
}

bool apply_console_state(ConsoleMirror& mirror, const Json& state) {
  // With channel "1" at 0.5 and "2" a text, the copy has taken 0.5 before the record is refused;
  // the caller's mirror has not.
  ConsoleMirror next = mirror;
  const char* why = nullptr;
  const Json* channels = peer::member(state, "channels");
  const Json* peaks = peer::member(state, "peaks");
  if (!state.is_object()) {
    why = "l'état n'est pas un objet";
  } else if (peer::member(state, "master") && !peer::number(state, "master")) {
    why = "\"master\" n'est pas un nombre fini";
  } else if ((channels && !channels->is_object()) || (peaks && !peaks->is_object())) {
    why = "\"channels\" ou \"peaks\" n'est pas un objet";
  } else if ((channels && !read_meters(*channels, 1, CONSOLE_CHANNELS, next.channels, gain_limit)) ||
             (peaks && !read_meters(*peaks, 0, CONSOLE_CHANNELS, next.peaks, peak_limit))) {
    why = "un gain ou une crête n'est pas un nombre fini";
  }
  if (why) {
    spdlog::warn("[cowork] état de console reçu ignoré : {}", why);
    return false;
  }
  // A master of the wrong type was refused above, so an empty value here means an absent one and
  // the old gain stays.
  if (const std::optional<double> master = peer::number(state, "master")) next.master = gain_limit(*master);
  mirror = next;
  return true;
}

bool apply_console_message(ConsoleMirror& mirror, std::string_view text) {
  const std::optional<Json> message = parse_peer_message(text, "console");
  if (!message) return false;
  const Json* state = peer::member(*message, "state");
  if (!state) {
    spdlog::warn("[cowork] état de console reçu ignoré : le message n'en porte pas");
    return false;
  }
  return apply_console_state(mirror, *state);
}

}  // namespace tvx
