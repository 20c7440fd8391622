// The machine facts and the settings census: every value from a closed list, the
// change flags against the built-in defaults, and the settings read from the
// published snapshot, never from the live object.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "support/test_files.h"
#include "usage/census.h"
#include "usage/payload.h"

namespace tvx::usage {
namespace {

namespace fs = std::filesystem;
using tvx::testing::TempFolder;
using tvx::testing::write_file;

// Each mapping turns input outside its list into a fixed fallback, so raw machine or channel text
// never reaches the result in the cases below.
TEST(UsageCensus, MachineFactsMapOntoTheirClosedLists) {
  // Holds only where the tests run on Linux.
  EXPECT_EQ(_os(), "linux");
  const std::vector<std::pair<std::string, std::string>> arch = {
      {"AMD64", "x64"}, {"x86_64", "x64"},   {"ARM64", "arm64"}, {"aarch64", "arm64"},
      {"x86", "autre"}, {"i386", "autre"},   {"", "autre"},      {"riscv64", "autre"}};
  for (const auto& [machine, expected] : arch) EXPECT_EQ(_arch(machine), expected) << machine;
  for (const char* channel : {"direct", "winget", "store", "inconnu"}) EXPECT_EQ(_canal(channel), channel);
  // The match is exact: a capital letter or a space on either side is enough to give "inconnu".
  for (const char* channel : {"", "Direct", "deb", " winget", "winget "}) EXPECT_EQ(_canal(channel), "inconnu");
  // Counts from 3 upwards share one bracket, so 10 gives "3+", and a negative count is taken as 0.
  const std::vector<std::pair<std::int64_t, std::string>> brackets = {
      {0, "0"}, {1, "1"}, {2, "2"}, {3, "3+"}, {10, "3+"}, {-1, "0"}};
  for (const auto& [n, expected] : brackets) EXPECT_EQ(_tranche(n), expected) << n;

  // The channel file beside the program: its first line, when there is one.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"winget\n", "winget"}, {"store\r\n", "store"}, {"direct", "direct"}, {"winget\nstore\n", "winget"},
      {"", ""}, {std::string(300, 'd'), ""}, {"<none>", ""}};
  for (const auto& [content, channel] : files) {
    TempFolder folder("tvx-usage-census");
    if (content != "<none>") write_file(folder / CHANNEL_FILE_NAME, content);
    const PlatformFacts facts = read_platform_facts(folder.path());
    EXPECT_EQ(facts.channel, channel) << content;
    EXPECT_NE(_arch(facts.machine), "autre") << facts.machine;  // this machine is x64 or arm64
  }
}

TEST(UsageCensus, TenSettingsAgainstTheirDefaults) {
  const auto defaults = built_in_defaults();
  // Takes a census of new Settings over an empty folder, after one change, so no case sees
  // another's edits. The folder is declared first and so outlives the settings that use it; the
  // census is returned by value and outlives both.
  auto census_of = [&](auto change) {
    TempFolder folder("tvx-usage-census");
    Settings settings(SettingsPaths::for_data_dir(folder.path()));
    change(settings);
    return releve_reglages(settings, *defaults);
  };
  const Census fresh = census_of([](Settings&) {});
  const std::vector<std::string> values = {"dark", "oui", "non", "non", "immediate",
                                           "non",  "non", "non", "non", "non"};
  // Compared by position: value n belongs to CENSUS_KEYS[n], so the list above must follow the
  // order of the keys.
  for (std::size_t n = 0; n < fresh.size(); ++n) {
    EXPECT_EQ(fresh[n].key, CENSUS_KEYS[n]);
    EXPECT_EQ(fresh[n].valeur, values[n]) << fresh[n].key;
    EXPECT_FALSE(fresh[n].change) << fresh[n].key;
  }

  struct Case {
    const char* what;
    std::function<void(Settings&)> change;
    std::string key, valeur;
  };
  // Each case changes one setting. A value outside the closed list, such as "Dark" with a capital,
  // is reported as "autre" and still counts as changed.
  const std::vector<Case> cases = {
      {"day theme", [](Settings& s) { s.theme = "day"; }, "theme", "day"},
      {"hand-edited theme", [](Settings& s) { s.theme = "Dark"; }, "theme", "autre"},
      {"fade-out stop", [](Settings& s) { s.stop_all_mode = "fade_out"; }, "stop_all", "fade_out"},
      {"hand-edited stop", [](Settings& s) { s.stop_all_mode = "soft"; }, "stop_all", "autre"},
      {"software video", [](Settings& s) { s.gpu_rendering = false; }, "gpu", "non"},
      {"timeline", [](Settings& s) { s.timeline_visible = true; }, "timeline", "oui"},
      {"tremble guard", [](Settings& s) { s.tremble_enabled = true; }, "anti_tremblement", "oui"},
      {"drag lock", [](Settings& s) { s.cuelist_drag_locked = true; }, "verrou_glisser", "oui"},
      {"click playhead", [](Settings& s) { s.click_sets_playhead = true; }, "clic_playhead", "oui"},
      {"OSC server", [](Settings& s) { s.osc_server_enabled = true; }, "serveur_osc", "oui"},
      {"assistant server", [](Settings& s) { s.mcp_server_enabled = true; }, "serveur_mcp", "oui"},
      {"one surface of three warped",
       [](Settings& s) {
         s.video_surfaces.push_back(std::make_shared<VideoSurface>());
         s.video_surfaces.push_back(std::make_shared<VideoSurface>());
         // Index 1 is neither the first surface nor the last, so the census has to look through
         // them all; a single warped one is enough for "oui".
         s.video_surfaces[1]->warp_enabled = true;
       },
       "warp", "oui"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Census census = census_of(c.change);
    for (const CensusEntry& entry : census) {
      if (entry.key == c.key) {
        EXPECT_EQ(entry.valeur, c.valeur);
        EXPECT_TRUE(entry.change);
      } else {
        // The other entries must stay unflagged, so a change that leaked into a second key would
        // fail here.
        EXPECT_FALSE(entry.change) << entry.key;
      }
    }
  }
  // No surface at all: "non", as the defaults.
  const Census bare = census_of([](Settings& s) { s.video_surfaces.clear(); });
  EXPECT_EQ(bare.back(), (CensusEntry{"warp", "non", false}));
}

TEST(UsageCensus, ReadsThePublishedSnapshotNotTheLiveSettings) {
  Settings& live = Settings::get();
  // A provider, not a snapshot: it is called again for each census, which is how a later publish
  // becomes visible.
  const SettingsProvider settings = published_settings();
  const auto defaults = built_in_defaults();
  // Relies on the process's settings having been published with the dark theme, which is why the
  // test puts them back at its end.
  live.theme = "day";  // changed, not yet published: the snapshot still says dark
  EXPECT_EQ(releve_reglages(*settings(), *defaults)[0].valeur, "dark");
  live.publish();
  EXPECT_EQ(releve_reglages(*settings(), *defaults)[0].valeur, "day");

  // A census on another thread while the GUI thread changes and publishes the
  // settings: under ThreadSanitizer, a read of the live object would be reported.
  std::atomic<bool> running{true};
  std::atomic<int> censuses{0};
  std::thread census([&] {
    while (running) {
      const Census read = releve_reglages(*settings(), *defaults);
      // No other theme can appear: "day" was published before this thread started, and the loop
      // below publishes only these two.
      EXPECT_TRUE(read[0].valeur == "day" || read[0].valeur == "grey");
      ++censuses;
    }
  });
  // Runs for at least 200 publications and goes on until 10 censuses are done, so the two threads
  // overlap even if the other one starts late.
  for (int i = 0; i < 200 || censuses < 10; ++i) {
    live.theme = i % 2 ? "day" : "grey";
    live.video_surfaces.front()->warp_enabled = i % 2 == 0;
    live.publish();
    std::this_thread::yield();
  }
  // The thread is stopped and joined before the theme goes back to "dark"; a census still running
  // would read that value and fail its check. It also uses this function's locals by reference, so
  // it must end before they do.
  running = false;
  census.join();
  live.theme = "dark";
  live.video_surfaces.front()->warp_enabled = false;
  live.publish();
}

}  // namespace
}  // namespace tvx::usage
