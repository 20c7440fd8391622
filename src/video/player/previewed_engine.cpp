/*
 * Gives the PreviewedEngine interface its out-of-line destructor.
 */
#include "video/player/previewed_engine.h"

namespace tvx {

PreviewedEngine::~PreviewedEngine() = default;

}  // namespace tvx
