// The words and the host's memory of a client's numbered edits. A client numbers each
// document record it sends within its link (a random name chosen once per session);
// the host answers each one, applied or refused, and remembers its answer, so that an
// edit a client sends again after a reconnection (the answer lost with the link) gets
// the same answer and is never applied twice.
//
// Threads: the ledger is used on the host's GUI thread only; the rest are constants
// and pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/models/json_values.h"

namespace tvx {

// The host's answers, to the sending connection only.
inline constexpr std::string_view EDIT_DONE = "edit_done";
inline constexpr std::string_view EDIT_REFUSED = "edit_refused";

// The number an edit message carries: {"link": 32 hex digits, "seq": 1, 2, ...}.
struct EditNumber {
  std::string link;
  std::int64_t seq = 0;
};

// The number an "op" message's "edit" member gives, when well-formed.
std::optional<EditNumber> read_edit_number(const Json& edit);
// The host's answer to edit `seq`: done, or refused with `reason` (the host's text).
Json edit_answer(std::int64_t seq, bool done, std::string_view reason = {});

class CoworkEditLedger {
 public:
  struct Outcome {
    bool done = true;
    std::string reason;  // of a refusal
  };
  // Bounds: the link names come from peers.
  static constexpr std::size_t LINKS_MAX = 64;
  static constexpr std::size_t EDITS_PER_LINK = 512;

  // The answer given to that edit before; none: never seen, to be applied now. An edit
  // older than the link's remembered ones is taken as done: it is never applied twice.
  std::optional<Outcome> answered(const EditNumber& edit) const;
  void record(const EditNumber& edit, Outcome outcome);

 private:
  struct Link {
    std::map<std::int64_t, Outcome> edits;
    std::int64_t forgotten_up_to = 0;
    std::uint64_t used = 0;
  };
  std::unordered_map<std::string, Link> links_;
  std::uint64_t clock_ = 0;
};

}  // namespace tvx
