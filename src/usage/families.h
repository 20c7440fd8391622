// The function families of the usage signal, noted in memory when a show is opened or
// saved and when a collaboration session starts, then written into the state of their
// month by the usage-signal thread. Only a cue's kind is ever read: never its name,
// its file or its content.
//
// Threads: noter_famille and noter_projet from any thread (the GUI thread, a show's
// read-ahead); vider_familles on the usage-signal thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "usage/calendar.h"

namespace tvx {
class Project;
}

namespace tvx::usage {

// The fifteen families, in the order of USAGES.
enum class Family : std::uint8_t {
  audio, video, image, texte, midi, osc, http, pjlink, visca, onvif, fondu, groupe, entree_video, entree_audio,
  coworking,
};

// Their names, in the fixed order of the signal's "usages".
inline constexpr std::array<std::string_view, 15> USAGES{
    "audio", "video", "image", "texte", "midi", "osc", "http", "pjlink",
    "visca", "onvif", "fondu", "groupe", "entree_video", "entree_audio", "coworking"};

constexpr std::string_view name_of(Family family) { return USAGES[static_cast<std::size_t>(family)]; }
// The family of that exact name (case counts), none for any other text.
std::optional<Family> family_named(std::string_view name);

// The stored value of a cue kind to its family; the other eight kinds count for none,
// and "coworking" has no cue kind.
inline constexpr std::array<std::pair<std::string_view, Family>, 15> FAMILLES{{
    {"Audio", Family::audio},   {"Video", Family::video},     {"Stream", Family::video},
    {"Image", Family::image},   {"Text", Family::texte},      {"MIDI", Family::midi},
    {"OSC", Family::osc},       {"HTTP", Family::http},       {"PJLink", Family::pjlink},
    {"VISCA", Family::visca},   {"ONVIF", Family::onvif},     {"Fade", Family::fondu},
    {"Group", Family::groupe},  {"InVideo", Family::entree_video}, {"InAudio", Family::entree_audio},
}};

// Most cues one call of noter_projet visits, whatever the shape of the show.
inline constexpr std::size_t MAX_VISITED_CUES = 50'000;

// True in a released build (TVX_RELEASE_BUILD); a development build notes nothing
// into the user's own state file.
extern const bool EST_COMPILE;

// Whether noting records anything: in a released build, or when the state file in use
// is not the user's own (a data folder of its own, as tests and portable runs have).
bool notes_recorded(bool released_build, const std::filesystem::path& state_file,
                    const std::filesystem::path& default_file);

// The families noted and not yet written: one set of families per month, for a few
// months at once. Held in memory only. Any thread.
class PendingFamilies {
 public:
  // Months held at once; a pass comes every ten minutes, so more than two only when
  // the clock jumps. A further month takes the place of the earliest one.
  static constexpr std::size_t MONTHS = 4;

  struct Month {
    int key = -1;                // month_key of the month; -1 for a free slot
    std::uint16_t families = 0;  // bit n: the family of USAGES[n]
  };
  // Months in no particular order; free slots have key -1.
  using Batch = std::array<Month, MONTHS>;

  // A store that `records` nothing is the one of a development build.
  explicit PendingFamilies(bool records = true) : records_(records) {}
  PendingFamilies(const PendingFamilies&) = delete;
  PendingFamilies& operator=(const PendingFamilies&) = delete;

  bool records() const { return records_; }

  // Adds families (a bit set) to a month. No allocation, no I/O, one short lock.
  void add(int month_key, std::uint16_t families) noexcept;
  // Takes everything out, leaving the store empty.
  Batch take() noexcept;
  // Puts a batch back (a flush that failed), with what was noted meanwhile.
  void put_back(const Batch& batch) noexcept;
  void clear() noexcept;

  // The pairs held, (month text, family name), by month then in the order of USAGES.
  std::vector<std::pair<std::string, std::string>> pairs() const;

 private:
  void add_locked(int month_key, std::uint16_t families) noexcept;

  const bool records_;
  mutable std::mutex _verrou_memoire;
  Batch _en_attente{};
};

// The process's store, shared by every note: it records in a released build, or when
// the state file is not the user's own.
PendingFamilies& process_families();

// Notes that the family of that exact name was used this month; any other name is
// ignored. Never throws, never blocks beyond the store's lock, allocates nothing.
void noter_famille(std::string_view famille, PendingFamilies& pending = process_families(),
                   const Clock& clock = local_clock()) noexcept;

// Notes once every family of which the show holds a cue, in every list and group, at
// most MAX_VISITED_CUES cues visited. Never throws; a failure notes nothing.
void noter_projet(const Project& projet, PendingFamilies& pending = process_families(),
                  const Clock& clock = local_clock()) noexcept;

// Writes the pending families into the state file `chemin`, months in ascending order,
// each rotating the state first when it is later than the state's month; families of a
// month earlier than the state's are dropped. Nothing pending: the file is not touched.
// A failure before the save puts the whole batch back. Takes the state lock. Never throws.
void vider_familles(PendingFamilies& pending, const std::filesystem::path& chemin, const Clock& clock) noexcept;

}  // namespace tvx::usage
