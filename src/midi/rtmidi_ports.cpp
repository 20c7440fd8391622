#include "midi/rtmidi_ports.h"

#include <unistd.h>

#include <RtMidi.h>

#include <algorithm>
#include <mutex>

#include "core/logging.h"
#include "jack/jack_link.h"
#include "midi/jack_midi_ports.h"
#include "midi/midi_input_hub.h"

namespace tvx {
namespace {

constexpr const char* CLIENT_NAME = "Torvaline";
constexpr RtMidi::Api ALSA_API = RtMidi::LINUX_ALSA;

bool on_jack(MidiApi api) { return resolve_midi_api(api) == MidiApi::JACK; }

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

// One ALSA listing client per direction, kept for the process (an ALSA sequencer
// client runs nothing between two listings).
template <class Client>
std::vector<std::string> list_ports() {
  static std::mutex mutex;
  static Client* client = nullptr;
  static ErrorSlot* errors = nullptr;
  std::lock_guard lock(mutex);
  try {
    if (!client) {
      client = new Client(ALSA_API, std::string(CLIENT_NAME) + " liste");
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
  explicit RtMidiLocalOutput(const std::string& port_name) {
    try {
      out_ = std::make_unique<RtMidiOut>(ALSA_API, CLIENT_NAME);
      out_->setErrorCallback(&ErrorSlot::record, &errors_);
      std::vector<std::string> listed;
      const unsigned count = out_->getPortCount();
      for (unsigned i = 0; i < count; ++i) listed.push_back(out_->getPortName(i));
      name_ = match_port(listed, port_name);
      for (unsigned i = 0; i < listed.size() && !name_.empty(); ++i) {
        if (listed[i] != name_) continue;
        out_->openPort(i, "sortie");
        errors_.check();
        if (!out_->isPortOpen()) throw MidiOutputError("le port ne s'ouvre pas");
        return;
      }
      errors_.check();
    } catch (const RtMidiError& e) {
      throw MidiOutputError(e.getMessage());
    }
    // Never a virtual port in its place: it would report success with nothing connected.
    throw MidiOutputError("port absent de la liste des sorties MIDI");
  }

  // The port it was opened on is still listed (a device unplugged takes its
  // subscription with it).
  bool connected() const override {
    const auto listed = list_ports<RtMidiOut>();
    return std::find(listed.begin(), listed.end(), name_) != listed.end();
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
  std::string name_;  // the listed port it opened
  std::mutex mutex_;
  ErrorSlot errors_;
  std::unique_ptr<RtMidiOut> out_;
};

class RtMidiInputPort : public MidiInputPort {
 public:
  explicit RtMidiInputPort(unsigned queue_size) {
    try {
      in_ = std::make_unique<RtMidiIn>(ALSA_API, CLIENT_NAME, queue_size);
      in_->setErrorCallback(&ErrorSlot::record, &errors_);
    } catch (const RtMidiError& e) {
      throw MidiOutputError(e.getMessage());
    }
  }
  void open(unsigned index, const std::string& name) override {
    // The hub's list was read by another client: the port must still be there.
    if (index >= in_->getPortCount() || in_->getPortName(index) != name) {
      throw MidiOutputError("port absent de la liste des entrées MIDI");
    }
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
  if (on_jack(api)) return true;  // libjack is linked: the link answers whether a server runs
  std::vector<RtMidi::Api> apis;
  RtMidi::getCompiledApi(apis);
  return std::find(apis.begin(), apis.end(), ALSA_API) != apis.end();
}

std::vector<std::string> list_input_ports(MidiApi api) {
  if (!midi_available(api)) return {};
  if (on_jack(api)) return jack_midi_sources(jack::Link::instance());
  // The program's own ALSA clients carry its name: their ports are never inputs.
  std::vector<std::string> names = list_ports<RtMidiIn>();
  const std::string own = std::string(CLIENT_NAME) + ":";
  std::erase_if(names, [&](const std::string& name) { return name.rfind(own, 0) == 0; });
  return names;
}

std::unique_ptr<MidiInputPort> make_midi_input(MidiApi api, unsigned queue_size) {
  if (on_jack(api)) return make_jack_midi_input(jack::Link::instance(), queue_size);
  return std::make_unique<RtMidiInputPort>(queue_size);
}

std::shared_ptr<MidiOutputProvider> make_midi_outputs(MidiApi api) {
  if (on_jack(api)) return std::make_shared<JackMidiOutputs>(jack::Link::instance());
  return std::make_shared<RtMidiOutputs>();
}

bool RtMidiOutputs::available() const { return midi_available(MidiApi::ALSA); }

std::vector<std::string> RtMidiOutputs::ports() {
  if (!available()) return {};
  return list_ports<RtMidiOut>();
}

std::shared_ptr<MidiOutput> RtMidiOutputs::open(const std::string& port_name) {
  return std::make_shared<RtMidiLocalOutput>(port_name);
}

}  // namespace tvx
