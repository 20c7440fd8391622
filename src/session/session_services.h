// What the open show uses from outside: the program gives the real services, tests
// give engines on the offline audio device and scripted prompts.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "contract/engine_contract.h"
#include "core/models/cue.h"
#include "playback/playback_engine.h"

namespace tvx {

namespace media_info {
struct HeaderReading;
}

class AssistantServerInterface;
class OscServer;
class Settings;
class ShowPrompts;
class ShowSession;

struct SessionServices {
  SessionServices(ShowPrompts& prompts_, Settings& settings_) : prompts(prompts_), settings(settings_) {}

  ShowPrompts& prompts;
  Settings& settings;
  // The engines of each new playback engine; empty: an engine without engines.
  std::function<EngineSet()> make_engines;
  PlaybackTiming timing = {};
  // The incoming OSC server; empty: the real one, stopped.
  std::function<std::unique_ptr<OscServer>()> make_osc_server;
  // The assistant server, whose tools act on the session that makes it; empty while
  // that server is not part of the program.
  std::function<std::unique_ptr<AssistantServerInterface>(ShowSession&)> make_assistant_server;
  // Icon and logo folder (the bundle's folder icon).
  std::filesystem::path assets;
  // Reads one media file's header for its length and verdict (called on the probing
  // thread); empty: the program's reader.
  std::function<media_info::HeaderReading(const std::string& path, CueType kind)> read_media_header;
};

}  // namespace tvx
