#include "midi/rtmidi_ports.h"

#include <unistd.h>

#include <RtMidi.h>

#include <chrono>
#include <map>
#include <thread>
#include <mutex>

#include "core/logging.h"
#include "midi/midi_input_hub.h"

namespace tvx {
namespace {

constexpr const char* CLIENT_NAME = "Torvaline";

RtMidi::Api rt_api(MidiApi api) {
  return resolve_midi_api(api) == MidiApi::ALSA ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}

// RtMidi reports through this callback instead of throwing or printing; the last
// error of an object is read right after each call (calls on one object are serialised).
struct ErrorSlot {
  std::string text;
  static void record(RtMidiError::Type type, const std::string& text, void* self) {
    if (type == RtMidiError::DEBUG_WARNING) return;
    static_cast<ErrorSlot*>(self)->text = text;
  }
  void check() {
    if (text.empty()) return;
    std::string t = std::move(text);
    text.clear();
    throw MidiOutputError(t);
  }
};

// One listing client per direction and API, kept for the process: listing through a
// fresh client every few seconds would open and close a server client each time.
template <class Client>
std::vector<std::string> list_ports(MidiApi api) {
  static std::mutex mutex;
  static std::map<RtMidi::Api, std::pair<Client*, ErrorSlot*>> listers;
  std::lock_guard lock(mutex);
  try {
    auto& [client, errors] = listers[rt_api(api)];
    if (!client) {
      client = new Client(rt_api(api), std::string(CLIENT_NAME) + " liste");
      errors = new ErrorSlot;
      client->setErrorCallback(&ErrorSlot::record, errors);
    }
    std::vector<std::string> names;
    const unsigned count = client->getPortCount();
    for (unsigned i = 0; i < count; ++i) names.push_back(client->getPortName(i));
    errors->text.clear();
    return names;
  } catch (...) {
    return {};
  }
}

class RtMidiLocalOutput : public MidiOutput {
 public:
  RtMidiLocalOutput(RtMidi::Api api, const std::string& port_name) : name_(port_name) {
    try {
      out_ = std::make_unique<RtMidiOut>(api, CLIENT_NAME);
      out_->setErrorCallback(&ErrorSlot::record, &errors_);
      const unsigned count = out_->getPortCount();
      for (unsigned i = 0; i < count; ++i) {
        if (out_->getPortName(i) == port_name) {
          out_->openPort(i, "sortie");
          errors_.check();
          if (!out_->isPortOpen()) throw MidiOutputError("le port ne s'ouvre pas");
          // JACK takes a new connection into its graph a cycle or two later: bytes
          // written before that would leave by an unconnected port. Paid once per open.
          if (api == RtMidi::UNIX_JACK) std::this_thread::sleep_for(std::chrono::milliseconds(40));
          return;
        }
      }
      errors_.check();
    } catch (const RtMidiError& e) {
      throw MidiOutputError(e.getMessage());
    }
    // Never a virtual port in its place: it would report success with nothing connected.
    throw MidiOutputError("port absent de la liste des sorties MIDI");
  }
  ~RtMidiLocalOutput() override { close_port(); }

  // Any worker thread; serialised by mutex_, which also keeps close_port out meanwhile.
  void send_message(std::span<const std::uint8_t> payload) override {
    std::lock_guard lock(mutex_);
    if (!out_) throw MidiOutputError("port '" + name_ + "' fermé");
    try {
      out_->sendMessage(payload.data(), payload.size());
    } catch (const RtMidiError& e) {
      throw MidiOutputError(e.getMessage());
    }
    errors_.check();
  }

  void close_port() override {
    std::unique_ptr<RtMidiOut> out;
    {
      std::lock_guard lock(mutex_);
      out = std::move(out_);
    }
    try {
      if (out) out->closePort();
    } catch (...) {
    }
  }

 private:
  const std::string name_;
  std::mutex mutex_;
  ErrorSlot errors_;
  std::unique_ptr<RtMidiOut> out_;
};

class RtMidiInputPort : public MidiInputPort {
 public:
  RtMidiInputPort(RtMidi::Api api, unsigned queue_size) {
    try {
      in_ = std::make_unique<RtMidiIn>(api, CLIENT_NAME, queue_size);
      in_->setErrorCallback(&ErrorSlot::record, &errors_);
    } catch (const RtMidiError& e) {
      throw MidiOutputError(e.getMessage());
    }
  }
  void open(unsigned index) override {
    in_->openPort(index, "entree");
    errors_.check();
    if (!in_->isPortOpen()) throw MidiOutputError("le port ne s'ouvre pas");
  }
  void ignore_system_messages() override { in_->ignoreTypes(true, true, true); }
  bool take(std::vector<unsigned char>& message) override {
    in_->getMessage(&message);
    return !message.empty();
  }
  void close() override {
    try {
      in_->closePort();
    } catch (...) {
    }
  }

 private:
  ErrorSlot errors_;
  std::unique_ptr<RtMidiIn> in_;
};

}  // namespace

MidiApi resolve_midi_api(MidiApi api) {
  if (api != MidiApi::AUTO) return api;
  static const MidiApi chosen = [] {
    const bool seq = access("/dev/snd/seq", R_OK | W_OK) == 0;
    spdlog::info("[MIDI] ports MIDI par {}", seq ? "le séquenceur ALSA" : "JACK");
    return seq ? MidiApi::ALSA : MidiApi::JACK;
  }();
  return chosen;
}

bool midi_available(MidiApi api) {
  std::vector<RtMidi::Api> apis;
  RtMidi::getCompiledApi(apis);
  for (RtMidi::Api a : apis) {
    if (a == rt_api(api)) return true;
  }
  return false;
}

std::vector<std::string> list_input_ports(MidiApi api) {
  if (!midi_available(api)) return {};
  return list_ports<RtMidiIn>(api);
}

std::unique_ptr<MidiInputPort> make_rtmidi_input(MidiApi api, unsigned queue_size) {
  return std::make_unique<RtMidiInputPort>(rt_api(api), queue_size);
}

RtMidiOutputs::RtMidiOutputs(MidiApi api) : api_(api) {}

bool RtMidiOutputs::available() const { return midi_available(api_); }

std::vector<std::string> RtMidiOutputs::ports() {
  if (!available()) return {};
  return list_ports<RtMidiOut>(api_);
}

std::shared_ptr<MidiOutput> RtMidiOutputs::open(const std::string& port_name) {
  return std::make_shared<RtMidiLocalOutput>(rt_api(api_), port_name);
}

}  // namespace tvx
