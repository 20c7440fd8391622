/*
 * Shows text cues through a registry of TextPlayers and clears the texts a new one replaces. play
 * checks both the cue and its snapshot, then gives the registry a factory that takes out the
 * replaced players and tells them to fade before it builds the new one. stop also takes a player
 * out before stopping it, so a second stop for the same text finds nothing to do.
 */
#include "video/image_text/text_engine.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/gui_thread.h"
#include "core/models/cue_media.h"
#include "video/player/screens.h"
#include "video/player/surfaces.h"

namespace tvx {

TextScreenOf resolved_text_screen(std::shared_ptr<const Screens> screens) {
  return [screens = std::move(screens)](const Cue& cue) -> std::optional<int> {
    const ResolvedSurface resolved = _resolve_surface(cue);
    const std::size_t count = (screens ? *screens : *app_screens()).geometries().size();
    // Returned before the clamp, whose upper bound would be -1, below its lower one. With two
    // screens, index 5 gives 1 and index -1 gives 0.
    if (count == 0) return 0;
    return std::clamp(resolved.screen_index, 0, static_cast<int>(count) - 1);
  };
}

TextEngine::TextEngine(Services services) : RegistryPreviewedEngine(_players), services_(std::move(services)) {
  if (!services_.screen_of) services_.screen_of = resolved_text_screen();
}

void TextEngine::play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish, DurationCallback) {
  auto text = std::dynamic_pointer_cast<TextCue>(cue);
  const auto* fields = dynamic_cast<const TextCue*>(saved.get());
  if (!text || !fields) {
    end_foreign_cue(cue, TEXT_LOG_PREFIX, "pas une cue texte", on_finish);
    return;
  }
  const bool preview_only = _is_preview_only();
  CuePlayer::Services player_services{services_.call_in_main, services_.open_window};
  // The same cue shown again closes at once (the registry's first step); the texts it
  // replaces fade out while it fades in.
  _players.play(cue->id, std::move(on_finish), [&](FinishCallback wrapped) {
    replace_texts_under(*fields);
    return std::make_shared<TextPlayer>(text, saved, player_services, std::move(wrapped), preview_only,
                                        services_.render);
  });
}

void TextEngine::replace_texts_under(const TextCue& fields) {
  const auto screen_of = [this](const Cue& c) -> std::optional<int> {
    try {
      return services_.screen_of(c);
    } catch (const std::exception&) {
      // An unknown screen matches no other, so a failed look-up leaves the same-surface rule alone
      // to decide, and the new text still plays.
      return std::nullopt;
    }
  };
  const std::optional<int> screen = screen_of(fields);
  for (const std::string& id : _players.ids()) {
    auto shown = _players.find_as<TextPlayer>(id);
    if (!shown) continue;
    bool replaced = shown->surface_id() == fields.surface_id;
    if (!replaced && screen) {
      const std::optional<int> other = screen_of(*shown->saved());
      replaced = other && *other == *screen;
    }
    if (!replaced) continue;
    // Another thread may have removed the player since the ids were read; take then gives null and
    // the text is not stopped twice.
    if (auto taken = std::dynamic_pointer_cast<TextPlayer>(_players.take(id))) taken->stop(false);
  }
}

void TextEngine::stop(const std::string& cue_id, double) { stop(cue_id, false); }

void TextEngine::stop(const std::string& cue_id, bool immediate) {
  if (auto p = std::dynamic_pointer_cast<TextPlayer>(_players.take(cue_id))) p->stop(immediate);
}

void TextEngine::stop_all(double) {
  // The bool picks the overload that closes at once; a double here would choose the one that
  // fades.
  for (const std::string& id : _players.ids()) stop(id, true);
}

std::vector<std::string> TextEngine::player_ids() const { return _players.ids(); }

void TextEngine::refresh(const CuePtr& cue) {
  assert_gui_thread("TextEngine::refresh");
  if (!cue) return;
  // The edited cue's fields, copied here on the GUI thread for the player.
  if (auto p = player(cue->id)) p->refresh(cue->snapshot());
}

}  // namespace tvx
