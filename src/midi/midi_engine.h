// MIDI cue output: turns a MIDI cue into MIDI 1.0 messages (its own raw records or a
// console command of the banks) and writes them to a local port or over TCP to a
// console. Ports and connections are opened at the first cue that needs them, shared
// by every later cue of the same destination and closed together by close_all.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contract/engine_contract.h"
#include "core/models/cue_messages.h"
#include "midi/midi_banks.h"
#include "midi/midi_output.h"
#include "midi/rtmidi_ports.h"

namespace tvx {

struct SettingsValues;

class MidiEngine : public CommandEngine {
 public:
  using SettingsSource = std::function<std::shared_ptr<const SettingsValues>()>;
  // Opens a console connection; throws MidiConnectError (or any error) when it fails.
  using TcpConnector = std::function<std::shared_ptr<MidiOutput>(const std::string& host, int port)>;

  struct Options {
    std::shared_ptr<MidiOutputProvider> outputs;  // empty: RtMidi on the machine's MIDI system
    SettingsSource settings;                      // empty: the published machine settings
    TcpConnector tcp_connect;                     // empty: a MidiTcpOutput with the times below
    double connect_timeout_s = 3.0;
    double send_timeout_s = 1.0;
  };

  MidiEngine();
  explicit MidiEngine(Options options);
  ~MidiEngine() override;

  // A GO worker thread, several at once: writes the cue's messages and sets the live
  // cue's status to "done" or "error". Never throws.
  void send(const CuePtr& cue, const CueSnapshot& saved) override;
  // The GO's thread: a cue for a local port already open whose writes never wait is
  // sent at once; anything else (a port to open, a console over TCP) is left to send.
  bool send_now(const CuePtr& cue, const CueSnapshot& saved) override;
  // The thread that shuts playback down: closes every port and connection; a write in
  // progress finishes first. The engine stays usable.
  void close_all() override;

  // GUI thread: the names of the machine's MIDI output ports.
  static std::vector<std::string> get_output_ports();

  // The console's (host, port) for a "tcp" cue: its settings slot, else its own fields.
  std::pair<std::string, int> _resolve_tcp_destination(const MidiCue& cue) const;
  // Any thread: the shared connection to (host, port), opened on first use; null when
  // it cannot be reached (logged). One unreachable console never holds up another.
  std::shared_ptr<MidiOutput> get_tcp_output(const std::string& host, int port);
  // Any thread: forgets and closes the connection to (host, port).
  void close_tcp_output(const std::string& host, int port);

  // No value: the cue's raw messages; else the bank command's messages (empty when
  // the command is unknown). Throws for parameters or records that cannot be encoded.
  static std::optional<std::vector<MidiBytes>> _payloads_for(const MidiCue& cue);

 private:
  // One destination: its open mutex makes concurrent first cues open it once, without
  // holding the map's lock while a port opens or a console connects.
  struct Slot {
    std::mutex open;
    std::shared_ptr<MidiOutput> out;
  };
  using TcpKey = std::pair<std::string, int>;

  // Within send's guard, which logs and turns into "error" what they throw.
  CueStatus send_local(const MidiCue& cue);
  CueStatus send_tcp(const MidiCue& cue);
  std::shared_ptr<MidiOutput> _get_output(const std::string& port_name);
  // The open, connected output of that port whose writes never wait; null otherwise.
  std::shared_ptr<MidiOutput> ready_output(const std::string& port_name);
  void evict_output(const std::string& port_name, const std::shared_ptr<MidiOutput>& out);
  static std::vector<MidiBytes> encode(const MidiCue& cue);
  // Every message of the cue, encoded before any is written; none for a bank command
  // the bank does not have. Throws for content that cannot be encoded.
  static std::optional<std::vector<MidiBytes>> messages_of(const MidiCue& cue);

  Options options_;
  std::mutex outputs_lock_;
  std::map<std::string, std::shared_ptr<Slot>> _outputs;
  std::mutex _tcp_lock;
  std::map<TcpKey, std::shared_ptr<Slot>> _tcp_outputs;
};

}  // namespace tvx
