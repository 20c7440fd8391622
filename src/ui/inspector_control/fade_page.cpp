/*
 * Builds the settings widgets of a FadeCue and writes the operator's edits back into it. build
 * connects the widgets only after filling them, so the stored values are shown without being saved
 * again; later edits run a small write function through change. The rows other than scale are
 * saved whole, while the two scale fields go through FadeScaleLock, which keeps their ratio.
 * Picking a target also decides whether the mixer and the geometry group are visible.
 */
#include "ui/inspector_control/fade_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/models/cue_control.h"
#include "core/models/enum_values.h"
#include "core/models/json_values.h"
#include "i18n/i18n.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector/page_kit.h"
#include "ui/inspector_control/target_list.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

// Unlocked, the pair comes back as given and sets the ratio. Locked, Y follows X: at ratio 0.5 an
// X of 80 gives 40.0. Clamping leaves the ratio alone, so at ratio 2 an X of 300 holds Y at 500,
// and an X of 100 gives 200 again.
FadeScaleLock::Scale FadeScaleLock::x_edited(double x, double y, bool locked) {
  if (!locked) {
    unlocked_edit(x, y);
    return {x, y};
  }
  return {x, std::clamp(round_half_even(x * _fade_ratio, 1), MIN, MAX)};
}

FadeScaleLock::Scale FadeScaleLock::y_edited(double x, double y, bool locked) {
  if (!locked) {
    unlocked_edit(x, y);
    return {x, y};
  }
  // A ratio of 0 has no inverse, so X then takes Y's value. At ratio 0.25 a Y of 50 gives an X of
  // 200, while a Y of 200 would give 800 and is held at 500.
  const double factor = _fade_ratio == 0.0 ? 1.0 : 1.0 / _fade_ratio;
  return {std::clamp(round_half_even(y * factor, 1), MIN, MAX), y};
}

bool fade_moves_sound(CueType kind) {
  return kind == CueType::AUDIO || kind == CueType::VIDEO || kind == CueType::IN_VIDEO || kind == CueType::IN_AUDIO;
}

// VIDEO and IN_VIDEO are also in the sound list, so they show both sections; STREAM and IMAGE show
// the geometry alone, AUDIO and IN_AUDIO the mixer alone.
bool fade_moves_picture(CueType kind) {
  return kind == CueType::VIDEO || kind == CueType::STREAM || kind == CueType::IMAGE || kind == CueType::IN_VIDEO;
}

namespace {

// One spin box of a property row, as the row's table gives it.
struct FieldSpec {
  double minimum;
  double maximum;
  const char* suffix;
  int decimals;  // -1: an integer field
  double step;
  double reset;
};

constexpr FieldSpec RATE_SPEC{0.25, 4.0, "x", 2, 0.05, 1.0};
constexpr FieldSpec OPACITY_SPEC{0.0, 1.0, "", 2, 0.05, 1.0};
constexpr FieldSpec SCALE_SPEC{FadeScaleLock::MIN, FadeScaleLock::MAX, " %", 1, 1.0, 100.0};
constexpr FieldSpec POSITION_SPEC{-4096, 4096, " px", -1, 1.0, 0.0};
constexpr FieldSpec ROTATION_XY_SPEC{-180.0, 180.0, "°", 1, 1.0, 0.0};
constexpr FieldSpec ROTATION_Z_SPEC{-360.0, 360.0, "°", 1, 1.0, 0.0};
constexpr FieldSpec EFFECT_SPEC{0.0, 200.0, " %", 0, 1.0, 100.0};

DragDoubleSpinBox* decimal_field(const FieldSpec& spec, double value) {
  auto* box = new DragDoubleSpinBox;
  box->setDecimals(spec.decimals);
  // The range comes after the decimals, because QDoubleSpinBox rounds its limits to the decimals
  // in force, and before the value, because setValue holds a value to the current range: a stored
  // scale of 600 shows as 500.
  box->setRange(spec.minimum, spec.maximum);
  box->setSingleStep(spec.step);
  box->setSuffix(QString::fromUtf8(spec.suffix));
  box->set_reset_value(spec.reset);
  box->setValue(value);
  return box;
}

DragSpinBox* integer_field(const FieldSpec& spec, int value) {
  auto* box = new DragSpinBox;
  // The casts drop fractions, so a spec used here needs whole numbers; a step below 1 would become
  // 0.
  box->setRange(static_cast<int>(spec.minimum), static_cast<int>(spec.maximum));
  box->setSingleStep(static_cast<int>(spec.step));
  box->setSuffix(QString::fromUtf8(spec.suffix));
  box->set_reset_value(static_cast<int>(spec.reset));
  box->setValue(value);
  return box;
}

// The handlers of the page, bound to its cue; a child of the "Fade" group.
class FadePage : public QObject {
 public:
  FadePage(InspectorPanel& panel, std::shared_ptr<FadeCue> cue)
      : panel_(panel), cue_(std::move(cue)), lock_(cue_->target_scale_x, cue_->target_scale_y) {}

  void build(QVBoxLayout* layout);

 private:
  QGroupBox* build_fade_group();
  QGroupBox* build_rate_group();
  QGroupBox* build_geometry_group();
  // A check box without text, then the spin boxes it enables. The enabling is
  // connected first, so a row's save sees its fields already switched.
  QWidget* row(bool enabled, std::initializer_list<QAbstractSpinBox*> boxes, QCheckBox*& box_out,
               const char* field);

  // Through the open show's door: `write` runs once it accepts the edit.
  bool change(const std::function<void()>& write) { return panel_.change(write); }
  void save_base();
  void on_mixer_change();
  void update_sections();
  void on_scale_x(double value);
  void on_scale_y(double value);
  void save_scale_row();
  // Connects every change of the row to `save`, which writes the row through the door.
  template <class Save>
  void on_row_change(QCheckBox* box, std::initializer_list<QAbstractSpinBox*> fields, Save save);

  InspectorPanel& panel_;
  std::shared_ptr<FadeCue> cue_;
  // Must stay declared after cue_: members are initialised in declaration order, and the lock
  // takes its first ratio from the cue already moved into cue_.
  FadeScaleLock lock_;
  // The duration is written only once the operator changed it: a stored length beyond
  // the field's range survives edits of the stop option and of the target.
  bool duration_touched_ = false;

  // The widgets belong to their Qt parents; a QPointer turns null when its widget is destroyed
  // instead of dangling.
  QPointer<CueChoiceBox> target_;
  QPointer<DragDoubleSpinBox> duration_;
  QPointer<QCheckBox> stop_;
  QPointer<MixerSection> mixer_;
  QPointer<QGroupBox> geometry_;
  QPointer<QCheckBox> rate_on_, opacity_on_, scale_on_, pos_on_, rot_on_, fx_on_, lock_box_;
  QPointer<DragDoubleSpinBox> rate_, opacity_, scale_x_, scale_y_, rot_x_, rot_y_, rot_z_, fx_;
  QPointer<DragSpinBox> pos_x_, pos_y_;
};

QGroupBox* FadePage::build_fade_group() {
  auto* group = new QGroupBox(QStringLiteral("Fade"));
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  target_ = new CueChoiceBox;
  fit_to_row(target_);
  if (CueListPtr list = panel_.cuelist()) {
    const std::optional<TargetChoice> chosen = target_choice(*list, FADE_TARGETS, cue_->target_cue_id);
    target_->offer([list] { return target_choices(*list, FADE_TARGETS); }, chosen);
  } else {
    target_->offer(nullptr, std::nullopt);
  }
  // A target the list does not offer (a cue of another list, which the engine finds
  // too, or one removed since) stays the fade's target until the operator picks another.
  select_keeping_value(target_, qs(cue_->target_cue_id), i18n::tr("(introuvable)"));
  duration_ = new DragDoubleSpinBox;
  // A stored duration of 7200 shows as 3600.00; duration_touched_ keeps that shortened figure out
  // of the cue.
  duration_->setRange(0.0, 3600.0);
  duration_->setDecimals(2);
  duration_->setSuffix(QStringLiteral(" s"));
  duration_->setValue(cue_->fade_duration);
  stop_ = new QCheckBox(i18n::tr("Stopper la cue quand terminé"));
  stop_->setChecked(cue_->stop_target_when_done);
  form->addRow(i18n::tr("Cue cible :"), target_);
  form->addRow(i18n::tr("Durée :"), duration_);
  form->addRow(stop_);
  panel_.keep_page_widget(fade_field::TARGET, target_);
  panel_.keep_page_widget(fade_field::DURATION, duration_);
  panel_.keep_page_widget(fade_field::STOP, stop_);
  return group;
}

QWidget* FadePage::row(bool enabled, std::initializer_list<QAbstractSpinBox*> boxes, QCheckBox*& box_out,
                       const char* field) {
  auto* widget = new QWidget;
  auto* layout = new QHBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  auto* box = new QCheckBox;
  box->setChecked(enabled);
  layout->addWidget(box);
  std::vector<QPointer<QAbstractSpinBox>> fields;
  // Suffixes go by position, so a row takes at most three boxes. The rotation fields are kept as
  // _fade_rot_x, _fade_rot_y and _fade_rot_z, the single rate field as _fade_rate_value.
  static constexpr const char* AXES[] = {"_x", "_y", "_z"};
  const bool several = boxes.size() > 1;
  int axis = 0;
  for (QAbstractSpinBox* spin : boxes) {
    spin->setEnabled(enabled);
    layout->addWidget(spin);
    fields.emplace_back(spin);
    panel_.keep_page_widget(several ? std::string(field) + AXES[axis] : std::string(field) + "_value", spin);
    ++axis;
  }
  // The lambda outlives this call, so it copies the QPointers and tests each one in case a field
  // is destroyed before the check box.
  connect(box, &QCheckBox::stateChanged, this, [box, fields] {
    for (const auto& spin : fields)
      if (spin) spin->setEnabled(box->isChecked());
  });
  panel_.keep_page_widget(field, box);
  box_out = box;
  return widget;
}

QGroupBox* FadePage::build_rate_group() {
  auto* group = new QGroupBox(i18n::tr("Vitesse de lecture"));
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  rate_ = decimal_field(RATE_SPEC, cue_->target_playback_rate);
  QCheckBox* box = nullptr;
  form->addRow(i18n::tr("Vitesse :"), row(cue_->fade_rate, {rate_}, box, fade_field::RATE));
  rate_on_ = box;
  panel_.keep_page_widget(fade_field::RATE_GROUP, group);
  return group;
}

QGroupBox* FadePage::build_geometry_group() {
  auto* group = new QGroupBox(i18n::tr("Géométrie"));
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // row hands its check box back through a plain pointer, which a QPointer member cannot bind to.
  // Each call overwrites this variable, so it must be copied into its member before the next row
  // is built.
  QCheckBox* box = nullptr;

  opacity_ = decimal_field(OPACITY_SPEC, cue_->target_opacity);
  form->addRow(i18n::tr("Opacité :"), row(cue_->fade_opacity, {opacity_}, box, fade_field::OPACITY));
  opacity_on_ = box;

  scale_x_ = decimal_field(SCALE_SPEC, cue_->target_scale_x);
  scale_y_ = decimal_field(SCALE_SPEC, cue_->target_scale_y);
  form->addRow(i18n::tr("Échelle X/Y :"), row(cue_->fade_scale, {scale_x_, scale_y_}, box, fade_field::SCALE));
  scale_on_ = box;
  lock_box_ = new QCheckBox(i18n::tr("Proportions liées"));
  lock_box_->setChecked(cue_->lock_aspect);
  form->addRow(new QLabel, lock_box_);
  panel_.keep_page_widget(fade_field::LOCK, lock_box_);

  pos_x_ = integer_field(POSITION_SPEC, cue_->target_pos_x);
  pos_y_ = integer_field(POSITION_SPEC, cue_->target_pos_y);
  form->addRow(i18n::tr("Position X/Y :"), row(cue_->fade_pos, {pos_x_, pos_y_}, box, fade_field::POSITION));
  pos_on_ = box;

  rot_x_ = decimal_field(ROTATION_XY_SPEC, cue_->target_rot_x);
  rot_y_ = decimal_field(ROTATION_XY_SPEC, cue_->target_rot_y);
  rot_z_ = decimal_field(ROTATION_Z_SPEC, cue_->target_rot_z);
  form->addRow(i18n::tr("Rotation X/Y/Z :"),
               row(cue_->fade_rot, {rot_x_, rot_y_, rot_z_}, box, fade_field::ROTATION));
  rot_on_ = box;

  fx_ = decimal_field(EFFECT_SPEC, cue_->target_fx_amount);
  form->addRow(i18n::tr("Intensité effet :"), row(cue_->fade_fx, {fx_}, box, fade_field::EFFECT));
  fx_on_ = box;
  panel_.keep_page_widget(fade_field::GEOMETRY, group);
  return group;
}

template <class Save>
void FadePage::on_row_change(QCheckBox* box, std::initializer_list<QAbstractSpinBox*> fields, Save save) {
  // Any change in a row writes its switch and values together. The connections keep copies of
  // save, which must therefore capture no local of the caller by reference.
  const auto run = [this, save] { change(save); };
  connect(box, &QCheckBox::stateChanged, this, run);
  for (QAbstractSpinBox* field : fields) {
    if (auto* decimal = qobject_cast<QDoubleSpinBox*>(field)) connect(decimal, &QDoubleSpinBox::valueChanged, this, run);
    else if (auto* integer = qobject_cast<QSpinBox*>(field)) connect(integer, &QSpinBox::valueChanged, this, run);
  }
}

void FadePage::build(QVBoxLayout* layout) {
  QGroupBox* fade_group = build_fade_group();
  // The page is deleted with this group, and Qt then drops the connections that have it as
  // receiver.
  setParent(fade_group);
  layout->addWidget(fade_group);
  connect(duration_, &QDoubleSpinBox::valueChanged, this, [this] {
    duration_touched_ = true;
    save_base();
  });
  connect(stop_, &QCheckBox::stateChanged, this, [this] { save_base(); });

  // The mixer takes a plain callback, with no receiver for Qt to disconnect, so the weak pointer
  // stops a call that comes after the page is gone.
  const QPointer<FadePage> self(this);
  mixer_ = panel_.mixer_section(
      cue_->target_master, cue_->target_faders,
      [self] {
        if (self) self->on_mixer_change();
      },
      true, std::nullopt, {});
  layout->addWidget(mixer_);
  panel_.keep_page_widget(fade_field::MIXER, mixer_);

  layout->addWidget(build_rate_group());
  geometry_ = build_geometry_group();
  layout->addWidget(geometry_);

  on_row_change(rate_on_, {rate_}, [this] {
    cue_->fade_rate = rate_on_->isChecked();
    cue_->target_playback_rate = rate_->value();
  });
  on_row_change(opacity_on_, {opacity_}, [this] {
    cue_->fade_opacity = opacity_on_->isChecked();
    cue_->target_opacity = opacity_->value();
  });
  on_row_change(pos_on_, {pos_x_, pos_y_}, [this] {
    cue_->fade_pos = pos_on_->isChecked();
    cue_->target_pos_x = pos_x_->value();
    cue_->target_pos_y = pos_y_->value();
  });
  on_row_change(rot_on_, {rot_x_, rot_y_, rot_z_}, [this] {
    cue_->fade_rot = rot_on_->isChecked();
    cue_->target_rot_x = rot_x_->value();
    cue_->target_rot_y = rot_y_->value();
    cue_->target_rot_z = rot_z_->value();
  });
  on_row_change(fx_on_, {fx_}, [this] {
    cue_->fade_fx = fx_on_->isChecked();
    cue_->target_fx_amount = fx_->value();
  });
  // The scale row does not use on_row_change: its switch and the lock save only flags, and each
  // field has a handler that may also move the other.
  connect(scale_on_, &QCheckBox::stateChanged, this, &FadePage::save_scale_row);
  connect(lock_box_, &QCheckBox::stateChanged, this, &FadePage::save_scale_row);
  connect(scale_x_, &QDoubleSpinBox::valueChanged, this, &FadePage::on_scale_x);
  connect(scale_y_, &QDoubleSpinBox::valueChanged, this, &FadePage::on_scale_y);

  connect(target_, &QComboBox::currentIndexChanged, this, &FadePage::update_sections);
  // No signal has fired for the initial target, so the sections are set by hand, once mixer_ and
  // geometry_ exist.
  update_sections();
}

void FadePage::save_base() {
  change([this] {
    cue_->target_cue_id = target_->currentData().toString().toStdString();
    if (duration_touched_) cue_->fade_duration = duration_->value();
    cue_->stop_target_when_done = stop_->isChecked();
    // Only an unnamed fade is named after its target, or after the target's kind when the target
    // has no name either. A target missing from the list gives no name.
    if (cue_->name.empty() && !cue_->target_cue_id.empty()) {
      const CueListPtr& list = panel_.cuelist();
      if (const CuePtr target = list ? list->get_by_id(cue_->target_cue_id) : nullptr) {
        const std::string name = target->name.empty() ? std::string(to_value(target->cue_type)) : target->name;
        set_automatic_name(*cue_, name, panel_.identity().name_edit());
      }
    }
  });
}

void FadePage::on_mixer_change() {
  // Null until mixer_section has returned, and again once the mixer widget is destroyed.
  if (!mixer_) return;
  change([this] {
    const std::map<int, bool>& active = mixer_->active_flags();
    // Number 0 is the master, the others are channels; a number missing from the flags does not
    // count.
    const auto counts = [&](int number) {
      const auto it = active.find(number);
      return it != active.end() && it->second;
    };
    // A counting fader the operator left alone keeps its stored level exactly; the
    // fader shows it in whole decibels only.
    if (!counts(0)) {
      cue_->target_master.reset();
    } else if (mixer_->moved(0) || !cue_->target_master) {
      // A stored -6.4 stays -6.4 while only other faders move. Once this one moves, or starts to
      // count with nothing stored, the slider's whole value is taken.
      cue_->target_master = static_cast<double>(mixer_->master_sl()->value());
    }
    // Built afresh so that channels that no longer count drop out. The old map is replaced only
    // after the loop, since stored points into it.
    OrderedMap<double> faders;
    for (const auto& [channel, slider] : mixer_->ch_sliders()) {
      if (!counts(channel)) continue;
      const std::string key = std::to_string(channel);
      const double* stored = cue_->target_faders.find(key);
      faders.set(key, mixer_->moved(channel) || !stored ? static_cast<double>(slider->value()) : *stored);
    }
    cue_->target_faders = std::move(faders);
  });
}

void FadePage::update_sections() {
  const std::string id = target_->currentData().toString().toStdString();
  const CueListPtr& list = panel_.cuelist();
  const CuePtr target = id.empty() || !list ? nullptr : list->get_by_id(id);
  mixer_->setVisible(target && fade_moves_sound(target->cue_type));
  geometry_->setVisible(target && fade_moves_picture(target->cue_type));
  // Writes the new target. build also comes through here, with duration_touched_ still false, so
  // the stored duration is kept.
  save_base();
}

// Saves the two flags only. Ticking the lock moves neither field and takes no new ratio, as lock_
// has already followed the unlocked scale edits.
void FadePage::save_scale_row() {
  change([this] {
    cue_->fade_scale = scale_on_->isChecked();
    cue_->lock_aspect = lock_box_->isChecked();
  });
}

void FadePage::on_scale_x(double value) {
  change([&] {
    cue_->target_scale_x = value;
    // Called even when unlocked: the result is then unused, but the call records the new ratio for
    // a later lock.
    const FadeScaleLock::Scale next = lock_.x_edited(value, scale_y_->value(), lock_box_->isChecked());
    if (lock_box_->isChecked()) {
      // Without the blocker, setting Y would run on_scale_y, which would recompute X from the
      // rounded Y. At ratio 1/3 an X of 100.1 gives a Y of 33.4, and that would push X to 100.2.
      const QSignalBlocker quiet(scale_y_);
      scale_y_->setValue(next.y);
      cue_->target_scale_y = scale_y_->value();
    }
  });
}

void FadePage::on_scale_y(double value) {
  change([&] {
    cue_->target_scale_y = value;
    const FadeScaleLock::Scale next = lock_.y_edited(scale_x_->value(), value, lock_box_->isChecked());
    if (lock_box_->isChecked()) {
      const QSignalBlocker quiet(scale_x_);
      scale_x_->setValue(next.x);
      // Read back from the field, so the cue holds the value as the field rounded it.
      cue_->target_scale_x = scale_x_->value();
    }
  });
}

}  // namespace

void _build_fade_ui(InspectorPanel& panel, const CuePtr& cue) {
  auto fade = std::dynamic_pointer_cast<FadeCue>(cue);
  if (!fade) return;
  // Nothing owns the page until build gives it the Fade group as parent.
  auto* page = new FadePage(panel, std::move(fade));
  page->build(panel.type_layout());
}

}  // namespace tvx::ui
