// OSC cue output: sends an OSC cue's message, from its own address and arguments
// (always UDP) or from a command of its output patch's device bank (UDP or TCP, with
// the device's passcode message first). One client per destination, made at the
// first cue that needs it and shared by every later one.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "contract/engine_contract.h"
#include "core/models/cue_messages.h"
#include "core/settings.h"
#include "osc/osc_clients.h"

namespace tvx {

class OscEngine : public CommandEngine {
 public:
  // Makes a client; throws (OscError or any error) when it cannot.
  using ClientFactory =
      std::function<std::shared_ptr<OscClient>(const std::string& host, int port, const std::string& protocol)>;

  struct Options {
    SettingsProvider settings;  // empty: the published machine settings
    ClientFactory make_client;  // empty: OscUdpClient / OscTcpClient
    std::chrono::milliseconds tcp_timeout{30000};
  };

  OscEngine();
  explicit OscEngine(Options options);
  ~OscEngine() override;

  // A GO worker thread, several at once: sends the cue's message and sets the live
  // cue's status to "done" or "error". Never throws.
  void send(const CuePtr& cue, const CueSnapshot& saved) override;
  // The thread that shuts playback down: drops every client; a send in progress keeps
  // its client until it returns.
  void close_all() override;

  // Any thread: the cached client of (host, port, protocol), made on first use; null
  // when it cannot be made (logged).
  std::shared_ptr<OscClient> _get_client(const std::string& host, int port, const std::string& protocol = "UDP");

  // The manual arguments as sent; throws ValueError for a value its type cannot take.
  static std::vector<OscValue> convert_args(const std::vector<OscArg>& args);

 private:
  using Key = std::tuple<std::string, int, std::string>;

  // Within send's guard, which logs and turns into "error" what they throw.
  CueStatus send_bank(const OscCue& cue);
  CueStatus send_manual(const OscCue& cue);
  std::shared_ptr<const OscPatch> _get_patch(const std::string& patch_id) const;
  // Forgets a client whose send failed, so the next cue makes a new one.
  void evict(const Key& key, const std::shared_ptr<OscClient>& client);

  Options options_;
  std::mutex clients_lock_;
  std::map<Key, std::shared_ptr<OscClient>> _clients;
};

}  // namespace tvx
