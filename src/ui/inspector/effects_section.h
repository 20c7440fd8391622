// The group box that edits one effect of a cue (its sound effect or its picture
// effect): the type list, the "Activé" box and the parameter controls of the chosen
// type, a row of band faders for the sixteen-band equaliser. The section fills itself
// from the cue and never writes to it; the page connects the controls to its handlers.
//
// GUI thread only.
#pragma once

#include <QGroupBox>
#include <QPointer>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/effect_catalogue.h"
#include "core/models/ordered_map.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;

namespace tvx {
struct AudioEffectFields;
struct PictureEffectFields;
}  // namespace tvx

namespace tvx::ui {

// One family's effect tables, as the section reads them.
struct EffectCatalogue {
  std::span<const std::string_view> order;  // offered types, the no-effect key left out
  std::span<const EffectDef> defs;          // every type, the no-effect key included
  std::string_view none;                    // the no-effect key
  std::string_view graphic;                 // the type shown as band faders; empty: none

  const EffectDef* find(std::string_view type) const;
};

// The sound effects of audio, video and stream cues; the picture effects of visual cues.
const EffectCatalogue& audio_effect_catalogue();
const EffectCatalogue& picture_effect_catalogue();

// The three cue fields of one family, read once when the section is built.
struct EffectValues {
  std::string type;
  bool enabled = false;
  OrderedMap<double> params;

  static EffectValues sound_of(const AudioEffectFields& cue);
  static EffectValues picture_of(const PictureEffectFields& cue);
};

// Parameter key to the control that shows it: a decimal field or a band fader. One
// object for the section's whole life: populate empties and refills it in place.
class ParamWidgets {
 public:
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // In the definition's row order.
  std::vector<std::string> keys() const;
  // Null for a key the current type has not.
  QWidget* widget(std::string_view key) const;
  double value(std::string_view key) const;
  void set_value(std::string_view key, double value);
  // Every control's value, in row order: what the page's effect handler stores.
  OrderedMap<double> values() const;
  // `handler` runs on each value change of every control now held; the connections
  // go with the controls, so a later populate drops them.
  void connect_value_changed(QObject* context, const std::function<void()>& handler) const;

 private:
  friend class EffectsSection;
  struct Entry {
    std::string key;
    QPointer<QWidget> widget;
  };
  const Entry* find(std::string_view key) const;

  std::vector<Entry> entries_;
};

class EffectsSection : public QGroupBox {
  Q_OBJECT

 public:
  // An empty title gives the translation of "Effets".
  EffectsSection(const EffectCatalogue& catalogue, const EffectValues& cue, const QString& title = {},
                 QWidget* parent = nullptr);
  ~EffectsSection() override;

  QComboBox* combo() const { return combo_; }
  QCheckBox* enabled_check() const { return enabled_chk_; }
  ParamWidgets& param_widgets() { return params_; }
  const ParamWidgets& param_widgets() const { return params_; }
  QFormLayout* params_form() const { return params_form_; }
  QWidget* graphic_container() const { return graphic_container_; }
  QHBoxLayout* graphic_row() const { return graphic_row_; }

  // Rebuilds the parameter controls for `fx_type`, each taking its value from `values`
  // or its default.
  void populate(std::string_view fx_type, const OrderedMap<double>& values = {});
  bool is_graphic(std::string_view fx_type) const;

  // The type of the current item; the no-effect key when the list has none.
  std::string current_type() const;

 private:
  void clear_controls();

  const EffectCatalogue& catalogue_;
  QComboBox* combo_ = nullptr;
  QCheckBox* enabled_chk_ = nullptr;
  QFormLayout* params_form_ = nullptr;
  QWidget* graphic_container_ = nullptr;
  QHBoxLayout* graphic_row_ = nullptr;
  ParamWidgets params_;
};

}  // namespace tvx::ui
