/*
 * Gives the engine interfaces their out-of-line destructors and the neutral defaults that engines
 * inherit when they don't override them, and builds the lists of filled slots that the transport
 * walks. Each list shares ownership of its engines and leaves empty slots out, so callers need no
 * null check.
 */
#include "contract/engine_contract.h"

#include "contract/previewed_engine.h"

namespace tvx {

PictureTarget::~PictureTarget() = default;
MediaEngine::~MediaEngine() = default;
CommandEngine::~CommandEngine() = default;
NetworkEngine::~NetworkEngine() = default;
PreviewedEngine::~PreviewedEngine() = default;

std::shared_ptr<PictureTarget> MediaEngine::picture_target(const std::string&) { return nullptr; }

void MediaEngine::prepare(const CuePtr&, const CueSnapshot&) {}

void MediaEngine::update_geometry(const CuePtr&) {}

void MediaEngine::refresh(const CuePtr&) {}

// Goes through the virtual stop_all with no fade; an engine that keeps resources open must
// override this to release them.
void MediaEngine::shutdown() { stop_all(0.0); }

void MediaEngine::fade_out_sound(const std::string&, double) {}

PreviewedEngine* MediaEngine::previewed() { return nullptr; }

std::vector<MediaSlot> EngineSet::media() const {
  // Flags follow MediaSlot's field order: fades_itself, has_pictures, stops_each, has_resources.
  // Reordering those fields would silently change these rows.
  const MediaSlot slots[] = {
      {audio, true, false, false, true},    {video, false, true, false, true},     {image, false, true, false, true},
      {invideo, false, true, false, false}, {inaudio, false, false, false, false}, {text, false, false, true, false},
  };
  std::vector<MediaSlot> filled;
  for (const MediaSlot& slot : slots) {
    if (slot.engine) filled.push_back(slot);
  }
  return filled;
}

std::vector<std::shared_ptr<PausableEngine>> EngineSet::pausable() const {
  std::vector<std::shared_ptr<PausableEngine>> filled;
  // Both are converted to the common base because a braced list needs a single element type.
  for (std::shared_ptr<PausableEngine> engine :
       {std::shared_ptr<PausableEngine>(audio), std::shared_ptr<PausableEngine>(video)}) {
    if (engine) filled.push_back(std::move(engine));
  }
  return filled;
}

std::vector<std::shared_ptr<CommandEngine>> EngineSet::commands() const {
  std::vector<std::shared_ptr<CommandEngine>> filled;
  for (const auto& engine : {midi, osc}) {
    if (engine) filled.push_back(engine);
  }
  return filled;
}

}  // namespace tvx
