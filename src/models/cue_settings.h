// What creating a cue reads of the machine settings. The settings object of the
// process implements it and installs itself at start.
#pragma once

#include <string>

namespace tvx {

class CueSettings {
 public:
  virtual ~CueSettings() = default;
  // Id of the first projection surface; empty when none is configured. May throw
  // when the settings cannot be read.
  virtual std::string first_surface_id() const = 0;
};

// GUI thread, at start: the source create_cue consults (null: no surface).
// The object must outlive every later create_cue.
void install_cue_settings(const CueSettings* settings);
const CueSettings* installed_cue_settings();

}  // namespace tvx
