// Reading a cue list from arbitrary bytes must either succeed or fail with ReadError
// or a JSON parse error: never crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "core/models/cuelist.h"
#include "core/models/record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tvx::Json record = tvx::Json::parse(data, data + size, nullptr, false);
  if (record.is_discarded()) return 0;
  try {
    tvx::CueList list = tvx::CueList::from_dict(record);
    // What was read must write and read back the same.
    tvx::Json written = list.to_dict();
    if (tvx::CueList::from_dict(written).to_dict() != written) __builtin_trap();
    list.normalize_playhead();
    list.advance_playhead();
    (void)list.get_by_number(std::string_view("1"));
  } catch (const tvx::ReadError&) {
  }
  return 0;
}
