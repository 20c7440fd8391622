// The one hub of the machine's MIDI inputs: it alone opens the operator's controllers
// and hands their messages to the shortcuts, to MIDI learn and to the output console.
// It has no thread or timer of its own: the main window's GUI timers call `lire` (and
// `distribuer` for each message) every 5 ms while a port is open, and
// `verifier_branchements` every 3 s.
//
// Threads: every operation runs on the GUI thread; RtMidi queues what it receives per
// open port on its own threads, and `lire` only takes from those queues.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "midi/rtmidi_ports.h"

namespace tvx {

// One input port of the MIDI library, as the hub uses it.
class MidiInputPort {
 public:
  virtual ~MidiInputPort() = default;
  // Opens the port listed at `index` under `name`; throws on failure (and when the
  // port at that place is no longer the one named).
  virtual void open(unsigned index, const std::string& name) = 0;
  // System exclusive, timing clock and active sensing are dropped by the port.
  virtual void ignore_system_messages() = 0;
  // Takes the oldest queued message into `message` (its capacity reused); false when
  // none is queued. Never waits.
  virtual bool take(std::vector<unsigned char>& message) = 0;
  virtual void close() = 0;
};

// One message read by `lire`: at most three bytes (system exclusive never comes in)
// and the stable name of the device it came from.
struct HubMessage {
  std::array<std::uint8_t, 3> bytes{};
  std::uint8_t size = 0;
  std::shared_ptr<const std::string> device;

  std::span<const std::uint8_t> data() const { return {bytes.data(), size}; }
  const std::string& dev() const { return *device; }
};

// A listener takes (message bytes, stable device name) and returns true when it has
// consumed the message.
using MidiListener = std::function<bool(std::span<const std::uint8_t>, const std::string&)>;

// Who a listener is: the same owner and slot offered twice is the same listener.
struct ListenerId {
  const void* owner = nullptr;
  int slot = 0;
  friend bool operator==(const ListenerId&, const ListenerId&) = default;
};

// The record that MIDI shortcuts store and compare.
struct DecodedMidiMessage {
  std::string type;  // "cc", "note" or "note_off"
  int channel = 1;   // 1 to 16
  int number = 0;
  int value = 0;     // always 0 for "note_off"
  friend bool operator==(const DecodedMidiMessage&, const DecodedMidiMessage&) = default;
};

// The device's stable name: the port name trimmed and without the number the library
// appends on the platform ("win..." or "linux..."; empty: the running one).
std::string nom_peripherique(std::string_view port, std::string_view plateforme = {});

// Control change, note on and note off; nothing for every other message.
std::optional<DecodedMidiMessage> decode_msg(std::span<const std::uint8_t> data);

class HubMidi {
 public:
  static constexpr std::size_t MAX_PAR_LECTURE = 512;
  // Messages each port's queue keeps between two reads.
  static constexpr unsigned QUEUE_SIZE = 4096;

  explicit HubMidi(MidiApi api = MidiApi::AUTO);
  ~HubMidi();
  HubMidi(const HubMidi&) = delete;
  HubMidi& operator=(const HubMidi&) = delete;

  // The current list of input port names; throws when it cannot be read.
  std::function<std::vector<std::string>()> lister;
  // Makes a new, unopened input port; empty: an RtMidi input.
  std::function<std::unique_ptr<MidiInputPort>()> fabrique;

  // Closes every port, then opens those of the chosen devices (every port when no
  // entry is chosen). Entries are stable names or whole port names; "" is a free slot.
  void ouvrir(const std::vector<std::string>& choisis = {});
  void fermer();
  // True when the list of ports changed and the ports were reopened.
  bool verifier_branchements();
  // Up to MAX_PAR_LECTURE messages of each port, port by port, oldest first. Never
  // waits; allocates nothing once the ports are open. Valid until the next call.
  const std::vector<HubMessage>& lire();
  // Passes one message to the listeners, in order, until one consumes it.
  bool distribuer(std::span<const std::uint8_t> data, const std::string& dev);
  // Adding a listener already registered (same id) does nothing. Either may be called
  // from inside a listener: the message being distributed keeps its visitors.
  void ajouter_ecouteur(ListenerId id, MidiListener fn);
  void retirer_ecouteur(ListenerId id);
  std::vector<std::string> peripheriques_ouverts() const;

 private:
  struct Port {
    std::unique_ptr<MidiInputPort> port;
    std::string name;
    std::shared_ptr<const std::string> stable;
  };
  struct Listener {
    ListenerId id;
    MidiListener fn;
  };

  std::unique_ptr<MidiInputPort> _nouveau();

  MidiApi api_;
  std::vector<Port> _ports;
  std::vector<std::string> _liste;
  std::vector<std::string> _choisis;
  std::shared_ptr<const std::vector<Listener>> _ecouteurs;
  std::vector<HubMessage> last_read_;
  std::vector<unsigned char> scratch_;
};

// The listener of one owner, removed when the handle goes.
class HubListener {
 public:
  HubListener(HubMidi& hub, ListenerId id, MidiListener fn) : hub_(hub), id_(id) {
    hub_.ajouter_ecouteur(id_, std::move(fn));
  }
  ~HubListener() { hub_.retirer_ecouteur(id_); }
  HubListener(const HubListener&) = delete;
  HubListener& operator=(const HubListener&) = delete;

 private:
  HubMidi& hub_;
  ListenerId id_;
};

// The process's one hub, made at first use; it opens nothing until `ouvrir`.
HubMidi& HUB();

}  // namespace tvx
