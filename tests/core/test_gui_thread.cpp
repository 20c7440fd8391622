// GUI-only calls made from another thread are caught: the test entry makes them abort.
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/gui_thread.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/settings.h"

namespace tvx {
namespace {

void on_other_thread(const std::function<void()>& call) { std::thread(call).join(); }

TEST(GuiThreadTest, TheEntryThreadIsTheGuiThread) {
  EXPECT_TRUE(on_gui_thread());
  bool elsewhere = true;
  on_other_thread([&] { elsewhere = on_gui_thread(); });
  EXPECT_FALSE(elsewhere);
}

TEST(GuiThreadDeathTest, GuiOnlyCallsAbortOffTheGuiThread) {
  CueList list;
  list.add_cue(std::make_shared<AudioCue>());
  Settings settings;
  const std::vector<std::pair<std::string, std::function<void()>>> calls{
      {"CueList::add_cue", [&] { list.add_cue(std::make_shared<AudioCue>()); }},
      {"CueList::remove_cue", [&] { list.remove_cue("x"); }},
      {"CueList::set_playhead_index", [&] { list.set_playhead_index(1); }},
      {"CueList::advance_playhead", [&] { list.advance_playhead(); }},
      {"Settings::publish", [&] { settings.publish(); }},
      {"Settings::save", [&] { (void)settings.save(); }},
      {"Settings::restaurer", [&] { settings.restaurer(settings); }},
  };
  for (const auto& [where, call] : calls) {
    EXPECT_DEATH(on_other_thread(call), where + " : appel hors du fil de l'interface") << where;
  }
  list.advance_playhead();  // on the GUI thread: no complaint
  settings.publish();
}

}  // namespace
}  // namespace tvx
