// Cue trees written as short shapes ("a G[b c] d") and a playback transport that
// records its calls, for the tests of the bus and of the cue table.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "contract/playback_transport.h"
#include "core/models/cue_control.h"
#include "core/project.h"

namespace tvx::testing {

class FakeTransport : public PlaybackTransport {
 public:
  std::vector<std::string> calls;  // "go", "stop_cue b", ...
  CuePtr started;                  // the object go_cue received
  bool fail = false;

  void go() override { note("go"); }
  void stop_all() override { note("stop_all"); }
  void pause_all() override { note("pause_all"); }
  void resume_all() override { note("resume_all"); }
  void toggle_pause_all() override { note("toggle_pause_all"); }
  void go_cue(const CuePtr& cue) override {
    note("go_cue " + cue->id);
    started = cue;
  }
  void stop_cue(const std::string& id) override { note("stop_cue " + id); }
  void pause_cue(const std::string& id) override { note("pause_cue " + id); }
  void resume_cue(const std::string& id) override { note("resume_cue " + id); }

 private:
  void note(std::string call) {
    if (fail) throw std::runtime_error("moteur indisponible");
    calls.push_back(std::move(call));
  }
};

// A text cue, or a separator when the id starts with "~".
inline CuePtr leaf(const std::string& id) {
  Json record = {{"cue_type", id.starts_with("~") ? "Separator" : "Text"}, {"id", id}, {"name", "cue " + id}};
  return Cue::from_dict(record);
}

inline std::shared_ptr<GroupCue> group(const std::string& id, CueVector children = {}) {
  auto cue = std::static_pointer_cast<GroupCue>(Cue::from_dict(Json{{"cue_type", "Group"}, {"id", id}}));
  cue->children = std::move(children);
  return cue;
}

// "a G[b c] d": ids separated by blanks; an id followed by [...] is a group.
inline CueVector cues_of(const std::string& shape) {
  std::size_t at = 0;
  auto parse = [&](auto& self) -> CueVector {
    CueVector cues;
    while (at < shape.size()) {
      if (shape[at] == ' ') {
        ++at;
      } else if (shape[at] == ']') {
        ++at;
        return cues;
      } else {
        const std::size_t end = shape.find_first_of(" []", at);
        const std::string id = shape.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? shape.size() : end;
        if (at < shape.size() && shape[at] == '[') {
          ++at;
          cues.push_back(group(id, self(self)));
        } else {
          cues.push_back(leaf(id));
        }
      }
    }
    return cues;
  };
  return parse(parse);
}

// The inverse: the shape of a tree ("G[]" for an empty group).
inline std::string shape_of(const CueVector& cues) {
  std::string shape;
  for (const CuePtr& cue : cues) {
    if (!shape.empty()) shape += ' ';
    shape += cue->id;
    if (const CueVector* children = children_of(*cue)) shape += "[" + shape_of(*children) + "]";
  }
  return shape;
}

inline CueListPtr list_of(const std::string& shape, const std::string& name = "Main Cue List") {
  auto list = std::make_shared<CueList>();
  list->name = name;
  list->cues = cues_of(shape);
  list->_renumber();
  return list;
}

}  // namespace tvx::testing
