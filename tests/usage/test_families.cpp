// The families noted in memory: from many threads at once (run under ThreadSanitizer
// too), merged into the state of their month in ascending order of months, put back
// when a flush fails, nothing recorded by a development build, only cue kinds read.
#include <algorithm>
#include <atomic>
#include <functional>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/project.h"
#include "support/alloc_counter.h"
#include "support/test_files.h"
#include "usage/families.h"
#include "usage/state_file.h"
#include "usage_fixture.h"

namespace tvx::usage {
namespace {

namespace fs = std::filesystem;
using tvx::testing::read_file;
using tvx::testing::TempFolder;
using testing::fixed_clock;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Takes the children by value and moves them in, so calls nest inside one another:
// group_of({group_of({cue(CueType::TEXT)})}) is a text cue two groups deep.
CuePtr group_of(std::vector<CuePtr> children) {
  auto group = std::make_shared<GroupCue>();
  group->children = std::move(children);
  return group;
}

CuePtr cue(CueType kind) { return create_cue(kind, "surface"); }

// Starts from an empty state followed since 2031-01, whatever month is given. That fixed start is
// the "suivi_depuis" in the exact file text checked below.
UsageState state_at(const std::string& familles_mois, std::vector<Family> familles) {
  UsageState etat = _etat_vide("2031-01");
  etat.familles_mois = familles_mois;
  etat.familles = std::move(familles);
  return etat;
}

std::set<std::string> family_names(const std::vector<Family>& families) {
  std::set<std::string> names;
  for (Family family : families) names.emplace(name_of(family));
  return names;
}

TEST(UsageFamilies, NotedFromManyThreadsAndMergedInOrder) {
  TempFolder folder("tvx-usage-families");
  const fs::path file = folder / "usage.json";
  PendingFamilies pending;
  Project show;
  // One MIDI cue stands in the list and one in a group, so the walk meets the kind twice, yet
  // "midi" is expected once, next to "groupe" for the group itself.
  show.cuelist().cues = {cue(CueType::MIDI), group_of({cue(CueType::MIDI)})};

  // A show running past the end of March: some notes fall in March, some in April.
  std::vector<std::thread> threads;
  // Keeps the reader going for as long as the writers run. It has to be cleared before
  // reader.join(), or the reader would loop on and the join would not return.
  std::atomic<bool> noting{true};
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      const Clock march = fixed_clock(2031, 3, 31);
      const Clock april = fixed_clock(2031, 4, 1);
      for (int i = 0; i < 500; ++i) {
        noter_famille("audio", pending, march);
        // Odd threads (1, 3, 5) note "video" and even ones (0, 2, 4) "coworking", so these two
        // families come from three threads each, and March's "audio" from all six.
        noter_famille(t % 2 ? "video" : "coworking", pending, april);
        noter_famille("Audio", pending, april);  // names outside the list are ignored
        noter_famille("tcp", pending, april);
        noter_famille("", pending, april);
        if (t == 0) noter_projet(show, pending, april);
      }
    });
  }
  // pairs() reads while the writers note. The value is thrown away, since what counts here is the
  // overlap of reads and writes that ThreadSanitizer watches.
  std::thread reader([&] {
    while (noting) (void)pending.pairs();
  });
  for (std::thread& thread : threads) thread.join();
  noting = false;
  reader.join();
  // 3000 notes of "audio" leave one pair. The order is by month, then by a fixed order of
  // families, not by time of noting: "video" comes before "coworking" whichever thread was first,
  // so the result can be compared exactly.
  EXPECT_EQ(pending.pairs(), (Pairs{{"2031-03", "audio"},
                                    {"2031-04", "video"},
                                    {"2031-04", "midi"},
                                    {"2031-04", "groupe"},
                                    {"2031-04", "coworking"}}));

  // March is written into March's state before the rotation into April makes it the report.
  UsageState march = state_at("2031-03", {Family::osc});
  // The file starts in March with "osc". The flush adds "audio" to that month, the turn to April
  // moves both into "releve", and the four April families then fill "familles". Merging April
  // first would leave March's "audio" out of the report.
  enregistrer_etat(march, file);
  vider_familles(pending, file, fixed_clock(2031, 4, 20));
  EXPECT_TRUE(pending.pairs().empty());
  EXPECT_EQ(read_file(file),
            R"({"jour_confirme": "", "mois_confirme": "", "annee_confirmee": "", "suivi_depuis": "2031-01", )"
            R"("familles_mois": "2031-04", "familles": ["video", "midi", "groupe", "coworking"], )"
            R"("releve_mois": "2031-03", "releve": ["audio", "osc"]})");

  // Notes while flushes run: each lands in April exactly once, whatever the interleaving.
  threads.clear();
  for (std::string_view family : {"http", "pjlink", "visca", "onvif", "image", "texte"}) {
    threads.emplace_back([&pending, family] {
      for (int i = 0; i < 300; ++i) noter_famille(family, pending, fixed_clock(2031, 4, 21));
    });
  }
  for (int i = 0; i < 20; ++i) vider_familles(pending, file, fixed_clock(2031, 4, 21));
  for (std::thread& thread : threads) thread.join();
  // Runs after the joins, so it picks up what was noted after the last of the twenty flushes
  // above.
  vider_familles(pending, file, fixed_clock(2031, 4, 21));
  const UsageState after = charger_etat(file, {2031, 4, 21});
  EXPECT_EQ(family_names(after.familles), (std::set<std::string>{"video", "midi", "groupe", "coworking", "http",
                                                                 "pjlink", "visca", "onvif", "image", "texte"}));
  // The four families already there and the six new ones make ten. The set above would hide a
  // family written twice; the size of the vector does not.
  EXPECT_EQ(after.familles.size(), 10u);
  EXPECT_EQ(after.releve_mois, "2031-03");
}

TEST(UsageFamilies, FlushesMergeEachMonthIntoItsStateAsATable) {
  struct Case {
    const char* what;
    bool state_file;
    UsageState state;
    Pairs noted;  // (month, family)
    std::string familles_mois;
    std::set<std::string> familles;
    std::string releve_mois;
    std::set<std::string> releve;
  };
  // The flush runs on 20 April in all rows. In the last one February is not the month just before,
  // so "osc" reaches no report and both report members end empty. In the first, the state has
  // already left March, so "audio" finds no place.
  const std::vector<Case> cases = {
      {"the state already in April: March's families are dropped", true, state_at("2031-04", {Family::osc}),
       {{"2031-03", "audio"}, {"2031-04", "video"}}, "2031-04", {"osc", "video"}, "", {}},
      {"a family already there is not added twice", true, state_at("2031-04", {Family::osc}),
       {{"2031-04", "osc"}, {"2031-04", "midi"}}, "2031-04", {"osc", "midi"}, "", {}},
      {"no state file: a new state of the clock's month", false, {}, {{"2031-04", "fondu"}}, "2031-04", {"fondu"},
       "", {}},
      {"two months on: the report is emptied", true, state_at("2031-02", {Family::osc}),
       {{"2031-04", "audio"}}, "2031-04", {"audio"}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder("tvx-usage-families");
    const fs::path file = folder / "usage.json";
    if (c.state_file) enregistrer_etat(c.state, file);
    PendingFamilies pending;
    for (const auto& [mois, family] : c.noted) {
      // "2031-04" gives the year 2031 from its first four characters and the month 4 from what
      // follows the dash. The day, 9, is arbitrary, as the pairs keep the month alone.
      noter_famille(family, pending, fixed_clock(std::stoi(mois.substr(0, 4)), std::stoi(mois.substr(5)), 9));
    }
    vider_familles(pending, file, fixed_clock(2031, 4, 20));
    const UsageState etat = charger_etat(file, {2031, 4, 20});
    EXPECT_EQ(etat.familles_mois, c.familles_mois);
    EXPECT_EQ(family_names(etat.familles), c.familles);
    EXPECT_EQ(etat.releve_mois, c.releve_mois);
    EXPECT_EQ(family_names(etat.releve), c.releve);
  }

  // Nothing pending: no file is read, made or written.
  TempFolder folder("tvx-usage-families");
  PendingFamilies pending;
  vider_familles(pending, folder / "usage.json", fixed_clock(2031, 4, 20));
  EXPECT_FALSE(fs::exists(folder / "usage.json"));
}

TEST(UsageFamilies, AFailedFlushPutsTheBatchBack) {
  TempFolder folder("tvx-usage-families");
  const fs::path file = folder / "usage.json";
  enregistrer_etat(state_at("2031-03", {Family::osc}), file);
  const std::string before = read_file(file);
  PendingFamilies pending;
  noter_famille("audio", pending, fixed_clock(2031, 3, 2));
  noter_famille("video", pending, fixed_clock(2031, 4, 2));

  // The clock that dates the state fails inside the flush.
  vider_familles(pending, file, [] () -> LocalDate { throw std::runtime_error("horloge en panne"); });
  // Reaching this line shows that the exception stays inside vider_familles. Both notes come back
  // under their own months, so the March one is not recast as April.
  EXPECT_EQ(pending.pairs(), (Pairs{{"2031-03", "audio"}, {"2031-04", "video"}}));
  EXPECT_EQ(read_file(file), before);

  // The next pass writes them.
  vider_familles(pending, file, fixed_clock(2031, 4, 2));
  EXPECT_TRUE(pending.pairs().empty());
  const UsageState etat = charger_etat(file, {2031, 4, 2});
  // March's "audio" joined the "osc" on disk and became the report, and "video" alone is April's:
  // the same result as a flush that had not failed before.
  EXPECT_EQ(etat.familles, std::vector<Family>{Family::video});
  EXPECT_EQ(etat.releve, (std::vector<Family>{Family::audio, Family::osc}));
}

TEST(UsageFamilies, ADevelopmentBuildRecordsNothing) {
  const fs::path own = "/home/op/.local/share/Torvaline/usage.json";
  EXPECT_FALSE(notes_recorded(false, own, own));
  // The same file written with "/./" still counts as the default one, so the paths are compared by
  // the place they name and not character by character.
  EXPECT_FALSE(notes_recorded(false, "/home/op/.local/share/Torvaline/./usage.json", own));
  EXPECT_TRUE(notes_recorded(false, "/tmp/portable/usage.json", own));
  EXPECT_TRUE(notes_recorded(true, own, own));
  // This test program has a data folder of its own, so its notes are recorded.
  EXPECT_EQ(process_families().records(), notes_recorded(EST_COMPILE, fichier_etat(), _fichier_defaut()));
  EXPECT_TRUE(process_families().records());

  // Built with false, the set keeps nothing, so both ways in, by name and by show, must leave it
  // empty. The flush then has nothing to write and makes no file.
  PendingFamilies development(false);
  Project show;
  show.cuelist().cues = {cue(CueType::AUDIO)};
  noter_famille("coworking", development, fixed_clock(2031, 4, 2));
  noter_projet(show, development, fixed_clock(2031, 4, 2));
  EXPECT_TRUE(development.pairs().empty());
  TempFolder folder("tvx-usage-families");
  vider_familles(development, folder / "usage.json", fixed_clock(2031, 4, 2));
  EXPECT_FALSE(fs::exists(folder / "usage.json"));
}

TEST(UsageFamilies, ShowsNoteTheFamiliesOfTheirCueKindsOnly) {
  struct Case {
    const char* what;
    std::function<void(Project&)> build;
    std::set<std::string> noted;
  };
  // The group is its own first child, so a walk without a cap would not end. "osc" is expected all
  // the same: the cue beside the group must be reached before the cap.
  const auto self_holding = [](Project& show) {
    auto group = std::make_shared<GroupCue>();
    group->children = {group, cue(CueType::OSC)};
    show.cuelist().cues = {group};
  };
  const std::vector<Case> cases = {
      {"main list with a group",
       [](Project& show) {
         show.cuelist().cues = {cue(CueType::AUDIO), cue(CueType::STREAM),
                                group_of({cue(CueType::FADE), cue(CueType::MIDI)})};
       },
       {"audio", "video", "groupe", "fondu", "midi"}},
      {"kinds of no family",
       [](Project& show) {
         for (CueType kind : {CueType::STOP, CueType::WAIT, CueType::GO_TO, CueType::PLAY, CueType::PAUSE,
                              CueType::TCP_UDP, CueType::MQTT, CueType::SEPARATOR}) {
           show.cuelist().cues.push_back(cue(kind));
         }
       },
       {}},
      {"three groups deep, in another list",
       [](Project& show) {
         // The text cue sits in a second list, which shows that the walk goes beyond the main one.
         // Three nested groups still give "groupe" once.
         auto other = std::make_shared<CueList>();
         other->cues = {group_of({group_of({group_of({cue(CueType::TEXT)})})})};
         show.cuelists.set("autre", other);
         show.cuelist().cues = {cue(CueType::IN_AUDIO)};
       },
       {"groupe", "texte", "entree_audio"}},
      {"every other kind",
       [](Project& show) {
         for (CueType kind : {CueType::VIDEO, CueType::IMAGE, CueType::OSC, CueType::HTTP, CueType::PJLINK,
                              CueType::VISCA, CueType::ONVIF, CueType::IN_VIDEO}) {
           show.cuelist().cues.push_back(cue(kind));
         }
       },
       {"video", "image", "osc", "http", "pjlink", "visca", "onvif", "entree_video"}},
      {"a group that holds itself: the walk stops at its cap", self_holding, {"groupe", "osc"}},
      {"past the cap: the cue visited last is not counted",
       [](Project& show) {
         // The list holds MAX_VISITED_CUES + 1 cues. The audio cue stands first but is reached
         // last, so the separators after it use up the cap. A walk from front to back would count
         // it and break this row.
         show.cuelist().cues.push_back(cue(CueType::AUDIO));
         for (std::size_t n = 0; n < MAX_VISITED_CUES; ++n) show.cuelist().cues.push_back(cue(CueType::SEPARATOR));
       },
       {}},
      {"no list at all", [](Project& show) { show.cuelists = {}; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Project show;
    c.build(show);
    PendingFamilies pending;
    noter_projet(show, pending, fixed_clock(2031, 4, 2));
    std::set<std::string> noted;
    for (const auto& [mois, family] : pending.pairs()) {
      EXPECT_EQ(mois, "2031-04");
      noted.insert(family);
    }
    EXPECT_EQ(noted, c.noted);
    // A self-holding group would keep itself alive.
    if (!show.cuelists.empty() && !show.cuelist().cues.empty()) {
      // In the self-holding row the front cue is that group, and clearing its children drops the
      // reference it has on itself. For a cue of another kind the cast gives null and nothing is
      // done.
      if (auto* group = dynamic_cast<GroupCue*>(show.cuelist().cues.front().get())) group->children.clear();
    }
  }
}

TEST(UsageFamilies, NotingAllocatesNothing) {
  PendingFamilies pending;
  const Clock march = fixed_clock(2031, 3, 31);
  noter_famille("audio", pending, local_clock());  // the time zone is read once, at the first call
  tvx::testing::AllocationCount counted;
  for (int i = 0; i < 100; ++i) {
    noter_famille("coworking", pending, local_clock());
    noter_famille("video", pending, march);
    noter_famille("nothing", pending, march);
  }
  // Stopped before the checks, since pairs() builds a vector of strings and would add allocations
  // of its own.
  counted.stop();
  EXPECT_EQ(counted.allocations(), 0);
  EXPECT_EQ(pending.pairs().size(), 3u);
}

}  // namespace
}  // namespace tvx::usage
