// A log that mixes both paths (handlers run by apply_op, changes made in place and
// published by record_op) replays through apply_op into the same document.
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bus/ops.h"
#include "ops_fixture.h"

namespace tvx::testing {
namespace {

// One side of the collaboration: a project, its engine and its bus. The owner's
// hook puts a replaced list in the map as the main window does.
struct Side {
  Side() {
    project.cuelists = CueListMap{};
    project.cuelists.set("main", list_of("a G[b c H[e]] d f"));
    project.cuelists.set("side", list_of("s1 S[s2 s3] s4", "Side"));
    project.cuelists.set("third", list_of("t1", "Third"));
    bus.set_context(*project.cuelists.find("main"), &engine, &project.cuelists, "main");
    replaced_hook = bus.set_on_cuelist_replaced([this](const CueListPtr& list) { project.cuelists.set("main", list); });
  }

  Project project;
  FakeTransport engine;
  OpBus bus;
  Subscription replaced_hook;
};

std::vector<CuePtr> all_cues(const CueVector& cues) {
  std::vector<CuePtr> out;
  auto walk = [&](auto& self, const CueVector& level) -> void {
    for (const CuePtr& cue : level) {
      out.push_back(cue);
      if (const CueVector* children = children_of(*cue)) self(self, *children);
    }
  };
  walk(walk, cues);
  return out;
}

class Script {
 public:
  explicit Script(Side& side) : side_(side) {}

  // One random step; what it does may be refused, which the log does not show.
  void step() {
    OpBus& bus = side_.bus;
    CueList& shown = *bus.cuelist();
    switch (pick(16)) {
      case 0:
        bus.add_cue(new_cue(), maybe_index(shown.cues.size()));
        break;
      case 1: {  // an add record, at times with an id the project already has
        const CuePtr cue = pick(4) == 0 && !shown.cues.empty() ? leaf(any_cue(shown)->id) : new_cue();
        bus.apply_op({{"type", "add_cue"}, {"cue", cue->to_dict()}, {"index", index_json(shown.cues.size())}});
        break;
      }
      case 2:
        bus.remove_cues({any_id(shown), pick(2) ? any_id(shown) : "nobody"});
        break;
      case 3:
        if (CuePtr cue = any_cue(shown)) {  // the inspector edits in place, then records
          cue->name = "edit " + std::to_string(counter_++);
          cue->notes = pick(2) ? "note" : "";
          cue->armed = pick(5) != 0;
          bus.update_cue(*cue);
        }
        break;
      case 4:
        if (CuePtr cue = any_cue(shown)) {
          Json data = cue->to_dict();
          data["name"] = "remote " + std::to_string(counter_++);
          if (data.contains("mode")) data["mode"] = pick(2) ? "playlist" : "simultaneous";
          bus.apply_op({{"type", "update_cue"}, {"cue_id", cue->id}, {"data", data}});
        }
        break;
      case 5:
        bus.set_playhead(static_cast<int>(pick(shown.cues.size() + 5)) - 2);
        break;
      case 6:
        reorder_in_place(shown);
        bus.record_reorder();
        break;
      case 7: {  // an assistant's order: part of the list, shuffled
        Json order = capture_order(shown);
        std::shuffle(order.begin(), order.end(), rng_);
        if (!order.empty() && pick(2)) order.erase(order.begin());
        bus.apply_op({{"type", "reorder"}, {"order", order}});
        break;
      }
      case 8:
        bus.create_cuelist(pick(3) ? "list" + std::to_string(counter_++) : any_list(), "New");
        break;
      case 9:
        bus.rename_cuelist(any_list(), "Renamed " + std::to_string(counter_++));
        break;
      case 10:
        if (pick(3) == 0) bus.delete_cuelist(any_list());
        break;
      case 11: {
        const std::string src = any_list();
        const std::string dst = any_list();
        const CueListPtr* source = side_.project.cuelists.find(src);
        const CueListPtr* destination = side_.project.cuelists.find(dst);
        if (!source || !destination) break;
        const CuePtr cue = any_cue(**source);
        const CuePtr target = any_cue(**destination);
        bus.move_cue_cross_list(cue ? cue->id : "nobody", src, dst,
                                pick(2) && target ? std::optional<std::string>(target->id) : std::nullopt,
                                maybe_index((*destination)->cues.size()));
        break;
      }
      case 12: {
        const std::string_view type = TRANSPORT_OPS[pick(TRANSPORT_OPS.size())];
        const CueListPtr* other = side_.project.cuelists.find(any_list());
        const CuePtr cue = pick(2) ? any_cue(shown) : other ? any_cue(**other) : nullptr;
        bus.transport(type, cue ? cue->id : "");
        break;
      }
      case 13: {  // a new project or an undo: the owner replaces the list, then records
        auto list = std::make_shared<CueList>(CueList::from_dict(shown.to_dict()));
        list->name = "Undo " + std::to_string(counter_++);
        if (!list->cues.empty() && pick(2)) list->cues.pop_back();
        side_.project.cuelists.set("main", list);
        bus.set_context(list);
        bus.record_replace_cuelist();
        break;
      }
      case 14: {  // grouping from the table, at times with a nested or missing id
        std::vector<std::string> ids;
        for (const CuePtr& cue : shown.cues) {
          if (pick(2)) ids.push_back(cue->id);
        }
        if (pick(5) == 0) ids.push_back(any_id(shown));
        bus.group_cues(group("g" + std::to_string(counter_++)), ids);
        break;
      }
      default: {  // a resync from a snapshot
        Json record = shown.to_dict();
        record["name"] = "Resync " + std::to_string(counter_++);
        bus.apply_op({{"type", "replace_cuelist"}, {"cuelist", record}});
        break;
      }
    }
  }

 private:
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  CuePtr new_cue() {
    const std::string id = "k" + std::to_string(counter_++);
    if (pick(4) == 0) return group(id, {leaf(id + "a"), leaf(id + "b")});
    return leaf(pick(6) == 0 ? "~" + id : id);
  }

  CuePtr any_cue(const CueList& list) {
    const std::vector<CuePtr> cues = all_cues(list.cues);
    return cues.empty() ? nullptr : cues[pick(cues.size())];
  }
  std::string any_id(const CueList& list) {
    const CuePtr cue = any_cue(list);
    return cue ? cue->id : "nobody";
  }
  std::string any_list() {
    std::vector<std::string> ids{"gone"};
    for (const auto& [id, list] : side_.project.cuelists) ids.push_back(id);
    return ids[pick(ids.size())];
  }

  std::optional<int> maybe_index(std::size_t size) {
    if (pick(3) == 0) return std::nullopt;
    return static_cast<int>(pick(size + 4)) - 2;
  }
  Json index_json(std::size_t size) {
    const std::optional<int> index = maybe_index(size);
    return index ? Json(*index) : Json(nullptr);
  }

  // The cue table's drag and drop: top-level cues shuffled, and one dropped into a group.
  void reorder_in_place(CueList& list) {
    if (list.cues.empty()) return;
    std::shuffle(list.cues.begin(), list.cues.end(), rng_);
    auto group_it = std::find_if(list.cues.begin(), list.cues.end(),
                                 [](const CuePtr& cue) { return cue->cue_type == CueType::GROUP; });
    const auto moved = list.cues.begin() + static_cast<std::ptrdiff_t>(pick(list.cues.size()));
    if (group_it != list.cues.end() && moved != group_it) {
      const CuePtr cue = *moved;
      const CuePtr target = *group_it;
      list.cues.erase(moved);
      static_cast<GroupCue&>(*target).children.push_back(cue);
    }
    // What the table does after a drop, as the reorder handler does.
    list._renumber();
    list._playhead_index = std::min(list._playhead_index, static_cast<int>(list.cues.size()));
    list.normalize_playhead();
  }

  Side& side_;
  std::mt19937 rng_{20250611};
  int counter_ = 0;
};

TEST(OpBusReplay, MixedLogRebuildsTheSameDocument) {
  Side host;
  Script script(host);
  for (int i = 0; i < 1500; ++i) script.step();
  ASSERT_GT(host.bus.revision(), 700);  // most steps published something
  ASSERT_EQ(static_cast<std::size_t>(host.bus.revision()), host.bus.log().size());
  std::set<std::string> types;
  for (const Json& op : host.bus.log()) types.insert(op["type"].get<std::string>());
  for (std::string_view type : ALL_OPS) EXPECT_TRUE(types.contains(std::string(type))) << type;

  Side replica;
  for (const Json& op : host.bus.log()) {
    ASSERT_TRUE(replica.bus.apply_op(op, true)) << op.dump();
  }
  EXPECT_EQ(replica.bus.snapshot().dump(), host.bus.snapshot().dump());
  EXPECT_EQ(replica.engine.calls, host.engine.calls);
  EXPECT_EQ(replica.bus.log(), host.bus.log());
}

}  // namespace
}  // namespace tvx::testing
