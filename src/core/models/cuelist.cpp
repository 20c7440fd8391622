/*
 * Keeps an ordered list of cues, their automatic numbers and the playhead, and converts the list
 * to and from JSON. Methods that edit the list or move the playhead first assert the GUI thread.
 * Adding, removing and moving end in _renumber, since automatic numbers follow positions. Playhead
 * moves go through _normalize_playhead, which steps off separators and disarmed cues. Searches by
 * id and stop_all descend into groups; index, number and playing lookups stay at the top level.
 */
#include "core/models/cuelist.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "core/gui_thread.h"
#include "core/models/record.h"

namespace tvx {
namespace {

// Signed on purpose: indices here can be negative, and comparing them with an unsigned size would
// turn -1 into a huge number.
int count_of(const CueVector& cues) { return static_cast<int>(cues.size()); }

// The result is a view into `text` and lives no longer than it does; a text of blanks gives an
// empty view.
std::string_view strip(std::string_view text) {
  constexpr std::string_view blanks = " \t\n\r\f\v";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// The stored playhead is kept as stored (even past the end); a negative one means the start.
struct StoredPlayhead : ByType {
  void read(const RecordReader& data, std::string_view key, int& index) const {
    index = 0;
    const Json* value = data.find(key);
    if (!value) return;
    try {
      const std::int64_t stored = to_integer(*value);
      // Clamped in 64 bits before narrowing: -3 becomes 0 and 5000000000 becomes 2147483647
      // instead of wrapping.
      index = static_cast<int>(std::clamp<std::int64_t>(stored, 0, std::numeric_limits<int>::max()));
    } catch (const ValueError& e) {
      data.fail(key, e);
    }
  }
};

constexpr auto CUELIST_FIELDS = [](auto& field) {
  field("name", &CueList::name, CueList::DEFAULT_NAME, CappedText{MAX_LIST_NAME_CHARS});
  field("playhead_index", &CueList::_playhead_index, {}, StoredPlayhead{});
  field("cues", &CueList::cues, {}, CueRecords{"cue"});
};

CuePtr find_by_id(const CueVector& cues, std::string_view cue_id) {
  for (const CuePtr& cue : cues) {
    if (cue->id == cue_id) return cue;
    if (const CueVector* children = children_of(*cue)) {
      if (CuePtr found = find_by_id(*children, cue_id)) return found;
    }
  }
  return nullptr;
}

void stop_all_in(const CueVector& cues) {
  for (const CuePtr& cue : cues) {
    CueStatus status = cue->status.load();
    if (status == CueStatus::PLAYING || status == CueStatus::PAUSED) cue->status = CueStatus::IDLE;
    // Children are visited whatever their group's own status, so a cue playing inside an idle
    // group is stopped too.
    if (const CueVector* children = children_of(*cue)) stop_all_in(*children);
  }
}

}  // namespace

void CueList::set_playhead_index(int value) {
  assert_gui_thread("CueList::set_playhead_index");
  // Must be worked out before the index is overwritten on the next line.
  const bool backward = value < _playhead_index;
  _playhead_index = std::clamp(value, 0, count_of(cues));
  _normalize_playhead(backward);
}

bool CueList::_playhead_skips(const Cue& cue) { return cue.cue_type == CueType::SEPARATOR || !cue.armed; }

// Backward, it looks for a usable cue at or before the index, then falls back to searching
// forward. With [separator, A], going from 1 to 0 finds nothing at or before 0 and lands on A
// again. If nothing usable follows either, the playhead ends at n.
void CueList::_normalize_playhead(bool backward) {
  assert_gui_thread("CueList::_normalize_playhead");
  const int n = count_of(cues);
  const int requested = std::max(0, _playhead_index);
  if (backward) {
    int i = requested;
    while (i >= 0 && i < n && _playhead_skips(*cues[static_cast<std::size_t>(i)])) --i;
    if (i >= 0 && i < n) {
      _playhead_index = i;
      return;
    }
  }
  // Forward from the requested position; an index beyond the end stays where it is.
  int i = requested;
  while (i < n && _playhead_skips(*cues[static_cast<std::size_t>(i)])) ++i;
  _playhead_index = i;
}

CuePtr CueList::get_playhead_cue() const {
  // The end position, or a stored index past it, has no cue.
  if (_playhead_index < 0 || _playhead_index >= count_of(cues)) return nullptr;
  return cues[static_cast<std::size_t>(_playhead_index)];
}

void CueList::advance_playhead() {
  assert_gui_thread("CueList::advance_playhead");
  const int n = count_of(cues);
  // An index at or past the end settles on n: with 3 cues, 2 gives 3 and a stored 7 gives 3 as
  // well.
  _playhead_index = _playhead_index >= n ? n : std::max(0, _playhead_index + 1);
  _normalize_playhead(false);
}

void CueList::select_cue_id(std::string_view cue_id) {
  assert_gui_thread("CueList::select_cue_id");
  const int index = get_index(cue_id);
  // An unknown id, or that of a cue inside a group, leaves the playhead where it is.
  if (index < 0) return;
  _playhead_index = index;
  _normalize_playhead(false);
}

void CueList::add_cue(CuePtr cue, std::optional<int> index) {
  assert_gui_thread("CueList::add_cue");
  const int n = count_of(cues);
  int position = n;
  if (index) {
    // With 3 cues, -1 gives 2 (before the last), -9 gives 0 and 8 gives 3 (the end).
    position = *index < 0 ? std::max(0, n + *index) : std::min(*index, n);
  }
  cues.insert(cues.begin() + position, std::move(cue));
  _renumber();
}

void CueList::remove_cue(std::string_view cue_id) {
  assert_gui_thread("CueList::remove_cue");
  std::erase_if(cues, [&](const CuePtr& cue) { return cue->id == cue_id; });
  _renumber();
  // The list may now be shorter than the index; the forward pass then leaves any skipped cue that
  // moved into its place.
  _playhead_index = std::min(_playhead_index, count_of(cues));
  _normalize_playhead(false);
}

void CueList::move_cue(int from_index, int to_index) {
  assert_gui_thread("CueList::move_cue");
  const int n = count_of(cues);
  if (from_index < 0 || from_index >= n || to_index < 0 || to_index >= n) return;
  // This copy keeps the cue alive while its slot is erased.
  CuePtr cue = cues[static_cast<std::size_t>(from_index)];
  cues.erase(cues.begin() + from_index);
  // to_index counts in the list without the cue: moving 0 to 2 in A B C D gives B C A D. At most n
  // - 1, it is still a valid insertion point after the erase.
  cues.insert(cues.begin() + to_index, std::move(cue));
  _renumber();
}

CuePtr CueList::get_by_id(std::string_view cue_id) const { return find_by_id(cues, cue_id); }

CuePtr CueList::get_by_number(std::string_view number) const {
  std::string_view wanted = strip(number);
  if (wanted.ends_with(".0")) wanted.remove_suffix(2);
  // Also reached by ".0"; an empty text would otherwise match a cue that shows no number.
  if (wanted.empty()) return nullptr;
  for (const CuePtr& cue : cues) {
    // Compares the number without its prefix, so "3" finds "_auto_3"; the first match wins when
    // two cues show the same one.
    if (display_number(*cue) == wanted) return cue;
  }
  return nullptr;
}

CuePtr CueList::get_by_number(double number) const { return get_by_number(std::string_view(shortest_text(number))); }

int CueList::get_index(std::string_view cue_id) const {
  for (int i = 0; i < count_of(cues); ++i) {
    if (cues[static_cast<std::size_t>(i)]->id == cue_id) return i;
  }
  return -1;
}

void CueList::_renumber() {
  assert_gui_thread("CueList::_renumber");
  int position = 1;
  for (const CuePtr& cue : cues) {
    if (cue->number.empty() || cue->number.starts_with(AUTO_PREFIX)) {
      cue->number = std::string(AUTO_PREFIX) + std::to_string(position);
    }
    // Hand-numbered cues use up a position too: "", "7", "" become "_auto_1", "7", "_auto_3".
    ++position;
  }
}

std::string CueList::display_number(const Cue& cue) {
  std::string_view number = cue.number;
  if (number.starts_with(AUTO_PREFIX)) number.remove_prefix(AUTO_PREFIX.size());
  return std::string(number);
}

std::string CueList::label(const Cue& cue) {
  std::string text = display_number(cue) + " " + cue.name;
  constexpr std::string_view whitespace = " \t\n\r\f\v";
  const auto first = text.find_first_not_of(whitespace);
  // Reached when both number and name are blank.
  if (first == std::string::npos) return cue.id.empty() ? "?" : cue.id;
  const auto last = text.find_last_not_of(whitespace);
  return text.substr(first, last - first + 1);
}

Json CueList::to_dict() const { return fields_record(*this, CUELIST_FIELDS); }

Json CueList::to_dict_without_cues() const {
  CueList shell;
  visit_fields<false>(CUELIST_FIELDS, [&](std::string_view, auto member, const auto&, const auto&) {
    // The cues are left out by member type, at compile time, so a field added to CUELIST_FIELDS is
    // carried over without a change here.
    if constexpr (!std::is_same_v<decltype(member), CueVector CueList::*>) shell.*member = this->*member;
  });
  return shell.to_dict();
}

CueList CueList::from_dict(const Json& data) {
  RecordReader reader(data);
  CueList list;
  // No renumbering or playhead normalisation follows: the list comes back with its stored index.
  read_fields(reader, list, CUELIST_FIELDS);
  return list;
}

CueVector CueList::playing_cues() const {
  CueVector playing;
  for (const CuePtr& cue : cues) {
    if (cue->status.load() == CueStatus::PLAYING) playing.push_back(cue);
  }
  return playing;
}

void CueList::stop_all() { stop_all_in(cues); }

}  // namespace tvx
