/*
 * Sends MIDI cues to local ports or, over TCP, to consoles. send handles both transports and may
 * open an output; send_now takes the short way, through a local port already open that does not
 * block. Open outputs are kept in slots, one map for port names and one for host and port. A map's
 * lock is held just long enough to find or detach slots and is released before a slot's own lock
 * is taken, so a slow opening holds up users of that slot alone. Keep that order in new code.
 */
#include "midi/midi_engine.h"

#include "contract/engine_send.h"
#include "core/logging.h"
#include "core/settings.h"
#include "midi/midi_encoding.h"
#include "midi/midi_tcp_output.h"

namespace tvx {
namespace {

// Values are found by name later, so losing the cue's parameter order does no harm. The variant's
// type is kept: a text stays a text until a builder reads it.
BankParams bank_params(const OrderedMap<MidiParamValue>& params) {
  BankParams values;
  for (const auto& [name, value] : params) {
    values[name] = std::visit([](const auto& v) { return BankParamValue(v); }, value);
  }
  return values;
}

// Writes to one output never overlap, and closing waits for a write in progress.
class SerialOutput : public MidiOutput {
 public:
  explicit SerialOutput(std::shared_ptr<MidiOutput> inner) : inner_(std::move(inner)) {}
  void send_message(std::span<const std::uint8_t> payload) override {
    std::lock_guard lock(mutex_);
    inner_->send_message(payload);
  }
  // A failing close is swallowed, so evict_output returns normally and its caller can go on to
  // reopen the port.
  void close_port() override {
    std::lock_guard lock(mutex_);
    try {
      inner_->close_port();
    } catch (...) {
    }
  }
  // These two queries skip the mutex, so they do not wait behind a write; the inner output must
  // therefore answer them while another thread is sending.
  bool connected() const override { return inner_->connected(); }
  bool never_blocks() const override { return inner_->never_blocks(); }

 private:
  std::mutex mutex_;
  const std::shared_ptr<MidiOutput> inner_;
};

}  // namespace

MidiEngine::MidiEngine() : MidiEngine(Options{}) {}

MidiEngine::MidiEngine(Options options) : options_(std::move(options)) {
  if (!options_.outputs) options_.outputs = make_midi_outputs();
  if (!options_.settings) {
    // Called again at each patch lookup, so the engine holds no settings of its own between cues.
    options_.settings = [] { return Settings::get().published(); };
  }
  if (!options_.tcp_connect) {
    // The timeouts are copied into the function, which then does not refer back to options_.
    options_.tcp_connect = [connect = options_.connect_timeout_s, write = options_.send_timeout_s](
                               const std::string& host, int port) -> std::shared_ptr<MidiOutput> {
      return std::make_shared<MidiTcpOutput>(host, port, connect, write);
    };
  }
}

MidiEngine::~MidiEngine() { close_all(); }

void MidiEngine::send(const CuePtr& cue, const CueSnapshot& saved) {
  // The content comes from the saved snapshot; `cue` is just handed to guarded_send. What
  // send_local throws leaves through the lambda to guarded_send.
  guarded_send(cue, "[MidiEngine]", [&]() -> std::optional<CueStatus> {
    const MidiCue& midi = saved_fields<MidiCue>(saved, "MIDI");
    return midi.transport == MidiCue::TRANSPORT_TCP ? send_tcp(midi) : send_local(midi);
  });
}

// Returns false without sending for another kind of cue, for TCP, and for a port that is not
// ready.
bool MidiEngine::send_now(const CuePtr& cue, const CueSnapshot& saved) {
  const auto* midi = dynamic_cast<const MidiCue*>(saved.get());
  if (!midi || midi->transport == MidiCue::TRANSPORT_TCP) return false;
  const std::shared_ptr<MidiOutput> out = ready_output(midi->port_name);
  if (!out) return false;
  return guarded_send(cue, "[MidiEngine]", [&]() -> std::optional<CueStatus> {
    const std::optional<std::vector<MidiBytes>> payloads = messages_of(*midi);
    // No value means an unknown bank command. A cue with no bank and no messages gives an empty
    // list instead, and ends as DONE with nothing written.
    if (!payloads) return CueStatus::ERROR;
    for (std::size_t i = 0; i < payloads->size(); ++i) {
      try {
        out->send_message((*payloads)[i]);
      } catch (const MidiOutputError&) {
        if (i == 0) return std::nullopt;  // nothing went: the worker's send deals with the port
        // Once a message has gone, the cue must not be handed over for a full send: a bank select
        // already written would go out twice.
        throw;
      }
    }
    return CueStatus::DONE;
  });
}

// Neither opens a port nor waits for one: null when the port has no slot, is being opened or
// closed, is not open, may block, or has lost its connection. The copied pointers keep slot and
// output alive if the map is emptied meanwhile.
std::shared_ptr<MidiOutput> MidiEngine::ready_output(const std::string& port_name) {
  std::shared_ptr<Slot> slot;
  {
    std::lock_guard lock(outputs_lock_);
    auto it = _outputs.find(port_name);
    if (it == _outputs.end()) return nullptr;
    slot = it->second;
  }
  // A port being opened is the worker's to wait for.
  std::unique_lock opening(slot->open, std::try_to_lock);
  if (!opening.owns_lock() || !slot->out) return nullptr;
  if (!slot->out->never_blocks() || !slot->out->connected()) return nullptr;
  return slot->out;
}

// No value means the cue names no bank command; an empty list means it names one that the table
// does not hold.
std::optional<std::vector<MidiBytes>> MidiEngine::_payloads_for(const MidiCue& cue) {
  if (cue.midi_bank.empty() || cue.midi_action.empty()) return std::nullopt;
  return build_midi_bytes(cue.midi_bank, cue.midi_action, bank_params(cue.midi_params));
}

std::optional<std::vector<MidiBytes>> MidiEngine::messages_of(const MidiCue& cue) {
  std::optional<std::vector<MidiBytes>> bank = _payloads_for(cue);
  // An unknown bank command is an error and does not fall back to the cue's raw messages.
  if (bank && bank->empty()) return std::nullopt;
  return bank ? std::move(bank) : encode(cue);
}

// Every message is encoded before the first is written: a cue whose content cannot be
// sent sends nothing.
std::vector<MidiBytes> MidiEngine::encode(const MidiCue& cue) {
  // An exception from encode_midi_message drops the whole list, including messages already
  // encoded.
  std::vector<MidiBytes> all;
  for (const MidiMessage& msg : cue.messages) {
    for (MidiBytes& bytes : encode_midi_message(msg)) all.push_back(std::move(bytes));
  }
  return all;
}

CueStatus MidiEngine::send_local(const MidiCue& cue) {
  if (!options_.outputs->available()) {
    spdlog::info("[MidiEngine] {} non installe", options_.outputs->library_name());
    return CueStatus::ERROR;
  }
  std::shared_ptr<MidiOutput> out = _get_output(cue.port_name);
  // Looked at before encoding, so a lost port is replaced before the first message.
  if (out && !out->connected()) {
    // Its port went away (unplugged, its server restarted): opened again, on the port
    // that came back if it did.
    evict_output(cue.port_name, out);
    out = _get_output(cue.port_name);
  }
  if (!out) return CueStatus::ERROR;
  const std::optional<std::vector<MidiBytes>> payloads = messages_of(cue);
  if (!payloads) return CueStatus::ERROR;
  for (const MidiBytes& payload : *payloads) {
    try {
      out->send_message(payload);
    } catch (const MidiOutputBusy&) {
      // A busy output is passed on as it is, before the handler below can evict and reopen it.
      throw;
    } catch (const MidiOutputError&) {
      // A port that refuses a write is opened afresh once; the message is tried again there.
      evict_output(cue.port_name, out);
      std::shared_ptr<MidiOutput> fresh = _get_output(cue.port_name);
      // Rethrows the original write error, as the port could not be reopened.
      if (!fresh) throw;
      out = std::move(fresh);
      // Just the refused message is repeated, then the loop goes on with the new output: if a
      // program change fails after its bank select, the bank select is not sent again. A second
      // refusal leaves the function as an exception.
      out->send_message(payload);
    }
  }
  return CueStatus::DONE;
}

CueStatus MidiEngine::send_tcp(const MidiCue& cue) {
  const auto [host, port] = _resolve_tcp_destination(cue);
  if (host.empty() || port == 0) {
    spdlog::info("[MidiEngine] transport=tcp sans host/port");
    return CueStatus::ERROR;
  }
  std::shared_ptr<MidiOutput> out = get_tcp_output(host, port);
  if (!out) return CueStatus::ERROR;
  try {
    const std::optional<std::vector<MidiBytes>> payloads = messages_of(cue);
    if (!payloads) return CueStatus::ERROR;
    for (const MidiBytes& payload : *payloads) out->send_message(payload);
    return CueStatus::DONE;
  } catch (const std::exception& e) {
    // Errors end here as a status, including a ValueError from encoding. Unlike send_local,
    // nothing is evicted or retried: the output stays in its slot for the next cue to that
    // address.
    spdlog::info("[MidiEngine] TCP send error: {}", e.what());
    return CueStatus::ERROR;
  }
}

std::pair<std::string, int> MidiEngine::_resolve_tcp_destination(const MidiCue& cue) const {
  if (!cue.tcp_patch_id.empty()) {
    try {
      if (const std::shared_ptr<const SettingsValues> settings = options_.settings()) {
        const auto patch = find_by_id(settings->midi_tcp_patches, cue.tcp_patch_id);
        // A patch with a destination wins over the cue's own address, and its port comes with it:
        // the two sources are not mixed. The pair is copied out while `settings` still holds the
        // values.
        if (patch && !patch->destination.empty()) return {patch->destination, patch->port};
      }
    } catch (...) {
      // A failed lookup falls back to the cue's own address.
    }
  }
  return {cue.tcp_host, cue.tcp_port};
}

std::shared_ptr<MidiOutput> MidiEngine::get_tcp_output(const std::string& host, int port) {
  std::shared_ptr<Slot> slot;
  {
    std::lock_guard lock(_tcp_lock);
    auto& entry = _tcp_outputs[{host, port}];
    if (!entry) entry = std::make_shared<Slot>();
    slot = entry;
  }
  // Connecting happens under the slot's lock: a second sender to the same address waits, then
  // finds the output open instead of making another connection.
  std::lock_guard opening(slot->open);
  if (slot->out) return slot->out;
  try {
    std::shared_ptr<MidiOutput> opened = options_.tcp_connect(host, port);
    if (!opened) throw MidiOutputError("aucune connexion");
    slot->out = std::make_shared<SerialOutput>(std::move(opened));
  } catch (const std::exception& e) {
    spdlog::info("[MidiEngine] TCP {}:{} injoignable : {}", host, port, e.what());
    // The slot stays in the map without an output, so the next call tries to connect again.
    return nullptr;
  }
  return slot->out;
}

void MidiEngine::close_tcp_output(const std::string& host, int port) {
  std::shared_ptr<Slot> slot;
  {
    std::lock_guard lock(_tcp_lock);
    auto it = _tcp_outputs.find({host, port});
    if (it == _tcp_outputs.end()) return;
    slot = std::move(it->second);
    // Removed from the map first, so a later send to this address starts with a new slot.
    _tcp_outputs.erase(it);
  }
  std::shared_ptr<MidiOutput> out;
  {
    std::lock_guard opening(slot->open);
    // Waits for an opening in progress; the close then runs with no slot lock held.
    out = std::move(slot->out);
  }
  if (out) out->close_port();
}

// Same scheme as get_tcp_output, keyed by the port name as the cue writes it. Null means the
// opening failed, and the next call tries again.
std::shared_ptr<MidiOutput> MidiEngine::_get_output(const std::string& port_name) {
  std::shared_ptr<Slot> slot;
  {
    std::lock_guard lock(outputs_lock_);
    auto& entry = _outputs[port_name];
    if (!entry) entry = std::make_shared<Slot>();
    slot = entry;
  }
  std::lock_guard opening(slot->open);
  if (slot->out) return slot->out;
  try {
    std::shared_ptr<MidiOutput> opened = options_.outputs->open(port_name);
    if (!opened) throw MidiOutputError("aucune sortie");
    slot->out = std::make_shared<SerialOutput>(std::move(opened));
  } catch (const std::exception& e) {
    spdlog::info("[MidiEngine] Cannot open port '{}': {}", port_name, e.what());
    return nullptr;
  }
  return slot->out;
}

void MidiEngine::evict_output(const std::string& port_name, const std::shared_ptr<MidiOutput>& out) {
  std::shared_ptr<Slot> slot;
  {
    std::lock_guard lock(outputs_lock_);
    auto it = _outputs.find(port_name);
    if (it == _outputs.end()) return;
    slot = it->second;
  }
  bool evicted = false;
  {
    std::lock_guard opening(slot->open);
    // Compares identity: if another thread has already replaced the failed output, the new one is
    // left in place and the caller's next _get_output returns it.
    if (slot->out == out) {
      slot->out.reset();
      evicted = true;
    }
  }
  if (evicted) out->close_port();
}

// Swapping leaves both maps empty and usable: a later send would open its outputs again.
void MidiEngine::close_all() {
  std::map<std::string, std::shared_ptr<Slot>> locals;
  {
    std::lock_guard lock(outputs_lock_);
    locals.swap(_outputs);
  }
  std::map<TcpKey, std::shared_ptr<Slot>> consoles;
  {
    std::lock_guard lock(_tcp_lock);
    consoles.swap(_tcp_outputs);
  }
  // Closed outside the map locks; a send in progress keeps its output alive and
  // finishes before the output closes.
  auto close = [](Slot& slot) {
    std::shared_ptr<MidiOutput> out;
    {
      std::lock_guard opening(slot.open);
      out = std::move(slot.out);
    }
    // Runs from the destructor too, where an escaping exception would end the program; one failing
    // output does not keep the others open.
    try {
      if (out) out->close_port();
    } catch (...) {
    }
  };
  for (auto& [name, slot] : locals) close(*slot);
  for (auto& [key, slot] : consoles) close(*slot);
}

std::vector<std::string> MidiEngine::get_output_ports() {
  try {
    // Lists through a provider made for this call, not through options_.outputs. A failure looks
    // the same as having no ports.
    return make_midi_outputs()->ports();
  } catch (...) {
    return {};
  }
}

}  // namespace tvx
