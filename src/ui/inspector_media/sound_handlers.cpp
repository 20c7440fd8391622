/*
 * Turns gestures on a page's mixer and audio effect controls into writes on the cue, then into
 * live calls to the engine. build_sound_sections fills the widgets from the cue, binds a handler
 * object to them and connects their signals. After that, the mixer and effect handlers compare
 * what the controls show with what was remembered at the last write or refresh, and write only the
 * differences inside panel_.change. The live call follows only when that change succeeds. While
 * the panel is updating, nothing is written, so a refresh does not become an edit.
 */
#include "ui/inspector_media/sound_handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include <array>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "i18n/i18n.h"
#include "session/live_values.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "ui/inspector/effects_section.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"

namespace tvx::ui {
namespace {

// Throws instead of returning null, because the constructor binds the result to a reference and
// build_sound_sections reads the mix straight from it.
MixerFields& mixer_fields_of(Cue& cue) {
  auto* fields = dynamic_cast<MixerFields*>(&cue);
  if (!fields) throw std::invalid_argument("cue without mixer fields");
  return *fields;
}

// Null for the live inputs, which carry no audio effect.
AudioEffectFields* effect_fields_of(Cue& cue) { return dynamic_cast<AudioEffectFields*>(&cue); }

// Levels are stored under the channel number as text: channel 3 has the key "3". The table is
// built at the first call and indexed by the number itself. Slot 0 stays empty, since fader 0 is
// the master and is stored in volume. The index is not checked, so it must lie between 0 and
// MIXER_CHANNELS.
const std::string& channel_key(int channel) {
  static const std::array<std::string, MIXER_CHANNELS + 1> keys = [] {
    std::array<std::string, MIXER_CHANNELS + 1> k;
    for (int ch = 1; ch <= MIXER_CHANNELS; ++ch) k[static_cast<std::size_t>(ch)] = std::to_string(ch);
    return k;
  }();
  return keys[static_cast<std::size_t>(channel)];
}

}  // namespace

// The closures hold the session by reference, so it must outlive them; the cue is kept alive by
// their shared pointer.
LiveSound engine_sound(ShowSession& session, std::shared_ptr<Cue> cue) {
  LiveSound live;
  // The handlers name the cue they were built for and write its fields before they call:
  // the cue's own values are pushed, as a remote edit's are.
  live.update_faders = [&session, cue](const std::string&, double, const OrderedMap<double>&) {
    session.edits().push_live(cue, LIVE_MIX);
  };
  live.update_effect = [&session, cue](const std::string&, const EffectChoice&) {
    session.edits().push_live(cue, LIVE_EFFECT);
  };
  return live;
}

// Members initialize in declaration order, so cue_ must stay declared before mix_ and fx_ptr_,
// which point into the object it owns. The cue must not be null.
SoundHandlers::SoundHandlers(InspectorPanel& panel, std::shared_ptr<Cue> cue, LiveSound live)
    : panel_(panel),
      cue_(std::move(cue)),
      mix_(mixer_fields_of(*cue_)),
      fx_ptr_(effect_fields_of(*cue_)),
      live_(std::move(live)) {}

void SoundHandlers::bind(MixerSection* mixer, EffectsSection* effects) {
  mixer_ = mixer;
  effects_ = effects;
  if (mixer_) {
    // The positions just filled from the cue become the baseline, so the first gesture is compared
    // with the loaded levels. Against an empty map, every moved fader would count as changed.
    written_ = positions();
    moved_seen_ = mixer_->moved();
  }
  if (effects_) shown_params_ = effects_->param_widgets().values();
}

// Key 0 is the master, the other keys are channel numbers. Sliders hold whole dB, so a stored
// fraction cannot be read back from them; this is why on_mixer_change never writes all positions.
std::map<int, int> SoundHandlers::positions() const {
  std::map<int, int> at;
  at[0] = mixer_->master_sl()->value();
  for (const auto& [channel, slider] : mixer_->ch_sliders()) at[channel] = slider->value();
  return at;
}

void SoundHandlers::on_mixer_change() {
  if (!mixer_) return;
  const std::map<int, int> now = positions();
  const std::set<int>& moved = mixer_->moved();
  if (panel_.updating()) {
    // The faders now show the cue's values: nothing of this refresh is an edit.
    written_ = now;
    moved_seen_ = moved;
    return;
  }
  std::vector<std::pair<int, double>> levels;  // (fader, dB) to write
  for (const int number : moved) {
    const auto at = now.find(number);
    if (at == now.end()) continue;
    const auto before = written_.find(number);
    // A partner that followed at the value it already had is still a level the
    // operator set for it.
    const bool changed = before == written_.end() || before->second != at->second;
    // Suppose faders 1 and 2 stood at -10 and -6, neither counted as moved, and now show -8 and -6
    // with both counted. Fader 1 is written for its new value, fader 2 because it is newly moved.
    // If fader 1 then goes to -7, only fader 1 is written.
    if (!changed && moved_seen_.count(number) != 0) continue;
    levels.emplace_back(number, static_cast<double>(at->second));
  }
  // Both baselines advance before the early return, so a call with nothing to write still leaves
  // them matching the controls.
  written_ = now;
  moved_seen_ = moved;
  if (levels.empty()) return;
  // All levels go into one change, so a fader and the partners it drags along make a single edit.
  const bool done = panel_.change([&] {
    for (const auto& [number, db] : levels) {
      if (number == 0) {
        mix_.volume = db;
      } else {
        mix_.faders.set(channel_key(number), db);
      }
    }
  });
  if (done && live_.update_faders) live_.update_faders(cue_->id, mix_.volume, mix_.faders);
}

void SoundHandlers::on_link_toggle(int idx, bool checked) {
  // A negative index must be rejected before the cast to size_t, which would turn it into a huge
  // one.
  if (idx < 0 || idx >= static_cast<int>(mix_.fader_links.size())) return;
  panel_.change([&] { mix_.fader_links[static_cast<std::size_t>(idx)] = checked; });
}

void SoundHandlers::on_afx_change() {
  if (!effects_ || !fx_ptr_) return;
  AudioEffectFields& fx_ = *fx_ptr_;
  const OrderedMap<double> shown = effects_->param_widgets().values();
  if (panel_.updating()) {
    shown_params_ = shown;
    return;
  }
  const bool done = panel_.change([&] {
    fx_.afx_enabled = effects_->enabled_check()->isChecked();
    const std::string type = effects_->current_type();
    // The comparison uses the stored form of the type, so a cue already holding "none" is not
    // taken for one that changes effect when the list gives an empty type.
    const std::string stored_type = type.empty() ? std::string("none") : type;
    if (stored_type != fx_.afx_type) {
      // Another effect: its own parameters, as shown.
      fx_.afx_type = stored_type;
      fx_.afx_params = shown;
    } else {
      // A control shows a stored value rounded to its decimals: that value stays until
      // the control itself changes.
      for (const auto& [key, value] : shown) {
        const double* before = shown_params_.find(key);
        // Suppose 0.123 is stored and its control shows 0.12. While the control still shows 0.12
        // the cue keeps 0.123; once it shows 0.13, that is written. Exact comparison works because
        // both values were read from the same control. A key the cue lacks is written even if its
        // control never moved.
        if (!fx_.afx_params.contains(key) || !before || *before != value) fx_.afx_params.set(key, value);
      }
    }
  });
  shown_params_ = shown;
  if (done && live_.update_effect) {
    live_.update_effect(cue_->id, EffectChoice{fx_.afx_enabled, fx_.afx_type, fx_.afx_params});
  }
}

void SoundHandlers::on_afx_type_changed(int) {
  if (panel_.updating() || !effects_) return;
  effects_->populate(effects_->current_type(), {});
  // The new type's controls are connected here because the connection made in build_sound_sections
  // was for the earlier ones. The closure shares ownership of this object, which must therefore
  // already be held by a shared_ptr.
  effects_->param_widgets().connect_value_changed(
      effects_, [self = shared_from_this()] { self->on_afx_change(); });
  on_afx_change();
}

SoundSections build_sound_sections(InspectorPanel& panel, const std::shared_ptr<Cue>& cue, const SoundFieldNames& names,
                                   LiveSound live, QWidget* parent) {
  SoundSections built;
  // The handlers come before the sections because the mixer takes its callbacks at construction.
  // Until bind is called, on_mixer_change returns at once.
  auto handlers = std::make_shared<SoundHandlers>(panel, cue, std::move(live));
  const MixerFields& mix = mixer_fields_of(*cue);
  const auto on_change = [handlers] { handlers->on_mixer_change(); };
  const auto on_link = [handlers](int idx, bool checked) { handlers->on_link_toggle(idx, checked); };
  // The page's own frame may hand back the section of the page before.
  built.mixer = parent == panel.type_layout()->parentWidget()
                    ? panel.mixer_section(mix.volume, mix.faders, on_change, false, mix.fader_links, on_link)
                    : new MixerSection(mix.volume, mix.faders, on_change, false, mix.fader_links, on_link, parent);
  // The effect fields are dereferenced directly, so the cue must carry them; a live input, which
  // has none, cannot use this builder.
  built.effects = new EffectsSection(audio_effect_catalogue(), EffectValues::sound_of(*effect_fields_of(*cue)),
                                     i18n::tr("Effets audio"), parent);
  const auto keep = [&panel](std::string_view name, QWidget* w) { panel.keep_page_widget(std::string(name), w); };
  keep(names.mixer, built.mixer);
  keep(names.master_sl, built.mixer->master_sl());
  keep(names.effects, built.effects);
  keep(names.fx_combo, built.effects->combo());
  keep(names.fx_enabled, built.effects->enabled_check());

  handlers->bind(built.mixer, built.effects);
  // The section is the context object of these connections, so they end with it and release their
  // shares of the handlers.
  QObject::connect(built.effects->combo(), &QComboBox::currentIndexChanged, built.effects,
                   [handlers](int index) { handlers->on_afx_type_changed(index); });
  QObject::connect(built.effects->enabled_check(), &QCheckBox::toggled, built.effects,
                   [handlers] { handlers->on_afx_change(); });
  built.effects->param_widgets().connect_value_changed(built.effects, [handlers] { handlers->on_afx_change(); });
  built.handlers = std::move(handlers);
  return built;
}

}  // namespace tvx::ui
