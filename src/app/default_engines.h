// The engines a playback engine gets in the program: what exists today is built here
// (the audio engine on the machine's sound devices, the video engine with its
// soundtracks through it, MIDI, OSC and the network devices); the other families'
// slots stay empty until their engines exist. The main window calls this on the GUI
// thread when it makes its playback engine.
#pragma once

#include <memory>

#include "contract/engine_contract.h"

namespace tvx {

class AudioBackend;

// The audio engine on the given device layer, or on the machine's devices (a JACK
// server's, then PortAudio's) when none is given.
EngineSet make_default_engines(std::shared_ptr<AudioBackend> backend = nullptr);

}  // namespace tvx
