// Qt's vectorised image fills can return with the upper halves of the processor's
// vector registers in use; the plain vector code that follows on the same thread (the
// maths library's sin, cos and atan2) then runs several times slower until something
// clears them. A piece rebuild right after the renderer filled its buffer paid that
// on every corner, so the rebuilds clear the state before they start.
#pragma once

namespace tvx {

// Cheap (one instruction where the processor has the extension, nothing elsewhere).
void clear_vector_upper_state() noexcept;

}  // namespace tvx
