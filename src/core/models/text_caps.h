// The bounds of a cue's texts besides its number, name and notes (cue.h): one each,
// held by every reader of cue records as CappedText holds it (a show file's reading
// keeps the bounded start and says so, every other reading refuses), by the import,
// and by the inspector's fields. Far above any real value: they bound what a hostile
// file, peer or tool can make the window hold, draw and log.
#pragma once

#include <cstddef>

#include "core/models/record.h"

namespace tvx {

// A media path holds at most the system's limit (PATH_MAX, 4096 bytes with its NUL):
// nothing longer names a file.
inline constexpr std::size_t MAX_PATH_BYTES = 4095;
// An OSC message: its address, each of its text arguments, how many arguments.
inline constexpr std::size_t MAX_OSC_ADDRESS_CHARS = 1024;
inline constexpr std::size_t MAX_OSC_TEXT_CHARS = 4096;
inline constexpr std::size_t MAX_OSC_ARGS = 256;
// The messages of one MIDI cue (a SysEx each at most MAX_MESSAGE_BYTES of hex text).
inline constexpr std::size_t MAX_MIDI_MESSAGES = 256;
// A device's fields: a host (a DNS name holds 253 characters), a web address, an id, a
// command or a name of the machine's, an HTTP header's name or value and how many,
// and a message or body sent as it is (bytes, as on the wire; the device pages refuse
// less than that: a datagram's 65,507, an MQTT message's 65,535).
inline constexpr std::size_t MAX_HOST_CHARS = 255;
inline constexpr std::size_t MAX_URL_CHARS = 8192;
inline constexpr std::size_t MAX_SHORT_TEXT_CHARS = 256;
inline constexpr std::size_t MAX_HEADER_CHARS = 8192;
inline constexpr std::size_t MAX_HEADERS = 100;
// An MQTT topic: the protocol's own limit, in bytes.
inline constexpr std::size_t MAX_TOPIC_BYTES = 65'535;
inline constexpr std::size_t MAX_MESSAGE_BYTES = 64 * 1024;

inline constexpr CappedText PATH_TEXT{MAX_PATH_BYTES, CapUnit::Bytes};
inline constexpr CappedText SHORT_TEXT{MAX_SHORT_TEXT_CHARS};
inline constexpr CappedText HOST_TEXT{MAX_HOST_CHARS};
inline constexpr CappedText URL_TEXT{MAX_URL_CHARS};
inline constexpr CappedText MESSAGE_TEXT{MAX_MESSAGE_BYTES, CapUnit::Bytes};
inline constexpr CappedText OSC_ADDRESS_TEXT{MAX_OSC_ADDRESS_CHARS};
inline constexpr CappedText OSC_TEXT{MAX_OSC_TEXT_CHARS};
inline constexpr CappedText HEADER_TEXT{MAX_HEADER_CHARS};
inline constexpr CappedText TOPIC_TEXT{MAX_TOPIC_BYTES, CapUnit::Bytes};

}  // namespace tvx
