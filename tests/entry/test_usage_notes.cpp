// The program's hooks into the usage signal: a show opened or saved notes the families
// of its cues, a collaboration session notes "coworking", and nothing once released.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/models/cue.h"
#include "core/project.h"
#include "cowork/usage.h"
#include "entry/startup.h"
#include "support/test_files.h"
#include "usage/families.h"

namespace tvx::entry {
namespace {

std::set<std::string> noted_families() {
  std::set<std::string> families;
  for (const auto& [month, family] : usage::process_families().pairs()) families.insert(family);
  return families;
}

TEST(UsageNotes, ShowsOpenedOrSavedAndSessionsStartedAreNoted) {
  tvx::testing::TempFolder folder("tvx-usage-notes");
  const auto file = folder / "show.tvx";
  Project show;
  show.cuelist().cues = {create_cue(CueType::AUDIO, "surface"), create_cue(CueType::OSC, "surface")};
  usage::process_families().clear();
  {
    const UsageNotes notes = connect_usage_notes();
    show.save(file);
    EXPECT_EQ(noted_families(), (std::set<std::string>{"audio", "osc"}));
    usage::process_families().clear();
    (void)Project::load(file);
    EXPECT_EQ(noted_families(), (std::set<std::string>{"audio", "osc"}));
    _noter_coworking();
    EXPECT_EQ(noted_families(), (std::set<std::string>{"audio", "osc", "coworking"}));
  }
  usage::process_families().clear();
  show.save(file);
  (void)Project::load(file);
  _noter_coworking();
  EXPECT_TRUE(noted_families().empty());
}

}  // namespace
}  // namespace tvx::entry
