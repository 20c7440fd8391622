// The bus itself: publication, refusals, the bounded log, client mode, the snapshot
// and the transport records.
#include <QCoreApplication>
#include <QMetaType>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bus/ops.h"
#include "core/settings.h"
#include "ops_fixture.h"
#include "support/log_capture.h"

namespace tvx::testing {
namespace {

TEST(OpBusNew, StartsEmptyAndRefusesRecordsWithoutAList) {
  OpBus bus;
  EXPECT_EQ(bus.revision(), 0);
  EXPECT_TRUE(bus.log().empty());
  EXPECT_EQ(bus.snapshot().dump(),
            R"({"revision":0,"cuelist":{},"cuelists":{},"main_cuelist_id":"","active_cuelist_id":null})");
  FakeTransport engine;
  bus.set_context(nullptr, &engine);
  EXPECT_FALSE(bus.transport("go"));
  EXPECT_FALSE(bus.record_op({{"type", "bogus"}}));
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_EQ(bus.revision(), 0);
  // A client forwards even without a list: the host validates.
  std::vector<Json> sent;
  Subscription forward_hook = bus.set_forward([&](const Json& op) { sent.push_back(op); });
  EXPECT_TRUE(bus.transport("go"));
  EXPECT_EQ(sent, std::vector<Json>{Json({{"type", "go"}})});
  EXPECT_EQ(bus.revision(), 0);
}

TEST(OpBusTypes, SetsOfTypes) {
  EXPECT_EQ(ALL_OPS.size(), DOC_OPS.size() + TRANSPORT_OPS.size());
  for (std::string_view type : LIBRARY_OP_TYPES) EXPECT_TRUE(op_in(DOC_OPS, type)) << type;
  EXPECT_TRUE(op_in(ALL_OPS, "resume_cue"));
  EXPECT_TRUE(op_in(ALL_OPS, "add_cue"));
  EXPECT_FALSE(op_in(ALL_OPS, "_apply_go"));
  // Document types first, then transport; the library ones close the document types.
  EXPECT_EQ((std::vector<std::string_view>(ALL_OPS.begin(), ALL_OPS.begin() + DOC_OPS.size())),
            (std::vector<std::string_view>(DOC_OPS.begin(), DOC_OPS.end())));
  EXPECT_EQ(TRANSPORT_OPS.front(), "go");
  EXPECT_EQ(ALL_OPS.back(), "resume_cue");
  EXPECT_EQ((std::vector<std::string_view>(LIBRARY_OP_TYPES.begin(), LIBRARY_OP_TYPES.end())),
            (std::vector<std::string_view>{"create_cuelist", "rename_cuelist", "delete_cuelist", "move_cue_cross_list"}));
  EXPECT_EQ(DOC_OPS.size(), 11u);
  EXPECT_EQ(TRANSPORT_OPS.size(), 9u);
}

TEST_F(BusTest, PublishesAppliedRecordsInOrder) {
  std::vector<std::string> events;
  QObject::connect(&bus, &OpBus::op_applied, [&](const Json& op, qint64) { events.push_back(op["type"]); });
  Subscription library_hook = bus.set_on_library_changed([&] {
    events.push_back("hook");
    throw std::runtime_error("panneau fermé");  // swallowed: the record stays applied
  });
  ASSERT_TRUE(bus.transport("go"));
  ASSERT_TRUE(bus.create_cuelist("c", "Third"));
  ASSERT_TRUE(bus.set_playhead(3));
  EXPECT_EQ(events, (std::vector<std::string>{"go", "create_cuelist", "hook", "set_playhead"}));
  EXPECT_EQ(bus.revision(), 3);
  ASSERT_EQ(published.size(), 3u);
  EXPECT_EQ(published[1].op.dump(), R"({"type":"create_cuelist","cuelist_id":"c","name":"Third"})");
  for (std::size_t i = 0; i < published.size(); ++i) {
    EXPECT_EQ(published[i].revision, static_cast<qint64>(i + 1));
    EXPECT_EQ(bus.log()[i], published[i].op);
  }
}

TEST_F(BusTest, RecordOpPublishesWithoutRunningTheHandler) {
  Subscription library_hook = bus.set_on_library_changed([] { FAIL() << "record_op never runs the library hook"; });
  EXPECT_TRUE(bus.record_op({{"type", "go"}}));
  EXPECT_TRUE(bus.record_op({{"type", "delete_cuelist"}, {"cuelist_id", "b"}}));
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_NE(list("b"), nullptr);
  EXPECT_EQ(bus.revision(), 2);
  EXPECT_FALSE(bus.record_op({{"type", "_apply_go"}}));
  EXPECT_FALSE(bus.record_op({{"cue_id", "a"}}));
  EXPECT_EQ(bus.revision(), 2);
}

// Every record here must give false and leave the revision, the log, the signal,
// the engine and the whole document exactly as they were.
TEST_F(BusTest, RefusedRecordsChangeNothing) {
  bus.record_op({{"type", "go"}});  // a log that is not empty
  const Json before = document();
  const Json valid_cue = leaf("new")->to_dict();
  const std::vector<std::pair<const char*, Json>> refused{
      {"not an object", Json::array({"go"})},
      {"no type", {{"cue_id", "a"}}},
      {"type not text", {{"type", 3}}},
      {"unknown type", {{"type", "explode"}}},
      {"handler name", {{"type", "_apply_go"}}},
      {"per-cue without id", {{"type", "go_cue"}}},
      {"per-cue empty id", {{"type", "stop_cue"}, {"cue_id", ""}}},
      {"per-cue unknown id", {{"type", "pause_cue"}, {"cue_id", "nobody"}}},
      {"per-cue id not text", {{"type", "resume_cue"}, {"cue_id", 7}}},
      {"add without cue", {{"type", "add_cue"}}},
      {"add unknown kind", {{"type", "add_cue"}, {"cue", {{"cue_type", "Hologram"}}}}},
      {"add index fraction", {{"type", "add_cue"}, {"cue", valid_cue}, {"index", 1.5}}},
      {"add index text", {{"type", "add_cue"}, {"cue", valid_cue}, {"index", "1"}}},
      {"add existing id", {{"type", "add_cue"}, {"cue", leaf("c")->to_dict()}}},
      {"add id of another list", {{"type", "add_cue"}, {"cue", leaf("y")->to_dict()}}},
      {"remove without ids", {{"type", "remove_cues"}}},
      {"remove empty ids", {{"type", "remove_cues"}, {"cue_ids", Json::array()}}},
      {"remove ids not a list", {{"type", "remove_cues"}, {"cue_ids", "a"}}},
      {"remove id not text", {{"type", "remove_cues"}, {"cue_ids", Json::array({"a", Json::array()})}}},
      {"remove numeric id", {{"type", "remove_cues"}, {"cue_ids", Json::array({"a", 4})}}},
      {"update unknown cue", {{"type", "update_cue"}, {"cue_id", "nobody"}, {"data", valid_cue}}},
      {"update cue of another list", {{"type", "update_cue"}, {"cue_id", "x"}, {"data", leaf("x")->to_dict()}}},
      {"update without data", {{"type", "update_cue"}, {"cue_id", "a"}}},
      {"update without id", {{"type", "update_cue"}, {"data", valid_cue}}},
      {"update id not text", {{"type", "update_cue"}, {"cue_id", 1}, {"data", valid_cue}}},
      {"update other kind", {{"type", "update_cue"}, {"cue_id", "G"}, {"data", leaf("G")->to_dict()}}},
      {"update bad value", {{"type", "update_cue"}, {"cue_id", "a"}, {"data", {{"cue_type", "Text"}, {"hold_time", "x"}}}}},
      {"update changes the id", {{"type", "update_cue"}, {"cue_id", "a"}, {"data", leaf("other")->to_dict()}}},
      {"update without the id", {{"type", "update_cue"}, {"cue_id", "a"}, {"data", {{"cue_type", "Text"}}}}},
      {"reorder not a list", {{"type", "reorder"}, {"order", {{"id", "d"}}}}},
      {"reorder node not object", {{"type", "reorder"}, {"order", {{{"id", "d"}}, "a"}}}},
      {"reorder children not list", {{"type", "reorder"}, {"order", {{{"id", "G"}, {"children", {{"id", "c"}}}}}}}},
      {"reorder deep bad node", {{"type", "reorder"}, {"order", {{{"id", "G"}, {"children", {{{"id", "c"}}, 5}}}}}}},
      {"reorder id not text", {{"type", "reorder"}, {"order", {{{"id", "d"}}, {{"id", 2}}}}}},
      {"reorder null children", {{"type", "reorder"}, {"order", {{{"id", "G"}, {"children", nullptr}}}}}},
      {"playhead not a number", {{"type", "set_playhead"}, {"index", "deux"}}},
      {"playhead null", {{"type", "set_playhead"}, {"index", nullptr}}},
      {"replace unreadable", {{"type", "replace_cuelist"}, {"cuelist", {{"cues", {{{"cue_type", "?"}}}}}}}},
      {"replace null", {{"type", "replace_cuelist"}, {"cuelist", nullptr}}},
      {"create empty id", {{"type", "create_cuelist"}, {"name", "x"}}},
      {"create existing id", {{"type", "create_cuelist"}, {"cuelist_id", "b"}, {"name", "x"}}},
      {"create name not text", {{"type", "create_cuelist"}, {"cuelist_id", "n"}, {"name", 3}}},
      {"rename unknown", {{"type", "rename_cuelist"}, {"cuelist_id", "nope"}, {"name", "x"}}},
      {"rename name not text", {{"type", "rename_cuelist"}, {"cuelist_id", "b"}, {"name", {1}}}},
      {"delete main", {{"type", "delete_cuelist"}, {"cuelist_id", "main"}}},
      {"delete unknown", {{"type", "delete_cuelist"}, {"cuelist_id", "nope"}}},
      {"delete id not text", {{"type", "delete_cuelist"}, {"cuelist_id", 1}}},
      {"move no source", {{"type", "move_cue_cross_list"}, {"cue_id", "a"}, {"src_cuelist_id", "nope"}, {"dst_cuelist_id", "b"}}},
      {"move no destination", {{"type", "move_cue_cross_list"}, {"cue_id", "a"}, {"src_cuelist_id", "main"}, {"dst_cuelist_id", "nope"}}},
      {"move cue not in source", {{"type", "move_cue_cross_list"}, {"cue_id", "x"}, {"src_cuelist_id", "main"}, {"dst_cuelist_id", "b"}}},
      {"move index fraction", {{"type", "move_cue_cross_list"}, {"cue_id", "a"}, {"src_cuelist_id", "main"}, {"dst_cuelist_id", "b"}, {"index", 0.5}}},
      {"move group id not text", {{"type", "move_cue_cross_list"}, {"cue_id", "a"}, {"src_cuelist_id", "main"}, {"dst_cuelist_id", "b"}, {"dst_group_id", 3}}},
      {"move cue id not text", {{"type", "move_cue_cross_list"}, {"cue_id", {"a"}}, {"src_cuelist_id", "main"}, {"dst_cuelist_id", "b"}}},
  };
  int hooks = 0;
  Subscription library_hook = bus.set_on_library_changed([&] { ++hooks; });
  Subscription replaced_hook = bus.set_on_cuelist_replaced([&](const CueListPtr&) { ++hooks; });
  for (const auto& [label, op] : refused) {
    EXPECT_FALSE(bus.apply_op(op)) << label;
    EXPECT_EQ(document(), before) << label;
  }
  EXPECT_EQ(bus.revision(), 1);
  EXPECT_EQ(bus.log().size(), 1u);
  EXPECT_EQ(published.size(), 1u);
  EXPECT_EQ(hooks, 0);
  EXPECT_TRUE(engine.calls.empty());

  // Without an engine every transport record is refused, even with a valid cue.
  OpBus idle;
  idle.set_context(main(), nullptr, &project.cuelists);
  for (std::string_view type : TRANSPORT_OPS) EXPECT_FALSE(idle.transport(type, "a")) << type;
  EXPECT_EQ(idle.revision(), 0);

  // Without a library every library record is refused.
  OpBus single;
  single.set_context(main());
  EXPECT_FALSE(single.create_cuelist("n", "New"));
  EXPECT_FALSE(single.rename_cuelist("b", "New"));
  EXPECT_FALSE(single.delete_cuelist("b"));
  EXPECT_FALSE(single.move_cue_cross_list("a", "main", "main", std::nullopt, 2));
  EXPECT_EQ(single.revision(), 0);
}

TEST_F(BusTest, FailingHandlerIsLoggedInDiagnosticMode) {
  auto& settings = Settings::get();
  LogCapture capture;
  settings.debug_mode = true;
  settings.publish();
  engine.fail = true;
  EXPECT_FALSE(bus.transport("go"));
  EXPECT_FALSE(bus.transport("stop_cue", "b"));
  settings.debug_mode = false;
  settings.publish();
  const std::string text = capture.text();
  EXPECT_NE(text.find("op 'go' a échoué\nstd::runtime_error: moteur indisponible"), std::string::npos) << text;
  EXPECT_NE(text.find("op 'stop_cue' a échoué"), std::string::npos) << text;
  EXPECT_EQ(bus.revision(), 0);
}

TEST_F(BusTest, LogKeepsTheLatestRecordsByCount) {
  for (int i = 0; i <= static_cast<int>(LOG_MAXLEN); ++i) bus.record_op({{"type", "go"}, {"n", i}});
  EXPECT_EQ(bus.revision(), static_cast<std::int64_t>(LOG_MAXLEN) + 1);
  ASSERT_EQ(bus.log().size(), LOG_MAXLEN);
  EXPECT_EQ(bus.log().front()["n"], 1);
  EXPECT_EQ(bus.log().back()["n"], static_cast<int>(LOG_MAXLEN));
}

TEST_F(BusTest, LogKeepsWithinItsMemoryBudget) {
  EXPECT_EQ(bus.log_max_bytes(), LOG_MAXBYTES);
  const std::string big(100'000, 'x');
  const Json heavy = {{"type", "replace_cuelist"}, {"cuelist", {{"name", big}}}};
  const std::size_t weight = estimate_record_bytes(heavy);
  EXPECT_GE(weight, big.size());
  EXPECT_LT(weight, big.size() + 1000);

  bus.set_log_max_bytes(3 * weight + weight / 2);
  for (int i = 0; i < 10; ++i) {
    Json op = heavy;
    op["n"] = i;
    bus.record_op(op);
  }
  EXPECT_EQ(bus.revision(), 10);
  ASSERT_EQ(bus.log().size(), 3u);
  EXPECT_EQ(bus.log().front()["n"], 7);
  EXPECT_LE(bus.log_bytes(), bus.log_max_bytes());
  // Small records then fill the room the big ones leave.
  for (int i = 0; i < 100; ++i) bus.record_op({{"type", "go"}});
  EXPECT_EQ(bus.log().size(), 103u);
  // A single record above the whole budget is still the newest in the log.
  bus.set_log_max_bytes(weight / 2);
  bus.record_op(heavy);
  ASSERT_EQ(bus.log().size(), 1u);
  EXPECT_EQ(bus.log().back(), heavy);
  // Records too heavy to free at once leave the log all the same.
  const Json heaviest = {{"type", "replace_cuelist"}, {"cuelist", {{"name", std::string(2 * LOG_FREE_ASIDE_BYTES, 'y')}}}};
  for (int i = 0; i < 3; ++i) bus.record_op(heaviest);
  bus.record_op({{"type", "go"}});
  ASSERT_EQ(bus.log().size(), 1u);
  EXPECT_EQ(bus.log().back()["type"], "go");
}

#if defined(__GLIBC__)
// A big show's opening record goes a slice at a time, hundreds of thousands of small
// blocks; none may be left for the next large allocation (a save, a GO) to merge.
TEST_F(BusTest, RecordsFreedASliceAtATimeLeaveNoFreedBlocksForTheNextAllocation) {
  constexpr int CUES = 150'000;
  Json cues = Json::array();
  for (int i = 0; i < CUES; ++i) cues.push_back({{"n", i}});
  bus.set_log_max_bytes(LOG_FREE_ASIDE_BYTES);
  bus.record_op({{"type", "replace_cuelist"}, {"cuelist", {{"cues", std::move(cues)}}}});
  bus.record_op({{"type", "go"}});  // the log's budget sends the big record out
  ASSERT_TRUE(bus.freeing_trimmed_records());
  const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (bus.freeing_trimmed_records() && std::chrono::steady_clock::now() < cap) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  ASSERT_FALSE(bus.freeing_trimmed_records());
  // Two blocks a cue went; the allocator's own small-block cache holds a few dozen.
  EXPECT_LT(mallinfo2().smblks, CUES / 10);
}
#endif

TEST_F(BusTest, ClientForwardsLocalRecordsAndAppliesRemoteOnes) {
  std::vector<Json> sent;
  Subscription forward_hook = bus.set_forward([&](const Json& op) { sent.push_back(op); });
  int library_hooks = 0;
  Subscription library_hook = bus.set_on_library_changed([&] { ++library_hooks; });
  const Json before = document();

  EXPECT_TRUE(bus.transport("go"));
  EXPECT_TRUE(bus.create_cuelist("c", "Third"));
  EXPECT_TRUE(bus.record_op({{"type", "set_playhead"}, {"index", 2}}));
  EXPECT_TRUE(bus.apply_op({{"type", "explode"}}));  // the host validates
  const CuePtr fresh = leaf("new");
  EXPECT_TRUE(bus.add_cue(fresh, 1));
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[4].dump(), R"({"type":"add_cue","cue":)" + fresh->to_dict().dump() + R"(,"index":1})");
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_EQ(document(), before);
  EXPECT_EQ(bus.revision(), 0);
  EXPECT_EQ(library_hooks, 0);

  // Never sent: a replacement of the host's document, or a type outside the set.
  EXPECT_FALSE(bus.apply_op({{"type", "replace_cuelist"}, {"cuelist", Json::object()}}));
  EXPECT_FALSE(bus.record_replace_cuelist());
  EXPECT_FALSE(bus.record_op({{"type", "explode"}}));
  EXPECT_EQ(sent.size(), 5u);
  EXPECT_EQ(document(), before);

  // The host's echo comes back remote and is applied here.
  EXPECT_TRUE(bus.apply_op(sent[0], true));
  EXPECT_TRUE(bus.apply_op(sent[1], true));
  EXPECT_TRUE(bus.apply_op(sent[4], true));
  EXPECT_EQ(engine.calls, std::vector<std::string>{"go"});
  EXPECT_EQ(list("c")->name, "Third");
  EXPECT_EQ(shape_of(main()->cues), "a new G[b c] d");
  EXPECT_NE(main()->get_by_id("new"), fresh);  // a new object with the same id
  EXPECT_EQ(bus.revision(), 3);
  EXPECT_EQ(library_hooks, 1);

  forward_hook = bus.set_forward([](const Json&) { throw std::runtime_error("hôte injoignable"); });
  EXPECT_FALSE(bus.transport("go"));
  EXPECT_FALSE(bus.record_op({{"type", "go"}}));
  EXPECT_EQ(bus.revision(), 3);

  // Releasing the forward hook makes the bus apply its own records again.
  forward_hook.reset();
  EXPECT_TRUE(bus.transport("go"));
  EXPECT_EQ(engine.calls, (std::vector<std::string>{"go", "go"}));
  EXPECT_EQ(bus.revision(), 4);
}

TEST_F(BusTest, SnapshotAndContext) {
  auto shown_b = list("b");
  FakeTransport other_engine;
  bus.set_context(shown_b);
  bus.transport("go");
  EXPECT_EQ(engine.calls, std::vector<std::string>{"go"});  // the engine was kept

  const Json snap = bus.snapshot();
  EXPECT_EQ(snap["cuelist"], shown_b->to_dict());
  EXPECT_EQ(snap["revision"], 1);
  EXPECT_EQ(snap["main_cuelist_id"], "main");
  EXPECT_EQ(snap["active_cuelist_id"], "b");
  std::vector<std::string> keys;
  for (const auto& [key, value] : snap["cuelists"].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"main", "b"}));
  EXPECT_EQ(snap["cuelists"]["b"], shown_b->to_dict());

  // An equal copy is not the shown list.
  auto copy = std::make_shared<CueList>(CueList::from_dict(shown_b->to_dict()));
  bus.set_context(copy, &other_engine, nullptr, "b");
  EXPECT_EQ(bus.snapshot()["active_cuelist_id"], nullptr);
  EXPECT_EQ(bus.snapshot()["main_cuelist_id"], "b");
  bus.transport("stop_all");
  EXPECT_EQ(other_engine.calls, std::vector<std::string>{"stop_all"});
  EXPECT_EQ(bus.revision(), 2);
}

TEST_F(BusTest, JsonTravelsThroughQtMetaTypes) {
  const QMetaType type = QMetaType::fromName("tvx::Json");
  ASSERT_TRUE(type.isValid());
  EXPECT_EQ(type, QMetaType::fromType<tvx::Json>());
}

// ---------------------------------------------------------------- transport

TEST_F(BusTest, TransportRecordsReachTheEngine) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"go", "go"},
      {"stop_all", "stop_all"},
      {"pause_all", "pause_all"},
      {"resume_all", "resume_all"},
      {"toggle_pause_all", "toggle_pause_all"},
      {"go_cue", "go_cue c"},
      {"stop_cue", "stop_cue c"},
      {"pause_cue", "pause_cue c"},
      {"resume_cue", "resume_cue c"},
  };
  for (const auto& [type, call] : cases) {
    engine.calls.clear();
    const bool per_cue = call.find(' ') != std::string::npos;
    EXPECT_TRUE(bus.transport(type, per_cue ? "c" : "")) << type;
    EXPECT_EQ(engine.calls, std::vector<std::string>{call}) << type;
    Json expected = {{"type", type}};
    if (per_cue) expected["cue_id"] = "c";
    EXPECT_EQ(bus.log().back().dump(), expected.dump()) << type;
  }
  EXPECT_EQ(engine.started, cue("c"));  // the very object, found inside its group
  // A global record ignores a cue id it carries.
  engine.calls.clear();
  EXPECT_TRUE(bus.apply_op({{"type", "go"}, {"cue_id", "c"}}));
  EXPECT_EQ(engine.calls, std::vector<std::string>{"go"});
  EXPECT_EQ(bus.revision(), 10);
}

// A cue playing in another list (started by a Play cue) can still be stopped.
TEST_F(BusTest, PerCueTransportFindsCuesOfOtherLists) {
  for (std::string_view type : {"go_cue", "stop_cue", "pause_cue", "resume_cue"}) {
    EXPECT_TRUE(bus.transport(type, "y")) << type;
  }
  EXPECT_EQ(engine.calls, (std::vector<std::string>{"go_cue y", "stop_cue y", "pause_cue y", "resume_cue y"}));
  EXPECT_EQ(engine.started, list("b")->get_by_id("y"));
  // The shown list wins over an earlier list of the map holding the same id.
  list("main")->cues.push_back(leaf("dup"));
  auto shown = list_of("dup");
  project.cuelists.set("shown", shown);
  bus.set_context(shown);
  EXPECT_TRUE(bus.transport("go_cue", "dup"));
  EXPECT_EQ(engine.started, shown->cues[0]);
}



// The bus has no lock: a record or a mutation from another thread is a fault.
TEST_F(BusTest, CallsOffTheGuiThreadAbort) {
  const std::vector<std::pair<std::string, std::function<void()>>> calls{
      {"OpBus::apply_op", [&] { bus.apply_op({{"type", "go"}}); }},
      {"OpBus::record_op", [&] { bus.record_op({{"type", "go"}}); }},
      {"OpBus::add_cue", [&] { bus.add_cue(leaf("late")); }},
      {"OpBus::set_context", [&] { bus.set_context(main()); }},
  };
  for (const auto& [where, call] : calls) {
    EXPECT_DEATH(std::thread(call).join(), where + " : appel hors du fil de l'interface") << where;
  }
  EXPECT_EQ(bus.revision(), 0);
}

}  // namespace
}  // namespace tvx::testing
