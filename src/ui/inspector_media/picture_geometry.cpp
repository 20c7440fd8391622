/*
 * Builds the placement controls of a picture, works out how an edit to one control moves others,
 * and copies control values back into the cue's fields. The edit functions return a bit set naming
 * the fields whose controls changed; handing that set to write_placement leaves the other stored
 * values alone. Controls moved as a consequence change with their signals blocked, so one gesture
 * gives one set and can be saved once. The effect is written separately, by comparing its controls
 * with the values shown at the previous write.
 */
#include "ui/inspector_media/picture_geometry.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <string>

#include "core/models/json_values.h"
#include "i18n/i18n.h"
#include "ui/inspector/effects_section.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

QString col(std::string_view name) {
  const std::string_view colour = c(name);
  return QString::fromUtf8(colour.data(), static_cast<qsizetype>(colour.size()));
}

QPushButton* reset_button(const QString& tip, QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("↻"), parent);
  button->setFixedSize(26, 22);
  button->setToolTip(tip);
  button->setStyleSheet(QStringLiteral("font-size:14px; padding:0; background:") + col("bg_border") +
                        QStringLiteral("; color:") + col("text_sec") + QStringLiteral("; border:1px solid ") +
                        col("bg_border2") + QStringLiteral("; border-radius:4px;"));
  return button;
}

DragDoubleSpinBox* decimal_field(double lo, double hi, int decimals, const QString& suffix, double value,
                                 double reset, QWidget* parent) {
  auto* field = new DragDoubleSpinBox(parent);
  // Range and decimals must precede the value: a Qt double spin box starts at 0 to 99.99 and
  // clamps what it is given, so a scale of 250 set first would end up as 99.99.
  field->setRange(lo, hi);
  field->setDecimals(decimals);
  field->setSuffix(suffix);
  field->setValue(value);
  field->set_reset_value(reset);
  return field;
}

DragSpinBox* position_field(int value, QWidget* parent) {
  auto* field = new DragSpinBox(parent);
  // Set before the value, because the default range of 0 to 99 would clamp negative or large
  // positions.
  field->setRange(-4096, 4096);
  field->setSuffix(QStringLiteral(" px"));
  field->setValue(value);
  field->set_reset_value(0);
  return field;
}

}  // namespace

// With a ratio of 0.5, 150 gives 75.0. With a ratio of 2, 400 gives 800, which is cut to 500, so
// at the limits the pair no longer holds the exact proportion.
double linked_scale(double value, double ratio) {
  return std::clamp(round_half_even(value * ratio, 1), 1.0, 500.0);
}

// Nothing is connected here, so showing the initial values cannot trigger a save through these
// controls. Reset pointers in `c` are assigned only when `look.resets` is set; in a fresh
// GeometryControls they otherwise stay null.
void build_geometry_rows(QGroupBox* group, const PlacementFields& place, const GeometryLook& look,
                         GeometryControls& c) {
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(look.labels);
  // Where a language's texts make a row too wide for the panel, its field goes under it.
  form->setRowWrapPolicy(QFormLayout::WrapLongRows);

  c.fs = new QCheckBox(i18n::tr("Plein écran"), group);
  c.fs->setChecked(place.fullscreen);
  form->addRow(QString(), c.fs);

  c.opacity = decimal_field(0.0, 1.0, 2, QString(), place.opacity, 1.0, group);
  c.opacity->setSingleStep(0.05);
  form->addRow(i18n::tr("Opacité:"), c.opacity);

  auto* scale_row = new QHBoxLayout;
  c.scale_x = decimal_field(1.0, 500.0, 1, QStringLiteral(" %"), place.scale_x, 100.0, group);
  c.scale_y = decimal_field(1.0, 500.0, 1, QStringLiteral(" %"), place.scale_y, 100.0, group);
  scale_row->addWidget(c.scale_x);
  scale_row->addWidget(new QLabel(QStringLiteral("×"), group));
  scale_row->addWidget(c.scale_y);
  if (look.resets) {
    c.scale_reset = reset_button(i18n::tr("Réinitialiser l'échelle (100% × 100%)"), group);
    scale_row->addWidget(c.scale_reset);
  }
  form->addRow(i18n::tr("Scale W×H:"), scale_row);

  c.lock = new QCheckBox(i18n::tr("Proportions liées"), group);
  c.lock->setChecked(place.lock_aspect);
  if (look.lock_tip) c.lock->setToolTip(i18n::tr("Conserver les proportions X/Y"));
  form->addRow(QString(), c.lock);

  auto* pos_row = new QHBoxLayout;
  c.pos_x = position_field(place.pos_x, group);
  c.pos_y = position_field(place.pos_y, group);
  pos_row->addWidget(new QLabel(QStringLiteral("X"), group));
  pos_row->addWidget(c.pos_x);
  pos_row->addWidget(new QLabel(QStringLiteral("Y"), group));
  pos_row->addWidget(c.pos_y);
  if (look.resets) {
    c.pos_reset = reset_button(i18n::tr("Réinitialiser la position (0, 0)"), group);
    pos_row->addWidget(c.pos_reset);
  }
  form->addRow(i18n::tr("Position:"), pos_row);

  auto* rot_row = new QHBoxLayout;
  c.rot_x = decimal_field(-180.0, 180.0, 1, QStringLiteral("°"), place.rot_x, 0.0, group);
  c.rot_y = decimal_field(-180.0, 180.0, 1, QStringLiteral("°"), place.rot_y, 0.0, group);
  c.rot_z = decimal_field(-180.0, 180.0, 1, QStringLiteral("°"), place.rot_z, 0.0, group);
  if (look.axis_tips) {
    c.rot_x->setToolTip(i18n::tr("Rotation axe X"));
    c.rot_y->setToolTip(i18n::tr("Rotation axe Y"));
    c.rot_z->setToolTip(i18n::tr("Rotation axe Z"));
  }
  rot_row->addWidget(new QLabel(QStringLiteral("X"), group));
  rot_row->addWidget(c.rot_x);
  rot_row->addWidget(new QLabel(QStringLiteral("Y"), group));
  rot_row->addWidget(c.rot_y);
  rot_row->addWidget(new QLabel(QStringLiteral("Z"), group));
  rot_row->addWidget(c.rot_z);
  if (look.resets) {
    c.rot_reset = reset_button(i18n::tr("Réinitialiser les rotations (0°)"), group);
    rot_row->addWidget(c.rot_reset);
  }
  form->addRow(i18n::tr("Rotation:"), rot_row);
}

// Full screen and the two scales are left out because editing them also moves other controls;
// their handlers go through fullscreen_edited and scale_edited.
void connect_plain_fields(const GeometryControls& c, QObject* context,
                          const std::function<void(PictureFieldSet)>& save) {
  const auto on = [&](auto* sender, auto signal, PictureFieldSet field) {
    // `save` and `field` are copied into the slot, which outlives this call.
    QObject::connect(sender, signal, context, [save, field] { save(field); });
  };
  on(c.opacity.data(), &QDoubleSpinBox::valueChanged, PF_OPACITY);
  on(c.lock.data(), &QCheckBox::toggled, PF_LOCK);
  on(c.pos_x.data(), &QSpinBox::valueChanged, PF_POS_X);
  on(c.pos_y.data(), &QSpinBox::valueChanged, PF_POS_Y);
  on(c.rot_x.data(), &QDoubleSpinBox::valueChanged, PF_ROT_X);
  on(c.rot_y.data(), &QDoubleSpinBox::valueChanged, PF_ROT_Y);
  on(c.rot_z.data(), &QDoubleSpinBox::valueChanged, PF_ROT_Z);
}

// `ratio` is Y divided by X. With 0.5, setting X to 80 moves Y to 40, and setting Y to 60 moves X
// to 120. A linked edit does not recompute it, so rounding and clamping never build up in the
// proportion.
PictureFieldSet scale_edited(GeometryControls& c, bool x, double value, double& ratio, bool unlinked_sets_ratio) {
  PictureFieldSet fields = x ? PF_SCALE_X : PF_SCALE_Y;
  if (c.lock->isChecked()) {
    DragDoubleSpinBox* other = x ? c.scale_y : c.scale_x;
    const double factor = x ? ratio : (ratio != 0.0 ? 1.0 / ratio : 1.0);
    // Unblocked, the other field's signal would come back as an edit of its own and overwrite the
    // one being typed: with a ratio of 2, X at 400 puts Y at the limit of 500, which would then
    // pull X down to 250.
    const QSignalBlocker quiet(other);
    other->setValue(linked_scale(value, factor));
    fields |= x ? PF_SCALE_Y : PF_SCALE_X;
  } else if (unlinked_sets_ratio && c.scale_x->value() > 0.0) {
    ratio = c.scale_y->value() / c.scale_x->value();
  }
  if (c.fs->isChecked()) {
    // Blocked so that the box does not start a save of its own; the returned bit carries the
    // change instead.
    const QSignalBlocker quiet(c.fs);
    c.fs->setChecked(false);
    fields |= PF_FULLSCREEN;
  }
  return fields;
}

// Only ticking moves the other controls. Unticking reports the flag alone and does not bring back
// the earlier scales or position.
PictureFieldSet fullscreen_edited(GeometryControls& c, bool checked) {
  PictureFieldSet fields = PF_FULLSCREEN;
  if (checked) {
    // Without the blockers, a scale moving to 100 would be handled as a manual scale edit, and
    // that unticks full screen again.
    const QSignalBlocker qx(c.scale_x), qy(c.scale_y), px(c.pos_x), py(c.pos_y);
    c.scale_x->setValue(100.0);
    c.scale_y->setValue(100.0);
    c.pos_x->setValue(0);
    c.pos_y->setValue(0);
    fields |= PF_SCALE_X | PF_SCALE_Y | PF_POS_X | PF_POS_Y;
  }
  return fields;
}

// Fields outside the set are skipped because a control may show less than the cue holds: a stored
// scale of 33.333 appears as 33.3 and must not be rounded by an unrelated edit. Bits that do not
// belong to the placement are ignored.
void write_placement(PlacementFields& p, const GeometryControls& c, PictureFieldSet fields) {
  if (fields & PF_FULLSCREEN) p.fullscreen = c.fs->isChecked();
  if (fields & PF_OPACITY) p.opacity = c.opacity->value();
  if (fields & PF_SCALE_X) p.scale_x = c.scale_x->value();
  if (fields & PF_SCALE_Y) p.scale_y = c.scale_y->value();
  if (fields & PF_LOCK) p.lock_aspect = c.lock->isChecked();
  if (fields & PF_POS_X) p.pos_x = c.pos_x->value();
  if (fields & PF_POS_Y) p.pos_y = c.pos_y->value();
  if (fields & PF_ROT_X) p.rot_x = c.rot_x->value();
  if (fields & PF_ROT_Y) p.rot_y = c.rot_y->value();
  if (fields & PF_ROT_Z) p.rot_z = c.rot_z->value();
}

void write_picture_effect(PictureEffectFields& f, EffectsSection& fx, OrderedMap<double>& shown) {
  const OrderedMap<double> now = fx.param_widgets().values();
  f.fx_enabled = fx.enabled_check()->isChecked();
  const std::string type = fx.current_type();
  // An empty type is stored as "none", so the comparison below uses the stored form.
  const std::string stored_type = type.empty() ? std::string("none") : type;
  if (stored_type != f.fx_type) {
    f.fx_type = stored_type;
    // A new type replaces the whole map, leaving no parameters of the previous effect behind.
    f.fx_params = now;
  } else {
    // A control shows a stored value rounded to its decimals: it stays until that control changes.
    for (const auto& [param, value] : now) {
      // If 0.123 is stored and shown as 0.12, a second reading of 0.12 equals the previous one and
      // 0.123 stays. A parameter that is missing from the cue or was not shown before is written.
      const double* before = shown.find(param);
      if (!f.fx_params.contains(param) || !before || *before != value) f.fx_params.set(param, value);
    }
  }
  // Updated last, since the loop above needs the previous values.
  shown = now;
}

}  // namespace tvx::ui
