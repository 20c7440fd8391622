// The raw messages of a MIDI cue as bytes: channel messages, NRPN, SysEx typed as
// hexadecimal text. Pure functions, callable from any thread.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/models/cue_messages.h"
#include "midi/midi_banks.h"

namespace tvx {

// A SysEx message typed as hexadecimal text: tokens separated by blanks, each one value
// with an optional 0x prefix ("F0 1FF F7" holds 1FF), or a whole message typed as one
// run of hex pairs ("F07E7F0601F7"). Values are not limited to a byte here. An empty
// or unreadable text gives an empty list.
std::vector<std::int64_t> parse_sysex(std::string_view hex_str);

// The payloads of one message record, each with its own status byte. Channel and data
// numbers keep their low bits. Throws ValueError for a SysEx that is empty, unreadable,
// not framed by F0 ... F7, holding a value above FF or a status byte (80 to FF)
// between its F0 and its F7.
std::vector<MidiBytes> encode_midi_message(const MidiMessage& msg);

}  // namespace tvx
