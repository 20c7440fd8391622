// The playback engine over the real audio engine (offline device): cues edited on the
// GUI thread while they start, play and fade; the worker, the players' set-up and the
// fades read the snapshot taken at GO, and the device callback only the envelope.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/audio_player_fixture.h"
#include "support/cue_edits.h"
#include "support/playback_fixture.h"

namespace tvx::testing {
namespace {

class SnapshotEditsAudio : public PlaybackTest {
 protected:
  OfflineEngine offline{make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})};
};

struct Kind {
  const char* name;
  std::function<CuePtr()> make;
};

std::shared_ptr<AudioCue> sound(const std::string& id) {
  auto cue = make<AudioCue>(id);
  cue->file_path = id + ".wav";
  cue->faders = OrderedMap<double>{{"1", 0.0}, {"2", 0.0}};
  return cue;
}

TEST_F(SnapshotEditsAudio, CuesPlayAndFadeOnTheirSnapshotsWhileEveryFieldIsEdited) {
  for (const char* file : {"k1.wav", "k2.wav"}) {
    offline.add_file(file, make_audio(96000, 1, 48000, [](std::size_t, int) { return 0.25f; }));
  }
  const std::vector<Kind> kinds{
      {"audio", [] { return sound("k1"); }},
      {"playlist", [] { return group_cue("k", {sound("k1"), sound("k2")}); }},
      {"simultaneous", [] { return group_cue("k", {sound("k1"), sound("k2")}, GroupMode::SIMULTANEOUS); }},
  };
  // Levels and rate of the first sound fade while it plays.
  auto fade = make<FadeCue>("fade");
  fade->target_cue_id = "k1";
  fade->fade_duration = 1.0;
  fade->target_master = -20.0;
  fade->target_faders.set("2", -10.0);
  fade->fade_rate = true;
  fade->target_playback_rate = 0.8;

  EngineSet engines;
  engines.audio = offline.engine;
  start({fade}, engines);
  std::vector<float> block;
  bool rendered = false;  // some sound reached the device: the cues really played
  auto render = [&] {
    for (auto& stream : offline.backend->open_streams()) {
      stream->pump(block, 256);
      rendered = rendered || std::any_of(block.begin(), block.end(), [](float v) { return v != 0.0f; });
    }
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    CuePtr cue = kind.make();
    cue->pre_wait = 0.02;
    list->cues = {cue, fade};
    ShowEditor editor(list->cues);
    edit_while_playing(*engine, editor, list->cues, cue, fade, 3, render);
  }
  EXPECT_TRUE(rendered);
}

}  // namespace
}  // namespace tvx::testing
