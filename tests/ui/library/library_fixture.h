// Two lists of a real show ("main", shown, and "other") as shapes, the records the show
// published over them, and a library panel attached to the show, with scripted
// prompts and a scripted name dialog.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include <QString>
#include <gtest/gtest.h>

#include "support/cue_shapes.h"
#include "support/scripted_prompts.h"
#include "session/show_records.h"
#include "support/session_show.h"
#include "ui/library/cuelist_library.h"
#include "ui/library/library_moves.h"

namespace tvx::ui {

struct LibraryShow {
  explicit LibraryShow(const std::string& main_shape = "a b G[c d] e", const std::string& other_shape = "x y")
      : cuelists(show->project().cuelists), published(show->records()) {
    show.fill(main_shape, "Principale");
    show.add_list("other", other_shape, "Rappels");
  }
  CueListPtr list(const std::string& id) const { return *cuelists.find(id); }
  std::string shape(const std::string& id) const { return testing::shape_of(list(id)->cues); }
  int records(const std::string& type) const {
    int count = 0;
    for (const Json& op : published.log()) count += op.value("type", std::string()) == type ? 1 : 0;
    return count;
  }
  CuePtr cue(const std::string& id) const { return find_cue_in(cuelists, id); }

  tvx::testing::SessionShow show;
  CueListMap& cuelists;  // the show's
  ShowRecords& published;  // the show's records
};

struct LibraryPanelHarness : LibraryShow {
  explicit LibraryPanelHarness(const std::string& main_shape = "a b G[c d] e", const std::string& other_shape = "x y")
      : LibraryShow(main_shape, other_shape), panel(&cuelists, "main", prompts) {
    panel.attach(*show);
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
