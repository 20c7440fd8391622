// Shared pieces of the bus tests: a bus pointed at a small project whose
// publications are counted (cue shapes and the recording transport are in
// support/cue_shapes.h).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bus/ops.h"
#include "contract/playback_transport.h"
#include "core/models/cue_control.h"
#include "core/project.h"
#include "support/cue_shapes.h"

namespace tvx::testing {

struct Published {
  Json op;
  qint64 revision;
};

// A bus on a project of two lists, "main" (shown) and "b", with a recording engine.
class BusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    QObject::connect(&bus, &OpBus::op_applied, [this](const Json& op, qint64 revision) {
      published.push_back({op, revision});
    });
  }

  // The two lists anew, the bus pointed at them; the bus's revision and log go on.
  void reset() {
    project.cuelists = CueListMap{};
    project.cuelists.set("main", list_of("a G[b c] d"));
    project.cuelists.set("b", list_of("x H[y] z", "Second"));
    bus.set_context(main(), &engine, &project.cuelists, "main");
  }

  CueListPtr main() const { return *project.cuelists.find("main"); }
  CueListPtr list(const std::string& id) const {
    const CueListPtr* found = project.cuelists.find(id);
    return found ? *found : nullptr;
  }
  CuePtr cue(const std::string& id) const { return bus.cuelist()->get_by_id(id); }

  // The document alone, without the revision: what a refused record must not touch.
  Json document() const {
    Json state = bus.snapshot();
    state.erase("revision");
    return state;
  }

  Project project;
  FakeTransport engine;
  OpBus bus;
  std::vector<Published> published;
};

}  // namespace tvx::testing
