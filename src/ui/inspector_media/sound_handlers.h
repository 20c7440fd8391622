// The sound handlers the audio, video and stream pages share: the mixer, link, effect
// and effect-type handlers, bound to the page's cue and to the engine that plays its
// sound. Each writes the cue through the panel's door (asked first, written second,
// recorded), then hands the new values to the engine, which ignores a cue it holds no
// player for (so a paused cue follows too).
//
// GUI thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "contract/engine_contract.h"
#include "core/models/cue.h"
#include "core/models/cue_fields.h"
#include "core/models/ordered_map.h"

namespace tvx {
class ShowSession;
}

namespace tvx::ui {

class EffectsSection;
class InspectorPanel;
class MixerSection;

// Where a page's sound edits go live. Either call may be empty.
struct LiveSound {
  std::function<void(const std::string& cue_id, double master_db, const OrderedMap<double>& faders)> update_faders;
  std::function<void(const std::string& cue_id, const EffectChoice& effect)> update_effect;
};

// The sound of `cue` (an audio, video, stream or live input cue) through the open
// show's door of edits, which finds the engine playing it at each call (a new show
// brings a new engine) and hands it the cue's live part.
LiveSound engine_sound(ShowSession& session, std::shared_ptr<Cue> cue);

// Shared by the connections that call it, so it lives as long as the page's controls.
class SoundHandlers : public std::enable_shared_from_this<SoundHandlers> {
 public:
  // `cue` must carry mixer fields; without audio-effect fields the effect handlers do nothing.
  SoundHandlers(InspectorPanel& panel, std::shared_ptr<Cue> cue, LiveSound live);

  // The sections the handlers read, once the page built them.
  void bind(MixerSection* mixer, EffectsSection* effects);

  // After a fader's value changed. Writes only the faders whose value changed since
  // the cue was last written or refreshed, and a linked partner that followed: every
  // other stored level, and any key beside the ten channels, stays exactly as stored.
  void on_mixer_change();
  void on_link_toggle(int idx, bool checked);
  // Writes the enable state and the type shown; of the parameters, those whose control
  // changed and those the cue lacks (all of them for another type).
  void on_afx_change();
  // Another effect type: its parameters at their defaults, then on_afx_change.
  void on_afx_type_changed(int index);

 private:
  std::map<int, int> positions() const;

  InspectorPanel& panel_;
  std::shared_ptr<Cue> cue_;
  MixerFields& mix_;
  AudioEffectFields* fx_ptr_;
  LiveSound live_;
  QPointer<MixerSection> mixer_;
  QPointer<EffectsSection> effects_;
  // The fader positions that match the cue, and the faders the section had counted as
  // moved, when the cue was last written or refreshed.
  std::map<int, int> written_;
  std::set<int> moved_seen_;
  // The parameter values the controls showed when the cue was last written or refreshed.
  OrderedMap<double> shown_params_;
};

// The panel fields under which a page keeps its sound controls.
struct SoundFieldNames {
  std::string_view mixer;       // the mixer section (its faders and link buttons)
  std::string_view master_sl;   // its master fader
  std::string_view effects;     // the "Effets audio" section (its parameter controls and populate)
  std::string_view fx_combo;    // its effect type list
  std::string_view fx_enabled;  // its enable box
};
inline constexpr SoundFieldNames AUDIO_PAGE_SOUND{"_audio_mixer", "_audio_master_sl", "_audio_fx", "_audio_fx_combo",
                                                  "_audio_fx_enabled"};

struct SoundSections {
  MixerSection* mixer = nullptr;
  EffectsSection* effects = nullptr;
  std::shared_ptr<SoundHandlers> handlers;
};

// A page's mixer and "Effets audio" sections for `cue`, filled from it, kept in the
// panel under `names` and wired to a new family of handlers; the page places them.
// Call while the panel fills the page: nothing is written. Give the page
// as `parent`: sections restyled whole after the fact cost twice their build.
SoundSections build_sound_sections(InspectorPanel& panel, const std::shared_ptr<Cue>& cue, const SoundFieldNames& names,
                                   LiveSound live, QWidget* parent = nullptr);

}  // namespace tvx::ui
