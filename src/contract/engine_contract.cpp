#include "contract/engine_contract.h"

namespace tvx {

PictureTarget::~PictureTarget() = default;
MediaEngine::~MediaEngine() = default;
CommandEngine::~CommandEngine() = default;
NetworkEngine::~NetworkEngine() = default;

std::shared_ptr<PictureTarget> MediaEngine::picture_target(const std::string&) { return nullptr; }

void MediaEngine::shutdown() { stop_all(0.0); }

}  // namespace tvx
