// PJLink class 1 projector commands: one exchange per command (greeting, optional
// MD5 authentication, one command line, one reply), the reading of the reply, the
// engine of PJLink cues, and the status query the preferences run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contract/engine_contract.h"
#include "core/models/json_values.h"
#include "devices/device_common.h"

namespace tvx {

struct PJLinkCommand {
  std::string_view key;
  std::string_view command;  // sent to the projector, without its CR
  std::string_view label;
};

// The commands a cue may store, in the order the inspector lists them.
const std::vector<PJLinkCommand>& PJLINK_COMMANDS();
// The row of `key`, or null.
const PJLinkCommand* find_pjlink_command(std::string_view key);

// Greeting and replies are read up to their CR, at most this many bytes.
inline constexpr std::size_t PJLINK_LINE_MAX = 256;

// One exchange; the projector's reply trimmed, or a report beginning with "ERREUR".
// Either way its control characters are escaped (devices::printable), so that it may
// be logged and shown as it is.
// Never throws; blocks for at most a few time-outs.
std::string send_pjlink(const std::string& host, int port, const std::string& command,
                        const std::string& password = {}, const std::string& source_ip = {},
                        double timeout = 5.0);

// Whether the projector accepted, with the operator's message.
std::pair<bool, std::string> interpreter_reponse(const std::string& raw);

// The value of a "code=value" answer, or nothing.
std::optional<std::string> _parse_value(const std::string& raw);

// The status record of one projector: "ok", "error", then (when ok) "power", "name",
// "manufacturer", "model", "avmt", "input", "lamps", "errors", "pjlink_class".
// Blocks for the whole series; any thread. Never throws on network failures.
Json query_pjlink_status(const std::string& host, int port, const std::string& password = {},
                         const std::string& source_ip = {}, double timeout = 5.0);

class PJLinkEngine : public devices::ThreadedEngine {
 public:
  explicit PJLinkEngine(SettingsProvider settings = devices::published_settings())
      : ThreadedEngine("PJLink", "tvx-pjlink", std::move(settings)) {}
  // Any thread: starts the exchange on a send thread and returns; `on_done` is not used.
  void send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done) override;
};

}  // namespace tvx
