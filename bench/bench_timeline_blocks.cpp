// The time layout of a cue list (blocks, clips, rows, depths, conflicts), as the
// timeline recomputes it at every refresh and every step of a gesture.
//
// BM_TimelineBlocks/N: compute_blocks on a show of N cues (3 % of them groups of
// eight children, included in N) over four projection surfaces and the ten-channel
// patch. Targets: 1,000 cues at most 2 ms, 10,000 cues at most 20 ms.
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "core/models/timeline.h"

namespace tvx {
namespace {

constexpr int GROUP_CHILDREN = 8;

// A media cue as the mixer saves it: every channel stored, the unused ones silent.
OrderedMap<double> mixer_on(int first) {
  OrderedMap<double> faders;
  for (int ch = 1; ch <= 10; ++ch) faders.set(std::to_string(ch), ch == first || ch == first + 1 ? 0.0 : -90.0);
  return faders;
}

CuePtr some_cue(int i) {
  CuePtr cue;
  switch (i % 6) {
    case 0:
    case 1: {
      auto audio = std::make_shared<AudioCue>();
      audio->faders = mixer_on(1 + 2 * (i % 5));
      audio->end_time = 5.0 + i % 17;
      cue = audio;
      break;
    }
    case 2: {
      auto video = std::make_shared<VideoCue>();
      video->surface_id = "s" + std::to_string(i % 4);
      video->end_time = 8.0 + i % 11;
      cue = video;
      break;
    }
    case 3: {
      auto text = std::make_shared<TextCue>();
      text->surface_id = "s0";
      text->hold_time = 3.0;
      cue = text;
      break;
    }
    case 4: cue = std::make_shared<MidiCue>(); break;
    default: {
      auto wait = std::make_shared<WaitCue>();
      wait->wait_duration = 1.0 + i % 3;
      cue = wait;
    }
  }
  cue->id = "cue-" + std::to_string(i);
  cue->pre_wait = (i % 7) * 0.5;
  cue->post_wait = (i % 3) * 0.25;
  cue->auto_continue = i % 4 == 1;
  cue->auto_follow = i % 4 == 2;
  cue->armed = i % 19 != 0;
  return cue;
}

CueVector show(int cues) {
  const int groups = cues * 3 / 100;
  CueVector top;
  int made = 0;
  for (int g = 0; g < groups; ++g) {
    auto group = std::make_shared<GroupCue>();
    group->id = "group-" + std::to_string(g);
    group->mode = g % 2 ? GroupMode::SIMULTANEOUS : GroupMode::PLAYLIST;
    group->auto_follow = true;
    for (int c = 0; c < GROUP_CHILDREN; ++c) group->children.push_back(some_cue(made++));
    top.push_back(group);
    ++made;
    // The rest of the list between the groups.
    const int between = (cues - groups * (GROUP_CHILDREN + 1)) / groups;
    for (int k = 0; k < between; ++k) top.push_back(some_cue(made++));
  }
  while (made < cues) top.push_back(some_cue(made++));
  return top;
}

// Four surfaces: two on screen 1, one spanning screens 1 and 2, one on screen 3.
const SurfaceResolver STAGE = [](const std::string& id) -> std::optional<SurfaceScreens> {
  if (id == "s0" || id == "s1") return SurfaceScreens{"FACE", {1}};
  if (id == "s2") return SurfaceScreens{"PANORAMA", {1, 2}};
  if (id == "s3") return SurfaceScreens{"LOINTAIN", {3}};
  return std::nullopt;
};

void BM_TimelineBlocks(benchmark::State& state) {
  const CueVector cues = show(static_cast<int>(state.range(0)));
  std::size_t clips = 0;
  for (auto _ : state) {
    const std::vector<Block> blocks = compute_blocks(cues, STAGE);
    clips = 0;
    for (const Block& block : blocks) clips += block.clips.size();
    benchmark::DoNotOptimize(clips);
  }
  state.counters["clips"] = static_cast<double>(clips);
}
BENCHMARK(BM_TimelineBlocks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
