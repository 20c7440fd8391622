// Cues edited on the GUI thread while the engine starts, plays and fades them: the
// worker, the executors, the fades and the engines read the snapshot taken at GO,
// never the live cue's saved fields (a race the sanitizer reports at once), and an
// edit made after GO does not reach the running cue.
#include <functional>
#include <string>
#include <vector>

#include "support/cue_edits.h"
#include "support/playback_fixture.h"

namespace tvx::testing {
namespace {

class SnapshotEdits : public PlaybackTest {};

struct Kind {
  const char* name;
  std::function<CuePtr()> make;
};

// A control cue whose target is the bed that plays under every case.
template <class T>
CuePtr aiming_at_bed() {
  auto c = make<T>("k");
  c->target_cue_id = "bed";
  return c;
}

TEST_F(SnapshotEdits, EveryKindRunsOnItsSnapshotWhileEveryFieldIsEdited) {
  auto bed = audio_cue("bed");
  const std::vector<Kind> kinds{
      {"audio", [] { return audio_cue("k"); }},
      {"video", [] { return video_cue("k"); }},
      {"image",
       [] {
         auto c = make<ImageCue>("k");
         c->file_path = "k.png";
         c->surface_id = "s1";
         return c;
       }},
      {"text", [] { return text_cue("k"); }},
      {"in-audio",
       [] {
         auto c = make<InAudioCue>("k");
         c->input_id = "in1";
         return c;
       }},
      {"in-video",
       [] {
         auto c = make<InVideoCue>("k");
         c->input_id = "in1";
         c->surface_id = "s1";
         return c;
       }},
      {"midi", [] { return make<MidiCue>("k"); }},
      {"osc", [] { return make<OscCue>("k"); }},
      {"http", [] { return make<HttpCue>("k"); }},
      {"wait", [] { return make<WaitCue>("k"); }},
      {"playlist", [] { return group_cue("k", {audio_cue("k1"), text_cue("k2")}); }},
      {"simultaneous", [] { return group_cue("k", {audio_cue("k1"), video_cue("k2")}, GroupMode::SIMULTANEOUS); }},
      {"stop", [] { return aiming_at_bed<StopCue>(); }},
      {"play", [] { return aiming_at_bed<PlayCue>(); }},
      {"pause", [] { return aiming_at_bed<PauseCue>(); }},
      {"go-to", [] { return aiming_at_bed<GoToCue>(); }},
  };
  // A fade of everything a fade moves, on the cue of each kind.
  auto fade = make<FadeCue>("fade");
  fade->target_cue_id = "k";
  fade->fade_duration = 1.0;
  fade->target_master = -20.0;
  fade->target_faders.set("1", -10.0);
  fade->fade_opacity = true;
  fade->target_opacity = 0.2;
  fade->fade_rate = true;
  fade->target_playback_rate = 0.8;

  start({bed, fade});
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    CuePtr cue = kind.make();
    cue->pre_wait = 0.02;
    list->cues = {bed, cue, fade};
    ShowEditor editor(list->cues);
    edit_while_playing(*engine, editor, list->cues, cue, fade, 3);
  }
}

// What an engine is given is the cue as it stood at GO, whatever is edited after.
TEST_F(SnapshotEdits, AnEditAfterGoDoesNotReachTheRunningCue) {
  auto cue = audio_cue("a");
  start({cue});
  engine->go_cue(cue);
  cue->update_from_dict(every_field_changed(*cue));
  ASSERT_TRUE(pump_until([&] { return audio->has_player("a"); }));
  const CueSnapshot saved = audio->saved_of("a");
  ASSERT_TRUE(saved);
  EXPECT_EQ(dynamic_cast<const AudioCue&>(*saved).file_path, "a.wav");
  EXPECT_NE(saved->to_dict(), cue->to_dict());
}

}  // namespace
}  // namespace tvx::testing
