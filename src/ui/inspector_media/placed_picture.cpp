/*
 * Runs the geometry and picture-effect controls for a page that hands over its placement and
 * effect fields alongside the cue. The groups are built first and connect_geometry follows, since
 * it uses their widgets unchecked. Edits then reach save, which writes the shared fields and the
 * page's own ones in a single panel change and pushes only on success. Manual edits never alter
 * the linked proportion here; it changes only when the panel itself updates the scales.
 */
#include "ui/inspector_media/placed_picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "i18n/i18n.h"
#include "ui/inspector/effects_section.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/sphere_section.h"

namespace tvx::ui {
PlacedPicturePage::PlacedPicturePage(InspectorPanel& panel, CuePtr cue, PlacementFields& place,
                                     PictureEffectFields& fx, PlacedPictureNames names)
    : panel_(panel), cue_(std::move(cue)), place_(place), fx_fields_(fx), names_(names) {
  // Y divided by X, with 1 standing in when the X scale is zero.
  ratio_ = place_.scale_x != 0.0 ? place_.scale_y / place_.scale_x : 1.0;
}

QGroupBox* PlacedPicturePage::build_geometry_group(QVBoxLayout* layout) {
  auto* group = new QGroupBox(i18n::tr("Géométrie"), layout->parentWidget());
  layout->addWidget(group);
  // No reset buttons are requested, so those pointers stay null and are not registered below.
  build_geometry_rows(group, place_, {Qt::AlignRight, false, names_.lock_tip, false}, geo_);

  panel_.keep_page_widget(names_.fs, geo_.fs);
  panel_.keep_page_widget(names_.opacity, geo_.opacity);
  panel_.keep_page_widget(names_.scale_x, geo_.scale_x);
  panel_.keep_page_widget(names_.scale_y, geo_.scale_y);
  panel_.keep_page_widget(names_.lock, geo_.lock);
  panel_.keep_page_widget(names_.pos_x, geo_.pos_x);
  panel_.keep_page_widget(names_.pos_y, geo_.pos_y);
  panel_.keep_page_widget(names_.rot_x, geo_.rot_x);
  panel_.keep_page_widget(names_.rot_y, geo_.rot_y);
  panel_.keep_page_widget(names_.rot_z, geo_.rot_z);
  return group;
}

void PlacedPicturePage::build_sections(QVBoxLayout* layout) {
  const auto self = QPointer<PlacedPicturePage>(this);
  // The section writes its own fields through the door; the page pushes them.
  groupe_sphere(panel_, cue_, names_.prefix, [self] {
    if (self) self->push(PF_PICTURE);
  });
  fx_ = new EffectsSection(picture_effect_catalogue(), EffectValues::picture_of(fx_fields_), {}, layout->parentWidget());
  layout->addWidget(fx_);
  // Taken before any edit, so that the first effect save can tell a changed parameter from one
  // merely shown rounded.
  shown_fx_params_ = fx_->param_widgets().values();
  const std::string prefix = names_.prefix;
  panel_.keep_page_widget(prefix + "_fx", fx_);
  panel_.keep_page_widget(prefix + "_fx_combo", fx_->combo());
  panel_.keep_page_widget(prefix + "_fx_enabled", fx_->enabled_check());
}

void PlacedPicturePage::connect_geometry() {
  connect(geo_.fs, &QCheckBox::toggled, this, &PlacedPicturePage::on_fs);
  connect_plain_fields(geo_, this, [this](PictureFieldSet field) { save(field); });
  connect(geo_.scale_x, &QDoubleSpinBox::valueChanged, this, &PlacedPicturePage::on_sx);
  connect(geo_.scale_y, &QDoubleSpinBox::valueChanged, this, &PlacedPicturePage::on_sy);
  connect(fx_->combo(), &QComboBox::currentIndexChanged, this, &PlacedPicturePage::on_fx_type_changed);
  connect(fx_->enabled_check(), &QCheckBox::toggled, this, [this] { save(PF_FX); });
  // Guarded because the connection is given `fx_` and not the page.
  fx_->param_widgets().connect_value_changed(fx_, [self = QPointer<PlacedPicturePage>(this)] {
    if (self) self->save(PF_FX);
  });
}

// With a ratio of 0.5, full screen shows 100 × 100, yet a later linked edit of X to 80 still moves
// Y to 40.
void PlacedPicturePage::on_fs(bool checked) {
  if (panel_.updating()) return;
  // The ratio stays the one the page was built with.
  save(fullscreen_edited(geo_, checked));
}

void PlacedPicturePage::on_sx(double value) {
  if (panel_.updating()) {
    // A collaborator's scales: the locked proportion follows them.
    if (geo_.scale_x->value() > 0.0) ratio_ = geo_.scale_y->value() / geo_.scale_x->value();
    return;
  }
  // The false keeps unlinked edits out of the proportion: with a ratio of 1, unlinking, setting
  // 100 × 50 and linking again still makes X at 80 give Y at 80.
  save(scale_edited(geo_, true, value, ratio_, false));
}

void PlacedPicturePage::on_sy(double value) {
  if (panel_.updating()) {
    if (geo_.scale_x->value() > 0.0) ratio_ = geo_.scale_y->value() / geo_.scale_x->value();
    return;
  }
  save(scale_edited(geo_, false, value, ratio_, false));
}

void PlacedPicturePage::on_fx_type_changed() {
  if (panel_.updating()) return;
  // Starts the new type with no stored values; the save below then replaces the old type's
  // parameters as a whole.
  fx_->populate(fx_->current_type(), {});
  fx_->param_widgets().connect_value_changed(fx_, [self = QPointer<PlacedPicturePage>(this)] {
    if (self) self->save(PF_FX);
  });
  save(PF_FX);
}

bool PlacedPicturePage::save(PictureFieldSet fields) {
  const bool done = panel_.change([&] {
    write_placement(place_, geo_, fields);
    if (fields & PF_FX) write_picture_effect(fx_fields_, *fx_, shown_fx_params_);
    // Runs after the shared fields, so the page's own writes can rely on their new values.
    write_own(fields);
  });
  if (done) push(fields);
  return done;
}

}  // namespace tvx::ui
