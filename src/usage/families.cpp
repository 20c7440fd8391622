/*
 * Collects the families in use as bit sets per month, then merges them into the state file. Noting
 * only touches the in-memory store, under its own short lock; the flush empties that store, works
 * on the file under the state lock, and hands the batch back if an exception stops it. A family
 * noted twice in a month leaves one bit and one stored entry, so repeating a note or a flush adds
 * nothing.
 */
#include "usage/families.h"

#include <algorithm>

#include "core/models/cue.h"
#include "core/project.h"
#include "usage/state_file.h"

namespace tvx::usage {
namespace fs = std::filesystem;

#ifdef TVX_RELEASE_BUILD
const bool EST_COMPILE = true;
#else
const bool EST_COMPILE = false;
#endif

namespace {

// Family::midi has value 4 and so gives 16; the fifteen families fit in the 16 bits.
constexpr std::uint16_t bit(Family family) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(family)); }

// The family of each cue kind, by the kind's position in its enumeration.
constexpr auto FAMILY_OF_KIND = [] {
  // Built at compile time by matching the kinds' texts, so a cue costs one array read. A kind that
  // FAMILLES does not list stays empty and counts for no family.
  constexpr auto& kinds = EnumValues<CueType>::values;
  std::array<std::optional<Family>, kinds.size()> table{};
  for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
    for (const auto& [value, family] : FAMILLES) {
      if (kinds[kind] == value) table[kind] = family;
    }
  }
  return table;
}();

}  // namespace

std::optional<Family> family_named(std::string_view name) {
  for (std::size_t n = 0; n < USAGES.size(); ++n) {
    if (USAGES[n] == name) return static_cast<Family>(n);
  }
  return std::nullopt;
}

bool notes_recorded(bool released_build, const fs::path& state_file, const fs::path& default_file) {
  // Paths are compared as text once "." and ".." are folded; the disk is not consulted, so links
  // are not resolved.
  return released_build || state_file.lexically_normal() != default_file.lexically_normal();
}

// ---------------------------------------------------------------- pending families

void PendingFamilies::add_locked(int month_key, std::uint16_t families) noexcept {
  // The caller holds _verrou_memoire, as the mutex is not recursive.
  Month* earliest = nullptr;
  for (Month& month : _en_attente) {
    if (month.key == month_key) {
      month.families |= families;
      return;
    }
    // With months 24290 to 24293 held, 24294 replaces 24290, while 24280 is dropped.
    if (!earliest || month.key < earliest->key) earliest = &month;
  }
  // A free slot (key -1) is the earliest; else a month earlier than every one held
  // is the one left out.
  if (earliest->key < month_key) *earliest = {month_key, families};
}

void PendingFamilies::add(int month_key, std::uint16_t families) noexcept {
  // records_ is const, so it is read without the lock. An empty set is refused because it would
  // take a slot, perhaps that of a month with families.
  if (!records_ || families == 0) return;
  std::lock_guard lock(_verrou_memoire);
  add_locked(month_key, families);
}

PendingFamilies::Batch PendingFamilies::take() noexcept {
  std::lock_guard lock(_verrou_memoire);
  return std::exchange(_en_attente, Batch{});
}

void PendingFamilies::put_back(const Batch& batch) noexcept {
  std::lock_guard lock(_verrou_memoire);
  for (const Month& month : batch) {
    // Merged rather than assigned, so families noted since take() are kept.
    if (month.key >= 0 && month.families != 0) add_locked(month.key, month.families);
  }
}

void PendingFamilies::clear() noexcept {
  std::lock_guard lock(_verrou_memoire);
  _en_attente = Batch{};
}

std::vector<std::pair<std::string, std::string>> PendingFamilies::pairs() const {
  Batch held;
  {
    // Only the copy is made under the lock; sorting and building strings would hold up threads
    // that are noting.
    std::lock_guard lock(_verrou_memoire);
    held = _en_attente;
  }
  std::sort(held.begin(), held.end(), [](const Month& a, const Month& b) { return a.key < b.key; });
  std::vector<std::pair<std::string, std::string>> result;
  for (const Month& month : held) {
    if (month.key < 0) continue;
    for (std::size_t n = 0; n < USAGES.size(); ++n) {
      if (month.families & (1u << n)) result.emplace_back(month_text_of_key(month.key), USAGES[n]);
    }
  }
  return result;
}

PendingFamilies& process_families() {
  // The choice to record is made once, at the first call, and holds for the life of the process.
  static PendingFamilies families(notes_recorded(EST_COMPILE, fichier_etat(), _fichier_defaut()));
  return families;
}

// ---------------------------------------------------------------- noting

void noter_famille(std::string_view famille, PendingFamilies& pending, const Clock& clock) noexcept {
  // The function is noexcept, so an exception from the clock would end the process if it were not
  // caught here.
  try {
    const std::optional<Family> known = family_named(famille);
    if (!known || !pending.records()) return;
    pending.add(month_key(clock()), bit(*known));
  } catch (...) {
    // noting never stands in the way of its caller
  }
}

void noter_projet(const Project& projet, PendingFamilies& pending, const Clock& clock) noexcept {
  try {
    if (!pending.records()) return;
    // An explicit stack instead of recursion, so deeply nested groups cannot exhaust the call
    // stack. The pointers are borrowed: the show must not change during the walk.
    std::vector<const Cue*> work;
    for (const auto& [id, list] : projet.cuelists) {
      if (!list) continue;
      for (const CuePtr& cue : list->cues) work.push_back(cue.get());
    }
    std::uint16_t found = 0;
    std::size_t visited = 0;
    while (!work.empty() && visited < MAX_VISITED_CUES) {
      const Cue* cue = work.back();
      work.pop_back();
      // Counted before the null test, so empty entries use up the limit too.
      ++visited;
      if (!cue) continue;
      if (const auto& family = FAMILY_OF_KIND[static_cast<std::size_t>(cue->cue_type)]) found |= bit(*family);
      if (const CueVector* children = children_of(*cue)) {
        for (const CuePtr& child : *children) work.push_back(child.get());
      }
    }
    // A single add after the walk takes the lock once; if the walk throws, no part of it is noted.
    pending.add(month_key(clock()), found);
  } catch (...) {
    // a failed walk notes nothing; opening and saving go on
  }
}

// ---------------------------------------------------------------- writing

void vider_familles(PendingFamilies& pending, const fs::path& chemin, const Clock& clock) noexcept {
  // Taken before the file work, so families noted meanwhile gather in the emptied store for the
  // next flush.
  PendingFamilies::Batch batch = pending.take();
  // Ascending order matters: writing February first would rotate the state past January, whose
  // families would then be skipped. Free slots, at -1, come first.
  std::sort(batch.begin(), batch.end(),
            [](const PendingFamilies::Month& a, const PendingFamilies::Month& b) { return a.key < b.key; });
  if (std::none_of(batch.begin(), batch.end(), [](const auto& month) { return month.key >= 0; })) return;
  bool failed = false;
  {
    std::lock_guard lock(_verrou());
    try {
      UsageState etat = charger_etat(chemin, clock());
      for (const PendingFamilies::Month& month : batch) {
        if (month.key < 0) continue;
        const std::string mois = month_text_of_key(month.key);
        // Comparing texts follows the dates because the width is fixed: "2025-01" is greater than
        // "2024-12".
        if (mois > etat.familles_mois) tourner_mois(etat, mois);
        if (etat.familles_mois != mois) continue;  // the state is at a later month already
        for (std::size_t n = 0; n < USAGES.size(); ++n) {
          const auto family = static_cast<Family>(n);
          if ((month.families & bit(family)) &&
              std::find(etat.familles.begin(), etat.familles.end(), family) == etat.familles.end()) {
            etat.familles.push_back(family);
          }
        }
      }
      // Saved once, after every month is merged into the local state.
      enregistrer_etat(etat, chemin);
    } catch (...) {
      // The whole batch goes back, even months already merged; this is harmless, since the next
      // flush skips families the state already holds.
      failed = true;
    }
  }
  // Put back once the state lock is released: the two locks are never held together.
  if (failed) pending.put_back(batch);
}

}  // namespace tvx::usage
