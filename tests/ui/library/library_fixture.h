// Two lists of a show ("main" and "other") as shapes, the real operation bus over
// them, and a library panel with scripted prompts and a scripted name dialog.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include <QString>
#include <gtest/gtest.h>

#include "bus/ops.h"
#include "support/cue_shapes.h"
#include "support/scripted_prompts.h"
#include "ui/library/cuelist_library.h"
#include "ui/library/library_moves.h"

namespace tvx::ui {

struct LibraryShow {
  explicit LibraryShow(const std::string& main_shape = "a b G[c d] e", const std::string& other_shape = "x y") {
    cuelists.set("main", testing::list_of(main_shape, "Principale"));
    cuelists.set("other", testing::list_of(other_shape, "Rappels"));
    bus.set_context(list("main"), nullptr, &cuelists, std::string("main"));
  }
  CueListPtr list(const std::string& id) const { return *cuelists.find(id); }
  std::string shape(const std::string& id) const { return testing::shape_of(list(id)->cues); }
  int records(const std::string& type) const {
    int count = 0;
    for (const Json& op : bus.log()) count += op.value("type", std::string()) == type ? 1 : 0;
    return count;
  }
  CuePtr cue(const std::string& id) const { return find_cue_in(cuelists, id); }

  CueListMap cuelists;
  OpBus bus;
};

struct LibraryPanelHarness : LibraryShow {
  explicit LibraryPanelHarness(const std::string& main_shape = "a b G[c d] e", const std::string& other_shape = "x y")
      : LibraryShow(main_shape, other_shape), panel(&cuelists, "main", prompts) {
    panel.op_bus = &bus;
    panel.ask_text = [this](const QString&, const QString&, const QString& text) -> std::optional<QString> {
      asked_with.push_back(text);
      if (names.empty()) return std::nullopt;
      QString name = names.front();
      names.pop_front();
      return name;
    };
    panel.resize(220, 480);
  }
  test::ScriptedPrompts prompts;
  CueListLibraryWidget panel;
  std::deque<QString> names;  // answers of the name dialog; spent: cancelled
  std::vector<QString> asked_with;
};

}  // namespace tvx::ui
