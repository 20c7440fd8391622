// Document and library records through the bus: what each handler makes of the
// shown list and of the project's lists. Refusals are in test_ops.cpp.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bus/ops.h"
#include "core/credential_mask.h"
#include "core/models/cue_devices.h"
#include "core/models/cue_media.h"
#include "ops_fixture.h"

namespace tvx::testing {
namespace {

Json add_record(const CuePtr& cue, Json index) {
  return {{"type", "add_cue"}, {"cue", cue->to_dict()}, {"index", std::move(index)}};
}

// ---------------------------------------------------------------- add_cue

TEST_F(BusTest, AddCueInsertsLikeAListInsertion) {
  const std::vector<std::pair<Json, std::string>> cases{
      {nullptr, "a G[b c] d n"}, {0, "n a G[b c] d"}, {1, "a n G[b c] d"},   {3, "a G[b c] d n"},
      {99, "a G[b c] d n"},      {-1, "a G[b c] n d"}, {-99, "n a G[b c] d"}, {Json::parse("1"), "a n G[b c] d"},
  };
  for (const auto& [index, shape] : cases) {
    main()->cues = cues_of("a G[b c] d");
    ASSERT_TRUE(bus.apply_op(add_record(leaf("n"), index))) << index;
    EXPECT_EQ(shape_of(main()->cues), shape) << index;
  }
  EXPECT_EQ(cue("n")->number, "_auto_2");  // numbered by its place
}

TEST_F(BusTest, AddCueRecordsTheInsertedObjectWithItsNumber) {
  const CuePtr fresh = leaf("n");
  ASSERT_TRUE(bus.add_cue(fresh, -1));
  EXPECT_EQ(cue("n"), fresh);
  const Json& op = bus.log().back();
  EXPECT_EQ(op.dump(), add_record(fresh, -1).dump());
  EXPECT_EQ(op["cue"]["number"], "_auto_3");

  // The record rebuilds the same list elsewhere.
  OpBus other;
  auto copy = list_of("a G[b c] d");
  other.set_context(copy);
  ASSERT_TRUE(other.apply_op(op));
  EXPECT_EQ(copy->to_dict(), main()->to_dict());
}

// Ids name cues everywhere (records, players, panels): a second cue with one is refused.
TEST_F(BusTest, AddCueRefusesAnIdAlreadyInTheProject) {
  const Json before = document();
  const std::vector<std::pair<const char*, CuePtr>> clashes{
      {"top-level id", leaf("a")},
      {"id inside a group", leaf("c")},
      {"id of another list", leaf("y")},
      {"child of the new group", group("N", {leaf("z")})},
      {"repeated inside the new group", group("N", {leaf("n"), leaf("n")})},
  };
  for (const auto& [label, fresh] : clashes) {
    EXPECT_FALSE(bus.add_cue(fresh)) << label;
    EXPECT_FALSE(bus.apply_op(add_record(fresh, nullptr))) << label;
  }
  EXPECT_EQ(document(), before);
  EXPECT_EQ(bus.revision(), 0);

  // Without a map the shown list alone is the project.
  OpBus single;
  single.set_context(main());
  EXPECT_FALSE(single.add_cue(leaf("b")));
  EXPECT_TRUE(single.add_cue(leaf("y")));

  OpBus unset;
  EXPECT_FALSE(unset.add_cue(leaf("n")));
}

// A cue added next to a child stays inside its group, on the client's echo as well.
TEST_F(BusTest, AddCueIntoAGroup) {
  const std::vector<std::pair<Json, std::string>> cases{
      {1, "a G[b n c] d"}, {nullptr, "a G[b c n] d"}, {99, "a G[b c n] d"}, {-5, "a G[n b c] d"}};
  for (const auto& [index, shape] : cases) {
    main()->cues = cues_of("a G[b c] d");
    Json op = add_record(leaf("n"), index);
    op["group_id"] = "G";
    ASSERT_TRUE(bus.apply_op(op)) << index;
    EXPECT_EQ(shape_of(main()->cues), shape) << index;
  }
  main()->cues = cues_of("a G[b c] d");
  const CuePtr fresh = leaf("n");
  ASSERT_TRUE(bus.add_cue(fresh, 1, "G"));
  EXPECT_EQ(bus.log().back()["group_id"], "G");
  EXPECT_EQ(cue("n"), fresh);

  // No such group (or a cue that is no group): refused, nothing added.
  const Json before = document();
  EXPECT_FALSE(bus.add_cue(leaf("m"), 0, "nowhere"));
  EXPECT_FALSE(bus.add_cue(leaf("m"), 0, "a"));
  EXPECT_EQ(document(), before);
}

// ---------------------------------------------------------------- group_cues

TEST_F(BusTest, GroupCuesWrapsTopLevelCuesInOneRecord) {
  main()->cues = cues_of("a G[b c] d e f");
  main()->_renumber();
  main()->set_playhead_index(3);  // on e
  const int before = static_cast<int>(bus.revision());
  ASSERT_TRUE(bus.group_cues(group("N"), {"e", "a", "G"}));
  EXPECT_EQ(shape_of(main()->cues), "N[a G[b c] e] d f");
  EXPECT_EQ(main()->playhead_index(), 0);  // e went into N: the playhead follows it
  EXPECT_EQ(bus.revision(), before + 1);
  const Json op = bus.log().back();
  EXPECT_EQ(op["type"], "group_cues");
  EXPECT_EQ(op["cue_ids"], Json({"e", "a", "G"}));

  // The record rebuilds the same list on another side.
  OpBus other;
  auto copy = list_of("a G[b c] d e f");
  copy->set_playhead_index(3);
  other.set_context(copy);
  ASSERT_TRUE(other.apply_op(op, true));
  EXPECT_EQ(copy->to_dict(), main()->to_dict());

  // A playhead on a cue that stays keeps that cue.
  main()->cues = cues_of("a b c d");
  main()->set_playhead_index(3);
  ASSERT_TRUE(bus.group_cues(group("M"), {"b", "c"}));
  EXPECT_EQ(shape_of(main()->cues), "a M[b c] d");
  EXPECT_EQ(main()->playhead_index(), 2);
}

TEST_F(BusTest, GroupCuesRefusesWithoutChangingAnything) {
  const Json before = document();
  const std::vector<std::tuple<const char*, CuePtr, std::vector<std::string>>> refused{
      {"nested cue", group("N"), {"a", "b"}},
      {"missing cue", group("N"), {"a", "nobody"}},
      {"repeated id", group("N"), {"a", "a"}},
      {"no cue", group("N"), {}},
      {"group id already used", group("y"), {"a", "d"}},
      {"group with children", group("N", {leaf("n")}), {"a", "d"}},
      {"not a group", leaf("N"), {"a", "d"}},
  };
  for (const auto& [label, fresh, ids] : refused) EXPECT_FALSE(bus.group_cues(fresh, ids)) << label;
  EXPECT_EQ(document(), before);
  EXPECT_EQ(bus.revision(), 0);
}

TEST_F(BusTest, GroupCuesOnAClientIsSentNotApplied) {
  std::vector<Json> sent;
  Subscription forward_hook = bus.set_forward([&](const Json& op) { sent.push_back(op); });
  const Json before = document();
  ASSERT_TRUE(bus.group_cues(group("N"), {"a", "d"}));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["type"], "group_cues");
  EXPECT_EQ(document(), before);  // every cue still there until the host's echo
  ASSERT_TRUE(bus.apply_op(sent[0], true));
  EXPECT_EQ(shape_of(main()->cues), "N[a d] G[b c]");
}

// ---------------------------------------------------------------- remove_cues

TEST_F(BusTest, RemoveCuesPrunesTheTree) {
  struct Case {
    std::string shape;
    int playhead;
    std::vector<std::string> ids;
    std::string expected;
    int expected_playhead;
  };
  const std::vector<Case> cases{
      {"a b c d e f", 2, {"a"}, "b c d e f", 1},  // still on c
      {"a b c d e f", 5, {"b", "e"}, "a c d f", 3},
      {"a G[b c] d", 0, {"G"}, "a d", 0},
      {"a G[b c] d", 0, {"b", "c"}, "a G[] d", 0},
      {"a G[b H[c e]] d", 3, {"c", "d"}, "a G[b H[e]]", 2},
      {"a b ~s c", 1, {"b"}, "a ~s c", 2},  // to the next cue, forward off the separator
      {"a b", 1, {"zz"}, "a b", 1},
  };
  for (const Case& c : cases) {
    main()->cues = cues_of(c.shape);
    main()->_playhead_index = c.playhead;
    ASSERT_TRUE(bus.remove_cues(c.ids)) << c.shape;
    EXPECT_EQ(shape_of(main()->cues), c.expected) << c.shape;
    EXPECT_EQ(main()->playhead_index(), c.expected_playhead) << c.shape;
  }
  EXPECT_EQ(bus.revision(), static_cast<std::int64_t>(cases.size()));
  EXPECT_EQ(main()->cues[1]->number, "_auto_2");
}

// ---------------------------------------------------------------- the playhead keeps its cue

// Adding or removing cues above, at or below the playhead leaves it on the cue it
// designated (on the next one that stays when that cue goes, at the end when none
// does), on this side, on a peer that replays the record, and on a client that
// sends it and applies the host's echo.
TEST_F(BusTest, AddAndRemoveKeepThePlayheadOnItsCue) {
  struct Case {
    const char* label;
    std::string shape;
    int playhead;
    std::function<bool(OpBus&)> edit;
    std::string expected_shape;
    std::string expected_cue;  // "" for the end
  };
  auto add = [](std::optional<int> index, std::string group_id = {}) {
    return [index, group_id](OpBus& b) { return b.add_cue(leaf("n"), index, group_id); };
  };
  auto remove = [](std::vector<std::string> ids) { return [ids](OpBus& b) { return b.remove_cues(ids); }; };
  const std::vector<Case> cases{
      {"add at the front", "a b c d e", 2, add(0), "n a b c d e", "c"},
      {"add just before it", "a b c d e", 2, add(2), "a b n c d e", "c"},
      {"add from the end, above", "a b c d e", 2, add(-4), "a n b c d e", "c"},
      {"add just after it", "a b c d e", 2, add(3), "a b c n d e", "c"},
      {"append", "a b c d e", 2, add(std::nullopt), "a b c d e n", "c"},
      {"add from the end, below", "a b c d e", 2, add(-1), "a b c d n e", "c"},
      {"add into a group above", "a G[b] c d", 2, add(0, "G"), "a G[n b] c d", "c"},
      {"append at the end position", "a b", 2, add(std::nullopt), "a b n", "n"},
      {"add above the end position", "a b", 2, add(0), "n a b", ""},
      {"first cue of an empty list", "", 0, add(std::nullopt), "n", "n"},
      {"remove above", "a b c d e", 2, remove({"a"}), "b c d e", "c"},
      {"remove two above", "a b c d e", 2, remove({"b", "a"}), "c d e", "c"},
      {"remove a group above", "a G[b] c d", 2, remove({"G"}), "a c d", "c"},
      {"remove a child above", "a G[b] c d", 2, remove({"b"}), "a G[] c d", "c"},
      {"remove it", "a b c d e", 2, remove({"c"}), "a b d e", "d"},
      {"remove it and the next", "a b c d e", 2, remove({"d", "c"}), "a b e", "e"},
      {"remove it, a separator next", "a b c ~s d", 2, remove({"c"}), "a b ~s d", "d"},
      {"remove it, nothing after", "a b c", 2, remove({"c"}), "a b", ""},
      {"remove it and all after", "a b c d", 2, remove({"c", "d"}), "a b", ""},
      {"remove below", "a b c d e", 2, remove({"d"}), "a b c e", "c"},
      {"remove above the end position", "a b c", 3, remove({"a"}), "b c", ""},
  };
  auto designated = [](const CueList& l) {
    const CuePtr cue = l.get_playhead_cue();
    return cue ? cue->id : std::string();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    main()->cues = cues_of(c.shape);
    main()->_renumber();
    main()->_playhead_index = c.playhead;
    ASSERT_TRUE(c.edit(bus));
    EXPECT_EQ(shape_of(main()->cues), c.expected_shape);
    EXPECT_EQ(designated(*main()), c.expected_cue);

    // A peer replays the published record.
    OpBus peer;
    auto replica = list_of(c.shape);
    replica->_playhead_index = c.playhead;
    peer.set_context(replica);
    ASSERT_TRUE(peer.apply_op(bus.log().back(), true));
    EXPECT_EQ(replica->to_dict(), main()->to_dict());

    // A client changes nothing until the host's echo comes back.
    OpBus client;
    auto mirror = list_of(c.shape);
    mirror->_playhead_index = c.playhead;
    client.set_context(mirror);
    std::vector<Json> sent;
    Subscription forward = client.set_forward([&](const Json& op) { sent.push_back(op); });
    ASSERT_TRUE(c.edit(client));
    EXPECT_EQ(mirror->playhead_index(), c.playhead);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(client.apply_op(sent[0], true));
    EXPECT_EQ(shape_of(mirror->cues), c.expected_shape);
    EXPECT_EQ(designated(*mirror), c.expected_cue);
  }
}

// ---------------------------------------------------------------- update_cue

TEST_F(BusTest, UpdateCueChangesTheCueInPlace) {
  const CuePtr target = cue("c");  // inside a group
  target->notes = "old note";
  target->status = CueStatus::PLAYING;
  target->_elapsed = 4.5;
  const Json data = {{"cue_type", "Text"}, {"id", "c"}, {"name", "renamed"}, {"text", "Bonsoir"}};
  ASSERT_TRUE(bus.apply_op({{"type", "update_cue"}, {"cue_id", "c"}, {"data", data}}));
  EXPECT_EQ(cue("c"), target);
  EXPECT_EQ(target->id, "c");
  EXPECT_EQ(target->name, "renamed");
  EXPECT_EQ(target->notes, "");  // the record is whole: a missing key is the default
  EXPECT_EQ(std::static_pointer_cast<TextCue>(target)->text, "Bonsoir");
  EXPECT_EQ(target->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(target->_elapsed.load(), 4.5);
}

// A group edited from the inspector keeps its children's objects, and so their
// playback state, while they play.
TEST_F(BusTest, UpdateCueKeepsAGroupsChildren) {
  const auto g = std::static_pointer_cast<GroupCue>(cue("G"));
  const CuePtr b = cue("b");
  const CuePtr c = cue("c");
  b->status = CueStatus::PLAYING;
  b->_play_progress = 0.25;
  Json data = g->to_dict();
  data["name"] = "Acte 1";
  data["mode"] = "simultaneous";
  Json children = data["children"];
  children[0]["name"] = "b edited";
  data["children"] = Json::array({children[1], children[0], leaf("e")->to_dict()});
  ASSERT_TRUE(bus.apply_op({{"type", "update_cue"}, {"cue_id", "G"}, {"data", data}}));
  EXPECT_EQ(g->name, "Acte 1");
  EXPECT_EQ(g->mode, GroupMode::SIMULTANEOUS);
  ASSERT_EQ(shape_of(g->children), "c b e");
  EXPECT_EQ(g->children[0], c);
  EXPECT_EQ(g->children[1], b);
  EXPECT_EQ(b->name, "b edited");
  EXPECT_EQ(b->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(b->_play_progress.load(), 0.25);
}

// A collaborator who saw the credentials masked saves the mask back with its edit.
TEST_F(BusTest, UpdateCueFromAPeerKeepsTheStoredCredentials) {
  auto http = std::make_shared<HttpCue>();
  http->id = "h";
  http->url = "https://me:pw@api.example/go";
  http->headers = {{"Authorization", "Bearer abc"}, {"Accept", "text/plain"}};
  ASSERT_TRUE(bus.add_cue(http));
  Json data = masked_credentials(http->to_dict());
  data["name"] = "renamed";
  data["headers"][1][1] = "application/json";
  ASSERT_TRUE(bus.apply_op({{"type", "update_cue"}, {"cue_id", "h"}, {"data", data}}, true));
  EXPECT_EQ(http->name, "renamed");
  EXPECT_EQ(http->url, "https://me:pw@api.example/go");
  EXPECT_EQ(http->headers, (std::vector<HttpHeader>{{"Authorization", "Bearer abc"}, {"Accept", "application/json"}}));
  // Edit collaborators replay the published record: it carries the values applied.
  EXPECT_EQ(published.back().op["data"].dump(), http->to_dict().dump());
}

TEST_F(BusTest, UpdateCueRecordsTheCuesWholeRecord) {
  const CuePtr target = cue("a");
  target->name = "edited in place";
  ASSERT_TRUE(bus.update_cue(*target));
  EXPECT_EQ(bus.log().back().dump(),
            Json({{"type", "update_cue"}, {"cue_id", "a"}, {"data", target->to_dict()}}).dump());
}

// ---------------------------------------------------------------- reorder

Json node(const std::string& id, std::optional<Json> children = std::nullopt) {
  Json n = {{"id", id}};
  if (children) n["children"] = *children;
  return n;
}

TEST_F(BusTest, ReorderPlacesEveryCueExactlyOnce) {
  const std::vector<std::tuple<const char*, Json, std::string>> cases{
      {"own order", capture_order(*list_of("a G[b c] d")), "a G[b c] d"},
      {"leftover group sheds its children", Json::array({node("d"), node("a")}), "d a G[] b c"},
      {"empty order", Json::array(), "a G[] b c d"},
      {"group node without children", Json::array({node("G")}), "G[] a b c d"},
      {"repeats, unknown ids, no id",
       Json::array({node("a"), node("a"), Json::object(),
                    node("G", Json::array({node("c"), node("zz"), node("a")}))}),
       "a G[c] b d"},
      {"children of a plain cue ignored", Json::array({node("a", Json::array({node("d")}))}), "a G[] b c d"},
      {"cues moved into the group", Json::array({node("G", Json::array({node("a"), node("d"), node("b")}))}),
       "G[a d b] c"},
  };
  for (const auto& [label, order, shape] : cases) {
    main()->cues = cues_of("a G[b c] d");
    ASSERT_TRUE(bus.apply_op({{"type", "reorder"}, {"order", order}})) << label;
    EXPECT_EQ(shape_of(main()->cues), shape) << label;
  }
  // On a list without groups an empty order keeps the order.
  main()->cues = cues_of("a b c");
  ASSERT_TRUE(bus.apply_op({{"type", "reorder"}}));
  EXPECT_EQ(shape_of(main()->cues), "a b c");
}

TEST_F(BusTest, ReorderKeepsCuesThatShareAnId) {
  main()->cues = cues_of("a G[a] d");
  const CuePtr first = main()->cues[0];
  const CuePtr nested = children_of(*main()->cues[1])->at(0);
  ASSERT_TRUE(bus.apply_op({{"type", "reorder"}, {"order", capture_order(*main())}}));
  EXPECT_EQ(shape_of(main()->cues), "a G[] d a");
  EXPECT_EQ(main()->cues[0], first);
  EXPECT_EQ(main()->cues[3], nested);
}

TEST_F(BusTest, ReorderRenumbersAndKeepsThePlayheadInTheList) {
  main()->_playhead_index = 2;
  const CuePtr b = cue("b");
  ASSERT_TRUE(bus.apply_op({{"type", "reorder"},
                            {"order", Json::array({node("b"), node("G", Json::array({node("a"), node("c"), node("d")}))})}}));
  EXPECT_EQ(shape_of(main()->cues), "b G[a c d]");
  EXPECT_EQ(main()->playhead_index(), 2);  // the end
  EXPECT_EQ(b->number, "_auto_1");
}

TEST_F(BusTest, RecordReorderCapturesTheNestedOrder) {
  main()->cues = cues_of("a G[] H[b I[c]]");
  ASSERT_TRUE(bus.record_reorder());
  EXPECT_EQ(bus.log().back().dump(),
            R"({"type":"reorder","order":[{"id":"a"},{"id":"G","children":[]},)"
            R"({"id":"H","children":[{"id":"b"},{"id":"I","children":[{"id":"c"}]}]}]})");
  EXPECT_EQ(capture_order(CueList()), Json::array());
}

// ---------------------------------------------------------------- set_playhead

TEST_F(BusTest, SetPlayheadClampsConvertsAndSkips) {
  struct Case {
    std::string shape;
    int start;
    Json index;
    int expected;
  };
  const std::vector<Case> cases{
      {"a ~s b c", 0, 100, 4},  {"a ~s b c", 2, -3, 0},  {"a ~s b c", 0, 1, 2},    {"a ~s b c", 3, 1, 0},
      {"a ~s b c", 0, 2.9, 2},  {"a ~s b c", 0, "3", 3}, {"a b ~s", 0, 2, 3},     {"~s a", 1, 0, 1},
      {"a ~s b c", 3, Json(), 0},
  };
  for (const Case& c : cases) {
    main()->cues = cues_of(c.shape);
    main()->_playhead_index = c.start;
    Json op = {{"type", "set_playhead"}};
    if (!c.index.is_null()) op["index"] = c.index;
    ASSERT_TRUE(bus.apply_op(op)) << c.shape << " " << c.index;
    EXPECT_EQ(main()->playhead_index(), c.expected) << c.shape << " " << c.index;
  }
  ASSERT_TRUE(bus.set_playhead(1));
  EXPECT_EQ(bus.log().back().dump(), R"({"type":"set_playhead","index":1})");
}

// ---------------------------------------------------------------- replace_cuelist

TEST_F(BusTest, ReplaceCuelistSwitchesAfterTheHook) {
  const CueListPtr old = bus.cuelist();
  CueListPtr handed;
  CueListPtr current_during_hook;
  Subscription replaced_hook = bus.set_on_cuelist_replaced([&](const CueListPtr& list) {
    handed = list;
    current_during_hook = bus.cuelist();
  });
  Json record = list_of("p q", "Autre")->to_dict();
  record["playhead_index"] = 7;
  ASSERT_TRUE(bus.apply_op({{"type", "replace_cuelist"}, {"cuelist", record}}));
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(bus.cuelist(), handed);
  EXPECT_EQ(current_during_hook, old);
  EXPECT_EQ(handed->to_dict(), record);  // the playhead as stored, even past the end
  EXPECT_EQ(list("main"), old);          // the map is the owner's business

  ASSERT_TRUE(bus.apply_op({{"type", "replace_cuelist"}}));
  EXPECT_EQ(bus.cuelist()->to_dict().dump(), R"({"name":"Main Cue List","playhead_index":0,"cues":[]})");
}

// When the owner cannot take the new list, the bus stays with the owner's views.
TEST_F(BusTest, ReplaceCuelistFailingHookKeepsTheOldList) {
  const CueListPtr old = bus.cuelist();
  Subscription replaced_hook = bus.set_on_cuelist_replaced([](const CueListPtr&) { throw std::runtime_error("vue détruite"); });
  EXPECT_FALSE(bus.apply_op({{"type", "replace_cuelist"}, {"cuelist", list_of("p")->to_dict()}}));
  EXPECT_EQ(bus.cuelist(), old);
  EXPECT_EQ(bus.revision(), 0);
}

TEST_F(BusTest, RecordReplaceCuelistCarriesTheWholeList) {
  ASSERT_TRUE(bus.record_replace_cuelist());
  EXPECT_EQ(bus.log().back().dump(),
            Json({{"type", "replace_cuelist"}, {"cuelist", main()->to_dict()}}).dump());
}

// ---------------------------------------------------------------- library

TEST_F(BusTest, CreateRenameAndDeleteLists) {
  int hooks = 0;
  Subscription library_hook = bus.set_on_library_changed([&] { ++hooks; });
  ASSERT_TRUE(bus.create_cuelist("c", ""));
  EXPECT_EQ(list("c")->name, "");
  EXPECT_TRUE(list("c")->cues.empty());
  EXPECT_FALSE(bus.create_cuelist("b", "Écrasée"));
  EXPECT_EQ(list("b")->name, "Second");
  ASSERT_TRUE(bus.rename_cuelist("main", "Principale"));
  EXPECT_EQ(main()->name, "Principale");
  EXPECT_EQ(bus.log().back().dump(), R"({"type":"rename_cuelist","cuelist_id":"main","name":"Principale"})");

  // Deleting the shown list: the bus keeps it until its owner re-points it.
  const CueListPtr b = list("b");
  bus.set_context(b);
  ASSERT_TRUE(bus.delete_cuelist("b"));
  EXPECT_EQ(list("b"), nullptr);
  EXPECT_EQ(bus.cuelist(), b);
  EXPECT_EQ(bus.log().back().dump(), R"({"type":"delete_cuelist","cuelist_id":"b"})");
  EXPECT_FALSE(bus.delete_cuelist("main"));

  std::vector<std::string> ids;
  for (const auto& [id, l] : project.cuelists) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::string>{"main", "c"}));
  EXPECT_EQ(hooks, 3);
  EXPECT_EQ(bus.revision(), 3);
}

TEST_F(BusTest, MoveCuePlacesItExactlyOnce) {
  struct Case {
    const char* label;
    std::string cue, src, dst;
    std::optional<std::string> group;
    std::optional<int> index;
    std::string main_shape, b_shape;
  };
  const std::vector<Case> cases{
      {"into a group of another list", "c", "main", "b", "H", 0, "a G[b] d", "x H[c y] z"},
      {"within one list, index 2", "a", "main", "main", std::nullopt, 2, "G[b c] d a", "x H[y] z"},
      {"index below the front", "d", "main", "main", std::nullopt, -5, "d a G[b c]", "x H[y] z"},
      {"index past the end", "a", "main", "main", std::nullopt, 99, "G[b c] d a", "x H[y] z"},
      {"group into its own child", "G", "main", "main", "b", std::nullopt, "a d G[b c]", "x H[y] z"},
      {"unknown group", "a", "main", "b", "nope", std::nullopt, "G[b c] d", "x H[y] z a"},
      {"target that is no group", "a", "main", "b", "x", 0, "G[b c] d", "a x H[y] z"},
      {"empty group id is the top level", "b", "main", "b", "", 1, "a G[c] d", "x b H[y] z"},
      {"out of a group, same list", "y", "b", "b", std::nullopt, std::nullopt, "a G[b c] d", "x H[] z y"},
  };
  for (const Case& c : cases) {
    reset();
    ASSERT_TRUE(bus.move_cue_cross_list(c.cue, c.src, c.dst, c.group, c.index)) << c.label;
    EXPECT_EQ(shape_of(main()->cues), c.main_shape) << c.label;
    EXPECT_EQ(shape_of(list("b")->cues), c.b_shape) << c.label;
  }
  // Renumbered in both lists.
  reset();
  ASSERT_TRUE(bus.move_cue_cross_list("a", "main", "b", std::nullopt, 1));
  EXPECT_EQ(cue("G")->number, "_auto_1");
  EXPECT_EQ(list("b")->cues[1]->number, "_auto_2");
  EXPECT_EQ(bus.log().back().dump(),
            R"({"type":"move_cue_cross_list","cue_id":"a","src_cuelist_id":"main","dst_cuelist_id":"b",)"
            R"("dst_group_id":null,"index":1})");
}

// The source's playhead moves only when it would be past the end, and then to the
// end, never back onto a cue that was already played.
TEST_F(BusTest, MoveCueKeepsTheSourcePlayheadInRange) {
  struct Case {
    const char* label;
    int playhead;
    std::string cue, dst;
    int expected;
  };
  const std::vector<Case> cases{
      {"end stays at the end (nested cue)", 3, "b", "b", 3},
      {"end stays at the end (same list)", 3, "a", "main", 3},
      {"past the end comes to the end", 3, "a", "b", 2},
      {"on the cue moved away, now the end", 2, "d", "b", 2},
      {"before the end, unchanged", 1, "a", "b", 1},
  };
  for (const Case& c : cases) {
    reset();
    main()->_playhead_index = c.playhead;
    list("b")->_playhead_index = 1;
    ASSERT_TRUE(bus.move_cue_cross_list(c.cue, "main", c.dst)) << c.label;
    EXPECT_EQ(main()->playhead_index(), c.expected) << c.label;
    EXPECT_EQ(list("b")->playhead_index(), 1) << c.label;  // never the destination's
  }
}

}  // namespace
}  // namespace tvx::testing
