/*
 * Validates the numbers peers put on their edits and remembers the answers per link, within fixed
 * bounds. An edit is looked up with answered() first, applied only when that gives none, then
 * stored with record(). When a link holds too many answers the lowest numbers go, and a mark keeps
 * them from looking new.
 */
#include "cowork/edit_ledger.h"

#include <algorithm>
#include <utility>

#include "cowork/peer_json.h"

namespace tvx {

namespace {

constexpr std::size_t LINK_CHARS = 32;

// Uppercase digits are refused, so one link cannot appear under two spellings.
bool is_link_name(const std::string& text) {
  return text.size() == LINK_CHARS && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

std::optional<EditNumber> read_edit_number(const Json& edit) {
  if (!edit.is_object()) return std::nullopt;
  const std::optional<std::string> link = peer::text(edit, "link");
  const std::optional<std::int64_t> seq = peer::integer(edit, "seq");
  if (!link || !seq || !is_link_name(*link) || *seq <= 0) return std::nullopt;
  return EditNumber{*link, *seq};
}

Json edit_answer(std::int64_t seq, bool done, std::string_view reason) {
  Json answer{{"type", done ? EDIT_DONE : EDIT_REFUSED}, {"seq", seq}};
  if (!done) answer["reason"] = std::string(reason);
  return answer;
}

std::optional<CoworkEditLedger::Outcome> CoworkEditLedger::answered(const EditNumber& edit) const {
  const auto link = links_.find(edit.link);
  if (link == links_.end()) return std::nullopt;
  // After edits 1 to 513 are recorded, edit 1 is dropped and the mark is 1; sent again, it gets
  // the default outcome, done.
  if (edit.seq <= link->second.forgotten_up_to) return Outcome{};
  const auto found = link->second.edits.find(edit.seq);
  if (found == link->second.edits.end()) return std::nullopt;
  return found->second;
}

void CoworkEditLedger::record(const EditNumber& edit, Outcome outcome) {
  auto link = links_.find(edit.link);
  if (link == links_.end()) {
    if (links_.size() >= LINKS_MAX) {
      // The link heard from least recently: a session long over.
      const auto oldest = std::min_element(links_.begin(), links_.end(),
                                           [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
      links_.erase(oldest);
    }
    link = links_.emplace(edit.link, Link{}).first;
  }
  Link& kept = link->second;
  // A counter, not a time: only record() raises it, so a lookup does not keep a link from being
  // the oldest.
  kept.used = ++clock_;
  if (edit.seq <= kept.forgotten_up_to) return;
  kept.edits[edit.seq] = std::move(outcome);
  while (kept.edits.size() > EDITS_PER_LINK) {
    // The map is ordered by number, so its first entry is the lowest and the mark only rises.
    kept.forgotten_up_to = kept.edits.begin()->first;
    kept.edits.erase(kept.edits.begin());
  }
}

}  // namespace tvx
