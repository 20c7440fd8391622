// The engine of text cues (surtitles, on-screen messages): one TextPlayer per text
// shown (by cue id), and the replacement rule that lets surtitles advance with GO
// alone: a new text fades out every text shown on its surface, or on another surface
// of the same screen, while it fades in.
//
// Threads: every engine operation may be called from any thread and returns without
// waiting for the GUI thread (refresh is the inspector's, on the GUI thread); window
// work is handed over by the players, and the finish callbacks run there. The
// registry takes its lock for each single access, never across a player or a callback.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contract/engine_contract.h"
#include "video/image_text/text_player.h"
#include "video/player/cue_player.h"
#include "video/player/previewed_engine.h"

namespace tvx {

class Screens;

inline constexpr const char* TEXT_LOG_PREFIX = "[TextEngine]";

// The screen a cue's surface is shown on, clamped into the screens present; none when
// the look-up fails. Any thread.
using TextScreenOf = std::function<std::optional<int>(const Cue& cue)>;
// The program's: the cue's surface resolved from the published settings, its screen
// clamped into `screens` (the application's when null).
TextScreenOf resolved_text_screen(std::shared_ptr<const Screens> screens = nullptr);

class TextEngine final : public MediaEngine, public RegistryPreviewedEngine {
 public:
  struct Services {
    CallInMain call_in_main;
    OpenCueWindow open_window;
    TextScreenOf screen_of;  // empty: resolved_text_screen()
    RenderText render;       // empty: render_text_image
  };

  explicit TextEngine(Services services);

  // --- Engine contract. play needs a text cue; anything else ends at once in "error".
  void play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
            DurationCallback on_duration) override;
  // The text fades out over its own fade-out (`fade` is not used), then closes.
  void stop(const std::string& cue_id, double fade) override;
  // Every text closes at once.
  void stop_all(double fade = 0.0) override;
  std::vector<std::string> player_ids() const override;

  // Removes the cue's player, then stops it: at once, or after its fade-out.
  void stop(const std::string& cue_id, bool immediate);
  // GUI thread, after an edit: the shown text drawn again from the cue's fields.
  void refresh(const CuePtr& cue) override;

  // --- The preview monitor: the base keeps it and lists the players' windows.
  PreviewedEngine* previewed() override { return this; }

  std::shared_ptr<TextPlayer> player(const std::string& cue_id) const { return _players.find_as<TextPlayer>(cue_id); }
  std::size_t player_count() const { return _players.size(); }

 private:
  // Fades out every text the new one replaces.
  void replace_texts_under(const TextCue& fields);

  Services services_;
  CuePlayerRegistry _players{TEXT_LOG_PREFIX};
};

}  // namespace tvx
