// Where a MIDI cue's messages leave: a local port or a console reached over TCP, both
// through the same two operations, and the provider of local ports.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {

// A message that was not written (a refused write, a closed port, a lost connection).
class MidiOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A write that cannot be made now for a reason that opening the port again would not
// mend (its sound server is stalled, its queue is full): the cue fails, the port stays.
class MidiOutputBusy : public MidiOutputError {
 public:
  using MidiOutputError::MidiOutputError;
};

class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  // Any thread: writes one message whole, or throws MidiOutputError. Calls on one
  // output are serialised by the output itself.
  virtual void send_message(std::span<const std::uint8_t> payload) = 0;
  // Any thread: closes the output; waits for a write in progress. Never throws.
  virtual void close_port() = 0;
  // Any thread: whether what it writes still reaches its port. False once the port
  // went away (unplugged, its server restarted): the output is opened again.
  virtual bool connected() const { return true; }
  // Whether a write only queues the bytes (the sound server's port takes them at its
  // next cycle), so that it may be made on a thread that must never wait.
  virtual bool never_blocks() const { return false; }
};

// The machine's local MIDI output ports.
class MidiOutputProvider {
 public:
  virtual ~MidiOutputProvider() = default;
  // Whether the MIDI library can be used at all.
  virtual bool available() const = 0;
  // The library's name, for log lines.
  virtual std::string library_name() const { return "RtMidi"; }
  // Any thread: the names of the output ports, in the library's order; empty on failure.
  virtual std::vector<std::string> ports() = 0;
  // Any thread: opens the listed port of that exact name. Throws MidiOutputError with
  // the reason when it is not listed or cannot be opened.
  virtual std::shared_ptr<MidiOutput> open(const std::string& port_name) = 0;
};

}  // namespace tvx
