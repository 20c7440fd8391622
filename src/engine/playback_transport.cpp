/*
 * Defines the defaulted destructor out of line, in this translation unit.
 */
#include "engine/playback_transport.h"

namespace tvx {

PlaybackTransport::~PlaybackTransport() = default;

}  // namespace tvx
