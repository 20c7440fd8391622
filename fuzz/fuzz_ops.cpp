// Operation records from arbitrary bytes, as a collaboration peer or the assistant
// could send them, applied to a small project. Whatever is accepted or refused, the
// bus must never crash, and the document must stay one a show file can hold: every
// id once in the project, no group nested deeper than a reader accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "bus/ops.h"
#include "core/models/cue_control.h"
#include "core/models/json_reader.h"

namespace {

tvx::CueListPtr list_of(const tvx::Json& cues) {
  return std::make_shared<tvx::CueList>(tvx::CueList::from_dict({{"cues", cues}}));
}

tvx::Json text_cue(const std::string& id) { return {{"cue_type", "Text"}, {"id", id}}; }

tvx::Json group_cue(const std::string& id, tvx::Json children) {
  return {{"cue_type", "Group"}, {"id", id}, {"children", std::move(children)}};
}

int depth_of(const tvx::CueVector& cues) {
  int deepest = 0;
  for (const tvx::CuePtr& cue : cues) {
    const tvx::CueVector* children = tvx::children_of(*cue);
    const int depth = 1 + (children ? depth_of(*children) : 0);
    if (depth > deepest) deepest = depth;
  }
  return deepest;
}

void collect(const tvx::CueVector& cues, std::unordered_set<std::string>& ids) {
  for (const tvx::CuePtr& cue : cues) {
    if (!ids.insert(cue->id).second) __builtin_trap();  // an id twice in the project
    if (const tvx::CueVector* children = tvx::children_of(*cue)) collect(*children, ids);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tvx::Json records;
  try {
    records = tvx::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const tvx::JsonSyntaxError&) {
    return 0;
  }
  if (!records.is_array()) records = tvx::Json::array({records});

  tvx::CueListMap lists;
  lists.set("main", list_of(tvx::Json::array(
                        {text_cue("a"), group_cue("G", tvx::Json::array({text_cue("b"), text_cue("c")})), text_cue("d")})));
  lists.set("b", list_of(tvx::Json::array({text_cue("x"), group_cue("H", tvx::Json::array({text_cue("y")})), text_cue("z")})));
  tvx::OpBus bus;
  bus.set_context(*lists.find("main"), nullptr, &lists, "main");
  for (const tvx::Json& record : records) (void)bus.apply_op(record, true);

  std::unordered_set<std::string> ids;
  for (const auto& [id, list] : lists) {
    if (list == bus.cuelist()) continue;
    collect(list->cues, ids);
  }
  collect(bus.cuelist()->cues, ids);
  for (const auto& [id, list] : lists) {
    if (depth_of(list->cues) > tvx::MAX_CUE_DEPTH) __builtin_trap();
  }
  if (depth_of(bus.cuelist()->cues) > tvx::MAX_CUE_DEPTH) __builtin_trap();
  return 0;
}
