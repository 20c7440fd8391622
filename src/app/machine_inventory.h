// What the collaboration host lists of this machine, wired as the program runs it: the
// application's screens, and the sound devices as the audio engine opens them (a JACK
// server's, then PortAudio's, with the engine's device indexes).
#pragma once

#include <memory>

#include "core/models/json_values.h"

namespace tvx {

class AudioBackend;

// GUI thread: the application's screens in Qt's order, {"index", "name", "w", "h"}.
Json application_screens();

// Installs the screen provider and a device back-end of its own into the inventory
// for its lifetime; made and destroyed on the GUI thread, with the application object
// alive. The back-end starts nothing before the first listing.
class MachineInventory {
 public:
  MachineInventory();
  // A given back-end (tests): kept alive and listed from while installed.
  explicit MachineInventory(std::shared_ptr<AudioBackend> backend);
  ~MachineInventory();
  MachineInventory(const MachineInventory&) = delete;
  MachineInventory& operator=(const MachineInventory&) = delete;

 private:
  std::shared_ptr<AudioBackend> backend_;
};

}  // namespace tvx
